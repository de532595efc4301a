// The finder camera's capture device: finds the instrument's USB camera
// among the host's video inputs (hub id first, then camera id), runs a
// capture stream on it through the process-wide camera backend, counts the
// frames that arrive and copies the newest one out on request, turned to the
// orientation the instrument needs.  The base of the live and the synthetic
// finder camera (QorCamera.h, QorCameraOffline.h); never created by itself.
//
// Failures are false results, never exceptions; the callers turn them into
// VELTO_ERROR_CAMERA.
//
// Locks: the device mutex guards everything but the frame counter, and is
// held by SetCameraIds, SetCaptureSettings, Start, Stop, ReadFrame and the
// destructor for their whole run.  Frames reach OnFrame on the stream's
// thread through a frame sink that takes only its own mutex; Stop clears
// the sink's device pointer (device mutex, then sink mutex) before it stops
// the stream, so no frame reaches the device after Stop.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Platform/Camera/CameraBackend.h"
#include "Platform/Camera/CameraFrame.h"

class QorCameraDevice {
public:
    virtual ~QorCameraDevice();
    QorCameraDevice(const QorCameraDevice&) = delete;
    QorCameraDevice& operator=(const QorCameraDevice&) = delete;

    // Starts the capture stream; false when one runs already or a step fails.
    virtual bool Start();
    // Detaches the frame sink and stops the stream, if one runs.
    virtual void Stop();
    // One frame arrived (the stream's thread): counts it.
    virtual void OnFrame();
    // Only the synthetic camera draws a pointer spot.
    virtual void SetPointerSpot(bool) {}

    void SetCameraIds(const std::string& hubId, const std::string& cameraId);
    // Frame size and rate asked of the camera (rate 0: any), and how
    // ReadFrame turns the frame (1 quarter turn, 2 half turn, else none).
    void SetCaptureSettings(std::int32_t width, std::int32_t height, std::int32_t frameRate,
                            std::int32_t orientation);

    // Copies the newest frame into dst, turned by the orientation; capacity
    // is dst's room in bytes on entry and the bytes written on return.  The
    // record's counter becomes the frame counter.  False when no stream runs,
    // no frame can be copied, or a turned copy lacks the whole frame or room.
    bool ReadFrame(std::int32_t& capacity, std::uint32_t* dst, CameraFrame& record);

    // Camera properties in manual mode; callable before Start, whether or
    // not a stream runs.  Each finds the device again by itself.
    bool SetExposure(std::uint32_t value);
    bool SetGain(std::uint32_t value);
    bool SetWhiteBalance(std::uint32_t value);

    std::int32_t FrameCounter() const { return frameCounter_.load(); }

protected:
    QorCameraDevice() = default;

    // True while a stream runs (read without the device mutex).
    bool Capturing() const { return capturing_.load(); }

    struct CaptureData;
    class FrameSink;

    std::string hubId_;
    std::string cameraId_;
    std::int32_t width_ = 640;
    std::int32_t height_ = 480;
    std::int32_t frameRate_ = 30;
    std::int32_t orientation_ = 0;
    std::shared_ptr<CaptureData> capture_;  // present exactly while a stream runs
    std::int32_t connectedWidth_ = 0;
    std::int32_t connectedHeight_ = 0;
    std::int32_t sampleSize_ = 0;
    std::atomic<std::int32_t> frameCounter_{0};
    std::vector<std::uint32_t> sampleBuffer_;
    std::mutex deviceMutex_;

private:
    bool SetProperty(velto::camera::CameraProperty property, std::uint32_t value);
    void StopLocked();

    std::atomic<bool> capturing_{false};
    // The Stop calls waiting for or holding the device mutex: frame reads
    // give way to them instead of taking the mutex again, so a thread
    // reading frames back to back cannot hold a stop off.
    std::atomic<int> stopping_{0};
};
