// Assembly and parsing of a complete reply.  Lives beside the command model
// because it fills a command; the packet layer only declares it.
#include "Communication/InstrumentPacket.h"
#include "Sensor/InstrumentCommand.h"

#include "Errors/StatusConverter.h"

int ParseReply(const std::vector<InstrumentRecvPacket>& packets, InstrumentCommand& command) {
    if (packets.empty()) return VELTO_ERROR_RECEIVE_DATA;
    const InstrumentRecvPacket& first = packets.front();
    InstrumentStatus status;
    for (int i = 0; i < 4; ++i) status.category[i] = static_cast<char>(first.statusText >> (8 * i));
    status.number = static_cast<std::int32_t>(first.statusNumber);
    if (!command.parse(first.command, status, JoinPayloads(packets))) return VELTO_ERROR_RECEIVE_DATA;
    const InstrumentStatus& stored = command.GetStatus();
    unsigned char category[4];
    for (int i = 0; i < 4; ++i) category[i] = static_cast<unsigned char>(stored.category[i]);
    return CStatusConverter::Convert(category, &stored.number);
}
