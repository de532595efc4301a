// The corrected finder image follows the corners: over a simulated Rilko
// (Correct) and a simulated Ulvex (CorrectBilinear), the image after new
// corners and a camera restart, or after the corner search, is the direct
// correction of the same synthetic picture with those corners, record and
// all; and corners read while another thread fetches images give each
// image one set or the other.
#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "Instrument/CameraSupport/FakeFinderHooks.h"
#include "Instrument/Rilko/QorCameraSupportRilko.h"
#include "Instrument/Ulvex/QorCameraSupportUlvex.h"
#include "Instrument/Halvo/HalvoFixtures.h"
#include "Platform/Camera/QorCameraOffline.h"
#include "support/ExceptionCode.h"

namespace velto::test {
namespace correction_tables {

using RilkoCamera = QorCameraSupportDevice<RilkoDevice>;
using UlvexCamera = QorCameraSupportUlvex<UlvexDevice>;

// The model's default corners and a tilted set.
const std::vector<ImagePoint> kDefaultCorners{{100, 100}, {380, 100}, {100, 380}, {380, 380}};
const std::vector<ImagePoint> kTilted{{150, 160}, {330, 165}, {145, 320}, {335, 318}};

// The direct correction of each model's camera support.
template <class Device>
constexpr auto kDirect = image_correction_detail::CorrectDirect;
template <>
constexpr auto kDirect<UlvexCamera> = image_correction_detail::CorrectBilinearDirect;

template <class Device>
class CorrectionFollowsTheCorners : public OfflineDeviceTest<Device> {
protected:
    using OfflineDeviceTest<Device>::dev;

    // The same synthetic picture plain (shifted by the finder centre) and
    // corrected, from zeroed records.
    void Pictures(VeltoFinderImage& plain, VeltoFinderImage& corrected) {
        QorCameraOffline::SetGreyShade(90);
        ASSERT_EQ(CodeOf([&] { dev.GetFinderImageDependingOnParam(kFinderShiftByCentre, &plain); }), 0);
        QorCameraOffline::SetGreyShade(90);
        ASSERT_EQ(CodeOf([&] {
                      dev.GetFinderImageDependingOnParam(kFinderShiftByCentre | kFinderCorrect, &corrected);
                  }),
                  0);
    }
    // The next corrected image is the direct correction with `corners` and
    // not the one with `other`.
    void ExpectCorrectedWith(const std::vector<ImagePoint>& corners, const std::vector<ImagePoint>& other) {
        auto plain = std::make_unique<VeltoFinderImage>();
        auto corrected = std::make_unique<VeltoFinderImage>();
        ASSERT_NO_FATAL_FAILURE(Pictures(*plain, *corrected));
        auto expected = std::make_unique<VeltoFinderImage>();
        ASSERT_TRUE(kDirect<Device>(corners, *plain, *expected));
        EXPECT_EQ(std::memcmp(corrected.get(), expected.get(), sizeof(VeltoFinderImage)), 0);
        auto stale = std::make_unique<VeltoFinderImage>();
        ASSERT_TRUE(kDirect<Device>(other, *plain, *stale));
        EXPECT_NE(std::memcmp(corrected.get(), stale.get(), sizeof(VeltoFinderImage)), 0);
    }
    std::vector<ImagePoint> CorrectionCorners() {
        std::vector<ImagePoint> corners;
        dev.Imaging().Correction().GetCorners(corners);
        return corners;
    }
};

using CameraModels = ::testing::Types<RilkoCamera, UlvexCamera>;
TYPED_TEST_SUITE(CorrectionFollowsTheCorners, CameraModels);

TYPED_TEST(CorrectionFollowsTheCorners, NewCornersTakeEffectAtTheCameraRestart) {
    auto& dev = this->dev;
    ASSERT_EQ(CodeOf([&] { dev.SetFinderEnable(1); }), 0);
    ASSERT_EQ(this->CorrectionCorners(), kDefaultCorners);
    this->ExpectCorrectedWith(kDefaultCorners, kTilted);

    VeltoGroup x{};
    VeltoGroup y{};
    for (int k = 0; k < 4; ++k) {
        x.group[k] = kTilted[k].x;
        y.group[k] = kTilted[k].y;
    }
    ASSERT_EQ(CodeOf([&] { dev.SetCorrectionCornerPosition(&x, &y); }), 0);
    ASSERT_EQ(CodeOf([&] { dev.SetFinderEnable(0); }), 0);
    ASSERT_EQ(CodeOf([&] { dev.SetFinderEnable(1); }), 0);
    ASSERT_EQ(this->CorrectionCorners(), kTilted);
    this->ExpectCorrectedWith(kTilted, kDefaultCorners);
}

TYPED_TEST(CorrectionFollowsTheCorners, CornersFoundTakeEffectAtTheNextImage) {
    auto& dev = this->dev;
    ASSERT_EQ(CodeOf([&] { dev.SetFinderEnable(1); }), 0);
    this->ExpectCorrectedWith(kDefaultCorners, kTilted);

    // A picture brighter than half the red lines: the search finds the
    // square around the centre.
    QorCameraOffline::SetGreyShade(150);
    ASSERT_EQ(CodeOf([&] { dev.ExtractCorrectionCornerPosition(); }), 0);
    const std::vector<ImagePoint> found = this->CorrectionCorners();
    ASSERT_EQ(found.size(), 4u);
    ASSERT_NE(found, kDefaultCorners);
    this->ExpectCorrectedWith(found, kDefaultCorners);
}

// The imaging over fake hooks: one thread fetches corrected images while
// another reads alternating corners from the "instrument".
TEST(CorrectionTablesConcurrency, EveryImageFetchedWhileTheCornersChangeHasOneSetOrTheOther) {
    FinderImagingFixture f;
    auto camera = std::make_shared<ServedCamera>();
    camera->served.width = 480;
    camera->served.height = 640;
    camera->served.pixels.resize(480 * 640 * 4);
    for (std::size_t i = 0; i < camera->served.pixels.size(); ++i) {
        camera->served.pixels[i] = static_cast<std::uint8_t>(i * 7 + i / 2560);
    }
    f.hooks.camera = camera;
    auto setCorners = [&](const std::vector<ImagePoint>& corners) {
        for (int k = 0; k < 4; ++k) {
            f.hooks.cornersX[k] = corners[k].x;
            f.hooks.cornersY[k] = corners[k].y;
        }
        f.imaging.ReadCorrectionCorners();
    };
    auto plain = std::make_unique<VeltoFinderImage>();
    f.imaging.GrabFinderImage(kFinderCurrentFrame, 0, *plain);
    std::unique_ptr<VeltoFinderImage> expected[2] = {std::make_unique<VeltoFinderImage>(),
                                                     std::make_unique<VeltoFinderImage>()};
    ASSERT_TRUE(image_correction_detail::CorrectDirect(kDefaultCorners, *plain, *expected[0]));
    ASSERT_TRUE(image_correction_detail::CorrectDirect(kTilted, *plain, *expected[1]));
    setCorners(kDefaultCorners);

    constexpr int kImages = 12;
    std::atomic<int> fetched{0};
    std::atomic<int> mixed{0};
    std::thread fetcher([&] {
        auto image = std::make_unique<VeltoFinderImage>();
        for (int i = 0; i < kImages; ++i) {
            f.imaging.GrabFinderImage(kFinderCurrentFrame, kFinderCorrect, *image);
            const bool one = std::memcmp(image.get(), expected[0].get(), sizeof(VeltoFinderImage)) == 0 ||
                             std::memcmp(image.get(), expected[1].get(), sizeof(VeltoFinderImage)) == 0;
            if (!one) ++mixed;
            ++fetched;
        }
    });
    // Changes go on until the fetcher is done, a few at least.
    for (int change = 0; change < 4 || fetched.load() < kImages; ++change) {
        setCorners(change % 2 == 0 ? kTilted : kDefaultCorners);
    }
    fetcher.join();
    EXPECT_EQ(mixed.load(), 0);

    // And afterwards each set again, in turn.
    const std::vector<ImagePoint>* sets[2] = {&kDefaultCorners, &kTilted};
    auto last = std::make_unique<VeltoFinderImage>();
    for (int k = 0; k < 2; ++k) {
        setCorners(*sets[k]);
        f.imaging.GrabFinderImage(kFinderCurrentFrame, kFinderCorrect, *last);
        EXPECT_EQ(std::memcmp(last.get(), expected[k].get(), sizeof(VeltoFinderImage)), 0) << k;
    }
}

}  // namespace correction_tables
}  // namespace velto::test
