/*
 * Finds helper programs on a search path and starts them, either to run beside the game or to be
 * waited for up to a time limit. launch and run both go through spawn, which first collects the
 * children that have ended. children_ holds the ids still to be collected, from launch and from
 * runs that timed out; an ended child can stay a zombie until the next spawn or the destructor.
 */
#include "runtime/services/desktop/ProcessLauncher.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <sstream>
#include <thread>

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
        // Relative entries are skipped too, so a result is always absolute: with "bin::/usr/bin"
        // only /usr/bin is searched.
        if (dir.empty() || dir.front() != '/') continue;
        const std::string candidate = dir + "/" + program;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return "";
}

std::string ProcessLauncher::findOnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    return findOnPath(program, path ? path : "");
}

int ProcessLauncher::spawn(const std::string& path, const std::vector<std::string>& args, const void* actions) {
    collectEnded();
    std::vector<char*> argv;
    // posix_spawn takes non-const pointers but does not change the strings. The pointers borrow
    // from path and args, which outlive the call, and a null has to end the list.
    argv.push_back(const_cast<char*>(path.c_str()));
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    const int err = ::posix_spawn(&pid, path.c_str(), static_cast<const posix_spawn_file_actions_t*>(actions),
                                  nullptr, argv.data(), environ);
    if (err != 0) {
        Log::write("could not start " + path + " (error " + std::to_string(err) + ")");
        return -1;
    }
    return pid;
}

int ProcessLauncher::launch(const std::string& path, const std::vector<std::string>& args) {
    const int pid = spawn(path, args, nullptr);
    if (pid > 0) children_.push_back(pid);
    return pid;
}

int ProcessLauncher::run(const std::string& path, const std::vector<std::string>& args, int timeoutMs) {
    // All three standard streams become /dev/null, so a child that reads its input gets end of
    // file at once instead of waiting on the game's.
    posix_spawn_file_actions_t actions;
    ::posix_spawn_file_actions_init(&actions);
    ::posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    ::posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    ::posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    const pid_t pid = spawn(path, args, &actions);
    ::posix_spawn_file_actions_destroy(&actions);
    if (pid < 0) return -1;
    const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        int status = 0;
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        if (r == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        if (r < 0) return -1;
        // Checked after the poll, so even a timeout of 0 asks once whether the child has ended.
        if (std::chrono::steady_clock::now() >= end) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    Log::write(path + " did not finish within " + std::to_string(timeoutMs) + " ms; left to end on its own");
    // Without this entry the id would be lost and nothing could collect the child later.
    children_.push_back(pid);
    return -1;
}

void ProcessLauncher::collectEnded() {
    std::erase_if(children_, [](int pid) {
        int status = 0;
        const pid_t r = ::waitpid(pid, &status, WNOHANG);
        // waitpid gives 0 for a child still running, which keeps its id. An error means there is
        // nothing to wait for under that id, so it is dropped as well.
        return r == pid || r < 0;
    });
}

}  // namespace rt
