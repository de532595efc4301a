// A scripted V4L2 driver behind the V4L2 camera backend's system-call
// table: nodes with their capabilities, formats, sizes, frame intervals and
// controls; the buffers the backend maps and queues; frames the test hands
// over; one-shot errors per request.  It records what the backend set.
// Thread-safe: the backend's streaming thread polls and dequeues here.
#pragma once

#include <linux/videodev2.h>
#include <sys/mman.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "Platform/Posix/V4l2/V4l2Calls.h"

namespace velto::test {

// The test side and the backend side meet in one mutex-guarded state. The backend calls through
// the table from Calls(); a buffer index then travels from queued_ (VIDIOC_QBUF) through Deliver()
// to ready_, and from there back to the backend (VIDIOC_DQBUF). The buffers take their size from
// the last VIDIOC_S_FMT, so a format has to be set before buffers are requested, and Deliver()
// hands over nothing until streaming is on and a buffer is queued.
class ScriptedV4l2Device {
public:
    struct Size {
        std::uint32_t width, height;
        // Seconds per frame, as V4L2 counts them: {1, 30} is 30 frames a second.
        std::vector<v4l2_fract> intervals;
    };
    struct Format {
        std::uint32_t pixelformat;
        std::vector<Size> sizes;
        std::optional<v4l2_frmsize_stepwise> range;  // listed in place of the sizes
        std::vector<v4l2_fract> rangeIntervals;
    };
    struct Node {
        std::uint32_t deviceCaps = V4L2_CAP_VIDEO_CAPTURE | V4L2_CAP_STREAMING;
        std::vector<Format> formats;
        // Ids that VIDIOC_S_CTRL accepts; any other id gets EINVAL.
        std::set<std::uint32_t> controls;
        std::uint32_t extraPitch = 0;  // bytes per line beyond 2 * width
    };

    static Format Yuyv640() {
        return {V4L2_PIX_FMT_YUYV, {{640, 480, {{1, 30}, {1, 15}}}}, std::nullopt, {}};
    }
    static Format Mjpeg640() { return {V4L2_PIX_FMT_MJPEG, {{640, 480, {{1, 30}}}}, std::nullopt, {}}; }

    // An existing path is assigned in place, so descriptors already open on it see the new node.
    void AddNode(const std::string& path, Node node) {
        std::lock_guard<std::mutex> lock(mutex_);
        nodes_[path] = std::move(node);
    }

    // The next `request` fails with `error` (EINTR, ENODEV, ...), once per call.
    void FailNext(unsigned long request, int error) {
        // Errors for one request queue up in order: two calls with EINTR make the next two such
        // requests fail.
        std::lock_guard<std::mutex> lock(mutex_);
        faults_[request].push_back(error);
        // The poll call also waits for a VIDIOC_DQBUF fault; without this wake-up it would sleep
        // on until a frame or its timeout.
        changed_.notify_all();
    }

    // Fills the oldest buffer the backend queued with a YUYV frame (rows of
    // the node's pitch) and hands it over; false when none is queued.
    bool Deliver(const std::vector<std::uint8_t>& yuyv) {
        std::lock_guard<std::mutex> lock(mutex_);
        if (!streaming_ || queued_.empty()) return false;
        const std::uint32_t index = queued_.front();
        queued_.pop_front();
        std::vector<std::uint8_t>& b = buffers_[index];
        // The shorter length wins, here and in the byte count reported to the backend. A frame of
        // 1000 bytes in a 614400-byte buffer is reported as 1000, and the rest of the buffer keeps
        // its old bytes.
        std::memcpy(b.data(), yuyv.data(), std::min(b.size(), yuyv.size()));
        ready_.push_back({index, static_cast<std::uint32_t>(std::min(b.size(), yuyv.size()))});
        changed_.notify_all();
        return true;
    }
    // Waits until the backend has dequeued everything delivered.
    bool WaitTaken(int ms = 5000) {
        // Returns false on timeout. True means only that VIDIOC_DQBUF has returned the buffers;
        // the backend may still be working on their contents.
        std::unique_lock<std::mutex> lock(mutex_);
        return changed_.wait_for(lock, std::chrono::milliseconds(ms), [&] { return ready_.empty(); });
    }

    // A frame of the current format, every pixel pair the given bytes.
    std::vector<std::uint8_t> Frame(std::uint8_t y, std::uint8_t u, std::uint8_t v) const {
        std::lock_guard<std::mutex> lock(mutex_);
        // Sized by pitch rather than width, so padding bytes are filled too. At 640x480 with an
        // extraPitch of 32 that is 1312 * 480 = 629760 bytes. Before the first VIDIOC_S_FMT the
        // frame is empty.
        std::vector<std::uint8_t> frame(static_cast<std::size_t>(pitch_) * format_.fmt.pix.height);
        for (std::size_t at = 0; at + 3 < frame.size(); at += 4) {
            frame[at] = y;
            frame[at + 1] = u;
            frame[at + 2] = y;
            frame[at + 3] = v;
        }
        return frame;
    }

    std::vector<v4l2_format> FormatsSet() const { return Locked(formatsSet_); }
    std::vector<v4l2_streamparm> ParmsSet() const { return Locked(parmsSet_); }
    std::vector<std::pair<std::uint32_t, std::int32_t>> ControlsSet() const { return Locked(controlsSet_); }
    std::size_t Queued() const { return Locked(queued_).size(); }
    bool Streaming() const { return Locked(streaming_); }
    int OpenFds() const { return Locked(openFds_); }
    int Mapped() const { return Locked(mapped_); }
    std::uint32_t RequestedBuffers() const { return Locked(requested_); }

    // The functions capture this, so the device must outlive every copy of the returned table.
    camera::v4l2::V4l2Calls Calls() {
        camera::v4l2::V4l2Calls calls;
        calls.open = [this](const char* path, int) { return Open(path); };
        calls.close = [this](int) {
            std::lock_guard<std::mutex> lock(mutex_);
            --openFds_;
            return 0;
        };
        calls.ioctl = [this](int fd, unsigned long request, void* arg) { return Ioctl(fd, request, arg); };
        calls.mmap = [this](std::size_t length, int, off_t offset) -> void* {
            std::lock_guard<std::mutex> lock(mutex_);
            // Reverses the offset given out by VIDIOC_QUERYBUF: 0x200000 / 0x100000 is buffer 2.
            // The length must match that buffer exactly.
            const std::size_t index = static_cast<std::size_t>(offset) / kOffsetStep;
            if (index >= buffers_.size() || length != buffers_[index].size()) return MAP_FAILED;
            ++mapped_;
            // The mapping is the vector's own memory, which lets Deliver() write straight into
            // what the backend reads. It stays valid until the next VIDIOC_REQBUFS replaces the
            // buffers.
            return buffers_[index].data();
        };
        // Only the count changes; buffers_ still owns the memory.
        calls.munmap = [this](void*, std::size_t) {
            std::lock_guard<std::mutex> lock(mutex_);
            --mapped_;
            return 0;
        };
        calls.poll = [this](pollfd* fds, nfds_t, int timeoutMs) {
            std::unique_lock<std::mutex> lock(mutex_);
            const bool ready = changed_.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
                // A pending dequeue error counts as readable, so that the backend goes on to call
                // VIDIOC_DQBUF and meets it.
                return !ready_.empty() || !faults_[VIDIOC_DQBUF].empty();
            });
            fds[0].revents = ready ? POLLIN : 0;
            return ready ? 1 : 0;
        };
        return calls;
    }

private:
    // Distance between the offsets of neighbouring buffers. The offset is only a token for the
    // index, not a position in one shared block of memory.
    static constexpr std::size_t kOffsetStep = 0x100000;

    // Takes a reference and copies it under the lock, so the caller gets a snapshot that the
    // streaming thread cannot change.
    template <typename T>
    T Locked(const T& value) const {
        std::lock_guard<std::mutex> lock(mutex_);
        return value;
    }

    int Open(const std::string& path) {
        std::lock_guard<std::mutex> lock(mutex_);
        auto it = nodes_.find(path);
        if (it == nodes_.end()) {
            errno = ENOENT;
            return -1;
        }
        ++openFds_;
        // Map elements do not move, so this pointer survives later AddNode() calls.
        fdNodes_[nextFd_] = &it->second;
        return nextFd_++;
    }

    const Format* FindFormat(const Node& node, std::uint32_t pixelformat) const {
        for (const Format& f : node.formats)
            if (f.pixelformat == pixelformat) return &f;
        return nullptr;
    }

    // Sets errno and returns -1, the way a failing system call reports to its caller.
    int Fail(int error) {
        errno = error;
        return -1;
    }

    // Holds the mutex for the whole request. The mutex is not recursive, so helpers called from
    // here, such as FindFormat() and Fail(), must not lock it.
    int Ioctl(int fd, unsigned long request, void* arg) {
        std::lock_guard<std::mutex> lock(mutex_);
        // Scripted errors come before anything else, so a request that fails this way changes no
        // state and is not recorded.
        auto fault = faults_.find(request);
        if (fault != faults_.end() && !fault->second.empty()) {
            const int error = fault->second.front();
            fault->second.pop_front();
            return Fail(error);
        }
        const Node& node = *fdNodes_.at(fd);
        switch (request) {
        case VIDIOC_QUERYCAP: {
            auto* cap = static_cast<v4l2_capability*>(arg);
            std::strcpy(reinterpret_cast<char*>(cap->driver), "uvcvideo");
            cap->device_caps = node.deviceCaps;
            // V4L2_CAP_DEVICE_CAPS tells the caller that device_caps is filled in.
            cap->capabilities = node.deviceCaps | V4L2_CAP_DEVICE_CAPS;
            return 0;
        }
        case VIDIOC_ENUM_FMT: {
            auto* desc = static_cast<v4l2_fmtdesc*>(arg);
            // EINVAL past the last index is how V4L2 ends an enumeration; the size and interval
            // lists below end the same way.
            if (desc->index >= node.formats.size()) return Fail(EINVAL);
            desc->pixelformat = node.formats[desc->index].pixelformat;
            return 0;
        }
        case VIDIOC_ENUM_FRAMESIZES: {
            auto* size = static_cast<v4l2_frmsizeenum*>(arg);
            const Format* f = FindFormat(node, size->pixel_format);
            if (f == nullptr) return Fail(EINVAL);
            if (f->range) {
                // A stepwise range is a single entry, so index 1 already ends the list.
                if (size->index != 0) return Fail(EINVAL);
                size->type = V4L2_FRMSIZE_TYPE_STEPWISE;
                size->stepwise = *f->range;
                return 0;
            }
            if (size->index >= f->sizes.size()) return Fail(EINVAL);
            size->type = V4L2_FRMSIZE_TYPE_DISCRETE;
            size->discrete = {f->sizes[size->index].width, f->sizes[size->index].height};
            return 0;
        }
        case VIDIOC_ENUM_FRAMEINTERVALS: {
            auto* interval = static_cast<v4l2_frmivalenum*>(arg);
            const Format* f = FindFormat(node, interval->pixel_format);
            if (f == nullptr) return Fail(EINVAL);
            // A format with a range offers rangeIntervals for whatever size is asked, unless sizes
            // also holds an exact match, whose own list then wins.
            const std::vector<v4l2_fract>* list = f->range ? &f->rangeIntervals : nullptr;
            for (const Size& s : f->sizes)
                if (s.width == interval->width && s.height == interval->height) list = &s.intervals;
            if (list == nullptr || interval->index >= list->size()) return Fail(EINVAL);
            interval->type = V4L2_FRMIVAL_TYPE_DISCRETE;
            interval->discrete = (*list)[interval->index];
            return 0;
        }
        case VIDIOC_S_FMT: {
            auto* format = static_cast<v4l2_format*>(arg);
            // Recorded before the driver's fields are filled in, so FormatsSet() shows what the
            // backend asked for.
            formatsSet_.push_back(*format);
            // 640x480 without extra pitch gives 1280 bytes per line and a 614400-byte image. The
            // same sum is used for every pixel format, MJPEG included.
            format->fmt.pix.bytesperline = 2 * format->fmt.pix.width + node.extraPitch;
            format->fmt.pix.sizeimage = format->fmt.pix.bytesperline * format->fmt.pix.height;
            format_ = *format;
            pitch_ = format->fmt.pix.bytesperline;
            return 0;
        }
        case VIDIOC_S_PARM:
            parmsSet_.push_back(*static_cast<v4l2_streamparm*>(arg));
            return 0;
        case VIDIOC_REQBUFS: {
            auto* request = static_cast<v4l2_requestbuffers*>(arg);
            requested_ = request->count;
            // Grants at most 4 buffers, while requested_ keeps the number asked for: a request for
            // 8 records 8 and returns 4. A count of 0 releases them all.
            request->count = std::min<std::uint32_t>(request->count, 4);
            buffers_.assign(request->count, std::vector<std::uint8_t>(format_.fmt.pix.sizeimage));
            queued_.clear();
            ready_.clear();
            return 0;
        }
        case VIDIOC_QUERYBUF: {
            auto* buffer = static_cast<v4l2_buffer*>(arg);
            if (buffer->index >= buffers_.size()) return Fail(EINVAL);
            buffer->length = static_cast<std::uint32_t>(buffers_[buffer->index].size());
            buffer->m.offset = static_cast<std::uint32_t>(buffer->index * kOffsetStep);
            return 0;
        }
        // Works before VIDIOC_STREAMON too; the buffers then wait in order, and Deliver() fills
        // the one queued first.
        case VIDIOC_QBUF:
            queued_.push_back(static_cast<v4l2_buffer*>(arg)->index);
            return 0;
        case VIDIOC_DQBUF: {
            // EAGAIN is what a non-blocking V4L2 descriptor reports when no frame is ready.
            if (ready_.empty()) return Fail(EAGAIN);
            auto* buffer = static_cast<v4l2_buffer*>(arg);
            buffer->index = ready_.front().first;
            buffer->bytesused = ready_.front().second;
            ready_.pop_front();
            // Wakes WaitTaken(), which waits for ready_ to empty.
            changed_.notify_all();
            return 0;
        }
        case VIDIOC_STREAMON:
            streaming_ = true;
            return 0;
        case VIDIOC_STREAMOFF:
            streaming_ = false;
            // As in V4L2, stopping gives up both queued and undelivered buffers, so the backend
            // must queue them again before the next frame. The buffers and their mappings stay.
            queued_.clear();
            ready_.clear();
            return 0;
        case VIDIOC_S_CTRL: {
            const auto* control = static_cast<v4l2_control*>(arg);
            if (!node.controls.count(control->id)) return Fail(EINVAL);
            // Only accepted controls are recorded; the value is stored without a range check.
            controlsSet_.emplace_back(control->id, control->value);
            return 0;
        }
        default:
            // V4L2's answer to a request the driver does not implement.
            return Fail(ENOTTY);
        }
    }

    // Guards every field below; mutable so that the const readers can lock it.
    mutable std::mutex mutex_;
    // Signalled for a delivered frame, a dequeued frame and a new fault; the poll call and
    // WaitTaken() both wait on it.
    std::condition_variable changed_;
    std::map<std::string, Node> nodes_;
    std::map<int, const Node*> fdNodes_;
    int nextFd_ = 100;
    int openFds_ = 0;
    int mapped_ = 0;
    std::map<unsigned long, std::deque<int>> faults_;
    v4l2_format format_{};
    std::uint32_t pitch_ = 0;
    std::uint32_t requested_ = 0;
    std::vector<std::vector<std::uint8_t>> buffers_;
    std::deque<std::uint32_t> queued_;
    // Buffer index and bytes used, oldest first.
    std::deque<std::pair<std::uint32_t, std::uint32_t>> ready_;
    bool streaming_ = false;
    std::vector<v4l2_format> formatsSet_;
    std::vector<v4l2_streamparm> parmsSet_;
    std::vector<std::pair<std::uint32_t, std::int32_t>> controlsSet_;
};

}  // namespace velto::test
