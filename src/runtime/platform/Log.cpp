/*
 * Sends each line to one shared sink: a capturing function, when set, takes it alone; otherwise it
 * goes to the open file, to stderr, or to both. Both file openers swap the sink's file only once
 * the new one is open, so a failure leaves the earlier destination in use.
 */
#include "runtime/platform/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "runtime/store/DataFile.h"

namespace rt {

namespace {
struct Sink {
    std::function<void(const std::string&)> fn;
    std::unique_ptr<FILE, int (*)(FILE*)> file{nullptr, &fclose};
    bool verbose = false;
};
Sink& sink() {
    static Sink s;
    return s;
}
void put(FILE* out, const std::string& line) {
    std::fprintf(out, "%s\n", line.c_str());
    std::fflush(out);
}
}  // namespace

void Log::write(const std::string& line) {
    Sink& s = sink();
    if (s.fn) return s.fn(line);
    if (s.file) put(s.file.get(), line);
    if (!s.file || s.verbose) put(stderr, line);
}

void Log::setVerbose(bool verbose) { sink().verbose = verbose; }

void Log::warn(const std::string& line) {
    Sink& s = sink();
    if (s.fn) return s.fn(line);
    if (s.file) put(s.file.get(), line);
    put(stderr, line);
}

bool Log::toFile(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "a");
    if (!f) return false;
    sink().file.reset(f);
    return true;
}

std::optional<std::string> Log::toDataFolderFile(const std::string& path) {
    constexpr off_t kRotateBytes = 1 << 20;
    struct stat st {};
    // A file of exactly 1048576 bytes stays; one byte more and it is renamed, replacing any older
    // PATH.1. lstat looks at a link itself, so a link is never rotated.
    if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > kRotateBytes) {
        const std::string previous = path + ".1";
        if (DataFile::kindOf(previous) == DataFile::Kind::Link) return previous + " is a symbolic link; left alone";
        ::rename(path.c_str(), previous.c_str());
    }
    if (DataFile::kindOf(path) == DataFile::Kind::Link) return path + " is a symbolic link; left alone";
    // O_NOFOLLOW refuses a link that appeared after the check above, and O_NONBLOCK keeps a FIFO
    // without a reader from blocking the open.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) return "cannot write " + path + ": " + std::strerror(errno);
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return path + " is not a regular file; left alone";
    }
    FILE* f = ::fdopen(fd, "a");
    if (!f) {
        ::close(fd);
        return "cannot write " + path + ": " + std::strerror(errno);
    }
    // The stream now owns fd; reset closes the file used before.
    sink().file.reset(f);
    return std::nullopt;
}

void Log::toSink(std::function<void(const std::string&)> fn) { sink().fn = std::move(fn); }

}  // namespace rt
