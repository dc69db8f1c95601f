#pragma once

#include <string>
#include <vector>

namespace rt {

// Starts helper programs directly with posix_spawn, never through a shell: every argument is
// one argv entry, so no text is ever parsed as a command. Children are collected as they end.
class ProcessLauncher {
public:
    virtual ~ProcessLauncher();

    // The first executable file named `program` in the directories of `searchPath` (a PATH
    // value), or "" when there is none. Empty entries of the list are skipped (they would mean
    // the current folder).
    static std::string findOnPath(const std::string& program, const std::string& searchPath);
    // The same, in this process's own PATH.
    static std::string findOnPath(const std::string& program);

    // Starts the program at the absolute `path` with `args` after argv[0]; the child inherits
    // the environment. Returns the child's process id, or -1 when it could not be started.
    virtual int launch(const std::string& path, const std::vector<std::string>& args);
    // Runs the program at the absolute `path` to its end, waiting at most `timeoutMs`, with its
    // output discarded. Returns its exit code, or -1 when it could not be started, was killed or is
    // still running at the timeout (it is then left to end on its own and collected later).
    virtual int run(const std::string& path, const std::vector<std::string>& args, int timeoutMs = 2000);

private:
    // posix_spawn with `actions` (may be null); the child's id, or -1 (logged).
    int spawn(const std::string& path, const std::vector<std::string>& args, const void* actions);
    void collectEnded();
    std::vector<int> children_;
};

}  // namespace rt
