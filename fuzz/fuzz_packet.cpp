// libFuzzer target: arbitrary bytes as a received stream (optionally
// stuffed), decoded packet by packet and parsed into a command.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Communication/InstrumentPacket.h"
#include "Sensor/Halvo/HalvoIdentityCommands.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool stuffed = data[0] & 1;
    ++data;
    --size;
    InstrumentBuffer buffer(size + 32);
    if (stuffed) {
        ByteStuffingRemover remover;
        std::size_t at = 0;
        while (at < size) {  // uneven chunks
            const std::size_t n = std::min<std::size_t>(1 + data[at] % 7, size - at);
            remover.Feed(data + at, n, buffer.bytes());
            at += n;
        }
    } else {
        buffer.bytes().assign(data, data + size);
    }
    std::vector<InstrumentRecvPacket> packets;
    std::uint64_t needed = 0;
    while (packets.size() < 64) {
        InstrumentRecvPacket p;
        if (!p.decode(buffer, needed)) break;
        packets.push_back(std::move(p));
    }
    Halvo_2_INIG_0 inig0;
    ParseReply(packets, inig0);
    Halvo_2_INIG_9 inig9;
    ParseReply(packets, inig9);
    return 0;
}
