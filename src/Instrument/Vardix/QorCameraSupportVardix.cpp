#include "Instrument/Vardix/QorCameraSupportVardix.h"

#include "Instrument/Ulvex/QorCameraSupportUlvexLine.inl"
#include "Platform/Clock.h"

template class QorCameraSupportDevice<VardixDevice>;
template class QorCameraSupportUlvex<VardixDevice>;

namespace {

constexpr std::uint32_t kVardixImageFlags = kFinderShiftByCentre | kFinderMaskOutside | kFinderCorrect;

}  // namespace

template <class T>
void QorCameraSupportVardix<T>::GetFinderImage(VeltoFinderImage* outImage) {
    ThrowInvalidArgumentIf(outImage == nullptr);
    this->imaging_.GrabFinderImage(kFinderCurrentFrame, kVardixImageFlags, *outImage);
}

template <class T>
void QorCameraSupportVardix<T>::GetMeasurementImage(VeltoFinderImage* outImage) {
    ThrowInvalidArgumentIf(outImage == nullptr);
    this->imaging_.GrabFinderImage(kFinderMeasurementFrame, kVardixImageFlags, *outImage);
}

template <class T>
void QorCameraSupportVardix<T>::GetDetectedMask(int32_t* outArea) {
    T::GetDetectedMask(outArea);
}

template <class T>
void QorCameraSupportVardix<T>::ReadCameraSettings() {
    QorCameraSupportUlvex<T>::ReadCameraSettings();
    try {
        this->ReadPointerMarkPosition();
    } catch (const VeltoException&) {
        // The mark stays where it was.
    }
}

template <class T>
void QorCameraSupportVardix<T>::AdjustPointerCenterPosition() {
    const std::shared_ptr<QorCamera> camera = this->CurrentCamera();
    if (!camera) ThrowCamera();
    int32_t led = 0;
    int32_t mark = 0;
    T::GetPointerStatus(&led, &mark);
    const auto storedExposure = static_cast<std::uint32_t>(this->state_.exposureTime);
    // The exposure and the pointer are put back on every way out; a camera
    // that takes no exposure (its false answer) is left as it is, as at
    // every exposure change.
    ConditionRestorer restore(this->PuttingBack);
    restore.Run([&] {
        int exposure = 0;
        this->GetExposureTimeForAdjustment(&exposure);
        restore.Record("camera exposure", [&camera, storedExposure] { camera->SetExposure(storedExposure); });
        camera->SetExposure(static_cast<std::uint32_t>(exposure));
        velto::SleepMs(CameraSupportState::kExposureSettleMs);
        restore.Record("pointer", [this, led, mark] { this->SetPointerEnable(led, mark); });
        this->SetPointerEnable(1, 0);
        this->imaging_.ExtractPointerFramePositionProcess();
    });
}

template <class T>
void QorCameraSupportVardix<T>::MaskOutsideArea(std::int32_t, VeltoFinderImage& image) {
    MaskOutsideMeasurementWindow(this->imaging_.Centre(), image);
}

template <class T>
void QorCameraSupportVardix<T>::DrawAreaMarker(std::int32_t, VeltoFinderImage&) {}

template <class T>
bool QorCameraSupportVardix<T>::GetPointerDetectParams(PointerDetectParams& params) {
    params = kVardixPointerDetect;
    if (this->OfflineMode) params.yOffset = kVardixOfflinePointerYOffset;
    return true;
}

template <class T>
bool QorCameraSupportVardix<T>::GetPointerMarkParams(RectangleMarkParams& params) {
    params = kVardixPointerMark;
    params.x = this->imaging_.MarkPosition().x;
    params.y = this->imaging_.MarkPosition().y;
    return true;
}

template <class T>
bool QorCameraSupportVardix<T>::IsPointerOn() {
    if (!this->OfflineMode) return false;
    try {
        int32_t led = 0;
        int32_t mark = 0;
        T::GetPointerStatus(&led, &mark);
        return led != 0;
    } catch (const VeltoException&) {
        return false;
    }
}

template class QorCameraSupportVardix<VardixDevice>;
