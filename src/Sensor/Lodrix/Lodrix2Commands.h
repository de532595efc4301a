// The Lodrix protocol-2 command set: every Lodrix_2_<code>_<variant> class.
// Protocol 2 adds the UV adjustment ("FLOG"/"FLOS" 0 to 4, the groups of
// Layouts/UvAdjustLayout.h), the Ganz whiteness and tint tolerances (112),
// a third UV condition (settings "MCNG"/"MCNS" 19 and the latest spectra
// "MSCG" 100, codes 0..2), the user illuminant's name ("OCNG"/"OCNS" 13)
// and ten measurement counters ("MTRG"/"MTRS" 4); its writing classes of
// the 102 tolerance tables serve as scratch objects only.  The eighteen
// classes with
// protocol-1 layouts are twins: each declares its protocol-1 class's field
// group with the protocol-2 bounds (index item codes -33..31, record UV
// codes 0..2); they share nothing with the protocol-1 classes but the base.
//
// Setters: as for protocol 1 (Lodrix1Commands.h); FLOS_1 FluCoef and
// FluRefCorrVal through SetParamArray2_M200To200 / SetParamArray3_M200To200;
// OCNS_13 Name through SetText (at most 10 bytes, zero-padded); every other
// field, the FLOS_0 date from kFloConditionDateField among them, through
// SetCheckedScalar with its declared range.
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/CounterLayout.h"
#include "Sensor/Layouts/CustomIndexLayout.h"
#include "Sensor/Layouts/JobStepLayout.h"
#include "Sensor/Layouts/RecordFieldLayout.h"
#include "Sensor/Layouts/SettingFieldLayout.h"
#include "Sensor/Layouts/ToleranceTableLayout.h"
#include "Sensor/Layouts/UvAdjustLayout.h"
#include "Sensor/Lodrix/Lodrix1Commands.h"

// Highest UV condition code of protocol 2 (0 UV 100 %, 1 UV cut, 2
// fluorescence-adjusted), in records and settings alike.
inline constexpr int kLodrix2UvMax = 2;
// Index item codes of protocol 2.
inline constexpr int kLodrix2CustomMin = -33;
inline constexpr int kLodrix2CustomMax = 31;

// ---------------------------------------------- UV adjustment (areas 0..1, DataType 0 SCI, 1 SCE)

class Lodrix_2_FLOG_0 : public InstrumentCommand {
public:
    Lodrix_2_FLOG_0() : InstrumentCommand("FLOG", 0) {}
    VELTO_FLO_CONDITION_FIELDS(Recv)
};

class Lodrix_2_FLOS_0 : public InstrumentCommand {
public:
    Lodrix_2_FLOS_0() : InstrumentCommand("FLOS", 0) {}
    VELTO_FLO_CONDITION_FIELDS(Send)
};

class Lodrix_2_FLOG_1 : public InstrumentCommand {
public:
    Lodrix_2_FLOG_1() : InstrumentCommand("FLOG", 1) {}
    VELTO_FLO_ARRAY_FIELDS(Recv)
};

class Lodrix_2_FLOS_1 : public InstrumentCommand {
public:
    Lodrix_2_FLOS_1() : InstrumentCommand("FLOS", 1) {}
    VELTO_FLO_ARRAY_FIELDS(Send)
};

class Lodrix_2_FLOG_2 : public InstrumentCommand {
public:
    Lodrix_2_FLOG_2() : InstrumentCommand("FLOG", 2) {}
    VELTO_FLO_GANZ_FIELDS(Recv)
};

class Lodrix_2_FLOS_2 : public InstrumentCommand {
public:
    Lodrix_2_FLOS_2() : InstrumentCommand("FLOS", 2) {}
    VELTO_FLO_GANZ_FIELDS(Send)
};

class Lodrix_2_FLOS_3 : public InstrumentCommand {
public:
    Lodrix_2_FLOS_3() : InstrumentCommand("FLOS", 3) {}
    VELTO_FLO_AREA_FIELD
};

class Lodrix_2_FLOS_4 : public InstrumentCommand {
public:
    Lodrix_2_FLOS_4() : InstrumentCommand("FLOS", 4) {}
    VELTO_FLO_EXECUTE_FIELD
};

// ---------------------------------------------- whiteness and tint tolerances (112)

// WIG and TintG of both condition sets, default and per target
// (k112DefaultTable, k112TargetTable); enables 0..1, limits -2000..2000.

class Lodrix_2_LMTG_112 : public InstrumentCommand {
public:
    Lodrix_2_LMTG_112() : InstrumentCommand("LMTG", 112) {}
    VELTO_112_DEFAULT_TOLERANCE_FIELDS(Recv)
};

class Lodrix_2_LMTS_112 : public InstrumentCommand {
public:
    Lodrix_2_LMTS_112() : InstrumentCommand("LMTS", 112) {}
    VELTO_112_DEFAULT_TOLERANCE_FIELDS(Send)
};

class Lodrix_2_STVG_112 : public InstrumentCommand {
public:
    Lodrix_2_STVG_112() : InstrumentCommand("STVG", 112) {}
    VELTO_112_TARGET_TOLERANCE_FIELDS(Recv, kLodrixTargetCount)
};

class Lodrix_2_STVS_112 : public InstrumentCommand {
public:
    Lodrix_2_STVS_112() : InstrumentCommand("STVS", 112) {}
    VELTO_112_TARGET_TOLERANCE_FIELDS(Send, kLodrixTargetCount)
};

// ---------------------------------------------- conditions, user illuminant, latest data

class Lodrix_2_MCNG_19 : public InstrumentCommand {
public:
    Lodrix_2_MCNG_19() : InstrumentCommand("MCNG", 19) {}
    VELTO_MEAS_COND_UV_FIELD(Recv, kLodrix2UvMax)
};

class Lodrix_2_MCNS_19 : public InstrumentCommand {
public:
    Lodrix_2_MCNS_19() : InstrumentCommand("MCNS", 19) {}
    VELTO_MEAS_COND_UV_FIELD(Send, kLodrix2UvMax)
};

class Lodrix_2_MSCG_100 : public InstrumentCommand {
public:
    Lodrix_2_MSCG_100() : InstrumentCommand("MSCG", 100) {}
    VELTO_LATEST_SPECTRUM_PAIR_FIELDS(kLodrix2UvMax)
};

class Lodrix_2_OCNG_13 : public InstrumentCommand {
public:
    Lodrix_2_OCNG_13() : InstrumentCommand("OCNG", 13) {}
    VELTO_USER_ILLUMINANT_NAME_FIELD(Recv)
};

class Lodrix_2_OCNS_13 : public InstrumentCommand {
public:
    Lodrix_2_OCNS_13() : InstrumentCommand("OCNS", 13) {}
    VELTO_USER_ILLUMINANT_NAME_FIELD(Send)
};

// ---------------------------------------------- measurement counters (ten)

class Lodrix_2_MTRG_4 : public InstrumentCommand {
public:
    Lodrix_2_MTRG_4() : InstrumentCommand("MTRG", 4) {}
    VELTO_UV_MEAS_COUNTERS(Recv)
};

class Lodrix_2_MTRS_4 : public InstrumentCommand {
public:
    Lodrix_2_MTRS_4() : InstrumentCommand("MTRS", 4) {}
    VELTO_UV_MEAS_COUNTERS(Send)
};

// ---------------------------------------------- twins of protocol-1 classes

class Lodrix_2_CDPG_0 : public InstrumentCommand {
public:
    Lodrix_2_CDPG_0() : InstrumentCommand("CDPG", 0) {}
    VELTO_CUSTOM_INDEX_FIELDS(Recv, kLodrix2CustomMin, kLodrix2CustomMax)
};

class Lodrix_2_CDPS_0 : public InstrumentCommand {
public:
    Lodrix_2_CDPS_0() : InstrumentCommand("CDPS", 0) {}
    VELTO_CUSTOM_INDEX_FIELDS(Send, kLodrix2CustomMin, kLodrix2CustomMax)
};

class Lodrix_2_JOBG_2 : public InstrumentCommand {
public:
    Lodrix_2_JOBG_2() : InstrumentCommand("JOBG", 2) {}
    LODRIX_JOB_OPERATION_FIELDS(Recv, kLodrix2UvMax)
};

class Lodrix_2_JOBS_2 : public InstrumentCommand {
public:
    Lodrix_2_JOBS_2() : InstrumentCommand("JOBS", 2) {}
    LODRIX_JOB_OPERATION_FIELDS(Send, kLodrix2UvMax)
};

class Lodrix_2_JOBG_3 : public InstrumentCommand {
public:
    Lodrix_2_JOBG_3() : InstrumentCommand("JOBG", 3) {}
    VELTO_JOB_RESULT_FIELDS(Recv, kLodrix2CustomMin, kLodrix2CustomMax)
};

class Lodrix_2_JOBS_3 : public InstrumentCommand {
public:
    Lodrix_2_JOBS_3() : InstrumentCommand("JOBS", 3) {}
    VELTO_JOB_RESULT_FIELDS(Send, kLodrix2CustomMin, kLodrix2CustomMax)
};

class Lodrix_2_JOBG_5 : public InstrumentCommand {
public:
    Lodrix_2_JOBG_5() : InstrumentCommand("JOBG", 5) {}
    VELTO_JOB_STEP_ENABLE_FIELDS(Recv)
};

class Lodrix_2_JOBS_5 : public InstrumentCommand {
public:
    Lodrix_2_JOBS_5() : InstrumentCommand("JOBS", 5) {}
    VELTO_JOB_STEP_ENABLE_FIELDS(Send)
};

class Lodrix_2_STVG_2 : public InstrumentCommand {
public:
    Lodrix_2_STVG_2() : InstrumentCommand("STVG", 2) {}
    LODRIX_TARGET_HEADER_FIELDS(Recv, kLodrix2UvMax)
};

class Lodrix_2_STVS_2 : public InstrumentCommand {
public:
    Lodrix_2_STVS_2() : InstrumentCommand("STVS", 2) {}
    LODRIX_TARGET_HEADER_FIELDS(Send, kLodrix2UvMax)
};

class Lodrix_2_STVG_8 : public InstrumentCommand {
public:
    Lodrix_2_STVG_8() : InstrumentCommand("STVG", 8) {}
    VELTO_TARGET_WARNING_FIELDS(Recv, kLodrixTargetCount)
};

class Lodrix_2_STVS_8 : public InstrumentCommand {
public:
    Lodrix_2_STVS_8() : InstrumentCommand("STVS", 8) {}
    VELTO_TARGET_WARNING_FIELDS(Send, kLodrixTargetCount)
};

class Lodrix_2_VALG_10 : public InstrumentCommand {
public:
    Lodrix_2_VALG_10() : InstrumentCommand("VALG", 10) {}
    LODRIX_SAMPLE_HEADER_FIELDS(Recv, kLodrix2UvMax)
};

class Lodrix_2_VALS_10 : public InstrumentCommand {
public:
    Lodrix_2_VALS_10() : InstrumentCommand("VALS", 10) {}
    LODRIX_SAMPLE_HEADER_FIELDS(Send, kLodrix2UvMax)
};

class Lodrix_2_VALG_12 : public InstrumentCommand {
public:
    Lodrix_2_VALG_12() : InstrumentCommand("VALG", 12) {}
    VELTO_SAMPLE_JOB_LINK_FIELDS(Recv, kLodrixSampleCount)
};

class Lodrix_2_VALS_12 : public InstrumentCommand {
public:
    Lodrix_2_VALS_12() : InstrumentCommand("VALS", 12) {}
    VELTO_SAMPLE_JOB_LINK_FIELDS(Send, kLodrixSampleCount)
};

class Lodrix_2_VALG_100 : public InstrumentCommand {
public:
    Lodrix_2_VALG_100() : InstrumentCommand("VALG", 100) {}
    VELTO_SAMPLE_SPECTRUM_PAIR_FIELDS(Recv, kLodrixSampleCount, 39)
};

class Lodrix_2_VALS_100 : public InstrumentCommand {
public:
    Lodrix_2_VALS_100() : InstrumentCommand("VALS", 100) {}
    VELTO_SAMPLE_SPECTRUM_PAIR_FIELDS(Send, kLodrixSampleCount, 39)
};

// ---------------------------------------------- tolerance tables (102)

// The writing classes of the 102 tables, in the layout of their protocol-1
// twins.  They are scratch objects only: an item is tried on one before it
// enters the host's cache, and the tables themselves always travel in the
// protocol-1 classes.

class Lodrix_2_LMTS_102 : public InstrumentCommand {
public:
    Lodrix_2_LMTS_102() : InstrumentCommand("LMTS", 102) {}
    VELTO_102_DEFAULT_TOLERANCE_FIELDS_WITHOUT_GU(Send)
};

class Lodrix_2_STVS_102 : public InstrumentCommand {
public:
    Lodrix_2_STVS_102() : InstrumentCommand("STVS", 102) {}
    VELTO_102_TARGET_TOLERANCE_FIELDS_WITHOUT_GU(Send, kLodrixTargetCount)
};
