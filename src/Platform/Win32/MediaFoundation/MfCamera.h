// The Windows camera backend on Media Foundation.  Inputs are the video
// capture device sources; each is described by its symbolic link (the
// device path) and the ids derived from it: the camera token of the path
// and the hub instance id two device-node levels above the camera's own
// instance id.  Only MJPG formats are delivered: a source reader decodes
// them and converts them to RGB32 (YUY2 where it cannot), keeps calling
// back per frame, and a reader's copy puts the newest frame into delivery
// order, lowest picture row first.
//
// COM is initialised per call on the calling thread (multithreaded; a
// thread already single-threaded stays so), and every call and every
// running stream keeps Media Foundation started.  Nothing here includes a
// system header.
#pragma once

#include <memory>
#include <string>

#include "Platform/Camera/CameraBackend.h"

namespace velto::camera::mf {

class MfLoader;
struct MfCalls;
struct RunningSources;

class MfCameraBackend final : public CameraBackend {
public:
    // `loader` must outlive the backend and its streams.
    explicit MfCameraBackend(MfLoader& loader);
    ~MfCameraBackend() override;

    // Nothing when Media Foundation cannot be loaded or started.
    std::vector<VideoInput> EnumerateVideoInputs() override;
    // Activates the enumerated source whose device path is the input's.
    std::unique_ptr<CaptureStream> Open(const VideoInput& input) override;
    // On the media source of this backend's running stream of the same path,
    // else on the source activated for the call and shut down after it:
    // exposure as IAMCameraControl property 6, gain and white balance as
    // IAMVideoProcAmp properties, each in manual mode.
    bool SetProperty(const VideoInput& input, CameraProperty property, std::uint32_t value) override;

private:
    MfLoader& loader_;
    std::shared_ptr<RunningSources> running_;
};

// The instance id of the parent of device node `instanceId` (widened in the
// ANSI code page, the parent's id narrowed in the OEM code page); empty when
// the node cannot be located or its parent read.
std::string DevNodeParent(const MfCalls& calls, const std::string& instanceId);

// The process-wide backend on the system DLLs.
CameraBackend& SystemMfBackend();

// True once the process is ending (the library is detached by the process's
// exit): the other threads are gone, so streams and their destructors then
// release nothing and wait for nothing.
bool ProcessEnding();

}  // namespace velto::camera::mf
