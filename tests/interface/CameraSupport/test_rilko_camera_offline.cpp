// A simulated Rilko with its finder camera, through the exported functions:
// the finder switch, the finder image with its area overlays, the
// measurement image, the adjustment views, the corner search (and a failed
// one on the Pavor, which does not correct its images), and the guarded
// measurement and area with the detect-mask setting.
//
// The synthetic camera draws a grey field whose shade advances by 7 with
// every picture, and red lines on every 80th column and row of its frame;
// the finder image is the frame's rows 80 to 559, so columns and rows 0,
// 80, 160 ... of the image are red.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "interface/HalvoApiFixture.h"
#include "support/ParamNames.h"

namespace velto::test {
namespace {

constexpr std::uint32_t kRed = 0x00FF0000;
constexpr std::uint32_t kOutside = 0x011111;
constexpr std::uint32_t kRingDark = 0x111111;

std::uint32_t Pixel(const VeltoFinderImage& image, int x, int y) {
    return static_cast<std::uint32_t>(image.data[y * image.width + x]);
}
std::uint32_t Grey(std::uint32_t shade) { return shade | shade << 8 | shade << 16; }

class RilkoCameraApiTest : public HalvoApiTest {
protected:
    explicit RilkoCameraApiTest(std::string port = "Rilko_1") : HalvoApiTest(std::move(port)) {}
    // A zeroed record (1,228,808 bytes, on the heap).
    static std::unique_ptr<VeltoFinderImage> Record() { return std::make_unique<VeltoFinderImage>(); }
    std::unique_ptr<VeltoFinderImage> View(int flags, int expected = VELTO_RET_OK) {
        auto image = Record();
        EXPECT_EQ(VeltoSDK_GetFinderImageDependingOnParam(no, flags, image.get()), expected) << std::hex << flags;
        return image;
    }
    // The grey shade of a fresh plain picture.
    std::uint32_t Shade() {
        const auto image = View(0);
        return Pixel(*image, 1, 1) & 0xFF;
    }
    // Pictures taken until the next one's shade lies in [low, low + 7).
    void NextShadeFrom(std::uint32_t low) {
        while (((Shade() + 7 - low) & 0xFF) >= 7) {
        }
    }
    // Where a fresh finder image of the view flags is red.
    std::vector<bool> RedLines(int flags) {
        const auto image = View(flags);
        std::vector<bool> red(480 * 480);
        for (int i = 0; i < 480 * 480; ++i) red[i] = static_cast<std::uint32_t>(image->data[i]) == kRed;
        return red;
    }
};

TEST_F(RilkoCameraApiTest, FinderSwitchOpensOneCameraAndRefusesOtherValues) {
    const auto before = Map();
    for (int value : {2, -1}) EXPECT_EQ(VeltoSDK_SetFinderEnable(no, value), VELTO_RET_BAD_PARAM) << value;
    EXPECT_EQ(Map(), before) << "a refused value writes nothing";
    EXPECT_EQ(VeltoSDK_GetFinderImage(no, Record().get()), VELTO_RET_CAMERA_ERROR) << "the finder is off";

    ASSERT_EQ(VeltoSDK_SetFinderEnable(no, 1), VELTO_RET_OK);
    EXPECT_EQ(MapValue("CAI_3_CameraPower"), "1");
    const std::uint32_t shade = Shade();
    ASSERT_EQ(VeltoSDK_SetFinderEnable(no, 1), VELTO_RET_OK);
    EXPECT_EQ(Shade(), (shade + 7) & 0xFF) << "the second switch grabs no warm-up picture";

    SetMapValue("MCN_24_MeasCondDetectMask", "1");
    ASSERT_EQ(VeltoSDK_SetFinderEnable(no, 0), VELTO_RET_OK);
    EXPECT_EQ(MapValue("CAI_3_CameraPower"), "0");
    EXPECT_EQ(MapValue("MCN_24_MeasCondDetectMask"), "0") << "the automatic area needs the camera";
    EXPECT_EQ(VeltoSDK_GetFinderImage(no, Record().get()), VELTO_RET_CAMERA_ERROR);
}

TEST_F(RilkoCameraApiTest, FinderImageCarriesTheAreaMaskAndRing) {
    ASSERT_EQ(MapValue("MCN_2_MeasCondArea"), "0") << "instrument code 0: area 2";
    ASSERT_EQ(VeltoSDK_SetFinderEnable(no, 1), VELTO_RET_OK);
    auto image = Record();
    for (int i = 480 * 480; i < 640 * 480; ++i) image->data[i] = -1;
    ASSERT_EQ(VeltoSDK_GetFinderImage(no, image.get()), VELTO_RET_OK);
    ASSERT_EQ(image->width, 480);
    ASSERT_EQ(image->height, 480);
    EXPECT_EQ(Pixel(*image, 0, 0), kOutside);
    EXPECT_EQ(Pixel(*image, 240 + 146, 240), kOutside) << "146 from the centre";
    EXPECT_NE(Pixel(*image, 240 + 120, 240), kOutside) << "inside the area";
    // The ring one pixel outside the marker radius 125, dark first.
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{366, 240}, {114, 240}, {240, 366}, {240, 114}}) {
        EXPECT_EQ(Pixel(*image, x, y), kRingDark) << x << "," << y;
    }
    int past = 0;
    for (int i = 480 * 480; i < 640 * 480; ++i) past += image->data[i] != 0;
    EXPECT_EQ(past, 0) << "the record's pixels past the image are cleared";

    const auto plain = View(0);
    EXPECT_EQ(Pixel(*plain, 0, 0), kRed);
    EXPECT_EQ(Pixel(*plain, 80, 7), kRed);
    EXPECT_EQ(Pixel(*plain, 1, 1), Grey(Pixel(*plain, 1, 1) & 0xFF));
    EXPECT_NE(Pixel(*plain, 1, 1), kRed);
}

TEST_F(RilkoCameraApiTest, MeasurementImageOnlyAfterAMeasurement) {
    ASSERT_EQ(VeltoSDK_SetFinderEnable(no, 1), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_GetMeasurementImage(no, Record().get()), VELTO_RET_NO_DATA);
    ASSERT_EQ(VeltoSDK_PerformMeasurement(no), VELTO_RET_OK);
    auto image = Record();
    ASSERT_EQ(VeltoSDK_GetMeasurementImage(no, image.get()), VELTO_RET_OK);
    EXPECT_EQ(image->width, 480);
    EXPECT_EQ(Pixel(*image, 0, 0), kOutside);
}

TEST_F(RilkoCameraApiTest, OverlayViewsNeedNoCameraAndWinOverTheCaptureViews) {
    // The finder is off.
    const auto mask = View(0x1000 | 0x2);
    ASSERT_EQ(mask->width, 480);
    ASSERT_EQ(mask->height, 480);
    EXPECT_EQ(Pixel(*mask, 0, 0), kOutside);
    EXPECT_EQ(Pixel(*mask, 366, 240), 0u) << "no ring without 0x4";
    EXPECT_EQ(Pixel(*mask, 240, 240), 0u);
    const auto ring = View(0x2000 | 0x4);
    EXPECT_EQ(Pixel(*ring, 366, 240), kRingDark);
    EXPECT_EQ(Pixel(*ring, 0, 0), 0u);
    View(0x1000 | 0x10000);
    View(0x10000, VELTO_RET_CAMERA_ERROR);
    View(0x40000, VELTO_RET_CAMERA_ERROR);
    EXPECT_EQ(VeltoSDK_GetFinderImageDependingOnParam(no, 0x1000, nullptr), VELTO_RET_BAD_PARAM);
}

TEST_F(RilkoCameraApiTest, MarkingViewMarksEveryPositionWithBothCoordinates) {
    ASSERT_EQ(VeltoSDK_SetFinderEnable(no, 1), VELTO_RET_OK);
    // The default positions: (250, 430), (45, 245), (250, 65), (445, 245).
    auto view = View(0x10000);
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{250, 430}, {45, 245}, {250, 65}, {445, 245}}) {
        EXPECT_EQ(Pixel(*view, x + 1, y), kRed) << x << "," << y;
        EXPECT_EQ(Pixel(*view, x, y - 1), kRed) << x << "," << y;
        EXPECT_NE(Pixel(*view, x, y), kRed) << "the point itself is left";
    }
    ASSERT_EQ(VeltoSDK_SetFinderEnable(no, 0), VELTO_RET_OK);
    SetMapValue("CAI_6_MaskMarkingPosX", "250@0@250@45");  // area 3 at column 0
    SetMapValue("CAI_6_MaskMarkingPosY", "65@300@430@245");
    ASSERT_EQ(VeltoSDK_SetFinderEnable(no, 1), VELTO_RET_OK);
    view = View(0x10000);
    EXPECT_EQ(Pixel(*view, 251, 430), kRed);
    EXPECT_NE(Pixel(*view, 1, 300), kRed) << "a position with x 0 is not marked";
}

TEST_F(RilkoCameraApiTest, CornerViewMarksOnlyCornersAboveZero) {
    ASSERT_EQ(VeltoSDK_SetFinderEnable(no, 1), VELTO_RET_OK);
    SetMapValue("CAI_7_ImageCorrectionPosX", "100@0@100@380");
    SetMapValue("CAI_7_ImageCorrectionPosY", "100@100@0@380");
    const auto view = View(0x20000);
    EXPECT_EQ(Pixel(*view, 101, 100), kRed);
    EXPECT_EQ(Pixel(*view, 381, 380), kRed);
    EXPECT_NE(Pixel(*view, 1, 100), kRed) << "x 0";
    EXPECT_NE(Pixel(*view, 100, 1), kRed) << "y 0";
}

TEST_F(RilkoCameraApiTest, PointerViewMovesAMarkBelowOneToOne) {
    ASSERT_EQ(VeltoSDK_SetFinderEnable(no, 1), VELTO_RET_OK);
    for (int round = 0; round < 2; ++round) {
        const auto view = View(0x40000);
        ASSERT_EQ(view->width, 480);
        EXPECT_EQ(Pixel(*view, 2, 1), kRed) << round;
        EXPECT_EQ(Pixel(*view, 1, 2), kRed) << round;
    }
}

// The corner search finds a square around the red lines' crossing at the
// centre of a bright picture, and nothing in a dark one.
TEST_F(RilkoCameraApiTest, CornerSearchOnTheSyntheticPicture) {
    ASSERT_EQ(VeltoSDK_SetFinderEnable(no, 1), VELTO_RET_OK);
    // The finder image is corrected with the instrument's corners; the red
    // lines show where.
    auto redLines = [&] {
        auto image = Record();
        EXPECT_EQ(VeltoSDK_GetFinderImage(no, image.get()), VELTO_RET_OK);
        std::vector<bool> red(480 * 480);
        for (int i = 0; i < 480 * 480; ++i) red[i] = static_cast<std::uint32_t>(image->data[i]) == kRed;
        return red;
    };
    NextShadeFrom(0);
    const auto before = redLines();
    NextShadeFrom(0);
    EXPECT_EQ(VeltoSDK_ExtractCorrectionCornerPosition(no), VELTO_RET_CORNER_EXTRACTION_FAILED);
    NextShadeFrom(0);
    EXPECT_EQ(redLines(), before) << "the instrument's corners are back in the correction";
    EXPECT_EQ(MapValue("CAI_7_ImageCorrectionPosX"), "100@380@100@380");

    NextShadeFrom(150);
    ASSERT_EQ(VeltoSDK_ExtractCorrectionCornerPosition(no), VELTO_RET_OK);
    const std::string x = MapValue("CAI_7_ImageCorrectionPosX");
    EXPECT_NE(x, "100@380@100@380") << "the corners found are stored";
    VeltoGroup gx{}, gy{};
    ASSERT_EQ(VeltoSDK_GetCorrectionCornerPosition(no, &gx, &gy), VELTO_RET_OK);
    EXPECT_LT(gx.group[0], gx.group[1]);
    EXPECT_LT(gy.group[0], gy.group[2]);
}

// A failed corner search leaves the finder images corrected as before:
// with the instrument's corners on the models that correct their images,
// not at all on the Pavor, which holds corners but never corrects (the
// correction bit then changes nothing).
struct CornerSearchCase {
    const char* name;  // the port
    bool corrects;
};
void PrintTo(const CornerSearchCase& c, std::ostream* os) { *os << c.name; }

class FailedCornerSearch : public RilkoCameraApiTest, public ::testing::WithParamInterface<CornerSearchCase> {
protected:
    FailedCornerSearch() : RilkoCameraApiTest(GetParam().name) {}
};

TEST_P(FailedCornerSearch, LeavesTheImagesCorrectedAsBefore) {
    // The Rilko's default corners, stored before the camera starts.
    const VeltoGroup x{{100, 380, 100, 380, 0}};
    const VeltoGroup y{{100, 100, 380, 380, 0}};
    ASSERT_EQ(VeltoSDK_SetCorrectionCornerPosition(no, &x, &y), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetFinderEnable(no, 1), VELTO_RET_OK);
    const auto shifted = RedLines(0x1);
    const auto corrected = RedLines(0x1 | 0x8);
    ASSERT_EQ(corrected != shifted, GetParam().corrects);

    NextShadeFrom(0);
    ASSERT_EQ(VeltoSDK_ExtractCorrectionCornerPosition(no), VELTO_RET_CORNER_EXTRACTION_FAILED);
    EXPECT_TRUE(RedLines(0x1 | 0x8) == corrected) << "the correction bit does what it did before";
    EXPECT_TRUE(RedLines(0x1) == shifted);
}

constexpr CornerSearchCase kCornerSearchCases[] = {{"Rilko_1", true}, {"Pavor_1", false}, {"Pavor_2", false}};
INSTANTIATE_TEST_SUITE_P(Models, FailedCornerSearch, ::testing::ValuesIn(kCornerSearchCases), CaseName{});

// Every other version: the same camera support over the second class,
// which also keeps the camera's exposure time in the instrument.
class Rilko2CameraApiTest : public HalvoApiTest {
protected:
    Rilko2CameraApiTest() : HalvoApiTest("Rilko_2") {}
};

TEST_F(Rilko2CameraApiTest, TheFinderOpensAndTheExposureTimeIsKept) {
    auto image = std::make_unique<VeltoFinderImage>();
    EXPECT_EQ(VeltoSDK_GetFinderImage(no, image.get()), VELTO_RET_CAMERA_ERROR);
    ASSERT_EQ(VeltoSDK_SetFinderEnable(no, 1), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_GetFinderImage(no, image.get()), VELTO_RET_OK);
    EXPECT_EQ(image->width, 480);
    EXPECT_EQ(Pixel(*image, 0, 0), kOutside);
    ASSERT_EQ(VeltoSDK_SetCameraExposureTime(no, 300), VELTO_RET_OK);
    EXPECT_EQ(MapValue("CAI_9_ExposureTime"), "300");
    EXPECT_EQ(VeltoSDK_SetCameraExposureTime(no, 541), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(MapValue("CAI_9_ExposureTime"), "300");
}

TEST_F(RilkoCameraApiTest, TheFirstVersionHasNoExposureTime) {
    ASSERT_EQ(VeltoSDK_SetFinderEnable(no, 1), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_SetCameraExposureTime(no, 300), VELTO_RET_NOT_SUPPORTED);
}

class RilkoDetectMaskApiTest : public RilkoCameraApiTest {
protected:
    void SetUp() override {
        RilkoCameraApiTest::SetUp();
        ASSERT_EQ(VeltoSDK_SetFinderEnable(no, 1), VELTO_RET_OK);
        SetMapValue("MCN_24_MeasCondDetectMask", "1");
    }
};

TEST_F(RilkoDetectMaskApiTest, AMeasurementWithoutAMarkingIsRefusedAtThePoll) {
    ASSERT_EQ(VeltoSDK_PerformMeasurement(no), VELTO_RET_OK);
    int32_t status = -1;
    EXPECT_EQ(VeltoSDK_PollingMeasurement(no, &status), VELTO_RET_DETECTION_FAILED);
    EXPECT_EQ(VeltoSDK_GetMeasurementImage(no, Record().get()), VELTO_RET_NO_DATA) << "nothing started";
}

TEST_F(RilkoDetectMaskApiTest, AMovingMotorRefusesTheMeasurementOnceAndTheUvFilter) {
    SetMapValue("STS_10_Motor_Control_Area", "1");
    ASSERT_EQ(VeltoSDK_PerformMeasurement(no), VELTO_RET_OK);
    int32_t status = -1;
    EXPECT_EQ(VeltoSDK_PollingMeasurement(no, &status), VELTO_RET_MECHANISM_BUSY);
    EXPECT_NE(VeltoSDK_PollingMeasurement(no, &status), VELTO_RET_MECHANISM_BUSY) << "the next poll asks the instrument";
    EXPECT_EQ(VeltoSDK_SetUvFilter(no, 0), VELTO_RET_MECHANISM_BUSY);
    SetMapValue("STS_10_Motor_Control_Area", "0");
    EXPECT_EQ(VeltoSDK_SetUvFilter(no, 0), VELTO_RET_NOT_SUPPORTED);
}

TEST_F(RilkoDetectMaskApiTest, AutomaticAreaOnlySwitchesTheDetectMaskAndReadsTen) {
    SetMapValue("MCN_24_MeasCondDetectMask", "0");
    ASSERT_EQ(VeltoSDK_SetFinderEnable(no, 0), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_SetMeasurementArea(no, 10), VELTO_RET_CAMERA_ERROR) << "the finder is off";
    EXPECT_EQ(MapValue("MCN_24_MeasCondDetectMask"), "0");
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
}

// A program that ends with the finder open on camera models and their
// workers running leaves at once with its own exit code, every time: on
// Windows the process's end stops the workers wherever they are (inside a
// lock, waiting on a camera) before the library's end, which then neither
// waits for what a stopped worker held nor destroys what it waited on.
// One such stop in a few dozen hung the end for ever: the program is run
// twenty times, four camera workers each.
TEST(RilkoCameraExit, AProgramEndingWithTheFinderOpenExitsAtOnce) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    constexpr int kRuns = 20;
    const auto start = std::chrono::steady_clock::now();
    for (int run = 0; run < kRuns; ++run) {
        SCOPED_TRACE("run " + std::to_string(run));
        EXPECT_EXIT(
            {
                VeltoSDK_SetOfflineMode(0, VELTO_OFFLINE);
                for (const char* model : {"Rilko_1", "Rilko_2", "Pavor_1", "Quibra_1"}) {
                    VeltoPortInfo port{};
                    std::strcpy(port.port_name, model);
                    int32_t no = -1;
                    if (VeltoSDK_Connect(&port, &no) != VELTO_RET_OK) std::exit(3);
                    if (VeltoSDK_SetFinderEnable(no, 1) != VELTO_RET_OK) std::exit(4);
                }
                std::exit(0);
            },
            ::testing::ExitedWithCode(0), "");
    }
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5 * kRuns));
}

}  // namespace
}  // namespace velto::test
