// Groups of device operations that several model classes lack together,
// for their not-offered lists (Instrument/Operations/NotOffered.h): each group expands
// X(Name) for its operations, one a line.  Macros only, so that the
// interface tests can walk the lists too.
#pragma once

// The stored jobs: header, steps and image.
#define VELTO_JOB_OPERATIONS(X)   \
    X(ClearJobInfo)               \
    X(SetJobInfo)                 \
    X(GetJobInfo)                 \
    X(GetJobStepType)             \
    X(SetJobStepForOperation)     \
    X(GetJobStepForOperation)     \
    X(SetJobStepForResult)        \
    X(GetJobStepForResult)        \
    X(SetJobImage)                \
    X(GetJobImage)

// The calibration-interval clear switch, the environment recorded with the
// calibrations and the temperature and humidity warnings.
#define VELTO_ENVIRONMENT_OPERATIONS(X)           \
    X(SetEnableClearUsingCalibrationInterval)     \
    X(GetEnableClearUsingCalibrationInterval)     \
    X(GetEnvironmentalDataForZeroCal)             \
    X(GetEnvironmentalDataForWhiteCal)            \
    X(GetEnvironmentalDataForUserCal)             \
    X(SetWarningForTemperature)                   \
    X(GetWarningForTemperature)                   \
    X(SetWarningRangeForTemperature)              \
    X(GetWarningRangeForTemperature)              \
    X(SetWarningForHumidity)                      \
    X(GetWarningForHumidity)                      \
    X(SetWarningRangeForHumidity)                 \
    X(GetWarningRangeForHumidity)

// The UV adjustment: profiles, indices, Ganz sets, measured data, the
// adjustment and its coefficients, per set and whole.
#define VELTO_UV_ADJUST_OPERATIONS(X)   \
    X(ClearUvAdjustInfo)                \
    X(SetProfileForUvAdjust)            \
    X(GetProfileForUvAdjust)            \
    X(SetWiForUvAdjust)                 \
    X(GetWiForUvAdjust)                 \
    X(SetTintForUvAdjust)               \
    X(GetTintForUvAdjust)               \
    X(SetIsoBrightnessForUvAdjust)      \
    X(GetIsoBrightnessForUvAdjust)      \
    X(SetGanzForUvAdjust)               \
    X(GetGanzForUvAdjust)               \
    X(SetEachProfileForUvAdjust)        \
    X(GetEachProfileForUvAdjust)        \
    X(SetEachWiForUvAdjust)             \
    X(GetEachWiForUvAdjust)             \
    X(SetEachTintForUvAdjust)           \
    X(GetEachTintForUvAdjust)           \
    X(SetEachIsoBrightnessForUvAdjust)  \
    X(GetEachIsoBrightnessForUvAdjust)  \
    X(SetEachGanzForUvAdjust)           \
    X(GetEachGanzForUvAdjust)           \
    X(SetDataForUvAdjust)               \
    X(GetDataForUvAdjust)               \
    X(PerformUvAdjust)                  \
    X(PerformUvAdjustUsingData)         \
    X(ClearCoefForUvAdjust)             \
    X(SetCoefForUvAdjust)               \
    X(GetCoefForUvAdjust)               \
    X(SetEachCoefForUvAdjust)           \
    X(GetEachCoefForUvAdjust)           \
    X(SetCondForUvAdjust)               \
    X(GetCondForUvAdjust)               \
    X(ClearEachCoefForUvAdjust)
