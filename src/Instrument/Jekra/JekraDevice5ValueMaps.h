// The Jekra protocol-5 code tables under their Jekra names: observer 0, 1;
// first illuminant 1..23 <-> 0..22; second illuminant 0..23; job geometry
// 0..2; colour space 0, 2, 4 -> data attribute 1, 2, 3.  Each name is a
// direction of one of the shared two-way tables of Instrument/Nerro/
// NerroValueMaps.h (a ...ToInstrument name is read with ToInstrument, a
// ...ToSdk name with ToInterface, Jekra5ColorSpaceToDataAttr with
// ToInstrument), built once and shared by every device.  The target colour
// data and the job result steps reach the same tables through the shared
// NerroDevice routines.
#pragma once

#include "Instrument/Nerro/NerroValueMaps.h"

#define JEKRA5_VALUE_MAPS(X)                                            \
    X(Jekra5ColorSpaceToDataAttr, nerro_tables::ColorSpaceCodes)        \
    X(Jekra5OcnObs1ToInstrument, nerro_tables::ObserverCodes)           \
    X(Jekra5OcnObs2ToInstrument, nerro_tables::ObserverCodes)           \
    X(Jekra5OcnIll1ToInstrument, nerro_tables::FirstIlluminantCodes)    \
    X(Jekra5OcnIll2ToInstrument, nerro_tables::SecondIlluminantCodes)   \
    X(Jekra5OcnIll1ToSdk, nerro_tables::FirstIlluminantCodes)           \
    X(Jekra5OcnIll2ToSdk, nerro_tables::SecondIlluminantCodes)          \
    X(Jekra5StvObs1ToInstrument, nerro_tables::ObserverCodes)           \
    X(Jekra5StvObs2ToInstrument, nerro_tables::ObserverCodes)           \
    X(Jekra5StvIll1ToInstrument, nerro_tables::FirstIlluminantCodes)    \
    X(Jekra5StvIll2ToInstrument, nerro_tables::SecondIlluminantCodes)   \
    X(Jekra5StvObs1ToSdk, nerro_tables::ObserverCodes)                  \
    X(Jekra5StvObs2ToSdk, nerro_tables::ObserverCodes)                  \
    X(Jekra5StvIll1ToSdk, nerro_tables::FirstIlluminantCodes)           \
    X(Jekra5StvIll2ToSdk, nerro_tables::SecondIlluminantCodes)          \
    X(Jekra5JobGeometryToInstrument, nerro_tables::GeometryCodes16)     \
    X(Jekra5JobObs1ToInstrument, nerro_tables::ObserverCodes)           \
    X(Jekra5JobObs2ToInstrument, nerro_tables::ObserverCodes)           \
    X(Jekra5JobIll1ToInstrument, nerro_tables::FirstIlluminantCodes)    \
    X(Jekra5JobIll2ToInstrument, nerro_tables::SecondIlluminantCodes)   \
    X(Jekra5JobGeometryToSdk, nerro_tables::GeometryCodes16)            \
    X(Jekra5JobObs1ToSdk, nerro_tables::ObserverCodes)                  \
    X(Jekra5JobObs2ToSdk, nerro_tables::ObserverCodes)                  \
    X(Jekra5JobIll1ToSdk, nerro_tables::FirstIlluminantCodes)           \
    X(Jekra5JobIll2ToSdk, nerro_tables::SecondIlluminantCodes)

#define JEKRA5_DECLARE_VALUE_MAP(NAME, TABLE) \
    inline const auto& NAME() { return TABLE(); }
JEKRA5_VALUE_MAPS(JEKRA5_DECLARE_VALUE_MAP)
#undef JEKRA5_DECLARE_VALUE_MAP
