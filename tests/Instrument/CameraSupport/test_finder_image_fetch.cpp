#include <cstring>
#include <thread>

#include <gtest/gtest.h>

#include "Instrument/CameraSupport/FakeFinderHooks.h"
#include "Platform/Camera/FinderTestImages.h"
#include "Platform/Camera/QorCameraOffline.h"
#include "support/ExceptionCode.h"
#include "support/LogCapture.h"

namespace finder_image_fetch_test {

using velto::test::CodeOf;
using velto::test::FinderImagingFixture;
using velto::test::LogCapture;
using velto::test::NewImage;
using velto::test::PixelAt;
using velto::test::ServedCamera;

constexpr std::uint32_t kRed = 0xFF0000;
constexpr std::uint32_t kSentinel = 0x5A5A5A5A;

std::shared_ptr<QorCameraOffline> SyntheticCamera(bool pointerSpot = false) {
    auto camera = std::make_shared<QorCameraOffline>();
    camera->SetCaptureSettings(640, 480, 30, 1);  // quarter turn: 480 x 640 pictures
    camera->SetPointerSpot(pointerSpot);
    return camera;
}

void FillRecord(VeltoFinderImage& image, std::uint32_t value) {
    auto* pixels = reinterpret_cast<std::uint32_t*>(image.data);
    std::fill(pixels, pixels + 640 * 480, value);
}

// A 480 x 640 frame of one green level.
CameraFrame GreenFrame(std::uint32_t level) {
    CameraFrame frame;
    frame.width = 480;
    frame.height = 640;
    frame.pixels.resize(480 * 640 * 4);
    auto* pixels = reinterpret_cast<std::uint32_t*>(frame.pixels.data());
    std::fill(pixels, pixels + 480 * 640, level << 8);
    return frame;
}
void Brighten(CameraFrame& frame, std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1) {
    auto* pixels = reinterpret_cast<std::uint32_t*>(frame.pixels.data());
    for (std::int32_t y = y0; y <= y1; ++y) {
        for (std::int32_t x = x0; x <= x1; ++x) {
            if (y == y0 || y == y1 || x == x0 || x == x1) pixels[y * 480 + x] = 200u << 8;
        }
    }
}

class FinderFetch : public ::testing::Test, public FinderImagingFixture {
protected:
    std::unique_ptr<VeltoFinderImage> image = NewImage(0, 0);

    // The camera mutex is free (asked from another thread, which may).
    bool MutexFree() {
        bool free = false;
        std::thread([&] {
            if (imaging.CameraMutex().try_lock()) {
                free = true;
                imaging.CameraMutex().unlock();
            }
        }).join();
        return free;
    }
    int Grab(std::int32_t source, std::uint32_t flags) {
        return CodeOf([&] { imaging.GrabFinderImage(source, flags, *image); });
    }
};

TEST_F(FinderFetch, FailuresThrowTheirCodesAndFreeTheMutex) {
    EXPECT_EQ(Grab(kFinderCurrentFrame, 0), VELTO_ERROR_CAMERA);  // no camera
    EXPECT_TRUE(MutexFree());

    hooks.camera = SyntheticCamera();
    EXPECT_EQ(Grab(kFinderMeasurementFrame, 0), VELTO_ERROR_NO_DATA);  // nothing kept yet
    EXPECT_TRUE(MutexFree());

    auto served = std::make_shared<ServedCamera>();
    hooks.camera = served;
    served->captureWorks = false;
    EXPECT_EQ(Grab(kFinderCurrentFrame, 0), VELTO_ERROR_CAMERA);
    EXPECT_TRUE(MutexFree());
    served->captureWorks = true;  // a capture that gives no pixels
    EXPECT_EQ(Grab(kFinderCurrentFrame, 0), VELTO_ERROR_CAMERA);
    served->frameKept = true;
    EXPECT_EQ(Grab(kFinderMeasurementFrame, 0), VELTO_ERROR_CAMERA);
    EXPECT_TRUE(MutexFree());

    served->served = GreenFrame(100);
    hooks.areaError = VELTO_ERROR_UNEXPECTED_VALUE;  // the area read fails after the copy
    EXPECT_EQ(Grab(kFinderCurrentFrame, kFinderMaskOutside), VELTO_ERROR_UNEXPECTED_VALUE);
    EXPECT_TRUE(MutexFree());
    EXPECT_EQ(PixelAt(*image, 0, 0), 100u << 8);
}

TEST_F(FinderFetch, TheSyntheticPictureIsCutAndTheRestOfTheRecordCleared) {
    QorCameraOffline::SetGreyShade(70);
    hooks.camera = SyntheticCamera();
    FillRecord(*image, kSentinel);
    ASSERT_EQ(Grab(kFinderCurrentFrame, 0), 0);
    EXPECT_EQ(image->width, 480);
    EXPECT_EQ(image->height, 480);
    EXPECT_EQ(PixelAt(*image, 5, 0), kRed);   // frame row 80: a grid row
    EXPECT_EQ(PixelAt(*image, 0, 5), kRed);   // column 0: a grid column
    EXPECT_EQ(PixelAt(*image, 1, 1), 0x464646u);
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(image->data);
    for (std::int32_t i = 480 * 480; i < 640 * 480; ++i) ASSERT_EQ(pixels[i], 0u) << i;
}

TEST_F(FinderFetch, TheMeasurementFrameIsTheOneTheCameraKept) {
    auto camera = SyntheticCamera();
    hooks.camera = camera;
    QorCameraOffline::SetGreyShade(30);
    ASSERT_TRUE(camera->UpdateFrame());
    ASSERT_EQ(Grab(kFinderMeasurementFrame, 0), 0);
    EXPECT_EQ(PixelAt(*image, 1, 1), 0x1E1E1Eu);
    ASSERT_EQ(Grab(kFinderMeasurementFrame, 0), 0);  // the same picture again
    EXPECT_EQ(PixelAt(*image, 1, 1), 0x1E1E1Eu);
}

TEST_F(FinderFetch, CorrectionOnlyWithAcceptedCornersAndTheCorrectedRecordReplacesTheImage) {
    QorCameraOffline::SetGreyShade(70);
    hooks.camera = SyntheticCamera();
    ASSERT_EQ(Grab(kFinderCurrentFrame, kFinderCorrect), 0);
    EXPECT_EQ(hooks.corrections, 0);
    EXPECT_EQ(PixelAt(*image, 1, 1), 0x464646u);

    // Corners that shrink the whole picture into the square: the rim has
    // no preimage and comes back 0xFFFFFFFF.
    const std::int32_t xs[5] = {0, 479, 0, 479, 0};
    const std::int32_t ys[5] = {0, 0, 479, 479, 0};
    std::copy(xs, xs + 5, hooks.cornersX);
    std::copy(ys, ys + 5, hooks.cornersY);
    imaging.ReadCorrectionCorners();
    FillRecord(*image, kSentinel);
    ASSERT_EQ(Grab(kFinderCurrentFrame, kFinderCorrect), 0);
    EXPECT_EQ(hooks.corrections, 1);
    EXPECT_EQ(PixelAt(*image, 0, 0), 0xFFFFFFFFu);
    const auto* pixels = reinterpret_cast<const std::uint32_t*>(image->data);
    for (std::int32_t i = 480 * 480; i < 640 * 480; ++i) ASSERT_EQ(pixels[i], 0u) << i;

    ASSERT_EQ(Grab(kFinderCurrentFrame, 0), 0);  // without the flag: none
    EXPECT_EQ(hooks.corrections, 1);
}

TEST_F(FinderFetch, ThePointerMarkIsDrawnBeforeTheAreaOverlays) {
    QorCameraOffline::SetGreyShade(70);
    hooks.camera = SyntheticCamera();
    imaging.AreaRadii()[0] = 51;
    RectangleMarkParams mark = kVardixPointerMark;
    mark.x = 100;
    mark.y = 100;
    hooks.mark = mark;
    ASSERT_EQ(Grab(kFinderCurrentFrame, kFinderPointerMark), 0);
    EXPECT_EQ(PixelAt(*image, 88, 94), 0xFFFFFFu);
    ASSERT_EQ(Grab(kFinderCurrentFrame, kFinderPointerMark | kFinderMaskOutside), 0);
    EXPECT_EQ(PixelAt(*image, 88, 94), 0x011111u);  // outside the area: masked over the mark
    EXPECT_EQ(PixelAt(*image, 241, 241), 0x4D4D4Du);  // inside; the shade advanced by 7
}

TEST_F(FinderFetch, TheAreaIsReadWithTheCameraMutexHeld) {
    // The fake's area read asks another thread whether the mutex is taken.
    class AreaProbe : public velto::test::FakeFinderHooks {
    public:
        FinderImaging* probed = nullptr;
        bool held = false;
        std::int32_t CurrentMeasurementArea() override {
            std::thread([&] {
                if (probed->CameraMutex().try_lock()) {
                    probed->CameraMutex().unlock();
                } else {
                    held = true;
                }
            }).join();
            return FakeFinderHooks::CurrentMeasurementArea();
        }
    } probe;
    FinderImaging probedImaging(probe);
    probe.imaging = &probedImaging;
    probe.probed = &probedImaging;
    probe.camera = SyntheticCamera();
    probedImaging.SetGeometry(velto::test::kRilkoGeometry);
    probedImaging.GrabFinderImage(kFinderCurrentFrame, kFinderMaskOutside, *image);
    EXPECT_TRUE(probe.held);
    EXPECT_EQ(probe.areaReads, 1);
}

class PointerProcess : public FinderFetch {
protected:
    std::shared_ptr<ServedCamera> camera = std::make_shared<ServedCamera>();
    LogCapture log{LOG_INFO};
    void SetUp() override {
        hooks.camera = camera;
        hooks.detect = kVardixPointerDetect;
        camera->served = GreenFrame(100);
    }
};

TEST_F(PointerProcess, TheFrameCentreGoesToTheDevice) {
    Brighten(camera->served, 225, 240 + 80, 254, 249 + 80);  // image rows 240..249
    imaging.ExtractPointerFramePositionProcess();
    ASSERT_EQ(hooks.pointerCentres.size(), 1u);
    EXPECT_EQ(hooks.pointerCentres[0], std::make_pair(239, 243));
    EXPECT_EQ(imaging.FoundPointerFrame(), (PointerFrame{30, 10, 254, 249}));
    EXPECT_EQ(imaging.PointerPoints().size(), 2u * (2 * 30 + 2 * 8));
    EXPECT_TRUE(log.Has("Pointer G:100"));

    hooks.detect->yOffset = kVardixOfflinePointerYOffset;
    imaging.ExtractPointerFramePositionProcess();
    EXPECT_EQ(hooks.pointerCentres.back(), std::make_pair(239, 244));
    EXPECT_EQ(imaging.PointerPoints().size(), 2u * (2 * 30 + 2 * 8));  // emptied first
}

TEST_F(PointerProcess, TheImageIsShiftedByTheFinderCentre) {
    Brighten(camera->served, 235, 240 + 80, 264, 249 + 80);
    SetFinderCentre(10, 0);
    imaging.ExtractPointerFramePositionProcess();
    ASSERT_EQ(hooks.pointerCentres.size(), 1u);
    EXPECT_EQ(hooks.pointerCentres[0], std::make_pair(239, 243));
}

TEST_F(PointerProcess, ADarkReferenceIsRefusedWithoutAScan) {
    Brighten(camera->served, 225, 240 + 80, 254, 249 + 80);
    imaging.ExtractPointerFramePositionProcess();  // a first attempt leaves its findings
    camera->served = GreenFrame(0);
    EXPECT_EQ(CodeOf([&] { imaging.ExtractPointerFramePositionProcess(); }), VELTO_ERROR_POINTER_EXTRACTION);
    EXPECT_TRUE(log.Has("Pointer G:0"));
    EXPECT_EQ(imaging.FoundPointerFrame(), (PointerFrame{30, 10, 254, 249}));  // not scanned again
    EXPECT_EQ(hooks.pointerCentres.size(), 1u);
    EXPECT_TRUE(MutexFree());
}

TEST_F(PointerProcess, NoDetectionRecordOrRunsOutOfBoundsAreRefused) {
    Brighten(camera->served, 225, 240 + 80, 254, 249 + 80);
    hooks.detect.reset();
    EXPECT_EQ(CodeOf([&] { imaging.ExtractPointerFramePositionProcess(); }), VELTO_ERROR_POINTER_EXTRACTION);

    hooks.detect = kVardixPointerDetect;
    hooks.detect->longestHorizontalRun = 29;
    EXPECT_EQ(CodeOf([&] { imaging.ExtractPointerFramePositionProcess(); }), VELTO_ERROR_POINTER_EXTRACTION);
    EXPECT_EQ(imaging.FoundPointerFrame().horizontalRun, 30);  // what the attempt found stays
    EXPECT_TRUE(hooks.pointerCentres.empty());

    hooks.detect = kVardixPointerDetect;
    hooks.pointerCentreError = VELTO_ERROR_INVALID_ARGUMENT;
    EXPECT_EQ(CodeOf([&] { imaging.ExtractPointerFramePositionProcess(); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(CodeOf([&] {
                  hooks.camera.reset();
                  imaging.ExtractPointerFramePositionProcess();
              }),
              VELTO_ERROR_CAMERA);
}

TEST_F(PointerProcess, TheSyntheticPointerSpotIsFoundAtTheCentre) {
    // The spot covers frame columns 228..252 and rows 313..327: image rows
    // 233..247; grey 100 around it gives the reference.
    QorCameraOffline::SetGreyShade(100);
    hooks.camera = SyntheticCamera(true);
    hooks.detect->yOffset = kVardixOfflinePointerYOffset;
    imaging.ExtractPointerFramePositionProcess();
    EXPECT_TRUE(log.Has("Pointer G:100"));
    EXPECT_EQ(imaging.FoundPointerFrame(), (PointerFrame{25, 15, 252, 247}));
    ASSERT_EQ(hooks.pointerCentres.size(), 1u);
    EXPECT_EQ(hooks.pointerCentres[0], std::make_pair(240, 240));
}

}  // namespace finder_image_fetch_test
