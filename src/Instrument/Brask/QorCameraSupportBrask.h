// The camera support of the Brask: two sources for the finder and
// measurement images, the instrument's own camera (CAIG_1, CAIG_2, sent over
// the link) and the USB finder camera the template opens.  Which one serves
// is decided per call (IsUSBCameraMode): offline always the (synthetic) USB
// camera; online the instrument while the trigger mode is 1 or the wireless
// LAN is on.  The worker runs only while the trigger mode is 1, for the
// trigger step alone.
//
// Everything not declared here is the template instance's, with the answers
// BraskDevice gives as ICameraSupportDevice.
#pragma once

#include <cstdint>
#include <memory>

#include "Instrument/Brask/BraskDevice.h"
#include "Instrument/CameraSupport/QorCameraSupportDevice.h"

template <>
struct CameraSupportInstanceName<BraskDevice> {
    static constexpr const char* kValue = "QorCameraSupportDevice<class BraskDevice>";
};
extern template class QorCameraSupportDevice<BraskDevice>;

template <class T>
class QorCameraSupportBrask : public QorCameraSupportDevice<T> {
public:
    // startDelayMs: slept after the camera is powered and its settings read,
    // before the USB camera starts; settleMs: slept after a good start.
    QorCameraSupportBrask(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link,
                          std::uint16_t startDelayMs, std::uint16_t settleMs, bool wireless);
    // The Brask's: start delay 600 ms, settle time 200 ms, the wireless flag
    // clear until the connect (the registry's MakeDevice, and a family built
    // on the Brask, which derives from QorCameraSupportBrask<BraskDevice>
    // and takes this constructor with `using`).
    QorCameraSupportBrask(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link)
        : QorCameraSupportBrask(instrumentNo, std::move(info), std::move(link), 600, 200, false) {}

    // The geometry, the radius tables and the wireless flag; no trigger
    // reset and no worker.
    void Connect() override;
    // Trigger mode 1 closes the USB camera (online) and starts the worker;
    // mode 0 stops the worker and reopens the camera when it is powered and
    // the USB camera serves.  Another mode is refused (-9953) before
    // anything is sent.
    void SetTriggerMode(int32_t inTrigger) override;
    void GetFinderImage(VeltoFinderImage* outImage) override;
    void GetMeasurementImage(VeltoFinderImage* outImage) override;
    void OpenCamera() override;
    void ReadCameraSettings() override;
    void ReadCameraGain() override;
    // Three starts 100 ms apart, then the camera stays and `settleMs` is
    // slept; no warm-up grabs.  The camera power goes off before -9950.
    void StartUSBCamera(std::uint16_t settleMs) override;
    // True when the USB camera serves the images.
    virtual bool IsUSBCameraMode();

    std::uint16_t StartDelayMs() const { return startDelayMs_; }
    std::uint16_t SettleMs() const { return settleMs_; }
    bool Wireless() const { return wireless_; }

protected:
    // The trigger step and nothing else.
    bool OnInterval() override;

private:
    // The finder or measurement image (kFinderCurrentFrame,
    // kFinderMeasurementFrame) from the source that serves.
    void FetchImage(std::int32_t source, VeltoFinderImage* outImage);
    // Stops and releases the camera, if any.
    void CloseCamera();

    std::uint16_t startDelayMs_;
    std::uint16_t settleMs_;
    bool wireless_;
};

extern template class QorCameraSupportBrask<BraskDevice>;
