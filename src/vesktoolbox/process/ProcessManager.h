#pragma once

#include <memory>
#include <typeindex>
#include <vector>

#include "vesktoolbox/process/IProcess.h"

namespace vesk {

// Updates its processes in list order; itself a process, so managers nest into a tree. Every
// "of a class" query compares the exact class of a process, not its bases.
class ProcessManager : public Process {
public:
    using ProcessPtr = std::shared_ptr<IProcess>;

    explicit ProcessManager(std::string id = "") : Process(std::move(id)) {}

    // -1 appends; any other index inserts there. A process already listed is listed again.
    ProcessPtr attach(ProcessPtr process, int index = -1);
    ProcessPtr attachInFront(ProcessPtr process, std::type_index cls);
    // Joins the chain of a listed process with the same id (attached when its predecessor
    // ends), or attaches it when there is none.
    ProcessPtr attachLastID(ProcessPtr process);
    void detach(const IProcess* process);
    void clear();
    void stop();
    void resume();
    void typeDetach(std::type_index cls);
    bool isProcessActive(std::type_index cls) const;
    ProcessPtr getProcessType(std::type_index cls) const;
    std::vector<ProcessPtr> getProcessTypeList(std::type_index cls) const;
    int getProcessTypeIndex(std::type_index cls) const;
    ProcessPtr getProcessID(const std::string& id) const;
    int getProcessIndex(const IProcess* process) const;
    ProcessPtr getProcessAt(int index) const;
    ProcessPtr getTopProcess() const;
    void setProcessIndex(const IProcess* process, int index);
    const std::vector<ProcessPtr>& getList() const { return list_; }
    int length() const { return static_cast<int>(list_.size()); }
    bool hasProcesses() const { return !list_.empty(); }

    template <class T>
    std::shared_ptr<T> getProcessType() const {
        return std::dynamic_pointer_cast<T>(getProcessType(typeid(T)));
    }

    // Iterates a copy of the list: a process attached during the pass is first updated in the
    // next pass, and one detached by a sibling is still visited this pass (it checks `kill`).
    void updateProcesses(int deltaMilliseconds);
    // Initialise once and run the own update callback, then update the listed processes.
    void onUpdate(int deltaMilliseconds) override;

private:
    std::vector<ProcessPtr> list_;
};

}  // namespace vesk
