#pragma once

#include <functional>
#include <string>

namespace rt {

// Diagnostic lines for developers, never shown on the player's screen. Never log a secret.
// Trace lines go to stderr by default, or to a file with toFile. Warnings and errors (something
// the player or a developer must know) reach stderr in every case, and the trace file too.
class Log {
public:
    static void write(const std::string& line);
    static void warn(const std::string& line);
    // Returns false (and keeps the current sink) when the file cannot be opened.
    static bool toFile(const std::string& path);
    // Tests capture every line here (trace and warnings); an empty function restores the default.
    static void toSink(std::function<void(const std::string&)> sink);
};

}  // namespace rt
