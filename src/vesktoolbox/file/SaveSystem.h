#pragma once

#include <optional>
#include <string>

#include "runtime/store/Value.h"

namespace vesk {

// Files of one AMF 3 object each in the application's private storage directory, kept with a
// backup copy. The game only reads the legacy save file with it, once.
class SaveSystem {
public:
    static constexpr const char* BACKUP_NAME = "backup_";

    // The private storage directory (the platform's user data folder).
    static std::string directory();
    // Writes the backup copy, then copies it over the file.
    static void save(const std::string& name, const rt::Value& object);
    // The file's object, else the backup's (copied over the file first), else none.
    static std::optional<rt::Value> load(const std::string& name);
    static void del(const std::string& name);
    static bool exist(const std::string& name);

private:
    static std::optional<rt::Value> readFile(const std::string& path);
};

}  // namespace vesk
