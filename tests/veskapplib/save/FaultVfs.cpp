// The store tests' fault-injecting SQLite VFS, built into this program too: the record's saves
// fail through it.
#include "../../runtime/store/FaultVfs.cpp"
