#include "runtime/platform/Log.h"

#include <cstdio>
#include <memory>

namespace rt {

namespace {
struct Sink {
    std::function<void(const std::string&)> fn;
    std::unique_ptr<FILE, int (*)(FILE*)> file{nullptr, &fclose};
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
    put(s.file ? s.file.get() : stderr, line);
}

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

void Log::toSink(std::function<void(const std::string&)> fn) { sink().fn = std::move(fn); }

}  // namespace rt
