// Readings without an instrument: a velto::Measurement made from a spectrum
// and its grid, its colours and the colour differences of two, each against
// the library's colour engine through the C functions; and the names of the
// codes.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "VeltoSDK.h"
#include "velto/velto.hpp"

namespace {

// A smooth reflectance curve over a grid.
std::vector<double> Curve(const velto::Range& range, double base, double slope) {
    // The loop takes in both ends, so {400, 700, 10} gives 31 values. The step must be positive,
    // or the loop would not finish. The slope term is zero at 550 nm and the sine keeps the curve
    // from being a straight line: with base 40 and slope 0.5, the value at 400 nm is 40 - 7.5 + 5
    // sin(10), about 29.8.
    std::vector<double> values;
    for (int nm = range.start; nm <= range.end; nm += range.step)
        values.push_back(base + slope * (nm - 550) / 10.0 + 5.0 * std::sin(nm / 40.0));
    return values;
}

TEST(Measurement, MadeFromASpectrumHoldsItAsDataTypeOne) {
    const velto::Range range{400, 700, 10};
    const std::vector<double> spectrum = Curve(range, 40.0, 0.5);
    const velto::Measurement m(spectrum, range);
    EXPECT_EQ(m.range(), range);
    EXPECT_EQ(m.types(), std::vector<velto::DataType>{velto::DataType::sci});
    EXPECT_TRUE(m.has(velto::DataType::sci));
    EXPECT_FALSE(m.has(velto::DataType::gloss));
    // Codes below and above the named ones are cast in on purpose: has() must answer false for
    // them, not fail or read outside its data.
    EXPECT_FALSE(m.has(static_cast<velto::DataType>(-1)));
    EXPECT_FALSE(m.has(static_cast<velto::DataType>(99)));
    EXPECT_FALSE(m.gloss().has_value());
    // Called without a type, spectrum() gives the one spectrum the reading was made from,
    // unchanged to the last bit.
    EXPECT_EQ(m.spectrum(), spectrum);
    EXPECT_EQ(velto::Measurement(spectrum, range).spectrum(), spectrum);  // moved out of a temporary
    const std::vector<int> nm = m.wavelengths();
    // (700 - 400) / 10 + 1 = 31, both ends counted. The check is an ASSERT because the lines below
    // index up to element 30.
    ASSERT_EQ(nm.size(), 31u);
    EXPECT_EQ(nm[0], 400);
    EXPECT_EQ(nm[1], 410);
    EXPECT_EQ(nm[30], 700);
}

// Colours on several grids, spaces and conditions: the engine's through
// VeltoSDK_CalculateColor, by the free function and by the reading.
TEST(Measurement, ColoursAreTheEnginesOnTheReadingsGrid) {
    struct Case {
        velto::Range range;
        velto::ColorSpace space;
        velto::Observer observer;
        velto::Illuminant illuminant;
    };
    // No two rows share a grid, and the counts run from 27 values (420 to 680) to 43 (360 to 780).
    // A wrapper that assumed one fixed grid would pass the wrong start or end to the engine and
    // miss the expected colour.
    const Case cases[] = {
        {{360, 740, 10}, velto::ColorSpace::lab, velto::Observer::ten_degree, velto::Illuminant::d65},
        {{400, 700, 10}, velto::ColorSpace::lch, velto::Observer::two_degree, velto::Illuminant::c},
        {{380, 780, 10}, velto::ColorSpace::hunter_lab, velto::Observer::ten_degree, velto::Illuminant::a},
        {{360, 780, 10}, velto::ColorSpace::yxy, velto::Observer::two_degree, velto::Illuminant::led_v2},
        {{420, 680, 10}, velto::ColorSpace::xyz, velto::Observer::ten_degree, velto::Illuminant::f_line},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.range.start);
        const std::vector<double> spectrum = Curve(c.range, 30.0, 1.0);
        double expected[3] = {};
        // The C call takes the two ends of the grid but no step, and reads the values through a
        // bare pointer, so the vector must hold a value for each wavelength from start to end.
        // ASSERT stops here on failure, since the comparisons below would otherwise run against
        // zeros.
        ASSERT_EQ(
            VeltoSDK_CalculateColor(static_cast<int>(c.observer), static_cast<int>(c.illuminant),
                                    static_cast<int>(c.space), c.range.start, c.range.end, spectrum.data(), expected),
            VELTO_RET_OK);
        const velto::Color free = velto::color(spectrum, c.range, c.space, c.observer, c.illuminant);
        const velto::Color held = velto::Measurement(spectrum, c.range).color(c.space, c.observer, c.illuminant);
        for (const velto::Color& color : {free, held}) {
            EXPECT_EQ(color.space, c.space);
            // Compared exactly, without a tolerance: the same doubles go through the same engine,
            // so any difference means that the wrapper changed an argument or a result.
            for (int i = 0; i < 3; ++i) EXPECT_EQ(color[i], expected[i]) << i;
        }
    }
}

// Every equation, with and without factors: the terms land in the members
// that name them, and only there.
TEST(ColorDifference, TheTermsAreTheEquationsInNamedMembers) {
    const velto::Range range{360, 740, 10};
    const velto::Measurement standard(Curve(range, 40.0, 0.5), range);
    // The sample lies above the standard by 3 - 0.02 * (nm - 550): 6.8 at 360 nm, 0 at 700 nm and
    // -0.8 at 740 nm. It is therefore the lighter of the two, which the last check of this test
    // relies on.
    const velto::Measurement sample(Curve(range, 43.0, 0.3), range);
    // How the engine's four outputs are to be read. kTotal means that out[0] alone counts;
    // kLchTerms adds lightness, chroma and hue in out[1] to out[3]; kFmcTerms adds lightness,
    // red-green and yellow-blue in the same three places.
    enum Terms { kTotal, kLchTerms, kFmcTerms };
    struct Case {
        velto::Equation equation;
        Terms terms;
    };
    const Case cases[] = {
        {velto::Equation::de_ab, kTotal},   {velto::Equation::cmc, kLchTerms},     {velto::Equation::de94, kLchTerms},
        {velto::Equation::de00, kLchTerms}, {velto::Equation::hunter_de, kTotal},  {velto::Equation::din99o, kTotal},
        {velto::Equation::fmc2, kFmcTerms}, {velto::Equation::de94_gm, kLchTerms},
    };
    // Ties the table to the enumeration: an equation added to the library fails here until it gets
    // a row that says which terms it has.
    ASSERT_EQ(std::size(cases), velto::all_of<velto::Equation>().size());
    for (const Case& c : cases) {
        // Each equation runs twice, first with an empty optional and then with three factors,
        // which makes 16 comparisons for the eight rows.
        for (const std::optional<velto::Factors>& factors :
             {std::optional<velto::Factors>{}, std::optional<velto::Factors>{{2.0, 1.5, 1.2}}}) {
            SCOPED_TRACE(std::string(velto::to_string(c.equation)) + (factors ? " with factors" : ""));
            double out[4] = {};
            // The C function takes the standard's spectrum before the sample's, while
            // color_difference() takes the sample first. Swapping either pair would turn the signs
            // of the terms. A null pointer stands for no factors.
            ASSERT_EQ(VeltoSDK_CalculateEquation(static_cast<int>(velto::Observer::ten_degree),
                                                 static_cast<int>(velto::Illuminant::d65), static_cast<int>(c.equation),
                                                 range.start, range.end, standard.spectrum().data(),
                                                 sample.spectrum().data(), factors ? factors->data() : nullptr, out),
                      VELTO_RET_OK);
            const velto::Difference d = velto::color_difference(
                sample, standard, c.equation, velto::Observer::ten_degree, velto::Illuminant::d65, factors);
            EXPECT_EQ(d.total, out[0]);
            EXPECT_GT(d.total, 0.0);
            // A term the equation does not have must be absent, not zero, so that a caller can
            // tell it from a real difference of zero.
            EXPECT_EQ(d.lightness, c.terms == kTotal ? std::nullopt : std::optional<double>(out[1]));
            // out[2] and out[3] change meaning with the equation. For cmc they are chroma and hue,
            // and red_green and yellow_blue must be empty; for fmc2 it is the other way round.
            // Both pairs are checked for every row, so a value that lands in the wrong member is
            // seen.
            EXPECT_EQ(d.chroma, c.terms == kLchTerms ? std::optional<double>(out[2]) : std::nullopt);
            EXPECT_EQ(d.hue, c.terms == kLchTerms ? std::optional<double>(out[3]) : std::nullopt);
            EXPECT_EQ(d.red_green, c.terms == kFmcTerms ? std::optional<double>(out[2]) : std::nullopt);
            EXPECT_EQ(d.yellow_blue, c.terms == kFmcTerms ? std::optional<double>(out[3]) : std::nullopt);
        }
    }
    // Sample minus standard: the lighter sample has a positive lightness term.
    const velto::Difference d = velto::color_difference(sample, standard, velto::Equation::de00,
                                                        velto::Observer::ten_degree, velto::Illuminant::d65);
    EXPECT_GT(*d.lightness, 0.0);
}

// Readings of two grids are compared on the wavelengths they share.
TEST(ColorDifference, ReadingsOfTwoGridsMeetOnTheirCommonPart) {
    const velto::Range wide{360, 740, 10};
    const velto::Range narrow{400, 700, 10};
    const velto::Range shifted{380, 780, 10};
    const velto::Measurement sample(Curve(wide, 45.0, 0.4), wide);
    const velto::Measurement standard(Curve(narrow, 40.0, 0.5), narrow);
    const velto::Measurement other(Curve(shifted, 38.0, 0.6), shifted);
    // The readings are held by reference, so the rows copy no spectra; the three measurements
    // above must outlive the table.
    struct Case {
        const velto::Measurement& sample;
        const velto::Measurement& standard;
        int start;
        int end;
    };
    // The expected overlap runs from the later start to the earlier end. For 360-740 and 400-700
    // that is 400 to 700, in either order of the two; for 360-740 and 380-780 it is 380 to 740,
    // where neither grid contains the other.
    const Case cases[] = {{sample, standard, 400, 700}, {standard, sample, 400, 700}, {sample, other, 380, 740}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start);
        // Moves the pointer to the first shared wavelength, 10 being the step of these grids. For
        // a start of 400 the wide grid skips (400 - 360) / 10 = 4 values and the narrow one none;
        // for 380 the wide grid skips 2.
        const double* s = c.sample.spectrum().data() + (c.start - c.sample.range().start) / 10;
        const double* t = c.standard.spectrum().data() + (c.start - c.standard.range().start) / 10;
        double out[4] = {};
        ASSERT_EQ(VeltoSDK_CalculateEquation(1, 4, 3, c.start, c.end, t, s, nullptr, out), VELTO_RET_OK);
        const velto::Difference d = velto::color_difference(c.sample, c.standard, velto::Equation::de00,
                                                            velto::Observer::ten_degree, velto::Illuminant::d65);
        EXPECT_EQ(d.total, out[0]);
        // The hue term is checked as well as the total because CIEDE2000 gives the same total when
        // the two colours change places. Its sign shows which reading was taken as the sample.
        EXPECT_EQ(*d.hue, out[3]);
    }
}

// The CIELAB components of a difference, worked by hand: dH* is positive
// where the sample's hue angle lies counter-clockwise of the standard's,
// and zero for a change of chroma alone (a neutral standard among them).
TEST(CielabDifference, TheComponentsAndTheSignOfTheHueChange) {
    struct Case {
        const char* what;
        std::array<double, 3> sample, standard;
        double dl, da, db, dc, dh;
    };
    // Worked from dH*^2 = da*^2 + db*^2 - dC*^2. In the first row both chromas are 20, so dC* is 0
    // and dH* is sqrt(400 + 400). In the third both are sqrt(25 + 144) = 13, and dH* is 10. For
    // chroma alone, 27^2 + 36^2 = 45^2 leaves a hue change of zero.
    const Case cases[] = {
        {"hue 0 to 90 degrees", {60, 0, 20}, {50, 20, 0}, 10, -20, 20, 0, std::sqrt(800.0)},
        {"hue 90 to 0 degrees", {50, 20, 0}, {50, 0, 20}, 0, 20, -20, 0, -std::sqrt(800.0)},
        {"hue 67 to 113 degrees", {40, -5, 12}, {42, 5, 12}, -2, -10, 0, 0, 10},
        {"hue 113 to 67 degrees", {42, 5, 12}, {40, -5, 12}, 2, 10, 0, 0, -10},
        {"chroma alone", {50, 30, 40}, {50, 3, 4}, 0, 27, 36, 45, 0},
        {"from a neutral standard", {55, 3, 4}, {50, 0, 0}, 5, 3, 4, 5, 0},
        {"the same colour", {50, 3, 4}, {50, 3, 4}, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const velto::CielabDifference d = velto::cielab_difference(c.sample, c.standard);
        EXPECT_NEAR(d.dl, c.dl, 1e-12);
        EXPECT_NEAR(d.da, c.da, 1e-12);
        EXPECT_NEAR(d.db, c.db, 1e-12);
        EXPECT_NEAR(d.dc, c.dc, 1e-12);
        // This tolerance is strict where dH* is zero: a leftover of 1e-15 under a square root
        // would come out as about 3e-8 and fail, and so would a NaN from a slightly negative one.
        EXPECT_NEAR(d.dh, c.dh, 1e-12);
    }
}

// On colours the engine computed: dL*^2 + dC*^2 + dH*^2 and dL*^2 + da*^2
// + db*^2 are both the library's dE*ab squared, and the Color form gives
// what the L*a*b* values give.
TEST(CielabDifference, TheComponentsMakeUpTheEnginesDeltaEab) {
    const velto::Range range{360, 740, 10};
    const velto::Measurement standard(Curve(range, 40.0, 0.5), range);
    // The slopes lie on both sides of the standard's 0.5, so the samples are tilted against it in
    // either direction.
    for (const double slope : {-0.8, 0.0, 0.3, 1.5}) {
        SCOPED_TRACE(slope);
        const velto::Measurement sample(Curve(range, 43.0, slope), range);
        const auto lab = [](const velto::Measurement& m) {
            return m.color(velto::ColorSpace::lab, velto::Observer::ten_degree, velto::Illuminant::d65);
        };
        const velto::CielabDifference d = velto::cielab_difference(lab(sample), lab(standard));
        const double de = velto::color_difference(sample, standard, velto::Equation::de_ab,
                                                  velto::Observer::ten_degree, velto::Illuminant::d65)
                              .total;
        // A small tolerance is needed here, since the sum is put together again from separately
        // rounded components while the engine gives its total directly.
        EXPECT_NEAR(std::sqrt(d.dl * d.dl + d.dc * d.dc + d.dh * d.dh), de, 1e-9);
        EXPECT_NEAR(std::sqrt(d.dl * d.dl + d.da * d.da + d.db * d.db), de, 1e-9);
        EXPECT_EQ(d.dl, lab(sample)[0] - lab(standard)[0]);
        const velto::CielabDifference v = velto::cielab_difference(lab(sample).values, lab(standard).values);
        // Gathering the components in arrays lets one exact comparison cover all five; the two
        // overloads must agree bit for bit.
        const std::array<double, 5> fromColors{d.dl, d.da, d.db, d.dc, d.dh};
        const std::array<double, 5> fromValues{v.dl, v.da, v.db, v.dc, v.dh};
        EXPECT_EQ(fromColors, fromValues);
    }
}

// A value that is not finite, in either colour, and a colour of another
// space are refused, naming what is wrong.
TEST(CielabDifference, NoFiniteLabNoComponents) {
    const std::array<double, 3> lab{50, 3, 4};
    for (const double bad : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        // Three bad values in three places, each once in the sample and once in the standard, make
        // 18 refusals. The rest of each colour stays valid, so the bad value is the one reason to
        // throw.
        for (std::size_t i = 0; i < 3; ++i) {
            std::array<double, 3> wrong = lab;
            wrong[i] = bad;
            EXPECT_THROW((void)velto::cielab_difference(wrong, lab), std::invalid_argument);
            EXPECT_THROW((void)velto::cielab_difference(lab, wrong), std::invalid_argument);
        }
    }
    // Written as try and catch, not EXPECT_THROW, because the message is read too: the NaN is in
    // the second argument, so the text has to speak of the standard. ADD_FAILURE does not throw
    // here, so reaching it cannot be mistaken for the refusal.
    try {
        (void)velto::cielab_difference(lab, {lab[0], std::nan(""), lab[2]});
        ADD_FAILURE() << "a NaN was taken";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("standard's"), std::string::npos) << e.what();
    }
    // Nearly the same colour as lab, with chroma 5 and hue about 53 degrees from a* 3 and b* 4.
    // Its values are finite, so the colour space alone is the ground for refusing it.
    const velto::Color lch{velto::ColorSpace::lch, {50, 5, 53}};
    const velto::Color lab_color{velto::ColorSpace::lab, lab};
    EXPECT_THROW((void)velto::cielab_difference(lch, lab_color), std::invalid_argument);
    EXPECT_THROW((void)velto::cielab_difference(lab_color, lch), std::invalid_argument);
    EXPECT_EQ(velto::cielab_difference(lab_color, lab_color).dl, 0.0);
}

// Names of the codes, both ways: every named value, any case, and nothing
// for a value or text without a name.
// A spectrum holding NaN or an infinity in its first, a middle or its last
// value makes no Measurement and no colour: std::invalid_argument names
// the first such value by its index.
TEST(Measurement, AValueThatIsNotFiniteIsRefusedByItsIndex) {
    const velto::Range range{400, 700, 10};
    const double refused[] = {std::nan(""), HUGE_VAL, -HUGE_VAL};
    // The first, middle and last index of the 31 values that this grid holds.
    for (const std::size_t at : {std::size_t{0}, std::size_t{15}, std::size_t{30}}) {
        for (const double value : refused) {
            std::vector<double> spectrum = Curve(range, 40.0, 0.5);
            spectrum[at] = value;
            if (at != 30) spectrum[30] = value;  // only the first is named
            // The word before and the space after make the match exact: "value 0 " is not found in
            // "value 30 ", which a search for the bare digit would accept.
            const std::string index = "value " + std::to_string(at) + " ";
            try {
                velto::Measurement m(spectrum, range);
                ADD_FAILURE() << "a Measurement holds " << value << " at " << at;
            } catch (const std::invalid_argument& e) {
                EXPECT_NE(std::string(e.what()).find(index), std::string::npos) << e.what();
            }
            // The free function takes the raw spectrum without a Measurement made by the caller,
            // so its refusal is checked on its own.
            try {
                (void)velto::color(spectrum, range, velto::ColorSpace::lab, velto::Observer::ten_degree,
                                   velto::Illuminant::d65);
                ADD_FAILURE() << "a colour of " << value << " at " << at;
            } catch (const std::invalid_argument& e) {
                EXPECT_NE(std::string(e.what()).find(index), std::string::npos) << e.what();
            }
        }
    }
}

TEST(Names, EveryCodeReadsBackFromItsName) {
    // Generic over the enumeration: decltype(value) tells from_string which set of names to
    // search. The loop variable is a plain copy, because a const one would make that type const as
    // well.
    const auto roundTrip = [](auto values) {
        for (auto value : values) {
            const std::string_view name = velto::to_string(value);
            EXPECT_FALSE(name.empty()) << static_cast<int>(value);
            // from_string returns an optional, and an empty one equals no value, so a name that is
            // not recognised fails here as surely as one that reads back as another code.
            EXPECT_EQ(velto::from_string<decltype(value)>(name), value) << name;
        }
    };
    roundTrip(velto::all_of<velto::Observer>());
    roundTrip(velto::all_of<velto::Illuminant>());
    roundTrip(velto::all_of<velto::ColorSpace>());
    roundTrip(velto::all_of<velto::Equation>());
    roundTrip(velto::all_of<velto::Specular>());
    roundTrip(velto::all_of<velto::CalibrationStatus>());
    roundTrip(velto::all_of<velto::errc>());
    EXPECT_EQ(velto::all_of<velto::Illuminant>().size(), 23u);
    EXPECT_EQ(velto::from_string<velto::Illuminant>("d65"), velto::Illuminant::d65);
    EXPECT_EQ(velto::from_string<velto::ColorSpace>("huNTerlab"), velto::ColorSpace::hunter_lab);
    EXPECT_EQ(velto::from_string<velto::Equation>("DE00"), velto::Equation::de00);
    EXPECT_EQ(velto::from_string<velto::Observer>("10"), velto::Observer::ten_degree);
    // The beginning of a name is not enough: "D6" must not be taken for D65.
    EXPECT_EQ(velto::from_string<velto::Illuminant>("D6"), std::nullopt);
    EXPECT_EQ(velto::from_string<velto::Illuminant>(""), std::nullopt);
    // A number without a name gives empty text and no exception, so callers can test for it with
    // empty().
    EXPECT_EQ(velto::to_string(static_cast<velto::Illuminant>(14)), "");
    EXPECT_EQ(velto::to_string(velto::Illuminant::led_rgb1), "LED-RGB1");
    EXPECT_EQ(velto::to_string(velto::ColorSpace::lch), "LCh");
}

// A grid counts its wavelengths; an empty one (the default, the grid of no
// instrument or of a moved-from one) counts none.
TEST(Range, AnEmptyGridCountsNothing) {
    velto::Instrument moved = velto::simulate("Halvo_1");
    // The move leaves the first instrument without a device. Its range() is asked for below on
    // purpose, and must report an empty grid while the new owner reports the full one.
    const velto::Instrument taker = std::move(moved);
    struct Case {
        const char* what;
        velto::Range range;
        int count;
    };
    // The count is (end - start) / step + 1: 380 / 10 + 1 = 39, and 1 where start and end are the
    // same. An end below the start and a step of zero both have to give 0, the latter without
    // dividing by it.
    const Case cases[] = {
        {"the default", velto::Range{}, 0},
        {"no instrument", velto::Instrument().range(), 0},
        {"a moved-from instrument", moved.range(), 0},
        {"the instrument moved to", taker.range(), 39},
        {"360 to 740 nm", {360, 740, 10}, 39},
        {"one wavelength", {500, 500, 10}, 1},
        {"an end below the start", {500, 490, 10}, 0},
        {"no step", {360, 740, 0}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.range.count(), c.count);
    }
    // Thirty-nine values would fit 360 to 740 in steps of 10, but the step is left out here. It
    // must not be assumed, so the constructor refuses the pair.
    EXPECT_THROW(velto::Measurement(std::vector<double>(39, 1.0), {360, 740}), std::invalid_argument);
}

// The colours and differences of a data type other than the first: the
// engine's over that type's spectra (Brask's SCE, Pavor's UV types).
TEST(DataTypes, ColoursAndDifferencesTakeTheirDataType) {
    struct Case {
        const char* model;
        velto::DataType type;
    };
    const Case cases[] = {
        {"Brask", velto::DataType::sce},
        {"Pavor_1", velto::DataType::uv_full_sci},
        {"Pavor_1", velto::DataType::uv_cut_sci},
        {"Pavor_2", velto::DataType::uv_adjusted_sci},
        {"Nerro_2", velto::DataType::uv_cut_sce},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " " + std::string(velto::to_string(c.type)));
        velto::Instrument instrument = velto::simulate(c.model);
        // Calibration comes before the readings, since measure() refuses an instrument that is not
        // calibrated.
        instrument.calibrate();
        // The wanted types depend on the settings, so both specular components and the adjusted UV
        // mode are switched on before measuring, each where the model lists it among its
        // capabilities.
        if (instrument.capabilities().specular.count(velto::Specular::sci_and_sce) != 0)
            instrument.set_specular(velto::Specular::sci_and_sce);
        if (instrument.capabilities().uv.count(velto::Uv::adjusted) != 0) instrument.set_uv(velto::Uv::adjusted);
        // With varying output the two readings differ. Two equal readings would give a difference
        // of zero for every type and could not show which spectra were used.
        instrument.simulator().set_output_mode(velto::OutputMode::varying, true);
        const velto::Measurement standard = instrument.measure();
        const velto::Measurement sample = instrument.measure();
        ASSERT_TRUE(sample.has(c.type));
        ASSERT_TRUE(standard.has(c.type));
        const velto::Range r = sample.range();
        // A reference into the reading, not a copy, so it is good for as long as sample lives.
        const std::vector<double>& spectrum = sample.spectrum(c.type);
        // Another type of the reading, whose spectrum differs.
        const std::vector<velto::DataType> types = sample.types();
        // Finds a second type to compare against. The two ASSERTs that follow keep the end
        // iterator from being dereferenced and make sure that the spectra differ, without which a
        // wrapper that ignored the type could still pass.
        const auto other = std::find_if(types.begin(), types.end(), [&](velto::DataType t) { return t != c.type; });
        ASSERT_NE(other, types.end());
        ASSERT_NE(spectrum, sample.spectrum(*other));

        double lab[3] = {};
        ASSERT_EQ(VeltoSDK_CalculateColor(VELTO_OBSERVER_10_DEGREE, VELTO_ILLUMINANT_D65, VELTO_COLOR_SPACE_LAB, r.start,
                                          r.end, spectrum.data(), lab),
                  VELTO_RET_OK);
        const velto::Color color =
            sample.color(velto::ColorSpace::lab, velto::Observer::ten_degree, velto::Illuminant::d65, c.type);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(color[i], lab[i]) << i;

        double terms[4] = {};
        ASSERT_EQ(VeltoSDK_CalculateEquation(VELTO_OBSERVER_10_DEGREE, VELTO_ILLUMINANT_D65, VELTO_EQUATION_DE00,
                                             r.start, r.end, standard.spectrum(c.type).data(), spectrum.data(), nullptr,
                                             terms),
                  VELTO_RET_OK);
        // The data type stands where the earlier tests pass the factors; a separate overload takes
        // it.
        const velto::Difference d = velto::color_difference(sample, standard, velto::Equation::de00,
                                                            velto::Observer::ten_degree, velto::Illuminant::d65, c.type);
        EXPECT_EQ(d.total, terms[0]);
        EXPECT_EQ(d.lightness, terms[1]);
        // The counterpart of the equality above: asking for the other type must change the total,
        // which shows that the argument really selects the spectra.
        EXPECT_NE(velto::color_difference(sample, standard, velto::Equation::de00, velto::Observer::ten_degree,
                                          velto::Illuminant::d65, *other)
                      .total,
                  d.total);
        if (sample.has(velto::DataType::sci)) {
            // Without a type: the first spectrum's.
            const velto::Difference first = velto::color_difference(sample, standard, velto::Equation::de00,
                                                                    velto::Observer::ten_degree, velto::Illuminant::d65);
            // The fully written call, with type and empty factors, must give the same total as the
            // short one, so the defaults of the short form are pinned down here.
            EXPECT_EQ(first.total, velto::color_difference(sample, standard, velto::Equation::de00,
                                                           velto::Observer::ten_degree, velto::Illuminant::d65,
                                                           velto::DataType::sci, std::nullopt)
                                       .total);
            EXPECT_EQ(sample.color(velto::ColorSpace::lab, velto::Observer::ten_degree, velto::Illuminant::d65).values,
                      sample.color(velto::ColorSpace::lab, velto::Observer::ten_degree, velto::Illuminant::d65,
                                   velto::DataType::sci)
                          .values);
        }
    }
    // A type one of the two lacks: no data.
    const velto::Measurement made(std::vector<double>(39, 50.0), {360, 740, 10});
    // A reading made from a plain spectrum holds sci alone, so asking for sce must end in the
    // library's own Error with the code no_data, not in a difference of some other spectrum.
    try {
        (void)velto::color_difference(made, made, velto::Equation::de00, velto::Observer::ten_degree,
                                      velto::Illuminant::d65, velto::DataType::sce);
        ADD_FAILURE() << "no throw";
    } catch (const velto::Error& e) {
        EXPECT_EQ(e.value(), velto::errc::no_data);
    }
}

TEST(Library, VersionIsTheCFunctions) {
    VeltoVersion c{};
    ASSERT_EQ(VeltoSDK_GetSDKVersion(&c), VELTO_RET_OK);
    const velto::Version v = velto::version();
    EXPECT_EQ(v.major, c.major);
    EXPECT_EQ(v.minor, c.minor);
    EXPECT_EQ(v.free, c.free);
    // The major number is fixed here as well, so a new major version needs this line changed with
    // it.
    EXPECT_EQ(v.major, 2);
}

}  // namespace
