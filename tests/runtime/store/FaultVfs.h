#pragma once

#include <sqlite3.h>

#include <functional>
#include <string_view>

namespace storetest {

// An SQLite VFS named "fault" that passes everything to the default VFS, but first asks a hook
// about each write, sync and truncate, so tests can fail them or kill the process there.
constexpr const char* kFaultVfs = "fault";

enum class FileOp { Write, Sync, Truncate };

struct Fault {
    int rc = SQLITE_OK;  // not SQLITE_OK: the operation fails with this code
    bool kill = false;   // SIGKILL the process, after writing the first `tornBytes` of a write
    int tornBytes = 0;
};

// `path` is the file's name as SQLite opened it ("" for a temporary file).
using FaultHook = std::function<Fault(FileOp op, std::string_view path, int amount)>;

// Registers the VFS (once) and sets the hook; an empty hook lets everything through.
void setFaultHook(FaultHook hook);

}  // namespace storetest
