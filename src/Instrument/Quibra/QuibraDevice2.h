// The Quibra device class of every protocol version but 1, and the
// protocol-2 calibration bodies it shares with its Pavor twin
// (PavorDevice2): the calibration status read with the user-calibration
// switch, the interval evaluation that may order the instrument to clear
// its calibration status at connect, and the white date read after the
// evaluation.  The switch that allows that clear and the camera exposure
// time are the bodies all protocol-2 camera classes share
// (Instrument/Rilko/CameraProtocol2.h).  Each twin binds the bodies to its
// own protocol-2 classes (Protocol2Commands) and sends them through its
// named senders, which the bodies call by code (device.Perform_STSG_4(command), ...).
#pragma once

#include <cstdint>
#include <memory>

#include "Instrument/Quibra/QuibraDevice.h"
#include "Instrument/Rilko/CameraProtocol2.h"
#include "Instrument/Rilko/RilkoDates.h"
#include "Offline/CameraModels/CameraModel2OfflineWork.h"
#include "Sensor/Quibra/Quibra2Commands.h"

// One family's protocol-2 classes of the calibration status and the camera.
template <class Stsg4, class Clsg6, class Clsg12, class Clss12, class Stss13, class Caig9, class Cais9>
struct Protocol2Commands {
    using STSG_4 = Stsg4;
    using CLSG_6 = Clsg6;
    using CLSG_12 = Clsg12;
    using CLSS_12 = Clss12;
    using STSS_13 = Stss13;
    using CAIG_9 = Caig9;
    using CAIS_9 = Cais9;
};

namespace camera_protocol2 {

// The instrument's status in interface form, without the interval step:
// 0, 1, 2, 3 give 0, 1, 4, 3 (another -9952); 1 becomes 5 while user
// calibration is on.
template <class C, class Device>
void ReadCalibrationStatus(Device& device, int32_t* outStatus) {
    ThrowInvalidArgumentIf(outStatus == nullptr);
    typename C::STSG_4 status;
    device.Perform_STSG_4(status);
    static constexpr std::int32_t kStatus[] = {0, 1, 4, 3};
    const std::uint16_t code = status.CalibrationStatus->value;
    if (code >= std::size(kStatus)) throw VeltoException(VELTO_ERROR_UNEXPECTED_VALUE);
    std::int32_t result = kStatus[code];
    if (result == 1) {
        typename C::CLSG_6 user;
        device.Perform_CLSG_6(user);
        if (user.UserCalEnable->value > 1) throw VeltoException(VELTO_ERROR_UNEXPECTED_VALUE);
        if (user.UserCalEnable->value == 1) result = 5;
    }
    *outStatus = result;
}

// The interval evaluation: interval 0 clears the warning; a calibration
// (the user one while user calibration is on, else the white one, UTC)
// still within its interval clears it; an expired one sets it, and at
// connect (atConnect) with the switch on and user calibration off first
// orders the instrument to clear its status and reads the white date again
// (its failure propagates).  Nothing is caught here.
template <class C, class Device>
void ClearCalibrationStatus(Device& device, bool atConnect) {
    int hours = 0;
    device.GetCalibrationInterval(&hours);
    if (hours == 0) {
        device.HoldIntervalWarning(false);
        return;
    }
    int32_t userEnabled = 0;
    device.GetUserCalibrationEnable(&userEnabled);
    VeltoDateTime reference{};
    if (userEnabled == 1) device.HalvoDevice::GetUserCalibrationDate(&reference);
    else device.HalvoDevice::GetWhiteCalibrationDate(&reference);
    if (CompareDates(GetCurrentUtcDateTime(), AddHoursToDate(reference, hours)) <= 0) {
        device.HoldIntervalWarning(false);
        return;
    }
    int clearSwitch = 1;
    device.ReadClearUsingCalibrationInterval(&clearSwitch);
    if (clearSwitch == 1 && atConnect && userEnabled != 1) {
        typename C::STSS_13 clear;
        clear.CalibrationStatusClear->value = 0;
        device.Perform_STSS_13(clear);
        VeltoDateTime again{};
        device.HalvoDevice::GetWhiteCalibrationDate(&again);
    }
    device.HoldIntervalWarning(true);
}

}  // namespace camera_protocol2

// The operations both protocol-2 twins declare and replace, in a class
// body (their definitions: CAMERA_PROTOCOL2_DEFINE in the source file).
#define CAMERA_PROTOCOL2_OPERATIONS                                                   \
    virtual void ReadCalibrationStatus(int32_t* outCalStatus);                       \
    virtual void WriteClearUsingCalibrationInterval(int inEnable);                  \
    virtual void ReadClearUsingCalibrationInterval(int* outEnable);                 \
    virtual void ClearCalibrationStatus(bool atConnect);                            \
    void GetCalibrationStatus(int32_t* outCalStatus) override;                       \
    void UpdateCalibrationIntervalWarning(bool atConnect) override;                 \
    void SetEnableClearUsingCalibrationInterval(int inEnable) override;             \
    void GetEnableClearUsingCalibrationInterval(int* outEnable) override;           \
    void SetCameraExposureTime(int32_t inTime) override;                             \
    void GetCameraExposureTime(int32_t* outTime) override;                           \
    void GetWhiteCalibrationDate(VeltoDateTime* outDate) override;                  \
    /* the warning bit of the interval, set or cleared in both words */             \
    void HoldIntervalWarning(bool set) { HoldWarning(kRilkoWarnCalibrationInterval, set); }

// Named senders of a twin over its class prefix: the calibration status,
// the switches, the clear, the exposure time and the latest data.
#define CAMERA_PROTOCOL2_SENDERS(X) \
    X(STSG_4) X(CLSG_6) X(CLSG_12) X(CLSS_12) X(STSS_13) X(CAIG_9) X(CAIS_9) X(MSCG_100)

class QuibraDevice2 : public QuibraDevice {
public:
    QuibraDevice2(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link);

    void BuildOfflineMap() override;
    CAMERA_PROTOCOL2_OPERATIONS

    // Latest data with the protocol-2 command.
    void ReadLatestDataSpec(int32_t inDataType, double* outData) override;
    void ReadLatestDataColor(int32_t inDataType, const VeltoColorCond* inColorCond, double* outData) override;
    void LoadLatestData() override;

#define QUIBRA2_DECLARE_SENDER(CODE) void Perform_##CODE(Quibra_2_##CODE& command);
    CAMERA_PROTOCOL2_SENDERS(QUIBRA2_DECLARE_SENDER)
#undef QUIBRA2_DECLARE_SENDER

};

// The definitions of CAMERA_PROTOCOL2_OPERATIONS for CLASS over its
// protocol-2 classes C.  The status evaluates the interval first, on every
// call; the white date is read after the evaluation, in local time; both
// refuse a null output before the evaluation (ReadAfterIntervalCheck).
#define CAMERA_PROTOCOL2_DEFINE(CLASS, C)                                                          \
    void CLASS::ReadCalibrationStatus(int32_t* outCalStatus) {                                     \
        camera_protocol2::ReadCalibrationStatus<C>(*this, outCalStatus);                            \
    }                                                                                              \
    void CLASS::WriteClearUsingCalibrationInterval(int inEnable) {                                 \
        camera_protocol2::WriteClearUsingCalibrationInterval<C::CLSS_12>(*this, inEnable);                   \
    }                                                                                              \
    void CLASS::ReadClearUsingCalibrationInterval(int* outEnable) {                                \
        camera_protocol2::ReadClearUsingCalibrationInterval<C::CLSG_12>(*this, outEnable);                   \
    }                                                                                              \
    void CLASS::ClearCalibrationStatus(bool atConnect) {                                           \
        camera_protocol2::ClearCalibrationStatus<C>(*this, atConnect);                              \
    }                                                                                              \
    void CLASS::UpdateCalibrationIntervalWarning(bool atConnect) {                                 \
        GuardIntervalWarning([&] { ClearCalibrationStatus(atConnect); });                            \
    }                                                                                              \
    void CLASS::GetCalibrationStatus(int32_t* outCalStatus) {                                      \
        ReadAfterIntervalCheck(outCalStatus, [this](int32_t* s) { ReadCalibrationStatus(s); });     \
        if (*outCalStatus == 3 && (WarningWord.load() & kRilkoWarnCalibrationInterval) != 0)       \
            *outCalStatus = 4;                                                                     \
    }                                                                                              \
    void CLASS::SetEnableClearUsingCalibrationInterval(int inEnable) {                             \
        WriteClearUsingCalibrationInterval(inEnable);                                              \
        UpdateCalibrationIntervalWarning(false);                                                   \
    }                                                                                              \
    void CLASS::GetEnableClearUsingCalibrationInterval(int* outEnable) {                           \
        ReadClearUsingCalibrationInterval(outEnable);                                              \
        UpdateCalibrationIntervalWarning(false);                                                   \
    }                                                                                              \
    void CLASS::SetCameraExposureTime(int32_t inTime) {                                            \
        camera_protocol2::SetCameraExposureTime<C::CAIS_9>(*this, inTime);                                  \
    }                                                                                              \
    void CLASS::GetCameraExposureTime(int32_t* outTime) {                                          \
        camera_protocol2::GetCameraExposureTime<C::CAIG_9>(*this, outTime);                                 \
    }                                                                                              \
    void CLASS::GetWhiteCalibrationDate(VeltoDateTime* outDate) {                                  \
        ReadAfterIntervalCheck(outDate, [this](VeltoDateTime* d) { HalvoDevice::GetWhiteCalibrationDate(d); }); \
        UtcToLocalDate(outDate);                                                                   \
    }

using Quibra2Commands = Protocol2Commands<Quibra_2_STSG_4, Quibra_2_CLSG_6, Quibra_2_CLSG_12, Quibra_2_CLSS_12,
                                          Quibra_2_STSS_13, Quibra_2_CAIG_9, Quibra_2_CAIS_9>;
