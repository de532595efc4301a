/*
 * Serves finder and measurement images from the USB camera or from the instrument, asking
 * IsUSBCameraMode on each request. Connect loads the geometry and the wireless flag that this
 * choice and the overlays rest on, so it comes before the first image. SetTriggerMode moves
 * between the two states: mode 1 closes the USB camera and starts the worker, while the other mode
 * stops the worker and tries to reopen the camera. CloseCamera takes the camera pointer out under
 * the imaging's camera mutex.
 */
#include "Instrument/Brask/QorCameraSupportBrask.h"

#include "Instrument/CameraSupport/QorCameraSupportDevice.inl"
#include "Platform/Clock.h"

// The header declares this instance extern; the .inl included above supplies the member
// definitions to instantiate.
template class QorCameraSupportDevice<BraskDevice>;

namespace {

constexpr const char* kBraskLogSource = "Instrument/QorCameraSupportBrask";
constexpr const char* kBraskStartFunction = "QorCameraSupportBrask<class BraskDevice>::StartUSBCamera";
constexpr int kRestartPauseMs = 100;

}  // namespace

template <class T>
QorCameraSupportBrask<T>::QorCameraSupportBrask(int instrumentNo, ConnectInfo info,
                                                std::shared_ptr<CCommunication> link, std::uint16_t startDelayMs,
                                                std::uint16_t settleMs, bool wireless)
    : QorCameraSupportDevice<T>(instrumentNo, std::move(info), std::move(link)),
      startDelayMs_(startDelayMs),
      settleMs_(settleMs),
      wireless_(wireless) {}

template <class T>
bool QorCameraSupportBrask<T>::IsUSBCameraMode() {
    if (this->OfflineMode) return true;
    if (this->IsTriggerSupported()) {
        int32_t mode = 0;
        this->HalvoDevice::GetTriggerMode(&mode);
        // Trigger mode 1 wins over the wireless flag; without trigger support that flag alone
        // decides.
        if (mode == 1) return false;
    }
    return !wireless_;
}

template <class T>
void QorCameraSupportBrask<T>::Connect() {
    const std::lock_guard<FifoMutex> lock(this->imaging_.CameraMutex());
    this->HalvoDevice::Connect();
    ImageGeometry g = this->imaging_.Geometry();
    this->GetImageGeometry(&g.rawWidth, &g.rawHeight, &g.cropX, &g.cropY, &g.imageWidth, &g.imageHeight);
    this->imaging_.SetGeometry(g);
    this->state_.detectionMode = this->GetMaskDetectionMode();
    try {
        this->FillAreaRadiusTable(this->imaging_.AreaRadii());
        this->FillMarkerRadiusTable(this->imaging_.MarkerRadii());
    } catch (...) {
        // The tables keep what they held.
    }
    wireless_ = T::IsWirelessEnabled();
}

template <class T>
void QorCameraSupportBrask<T>::CloseCamera() {
    std::shared_ptr<QorCamera> camera;
    {
        // The swap waits for a grab that holds the mutex. Stop then runs with the lock released,
        // so others waiting for the mutex are not held up by it.
        const std::lock_guard<FifoMutex> lock(this->imaging_.CameraMutex());
        camera.swap(this->Camera);
    }
    if (camera) camera->Stop();
}

template <class T>
void QorCameraSupportBrask<T>::SetTriggerMode(int32_t inTrigger) {
    if (this->trigger_.Measuring()) ThrowBusy();
    CheckTriggerMode(inTrigger);
    this->ResetTriggerRequest();
    this->trigger_.Reset();
    this->state_.measurementError.store(0);
    // Sent before the camera is closed or the worker switched: if this throws, none of the steps
    // below happen.
    this->HalvoDevice::SetTriggerMode(inTrigger);
    if (inTrigger == 1) {
        if (!this->OfflineMode) CloseCamera();
        this->StartInterval(CameraSupportState::kWorkerPeriodMs);
        return;
    }
    this->StopInterval();
    // A VeltoException in this block does not undo the mode change, which has already been sent.
    try {
        if (T::GetCameraPower() && (!wireless_ || this->OfflineMode)) {
            T::SetFinderEnable(1);
            ReadCameraSettings();
            velto::SleepMs(startDelayMs_);
            StartUSBCamera(settleMs_);
        }
    } catch (const VeltoException&) {
        // The camera stays closed; the next finder switch tries again.
    }
}

// The USB camera's image, or the instrument's with the area mask and the
// marker.
template <class T>
void QorCameraSupportBrask<T>::FetchImage(std::int32_t source, VeltoFinderImage* outImage) {
    ThrowInvalidArgumentIf(outImage == nullptr);
    if (IsUSBCameraMode()) {
        // This path draws its overlays inside the grab according to the flags, so it returns
        // before the mask and marker calls below.
        this->imaging_.GrabFinderImage(source, camera_support_detail::kFinderImageFlags, *outImage);
        return;
    }
    if (!T::GetCameraPower()) ThrowCamera();
    if (source == kFinderMeasurementFrame) {
        T::GetMeasurementImage(outImage);
    } else {
        T::GetFinderImage(outImage);
    }
    const ImageGeometry& g = this->imaging_.Geometry();
    if (outImage->width == 0 || outImage->height == 0) {
        outImage->width = g.imageWidth;
        outImage->height = g.imageHeight;
    }
    int32_t area = 0;
    T::GetMeasurementArea(&area);
    // The mask goes first, since it would paint over ring pixels that lie beyond the area's
    // radius.
    this->MaskOutsideArea(area, *outImage);
    this->DrawAreaMarker(area, *outImage);
}

template <class T>
void QorCameraSupportBrask<T>::GetFinderImage(VeltoFinderImage* outImage) {
    FetchImage(kFinderCurrentFrame, outImage);
}

template <class T>
void QorCameraSupportBrask<T>::GetMeasurementImage(VeltoFinderImage* outImage) {
    FetchImage(kFinderMeasurementFrame, outImage);
}

template <class T>
void QorCameraSupportBrask<T>::OpenCamera() {
    if (IsUSBCameraMode() && this->CurrentCamera()) return;
    T::SetFinderEnable(1);
    ReadCameraSettings();
    if (!IsUSBCameraMode()) return;
    velto::SleepMs(startDelayMs_);
    StartUSBCamera(settleMs_);
}

template <class T>
void QorCameraSupportBrask<T>::ReadCameraSettings() {
    try {
        int32_t time = 0;
        T::GetCameraExposureTime(&time);
        this->state_.exposureTime = time;
    } catch (const VeltoException&) {
        // The previous exposure stays.
    }
    ReadCameraGain();
    this->imaging_.ReadFinderCenter();
}

template <class T>
void QorCameraSupportBrask<T>::ReadCameraGain() {
    try {
        int32_t gain = 0;
        T::GetCameraGain(&gain);
        this->state_.gain = gain;
        this->state_.gainValid = true;
    } catch (const VeltoException&) {
        // The old gain number stays, but a starting camera is given it only while this flag is
        // set.
        this->state_.gainValid = false;
    }
}

template <class T>
void QorCameraSupportBrask<T>::StartUSBCamera(std::uint16_t settleMs) {
    this->ReadCameraId();
    if (this->Info.HubId[0] == '\0' && this->Info.CameraId[0] == '\0') ThrowNotSupported();
    for (std::int32_t attempt = 0;; ++attempt) {
        std::shared_ptr<QorCamera> camera = this->NewConfiguredCamera(kBraskLogSource, kBraskStartFunction);
        if (!camera) {
            T::SetFinderEnable(0);
            ThrowCamera();
        }
        if (camera->Start()) {
            // Handed over only after a good start, so a camera that failed to start does not
            // replace the current one.
            this->ExchangeCamera(std::move(camera));
            break;
        }
        camera.reset();
        // Attempts count 0, 1, 2: with a limit of 2 the third failed start powers the camera off
        // and throws, after two pauses.
        if (attempt >= CameraSupportState::kCameraStartRetries) {
            T::SetFinderEnable(0);
            ThrowCamera();
        }
        velto::SleepMs(kRestartPauseMs);
    }
    velto::SleepMs(settleMs);
}

template <class T>
bool QorCameraSupportBrask<T>::OnInterval() {
    this->RunTriggerStep();
    return true;
}

// The member templates are defined in this .cpp, so another device type needs its own
// instantiation here.
template class QorCameraSupportBrask<BraskDevice>;
