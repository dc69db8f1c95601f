#include "runtime/services/desktop/ProcessLauncher.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <sstream>

#include "runtime/platform/Log.h"

extern char** environ;

namespace rt {

// A child still running at the end is left to the system, which collects it once we exit:
// waiting for a hung helper would hang the game's exit.
ProcessLauncher::~ProcessLauncher() { collectEnded(); }

std::string ProcessLauncher::findOnPath(const std::string& program, const std::string& searchPath) {
    if (program.empty() || program.find('/') != std::string::npos) return "";
    std::stringstream dirs(searchPath);
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        if (dir.empty() || dir.front() != '/') continue;
        const std::string candidate = dir + "/" + program;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return "";
}

int ProcessLauncher::launch(const std::string& path, const std::vector<std::string>& args) {
    collectEnded();
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(path.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int err = ::posix_spawn(&pid, path.c_str(), nullptr, nullptr, argv.data(), environ);
    if (err != 0) {
        Log::write("could not start " + path + " (error " + std::to_string(err) + ")");
        return -1;
    }
    children_.push_back(pid);
    return pid;
}

void ProcessLauncher::collectEnded() {
    std::erase_if(children_, [](int pid) {
        int status = 0;
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        return r == pid || r < 0;
    });
}

}  // namespace rt
