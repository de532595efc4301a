// Host-side cost of one command exchange with a 10 kB reply over loopback
// TCP against the fake instrument, logging at WARN.  "Time" is the wall
// time of one exchange; "CPU" is the calling thread alone (the host side,
// without the fake instrument's thread).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "Communication/Communication.h"
#include "Logging/Logger.h"
#include "Sensor/InstrumentCommand.h"
#include "support/FakeInstrument.h"

namespace {

constexpr std::uint32_t kValues = 2500;  // 10000 bytes of floats

class SpectrumCommand : public InstrumentCommand {
public:
    SpectrumCommand() : InstrumentCommand("SPCG", 1) {}
    P<std::uint16_t> Index = Send<std::uint16_t>("Index");
    A<float> Spectrum = RecvArray<float>("Spectrum", kValues);
};

void RunExchange(benchmark::State& state, std::size_t packetPayload) {
    LogLevelChange(LOG_WARN);
    velto::test::FakeInstrument fake(velto::test::FakeInstrument::Tcp("127.0.49.1", 0));
    if (!fake.Ready()) {
        state.SkipWithError("no loopback listener");
        return;
    }
    velto::test::WirelessLimitsScope limits(velto::test::WirelessLimitsScope::Quick(fake.Port()));
    velto::test::Fields fields;
    for (std::uint32_t i = 0; i < kValues; ++i) fields.F32(static_cast<float>(i) * 0.01f);
    velto::test::FakeInstrument::Reply reply(fields);
    reply.packetPayload = packetPayload;
    fake.OnCommand("SPCG", 1, reply);

    CCommunication link;
    if (link.Open(fake.PortName()) != 0) {
        state.SkipWithError("open failed");
        return;
    }
    SpectrumCommand cmd;
    for (auto _ : state) {
        try {
            link.SendReceive(cmd, 2000);
        } catch (const VeltoException&) {
            state.SkipWithError("exchange failed");
            break;
        }
        benchmark::DoNotOptimize(cmd.Spectrum->values.data());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kValues * 4);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

// The whole reply in one packet.
void BM_Exchange10kOnePacket(benchmark::State& state) { RunExchange(state, 0); }
// The reply in packets of 1000 bytes, each acknowledged by the host.
void BM_Exchange10kPackets1000(benchmark::State& state) { RunExchange(state, 1000); }

BENCHMARK(BM_Exchange10kOnePacket)->Unit(benchmark::kMicrosecond)->UseRealTime();
BENCHMARK(BM_Exchange10kPackets1000)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
