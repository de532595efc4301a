// QorCameraSupportDevice<T>: the guarded measurement, calibrations and
// conditions, the stored errors, the mask detection and following, and the
// trigger step.  Included by QorCameraSupportDevice.inl.
//
// The detection and the trigger step read and set the area with the
// model's own operations (T::GetMeasurementArea, T::SetMeasurementArea),
// not with the wrappers below, which would switch the detect mask off and
// run the guards again.
#pragma once

// ------------------------------------------------------------------ guards

template <class T>
void QorCameraSupportDevice<T>::CheckNotBusy() {
    if (this->IsMotorBusy()) throw VeltoException(VELTO_ERROR_MECHANISM_BUSY);
    if (trigger_.Measuring()) ThrowBusy();
}

template <class T>
void QorCameraSupportDevice<T>::CheckReadyForMeasurement() {
    CheckNotBusy();
    ApplyDetectedMask();
}

template <class T>
void QorCameraSupportDevice<T>::RunGuard(velto::offered::Guard guard) {
    switch (guard) {
    case velto::offered::Guard::None:
        return;
    case velto::offered::Guard::BusyCheck:
        CheckNotBusy();
        return;
    case velto::offered::Guard::ReadyCheck:
        CheckNotBusy();
        RecognisedMask();
        return;
    case velto::offered::Guard::FrameGrab: {
        auto image = std::make_unique<VeltoFinderImage>();
        imaging_.GrabFinderImage(kFinderCurrentFrame, 0, *image);
        return;
    }
    }
}

// ----------------------------------------------------------- measurement

template <class T>
void QorCameraSupportDevice<T>::PerformMeasurement() {
    state_.measurementError.store(0);
    try {
        CheckReadyForMeasurement();
    } catch (const VeltoException& e) {
        // The refusal reaches the application through the next poll.
        state_.measurementError.store(e.GetCode());
        return;
    }
    const std::lock_guard<FifoMutex> lock(imaging_.CameraMutex());
    // The worker may have started a triggered measurement since the check.
    if (trigger_.Measuring()) {
        state_.measurementError.store(VELTO_ERROR_BUSY);
        return;
    }
    if (this->Camera) this->Camera->UpdateFrame();
    T::PerformMeasurement();
}

template <class T>
void QorCameraSupportDevice<T>::PollingMeasurement(int32_t* outStatus) {
    if (const std::int32_t stored = state_.measurementError.exchange(0); stored != 0) throw VeltoException(stored);
    T::PollingMeasurement(outStatus);
}

#define VELTO_CAMERA_READY_THEN_MODEL(Name, Params, Args)        \
    template <class T>                                          \
    void QorCameraSupportDevice<T>::Name Params {               \
        CheckReadyForMeasurement();                             \
        T::Name Args;                                           \
    }
// An operation putting back what it changed has waited out the motor
// already (RilkoDevice::ConditionPutBack): the busy check stands aside.
#define VELTO_CAMERA_NOT_BUSY_THEN_MODEL(Name, Params, Args)     \
    template <class T>                                          \
    void QorCameraSupportDevice<T>::Name Params {               \
        if (!this->PuttingBack.Active()) CheckNotBusy();        \
        T::Name Args;                                           \
    }
VELTO_CAMERA_READY_THEN_MODEL(PerformZeroCalibration, (), ())
VELTO_CAMERA_READY_THEN_MODEL(PerformWhiteCalibration, (), ())
VELTO_CAMERA_READY_THEN_MODEL(PerformGlossCalibration, (), ())
VELTO_CAMERA_READY_THEN_MODEL(PerformUserCalibration, (), ())
VELTO_CAMERA_READY_THEN_MODEL(PerformUvAdjust, (int inCond), (inCond))
VELTO_CAMERA_READY_THEN_MODEL(CheckLampIntensity, (int* outRatio1, int* outRatio2, int* outRatio3),
                              (outRatio1, outRatio2, outRatio3))
VELTO_CAMERA_NOT_BUSY_THEN_MODEL(SetMeasurementType, (int32_t inType), (inType))
VELTO_CAMERA_NOT_BUSY_THEN_MODEL(SetMeasurementMode, (int32_t inMode), (inMode))
VELTO_CAMERA_NOT_BUSY_THEN_MODEL(SetSpecularComponent, (int32_t inSpecularComponent), (inSpecularComponent))
VELTO_CAMERA_NOT_BUSY_THEN_MODEL(SetUv, (int32_t inUv), (inUv))
VELTO_CAMERA_NOT_BUSY_THEN_MODEL(SetUvFilter, (int32_t inUv), (inUv))
#undef VELTO_CAMERA_READY_THEN_MODEL
#undef VELTO_CAMERA_NOT_BUSY_THEN_MODEL

// ----------------------------------------------------------------- trigger

template <class T>
void QorCameraSupportDevice<T>::SetTriggerMode(int32_t inTrigger) {
    if (trigger_.Measuring()) ThrowBusy();
    // A model without a trigger refuses every mode as not offered.
    if (this->IsTriggerSupported()) CheckTriggerMode(inTrigger);
    this->ResetTriggerRequest();
    T::SetTriggerMode(inTrigger);
}

template <class T>
void QorCameraSupportDevice<T>::IsTriggerData(int32_t* outData) {
    if (const std::int32_t stored = trigger_.TakeError(); stored != 0) throw VeltoException(stored);
    T::IsTriggerData(outData);
}

template <class T>
void QorCameraSupportDevice<T>::RunTriggerStep() {
    trigger_.Step(bridge_);
}

// ------------------------------------------------------------------- areas

template <class T>
void QorCameraSupportDevice<T>::SetMeasurementArea(int32_t inArea) {
    CheckNotBusy();
    if (inArea == 10) {
        if (state_.detectionMode == 0) {
            // A model that recognises masks refuses it before its connect;
            // another answers for itself.
            if (this->GetMaskDetectionMode() != 0) throw VeltoException(VELTO_ERROR_UNSUPPORTED_VALUE);
            T::SetMeasurementArea(inArea);
            return;
        }
        if (state_.detectionMode == 2 && !CurrentCamera()) ThrowCamera();
        this->SetDetectMask(1);
        return;
    }
    // The detection switched off stays off once the area is set; a failure
    // switches it on again, and its own error stands.
    ConditionRestorer restore(this->PuttingBack);
    restore.Run([&] {
        if (this->GetDetectMask()) restore.Record("mask detection", [this] { this->SetDetectMask(1); });
        this->SetDetectMask(0);
        T::SetMeasurementArea(inArea);
        restore.Keep();
    });
}

template <class T>
void QorCameraSupportDevice<T>::GetMeasurementArea(int32_t* outArea) {
    ThrowInvalidArgumentIf(outArea == nullptr);
    if (this->GetDetectMask()) {
        *outArea = 10;
        return;
    }
    T::GetMeasurementArea(outArea);
}

template <class T>
void QorCameraSupportDevice<T>::GetDetectedMask(int32_t* outArea) {
    if (const std::int32_t stored = state_.cameraError.load(); stored != 0) throw VeltoException(stored);
    T::GetDetectedMask(outArea);
    if (*outArea != -1 && *outArea != -99 && state_.detectionMode == 2) *outArea = state_.lastDetectedArea.load();
}

// ---------------------------------------------------------- mask detection

template <class T>
void QorCameraSupportDevice<T>::ReadMarkingStartPositions() {
    VeltoGroup x{};
    VeltoGroup y{};
    T::GetMarkingStartPosition(&x, &y);
    for (int i = 0; i < 5; ++i) {
        state_.markingStart.x[i] = std::min<std::uint16_t>(static_cast<std::uint16_t>(x.group[i]), kFinderSide - 1);
        state_.markingStart.y[i] = std::min<std::uint16_t>(static_cast<std::uint16_t>(y.group[i]), kFinderSide - 1);
    }
}

template <class T>
void QorCameraSupportDevice<T>::DetectMeasurementMask(std::int32_t& outArea) {
    outArea = -1;
    if (state_.detectionMode != 2) return;
    const std::lock_guard<FifoMutex> lock(imaging_.CameraMutex());
    if (!this->Camera) ThrowCamera();
    CameraFrame frame;
    if (!this->Camera->CaptureFrame(frame)) {
        if (++state_.grabFailureCount >= CameraSupportState::kGrabFailuresBeforeError) {
            state_.grabFailureCount = CameraSupportState::kGrabFailuresBeforeError;
            state_.cameraError.store(VELTO_ERROR_CAMERA);
        }
        ThrowCamera();
    }
    state_.cameraError.store(0);
    state_.grabFailureCount = 0;
    FinderBuffer& buffer = *state_.finderBuffer;
    buffer.fill(0);
    imaging_.CopyFrameToFinderBuffer(frame, buffer);
    outArea = mask_detection::DetectMarkedArea(buffer, state_.markingStart, state_.edgeScan, state_.band);
}

template <class T>
std::int32_t QorCameraSupportDevice<T>::RecognisedMask() {
    std::int32_t result = -1;
    try {
        if (!this->GetDetectMask()) return -1;
        if (state_.detectionMode == 1) {
            this->GetTargetMask(&result);
        } else if (state_.detectionMode == 2) {
            DetectMeasurementMask(result);
        } else {
            return -1;
        }
    } catch (const VeltoException&) {
        result = -1;
    }
    if (result == -1) throw VeltoException(VELTO_ERROR_DETECTION_FAILED);
    // Under measurement type 1 only area 2 measures. A model without
    // measurement types (the offered table's row leaves it out) has no such
    // rule and is not asked, whatever its base class reads.
    bool typeOne = false;
    if (this->Offers(velto::offered::RowNamed("GetMeasurementType"))) {
        try {
            int32_t type = 0;
            T::GetMeasurementType(&type);
            typeOne = type == 1;
        } catch (const VeltoException&) {
        }
    }
    if (typeOne && result != 2) throw VeltoException(VELTO_ERROR_DETECTION_FAILED);
    return result;
}

template <class T>
void QorCameraSupportDevice<T>::ApplyDetectedMask() {
    const std::int32_t result = RecognisedMask();
    if (result == -1) return;
    // A failing read or change goes on: measuring with the old area would
    // claim a success.
    int32_t current = -1;
    T::GetMeasurementArea(&current);
    if (current != result) T::SetMeasurementArea(result);
}

template <class T>
void QorCameraSupportDevice<T>::FollowDetectedMask() {
    try {
        if (state_.detectionMode != 2 || !this->GetDetectMask()) {
            state_.mismatchCount = 0;
            return;
        }
        std::int32_t found = -1;
        state_.lastDetectedArea.store(-1);
        DetectMeasurementMask(found);
        state_.lastDetectedArea.store(found);
        if (found == -1) {
            state_.mismatchCount = 0;
            return;
        }
        int32_t current = -1;
        T::GetMeasurementArea(&current);
        if (current == found) {
            state_.mismatchCount = 0;
            return;
        }
        if (++state_.mismatchCount < CameraSupportState::kMismatchesBeforeChange) return;
        if (this->GetDetectMask()) T::SetMeasurementArea(found);
        state_.mismatchCount = 0;
    } catch (const VeltoException&) {
        state_.mismatchCount = 0;
    }
}
