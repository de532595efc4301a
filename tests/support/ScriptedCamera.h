// A scripted camera backend for the finder-camera tests.  Constructing one
// installs it as the process-wide camera backend until it is destroyed.
//
//   velto::test::ScriptedCamera cams;
//   cams.AddInput("USB\\VID_0451&PID_8027\\ABC", "1a2b3c4d");
//   cams.SetCaps({{true, 4, 3, 333333}});
//   QorCamera camera;
//   camera.SetCameraIds("ABC", "");
//   camera.SetCaptureSettings(4, 3, 30, 1);
//   camera.Start();
//   cams.PushPicture(pixels);   // top row first, delivered lowest row first
//
// Frames are delivered from the stream's own thread: PushFrame hands one
// over and returns once the stream has stored it and called its frame
// callback (false when the stream stops or another starts first).
//
// A standing picture (ShowPicture) needs no feeding: every stream that
// starts while one is set delivers it as its first frame before Run
// returns, so a capture right after the start finds a frame, and announces
// it again every couple of milliseconds, so that a wait for the next frame
// ends at once.  No test verdict then hangs on when a feeder thread gets to
// run.
//
// Frame copies can be held at a gate (HoldCopies): a capture then blocks
// inside the camera until the test lets it through, with the capturing
// thread holding whatever it holds.
//
// Faults are one-shot and consumed where they apply.  Everything here is
// thread-safe.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Platform/Camera/CameraBackend.h"

namespace velto::test {

class ScriptedCamera : public camera::CameraBackend {
public:
    enum class Fault {
        Caps,        // the format list cannot be read
        SetFormat,   // the format selection is refused
        Connect,     // the stream does not connect
        Copy,        // the frame copy fails
        ShortFrame,  // the frame copy gives one pixel less than a frame
    };
    struct PropertyCall {
        std::string devicePath;
        camera::CameraProperty property;
        std::uint32_t value;
    };

    ScriptedCamera();
    ~ScriptedCamera() override;
    ScriptedCamera(const ScriptedCamera&) = delete;
    ScriptedCamera& operator=(const ScriptedCamera&) = delete;

    void AddInput(const std::string& grandparentInstanceId, const std::string& cameraToken,
                  const std::string& devicePath = "scripted");
    // The format list of every stream (default: RGB32 640 x 480 at 30 frames per second).
    void SetCaps(std::vector<camera::CaptureCaps> caps);
    void SetPropertyResult(bool ok);
    void Inject(Fault fault);

    // One frame in delivery order (lowest picture row first), RGB32 words.
    // False when no stream runs.
    bool PushFrame(std::vector<std::uint32_t> frame);
    // One picture given top row first, as a camera's picture reads; its rows
    // are reversed into delivery order by the connected width.
    bool PushPicture(const std::vector<std::uint32_t>& topRowFirst);
    // Calls the frame callback of the last stream once more, even after its
    // Stop: a late callback of the system.
    void CallStaleCallback();

    // The standing picture, top row first (see above); returns once a
    // running stream holds it as its current frame.
    void ShowPicture(std::vector<std::uint32_t> topRowFirst);

    // The copy gate: closed by HoldCopies, each ReleaseCopies lets that many
    // copies through (waiting ones first), OpenCopies opens it for good.
    // WaitingCopies counts the copies blocked at it.  The destructor opens it.
    void HoldCopies();
    void ReleaseCopies(int count);
    void OpenCopies();
    int WaitingCopies() const;

    bool Streaming() const;
    int Opens() const;
    std::vector<std::size_t> FormatsSet() const;
    std::vector<PropertyCall> Properties() const;

    std::vector<camera::VideoInput> EnumerateVideoInputs() override;
    std::unique_ptr<camera::CaptureStream> Open(const camera::VideoInput& input) override;
    bool SetProperty(const camera::VideoInput& input, camera::CameraProperty property, std::uint32_t value) override;

    struct State;

private:
    std::shared_ptr<State> state_;
    camera::ScopedCameraBackend installed_;
};

}  // namespace velto::test
