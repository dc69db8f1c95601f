#pragma once

#include <functional>
#include <string>

namespace rt {

// Diagnostic lines for developers (stderr by default, a file with --log), never shown to the
// player. Never log a secret.
class Log {
public:
    static void write(const std::string& line);
    // Returns false (and keeps the current sink) when the file cannot be opened.
    static bool toFile(const std::string& path);
    // Tests capture lines here; an empty function restores stderr.
    static void toSink(std::function<void(const std::string&)> sink);
};

}  // namespace rt
