// Halvo protocol 3: target records ("STVG" reads, "STVS" writes) for the
// target numbers 1 to 2600: the header with identifier and traceability,
// the warning level, the spectral and the colour-input data, the bit list of
// the numbers that hold a target, the duplicate check by identifier and the
// deletion of one target ("D1DE" 2).
#pragma once

#include <cstdint>

#include "Sensor/Halvo/Halvo2Targets.h"
#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/DateLayout.h"
#include "Sensor/Layouts/TargetBitList.h"
#include "Sensor/Layouts/TraceabilityLayout.h"

// Setters: SetParamArray12_ExactSize (Uuid of STVS_80), SetParamArray1_0To300
// (Ref of STVS_3), SetParamArray5_M300To300 and SetParamArray6_M300To300
// (InputData1 and InputData2 of STVS_4); every other field through
// SetCheckedScalar / SetCheckedArray with its declared range, DataName
// through SetText.

inline constexpr std::int32_t kHalvo3TargetCount = 2600;

// The six traceability values of a stored record (targets and samples):
// no UV-adjustment or diagnosis table.
#define HALVO3_TRACEABILITY_FIELDS(DIR) VELTO_RECORD_TRACEABILITY_FIELDS(DIR, 0, Sim(0, 0))

// The header fields after TargetNo.
#define HALVO3_TARGET_HEADER_FIELDS(DIR)                                                      \
    VELTO_DATE_FIELDS(DIR)                                                                    \
    S DataName = DIR##Bytes("DataName", 30);                                                  \
    A<uint8_t> GroupNo = DIR##Array<uint8_t>("GroupNo", 5, Sim(0, 50));                       \
    P<uint8_t> MeasCondType = DIR<uint8_t>("MeasCondType", Sim(0, 0));                        \
    P<uint8_t> MeasCondMode = DIR<uint8_t>("MeasCondMode", Sim(0, 2));                        \
    P<uint8_t> MeasCondArea = DIR<uint8_t>("MeasCondArea", Sim(0, 1));                        \
    A<uint8_t> Uuid = DIR##Array<uint8_t>("Uuid", 16, Sim(0, 255));                           \
    P<uint8_t> DataInfo = DIR<uint8_t>("DataInfo", Sim(0, 63));                               \
    P<uint8_t> DiagnosisInfo = DIR<uint8_t>("DiagnosisInfo", Sim(0, 63));                     \
    P<uint8_t> InputAttr = DIR<uint8_t>("InputAttr", Sim(0, 3));                              \
    HALVO3_TRACEABILITY_FIELDS(DIR)

class Halvo_3_STVG_80 : public InstrumentCommand {
public:
    Halvo_3_STVG_80() : InstrumentCommand("STVG", 80) {}
    P<uint16_t> TargetNo = Send<uint16_t>("TargetNo", Sim(1, 2600));
    HALVO3_TARGET_HEADER_FIELDS(Recv)
};

class Halvo_3_STVS_80 : public InstrumentCommand {
public:
    Halvo_3_STVS_80() : InstrumentCommand("STVS", 80) {}
    P<uint16_t> TargetNo = Send<uint16_t>("TargetNo", Sim(1, 2600));
    HALVO3_TARGET_HEADER_FIELDS(Send)
};

class Halvo_3_STVG_8 : public InstrumentCommand {
public:
    Halvo_3_STVG_8() : InstrumentCommand("STVG", 8) {}
    P<uint16_t> TargetNo = Send<uint16_t>("TargetNo", Sim(1, 2600));
    P<uint16_t> WarningLevel = Recv<uint16_t>("WarningLevel", Sim(0, 100));
};

class Halvo_3_STVS_8 : public InstrumentCommand {
public:
    Halvo_3_STVS_8() : InstrumentCommand("STVS", 8) {}
    P<uint16_t> TargetNo = Send<uint16_t>("TargetNo", Sim(1, 2600));
    P<uint16_t> WarningLevel = Send<uint16_t>("WarningLevel", Sim(0, 100));
};

class Halvo_3_STVG_3 : public InstrumentCommand {
public:
    Halvo_3_STVG_3() : InstrumentCommand("STVG", 3) {}
    P<uint16_t> TargetNo = Send<uint16_t>("TargetNo", Sim(1, 2600));
    A<float> Ref = RecvArray<float>("Ref", 39, Sim(0, 300));
    P<float> Gloss = Recv<float>("Gloss", Sim(0, 240));
};

class Halvo_3_STVS_3 : public InstrumentCommand {
public:
    Halvo_3_STVS_3() : InstrumentCommand("STVS", 3) {}
    P<uint16_t> TargetNo = Send<uint16_t>("TargetNo", Sim(1, 2600));
    A<float> Ref = SendArray<float>("Ref", 39, Sim(0, 300));
    P<float> Gloss = Send<float>("Gloss", Sim(0, 240));
};

class Halvo_3_STVG_4 : public InstrumentCommand {
public:
    Halvo_3_STVG_4() : InstrumentCommand("STVG", 4) {}
    P<uint16_t> TargetNo = Send<uint16_t>("TargetNo", Sim(1, 2600));
    HALVO2_TARGET_COLOR_FIELDS(Recv)
    P<float> Gloss = Recv<float>("Gloss", Sim(0, 240));
};

class Halvo_3_STVS_4 : public InstrumentCommand {
public:
    Halvo_3_STVS_4() : InstrumentCommand("STVS", 4) {}
    P<uint16_t> TargetNo = Send<uint16_t>("TargetNo", Sim(1, 2600));
    HALVO2_TARGET_COLOR_FIELDS(Send)
    P<float> Gloss = Send<float>("Gloss", Sim(0, 240));
};

// Targets 1 to 2600 in the bit-list form of Sensor/Layouts/TargetBitList.h.
class Halvo_3_STVG_9 : public InstrumentCommand {
public:
    Halvo_3_STVG_9() : InstrumentCommand("STVG", 9) {}
    A<uint8_t> IsTarget = RecvArray<uint8_t>("IsTarget", TargetBitListSize(kHalvo3TargetCount));
};

// DuplicationNo 0: the instrument holds no target with this identifier.
class Halvo_3_STVS_104 : public InstrumentCommand {
public:
    Halvo_3_STVS_104() : InstrumentCommand("STVS", 104) {}
    P<uint16_t> TargetNo = Send<uint16_t>("TargetNo", Sim(1, 2600));
    A<uint8_t> Uuid = SendArray<uint8_t>("Uuid", 16, Sim(0, 255));
    P<uint16_t> DuplicationNo = Recv<uint16_t>("DuplicationNo");
};

class Halvo_3_D1DE_2 : public InstrumentCommand {
public:
    Halvo_3_D1DE_2() : InstrumentCommand("D1DE", 2) {}
    P<uint16_t> TargetNo = Send<uint16_t>("TargetNo", Sim(1, 2600));
};
