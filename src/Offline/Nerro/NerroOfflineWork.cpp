// The offline work of each Nerro protocol-1 sender: the plain map readers
// and writers generated from the list in NerroOfflineHandlers.h, and the
// commands that drive the simulator or call a named handler.
#include "Errors/VeltoException.h"
#include "Offline/Halvo/HalvoOfflineWorkRows.h"
#include "Offline/Nerro/NerroOfflineHandlers.h"

#define NERRO1_WORK(CODE) HALVO_OFFLINE_WORK_OF(Nerro_1_##CODE)

#define OFFLINE_WORK_CLASS(CODE) Nerro_1_##CODE
HALVO_OFFLINE_PLAIN_ROWS(NERRO1_OFFLINE_WORK)

// ------------------------------------------------ calibration and measurement

// By calibration type; user and gloss calibration only on a simulator that
// has them; any other type does nothing.
NERRO1_WORK(CALB_0) {
    switch (cmd.CalibrationType->value) {
    case 0: c.sim.PerformZeroCalibration(c.map); break;
    case 1: c.sim.PerformWhiteCalibration(c.map); break;
    case 2: if (c.sim.HasUserCalibration) c.sim.PerformUserCalibration(c.map); break;
    case 3: if (c.sim.HasGloss) c.sim.PerformGlossCalibration(c.map); break;
    default: break;
    }
}

// Recorded; the simulator then measures (variant reset, counter stepped,
// after-measurement bookkeeping).
NERRO1_WORK(MEAS_0) {
    RecordToOfflineMap(c.map, cmd);
    c.sim.StartMeasurement(c.map);
}

NERRO1_WORK(MSCG_100) { Offline_MSCG_100_Nerro1(c.sim, c.map, cmd); }

// The simulated reference count of the gloss channel; the sample count
// keeps its initial value.
NERRO1_WORK(gget_14) {
    (void)c;
    cmd.countRef->value = 10000.0;
}

// ------------------------------------------------------ measurement conditions
NERRO1_WORK(MCNS_3) { c.sim.SetMeasCondGeometry(c.map, cmd.MeasCondGeometry->value); }
NERRO1_WORK(MCNS_4) { Offline_MCNS_4(c.sim, c.map, cmd); }
NERRO1_WORK(MCNS_20) { Offline_MCNS_20_Nerro1(c.sim, c.map, cmd); }

// ------------------------------------------- calibration data and custom index
NERRO1_WORK(CDTG_1) { Offline_CDTG_1_Nerro1(c.map, cmd); }
NERRO1_WORK(CDTS_1) { Offline_CDTS_1_Nerro1(c.map, cmd); }
NERRO1_WORK(CDPG_0) { Offline_CDPG_0_Nerro1(c.map, cmd); }

// --------------------------------------------------------- instrument settings
NERRO1_WORK(DEVS_19) { Offline_DEVS_19_Nerro1(c.sim, c.map, cmd); }

// "DEV_13_FuncEnable" + FuncID through the codec's 8-bit reader: either
// spelling of the byte, then the field's 0..1 ("-1" and "255" fail, and so
// does "256": a text beyond -128..255 is refused, not cut to its low byte).
NERRO1_WORK(DEVG_13) { ReadOfflineField(c.map, RecordKey("DEV_13_FuncEnable", cmd.FuncID->value), *cmd.FuncEnable); }

// ----------------------------------------------------------------- counters
NERRO1_WORK(MTRG_8) { Offline_MTRG_8(c.map, cmd); }
NERRO1_WORK(MTRS_8) { Offline_MTRS_8(c.map, cmd); }

// ------------------------------------------------------------------ targets
NERRO1_WORK(CDPS_0) { Offline_CDPS_0(c.map, cmd); }
NERRO1_WORK(STVG_1) { Offline_STVG_1_Nerro1(c.map, cmd); }
NERRO1_WORK(STVG_9) { Offline_STVG_9(c.map, cmd); }
NERRO1_WORK(STVG_105) { RespondWithFilteredTargets(c.map, cmd); }
// The request under its plain keys, and the reply's DuplicationNo (0: the
// simulated instrument never reports a duplicate).
NERRO1_WORK(STVS_104) {
    RecordToOfflineMap(c.map, cmd);
    WriteOfflineField(c.map, cmd.KeyOf(*cmd.DuplicationNo), *cmd.DuplicationNo);
}
NERRO1_WORK(D1DE_2) { Offline_D1DE_2(c.sim, c.map, cmd); }
NERRO1_WORK(STVG_2) { Offline_STVG_2_Nerro1(c.map, cmd); }
NERRO1_WORK(STVS_2) { Offline_STVS_2_Jekra1(c.sim, c.map, cmd); }
NERRO1_WORK(STVG_4) { Offline_STVG_4_Nerro1(c.map, cmd); }
NERRO1_WORK(STVS_4) { Offline_STVS_4_Nerro1(c.map, cmd); }
NERRO1_WORK(STVG_100) { Offline_STVG_100_Nerro1(c.map, cmd); }
NERRO1_WORK(STVS_100) { Offline_STVS_100_Nerro1(c.map, cmd); }

// ------------------------------------------------ factors and tolerance tables
NERRO1_WORK(STVG_101) { Offline_STVG_101_Jekra3(c.map, cmd); }
NERRO1_WORK(STVS_101) { Offline_STVS_101_Jekra3(c.map, cmd); }
NERRO1_WORK(LMTG_101) { Offline_LMTG_101_Nerro1(c.map, cmd); }
NERRO1_WORK(LMTS_101) { Offline_LMTS_101_Nerro1(c.map, cmd); }
NERRO1_WORK(STVG_102) { Offline_STVG_102_Nerro1(c.map, cmd); }
NERRO1_WORK(STVS_102) { Offline_STVS_102_Nerro1(c.map, cmd); }
NERRO1_WORK(LMTG_102) { Offline_LMTG_102_Nerro1(c.sim, c.map, cmd); }
NERRO1_WORK(LMTS_102) { Offline_LMTS_102_Nerro1(c.sim, c.map, cmd); }

// ------------------- calibration data, settings, lamp checks and counters
// New gloss data for an area ("CDT_3_GlossCalData" + area, six decimals):
// the gloss calibration of the current area is to be redone.
NERRO1_WORK(CDTS_3) {
    RecordToOfflineMapAt(c.map, cmd, *cmd.MeasCondArea);
    ResetOfflineGlossCalStatus(c.map);
}
NERRO1_WORK(UDTG_2) { Offline_UDTG_2(c.map, cmd); }
NERRO1_WORK(UDTS_3) { Offline_UDTS_3_Nerro1(c.map, cmd); }
NERRO1_WORK(UDTG_3) { Offline_UDTG_3_Nerro1(c.map, cmd); }
NERRO1_WORK(CLSS_7) { WriteOfflineField(c.map, kNerroZeroCalSkipKey, *cmd.ZeroCalSkip); }
NERRO1_WORK(CLSG_7) { ReadOfflineField(c.map, kNerroZeroCalSkipKey, *cmd.ZeroCalSkip); }
NERRO1_WORK(DEVG_18) { Offline_DEVG_18(c.map, cmd); }
NERRO1_WORK(cget_9) {
    (void)c;
    Offline_cget_9_Nerro1(cmd);
}
NERRO1_WORK(cmes_0) { Offline_cmes_0(c.map, cmd); }
NERRO1_WORK(cmdr_2) { Offline_cmdr_2(c.map, cmd); }
// The poll of a lamp-check measurement: -9974 unless every calibration the
// current mode needs is done; the simulated measurement then completes.
NERRO1_WORK(STSG_1) { cmd.MeasStatus->value = static_cast<std::uint16_t>(CompleteOfflineMeasurement(c)); }
NERRO1_WORK(MTRG_4) { Offline_MTRG_4_Nerro1(c.map, cmd); }
NERRO1_WORK(MTRS_4) { Offline_MTRS_4_Nerro1(c.map, cmd); }
NERRO1_WORK(MTRG_5) { Offline_MTRG_5_Nerro1(c.map, cmd); }
NERRO1_WORK(MTRS_5) { Offline_MTRS_5_Nerro1(c.map, cmd); }
NERRO1_WORK(MTRG_6) { Offline_MTRG_6_Nerro1(c.map, cmd); }
NERRO1_WORK(MTRS_6) { Offline_MTRS_6_Nerro1(c.map, cmd); }
NERRO1_WORK(MTRG_7) { Offline_MTRG_7(c.map, cmd); }
