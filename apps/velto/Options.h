// The options that several subcommands share, by the names of velto.hpp:
// the colour condition (observer, illuminant, space), the equation, the
// differences' setup and the plot's range. The model they set is
// ColorModel.h's.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <velto/velto.hpp>

#include "ColorModel.h"
#include "Differences.h"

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

// --observer, --illuminant and --space set the readings' colour condition.
using ColorOptions = ColorCondition;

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


// A validator for a number of at least `lowest`, saying so in plain
// numbers (the parser puts the option's name before it: "--count: takes 1
// or more, not 0").
CLI::Validator AtLeast(double lowest);

// -o of a stream of readings: "-" is standard output, as without -o (the
// value becomes "").
CLI::Validator DashIsStandardOutput();
// An option of a file that is no stream: "-" (standard output) refused in
// words, `file` saying what it is ("an SVG file").
CLI::Validator NoStandardOutput(const std::string& file);


}  // namespace velto::cli
