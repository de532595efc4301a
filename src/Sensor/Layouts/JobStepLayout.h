// Field groups of a stored job's steps: the step key, the measurement
// operation of a step, its result display and its button flags.  A read
// and a write command of one record carry the same fields in the same
// order; the key (JobNum 0..4, StepNum 0..19) is always sent.
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/CustomIndexLayout.h"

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
#define VELTO_JOB_OPERATION_TAIL_(DIR, UV_HI, TARGET_RANGE)                                      \
    P<std::uint16_t> MeasCondGeometry = DIR<std::uint16_t>("MeasCondGeometry", Sim(0, 2));       \
    P<std::uint8_t> MeasCondUV = DIR<std::uint8_t>("MeasCondUV", Sim(0, UV_HI));                 \
    P<std::uint8_t> MeasCondArea = DIR<std::uint8_t>("MeasCondArea", Sim(0, 1));                 \
    P<std::uint16_t> MeasCondAutoAve = DIR<std::uint16_t>("MeasCondAutoAve", Sim(1, 10));        \
    P<std::uint16_t> MeasCondManuAve = DIR<std::uint16_t>("MeasCondManuAve", Sim(1, 30));        \
    S DataName = DIR##Bytes("DataName", 30);                                                     \
    P<std::uint16_t> DispCondTargetNo = DIR<std::uint16_t>("DispCondTargetNo", TARGET_RANGE);

// The result display: geometry, observers (0..1), illuminants (0..13 and
// 0..14; the _ILL form bounds them by ILL1_HI and ILL2_HI) and seven custom
// item codes (CUSTOM_LO..CUSTOM_HI).
#define VELTO_JOB_RESULT_FIELDS(DIR, CUSTOM_LO, CUSTOM_HI) VELTO_JOB_RESULT_FIELDS_ILL(DIR, 13, 14, CUSTOM_LO, CUSTOM_HI)
#define VELTO_JOB_RESULT_FIELDS_ILL(DIR, ILL1_HI, ILL2_HI, CUSTOM_LO, CUSTOM_HI)             \
    VELTO_JOB_STEP_KEY                                                                       \
    P<std::uint16_t> MeasCondGeometry = DIR<std::uint16_t>("MeasCondGeometry", Sim(0, 2));   \
    P<std::uint16_t> DispCondObs1 = DIR<std::uint16_t>("DispCondObs1", Sim(0, 1));           \
    P<std::uint16_t> DispCondObs2 = DIR<std::uint16_t>("DispCondObs2", Sim(0, 1));           \
    P<std::uint16_t> DispCondIll1 = DIR<std::uint16_t>("DispCondIll1", Sim(0, ILL1_HI));     \
    P<std::uint16_t> DispCondIll2 = DIR<std::uint16_t>("DispCondIll2", Sim(0, ILL2_HI));     \
    VELTO_CUSTOM_CODES_1_TO_7(DIR, CUSTOM_LO, CUSTOM_HI)

// Which of the step's buttons are enabled (0..1 each).
#define VELTO_JOB_STEP_ENABLE_FIELDS(DIR)                                         \
    VELTO_JOB_STEP_KEY                                                            \
    P<std::uint8_t> enable_mes = DIR<std::uint8_t>("enable_mes", Sim(0, 1));      \
    P<std::uint8_t> enable_prev = DIR<std::uint8_t>("enable_prev", Sim(0, 1));    \
    P<std::uint8_t> enable_next = DIR<std::uint8_t>("enable_next", Sim(0, 1));    \
    P<std::uint8_t> enable_end = DIR<std::uint8_t>("enable_end", Sim(0, 1));

// A job's file identifier: exactly 16 bytes.
#define VELTO_JOB_FILE_ID_FIELD(DIR) \
    A<std::uint8_t> JobFileID = DIR##Array<std::uint8_t>("JobFileID", 16, Sim(0, 255));
