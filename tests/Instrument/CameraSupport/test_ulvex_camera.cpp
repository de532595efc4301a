// The Ulvex camera support over a simulated Ulvex: the window or circle
// chosen between the area and the instrument's target mask, the window's
// dashed mark, the white balance read for the camera, the worker only in
// trigger mode 1, and the operations refused at once.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <memory>
#include <string>
#include <thread>

#include "Instrument/Ulvex/QorCameraSupportUlvex.h"
#include "Instrument/DeviceFactory.h"
#include "Instrument/Halvo/HalvoFixtures.h"
#include "support/ExceptionCode.h"
#include "support/TestHelpers.h"

namespace velto::test {
namespace ulvex_camera {

using UlvexCamera = QorCameraSupportUlvex<UlvexDevice>;
// Differs from both mask colours, 0 and 0x011111, and from the white of the marker, so an
// untouched pixel can be told from a masked or drawn one.
constexpr std::int32_t kGrey = 0x00808080;

class UlvexCameraOffline : public OfflineDeviceTest<UlvexCamera> {
protected:
    // The instrument's target-mask value of an interface area code.
    void Target(int area) {
        // Indexed by the area code: area 0 is written as "2", area 1 as "3". A negative area
        // writes "4", which stands for none of the four; codes above 3 would run past the table.
        const char* values[] = {"2", "3", "0", "1"};  // areas 0..3
        Key("STS_11_TargetMask") = area < 0 ? "4" : values[area];
    }
    std::unique_ptr<VeltoFinderImage> GreyImage() {
        auto image = std::make_unique<VeltoFinderImage>();
        image->width = image->height = 480;
        std::fill(image->data, image->data + 480 * 480, kGrey);
        return image;
    }
    static std::int32_t At(const VeltoFinderImage& image, int x, int y) { return image.data[y * 480 + x]; }
};

TEST_F(UlvexCameraOffline, AreaOneWithTargetMaskZeroTakesTheCircleOfAreaZero) {
    Target(0);
    auto image = GreyImage();
    dev.MaskOutsideArea(1, *image);
    // 45 and 50 pixels from the centre lie on either side of the radius 47.
    EXPECT_EQ(At(*image, 240 + 45, 240), kGrey) << "inside radius 47";
    EXPECT_EQ(At(*image, 240 + 50, 240), 0x011111) << "outside radius 47";
    // Row 275 is inside the circle but below the window, which ends at row 260, so grey here
    // proves that the circle was used.
    EXPECT_EQ(At(*image, 240, 240 + 35), kGrey) << "not the window";
}

TEST_F(UlvexCameraOffline, TargetMaskOneWithAreaFourTakesTheWindow) {
    Target(1);
    auto image = GreyImage();
    dev.MaskOutsideArea(4, *image);
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 480; ++x) {
            // The window is 63 x 41 pixels around the centre: 240 - 31 to 240 + 31 across and 240
            // - 20 to 240 + 20 down. Outside it pixels become 0, not the 0x011111 of the circle.
            const bool kept = x >= 209 && x <= 271 && y >= 220 && y <= 260;
            ASSERT_EQ(At(*image, x, y), kept ? kGrey : 0) << x << "," << y;
        }
}

TEST_F(UlvexCameraOffline, TheAreaMarkerIsARectangleForAreaOneAndTheRingOtherwise) {
    auto image = GreyImage();
    dev.DrawAreaMarker(1, *image);
    EXPECT_EQ(At(*image, 240 - 26, 240 - 15), 0xFFFFFF) << "the frame's top left corner";
    EXPECT_EQ(At(*image, 240, 240), kGrey);
    image = GreyImage();
    dev.DrawAreaMarker(0, *image);
    int changed = 0;
    // Counts changed pixels instead of probing the ring at fixed places; the corner check after it
    // rules out the rectangle.
    for (int i = 0; i < 480 * 480; ++i) changed += image->data[i] != kGrey;
    EXPECT_GT(changed, 0);
    EXPECT_EQ(At(*image, 240 - 26, 240 - 15), kGrey) << "no frame for area 0";
}

TEST_F(UlvexCameraOffline, TheConnectSetsTheGeometryDetectionModeOneAndTheUlvexRadii) {
    EXPECT_EQ(dev.State().detectionMode, 1);
    EXPECT_EQ(dev.Imaging().Centre(), (ImagePoint{240, 240}));
    EXPECT_EQ(dev.Imaging().AreaRadii().at(0), 47);
    EXPECT_EQ(dev.Imaging().AreaRadii().at(2), 138);
    EXPECT_EQ(dev.Imaging().MarkerRadii().at(3), 84);
}

TEST_F(UlvexCameraOffline, TheWhiteBalanceIsReadForTheCameraAndSetThrough) {
    dev.ReadCameraWhiteBalance();
    EXPECT_TRUE(dev.State().whiteBalanceValid);
    ASSERT_EQ(CodeOf([&] { dev.SetCameraWhiteBalance(1234); }), 0);
    EXPECT_EQ(dev.State().whiteBalance, 1234);
    // Reads from the simulated instrument again: had the setter changed only the camera's own
    // state, this would bring back the model's old value.
    dev.ReadCameraWhiteBalance();
    EXPECT_EQ(dev.State().whiteBalance, 1234) << "read back from the instrument";
    EXPECT_EQ(CodeOf([&] { dev.SetCameraGain(10); }), VELTO_ERROR_NOT_SUPPORTED);
    // A refused gain must not leave a gain marked as valid in the state.
    EXPECT_FALSE(dev.State().gainValid);
}

// (What the model lacks, the gloss calibration and the UV setting, the
// export frame refuses at once whatever the motor does: RefusalGuards.)
TEST_F(UlvexCameraOffline, TheUvFilterIsGuardedByTheMotor) {
    Key("STS_10_Motor_Control_Area") = "1";
    EXPECT_EQ(CodeOf([&] { dev.SetUvFilter(0); }), VELTO_ERROR_MECHANISM_BUSY) << "the template's guard";
}

// Counts the trigger questions the worker asks (not the test thread's).
class ProbedUlvex : public UlvexCamera {
public:
    ProbedUlvex() : UlvexCamera(0, ConnectInfo{}, nullptr) {
        OfflineMode = true;
        BuildOfflineMap();
    }
    // Runs on whichever thread asks. Calls from the constructing thread are left out, and the
    // answer is always no, so the worker keeps asking and never starts a measurement.
    bool IsTriggerRequested() override {
        if (std::this_thread::get_id() != owner_) {
            workers.Report();
            ++questions;
        }
        return false;
    }
    std::atomic<int> questions{0};
    ThreadEnds workers;

private:
    // Taken during construction, so the object has to be built on the test's own thread for the
    // comparison to work.
    std::thread::id owner_ = std::this_thread::get_id();
};

TEST(UlvexCameraWorker, RunsOnlyBetweenTriggerModeOneAndAnotherMode) {
    using namespace std::chrono_literals;
    ProbedUlvex ulvex;
    ulvex.Connect();
    // More than two ticks, enough for a worker started by the connect to show itself.
    std::this_thread::sleep_for(250ms);
    EXPECT_EQ(ulvex.questions.load(), 0) << "the connect starts no worker";
    ASSERT_EQ(CodeOf([&] { ulvex.SetTriggerMode(1); }), 0);
    EXPECT_TRUE(velto::test::WaitUntil([&] { return ulvex.questions.load() >= 2; }, 5s))
        << ulvex.questions.load() << " questions";
    // Also needed before the object goes out of scope: a worker still ticking then could call the
    // overridden question on a half-destroyed object.
    ASSERT_EQ(CodeOf([&] { ulvex.SetTriggerMode(0); }), 0);
    // One thread asked all the questions, and it has ended by the time the mode change returns.
    EXPECT_EQ(ulvex.workers.Reported(), 1);
    EXPECT_EQ(ulvex.workers.Running(), 0) << "stopped and joined";
}

TEST(UlvexCameraRow, TheUlvexProductMakesTheUlvexCameraSupport) {
    DeviceClassRow row{};
    ASSERT_TRUE(FindDeviceClass("Ulvex", 3, &row));
    auto made = row.make(0, ConnectInfo{}, nullptr);
    // The row's make returns a pointer to a base class, so the cast is what shows that the
    // concrete class is the Ulvex one.
    EXPECT_NE(std::dynamic_pointer_cast<UlvexCamera>(made), nullptr);
}

}  // namespace ulvex_camera
}  // namespace velto::test
