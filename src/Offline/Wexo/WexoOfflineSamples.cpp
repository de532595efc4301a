// Named handlers of the Wexo offline units: the stored samples' count,
// headers and spectra.
#include <cstdint>
#include <string>

#include "Errors/VeltoException.h"
#include "Offline/OfflineCodec.h"
#include "Offline/OfflineResponder.h"
#include "Offline/OfflineSampleRecords.h"
#include "Offline/OfflineTargetRecords.h"
#include "Offline/Wexo/WexoOfflineHandlers.h"

namespace {

using offline_samples::HasSample;
using offline_samples::kSampleLimit;

constexpr std::int32_t kSampleCount = 800;

// The key of one stored spectrum.
std::string SpectrumKey(long long n, long long light, long long angle) {
    return IndexKey("VAL_11_Ref", {n, light, angle});
}

// Ref1..Ref3 of LightTypeEach e: light type e / 2, angles 3 x (e % 2) on;
// any e outside 1..5 reads what e = 0 reads.
template <class Command> void RespondSpectra(const OfflineMap& map, Command& c) {
    const std::uint16_t n = c.SampleNo->value;
    if (!HasSample(map, n)) throw VeltoException(VELTO_ERROR_INVALID_ARGUMENT);
    const std::int32_t e = c.LightTypeEach->value;
    const std::int32_t light = e >= 1 && e <= 5 ? e / 2 : 0;
    const std::int32_t first = e >= 1 && e <= 5 ? 3 * (e % 2) : 0;
    Param* refs[3] = {c.Ref1.get(), c.Ref2.get(), c.Ref3.get()};
    for (int j = 0; j < 3; ++j) ReadOfflineField(map, SpectrumKey(n, light, first + j), *refs[j]);
}

}  // namespace

void Offline_VALG_1_Wexo1(OfflineMap& map, Wexo_1_VALG_1& c) {
    const std::int16_t limit = ReadLimit<std::int16_t>(map, kSampleLimit);
    std::int32_t count = 0;
    while (count < limit && HasSample(map, count + 1)) ++count;
    if (count > kSampleCount) throw VeltoSensorCommandArgumentException();
    c.SavedCount->value = static_cast<std::uint16_t>(count);
    if (StringToUShort(OfflineIndex(map, kSampleLimit)) != kSampleCount) throw VeltoSensorCommandArgumentException();
    c.SavedCountLimit->value = kSampleCount;
}

void Offline_VALG_10_Wexo1(const OfflineMap& map, Wexo_1_VALG_10& c) {
    if (!HasSample(map, c.SampleNo->value)) throw VeltoException(VELTO_ERROR_NO_DATA);
    RespondFromOfflineMapAt(map, c, *c.SampleNo);
}

void Offline_VALG_10_Wexo2(const OfflineMap& map, Wexo_2_VALG_10& c) {
    if (!HasSample(map, c.SampleNo->value)) {
        InstrumentStatus none;
        none.category[0] = 'E';
        none.category[1] = 'R';
        none.category[2] = '2';
        none.number = static_cast<std::int32_t>(0x80000000u);
        c.SetStatus(none);
        throw VeltoErrorException(VELTO_ERROR_INVALID_ARGUMENT);
    }
    RespondFromOfflineMapAt(map, c, *c.SampleNo);
}

void Offline_VALG_100_Wexo1(const OfflineMap& map, Wexo_1_VALG_100& c) { RespondSpectra(map, c); }
void Offline_VALG_100_Wexo2(const OfflineMap& map, Wexo_2_VALG_100& c) { RespondSpectra(map, c); }

void Offline_VALS_10_Wexo1(OfflineMap& map, const Wexo_1_VALS_10& c) {
    RecordToOfflineMapAt(map, c, *c.SampleNo);
}

void Offline_VALS_11_Wexo1(OfflineMap& map, const Wexo_1_VALS_11& c) {
    WriteOfflineField(map, SpectrumKey(c.SampleNo->value, c.LightType->value, c.DataType->value), *c.Ref);
}
void Offline_VALS_11_Wexo1(OfflineMap& map, const Wexo_2_VALS_11& c) {
    WriteOfflineField(map, SpectrumKey(c.SampleNo->value, c.LightTypeFull->value, c.DataType->value), *c.Ref);
}
