#pragma once

#include <functional>
#include <optional>
#include <string>

namespace rt {

// Diagnostic lines for developers, never shown on the player's screen. Never log a secret.
// Trace lines go to the log file once one is set (before that, to stderr), and to stderr too
// when verbose. Warnings and errors (something the player or a developer must know) reach
// stderr in every case, and the log file too.
class Log {
public:
    static void write(const std::string& line);
    static void warn(const std::string& line);
    static void setVerbose(bool verbose);
    // Returns false (and keeps the current sink) when the file cannot be opened.
    static bool toFile(const std::string& path);
    // The log kept in the player's data folder: never through a symbolic link, and started
    // afresh (the previous one kept as PATH.1) once it passes a megabyte. Returns the error,
    // or nothing.
    static std::optional<std::string> toDataFolderFile(const std::string& path);
    // Tests capture every line here (trace and warnings); an empty function restores the default.
    static void toSink(std::function<void(const std::string&)> sink);
};

}  // namespace rt
