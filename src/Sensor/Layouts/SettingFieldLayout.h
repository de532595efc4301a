// Field groups of the protocol-3 device settings that several instrument
// families declare alike: the SMC condition ("MCNG"/"MCNS" 20 to 22), the
// user illuminant's name ("OCNG"/"OCNS" 13), the automatic target ("OCNG"/
// "OCNS" 14 and 15), the names of a user equation ("UIXG"/"UIXS" 1), the
// instrument mode ("DEVG"/"DEVS" 19), the administrator password ("DEVG"/
// "DEVS" 18), the screen direction ("DEVG"/"DEVS" 9), the zero-calibration
// skip ("CLSG"/"CLSS" 7) and the enable switch of one function ("DEVG"/
// "DEVS" 13).  A family's reading and writing class declare the same group
// with DIR Recv or Send, so the two agree field for field:
//
//   class Halvo_3_MCNG_20 : public InstrumentCommand {
//   public:
//       Halvo_3_MCNG_20() : InstrumentCommand("MCNG", 20) {}
//       VELTO_SMC_SWITCH_FIELD(Recv)
//   };
//
// The ranges are the ones the simulator's map is read with; the operations
// check the interface values themselves (code tables, named setters).  The
// password classes carry the secret mark in their declaration.
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"

// SMC: on/off, single-precision threshold, averaging count.
#define VELTO_SMC_SWITCH_FIELD(DIR) P<std::uint16_t> SMC = DIR<std::uint16_t>("SMC", Sim(0, 1));
#define VELTO_SMC_THRESHOLD_FIELD(DIR) P<float> SMCThreshold = DIR<float>("SMCThreshold", Sim(0.01, 9.99));
#define VELTO_SMC_AVERAGE_FIELD(DIR) P<std::uint16_t> MeasCondSMCAve = DIR<std::uint16_t>("MeasCondSMCAve", Sim(3, 10));

// The user illuminant's name: ten bytes.
#define VELTO_USER_ILLUMINANT_NAME_FIELD(DIR) S Name = DIR##Bytes("Name", 10);

// Automatic target: on/off and a single-precision threshold.
// (The _RANGE form: RANGE, SimRange{} where any value is stored.)
#define VELTO_AUTO_TARGET_FIELD(DIR) VELTO_AUTO_TARGET_FIELD_RANGE(DIR, Sim(0, 1))
#define VELTO_AUTO_TARGET_FIELD_RANGE(DIR, RANGE) P<std::uint16_t> AutoTarget = DIR<std::uint16_t>("AutoTarget", RANGE);
#define VELTO_AUTO_TARGET_THRESHOLD_FIELD(DIR) \
    P<float> AutoTargetThreshold = DIR<float>("AutoTargetThreshold", Sim(0.01, 9.99));

// A user equation's number (0 to 2) and its two names of ten bytes each.
#define VELTO_USER_INDEX_NO_FIELD(DIR) P<std::uint16_t> UserIndexNo = DIR<std::uint16_t>("UserIndexNo", Sim(0, 2));
#define VELTO_USER_INDEX_NAME_FIELDS(DIR)                 \
    S UserIndexName = DIR##Bytes("UserIndexName", 10);    \
    S UserClassName = DIR##Bytes("UserClassName", 10);

// Instrument settings.
#define VELTO_INSTRUMENT_MODE_FIELD(DIR) P<std::uint16_t> InstrumentMode = DIR<std::uint16_t>("InstrumentMode", Sim(0, 1));
// Eight digit values 0 to 9, first digit first (not characters).
#define VELTO_ADMIN_PASSWORD_FIELD(DIR) A<std::uint8_t> password = DIR##Array<std::uint8_t>("password", 8, Sim(0, 9));
#define VELTO_SCREEN_DIRECTION_FIELD(DIR) \
    P<std::uint16_t> ScreenDirection = DIR<std::uint16_t>("ScreenDirection", Sim(0, 1));
#define VELTO_ZERO_CALIBRATION_SKIP_FIELD(DIR) \
    P<std::uint16_t> ZeroCalibrationSkip = DIR<std::uint16_t>("ZeroCalibrationSkip", Sim(0, 1));
// A function's number and its enable switch.
#define VELTO_FUNCTION_ID_FIELD(DIR) P<std::int16_t> FuncID = DIR<std::int16_t>("FuncID", Sim(0, 32767));
#define VELTO_FUNCTION_ENABLE_FIELD(DIR) P<std::int8_t> FuncEnable = DIR<std::int8_t>("FuncEnable", Sim(0, 1));

// The state of the measurement-area motor the condition setters wait on
// (1 running, 0 still).
#define VELTO_AREA_MOTOR_FIELD P<std::uint16_t> Motor_Control_Area = Recv<std::uint16_t>("Motor_Control_Area", Sim(0, 1));

// Measurement and display conditions whose code ranges differ between
// instrument lines: the UV setting (0..HI), the measurement mode (0..HI) and
// the colour-difference equation (0..HI).
#define VELTO_MEAS_COND_UV_FIELD(DIR, HI) P<std::uint16_t> MeasCondUV = DIR<std::uint16_t>("MeasCondUV", Sim(0, HI));
#define VELTO_MEAS_COND_MODE_FIELD(DIR, HI) \
    P<std::uint16_t> MeasCondMode = DIR<std::uint16_t>("MeasCondMode", Sim(0, HI));
#define VELTO_DISP_COND_EQUATION_FIELD(DIR, HI) \
    P<std::uint16_t> DispCondEquation = DIR<std::uint16_t>("DispCondEquation", Sim(0, HI));
// The display colour space (0..HI).
#define VELTO_DISP_COND_COLOR_SPACE_FIELD(DIR, HI) \
    P<std::uint16_t> DispCondColorSpace = DIR<std::uint16_t>("DispCondColorSpace", Sim(0, HI));

// The observers (0..1 each) and illuminants (0..ILL1_HI, 0..ILL2_HI) of the
// two display conditions: a setting of their own ("OCNG"/"OCNS" 3 and 4 of
// the protocol-5 lines) and part of a job's result step.
#define VELTO_DISP_COND_OBSERVER_FIELDS(DIR)                                         \
    P<std::uint16_t> DispCondObs1 = DIR<std::uint16_t>("DispCondObs1", Sim(0, 1));   \
    P<std::uint16_t> DispCondObs2 = DIR<std::uint16_t>("DispCondObs2", Sim(0, 1));
#define VELTO_DISP_COND_ILLUMINANT_FIELDS(DIR, ILL1_HI, ILL2_HI)                           \
    P<std::uint16_t> DispCondIll1 = DIR<std::uint16_t>("DispCondIll1", Sim(0, ILL1_HI));   \
    P<std::uint16_t> DispCondIll2 = DIR<std::uint16_t>("DispCondIll2", Sim(0, ILL2_HI));
// The display illuminants of the protocol-5 lines: 0..22 and 0..23.
#define VELTO_PROTOCOL5_DISP_COND_ILLUMINANT_FIELDS(DIR) VELTO_DISP_COND_ILLUMINANT_FIELDS(DIR, 22, 23)
