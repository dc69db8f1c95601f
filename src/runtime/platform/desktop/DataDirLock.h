#pragma once

#include <stdexcept>
#include <string>

namespace rt {

// An exclusive lock on the player's data folder, held for the whole run: two games saving into
// one folder would mix their records (each writes only the keys it changed). The lock lives in
// the kernel (flock), so it ends with the process however that ends.
class DataDirLock {
public:
    // Makes the folder when missing. Throws DataDirLock::Error naming the folder when it is
    // taken by another running game or cannot be used.
    explicit DataDirLock(const std::string& dir);
    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    class Error : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    static constexpr const char* FILE_NAME = "instance.lock";

private:
    int fd_ = -1;
};

}  // namespace rt
