// Field groups of a stored job's steps: the step key, the measurement
// operation of a step, its result display and its button flags.  A read
// and a write command of one record carry the same fields in the same
// order; the key (JobNum 0..4, StepNum 0..19) is always sent.
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/CustomIndexLayout.h"
#include "Sensor/Layouts/SettingFieldLayout.h"

#define VELTO_JOB_NO P<std::uint16_t> JobNum = Send<std::uint16_t>("JobNum", Sim(0, 4));

#define VELTO_JOB_STEP_KEY \
    VELTO_JOB_NO           \
    P<std::uint16_t> StepNum = Send<std::uint16_t>("StepNum", Sim(0, 19));

// The measurement operation: comment, image (0..10), mode (0..2), geometry
// (0..2), UV (0..UV_HI), area (0..1), averaging counts (1..10 automatic,
// 1..30 manual), the data name and the target shown (TARGET_RANGE, a Sim
// range: the lines differ in both ends).  The _WITHOUT_MODE form is the
// same step for instruments whose steps carry no measurement mode.
#define VELTO_JOB_OPERATION_FIELDS(DIR, UV_HI, TARGET_RANGE)                                     \
    VELTO_JOB_OPERATION_HEAD_(DIR)                                                               \
    P<std::uint16_t> MeasCondMode = DIR<std::uint16_t>("MeasCondMode", Sim(0, 2));               \
    VELTO_JOB_OPERATION_TAIL_(DIR, UV_HI, TARGET_RANGE)
#define VELTO_JOB_OPERATION_FIELDS_WITHOUT_MODE(DIR, UV_HI, TARGET_RANGE) \
    VELTO_JOB_OPERATION_HEAD_(DIR)                                        \
    VELTO_JOB_OPERATION_TAIL_(DIR, UV_HI, TARGET_RANGE)

#define VELTO_JOB_OPERATION_HEAD_(DIR)                                                           \
    VELTO_JOB_STEP_KEY                                                                           \
    S Comment = DIR##Bytes("Comment", 100);                                                      \
    P<std::uint16_t> ImageNum = DIR<std::uint16_t>("ImageNum", Sim(0, 10));
// The _GEOMETRY_ONLY form is the step for instruments whose steps carry
// neither mode, UV setting nor area: the geometry is the only condition.
#define VELTO_JOB_OPERATION_FIELDS_GEOMETRY_ONLY(DIR, TARGET_RANGE)                              \
    VELTO_JOB_OPERATION_HEAD_(DIR)                                                               \
    VELTO_JOB_OPERATION_GEOMETRY_(DIR)                                                           \
    VELTO_JOB_OPERATION_END_(DIR, TARGET_RANGE)
// The _GEOMETRY_AREA form: the geometry and the measuring area (one byte,
// 0..1) are the step's conditions; no mode, no UV setting.
#define VELTO_JOB_OPERATION_FIELDS_GEOMETRY_AREA(DIR, TARGET_RANGE)                              \
    VELTO_JOB_OPERATION_HEAD_(DIR)                                                               \
    VELTO_JOB_OPERATION_GEOMETRY_(DIR)                                                           \
    P<std::uint8_t> MeasCondArea = DIR<std::uint8_t>("MeasCondArea", Sim(0, 1));                 \
    VELTO_JOB_OPERATION_END_(DIR, TARGET_RANGE)

#define VELTO_JOB_OPERATION_GEOMETRY_(DIR) \
    P<std::uint16_t> MeasCondGeometry = DIR<std::uint16_t>("MeasCondGeometry", Sim(0, 2));
#define VELTO_JOB_OPERATION_TAIL_(DIR, UV_HI, TARGET_RANGE)                                      \
    VELTO_JOB_OPERATION_GEOMETRY_(DIR)                                                           \
    P<std::uint8_t> MeasCondUV = DIR<std::uint8_t>("MeasCondUV", Sim(0, UV_HI));                 \
    P<std::uint8_t> MeasCondArea = DIR<std::uint8_t>("MeasCondArea", Sim(0, 1));                 \
    VELTO_JOB_OPERATION_END_(DIR, TARGET_RANGE)
#define VELTO_JOB_OPERATION_END_(DIR, TARGET_RANGE)                                              \
    P<std::uint16_t> MeasCondAutoAve = DIR<std::uint16_t>("MeasCondAutoAve", Sim(1, 10));        \
    P<std::uint16_t> MeasCondManuAve = DIR<std::uint16_t>("MeasCondManuAve", Sim(1, 30));        \
    S DataName = DIR##Bytes("DataName", 30);                                                     \
    P<std::uint16_t> DispCondTargetNo = DIR<std::uint16_t>("DispCondTargetNo", TARGET_RANGE);

// The result display: geometry, observers (0..1), illuminants (0..13 and
// 0..14, or 0..ILL1_HI and 0..ILL2_HI in the _ILLUMINANTS form) and seven
// custom item codes (CUSTOM_LO..CUSTOM_HI).  The observers and illuminants
// are the display-condition fields of Layouts/SettingFieldLayout.h.
#define VELTO_JOB_RESULT_FIELDS(DIR, CUSTOM_LO, CUSTOM_HI) \
    VELTO_JOB_RESULT_FIELDS_ILLUMINANTS(DIR, 13, 14, CUSTOM_LO, CUSTOM_HI)
#define VELTO_JOB_RESULT_FIELDS_ILLUMINANTS(DIR, ILL1_HI, ILL2_HI, CUSTOM_LO, CUSTOM_HI)         \
    VELTO_JOB_STEP_KEY                                                                           \
    VELTO_JOB_OPERATION_GEOMETRY_(DIR)                                                           \
    VELTO_DISP_COND_OBSERVER_FIELDS(DIR)                                                         \
    VELTO_DISP_COND_ILLUMINANT_FIELDS(DIR, ILL1_HI, ILL2_HI)                                     \
    VELTO_CUSTOM_CODES_1_TO_7(DIR, CUSTOM_LO, CUSTOM_HI)

// The result step of the protocol-5 lines: illuminants 0..22 and 0..23.
#define VELTO_JOB_RESULT_FIELDS_PROTOCOL5(DIR, CUSTOM_LO, CUSTOM_HI) \
    VELTO_JOB_RESULT_FIELDS_ILLUMINANTS(DIR, 22, 23, CUSTOM_LO, CUSTOM_HI)

// Which of the step's buttons are enabled (0..1 each; RANGE each in the
// _RANGE form, SimRange{} where any byte is stored).
#define VELTO_JOB_STEP_ENABLE_FIELDS(DIR) VELTO_JOB_STEP_ENABLE_FIELDS_RANGE(DIR, Sim(0, 1))
#define VELTO_JOB_STEP_ENABLE_FIELDS_RANGE(DIR, RANGE)                         \
    VELTO_JOB_STEP_KEY                                                         \
    P<std::uint8_t> enable_mes = DIR<std::uint8_t>("enable_mes", RANGE);       \
    P<std::uint8_t> enable_prev = DIR<std::uint8_t>("enable_prev", RANGE);     \
    P<std::uint8_t> enable_next = DIR<std::uint8_t>("enable_next", RANGE);     \
    P<std::uint8_t> enable_end = DIR<std::uint8_t>("enable_end", RANGE);

// A job's file identifier: exactly 16 bytes.
#define VELTO_JOB_FILE_ID_FIELD(DIR) \
    A<std::uint8_t> JobFileID = DIR##Array<std::uint8_t>("JobFileID", 16, Sim(0, 255));
