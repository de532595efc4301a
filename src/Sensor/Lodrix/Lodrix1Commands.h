// The Lodrix protocol-1 command set: every Lodrix_1_<code>_<variant> class.
// Each class is its layout: the shared field groups of Sensor/Layouts with
// the Lodrix bounds (targets 1..1000, samples 1..5100, measurement modes
// 0..1, UV conditions 0..1 in records and settings, index item codes
// -31..29), so that the protocol-2 twins (Lodrix2Commands.h) declare the
// same groups with their own bounds.  The Lodrix instruments have no gloss
// sensor: the spectra travel without a gloss value.
//
// Setters: every field through SetCheckedScalar / SetCheckedArray with its
// declared range; counters also through SetParam<k>_0To2147483647 and
// FuncNum through SetParam0_0To32767; STVS_2 Uuid through
// SetParamArray14_ExactSize, VALS_10 Uuid through SetParamArray13_ExactSize,
// VALS_12 JobID through SetCheckedArray (exactly 16 bytes); STVS_4
// InputData1 / InputData2 through SetParamArray6_M300To300 /
// SetParamArray7_M300To300; STVS_100 and VALS_100 Ref1 / Ref2 through
// SetParamArray1_0To300 / SetParamArray2_0To300; STVS_101 factors through
// SetParamArray2_0p01To9p99 .. SetParamArray4_0p01To9p99, LMTS_101 factors
// through SetParamArray1_0p01To9p99 .. SetParamArray3_0p01To9p99; the byte
// strings (Comment 100, DataName 30, JobName 20) through SetText, which
// refuses a longer text and zero-pads a shorter one.  The year of a header
// is the calendar year minus 2000, checked by its filler.  The tolerance
// tables have no setters of their own: their writers apply the item bounds
// (the fields' declared ranges).
#pragma once

#include <cstdint>

#include "Sensor/Halvo/Halvo1Settings.h"
#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/CounterLayout.h"
#include "Sensor/Layouts/CustomIndexLayout.h"
#include "Sensor/Layouts/DateLayout.h"
#include "Sensor/Layouts/JobStepLayout.h"
#include "Sensor/Layouts/RecordFieldLayout.h"
#include "Sensor/Layouts/SettingFieldLayout.h"
#include "Sensor/Layouts/ToleranceTableLayout.h"

inline constexpr std::int32_t kLodrixTargetCount = 1000;
inline constexpr std::int32_t kLodrixSampleCount = 5100;
// Highest measurement-mode code (API modes 1 and 3 travel as 0 and 1).
inline constexpr int kLodrixMeasModeMax = 1;
// Highest UV condition code of protocol 1 (records and settings).
inline constexpr int kLodrix1UvMax = 1;
// Index item codes of protocol 1.
inline constexpr int kLodrix1CustomMin = -31;
inline constexpr int kLodrix1CustomMax = 29;

// ---- the field groups the protocol-2 twins share, with the bounds that
// differ between the protocols as parameters.
#define LODRIX_JOB_OPERATION_FIELDS(DIR, UV_HI) \
    VELTO_JOB_OPERATION_FIELDS_WITHOUT_MODE(DIR, UV_HI, Sim(1, kLodrixTargetCount))
#define LODRIX_TARGET_HEADER_FIELDS(DIR, UV_HI) \
    VELTO_TARGET_HEADER_FIELDS_MODE(DIR, kLodrixTargetCount, kLodrixMeasModeMax, UV_HI)
#define LODRIX_SAMPLE_HEADER_FIELDS(DIR, UV_HI) \
    VELTO_SAMPLE_HEADER_FIELDS_LIMITS(DIR, kLodrixSampleCount, 1, kLodrixTargetCount, kLodrixMeasModeMax, UV_HI)

// ---------------------------------------------- calibration, status, latest data

// CalibrationType: 0 zero, 1 white, 2 user, 3 gloss calibration.
class Lodrix_1_CALB_0 : public InstrumentCommand {
public:
    Lodrix_1_CALB_0() : InstrumentCommand("CALB", 0) {}
    P<std::uint16_t> CalibrationType = Send<std::uint16_t>("CalibrationType", Sim(0, 3));
};

class Lodrix_1_CLSG_6 : public InstrumentCommand {
public:
    Lodrix_1_CLSG_6() : InstrumentCommand("CLSG", 6) {}
    P<std::uint16_t> UserCalEnable = Recv<std::uint16_t>("UserCalEnable", Sim(0, 1));
};

class Lodrix_1_MCNG_4 : public InstrumentCommand {
public:
    Lodrix_1_MCNG_4() : InstrumentCommand("MCNG", 4) {}
    VELTO_MEAS_COND_MODE_FIELD(Recv, kLodrixMeasModeMax)
};

class Lodrix_1_MCNS_4 : public InstrumentCommand {
public:
    Lodrix_1_MCNS_4() : InstrumentCommand("MCNS", 4) {}
    VELTO_MEAS_COND_MODE_FIELD(Send, kLodrixMeasModeMax)
};

// The SCI and SCE spectra of the latest measurement under a UV condition.
class Lodrix_1_MSCG_100 : public InstrumentCommand {
public:
    Lodrix_1_MSCG_100() : InstrumentCommand("MSCG", 100) {}
    VELTO_LATEST_SPECTRUM_PAIR_FIELDS(kLodrix1UvMax)
};

class Lodrix_1_STSG_4 : public InstrumentCommand {
public:
    Lodrix_1_STSG_4() : InstrumentCommand("STSG", 4) {}
    P<std::uint16_t> CalibrationStatus = Recv<std::uint16_t>("CalibrationStatus", Sim(0, 3));
};

// Date of the last zero calibration.
class Lodrix_1_STSG_6 : public InstrumentCommand {
public:
    Lodrix_1_STSG_6() : InstrumentCommand("STSG", 6) {}
    VELTO_DATE_FIELDS(Recv)
};

// ---------------------------------------------- usage counters ("MTRG" reads, "MTRS" writes a group)

class Lodrix_1_MTRG_3 : public InstrumentCommand {
public:
    Lodrix_1_MTRG_3() : InstrumentCommand("MTRG", 3) {}
    VELTO_COUNTER(Recv, PowerOnTimes)
};

class Lodrix_1_MTRS_3 : public InstrumentCommand {
public:
    Lodrix_1_MTRS_3() : InstrumentCommand("MTRS", 3) {}
    VELTO_COUNTER(Send, PowerOnTimes)
};

class Lodrix_1_MTRG_4 : public InstrumentCommand {
public:
    Lodrix_1_MTRG_4() : InstrumentCommand("MTRG", 4) {}
    VELTO_MEAS_COUNTERS(Recv)
};

class Lodrix_1_MTRS_4 : public InstrumentCommand {
public:
    Lodrix_1_MTRS_4() : InstrumentCommand("MTRS", 4) {}
    VELTO_MEAS_COUNTERS(Send)
};

class Lodrix_1_MTRG_5 : public InstrumentCommand {
public:
    Lodrix_1_MTRG_5() : InstrumentCommand("MTRG", 5) {}
    VELTO_ACCESSORY_COUNTERS(Recv)
};

class Lodrix_1_MTRS_5 : public InstrumentCommand {
public:
    Lodrix_1_MTRS_5() : InstrumentCommand("MTRS", 5) {}
    VELTO_ACCESSORY_COUNTERS(Send)
};

class Lodrix_1_MTRG_6 : public InstrumentCommand {
public:
    Lodrix_1_MTRG_6() : InstrumentCommand("MTRG", 6) {}
    VELTO_FLASH_COUNTERS(Recv)
};

class Lodrix_1_MTRS_6 : public InstrumentCommand {
public:
    Lodrix_1_MTRS_6() : InstrumentCommand("MTRS", 6) {}
    VELTO_FLASH_COUNTERS(Send)
};

// One function's counter; the write carries no FuncID.
class Lodrix_1_MTRG_7 : public InstrumentCommand {
public:
    Lodrix_1_MTRG_7() : InstrumentCommand("MTRG", 7) {}
    VELTO_FUNCTION_COUNTER_READ_FIELDS
};

class Lodrix_1_MTRS_7 : public InstrumentCommand {
public:
    Lodrix_1_MTRS_7() : InstrumentCommand("MTRS", 7) {}
    VELTO_FUNCTION_COUNTER_WRITE_FIELDS
};

class Lodrix_1_MTRG_8 : public InstrumentCommand {
public:
    Lodrix_1_MTRG_8() : InstrumentCommand("MTRG", 8) {}
    HALVO1_KEY_COUNTERS(Recv)
};

class Lodrix_1_MTRS_8 : public InstrumentCommand {
public:
    Lodrix_1_MTRS_8() : InstrumentCommand("MTRS", 8) {}
    HALVO1_KEY_COUNTERS(Send)
};

// ---------------------------------------------- custom index (all fourteen slots at once)

class Lodrix_1_CDPG_0 : public InstrumentCommand {
public:
    Lodrix_1_CDPG_0() : InstrumentCommand("CDPG", 0) {}
    VELTO_CUSTOM_INDEX_FIELDS(Recv, kLodrix1CustomMin, kLodrix1CustomMax)
};

class Lodrix_1_CDPS_0 : public InstrumentCommand {
public:
    Lodrix_1_CDPS_0() : InstrumentCommand("CDPS", 0) {}
    VELTO_CUSTOM_INDEX_FIELDS(Send, kLodrix1CustomMin, kLodrix1CustomMax)
};

// ---------------------------------------------- job steps (jobs 0..4, steps 0..19)

// The operation step: comment, image, geometry, UV, area, averaging, data
// name and the target shown (no measurement mode).
class Lodrix_1_JOBG_2 : public InstrumentCommand {
public:
    Lodrix_1_JOBG_2() : InstrumentCommand("JOBG", 2) {}
    LODRIX_JOB_OPERATION_FIELDS(Recv, kLodrix1UvMax)
};

class Lodrix_1_JOBS_2 : public InstrumentCommand {
public:
    Lodrix_1_JOBS_2() : InstrumentCommand("JOBS", 2) {}
    LODRIX_JOB_OPERATION_FIELDS(Send, kLodrix1UvMax)
};

class Lodrix_1_JOBG_3 : public InstrumentCommand {
public:
    Lodrix_1_JOBG_3() : InstrumentCommand("JOBG", 3) {}
    VELTO_JOB_RESULT_FIELDS(Recv, kLodrix1CustomMin, kLodrix1CustomMax)
};

class Lodrix_1_JOBS_3 : public InstrumentCommand {
public:
    Lodrix_1_JOBS_3() : InstrumentCommand("JOBS", 3) {}
    VELTO_JOB_RESULT_FIELDS(Send, kLodrix1CustomMin, kLodrix1CustomMax)
};

class Lodrix_1_JOBG_5 : public InstrumentCommand {
public:
    Lodrix_1_JOBG_5() : InstrumentCommand("JOBG", 5) {}
    VELTO_JOB_STEP_ENABLE_FIELDS(Recv)
};

class Lodrix_1_JOBS_5 : public InstrumentCommand {
public:
    Lodrix_1_JOBS_5() : InstrumentCommand("JOBS", 5) {}
    VELTO_JOB_STEP_ENABLE_FIELDS(Send)
};

// ---------------------------------------------- targets ("STVG" reads, "STVS" writes)

class Lodrix_1_STVG_2 : public InstrumentCommand {
public:
    Lodrix_1_STVG_2() : InstrumentCommand("STVG", 2) {}
    LODRIX_TARGET_HEADER_FIELDS(Recv, kLodrix1UvMax)
};

class Lodrix_1_STVS_2 : public InstrumentCommand {
public:
    Lodrix_1_STVS_2() : InstrumentCommand("STVS", 2) {}
    LODRIX_TARGET_HEADER_FIELDS(Send, kLodrix1UvMax)
};

class Lodrix_1_STVG_4 : public InstrumentCommand {
public:
    Lodrix_1_STVG_4() : InstrumentCommand("STVG", 4) {}
    VELTO_TARGET_COLOR_VALUE_FIELDS(Recv, kLodrixTargetCount, 13, 14)
};

class Lodrix_1_STVS_4 : public InstrumentCommand {
public:
    Lodrix_1_STVS_4() : InstrumentCommand("STVS", 4) {}
    VELTO_TARGET_COLOR_VALUE_FIELDS(Send, kLodrixTargetCount, 13, 14)
};

class Lodrix_1_STVG_8 : public InstrumentCommand {
public:
    Lodrix_1_STVG_8() : InstrumentCommand("STVG", 8) {}
    VELTO_TARGET_WARNING_FIELDS(Recv, kLodrixTargetCount)
};

class Lodrix_1_STVS_8 : public InstrumentCommand {
public:
    Lodrix_1_STVS_8() : InstrumentCommand("STVS", 8) {}
    VELTO_TARGET_WARNING_FIELDS(Send, kLodrixTargetCount)
};

class Lodrix_1_STVG_100 : public InstrumentCommand {
public:
    Lodrix_1_STVG_100() : InstrumentCommand("STVG", 100) {}
    VELTO_TARGET_SPECTRUM_PAIR_FIELDS(Recv, kLodrixTargetCount, 39)
};

class Lodrix_1_STVS_100 : public InstrumentCommand {
public:
    Lodrix_1_STVS_100() : InstrumentCommand("STVS", 100) {}
    VELTO_TARGET_SPECTRUM_PAIR_FIELDS(Send, kLodrixTargetCount, 39)
};

class Lodrix_1_STVG_101 : public InstrumentCommand {
public:
    Lodrix_1_STVG_101() : InstrumentCommand("STVG", 101) {}
    VELTO_TARGET_PARAMETRIC_FIELDS(Recv, kLodrixTargetCount)
};

class Lodrix_1_STVS_101 : public InstrumentCommand {
public:
    Lodrix_1_STVS_101() : InstrumentCommand("STVS", 101) {}
    VELTO_TARGET_PARAMETRIC_FIELDS(Send, kLodrixTargetCount)
};

// The default parametric factors of one data set.
class Lodrix_1_LMTG_101 : public InstrumentCommand {
public:
    Lodrix_1_LMTG_101() : InstrumentCommand("LMTG", 101) {}
    VELTO_DEFAULT_PARAMETRIC_FIELDS(Recv)
};

class Lodrix_1_LMTS_101 : public InstrumentCommand {
public:
    Lodrix_1_LMTS_101() : InstrumentCommand("LMTS", 101) {}
    VELTO_DEFAULT_PARAMETRIC_FIELDS(Send)
};

// ---------------------------------------------- samples ("VALG" reads, "VALS" writes)

class Lodrix_1_VALG_1 : public InstrumentCommand {
public:
    Lodrix_1_VALG_1() : InstrumentCommand("VALG", 1) {}
    P<std::uint16_t> SavedCount = Recv<std::uint16_t>("SavedCount", Sim(0, kLodrixSampleCount));
    P<std::uint16_t> SavedCountLimit = Recv<std::uint16_t>("SavedCountLimit", Sim(0, kLodrixSampleCount));
};

class Lodrix_1_VALG_10 : public InstrumentCommand {
public:
    Lodrix_1_VALG_10() : InstrumentCommand("VALG", 10) {}
    LODRIX_SAMPLE_HEADER_FIELDS(Recv, kLodrix1UvMax)
};

class Lodrix_1_VALS_10 : public InstrumentCommand {
public:
    Lodrix_1_VALS_10() : InstrumentCommand("VALS", 10) {}
    LODRIX_SAMPLE_HEADER_FIELDS(Send, kLodrix1UvMax)
};

class Lodrix_1_VALG_12 : public InstrumentCommand {
public:
    Lodrix_1_VALG_12() : InstrumentCommand("VALG", 12) {}
    VELTO_SAMPLE_JOB_LINK_FIELDS(Recv, kLodrixSampleCount)
};

class Lodrix_1_VALS_12 : public InstrumentCommand {
public:
    Lodrix_1_VALS_12() : InstrumentCommand("VALS", 12) {}
    VELTO_SAMPLE_JOB_LINK_FIELDS(Send, kLodrixSampleCount)
};

class Lodrix_1_VALG_100 : public InstrumentCommand {
public:
    Lodrix_1_VALG_100() : InstrumentCommand("VALG", 100) {}
    VELTO_SAMPLE_SPECTRUM_PAIR_FIELDS(Recv, kLodrixSampleCount, 39)
};

class Lodrix_1_VALS_100 : public InstrumentCommand {
public:
    Lodrix_1_VALS_100() : InstrumentCommand("VALS", 100) {}
    VELTO_SAMPLE_SPECTRUM_PAIR_FIELDS(Send, kLodrixSampleCount, 39)
};

// Deletes one stored sample.
class Lodrix_1_D1DE_0 : public InstrumentCommand {
public:
    Lodrix_1_D1DE_0() : InstrumentCommand("D1DE", 0) {}
    VELTO_SAMPLE_NO(kLodrixSampleCount)
};

// ---------------------------------------------- tolerance tables (102)

// The default table of a data type and a target's table of a data type, in
// the layout without GU (ToleranceTableLayout.h, k102DefaultTableWithoutGU
// and k102TargetTableWithoutGU): set 0 the 32 classic items with MI, set 1
// the 31 items without it (names ending in "_2").

class Lodrix_1_LMTG_102 : public InstrumentCommand {
public:
    Lodrix_1_LMTG_102() : InstrumentCommand("LMTG", 102) {}
    VELTO_102_DEFAULT_TOLERANCE_FIELDS_WITHOUT_GU(Recv)
};

class Lodrix_1_LMTS_102 : public InstrumentCommand {
public:
    Lodrix_1_LMTS_102() : InstrumentCommand("LMTS", 102) {}
    VELTO_102_DEFAULT_TOLERANCE_FIELDS_WITHOUT_GU(Send)
};

class Lodrix_1_STVG_102 : public InstrumentCommand {
public:
    Lodrix_1_STVG_102() : InstrumentCommand("STVG", 102) {}
    VELTO_102_TARGET_TOLERANCE_FIELDS_WITHOUT_GU(Recv, kLodrixTargetCount)
};

class Lodrix_1_STVS_102 : public InstrumentCommand {
public:
    Lodrix_1_STVS_102() : InstrumentCommand("STVS", 102) {}
    VELTO_102_TARGET_TOLERANCE_FIELDS_WITHOUT_GU(Send, kLodrixTargetCount)
};
