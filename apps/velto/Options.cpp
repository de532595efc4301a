/*
 * Registers command-line options on a CLI11 app and later turns the difference options into a
 * DifferenceSetup. The Add functions bind options to the caller's variables by reference, so those
 * variables must stay in place until the parse is over. A text is judged by itself while the
 * parser runs, through a ValidationError or a validator's message. Whether --equation, --cmc and
 * --factors fit together shows only after the parse, so SetupOf is called then and raises
 * UsageError.
 */
#include "Options.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <CLI/CLI.hpp>

#include "Errors.h"
#include "Numbers.h"
#include "Output.h"
#include "Plot.h"

namespace velto::cli {

namespace {

// The values of E an option takes, and their names for its help.
template <class E>
std::string NameList(const std::vector<E>& values) {
    std::string list;
    for (E v : values) {
        if (!list.empty()) list += ", ";
        list += std::string(velto::to_string(v));
    }
    return list;
}

// An option that takes E by name, in any case; '_' stands for '-' (the
// header's VELTO_ILLUMINANT_LED_B1 is LED-B1).
template <class E>
CLI::Option* AddNamed(CLI::App& app, const std::string& flag, E& value, const std::vector<E>& accepted,
                      const std::string& what) {
    // Built once and captured by value below, as are the flag and the accepted values: the
    // callback runs during the parse, when this function's arguments are gone. Only the target
    // value is captured by reference.
    const std::string list = NameList(accepted);
    auto* option = app.add_option_function<std::string>(
        flag,
        [&value, accepted, list, flag](const std::string& text) {
            std::string name = text;
            std::replace(name.begin(), name.end(), '_', '-');
            // The lookup uses the copy with '-' ("LED_B1" becomes "LED-B1"), while the refusal
            // quotes the text as it was typed.
            const auto v = velto::from_string<E>(name);
            // Being a name the library knows is not enough: a value that the accepted list leaves
            // out is refused too, as none is for --illuminant.
            if (!v || std::find(accepted.begin(), accepted.end(), *v) == accepted.end())
                throw CLI::ValidationError(flag, "\"" + text + "\" is not one of " + list);
            value = *v;
        },
        what + ": " + list + " (default " + std::string(velto::to_string(value)) + ")");
    // A general placeholder for the help; a caller may replace it through the returned option, as
    // --observer does with "2|10".
    option->type_name("NAME");
    return option;
}

// The illuminants the host engine computes (not none).
std::vector<velto::Illuminant> ComputableIlluminants() {
    // Taken from the library's own list, so that the help and the check follow it without a second
    // list here.
    std::vector<velto::Illuminant> all = velto::all_of<velto::Illuminant>();
    all.erase(std::remove(all.begin(), all.end(), velto::Illuminant::none), all.end());
    return all;
}

}  // namespace

void AddColorOptions(CLI::App& app, ColorOptions& options, bool with_space) {
    // The help shows the value held at this moment as the default, so the options must have their
    // defaults before they are registered.
    AddNamed(app, "--observer", options.observer, velto::all_of<velto::Observer>(), "the observer in degrees")
        ->type_name("2|10");
    AddNamed(app, "--illuminant", options.illuminant, ComputableIlluminants(), "the illuminant");
    if (with_space) AddNamed(app, "--space", options.space, velto::all_of<velto::ColorSpace>(), "the colour space");
}

CLI::Option* AddEquationOption(CLI::App& app, velto::Equation& equation) {
    return AddNamed(app, "--equation", equation, velto::all_of<velto::Equation>(), "the colour-difference equation");
}

namespace {

// "2:1" or "1:1:1": count positive numbers separated by ':'.
template <std::size_t N>
std::optional<std::array<double, N>> ParseFactors(const std::string& text) {
    std::array<double, N> values{};
    std::size_t from = 0;
    for (std::size_t i = 0; i < N; ++i) {
        // The last field runs to the end of the text, so surplus parts stay in it and fail as a
        // number. With N = 2, "2:1" gives "2" and "1"; "2:1:1" gives "2" and "1:1", refused; "2"
        // has no ':' and is refused at once.
        const std::size_t to = i + 1 < N ? text.find(':', from) : text.size();
        if (to == std::string::npos) return std::nullopt;
        double v = 0;
        if (!ParseDouble(std::string_view(text).substr(from, to - from), v) || !(v > 0) || !std::isfinite(v))
            return std::nullopt;
        values[i] = v;
        from = to + 1;
    }
    return values;
}

}  // namespace

CLI::Validator AtLeast(double lowest) {
    std::string plain;
    // Fixed decimals always bring a point, where the stripping of zeros stops: 10 becomes
    // "10.0000", then "10.", then "10", and keeps its own zero.
    AppendFixed(plain, lowest, 4);
    while (plain.back() == '0') plain.pop_back();
    if (plain.back() == '.') plain.pop_back();
    return CLI::Validator(
        [lowest, plain](std::string& text) -> std::string {
            double v = 0;
            if (!ParseDouble(text, v) || !std::isfinite(v)) return "takes a number, not " + text;
            // The bound itself passes: AtLeast(0) takes 0 and refuses -0.5.
            if (v < lowest) return "takes " + plain + " or more, not " + text;
            return {};
        },
        plain + " or more");
}

CLI::Validator DashIsStandardOutput() {
    // This validator changes the text, so it has to be attached with transform(): CLI11's check()
    // runs a validator on a copy and would drop the change.
    return CLI::Validator(
        [](std::string& text) -> std::string {
            if (text == kStandardOutput) text.clear();
            return {};
        },
        "- for standard output");
}

CLI::Validator NoStandardOutput(const std::string& file) {
    return CLI::Validator(
        [file](std::string& text) -> std::string {
            // An empty result is how a validator accepts; any other text is the refusal shown to
            // the user.
            if (text != kStandardOutput) return {};
            return "- would be standard output, which takes the readings only: this is " + file +
                   " of its own; give a file";
        },
        "not -");
}

std::vector<CLI::Option*> AddDifferenceOptions(CLI::App& app, DifferenceOptions& o) {
    // Kept so that SetupOf can ask whether --equation was typed. The app owns the option, so it
    // must still exist when SetupOf runs.
    o.equationOption = AddEquationOption(app, o.equation);
    app.add_option_function<std::string>(
           "--cmc",
           [&o](const std::string& text) {
               o.cmc = ParseFactors<2>(text);
               if (!o.cmc) throw CLI::ValidationError("--cmc", "takes l:c, two positive numbers (2:1, 1:1), not " + text);
           },
           "CMC(l:c) with these factors: 2:1 (paint, textiles) or 1:1 (the default of --equation CMC); chooses the "
           "CMC equation")
        ->type_name("L:C");
    app.add_option_function<std::string>(
           "--factors",
           [&o](const std::string& text) {
               o.factors = ParseFactors<3>(text);
               if (!o.factors)
                   throw CLI::ValidationError("--factors", "takes kL:kC:kH, three positive numbers (2:1:1), not " + text);
           },
           "the parametric factors kL:kC:kH of dE94, dE00 and dE94GM (defaults: dE94 and dE00 1:1:1, dE94GM 2:1:1; the "
           "files and the report state the factors used): each divides its term, so "
           "2:1:1 halves the weight of lightness as textiles use it; dE94's chroma and hue weights keep the "
           "graphic-arts constants K1 0.045 and K2 0.015 (textiles' K1 0.048 and K2 0.014 are not offered)")
        ->type_name("KL:KC:KH");
    std::vector<CLI::Option*> tolerances;
    const struct {
        const char* flag;
        std::optional<double>* value;
        const char* what;
    } rows[] = {
        {"--tolerance", &o.tolerance, "PASS or FAIL on the total difference; exit status 1 on a FAIL"},
        {"--tolerance-l", &o.toleranceL, "the largest lightness term (its magnitude) that passes"},
        {"--tolerance-c", &o.toleranceC, "the largest chroma term that passes"},
        {"--tolerance-h", &o.toleranceH, "the largest hue term that passes"},
    };
    // Each option writes straight into its optional in `o`, which stays empty when the option is
    // not given; the table itself is needed only during this loop.
    for (const auto& row : rows)
        tolerances.push_back(
            app.add_option(row.flag, *row.value, row.what)->check(AtLeast(0))->type_name("X"));
    return tolerances;
}

DifferenceSetup SetupOf(const DifferenceOptions& o, const ColorOptions& color) {
    DifferenceSetup s;
    s.equation = o.equation;
    s.observer = color.observer;
    s.illuminant = color.illuminant;
    // Settled before --factors, whose check needs the final equation: --cmc 2:1 with --factors
    // 1:1:1 is refused because the equation is CMC by then.
    if (o.cmc) {
        // The count tells a typed equation from the default: --cmc 2:1 alone turns the default
        // dE00 into CMC, but --equation dE00 --cmc 2:1 is a contradiction.
        if (o.equationOption != nullptr && o.equationOption->count() > 0 && o.equation != velto::Equation::cmc)
            throw UsageError("--cmc is the CMC equation's factors; --equation " +
                             std::string(velto::to_string(o.equation)) + " says another equation");
        s.equation = velto::Equation::cmc;
        // (The third factor is unused by CMC, yet must be positive.)
        s.factors = velto::Factors{(*o.cmc)[0], (*o.cmc)[1], 1.0};
    }
    if (o.factors) {
        const velto::Equation e = s.equation;
        if (e != velto::Equation::de94 && e != velto::Equation::de00 && e != velto::Equation::de94_gm)
            throw UsageError("--factors are dE94's, dE00's and dE94GM's; " + std::string(velto::to_string(e)) +
                             (e == velto::Equation::cmc ? " takes --cmc L:C" : " takes none"));
        s.factors = velto::Factors{(*o.factors)[0], (*o.factors)[1], (*o.factors)[2]};
    }
    // The library's own defaults where none are given, passed to it as they
    // are, so that the files and the report state the factors each
    // difference was computed with.
    if (!s.factors) s.factors = velto::default_factors(s.equation);
    s.tolerances = {o.tolerance, o.toleranceL, o.toleranceC, o.toleranceH};
    // Last, so that it sees the final equation, factors and tolerances together.
    CheckSetup(s);
    return s;
}

void AddPlotRangeOption(CLI::App& app, std::optional<std::pair<double, double>>& range) {
    app.add_option_function<std::string>(
           "--y",
           [&range](const std::string& text) {
               // The range stays empty without --y, which leaves the axis at its default.
               range = ParseRange(text);
               if (!range)
                   throw CLI::ValidationError("--y", "\"" + text + "\" is not LOW:HIGH in percent with LOW below HIGH, "
                                                     "both from -1000000 to 1000000 and at least 0.01 apart, "
                                                     "for example 0:100");
           },
           "the plot's reflectance axis in percent (default 0 to the data's maximum)")
        ->type_name("LOW:HIGH");
}

}  // namespace velto::cli
