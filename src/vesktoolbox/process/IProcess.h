#pragma once

#include <functional>
#include <memory>
#include <string>

#include "vesktoolbox/events/EventListenerManager.h"

namespace vesk {

using ProcessCallback = std::function<void()>;

// Everything that runs once per frame: attached to a manager, initialised on its first update,
// updated, paused, marked for removal (kill) and detached at the manager's next pass. Holds the
// state and behaviour that Process and MovieProcess share; a manager knows nothing more.
class IProcess {
public:
    explicit IProcess(std::string id = "") : id_(std::move(id)) {}
    virtual ~IProcess() = default;
    IProcess(const IProcess&) = delete;
    IProcess& operator=(const IProcess&) = delete;

    const std::string& id() const { return id_; }
    void setId(std::string id) { id_ = std::move(id); }
    bool attached() const { return attached_; }
    // Written by managers only.
    virtual void setAttached(bool v) { attached_ = v; }
    bool initialized() const { return initialized_; }
    bool paused() const { return paused_; }
    // While attached, pausing takes the recorded subscriptions off and resuming puts them back.
    virtual void setPaused(bool v);
    const std::shared_ptr<IProcess>& next() const { return next_; }
    void setNext(std::shared_ptr<IProcess> p) { next_ = std::move(p); }
    bool kill() const { return kill_; }
    void setKill(bool v) { kill_ = v; }
    EventListenerManager& eventListenerManager() { return listeners_; }

    void setAttachFunc(ProcessCallback f) { attachFunc_ = std::move(f); }
    void setDetachFunc(ProcessCallback f) { detachFunc_ = std::move(f); }
    void setInitFunc(ProcessCallback f) { initFunc_ = std::move(f); }
    void setUpdateFunc(ProcessCallback f) { updateFunc_ = std::move(f); }
    const ProcessCallback& lastFunc() const { return lastFunc_; }
    void setLastFunc(ProcessCallback f) { lastFunc_ = std::move(f); }
    const ProcessCallback& preNextFunc() const { return preNextFunc_; }
    void setPreNextFunc(ProcessCallback f) { preNextFunc_ = std::move(f); }

    virtual void onInitialize();
    // Initialises on the first update, then runs the update callback. Overrides call it first.
    virtual void onUpdate(int deltaMilliseconds);
    virtual void onAttached();
    virtual void onDetached();

    // The last process of the chain that starts here.
    IProcess* getTail();
    void setTail(std::shared_ptr<IProcess> process);

private:
    std::string id_;
    bool attached_ = false;
    bool initialized_ = false;
    bool paused_ = false;
    bool kill_ = false;
    std::shared_ptr<IProcess> next_;
    EventListenerManager listeners_;
    ProcessCallback attachFunc_, detachFunc_, initFunc_, updateFunc_, lastFunc_, preNextFunc_;
};

// A plain process.
class Process : public IProcess {
public:
    explicit Process(std::string id = "") : IProcess(std::move(id)) {}
};

}  // namespace vesk
