/*
 * Puts a layer over SQLite's default VFS in which a hook decides whether a write, truncate or sync
 * goes ahead, fails or kills the process; other file calls are forwarded unasked. setFaultHook
 * copies the default VFS, swaps in its own name, file size and open method, and registers the
 * copy. Opening a file then installs a method table whose functions find the real file behind a
 * small header and pass the call on. The hook is one process-wide variable, so it rules over the
 * files of this VFS until it is replaced.
 */
#include "FaultVfs.h"

#include <csignal>
#include <string>

namespace storetest {

namespace {

sqlite3_vfs* realVfs = nullptr;
FaultHook currentHook;

// The real file's state follows this header in the memory SQLite gives the VFS.
struct FaultFile {
    // Must stay the first member: SQLite only knows a sqlite3_file*, and real() and ask() cast
    // that pointer back to FaultFile.
    sqlite3_file base;
    sqlite3_file* real;
    // Borrowed from SQLite, which keeps the string valid until xClose; null for a temporary file.
    const char* name;
};

sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<FaultFile*>(f)->real; }

Fault ask(sqlite3_file* f, FileOp op, int amount) {
    if (!currentHook) return {};
    const char* name = reinterpret_cast<FaultFile*>(f)->name;
    return currentHook(op, name ? name : "", amount);
}

int faultClose(sqlite3_file* f) { return real(f)->pMethods->xClose(real(f)); }
int faultRead(sqlite3_file* f, void* buf, int amount, sqlite3_int64 offset) {
    return real(f)->pMethods->xRead(real(f), buf, amount, offset);
}
int faultWrite(sqlite3_file* f, const void* buf, int amount, sqlite3_int64 offset) {
    Fault fault = ask(f, FileOp::Write, amount);
    if (fault.kill) {
        // With amount 4096 and tornBytes 512, the first 512 bytes reach the real file before the
        // process dies; with 0 nothing does.
        if (fault.tornBytes > 0) real(f)->pMethods->xWrite(real(f), buf, fault.tornBytes, offset);
        std::raise(SIGKILL);
    }
    // Returns before the real write, so a failed write leaves no bytes behind.
    if (fault.rc != SQLITE_OK) return fault.rc;
    return real(f)->pMethods->xWrite(real(f), buf, amount, offset);
}
int faultTruncate(sqlite3_file* f, sqlite3_int64 size) {
    Fault fault = ask(f, FileOp::Truncate, 0);
    if (fault.kill) std::raise(SIGKILL);
    if (fault.rc != SQLITE_OK) return fault.rc;
    return real(f)->pMethods->xTruncate(real(f), size);
}
int faultSync(sqlite3_file* f, int flags) {
    Fault fault = ask(f, FileOp::Sync, 0);
    if (fault.kill) std::raise(SIGKILL);
    if (fault.rc != SQLITE_OK) return fault.rc;
    return real(f)->pMethods->xSync(real(f), flags);
}
int faultFileSize(sqlite3_file* f, sqlite3_int64* size) {
    return real(f)->pMethods->xFileSize(real(f), size);
}
int faultLock(sqlite3_file* f, int lock) { return real(f)->pMethods->xLock(real(f), lock); }
int faultUnlock(sqlite3_file* f, int lock) { return real(f)->pMethods->xUnlock(real(f), lock); }
int faultCheckReservedLock(sqlite3_file* f, int* out) {
    return real(f)->pMethods->xCheckReservedLock(real(f), out);
}
int faultFileControl(sqlite3_file* f, int op, void* arg) {
    return real(f)->pMethods->xFileControl(real(f), op, arg);
}
int faultSectorSize(sqlite3_file* f) { return real(f)->pMethods->xSectorSize(real(f)); }
int faultDeviceCharacteristics(sqlite3_file* f) {
    return real(f)->pMethods->xDeviceCharacteristics(real(f));
}
int faultShmMap(sqlite3_file* f, int page, int size, int extend, void volatile** out) {
    return real(f)->pMethods->xShmMap(real(f), page, size, extend, out);
}
int faultShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return real(f)->pMethods->xShmLock(real(f), offset, n, flags);
}
void faultShmBarrier(sqlite3_file* f) { real(f)->pMethods->xShmBarrier(real(f)); }
int faultShmUnmap(sqlite3_file* f, int deleteFlag) {
    return real(f)->pMethods->xShmUnmap(real(f), deleteFlag);
}
int faultFetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return real(f)->pMethods->xFetch(real(f), offset, amount, out);
}
int faultUnfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
    return real(f)->pMethods->xUnfetch(real(f), offset, page);
}

// Entries are positional and must keep SQLite's order. Version 3 covers the shared-memory methods,
// which WAL uses, and xFetch and xUnfetch.
const sqlite3_io_methods faultMethods = {
    3,
    faultClose,
    faultRead,
    faultWrite,
    faultTruncate,
    faultSync,
    faultFileSize,
    faultLock,
    faultUnlock,
    faultCheckReservedLock,
    faultFileControl,
    faultSectorSize,
    faultDeviceCharacteristics,
    faultShmMap,
    faultShmLock,
    faultShmBarrier,
    faultShmUnmap,
    faultFetch,
    faultUnfetch,
};

int faultOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* f = reinterpret_cast<FaultFile*>(file);
    f->real = reinterpret_cast<sqlite3_file*>(f + 1);
    f->name = name;
    int rc = realVfs->xOpen(realVfs, name, f->real, flags, outFlags);
    // SQLite calls xClose after a failed open if pMethods is set, so it stays null when the real
    // open left it null.
    f->base.pMethods = f->real->pMethods ? &faultMethods : nullptr;
    return rc;
}

sqlite3_vfs faultVfs;

}  // namespace

void setFaultHook(FaultHook hook) {
    if (!realVfs) {
        realVfs = sqlite3_vfs_find(nullptr);
        faultVfs = *realVfs;
        faultVfs.pNext = nullptr;
        faultVfs.zName = kFaultVfs;
        // SQLite allocates this many bytes per file: the header, then the real file's state, which
        // faultOpen finds at f + 1.
        faultVfs.szOsFile = static_cast<int>(sizeof(FaultFile)) + realVfs->szOsFile;
        faultVfs.xOpen = faultOpen;
        // The 0 keeps the default VFS as default, so a connection gets this one only by naming it.
        sqlite3_vfs_register(&faultVfs, 0);
    }
    currentHook = std::move(hook);
}

}  // namespace storetest
