/*
 * Runs a list of processes and handles their whole stay in it, from attaching to removal. Killing
 * only marks a process; the next update pass acts on the mark, hands over to the chained successor
 * or runs the final callback, and then detaches. Calling detach directly skips that handover.
 * Passes and bulk operations that call into processes work on copies of the list or reread it,
 * since callbacks may change it.
 */
#include "vesktoolbox/process/ProcessManager.h"

#include <algorithm>

namespace vesk {

namespace {
// Through a reference typeid gives the object's own class, so asking for Process does not find a
// ProcessManager.
bool isOf(const IProcess& p, std::type_index cls) { return std::type_index(typeid(p)) == cls; }
}  // namespace

ProcessManager::ProcessPtr ProcessManager::attach(ProcessPtr process, int index) {
    if (!process) return process;
    if (index < 0 || index > length())
        list_.push_back(process);
    else
        list_.insert(list_.begin() + index, process);
    // The flag must be set before onAttached, which subscribes the recorded listeners only if the
    // process counts as attached.
    process->setAttached(true);
    process->onAttached();
    return process;
}

ProcessManager::ProcessPtr ProcessManager::attachInFront(ProcessPtr process, std::type_index cls) {
    // With no process of the class listed, the index is -1 and the process is appended.
    return attach(std::move(process), getProcessTypeIndex(cls));
}

ProcessManager::ProcessPtr ProcessManager::attachLastID(ProcessPtr process) {
    // Ids default to an empty string, so a second unnamed process is chained behind the first one
    // rather than run beside it.
    if (auto same = getProcessID(process->id())) {
        same->setTail(process);
        return process;
    }
    return attach(std::move(process));
}

void ProcessManager::detach(const IProcess* process) {
    const int i = getProcessIndex(process);
    if (i < 0) return;
    // The list may hold the last reference, so this copy keeps the process alive through its
    // detach callback.
    ProcessPtr keep = list_[i];
    list_.erase(list_.begin() + i);
    keep->setAttached(false);
    keep->onDetached();
}

void ProcessManager::clear() {
    while (!list_.empty()) detach(list_.front().get());
}

void ProcessManager::stop() {
    for (const auto& p : std::vector<ProcessPtr>(list_)) p->setPaused(true);
}

void ProcessManager::resume() {
    for (const auto& p : std::vector<ProcessPtr>(list_)) p->setPaused(false);
}

void ProcessManager::typeDetach(std::type_index cls) {
    for (const auto& p : list_)
        if (isOf(*p, cls)) p->setKill(true);
}

// A killed process still counts while a successor is chained to it, whatever the successor's
// class.
bool ProcessManager::isProcessActive(std::type_index cls) const {
    return std::any_of(list_.begin(), list_.end(),
                       [&](const ProcessPtr& p) { return isOf(*p, cls) && (!p->kill() || p->next()); });
}

ProcessManager::ProcessPtr ProcessManager::getProcessType(std::type_index cls) const {
    for (const auto& p : list_)
        if (isOf(*p, cls)) return p;
    return nullptr;
}

std::vector<ProcessManager::ProcessPtr> ProcessManager::getProcessTypeList(std::type_index cls) const {
    std::vector<ProcessPtr> out;
    for (const auto& p : list_)
        if (isOf(*p, cls)) out.push_back(p);
    return out;
}

int ProcessManager::getProcessTypeIndex(std::type_index cls) const {
    for (size_t i = 0; i < list_.size(); ++i)
        if (isOf(*list_[i], cls)) return static_cast<int>(i);
    return -1;
}

// Returns the first match in list order; processes still waiting in a chain are not searched.
ProcessManager::ProcessPtr ProcessManager::getProcessID(const std::string& id) const {
    for (const auto& p : list_)
        if (p->id() == id) return p;
    return nullptr;
}

int ProcessManager::getProcessIndex(const IProcess* process) const {
    for (size_t i = 0; i < list_.size(); ++i)
        if (list_[i].get() == process) return static_cast<int>(i);
    return -1;
}

ProcessManager::ProcessPtr ProcessManager::getProcessAt(int index) const {
    if (index < 0 || index >= length()) return nullptr;
    return list_[index];
}

ProcessManager::ProcessPtr ProcessManager::getTopProcess() const { return list_.empty() ? nullptr : list_.back(); }

void ProcessManager::setProcessIndex(const IProcess* process, int index) {
    const int from = getProcessIndex(process);
    if (from < 0) return;
    ProcessPtr keep = list_[from];
    list_.erase(list_.begin() + from);
    // The index counts places after the removal: in A, B, C, moving A to 1 gives B, A, C. A
    // negative index means the front here, whereas attach appends.
    index = std::clamp(index, 0, length());
    list_.insert(list_.begin() + index, keep);
}

void ProcessManager::updateProcesses(int delta) {
    const std::vector<ProcessPtr> pass = list_;
    for (const ProcessPtr& p : pass) {
        if (!p->paused() && !p->kill()) p->onUpdate(delta);
        // Tested after the update, so a process that kills itself there ends in the same pass. A
        // paused process is not updated but can still be removed.
        if (!p->kill()) continue;
        // Callbacks are copied before they run: one may detach the process, emptying its slots.
        if (ProcessCallback preNext = p->preNextFunc()) preNext();
        if (ProcessPtr successor = p->next()) {
            p->setNext(nullptr);
            // The final callback travels down the chain, replacing the successor's own, so it runs
            // once the last process ends.
            if (p->lastFunc()) successor->setLastFunc(p->lastFunc());
            attach(successor);
        } else if (ProcessCallback last = p->lastFunc()) {
            last();
        }
        detach(p.get());
    }
}

void ProcessManager::onUpdate(int delta) {
    // Goes first, so processes attached by the init or update callback are already in this pass.
    Process::onUpdate(delta);
    updateProcesses(0);
}

}  // namespace vesk
