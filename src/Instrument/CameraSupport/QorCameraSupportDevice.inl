// The member definitions of QorCameraSupportDevice<T>, included only by the
// sources that instantiate it.
#pragma once

#include <cstring>
#include <exception>
#include <mutex>
#include <utility>
#include <vector>

#include "Instrument/CameraSupport/QorCameraSupportDevice.h"
#include "Logging/Logger.h"
#include "Platform/Camera/QorCameraOffline.h"

// The base of every camera model's device class, whose measurement the
// bridge runs past the model's own override; complete wherever a model's
// device class instantiates the template.
class HalvoDevice;

namespace camera_support_detail {

inline constexpr const char* kLogSource = "Instrument/QorCameraSupportDevice";
inline constexpr std::size_t kIdFieldBytes = 24;
inline constexpr std::size_t kIdReadBytes = 32;

// The views of GetFinderImageDependingOnParam.
inline constexpr std::int32_t kViewOverlays = 0x1000;
inline constexpr std::int32_t kViewOverlaysToo = 0x2000;
inline constexpr std::int32_t kViewMarkingStart = 0x10000;
inline constexpr std::int32_t kViewCorners = 0x20000;
inline constexpr std::int32_t kViewPointer = 0x40000;
inline constexpr std::uint32_t kFinderImageFlags =
    kFinderShiftByCentre | kFinderMaskOutside | kFinderAreaMarker | kFinderCorrect;

// A 24-character id field up to its first zero byte.
inline std::string IdText(const char (&field)[kIdFieldBytes]) {
    return std::string(field, ::strnlen(field, kIdFieldBytes));
}

// The model's id read into a 24-character field; an id it does not offer
// leaves the field empty.
template <class Read>
void ReadIdInto(char (&field)[kIdFieldBytes], Read read) {
    char text[kIdReadBytes] = {};
    try {
        read(text);
    } catch (const VeltoException& e) {
        FinderImaging::RethrowUnlessNotSupported(e);
        return;
    }
    std::memcpy(field, text, kIdFieldBytes);
}

// One model read whose -9956 is skipped.
template <class Read>
void ReadUnlessNotSupported(Read read) {
    try {
        read();
    } catch (const VeltoException& e) {
        FinderImaging::RethrowUnlessNotSupported(e);
    }
}

}  // namespace camera_support_detail

// --------------------------------------------------------------- lifecycle

template <class T>
QorCameraSupportDevice<T>::QorCameraSupportDevice(int instrumentNo, ConnectInfo info,
                                                  std::shared_ptr<CCommunication> link)
    : T(instrumentNo, std::move(info), std::move(link)) {}

template <class T>
QorCameraSupportDevice<T>::~QorCameraSupportDevice() {
    // No tick may run on a half-destroyed object.
    StopInterval();
}

template <class T>
std::string QorCameraSupportDevice<T>::FunctionName(const char* function) {
    std::string name(CameraSupportInstanceName<T>::kValue);
    name.append("::").append(function);
    return name;
}

template <class T>
std::shared_ptr<QorCamera> QorCameraSupportDevice<T>::CurrentCamera() {
    const std::lock_guard<FifoMutex> lock(imaging_.CameraMutex());
    return this->Camera;
}

template <class T>
void QorCameraSupportDevice<T>::ExchangeCamera(std::shared_ptr<QorCamera> camera) {
    {
        const std::lock_guard<FifoMutex> lock(imaging_.CameraMutex());
        this->Camera.swap(camera);
    }
    // `camera` now holds the previous one, released here.
}

template <class T>
void QorCameraSupportDevice<T>::Connect() {
    {
        const std::lock_guard<FifoMutex> lock(imaging_.CameraMutex());
        T::Connect();

        ImageGeometry g = imaging_.Geometry();
        this->GetImageGeometry(&g.rawWidth, &g.rawHeight, &g.cropX, &g.cropY, &g.imageWidth, &g.imageHeight);
        imaging_.SetGeometry(g);
        state_.band = {imaging_.Centre().x + mask_detection::kBandStartOffset,
                       imaging_.Centre().y + mask_detection::kBandEndOffset};
        state_.detectionMode = this->GetMaskDetectionMode();
        try {
            EdgeScanParams& e = state_.edgeScan;
            this->GetEdgeScanLength(&e.scanLength);
            this->GetEdgeRunLimits(&e.minimumRun, &e.maximumRun);
            this->GetEdgeInsets(&e.ascendingInset, &e.descendingInset);
            this->FillAreaRadiusTable(imaging_.AreaRadii());
            this->FillMarkerRadiusTable(imaging_.MarkerRadii());
        } catch (...) {
            // The parameters keep their previous values.
        }
        trigger_.Reset();
        state_.measurementError.store(0);
        state_.cameraError.store(0);
        if (state_.detectionMode == 2 || this->IsTriggerSupported()) {
            this->ResetTriggerRequest();
            state_.tickCount = 0;
            state_.mismatchCount = 0;
            state_.grabFailureCount = 0;
            StartInterval(CameraSupportState::kWorkerPeriodMs);
        }
    }
    // The camera opens outside the mutex: its warm-up grabs take it.
    if (state_.detectionMode != 2) return;
    try {
        if (this->GetDetectMask()) SetFinderEnable(1);
    } catch (const VeltoException&) {
        this->SetDetectMask(0);
    }
}

template <class T>
void QorCameraSupportDevice<T>::Disconnect() {
    StopInterval();
    const std::lock_guard<FifoMutex> lock(imaging_.CameraMutex());
    T::SetFinderEnable(0);
    if (this->Camera) {
        this->Camera->Stop();
        // As the process ends with threads stopped (velto::os::ProcessEnds)
        // the worker may have been stopped waiting on the camera: the camera
        // stays with the device, which the registry's end leaves to the
        // process's end (destroying what a stopped thread waits on would
        // wait for it for ever).
        if (!velto::os::ProcessEnds()) this->Camera.reset();
    }
    this->BeforeDisconnect();
    T::Disconnect();
}

template <class T>
bool QorCameraSupportDevice<T>::RunInterval() {
    const VeltoDevice::CallLock call = this->EnterWorkerTick([this] { return this->StopRequested(); });
    // Asked to stop, or the device closes: the worker ends.
    if (!call.owns_lock()) return false;
    return OnInterval();
}

template <class T>
bool QorCameraSupportDevice<T>::OnInterval() {
    ++state_.tickCount;
    if (this->IsTriggerSupported()) RunTriggerStep();
    if (state_.tickCount >= CameraSupportState::kFollowInterval) {
        if (state_.detectionMode == 2 && !trigger_.Measuring() && CurrentCamera()) FollowDetectedMask();
        state_.tickCount = 0;
    }
    return true;
}

// ------------------------------------------------------- opening the camera

template <class T>
bool QorCameraSupportDevice<T>::CorrectFinderImage(const VeltoFinderImage& source, VeltoFinderImage& destination) {
    return imaging_.Correction().Correct(source, destination);
}

template <class T>
void QorCameraSupportDevice<T>::ReadCameraId() {
    using namespace camera_support_detail;
    ConnectInfo& info = this->Info;
    std::memset(info.HubId, 0, sizeof info.HubId);
    std::memset(info.CameraId, 0, sizeof info.CameraId);
    ReadIdInto(info.HubId, [this](char* text) { T::GetCameraId(text); });
    // The camera's own id, where the model has one (the Pavor classes name
    // the hub alone; the offered table's row says which).
    if (this->Offers(velto::offered::RowNamed("GetCameraIdEx")))
        ReadIdInto(info.CameraId, [this](char* text) { T::GetCameraIdEx(text); });
    LogPrint("SDK", LOG_INFO, kLogSource, __LINE__, FunctionName("ReadCameraId").c_str(),
             "(Connect) Hub ID:%.20s, Camera ID:%.20s", info.HubId, info.CameraId);
}

template <class T>
void QorCameraSupportDevice<T>::OpenCamera() {
    if (CurrentCamera()) return;
    ReadCameraSettings();
    StartUSBCamera(CameraSupportState::kWarmUpFrames);
}

template <class T>
void QorCameraSupportDevice<T>::ReadCameraSettings() {
    camera_support_detail::ReadUnlessNotSupported([this] {
        int32_t time = 0;
        T::GetCameraExposureTime(&time);
        state_.exposureTime = time;
    });
    ReadCameraGain();
    ReadCameraWhiteBalance();
    imaging_.ReadFinderCenter();
    if (this->IsCorrectionSupported()) imaging_.ReadCorrectionCorners();
    if (state_.detectionMode == 2) ReadMarkingStartPositions();
}

template <class T>
void QorCameraSupportDevice<T>::ReadCameraGain() {
    state_.gainValid = false;
}

template <class T>
void QorCameraSupportDevice<T>::ReadCameraWhiteBalance() {
    state_.whiteBalanceValid = false;
}

template <class T>
void QorCameraSupportDevice<T>::StartUSBCamera(std::uint16_t warmUp) {
    using namespace camera_support_detail;
    ReadCameraId();
    const std::string hub = IdText(this->Info.HubId);
    const std::string cameraId = IdText(this->Info.CameraId);
    if (hub.empty() && cameraId.empty()) ThrowNotSupported();

    for (std::int32_t attempt = 0;;) {
        std::shared_ptr<QorCamera> camera = NewConfiguredCamera(kLogSource, FunctionName("StartUSBCamera"));
        if (!camera) ThrowCamera();
        if (!camera->Start()) ThrowCamera();
        ExchangeCamera(camera);
        camera.reset();

        try {
            T::SetFinderEnable(1);
            const int grabs = this->OfflineMode ? 1 : warmUp;
            for (int i = 0; i < grabs; ++i) GetFinderImage(state_.warmUpImage.get());
            return;
        } catch (const VeltoException&) {
            ExchangeCamera(nullptr);
            if (++attempt > CameraSupportState::kCameraStartRetries) {
                T::SetFinderEnable(0);
                ThrowCamera();
            }
        }
    }
}

template <class T>
std::shared_ptr<QorCamera> QorCameraSupportDevice<T>::NewConfiguredCamera(const char* logSource,
                                                                          const std::string& function) {
    const ImageGeometry& g = imaging_.Geometry();
    std::shared_ptr<QorCamera> camera;
    if (this->OfflineMode) {
        camera = std::make_shared<QorCameraOffline>();
        camera->SetCaptureSettings(g.rawWidth, g.rawHeight, CameraSupportState::kFrameRate,
                                   this->GetCameraOrientation());
        camera->SetPointerSpot(IsPointerOn());
        return camera;
    }
    bool ok = false;
    try {
        camera = std::make_shared<QorCamera>();
        camera->SetCameraIds(camera_support_detail::IdText(this->Info.HubId),
                             camera_support_detail::IdText(this->Info.CameraId));
        camera->SetCaptureSettings(g.rawWidth, g.rawHeight, CameraSupportState::kFrameRate,
                                   this->GetCameraOrientation());
        ok = camera->SetExposure(static_cast<std::uint32_t>(state_.exposureTime));
        if (state_.gainValid && ok) ok = camera->SetGain(static_cast<std::uint32_t>(state_.gain));
        if (state_.whiteBalanceValid && ok) ok = camera->SetWhiteBalance(static_cast<std::uint32_t>(state_.whiteBalance));
    } catch (const std::exception& e) {
        const char* what = e.what();
        LogPrint("SDK", LOG_ERROR, logSource, __LINE__, function.c_str(), "QorCamera error:%s",
                 what != nullptr && *what != '\0' ? what : "Unknown exception");
    } catch (...) {
        LogPrint("SDK", LOG_ERROR, logSource, __LINE__, function.c_str(), "QorCamera error");
    }
    if (!ok) camera.reset();
    return camera;
}

template <class T>
void QorCameraSupportDevice<T>::ReadPointerMarkPosition() {
    int32_t x = 0;
    int32_t y = 0;
    T::GetPointerCenterPosition(&x, &y);
    const ImageGeometry& g = imaging_.Geometry();
    const bool inside = x >= 0 && x <= g.imageWidth && y >= 0 && y <= g.imageHeight;
    imaging_.SetMarkPosition(inside ? ImagePoint{x, y} : imaging_.Centre());
}

// ---------------------------------------------------------------- overlays

template <class T>
void QorCameraSupportDevice<T>::MaskOutsideArea(std::int32_t area, VeltoFinderImage& image) {
    imaging_.MaskOutsideArea(area, image);
}

template <class T>
void QorCameraSupportDevice<T>::DrawAreaMarker(std::int32_t area, VeltoFinderImage& image) {
    imaging_.DrawAreaMarker(area, image);
}

template <class T>
bool QorCameraSupportDevice<T>::GetPointerDetectParams(PointerDetectParams&) {
    return false;
}

template <class T>
bool QorCameraSupportDevice<T>::GetPointerMarkParams(RectangleMarkParams&) {
    return false;
}

template <class T>
bool QorCameraSupportDevice<T>::IsPointerOn() {
    return false;
}

// ------------------------------------------------------------------ bridge

template <class T>
std::int32_t QorCameraSupportDevice<T>::Bridge::CurrentMeasurementArea() {
    int32_t area = 0;
    d_.T::GetMeasurementArea(&area);
    return area;
}

template <class T>
void QorCameraSupportDevice<T>::Bridge::ReadFinderCenterPosition(std::int32_t& x, std::int32_t& y) {
    d_.T::GetFinderCenterPosition(&x, &y);
}

template <class T>
void QorCameraSupportDevice<T>::Bridge::ReadCorrectionCornerPosition(std::int32_t (&x)[5], std::int32_t (&y)[5]) {
    VeltoGroup gx{};
    VeltoGroup gy{};
    d_.T::GetCorrectionCornerPosition(&gx, &gy);
    std::memcpy(x, gx.group, sizeof x);
    std::memcpy(y, gy.group, sizeof y);
}

template <class T>
std::int32_t QorCameraSupportDevice<T>::Bridge::ReadTriggerMode() {
    int32_t mode = 0;
    d_.T::GetTriggerMode(&mode);
    return mode;
}

template <class T>
void QorCameraSupportDevice<T>::Bridge::BeforeStart() {
    if (d_.IsMotorBusy()) throw VeltoException(VELTO_ERROR_MECHANISM_BUSY);
    d_.ApplyDetectedMask();
}

template <class T>
void QorCameraSupportDevice<T>::Bridge::StartMeasurement() {
    const std::lock_guard<FifoMutex> lock(d_.imaging_.CameraMutex());
    if (d_.Camera) d_.Camera->UpdateFrame();
    // A model without calibration-interval warnings has no such update.
    if constexpr (requires { d_.T::UpdateCalibrationIntervalWarning(false); }) d_.T::UpdateCalibrationIntervalWarning(false);
    d_.HalvoDevice::PerformMeasurement();
}

template <class T>
std::int32_t QorCameraSupportDevice<T>::Bridge::PollStatus() {
    int32_t status = 0;
    d_.HalvoDevice::PollingMeasurement(&status);
    return status;
}

#include "Instrument/CameraSupport/QorCameraSupportImages.inl"
#include "Instrument/CameraSupport/QorCameraSupportMeasurement.inl"
