// The finder images of a simulated camera model: top down, RGB, against the
// bottom-up C record; and a finder loop in one thread beside measurements
// in another on the same instrument.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "VeltoSDK.h"
#include "velto/VeltoChecks.h"
#include "velto/velto.hpp"

namespace {

using velto::test::ExpectError;

// Pixel (x, y) of a top-down image as the C record's 0x00RRGGBB.
std::uint32_t Pixel(const velto::Image& image, int x, int y) {
    const std::uint8_t* p = &image.rgb[(static_cast<std::size_t>(y) * image.width + x) * 3];
    return (std::uint32_t{p[0]} << 16) | (std::uint32_t{p[1]} << 8) | p[2];
}

// Every pixel of the image is the record's of the mirrored row.
void ExpectTopDownOf(const velto::Image& image, const VeltoFinderImage& record) {
    ASSERT_EQ(image.width, record.width);
    ASSERT_EQ(image.height, record.height);
    ASSERT_EQ(image.rgb.size(), static_cast<std::size_t>(image.width) * image.height * 3);
    int mismatches = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x)
            mismatches += Pixel(image, x, y) !=
                          static_cast<std::uint32_t>(record.data[(record.height - 1 - y) * record.width + x]);
    EXPECT_EQ(mismatches, 0);
}

// True when the picture differs from itself turned upside down, so that a
// missing turn would show.
bool UpDownAsymmetric(const velto::Image& image) {
    for (int y = 0; y < image.height / 2; ++y)
        for (int x = 0; x < image.width; ++x)
            if (Pixel(image, x, y) != Pixel(image, x, image.height - 1 - y)) return true;
    return false;
}

class Finder : public ::testing::Test {
protected:
    void SetUp() override {
        rilko.calibrate();
        rilko.set_finder(true);
    }
    velto::Instrument rilko = velto::simulate("Rilko_1");
    std::unique_ptr<VeltoFinderImage> record = std::make_unique<VeltoFinderImage>();
};

TEST_F(Finder, TheMeasurementImageIsTheCRecordTurnedTopDown) {
    ExpectError([&] { return rilko.measurement_image(); }, velto::errc::no_data, "VeltoSDK_GetMeasurementImage");
    try {
        (void)rilko.measurement_image();
    } catch (const velto::Error& e) {
        EXPECT_NE(std::string(e.what()).find("no measurement started since the finder camera was switched on"),
                  std::string::npos)
            << e.what();
    }
    (void)rilko.measure();
    const velto::Image image = rilko.measurement_image();
    ASSERT_EQ(VeltoSDK_GetMeasurementImage(rilko.number(), record.get()), VELTO_RET_OK);
    EXPECT_EQ(image.width, 480);
    EXPECT_EQ(image.height, 480);
    EXPECT_TRUE(UpDownAsymmetric(image));
    ExpectTopDownOf(image, *record);
}

TEST_F(Finder, AFinderImageIsAFreshFrameWhileTheFinderIsOn) {
    const velto::Image image = rilko.finder_image();
    EXPECT_EQ(image.width, 480);
    EXPECT_EQ(image.height, 480);
    EXPECT_EQ(image.rgb.size(), 480u * 480u * 3u);
    // (Each is a fresh frame: the rows' order is checked on the measurement
    // image, which the C function gives again.)

    rilko.set_finder(false);
    ExpectError([&] { return rilko.finder_image(); }, velto::errc::camera_error, "VeltoSDK_GetFinderImage");
    ExpectError([&] { return velto::simulate("Halvo_1").finder_image(); }, velto::errc::not_supported,
                "VeltoSDK_GetFinderImage");
}

// An offset out of the model's range is refused naming that range.
TEST(FinderCenter, AnOffsetOutOfRangeNamesTheModelsRange) {
    struct Case {
        const char* model;
        velto::Offset offset;
        const char* says;
    };
    for (const Case& c : {Case{"Rilko_1", {60, 0}, "each coordinate takes -50 to 50 on Rilko"},
                          Case{"Pavor_1", {0, -16}, "each coordinate takes -15 to 15 on Pavor"},
                          Case{"Brask", {101, 0}, "each coordinate takes -100 to 100 on Brask"}}) {
        SCOPED_TRACE(c.model);
        velto::Instrument instrument = velto::simulate(c.model);
        ExpectError([&] { instrument.set_finder_center(c.offset); }, velto::errc::bad_param,
                    "VeltoSDK_SetFinderCenterPosition");
        try {
            instrument.set_finder_center(c.offset);
        } catch (const velto::Error& e) {
            EXPECT_NE(std::string(e.what()).find(c.says), std::string::npos) << e.what();
        }
        EXPECT_EQ(instrument.finder_center(), velto::Offset{}) << "a refused offset is not stored";
    }
}

// A finder loop beside measurements on one instrument: both go on, each
// call whole. The loop runs until the measurements are done and it has
// taken at least a few frames of its own.
TEST_F(Finder, ConcurrentFinderLoopBesideMeasurements) {
    constexpr int kMeasurements = 20;
    std::atomic<int> frames{0};
    std::atomic<bool> measured{false};
    std::atomic<bool> loopFailed{false};
    std::string loopFailure;  // written before loopFailed, read after the join
    std::thread loop([&] {
        try {
            while (!measured.load() || frames.load() < 5) {
                const velto::Image image = rilko.finder_image();
                if (image.width != 480 || image.height != 480 || image.rgb.size() != 480u * 480u * 3u) {
                    loopFailure = "an image of " + std::to_string(image.width) + " x " + std::to_string(image.height);
                    loopFailed = true;
                    return;
                }
                ++frames;
            }
        } catch (const std::exception& e) {
            loopFailure = e.what();
            loopFailed = true;
        }
    });
    while (frames.load() == 0 && !loopFailed.load()) std::this_thread::yield();
    int complete = 0;
    std::string measureFailure;
    try {
        for (int i = 0; i < kMeasurements && !loopFailed.load(); ++i) {
            const velto::Measurement m = rilko.measure();
            complete += m.has(velto::DataType::sci) && m.spectrum(velto::DataType::sci).size() == 39u && m.gloss().has_value();
        }
    } catch (const std::exception& e) {
        measureFailure = e.what();
    }
    measured = true;
    loop.join();
    EXPECT_EQ(loopFailure, "");
    EXPECT_EQ(measureFailure, "");
    EXPECT_EQ(complete, kMeasurements);
    EXPECT_GE(frames.load(), 5);
}

// The finder-centre offset of the camera models, within each model's range:
// set, read back, and followed by the next finder image; out of range and
// on a model without it, refused.
TEST(Images, TheFinderCentreIsSetReadBackAndBounded) {
    struct Case {
        const char* model;
        int limit;
    };
    for (const Case& c : {Case{"Rilko_1", 50}, Case{"Quibra_2", 50}, Case{"Pavor_1", 15}, Case{"Brask", 100},
                          Case{"Ulvex", 50}, Case{"Vardix", 50}}) {
        SCOPED_TRACE(c.model);
        velto::Instrument instrument = velto::simulate(c.model);
        EXPECT_EQ(instrument.finder_center(), (velto::Offset{0, 0}));
        instrument.set_finder(true);
        const velto::Image centred = instrument.finder_image();
        instrument.set_finder_center({c.limit, -c.limit});
        EXPECT_EQ(instrument.finder_center(), (velto::Offset{c.limit, -c.limit}));
        std::int32_t x = 0;
        std::int32_t y = 0;
        ASSERT_EQ(VeltoSDK_GetFinderCenterPosition(instrument.number(), &x, &y), VELTO_RET_OK);
        EXPECT_EQ(x, c.limit);
        EXPECT_EQ(y, -c.limit);
        EXPECT_NE(instrument.finder_image().rgb, centred.rgb);  // the window moved
        ExpectError([&] { instrument.set_finder_center({c.limit + 1, 0}); }, velto::errc::bad_param,
                    "VeltoSDK_SetFinderCenterPosition");
        ExpectError([&] { instrument.set_finder_center({0, -c.limit - 1}); }, velto::errc::bad_param,
                    "VeltoSDK_SetFinderCenterPosition");
        EXPECT_EQ(instrument.finder_center(), (velto::Offset{c.limit, -c.limit}));
    }
    velto::Instrument tavik = velto::simulate("Tavik");
    ExpectError([&] { return tavik.finder_center(); }, velto::errc::not_supported, "VeltoSDK_GetFinderCenterPosition");
    ExpectError([&] { tavik.set_finder_center({1, 1}); }, velto::errc::not_supported,
                "VeltoSDK_SetFinderCenterPosition");
}

}  // namespace
