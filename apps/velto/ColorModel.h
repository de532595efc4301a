// The readings' colour model: the colour condition a series is computed
// under, a reading's colour values under it, the names of those values in
// files, and how a difference and its setup are named. The file formats
// and the commands both stand on it; it knows nothing of the command line.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include <velto/velto.hpp>

#include "Differences.h"
#include "Reading.h"

namespace velto::cli {

// The colour condition: observer, illuminant and the space of a reading's
// colour values (D65 and 10 degrees by default, the usual condition of QC).
struct ColorCondition {
    velto::Observer observer = velto::Observer::ten_degree;
    velto::Illuminant illuminant = velto::Illuminant::d65;
    velto::ColorSpace space = velto::ColorSpace::lab;
};

// What a file's header says of it: the equation with its factors, the
// condition and the tolerances, against the standard of that name and file.
ReferenceInfo ReferenceOf(const DifferenceSetup& setup, const std::string& name, const std::string& file);

// A series of the instrument's readings under the colour condition, for
// the writers (velto's version as originator, created now); simulated
// says that the instrument is a simulated model.
Series NewSeries(const std::string& port, const velto::Info& info, const ColorCondition& color, bool simulated);
// This velto as the files name their writer: "velto 2.70.1".
std::string VeltoOriginator();
// A reading's XYZ, L*a*b* and colour in the condition's space: the
// library's of its spectrum.
void ComputeColors(Reading& r, const ColorCondition& color);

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

// True for a spectrum that is zero (or less) at every wavelength: black,
// it reflects no light and has no colour.
bool IsBlack(const Reading& r);
// The refusal of a reading whose colour difference cannot be computed, as
// a FileError naming its file, line and sample (with its role, such as
// ", the standard") and why in words: black, or the colour engine's
// refusal (`engine`).
[[noreturn]] void RefuseUncomputable(const std::string& path, const Reading& r, const char* role,
                                     const std::string& engine);

}  // namespace velto::cli
