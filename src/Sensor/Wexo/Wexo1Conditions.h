// Wexo protocol 1: measurement conditions ("MCNG" / "MCNS": angle mask 3,
// automatic 5 and manual 6 averaging counts, manual-average save mode 15,
// tilt detection 16) and display conditions ("OCNG" / "OCNS": active target
// 1, display type 2, observers 3, illuminants 4, colour space 5, equation
// 6).  Each range is the one a value read from the offline map must meet;
// the devices convert interface values before they set these fields.
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"

// ---- measurement conditions

class Wexo_1_MCNG_3 : public InstrumentCommand {
public:
    Wexo_1_MCNG_3() : InstrumentCommand("MCNG", 3) {}
    P<int32_t> MeasCondGeometry = Recv<int32_t>("MeasCondGeometry", Sim(1, 127));
};

class Wexo_1_MCNS_3 : public InstrumentCommand {
public:
    Wexo_1_MCNS_3() : InstrumentCommand("MCNS", 3) {}
    P<int32_t> MeasCondGeometry = Send<int32_t>("MeasCondGeometry", Sim(1, 127));
};

class Wexo_1_MCNG_5 : public InstrumentCommand {
public:
    Wexo_1_MCNG_5() : InstrumentCommand("MCNG", 5) {}
    P<uint8_t> MeasCondAutoAve = Recv<uint8_t>("MeasCondAutoAve", Sim(1, 10));
};

class Wexo_1_MCNS_5 : public InstrumentCommand {
public:
    Wexo_1_MCNS_5() : InstrumentCommand("MCNS", 5) {}
    P<uint8_t> MeasCondAutoAve = Send<uint8_t>("MeasCondAutoAve", Sim(1, 10));
};

class Wexo_1_MCNG_6 : public InstrumentCommand {
public:
    Wexo_1_MCNG_6() : InstrumentCommand("MCNG", 6) {}
    P<uint8_t> MeasCondManuAve = Recv<uint8_t>("MeasCondManuAve", Sim(1, 10));
};

class Wexo_1_MCNS_6 : public InstrumentCommand {
public:
    Wexo_1_MCNS_6() : InstrumentCommand("MCNS", 6) {}
    P<uint8_t> MeasCondManuAve = Send<uint8_t>("MeasCondManuAve", Sim(1, 10));
};

// The manual-average save mode: a 16-bit field that bears the name of the
// variant-6 field (its key differs by the variant).
class Wexo_1_MCNG_15 : public InstrumentCommand {
public:
    Wexo_1_MCNG_15() : InstrumentCommand("MCNG", 15) {}
    P<uint16_t> MeasCondManuAve = Recv<uint16_t>("MeasCondManuAve", Sim(0, 1));
};

class Wexo_1_MCNS_15 : public InstrumentCommand {
public:
    Wexo_1_MCNS_15() : InstrumentCommand("MCNS", 15) {}
    P<uint16_t> MeasCondManuAve = Send<uint16_t>("MeasCondManuAve", Sim(0, 1));
};

class Wexo_1_MCNG_16 : public InstrumentCommand {
public:
    Wexo_1_MCNG_16() : InstrumentCommand("MCNG", 16) {}
    P<int32_t> TiltDetection = Recv<int32_t>("TiltDetection", Sim(0, 1));
};

class Wexo_1_MCNS_16 : public InstrumentCommand {
public:
    Wexo_1_MCNS_16() : InstrumentCommand("MCNS", 16) {}
    P<int32_t> TiltDetection = Send<int32_t>("TiltDetection", Sim(0, 1));
};

// ---- display conditions

class Wexo_1_OCNG_1 : public InstrumentCommand {
public:
    Wexo_1_OCNG_1() : InstrumentCommand("OCNG", 1) {}
    P<uint8_t> DispCondTargetNo = Recv<uint8_t>("DispCondTargetNo", Sim(1, 200));
};

class Wexo_1_OCNS_1 : public InstrumentCommand {
public:
    Wexo_1_OCNS_1() : InstrumentCommand("OCNS", 1) {}
    P<uint8_t> DispCondTargetNo = Send<uint8_t>("DispCondTargetNo", Sim(1, 200));
};

class Wexo_1_OCNG_2 : public InstrumentCommand {
public:
    Wexo_1_OCNG_2() : InstrumentCommand("OCNG", 2) {}
    P<int32_t> DispCondType = Recv<int32_t>("DispCondType", Sim(1, 127));
};

class Wexo_1_OCNS_2 : public InstrumentCommand {
public:
    Wexo_1_OCNS_2() : InstrumentCommand("OCNS", 2) {}
    P<int32_t> DispCondType = Send<int32_t>("DispCondType", Sim(1, 127));
};

class Wexo_1_OCNG_3 : public InstrumentCommand {
public:
    Wexo_1_OCNG_3() : InstrumentCommand("OCNG", 3) {}
    P<int32_t> DispCondObs1 = Recv<int32_t>("DispCondObs1", Sim(0, 1));
    P<int32_t> DispCondObs2 = Recv<int32_t>("DispCondObs2", Sim(0, 1));
};

class Wexo_1_OCNS_3 : public InstrumentCommand {
public:
    Wexo_1_OCNS_3() : InstrumentCommand("OCNS", 3) {}
    P<int32_t> DispCondObs1 = Send<int32_t>("DispCondObs1", Sim(0, 1));
    P<int32_t> DispCondObs2 = Send<int32_t>("DispCondObs2", Sim(0, 1));
};

class Wexo_1_OCNG_4 : public InstrumentCommand {
public:
    Wexo_1_OCNG_4() : InstrumentCommand("OCNG", 4) {}
    P<int32_t> DispCondIll1 = Recv<int32_t>("DispCondIll1", Sim(0, 10));
    P<int32_t> DispCondIll2 = Recv<int32_t>("DispCondIll2", Sim(0, 11));
};

class Wexo_1_OCNS_4 : public InstrumentCommand {
public:
    Wexo_1_OCNS_4() : InstrumentCommand("OCNS", 4) {}
    P<int32_t> DispCondIll1 = Send<int32_t>("DispCondIll1", Sim(0, 10));
    P<int32_t> DispCondIll2 = Send<int32_t>("DispCondIll2", Sim(0, 11));
};

class Wexo_1_OCNG_5 : public InstrumentCommand {
public:
    Wexo_1_OCNG_5() : InstrumentCommand("OCNG", 5) {}
    P<int32_t> DispCondColorSpace = Recv<int32_t>("DispCondColorSpace", Sim(0, 1));
};

class Wexo_1_OCNS_5 : public InstrumentCommand {
public:
    Wexo_1_OCNS_5() : InstrumentCommand("OCNS", 5) {}
    P<int32_t> DispCondColorSpace = Send<int32_t>("DispCondColorSpace", Sim(0, 1));
};

class Wexo_1_OCNG_6 : public InstrumentCommand {
public:
    Wexo_1_OCNG_6() : InstrumentCommand("OCNG", 6) {}
    P<int32_t> DispCondEquation = Recv<int32_t>("DispCondEquation", Sim(0, 5));
};

class Wexo_1_OCNS_6 : public InstrumentCommand {
public:
    Wexo_1_OCNS_6() : InstrumentCommand("OCNS", 6) {}
    P<int32_t> DispCondEquation = Send<int32_t>("DispCondEquation", Sim(0, 5));
};
