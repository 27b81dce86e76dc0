#pragma once

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

// A real, tiny file system (a 64 KB tmpfs) for tests of what a nearly full disk does. Mounting
// needs root, as the CI machine runs; elsewhere the test is skipped with the reason.
class TinyDisk {
public:
    explicit TinyDisk(const std::filesystem::path& where, const char* size = "64k") : m_path(where) {
        std::filesystem::create_directories(m_path);
        const std::string options = std::string("size=") + size + ",mode=0755";
        m_mounted = ::mount("tmpfs", m_path.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~TinyDisk() {
        if (m_mounted)
            ::umount2(m_path.c_str(), MNT_DETACH);
        std::error_code ignored;
        std::filesystem::remove(m_path, ignored);
    }
    bool mounted() const { return m_mounted; }
    const std::filesystem::path& path() const { return m_path; }

    std::uint64_t FreeBytes() const {
        struct statvfs disk {};
        ::statvfs(m_path.c_str(), &disk);
        return static_cast<std::uint64_t>(disk.f_bavail) * disk.f_frsize;
    }
    // Takes space with a file of its own until only `leave` bytes (rounded to blocks) stay free.
    void FillLeaving(std::uint64_t leave) {
        std::ofstream filler(m_path / "filler", std::ios::binary | std::ios::app);
        const std::string block(4096, 'f');
        while (FreeBytes() > leave && filler.write(block.data(), static_cast<std::streamsize>(block.size())))
            filler.flush();
    }

private:
    std::filesystem::path m_path;
    bool m_mounted = false;
};

#define SKIP_WITHOUT_TINY_DISK(disk)                                                                            \
    if (!(disk).mounted())                                                                                      \
    GTEST_SKIP() << "a 64 KB tmpfs cannot be mounted here (needs root)"
