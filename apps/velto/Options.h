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

namespace CLI {
class App;
}

namespace velto::cli {

// What every subcommand that connects takes (options of velto itself).
struct GlobalOptions {
    std::string state;   // --state DIR
    bool fresh = false;  // --fresh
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
void AddEquationOption(CLI::App& app, velto::Equation& equation);
// --y LOW:HIGH, the reflectance axis of a plot (percent).
void AddPlotRangeOption(CLI::App& app, std::optional<std::pair<double, double>>& range);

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
