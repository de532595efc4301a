// The offline work of each Jekra protocol-3 sender: the plain map readers
// and writers generated from the list in Jekra3OfflineWork.h, and the
// commands that call a named handler.
#include "Offline/Jekra/Jekra3OfflineWork.h"

#include "Errors/VeltoException.h"
#include "Offline/Halvo/Halvo2OfflineHandlers.h"
#include "Offline/Halvo/Halvo3OfflineSettings.h"
#include "Offline/Halvo/HalvoOfflineWorkRows.h"
#include "Offline/OfflineTargetRecords.h"
#include "Offline/OfflineTraceability.h"

namespace jekra_offline {

void RespondWithin(const OfflineMap& map, const InstrumentCommand& c, Param_t<std::int8_t>& field, int lo, int hi) {
    const std::int8_t before = field.value;
    if (!ReadOfflineField(map, c.KeyOf(field), field, false) || (field.value >= lo && field.value <= hi)) return;
    field.value = before;
    throw VeltoSensorCommandArgumentException();
}

void RespondNoGlossTable(const OfflineMap& map, const InstrumentCommand& c, Param_t<std::int8_t>& field) {
    const std::string* text = FindOfflineValue(map, c.KeyOf(field));
    if (text == nullptr) return;
    const std::int32_t value = StringToInt(*text);
    if (value != -1 && value != 0xFF) throw VeltoSensorCommandArgumentException();
    field.value = -1;
}

}  // namespace jekra_offline

#define OFFLINE_WORK_CLASS(CODE) Jekra_3_##CODE
HALVO_OFFLINE_PLAIN_ROWS(JEKRA3_OFFLINE_WORK)

// ----------------------------------------------------------------- settings
JEKRA3_WORK(UIXG_1) { Offline_UIXG_1(c.map, cmd); }
JEKRA3_WORK(UIXS_1) { Offline_UIXS_1(c.map, cmd); }

// ----------------------------------------------------------- stored targets
JEKRA3_WORK(STVG_9) { Offline_STVG_9_Halvo3(c.map, cmd); }
JEKRA3_WORK(D1DE_2) { Offline_D1DE_2(c.map, cmd); }
JEKRA3_WORK(STVS_104) { Offline_STVS_104(c.map, cmd); }

// -------------------------------------------------------- function counters
JEKRA3_WORK(MTRG_7) { Offline_MTRG_7(c.map, cmd); }

// ------------------------------------------------- calibration traceability
JEKRA3_WORK(MSCG_15) { Offline_MSCG_15_Dorvo2(c.map, cmd); }
JEKRA3_WORK(CDTG_13) { Offline_CDTG_13(c.map, cmd); }
JEKRA3_WORK(CDTS_13) { Offline_CDTS_13(c.map, cmd); }
JEKRA3_WORK(UDTG_13) { Offline_UDTG_13(c.map, cmd); }
JEKRA3_WORK(UDTS_13) { Offline_UDTS_13(c.map, cmd); }
