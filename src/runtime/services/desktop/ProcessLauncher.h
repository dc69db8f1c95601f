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

    // Starts the program at the absolute `path` with `args` after argv[0]; the child inherits
    // the environment. Returns the child's process id, or -1 when it could not be started.
    virtual int launch(const std::string& path, const std::vector<std::string>& args);

private:
    void collectEnded();
    std::vector<int> children_;
};

}  // namespace rt
