#pragma once

#include <any>
#include <string>

#include "vesktoolbox/process/MovieProcess.h"
#include "vesktoolbox/process/ProcessManager.h"

namespace vesk {

// A page of a paged container: a process that is also a clip. The container lists it in its
// page manager but never updates that manager, so a page gets no per-frame update and acts
// through its own listeners.
class BasePage : public MovieProcess {
public:
    explicit BasePage(std::string pageID = "");
    // Built from a clip symbol of the asset library.
    BasePage(const std::string& symbol, std::string pageID);

    // Stores the page manager of the container that lists the page (not owned).
    void entry(ProcessManager& manager) { processManager_ = &manager; }
    // Called by the container each time it starts; pages override it to set themselves up.
    virtual void start(const std::any& param = {});

    const std::string& pageID() const { return pageID_; }
    // Null until entry.
    ProcessManager* processManager() const { return processManager_; }

private:
    std::string pageID_;
    ProcessManager* processManager_ = nullptr;
};

}  // namespace vesk
