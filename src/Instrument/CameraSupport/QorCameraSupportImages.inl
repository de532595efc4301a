// QorCameraSupportDevice<T>: the finder switch, the finder and measurement
// images, the finder centre, the correction corners and the adjustment
// views.  Included by QorCameraSupportDevice.inl.
#pragma once

template <class T>
void QorCameraSupportDevice<T>::SetFinderEnable(int32_t inEnable) {
    if (static_cast<std::uint32_t>(inEnable) > 1) throw VeltoException(VELTO_ERROR_UNSUPPORTED_VALUE);
    if (trigger_.Measuring()) ThrowBusy();
    if (inEnable == 1) {
        OpenCamera();
        return;
    }
    T::SetFinderEnable(0);
    {
        const std::lock_guard<FifoMutex> lock(imaging_.CameraMutex());
        if (this->Camera) {
            this->Camera->Stop();
            this->Camera.reset();
        }
    }
    // The automatic area needs the camera.
    if (state_.detectionMode == 2) this->SetDetectMask(0);
}

template <class T>
void QorCameraSupportDevice<T>::GetFinderImage(VeltoFinderImage* outImage) {
    ThrowInvalidArgumentIf(outImage == nullptr);
    imaging_.GrabFinderImage(kFinderCurrentFrame, camera_support_detail::kFinderImageFlags, *outImage);
}

template <class T>
void QorCameraSupportDevice<T>::GetMeasurementImage(VeltoFinderImage* outImage) {
    ThrowInvalidArgumentIf(outImage == nullptr);
    imaging_.GrabFinderImage(kFinderMeasurementFrame, camera_support_detail::kFinderImageFlags, *outImage);
}

template <class T>
void QorCameraSupportDevice<T>::SetFinderCenterPosition(int32_t inPosX, int32_t inPosY) {
    T::SetFinderCenterPosition(inPosX, inPosY);
    imaging_.ReadFinderCenter();
}

template <class T>
void QorCameraSupportDevice<T>::ExtractCorrectionCornerPosition() {
    auto image = std::make_unique<VeltoFinderImage>();
    imaging_.GrabFinderImage(kFinderCurrentFrame, 0, *image);
    std::vector<ImagePoint> corners;
    if (!imaging_.ExtractCorrectionCorners(*image, corners)) {
        // The search cleared the correction's corners: the instrument's go
        // back in.  They switch the correction on only where the model
        // corrects its images (as at the camera start): a failed search
        // must not start correcting a Pavor's.
        imaging_.ReadCorrectionCorners(this->IsCorrectionSupported());
        ThrowCornerExtraction();
    }
    VeltoGroup x{};
    VeltoGroup y{};
    for (std::size_t i = 0; i < corners.size() && i < 4; ++i) {
        x.group[i] = corners[i].x;
        y.group[i] = corners[i].y;
    }
    T::SetCorrectionCornerPosition(&x, &y);
}

template <class T>
void QorCameraSupportDevice<T>::GetFinderImageDependingOnParam(int32_t inParam, VeltoFinderImage* outImage) {
    using namespace camera_support_detail;
    ThrowInvalidArgumentIf(outImage == nullptr);
    const auto flags = static_cast<std::uint32_t>(inParam);
    if ((inParam & (kViewOverlays | kViewOverlaysToo)) != 0) {
        imaging_.DrawAreaOverlays(flags, *outImage);
        return;
    }
    if ((inParam & (kViewMarkingStart | kViewCorners)) != 0) {
        if (!CurrentCamera()) ThrowCamera();
        std::vector<ImagePoint> marks;
        if (inParam & kViewMarkingStart) {
            const MarkingStartPositions& m = state_.markingStart;
            for (int i = 0; i < 5; ++i) {
                if (m.x[i] != 0 && m.y[i] != 0) marks.push_back({m.x[i], m.y[i]});
            }
        } else {
            VeltoGroup x{};
            VeltoGroup y{};
            T::GetCorrectionCornerPosition(&x, &y);
            for (int i = 0; i < 4; ++i) {
                if (x.group[i] > 0 && y.group[i] > 0) marks.push_back({x.group[i], y.group[i]});
            }
        }
        imaging_.MarkedCropView(marks, *outImage);
        return;
    }
    if (inParam & kViewPointer) {
        imaging_.PointerView(flags, state_.exposureTime, CameraSupportState::kExposureSettleMs, *outImage);
        return;
    }
    imaging_.GrabFinderImage(kFinderCurrentFrame, flags, *outImage);
}

// The camera settings and the pointer: the model's operation first (the
// base operation's refusal where no class of the model has one), then the
// bookkeeping.
template <class T>
void QorCameraSupportDevice<T>::SetCameraExposureTime(int32_t inTime) {
    T::SetCameraExposureTime(inTime);
    state_.exposureTime = inTime;
    if (auto camera = CurrentCamera()) camera->SetExposure(static_cast<std::uint32_t>(inTime));
}

template <class T>
void QorCameraSupportDevice<T>::SetCameraGain(int32_t inGain) {
    T::SetCameraGain(inGain);
    state_.gain = inGain;
    if (auto camera = CurrentCamera()) camera->SetGain(static_cast<std::uint32_t>(inGain));
}

template <class T>
void QorCameraSupportDevice<T>::SetCameraWhiteBalance(int32_t inParam) {
    T::SetCameraWhiteBalance(inParam);
    state_.whiteBalance = inParam;
    if (auto camera = CurrentCamera()) camera->SetWhiteBalance(static_cast<std::uint32_t>(inParam));
}

template <class T>
void QorCameraSupportDevice<T>::SetPointerEnable(int32_t inEnable, int32_t inFrameEnable) {
    T::SetPointerEnable(inEnable, inFrameEnable);
    imaging_.ShowPointerMark(inFrameEnable == 1);
    if (auto camera = CurrentCamera(); camera && this->OfflineMode) camera->SetPointerSpot(inEnable != 0);
}

template <class T>
void QorCameraSupportDevice<T>::SetPointerCenterPosition(int32_t inPosX, int32_t inPosY) {
    T::SetPointerCenterPosition(inPosX, inPosY);
    ReadPointerMarkPosition();
}
