// The finder image of a simulated instrument through VeltoSDK_GetFinderImage,
// as an application polls it for a live preview: the synthetic camera's
// frame cut to 480 x 480, the perspective correction with the instrument's
// corners, the area mask and its ring.  Rilko_1 corrects with the forward
// and backward passes, Ulvex_1 bilinearly; the Pavor's image is not
// corrected, so it shows what the rest of the path costs.  Times are
// milliseconds per image.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

#include "VeltoSDK.h"

namespace {

// Connects the model offline with its finder on, runs the loop, disconnects.
void FinderImages(benchmark::State& state, const char* port) {
    VeltoSDK_SetOfflineMode(0, VELTO_OFFLINE);
    VeltoPortInfo info{};
    std::snprintf(info.port_name, sizeof info.port_name, "%s", port);
    int32_t no = -1;
    if (VeltoSDK_Connect(&info, &no) != VELTO_RET_OK || VeltoSDK_SetFinderEnable(no, 1) != VELTO_RET_OK) {
        state.SkipWithError("the simulated instrument did not start its finder");
        VeltoSDK_SetOfflineMode(0, VELTO_ONLINE);
        return;
    }
    auto image = std::make_unique<VeltoFinderImage>();
    for (auto _ : state) {
        if (VeltoSDK_GetFinderImage(no, image.get()) != VELTO_RET_OK) {
            state.SkipWithError("VeltoSDK_GetFinderImage failed");
            break;
        }
        benchmark::DoNotOptimize(image->data);
        benchmark::ClobberMemory();
    }
    VeltoSDK_Disconnect(no);
    VeltoSDK_SetOfflineMode(0, VELTO_ONLINE);
}

void BM_FinderImageCorrect(benchmark::State& state) { FinderImages(state, "Rilko_1"); }
void BM_FinderImageBilinear(benchmark::State& state) { FinderImages(state, "Ulvex_1"); }
void BM_FinderImageUncorrected(benchmark::State& state) { FinderImages(state, "Pavor_1"); }

BENCHMARK(BM_FinderImageCorrect)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FinderImageBilinear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FinderImageUncorrected)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
