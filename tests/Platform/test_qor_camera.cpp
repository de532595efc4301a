/*
 * Drives the live camera class against a scripted backend, and the offline camera, which draws its
 * own pictures, with no backend set up. In the live tests a backend is built before the camera
 * that uses it, frames are pushed in from the test side, and the camera's counter, turned copies
 * and stored frame are compared with what was pushed. Frames are filled with their own pixel
 * indices or with one colour, so a misplaced or mixed pixel shows up by value. Start blocks while
 * it waits for a first frame, so a helper thread has to feed frames during it. The offline tests
 * share one static grey shade, which makes the number and order of captures matter.
 */
#include "Platform/Camera/QorCamera.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <numeric>
#include <thread>

#include "Platform/Camera/QorCameraOffline.h"
#include "support/LogCapture.h"
#include "support/ScriptedCamera.h"

using velto::camera::CameraProperty;
using velto::test::ScriptedCamera;

namespace qor_camera_test {

// Words are laid out as Pixel builds them: blue in the lowest byte, then green, then red, so this
// is the third byte at full value.
constexpr std::uint32_t kRed = 0x00FF0000;
constexpr std::uint32_t kGrey = 0x00404040;

// Read from the steady clock, so a change of the system time can't upset the waits measured with
// it; only differences between two calls mean anything.
std::int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Builds the word from single bytes, so the result does not depend on the host's byte order. x and
// y must lie inside the frame, as nothing checks them. In a frame 480 wide, (1, 560) starts at
// byte (560 * 480 + 1) * 4 = 1075204.
std::uint32_t Pixel(const CameraFrame& frame, std::int32_t x, std::int32_t y) {
    const std::size_t at = (static_cast<std::size_t>(y) * frame.width + x) * 4;
    // A byte is promoted to int before a shift. The top byte is therefore widened to unsigned
    // first, since 0x80 or more moved up by 24 would not fit a signed int.
    return frame.pixels[at] | frame.pixels[at + 1] << 8 | frame.pixels[at + 2] << 16 |
           static_cast<std::uint32_t>(frame.pixels[at + 3]) << 24;
}

// Gives the pixels row by row as stored, so word k is column k % width of row k / width. An empty
// frame never enters the loop, so a width of 0 divides nothing then.
std::vector<std::uint32_t> Words(const CameraFrame& frame) {
    std::vector<std::uint32_t> words(frame.pixels.size() / 4);
    for (std::size_t k = 0; k < words.size(); ++k)
        words[k] = Pixel(frame, static_cast<std::int32_t>(k % frame.width), static_cast<std::int32_t>(k / frame.width));
    return words;
}

// A live camera on a scripted backend whose one input sits behind hub "ABC".
class LiveCamera : public ::testing::Test {
protected:
    void SetUp() override {
        cams.AddInput("USB\\VID_0451&PID_8027\\ABC", "1a2b3c4d", "/dev/scripted0");
        camera.SetCameraIds("ABC", "");
    }

    // Starts with one format of w x h, feeding frames (all `fill`) while
    // Start waits for its first one; `fed` counts the frames delivered.
    bool StartWith(std::int32_t w, std::int32_t h, std::int32_t orientation, std::uint32_t fill = kGrey) {
        // The last value is the time per frame in units of 100 ns: 10,000,000 / 30 gives 333333,
        // which matches the 30 frames per second requested below.
        cams.SetCaps({{true, w, h, 333333}});
        camera.SetCaptureSettings(w, h, 30, orientation);
        std::atomic<bool> started{false};
        fed = 0;
        // Start blocks this thread, so the frame it waits for has to come from another one. The
        // lambda holds references to locals and must be joined before they go out of scope.
        std::thread feeder([&] {
            while (!started.load()) {
                // More than one frame may get in before the loop sees that Start has returned, so
                // tests compare with `fed` and not with 1. Refused frames are not counted.
                if (cams.Streaming() && cams.PushFrame(std::vector<std::uint32_t>(static_cast<std::size_t>(w) * h, fill)))
                    ++fed;
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            }
        });
        const bool ok = camera.Start();
        // Set whether or not Start succeeded, or the join would never return. `fed` is a plain
        // int: the join is what makes the feeder's last count visible to the test.
        started.store(true);
        feeder.join();
        return ok;
    }

    int fed = 0;
    // Declared before the camera, so it is built first and still exists while the camera is
    // destroyed.
    ScriptedCamera cams;
    QorCamera camera;
};

TEST_F(LiveCamera, StartLogsTheFormatResetsTheCounterAndRunsOnce) {
    velto::test::LogCapture log(LOG_INFO);
    ASSERT_TRUE(StartWith(4, 3, 0));
    // The feeder has been joined by now, so no frame can arrive between this read and the
    // comparison.
    const int n = camera.FrameCounter();
    EXPECT_EQ(n, fed);
    EXPECT_FALSE(camera.Start());  // a second start: the first stream keeps running
    EXPECT_EQ(cams.Opens(), 1);
    EXPECT_TRUE(cams.Streaming());
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(cams.PushFrame(std::vector<std::uint32_t>(12, kGrey)));
    EXPECT_EQ(camera.FrameCounter(), n + 2);
    // The counter stands at n + 2 here: a caller that last saw n + 1 has a new frame waiting, one
    // that saw n + 2 has none.
    EXPECT_TRUE(camera.IsNewFrame(n + 1));
    EXPECT_FALSE(camera.IsNewFrame(n + 2));

    camera.Stop();
    EXPECT_FALSE(cams.Streaming());
    EXPECT_EQ(camera.FrameCounter(), n + 2);  // kept until the next start
    ASSERT_TRUE(StartWith(4, 3, 0));
    EXPECT_EQ(camera.FrameCounter(), fed);    // counted from 0 again
    // The sample size is 4 * 3 * 4 = 48 bytes. Two lines for three calls of Start: the refused
    // second start logs no format.
    const std::vector<std::string> lines = log.Lines("width=4, height=3, sample=48");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("[SDK] INFO width=4, height=3, sample=48"), std::string::npos) << lines[0];
}

// `opens` tells how far each start got: 0 means that no device was found to open, 1 that it failed
// at or after the open. An injected fault is used up by one call, so the format cases need two,
// one for the first try and one for the retry at any rate.
TEST_F(LiveCamera, StartFailsWithoutCameraFormatOrConnection) {
    struct Case {
        const char* what;
        std::string hub;
        std::vector<ScriptedCamera::Fault> faults;
        int opens;
    } cases[] = {
        {"no camera behind the hub", "XYZ", {}, 0},
        {"no connection", "ABC", {ScriptedCamera::Fault::Connect}, 1},
        {"format list unreadable twice", "ABC", {ScriptedCamera::Fault::Caps, ScriptedCamera::Fault::Caps}, 1},
        {"format refused twice", "ABC", {ScriptedCamera::Fault::SetFormat, ScriptedCamera::Fault::SetFormat}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new backend for each case keeps the count of opens and the unused faults of one case
        // out of the next.
        ScriptedCamera backend;
        backend.AddInput("USB\\VID_0451&PID_8027\\ABC", "");
        for (ScriptedCamera::Fault f : c.faults) backend.Inject(f);
        QorCamera live;
        live.SetCameraIds(c.hub, "");
        EXPECT_FALSE(live.Start());
        EXPECT_EQ(backend.Opens(), c.opens);
        EXPECT_FALSE(backend.Streaming());
        CameraFrame frame;
        EXPECT_FALSE(live.CaptureFrame(frame));
    }
}

TEST_F(LiveCamera, QuarterTurnOfAFullFrame) {
    ASSERT_TRUE(StartWith(640, 480, 1));
    std::vector<std::uint32_t> frame(640 * 480);
    // Each pixel holds its own index, so a word read back names the place it came from. The
    // largest, 307199, fits in the three colour bytes.
    std::iota(frame.begin(), frame.end(), 0u);
    ASSERT_TRUE(cams.PushFrame(frame));
    CameraFrame record;
    ASSERT_TRUE(camera.CaptureFrame(record));
    EXPECT_EQ(record.width, 480);
    EXPECT_EQ(record.height, 640);
    ASSERT_EQ(record.pixels.size(), 640u * 480 * 4);
    const std::vector<std::uint32_t> words = Words(record);
    // Stored pixel 0 lands in the last column of the last row, and the last stored pixel, 479 *
    // 640 + 639 = 307199, comes first. Output (x, y) is thus stored column 639 - y of row 479 - x.
    EXPECT_EQ(words[639 * 480 + 479], 0u);
    EXPECT_EQ(words[0], 479u * 640 + 639);
    EXPECT_EQ(record.counter, fed + 1);
    EXPECT_GT(record.captureTime, 0);
}

TEST_F(LiveCamera, HalfTurnAndShortCopies) {
    ASSERT_TRUE(StartWith(4, 3, 2));
    std::vector<std::uint32_t> frame(12);
    std::iota(frame.begin(), frame.end(), 0u);
    ASSERT_TRUE(cams.PushFrame(frame));
    CameraFrame record;
    ASSERT_TRUE(camera.CaptureFrame(record));
    EXPECT_EQ(Words(record), (std::vector<std::uint32_t>{11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));

    // A short frame: no turned copy; the record keeps its size and the
    // sample size.
    cams.Inject(ScriptedCamera::Fault::ShortFrame);
    // The capture fails, yet the record is already sized: 4 * 3 * 4 = 48 bytes. A caller has to go
    // by the result, not by whether there are pixels.
    CameraFrame shortRecord;
    EXPECT_FALSE(camera.CaptureFrame(shortRecord));
    EXPECT_EQ(shortRecord.width, 4);
    EXPECT_EQ(shortRecord.pixels.size(), 48u);
    cams.Inject(ScriptedCamera::Fault::Copy);
    EXPECT_FALSE(camera.CaptureFrame(shortRecord));
    // The fault spoiled one copy only; the stream was not harmed and the same frame can be
    // captured again.
    EXPECT_TRUE(camera.CaptureFrame(shortRecord));
}

TEST_F(LiveCamera, UnturnedCopyTakesWholeRowsThatFit) {
    ASSERT_TRUE(StartWith(4, 3, 0));
    std::vector<std::uint32_t> frame(12);
    std::iota(frame.begin(), frame.end(), 0u);
    ASSERT_TRUE(cams.PushFrame(frame));
    std::vector<std::uint32_t> dst(12, 0xEEEEEEEE);
    CameraFrame record;
    // In bytes: the room in `dst` on the way in, the bytes copied on the way out. A row takes 4 *
    // 4 = 16, so 15 holds none, and the call still succeeds with 0.
    std::int32_t capacity = 15;  // below one row
    ASSERT_TRUE(camera.ReadFrame(capacity, dst.data(), record));
    EXPECT_EQ(capacity, 0);
    EXPECT_EQ(dst[0], 0xEEEEEEEEu);
    cams.Inject(ScriptedCamera::Fault::ShortFrame);
    capacity = 48;
    ASSERT_TRUE(camera.ReadFrame(capacity, dst.data(), record));
    // Two whole rows of 16 bytes arrive, words 0 to 7. Word 8 keeps its filler, which shows that
    // nothing is written past the reported size.
    EXPECT_EQ(capacity, 32);
    EXPECT_EQ(dst[7], 7u);
    EXPECT_EQ(dst[8], 0xEEEEEEEEu);
    EXPECT_EQ(record.counter, fed + 1);
}

TEST_F(LiveCamera, PictureRowsKeepTheirPlaceThroughTheTurns) {
    // A 4 x 3 picture whose top row is red, column j carrying j in blue.
    std::vector<std::uint32_t> picture(12, kGrey);
    for (std::uint32_t j = 0; j < 4; ++j) picture[j] = kRed | j;

    ASSERT_TRUE(StartWith(4, 3, 1));
    // PushPicture takes rows from the top down, while PushFrame takes them as the camera stores
    // them, bottom row first. That is why the expected places differ from those in the tests that
    // push indices.
    ASSERT_TRUE(cams.PushPicture(picture));
    CameraFrame turned;
    ASSERT_TRUE(camera.CaptureFrame(turned));
    ASSERT_EQ(turned.width, 3);
    for (std::int32_t y = 0; y < 4; ++y) {
        // The mask drops the blue byte, which carries the column number and so differs from row to
        // row.
        EXPECT_EQ(Pixel(turned, 0, y) & 0xFFFF00, kRed) << y;  // the top row is column 0
        EXPECT_EQ(Pixel(turned, 1, y), kGrey) << y;
    }
    EXPECT_EQ(Pixel(turned, 0, 3), kRed | 0);  // picture column 0 at the bottom
    // A start is refused while a stream runs, so the second orientation needs this stop first.
    camera.Stop();

    ASSERT_TRUE(StartWith(4, 3, 2));
    ASSERT_TRUE(cams.PushPicture(picture));
    CameraFrame upended;
    ASSERT_TRUE(camera.CaptureFrame(upended));
    // The red row stays on top and only its columns are reversed: turning rows stored bottom first
    // by half a turn puts the picture upright but mirrored.
    for (std::int32_t x = 0; x < 4; ++x) EXPECT_EQ(Pixel(upended, x, 0), kRed | (3 - x)) << x;
    EXPECT_EQ(Pixel(upended, 0, 1), kGrey);
}

TEST_F(LiveCamera, NoFrameCountsAfterStop) {
    ASSERT_TRUE(StartWith(4, 3, 0));
    camera.Stop();
    // Stands for a frame callback that arrives after the stop; the counter below must not move.
    cams.CallStaleCallback();
    EXPECT_EQ(camera.FrameCounter(), fed);
    EXPECT_FALSE(cams.PushFrame(std::vector<std::uint32_t>(12, kGrey)));
    // IsNewFrame does not use the count that FrameCounter keeps after a stop. It tests for a
    // difference, not for a larger counter, so 5 counts as new against 0.
    EXPECT_FALSE(camera.IsNewFrame(0));  // no capture: the counter reads 0
    EXPECT_TRUE(camera.IsNewFrame(5));
    CameraFrame record;
    EXPECT_FALSE(camera.CaptureFrame(record));
}

// The camera offers 640 x 480 at 15 frames per second only: the start asks
// again at any rate, and starts although no frame comes.
TEST_F(LiveCamera, FormatRetriedAtAnyRateAndStartedWithoutAFrame) {
    // The first entry has the wrong size and neither of the others runs at 30 frames per second,
    // so the first search finds nothing. The second ignores the rate and takes the first entry of
    // the right size, index 1.
    cams.SetCaps({{true, 320, 240, 333333}, {true, 640, 480, 666666}, {true, 640, 480, 1000000}});
    camera.SetCaptureSettings(640, 480, 30, 0);
    const std::int64_t start = NowMs();
    EXPECT_TRUE(camera.Start());
    const std::int64_t took = NowMs() - start;
    // Start gives a first frame about two seconds, then returns true without one. The upper bound
    // only leaves room for a slow machine.
    EXPECT_GE(took, 1900);
    EXPECT_LT(took, 10000);
    EXPECT_EQ(camera.FrameCounter(), 0);
    EXPECT_EQ(cams.FormatsSet(), std::vector<std::size_t>{1});
}

TEST_F(LiveCamera, StoreAndWaitsWithoutCapture) {
    CameraFrame record;
    EXPECT_FALSE(camera.GetFrame(record));
    const std::int64_t start = NowMs();
    EXPECT_FALSE(camera.UpdateFrame());
    EXPECT_FALSE(camera.WaitFrame(0));
    EXPECT_FALSE(camera.WaitFrame(-1));
    EXPECT_LT(NowMs() - start, 500);  // none of them waits (a wait would be one of seconds)
    EXPECT_FALSE(camera.IsNewFrame(0));
    EXPECT_TRUE(camera.IsNewFrame(5));
}

TEST_F(LiveCamera, UpdatedStoreServesCopies) {
    // The three colour bytes differ, so a swapped byte order would show.
    ASSERT_TRUE(StartWith(4, 3, 0, 0x00123456));
    ASSERT_TRUE(camera.UpdateFrame());
    CameraFrame copy;
    ASSERT_TRUE(camera.GetFrame(copy));
    EXPECT_EQ(Words(copy), std::vector<std::uint32_t>(12, 0x00123456));
    EXPECT_EQ(copy.counter, fed);
    // A failed refresh keeps the last frame.
    cams.Inject(ScriptedCamera::Fault::Copy);
    EXPECT_FALSE(camera.UpdateFrame());
    ASSERT_TRUE(camera.GetFrame(copy));
    EXPECT_EQ(copy.pixels.size(), 48u);
}

// No stream is started here: a property call looks the camera up by its ids and passes on the
// device path found.
TEST_F(LiveCamera, PropertiesFindTheCameraAgain) {
    EXPECT_TRUE(camera.SetExposure(120));
    EXPECT_TRUE(camera.SetGain(7));
    EXPECT_TRUE(camera.SetWhiteBalance(4600));
    const std::vector<ScriptedCamera::PropertyCall> calls = cams.Properties();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].devicePath, "/dev/scripted0");
    EXPECT_EQ(calls[0].property, CameraProperty::Exposure);
    EXPECT_EQ(calls[0].value, 120u);
    EXPECT_EQ(calls[1].property, CameraProperty::Gain);
    EXPECT_EQ(calls[2].property, CameraProperty::WhiteBalance);
    EXPECT_EQ(calls[2].value, 4600u);

    cams.SetPropertyResult(false);
    EXPECT_FALSE(camera.SetGain(1));
    camera.SetCameraIds("XYZ", "");
    EXPECT_FALSE(camera.SetExposure(1));
    // The refused gain still reached the backend and is the fourth call; the exposure for the
    // unknown hub never got that far.
    EXPECT_EQ(cams.Properties().size(), 4u);  // no camera, no call
}

TEST(NullCameraBackend, HasNoCamera) {
    velto::camera::ScopedCameraBackend none(velto::camera::NullCameraBackend());
    QorCamera camera;
    camera.SetCameraIds("ABC", "1a2b3c4d");
    EXPECT_FALSE(camera.Start());
    EXPECT_FALSE(camera.SetExposure(100));
    EXPECT_FALSE(camera.SetWhiteBalance(100));
}

// Frames at about 1 kHz while one thread refreshes, reads and captures and
// another stops the camera: every frame read is one whole frame.  The stop
// comes after 300 ms of reading and once the reader has read its frames,
// however late a loaded machine runs it.
TEST(LiveCameraConcurrency, FramesStayWholeWhileReadAndStopped) {
    ScriptedCamera cams;
    cams.AddInput("USB\\VID_0451&PID_8027\\ABC", "");
    cams.SetCaps({{true, 64, 48, 333333}});
    QorCamera camera;
    camera.SetCameraIds("ABC", "");
    camera.SetCaptureSettings(64, 48, 30, 1);

    std::atomic<bool> done{false};
    // Runs before Start, which needs a frame to come in while it waits. Each frame has a single
    // colour and the next one another, so a copy mixed from two frames can't be uniform.
    std::thread pusher([&] {
        for (std::uint32_t k = 1; !done.load(); ++k) {
            if (!cams.PushFrame(std::vector<std::uint32_t>(64 * 48, k & 0xFFFFFF)))
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            std::this_thread::sleep_for(std::chrono::microseconds(1000));
        }
    });
    ASSERT_TRUE(camera.Start());

    std::atomic<int> whole{0}, torn{0};
    // Compares every byte with the same channel of the first pixel, byte 4 with byte 0, byte 5
    // with byte 1 and so on. The size is checked first, so an empty or cut frame counts as torn.
    auto uniform = [](const CameraFrame& f) {
        if (f.pixels.size() != 64u * 48 * 4) return false;
        for (std::size_t at = 4; at < f.pixels.size(); ++at)
            if (f.pixels[at] != f.pixels[at % 4]) return false;
        return true;
    };
    std::thread reader([&] {
        CameraFrame frame, own;
        // A failed refresh ends the loop only once `done` is set. After the stop each refresh
        // fails, so the reader can't run on.
        while (camera.UpdateFrame() || !done.load()) {
            if (camera.GetFrame(frame)) (uniform(frame) ? whole : torn)++;
            if (camera.CaptureFrame(own)) (uniform(own) ? whole : torn)++;
        }
    });
    std::thread stopper([&] {
        const std::int64_t start = NowMs();
        // Ends after 300 ms with more than 10 whole frames read, or after 10 s in any case; the
        // count checked below then fails instead of the test hanging.
        while ((NowMs() - start < 300 || whole.load() <= 10) && NowMs() - start < 10000)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        camera.Stop();
        // Set after Stop, so that the camera is stopped while frames are still being pushed and
        // read.
        done.store(true);
    });
    stopper.join();
    reader.join();
    pusher.join();
    EXPECT_GT(whole.load(), 10);
    EXPECT_EQ(torn.load(), 0);
    EXPECT_FALSE(cams.Streaming());
}

TEST(SyntheticCamera, Picture) {
    // The shade is static and carries over from any earlier capture in the process, so it is set
    // before pictures are compared.
    QorCameraOffline::SetGreyShade(0);
    QorCameraOffline plain;
    plain.SetCaptureSettings(640, 480, 30, 0);
    QorCameraOffline turned;
    turned.SetCaptureSettings(640, 480, 30, 1);
    turned.SetPointerSpot(true);
    EXPECT_TRUE(plain.Start());
    EXPECT_TRUE(plain.IsNewFrame(0));
    EXPECT_TRUE(plain.WaitFrame(0));

    CameraFrame first;
    first.counter = 17;
    ASSERT_TRUE(plain.CaptureFrame(first));
    EXPECT_EQ(first.counter, 17);  // left as it was
    EXPECT_GT(first.captureTime, 0);
    CameraFrame spot;
    ASSERT_TRUE(turned.CaptureFrame(spot));  // shade 7, shared
    CameraFrame later;
    // Every capture of either camera draws with the current shade and then adds 7. The third to
    // the 38th picture are taken here; the last is drawn with 37 * 7 = 259, mod 256 = 3, and
    // leaves 266 mod 256 = 10.
    for (int n = 3; n <= 38; ++n) ASSERT_TRUE(plain.CaptureFrame(later));
    EXPECT_EQ(QorCameraOffline::GreyShade(), 38 * 7 % 256);

    struct Probe {
        const CameraFrame* frame;
        std::int32_t x, y;
        // Grid lines lie at multiples of 80, so row 560 is red and 561 is background. The spot
        // covers 12 columns and 7 rows to each side of the centre and is drawn over the grid:
        // around (240, 320) that is 228 to 252 by 313 to 327.
        std::uint32_t pixel;
    } probes[] = {
        {&first, 0, 0, kRed}, {&first, 80, 5, kRed}, {&first, 5, 80, kRed}, {&first, 1, 1, 0},
        {&first, 639, 479, 0}, {&first, 320, 240, kRed},
        {&later, 1, 1, 0x030303},  // the 38th picture: shade 7 * 37 mod 256
        {&spot, 1, 1, 0x070707}, {&spot, 1, 560, kRed}, {&spot, 1, 561, 0x070707}, {&spot, 400, 1, kRed},
        {&spot, 228, 313, 0x0001FF00}, {&spot, 252, 327, 0x0001FF00}, {&spot, 240, 320, 0x0001FF00},
        {&spot, 227, 313, 0x070707}, {&spot, 253, 327, 0x070707}, {&spot, 230, 312, 0x070707},
        {&spot, 230, 328, 0x070707},
    };
    EXPECT_EQ(first.width, 640);
    EXPECT_EQ(first.height, 480);
    EXPECT_EQ(spot.width, 480);
    EXPECT_EQ(spot.height, 640);
    EXPECT_EQ(first.pixels.size(), 1228800u);
    EXPECT_EQ(spot.pixels.size(), 1228800u);
    for (const Probe& p : probes) EXPECT_EQ(Pixel(*p.frame, p.x, p.y), p.pixel) << p.x << "," << p.y;

    QorCameraOffline::SetGreyShade(0);
    QorCameraOffline centred;
    centred.SetPointerSpot(true);
    CameraFrame wide;
    ASSERT_TRUE(centred.CaptureFrame(wide));
    // Without capture settings the picture is 640 x 480, so the centre is (320, 240). The spot
    // keeps its 25 x 15 shape in both orientations.
    for (auto [x, y] : {std::pair{308, 233}, {332, 247}, {320, 240}})
        EXPECT_EQ(Pixel(wide, x, y), 0x0001FF00u) << x << "," << y;
    EXPECT_EQ(Pixel(wide, 307, 240), kRed);  // the grid row beside the spot
    EXPECT_EQ(Pixel(wide, 320, 232), kRed);  // the grid column above it
    EXPECT_EQ(Pixel(wide, 333, 247), 0u);
}

TEST(SyntheticCamera, StoreWithoutCapture) {
    QorCameraOffline camera;
    CameraFrame record;
    EXPECT_FALSE(camera.GetFrame(record));
    // The offline camera refreshes its store without a start, unlike the live one, and keeps it
    // through a stop.
    ASSERT_TRUE(camera.UpdateFrame());
    ASSERT_TRUE(camera.GetFrame(record));
    EXPECT_EQ(record.pixels.size(), 1228800u);
    camera.Stop();  // nothing runs
    EXPECT_TRUE(camera.GetFrame(record));
}

// Rows of a 24-bit picture aligned to 4 bytes: 5 pixels make 16 bytes.
TEST(FlipVertical, SwapsAlignedTwentyFourBitRows) {
    QorCamera camera;
    CameraFrame record;
    record.width = 5;
    // Five pixels take 15 bytes, padded to 16. The padding byte carries the row number too, so a
    // flip that left it behind would fail. Only the width is set, not the height; the middle of
    // the three rows stays in place.
    for (std::uint8_t row = 0; row < 3; ++row) record.pixels.insert(record.pixels.end(), 16, row);
    camera.FlipVertical(record);
    std::vector<std::uint8_t> expected;
    for (std::uint8_t row : {2, 1, 0}) expected.insert(expected.end(), 16, row);
    EXPECT_EQ(record.pixels, expected);
}

}  // namespace qor_camera_test
