// The Media Foundation camera backend, on Windows only (under wine in CI):
// the system's DLLs (wine has no video capture, so no camera is found), a
// loader that misses a DLL, COM per call on the caller's thread, and a
// scripted Media Foundation for the device walk, the formats, the frames
// and the properties.
#ifdef _WIN32
#include "Platform/Win32/MediaFoundation/MfCamera.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

#include "Platform/Camera/CameraLookup.h"
#include "Platform/Camera/QorCamera.h"
#include "Platform/ScriptedMediaFoundation.h"
#include "support/LogCapture.h"

using velto::camera::CameraProperty;
using velto::camera::CaptureCaps;
using velto::camera::CaptureStream;
using velto::camera::CurrentCameraBackend;
using velto::camera::NullCameraBackend;
using velto::camera::ScopedCameraBackend;
using velto::camera::VideoInput;
using velto::camera::mf::DevNodeParent;
using velto::camera::mf::MfCameraBackend;
using velto::camera::mf::MfLoader;
using velto::camera::mf::SystemMfBackend;
using velto::test::LogCapture;
using velto::test::Mjpg;
using velto::test::ScriptedMediaFoundation;

namespace {

// The finder camera behind the instrument hub "ABC", and a camera whose
// interface node has a parent only.
const wchar_t* const kFinderLink =
    L"\\\\?\\usb#vid_046d&pid_0825&mi_00#6&1a2b3c4d&0&0000#{e5323777-f976-4f5b-9b55-b94699c46e44}\\global";
// The same path as kFinderLink in narrow characters. The two must stay alike, since tests look the
// scripted device up by this one.
const char* const kFinderPath =
    "\\\\?\\usb#vid_046d&pid_0825&mi_00#6&1a2b3c4d&0&0000#{e5323777-f976-4f5b-9b55-b94699c46e44}\\global";
const wchar_t* const kOtherLink = L"\\\\?\\usb#vid_1111&pid_2222&mi_00#7&99&0&0000#{e5323777}\\global";

void FinderTree(ScriptedMediaFoundation& mf) {
    mf.SetParent(L"USB\\vid_046d&pid_0825&mi_00\\6&1a2b3c4d&0&0000", L"USB\\VID_046D&PID_0825\\5&CAM");
    mf.SetParent(L"USB\\VID_046D&PID_0825\\5&CAM", L"USB\\VID_0451&PID_8027\\ABC");
    mf.SetParent(L"USB\\vid_1111&pid_2222&mi_00\\7&99&0&0000", L"USB\\VID_1111&PID_2222\\ROOT");
}

// A 4 x 2 picture, top row first: top row white (unused byte 0xFF), bottom
// row blue, green, red, grey.
constexpr std::uint32_t kTop[4] = {0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF, 0xFFFFFFFF};
constexpr std::uint32_t kBottom[4] = {0xFF0000FF, 0xFF00FF00, 0xFFFF0000, 0xFF808080};
// What a copy must give: the lowest row first and the unused top byte cleared, so 0xFF0000FF
// becomes 0x0000FF.
const std::vector<std::uint32_t> kDelivered = {0x0000FF, 0x00FF00, 0xFF0000, 0x808080,
                                               0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF};

// Takes over the caller's reference to the buffer: the sample holds its own after AddBuffer, so
// the one passed in is released here. The caller must release the returned sample.
IMFSample* SampleOf(IMFMediaBuffer* buffer) {
    IMFSample* sample = nullptr;
    MFCreateSample(&sample);
    sample->AddBuffer(buffer);
    buffer->Release();
    return sample;
}

// The picture in a contiguous buffer, rows `stride` bytes apart (negative:
// bottom row first in memory).
IMFSample* ContiguousRgb32(LONG stride) {
    // A row needs at least 16 bytes for its four pixels, so the stride must not be smaller than
    // that in either direction.
    const DWORD rowBytes = static_cast<DWORD>(stride < 0 ? -stride : stride);
    IMFMediaBuffer* buffer = nullptr;
    MFCreateMemoryBuffer(2 * rowBytes, &buffer);
    BYTE* data = nullptr;
    buffer->Lock(&data, nullptr, nullptr);
    // Fills the padding with a value no pixel has, so that a copy reading padding as picture shows
    // in the comparison.
    std::memset(data, 0xAA, 2 * rowBytes);
    // With a negative stride the top row is the second one in memory. For -16 it starts at byte
    // 16, and adding the stride leads back to byte 0 for the bottom row.
    BYTE* top = stride < 0 ? data + rowBytes : data;
    std::memcpy(top, kTop, sizeof kTop);
    std::memcpy(top + stride, kBottom, sizeof kBottom);
    buffer->Unlock();
    // A new memory buffer has a current length of 0, whatever its capacity, so it would count as
    // empty without this.
    buffer->SetCurrentLength(2 * rowBytes);
    return SampleOf(buffer);
}

// The same picture in a two-dimensional buffer with the system's own pitch.
IMFSample* PlanarRgb32() {
    IMFMediaBuffer* buffer = nullptr;
    if (FAILED(MFCreate2DMediaBuffer(4, 2, MFVideoFormat_RGB32.Data1, FALSE, &buffer))) return nullptr;
    IMF2DBuffer* planar = nullptr;
    buffer->QueryInterface(IID_IMF2DBuffer, reinterpret_cast<void**>(&planar));
    BYTE* top = nullptr;
    LONG pitch = 0;
    // Lock2D gives the address of the top row and the step to the next one. The step is the
    // system's choice and may exceed 16 bytes, so the second row is placed by it.
    planar->Lock2D(&top, &pitch);
    std::memcpy(top, kTop, sizeof kTop);
    std::memcpy(top + pitch, kBottom, sizeof kBottom);
    planar->Unlock2D();
    // Gives back the reference QueryInterface added; the one from the creation goes on to
    // SampleOf.
    planar->Release();
    return SampleOf(buffer);
}

// 4 x 2 YUY2, bottom row first in memory: white on top of black.
IMFSample* BottomUpYuy2() {
    IMFMediaBuffer* buffer = nullptr;
    MFCreateMemoryBuffer(16, &buffer);
    BYTE* data = nullptr;
    buffer->Lock(&data, nullptr, nullptr);
    // YUY2 takes two bytes a pixel, luma and then chroma, so a row of four is 8 bytes. Chroma 128
    // is neutral and leaves pure black or white.
    const BYTE black[8] = {0, 128, 0, 128, 0, 128, 0, 128};
    const BYTE white[8] = {255, 128, 255, 128, 255, 128, 255, 128};
    std::memcpy(data, black, 8);
    std::memcpy(data + 8, white, 8);
    buffer->Unlock();
    buffer->SetCurrentLength(16);
    return SampleOf(buffer);
}

// The room is given in bytes and comes back as the bytes copied, so the returned vector holds as
// many pixels as were copied, and none after a failure. The default of 32 bytes is the whole 4 x 2
// picture.
std::vector<std::uint32_t> Copy(CaptureStream& stream, bool& ok, std::int32_t room = 32) {
    std::vector<std::uint32_t> frame(8, 0xEEEEEEEE);
    std::int32_t bytes = room;
    ok = stream.CopyCurrentFrame(frame.data(), bytes);
    frame.resize(ok ? static_cast<std::size_t>(bytes) / 4 : 0);
    return frame;
}

// --- the system's DLLs -------------------------------------------------------

TEST(MfSystem, DefaultBackendFindsNoCameraInWineAndLogsNothing) {
    LogCapture log(LOG_DEBUG);
    EXPECT_NE(velto::camera::mf::SystemMfLoader().Calls(), nullptr);  // Media Foundation is there
    EXPECT_EQ(&CurrentCameraBackend(), &SystemMfBackend());
    EXPECT_TRUE(SystemMfBackend().EnumerateVideoInputs().empty());
    QorCamera camera;
    camera.SetCameraIds("ABC", "1a2b3c4d");
    EXPECT_FALSE(camera.Start());
    EXPECT_FALSE(camera.SetExposure(100));
    EXPECT_FALSE(camera.SetGain(10));
    EXPECT_EQ(log.Count("ERROR"), 0) << log.Text();
    {
        // The override lasts as long as this object; the check after the block sees the system
        // backend in place again.
        ScopedCameraBackend none(NullCameraBackend());
        EXPECT_EQ(&CurrentCameraBackend(), &NullCameraBackend());
    }
    EXPECT_EQ(&CurrentCameraBackend(), &SystemMfBackend());
}

// The middle name does not exist, so the loader never has a full set of calls and each backend
// call fails in its own way: an empty list, false or null.
TEST(MfSystem, AMissingDllIsLoggedOnceWithItsCode) {
    LogCapture log(LOG_DEBUG);
    MfLoader loader({"mfplat.dll", "velto_no_such_media.dll", "mfreadwrite.dll"});
    MfCameraBackend backend(loader);
    EXPECT_TRUE(backend.EnumerateVideoInputs().empty());
    EXPECT_FALSE(backend.SetProperty(VideoInput{0, "", "", kFinderPath}, CameraProperty::Gain, 1));
    EXPECT_EQ(backend.Open(VideoInput{0, "", "", kFinderPath}), nullptr);
    // Three calls have met the missing DLL by now, yet one line is expected. Asking the loader
    // directly afterwards must not add a second.
    const std::vector<std::string> lines = log.Lines("velto_no_such_media.dll");
    ASSERT_EQ(lines.size(), 1u) << log.Text();
    EXPECT_NE(lines[0].find("ERROR"), std::string::npos) << lines[0];
    // 126 is the Windows error code for a module that cannot be found.
    EXPECT_NE(lines[0].find("126"), std::string::npos) << lines[0];
    EXPECT_EQ(loader.Calls(), nullptr);
    EXPECT_EQ(log.Lines("velto_no_such_media.dll").size(), 1u);
}

// --- COM per call ------------------------------------------------------------

TEST(MfCom, ACallLeavesTheThreadsApartmentAsItFoundIt) {
    ScriptedMediaFoundation mf;
    FinderTree(mf);
    mf.AddDevice(kFinderLink, {Mjpg(4, 2, 30, 1)});
    MfLoader loader(mf.Calls());
    MfCameraBackend backend(loader);

    HRESULT after = E_FAIL;
    std::size_t found = 0;
    std::thread fresh([&] {
        found = backend.EnumerateVideoInputs().size();
        // CoInitializeEx returns S_OK for the first entry on a thread and S_FALSE when COM is
        // already entered in the same mode. S_OK here therefore proves that the enumeration
        // balanced its own entry.
        after = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        if (SUCCEEDED(after)) CoUninitialize();
    });
    fresh.join();
    EXPECT_EQ(found, 1u);
    EXPECT_EQ(after, S_OK);  // no COM left behind

    HRESULT entered = E_FAIL;
    bool property = false;
    std::thread single([&] {
        entered = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        found = backend.EnumerateVideoInputs().size();
        property = backend.SetProperty(VideoInput{0, "", "", kFinderPath}, CameraProperty::Gain, 5);
        // Asking for the other mode fails while the thread is still single-threaded. That failure
        // adds no entry, so only successful calls are paired with CoUninitialize.
        after = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        if (SUCCEEDED(after)) CoUninitialize();
        if (SUCCEEDED(entered)) CoUninitialize();
    });
    single.join();
    EXPECT_EQ(entered, S_OK);
    EXPECT_EQ(found, 1u);  // the call went on in the thread's apartment
    EXPECT_TRUE(property);
    EXPECT_EQ(after, RPC_E_CHANGED_MODE);  // still single-threaded

    const ScriptedMediaFoundation::Record r = mf.record();
    // Two enumerations and one property call make three startups, each matched by a shutdown.
    EXPECT_EQ(r.startups, 3);
    EXPECT_EQ(r.shutdowns, r.startups);
}

// --- the scripted Media Foundation -------------------------------------------

class MfScripted : public ::testing::Test {
protected:
    void SetUp() override { FinderTree(mf); }

    // FindCamera returns a pointer into the list, so the list has to live until Open has returned.
    // Null means that the finder was not enumerated or could not be opened.
    std::unique_ptr<CaptureStream> OpenFinder() {
        const std::vector<VideoInput> inputs = backend.EnumerateVideoInputs();
        const VideoInput* input = velto::camera::FindCamera(inputs, "ABC", "");
        return input ? backend.Open(*input) : nullptr;
    }
    // Opens the finder, selects 4 x 2 at 30 frames per second, connects
    // and runs; frames counted in `frames`.
    std::unique_ptr<CaptureStream> RunFinder() {
        // The steps depend on their order: a format is selected, then the reader is connected,
        // then frames are asked for. The first one that fails ends the chain and gives null.
        std::unique_ptr<CaptureStream> stream = OpenFinder();
        std::int32_t w = 0, h = 0, sample = 0;
        if (!stream || !velto::camera::SelectCaptureFormat(*stream, 4, 2, 30) || !stream->Connect(w, h, sample) ||
            !stream->Run([this] { ++frames; }))
            return nullptr;
        return stream;
    }

    // Declared in the order of use: the loader takes its calls from the script and the backend
    // takes the loader, so they are also destroyed before what they refer to.
    ScriptedMediaFoundation mf;
    MfLoader loader{mf.Calls()};
    MfCameraBackend backend{loader};
    std::atomic<int> frames{0};
};

TEST_F(MfScripted, InputsCarryTheHubTwoNodesUpAndTheCameraToken) {
    mf.AddDevice(kOtherLink, {Mjpg(4, 2, 30, 1)});
    mf.AddDevice(kFinderLink, {Mjpg(4, 2, 30, 1)});
    mf.AddDevice(L"no-fields", {});
    const std::vector<VideoInput> inputs = backend.EnumerateVideoInputs();
    ASSERT_EQ(inputs.size(), 3u);
    EXPECT_EQ(inputs[0].grandparentInstanceId, "USB\\VID_1111&PID_2222\\ROOT");  // one level only
    EXPECT_EQ(inputs[0].cameraToken, "99");
    EXPECT_EQ(inputs[1].grandparentInstanceId, "USB\\VID_0451&PID_8027\\ABC");
    EXPECT_EQ(inputs[1].cameraToken, "1a2b3c4d");
    EXPECT_EQ(inputs[1].devicePath, kFinderPath);
    EXPECT_EQ(inputs[2].grandparentInstanceId, "");
    EXPECT_EQ(inputs[2].cameraToken, "");
    EXPECT_EQ(velto::camera::FindCamera(inputs, "abc", "")->devicePath, kFinderPath);
    // No hub ends in "XYZ", so the second pass decides and finds the token with case ignored.
    EXPECT_EQ(velto::camera::FindCamera(inputs, "XYZ", "1A2B3C4D")->devicePath, kFinderPath);
    // Enumerating activates nothing; a path with no instance id asks no node.
    const ScriptedMediaFoundation::Record r = mf.record();
    EXPECT_EQ(r.activations, 0);
    // Two lookups for each of the two cameras with an instance id: the interface node and its
    // parent. The other camera's second lookup finds no parent but still counts.
    EXPECT_EQ(r.locatedIds.size(), 4u);
    EXPECT_EQ(r.startups, r.shutdowns);
}

TEST_F(MfScripted, DevNodeParentReadsThePropertyOfTheLocatedNode) {
    const velto::camera::mf::MfCalls* calls = loader.Calls();
    ASSERT_NE(calls, nullptr);
    EXPECT_EQ(DevNodeParent(*calls, "USB\\VID_046D&PID_0825\\5&CAM"), "USB\\VID_0451&PID_8027\\ABC");
    EXPECT_EQ(DevNodeParent(*calls, "USB\\VID_0451&PID_8027\\ABC"), "");  // located, no parent
    EXPECT_EQ(DevNodeParent(*calls, "USB\\NOWHERE\\1"), "");             // not located
    EXPECT_EQ(DevNodeParent(*calls, ""), "");
    // Three ids for four calls, as the empty one is never looked up.
    const std::vector<std::wstring> located = mf.record().locatedIds;
    EXPECT_EQ(located, (std::vector<std::wstring>{L"USB\\VID_046D&PID_0825\\5&CAM", L"USB\\VID_0451&PID_8027\\ABC",
                                                  L"USB\\NOWHERE\\1"}));
}

TEST_F(MfScripted, FormatsListedInOrderOnlyMjpgDeliverable) {
    mf.AddDevice(kFinderLink, {{MFVideoFormat_YUY2, 4, 2, 30, 1}, Mjpg(4, 2, 15, 1), Mjpg(4, 2, 30, 1),
                               Mjpg(8, 6, 30000, 1001), {MFVideoFormat_NV12, 4, 2, 30, 1}});
    std::unique_ptr<CaptureStream> stream = OpenFinder();
    ASSERT_TRUE(stream);
    bool ok = false;
    // The list is not narrowed to the size passed: the 8 x 6 entry is in it too, so positions
    // match the camera's own order and can be used with SetFormat.
    const std::vector<CaptureCaps> caps = stream->Caps(4, 2, ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(caps.size(), 5u);
    const bool deliverable[] = {false, true, true, true, false};
    // Frame times in 100-ns units, with the fraction dropped: 10000000 * 1001 / 30000 is 333666.67
    // and becomes 333666.
    const std::int64_t frameTimes[] = {333333, 666666, 333333, 333666, 333333};
    for (std::size_t i = 0; i < caps.size(); ++i) {
        EXPECT_EQ(caps[i].rgb32, deliverable[i]) << i;
        EXPECT_EQ(caps[i].avgTimePerFrame, frameTimes[i]) << i;
    }
    EXPECT_EQ(caps[3].width, 8);
    EXPECT_EQ(caps[3].height, 6);

    ASSERT_TRUE(velto::camera::SelectCaptureFormat(*stream, 4, 2, 30));
    UINT32 w = 0, h = 0, rate = 0;
    ASSERT_TRUE(mf.CurrentFormat(w, h, &rate));
    EXPECT_EQ(rate, 30u);  // entry 2, not the 15 frames of entry 1
    // At 30 frames per second a frame may take 333333 units, and this entry takes 333666. The next
    // call asks for any rate and gets it.
    EXPECT_FALSE(velto::camera::SelectCaptureFormat(*stream, 8, 6, 30));  // 29.97 frames per second
    ASSERT_TRUE(velto::camera::SelectCaptureFormat(*stream, 8, 6, 0));
    ASSERT_TRUE(mf.CurrentFormat(w, h));
    EXPECT_EQ(w, 8u);
    // Five entries end at index 4, so 5 is the first position refused.
    EXPECT_FALSE(stream->SetFormat(5));
}

TEST_F(MfScripted, ACameraWithoutMjpgIsLoggedOnce) {
    LogCapture log(LOG_WARN);
    mf.AddDevice(kFinderLink, {{MFVideoFormat_YUY2, 4, 2, 30, 1}});
    std::unique_ptr<CaptureStream> stream = OpenFinder();
    ASSERT_TRUE(stream);
    bool ok = false;
    // The YUY2 entry is still listed and the call still succeeds; it is merely not deliverable.
    // The second call below must not log again.
    EXPECT_EQ(stream->Caps(4, 2, ok).size(), 1u);
    EXPECT_TRUE(ok);
    stream->Caps(4, 2, ok);
    const std::vector<std::string> lines = log.Lines("no MJPG format");
    ASSERT_EQ(lines.size(), 1u) << log.Text();
    EXPECT_NE(lines[0].find(std::string("ERROR ") + kFinderPath + ": no MJPG format"), std::string::npos) << lines[0];
}

TEST_F(MfScripted, FramesComeThroughTheReaderLowestRowFirst) {
    mf.AddDevice(kFinderLink, {Mjpg(4, 2, 30, 1)});
    std::unique_ptr<CaptureStream> stream = OpenFinder();
    ASSERT_TRUE(stream);
    ASSERT_TRUE(velto::camera::SelectCaptureFormat(*stream, 4, 2, 30));
    std::int32_t w = 0, h = 0, sample = 0;
    ASSERT_TRUE(stream->Connect(w, h, sample));
    EXPECT_EQ(w, 4);
    EXPECT_EQ(h, 2);
    EXPECT_EQ(sample, 32);
    ScriptedMediaFoundation::Record r = mf.record();
    EXPECT_EQ(r.videoProcessing, 1u);
    ASSERT_EQ(r.outputsAsked.size(), 1u);
    EXPECT_TRUE(IsEqualGUID(r.outputsAsked[0], MFVideoFormat_RGB32));
    bool ok = true;
    Copy(*stream, ok);
    EXPECT_FALSE(ok);  // not running

    ASSERT_TRUE(stream->Run([this] { ++frames; }));
    // Run asks for one read itself; without it the script would have no request to answer.
    EXPECT_EQ(mf.record().pendingReads, 1);
    Copy(*stream, ok);
    EXPECT_FALSE(ok);  // no frame yet
    // A contiguous buffer with the default stride, then one with padding
    // (the stride the reader states), then a two-dimensional one.
    IMFSample* tight = ContiguousRgb32(16);
    ASSERT_TRUE(mf.Deliver(tight));
    // The test gives up its reference before copying, so the frame has to be kept alive by a
    // reference held elsewhere.
    tight->Release();
    EXPECT_EQ(frames.load(), 1);
    EXPECT_EQ(mf.record().pendingReads, 1);  // the next read was asked
    EXPECT_EQ(Copy(*stream, ok), kDelivered);
    EXPECT_TRUE(ok);
    // Room for one row: the lowest.
    EXPECT_EQ(Copy(*stream, ok, 20), std::vector<std::uint32_t>(kDelivered.begin(), kDelivered.begin() + 4));

    // This buffer carries its own pitch, which need not equal the stride used for the contiguous
    // one, and the same pixels must come out.
    IMFSample* planar = PlanarRgb32();
    ASSERT_NE(planar, nullptr);
    ASSERT_TRUE(mf.Deliver(planar));
    planar->Release();
    EXPECT_EQ(Copy(*stream, ok), kDelivered);
    EXPECT_EQ(frames.load(), 2);

    // A tick asks again and counts no frame.
    ASSERT_TRUE(mf.Deliver(nullptr, S_OK, MF_SOURCE_READERF_STREAMTICK));
    EXPECT_EQ(frames.load(), 2);
    // A tick brings no sample, but it has used up the pending read. Without a new request the
    // stream would stand still.
    EXPECT_EQ(mf.record().pendingReads, 1);

    stream->Stop();
    r = mf.record();
    EXPECT_EQ(r.flushes, 1);
    EXPECT_GE(r.sourceShutdowns, 1);
    EXPECT_EQ(r.objectShutdowns, 1);
    Copy(*stream, ok);
    EXPECT_FALSE(ok);
    // A late answer of the system reaches nothing.
    IMFSample* late = ContiguousRgb32(16);
    // Plays an answer that was already on its way when the stream stopped. The frame count must
    // stay at 2.
    mf.CallLate(late);
    late->Release();
    EXPECT_EQ(frames.load(), 2);
    // The balance of startups and shutdowns is compared once the stream is destroyed, not right
    // after Stop.
    stream.reset();
    r = mf.record();
    EXPECT_EQ(r.startups, r.shutdowns);
}

TEST_F(MfScripted, PaddedAndBottomUpBuffersByTheStatedStride) {
    mf.AddDevice(kFinderLink, {Mjpg(4, 2, 30, 1)});
    // Set before the stream is opened. A row is then 16 bytes of pixels and 8 of padding.
    mf.defaultStride = 24;
    std::unique_ptr<CaptureStream> stream = RunFinder();
    ASSERT_TRUE(stream);
    IMFSample* padded = ContiguousRgb32(24);
    ASSERT_TRUE(mf.Deliver(padded));
    padded->Release();
    bool ok = false;
    EXPECT_EQ(Copy(*stream, ok), kDelivered);
    // A buffer shorter than the frame copies nothing.
    IMFSample* shortBuffer = ContiguousRgb32(16);
    ASSERT_TRUE(mf.Deliver(shortBuffer));
    shortBuffer->Release();
    Copy(*stream, ok);
    EXPECT_FALSE(ok);
}

TEST_F(MfScripted, Yuy2WhenTheReaderGivesNoRgb32) {
    mf.AddDevice(kFinderLink, {Mjpg(4, 2, 30, 1)});
    mf.refuseRgb32 = true;
    mf.defaultStride = -8;  // bottom row first in memory
    std::unique_ptr<CaptureStream> stream = RunFinder();
    ASSERT_TRUE(stream);
    const ScriptedMediaFoundation::Record r = mf.record();
    // RGB32 is asked for first and refused, and YUY2 is the second request.
    ASSERT_EQ(r.outputsAsked.size(), 2u);
    EXPECT_TRUE(IsEqualGUID(r.outputsAsked[1], MFVideoFormat_YUY2));
    IMFSample* sample = BottomUpYuy2();
    ASSERT_TRUE(mf.Deliver(sample));
    sample->Release();
    bool ok = false;
    // The stride of -8 makes the first row in memory, the black one, the bottom of the picture. As
    // the lowest row is copied first, black leads and white follows.
    EXPECT_EQ(Copy(*stream, ok), (std::vector<std::uint32_t>{0, 0, 0, 0, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF}));
}

TEST_F(MfScripted, AnErrorOrTheEndEndsTheStream) {
    mf.AddDevice(kFinderLink, {Mjpg(4, 2, 30, 1)});
    const struct {
        HRESULT status;
        DWORD flags;
    } ends[] = {{E_FAIL, 0}, {S_OK, MF_SOURCE_READERF_ENDOFSTREAM}, {S_OK, MF_SOURCE_READERF_ERROR},
                {S_OK, MF_SOURCE_READERF_CURRENTMEDIATYPECHANGED}};
    for (const auto& end : ends) {
        std::unique_ptr<CaptureStream> stream = RunFinder();
        ASSERT_TRUE(stream);
        IMFSample* sample = ContiguousRgb32(16);
        // A good frame comes first, so the copy fails because of the ending and not for want of a
        // frame.
        ASSERT_TRUE(mf.Deliver(sample));
        // The ending answer carries a sample too, which must not be taken as a frame.
        ASSERT_TRUE(mf.Deliver(sample, end.status, end.flags));
        sample->Release();
        bool ok = true;
        Copy(*stream, ok);
        EXPECT_FALSE(ok) << end.flags;
        EXPECT_EQ(mf.record().pendingReads, 0) << end.flags;  // nothing more asked
    }
}

TEST_F(MfScripted, ConnectFailsWithoutAReaderAndOpenWithoutTheDevice) {
    mf.AddDevice(kFinderLink, {Mjpg(4, 2, 30, 1)});
    EXPECT_EQ(backend.Open(VideoInput{0, "", "", "\\\\?\\usb#elsewhere#1&2#{x}"}), nullptr);
    // Open does not need the reader, so it still succeeds. Connect is where the failure shows, and
    // Run is then refused as well. RunFinder would hide this by returning null.
    mf.readerFails = true;
    std::unique_ptr<CaptureStream> stream = OpenFinder();
    ASSERT_TRUE(stream);
    std::int32_t w = 0, h = 0, sample = 0;
    EXPECT_FALSE(stream->Connect(w, h, sample));
    EXPECT_FALSE(stream->Run([] {}));
}

TEST_F(MfScripted, PropertiesInManualModeOnTheRunningSourceOrAFreshOne) {
    mf.AddDevice(kFinderLink, {Mjpg(4, 2, 30, 1)});
    const VideoInput finder{0, "", "", kFinderPath};
    EXPECT_TRUE(backend.SetProperty(finder, CameraProperty::Exposure, 120));
    ScriptedMediaFoundation::Record r = mf.record();
    EXPECT_EQ(r.activations, 1);
    EXPECT_EQ(r.objectShutdowns, 1);  // the source activated for the call is shut down

    // The stream activates the source a second time. The two property calls that follow must use
    // that running source, so the counts stay at 2 activations and 1 shutdown.
    std::unique_ptr<CaptureStream> stream = RunFinder();
    ASSERT_TRUE(stream);
    EXPECT_TRUE(backend.SetProperty(finder, CameraProperty::Gain, 7));
    EXPECT_TRUE(backend.SetProperty(finder, CameraProperty::WhiteBalance, 4600));
    r = mf.record();
    EXPECT_EQ(r.activations, 2);  // the stream's own, no other
    EXPECT_EQ(r.objectShutdowns, 1);
    // Records stand in the order of the calls, the one made before the stream was opened first.
    ASSERT_EQ(r.properties.size(), 3u);
    EXPECT_TRUE(r.properties[0].cameraControl);
    EXPECT_EQ(r.properties[0].property, 6);
    EXPECT_EQ(r.properties[0].value, 120);
    EXPECT_EQ(r.properties[0].flags, CameraControl_Flags_Manual);
    EXPECT_FALSE(r.properties[1].cameraControl);
    EXPECT_EQ(r.properties[1].property, VideoProcAmp_Gain);
    EXPECT_EQ(r.properties[2].property, VideoProcAmp_WhiteBalance);
    EXPECT_EQ(r.properties[2].value, 4600);
    EXPECT_EQ(r.properties[2].flags, VideoProcAmp_Flags_Manual);
    EXPECT_FALSE(backend.SetProperty(VideoInput{0, "", "", "elsewhere"}, CameraProperty::Gain, 1));
}

TEST_F(MfScripted, TheLiveFinderCameraStartsAndReadsFrames) {
    // The other camera is listed first, so taking the first device instead of the one behind hub
    // "ABC" would pick the wrong one.
    mf.AddDevice(kOtherLink, {Mjpg(4, 2, 30, 1)});
    mf.AddDevice(kFinderLink, {Mjpg(4, 2, 30, 1)});
    // Declared before the camera, so the camera is destroyed while this backend is still
    // installed.
    ScopedCameraBackend installed(backend);
    QorCamera camera;
    camera.SetCameraIds("ABC", "");
    camera.SetCaptureSettings(4, 2, 30, 0);
    // The system's work queue: the first frame once the reader asks.
    std::thread queue([this] {
        // Deliver is tried again until a read is pending, because this thread may run before Start
        // has asked for one. The limit of five seconds lets the join below return even when Start
        // fails early.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        IMFSample* sample = ContiguousRgb32(16);
        while (!mf.Deliver(sample) && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        sample->Release();
    });
    const bool started = camera.Start();
    // Joined before the assertion, which may leave the test: destroying a thread that is still
    // joinable ends the program.
    queue.join();
    ASSERT_TRUE(started);
    EXPECT_EQ(camera.FrameCounter(), 1);
    std::vector<std::uint32_t> frame(8);
    // In bytes: eight pixels of four bytes each.
    std::int32_t capacity = 32;
    CameraFrame record;
    ASSERT_TRUE(camera.ReadFrame(capacity, frame.data(), record));
    EXPECT_EQ(frame, kDelivered);
    EXPECT_EQ(record.counter, 1);
    camera.Stop();
    EXPECT_EQ(mf.record().flushes, 1);
}

}  // namespace

#endif
