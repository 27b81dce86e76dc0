#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace Engine {

// An exclusive lock on a data folder for as long as it lives, so two processes never play on the
// same save and overwrite each other's progress. The system drops it when the process ends, even
// by kill -9, so a crash never leaves a folder locked.
class DataFolderLock {
public:
    static constexpr const char* FILENAME = ".lock";

    // The lock, or nothing with the reason ("... is in use by another <application> process") in error.
    static std::unique_ptr<DataFolderLock> Acquire(const std::filesystem::path& folder, std::string& error);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

private:
    explicit DataFolderLock(int fd) : m_fd(fd) {}
    int m_fd;
};

} // namespace Engine
