// The live finder camera: the capture device plus a store for the last
// refreshed frame and a wait for the next frame.
//
// Locks, in order: the store mutex before the device mutex or the wait
// mutex; no path takes them the other way.  OnFrame (the stream's thread)
// takes only the wait mutex.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>

#include "Platform/Camera/CameraFrame.h"
#include "Platform/Camera/QorCameraDevice.h"

class QorCamera : public QorCameraDevice {
public:
    QorCamera() = default;
    ~QorCamera() override;

    // Starts the capture and waits up to 2000 ms for a first frame; true
    // when the capture started, whether or not a frame came.
    bool Start() override;
    void OnFrame() override;

    // True when a frame arrived since the caller saw counter `last`; without
    // a running capture the counter reads 0.
    virtual bool IsNewFrame(std::int32_t last);
    // Copies the newest frame, turned, into the record (one-off frames).
    virtual bool CaptureFrame(CameraFrame& record);
    // Refreshes the frame store (the live finder picture).
    virtual bool UpdateFrame();
    // Copies the frame store; false while it holds no frame.
    virtual bool GetFrame(CameraFrame& record);
    // Waits up to timeoutMs for a frame that arrives after the call.
    virtual bool WaitFrame(std::int32_t timeoutMs);
    // Swaps the rows of a 24-bit picture with rows aligned to 4 bytes,
    // first with last.  The frames of this system are 32-bit; nothing calls it.
    virtual void FlipVertical(CameraFrame& record);

protected:
    // Copies the frame store into the record; false while it holds no frame.
    bool CopyStore(CameraFrame& record) const;

    CameraFrame store_;
    std::mutex storeMutex_;

private:
    std::mutex waitMutex_;
    std::condition_variable frameArrived_;
    std::atomic<bool> newFrame_{false};
};
