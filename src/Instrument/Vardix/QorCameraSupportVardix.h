// The camera support of the Vardix: the Ulvex line's camera support with
// the measurement window for every area and no area marker, the fitted
// mask from the instrument's own answer, and the pointer: its mark in the
// finder images, its centre found in the camera image and stored in the
// instrument (AdjustPointerCenterPosition).
#pragma once

#include "Instrument/Ulvex/QorCameraSupportUlvex.h"
#include "Instrument/Vardix/VardixDevice.h"

template <>
struct CameraSupportInstanceName<VardixDevice> {
    static constexpr const char* kValue = "QorCameraSupportDevice<class VardixDevice>";
};
extern template class QorCameraSupportDevice<VardixDevice>;
extern template class QorCameraSupportUlvex<VardixDevice>;

template <class T>
class QorCameraSupportVardix : public QorCameraSupportUlvex<T> {
public:
    using QorCameraSupportUlvex<T>::QorCameraSupportUlvex;

    // Without the area marker; the pointer mark while its flag is set.
    void GetFinderImage(VeltoFinderImage* outImage) override;
    void GetMeasurementImage(VeltoFinderImage* outImage) override;
    // The instrument's target mask, without the stored camera error.
    void GetDetectedMask(int32_t* outArea) override;
    // The template's reading, then the pointer mark position (its failure
    // swallowed).
    void ReadCameraSettings() override;
    // The pointer frame found at the adjustment exposure with the LED on and
    // the mark off; the exposure and the pointer state are put back on
    // every way out (ConditionRestorer).  -9950 without a camera, -9940 when
    // no frame is found.
    void AdjustPointerCenterPosition() override;
    // The window for every area; no marker.
    void MaskOutsideArea(std::int32_t area, VeltoFinderImage& image) override;
    void DrawAreaMarker(std::int32_t area, VeltoFinderImage& image) override;
    // The Vardix pointer records (the centre row one higher online).
    bool GetPointerDetectParams(PointerDetectParams& params) override;
    bool GetPointerMarkParams(RectangleMarkParams& params) override;
    // Offline: the simulated LED; online false.
    bool IsPointerOn() override;

protected:
    // Every area is the window: no radius tables.
    void FillRadiusTables() override {}
};

extern template class QorCameraSupportVardix<VardixDevice>;
