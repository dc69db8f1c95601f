/*
 * Implements the lifecycle a manager drives: attaching resets the state, the first update
 * initialises, and detaching drops the callbacks.
 */
#include "vesktoolbox/process/IProcess.h"

namespace vesk {

void IProcess::setPaused(bool v) {
    paused_ = v;
    if (!attached_) return;
    if (v)
        listeners_.removeEventListeners();
    else
        listeners_.addEventListeners();
}

void IProcess::onInitialize() {
    if (initFunc_) initFunc_();
}

void IProcess::onUpdate(int) {
    if (!initialized_) {
        onInitialize();
        initialized_ = true;
    }
    if (updateFunc_) updateFunc_();
}

void IProcess::onAttached() {
    initialized_ = false;
    setPaused(false);  // the manager has set `attached`, so the recorded listeners go on
    // Cleared before the callback runs, so a kill requested inside it holds.
    kill_ = false;
    if (attachFunc_) attachFunc_();
}

void IProcess::onDetached() {
    if (detachFunc_) detachFunc_();
    // Called directly because setPaused does nothing once the manager has cleared the attached
    // flag.
    listeners_.removeEventListeners();
    // Frees whatever the callbacks captured; a process attached again needs them set anew.
    attachFunc_ = detachFunc_ = initFunc_ = updateFunc_ = lastFunc_ = preNextFunc_ = nullptr;
}

IProcess* IProcess::getTail() {
    IProcess* p = this;
    while (p->next_) p = p->next_.get();
    return p;
}

void IProcess::setTail(std::shared_ptr<IProcess> process) { getTail()->next_ = std::move(process); }

}  // namespace vesk
