/*
 * Reads, replaces, appends to and deletes files by path, leaving links and other special files
 * alone. Each operation returns nothing on success or a message on failure, and first asks kindOf
 * what the path is. Since the path can change after that check, read and append open it without
 * following links and test the open descriptor again.
 */
#include "runtime/store/DataFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace rt::DataFile {

namespace {

// The default argument picks up errno at the call, so nothing that may change errno should run in
// between.
std::string failure(const std::string& doing, const std::string& path, int err = errno) {
    return "cannot " + doing + " " + path + ": " + std::strerror(err);
}

// A missing file passes: read then fails at open, while write and append create it.
std::optional<std::string> notRegular(const std::string& path, Kind kind) {
    switch (kind) {
        case Kind::Link: return path + " is a symbolic link; left alone";
        case Kind::Other: return path + " is not a regular file; left alone";
        default: return std::nullopt;
    }
}

// Writes all of `data`, retrying short writes.
bool writeAll(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR) continue;
        // Zero bytes written counts as failure, since retrying could loop forever.
        if (n <= 0) return false;
        data += n;
        size -= static_cast<size_t>(n);
    }
    return true;
}

}  // namespace

Kind kindOf(const std::string& path) {
    struct stat st {};
    // lstat describes a link itself, not its target. Any failure counts as Missing, not just an
    // absent file.
    if (::lstat(path.c_str(), &st) != 0) return Kind::Missing;
    if (S_ISLNK(st.st_mode)) return Kind::Link;
    return S_ISREG(st.st_mode) ? Kind::Regular : Kind::Other;
}

std::optional<std::string> read(const std::string& path, std::uintmax_t maxBytes, std::vector<uint8_t>& out) {
    out.clear();
    if (auto bad = notRegular(path, kindOf(path))) return bad;
    // O_NONBLOCK: a FIFO put in place after the check still cannot hang the open.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return failure("open", path);
    struct stat st {};
    std::optional<std::string> error;
    if (::fstat(fd, &st) != 0) error = failure("read", path);
    else if (!S_ISREG(st.st_mode)) error = path + " is not a regular file; left alone";
    else if (static_cast<std::uintmax_t>(st.st_size) > maxBytes)
        error = path + " is too large (" + std::to_string(st.st_size) + " bytes)";
    char buffer[1 << 14];
    while (!error) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) error = failure("read", path);
        if (n <= 0) break;
        out.insert(out.end(), buffer, buffer + n);
        // The file may grow after fstat, so the limit is checked again; out exceeds it by at most
        // one buffer before the loop ends.
        if (out.size() > maxBytes) error = path + " is too large";
    }
    ::close(fd);
    if (error) out.clear();
    return error;
}

std::optional<std::string> write(const std::string& path, const std::vector<uint8_t>& bytes) {
    if (auto bad = notRegular(path, kindOf(path))) return bad;
    // In the same directory, so the rename stays on one file system and replaces the old file in
    // one step.
    const std::string temp = path + ".new-" + std::to_string(::getpid());
    ::unlink(temp.c_str());
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) return failure("write", temp);
    // Flushed before the rename, so the name never moves to data that failed to reach storage.
    const bool ok = writeAll(fd, reinterpret_cast<const char*>(bytes.data()), bytes.size()) && ::fsync(fd) == 0;
    // Saved because close and unlink may change errno.
    const int err = errno;
    ::close(fd);
    if (!ok || ::rename(temp.c_str(), path.c_str()) != 0) {
        const int renameErr = ok ? errno : err;
        ::unlink(temp.c_str());
        return failure("write", path, renameErr);
    }
    return std::nullopt;
}

std::optional<std::string> append(const std::string& path, const std::string& text) {
    if (auto bad = notRegular(path, kindOf(path))) return bad;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) return failure("write", path);
    struct stat st {};
    std::optional<std::string> error;
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) error = path + " is not a regular file; left alone";
    else if (!writeAll(fd, text.data(), text.size())) error = failure("write", path);
    ::close(fd);
    return error;
}

std::optional<std::string> remove(const std::string& path) {
    const Kind kind = kindOf(path);
    if (kind == Kind::Missing) return std::nullopt;
    if (auto bad = notRegular(path, kind)) return bad;
    // ENOENT means the file vanished after the check, which is the result wanted.
    if (::unlink(path.c_str()) != 0 && errno != ENOENT) return failure("delete", path);
    return std::nullopt;
}

}  // namespace rt::DataFile
