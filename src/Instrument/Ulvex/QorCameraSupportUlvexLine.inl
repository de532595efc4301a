// The member definitions of QorCameraSupportUlvex<T>, included by the
// sources that instantiate it (the Ulvex's and the Vardix's).
#pragma once

#include "Instrument/CameraSupport/QorCameraSupportDevice.inl"
#include "Instrument/Ulvex/QorCameraSupportUlvex.h"

namespace ulvex_camera_detail {

// Where the fitted mask is learned: from the instrument.
inline constexpr int kDetectionMode = 1;
// The area shown as the measurement window.
inline constexpr std::int32_t kWindowArea = 1;
// The window's dashed mark: 53 x 31 pixels, dashes of 3.
inline constexpr RectangleMarkParams kWindowMark{0, 0, 53, 26, 31, 15, 0xFFFFFF, 1, 2, 0};

}  // namespace ulvex_camera_detail

template <class T>
void QorCameraSupportUlvex<T>::Connect() {
    const std::lock_guard<FifoMutex> lock(this->imaging_.CameraMutex());
    this->HalvoDevice::Connect();
    ImageGeometry g = this->imaging_.Geometry();
    this->GetImageGeometry(&g.rawWidth, &g.rawHeight, &g.cropX, &g.cropY, &g.imageWidth, &g.imageHeight);
    this->imaging_.SetGeometry(g);
    this->state_.detectionMode = ulvex_camera_detail::kDetectionMode;
    try {
        FillRadiusTables();
    } catch (...) {
        // The tables keep what they held.
    }
}

template <class T>
void QorCameraSupportUlvex<T>::FillRadiusTables() {
    this->FillAreaRadiusTable(this->imaging_.AreaRadii());
    this->FillMarkerRadiusTable(this->imaging_.MarkerRadii());
}

template <class T>
void QorCameraSupportUlvex<T>::SetTriggerMode(int32_t inTrigger) {
    if (this->trigger_.Measuring()) ThrowBusy();
    CheckTriggerMode(inTrigger);
    this->ResetTriggerRequest();
    this->trigger_.Reset();
    this->state_.measurementError.store(0);
    this->HalvoDevice::SetTriggerMode(inTrigger);
    if (inTrigger == 1) {
        this->StartInterval(CameraSupportState::kWorkerPeriodMs);
    } else {
        this->StopInterval();
    }
}

template <class T>
bool QorCameraSupportUlvex<T>::OnInterval() {
    this->RunTriggerStep();
    return true;
}

template <class T>
bool QorCameraSupportUlvex<T>::CorrectFinderImage(const VeltoFinderImage& source, VeltoFinderImage& destination) {
    return this->imaging_.Correction().CorrectBilinear(source, destination);
}

template <class T>
void QorCameraSupportUlvex<T>::ReadCameraWhiteBalance() {
    try {
        int32_t balance = 0;
        UlvexDevice::GetCameraWhiteBalance(&balance);
        this->state_.whiteBalance = balance;
        this->state_.whiteBalanceValid = true;
    } catch (const VeltoException&) {
        this->state_.whiteBalanceValid = false;
    }
}

template <class T>
void QorCameraSupportUlvex<T>::MaskOutsideArea(std::int32_t area, VeltoFinderImage& image) {
    int target = -1;
    this->GetTargetMask(&target);
    const auto& priority = this->state_.areaPriority;
    const auto rank = [&](std::int32_t code) {
        const auto it = priority.find(code);
        return it == priority.end() ? 0 : it->second;
    };
    const std::int32_t chosen = rank(area) > rank(target) ? area : target;
    if (chosen == ulvex_camera_detail::kWindowArea) {
        MaskOutsideMeasurementWindow(this->imaging_.Centre(), image);
        return;
    }
    this->imaging_.MaskOutsideArea(chosen, image);
}

template <class T>
void QorCameraSupportUlvex<T>::DrawAreaMarker(std::int32_t area, VeltoFinderImage& image) {
    if (area != ulvex_camera_detail::kWindowArea) {
        this->imaging_.DrawAreaMarker(area, image);
        return;
    }
    RectangleMarkParams mark = ulvex_camera_detail::kWindowMark;
    mark.x = this->imaging_.Centre().x;
    mark.y = this->imaging_.Centre().y;
    this->imaging_.DrawRectangleMark(mark, image);
}
