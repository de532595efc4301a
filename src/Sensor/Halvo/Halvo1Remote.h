// Halvo protocol 1: remote mode, trigger, identity and wavelength range.
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"

class Halvo_1_COMS_1 : public InstrumentCommand {
public:
    Halvo_1_COMS_1() : InstrumentCommand("COMS", 1) {}
    P<uint16_t> RemoteMode = Send<uint16_t>("RemoteMode", Sim(0, 1));
};

class Halvo_1_COMS_2 : public InstrumentCommand {
public:
    Halvo_1_COMS_2() : InstrumentCommand("COMS", 2) {}
    P<uint16_t> TriggerMode = Send<uint16_t>("TriggerMode", Sim(0, 1));
};

// Clears the trigger data; no fields.
class Halvo_1_COMS_3 : public InstrumentCommand {
public:
    Halvo_1_COMS_3() : InstrumentCommand("COMS", 3) {}
};

class Halvo_1_COMG_2 : public InstrumentCommand {
public:
    Halvo_1_COMG_2() : InstrumentCommand("COMG", 2) {}
    P<uint16_t> TriggerMode = Recv<uint16_t>("TriggerMode", Sim(0, 1));
};

class Halvo_1_COMG_3 : public InstrumentCommand {
public:
    Halvo_1_COMG_3() : InstrumentCommand("COMG", 3) {}
    P<uint16_t> DataStatus = Recv<uint16_t>("DataStatus", Sim(0, 1));
};

class Halvo_1_GEOG_1 : public InstrumentCommand {
public:
    Halvo_1_GEOG_1() : InstrumentCommand("GEOG", 1) {}
    P<uint16_t> WavelengthLower = Recv<uint16_t>("WavelengthLower", Sim(360, 400));
    P<uint16_t> WavelengthUpper = Recv<uint16_t>("WavelengthUpper", Sim(700, 740));
    P<uint16_t> WavelengthPitch = Recv<uint16_t>("WavelengthPitch", Sim(10, 10));
    P<uint16_t> DataCount = Recv<uint16_t>("DataCount", Sim(31, 39));
};

class Halvo_1_INIG_0 : public InstrumentCommand {
public:
    Halvo_1_INIG_0() : InstrumentCommand("INIG", 0) {}
    P<int32_t> SerialNo = Recv<int32_t>("SerialNo", Sim(0, 99999999));
    S ProductName = RecvBytes("ProductName", 32);
    P<int32_t> ReceiveBufUpper = Recv<int32_t>("ReceiveBufUpper", Sim(24, 8192));
    P<int32_t> PacketBufUpper = Recv<int32_t>("PacketBufUpper", Sim(1, 9999));
    P<int32_t> ResponseTime = Recv<int32_t>("ResponseTime", Sim(0, 100000));
};

class Halvo_1_INIG_2 : public InstrumentCommand {
public:
    Halvo_1_INIG_2() : InstrumentCommand("INIG", 2) {}
    S ProductCode = RecvBytes("ProductCode", 4);
};

class Halvo_1_INIG_3 : public InstrumentCommand {
public:
    Halvo_1_INIG_3() : InstrumentCommand("INIG", 3) {}
    P<int32_t> VariationCode = Recv<int32_t>("VariationCode", Sim(0, 999));
};

class Halvo_1_INIG_4 : public InstrumentCommand {
public:
    Halvo_1_INIG_4() : InstrumentCommand("INIG", 4) {}
    P<uint32_t> VerMajor = Recv<uint32_t>("VerMajor", Sim(0, 9));
    P<uint32_t> VerMinor = Recv<uint32_t>("VerMinor", Sim(0, 99));
    P<uint32_t> VerFree = Recv<uint32_t>("VerFree", Sim(0, 9999));
};

class Halvo_1_INIG_8 : public InstrumentCommand {
public:
    Halvo_1_INIG_8() : InstrumentCommand("INIG", 8) {}
    S CustomCode = RecvBytes("CustomCode", 16);
};
