#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/store/Value.h"

namespace vesk {

// Files of one AMF 3 object each in the application's private storage directory, kept with a
// backup copy. The game only reads the legacy save file with it, once.
//
// Every file is handled through rt::DataFile: a symbolic link, FIFO, device or folder at a
// file's name is named in a warning and left alone (never read, written through or deleted),
// so nothing outside the folder is taken for the player's or overwritten, and nothing blocks.
class SaveSystem {
public:
    static constexpr const char* BACKUP_NAME = "backup_";

    // The private storage directory (the platform's user data folder).
    static std::string directory();
    // Writes the backup copy, then the same bytes over the file. Returns the error naming the
    // file, or nothing.
    static std::optional<std::string> save(const std::string& name, const rt::Value& object);
    // The file's object, else the backup's, else none. `bytes`, when given, receives the bytes
    // the object was read from.
    //
    // Restoring from the backup first keeps the file's own bytes aside (see keepAside), then
    // copies the backup over it; a file that is no plain file is left alone and the backup is
    // read all the same. Throws rt::StoreError when the restore cannot be done (both files are
    // then as they were), rather than lose the only good copy of a record.
    static std::optional<rt::Value> load(const std::string& name, std::vector<uint8_t>* bytes = nullptr);
    // Deletes the file, then its backup. Returns what could not be deleted (naming the file),
    // or nothing; a link or other non-regular file is named in a warning and left alone.
    static std::optional<std::string> del(const std::string& name);
    // Whether anything (a link too) stands at the file's name.
    static bool exist(const std::string& name);
    // Renames a regular file to `name.unreadable-<local time>` (with "-2", "-3"... when that
    // is taken); nothing ever deletes it. Sets `keptAs` to the new path and returns nothing, or
    // returns the error naming the file.
    static std::optional<std::string> keepAside(const std::string& name, std::string& keptAs);

    static std::string pathOf(const std::string& name);

private:
    static std::optional<rt::Value> readFile(const std::string& path, std::vector<uint8_t>& bytes);
};

}  // namespace vesk
