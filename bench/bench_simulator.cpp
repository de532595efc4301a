// Simulator hot paths: producing one simulated measurement's data and
// answering a get command whose reply is a 39-value spectrum from the map.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "Offline/OfflineCodec.h"
#include "Offline/OfflineResponder.h"
#include "Offline/OfflineSeams.h"
#include "Offline/TestMeasurement.h"
#include "Sensor/InstrumentCommand.h"

namespace {

class SpectrumGet : public InstrumentCommand {
public:
    SpectrumGet() : InstrumentCommand("CDTG", 1) {}
    P<unsigned short> Area = Send<unsigned short>("MeasCondArea");
    A<float> Data = RecvArray<float>("WhiteCalData", 39, Sim(0, 150));
};

// Data generation as a latest-data responder does it: gloss and two spectra
// read through the variation converters.
void BM_SimulatedMeasurementData(benchmark::State& state) {
    OfflineMap map;
    TestMeasurement sim;
    sim.Initialize(map, true, true, false, false);
    map["INI_0_ProductName"] = "Halvo";
    sim.MeasurementMode = 0;
    sim.MeasurementReady = true;
    sim.RandomVariation = state.range(0) != 0;
    OfflineRandomEngine().Seed(1);
    std::string text;
    text.reserve(512);
    for (auto _ : state) {
        sim.MeasurementCounter = (sim.MeasurementCounter + 1) % 50;
        sim.MakeMeasurementData(0, text, false);
        float gloss = sim.StringToVariedFloat(text);
        benchmark::DoNotOptimize(gloss);
        for (int type : {1, 2}) {
            sim.MakeMeasurementData(type, text, false);
            auto values = sim.StringToVariedFloatArray(text);
            benchmark::DoNotOptimize(values.data());
        }
    }
}
BENCHMARK(BM_SimulatedMeasurementData)->Arg(0)->Arg(1);

// One simulated measurement start with its bookkeeping on the map.
void BM_SimulatedMeasurementStart(benchmark::State& state) {
    OfflineMap map;
    TestMeasurement sim;
    sim.Initialize(map, true, true, false, false);
    map["INI_0_ProductName"] = "Halvo";
    for (auto _ : state) {
        sim.StartMeasurement(map);
        benchmark::DoNotOptimize(sim.MeasurementCounter);
    }
}
BENCHMARK(BM_SimulatedMeasurementStart);

// A get command whose reply field is a 39-value array read from its key.
void BM_MapGet39Values(benchmark::State& state) {
    OfflineMap map;
    std::vector<double> values(39);
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = 50.0 + 1.25 * static_cast<double>(i);
    map["CDT_1_WhiteCalData0"] = DoubleArrayToString2(values);
    SpectrumGet get;
    const std::string suffix = RecordSuffix(0);
    for (auto _ : state) {
        RespondFromOfflineMap(map, get, suffix);
        benchmark::DoNotOptimize(get.Data->values.data());
    }
}
BENCHMARK(BM_MapGet39Values);

}  // namespace

BENCHMARK_MAIN();
