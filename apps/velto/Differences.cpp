/*
 * Compares samples with standards, judges the differences against the tolerances, and writes the
 * results as text and totals. Single pairs and whole files reach the library by different calls
 * but meet in Judge, which fills a Check from the library's difference and both L*a*b*. Judge
 * takes one list of limits from LimitsOf for both the verdict and the OverText wording, so the two
 * agree. AppendCheckText and Summarize work on Checks already filled. None of the comparing
 * functions calls CheckSetup, so it has to run before them.
 */
#include "Differences.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "Errors.h"
#include "Numbers.h"

namespace velto::cli {

// The position is the meaning: Judge fills Check::cielab in this order, and Descriptor and
// AppendCheckText index by it. A reordering here has to be made in all of them.
const std::array<const char*, 5> kCielabLabels = {"dL*", "da*", "db*", "dC*", "dH*"};
const std::array<const char*, 5> kCielabFields = {"DL", "DA", "DB", "DC", "DH"};

// The tables are static, so the returned reference stays valid and a series builds no strings per
// reading. Their order has to match the array of three values in Judge, which also caps a table at
// three entries.
const std::vector<TermName>& WeightedTerms(velto::Equation equation) {
    // The labels say what the library divides each difference by.
    static const std::vector<TermName> kCmc = {{"dL*/lSL", "CMC_L"}, {"dC*/cSC", "CMC_C"}, {"dH*/SH", "CMC_H"}};
    static const std::vector<TermName> kDe94 = {{"dL*/kL", "DE94_L"}, {"dC*/kCSC", "DE94_C"}, {"dH*/kHSH", "DE94_H"}};
    static const std::vector<TermName> kDe94Gm = {
        {"dL*/kL", "DE94GM_L"}, {"dC*/kCSC", "DE94GM_C"}, {"dH*/kHSH", "DE94GM_H"}};
    static const std::vector<TermName> kDe00 = {{"dL'/kLSL", "DE00_L"}, {"dC'/kCSC", "DE00_C"}, {"dH'/kHSH", "DE00_H"}};
    static const std::vector<TermName> kFmc2 = {{"dL", "FMC2_L"}, {"dRG", "FMC2_RG"}, {"dYB", "FMC2_YB"}};
    static const std::vector<TermName> kNone;
    switch (equation) {
    case velto::Equation::cmc: return kCmc;
    case velto::Equation::de94: return kDe94;
    case velto::Equation::de94_gm: return kDe94Gm;
    case velto::Equation::de00: return kDe00;
    case velto::Equation::fmc2: return kFmc2;
    // An empty table makes Judge leave Check::terms empty, so the text goes straight from the
    // total to the CIELAB differences.
    default: return kNone;
    }
}

// Upper-cases the name and puts "DE_" before it unless it already starts with "DE": "dE00" gives
// "DE00", "CMC" gives "DE_CMC".
std::string TotalField(std::string_view equation) {
    std::string field(equation);
    // Plain ASCII arithmetic, so the field name does not depend on the locale; other characters
    // pass unchanged.
    for (char& c : field) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
    if (field.rfind("DE", 0) != 0) field = "DE_" + field;
    return field;
}

std::string Descriptor(std::size_t term, double value) {
    static const char* const kWords[4][2] = {
        {"lighter", "darker"}, {"redder", "greener"}, {"yellower", "bluer"}, {"more chromatic", "less chromatic"}};
    // Term 4 is dH*, which has no word. The threshold is half a unit of the fourth decimal:
    // 0.00004 would show as 0.0000, and "lighter" beside it would mislead.
    if (term >= 4 || std::fabs(value) < 0.5e-4) return {};
    return kWords[term][value > 0 ? 0 : 1];
}

namespace {

// The equations whose terms are lightness, chroma and hue.
bool HasLchTerms(velto::Equation e) {
    return e == velto::Equation::de_ab || e == velto::Equation::cmc || e == velto::Equation::de94 ||
           e == velto::Equation::de00 || e == velto::Equation::de94_gm;
}

// The values must start at `start` and lie 10 nm apart up to and including `end`; 400 to 700 takes
// 31 of them.
std::array<double, 3> LabOf(const std::vector<double>& values, int start, int end, const DifferenceSetup& s) {
    return velto::color(values, {start, end, 10}, velto::ColorSpace::lab, s.observer, s.illuminant).values;
}

}  // namespace

// Needed because LimitsOf reads a term the equation lacks as 0.0, which would pass a per-term
// tolerance without testing anything. dE76 is accepted although WeightedTerms has no entry for it,
// since LimitsOf takes its terms from the CIELAB differences.
void CheckSetup(const DifferenceSetup& setup) {
    if (setup.tolerances.perTerm() && !HasLchTerms(setup.equation))
        throw UsageError("--tolerance-l, -c and -h need an equation with lightness, chroma and hue terms (dE76, CMC, "
                         "dE94, dE00, dE94GM); " +
                         std::string(velto::to_string(setup.equation)) + " has none");
}

// Both L*a*b* must have been computed under the setup's observer and illuminant, because they are
// used as given while the total is computed from the measurements.
void Compare(const velto::Measurement& sample, const std::array<double, 3>& sampleLab,
             const velto::Measurement& standard, const std::array<double, 3>& standardLab, const DifferenceSetup& setup,
             Check& c) {
    Judge(velto::color_difference(sample, standard, setup.equation, setup.observer, setup.illuminant, setup.factors),
          sampleLab, standardLab, setup, c);
}

void Judge(const velto::Difference& d, const std::array<double, 3>& sampleLab, const std::array<double, 3>& standardLab,
           const DifferenceSetup& setup, Check& c) {
    c.total = d.total;
    const std::vector<TermName>& names = WeightedTerms(setup.equation);
    // An equation with red-green and yellow-blue terms in place of chroma and hue puts them in the
    // second and third slots, where the FMC-2 table has its dRG and dYB.
    const std::optional<double> values[3] = {d.lightness, d.chroma ? d.chroma : d.red_green,
                                             d.hue ? d.hue : d.yellow_blue};
    // (The terms' storage reused: a long series allocates nothing here.)
    c.terms.resize(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) {
        c.terms[i].first = names[i].label;
        c.terms[i].second = values[i].value_or(0.0);
    }

    const velto::CielabDifference lab = velto::cielab_difference(sampleLab, standardLab);
    c.cielab = {lab.dl, lab.da, lab.db, lab.dc, lab.dh};
    c.lab = sampleLab;
    c.standardLab = standardLab;
    // The Check may hold an earlier reading, so text left from a previous FAIL has to go before
    // this one is judged.
    c.over.clear();
    if (setup.tolerances.any()) {
        const std::vector<Limit> limits = LimitsOf(d, lab, setup);
        // A value equal to its limit passes, since over() is a strict comparison.
        c.pass = std::none_of(limits.begin(), limits.end(), [](const Limit& l) { return l.over(); });
        if (!*c.pass) c.over = OverText(limits);
    } else {
        // No tolerance means no verdict, which differs from a PASS: the text then shows neither
        // word and Summarize counts the row on neither side.
        c.pass.reset();
    }
}

std::vector<Limit> LimitsOf(const velto::Difference& d, const velto::CielabDifference& lab, const DifferenceSetup& setup) {
    const Tolerances& tol = setup.tolerances;
    std::vector<Limit> limits;
    if (tol.total) limits.push_back({velto::to_string(setup.equation), d.total, *tol.total});
    if (tol.perTerm()) {
        // dE76's terms are dL*, dC*, dH*; the others' their weighted terms.
        const bool cielab = setup.equation == velto::Equation::de_ab;
        // The terms keep their sign here; the magnitude is taken when the limit is stored, so a
        // lightness term of -0.44 is over a limit of 0.40 just as +0.44 is.
        const double terms[3] = {cielab ? lab.dl : d.lightness.value_or(0.0), cielab ? lab.dc : d.chroma.value_or(0.0),
                                 cielab ? lab.dh : d.hue.value_or(0.0)};
        const std::optional<double> perTerm[3] = {tol.lightness, tol.chroma, tol.hue};
        static constexpr std::string_view kNames[3] = {"lightness", "chroma", "hue"};
        for (int i = 0; i < 3; ++i)
            if (perTerm[i]) limits.push_back({kNames[i], std::fabs(terms[i]), *perTerm[i]});
    }
    return limits;
}

namespace {
// The decimals a limit as typed has (0 to 6).
int DecimalsOf(double v) {
    // Tries more decimals until the scaled value is whole within 1e-6, which absorbs binary
    // rounding. For 0.25 it sees 0.25, 2.5, then 25, and returns 2.
    int d = 0;
    while (d < 6 && std::fabs(v * std::pow(10.0, d) - std::round(v * std::pow(10.0, d))) > 1e-6) ++d;
    return d;
}
}  // namespace

int Tolerances::decimals() const {
    // Four is the floor: a limit of 0.5 still gives 4, while one of 0.00125 gives 5.
    int most = 4;
    for (const std::optional<double>& t : {total, lightness, chroma, hue})
        if (t) most = std::max(most, DecimalsOf(*t));
    return most;
}

std::string OverText(const std::vector<Limit>& limits) {
    std::string text;
    for (const Limit& l : limits) {
        if (!l.over()) continue;
        // The limit's own decimals, then more until the value's text is
        // above the limit's.
        std::string value, limit;
        // For 0.4004 against 0.40, two and three decimals show 0.40 and 0.400 on both sides; four
        // give "0.4004 > 0.4000" and the loop ends.
        for (int decimals = std::max(2, DecimalsOf(l.limit));; ++decimals) {
            value.clear();
            limit.clear();
            AppendFixed(value, l.value, decimals);
            AppendFixed(limit, l.limit, decimals);
            double shown = 0, limitShown = 0;
            // The printed texts are read back and compared, because the numbers themselves are
            // already known to differ. Six decimals end the search even if the texts still look
            // equal.
            if (decimals >= 6 || (ParseDouble(value, shown) && ParseDouble(limit, limitShown) && shown > limitShown)) break;
        }
        if (!text.empty()) text += "; ";
        text += l.name;
        text += ' ';
        text += value;
        text += " > ";
        text += limit;
    }
    return text;
}

Check Compare(const velto::Measurement& sample, const velto::Measurement& standard, const DifferenceSetup& setup) {
    const velto::Range s = sample.range(), t = standard.range();
    // The shared wavelengths: 360 to 750 against 400 to 700 leaves 400 to 700.
    const int start = std::max(s.start, t.start), end = std::min(s.end, t.end);
    // The call is made for the exception it raises, and its result is dropped. The slicing below
    // relies on start not being past end.
    if (start > end) {
        // (The library's message names both ranges.)
        (void)velto::color_difference(sample, standard, setup.equation, setup.observer, setup.illuminant, setup.factors);
    }
    auto part = [start, end](const velto::Measurement& m) {
        const std::vector<double>& v = m.spectrum();
        // An offset in 10 nm steps: a start of 400 in a spectrum from 360 skips four values. The
        // end wavelength is included, hence the extra one in the count below.
        const auto from = v.begin() + (start - m.range().start) / 10;
        return std::vector<double>(from, from + (end - start) / 10 + 1);
    };
    Check c;
    Compare(sample, LabOf(part(sample), start, end, setup), standard, LabOf(part(standard), start, end, setup), setup, c);
    return c;
}

velto::Measurement MeasurementOf(const Reading& r) {
    return velto::Measurement(r.spectrum.values, {r.spectrum.start, r.spectrum.end(), r.spectrum.step});
}

namespace {

// Whether every reading lies on the first one's grid.
bool OneGrid(const std::vector<Reading>& a, const std::vector<Reading>& b) {
    const Spectrum& first = a.front().spectrum;
    auto same = [&first](const Reading& r) {
        return r.spectrum.start == first.start && r.spectrum.step == first.step &&
               r.spectrum.values.size() == first.values.size();
    };
    return std::all_of(a.begin(), a.end(), same) && std::all_of(b.begin(), b.end(), same);
}

// The readings' spectra one after another, each `repeat` times.
std::vector<double> Block(const std::vector<Reading>& readings, std::size_t repeat) {
    // With one standard and three samples of 31 values, a repeat of 3 gives 93 values, so row i of
    // the standards lines up with row i of the samples.
    std::vector<double> block;
    block.reserve(readings.size() * repeat * readings.front().spectrum.values.size());
    for (const Reading& r : readings)
        for (std::size_t k = 0; k < repeat; ++k) block.insert(block.end(), r.spectrum.values.begin(), r.spectrum.values.end());
    return block;
}

}  // namespace

std::vector<Check> CompareRows(const std::vector<Reading>& samples, const std::vector<Reading>& standards,
                               const DifferenceSetup& setup) {
    std::vector<Check> checks;
    checks.reserve(samples.size());
    if (!samples.empty() && !standards.empty() && OneGrid(samples, standards)) {
        // Every row on one grid (a file of one instrument's readings): the
        // whole file in three calls of the library's array functions, the
        // differences and both sides' L*a*b*.
        const Spectrum& grid = samples.front().spectrum;
        const velto::Range range{grid.start, grid.end(), grid.step};
        const std::vector<double> sampleBlock = Block(samples, 1);
        const std::vector<double> standardBlock = Block(standards, standards.size() == 1 ? samples.size() : 1);
        const std::vector<velto::Difference> d =
            velto::color_difference(sampleBlock.data(), standardBlock.data(), samples.size(), range, setup.equation,
                                    setup.observer, setup.illuminant, setup.factors);
        const std::vector<velto::Color> sampleLab =
            velto::color(sampleBlock.data(), samples.size(), range, velto::ColorSpace::lab, setup.observer, setup.illuminant);
        // A single standard was repeated only for the difference call; its L*a*b* is the same for
        // each row, so one is computed and the loop below reads index 0.
        const std::vector<velto::Color> standardLab = velto::color(standardBlock.data(), standards.size() == 1 ? 1 : samples.size(), range,
                                                                   velto::ColorSpace::lab, setup.observer, setup.illuminant);
        checks.resize(samples.size());
        for (std::size_t i = 0; i < samples.size(); ++i)
            Judge(d[i], sampleLab[i].values, standardLab[standards.size() == 1 ? 0 : i].values, setup, checks[i]);
        return checks;
    }
    // A lone standard is converted once, outside the loop. Otherwise standards[i] is paired with
    // samples[i], so the two lists need equal lengths.
    std::optional<velto::Measurement> single;
    if (standards.size() == 1) single.emplace(MeasurementOf(standards.front()));
    for (std::size_t i = 0; i < samples.size(); ++i) {
        const velto::Measurement sample = MeasurementOf(samples[i]);
        checks.push_back(single ? Compare(sample, *single, setup) : Compare(sample, MeasurementOf(standards[i]), setup));
    }
    return checks;
}

std::string CheckText(const std::string& equation, const Check& c, int decimals) {
    std::string text;
    AppendCheckText(text, equation, c, decimals);
    return text;
}

// Appends without clearing, so a caller can put other text in front.
void AppendCheckText(std::string& text, const std::string& equation, const Check& c, int decimals) {
    text += equation;
    text += ' ';
    AppendFixed(text, c.total, decimals);
    for (const auto& [name, value] : c.terms) {
        text += "  ";
        text += name;
        text += ' ';
        AppendFixed(text, value, decimals);
    }
    for (std::size_t i = 0; i < c.cielab.size(); ++i) {
        text += "  ";
        text += kCielabLabels[i];
        text += ' ';
        // The CIELAB differences do not follow `decimals`, which applies to the total and the
        // weighted terms.
        AppendFixed(text, c.cielab[i]);
        const std::string word = Descriptor(i, c.cielab[i]);
        if (!word.empty()) {
            text += " (";
            text += word;
            text += ')';
        }
    }
    // (The verdict last, after the limits a FAIL is over.)
    if (!c.over.empty()) {
        text += "  over: ";
        text += c.over;
    }
    if (c.pass) text += *c.pass ? "  PASS" : "  FAIL";
}

Summary Summarize(const std::vector<Check>& checks) {
    Summary s;
    s.rows = checks.size();
    for (std::size_t i = 0; i < checks.size(); ++i) {
        const Check& c = checks[i];
        // Dividing each total as it is added keeps an empty list at a mean of 0, with no division
        // by zero.
        s.mean += c.total / static_cast<double>(checks.size());
        // The first row always sets the start, and the strict comparison keeps the earliest row
        // when totals tie.
        if (i == 0 || c.total > s.largest) {
            s.largest = c.total;
            s.largestRow = i;
        }
        // Rows judged without tolerances are skipped here, so passed and failed can add up to less
        // than rows.
        if (c.pass) {
            if (*c.pass) ++s.passed;
            else {
                ++s.failed;
                s.failing.push_back(i);
            }
        }
    }
    return s;
}

}  // namespace velto::cli
