// Helpers the Halvo target and sample units of every protocol version share:
// the conditions the stored headers do not keep, the name check of the
// set-property operations and the data command of a sample save.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "Errors/VeltoException.h"
#include "Sensor/Halvo/Halvo1Samples.h"

// The three conditions no stored header or job step keeps, as every read
// reports them (by byte: 36 is -1, 40 is 0).
template <class Record> void MarkFixedConditions(Record& r) {
    r.meas_type = -1;
    r.meas_angle = -1;
    r.meas_ldirection = 0;
}

// The five conditions the Halvo headers do not store: the fixed three, and
// geometry and UV.
template <class Record> void MarkUnstoredConditions(Record& r) {
    MarkFixedConditions(r);
    r.meas_scie = -1;
    r.meas_uv = -1;
}

namespace halvo_samples {

inline constexpr std::int32_t kGloss = 0;
inline constexpr std::int32_t kSpectrum = 1;
inline constexpr std::size_t kValues = 39;

// A name longer than 30 characters (no terminating zero within its first
// 31) is refused with -9992.
template <std::size_t N> void CheckName(const char (&name)[N]) { ThrowInvalidArgumentIf(::strnlen(name, 31) > 30); }

// Fills the data command of a save (or of a set's check) from one value
// list: type 1 the 39 reflectance values (0 to 300), type 0 the gloss in the
// first value (0 to 240); each value is taken as a float.
template <class T>
void FillSampleData(Halvo_1_VALS_11& command, std::int32_t type, const std::vector<T>& values) {
    if (type == kSpectrum)
        command.SetParamArray1_0To300(std::vector<float>(values.begin(), values.end()));
    else
        command.SetParam2_0To240(static_cast<float>(values.at(0)));
}

// True when the map holds gloss or spectrum.
template <class Map> bool HoldsSampleData(const Map& map) {
    return map.count(kSpectrum) != 0 || map.count(kGloss) != 0;
}

// Fills the data command of a save from the chosen map; false when the map
// holds neither gloss nor spectrum (nothing to send).  A kind not held
// leaves its field 0.
template <class Map> bool FillSampleSave(Halvo_1_VALS_11& command, const Map& map) {
    if (!HoldsSampleData(map)) return false;
    const auto spectrum = map.find(kSpectrum);
    const auto gloss = map.find(kGloss);
    if (spectrum != map.end()) FillSampleData(command, kSpectrum, spectrum->second);
    if (gloss != map.end()) FillSampleData(command, kGloss, gloss->second);
    return true;
}

}  // namespace halvo_samples
