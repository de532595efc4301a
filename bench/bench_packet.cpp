// Packet coding throughput: a 10 kB command split and encoded into 1024-byte
// packets, and a 10 kB reply decoded and parsed into its fields.
#include <benchmark/benchmark.h>

#include <vector>

#include "Communication/InstrumentPacket.h"
#include "Logging/Logger.h"
#include "Sensor/InstrumentCommand.h"

namespace {

constexpr std::uint32_t kValues = 2500;  // 10000 bytes of floats

// Receiving side for BM_DecodeParse; its kValues floats have to match the payload built there.
class SpectrumCommand : public InstrumentCommand {
public:
    SpectrumCommand() : InstrumentCommand("SPCG", 1) {}
    A<float> Spectrum = RecvArray<float>("Spectrum", kValues);
};

class UploadCommand : public InstrumentCommand {
public:
    UploadCommand() : InstrumentCommand("SPCS", 1) {}
    A<float> Spectrum = SendArray<float>("Spectrum", kValues);
};

// MakeSendPayload runs inside the loop, so building the payload is timed along with splitting and
// encoding. The rate counts payload bytes, not encoded bytes.
void BM_SplitEncode(benchmark::State& state) {
    LogLevelChange(LOG_WARN);
    UploadCommand cmd;
    for (std::uint32_t i = 0; i < kValues; ++i) cmd.Spectrum->values[i] = static_cast<float>(i) * 0.01f;
    InstrumentBuffer buffer(1024);
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto payload = cmd.MakeSendPayload();
        auto packets = SplitIntoPackets(cmd.GetCode(), payload, 1024);
        for (auto& p : packets) {
            // One buffer serves every packet, so it is emptied before each encode.
            buffer.clear();
            if (!p.encode(buffer)) state.SkipWithError("encode failed");
            benchmark::DoNotOptimize(buffer.data());
        }
        bytes += payload.size();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_SplitEncode);

void BM_DecodeParse(benchmark::State& state) {
    LogLevelChange(LOG_WARN);
    InstrumentRecvPacket reply;
    reply.command = MakeCommandCode("SPCG");
    // 4 + 2500 * 4 = 10004 bytes. Four 0x41 bytes read as a float give about 12.08 in either byte
    // order.
    reply.payload.assign(4 + kValues * 4, 0x41);
    reply.payload[0] = 1;
    reply.payload[1] = reply.payload[2] = reply.payload[3] = 0;
    // With size equal to total, and number and count both 1, the whole reply travels in one
    // packet.
    reply.size = reply.total = static_cast<std::uint32_t>(reply.payload.size());
    reply.statusText = MakeCommandCode("OK00");
    reply.number = reply.count = 1;
    InstrumentBuffer wire(1 << 20);
    reply.encode(wire);

    SpectrumCommand cmd;
    std::vector<InstrumentRecvPacket> packets(1);
    std::size_t bytes = 0;
    for (auto _ : state) {
        // The reply is encoded once, outside the timing; rewinding lets each pass decode those
        // same bytes.
        wire.setPosition(0);
        std::uint64_t needed = 0;
        if (!packets[0].decode(wire, needed)) state.SkipWithError("decode failed");
        if (ParseReply(packets, cmd) != 0) state.SkipWithError("parse failed");
        benchmark::DoNotOptimize(cmd.Spectrum->values.data());
        // Counts the whole encoded packet, so this rate has a different basis from the one in
        // BM_SplitEncode.
        bytes += wire.size();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(bytes));
}
BENCHMARK(BM_DecodeParse);

}  // namespace

BENCHMARK_MAIN();
