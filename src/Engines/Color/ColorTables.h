// Constant data of the colour engine: the 10-nm weighting tables and white
// points of both observers, generated from data/colour/*.csv by
// tools/gen_colour_tables.py into WeightingTables.cpp.
#pragma once

#include <cstdint>

#include "Engines/Color/ColorEngine.h"

struct WeightingTableEntry {
    bool present;            // false for interface codes without an illuminant
    const char* name;        // short illuminant name ("D65")
    double whitePoint[3];    // Xn, Yn, Zn with Yn = 100
    double wx[kColorGridSize];
    double wy[kColorGridSize];
    double wz[kColorGridSize];
};

// Highest interface illuminant code that has tables.
inline constexpr int kColorMaxInterfaceIlluminant = 23;

// [observer table set - 1][interface illuminant code]
extern const WeightingTableEntry kWeightingTables[2][kColorMaxInterfaceIlluminant + 1];
