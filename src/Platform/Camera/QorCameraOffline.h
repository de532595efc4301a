// The synthetic finder camera of offline mode: the live camera's interface,
// but every capture draws a test picture: a grey field whose shade advances
// by 7 with every picture (one shade shared by all synthetic cameras), red
// grid lines every 80 pixels, and optionally a green spot in the middle
// where a pointer would shine.  It never captures and never fails.
//
// It takes no lock: the camera support serialises its calls.
#pragma once

#include <cstdint>

#include "Platform/Camera/QorCamera.h"

class QorCameraOffline : public QorCamera {
public:
    QorCameraOffline() = default;

    bool Start() override { return true; }
    void OnFrame() override {}
    void SetPointerSpot(bool on) override { pointerSpot_ = on; }
    bool IsNewFrame(std::int32_t) override { return true; }
    bool CaptureFrame(CameraFrame& record) override;
    bool UpdateFrame() override { return CaptureFrame(store_); }
    bool GetFrame(CameraFrame& record) override { return CopyStore(record); }
    bool WaitFrame(std::int32_t) override { return true; }
    void FlipVertical(CameraFrame&) override {}

    // The grey shade of the next picture, shared by every synthetic camera.
    static std::uint8_t GreyShade();
    // Sets it (tests start from a known shade).
    static void SetGreyShade(std::uint8_t shade);

private:
    bool pointerSpot_ = false;
};
