// The Nerro protocol-5 command set: every Nerro_5_<code>_<variant> class.
// Protocol 5 takes the display illuminants to 0..22 (condition 1) and 0..23
// (condition 2): the job result step ("JOBG"/"JOBS" 3, item codes -42..31)
// and its buttons (5), the display conditions' observers ("OCNS" 3) and
// illuminants ("OCNG"/"OCNS" 4), and a target's colour data ("STVG"/"STVS"
// 4, targets 1..1100, with the gloss 0..400).  Every other command is the
// protocol-4 or older class.
//
// A copy of a command shares its field objects with the source, so a value
// stored through the copy goes out with the source's request.
//
// Setters: STVS_4 through SetParam0_1To1100_U16, SetParam2_0To1_U16,
// SetParam3_0To22_U16, SetParam4_0To1_U16, SetParam5_0To23_U16,
// SetParamArray6_M300To300, SetParamArray7_M300To300 and
// SetParam8_0To400_F32 (DataType stored directly); the JOBS_3 result items
// through Nerro_5_JOBS_3::CustomSetterTable; every other field through
// SetCheckedScalar with its declared range.
#pragma once

#include <array>
#include <cstdint>

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/CommandDeclaration.h"
#include "Sensor/Layouts/JobStepLayout.h"
#include "Sensor/Layouts/RecordFieldLayout.h"
#include "Sensor/Layouts/SettingFieldLayout.h"
#include "Sensor/Nerro/Nerro3Targets.h"

inline constexpr int kNerro5Ill1Max = 22;
inline constexpr int kNerro5Ill2Max = 23;
inline constexpr int kNerro5CustomMin = -42;
inline constexpr int kNerro5CustomMax = 31;

#define NERRO5_JOB_RESULT_FIELDS(DIR) \
    VELTO_JOB_RESULT_FIELDS_ILLUMINANTS(DIR, kNerro5Ill1Max, kNerro5Ill2Max, kNerro5CustomMin, kNerro5CustomMax)
#define NERRO5_TARGET_COLOR_FIELDS(DIR)                                                            \
    VELTO_TARGET_COLOR_VALUE_FIELDS(DIR, kNerro3TargetCount, kNerro5Ill1Max, kNerro5Ill2Max) \
    P<float> Gloss = DIR<float>("Gloss", Sim(0, 400));

VELTO_COMMAND(Nerro_5_JOBG_3, "JOBG", 3, NERRO5_JOB_RESULT_FIELDS(Recv))
VELTO_COMMAND(Nerro_5_JOBG_5, "JOBG", 5, VELTO_JOB_STEP_ENABLE_FIELDS(Recv))
VELTO_COMMAND(Nerro_5_JOBS_5, "JOBS", 5, VELTO_JOB_STEP_ENABLE_FIELDS(Send))

// The result step that the device fills: the seven item codes go in through
// CustomSetterTable by item (entry i sets Custom<i+1>), so a caller stores
// them in one loop.
class Nerro_5_JOBS_3 : public InstrumentCommand {
public:
    Nerro_5_JOBS_3() : InstrumentCommand("JOBS", 3) {}
    NERRO5_JOB_RESULT_FIELDS(Send)

    using CustomSetter = void (InstrumentCommand::*)(std::int64_t);
    static constexpr std::array<CustomSetter, 7> CustomSetterTable = {
        &InstrumentCommand::SetParam7_M42To31_S16,  &InstrumentCommand::SetParam8_M42To31_S16,
        &InstrumentCommand::SetParam9_M42To31_S16,  &InstrumentCommand::SetParam10_M42To31_S16,
        &InstrumentCommand::SetParam11_M42To31_S16, &InstrumentCommand::SetParam12_M42To31_S16,
        &InstrumentCommand::SetParam13_M42To31_S16};
};

VELTO_COMMAND(Nerro_5_OCNG_4, "OCNG", 4, VELTO_PROTOCOL5_DISP_COND_ILLUMINANT_FIELDS(Recv))
VELTO_COMMAND(Nerro_5_OCNS_3, "OCNS", 3, VELTO_DISP_COND_OBSERVER_FIELDS(Send))
VELTO_COMMAND(Nerro_5_OCNS_4, "OCNS", 4, VELTO_PROTOCOL5_DISP_COND_ILLUMINANT_FIELDS(Send))

VELTO_COMMAND(Nerro_5_STVG_4, "STVG", 4, NERRO5_TARGET_COLOR_FIELDS(Recv))
VELTO_COMMAND(Nerro_5_STVS_4, "STVS", 4, NERRO5_TARGET_COLOR_FIELDS(Send))
