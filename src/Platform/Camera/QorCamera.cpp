/*
 * Adds waiting and a frame store to the capture device. The stream's thread ends in OnFrame, which
 * counts a frame and wakes waiters; a caller's thread sizes a record, waits if no frame has come
 * yet and lets ReadFrame fill it. UpdateFrame runs that path into the store, and GetFrame copies
 * from there without touching the device.
 */
#include "Platform/Camera/QorCamera.h"

#include <algorithm>
#include <chrono>
#include <ctime>

namespace {

// The frame waits: about one frame at 15 frames per second before a capture,
// and the first frame after a start.
constexpr std::int32_t kFrameWaitMs = 67;
constexpr std::int32_t kStartWaitMs = 2000;

}  // namespace

QorCamera::~QorCamera() {
    // The stream stops before the members OnFrame uses go away.
    Stop();
}

bool QorCamera::Start() {
    if (!QorCameraDevice::Start()) return false;
    WaitFrame(kStartWaitMs);
    return true;
}

void QorCamera::OnFrame() {
    QorCameraDevice::OnFrame();
    // The base has counted the frame by now, so a woken waiter reads the new counter. Setting the
    // flag under the wait mutex keeps a wake-up from falling between a waiter's check and its
    // sleep.
    std::lock_guard<std::mutex> lock(waitMutex_);
    newFrame_.store(true);
    frameArrived_.notify_all();
}

// Inequality also reports a counter that restarted at 0. Without a capture, last = 5 gives true
// and last = 0 gives false.
bool QorCamera::IsNewFrame(std::int32_t last) {
    if (Capturing()) return frameCounter_.load() != last;
    return last != 0;
}

bool QorCamera::WaitFrame(std::int32_t timeoutMs) {
    std::unique_lock<std::mutex> lock(waitMutex_);
    newFrame_.store(false);
    using Clock = std::chrono::steady_clock;
    const Clock::time_point now = Clock::now();
    Clock::time_point deadline = now;
    if (timeoutMs > 0) {
        const auto wait = std::chrono::milliseconds(timeoutMs);
        // Compares with the time left on the clock, because now + wait could overflow.
        deadline = (Clock::time_point::max() - now > wait) ? now + wait : Clock::time_point::max();
    }
    frameArrived_.wait_until(lock, deadline, [this] { return newFrame_.load(); });
    return newFrame_.load();
}

bool QorCamera::CaptureFrame(CameraFrame& record) {
    std::int32_t sample = 0;
    {
        // Released before the wait below, which would otherwise hold up Stop.
        std::lock_guard<std::mutex> lock(deviceMutex_);
        if (!capture_ || sampleSize_ <= 0) return false;
        const bool turned = orientation_ == 1;
        record.width = turned ? connectedHeight_ : connectedWidth_;
        record.height = turned ? connectedWidth_ : connectedHeight_;
        sample = sampleSize_;
    }
    record.pixels.resize(static_cast<std::size_t>(sample));
    if (!Capturing() || frameCounter_.load() == 0) WaitFrame(kFrameWaitMs);
    std::int32_t capacity = sample;
    if (!ReadFrame(capacity, reinterpret_cast<std::uint32_t*>(record.pixels.data()), record)) return false;
    record.pixels.resize(static_cast<std::size_t>(capacity));
    record.captureTime = static_cast<std::int64_t>(std::time(nullptr));
    return true;
}

bool QorCamera::UpdateFrame() {
    {
        std::lock_guard<std::mutex> lock(deviceMutex_);
        if (!capture_) return false;
    }
    // This wait comes before the store mutex so that GetFrame is not blocked by it. After a
    // timeout the newest earlier frame is copied again.
    WaitFrame(kFrameWaitMs);
    std::lock_guard<std::mutex> lock(storeMutex_);
    return CaptureFrame(store_);
}

bool QorCamera::GetFrame(CameraFrame& record) {
    std::lock_guard<std::mutex> lock(storeMutex_);
    return CopyStore(record);
}

bool QorCamera::CopyStore(CameraFrame& record) const {
    if (!store_.Present()) return false;
    record = store_;
    return true;
}

void QorCamera::FlipVertical(CameraFrame& record) {
    // Rounds up to whole 4-byte groups: width 5 needs 15 bytes and takes 16.
    const std::int64_t rowBytes = (3 * static_cast<std::int64_t>(record.width) + 3) / 4 * 4;
    if (rowBytes <= 0) return;
    std::int64_t front = 0;
    std::int64_t back = static_cast<std::int64_t>(record.pixels.size()) - rowBytes;
    for (; front + rowBytes <= back; front += rowBytes, back -= rowBytes)
        std::swap_ranges(record.pixels.begin() + front, record.pixels.begin() + front + rowBytes,
                         record.pixels.begin() + back);
}
