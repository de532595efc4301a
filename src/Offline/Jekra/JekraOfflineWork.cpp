// The offline work of each Jekra protocol-1 sender: the plain map readers
// and writers generated from the list in JekraOfflineHandlers.h, and the
// commands that call a named handler.
#include "Errors/VeltoException.h"
#include "Offline/Halvo/HalvoOfflineWorkRows.h"
#include "Offline/Jekra/JekraOfflineHandlers.h"

namespace jekra_offline {

void RespondRequired(const OfflineMap& map, const InstrumentCommand& c, Param_t<std::uint16_t>& field,
                     std::uint16_t required) {
    const std::uint16_t before = field.value;
    if (!ReadOfflineField(map, c.KeyOf(field), field, false) || field.value == required) return;
    field.value = before;
    throw VeltoSensorCommandArgumentException();
}

}  // namespace jekra_offline

#define JEKRA1_WORK(CODE) HALVO_OFFLINE_WORK_OF(Jekra_1_##CODE)
#define OFFLINE_WORK_CLASS(CODE) Jekra_1_##CODE
HALVO_OFFLINE_PLAIN_ROWS(JEKRA1_OFFLINE_WORK)

// ------------------------------------------------- identity and latest data
JEKRA1_WORK(INIG_0) { Offline_INIG_0_Jekra1(c.map, cmd); }
JEKRA1_WORK(INIG_4) { Offline_INIG_4(c.map, cmd); }
JEKRA1_WORK(GEOG_1) { Offline_GEOG_1_Jekra1(c.map, cmd); }
JEKRA1_WORK(MSCG_100) { Offline_MSCG_100_Jekra1(c.sim, c.map, cmd); }

// --------------------------------------------------------- calibration data
JEKRA1_WORK(CDTS_1) { Offline_CDTS_1(c.map, cmd); }
JEKRA1_WORK(CDTG_1) { Offline_CDTG_1(c.map, cmd); }
JEKRA1_WORK(UDTG_2) { Offline_UDTG_2(c.map, cmd); }
JEKRA1_WORK(UDTS_3) { Offline_UDTS_3(c.map, cmd); }
JEKRA1_WORK(UDTG_3) { Offline_UDTG_3(c.map, cmd); }

// --------------------------------------------------------------- lamp check
JEKRA1_WORK(cget_9) {
    (void)c;
    Offline_cget_9_Jekra1(cmd);
}
JEKRA1_WORK(cmes_0) { Offline_cmes_0(c.map, cmd); }

// ----------------------------------------------------------------- counters
JEKRA1_WORK(MTRG_4) { Offline_MTRG_4_Jekra1(c.map, cmd); }
JEKRA1_WORK(MTRS_4) { Offline_MTRS_4_Jekra1(c.map, cmd); }
JEKRA1_WORK(MTRG_5) { Offline_MTRG_5_Jekra1(c.map, cmd); }
JEKRA1_WORK(MTRG_6) { Offline_MTRG_6_Jekra1(c.map, cmd); }
JEKRA1_WORK(MTRS_6) { Offline_MTRS_6(c.map, cmd); }
JEKRA1_WORK(MTRG_7) { Offline_MTRG_7(c.map, cmd); }
JEKRA1_WORK(MTRG_8) { Offline_MTRG_8(c.map, cmd); }
JEKRA1_WORK(MTRS_8) { Offline_MTRS_8(c.map, cmd); }
