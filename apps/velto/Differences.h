// Every difference the tool shows of a sample against its standard, in one
// place: the equation's total and weighted terms from the library
// (velto::color_difference), the CIELAB differences dL*, da*, db*, dC*, dH*
// of the library's L*a*b* of the two (velto::cielab_difference), and the
// verdict against the tolerances. measure's checks and compare's rows both
// come from here.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <velto/velto.hpp>

#include "Reading.h"

namespace velto::cli {

// A tolerance on the total and, for an equation with lightness, chroma and
// hue terms (CMC, dE94, dE00, dE94GM: on the weighted terms; dE76: on dL*,
// dC*, dH*), on each term's magnitude.
struct Tolerances {
    std::optional<double> total, lightness, chroma, hue;
    bool any() const { return total || lightness || chroma || hue; }
    bool perTerm() const { return lightness || chroma || hue; }
    // The decimals that tell a value from its limit: 4, or more where a
    // limit has more.
    int decimals() const;
};

struct DifferenceSetup {
    velto::Equation equation = velto::Equation::de00;
    velto::Observer observer = velto::Observer::ten_degree;
    velto::Illuminant illuminant = velto::Illuminant::d65;
    std::optional<velto::Factors> factors;  // the library's defaults when empty
    Tolerances tolerances;
};

// A weighted term of an equation: its label on the terminal ("dL'/kLSL")
// and its CGATS field ("DE00_L").
struct TermName {
    std::string label;
    std::string field;
};
// The terms the equation gives, in the library's order; none for dE76,
// dEHunter and DIN99o.
const std::vector<TermName>& WeightedTerms(velto::Equation equation);

// The CGATS field of the equation's total: "DE00", "DE76", "DE94",
// "DE94GM", "DE_CMC", "DEHUNTER", "DE_DIN99O", "DE_FMC2".
std::string TotalField(std::string_view equation);

// The CIELAB differences' names: "dL*", "da*", "db*", "dC*", "dH*", and
// their CGATS fields "DL", "DA", "DB", "DC", "DH".
extern const std::array<const char*, 5> kCielabLabels;
extern const std::array<const char*, 5> kCielabFields;
// What a CIELAB difference says of the sample: "lighter" or "darker",
// "redder" or "greener", "yellower" or "bluer", "more chromatic" or "less
// chromatic"; nothing for dH* and for a difference that rounds to zero.
std::string Descriptor(std::size_t term, double value);

// UsageError when the tolerances do not fit the equation (per-term
// tolerances on an equation without lightness, chroma and hue terms).
void CheckSetup(const DifferenceSetup& setup);

// One sample against one standard, on the wavelengths the two share
// (std::invalid_argument when they share none).
Check Compare(const velto::Measurement& sample, const velto::Measurement& standard, const DifferenceSetup& setup);
// The same where both L*a*b* under the setup's condition are known (a
// series on the reference's own grid): one library call a reading, into a
// Check whose storage is reused.
void Compare(const velto::Measurement& sample, const std::array<double, 3>& sampleLab,
             const velto::Measurement& standard, const std::array<double, 3>& standardLab, const DifferenceSetup& setup,
             Check& out);

// A limit the tolerances set on a difference: what it limits (the
// equation's name for the total, "lightness", "chroma", "hue"), the
// magnitude of the difference there, and the limit.
struct Limit {
    std::string_view name;
    double value = 0;
    double limit = 0;
    bool over() const { return value > limit; }
};
// Each limit the setup's tolerances set on the difference d of the two
// L*a*b* (total first); the verdict is PASS where none is over.
std::vector<Limit> LimitsOf(const velto::Difference& d, const velto::CielabDifference& lab, const DifferenceSetup& setup);
// "lightness 0.44 > 0.40; dE00 1.20 > 1.00": the limits a difference is
// over, each value with as many decimals as tell it from its limit (at
// least two, at least the limit's).
std::string OverText(const std::vector<Limit>& limits);

// A difference the library gave, with both L*a*b*, judged into a Check.
void Judge(const velto::Difference& d, const std::array<double, 3>& sampleLab, const std::array<double, 3>& standardLab,
           const DifferenceSetup& setup, Check& out);

// Each sample against its standard: one standard for all, or row by row
// (standards.size() == samples.size()). The function compare's rows go
// through: rows on one grid in one call of the library's array functions,
// rows on other grids one at a time over the wavelengths they share.
std::vector<Check> CompareRows(const std::vector<Reading>& samples, const std::vector<Reading>& standards,
                               const DifferenceSetup& setup);

velto::Measurement MeasurementOf(const Reading& r);

// What a set of rows adds up to: their count, the verdicts, the mean and
// largest total, the failing rows.
struct Summary {
    std::size_t rows = 0, passed = 0, failed = 0;
    double mean = 0, largest = 0;
    std::size_t largestRow = 0;
    std::vector<std::size_t> failing;  // row indexes
};
Summary Summarize(const std::vector<Check>& checks);

// "dE00 0.1234  dL'/kLSL 0.0100 ...  dL* 0.0100 (lighter) ...  PASS"
// (The total and terms with `decimals` decimals; on a FAIL the limits it
// is over before the verdict: "... over: lightness 0.44 > 0.40  FAIL".)
std::string CheckText(const std::string& equation, const Check& c, int decimals = 4);
void AppendCheckText(std::string& out, const std::string& equation, const Check& c, int decimals = 4);

}  // namespace velto::cli
