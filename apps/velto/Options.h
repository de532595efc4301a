// The options that several subcommands share, by the names of velto.hpp:
// the colour condition (observer, illuminant, space), the equation, and
// the names of the colour values in files.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <velto/velto.hpp>

#include "Differences.h"
#include "Reading.h"

namespace CLI {
class App;
class Option;
class Validator;
}

namespace velto::cli {

// What every subcommand that connects takes (options of velto itself).
struct GlobalOptions {
    std::string state;   // --state DIR
    bool reset = false;  // --reset: erases a simulated model's saved state
    bool yes = false;    // --yes: no question before --reset's erasure
    // --output-mode and --variation: a simulated instrument's readings (kept
    // in its state; none given: the state's, at first varying).
    std::optional<velto::OutputMode> output;
    bool variation = false;
};

struct ColorOptions {
    velto::Observer observer = velto::Observer::ten_degree;
    velto::Illuminant illuminant = velto::Illuminant::d65;
    velto::ColorSpace space = velto::ColorSpace::lab;
};

// --observer and --illuminant (D65 and 10 degrees by default, the usual
// condition of QC); --space too where with_space.
void AddColorOptions(CLI::App& app, ColorOptions& options, bool with_space);
// --equation (dE00 by default).
CLI::Option* AddEquationOption(CLI::App& app, velto::Equation& equation);
// --y LOW:HIGH, the reflectance axis of a plot (percent).
void AddPlotRangeOption(CLI::App& app, std::optional<std::pair<double, double>>& range);

// How differences are computed and judged: --equation, --cmc L:C,
// --factors KL:KC:KH, --tolerance and --tolerance-l/-c/-h.
struct DifferenceOptions {
    velto::Equation equation = velto::Equation::de00;
    std::optional<std::array<double, 2>> cmc;      // l, c
    std::optional<std::array<double, 3>> factors;  // kL, kC, kH
    std::optional<double> tolerance, toleranceL, toleranceC, toleranceH;
    CLI::Option* equationOption = nullptr;
};
// Adds them; gives back the tolerance options (measure makes them need
// --reference).
std::vector<CLI::Option*> AddDifferenceOptions(CLI::App& app, DifferenceOptions& options);
// The setup they make under the colour condition: --cmc chooses CMC,
// --factors fits dE94, dE00 and dE94GM only (UsageError otherwise).
DifferenceSetup SetupOf(const DifferenceOptions& options, const ColorOptions& color);
// What a file's header says of it: the equation with its factors, the
// condition and the tolerances, against the standard of that name and file.
ReferenceInfo ReferenceOf(const DifferenceSetup& setup, const std::string& name, const std::string& file);

// A series of the instrument's readings under the colour condition, for
// the writers (velto's version as originator, created now).
Series NewSeries(const std::string& port, const velto::Info& info, const ColorOptions& color);
// A reading's XYZ, L*a*b* and colour in the condition's space: the
// library's of its spectrum.
void ComputeColors(Reading& r, const ColorOptions& color);

// A validator for a number of at least `lowest`, saying so in plain
// numbers ("-n takes 1 or more").
CLI::Validator AtLeast(double lowest, const std::string& option);

// The three colour values' names in files and on the terminal: L*, a*, b*;
// L*, C*, h; L, a, b (Hunter); Y, x, y; X, Y, Z.
std::array<std::string, 3> ComponentNames(velto::ColorSpace space);

// The terms of a difference that its equation gives, by name: "dL", "dC",
// "dH" (CMC, dE94, dE00, dE94GM), "dL", "dRG", "dYB" (FMC2), none (dE76,
// dEHunter, DIN99o).
std::vector<std::pair<std::string, double>> DifferenceTerms(const velto::Difference& d);
// "dE00 0.1234  dL 0.0100  dC -0.0200  dH 0.0030"
std::string DifferenceText(velto::Equation equation, const velto::Difference& d);

// "D65, 10-degree observer"
std::string ConditionText(velto::Observer observer, velto::Illuminant illuminant);

}  // namespace velto::cli
