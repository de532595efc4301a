// The finder images of a simulated camera model: top down, RGB, against the
// bottom-up C record; a finder loop in one thread beside measurements in
// another on the same instrument; and the finder-centre offset each camera
// model takes, from the header's table.
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "VeltoSDK.h"
#include "support/OfferedModels.h"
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

// A product's own row of the header's finder-centre table, or null.
const velto::tables::ProductRange* OwnRow(std::string_view product) {
    for (const velto::tables::ProductRange& row : velto::tables::kFinderCenterRanges)
        if (product == row.product) return &row;
    return nullptr;
}

// The finder-centre range of a product from the header's table: its row,
// or for a family built on another's classes (which the table need not
// name) the row of the product it is built on; null when neither has one.
const velto::tables::ProductRange* FinderCenterRow(std::string_view product) {
    if (const velto::tables::ProductRange* row = OwnRow(product)) return row;
    for (const velto::test::BuiltOn& b : velto::test::BuiltOnRows()) {
        const std::string_view base = b.base;
        if (product == b.product) return FinderCenterRow(base.substr(0, base.find('_')));
    }
    return nullptr;
}

// How a refused offset names the range of a product: its own row's range,
// else the header's whole sentence.
std::string RangeWords(const std::string& product) {
    const velto::tables::ProductRange* row = OwnRow(product);
    if (row == nullptr) return velto::tables::kFinderCenterRangeText;
    return std::to_string(row->low) + " to " + std::to_string(row->high) + " on " + product;
}

// The table is the header's sentence read again: each "<low> to <high> on
// <products>" gives each of its products one row with that range, the
// sentence holds nothing else, and the table no other row.
TEST(FinderCenter, TheTableIsTheHeadersSentence) {
    const std::string text = velto::tables::kFinderCenterRangeText;
    static const std::regex group(R"((-?\d+) to (-?\d+) on ((?:[A-Z][a-z]+(?:, | and )?)+?)(?:, (?=-?\d)|$))");
    static const std::regex separator(", | and ");
    std::map<std::string, std::pair<int, int>> said;
    std::size_t read = 0;
    for (std::sregex_iterator it(text.begin(), text.end(), group), end; it != end; ++it) {
        EXPECT_EQ(static_cast<std::size_t>(it->position()), read) << "words between two ranges: " << text;
        read = static_cast<std::size_t>(it->position() + it->length());
        const std::string products = (*it)[3];
        for (std::sregex_token_iterator p(products.begin(), products.end(), separator, -1), last; p != last; ++p)
            EXPECT_TRUE(said.emplace(*p, std::make_pair(std::stoi((*it)[1]), std::stoi((*it)[2]))).second)
                << *p << " has two ranges: " << text;
    }
    EXPECT_EQ(read, text.size()) << text;
    std::map<std::string, std::pair<int, int>> rows;
    for (const velto::tables::ProductRange& row : velto::tables::kFinderCenterRanges)
        EXPECT_TRUE(rows.emplace(row.product, std::make_pair(row.low, row.high)).second) << row.product;
    EXPECT_FALSE(rows.empty());
    EXPECT_EQ(rows, said);
}

// Every camera model (each that offers the finder centre) takes exactly its
// product's range from the table: both ends of each coordinate are set, read
// back and followed by the next finder image; one past either end is refused
// by the C function and by velto::Finder, whose refusal names that range
// (the header's whole sentence once the instrument reports a product the
// table does not name), and leaves the offset as it was. A model without it
// refuses it.
TEST(FinderCenter, EveryCameraModelTakesExactlyItsRange) {
    const std::vector<std::string> models = velto::test::ModelsOffering("SetFinderCenterPosition");
    EXPECT_FALSE(models.empty());
    for (const std::string& model : models) {
        SCOPED_TRACE(model);
        // (The centre moves the finder's window: a model without the finder
        // has no window to see it in.)
        if (!velto::test::Offers("SetFinderEnable", model)) continue;
        velto::Instrument instrument = velto::simulate(model);
        const int no = instrument.number();
        const std::string product = instrument.info().product;
        const velto::tables::ProductRange* row = FinderCenterRow(product);
        ASSERT_NE(row, nullptr) << product << " has no finder-centre range in the table";
        EXPECT_EQ(instrument.finder_center(), (velto::Offset{0, 0}));
        instrument.set_finder(true);
        const velto::Image centred = instrument.finder_image();
        for (const velto::Offset& ends : {velto::Offset{row->high, row->low}, velto::Offset{row->low, row->high}}) {
            instrument.set_finder_center(ends);
            EXPECT_EQ(instrument.finder_center(), ends);
            std::int32_t x = 0;
            std::int32_t y = 0;
            ASSERT_EQ(VeltoSDK_GetFinderCenterPosition(no, &x, &y), VELTO_RET_OK);
            EXPECT_EQ((velto::Offset{x, y}), ends);
        }
        EXPECT_NE(instrument.finder_image().rgb, centred.rgb) << "the window moved";
        const velto::Offset kept{row->low, row->high};
        const std::string words = "each coordinate takes " + RangeWords(product);
        for (const velto::Offset& out : {velto::Offset{row->high + 1, 0}, velto::Offset{row->low - 1, 0},
                                         velto::Offset{0, row->high + 1}, velto::Offset{0, row->low - 1}}) {
            SCOPED_TRACE(std::to_string(out.x) + ", " + std::to_string(out.y));
            EXPECT_EQ(VeltoSDK_SetFinderCenterPosition(no, out.x, out.y), VELTO_RET_BAD_PARAM);
            ExpectError([&] { instrument.set_finder_center(out); }, velto::errc::bad_param,
                        "VeltoSDK_SetFinderCenterPosition");
            try {
                instrument.set_finder_center(out);
            } catch (const velto::Error& e) {
                const std::string said =
                    "offset (" + std::to_string(out.x) + ", " + std::to_string(out.y) + "): " + words;
                EXPECT_NE(std::string(e.what()).find(said), std::string::npos) << e.what();
            }
            EXPECT_EQ(instrument.finder_center(), kept) << "a refused offset is not stored";
        }
        // An instrument that reports a product the table does not name (as a
        // family built on another's classes does) is told the whole sentence.
        instrument.simulator().set("INI_0_ProductName", "Zorin");
        ASSERT_EQ(instrument.info().product, "Zorin");
        try {
            instrument.set_finder_center({row->high + 1, 0});
            ADD_FAILURE() << "taken";
        } catch (const velto::Error& e) {
            EXPECT_NE(std::string(e.what()).find(std::string("each coordinate takes ") +
                                                 velto::tables::kFinderCenterRangeText),
                      std::string::npos)
                << e.what();
        }
    }
    velto::Instrument tavik = velto::simulate("Tavik");
    ExpectError([&] { return tavik.finder_center(); }, velto::errc::not_supported, "VeltoSDK_GetFinderCenterPosition");
    ExpectError([&] { tavik.set_finder_center({1, 1}); }, velto::errc::not_supported,
                "VeltoSDK_SetFinderCenterPosition");
}

}  // namespace
