#include "Platform/Camera/CameraBackend.h"

#include <atomic>

#include "Base/KeptForever.h"

#if VELTO_CAMERA_V4L2
#include "Platform/Posix/V4l2/V4l2Camera.h"
#elif VELTO_CAMERA_MF
#include "Platform/Win32/MediaFoundation/MfCamera.h"
#endif

namespace velto::camera {

namespace {

class NoCameraBackend final : public CameraBackend {
public:
    std::vector<VideoInput> EnumerateVideoInputs() override { return {}; }
    std::unique_ptr<CaptureStream> Open(const VideoInput&) override { return nullptr; }
    bool SetProperty(const VideoInput&, CameraProperty, std::uint32_t) override { return false; }
};

CameraBackend& SystemCameraBackend() {
#if VELTO_CAMERA_V4L2
    return v4l2::SystemV4l2Backend();
#elif VELTO_CAMERA_MF
    return mf::SystemMfBackend();
#else
    return NullCameraBackend();
#endif
}

std::atomic<CameraBackend*> installed{nullptr};

}  // namespace

CameraBackend& NullCameraBackend() {
    static NoCameraBackend& backend = KeptForever(NoCameraBackend{});
    return backend;
}

CameraBackend& CurrentCameraBackend() {
    CameraBackend* backend = installed.load(std::memory_order_acquire);
    return backend != nullptr ? *backend : SystemCameraBackend();
}

ScopedCameraBackend::ScopedCameraBackend(CameraBackend& backend)
    : previous_(installed.exchange(&backend, std::memory_order_acq_rel)) {}

ScopedCameraBackend::~ScopedCameraBackend() { installed.store(previous_, std::memory_order_release); }

}  // namespace velto::camera
