/*
 * Stores one encoded object per name as two files, the main one and a prefixed backup, and falls
 * back to the second when the first gives no object. Loading reads the main file, then the backup,
 * and only after the backup has decoded does it set the damaged file aside and write the good
 * bytes in its place. Ordinary failures come back as an error text or an empty result, while a
 * failed restore throws. The folder comes from the current runtime, so one must exist before a
 * path is built.
 */
#include "vesktoolbox/file/SaveSystem.h"

#include <filesystem>

#include "runtime/Runtime.h"
#include "runtime/platform/Log.h"
#include "runtime/platform/Platform.h"
#include "runtime/store/Amf3Reader.h"
#include "runtime/store/Amf3Writer.h"
#include "runtime/store/DataFile.h"
#include "runtime/store/LocalStore.h"
#include "runtime/time/Clock.h"
#include "runtime/time/TimeStamp.h"

namespace vesk {

namespace fs = std::filesystem;
using Kind = rt::DataFile::Kind;

namespace {
// A save record is a few kilobytes; a file far larger is not one.
constexpr std::uintmax_t kMaxFileBytes = 16u << 20;

bool isPlainOrMissing(Kind kind) { return kind == Kind::Regular || kind == Kind::Missing; }

// Copies the backup's bytes over the file that could not be read. A link or device there is
// left alone; the backup's object serves all the same.
void restoreFromBackup(const std::string& name, const std::vector<uint8_t>& bytes) {
    const std::string path = SaveSystem::pathOf(name);
    const Kind kind = rt::DataFile::kindOf(path);
    if (!isPlainOrMissing(kind)) return;
    std::string keptAs;
    // A missing file needs no renaming; keptAs then stays empty, which the steps below read as
    // nothing to put back.
    if (kind == Kind::Regular) {
        if (auto error = SaveSystem::keepAside(name, keptAs))
            throw rt::StoreError("cannot restore " + path + " from its backup: " + *error +
                                 "; both files are left as they are");
    }
    if (auto error = rt::DataFile::write(path, bytes)) {
        // Put back, so the next start finds the legacy file and its backup again.
        std::error_code ec;
        // The message below depends on ec: it stays clear when nothing was set aside or the rename
        // back worked, and otherwise the text names where the file's own bytes now are.
        if (!keptAs.empty()) fs::rename(keptAs, path, ec);
        throw rt::StoreError("cannot restore " + path + " from its backup: " + *error +
                             (keptAs.empty() || !ec ? "; both files are left as they are"
                                                    : "; its own bytes are kept as " + keptAs));
    }
    if (!keptAs.empty())
        rt::Log::warn(path + " could not be read; restored it from its backup and kept its own bytes as " + keptAs);
}
}  // namespace

std::string SaveSystem::directory() { return rt::Runtime::current().platform().userDataDir(); }

std::string SaveSystem::pathOf(const std::string& name) { return (fs::path(directory()) / name).string(); }

std::optional<std::string> SaveSystem::save(const std::string& name, const rt::Value& object) {
    const std::vector<uint8_t> bytes = rt::Amf3Writer::encode(object);
    // Backup first: if this write fails, the main file has not been touched and still holds the
    // previous record.
    if (auto error = rt::DataFile::write(pathOf(BACKUP_NAME + name), bytes)) return error;
    return rt::DataFile::write(pathOf(name), bytes);
}

std::optional<rt::Value> SaveSystem::readFile(const std::string& path, std::vector<uint8_t>& bytes) {
    // Taken before the read, because it decides whether a failure goes to the trace or becomes a
    // warning.
    const Kind kind = rt::DataFile::kindOf(path);
    if (auto error = rt::DataFile::read(path, kMaxFileBytes, bytes)) {
        // Someone else's link or device there is news; a damaged file is the trace's.
        if (isPlainOrMissing(kind)) rt::Log::write(*error);
        else rt::Log::warn(*error);
        rt::Log::write("ファイルロードエラー");
        return std::nullopt;
    }
    try {
        rt::Amf3Reader reader(bytes);
        rt::Value v = reader.read();
        // A value that decodes well but is not an object, such as a bare number, counts as a
        // failed load, so the backup gets its turn.
        if (v.object()) return v;
        rt::Log::write(path + ": holds no object");
    } catch (const rt::Amf3Error& e) {
        rt::Log::write(path + ": " + e.what());
    }
    rt::Log::write("ファイルロードエラー");
    return std::nullopt;
}

std::optional<rt::Value> SaveSystem::load(const std::string& name, std::vector<uint8_t>* bytesRead) {
    std::vector<uint8_t> bytes;
    std::optional<rt::Value> object = readFile(pathOf(name), bytes);
    if (!object) {
        const std::string backup = pathOf(BACKUP_NAME + name);
        // Checked separately so that a missing backup gets its own trace line instead of a read
        // error.
        if (rt::DataFile::kindOf(backup) == Kind::Missing) {
            rt::Log::write("バックアップファイルがなかった");
            return std::nullopt;
        }
        rt::Log::write("バックアップから復元");
        // The backup is read before anything is copied: when it is no better, both files stay
        // as they are, each with its own bytes.
        object = readFile(backup, bytes);
        if (!object) return std::nullopt;
        restoreFromBackup(name, bytes);
    }
    // Reached only with an object in hand, so the caller's buffer is untouched when nothing loads
    // or the restore throws. After a restore these are the backup's bytes.
    if (bytesRead) *bytesRead = std::move(bytes);
    return object;
}

std::optional<std::string> SaveSystem::del(const std::string& name) {
    std::optional<std::string> failed;
    // Both removals are tried even if the first fails. A readable backup left behind would bring
    // the record back at the next load.
    for (const std::string& path : {pathOf(name), pathOf(BACKUP_NAME + name)}) {
        const Kind kind = rt::DataFile::kindOf(path);
        auto error = rt::DataFile::remove(path);
        if (!error) continue;
        if (!isPlainOrMissing(kind)) rt::Log::warn(*error);
        else failed = failed ? *failed + "; " + *error : *error;
    }
    return failed;
}

// Looks at the main file only, so it can be false while load would still succeed from the backup.
bool SaveSystem::exist(const std::string& name) { return rt::DataFile::kindOf(pathOf(name)) != Kind::Missing; }

std::optional<std::string> SaveSystem::keepAside(const std::string& name, std::string& keptAs) {
    const std::string path = pathOf(name);
    if (rt::DataFile::kindOf(path) != Kind::Regular) return path + " is no regular file to keep aside";
    const std::string base = path + ".unreadable-" + rt::fileStamp(rt::Runtime::current().clock().epochMs());
    std::string target = base;
    // A rename may replace a file already at the target, so a free name is searched first: the
    // plain stamp, then the stamp with -2, -3 and so on.
    for (int n = 2; rt::DataFile::kindOf(target) != Kind::Missing; ++n) target = base + "-" + std::to_string(n);
    std::error_code ec;
    fs::rename(path, target, ec);
    if (ec) return "cannot keep " + path + " aside as " + target + ": " + ec.message();
    // Set only after the rename succeeded; restoreFromBackup relies on a filled keptAs meaning
    // that the file really moved.
    keptAs = target;
    return std::nullopt;
}

}  // namespace vesk
