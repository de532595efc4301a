// The identification commands of the connect sequence: link protocol,
// product information and protocol version.  Each request carries its
// variant number alone.
#pragma once

#include "Sensor/InstrumentCommand.h"

class Halvo_4_LANG_8 : public InstrumentCommand {
public:
    Halvo_4_LANG_8() : InstrumentCommand("LANG", 8) {}
    P<std::uint8_t> ProtocolType = Recv<std::uint8_t>("ProtocolType");
};

class Halvo_2_INIG_0 : public InstrumentCommand {
public:
    Halvo_2_INIG_0() : InstrumentCommand("INIG", 0) {}
    P<std::int32_t> SerialNo = Recv<std::int32_t>("SerialNo");
    S ProductName = RecvBytes("ProductName", 32);
    P<std::int32_t> ReceiveBufUpper = Recv<std::int32_t>("ReceiveBufUpper");
    P<std::int32_t> PacketBufUpper = Recv<std::int32_t>("PacketBufUpper");
    P<std::int32_t> ResponseTime = Recv<std::int32_t>("ResponseTime");
};

class Halvo_2_INIG_9 : public InstrumentCommand {
public:
    Halvo_2_INIG_9() : InstrumentCommand("INIG", 9) {}
    P<std::uint16_t> IDMapVer = Recv<std::uint16_t>("IDMapVer");
};
