// The offline work of each Pavor protocol-1 sender: the plain rows of the
// list in Pavor1OfflineWork.h and the commands with work of their own.
#include "Offline/Pavor/Pavor1OfflineWork.h"

#include "Offline/CameraModels/CameraModelMeasurementHandlers.h"
#include "Offline/Halvo/HalvoOfflineWorkRows.h"
#include "Offline/Nerro/NerroOfflineHandlers.h"
#include "Offline/OfflineUvAdjust.h"

#define PAVOR1_WORK(CODE) HALVO_OFFLINE_WORK_OF(Pavor_1_##CODE)
#define OFFLINE_WORK_CLASS(CODE) Pavor_1_##CODE
HALVO_OFFLINE_PLAIN_ROWS(PAVOR1_OFFLINE_WORK)

// ------------------------------------------- measurement, latest data
// Recorded; the simulator then measures (variant reset, counter stepped,
// flash count, traceability and environment bookkeeping).
PAVOR1_WORK(MEAS_0) {
    RecordToOfflineMap(c.map, cmd);
    c.sim.StartMeasurement(c.map);
}
PAVOR1_WORK(MSCG_100) { Offline_MSCG_100_Pavor1(c.sim, cmd); }

// ------------------------------------------- finder, leaving remote mode
PAVOR1_WORK(CAIG_5) { Offline_CAIG_5_Pavor1(c.map, cmd); }
OFFLINE_NOTHING(HalvoOffline, Pavor_1_WADM_0)

// ------------------------------------------------ calibration references
PAVOR1_WORK(CDTG_1) { Offline_CDTG_1_Nerro1(c.map, cmd); }
PAVOR1_WORK(CDTS_1) { Offline_CDTS_1_Nerro1(c.map, cmd); }
PAVOR1_WORK(UDTG_3) { Offline_UDTG_3_Nerro1(c.map, cmd); }
PAVOR1_WORK(UDTS_3) { Offline_UDTS_3_Nerro1(c.map, cmd); }

// ------------------------------------------------------------ lamp checks
PAVOR1_WORK(cget_9) {
    (void)c;
    Offline_cget_9_Nerro1(cmd);
}
PAVOR1_WORK(cmes_0) { Offline_cmes_0(c.map, cmd); }

// --------------------------------------------------------------- counters
PAVOR1_WORK(MTRG_4) { Offline_MTRG_4_Pavor1(c.map, cmd); }
PAVOR1_WORK(MTRS_4) { Offline_MTRS_4_Pavor1(c.map, cmd); }
PAVOR1_WORK(MTRG_5) { Offline_MTRG_5_Halvo1(c.map, cmd); }
PAVOR1_WORK(MTRG_6) { Offline_MTRG_6_Pavor1(c.map, cmd); }
PAVOR1_WORK(MTRS_6) { Offline_MTRS_6_Pavor1(c.map, cmd); }

// ---------------------------------------------------------- UV adjustment
PAVOR1_WORK(FLOS_4) { Offline_FLOS_4(c.sim, c.map, cmd); }

// A coefficient set lives under its area and fluorescence condition
// ("FLO_0_FluCoefMode1-3").
namespace {

template <class Command>
std::string SetSuffix(const Command& cmd) {
    return IndexSuffix({cmd.MeasCondArea->value, cmd.FluMeasCond->value});
}
template <class Command>
void RecordSet(OfflineMap& map, const Command& cmd) {
    RecordToOfflineMap(map, cmd, SetSuffix(cmd), {cmd.MeasCondArea.get(), cmd.FluMeasCond.get()});
}

}  // namespace

// The header: a set never written has no mode key (-9991).
PAVOR1_WORK(FLOG_0) {
    const std::string suffix = SetSuffix(cmd);
    if (FindOfflineValue(c.map, cmd.KeyPrefix() + cmd.FluCoefMode->Name() + suffix) == nullptr)
        throw VeltoException(VELTO_ERROR_NO_DATA);
    RespondFromOfflineMap(c.map, cmd, suffix);
}
// Stored, then the UV-calibration table of the set's area, condition and
// mode is the one in force.
PAVOR1_WORK(FLOS_0) {
    RecordSet(c.map, cmd);
    SelectOfflineUvCalTable(c.map, cmd.MeasCondArea->value, cmd.FluMeasCond->value, cmd.FluCoefMode->value);
}
PAVOR1_WORK(FLOG_1) { RespondFromOfflineMap(c.map, cmd, SetSuffix(cmd)); }
PAVOR1_WORK(FLOS_1) { RecordSet(c.map, cmd); }
PAVOR1_WORK(FLOG_2) { RespondFromOfflineMap(c.map, cmd, SetSuffix(cmd)); }
PAVOR1_WORK(FLOS_2) { RecordSet(c.map, cmd); }
// Clearing erases the set's header, arrays and scalars.
PAVOR1_WORK(FLOS_3) {
    const std::string suffix = SetSuffix(cmd);
    const auto erase = [&](const InstrumentCommand& read) {
        for (const auto& field : read.GetIdBlock()->RecvParams()) c.map.erase(read.KeyPrefix() + field->Name() + suffix);
    };
    erase(Pavor_1_FLOG_0());
    erase(Pavor_1_FLOG_1());
    erase(Pavor_1_FLOG_2());
}
// A table's record under its number; writing it also rewrites the three
// selectors of that number from the simulator's table.
PAVOR1_WORK(FLOG_13) { RespondFromOfflineMapAt(c.map, cmd, *cmd.UvCalTable); }
PAVOR1_WORK(FLOS_13) {
    RecordToOfflineMapAt(c.map, cmd, *cmd.UvCalTable);
    WriteOfflineUvCalTableCond(c.map, cmd.UvCalTable->value);
}
