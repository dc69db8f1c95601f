/*
 * Opens a lock file in the folder and holds an exclusive flock on it until the descriptor closes.
 * The file stays behind afterwards: the lock counts, not the file's presence.
 */
#include "runtime/platform/desktop/DataDirLock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

namespace rt {

DataDirLock::DataDirLock(const std::string& dir) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (ec) throw Error("cannot use the data folder " + dir + ": " + ec.message());
    const std::string path = (std::filesystem::path(dir) / FILE_NAME).string();
    fd_ = ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    // A folder we may read but not write is no place for the save either.
    if (fd_ < 0) throw Error("cannot write in the data folder " + dir + " (" + path + ": " + std::strerror(errno) + ")");
    // LOCK_NB makes a second game fail at once with EWOULDBLOCK instead of waiting for the first.
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, since close may change errno. The destructor does not run when the
        // constructor throws, so the descriptor is closed here.
        const int err = errno;
        ::close(fd_);
        fd_ = -1;
        if (err == EWOULDBLOCK)
            throw Error("the game is already running with the data folder " + dir +
                        "; close it first (nothing was changed)");
        throw Error("cannot lock the data folder " + dir + ": " + std::strerror(err));
    }
}

DataDirLock::~DataDirLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace rt
