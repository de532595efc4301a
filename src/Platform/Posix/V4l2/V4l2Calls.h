// The system calls of the V4L2 camera backend, as one table, so that tests
// put a scripted V4L2 device in their place.  Errors are reported as the
// system reports them: -1 (or MAP_FAILED) with the code in errno.
#pragma once

#include <poll.h>
#include <sys/types.h>

#include <cstddef>
#include <functional>

namespace velto::camera::v4l2 {

struct V4l2Calls {
    std::function<int(const char* path, int flags)> open;
    std::function<int(int fd)> close;
    std::function<int(int fd, unsigned long request, void* arg)> ioctl;
    // A shared read-write mapping of a driver buffer.
    std::function<void*(std::size_t length, int fd, off_t offset)> mmap;
    std::function<int(void* address, std::size_t length)> munmap;
    std::function<int(pollfd* fds, nfds_t count, int timeoutMs)> poll;
};

// The table of the real system calls.
V4l2Calls SystemV4l2Calls();

}  // namespace velto::camera::v4l2
