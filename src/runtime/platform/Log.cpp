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
}  // namespace

void Log::write(const std::string& line) {
    Sink& s = sink();
    if (s.fn) {
        s.fn(line);
        return;
    }
    FILE* out = s.file ? s.file.get() : stderr;
    std::fprintf(out, "%s\n", line.c_str());
    std::fflush(out);
}

bool Log::toFile(const std::string& path) {
    FILE* f = std::fopen(path.c_str(), "a");
    if (!f) return false;
    sink().file.reset(f);
    return true;
}

void Log::toSink(std::function<void(const std::string&)> fn) { sink().fn = std::move(fn); }

}  // namespace rt
