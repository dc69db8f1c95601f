#pragma once

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/platform/Log.h"

namespace storetest {

// "0A 0B 01" -> bytes; spaces are ignored.
inline std::vector<uint8_t> fromHex(std::string_view hex) {
    std::vector<uint8_t> out;
    int high = -1;
    for (char c : hex) {
        if (c == ' ' || c == '\n') continue;
        int nibble = c >= '0' && c <= '9'   ? c - '0'
                     : c >= 'a' && c <= 'f' ? c - 'a' + 10
                     : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                            : throw std::invalid_argument("bad hex");
        if (high < 0) {
            high = nibble;
        } else {
            out.push_back(static_cast<uint8_t>(high << 4 | nibble));
            high = -1;
        }
    }
    if (high >= 0) throw std::invalid_argument("odd hex");
    return out;
}

// A fresh directory under the system's temporary directory, removed with everything in it.
class TempDir {
public:
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "store-test-XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

private:
    std::string path_;
};

// Collects rt::Log lines while alive.
class LogCapture {
public:
    LogCapture() {
        rt::Log::toSink([this](const std::string& line) { lines.push_back(line); });
    }
    ~LogCapture() { rt::Log::toSink({}); }
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;
    std::vector<std::string> lines;
};

// Sets or clears the immutable attribute, which stops even root from writing, renaming or
// deleting the file (or, on a folder, its entries). False where the process or the file system
// cannot (it takes root, on ext4 or tmpfs).
inline bool setImmutable(const std::string& path, bool on) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    int flags = 0;
    bool ok = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
    flags = on ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
    ok = ok && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
    ::close(fd);
    return ok;
}

// Keeps a file from being written (a folder: entries from being made or removed in it) while
// alive: by its permissions for a user, by the immutable attribute for root, whom permissions do
// not stop. `active()` is false where neither works here (the test then skips).
class Unchangeable {
public:
    explicit Unchangeable(std::string path) : path_(std::move(path)) {
        struct stat st {};
        if (::stat(path_.c_str(), &st) != 0) return;
        mode_ = st.st_mode & 07777;
        if (::geteuid() == 0) {
            immutable_ = active_ = setImmutable(path_, true);
        } else {
            const mode_t readOnly = S_ISDIR(st.st_mode) ? 0555 : 0444;
            active_ = ::chmod(path_.c_str(), readOnly) == 0;
        }
    }
    ~Unchangeable() { release(); }
    Unchangeable(const Unchangeable&) = delete;
    Unchangeable& operator=(const Unchangeable&) = delete;

    bool active() const { return active_; }
    // Undone early, when a test goes on with the file made ordinary again.
    void release() {
        if (!active_) return;
        if (immutable_) setImmutable(path_, false);
        else ::chmod(path_.c_str(), mode_);
        active_ = false;
    }

private:
    std::string path_;
    mode_t mode_ = 0;
    bool immutable_ = false;
    bool active_ = false;
};

}  // namespace storetest
