// velto/targets.hpp: the stored targets, their tolerances and the stored
// samples (part of velto/velto.hpp); Instrument's members read and store
// them.
#ifndef VELTO_TARGETS_HPP
#define VELTO_TARGETS_HPP

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "codes.hpp"
#include "colour.hpp"
#include "values.hpp"

namespace velto {

// ---------------------------------------------------------------- targets

// A colour value a colour target stores for one of its two observer and
// illuminant conditions.
struct TargetColor {
    DataType type = DataType::sci;  // sci, or sce
    int condition = 0;              // 0 the first, 1 the second condition
    Observer observer = Observer::ten_degree;
    Illuminant illuminant = Illuminant::d65;
    Color color;
};

// A stored target: its name, and either its spectra (a spectral target) or
// its colour values (a colour target).
struct Target {
    int number = 0;
    std::string name;
    std::optional<Measurement> measurement;  // a spectral target's data
    std::vector<TargetColor> colors;         // a colour target's values
};

// One item of a tolerance table: a limit is in force when it has a value,
// an integer in the instrument's own unit for the item (the library scales
// nothing). A signed item takes -2000 to 2000, a colour difference 0 to
// 2000 (on Nerro, Lodrix, Jekra, Dorvo, Brask and Tavik an upper limit only,
// but for fmc2); with both limits lower lies below upper.
struct Tolerance {
    ToleranceItem item = ToleranceItem::de00;
    // The table: 0 on Halvo; 0 or 1 on Nerro, Lodrix, Jekra, Dorvo, Brask
    // and Tavik (one table each); on Wexo the data type of an angle's
    // spectrum (multi_angle(), 0 to 17; Wexo 1: 12 to 17).
    int table = 0;
    int condition = 0;  // 0 the first, 1 the second observer and illuminant condition
    std::optional<int> lower;
    std::optional<int> upper;
    friend bool operator==(const Tolerance& a, const Tolerance& b) noexcept {
        return a.item == b.item && a.table == b.table && a.condition == b.condition && a.lower == b.lower &&
               a.upper == b.upper;
    }
    friend bool operator!=(const Tolerance& a, const Tolerance& b) noexcept { return !(a == b); }
};

// A stored sample: its name, the target it relates to (0 none), when it
// was measured, and its spectra (and gloss).
struct Sample {
    int number = 0;
    std::string name;
    int target = 0;
    std::array<int, 6> date{};  // year, month, day, hour, minute, second
    Measurement measurement;
};

}  // namespace velto

#endif  // VELTO_TARGETS_HPP
