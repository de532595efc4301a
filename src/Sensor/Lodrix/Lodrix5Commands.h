// The Lodrix protocol-5 command set: every Lodrix_5_<code>_<variant> class.
// The job result step (3) and its buttons (5) carry the protocol-3 fields
// (Lodrix3Jobs.h) with illuminant codes 0..22 and 0..23; the display
// conditions' observers ("OCNS" 3) and illuminants ("OCNS" 4) are checked
// by the device operation that fills them, the illuminants read ("OCNG" 4)
// carry 0..22 and 0..23 as the simulator's map must meet them; a target's
// colour values ("STVG"/"STVS" 4) have the protocol-5 illuminant codes.
//
// A copy of a command shares its field objects with the source, so a value
// stored through the copy goes out with the source's request.
//
// Setters: STVS_4 through SetParam0_1To1100_U16, SetParam2_0To1_U16,
// SetParam3_0To22_U16, SetParam4_0To1_U16, SetParam5_0To23_U16 (DataType
// stored directly) and SetParamArray6_M300To300 / SetParamArray7_M300To300;
// the JOBS_3 result items through JobResultCustomSetters; every other field
// through SetCheckedScalar with its declared range.
#pragma once

#include <array>
#include <cstdint>

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/JobStepLayout.h"
#include "Sensor/Layouts/RecordFieldLayout.h"
#include "Sensor/Layouts/SettingFieldLayout.h"
#include "Sensor/Layouts/TraceabilityLayout.h"
#include "Sensor/Lodrix/Lodrix3Conditions.h"
#include "Sensor/Lodrix/Lodrix3Tolerances.h"

inline constexpr int kLodrix5Ill1Max = 22;
inline constexpr int kLodrix5Ill2Max = 23;

#define LODRIX5_JOB_RESULT_FIELDS(DIR) \
    VELTO_JOB_RESULT_FIELDS_ILLUMINANTS(DIR, kLodrix5Ill1Max, kLodrix5Ill2Max, kLodrix3CustomMin, kLodrix3CustomMax)

VELTO_TRACEABILITY_COMMAND(Lodrix_5_JOBG_3, "JOBG", 3, LODRIX5_JOB_RESULT_FIELDS(Recv))
VELTO_TRACEABILITY_COMMAND(Lodrix_5_JOBS_3, "JOBS", 3, LODRIX5_JOB_RESULT_FIELDS(Send))
VELTO_TRACEABILITY_COMMAND(Lodrix_5_JOBG_5, "JOBG", 5, VELTO_JOB_STEP_ENABLE_FIELDS(Recv))
VELTO_TRACEABILITY_COMMAND(Lodrix_5_JOBS_5, "JOBS", 5, VELTO_JOB_STEP_ENABLE_FIELDS(Send))

VELTO_TRACEABILITY_COMMAND(Lodrix_5_OCNG_4, "OCNG", 4, VELTO_PROTOCOL5_DISP_COND_ILLUMINANT_FIELDS(Recv))
VELTO_TRACEABILITY_COMMAND(Lodrix_5_OCNS_3, "OCNS", 3,
                           P<std::uint16_t> DispCondObs1 = Send<std::uint16_t>("DispCondObs1");
                           P<std::uint16_t> DispCondObs2 = Send<std::uint16_t>("DispCondObs2");)
VELTO_TRACEABILITY_COMMAND(Lodrix_5_OCNS_4, "OCNS", 4,
                           P<std::uint16_t> DispCondIll1 = Send<std::uint16_t>("DispCondIll1");
                           P<std::uint16_t> DispCondIll2 = Send<std::uint16_t>("DispCondIll2");)

VELTO_TRACEABILITY_COMMAND(Lodrix_5_STVG_4, "STVG", 4,
                           VELTO_TARGET_COLOR_VALUE_FIELDS(Recv, kLodrix3TargetCount, kLodrix5Ill1Max, kLodrix5Ill2Max))
VELTO_TRACEABILITY_COMMAND(Lodrix_5_STVS_4, "STVS", 4,
                           VELTO_TARGET_COLOR_VALUE_FIELDS(Send, kLodrix3TargetCount, kLodrix5Ill1Max, kLodrix5Ill2Max))

// The result-item setters of a job result step in item order (item 0 is
// Custom1), so that a caller stores the seven items in one loop.
using JobResultCustomSetter = void (InstrumentCommand::*)(std::int64_t);
inline constexpr std::array<JobResultCustomSetter, 7> JobResultCustomSetters = {
    &InstrumentCommand::SetParam7_M41To31_S16,  &InstrumentCommand::SetParam8_M41To31_S16,
    &InstrumentCommand::SetParam9_M41To31_S16,  &InstrumentCommand::SetParam10_M41To31_S16,
    &InstrumentCommand::SetParam11_M41To31_S16, &InstrumentCommand::SetParam12_M41To31_S16,
    &InstrumentCommand::SetParam13_M41To31_S16};
