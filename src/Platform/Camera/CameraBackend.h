// The camera services of the host behind one narrow interface, with one
// backend per system: a "no camera" backend (the default where no other is
// built), V4L2 on Linux, Media Foundation on Windows, and a scripted backend
// in the tests.  Nothing here exposes a system header.
//
// A backend lists the host's video inputs already described by the two ids
// the camera lookup compares (hub instance id two device levels up, camera
// token), opens a capture stream on one of them and sets camera properties.
// Every backend delivers a frame as RGB32 (byte 0 blue, 1 green, 2 red,
// 3 zero) with the lowest picture row first; a system that gives the top
// row first has its rows reversed by the backend.  The finder cameras turn
// frames on that order, so orientation and mask search do not depend on
// the platform.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace velto::camera {

// One video-capture device of the host.
struct VideoInput {
    std::uintptr_t handle = 0;          // the backend's own reference to the device
    std::string grandparentInstanceId;  // e.g. "USB\VID_0451&PID_8027\<serial>"; empty when unknown
    std::string cameraToken;            // the camera's own token; empty when unknown
    std::string devicePath;             // for log lines
};

// One entry of a stream's format list.
struct CaptureCaps {
    bool rgb32 = false;                // the backend delivers this entry as RGB32
    std::int32_t width = 0;            // pixels
    std::int32_t height = 0;           // rows
    std::int64_t avgTimePerFrame = 0;  // 100-ns units; 0 or less: not stated
};

// Camera properties by meaning.  The Windows backend sends them as
// IAMCameraControl property 6 (exposure), IAMVideoProcAmp 9 (gain) and
// IAMVideoProcAmp 7 (white balance), each with flags 2 (manual).
enum class CameraProperty { Exposure, Gain, WhiteBalance };

// A capture stream of one opened device.  Destroying it stops it and
// releases the device.
class CaptureStream {
public:
    virtual ~CaptureStream() = default;

    // The device's format list; ok false when it cannot be listed.  A
    // device that offers a range of sizes lists the asked size (width x
    // height) when the range holds it.
    virtual std::vector<CaptureCaps> Caps(std::int32_t width, std::int32_t height, bool& ok) = 0;
    // Selects entry `index` of Caps().
    virtual bool SetFormat(std::size_t index) = 0;
    // Prepares RGB32 delivery of the selected format, keeping the last frame
    // and showing nothing; gives the frame size and the bytes of one frame.
    virtual bool Connect(std::int32_t& width, std::int32_t& height, std::int32_t& sampleSize) = 0;
    // Starts streaming; `onFrame` runs on the streaming thread once per frame.
    virtual bool Run(std::function<void()> onFrame) = 0;
    // Copies the last frame (RGB32, lowest picture row first) into dst;
    // `bytes` is the room in dst on entry and the bytes copied on return.
    // False when there is no frame to copy.
    virtual bool CopyCurrentFrame(void* dst, std::int32_t& bytes) = 0;
    // Stops streaming; once it returns, `onFrame` is never called again.
    virtual void Stop() = 0;
};

class CameraBackend {
public:
    virtual ~CameraBackend() = default;

    virtual std::vector<VideoInput> EnumerateVideoInputs() = 0;
    // Nothing when the device cannot be opened.
    virtual std::unique_ptr<CaptureStream> Open(const VideoInput& input) = 0;
    // Sets the property in manual mode; the device keeps it after the call.
    virtual bool SetProperty(const VideoInput& input, CameraProperty property, std::uint32_t value) = 0;
};

// The process-wide backend: the one installed by a ScopedCameraBackend, else
// the system's default (V4L2 or Media Foundation where built, else the
// backend without cameras).
CameraBackend& CurrentCameraBackend();
// The backend without cameras: no inputs, no stream, no property.
CameraBackend& NullCameraBackend();

// Installs a backend for its own lifetime and puts the previous one back.
class ScopedCameraBackend {
public:
    explicit ScopedCameraBackend(CameraBackend& backend);
    ~ScopedCameraBackend();
    ScopedCameraBackend(const ScopedCameraBackend&) = delete;
    ScopedCameraBackend& operator=(const ScopedCameraBackend&) = delete;

private:
    CameraBackend* previous_;
};

}  // namespace velto::camera
