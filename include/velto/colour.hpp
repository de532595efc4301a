// velto/colour.hpp: readings and their colours on the host (part of
// velto/velto.hpp): velto::Measurement, the colour and the colour
// difference of one spectrum or of blocks of spectra through the library's
// colour engine, and the CIELAB components of a difference.
#ifndef VELTO_COLOUR_HPP
#define VELTO_COLOUR_HPP

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>
#if __cplusplus >= 202002L
#include <span>
#endif

#include <VeltoSDK.h>

#include "codes.hpp"
#include "errors.hpp"
#include "names.hpp"
#include "tables.hpp"
#include "values.hpp"

#include "detail/calls.hpp"

namespace velto {

namespace detail {

// The data types of a reading: 0 the gloss (a spectrum on Wexo), 1 to 17
// the spectra the model gives (VeltoSDK_ReadLatestDataSpec lists them).
inline constexpr int kDataTypes = VELTO_DATA_TYPES;
inline constexpr int kMaxValues = VELTO_SPECTRUM_VALUES;

// What the read of one data type gave (the rule of every such read:
// VeltoSDK_GetLatestDataSpec, VeltoSDK_GetTargetData, ...): held; lacked by
// the reading (45); lacked by the model or the target's header (25). Any
// other refusal throws.
enum class TypeRead { held, not_in_reading, not_in_model };
inline TypeRead type_read(int ret, const char* function) {
    if (ret == VELTO_RET_NO_DATA) return TypeRead::not_in_reading;
    if (ret == VELTO_RET_BAD_PARAM) return TypeRead::not_in_model;
    check(ret, function);
    return TypeRead::held;
}

inline constexpr int kEngineStart = VELTO_WAVELENGTH_MIN;
inline constexpr int kEngineEnd = VELTO_WAVELENGTH_MAX;
inline constexpr int kStep = VELTO_WAVELENGTH_STEP;

// A grid the host colour engine takes: 10-nm steps within 360 to 780 nm.
inline bool engine_range(const Range& r) noexcept {
    return r.step == kStep && r.start % kStep == 0 && r.end % kStep == 0 && r.start >= kEngineStart &&
           r.end <= kEngineEnd && r.start <= r.end;
}

// The names of every value of E that the host colour engine computes, for
// a refusal's text: "A, C, D50, ...".
template <class E>
std::string accepted_names() {
    std::string list;
    for (E value : all_of<E>()) {
        if constexpr (std::is_same_v<E, Illuminant>) {
            if (value == Illuminant::none) continue;
        }
        if (!list.empty()) list += ", ";
        list += to_string(value);
    }
    return list;
}

inline void check_condition(Observer observer, Illuminant illuminant) {
    const auto obs = static_cast<std::int32_t>(observer);
    if (to_string(observer).empty())
        throw std::invalid_argument("velto: observer code " + std::to_string(obs) + " is no observer; the observers: " +
                                    accepted_names<Observer>() + " degrees (the codes 0 and 1)");
    if (illuminant == Illuminant::none || to_string(illuminant).empty())
        throw std::invalid_argument("velto: illuminant " + std::to_string(static_cast<std::int32_t>(illuminant)) +
                                    " cannot be computed by the host colour engine; it computes " +
                                    accepted_names<Illuminant>());
}

inline void check_space(ColorSpace space) {
    if (to_string(space).empty())
        throw std::invalid_argument("velto: colour space " + std::to_string(static_cast<std::int32_t>(space)) +
                                    " cannot be computed by the host colour engine; it computes " +
                                    accepted_names<ColorSpace>());
}

// How many values an equation writes (the total alone, or the total and
// three terms), 0 for one the engine cannot compute.
inline int equation_terms(Equation equation) noexcept {
    for (const tables::EquationTerms& row : tables::kEquationTerms)
        if (row.equation == static_cast<std::int32_t>(equation)) return row.terms;
    return 0;
}

// Refuses values holding NaN or an infinity, naming the first by its index.
inline void check_finite(const std::vector<double>& values) {
    for (std::size_t i = 0; i < values.size(); ++i)
        if (!std::isfinite(values[i]))
            throw std::invalid_argument("velto: the spectrum's value " + std::to_string(i) + " (" +
                                        std::to_string(values[i]) + ") is not a finite number");
}

// Why the colour engine may have refused one spectrum of `count` values
// ("spectrum 3", "pair 3: the sample", "the spectrum" is `subject`): a
// value that is not finite, or black; empty when neither.
inline std::string refused_spectrum(const double* values, int count, const std::string& subject) {
    bool black = true;
    for (int i = 0; i < count; ++i) {
        if (!std::isfinite(values[i]))
            return subject + " holds a value that is not finite (value " + std::to_string(i) + " is " +
                   std::to_string(values[i]) + ")";
        black = black && values[i] == 0.0;
    }
    return black ? subject + " is black (every value 0): a black spectrum has no colour" : std::string();
}

// The detail of a colour or difference the engine refused: the spectrum or
// the pair (`item`, empty for one alone) and why, where the values tell;
// `standard` null for a colour.
inline std::string refused_detail(const std::string& item, const double* sample, const double* standard, int count) {
    if (standard == nullptr) {
        const std::string why = refused_spectrum(sample, count, item.empty() ? "the spectrum" : item);
        return why.empty() ? item : why;
    }
    const std::string head = item.empty() ? "the " : item + ": the ";
    std::string why = refused_spectrum(sample, count, head + "sample");
    if (why.empty()) why = refused_spectrum(standard, count, head + "standard");
    return why.empty() ? item : why;
}

// The call of a one-spectrum engine function: a refusal (200) says why.
inline void check_engine(int ret, const char* function, const double* sample, const double* standard, int count) {
    if (ret != VELTO_RET_ERROR) return check(ret, function);
    const std::string why = refused_detail({}, sample, standard, count);
    fail(ret, function, why.empty() ? general_detail(ret) : why);
}

inline Color compute_color(const double* values, const Range& range, ColorSpace space, Observer observer,
                           Illuminant illuminant) {
    check_condition(observer, illuminant);
    check_space(space);
    Color color;
    color.space = space;
    check_engine(VeltoSDK_CalculateColor(static_cast<int>(observer), static_cast<int>(illuminant),
                                         static_cast<int>(space), range.start, range.end, values, color.values.data()),
                 "VeltoSDK_CalculateColor", values, nullptr, range.count());
    return color;
}

inline void check_spectrum(std::size_t size, const Range& range) {
    if (!engine_range(range))
        throw std::invalid_argument("velto: range " + std::to_string(range.start) + " to " + std::to_string(range.end) +
                                    " nm in steps of " + std::to_string(range.step) +
                                    " is not a 10-nm grid within 360 to 780 nm");
    if (size != static_cast<std::size_t>(range.count()))
        throw std::invalid_argument("velto: a spectrum of " + std::to_string(size) + " values for a range of " +
                                    std::to_string(range.count()));
}

// The difference record of one row of an equation's values.
inline Difference difference_of(Equation equation, int terms, const double* v) {
    Difference d;
    d.total = v[0];
    if (equation == Equation::fmc2) {
        d.lightness = v[1];
        d.red_green = v[2];
        d.yellow_blue = v[3];
    } else if (terms == 4) {
        d.lightness = v[1];
        d.chroma = v[2];
        d.hue = v[3];
    }
    return d;
}
}  // namespace detail

// The parametric factors an equation computes with when color_difference
// is given none, from the header's table: CMC's l and c (its third value is
// not read, and is 1), or dE94's, dE00's and dE94GM's kL, kC and kH;
// std::nullopt for an equation that takes none.
[[nodiscard]] inline std::optional<Factors> default_factors(Equation equation) noexcept {
    for (const tables::EquationTerms& row : tables::kEquationTerms)
        if (row.equation == static_cast<std::int32_t>(equation) && row.factor_count > 0)
            return Factors{row.factors[0], row.factors[1], row.factor_count > 2 ? row.factors[2] : 1.0};
    return std::nullopt;
}

// --------------------------------------------------------- measurements

// One reading: its wavelength grid, the spectrum of each data type it
// holds (reflectance in percent, range().count() values), and the gloss
// value when it has one. A value: copy it, keep it, compute its colours
// on any thread.
class Measurement {
public:
    // A reading made from one spectrum (data type 1) and its grid, for
    // colours and differences without an instrument. The grid must be 10-nm
    // steps within 360 to 780 nm, and the spectrum hold range.count()
    // finite values (else std::invalid_argument, naming the first value
    // that is not finite by its index).
    Measurement(std::vector<double> spectrum, Range range) : range_(range) {
        detail::check_spectrum(spectrum.size(), range);
        detail::check_finite(spectrum);
        spectra_[1] = std::move(spectrum);
    }

    // The reading's wavelength grid.
    [[nodiscard]] Range range() const noexcept { return range_; }
    // The wavelengths of the values, in nm.
    [[nodiscard]] std::vector<int> wavelengths() const {
        std::vector<int> nm(static_cast<std::size_t>(range_.count()));
        for (std::size_t i = 0; i < nm.size(); ++i) nm[i] = range_.start + static_cast<int>(i) * range_.step;
        return nm;
    }

    // True when the reading holds a spectrum of that data type.
    [[nodiscard]] bool has(DataType type) const noexcept {
        const auto t = static_cast<std::size_t>(type);
        return t < spectra_.size() && !spectra_[t].empty();
    }
    // The data types of the spectra held, ascending.
    [[nodiscard]] std::vector<DataType> types() const {
        std::vector<DataType> held;
        for (std::size_t t = 0; t < spectra_.size(); ++t)
            if (!spectra_[t].empty()) held.push_back(static_cast<DataType>(t));
        return held;
    }
    // The spectrum of a data type (DataType::sci the first spectrum; see
    // DataType for each model's). A type the reading does not hold:
    // Error(errc::no_data). (Of a temporary reading, as in
    // instrument.measure().spectrum(), the spectrum is moved out.)
    [[nodiscard]] const std::vector<double>& spectrum(DataType type = DataType::sci) const& {
        return spectra_[held(type)];
    }
    [[nodiscard]] std::vector<double> spectrum(DataType type = DataType::sci) && {
        return std::move(spectra_[held(type)]);
    }
    // The gloss value, on the models that measure gloss in a mode with gloss.
    [[nodiscard]] std::optional<double> gloss() const noexcept { return gloss_; }

    // True when a call that made the reading returned 1, success with an
    // instrument warning pending (Halvo and Wexo report it from the
    // measurement's start and poll, every model from the reads).
    [[nodiscard]] bool has_warning() const noexcept { return warned_; }
    // The warning bits read right after each such call, ORed; 0 without a
    // warning (and for a warning the instrument gave without a bit).
    [[nodiscard]] std::uint32_t warning() const noexcept { return warning_; }
    // Those bits, each by name (to_string(WarningBit)), lowest first.
    [[nodiscard]] std::vector<WarningBit> warnings() const { return warnings_of(warning_); }

    // The colour of a spectrum (by default the first, DataType::sci),
    // computed on the host over the reading's grid. A type the reading does
    // not hold: Error(errc::no_data); a condition the host engine cannot
    // compute: std::invalid_argument.
    [[nodiscard]] Color color(ColorSpace space, Observer observer, Illuminant illuminant,
                              DataType type = DataType::sci) const {
        return detail::compute_color(spectrum(type).data(), range_, space, observer, illuminant);
    }

private:
    friend class Instrument;
    friend class StoredTargets;
    friend class StoredSamples;
    explicit Measurement(Range range) noexcept : range_(range) {}
    std::size_t held(DataType type) const {
        if (!has(type)) detail::fail(VELTO_RET_NO_DATA, "velto::Measurement::spectrum");
        return static_cast<std::size_t>(type);
    }
    // Keeps one data type of a C read (39 values): the gloss in element 0,
    // or the grid's count of spectral values.
    void store(int type, const double* values, bool type0_is_spectrum) {
        if (type == 0 && !type0_is_spectrum) {
            gloss_ = values[0];
            return;
        }
        const int count = std::min(range_.count(), detail::kMaxValues);
        spectra_[static_cast<std::size_t>(type)].assign(values, values + count);
    }

    Range range_;
    std::array<std::vector<double>, detail::kDataTypes> spectra_;
    std::optional<double> gloss_;
    bool warned_ = false;
    std::uint32_t warning_ = 0;
};

// The colour of a spectrum on a grid (10-nm steps within 360 to 780 nm);
// std::invalid_argument names the first value that is not finite.
[[nodiscard]] inline Color color(const std::vector<double>& spectrum, const Range& range, ColorSpace space,
                                 Observer observer, Illuminant illuminant) {
    detail::check_spectrum(spectrum.size(), range);
    detail::check_finite(spectrum);
    return detail::compute_color(spectrum.data(), range, space, observer, illuminant);
}

// The colour difference of a sample against a standard (sample minus
// standard) from their spectra of one data type (by default the first,
// DataType::sci), on the part of the grid the two share
// (std::invalid_argument when they share none, or for a condition or
// equation the host engine cannot compute; Error(errc::no_data) when
// either lacks the type). A Measurement holds finite values only: its
// constructor refuses any other, naming the first by its index, and the
// library refuses a reading that holds one.
[[nodiscard]] inline Difference color_difference(const Measurement& sample, const Measurement& standard,
                                                 Equation equation, Observer observer, Illuminant illuminant,
                                                 DataType type,
                                                 const std::optional<Factors>& factors = std::nullopt) {
    detail::check_condition(observer, illuminant);
    const int terms = detail::equation_terms(equation);
    if (terms == 0)
        throw std::invalid_argument("velto: equation " + std::to_string(static_cast<int>(equation)) +
                                    " cannot be computed by the host colour engine; it computes " +
                                    detail::accepted_names<Equation>());
    const Range s = sample.range();
    const Range t = standard.range();
    const int start = std::max(s.start, t.start);
    const int end = std::min(s.end, t.end);
    if (start > end)
        throw std::invalid_argument("velto: the sample (" + std::to_string(s.start) + " to " + std::to_string(s.end) +
                                    " nm) and the standard (" + std::to_string(t.start) + " to " +
                                    std::to_string(t.end) + " nm) share no wavelength");
    const double* sampleValues = sample.spectrum(type).data() + (start - s.start) / 10;
    const double* standardValues = standard.spectrum(type).data() + (start - t.start) / 10;
    double out[4] = {};
    detail::check_engine(VeltoSDK_CalculateEquation(static_cast<int>(observer), static_cast<int>(illuminant),
                                                    static_cast<int>(equation), start, end, standardValues,
                                                    sampleValues, factors ? factors->data() : nullptr, out),
                         "VeltoSDK_CalculateEquation", sampleValues, standardValues, (end - start) / 10 + 1);
    return detail::difference_of(equation, terms, out);
}

// The colour difference of the first spectra (DataType::sci), as above.
[[nodiscard]] inline Difference color_difference(const Measurement& sample, const Measurement& standard,
                                                 Equation equation, Observer observer, Illuminant illuminant,
                                                 const std::optional<Factors>& factors = std::nullopt) {
    return color_difference(sample, standard, equation, observer, illuminant, DataType::sci, factors);
}

// The CIELAB components of a colour difference, sample minus standard. dL*,
// da*, db* and dC* are plain differences; dH* is the hue difference
// (dH*^2 = da*^2 + db*^2 - dC*^2), positive where the sample's hue angle
// lies counter-clockwise of the standard's. dL*^2 + dC*^2 + dH*^2 is dE*ab
// squared.
struct CielabDifference {
    double dl = 0.0;  // dL*: positive for a lighter sample
    double da = 0.0;  // da*: positive for a redder one
    double db = 0.0;  // db*: positive for a yellower one
    double dc = 0.0;  // dC*: positive for a more chromatic one
    double dh = 0.0;  // dH*: signed by the hue angle's change
};

// The CIELAB components of the difference of a sample's L*, a*, b* from a
// standard's. A value that is not finite: std::invalid_argument.
[[nodiscard]] inline CielabDifference cielab_difference(const std::array<double, 3>& sample,
                                                        const std::array<double, 3>& standard) {
    const auto refuse_not_finite = [](const std::array<double, 3>& lab, const char* whose) {
        for (double v : lab)
            if (!std::isfinite(v))
                throw std::invalid_argument(std::string("velto: the ") + whose + " L*a*b* holds " +
                                            std::to_string(v) + ", not a finite number");
    };
    refuse_not_finite(sample, "sample's");
    refuse_not_finite(standard, "standard's");
    CielabDifference d;
    d.dl = sample[0] - standard[0];
    d.da = sample[1] - standard[1];
    d.db = sample[2] - standard[2];
    d.dc = std::hypot(sample[1], sample[2]) - std::hypot(standard[1], standard[2]);
    const double dh2 = std::max(0.0, d.da * d.da + d.db * d.db - d.dc * d.dc);
    d.dh = std::copysign(std::sqrt(dh2), standard[1] * sample[2] - standard[2] * sample[1]);
    return d;
}

// The same of two colours in ColorSpace::lab (another space:
// std::invalid_argument).
[[nodiscard]] inline CielabDifference cielab_difference(const Color& sample, const Color& standard) {
    if (sample.space != ColorSpace::lab || standard.space != ColorSpace::lab)
        throw std::invalid_argument("velto: the CIELAB components need two colours in L*a*b*, not " +
                                    std::string(to_string(sample.space)) + " and " +
                                    std::string(to_string(standard.space)));
    return cielab_difference(sample.values, standard.values);
}

// ---------------------------------------------- colour over blocks of spectra
// Many spectra held one after another (a contiguous block of rows spectra
// of range.count() values each) in one call of the C array functions: the
// colours, or the differences of row-by-row pairs, as a std::vector with
// one result a row, each the result of the one-spectrum functions above;
// an empty block gives an empty result. A row that fails (a value that is
// not finite, a black spectrum, a colour that cannot be computed) throws
// Error(errc::error) naming the array function, its detail the first
// failed row ("spectrum 3", "pair 3") and why, unless `status` is given: it
// then receives 0 or 200 a row, and a failed row's values are FLT_MAX. A
// range, code or block size this interface sees is wrong throws
// std::invalid_argument; factors the C function refuses,
// Error(errc::bad_param).

namespace detail {

// A grid the host engine takes (the one-spectrum check, on a spectrum of
// the grid's own count).
inline void check_range(const Range& range) { check_spectrum(static_cast<std::size_t>(range.count()), range); }

inline std::int32_t row_count(std::size_t rows) {
    if (rows > 0x7FFFFFFFu)
        throw std::invalid_argument("velto: " + std::to_string(rows) + " spectra in one block: at most " +
                                    std::to_string(0x7FFFFFFF));
    return static_cast<std::int32_t>(rows);
}

// The spectra in a block of `values` values on the grid.
inline std::int32_t block_rows(std::size_t values, const Range& range) {
    check_range(range);
    const auto count = static_cast<std::size_t>(range.count());
    if (values % count != 0)
        throw std::invalid_argument("velto: a block of " + std::to_string(values) +
                                    " values is no whole number of spectra of " + std::to_string(count));
    return row_count(values / count);
}

// Row outcomes: into the caller's vector, or (none given) thrown for the
// first failed row.
inline std::int32_t* status_of(std::vector<std::int32_t>* status, std::vector<std::int32_t>& own, std::int32_t rows) {
    std::vector<std::int32_t>& s = status != nullptr ? *status : own;
    s.assign(static_cast<std::size_t>(rows), 0);
    return s.data();
}

// The array function's return: with the caller's status, a failed row is
// the caller's to read; else the first failed row throws, named (`item`
// and its number) with why its values were refused. A standard stride of
// 0 is one standard for every row; `standards` null for colours.
struct BlockRows {
    const double* samples;
    const double* standards;
    std::size_t standard_stride;
    std::size_t stride;
    int count;  // values a spectrum
};
inline void check_rows(int ret, const char* function, bool rowsReported, const std::vector<std::int32_t>& own,
                       const char* item, const BlockRows& rows) {
    if (ret == VELTO_RET_ERROR && rowsReported) return;
    if (ret != VELTO_RET_ERROR) return check(ret, function);
    std::size_t first = own.size();
    std::size_t failed = 0;
    for (std::size_t i = 0; i < own.size(); ++i)
        if (own[i] != 0 && failed++ == 0) first = i;
    if (first == own.size()) fail(ret, function);
    const std::string name = std::string(item) + " " + std::to_string(first);
    std::string detail = refused_detail(name, rows.samples + first * rows.stride,
                                        rows.standards != nullptr ? rows.standards + first * rows.standard_stride
                                                                  : nullptr,
                                        rows.count);
    if (failed > 1) detail += " (and " + std::to_string(failed - 1) + " more)";
    fail(ret, function, detail);
}

inline std::vector<Color> block_color(const double* spectra, std::int32_t rows, const Range& range, ColorSpace space,
                                      Observer observer, Illuminant illuminant, std::vector<std::int32_t>* status) {
    check_condition(observer, illuminant);
    check_space(space);
    std::vector<double> out(3 * static_cast<std::size_t>(rows));
    std::vector<std::int32_t> own;
    const int ret = VeltoSDK_CalculateColorArray(static_cast<int>(observer), static_cast<int>(illuminant),
                                                 static_cast<int>(space), range.start, range.end, rows, spectra,
                                                 range.count(), out.data(), status_of(status, own, rows));
    const auto count = static_cast<std::size_t>(range.count());
    check_rows(ret, "VeltoSDK_CalculateColorArray", status != nullptr, own, "spectrum",
               {spectra, nullptr, 0, count, range.count()});
    std::vector<Color> colors(static_cast<std::size_t>(rows));
    for (std::size_t i = 0; i < colors.size(); ++i) {
        colors[i].space = space;
        std::copy_n(out.data() + 3 * i, 3, colors[i].values.data());
    }
    return colors;
}

// rows pairs; a standard stride of 0 compares every sample with one standard.
inline std::vector<Difference> block_difference(const double* samples, const double* standards,
                                                std::int32_t standardStride, std::int32_t rows, const Range& range,
                                                Equation equation, Observer observer, Illuminant illuminant,
                                                const std::optional<Factors>& factors,
                                                std::vector<std::int32_t>* status) {
    check_condition(observer, illuminant);
    const int terms = equation_terms(equation);
    if (terms == 0)
        throw std::invalid_argument("velto: equation " + std::to_string(static_cast<int>(equation)) +
                                    " cannot be computed by the host colour engine");
    std::vector<double> out(static_cast<std::size_t>(terms) * static_cast<std::size_t>(rows));
    std::vector<std::int32_t> own;
    const int ret = VeltoSDK_CalculateEquationArray(
        static_cast<int>(observer), static_cast<int>(illuminant), static_cast<int>(equation), range.start, range.end,
        rows, standards, standardStride, samples, range.count(), factors ? factors->data() : nullptr, out.data(),
        status_of(status, own, rows));
    const auto count = static_cast<std::size_t>(range.count());
    check_rows(ret, "VeltoSDK_CalculateEquationArray", status != nullptr, own, "pair",
               {samples, standards, static_cast<std::size_t>(standardStride), count, range.count()});
    std::vector<Difference> differences;
    differences.reserve(static_cast<std::size_t>(rows));
    for (std::size_t i = 0; i < static_cast<std::size_t>(rows); ++i)
        differences.push_back(difference_of(equation, terms, out.data() + static_cast<std::size_t>(terms) * i));
    return differences;
}

}  // namespace detail

// The colours of `rows` spectra at `spectra`, one after another. Throws as
// above (all the block functions do).
[[nodiscard]] inline std::vector<Color> color(const double* spectra, std::size_t rows, const Range& range, ColorSpace space,
                                Observer observer, Illuminant illuminant,
                                std::vector<std::int32_t>* status = nullptr) {
    detail::check_range(range);
    return detail::block_color(spectra, detail::row_count(rows), range, space, observer, illuminant, status);
}

// The colours of a block of spectra of N values each (N == range.count()).
template <std::size_t N>
[[nodiscard]] std::vector<Color> color(const std::vector<std::array<double, N>>& spectra, const Range& range, ColorSpace space,
                         Observer observer, Illuminant illuminant, std::vector<std::int32_t>* status = nullptr) {
    const std::int32_t n = detail::block_rows(N * spectra.size(), range);
    if (static_cast<std::size_t>(range.count()) != N)
        throw std::invalid_argument("velto: spectra of " + std::to_string(N) + " values for a range of " +
                                    std::to_string(range.count()));
    return detail::block_color(spectra.empty() ? nullptr : spectra.front().data(), n, range, space, observer,
                               illuminant, status);
}

// The differences of `rows` samples against `rows` standards, row by row
// (sample minus standard).
[[nodiscard]] inline std::vector<Difference> color_difference(const double* samples, const double* standards, std::size_t rows,
                                                const Range& range, Equation equation, Observer observer,
                                                Illuminant illuminant,
                                                const std::optional<Factors>& factors = std::nullopt,
                                                std::vector<std::int32_t>* status = nullptr) {
    detail::check_range(range);
    return detail::block_difference(samples, standards, range.count(), detail::row_count(rows), range, equation, observer, illuminant,
                                    factors, status);
}

// The differences of a block of samples against a block of as many
// standards, row by row, or against one standard (a block of one).
template <std::size_t N>
[[nodiscard]] std::vector<Difference> color_difference(const std::vector<std::array<double, N>>& samples,
                                         const std::vector<std::array<double, N>>& standards, const Range& range,
                                         Equation equation, Observer observer, Illuminant illuminant,
                                         const std::optional<Factors>& factors = std::nullopt,
                                         std::vector<std::int32_t>* status = nullptr) {
    const std::int32_t n = detail::block_rows(N * samples.size(), range);
    if (static_cast<std::size_t>(range.count()) != N)
        throw std::invalid_argument("velto: spectra of " + std::to_string(N) + " values for a range of " +
                                    std::to_string(range.count()));
    if (standards.size() != samples.size() && standards.size() != 1)
        throw std::invalid_argument("velto: " + std::to_string(samples.size()) + " samples against " +
                                    std::to_string(standards.size()) + " standards");
    if (samples.empty()) return {};
    return detail::block_difference(samples.front().data(), standards.front().data(),
                                    standards.size() == 1 ? 0 : range.count(), n, range, equation, observer,
                                    illuminant, factors, status);
}

#if __cplusplus >= 202002L
// The colours of a block of spectra in a span (a whole number of spectra).
[[nodiscard]] inline std::vector<Color> color(std::span<const double> spectra, const Range& range, ColorSpace space,
                                Observer observer, Illuminant illuminant,
                                std::vector<std::int32_t>* status = nullptr) {
    const std::int32_t n = detail::block_rows(spectra.size(), range);
    return detail::block_color(spectra.data(), n, range, space, observer, illuminant, status);
}

// The differences of the samples in a span against as many standards in
// another, row by row, or against one standard.
[[nodiscard]] inline std::vector<Difference> color_difference(std::span<const double> samples, std::span<const double> standards,
                                                const Range& range, Equation equation, Observer observer,
                                                Illuminant illuminant,
                                                const std::optional<Factors>& factors = std::nullopt,
                                                std::vector<std::int32_t>* status = nullptr) {
    const std::int32_t n = detail::block_rows(samples.size(), range);
    const std::int32_t m = detail::block_rows(standards.size(), range);
    if (m != n && m != 1)
        throw std::invalid_argument("velto: " + std::to_string(n) + " samples against " + std::to_string(m) +
                                    " standards");
    return detail::block_difference(samples.data(), standards.data(), m == 1 ? 0 : range.count(), n, range,
                                    equation, observer, illuminant, factors, status);
}
#endif

}  // namespace velto

#include "detail/calls_end.hpp"

#endif  // VELTO_COLOUR_HPP
