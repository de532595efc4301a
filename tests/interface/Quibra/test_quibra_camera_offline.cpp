// A simulated Quibra inside its camera support, through the exported
// functions: the finder image with the Rilko area radii over the Quibra area
// codes, the marking view of the Quibra positions (three areas), the
// automatic area that only switches the detect mask, and the guards of a
// moving motor in front of the Quibra operations.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "interface/HalvoApiFixture.h"

namespace velto::test {
namespace {

constexpr std::uint32_t kRed = 0x00FF0000;
constexpr std::uint32_t kOutside = 0x011111;

std::uint32_t Pixel(const VeltoFinderImage& image, int x, int y) {
    return static_cast<std::uint32_t>(image.data[y * image.width + x]);
}

class QuibraCameraApiTest : public HalvoApiTest {
protected:
    QuibraCameraApiTest() : HalvoApiTest("Quibra_1") {}
    // A zeroed record (on the heap).
    static std::unique_ptr<VeltoFinderImage> Record() { return std::make_unique<VeltoFinderImage>(); }
    std::unique_ptr<VeltoFinderImage> FinderImage() {
        auto image = Record();
        EXPECT_EQ(VeltoSDK_GetFinderImage(no, image.get()), VELTO_RET_OK);
        return image;
    }
};

TEST_F(QuibraCameraApiTest, FinderImageMasksTheAreaWithTheRilkoRadii) {
    ASSERT_EQ(VeltoSDK_SetFinderEnable(no, 1), VELTO_RET_OK);
    struct Case {
        int area;
        int inside, outside;  // distances from the centre
    };
    // Areas 0, 1, 2 (codes 1, 2, 0): radii 51, 32, 145.
    const Case cases[] = {{2, 120, 146}, {0, 45, 52}, {1, 28, 33}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.area);
        ASSERT_EQ(VeltoSDK_SetMeasurementArea(no, c.area), VELTO_RET_OK);
        const auto image = FinderImage();
        ASSERT_EQ(image->width, 480);
        EXPECT_EQ(Pixel(*image, 240 + c.outside, 240), kOutside);
        EXPECT_NE(Pixel(*image, 240 + c.inside, 240), kOutside);
    }
}

TEST_F(QuibraCameraApiTest, MarkingViewShowsTheThreeQuibraPositions) {
    ASSERT_EQ(VeltoSDK_SetFinderEnable(no, 1), VELTO_RET_OK);
    auto view = Record();
    ASSERT_EQ(VeltoSDK_GetFinderImageDependingOnParam(no, 0x10000, view.get()), VELTO_RET_OK);
    // The default map: (250, 430), (45, 245), (250, 65); the unused slot
    // (0, 0) is not marked.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{250, 430}, {45, 245}, {250, 65}}) {
        EXPECT_EQ(Pixel(*view, x + 1, y), kRed) << x << "," << y;
        EXPECT_EQ(Pixel(*view, x, y - 1), kRed) << x << "," << y;
    }
    EXPECT_NE(Pixel(*view, 446, 245), kRed) << "no fourth position";
}

TEST_F(QuibraCameraApiTest, AutomaticAreaOnlySwitchesTheDetectMask) {
    SetMapValue("MCN_24_MeasCondDetectMask", "0");
    ASSERT_EQ(VeltoSDK_SetFinderEnable(no, 1), VELTO_RET_OK);
    const auto before = Map();
    ASSERT_EQ(VeltoSDK_SetMeasurementArea(no, 10), VELTO_RET_OK);
    auto after = Map();
    EXPECT_EQ(after["MCN_24_MeasCondDetectMask"], "1");
    after["MCN_24_MeasCondDetectMask"] = before.at("MCN_24_MeasCondDetectMask");
    EXPECT_EQ(after, before) << "only the detect mask changes";
    int32_t area = -1;
    ASSERT_EQ(VeltoSDK_GetMeasurementArea(no, &area), VELTO_RET_OK);
    EXPECT_EQ(area, 10);
    // Another area switches detection off first, then sets the area.
    ASSERT_EQ(VeltoSDK_SetMeasurementArea(no, 1), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MCN_24_MeasCondDetectMask"), "0");
    EXPECT_EQ(MapValue("MCN_2_MeasCondArea"), "2");
    ASSERT_EQ(VeltoSDK_GetMeasurementArea(no, &area), VELTO_RET_OK);
    EXPECT_EQ(area, 1);
}

TEST_F(QuibraCameraApiTest, AMovingMotorRefusesConditionsCalibrationsAndTheLampCheck) {
    SetMapValue("STS_10_Motor_Control_Area", "1");
    int r = 0;
    EXPECT_EQ(VeltoSDK_SetMeasurementArea(no, 0), VELTO_RET_MECHANISM_BUSY);
    EXPECT_EQ(VeltoSDK_SetSpecularComponent(no, 1), VELTO_RET_MECHANISM_BUSY);
    EXPECT_EQ(VeltoSDK_PerformZeroCalibration(no), VELTO_RET_MECHANISM_BUSY);
    EXPECT_EQ(VeltoSDK_PerformWhiteCalibration(no), VELTO_RET_MECHANISM_BUSY);
    EXPECT_EQ(VeltoSDK_CheckLampIntensity(no, &r, &r, &r), VELTO_RET_MECHANISM_BUSY);
    EXPECT_EQ(MapValue("MCN_2_MeasCondArea"), "0") << "nothing was sent";
    SetMapValue("STS_10_Motor_Control_Area", "0");
    EXPECT_EQ(VeltoSDK_SetSpecularComponent(no, 1), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_PerformZeroCalibration(no), VELTO_RET_OK);
}

}  // namespace
}  // namespace velto::test
