#include "Platform/Posix/V4l2/V4l2Camera.h"

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <mutex>
#include <thread>

#include "Base/KeptForever.h"
#include "Logging/Logger.h"
#include "Platform/Camera/CameraLookup.h"
#include "Platform/Camera/YuvToRgb.h"
#include "Platform/Posix/V4l2/V4l2Sysfs.h"

namespace velto::camera::v4l2 {

namespace {

constexpr std::uint32_t kBufferCount = 4;
constexpr int kPollMs = 100;  // the streaming thread sees a stop within this

// An ioctl retried while a signal interrupts it.
int Xioctl(const V4l2Calls& calls, int fd, unsigned long request, void* arg) {
    int result;
    do {
        result = calls.ioctl(fd, request, arg);
    } while (result < 0 && errno == EINTR);
    return result;
}

bool CapturesAndStreams(const V4l2Calls& calls, int fd) {
    v4l2_capability cap{};
    if (Xioctl(calls, fd, VIDIOC_QUERYCAP, &cap) < 0) return false;
    const std::uint32_t caps = (cap.capabilities & V4L2_CAP_DEVICE_CAPS) ? cap.device_caps : cap.capabilities;
    return (caps & V4L2_CAP_VIDEO_CAPTURE) && (caps & V4L2_CAP_STREAMING);
}

bool SetControl(const V4l2Calls& calls, int fd, std::uint32_t id, std::int32_t value) {
    v4l2_control control{};
    control.id = id;
    control.value = value;
    return Xioctl(calls, fd, VIDIOC_S_CTRL, &control) == 0;
}

// One deliverable entry of the format list: YUYV at a size and frame time.
struct Entry {
    std::uint32_t width = 0, height = 0;
    std::uint32_t numerator = 0, denominator = 0;  // seconds per frame; 0/0 unknown
};

class V4l2Stream final : public CaptureStream {
public:
    V4l2Stream(const V4l2Calls& calls, int fd, std::string node) : calls_(calls), fd_(fd), node_(std::move(node)) {}
    ~V4l2Stream() override {
        Stop();
        if (fd_ >= 0) calls_.close(fd_);
    }

    std::vector<CaptureCaps> Caps(std::int32_t width, std::int32_t height, bool& ok) override;
    bool SetFormat(std::size_t index) override;
    bool Connect(std::int32_t& width, std::int32_t& height, std::int32_t& sampleSize) override;
    bool Run(std::function<void()> onFrame) override;
    bool CopyCurrentFrame(void* dst, std::int32_t& bytes) override;
    void Stop() override;

private:
    struct Buffer {
        void* address = nullptr;
        std::size_t length = 0;
    };

    void AddSize(std::uint32_t width, std::uint32_t height);
    bool Queue(std::uint32_t index);
    void ReleaseBuffers();
    void Stream(const std::function<void()>& onFrame);

    V4l2Calls calls_;
    int fd_;
    std::string node_;
    bool reportedNoYuyv_ = false;
    std::vector<Entry> entries_;
    std::uint32_t width_ = 0, height_ = 0, pitch_ = 0;
    std::vector<Buffer> buffers_;
    bool streaming_ = false;
    std::thread thread_;
    std::atomic<bool> stop_{false};
    std::atomic<bool> ended_{false};  // the device went away or failed
    std::mutex frameMutex_;           // guards the held buffer
    int held_ = -1;
};

void V4l2Stream::AddSize(std::uint32_t width, std::uint32_t height) {
    const std::size_t before = entries_.size();
    for (std::uint32_t index = 0;; ++index) {
        v4l2_frmivalenum interval{};
        interval.index = index;
        interval.pixel_format = V4L2_PIX_FMT_YUYV;
        interval.width = width;
        interval.height = height;
        if (Xioctl(calls_, fd_, VIDIOC_ENUM_FRAMEINTERVALS, &interval) < 0) break;
        if (interval.type == V4L2_FRMIVAL_TYPE_DISCRETE) {
            entries_.push_back({width, height, interval.discrete.numerator, interval.discrete.denominator});
            continue;
        }
        // A range: its shortest frame time.
        entries_.push_back({width, height, interval.stepwise.min.numerator, interval.stepwise.min.denominator});
        break;
    }
    if (entries_.size() == before) entries_.push_back({width, height, 0, 0});
}

std::vector<CaptureCaps> V4l2Stream::Caps(std::int32_t width, std::int32_t height, bool& ok) {
    ok = false;
    entries_.clear();
    bool listed = false;
    for (std::uint32_t index = 0;; ++index) {
        v4l2_fmtdesc format{};
        format.index = index;
        format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        if (Xioctl(calls_, fd_, VIDIOC_ENUM_FMT, &format) < 0) {
            if (errno != EINVAL) return {};  // not the end of the list
            break;
        }
        if (format.pixelformat != V4L2_PIX_FMT_YUYV) continue;
        listed = true;
        for (std::uint32_t sizeIndex = 0;; ++sizeIndex) {
            v4l2_frmsizeenum size{};
            size.index = sizeIndex;
            size.pixel_format = V4L2_PIX_FMT_YUYV;
            if (Xioctl(calls_, fd_, VIDIOC_ENUM_FRAMESIZES, &size) < 0) break;
            if (size.type == V4L2_FRMSIZE_TYPE_DISCRETE) {
                AddSize(size.discrete.width, size.discrete.height);
                continue;
            }
            const v4l2_frmsize_stepwise& range = size.stepwise;
            const auto inside = [](std::int32_t asked, std::uint32_t min, std::uint32_t max, std::uint32_t step) {
                const auto a = static_cast<std::uint32_t>(asked);
                return asked > 0 && a >= min && a <= max && (step <= 1 || (a - min) % step == 0);
            };
            if (inside(width, range.min_width, range.max_width, range.step_width) &&
                inside(height, range.min_height, range.max_height, range.step_height))
                AddSize(static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height));
            break;
        }
    }
    if (!listed && !reportedNoYuyv_) {
        reportedNoYuyv_ = true;
        VLOG(LOG_ERROR, "V4l2Stream::Caps", "%s: no YUYV format: only YUYV cameras are supported on Linux",
             node_.c_str());
    }
    std::vector<CaptureCaps> caps;
    caps.reserve(entries_.size());
    for (const Entry& e : entries_) {
        caps.push_back({true, static_cast<std::int32_t>(e.width), static_cast<std::int32_t>(e.height),
                        FrameTime(e.numerator, e.denominator)});
    }
    ok = true;
    return caps;
}

bool V4l2Stream::SetFormat(std::size_t index) {
    if (index >= entries_.size() || streaming_) return false;
    const Entry& entry = entries_[index];
    v4l2_format format{};
    format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    format.fmt.pix.width = entry.width;
    format.fmt.pix.height = entry.height;
    format.fmt.pix.pixelformat = V4L2_PIX_FMT_YUYV;
    format.fmt.pix.field = V4L2_FIELD_ANY;
    if (Xioctl(calls_, fd_, VIDIOC_S_FMT, &format) < 0 || format.fmt.pix.pixelformat != V4L2_PIX_FMT_YUYV ||
        format.fmt.pix.width == 0 || format.fmt.pix.height == 0)
        return false;
    width_ = format.fmt.pix.width;
    height_ = format.fmt.pix.height;
    pitch_ = std::max(format.fmt.pix.bytesperline, 2 * width_);
    if (entry.denominator != 0) {
        // The frame time is a wish: a camera that keeps its own still streams.
        v4l2_streamparm parm{};
        parm.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        parm.parm.capture.timeperframe.numerator = entry.numerator;
        parm.parm.capture.timeperframe.denominator = entry.denominator;
        Xioctl(calls_, fd_, VIDIOC_S_PARM, &parm);
    }
    return true;
}

bool V4l2Stream::Connect(std::int32_t& width, std::int32_t& height, std::int32_t& sampleSize) {
    if (width_ == 0 || height_ == 0 || static_cast<std::uint64_t>(width_) * height_ * 4 > INT32_MAX) return false;
    width = static_cast<std::int32_t>(width_);
    height = static_cast<std::int32_t>(height_);
    sampleSize = width * height * 4;
    return true;
}

bool V4l2Stream::Queue(std::uint32_t index) {
    v4l2_buffer buffer{};
    buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    buffer.memory = V4L2_MEMORY_MMAP;
    buffer.index = index;
    return Xioctl(calls_, fd_, VIDIOC_QBUF, &buffer) == 0;
}

bool V4l2Stream::Run(std::function<void()> onFrame) {
    if (thread_.joinable() || width_ == 0) return false;
    v4l2_requestbuffers request{};
    request.count = kBufferCount;
    request.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    request.memory = V4L2_MEMORY_MMAP;
    // Two buffers at least: one held for the reader, one with the driver.
    if (Xioctl(calls_, fd_, VIDIOC_REQBUFS, &request) < 0) return false;
    if (request.count < 2) {
        ReleaseBuffers();
        return false;
    }
    for (std::uint32_t i = 0; i < request.count; ++i) {
        v4l2_buffer buffer{};
        buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        buffer.memory = V4L2_MEMORY_MMAP;
        buffer.index = i;
        void* address = MAP_FAILED;
        if (Xioctl(calls_, fd_, VIDIOC_QUERYBUF, &buffer) == 0)
            address = calls_.mmap(buffer.length, fd_, static_cast<off_t>(buffer.m.offset));
        if (address == MAP_FAILED) {
            ReleaseBuffers();
            return false;
        }
        buffers_.push_back({address, buffer.length});
        if (!Queue(i)) {
            ReleaseBuffers();
            return false;
        }
    }
    int type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    if (Xioctl(calls_, fd_, VIDIOC_STREAMON, &type) < 0) {
        ReleaseBuffers();
        return false;
    }
    streaming_ = true;
    stop_.store(false);
    thread_ = std::thread([this, onFrame = std::move(onFrame)] { Stream(onFrame); });
    return true;
}

void V4l2Stream::Stream(const std::function<void()>& onFrame) {
    const std::size_t frameBytes = static_cast<std::size_t>(pitch_) * (height_ - 1) + 2 * width_;
    while (!stop_.load()) {
        pollfd wait{fd_, POLLIN, 0};
        const int ready = calls_.poll(&wait, 1, kPollMs);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0) break;
        if (ready == 0) continue;
        v4l2_buffer buffer{};
        buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        buffer.memory = V4L2_MEMORY_MMAP;
        if (Xioctl(calls_, fd_, VIDIOC_DQBUF, &buffer) < 0) {
            if (errno == EAGAIN) continue;
            break;  // ENODEV, EIO: the camera is gone
        }
        if (buffer.index >= buffers_.size()) break;
        if ((buffer.flags & V4L2_BUF_FLAG_ERROR) || buffer.bytesused < frameBytes ||
            buffers_[buffer.index].length < frameBytes) {
            // A damaged frame: back to the driver, the held one stays.
            if (!Queue(buffer.index)) break;
            continue;
        }
        {
            std::lock_guard<std::mutex> lock(frameMutex_);
            if (held_ >= 0 && !Queue(static_cast<std::uint32_t>(held_))) {
                held_ = -1;
                break;
            }
            held_ = static_cast<int>(buffer.index);
        }
        onFrame();
    }
    if (!stop_.load()) ended_.store(true);
}

bool V4l2Stream::CopyCurrentFrame(void* dst, std::int32_t& bytes) {
    std::lock_guard<std::mutex> lock(frameMutex_);
    if (ended_.load() || held_ < 0 || bytes < 0) return false;
    const std::uint32_t rows = std::min<std::uint32_t>(height_, static_cast<std::uint32_t>(bytes) / (4 * width_));
    // The lowest rows of the picture come first.
    const auto* top = static_cast<const std::uint8_t*>(buffers_[static_cast<std::size_t>(held_)].address) +
                      static_cast<std::size_t>(pitch_) * (height_ - rows);
    YuyvToRgb32Frame(top, pitch_, static_cast<std::int32_t>(width_), static_cast<std::int32_t>(rows),
                     static_cast<std::uint32_t*>(dst));
    bytes = static_cast<std::int32_t>(rows * width_ * 4);
    return true;
}

void V4l2Stream::Stop() {
    if (thread_.joinable()) {
        stop_.store(true);
        thread_.join();
    }
    ended_.store(true);
    if (streaming_) {
        int type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        Xioctl(calls_, fd_, VIDIOC_STREAMOFF, &type);
        streaming_ = false;
    }
    ReleaseBuffers();
    if (fd_ >= 0) {
        calls_.close(fd_);
        fd_ = -1;
    }
}

void V4l2Stream::ReleaseBuffers() {
    std::lock_guard<std::mutex> lock(frameMutex_);
    held_ = -1;
    if (buffers_.empty()) return;
    for (const Buffer& b : buffers_) calls_.munmap(b.address, b.length);
    buffers_.clear();
    v4l2_requestbuffers none{};
    none.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    none.memory = V4L2_MEMORY_MMAP;
    Xioctl(calls_, fd_, VIDIOC_REQBUFS, &none);
}

}  // namespace

V4l2CameraBackend::V4l2CameraBackend(V4l2Calls calls, std::string sysfsRoot)
    : calls_(std::move(calls)), sysfsRoot_(std::move(sysfsRoot)) {}

std::vector<VideoInput> V4l2CameraBackend::EnumerateVideoInputs() {
    std::vector<VideoInput> inputs;
    for (const VideoNode& node : ListVideoNodes(sysfsRoot_)) {
        const std::string path = "/dev/" + node.name;
        const int fd = calls_.open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
        if (fd < 0) continue;
        const bool usable = CapturesAndStreams(calls_, fd);
        calls_.close(fd);
        if (usable)
            inputs.push_back({static_cast<std::uintptr_t>(node.number), node.grandparentInstanceId, node.cameraToken,
                              path});
    }
    return inputs;
}

std::unique_ptr<CaptureStream> V4l2CameraBackend::Open(const VideoInput& input) {
    const int fd = calls_.open(input.devicePath.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return nullptr;
    return std::make_unique<V4l2Stream>(calls_, fd, input.devicePath);
}

bool V4l2CameraBackend::SetProperty(const VideoInput& input, CameraProperty property, std::uint32_t value) {
    const int fd = calls_.open(input.devicePath.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    const auto v = static_cast<std::int32_t>(value);
    bool ok = false;
    switch (property) {
    case CameraProperty::Exposure:
        ok = SetControl(calls_, fd, V4L2_CID_EXPOSURE_AUTO, V4L2_EXPOSURE_MANUAL) &&
             SetControl(calls_, fd, V4L2_CID_EXPOSURE_ABSOLUTE, v);
        break;
    case CameraProperty::Gain:
        ok = SetControl(calls_, fd, V4L2_CID_GAIN, v);
        break;
    case CameraProperty::WhiteBalance:
        ok = SetControl(calls_, fd, V4L2_CID_AUTO_WHITE_BALANCE, 0) &&
             SetControl(calls_, fd, V4L2_CID_WHITE_BALANCE_TEMPERATURE, v);
        break;
    }
    calls_.close(fd);
    return ok;
}

V4l2Calls SystemV4l2Calls() {
    V4l2Calls calls;
    calls.open = [](const char* path, int flags) { return ::open(path, flags); };
    calls.close = [](int fd) { return ::close(fd); };
    calls.ioctl = [](int fd, unsigned long request, void* arg) { return ::ioctl(fd, request, arg); };
    calls.mmap = [](std::size_t length, int fd, off_t offset) {
        return ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED, fd, offset);
    };
    calls.munmap = [](void* address, std::size_t length) { return ::munmap(address, length); };
    calls.poll = [](pollfd* fds, nfds_t count, int timeoutMs) { return ::poll(fds, count, timeoutMs); };
    return calls;
}

CameraBackend& SystemV4l2Backend() {
    static V4l2CameraBackend& backend = KeptForever(V4l2CameraBackend{});
    return backend;
}

}  // namespace velto::camera::v4l2
