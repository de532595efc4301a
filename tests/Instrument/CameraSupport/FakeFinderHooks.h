// The device side of FinderImaging for its tests: the template's plain
// answers (the circular mask and ring, Correct), with the instrument's
// readers as settable values and every call counted.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "Errors/VeltoException.h"
#include "Instrument/CameraSupport/FinderImaging.h"

namespace velto::test {

// The Rilko geometry: 640 x 480 raw, cut at row 80 into 480 x 480.
inline constexpr ImageGeometry kRilkoGeometry{640, 480, 0, 80, 480, 480};

class FakeFinderHooks : public FinderImagingHooks {
public:
    FinderImaging* imaging = nullptr;
    std::shared_ptr<QorCamera> camera;
    std::int32_t area = 0;
    int areaReads = 0;
    int areaError = 0;  // thrown by the area read when not 0
    ImagePoint finderCentre;
    std::int32_t cornersX[5] = {};
    std::int32_t cornersY[5] = {};
    std::optional<RectangleMarkParams> mark;
    std::optional<PointerDetectParams> detect;
    std::vector<std::pair<std::int32_t, std::int32_t>> pointerCentres;
    int pointerCentreError = 0;
    int corrections = 0;

    std::shared_ptr<QorCamera> FinderCamera() override { return camera; }
    std::int32_t CurrentMeasurementArea() override {
        ++areaReads;
        if (areaError != 0) throw VeltoException(areaError);
        return area;
    }
    void MaskOutsideArea(std::int32_t a, VeltoFinderImage& image) override { imaging->MaskOutsideArea(a, image); }
    void DrawAreaMarker(std::int32_t a, VeltoFinderImage& image) override { imaging->DrawAreaMarker(a, image); }
    bool CorrectFinderImage(const VeltoFinderImage& source, VeltoFinderImage& destination) override {
        ++corrections;
        return imaging->Correction().Correct(source, destination);
    }
    bool GetPointerMarkParams(RectangleMarkParams& params) override {
        if (!mark) return false;
        params = *mark;
        return true;
    }
    bool GetPointerDetectParams(PointerDetectParams& params) override {
        if (!detect) return false;
        params = *detect;
        return true;
    }
    void ReadFinderCenterPosition(std::int32_t& x, std::int32_t& y) override {
        x = finderCentre.x;
        y = finderCentre.y;
    }
    void ReadCorrectionCornerPosition(std::int32_t (&x)[5], std::int32_t (&y)[5]) override {
        for (int i = 0; i < 5; ++i) {
            x[i] = cornersX[i];
            y[i] = cornersY[i];
        }
    }
    void SetPointerCenterPosition(std::int32_t x, std::int32_t y) override {
        if (pointerCentreError != 0) throw VeltoException(pointerCentreError);
        pointerCentres.emplace_back(x, y);
    }
};

// A camera that serves one prepared frame: CaptureFrame while capturing
// works, GetFrame while a measurement frame is kept.
class ServedCamera : public QorCamera {
public:
    CameraFrame served;
    bool captureWorks = true;
    bool frameKept = false;
    int captures = 0;

    bool CaptureFrame(CameraFrame& record) override {
        ++captures;
        if (!captureWorks) return false;
        record = served;
        return true;
    }
    bool GetFrame(CameraFrame& record) override {
        if (!frameKept) return false;
        record = served;
        return true;
    }
};

// FinderImaging over fake hooks with the Rilko geometry.
struct FinderImagingFixture {
    FakeFinderHooks hooks;
    FinderImaging imaging{hooks};
    FinderImagingFixture() {
        hooks.imaging = &imaging;
        imaging.SetGeometry(kRilkoGeometry);
    }
    void SetFinderCentre(std::int32_t x, std::int32_t y) {
        hooks.finderCentre = {x, y};
        imaging.ReadFinderCenter();
    }
};

}  // namespace velto::test
