// The camera support of the Ulvex line (Ulvex, and Vardix through
// QorCameraSupportVardix): the Rilko-family 640 x 480 finder camera, the
// fitted mask learned from the instrument (detection mode 1), a camera white
// balance, the measurement window (63 x 41 pixels around the centre) for
// area 1, the bilinear perspective correction, and a worker that runs only
// while the trigger mode is 1, for the trigger step alone.
//
// Everything not declared here is the template instance's.
#pragma once

#include <cstdint>
#include <memory>

#include "Instrument/CameraSupport/QorCameraSupportDevice.h"
#include "Instrument/Ulvex/UlvexDevice.h"

template <>
struct CameraSupportInstanceName<UlvexDevice> {
    static constexpr const char* kValue = "QorCameraSupportDevice<class UlvexDevice>";
};
extern template class QorCameraSupportDevice<UlvexDevice>;

// Clears every pixel of the image outside the 63 x 41 window around the
// centre; a centre too close to the top or left edge, or an empty image,
// leaves it unchanged.
void MaskOutsideMeasurementWindow(ImagePoint centre, VeltoFinderImage& image);

template <class T>
class QorCameraSupportUlvex : public QorCameraSupportDevice<T> {
public:
    using QorCameraSupportDevice<T>::QorCameraSupportDevice;

    // The geometry, detection mode 1 and the radius tables; no trigger
    // reset and no worker.
    void Connect() override;
    // Mode 1 starts the worker, 0 stops it; another mode is refused (-9953)
    // before anything is sent.
    void SetTriggerMode(int32_t inTrigger) override;
    bool CorrectFinderImage(const VeltoFinderImage& source, VeltoFinderImage& destination) override;
    void ReadCameraWhiteBalance() override;
    // The window for area 1 (or target mask 1, whichever ranks higher),
    // else the area circle.
    void MaskOutsideArea(std::int32_t area, VeltoFinderImage& image) override;
    // A dashed rectangle for area 1, else the area ring.
    void DrawAreaMarker(std::int32_t area, VeltoFinderImage& image) override;

protected:
    // The trigger step and nothing else.
    bool OnInterval() override;
    // The model's radius tables into the imaging (at connect).
    virtual void FillRadiusTables();
};

extern template class QorCameraSupportUlvex<UlvexDevice>;
