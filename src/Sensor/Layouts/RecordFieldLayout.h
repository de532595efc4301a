// Field groups of the stored records (targets and samples) that several
// command sets share.  Each group is written once; a command class names
// it with the direction of its fields (Send or Recv) and the bounds its
// instrument gives the numbers in it.  Record numbers (TargetNo, SampleNo)
// are always sent, whatever the direction of the rest.
//
//   class Nerro_1_STVS_2 : public InstrumentCommand {
//   public:
//       Nerro_1_STVS_2() : InstrumentCommand("STVS", 2) {}
//       VELTO_TARGET_HEADER_FIELDS(Send, 1000, 1)
//   };
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/DateLayout.h"
#include "Sensor/Layouts/TargetBitList.h"

// ---- record numbers, 1..HI.
#define VELTO_TARGET_NO(HI) P<std::uint16_t> TargetNo = Send<std::uint16_t>("TargetNo", Sim(1, HI));
#define VELTO_SAMPLE_NO(HI) P<std::uint16_t> SampleNo = Send<std::uint16_t>("SampleNo", Sim(1, HI));

// Which of the data sets 0 and 1 of a record a command carries.
#define VELTO_DATA_TYPE P<std::uint16_t> DataType = Send<std::uint16_t>("DataType", Sim(0, 1));

// The occupied target numbers 1..TARGETS, one bit each (TargetBitList.h).
#define VELTO_TARGET_BIT_LIST(TARGETS) \
    A<std::uint8_t> IsTarget = RecvArray<std::uint8_t>("IsTarget", TargetBitListSize(TARGETS));

// ---- spectral data: the SCI and SCE spectra (39 points each, 0..300) and
// the gloss value (0..400), as a measurement, a target and a sample carry them.
#define VELTO_SPECTRUM_FIELDS(DIR)   \
    VELTO_SPECTRUM_PAIR_FIELDS(DIR, 39) \
    P<float> Gloss = DIR<float>("Gloss", Sim(0, 400));

// The SCI and SCE spectra alone, POINTS values each (0..300).
#define VELTO_SPECTRUM_PAIR_FIELDS(DIR, POINTS)                              \
    A<float> Ref1 = DIR##Array<float>("Ref1", POINTS, Sim(0, 300));          \
    A<float> Ref2 = DIR##Array<float>("Ref2", POINTS, Sim(0, 300));
// The same with the values bounded by RANGE (a Sim range).
#define VELTO_SPECTRUM_PAIR_FIELDS_RANGE(DIR, POINTS, RANGE)              \
    A<float> Ref1 = DIR##Array<float>("Ref1", POINTS, RANGE);            \
    A<float> Ref2 = DIR##Array<float>("Ref2", POINTS, RANGE);

// The latest measurement: the UV setting (0..UV_HI) and trigger flag it is
// read for, then its spectra and gloss.
#define VELTO_LATEST_SPECTRUM_FIELDS(UV_HI) \
    VELTO_LATEST_SPECTRUM_KEY_(UV_HI)       \
    VELTO_SPECTRUM_FIELDS(Recv)

// The same without the gloss value.
#define VELTO_LATEST_SPECTRUM_PAIR_FIELDS(UV_HI) \
    VELTO_LATEST_SPECTRUM_KEY_(UV_HI)            \
    VELTO_SPECTRUM_PAIR_FIELDS(Recv, 39)

#define VELTO_LATEST_SPECTRUM_KEY_(UV_HI)                                            \
    P<std::uint16_t> MeasCondUV = Send<std::uint16_t>("MeasCondUV", Sim(0, UV_HI));  \
    P<std::uint16_t> IsTrigger = Send<std::uint16_t>("IsTrigger", Sim(0, 1));

// ---- parts of the target and sample headers.  Instrument codes: type
// always 0, mode 0..3 (0..MODE_HI where an instrument has fewer modes),
// area 0..1, geometry 0..2, UV 0..UV_HI.
// After UV_HI, an optional trace option for the area and UV fields (a
// family whose trace leaves them out passes TraceOmitted()).
#define VELTO_RECORD_MEAS_COND_FIELDS(DIR, UV_HI) VELTO_RECORD_MEAS_COND_FIELDS_MODE(DIR, 3, UV_HI)
#define VELTO_RECORD_MEAS_COND_FIELDS_MODE(DIR, MODE_HI, UV_HI, ...)                \
    P<std::uint8_t> MeasCondType = DIR<std::uint8_t>("MeasCondType", Sim(0, 0));    \
    P<std::uint8_t> MeasCondMode = DIR<std::uint8_t>("MeasCondMode", Sim(0, MODE_HI)); \
    P<std::uint8_t> MeasCondArea = DIR<std::uint8_t>("MeasCondArea", Sim(0, 1) __VA_OPT__(, ) __VA_ARGS__); \
    P<std::uint8_t> MeasCondGeometry = DIR<std::uint8_t>("MeasCondGeometry", Sim(0, 2)); \
    P<std::uint8_t> MeasCondUV = DIR<std::uint8_t>("MeasCondUV", Sim(0, UV_HI) __VA_OPT__(, ) __VA_ARGS__);
// The _WITHOUT_UV form: records of instruments that keep no UV setting.
#define VELTO_RECORD_MEAS_COND_FIELDS_WITHOUT_UV(DIR, MODE_HI)                          \
    P<std::uint8_t> MeasCondType = DIR<std::uint8_t>("MeasCondType", Sim(0, 0));       \
    P<std::uint8_t> MeasCondMode = DIR<std::uint8_t>("MeasCondMode", Sim(0, MODE_HI)); \
    P<std::uint8_t> MeasCondArea = DIR<std::uint8_t>("MeasCondArea", Sim(0, 1));       \
    P<std::uint8_t> MeasCondGeometry = DIR<std::uint8_t>("MeasCondGeometry", Sim(0, 2));

// The record's 16-byte identifier, its warning bits (any byte) and its
// diagnosis bits (0..63).
#define VELTO_RECORD_ID_FIELDS(DIR)                                                 \
    A<std::uint8_t> Uuid = DIR##Array<std::uint8_t>("Uuid", 16);                    \
    P<std::uint8_t> DataInfo = DIR<std::uint8_t>("DataInfo");                       \
    P<std::uint8_t> DiagnosisInfo = DIR<std::uint8_t>("DiagnosisInfo", Sim(0, 63));
// The _RANGE form bounds the warning bits by INFO_RANGE (a Sim range).
#define VELTO_RECORD_ID_FIELDS_RANGE(DIR, INFO_RANGE)                               \
    A<std::uint8_t> Uuid = DIR##Array<std::uint8_t>("Uuid", 16);                    \
    P<std::uint8_t> DataInfo = DIR<std::uint8_t>("DataInfo", INFO_RANGE);           \
    P<std::uint8_t> DiagnosisInfo = DIR<std::uint8_t>("DiagnosisInfo", Sim(0, 63));

// ---- target records (targets 1..TARGET_HI).

// The header: date stored (all six 0: no target), name, five group numbers
// (0..50), measurement conditions, identifier, flags and input attribute
// (0..3).  The year is the calendar year minus 2000; its filler checks it.
// The _MODE form bounds the measurement mode by MODE_HI (and passes a trace
// option on to the area and UV fields).
#define VELTO_TARGET_HEADER_FIELDS(DIR, TARGET_HI, UV_HI) VELTO_TARGET_HEADER_FIELDS_MODE(DIR, TARGET_HI, 3, UV_HI)
#define VELTO_TARGET_HEADER_FIELDS_MODE(DIR, TARGET_HI, MODE_HI, UV_HI, ...) \
    VELTO_TARGET_HEADER_FIELDS_INPUT(DIR, TARGET_HI, MODE_HI, UV_HI, 3 __VA_OPT__(, ) __VA_ARGS__)
// The _INPUT form also bounds the input attribute by INPUT_HI.
#define VELTO_TARGET_HEADER_FIELDS_INPUT(DIR, TARGET_HI, MODE_HI, UV_HI, INPUT_HI, ...) \
    VELTO_TARGET_NO(TARGET_HI)                                                       \
    VELTO_DATE_FIELDS(DIR)                                                           \
    S DataName = DIR##Bytes("DataName", 30);                                         \
    A<std::uint8_t> GroupNo = DIR##Array<std::uint8_t>("GroupNo", 5, Sim(0, 50));    \
    VELTO_RECORD_MEAS_COND_FIELDS_MODE(DIR, MODE_HI, UV_HI __VA_OPT__(, ) __VA_ARGS__) \
    VELTO_RECORD_ID_FIELDS(DIR)                                                      \
    P<std::uint8_t> InputAttr = DIR<std::uint8_t>("InputAttr", Sim(0, INPUT_HI));
// The _WITHOUT_UV form: a header without UV setting, the warning bits
// bounded by INFO_RANGE.
#define VELTO_TARGET_HEADER_FIELDS_WITHOUT_UV(DIR, TARGET_HI, MODE_HI, INFO_RANGE)   \
    VELTO_TARGET_NO(TARGET_HI)                                                       \
    VELTO_DATE_FIELDS(DIR)                                                           \
    S DataName = DIR##Bytes("DataName", 30);                                         \
    A<std::uint8_t> GroupNo = DIR##Array<std::uint8_t>("GroupNo", 5, Sim(0, 50));    \
    VELTO_RECORD_MEAS_COND_FIELDS_WITHOUT_UV(DIR, MODE_HI)                           \
    VELTO_RECORD_ID_FIELDS_RANGE(DIR, INFO_RANGE)                                    \
    P<std::uint8_t> InputAttr = DIR<std::uint8_t>("InputAttr", Sim(0, 3));

#define VELTO_TARGET_WARNING_FIELDS(DIR, TARGET_HI) \
    VELTO_TARGET_NO(TARGET_HI)                      \
    P<std::uint16_t> WarningLevel = DIR<std::uint16_t>("WarningLevel", Sim(0, 100));

// Colour values of one of the target's two data sets with the two display
// conditions they are given under (the second illuminant has one code
// more), and the gloss value.  The _VALUE form has no gloss value and
// bounds the illuminants by ILL1_HI and ILL2_HI.
#define VELTO_TARGET_COLOR_FIELDS(DIR, TARGET_HI)    \
    VELTO_TARGET_COLOR_VALUE_FIELDS(DIR, TARGET_HI, 13, 14) \
    P<float> Gloss = DIR<float>("Gloss", Sim(0, 400));
#define VELTO_TARGET_COLOR_VALUE_FIELDS(DIR, TARGET_HI, ILL1_HI, ILL2_HI)                \
    VELTO_TARGET_NO(TARGET_HI)                                                           \
    VELTO_DATA_TYPE                                                                      \
    P<std::uint16_t> DispCondObs1 = DIR<std::uint16_t>("DispCondObs1", Sim(0, 1));       \
    P<std::uint16_t> DispCondIll1 = DIR<std::uint16_t>("DispCondIll1", Sim(0, ILL1_HI)); \
    P<std::uint16_t> DispCondObs2 = DIR<std::uint16_t>("DispCondObs2", Sim(0, 1));       \
    P<std::uint16_t> DispCondIll2 = DIR<std::uint16_t>("DispCondIll2", Sim(0, ILL2_HI)); \
    A<float> InputData1 = DIR##Array<float>("InputData1", 3, Sim(-300, 300));            \
    A<float> InputData2 = DIR##Array<float>("InputData2", 3, Sim(-300, 300));

#define VELTO_TARGET_SPECTRUM_FIELDS(DIR, TARGET_HI) \
    VELTO_TARGET_NO(TARGET_HI)                       \
    VELTO_SPECTRUM_FIELDS(DIR)

// The two spectra alone, POINTS values each.
#define VELTO_TARGET_SPECTRUM_PAIR_FIELDS(DIR, TARGET_HI, POINTS) \
    VELTO_TARGET_NO(TARGET_HI)                                    \
    VELTO_SPECTRUM_PAIR_FIELDS(DIR, POINTS)
#define VELTO_TARGET_SPECTRUM_PAIR_FIELDS_RANGE(DIR, TARGET_HI, POINTS, RANGE) \
    VELTO_TARGET_NO(TARGET_HI)                                                \
    VELTO_SPECTRUM_PAIR_FIELDS_RANGE(DIR, POINTS, RANGE)

// Parametric factors of CMC (2), CIE 1994 (3) and CIEDE2000 (3), each
// 0.01..9.99: of a target, and (with DataType alone in front) the defaults.
#define VELTO_PARAMETRIC_FIELDS(DIR)                                                    \
    A<float> ParametricCMC = DIR##Array<float>("ParametricCMC", 2, Sim(0.01, 9.99));   \
    A<float> ParametricDE94 = DIR##Array<float>("ParametricDE94", 3, Sim(0.01, 9.99)); \
    A<float> ParametricDE00 = DIR##Array<float>("ParametricDE00", 3, Sim(0.01, 9.99));

#define VELTO_DEFAULT_PARAMETRIC_FIELDS(DIR) \
    VELTO_DATA_TYPE                          \
    VELTO_PARAMETRIC_FIELDS(DIR)

#define VELTO_TARGET_PARAMETRIC_FIELDS(DIR, TARGET_HI) \
    VELTO_TARGET_NO(TARGET_HI)                         \
    VELTO_DEFAULT_PARAMETRIC_FIELDS(DIR)

// The _SPECIAL forms add the factors of a special CIE 1994 variant (3).
#define VELTO_PARAMETRIC_FIELDS_SPECIAL(DIR) \
    VELTO_PARAMETRIC_FIELDS(DIR)             \
    A<float> ParametricDE94_special = DIR##Array<float>("ParametricDE94_special", 3, Sim(0.01, 9.99));
#define VELTO_DEFAULT_PARAMETRIC_FIELDS_SPECIAL(DIR) \
    VELTO_DATA_TYPE                                  \
    VELTO_PARAMETRIC_FIELDS_SPECIAL(DIR)
#define VELTO_TARGET_PARAMETRIC_FIELDS_SPECIAL(DIR, TARGET_HI) \
    VELTO_TARGET_NO(TARGET_HI)                                 \
    VELTO_DEFAULT_PARAMETRIC_FIELDS_SPECIAL(DIR)

// The duplicate check of a target identifier: the answer is 0 when no
// stored target holds it.
#define VELTO_TARGET_DUPLICATE_FIELDS(TARGET_HI)               \
    VELTO_TARGET_NO(TARGET_HI)                                 \
    A<std::uint8_t> Uuid = SendArray<std::uint8_t>("Uuid", 16); \
    P<std::uint16_t> DuplicationNo = Recv<std::uint16_t>("DuplicationNo");

// ---- sample records (samples 1..SAMPLE_HI, relating to targets 1..TARGET_HI).

// The header: as a target's, without groups and input attribute, ending
// with the target the sample relates to.  The _LIMITS form bounds the
// measurement mode by MODE_HI and the target by LINK_LO..TARGET_HI (0 where
// an instrument lets a sample relate to no target).
#define VELTO_SAMPLE_HEADER_FIELDS(DIR, SAMPLE_HI, TARGET_HI, UV_HI) \
    VELTO_SAMPLE_HEADER_FIELDS_LIMITS(DIR, SAMPLE_HI, 1, TARGET_HI, 3, UV_HI)
#define VELTO_SAMPLE_HEADER_FIELDS_LIMITS(DIR, SAMPLE_HI, LINK_LO, TARGET_HI, MODE_HI, UV_HI, ...) \
    VELTO_SAMPLE_NO(SAMPLE_HI)                                                                \
    VELTO_DATE_FIELDS(DIR)                                                                    \
    S DataName = DIR##Bytes("DataName", 30);                                                  \
    VELTO_RECORD_MEAS_COND_FIELDS_MODE(DIR, MODE_HI, UV_HI __VA_OPT__(, ) __VA_ARGS__)        \
    VELTO_RECORD_ID_FIELDS(DIR)                                                               \
    P<std::uint16_t> LinkTargetNo = DIR<std::uint16_t>("LinkTargetNo", Sim(LINK_LO, TARGET_HI));
// The _WITHOUT_UV form: a header without UV setting.
#define VELTO_SAMPLE_HEADER_FIELDS_WITHOUT_UV(DIR, SAMPLE_HI, LINK_LO, TARGET_HI, MODE_HI)          \
    VELTO_SAMPLE_NO(SAMPLE_HI)                                                                \
    VELTO_DATE_FIELDS(DIR)                                                                    \
    S DataName = DIR##Bytes("DataName", 30);                                                  \
    VELTO_RECORD_MEAS_COND_FIELDS_WITHOUT_UV(DIR, MODE_HI)                                    \
    VELTO_RECORD_ID_FIELDS(DIR)                                                               \
    P<std::uint16_t> LinkTargetNo = DIR<std::uint16_t>("LinkTargetNo", Sim(LINK_LO, TARGET_HI));

// The job step a sample was measured in: job name, step (0..19), job
// identifier; alone (led by SampleNo) or after a sample header.
#define VELTO_SAMPLE_JOB_FIELDS(DIR)                                              \
    S JobName = DIR##Bytes("JobName", 20);                                        \
    P<std::uint16_t> StepNum = DIR<std::uint16_t>("StepNum", Sim(0, 19));         \
    A<std::uint8_t> JobID = DIR##Array<std::uint8_t>("JobID", 16);

// True for a command class that carries these job fields (a sample record
// with job link); the Dorvo and Brask records carry none.
template <class Command> constexpr bool kCarriesJobLink = requires(Command& c) { c.JobName; };

#define VELTO_SAMPLE_JOB_LINK_FIELDS(DIR, SAMPLE_HI) \
    VELTO_SAMPLE_NO(SAMPLE_HI)                       \
    VELTO_SAMPLE_JOB_FIELDS(DIR)

#define VELTO_SAMPLE_SPECTRUM_FIELDS(DIR, SAMPLE_HI) \
    VELTO_SAMPLE_NO(SAMPLE_HI)                       \
    VELTO_SPECTRUM_FIELDS(DIR)

// The two spectra alone, POINTS values each.
#define VELTO_SAMPLE_SPECTRUM_PAIR_FIELDS(DIR, SAMPLE_HI, POINTS) \
    VELTO_SAMPLE_NO(SAMPLE_HI)                                    \
    VELTO_SPECTRUM_PAIR_FIELDS(DIR, POINTS)

#define VELTO_SAMPLE_SPECTRUM_PAIR_FIELDS_RANGE(DIR, SAMPLE_HI, POINTS, RANGE) \
    VELTO_SAMPLE_NO(SAMPLE_HI)                                                \
    VELTO_SPECTRUM_PAIR_FIELDS_RANGE(DIR, POINTS, RANGE)
