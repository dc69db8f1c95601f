/*
 * Helpers for tests that drive the built game from outside, as a child process, and judge it by
 * the files it leaves. A GameProcess starts its child in the constructor with both output streams
 * sent to files; wait reaps the child and reads them back, and the destructor kills a child nobody
 * waited for. The output folder must exist before the start and last until wait has read it, which
 * a TempDir declared earlier in the test ensures.
 */
#pragma once

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

// POSIX has programs declare this variable themselves.
extern char** environ;

namespace apptest {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, the same as an empty file.
inline std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeFile(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    // The temporary stream closes at the end of this statement, so the bytes are written out
    // before a child is started to read them.
    std::ofstream(path, std::ios::binary) << bytes;
}

// A folder of its own for one test, removed afterwards.
class TempDir {
public:
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "munyari-app-XXXXXX").string();
        // mkdtemp replaces the six X characters in place, so pattern holds the real path
        // afterwards.
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        // A test may have made its folder read-only, which would keep remove_all from emptying it.
        // Errors go into ec because a destructor must not throw.
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }
    fs::path operator/(const std::string& name) const { return path_ / name; }

private:
    fs::path path_;
};

// The game's binary run as a player runs it, with its output kept in files (no pipe can fill).
class GameProcess {
public:
    struct Result {
        int exitCode = -1;
        std::string out, err;
    };

    // `env` entries ("NAME=value") are added to this process's environment.
    GameProcess(const std::vector<std::string>& args, const fs::path& outputDir,
                const std::vector<std::string>& env = {})
        : outPath_(outputDir / "stdout.txt"), errPath_(outputDir / "stderr.txt") {
        std::vector<std::string> argv{MUNYARI_BINARY};
        argv.insert(argv.end(), args.begin(), args.end());
        // These pointers lead into the strings of argv, which must stay unchanged until the spawn.
        // The closing null pointer marks the end of the array.
        std::vector<char*> cargv;
        for (auto& a : argv) cargv.push_back(a.data());
        cargv.push_back(nullptr);
        // The given entries come before the inherited ones, because getenv commonly returns the
        // first match: a NAME passed here then hides an inherited NAME.
        std::vector<std::string> envStrings(env);
        for (char** e = environ; *e; ++e) envStrings.emplace_back(*e);
        std::vector<char*> cenv;
        for (auto& e : envStrings) cenv.push_back(e.data());
        cenv.push_back(nullptr);

        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, outPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(&actions, 2, errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // Reading standard input gives end of file at once, so the game cannot wait on the test's
        // terminal.
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        if (posix_spawn(&pid_, MUNYARI_BINARY, &actions, nullptr, cargv.data(), cenv.data()) != 0)
            throw std::runtime_error("cannot start the game");
        posix_spawn_file_actions_destroy(&actions);
    }
    ~GameProcess() {
        // wait sets pid_ to -1 after reaping the child, so a number the system may have reused is
        // not killed here.
        if (pid_ > 0) {
            ::kill(pid_, SIGKILL);
            ::waitpid(pid_, nullptr, 0);
        }
    }

    void signal(int sig) const { ::kill(pid_, sig); }

    // Waits (up to the timeout, then kills it) and collects what it wrote.
    Result wait(std::chrono::seconds timeout = std::chrono::seconds(60)) {
        Result r;
        int status = 0;
        const auto end = std::chrono::steady_clock::now() + timeout;
        // With WNOHANG the call returns 0 while the child still runs, so the loop looks every 10
        // ms and ends once status is filled in.
        while (::waitpid(pid_, &status, WNOHANG) == 0) {
            if (std::chrono::steady_clock::now() > end) {
                ::kill(pid_, SIGKILL);
                ::waitpid(pid_, &status, 0);
                r.err = "(timed out) ";
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        pid_ = -1;
        // Death by a signal is reported as a shell does it, 128 plus the signal number: a child
        // killed at the timeout by SIGKILL, 9, gives 137.
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        r.out = readFile(outPath_);
        // Appended, so that a timeout note stays in front of the game's own output.
        r.err += readFile(errPath_);
        return r;
    }

    static Result run(const std::vector<std::string>& args, const fs::path& outputDir,
                      const std::vector<std::string>& env = {}) {
        return GameProcess(args, outputDir, env).wait();
    }

private:
    fs::path outPath_, errPath_;
    pid_t pid_ = -1;
};

// Polls until `path` exists (the game has got that far), up to a generous time.
inline bool waitForFile(const fs::path& path, std::chrono::seconds timeout = std::chrono::seconds(30)) {
    const auto end = std::chrono::steady_clock::now() + timeout;
    // The file is looked for at least once, even with a timeout of zero. True means only that it
    // exists; the game may still be writing to it.
    while (!fs::exists(path)) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// Lines of `text`, without empty ones.
inline std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        // A last line without a newline still counts.
        if (end == std::string::npos) end = text.size();
        // Two newlines in a row leave end equal to start, so "a\n\nb" gives just a and b.
        if (end > start) lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

}  // namespace apptest
