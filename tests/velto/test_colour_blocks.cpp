// Colours and colour differences of blocks of spectra through velto.hpp
// (one call of the C array functions a block): each row against the
// one-spectrum functions, in every form the block comes in; a failed row
// thrown or reported a row; and the blocks the interface refuses.
#include <gtest/gtest.h>

#include <array>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <vector>

#include "velto/velto.hpp"

namespace {

// Checks block calls of velto::color and velto::color_difference against the one-spectrum
// functions, using synthetic spectra in place of an instrument. Block makes repeatable rows of 39
// values on kRange, and each test feeds them through a form of the block call and compares the
// results row by row. Later tests spoil chosen rows with NaN or zeros, then read either the thrown
// velto::Error or the status vector that stops the throw. The last test covers arguments refused
// before any colour is computed, factors refused by the C function, and blocks without rows. The
// tests share no mutable state, so their order does not matter.
constexpr velto::Range kRange{360, 740, 10};
using Spectrum = std::array<double, 39>;

// Each row is a sine over the wavelength: 30 + r stretches the wave and r % 7 lifts it, so
// neighbouring rows differ and a result put in the wrong row shows. Values stay between 20 - 15 =
// 5 and 20 + 15 + 6 = 41, so no generated row is black or non-finite; the failure tests rely on
// that. The shift moves the wave, which gives a second block whose rows differ from those of the
// first.
std::vector<Spectrum> Block(int rows, double shift) {
    std::vector<Spectrum> block(static_cast<std::size_t>(rows));
    for (int r = 0; r < rows; ++r)
        for (int i = 0; i < 39; ++i)
            block[static_cast<std::size_t>(r)][static_cast<std::size_t>(i)] =
                20.0 + 15.0 * std::sin((360.0 + 10.0 * i) / (30.0 + r) + shift) + r % 7;
    return block;
}

// The one-spectrum functions are called with a vector, so a row is copied out of its fixed-size
// array first.
std::vector<double> AsVector(const Spectrum& s) { return {s.begin(), s.end()}; }

// Compares a component that an equation may leave out: both sides must have it or both must lack
// it.
void ExpectClose(const std::optional<double>& a, const std::optional<double>& b) {
    // The assertion leaves this helper only, so the calling test goes on with its next component.
    // It also guards the dereference of b below, since only a is tested there.
    ASSERT_EQ(a.has_value(), b.has_value());
    if (a) {
        EXPECT_NEAR(*a, *b, 1e-12);
    }
}

// 70 rows go through three forms of the call in every colour space. The array form is held to the
// one-spectrum function, and the other two forms are then held to the array form.
TEST(ColourBlocks, EveryFormGivesTheColoursOfTheOneSpectrumFunction) {
    const std::vector<Spectrum> block = Block(70, 0.0);
    for (velto::ColorSpace space : velto::all_of<velto::ColorSpace>()) {
        const std::vector<velto::Color> byArrays =
            velto::color(block, kRange, space, velto::Observer::two_degree, velto::Illuminant::f11);
        // The pointer form takes a count of spectra, not of values. It reads the rows as one run,
        // which works because the vector stores its arrays end to end: 70 rows are 39 * 70 = 2730
        // doubles.
        const std::vector<velto::Color> byPointer = velto::color(block.front().data(), block.size(), kRange, space,
                                                                 velto::Observer::two_degree, velto::Illuminant::f11);
        // The span form takes a count of values and no row count, so the number of rows has to
        // follow from its length and the range: 2730 / 39 = 70.
        const std::vector<velto::Color> bySpan =
            velto::color(std::span<const double>(block.front().data(), 39 * block.size()), kRange, space,
                         velto::Observer::two_degree, velto::Illuminant::f11);
        // Asserted before the loop because the loop indexes the results by the block's row number.
        ASSERT_EQ(byArrays.size(), block.size());
        for (std::size_t r = 0; r < block.size(); ++r) {
            const velto::Color one = velto::color(AsVector(block[r]), kRange, space, velto::Observer::two_degree,
                                                  velto::Illuminant::f11);
            EXPECT_EQ(byArrays[r].space, space);
            for (std::size_t k = 0; k < 3; ++k) {
                // A tolerance is allowed against the separate one-spectrum call, while the forms
                // of the block call must agree exactly with each other.
                EXPECT_NEAR(byArrays[r][k], one[k], 1e-12) << "row " << r;
                EXPECT_EQ(byPointer[r][k], byArrays[r][k]);
                EXPECT_EQ(bySpan[r][k], byArrays[r][k]);
            }
        }
    }
}

// Covers the two ways standards are paired with samples: as many standards as samples, taken row
// by row, or a single standard used for every sample.
TEST(ColourBlocks, DifferencesRowByRowAndAgainstOneStandard) {
    // The shift of 0.3 keeps each sample apart from the standard of its row, so the differences
    // compared are not merely zeros.
    const std::vector<Spectrum> samples = Block(9, 0.3), standards = Block(9, 0.0);
    for (velto::Equation equation : {velto::Equation::de00, velto::Equation::cmc, velto::Equation::fmc2,
                                     velto::Equation::de_ab}) {
        // Only CMC gets explicit factors here; the other equations get nullopt and run on their
        // defaults. The same value goes to the block calls and to the single call, so both compute
        // with the same factors.
        const std::optional<velto::Factors> factors =
            equation == velto::Equation::cmc ? std::optional<velto::Factors>(velto::Factors{2.0, 1.0, 1.0}) : std::nullopt;
        const auto rows = velto::color_difference(samples, standards, kRange, equation, velto::Observer::ten_degree,
                                                  velto::Illuminant::d65, factors);
        // A vector of one standard asks for the one-against-all form. Row 4 is used rather than
        // row 0, so a call that took the standards from the first row on would not match.
        const auto againstOne = velto::color_difference(samples, std::vector<Spectrum>{standards[4]}, kRange, equation,
                                                        velto::Observer::ten_degree, velto::Illuminant::d65, factors);
        ASSERT_EQ(rows.size(), samples.size());
        ASSERT_EQ(againstOne.size(), samples.size());
        for (std::size_t r = 0; r < samples.size(); ++r) {
            // Each sample is checked twice: its row-by-row result against standards[r], then its
            // other result against standards[4]. At r = 4 both passes use the same pair of
            // spectra.
            for (const auto& [d, standard] : {std::pair{rows[r], standards[r]}, std::pair{againstOne[r], standards[4]}}) {
                const velto::Difference one = velto::color_difference(
                    velto::Measurement(AsVector(samples[r]), kRange), velto::Measurement(AsVector(standard), kRange),
                    equation, velto::Observer::ten_degree, velto::Illuminant::d65, factors);
                EXPECT_NEAR(d.total, one.total, 1e-12) << "row " << r;
                // The components are optional, so these checks also require the block call to
                // leave out the same ones as the single call does for the equation.
                ExpectClose(d.lightness, one.lightness);
                ExpectClose(d.chroma, one.chroma);
                ExpectClose(d.hue, one.hue);
                ExpectClose(d.red_green, one.red_green);
                ExpectClose(d.yellow_blue, one.yellow_blue);
            }
        }
    }
}

// The factors the header's table gives an equation are those the library
// computes with when it is given none (dE94GM's kL is 2): an explicit call
// with them gives the same difference, a call with other factors another.
TEST(ColourBlocks, AnEquationsDefaultFactorsAreThoseTheLibraryUses) {
    const velto::Measurement sample(AsVector(Block(1, 0.3)[0]), kRange), standard(AsVector(Block(1, 0.0)[0]), kRange);
    int withFactors = 0;
    for (velto::Equation equation : velto::all_of<velto::Equation>()) {
        // Equations for which equation_terms gives 0 are left out before any difference is
        // computed.
        if (velto::detail::equation_terms(equation) == 0) continue;
        const std::optional<velto::Factors> factors = velto::default_factors(equation);
        // Computed before the factors are looked at, so an equation without default factors must
        // still give a difference without throwing.
        const velto::Difference byDefault = velto::color_difference(sample, standard, equation,
                                                                    velto::Observer::ten_degree, velto::Illuminant::d65);
        if (!factors) continue;
        ++withFactors;
        const velto::Difference stated = velto::color_difference(sample, standard, equation,
                                                                 velto::Observer::ten_degree, velto::Illuminant::d65, factors);
        EXPECT_NEAR(stated.total, byDefault.total, 1e-12) << velto::to_string(equation);
        // A changed first factor must move the total. Without this step, a library that ignored
        // the factors would pass the comparison above. For dE94GM the first factor goes from 2 to
        // 4.
        velto::Factors other = *factors;
        other[0] *= 2;
        const velto::Difference changed = velto::color_difference(sample, standard, equation,
                                                                  velto::Observer::ten_degree, velto::Illuminant::d65, other);
        EXPECT_GT(std::abs(changed.total - byDefault.total), 1e-6) << velto::to_string(equation);
    }
    // The count keeps the loop honest: if default_factors returned nothing for one of these
    // equations, its checks would be skipped silently and only this line would fail.
    EXPECT_EQ(withFactors, 4);  // CMC, dE94, dE00 and dE94GM
    EXPECT_EQ(velto::default_factors(velto::Equation::de94_gm), (velto::Factors{2.0, 1.0, 1.0}));
}

// The same spoiled block is used with and without a status vector. Without one, the failed row
// throws and no results come back; with one, the call returns every row and marks the failed one.
TEST(ColourBlocks, AFailedRowThrowsOrIsReportedWithTheOthersComputed) {
    std::vector<Spectrum> block = Block(6, 0.0);
    // Value 10 of row 2 lies at 360 + 10 * 10 = 460 nm. The message must name both indices, which
    // count from 0.
    block[2][10] = std::numeric_limits<double>::quiet_NaN();
    try {
        (void)velto::color(block, kRange, velto::ColorSpace::lab, velto::Observer::ten_degree, velto::Illuminant::d65);
        // Reached only when nothing was thrown; it ends the test there.
        FAIL() << "no error";
    } catch (const velto::Error& e) {
        EXPECT_EQ(e.code(), velto::errc::error);
        // The error carries the name of the C array function, which shows that the block went
        // through one array call.
        EXPECT_STREQ(e.function(), "VeltoSDK_CalculateColorArray");
        EXPECT_EQ(e.detail(), "spectrum 2 holds a value that is not finite (value 10 is nan)");
    }
    // Passing the address of this vector selects reporting by row; the call sizes it to one entry
    // a row.
    std::vector<std::int32_t> status;
    const auto colors = velto::color(block, kRange, velto::ColorSpace::lab, velto::Observer::ten_degree,
                                     velto::Illuminant::d65, &status);
    EXPECT_EQ(status, (std::vector<std::int32_t>{0, 0, 200, 0, 0, 0}));
    // A failed row keeps its place in the results and holds FLT_MAX, so row numbers still match
    // the input. Callers must read the status before they use a colour.
    EXPECT_EQ(colors[2][0], FLT_MAX);
    // Row 3 follows the failed row, so a match here shows that the computation went on past it.
    EXPECT_NEAR(colors[3][0], velto::color(AsVector(block[3]), kRange, velto::ColorSpace::lab,
                                           velto::Observer::ten_degree, velto::Illuminant::d65)[0],
                1e-12);
    // Here the spoiled block stands on the standards' side, and the samples are all good. A pair
    // fails when either of its spectra does.
    const auto differences = velto::color_difference(Block(6, 0.1), block, kRange, velto::Equation::de00,
                                                     velto::Observer::ten_degree, velto::Illuminant::d65,
                                                     std::nullopt, &status);
    EXPECT_EQ(status, (std::vector<std::int32_t>{0, 0, 200, 0, 0, 0}));
    EXPECT_EQ(differences[2].total, FLT_MAX);
    EXPECT_THROW((void)velto::color_difference(Block(6, 0.1), block, kRange, velto::Equation::de00,
                                               velto::Observer::ten_degree, velto::Illuminant::d65),
                 velto::Error);
}

// The first failed row of a block thrown: which row (a spectrum, or a pair
// and its side) and why, where its values tell, and how many more failed.
TEST(ColourBlocks, TheFirstFailedRowIsNamedWithItsCause) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // One way of spoiling a block, with the text expected from a colour call and from a difference
    // call on it.
    struct Case {
        const char* what;
        // The lowest spoiled row, which is the one the message must name.
        int row;
        bool standard;    // the standard's side of a difference, else the sample's
        double value;     // at index 5; 0 blackens the whole row
        int more_row;     // a second failed row, or -1
        const char* colour;
        const char* difference;
    };
    const Case cases[] = {
        {"not finite", 3, false, nan, -1, "spectrum 3 holds a value that is not finite (value 5 is nan)",
         "pair 3: the sample holds a value that is not finite (value 5 is nan)"},
        {"black", 0, false, 0.0, -1, "spectrum 0 is black (every value 0): a black spectrum has no colour",
         "pair 0: the sample is black (every value 0): a black spectrum has no colour"},
        {"black standard, two rows", 4, true, 0.0, 5,
         "spectrum 4 is black (every value 0): a black spectrum has no colour (and 1 more)",
         "pair 4: the standard is black (every value 0): a black spectrum has no colour (and 1 more)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<Spectrum> bad = Block(6, 0.0);
        // The second row is spoiled in the same way as the first. In the last case rows 4 and 5
        // are black: row 4 is named and row 5 becomes the "(and 1 more)".
        for (int row : {c.row, c.more_row}) {
            if (row < 0) continue;
            Spectrum& s = bad[static_cast<std::size_t>(row)];
            // NaN compares unequal to 0.0, so the first case falls to the else branch and spoils
            // value 5 alone.
            if (c.value == 0.0) s.fill(0.0);
            else s[5] = c.value;
        }
        const std::vector<Spectrum> good = Block(6, 0.2);
        // Runs a call and gives back the text of its error, or "no error", so a call that wrongly
        // succeeds shows up as a text mismatch. Both returns build a std::string because the
        // lambda's return type is deduced and must be the same in each.
        const auto detail = [](const auto& call) {
            try {
                (void)call();
            } catch (const velto::Error& e) {
                EXPECT_EQ(e.code(), velto::errc::error);
                return std::string(e.detail());
            }
            return std::string("no error");
        };
        EXPECT_EQ(detail([&] {
                      return velto::color(bad.front().data(), bad.size(), kRange, velto::ColorSpace::lch,
                                          velto::Observer::ten_degree, velto::Illuminant::d65);
                  }),
                  c.colour);
        // The standard flag decides on which side the spoiled block goes; the other side is a good
        // block of the same size, so the cause can only come from the spoiled one.
        EXPECT_EQ(detail([&] {
                      return velto::color_difference(c.standard ? good : bad, c.standard ? bad : good, kRange,
                                                     velto::Equation::de_ab, velto::Observer::ten_degree,
                                                     velto::Illuminant::d65);
                  }),
                  c.difference);
    }
    // One spectrum alone: why, without a row.
    try {
        (void)velto::color(std::vector<double>(39, 0.0), kRange, velto::ColorSpace::lab, velto::Observer::ten_degree,
                           velto::Illuminant::d65);
        // This records the failure without leaving the test, so the check of a pair below still
        // runs.
        ADD_FAILURE() << "a black spectrum has a colour";
    } catch (const velto::Error& e) {
        EXPECT_EQ(e.detail(), "the spectrum is black (every value 0): a black spectrum has no colour");
    }
    try {
        // A Measurement of zeros can be built; the refusal comes with the difference, where the
        // message can tell which side is black.
        const velto::Measurement black(std::vector<double>(39, 0.0), kRange);
        const velto::Measurement grey(std::vector<double>(39, 40.0), kRange);
        (void)velto::color_difference(grey, black, velto::Equation::de00, velto::Observer::ten_degree,
                                      velto::Illuminant::d65);
        ADD_FAILURE() << "a difference from black";
    } catch (const velto::Error& e) {
        EXPECT_EQ(e.detail(), "the standard is black (every value 0): a black spectrum has no colour");
    }
}

// Separates two kinds of refusal: std::invalid_argument for shapes and enum values that the
// interface checks, and velto::Error for what the C function turns down.
TEST(ColourBlocks, BlocksTheInterfaceRefuses) {
    const std::vector<Spectrum> block = Block(4, 0.0);
    // 39 * 4 + 1 = 157 values are four spectra and one value over, so no whole number of rows
    // fits.
    const std::vector<double> flat(39 * 4 + 1, 30.0);
    const auto lab = velto::ColorSpace::lab;
    const auto ten = velto::Observer::ten_degree;
    const auto d65 = velto::Illuminant::d65;
    // Spectra of 39 values on a grid of 31; a span of no whole number of
    // spectra; a grid off the engine's; samples against too few standards.
    EXPECT_THROW((void)velto::color(block, velto::Range{400, 700, 10}, lab, ten, d65), std::invalid_argument);
    EXPECT_THROW((void)velto::color(std::span<const double>(flat), kRange, lab, ten, d65), std::invalid_argument);
    // 365 to 745 in steps of 10 also makes 39 values, and two rows need only 78 of the 157, so the
    // grid's offset of 5 nm is the sole reason to refuse.
    EXPECT_THROW((void)velto::color(flat.data(), 2, velto::Range{365, 745, 10}, lab, ten, d65), std::invalid_argument);
    // Two standards for four samples fit neither pairing, which needs one standard a sample or a
    // single one.
    EXPECT_THROW((void)velto::color_difference(block, Block(2, 0.0), kRange, velto::Equation::de00, ten, d65),
                 std::invalid_argument);
    EXPECT_THROW((void)velto::color(block, kRange, static_cast<velto::ColorSpace>(5), ten, d65), std::invalid_argument);
    // Factors the C function refuses.
    try {
        (void)velto::color_difference(block, block, kRange, velto::Equation::de00, ten, d65, velto::Factors{1.0, 0.0, 1.0});
        FAIL() << "no error";
    } catch (const velto::Error& e) {
        // The zero factor passes the interface and comes back as the C function's code, so it is a
        // velto::Error and not a std::invalid_argument.
        EXPECT_EQ(e.code(), velto::errc::bad_param);
    }
    // No rows: no results, in every form (against one standard too).
    EXPECT_TRUE(velto::color(std::vector<Spectrum>{}, kRange, lab, ten, d65).empty());
    EXPECT_TRUE(velto::color_difference(std::vector<Spectrum>{}, std::vector<Spectrum>{}, kRange,
                                        velto::Equation::de00, ten, d65)
                    .empty());
    // The number of results follows the samples: a lone standard with no samples gives an empty
    // result, not an error.
    EXPECT_TRUE(velto::color_difference(std::vector<Spectrum>{}, std::vector<Spectrum>{block[0]}, kRange,
                                        velto::Equation::de00, ten, d65)
                    .empty());
    // Null pointers are accepted together with a count of 0. The cast gives the null the type the
    // pointer form takes.
    EXPECT_TRUE(velto::color(static_cast<const double*>(nullptr), 0, kRange, lab, ten, d65).empty());
    EXPECT_TRUE(velto::color_difference(static_cast<const double*>(nullptr), nullptr, 0, kRange, velto::Equation::de_ab,
                                        ten, d65)
                    .empty());
    EXPECT_TRUE(velto::color(std::span<const double>(), kRange, lab, ten, d65).empty());
    EXPECT_TRUE(velto::color_difference(std::span<const double>(), std::span<const double>(), kRange,
                                        velto::Equation::de00, ten, d65)
                    .empty());
    // The standard is a span over one whole row of 39 values, so only the samples are empty here.
    EXPECT_TRUE(velto::color_difference(std::span<const double>(), std::span<const double>(block[0]), kRange,
                                        velto::Equation::cmc, ten, d65)
                    .empty());
}

}  // namespace
