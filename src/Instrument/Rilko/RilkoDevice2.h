// The Rilko device class of every protocol version other than 1 (also the
// Sultor product), and the base of UlvexDevice: RilkoDevice with the finder
// camera's exposure time, the instrument switch that lets an expired
// calibration interval clear the calibration status, the status clear
// itself, and the protocol-2 latest-data class.
//
// The calibration-interval warning (kRilkoWarnCalibrationInterval) is
// recomputed by ClearCalibrationStatus at every UpdateCalibrationIntervalWarning;
// only the connect step passes `apply` true, the one call that may clear a
// calibration status on the instrument.
#pragma once

#include <memory>

#include "Instrument/Rilko/RilkoDevice.h"

class RilkoDevice2 : public RilkoDevice {
public:
    RilkoDevice2(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link);

    void GetCalibrationStatus(int32_t* outCalStatus) override;
    void ReadLatestDataSpec(int32_t inDataType, double* outData) override;
    void ReadLatestDataColor(int32_t inDataType, const VeltoColorCond* inColorCond, double* outData) override;
    void LoadLatestData() override;
    void GetWhiteCalibrationDate(VeltoDateTime* outDate) override;
    void GetGlossCalibrationDate(VeltoDateTime* outDate) override;
    void SetEnableClearUsingCalibrationInterval(int inEnable) override;
    void GetEnableClearUsingCalibrationInterval(int* outEnable) override;
    void SetCameraExposureTime(int32_t inTime) override;
    void GetCameraExposureTime(int32_t* outTime) override;
    void BuildOfflineMap() override;
    void UpdateCalibrationIntervalWarning(bool apply) override;
    void SetDetectMask(int inEnable) override;

    // The switch of the interval clear on the instrument: 0 or 1 (else
    // -9953) written; read back, -9952 for a value other than 0 and 1.
    virtual void WriteClearUsingCalibrationInterval(int enable);
    virtual void ReadClearUsingCalibrationInterval(int* enable);
    // The interval check: the warning cleared when no reference calibration
    // (white or user, and gloss in measurement mode 0) is older than the
    // interval, else set; with `apply` and the instrument's switch on, the
    // expired white and gloss statuses are cleared first (not a user
    // calibration's), and their dates read again.
    virtual void ClearCalibrationStatus(bool apply);

private:
    // A calibration date (the instrument's UTC form) read by `read`, then in
    // local time.
    template <class Read>
    void LocalCalibrationDate(VeltoDateTime* outDate, Read&& read);
};
