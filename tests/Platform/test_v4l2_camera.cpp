/*
 * Checks the V4L2 camera backend and QorCamera above it against a scripted device and a made-up
 * sysfs tree, so no hardware is needed except for the loopback test at the end. The sysfs tests
 * enumerate inputs and look cameras up by hub serial or camera token. The fixture tests install a
 * backend with UseNode, then either open a stream directly or go through the camera, with frames
 * fed from the test side. Several of them finish by checking that descriptors and mapped buffers
 * are back to zero.
 */
#include "Platform/Posix/V4l2/V4l2Camera.h"

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <thread>

#include "Platform/Camera/CameraLookup.h"
#include "Platform/Camera/QorCamera.h"
#include "Platform/ScriptedV4l2Device.h"
#include "support/LogCapture.h"
#include "support/UsbSysfs.h"

using velto::camera::FindCamera;
using velto::camera::ScopedCameraBackend;
using velto::camera::VideoInput;
using velto::camera::v4l2::V4l2CameraBackend;
using velto::test::ScriptedV4l2Device;
using velto::test::UsbSysfs;

namespace {

// Each path level is one step up the USB tree: interface 1-1.2:1.0 belongs to device 1-1.2, the
// camera, whose parent 1-1 is the hub. The grandparent id of an input is read from that hub.
constexpr const char* kCameraInterface = "usb1/1-1/1-1.2/1-1.2:1.0";

// The instrument's hub 0451:8027 "ABC" on root port 1, the camera CAM123
// behind it with its capture node video0 and its metadata node video1.
void InstrumentCamera(UsbSysfs& sysfs) {
    sysfs.UsbDevice("usb1/1-1", "0451", "8027", "ABC");
    sysfs.UsbDevice("usb1/1-1/1-1.2", "046d", "0825", "CAM123");
    sysfs.VideoNode("video0", kCameraInterface);
    sysfs.VideoNode("video1", kCameraInterface);
}

// The control list has exposure and gain but no white balance, which PropertiesGoToTheirControls
// relies on for its refusal.
ScriptedV4l2Device::Node CaptureNode(std::vector<ScriptedV4l2Device::Format> formats) {
    ScriptedV4l2Device::Node node;
    node.formats = std::move(formats);
    node.controls = {V4L2_CID_EXPOSURE_AUTO, V4L2_CID_EXPOSURE_ABSOLUTE, V4L2_CID_GAIN};
    return node;
}

// The capabilities lack V4L2_CAP_VIDEO_CAPTURE, so enumeration has to skip this node although it
// hangs on the same interface as the real one.
ScriptedV4l2Device::Node MetadataNode() {
    ScriptedV4l2Device::Node node;
    node.deviceCaps = V4L2_CAP_META_CAPTURE | V4L2_CAP_STREAMING;
    return node;
}

template <typename Pred>
bool WaitFor(Pred pred, int ms = 5000) {
    // The steady clock keeps the limit right when the system time is changed. The condition is
    // tested before the clock, so it runs at least once even with a limit of 0.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (!pred()) {
        if (std::chrono::steady_clock::now() > until) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

// Four nodes go in and two come out: video1 delivers metadata and video3 has no USB device to lead
// to, although its scripted device could capture.
TEST(V4l2Sysfs, CameraBehindTheInstrumentHub) {
    UsbSysfs sysfs;
    ASSERT_TRUE(sysfs.ok());
    InstrumentCamera(sysfs);
    sysfs.UsbDevice("usb1/1-3", "046d", "0826", "ROOTCAM");  // a camera on a root port
    sysfs.VideoNode("video2", "usb1/1-3/1-3:1.0");
    sysfs.DanglingNode("video3");
    ScriptedV4l2Device device;
    device.AddNode("/dev/video0", CaptureNode({ScriptedV4l2Device::Yuyv640()}));
    device.AddNode("/dev/video1", MetadataNode());
    device.AddNode("/dev/video2", CaptureNode({ScriptedV4l2Device::Yuyv640()}));
    device.AddNode("/dev/video3", CaptureNode({ScriptedV4l2Device::Yuyv640()}));
    V4l2CameraBackend backend(device.Calls(), sysfs.Root());

    const std::vector<VideoInput> inputs = backend.EnumerateVideoInputs();
    ASSERT_EQ(inputs.size(), 2u);
    EXPECT_EQ(inputs[0].devicePath, "/dev/video0");
    EXPECT_EQ(inputs[0].grandparentInstanceId, "USB\\VID_0451&PID_8027\\ABC");
    EXPECT_EQ(inputs[0].cameraToken, "CAM123");
    EXPECT_EQ(inputs[1].devicePath, "/dev/video2");
    // The parent of a camera on a root port is the root hub, which is reported in the same form as
    // an external hub.
    EXPECT_EQ(inputs[1].grandparentInstanceId, "USB\\VID_1D6B&PID_0002\\0000:00:14.0");
    EXPECT_EQ(inputs[1].cameraToken, "ROOTCAM");
    // Enumeration has to close every node it opened to query, the skipped ones included.
    EXPECT_EQ(device.OpenFds(), 0);

    // The serial is matched without regard to case: "abc" finds the hub "ABC".
    const VideoInput* found = FindCamera(inputs, "abc", "");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->devicePath, "/dev/video0");
    // With just the root-port camera in the list, the hub serial matches nothing and the result is
    // null, not the nearest camera.
    EXPECT_EQ(FindCamera({inputs[1]}, "abc", ""), nullptr);
    // No hub is called "XYZ", so the camera's own token decides, again without regard to case.
    EXPECT_EQ(FindCamera(inputs, "XYZ", "cam123")->devicePath, "/dev/video0");
}

// A camera that cannot be tied to an identified hub must still be listed, since its device path
// remains usable.
TEST(V4l2Sysfs, HubWithoutSerialOrIdsGivesNoHubId) {
    UsbSysfs sysfs;
    sysfs.UsbDevice("usb1/1-1", "0451", "8027", "");
    sysfs.UsbDevice("usb1/1-1/1-1.2", "046d", "0825", "");
    sysfs.VideoNode("video0", kCameraInterface);
    ScriptedV4l2Device device;
    device.AddNode("/dev/video0", CaptureNode({ScriptedV4l2Device::Yuyv640()}));
    V4l2CameraBackend backend(device.Calls(), sysfs.Root());
    const std::vector<VideoInput> inputs = backend.EnumerateVideoInputs();
    ASSERT_EQ(inputs.size(), 1u);
    EXPECT_EQ(inputs[0].grandparentInstanceId, "");
    EXPECT_EQ(inputs[0].cameraToken, "");

    // A sysfs root that does not exist gives an empty list, not an exception.
    V4l2CameraBackend nowhere(device.Calls(), sysfs.Root() + "/missing");
    EXPECT_TRUE(nowhere.EnumerateVideoInputs().empty());
}

// A scripted V4L2 camera behind the instrument hub, installed as the
// process-wide backend.
class V4l2Camera : public ::testing::Test {
protected:
    // Sets up what the tests share. Node video0 is left out on purpose: each test supplies its own
    // through UseNode.
    void SetUp() override {
        ASSERT_TRUE(sysfs.ok());
        InstrumentCamera(sysfs);
        device.AddNode("/dev/video1", MetadataNode());
        camera.SetCameraIds("ABC", "");
        camera.SetCaptureSettings(640, 480, 30, 0);
    }
    // Must run before a test opens or starts anything, because backend is an empty optional until
    // then. The backend is built first since the scoped installation refers to it.
    void UseNode(ScriptedV4l2Device::Node node) {
        device.AddNode("/dev/video0", std::move(node));
        backend.emplace(device.Calls(), sysfs.Root());
        installed.emplace(*backend);
    }
    // Starts the camera, handing over frames while it waits for its first.
    bool StartFed() {
        std::atomic<bool> started{false};
        std::thread feeder([&] {
            while (!started.load()) {
                // Frames are offered once the device streams, and repeatedly, because the moment
                // at which Start begins to wait is not visible here.
                if (device.Streaming()) device.Deliver(device.Frame(16, 128, 128));
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
        // The result is kept, not asserted, so that the feeder is joined on failure too;
        // destroying a joinable thread would terminate the program.
        const bool ok = camera.Start();
        started.store(true);
        feeder.join();
        // Lets the feeder's last frame be taken up before the test delivers its own.
        device.WaitTaken();
        return ok;
    }

    // Order matters: members are destroyed from last to first, so the camera goes before the
    // installation, the installation before the backend, and the backend before the device and
    // tree it uses.
    UsbSysfs sysfs;
    ScriptedV4l2Device device;
    std::optional<V4l2CameraBackend> backend;
    std::optional<ScopedCameraBackend> installed;
    QorCamera camera;
};

TEST_F(V4l2Camera, YuyvEntriesAndTheFormatSent) {
    UseNode(CaptureNode({ScriptedV4l2Device::Mjpeg640(), ScriptedV4l2Device::Yuyv640()}));
    std::unique_ptr<velto::camera::CaptureStream> stream = backend->Open({0, "", "", "/dev/video0"});
    ASSERT_TRUE(stream);
    bool ok = false;
    // The MJPEG format comes first on the device but yields no entry, so index 0 is already YUYV.
    const std::vector<velto::camera::CaptureCaps> caps = stream->Caps(640, 480, ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(caps.size(), 2u);
    EXPECT_TRUE(caps[0].rgb32 && caps[1].rgb32);
    // Intervals are in units of 100 ns, rounded down: 10,000,000 / 30 = 333333, and 10,000,000 /
    // 15 = 666666.
    EXPECT_EQ(caps[0].avgTimePerFrame, 333333);
    EXPECT_EQ(caps[1].avgTimePerFrame, 666666);
    EXPECT_EQ(velto::camera::FindCaptureFormat(caps, 640, 480, 30), 0u);

    device.FailNext(VIDIOC_S_FMT, EINTR);  // retried
    ASSERT_TRUE(velto::camera::SelectCaptureFormat(*stream, 640, 480, 30));
    const std::vector<v4l2_format> formats = device.FormatsSet();
    // One entry, although the call was made twice: the interrupted attempt is not recorded as a
    // format set.
    ASSERT_EQ(formats.size(), 1u);
    EXPECT_EQ(formats[0].type, V4L2_BUF_TYPE_VIDEO_CAPTURE);
    EXPECT_EQ(formats[0].fmt.pix.pixelformat, V4L2_PIX_FMT_YUYV);
    EXPECT_EQ(formats[0].fmt.pix.width, 640u);
    EXPECT_EQ(formats[0].fmt.pix.height, 480u);
    const std::vector<v4l2_streamparm> parms = device.ParmsSet();
    ASSERT_EQ(parms.size(), 1u);
    // V4L2 takes the time per frame, not the rate, so 30 frames per second is sent as 1/30.
    EXPECT_EQ(parms[0].parm.capture.timeperframe.numerator, 1u);
    EXPECT_EQ(parms[0].parm.capture.timeperframe.denominator, 30u);
    std::int32_t w = 0, h = 0, sample = 0;
    ASSERT_TRUE(stream->Connect(w, h, sample));
    // The sample size is that of the converted 32-bit image, 1,228,800 bytes, twice the 614,400
    // bytes of the YUYV frame.
    EXPECT_EQ(sample, 640 * 480 * 4);
}

TEST_F(V4l2Camera, SizeRangeListsTheAskedSize) {
    // Widths run from 160 to 1280 in steps of 16 and heights from 120 to 960 in steps of 8. 640 is
    // 160 + 30 * 16 and 480 is 120 + 45 * 8, so the asked size is on the grid.
    ScriptedV4l2Device::Format ranged{V4L2_PIX_FMT_YUYV, {}, v4l2_frmsize_stepwise{160, 1280, 16, 120, 960, 8},
                                      {{1, 30}}};
    UseNode(CaptureNode({ranged}));
    std::unique_ptr<velto::camera::CaptureStream> stream = backend->Open({0, "", "", "/dev/video0"});
    bool ok = false;
    std::vector<velto::camera::CaptureCaps> caps = stream->Caps(640, 480, ok);
    ASSERT_EQ(caps.size(), 1u);
    EXPECT_EQ(caps[0].width, 640);
    EXPECT_EQ(caps[0].height, 480);
    EXPECT_EQ(caps[0].avgTimePerFrame, 333333);
    // 650 - 160 = 490 is no multiple of 16. An empty list with ok still true means the size is not
    // offered, as opposed to a failed query.
    EXPECT_TRUE(stream->Caps(650, 480, ok).empty());  // off the 16-pixel steps
    EXPECT_TRUE(ok);
    EXPECT_TRUE(stream->Caps(1920, 1080, ok).empty());
}

TEST_F(V4l2Camera, MjpegOnlyCameraDoesNotStart) {
    velto::test::LogCapture log(LOG_WARN);
    UseNode(CaptureNode({ScriptedV4l2Device::Mjpeg640()}));
    EXPECT_FALSE(camera.Start());
    const std::vector<std::string> lines = log.Lines("only YUYV cameras are supported");
    // The reason must be logged exactly once, not again for further attempts or callers.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("ERROR /dev/video0: no YUYV format: only YUYV cameras are supported on Linux"),
              std::string::npos)
        << lines[0];
    // A failed start must give back the descriptor it opened.
    EXPECT_EQ(device.OpenFds(), 0);
}

TEST_F(V4l2Camera, FramesAreCountedAndConvertedOnRead) {
    UseNode(CaptureNode({ScriptedV4l2Device::Yuyv640()}));
    ASSERT_TRUE(StartFed());
    EXPECT_EQ(device.RequestedBuffers(), 4u);
    const int first = camera.FrameCounter();
    ASSERT_GE(first, 1);

    // White top row over black.
    std::vector<std::uint8_t> frame = device.Frame(0, 128, 128);
    // YUYV has two bytes per pixel with the luma at even offsets, so the top row is the first 1280
    // bytes. Chroma stays at the neutral 128, which makes luma 255 white.
    for (std::size_t at = 0; at < 640 * 2; at += 2) frame[at] = 255;
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(device.Deliver(frame));
        // Waiting for each frame to be taken before the next is delivered keeps frames from being
        // dropped, so the count must rise by exactly 3.
        ASSERT_TRUE(device.WaitTaken());
    }
    ASSERT_TRUE(WaitFor([&] { return camera.FrameCounter() == first + 3; }));
    // Of the 4 requested buffers, the one with the newest frame stays out of the queue until a
    // later frame replaces it.
    EXPECT_EQ(device.Queued(), 3u);  // one buffer held for the reader

    CameraFrame record;
    ASSERT_TRUE(camera.CaptureFrame(record));
    ASSERT_EQ(record.pixels.size(), 640u * 480 * 4);
    // Reads the k-th 32-bit pixel; memcpy avoids an unaligned or aliasing access to the byte
    // vector.
    const auto pixel = [&](std::size_t k) {
        std::uint32_t p;
        std::memcpy(&p, record.pixels.data() + 4 * k, 4);
        return p;
    };
    EXPECT_EQ(pixel(0), 0u);                       // the lowest row first
    EXPECT_EQ(pixel(479 * 640), 0x00FFFFFFu);      // the top row last
    EXPECT_EQ(pixel(479 * 640 + 639), 0x00FFFFFFu);
    // Last pixel of the row just below the top one. It catches a conversion that runs over the end
    // of a row.
    EXPECT_EQ(pixel(478 * 640 + 639), 0u);

    camera.Stop();
    EXPECT_FALSE(device.Streaming());
    EXPECT_EQ(device.Mapped(), 0);
    EXPECT_EQ(device.OpenFds(), 0);
}

TEST_F(V4l2Camera, VanishedDeviceEndsTheStream) {
    UseNode(CaptureNode({ScriptedV4l2Device::Yuyv640()}));
    ASSERT_TRUE(StartFed());
    CameraFrame record;
    ASSERT_TRUE(camera.CaptureFrame(record));
    const int counted = camera.FrameCounter();
    device.FailNext(VIDIOC_DQBUF, ENODEV);
    // Polls because the capture side meets the error at a time of its own; from then on reading
    // fails instead of repeating the last frame.
    ASSERT_TRUE(WaitFor([&] { return !camera.CaptureFrame(record); }));
    device.Deliver(device.Frame(16, 128, 128));
    // The absence of a frame cannot be waited for, so a fixed pause gives a wrong one time to show
    // up.
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    EXPECT_EQ(camera.FrameCounter(), counted);  // no more frames
    // Stop must still release buffers and descriptor after the stream has ended by itself.
    camera.Stop();
    EXPECT_EQ(device.Mapped(), 0);
    EXPECT_EQ(device.OpenFds(), 0);
}

TEST_F(V4l2Camera, InterruptedDequeueIsRetried) {
    UseNode(CaptureNode({ScriptedV4l2Device::Yuyv640()}));
    ASSERT_TRUE(StartFed());
    const int counted = camera.FrameCounter();
    device.FailNext(VIDIOC_DQBUF, EINTR);
    ASSERT_TRUE(device.Deliver(device.Frame(16, 128, 128)));
    // EINTR means a signal arrived, not that the device failed: the frame delivered after it is
    // counted once and the stream goes on.
    ASSERT_TRUE(WaitFor([&] { return camera.FrameCounter() == counted + 1; }));
    CameraFrame record;
    EXPECT_TRUE(camera.CaptureFrame(record));
}

TEST_F(V4l2Camera, PropertiesGoToTheirControls) {
    UseNode(CaptureNode({ScriptedV4l2Device::Yuyv640()}));
    EXPECT_TRUE(camera.SetExposure(250));
    EXPECT_TRUE(camera.SetGain(12));
    EXPECT_FALSE(camera.SetWhiteBalance(4600));  // the camera has no white-balance controls
    using Control = std::pair<std::uint32_t, std::int32_t>;
    // Automatic exposure must be switched to manual before the value is written, so the order is
    // part of the check. The refused white balance leaves no entry.
    EXPECT_EQ(device.ControlsSet(), (std::vector<Control>{{V4L2_CID_EXPOSURE_AUTO, V4L2_EXPOSURE_MANUAL},
                                                          {V4L2_CID_EXPOSURE_ABSOLUTE, 250},
                                                          {V4L2_CID_GAIN, 12}}));
    // The camera was never started, so the setters themselves must not leave a descriptor open.
    EXPECT_EQ(device.OpenFds(), 0);
}

TEST_F(V4l2Camera, WhiteBalanceTurnsTheAutomaticOff) {
    ScriptedV4l2Device::Node node = CaptureNode({ScriptedV4l2Device::Yuyv640()});
    // Replaces the default controls, so here white balance is accepted and exposure is the one
    // refused.
    node.controls = {V4L2_CID_AUTO_WHITE_BALANCE, V4L2_CID_WHITE_BALANCE_TEMPERATURE};
    UseNode(node);
    EXPECT_TRUE(camera.SetWhiteBalance(4600));
    EXPECT_FALSE(camera.SetExposure(1));
    using Control = std::pair<std::uint32_t, std::int32_t>;
    EXPECT_EQ(device.ControlsSet(), (std::vector<Control>{{V4L2_CID_AUTO_WHITE_BALANCE, 0},
                                                          {V4L2_CID_WHITE_BALANCE_TEMPERATURE, 4600}}));
}

TEST_F(V4l2Camera, ConcurrencyStopWhileFramesArrive) {
    UseNode(CaptureNode({ScriptedV4l2Device::Yuyv640()}));
    ASSERT_TRUE(StartFed());
    std::atomic<bool> done{false};
    std::thread feeder([&] {
        // One frame is built up front and sent again and again, so the thread spends its time
        // delivering.
        const std::vector<std::uint8_t> frame = device.Frame(90, 100, 200);
        while (!done.load()) {
            device.Deliver(frame);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    std::thread reader([&] {
        // The result is ignored, since reads are expected to fail once the camera stops.
        CameraFrame record;
        while (!done.load()) camera.CaptureFrame(record);
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // Stop comes before done is set, so that it runs while both threads are still delivering and
    // reading.
    camera.Stop();
    done.store(true);
    feeder.join();
    reader.join();
    EXPECT_FALSE(device.Streaming());
    EXPECT_EQ(device.Mapped(), 0);
    EXPECT_EQ(device.OpenFds(), 0);
}

// A real node of the v4l2loopback driver, when the host has one: frames
// written to it come back through the backend.
TEST(V4l2Loopback, FramesWrittenComeBackConverted) {
    std::string node;
    std::error_code ec;
    // The error_code form gives an empty loop on a host without this directory, where the other
    // form would throw.
    for (const auto& entry : std::filesystem::directory_iterator("/sys/class/video4linux", ec)) {
        const std::string path = "/dev/" + entry.path().filename().string();
        const int fd = ::open(path.c_str(), O_RDWR | O_NONBLOCK);
        if (fd < 0) continue;
        v4l2_capability cap{};
        // The driver name is compared in full, so that a real camera is never opened for output
        // below.
        const bool loopback = ::ioctl(fd, VIDIOC_QUERYCAP, &cap) == 0 &&
                              std::strcmp(reinterpret_cast<const char*>(cap.driver), "v4l2 loopback") == 0;
        ::close(fd);
        if (loopback) {
            node = path;
            break;
        }
    }
    if (node.empty()) GTEST_SKIP() << "no v4l2loopback device: V4L2 path covered by the scripted device only";

    const int out = ::open(node.c_str(), O_RDWR);
    ASSERT_GE(out, 0);
    v4l2_format format{};
    format.type = V4L2_BUF_TYPE_VIDEO_OUTPUT;
    format.fmt.pix.width = 64;
    format.fmt.pix.height = 48;
    format.fmt.pix.pixelformat = V4L2_PIX_FMT_YUYV;
    format.fmt.pix.field = V4L2_FIELD_NONE;
    // 64 pixels of 2 bytes make a 128-byte line, and 48 lines make 6144 bytes per frame.
    format.fmt.pix.bytesperline = 128;
    format.fmt.pix.sizeimage = 128 * 48;
    ASSERT_EQ(::ioctl(out, VIDIOC_S_FMT, &format), 0);
    std::vector<std::uint8_t> white(128 * 48);
    // Four bytes hold two pixels, Y U Y V: both lumas become 255 and both chromas the neutral 128.
    for (std::size_t at = 0; at < white.size(); at += 4) {
        white[at] = white[at + 2] = 255;
        white[at + 1] = white[at + 3] = 128;
    }
    std::atomic<bool> done{false};
    std::thread writer([&] {
        while (!done.load()) {
            if (::write(out, white.data(), white.size()) < 0) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    });

    V4l2CameraBackend backend;
    std::unique_ptr<velto::camera::CaptureStream> stream = backend.Open({0, "", "", node});
    ASSERT_TRUE(stream);
    ASSERT_TRUE(velto::camera::SelectCaptureFormat(*stream, 64, 48, 0));
    std::int32_t w = 0, h = 0, sample = 0;
    ASSERT_TRUE(stream->Connect(w, h, sample));
    // Atomic because the callback may count on another thread while this one polls.
    std::atomic<int> frames{0};
    ASSERT_TRUE(stream->Run([&] { ++frames; }));
    EXPECT_TRUE(WaitFor([&] { return frames.load() >= 2; }));
    std::vector<std::uint32_t> pixels(64 * 48);
    // Goes in as the size of the buffer, 64 * 48 * 4 = 12288 bytes, and must come back as the size
    // copied.
    std::int32_t bytes = sample;
    EXPECT_TRUE(stream->CopyCurrentFrame(pixels.data(), bytes));
    EXPECT_EQ(bytes, sample);
    EXPECT_EQ(pixels[0], 0x00FFFFFFu);
    stream->Stop();
    done.store(true);
    // The writer uses the output descriptor, so it has to end before that is closed.
    writer.join();
    ::close(out);
}

}  // namespace
