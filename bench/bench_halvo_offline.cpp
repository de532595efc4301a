// A simulated Halvo on the device level: building the default state at
// connect, one measurement cycle (start, poll, spectrum read, colour), and a
// plain setting read from the map.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Instrument/Halvo/HalvoDevice.h"
#include "Offline/OfflineSeams.h"

namespace {

HalvoDevice* ConnectedDevice() {
    auto* dev = new HalvoDevice(0, ConnectInfo{}, nullptr);
    dev->OfflineMode = true;
    dev->BuildOfflineMap();
    dev->Connect();
    dev->PerformZeroCalibration();
    dev->PerformWhiteCalibration();
    dev->PerformGlossCalibration();
    return dev;
}

// The offline connect: map cleared, defaults written, remote mode and
// wavelength range read back.
void BM_OfflineConnect(benchmark::State& state) {
    HalvoDevice dev(0, ConnectInfo{}, nullptr);
    dev.OfflineMode = true;
    for (auto _ : state) {
        dev.OfflineMap.clear();
        dev.BuildOfflineMap();
        dev.Connect();
        benchmark::DoNotOptimize(dev.Info.DataCount);
    }
}
BENCHMARK(BM_OfflineConnect);

// Measure, poll, read the spectrum; with range(0) the L*a*b* values too.
void BM_MeasurementCycle(benchmark::State& state) {
    OfflineRandomEngine().Seed(7);
    std::unique_ptr<HalvoDevice> dev(ConnectedDevice());
    const bool colour = state.range(0) != 0;
    const VeltoColorCond cond{VELTO_OBSERVER_10_DEGREE, VELTO_ILLUMINANT_D65, VELTO_COLOR_SPACE_LAB};
    std::vector<double> out(39);
    for (auto _ : state) {
        dev->PerformMeasurement();
        int32_t status = 1;
        dev->PollingMeasurement(&status);
        if (colour) dev->ReadLatestDataColor(1, &cond, out.data());
        else dev->ReadLatestDataSpec(1, out.data());
        benchmark::DoNotOptimize(out.data());
    }
}
BENCHMARK(BM_MeasurementCycle)->Arg(0)->Arg(1);

// A plain reader: one 16-bit setting from the map through its sender.
void BM_PlainSettingRead(benchmark::State& state) {
    std::unique_ptr<HalvoDevice> dev(ConnectedDevice());
    for (auto _ : state) {
        Halvo_1_MCNG_5 average;
        dev->Perform_MCNG_5(average);
        benchmark::DoNotOptimize(average.MeasCondAutoAve->value);
    }
}
BENCHMARK(BM_PlainSettingRead);

}  // namespace

BENCHMARK_MAIN();
