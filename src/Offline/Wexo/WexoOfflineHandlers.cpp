// Named handlers of the Wexo protocol-1 offline unit: identity, geometry,
// white-calibration data, measurement data and the lamp check.
#include <cstdint>
#include <string>
#include <vector>

#include "Errors/VeltoException.h"
#include "Offline/OfflineCodec.h"
#include "Offline/OfflineResponder.h"
#include "Offline/Wexo/WexoOfflineHandlers.h"

namespace {

[[noreturn]] void Refuse() { throw VeltoSensorCommandArgumentException(); }

// "<light>-<angle>" of a white-calibration record.
std::string WhiteCalSuffix(std::int32_t lightType, std::int32_t dataType) { return IndexSuffix({lightType, dataType}); }

// The simulator's spectrum of data type t into a 31-value reply list.
void StoreSpectrum(const TestMeasurement& sim, int t, std::vector<double>& out) {
    std::string text;
    sim.MakeMeasurementData(t, text, true);
    std::vector<double> values = sim.StringToVariedDoubleArray(text);
    if (values.size() != out.size()) Refuse();
    for (double v : values)
        if (!(v >= 0.0 && v <= 1000.0)) Refuse();
    out = std::move(values);
}

}  // namespace

// The geometry and identity ranges are those of the command fields.
void Offline_GEOG_1_Wexo1(const OfflineMap& map, Wexo_1_GEOG_1& c) { RespondFromOfflineMap(map, c); }
void Offline_INIG_0_Wexo1(const OfflineMap& map, Wexo_1_INIG_0& c) { RespondFromOfflineMap(map, c); }

void Offline_CDTG_1_Wexo1(const OfflineMap& map, Wexo_1_CDTG_1& c) {
    RespondFromOfflineMap(map, c, WhiteCalSuffix(c.LightTypeSimple->value, c.DataType->value));
}

void Offline_CDTS_1_Wexo1(OfflineMap& map, const Wexo_1_CDTS_1& c) {
    RecordToOfflineMap(map, c, WhiteCalSuffix(c.LightTypeSimple->value, c.DataType->value),
                       {c.LightTypeSimple.get(), c.DataType.get()});
    ResetOfflineWhiteCalStatus(map);
}

void Offline_MSCG_10_Wexo1(const TestMeasurement& sim, const OfflineMap& /*map*/, Wexo_1_MSCG_10& c) {
    const std::int32_t light = c.LightType->value;
    const int t = c.DataType->value + (light == 1 ? 6 : light == 2 ? 12 : 0);
    StoreSpectrum(sim, t, c.Ref->values);
}

void Offline_MSCG_100_Wexo1(const TestMeasurement& sim, const OfflineMap& /*map*/, Wexo_1_MSCG_100& c) {
    const std::int32_t each = c.LightTypeEach->value;
    const int first = each >= 1 && each <= 5 ? 3 * each : each;
    StoreSpectrum(sim, first, c.Ref1->values);
    StoreSpectrum(sim, first + 1, c.Ref2->values);
    StoreSpectrum(sim, first + 2, c.Ref3->values);
}

void Offline_cget_9_Wexo1(Wexo_1_cget_9& c) { c.countRef->values.assign(c.countRef->values.size(), 10000u); }

void Offline_velg_5(OfflineMap& map, Wexo_1_velg_5& c) {
    std::vector<std::int32_t> counts(c.JigCount->values.size(), 0);
    FillOfflineLampIntensity(map, counts);
    if (counts.size() != c.JigCount->values.size()) Refuse();
    for (std::int32_t v : counts)
        if (v < 0 || v > 1048575) Refuse();
    c.JigCount->values.assign(counts.begin(), counts.end());
}

// ------------------------- display conditions, counters, diagnosis, memos
// Each reads its fields in the ranges of their declarations.

void Offline_OCNG_3_Wexo1(const OfflineMap& map, Wexo_1_OCNG_3& c) { RespondFromOfflineMap(map, c); }
void Offline_OCNG_3_Wexo1(const OfflineMap& map, Wexo_2_OCNG_3& c) { RespondFromOfflineMap(map, c); }
void Offline_OCNG_4_Wexo1(const OfflineMap& map, Wexo_1_OCNG_4& c) { RespondFromOfflineMap(map, c); }
void Offline_OCNG_4_Wexo2(const OfflineMap& map, Wexo_2_OCNG_4& c) { RespondFromOfflineMap(map, c); }
void Offline_OCNG_11_Wexo2(const OfflineMap& map, Wexo_2_OCNG_11& c) { RespondFromOfflineMap(map, c); }
void Offline_MTRG_4_Wexo1(const OfflineMap& map, Wexo_1_MTRG_4& c) { RespondFromOfflineMap(map, c); }
void Offline_MTRG_10_Wexo1(const OfflineMap& map, Wexo_1_MTRG_10& c) { RespondFromOfflineMap(map, c); }
void Offline_MTRS_10_Wexo2(OfflineMap& map, const Wexo_2_MTRS_10& c) { RecordToOfflineMap(map, c); }

// The memo keys carry the note number.
void Offline_SUPG_1_Wexo1(const OfflineMap& map, Wexo_1_SUPG_1& c) {
    RespondFromOfflineMapAt(map, c, *c.SupportNoteNo);
}
void Offline_SUPG_2_Wexo1(const OfflineMap& map, Wexo_1_SUPG_2& c) {
    RespondFromOfflineMapAt(map, c, *c.SupportNoteNo);
}
void Offline_SUPG_3_Wexo1(const OfflineMap& map, Wexo_1_SUPG_3& c) {
    RespondFromOfflineMapAt(map, c, *c.SupportNoteNo);
}
