// The Lodrix protocol-5 code tables under their Lodrix names: observer 0, 1;
// first illuminant 1..23 <-> 0..22; second illuminant 0..23; job geometry
// 0..2; target colour space 0, 2, 4 -> data attribute 1, 2, 3.  Each name is
// a direction of one of the shared two-way tables of Instrument/Nerro/
// NerroValueMaps.h (a ...ToInstrument name is read with ToInstrument, a
// ...ToSdk name with ToInterface), so nothing is built twice.
#pragma once

#include "Instrument/Nerro/NerroValueMaps.h"

#define LODRIX5_VALUE_MAPS(X)                                                  \
    X(Lodrix5DispObs1ToInstrument, nerro_tables::ObserverCodes)                \
    X(Lodrix5DispObs2ToInstrument, nerro_tables::ObserverCodes)                \
    X(Lodrix5DispIll1ToInstrument, nerro_tables::FirstIlluminantCodes)         \
    X(Lodrix5DispIll2ToInstrument, nerro_tables::SecondIlluminantCodes)        \
    X(Lodrix5DispIll1ToSdk, nerro_tables::FirstIlluminantCodes)                \
    X(Lodrix5DispIll2ToSdk, nerro_tables::SecondIlluminantCodes)               \
    X(Lodrix5TargetObs1ToInstrument, nerro_tables::ObserverCodes)              \
    X(Lodrix5TargetObs2ToInstrument, nerro_tables::ObserverCodes)              \
    X(Lodrix5TargetIll1ToInstrument, nerro_tables::FirstIlluminantCodes)       \
    X(Lodrix5TargetIll2ToInstrument, nerro_tables::SecondIlluminantCodes)      \
    X(Lodrix5TargetObs1ToSdk, nerro_tables::ObserverCodes)                     \
    X(Lodrix5TargetObs2ToSdk, nerro_tables::ObserverCodes)                     \
    X(Lodrix5TargetIll1ToSdk, nerro_tables::FirstIlluminantCodes)              \
    X(Lodrix5TargetIll2ToSdk, nerro_tables::SecondIlluminantCodes)             \
    X(Lodrix5TargetColorSpaceToInstrument, nerro_tables::ColorSpaceCodes)      \
    X(Lodrix5JobGeometryToInstrument, nerro_tables::GeometryCodes16)           \
    X(Lodrix5JobObs1ToInstrument, nerro_tables::ObserverCodes)                 \
    X(Lodrix5JobObs2ToInstrument, nerro_tables::ObserverCodes)                 \
    X(Lodrix5JobIll1ToInstrument, nerro_tables::FirstIlluminantCodes)          \
    X(Lodrix5JobIll2ToInstrument, nerro_tables::SecondIlluminantCodes)         \
    X(Lodrix5JobGeometryToSdk, nerro_tables::GeometryCodes16)                  \
    X(Lodrix5JobObs1ToSdk, nerro_tables::ObserverCodes)                        \
    X(Lodrix5JobObs2ToSdk, nerro_tables::ObserverCodes)                        \
    X(Lodrix5JobIll1ToSdk, nerro_tables::FirstIlluminantCodes)                 \
    X(Lodrix5JobIll2ToSdk, nerro_tables::SecondIlluminantCodes)

#define LODRIX5_DECLARE_VALUE_MAP(NAME, TABLE) \
    inline const auto& NAME() { return TABLE(); }
LODRIX5_VALUE_MAPS(LODRIX5_DECLARE_VALUE_MAP)
#undef LODRIX5_DECLARE_VALUE_MAP
