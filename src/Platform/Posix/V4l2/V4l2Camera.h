// The Linux camera backend on V4L2.  Inputs are the video nodes that can
// capture and stream (a UVC camera's metadata node is left out), described
// by the USB ids sysfs gives (the hub's "USB\VID_%04X&PID_%04X\<serial>" and
// the camera's serial as its token).  Only YUYV formats are delivered: the
// streaming thread keeps the newest filled buffer, and a reader's copy
// converts it to RGB32, lowest picture row first.
#pragma once

#include <string>

#include "Platform/Camera/CameraBackend.h"
#include "Platform/Posix/V4l2/V4l2Calls.h"

namespace velto::camera::v4l2 {

class V4l2CameraBackend final : public CameraBackend {
public:
    explicit V4l2CameraBackend(V4l2Calls calls = SystemV4l2Calls(), std::string sysfsRoot = "/sys");

    std::vector<VideoInput> EnumerateVideoInputs() override;
    std::unique_ptr<CaptureStream> Open(const VideoInput& input) override;
    // Exposure: manual exposure, then the absolute exposure; gain; white
    // balance: automatic off, then the temperature.  The value goes to the
    // control unchanged; false when a control is missing or refused.
    bool SetProperty(const VideoInput& input, CameraProperty property, std::uint32_t value) override;

private:
    V4l2Calls calls_;
    std::string sysfsRoot_;
};

// The process-wide V4L2 backend on the real system calls and /sys.
CameraBackend& SystemV4l2Backend();

}  // namespace velto::camera::v4l2
