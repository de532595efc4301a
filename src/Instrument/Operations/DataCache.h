// Host-side caches of the target being edited (data, working tolerances,
// selected-tolerance list, parametric factors) and of the defaults loaded
// from the instrument.  One class per family layout; every device holds one
// of each and uses the one of its family.
#pragma once

#include <array>
#include <cstdint>
#include <map>

#include "VeltoSDK.h"

// A parametric set: formula index -> filled flag and the three factors.
struct ParametricEntry {
    bool filled = false;
    VeltoParametric factors{};
};
using ParametricSet = std::map<std::int32_t, ParametricEntry>;

// A selected-tolerance list with its filled flag.
struct SelectedToleranceCache {
    bool filled = false;
    VeltoSelectedToleranceList list{};
};

// Spectral data of one data type: two filled flags and 39 values.
struct SpectralDataEntry {
    bool filled = false;
    bool filled2 = false;
    std::array<double, 39> values{};
};
using SpectralDataMap = std::map<std::int32_t, SpectralDataEntry>;
using Data32Map = std::map<std::int32_t, std::array<std::uint32_t, 39>>;

// Tolerance item -> item (Halvo layout).
using ToleranceMap = std::map<std::int32_t, VeltoTolerance>;
// Tolerance item -> its settings (Nerro and Wexo layouts).
using ToleranceSettingsMap = std::map<std::int32_t, std::map<std::int32_t, VeltoTolerance>>;

// A target data record: 16-bit filled flag, colour condition, 39 values.
template <class T>
struct TargetDataRecord {
    std::int16_t filled = 0;
    VeltoColorCond cond{};
    std::array<T, 39> values{};
};

// Colour data of a target per display condition and data type.
using ColorDataMap = std::map<std::int32_t, std::array<double, 39>>;

class HalvoData {
public:
    virtual ~HalvoData() = default;
    // Forget the current target; the working settings become the defaults.
    virtual void ClearTargetInfo();
    // Forget the defaults.
    virtual void ClearTargetTolerance();

    // target
    SpectralDataMap SpectralData;
    Data32Map Data32;
    TargetDataRecord<double> ColorData[2];
    TargetDataRecord<float> ColorData32[2];
    // working
    ParametricSet Parametric;
    ToleranceMap Tolerance[2];
    SelectedToleranceCache SelectedTolerance;
    // defaults
    ParametricSet DefaultParametric;
    ToleranceMap DefaultTolerance[2];
    SelectedToleranceCache DefaultSelectedTolerance;
};

// Copies of a Halvo-layout cache's working maps, taken by a target save:
// the parametric set, and the tolerance map of condition set `set` (0 or 1).
inline ParametricSet CopyParametricMapFromCache(const HalvoData& cache) { return cache.Parametric; }
inline ToleranceMap CopyToleranceMapFromCache(const HalvoData& cache, int set) { return cache.Tolerance[set]; }

// ---- the Nerro line's records.  Each begins with the Valid and Dirty
// bytes, which every writer sets to 1 together; a record a lookup creates
// for a missing key is all zeros.
template <class T>
struct SpectralRecordOf {  // spectral data, or the gloss in the first value
    std::uint8_t Valid = 0;
    std::uint8_t Dirty = 0;
    std::array<T, 39> values{};
};
using SpectralRecord = SpectralRecordOf<double>;
using SpectralRecord32 = SpectralRecordOf<float>;

template <class T>
struct ColorRecordOf {  // colour values with the condition they were entered under
    std::uint8_t Valid = 0;
    std::uint8_t Dirty = 0;
    VeltoColorCond cond{};  // interface values
    std::array<T, 39> values{};
};
using ColorRecord = ColorRecordOf<double>;
using ColorRecord32 = ColorRecordOf<float>;

struct ParametricRecord {
    std::uint8_t Valid = 0;
    std::uint8_t Dirty = 0;
    std::array<double, 3> factors{};
};

// One tolerance item; the Lodrix and Jekra tables hold the same record.
struct ToleranceRecord {
    std::uint8_t Valid = 0;
    std::uint8_t Dirty = 0;
    VeltoTolerance tolerance{};
};

// Data type -> record.
template <class Record> using RecordMap = std::map<std::int32_t, Record>;
// Data type (0 or 1) -> parametric id (0 CMC, 1 DE94, 2 DE00) -> factors.
using NerroParametricMap = std::map<std::int32_t, std::map<std::int32_t, ParametricRecord>>;
// Data type (0 or 1) -> tolerance item id -> item; one map per condition set.
using NerroToleranceMap = std::map<std::int32_t, std::map<std::int32_t, ToleranceRecord>>;

class NerroData {
public:
    virtual ~NerroData() = default;
    // Empties the target's data and parametric factors, then makes the
    // working parametric, tolerance and selected lists copies of the
    // defaults (the selected list counts as held).
    virtual void ClearTargetInfo();
    // Forgets the defaults (the selected default list is no longer held).
    virtual void ClearTargetTolerance();

    // target: spectral data per data type (0 gloss, 1..4 spectra)
    RecordMap<SpectralRecord> SpectralData;
    RecordMap<SpectralRecord32> SpectralData32;
    // colour values per display condition 0 and 1, then data type 1..4
    RecordMap<ColorRecord> ColorData[2];
    RecordMap<ColorRecord32> ColorData32[2];
    // the gloss of a colour target (key 0 only)
    RecordMap<SpectralRecord> ColorGloss;
    RecordMap<SpectralRecord32> ColorGloss32;
    // working
    NerroParametricMap Parametric;
    NerroToleranceMap Tolerance[2];
    SelectedToleranceCache SelectedTolerance;
    // defaults
    NerroParametricMap DefaultParametric;
    NerroToleranceMap DefaultTolerance[2];
    SelectedToleranceCache DefaultSelectedTolerance;
};

// Angle bit (1, 2, 4, 8, 16, 32) -> parametric id (0 CMC, 1 DE94, 2 DE00)
// -> factors, for the multi-angle family.
using WexoParametricMap = std::map<std::int32_t, ParametricSet>;

// The multi-angle family's layout (first protocol version).  The factor and
// tolerance maps are keyed by angle bit, then by parametric or tolerance
// item id (ToleranceSettingsMap: angle bit -> item id -> tolerance); an
// entry's presence means it is held and is to be written.
class WexoData {
public:
    virtual ~WexoData() = default;
    virtual void ClearTargetInfo();
    virtual void ClearTargetTolerance();

    SpectralDataMap SpectralData;
    ColorDataMap ColorData[2];
    WexoParametricMap Parametric;
    ToleranceSettingsMap Tolerance[2];
    WexoParametricMap DefaultParametric;
    ToleranceSettingsMap DefaultTolerance[2];
};

// Same members as WexoData, for the later protocol versions.
class WexoData2 : public WexoData {};
