// Field groups of the Quibra commands that other camera-model lines repeat
// with the same fields: the calibration data addressed by measurement type,
// area code and data type (the Vardix line with another area bound), the
// area code, the latest data of one spectrum, the Pavor latest data of three
// spectra, and the protocol-2 groups that the Quibra and Pavor sets share
// (exposure time, user-calibration switch, interval clearing, status).
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"

// One stored calibration data set NAME ("WhiteCalData", "UserCalData"):
// measurement type 0, an area code 0..AREA_MAX and the data type 0..1 (all
// sent), then 39 values, each 50..150.
#define QUIBRA_CAL_DATA_FIELDS(DIR, NAME, AREA_MAX)                                         \
    P<std::uint16_t> MeasCondType = Send<std::uint16_t>("MeasCondType", Sim(0, 0));         \
    P<std::uint16_t> MeasCondArea = Send<std::uint16_t>("MeasCondArea", Sim(0, AREA_MAX));  \
    P<std::uint16_t> DataType = Send<std::uint16_t>("DataType", Sim(0, 1));                 \
    A<double> NAME = DIR##Array<double>(#NAME, 39, Sim(50, 150));

// The instrument's code of the measurement area, 0..HI.
#define QUIBRA_AREA_FIELD(DIR, HI) P<std::uint16_t> MeasCondArea = DIR<std::uint16_t>("MeasCondArea", Sim(0, HI));

// The instrument's mask detection: 1 on, 0 off.
#define QUIBRA_DETECT_MASK_FIELD(DIR) \
    P<std::uint16_t> MeasCondDetectMask = DIR<std::uint16_t>("MeasCondDetectMask", Sim(0, 1));

// The latest spectrum of one specular condition: measurement type 0, data
// type 0 (SCI) or 1 (SCE), trigger flag 0..1; 39 values within BOUNDS.
#define QUIBRA_LATEST_DATA_FIELDS(BOUNDS)                                                 \
    P<std::uint16_t> MeasCondType = Send<std::uint16_t>("MeasCondType", Sim(0, 0));       \
    P<std::uint16_t> DataType = Send<std::uint16_t>("DataType", Sim(0, 1));               \
    P<std::uint16_t> IsTrigger = Send<std::uint16_t>("IsTrigger", Sim(0, 1));             \
    A<float> Ref1 = RecvArray<float>("Ref1", 39, BOUNDS);

// The Pavor latest data: the trigger flag (always sent as 0), three spectra
// of 39 values within BOUNDS.
#define PAVOR_LATEST_DATA_FIELDS(BOUNDS)                                      \
    P<std::uint16_t> IsTrigger = Send<std::uint16_t>("IsTrigger", Sim(0, 0)); \
    A<float> Ref1 = RecvArray<float>("Ref1", 39, BOUNDS);                     \
    A<float> Ref2 = RecvArray<float>("Ref2", 39, BOUNDS);                     \
    A<float> Ref3 = RecvArray<float>("Ref3", 39, BOUNDS);

// The instrument's calibration status code (0..3 translated by the device)
// and its user-calibration switch (1 on, 0 off).
#define QUIBRA_CALIBRATION_STATUS_FIELD P<std::uint16_t> CalibrationStatus = Recv<std::uint16_t>("CalibrationStatus");
#define QUIBRA_USER_CAL_ENABLE_FIELD P<std::uint16_t> UserCalEnable = Recv<std::uint16_t>("UserCalEnable", Sim(0, 1));

// Protocol 2: the finder camera's exposure time (0..540), whether an
// expired calibration interval clears the calibration status (0..1), and
// the clearing of the status (0 written).
#define QUIBRA_EXPOSURE_TIME_FIELD(DIR) P<std::uint16_t> ExposureTime = DIR<std::uint16_t>("ExposureTime", Sim(0, 540));
#define QUIBRA_CLEAR_USING_INTERVAL_FIELD(DIR)          \
    P<std::uint16_t> EnableClearUsingCalibrationInterval = \
        DIR<std::uint16_t>("EnableClearUsingCalibrationInterval", Sim(0, 1));
#define QUIBRA_STATUS_CLEAR_FIELD P<std::uint16_t> CalibrationStatusClear = Send<std::uint16_t>("CalibrationStatusClear");
