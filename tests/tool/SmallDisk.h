// A file system of its own (a tmpfs) at a folder, where the test may mount
// one (as root on Linux), for the tests of a disk that fills or runs out
// of inodes; reason() says why not elsewhere.
#pragma once

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <string>

#ifdef __linux__
#include <sys/mount.h>
#endif

namespace velto::tool_test {

class SmallDisk {
public:
    // `options`: the tmpfs's ("size=256k", "size=1m,nr_inodes=16").
    explicit SmallDisk(const std::string& folder, const std::string& options = "size=256k") : folder_(folder) {
        std::filesystem::create_directories(folder);
#ifdef __linux__
        if (mount("velto-test", folder.c_str(), "tmpfs", 0, options.c_str()) == 0) mounted_ = true;
        else reason_ = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
#else
        (void)options;
        reason_ = "mounts a tmpfs on Linux only";
#endif
    }
    ~SmallDisk() {
#ifdef __linux__
        if (mounted_) umount2(folder_.c_str(), MNT_DETACH);
#endif
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;
    bool mounted() const { return mounted_; }
    const std::string& reason() const { return reason_; }

private:
    std::string folder_;
    bool mounted_ = false;
    std::string reason_;
};

}  // namespace velto::tool_test
