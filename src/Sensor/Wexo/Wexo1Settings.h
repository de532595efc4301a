// Wexo protocol 1: deleting one stored record ("D1DE") or all samples or
// all targets ("DADE"), resetting settings and data ("RSTS"), the data settings
// ("DATG" / "DATS"), the device settings ("DEVG" / "DEVS") and the
// language ("ETCG" / "ETCS").
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/DateLayout.h"

// ---- deleting

class Wexo_1_D1DE_0 : public InstrumentCommand {
public:
    Wexo_1_D1DE_0() : InstrumentCommand("D1DE", 0) {}
    P<uint16_t> SampleNo = Send<uint16_t>("SampleNo", Sim(1, 800));
};

class Wexo_1_D1DE_2 : public InstrumentCommand {
public:
    Wexo_1_D1DE_2() : InstrumentCommand("D1DE", 2) {}
    P<uint8_t> TargetNo = Send<uint8_t>("TargetNo", Sim(1, 200));
};

// Deletes every stored sample.
class Wexo_1_DADE_0 : public InstrumentCommand {
public:
    Wexo_1_DADE_0() : InstrumentCommand("DADE", 0) {}
};

// Deletes every stored target.
class Wexo_1_DADE_1 : public InstrumentCommand {
public:
    Wexo_1_DADE_1() : InstrumentCommand("DADE", 1) {}
};

// Resets the instrument's settings and its stored data.
class Wexo_1_RSTS_0 : public InstrumentCommand {
public:
    Wexo_1_RSTS_0() : InstrumentCommand("RSTS", 0) {}
};

// ---- data settings

class Wexo_1_DATG_2 : public InstrumentCommand {
public:
    Wexo_1_DATG_2() : InstrumentCommand("DATG", 2) {}
    P<int32_t> DataProtect = Recv<int32_t>("DataProtect", Sim(0, 1));
};

class Wexo_1_DATS_2 : public InstrumentCommand {
public:
    Wexo_1_DATS_2() : InstrumentCommand("DATS", 2) {}
    P<int32_t> DataProtect = Send<int32_t>("DataProtect", Sim(0, 1));
};

class Wexo_1_DATG_6 : public InstrumentCommand {
public:
    Wexo_1_DATG_6() : InstrumentCommand("DATG", 6) {}
    P<uint8_t> WarningLevel = Recv<uint8_t>("WarningLevel", Sim(0, 100));
};

class Wexo_1_DATS_6 : public InstrumentCommand {
public:
    Wexo_1_DATS_6() : InstrumentCommand("DATS", 6) {}
    P<uint8_t> WarningLevel = Send<uint8_t>("WarningLevel", Sim(0, 100));
};

// ---- device settings

class Wexo_1_DEVG_2 : public InstrumentCommand {
public:
    Wexo_1_DEVG_2() : InstrumentCommand("DEVG", 2) {}
    P<uint8_t> ScreenBrightness = Recv<uint8_t>("ScreenBrightness", Sim(0, 4));
};

class Wexo_1_DEVS_2 : public InstrumentCommand {
public:
    Wexo_1_DEVS_2() : InstrumentCommand("DEVS", 2) {}
    P<uint8_t> ScreenBrightness = Send<uint8_t>("ScreenBrightness", Sim(0, 4));
};

// The instrument's clock (set only).
class Wexo_1_DEVS_3 : public InstrumentCommand {
public:
    Wexo_1_DEVS_3() : InstrumentCommand("DEVS", 3) {}
    VELTO_DATE_FIELDS(Send)
};

class Wexo_1_DEVG_4 : public InstrumentCommand {
public:
    Wexo_1_DEVG_4() : InstrumentCommand("DEVG", 4) {}
    P<int32_t> DateFormat = Recv<int32_t>("DateFormat", Sim(0, 2));
};

class Wexo_1_DEVS_4 : public InstrumentCommand {
public:
    Wexo_1_DEVS_4() : InstrumentCommand("DEVS", 4) {}
    P<int32_t> DateFormat = Send<int32_t>("DateFormat", Sim(0, 2));
};

class Wexo_1_DEVG_5 : public InstrumentCommand {
public:
    Wexo_1_DEVG_5() : InstrumentCommand("DEVG", 5) {}
    P<int32_t> AutoPrint = Recv<int32_t>("AutoPrint", Sim(0, 1));
};

class Wexo_1_DEVS_5 : public InstrumentCommand {
public:
    Wexo_1_DEVS_5() : InstrumentCommand("DEVS", 5) {}
    P<int32_t> AutoPrint = Send<int32_t>("AutoPrint", Sim(0, 1));
};

class Wexo_1_DEVG_9 : public InstrumentCommand {
public:
    Wexo_1_DEVG_9() : InstrumentCommand("DEVG", 9) {}
    P<int32_t> ScreenDirection = Recv<int32_t>("ScreenDirection", Sim(0, 1));
};

class Wexo_1_DEVS_9 : public InstrumentCommand {
public:
    Wexo_1_DEVS_9() : InstrumentCommand("DEVS", 9) {}
    P<int32_t> ScreenDirection = Send<int32_t>("ScreenDirection", Sim(0, 1));
};

class Wexo_1_DEVG_10 : public InstrumentCommand {
public:
    Wexo_1_DEVG_10() : InstrumentCommand("DEVG", 10) {}
    P<int32_t> Sound = Recv<int32_t>("Sound", Sim(0, 1));
};

class Wexo_1_DEVS_10 : public InstrumentCommand {
public:
    Wexo_1_DEVS_10() : InstrumentCommand("DEVS", 10) {}
    P<int32_t> Sound = Send<int32_t>("Sound", Sim(0, 1));
};

class Wexo_1_DEVG_12 : public InstrumentCommand {
public:
    Wexo_1_DEVG_12() : InstrumentCommand("DEVG", 12) {}
    P<int32_t> UserType = Recv<int32_t>("UserType", Sim(0, 1));
};

class Wexo_1_DEVS_12 : public InstrumentCommand {
public:
    Wexo_1_DEVS_12() : InstrumentCommand("DEVS", 12) {}
    P<int32_t> UserType = Send<int32_t>("UserType", Sim(0, 1));
};

// ---- language

class Wexo_1_ETCG_1 : public InstrumentCommand {
public:
    Wexo_1_ETCG_1() : InstrumentCommand("ETCG", 1) {}
    P<int32_t> Language = Recv<int32_t>("Language", Sim(0, 10));
};

class Wexo_1_ETCS_1 : public InstrumentCommand {
public:
    Wexo_1_ETCS_1() : InstrumentCommand("ETCS", 1) {}
    P<int32_t> Language = Send<int32_t>("Language", Sim(0, 10));
};
