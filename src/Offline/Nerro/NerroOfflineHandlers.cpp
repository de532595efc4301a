// The layout-level bodies of the Nerro protocol-1 offline handlers.
#include "Offline/Nerro/NerroOfflineHandlers.h"

#include "Errors/VeltoException.h"

namespace {

// Both helpers throw and never return, so the code after a failed check does not run and callers
// need no result to test.
[[noreturn]] void Refuse() { throw VeltoSensorCommandArgumentException(); }
[[noreturn]] void Conflict() { throw VeltoException(VELTO_ERROR_CONDITION_CONFLICT); }

// True when key is present and reads value: the simulator's comparison of
// a stored mode (OfflineModeIs), in which unreadable text is no mode that
// refuses or switches anything.
bool Holds(const OfflineMap& map, std::string_view key, std::uint16_t value) { return OfflineModeIs(map, key, value); }

constexpr std::string_view kInstrumentMode = "DEV_19_InstrumentMode";
constexpr std::string_view kMeasCondMode = "MCN_4_MeasCondMode";
constexpr std::string_view kMeasCondUV = "MCN_19_MeasCondUV";
constexpr std::string_view kSmc = "MCN_20_SMC";

// The measurement mode without a colour-and-gloss reading: 3 on a gloss
// simulator, 1 without gloss.
std::uint16_t SingleReadingMode(const TestMeasurement& sim) { return sim.HasGloss ? 3 : 1; }

// Writes only when the stored switch reads 1, so a map without the SMC key does not gain one here.
void SwitchSmcOff(OfflineMap& map) {
    if (Holds(map, kSmc, 1)) OfflineIndex(map, kSmc) = UShortToString(0);
}

template <class T>
void CheckAll(const std::vector<T>& values, T lo, T hi) {
    // The range test is written as a negation so that NaN is refused too: each comparison with it
    // is false. With bounds 0 and 300, both 0 and 300 pass.
    for (T v : values)
        if (!(v >= lo && v <= hi)) Refuse();
}

}  // namespace

namespace nerro_offline {

std::string WhiteCalDataKey(std::uint16_t area, std::uint16_t dataType) {
    return IndexKey("CDT_1_WhiteCalData", {area, dataType});
}

void RecordInstrumentMode(const TestMeasurement& sim, OfflineMap& map, std::uint16_t mode) {
    if (mode == 1) {
        // Must stay ahead of both writes, so that a refused mode leaves the SMC switch and the
        // stored instrument mode as they were.
        if (Holds(map, kMeasCondMode, SingleReadingMode(sim))) Conflict();
        SwitchSmcOff(map);
    }
    OfflineIndex(map, kInstrumentMode) = UShortToString(mode);
}

void RecordMeasurementMode(TestMeasurement& sim, OfflineMap& map, std::uint16_t mode) {
    // Only mode 3 can conflict. The check comes before the map and the simulator are touched, so
    // the two cannot drift apart on a refusal.
    if (mode == 3 && (Holds(map, kInstrumentMode, 1) || Holds(map, kMeasCondUV, 3))) Conflict();
    OfflineIndex(map, kMeasCondMode) = UShortToString(mode);
    // With gloss, 2 and 3 are the modes under which RecordSmc refuses to switch SMC on; clearing
    // it here keeps that pair out of the map from this side as well.
    if (mode == 2 || mode == 3) SwitchSmcOff(map);
    sim.SetMeasurementMode(map, mode);
}

void RecordSmc(const TestMeasurement& sim, OfflineMap& map, std::uint16_t smc) {
    // Only switching on is checked; any other value, such as 0, is stored under every mode.
    if (smc == 1 && (Holds(map, kInstrumentMode, 1) || Holds(map, kMeasCondMode, SingleReadingMode(sim)) ||
                     Holds(map, kMeasCondMode, 2)))
        Conflict();
    OfflineIndex(map, kSmc) = UShortToString(smc);
}

void ReadGloss(const TestMeasurement& sim, float& gloss) {
    std::string text;
    sim.MakeMeasurementData(0, text, false);
    // The range applies to the varied value, not to the simulator's text. A local holds it, so the
    // caller's gloss changes only once it has passed.
    const float g = sim.StringToVariedFloat(text);
    if (!(g >= 0.0f && g <= 400.0f)) Refuse();
    gloss = g;
}

void ReadLatestData(const TestMeasurement& sim, float& gloss, std::vector<float>& ref1, std::vector<float>& ref2,
                    std::optional<SpectrumTypes> types) {
    // The three results are stored one after another: if the second spectrum is refused, gloss and
    // ref1 already hold the new reading.
    ReadGloss(sim, gloss);
    if (!types) Refuse();
    ReadSpectrum(sim, types->sci, ref1);
    ReadSpectrum(sim, types->sce, ref2);
}

void ReadSpectrum(const TestMeasurement& sim, int dataType, std::vector<float>& out, bool middlePart,
                  SimRange bounds) {
    std::string text;
    sim.MakeMeasurementData(dataType, text, middlePart);
    std::vector<float> spectrum = sim.StringToVariedFloatArray(text);
    // The incoming size of out is the expected count, so callers must size the list beforehand. A
    // list of 39 refuses the 31 values of a middle part.
    if (spectrum.size() != out.size()) Refuse();
    CheckAll(spectrum, static_cast<float>(bounds.min), static_cast<float>(bounds.max));
    out = std::move(spectrum);
}

void CountSavedTargets(OfflineMap& map, std::uint16_t& savedCount, std::uint16_t& savedCountLimit) {
    using offline_targets::kTargetLimit;
    using offline_targets::kTargetMarker;
    const std::int16_t limit = ReadLimit<std::int16_t>(map, kTargetLimit);
    std::uint32_t count = 0;
    // The counter is wider than the 16-bit limit, so the loop also ends at 32767; a limit of 0 or
    // below skips it.
    for (std::int32_t t = 1; t <= limit; ++t) {
        auto marker = map.find(RecordKey(kTargetMarker, t));
        if (marker == map.end()) continue;
        const std::string n = RecordSuffix(t);
        // One key is enough. For target 12 the colour value keys tried are "STV_4_InputData112-0"
        // and "-1", then the other form "STV_4_InputData1120-" and "121-".
        const bool hasData = HasOfflineKey(map, "STV_100_Ref1" + n) || HasOfflineKey(map, "STV_100_Ref2" + n) ||
                             HasOfflineKey(map, "STV_4_InputData1" + n + "-0") ||
                             HasOfflineKey(map, "STV_4_InputData1" + n + "-1") ||
                             HasOfflineKey(map, "STV_4_InputData1" + n + "0-") ||
                             HasOfflineKey(map, "STV_4_InputData1" + n + "1-");
        // Each pass looks its marker up afresh by number, so no iterator is used after the erase.
        if (hasData)
            ++count;
        else
            map.erase(marker);
    }
    if (count > 1000) Refuse();
    savedCount = static_cast<std::uint16_t>(count);
    // The limit is read again as unsigned for the reply. The count is already stored by then: 3
    // saved targets with a limit of 1001 set savedCount to 3 and then refuse.
    const std::uint16_t limitValue = ReadLimit<std::uint16_t>(map, kTargetLimit);
    if (limitValue > 1000) Refuse();
    savedCountLimit = limitValue;
}

}  // namespace nerro_offline
