// Nerro protocol 1: measurement trigger and status, the latest measured
// data, the measurement conditions (geometry, mode, UV, SMC) and the target
// of the display condition.
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/RecordFieldLayout.h"
#include "Sensor/Layouts/SettingFieldLayout.h"

// ---- measurement.  Request fields through SetCheckedScalar with their
// declared range: MeasControl 0..1; MSCG_100 MeasCondUV and IsTrigger 0..1.

class Nerro_1_MEAS_0 : public InstrumentCommand {
public:
    Nerro_1_MEAS_0() : InstrumentCommand("MEAS", 0) {}
    P<uint16_t> MeasControl = Send<uint16_t>("MeasControl", Sim(0, 1));
};

class Nerro_1_STSG_1 : public InstrumentCommand {
public:
    Nerro_1_STSG_1() : InstrumentCommand("STSG", 1) {}
    P<uint16_t> MeasStatus = Recv<uint16_t>("MeasStatus", Sim(0, 1));
};

class Nerro_1_MSCG_100 : public InstrumentCommand {
public:
    Nerro_1_MSCG_100() : InstrumentCommand("MSCG", 100) {}
    VELTO_LATEST_SPECTRUM_FIELDS(1)
};

// ---- measurement conditions: one field each, read by MCNG and written by
// MCNS.  Ranges: geometry 0..2, mode 0..3, UV 0..1, SMC 0..1, threshold
// 0.01..9.99, averaging count 3..10; DispCondTargetNo 1..1000.

class Nerro_1_MCNG_3 : public InstrumentCommand {
public:
    Nerro_1_MCNG_3() : InstrumentCommand("MCNG", 3) {}
    P<uint16_t> MeasCondGeometry = Recv<uint16_t>("MeasCondGeometry", Sim(0, 2));
};

class Nerro_1_MCNS_3 : public InstrumentCommand {
public:
    Nerro_1_MCNS_3() : InstrumentCommand("MCNS", 3) {}
    P<uint16_t> MeasCondGeometry = Send<uint16_t>("MeasCondGeometry", Sim(0, 2));
};

class Nerro_1_MCNG_4 : public InstrumentCommand {
public:
    Nerro_1_MCNG_4() : InstrumentCommand("MCNG", 4) {}
    VELTO_MEAS_COND_MODE_FIELD(Recv, 3)
};

class Nerro_1_MCNS_4 : public InstrumentCommand {
public:
    Nerro_1_MCNS_4() : InstrumentCommand("MCNS", 4) {}
    VELTO_MEAS_COND_MODE_FIELD(Send, 3)
};

class Nerro_1_MCNG_19 : public InstrumentCommand {
public:
    Nerro_1_MCNG_19() : InstrumentCommand("MCNG", 19) {}
    VELTO_MEAS_COND_UV_FIELD(Recv, 1)
};

class Nerro_1_MCNS_19 : public InstrumentCommand {
public:
    Nerro_1_MCNS_19() : InstrumentCommand("MCNS", 19) {}
    VELTO_MEAS_COND_UV_FIELD(Send, 1)
};

class Nerro_1_MCNG_20 : public InstrumentCommand {
public:
    Nerro_1_MCNG_20() : InstrumentCommand("MCNG", 20) {}
    P<uint16_t> SMC = Recv<uint16_t>("SMC", Sim(0, 1));
};

class Nerro_1_MCNS_20 : public InstrumentCommand {
public:
    Nerro_1_MCNS_20() : InstrumentCommand("MCNS", 20) {}
    P<uint16_t> SMC = Send<uint16_t>("SMC", Sim(0, 1));
};

class Nerro_1_MCNG_21 : public InstrumentCommand {
public:
    Nerro_1_MCNG_21() : InstrumentCommand("MCNG", 21) {}
    P<float> SMCThreshold = Recv<float>("SMCThreshold", Sim(0.01, 9.99));
};

class Nerro_1_MCNS_21 : public InstrumentCommand {
public:
    Nerro_1_MCNS_21() : InstrumentCommand("MCNS", 21) {}
    P<float> SMCThreshold = Send<float>("SMCThreshold", Sim(0.01, 9.99));
};

class Nerro_1_MCNG_22 : public InstrumentCommand {
public:
    Nerro_1_MCNG_22() : InstrumentCommand("MCNG", 22) {}
    P<uint16_t> MeasCondSMCAve = Recv<uint16_t>("MeasCondSMCAve", Sim(3, 10));
};

class Nerro_1_MCNS_22 : public InstrumentCommand {
public:
    Nerro_1_MCNS_22() : InstrumentCommand("MCNS", 22) {}
    P<uint16_t> MeasCondSMCAve = Send<uint16_t>("MeasCondSMCAve", Sim(3, 10));
};

class Nerro_1_OCNS_1 : public InstrumentCommand {
public:
    Nerro_1_OCNS_1() : InstrumentCommand("OCNS", 1) {}
    P<uint16_t> DispCondTargetNo = Send<uint16_t>("DispCondTargetNo", Sim(1, 1000));
};
