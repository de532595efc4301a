/*
 * Runs one capture stream at a time and hands out its frames. Start finds the input, opens it,
 * selects a format, connects and runs, and publishes the stream in capture_ only when every step
 * succeeded. Frames then travel from the stream through the sink to OnFrame, which only counts
 * here; the pixels are fetched when ReadFrame asks for them. Stop cuts the sink off first and then
 * ends the stream.
 */
#include "Platform/Camera/QorCameraDevice.h"

#include "Logging/Logger.h"
#include "Platform/Camera/CameraLookup.h"

using velto::camera::CameraProperty;
using velto::camera::CaptureStream;

// Hands the stream's frames to the device while one is attached.
class QorCameraDevice::FrameSink {
public:
    explicit FrameSink(QorCameraDevice* device) : device_(device) {}

    // The mutex stays held through OnFrame, so Detach returns only after a delivery in progress
    // has ended. OnFrame must therefore never take the device mutex: StopLocked holds that one
    // while it waits here, and the two threads would block each other.
    void Deliver() {
        std::lock_guard<std::mutex> lock(mutex_);
        if (device_ != nullptr) device_->OnFrame();
    }
    void Detach() {
        std::lock_guard<std::mutex> lock(mutex_);
        device_ = nullptr;
    }

private:
    std::mutex mutex_;
    QorCameraDevice* device_;
};

// The objects of one running stream.
struct QorCameraDevice::CaptureData {
    std::unique_ptr<CaptureStream> stream;
    // Shared with the callback given to Run, so the sink lives as long as the callback does, even
    // after this record is gone.
    std::shared_ptr<FrameSink> sink;
};

QorCameraDevice::~QorCameraDevice() {
    std::lock_guard<std::mutex> lock(deviceMutex_);
    StopLocked();
}

void QorCameraDevice::SetCameraIds(const std::string& hubId, const std::string& cameraId) {
    std::lock_guard<std::mutex> lock(deviceMutex_);
    hubId_ = hubId;
    cameraId_ = cameraId;
}

// Start reads the size and rate, so they count from the next start. ReadFrame reads the
// orientation on each call, so a change turns the next frame of a running stream too.
void QorCameraDevice::SetCaptureSettings(std::int32_t width, std::int32_t height, std::int32_t frameRate,
                                         std::int32_t orientation) {
    std::lock_guard<std::mutex> lock(deviceMutex_);
    width_ = width;
    height_ = height;
    frameRate_ = frameRate;
    orientation_ = orientation;
}

bool QorCameraDevice::Start() {
    std::lock_guard<std::mutex> lock(deviceMutex_);
    if (capture_) return false;
    velto::camera::CameraBackend& backend = velto::camera::CurrentCameraBackend();
    const std::vector<velto::camera::VideoInput> inputs = backend.EnumerateVideoInputs();
    const velto::camera::VideoInput* input = velto::camera::FindCamera(inputs, hubId_, cameraId_);
    if (input == nullptr) return false;
    std::unique_ptr<CaptureStream> stream = backend.Open(*input);
    if (!stream) return false;
    // The second try drops only the rate: if 30 is asked and the camera offers the size at 15
    // only, the first call fails and the second accepts that entry.
    if (!velto::camera::SelectCaptureFormat(*stream, width_, height_, frameRate_) &&
        !velto::camera::SelectCaptureFormat(*stream, width_, height_, 0))
        return false;
    std::int32_t width = 0, height = 0, sample = 0;
    if (!stream->Connect(width, height, sample)) return false;
    LogPrint("SDK", LOG_INFO, "Platform/QorCameraDevice", __LINE__, "QorCameraDevice::Start",
             "width=%d, height=%d, sample=%d\r\n", width, height, sample);
    connectedWidth_ = width;
    connectedHeight_ = height;
    sampleSize_ = sample;
    // Reset before Run, so that frames arriving while Run is still returning are counted.
    frameCounter_.exchange(0);
    auto sink = std::make_shared<FrameSink>(this);
    if (!stream->Run([sink] { sink->Deliver(); })) return false;
    capture_ = std::make_shared<CaptureData>(CaptureData{std::move(stream), std::move(sink)});
    capturing_.store(true);
    return true;
}

void QorCameraDevice::Stop() {
    // Raised before waiting for the mutex, so that new reads turn back at once. It is a count
    // because with two overlapping stops the first to finish must not let reads in again while the
    // other still waits.
    stopping_.fetch_add(1);
    {
        std::lock_guard<std::mutex> lock(deviceMutex_);
        StopLocked();
    }
    stopping_.fetch_sub(1);
}

// The caller holds the device mutex. A second call finds no capture and does nothing, so the
// destructor may follow an earlier Stop.
void QorCameraDevice::StopLocked() {
    if (!capture_) return;
    capture_->sink->Detach();
    capture_->stream->Stop();
    capture_.reset();
    capturing_.store(false);
}

void QorCameraDevice::OnFrame() { frameCounter_.fetch_add(1); }

bool QorCameraDevice::ReadFrame(std::int32_t& capacity, std::uint32_t* dst, CameraFrame& record) {
    if (stopping_.load() != 0) return false;
    std::lock_guard<std::mutex> lock(deviceMutex_);
    if (!capture_ || sampleSize_ <= 0) return false;
    // Rounds up to whole 32-bit words: 10 bytes take 3. The buffer only grows and is reused from
    // read to read.
    const std::size_t words = (static_cast<std::size_t>(sampleSize_) + 3) / 4;
    if (sampleBuffer_.size() < words) sampleBuffer_.resize(words);
    std::int32_t bytes = sampleSize_;
    if (!capture_->stream->CopyCurrentFrame(sampleBuffer_.data(), bytes)) return false;
    const std::optional<std::int32_t> copied = velto::camera::CopyFrameOriented(
        sampleBuffer_.data(), bytes, connectedWidth_, connectedHeight_, orientation_, dst, capacity);
    if (!copied) return false;
    capacity = *copied;
    record.counter = frameCounter_.load();
    return true;
}

bool QorCameraDevice::SetProperty(CameraProperty property, std::uint32_t value) {
    // The owner calls these from the thread that owns the camera; the ids are
    // read without the device mutex so that a running capture is not held up.
    velto::camera::CameraBackend& backend = velto::camera::CurrentCameraBackend();
    const std::vector<velto::camera::VideoInput> inputs = backend.EnumerateVideoInputs();
    const velto::camera::VideoInput* input = velto::camera::FindCamera(inputs, hubId_, cameraId_);
    return input != nullptr && backend.SetProperty(*input, property, value);
}

bool QorCameraDevice::SetExposure(std::uint32_t value) { return SetProperty(CameraProperty::Exposure, value); }
bool QorCameraDevice::SetGain(std::uint32_t value) { return SetProperty(CameraProperty::Gain, value); }
bool QorCameraDevice::SetWhiteBalance(std::uint32_t value) { return SetProperty(CameraProperty::WhiteBalance, value); }
