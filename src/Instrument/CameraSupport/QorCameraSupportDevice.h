// The camera support of a camera-equipped model class T: T with a USB finder
// camera (a synthetic one offline), a worker thread that serves the
// instrument's trigger and follows the fitted measurement mask, the finder
// and measurement images, and guards that keep instrument commands out of
// the way of a moving motor or a running triggered measurement.
//
// Each model class has one instance, explicitly instantiated in a source of
// its own (QorCameraSupportRilko.cpp ...); its header declares the instance
// `extern`, so the member definitions (QorCameraSupportDevice.inl) are
// compiled once.  What does not depend on T lives in FinderImaging,
// CameraSupportState, TriggerStateMachine and the mask detection.
//
// T::X below is the model's own operation X, called by its qualified name;
// questions to the model (geometry, radius tables, detection mode, trigger)
// go through its ICameraSupportDevice answers.  A model that lacks an
// operation never reaches T::X through the exported function: the frame's
// gate refuses it first, after the guard its row of the offered table names
// (RunGuard: the busy check, the ready check or a frame grab, each of which
// only reads), so one body serves every model.
//
// Threads: the caller's and the worker's (OnInterval, run under the
// device's call lock like every call, so the two take turns on the state
// below; the worker stops before the disconnect).  The camera mutex
// (FinderImaging::CameraMutex, first come first served, not recursive)
// guards the camera member: it is exchanged only under the mutex, and every
// user copies the pointer under it and works on the copy.  Commands may be
// sent while it is held, never the other way round (VeltoDevice's exchange
// lock comes after it).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "Base/SystemThread.h"
#include "Instrument/CameraSupport/CameraSupportState.h"
#include "Instrument/CameraSupport/FinderImaging.h"
#include "Instrument/CameraSupport/TriggerStateMachine.h"
#include "Instrument/Connection/IntervalThread.h"
#include "Instrument/VeltoDevice.h"

// The class name of an instance for its log lines
// ("QorCameraSupportDevice<class RilkoDevice>"): each instance's source
// gives `static constexpr const char* kValue`.
template <class T>
struct CameraSupportInstanceName;

template <class T>
class QorCameraSupportDevice : public T, public IntervalThread {
public:
    QorCameraSupportDevice(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link);
    ~QorCameraSupportDevice() override;

    // ------------------------------------------- the operations it adds
    virtual bool CorrectFinderImage(const VeltoFinderImage& source, VeltoFinderImage& destination);
    // The hub and camera ids from the model into ConnectInfo (an id the
    // model does not offer stays empty).
    virtual void ReadCameraId();
    // Reads the camera settings and starts the camera, unless one runs.
    virtual void OpenCamera();
    virtual void ReadCameraSettings();
    virtual void ReadCameraGain();
    virtual void ReadCameraWhiteBalance();
    // Starts the camera (three attempts), then grabs `warmUp` images
    // online, one offline.  -9956 without ids, -9950 when it fails.
    virtual void StartUSBCamera(std::uint16_t warmUp);
    virtual void MaskOutsideArea(std::int32_t area, VeltoFinderImage& image);
    virtual void DrawAreaMarker(std::int32_t area, VeltoFinderImage& image);
    virtual bool GetPointerDetectParams(PointerDetectParams& params);
    virtual bool GetPointerMarkParams(RectangleMarkParams& params);
    virtual bool IsPointerOn();

    // ------------------------------------------ device operations
    void Connect() override;
    void Disconnect() override;
    void PerformZeroCalibration() override;
    void PerformWhiteCalibration() override;
    void PerformGlossCalibration() override;
    void PerformUserCalibration() override;
    void PerformMeasurement() override;
    void PollingMeasurement(int32_t* outStatus) override;
    // Refused during a triggered measurement (-9947) and, where the model
    // has a trigger, for a mode other than 0 and 1 (-9953), before the
    // trigger-request reset goes out.
    void SetTriggerMode(int32_t inTrigger) override;
    void IsTriggerData(int32_t* outData) override;
    void PerformUvAdjust(int inCond) override;
    void SetMeasurementArea(int32_t inArea) override;
    void GetMeasurementArea(int32_t* outArea) override;
    void SetMeasurementType(int32_t inType) override;
    void SetMeasurementMode(int32_t inMode) override;
    void SetSpecularComponent(int32_t inSpecularComponent) override;
    void SetUv(int32_t inUv) override;
    void SetUvFilter(int32_t inUv) override;
    void SetFinderEnable(int32_t inEnable) override;
    void GetFinderImage(VeltoFinderImage* outImage) override;
    void GetMeasurementImage(VeltoFinderImage* outImage) override;
    void GetDetectedMask(int32_t* outArea) override;
    void SetPointerEnable(int32_t inEnable, int32_t inFrameEnable) override;
    void CheckLampIntensity(int* outRatio1, int* outRatio2, int* outRatio3) override;
    void SetFinderCenterPosition(int32_t inPosX, int32_t inPosY) override;
    void ExtractCorrectionCornerPosition() override;
    void GetFinderImageDependingOnParam(int32_t inParam, VeltoFinderImage* outImage) override;
    void SetCameraExposureTime(int32_t inTime) override;
    void SetCameraGain(int32_t inGain) override;
    void SetPointerCenterPosition(int32_t inPosX, int32_t inPosY) override;
    void SetCameraWhiteBalance(int32_t inParam) override;

    // ---------------------------------------------- mask detection
    // The marking start positions from the model (each at most 479).
    void ReadMarkingStartPositions();
    // The area the finder image shows (-1 none); -9950 without a camera or
    // for a failed grab (the third in a row is stored).
    void DetectMeasurementMask(std::int32_t& outArea);
    // The area of the fitted mask while the instrument's detect-mask
    // setting is on (-1 while it is off); -9941 when no mask is recognised,
    // or under measurement type 1 one other than area 2.  Reads only.
    std::int32_t RecognisedMask();
    // Makes the instrument's area match the fitted mask while its
    // detect-mask setting is on (RecognisedMask).  A failing area read or
    // change after a recognition is thrown on.
    void ApplyDetectedMask();
    // -9946 while the motor moves, -9947 during a triggered measurement;
    // the ready check then makes the area match the fitted mask.
    void CheckNotBusy();
    void CheckReadyForMeasurement();
    // The guards of a refusal (VeltoDevice::RunGuard): the busy check; the
    // ready check as far as it reads (the mask recognised, not applied); a
    // grab of the finder's current frame (-9950 without a camera).
    void RunGuard(velto::offered::Guard guard) override;
    // The worker's step: three mismatching recognitions in a row set the area.
    void FollowDetectedMask();
    // The worker's trigger step.
    void RunTriggerStep();

    // For the tests and the specialisations.
    const CameraSupportState& State() const { return state_; }
    FinderImaging& Imaging() { return imaging_; }
    const TriggerStateMachine& Trigger() const { return trigger_; }
    // The camera member, copied under the camera mutex.
    std::shared_ptr<QorCamera> CurrentCamera();

protected:
    bool OnInterval() override;
    // Each tick under the device's call lock.
    bool RunInterval() override;
    void StopWorkers() override { StopInterval(); }
    // Replaces the camera member under the camera mutex; the previous
    // camera is released outside it.
    void ExchangeCamera(std::shared_ptr<QorCamera> camera);
    // "QorCameraSupportDevice<class X>::<function>".
    static std::string FunctionName(const char* function);
    // A new camera, not started: the synthetic one offline (with the
    // pointer spot as IsPointerOn says), else the live one with the ids,
    // the geometry, the orientation and the stored exposure (gain and white
    // balance while valid).  Empty when the live camera refuses a setting
    // or throws; what it threw is logged under the source and function.
    std::shared_ptr<QorCamera> NewConfiguredCamera(const char* logSource, const std::string& function);
    // The model's pointer centre as the mark position; a position outside
    // the image becomes the image centre.
    void ReadPointerMarkPosition();

    // The model's side of the finder imaging and of the trigger steps.
    class Bridge final : public FinderImagingHooks, public TriggerSteps {
    public:
        explicit Bridge(QorCameraSupportDevice& device) : d_(device) {}
        std::shared_ptr<QorCamera> FinderCamera() override { return d_.Camera; }
        std::int32_t CurrentMeasurementArea() override;
        void MaskOutsideArea(std::int32_t area, VeltoFinderImage& image) override { d_.MaskOutsideArea(area, image); }
        void DrawAreaMarker(std::int32_t area, VeltoFinderImage& image) override { d_.DrawAreaMarker(area, image); }
        bool CorrectFinderImage(const VeltoFinderImage& source, VeltoFinderImage& destination) override {
            return d_.CorrectFinderImage(source, destination);
        }
        bool GetPointerMarkParams(RectangleMarkParams& params) override { return d_.GetPointerMarkParams(params); }
        bool GetPointerDetectParams(PointerDetectParams& params) override { return d_.GetPointerDetectParams(params); }
        void ReadFinderCenterPosition(std::int32_t& x, std::int32_t& y) override;
        void ReadCorrectionCornerPosition(std::int32_t (&x)[5], std::int32_t (&y)[5]) override;
        void SetPointerCenterPosition(std::int32_t x, std::int32_t y) override { d_.SetPointerCenterPosition(x, y); }

        std::int32_t ReadTriggerMode() override;
        bool IsTriggerRequested() override { return d_.IsTriggerRequested(); }
        void BeforeStart() override;
        void StartMeasurement() override;
        std::int32_t PollStatus() override;
        void ResetTriggerRequest() override { d_.ResetTriggerRequest(); }

    private:
        QorCameraSupportDevice& d_;
    };

    CameraSupportState state_;
    Bridge bridge_{*this};
    FinderImaging imaging_{bridge_};
    TriggerStateMachine trigger_;
};
