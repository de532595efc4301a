// The Halvo protocol-3 sample and measurement-traceability handlers, and
// the offline work of the protocol-3 traceability and sample commands whose
// rows in HALVO3_OFFLINE_WORK call a named handler.
#include "Offline/Halvo/Halvo3OfflineTraceability.h"

#include <string>

#include "Offline/Halvo/Halvo3OfflineHandlers.h"
#include "Offline/Halvo/HalvoOfflineWorkRows.h"
#include "Offline/OfflineCodec.h"
#include "Offline/OfflineResponder.h"

namespace {

// The header fields of a sample command: Year (field 1) to LinkTargetNo
// (field 14), which VALS_10 ends with.
constexpr std::size_t kHeaderFirst = 1;
constexpr std::size_t kHeaderLast = 14;

}  // namespace

void Offline_VALG_15_Halvo3(const OfflineMap& map, Halvo_3_VALG_15& c) {
    RespondFromOfflineMap(map, c, RecordSuffix(c.SampleNo->value), {c.DataInfo.get()});
}

void Offline_VALS_15_Halvo3(OfflineMap& map, const Halvo_3_VALS_15& c) {
    const std::string suffix = RecordSuffix(c.SampleNo->value);
    RecordToOfflineMap(map, c, suffix, {c.SampleNo.get()});
    RecordFieldsUnderPrefix(map, "VAL_10_", c, kHeaderFirst, kHeaderLast, suffix);
    WriteOfflineField(map, "VAL_12_JobName" + suffix, *c.JobName);
    WriteOfflineField(map, "VAL_12_StepNum" + suffix, *c.StepNum);
    OfflineIndex(map, "VAL_12_JobID" + suffix) = UCharArrayToString(GetParamArray17_U8(c));
}

void Offline_VALS_10_Halvo3(OfflineMap& map, const Halvo_3_VALS_10& c) {
    const std::string suffix = RecordSuffix(c.SampleNo->value);
    RecordToOfflineMap(map, c, suffix, {c.SampleNo.get()});
    RecordFieldsUnderPrefix(map, "VAL_15_", c, kHeaderFirst, kHeaderLast, suffix);
}

void Offline_MSCG_15_Halvo3(const OfflineMap& map, Halvo_3_MSCG_15& c) { RespondFromOfflineMap(map, c); }

// --------------------------------------------------------- offline work
HALVO_OFFLINE_WORK_OF(Halvo_3_CDTG_13) { Offline_CDTG_13(c.map, cmd); }
HALVO_OFFLINE_WORK_OF(Halvo_3_CDTS_13) { Offline_CDTS_13(c.map, cmd); }
HALVO_OFFLINE_WORK_OF(Halvo_3_CDTG_23) { Offline_CDTG_23(c.map, cmd); }
HALVO_OFFLINE_WORK_OF(Halvo_3_CDTS_23) { Offline_CDTS_23(c.map, cmd); }
HALVO_OFFLINE_WORK_OF(Halvo_3_UDTG_13) { Offline_UDTG_13(c.map, cmd); }
HALVO_OFFLINE_WORK_OF(Halvo_3_UDTS_13) { Offline_UDTS_13(c.map, cmd); }
HALVO_OFFLINE_WORK_OF(Halvo_3_MSCG_15) { Offline_MSCG_15_Halvo3(c.map, cmd); }
HALVO_OFFLINE_WORK_OF(Halvo_3_VALG_15) { Offline_VALG_15_Halvo3(c.map, cmd); }
HALVO_OFFLINE_WORK_OF(Halvo_3_VALS_15) { Offline_VALS_15_Halvo3(c.map, cmd); }
HALVO_OFFLINE_WORK_OF(Halvo_3_VALS_10) { Offline_VALS_10_Halvo3(c.map, cmd); }
