// velto/values.hpp: the plain values of the C++ interface (part of
// velto/velto.hpp): a wavelength grid (Range), a version, an instrument's
// identity, a colour, a colour difference and its factors.
#ifndef VELTO_VALUES_HPP
#define VELTO_VALUES_HPP

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "codes.hpp"

namespace velto {

// ---------------------------------------------------------------- values

// A wavelength grid in nm: start, end and step (the instruments' step is
// 10). Range{} (step 0), the grid of no instrument, is empty: count() 0.
struct Range {
    int start = 0;
    int end = 0;
    int step = 0;
    // The number of wavelengths, 0 for an empty grid (step 0, or end
    // below start).
    [[nodiscard]] int count() const noexcept { return step > 0 && end >= start ? (end - start) / step + 1 : 0; }
    friend bool operator==(const Range& a, const Range& b) noexcept {
        return a.start == b.start && a.end == b.end && a.step == b.step;
    }
    friend bool operator!=(const Range& a, const Range& b) noexcept { return !(a == b); }
};

struct Version {
    int major = 0;
    int minor = 0;
    int free = 0;
};

// The identity of a connected instrument (VeltoSDK_GetInstrumentInfo).
struct Info {
    std::string product;  // the instrument's name ("Halvo")
    std::int32_t serial_number = 0;
    Version firmware;
    std::optional<int> protocol_version;  // known for a simulated instrument (the model's version)
    Range wavelengths;                    // first and last wavelength, step; wavelengths.count() values
};

// Three colour values in the order of their space: L*, a*, b*; L*, C*, h;
// Hunter L, a, b; Y, x, y; X, Y, Z.
struct Color {
    ColorSpace space = ColorSpace::lab;
    std::array<double, 3> values{};
    // Value i, 0 to 2 (not checked).
    [[nodiscard]] double operator[](std::size_t i) const { return values[i]; }
};

// The parametric factors of a colour-difference equation: CMC l, c (the
// third unused); dE*94 and dE00 kL, kC, kH; dE*94 on the geometric-mean
// chroma kL, kC, kH. Each a positive finite number.
using Factors = std::array<double, 3>;

// A colour difference, sample minus standard, as the equation gives it:
// the total always; lightness, chroma and hue terms for CMC, dE*94, dE00
// and dE*94 on the geometric-mean chroma; lightness, red-green and
// yellow-blue terms for FMC-2.
struct Difference {
    double total = 0.0;
    std::optional<double> lightness;
    std::optional<double> chroma;
    std::optional<double> hue;
    std::optional<double> red_green;
    std::optional<double> yellow_blue;
};

}  // namespace velto

#endif  // VELTO_VALUES_HPP
