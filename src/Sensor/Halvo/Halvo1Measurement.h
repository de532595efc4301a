// Halvo protocol 1: calibration, measurement and status commands, and the
// service exchanges of the lamp checks, raw counts and screen image.
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/DateLayout.h"

class Halvo_1_CALB_0 : public InstrumentCommand {
public:
    Halvo_1_CALB_0() : InstrumentCommand("CALB", 0) {}
    P<uint16_t> CalibrationType = Send<uint16_t>("CalibrationType", Sim(0, 3));
};

class Halvo_1_MEAS_0 : public InstrumentCommand {
public:
    Halvo_1_MEAS_0() : InstrumentCommand("MEAS", 0) {}
    P<uint16_t> MeasControl = Send<uint16_t>("MeasControl", Sim(0, 1));
};

class Halvo_1_MSCG_10 : public InstrumentCommand {
public:
    Halvo_1_MSCG_10() : InstrumentCommand("MSCG", 10) {}
    P<uint16_t> IsTrigger = Send<uint16_t>("IsTrigger", Sim(0, 1));
    A<float> Ref = RecvArray<float>("Ref", 39, Sim(0, 300));
    P<float> Gloss = Recv<float>("Gloss", Sim(0, 240));
};

class Halvo_1_STSG_1 : public InstrumentCommand {
public:
    Halvo_1_STSG_1() : InstrumentCommand("STSG", 1) {}
    P<uint16_t> MeasStatus = Recv<uint16_t>("MeasStatus", Sim(0, 1));
};

class Halvo_1_STSG_4 : public InstrumentCommand {
public:
    Halvo_1_STSG_4() : InstrumentCommand("STSG", 4) {}
    P<uint16_t> CalibrationStatus = Recv<uint16_t>("CalibrationStatus", Sim(0, 4));
};

// Date of the last zero calibration of the type sent.
class Halvo_1_STSG_6 : public InstrumentCommand {
public:
    Halvo_1_STSG_6() : InstrumentCommand("STSG", 6) {}
    P<uint16_t> CalibrationType = Send<uint16_t>("CalibrationType", Sim(0, 1));
    VELTO_DATE_FIELDS(Recv)
};

// Date of the last white calibration.
class Halvo_1_STSG_7 : public InstrumentCommand {
public:
    Halvo_1_STSG_7() : InstrumentCommand("STSG", 7) {}
    VELTO_DATE_FIELDS(Recv)
};

// Date of the last user calibration.
class Halvo_1_STSG_8 : public InstrumentCommand {
public:
    Halvo_1_STSG_8() : InstrumentCommand("STSG", 8) {}
    VELTO_DATE_FIELDS(Recv)
};

// Date of the last gloss calibration.
class Halvo_1_STSG_9 : public InstrumentCommand {
public:
    Halvo_1_STSG_9() : InstrumentCommand("STSG", 9) {}
    VELTO_DATE_FIELDS(Recv)
};

// ---- lamp checks, raw counts, screen image (lower-case service codes)

class Halvo_1_cget_9 : public InstrumentCommand {
public:
    Halvo_1_cget_9() : InstrumentCommand("cget", 9) {}
    P<uint16_t> MeasCondArea = Send<uint16_t>("MeasCondArea", Sim(0, 1));
    P<uint16_t> DataType = Send<uint16_t>("DataType");
    A<uint32_t> countSmp = RecvArray<uint32_t>("countSmp", 40);
    A<uint32_t> countRef = RecvArray<uint32_t>("countRef", 40, Sim(10000, 10000));
};

class Halvo_1_cmes_0 : public InstrumentCommand {
public:
    Halvo_1_cmes_0() : InstrumentCommand("cmes", 0) {}
    P<uint16_t> mesAttribForFlash = Send<uint16_t>("mesAttribForFlash");
    A<uint32_t> countSmp = RecvArray<uint32_t>("countSmp", 40);
    A<uint32_t> countRef = RecvArray<uint32_t>("countRef", 40, Sim(0, 4294967295.0));
};

class Halvo_1_dget_11 : public InstrumentCommand {
public:
    Halvo_1_dget_11() : InstrumentCommand("dget", 11) {}
    P<uint16_t> row = Send<uint16_t>("row", Sim(0, 319));
    A<uint16_t> Color = RecvArray<uint16_t>("Color", 240);
};

class Halvo_1_gget_14 : public InstrumentCommand {
public:
    Halvo_1_gget_14() : InstrumentCommand("gget", 14) {}
    P<uint16_t> MeasCondArea = Send<uint16_t>("MeasCondArea", Sim(0, 1));
    P<double> countSmp = Recv<double>("countSmp");
    P<double> countRef = Recv<double>("countRef", Sim(10000, 10000));
};

class Halvo_1_gmes_0 : public InstrumentCommand {
public:
    Halvo_1_gmes_0() : InstrumentCommand("gmes", 0) {}
    P<int32_t> countFlashSmp = Recv<int32_t>("countFlashSmp");
    P<int32_t> countDarkSmp = Recv<int32_t>("countDarkSmp");
    P<int32_t> countFlashRef = Recv<int32_t>("countFlashRef", Sim(-3276800, 3276700));
    P<int32_t> countDarkRef = Recv<int32_t>("countDarkRef", Sim(0, 0));
};
