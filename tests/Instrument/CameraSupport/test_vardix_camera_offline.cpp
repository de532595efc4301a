// The Vardix camera support over a simulated Vardix: images masked to the
// measurement window for every area and without an area marker, the
// pointer mark placed from the instrument's pointer centre, the synthetic
// pointer spot, and the pointer-centre adjustment on the synthetic picture.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "Instrument/Vardix/QorCameraSupportVardix.h"
#include "Instrument/DeviceFactory.h"
#include "Instrument/Halvo/HalvoFixtures.h"
#include "support/ExceptionCode.h"

namespace velto::test {
namespace vardix_camera_offline {

using VardixCamera = QorCameraSupportVardix<VardixDevice>;

class VardixCameraOffline : public OfflineDeviceTest<VardixCamera> {
protected:
    std::unique_ptr<VeltoFinderImage> Finder() {
        auto image = std::make_unique<VeltoFinderImage>();
        EXPECT_EQ(CodeOf([&] { dev.GetFinderImage(image.get()); }), 0);
        return image;
    }
    static std::int32_t At(const VeltoFinderImage& image, int x, int y) { return image.data[y * image.width + x]; }
};

TEST_F(VardixCameraOffline, EveryAreaShowsTheWindowAndNoMarker) {
    ASSERT_EQ(CodeOf([&] { dev.SetFinderEnable(1); }), 0);
    for (const char* code : {"0", "1"}) {  // interface areas 1 and 4
        Key("MCN_2_MeasCondArea") = code;
        auto image = Finder();
        ASSERT_EQ(image->width, 480);
        int kept = 0;
        for (int y = 0; y < 480; ++y)
            for (int x = 0; x < 480; ++x) {
                const bool inside = x >= 209 && x <= 271 && y >= 220 && y <= 260;
                if (!inside) {
                    ASSERT_EQ(At(*image, x, y), 0) << code << ": " << x << "," << y;
                }
                kept += inside && At(*image, x, y) != 0;
            }
        EXPECT_EQ(kept, 63 * 41) << code << ": the window keeps the picture, no marker on it";
    }
}

TEST_F(VardixCameraOffline, ThePointerMarkFollowsTheInstrumentsCentreWhileItsFlagIsSet) {
    Key("DEV_22_PointerMarkPosition") = "230@250";
    ASSERT_EQ(CodeOf([&] { dev.SetFinderEnable(1); }), 0);
    EXPECT_EQ(dev.Imaging().MarkPosition(), (ImagePoint{230, 250})) << "read with the camera settings";
    ASSERT_EQ(CodeOf([&] { dev.SetPointerCenterPosition(245, 235); }), 0);
    EXPECT_EQ(Key("DEV_22_PointerMarkPosition"), "245@235");
    EXPECT_EQ(dev.Imaging().MarkPosition(), (ImagePoint{245, 235})) << "read back after the write";
    // A 25 x 13 frame around the mark, white first.
    ASSERT_EQ(CodeOf([&] { dev.SetPointerEnable(0, 1); }), 0);
    EXPECT_TRUE(dev.Imaging().PointerMarkShown());
    auto image = Finder();
    EXPECT_EQ(At(*image, 245 - 12, 235 - 6), 0xFFFFFF);
    ASSERT_EQ(CodeOf([&] { dev.SetPointerEnable(0, 0); }), 0);
    EXPECT_FALSE(dev.Imaging().PointerMarkShown());
    image = Finder();
    EXPECT_NE(At(*image, 245 - 12, 235 - 6), 0xFFFFFF);
}

TEST_F(VardixCameraOffline, TheAdjustmentFindsTheSyntheticSpotAndRestoresThePointer) {
    Key("DEV_20_PointerLEDStatus") = "1";
    Key("DEV_21_PointerMarkStatus") = "0";
    Key("CAI_7_ImageCorrectionPosX") = "140@339@140@339";
    Key("CAI_7_ImageCorrectionPosY") = "140@140@339@339";
    EXPECT_EQ(CodeOf([&] { dev.AdjustPointerCenterPosition(); }), VELTO_ERROR_CAMERA) << "no camera yet";
    ASSERT_EQ(CodeOf([&] { dev.SetFinderEnable(1); }), 0);
    EXPECT_TRUE(dev.IsPointerOn());
    ASSERT_EQ(CodeOf([&] { dev.AdjustPointerCenterPosition(); }), 0);
    int x = -1, y = -1;
    char at = 0;
    std::istringstream(Key("DEV_22_PointerMarkPosition")) >> x >> at >> y;
    EXPECT_LE(std::abs(x - 240), 1) << Key("DEV_22_PointerMarkPosition");
    EXPECT_LE(std::abs(y - 240), 1) << Key("DEV_22_PointerMarkPosition");
    EXPECT_EQ(dev.Imaging().MarkPosition(), (ImagePoint{x, y}));
    EXPECT_EQ(Key("DEV_20_PointerLEDStatus"), "1");
    EXPECT_EQ(Key("DEV_21_PointerMarkStatus"), "0");
}

TEST_F(VardixCameraOffline, TheRecordsTheDetectedMaskAndTheRefusals) {
    PointerDetectParams detect;
    ASSERT_TRUE(dev.GetPointerDetectParams(detect));
    EXPECT_EQ(detect.yOffset, 0) << "offline";
    EXPECT_EQ(detect.columnStart, 214u);
    RectangleMarkParams mark;
    ASSERT_TRUE(dev.GetPointerMarkParams(mark));
    EXPECT_EQ(mark.width, 25u);
    EXPECT_EQ(mark.height, 13u);
    EXPECT_TRUE(dev.Imaging().AreaRadii().empty()) << "every area is the window";
    Key("STS_11_TargetMask") = "1";
    int32_t area = -1;
    ASSERT_EQ(CodeOf([&] { dev.GetDetectedMask(&area); }), 0);
    EXPECT_EQ(area, 4);
    // No class of the line has a camera gain: the base's answer. (The gloss
    // calibration and the UV setting, which the Rilko classes have, the
    // export frame refuses: RefusalGuards.)
    EXPECT_EQ(CodeOf([&] { dev.SetCameraGain(1); }), VELTO_ERROR_NOT_SUPPORTED);
}

// On the line (127.0.117.x): a pointer centre read back outside the image
// places the mark at the image centre; 480 is kept as read.
class VardixCameraOnline : public ScriptedHalvoTest<> {};

TEST_F(VardixCameraOnline, APointerCentreReadOutsideTheImagePlacesTheMarkAtTheCentre) {
    ASSERT_NO_FATAL_FAILURE(StartTcp(117, 60));
    ScriptConnectAs("Vardix", 1);
    std::shared_ptr<VardixCamera> vardix;
    ASSERT_NO_FATAL_FAILURE(ConnectAs(vardix));
    fake_->OnCommand("DEVS", 22, Fields());
    const struct {
        std::uint16_t x, y;
        ImagePoint mark;
    } cases[] = {{500, 10, {240, 240}}, {480, 250, {480, 250}}, {10, 481, {240, 240}}, {100, 200, {100, 200}}};
    for (const auto& c : cases) {
        fake_->OnCommand("DEVG", 22, Fields().U16(c.x).U16(c.y));
        ASSERT_EQ(CodeOf([&] { vardix->SetPointerCenterPosition(1, 1); }), 0);
        EXPECT_EQ(vardix->Imaging().MarkPosition(), c.mark) << c.x << "," << c.y;
    }
    PointerDetectParams detect;
    ASSERT_TRUE(vardix->GetPointerDetectParams(detect));
    EXPECT_EQ(detect.yOffset, -1) << "online";
    EXPECT_FALSE(vardix->IsPointerOn()) << "online, without asking";
}

TEST(VardixCameraRow, TheVardixProductMakesTheVardixCameraSupport) {
    DeviceClassRow row{};
    ASSERT_TRUE(FindDeviceClass("Vardix", 2, &row));
    EXPECT_NE(std::dynamic_pointer_cast<VardixCamera>(row.make(0, ConnectInfo{}, nullptr)), nullptr);
}

}  // namespace vardix_camera_offline
}  // namespace velto::test
