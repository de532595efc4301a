// The code tables of the protocol-5 classes of the Nerro line under the
// names each family gives them, one row per table direction: the shared
// two-way table of Instrument/Operations/CodeTables.h (nerro_tables), then
// its Nerro, Lodrix and Jekra names.  A ...ToInstrument(Map) name is read
// with ToInstrument, a ...ToSdk(Map) name with ToInterface, the colour-space
// names (colour space 0, 2, 4 -> data attribute 1, 2, 3) with ToInstrument.
// Every name is the same table object, built once and shared by every
// device; a family's header declares its column:
//   VELTO_PROTOCOL5_VALUE_MAPS(VELTO_PROTOCOL5_LODRIX_VALUE_MAP)
// Macros only: the rows expand where nerro_tables is declared.
#pragma once

#define VELTO_PROTOCOL5_VALUE_MAPS(X)                                                                                                   \
    X(ColorSpaceCodes,        ColorSpaceToInstrumentMap,           Lodrix5TargetColorSpaceToInstrument,  Jekra5ColorSpaceToDataAttr)    \
    /* display conditions (OCNS 3 / OCNS 4 / OCNG 4) */                                                                                 \
    X(ObserverCodes,          DispCondObs1ToInstrumentMap,         Lodrix5DispObs1ToInstrument,          Jekra5OcnObs1ToInstrument)     \
    X(ObserverCodes,          DispCondObs2ToInstrumentMap,         Lodrix5DispObs2ToInstrument,          Jekra5OcnObs2ToInstrument)     \
    X(FirstIlluminantCodes,   DispCondIll1ToInstrumentMap,         Lodrix5DispIll1ToInstrument,          Jekra5OcnIll1ToInstrument)     \
    X(SecondIlluminantCodes,  DispCondIll2ToInstrumentMap,         Lodrix5DispIll2ToInstrument,          Jekra5OcnIll2ToInstrument)     \
    X(FirstIlluminantCodes,   DispCondIll1ToSdkMap,                Lodrix5DispIll1ToSdk,                 Jekra5OcnIll1ToSdk)            \
    X(SecondIlluminantCodes,  DispCondIll2ToSdkMap,                Lodrix5DispIll2ToSdk,                 Jekra5OcnIll2ToSdk)            \
    /* a target's colour values (STVS 4 / STVG 4) */                                                                                    \
    X(ObserverCodes,          TargetDispCondObs1ToInstrumentMap,   Lodrix5TargetObs1ToInstrument,        Jekra5StvObs1ToInstrument)     \
    X(ObserverCodes,          TargetDispCondObs2ToInstrumentMap,   Lodrix5TargetObs2ToInstrument,        Jekra5StvObs2ToInstrument)     \
    X(FirstIlluminantCodes,   TargetDispCondIll1ToInstrumentMap,   Lodrix5TargetIll1ToInstrument,        Jekra5StvIll1ToInstrument)     \
    X(SecondIlluminantCodes,  TargetDispCondIll2ToInstrumentMap,   Lodrix5TargetIll2ToInstrument,        Jekra5StvIll2ToInstrument)     \
    X(ObserverCodes,          TargetDispCondObs1ToSdkMap,          Lodrix5TargetObs1ToSdk,               Jekra5StvObs1ToSdk)            \
    X(ObserverCodes,          TargetDispCondObs2ToSdkMap,          Lodrix5TargetObs2ToSdk,               Jekra5StvObs2ToSdk)            \
    X(FirstIlluminantCodes,   TargetDispCondIll1ToSdkMap,          Lodrix5TargetIll1ToSdk,               Jekra5StvIll1ToSdk)            \
    X(SecondIlluminantCodes,  TargetDispCondIll2ToSdkMap,          Lodrix5TargetIll2ToSdk,               Jekra5StvIll2ToSdk)            \
    /* a job's result steps (JOBS 3 / JOBG 3) */                                                                                        \
    X(GeometryCodes16,        JobMeasCondGeometryToInstrumentMap,  Lodrix5JobGeometryToInstrument,       Jekra5JobGeometryToInstrument) \
    X(ObserverCodes,          JobDispCondObs1ToInstrumentMap,      Lodrix5JobObs1ToInstrument,           Jekra5JobObs1ToInstrument)     \
    X(ObserverCodes,          JobDispCondObs2ToInstrumentMap,      Lodrix5JobObs2ToInstrument,           Jekra5JobObs2ToInstrument)     \
    X(FirstIlluminantCodes,   JobDispCondIll1ToInstrumentMap,      Lodrix5JobIll1ToInstrument,           Jekra5JobIll1ToInstrument)     \
    X(SecondIlluminantCodes,  JobDispCondIll2ToInstrumentMap,      Lodrix5JobIll2ToInstrument,           Jekra5JobIll2ToInstrument)     \
    X(GeometryCodes16,        JobMeasCondGeometryToSdkMap,         Lodrix5JobGeometryToSdk,              Jekra5JobGeometryToSdk)        \
    X(ObserverCodes,          JobDispCondObs1ToSdkMap,             Lodrix5JobObs1ToSdk,                  Jekra5JobObs1ToSdk)            \
    X(ObserverCodes,          JobDispCondObs2ToSdkMap,             Lodrix5JobObs2ToSdk,                  Jekra5JobObs2ToSdk)            \
    X(FirstIlluminantCodes,   JobDispCondIll1ToSdkMap,             Lodrix5JobIll1ToSdk,                  Jekra5JobIll1ToSdk)            \
    X(SecondIlluminantCodes,  JobDispCondIll2ToSdkMap,             Lodrix5JobIll2ToSdk,                  Jekra5JobIll2ToSdk)            \
    /* one line per map, above this one */

// A name of one column as an accessor of its table.
#define VELTO_PROTOCOL5_VALUE_MAP_(NAME, TABLE) \
    inline const auto& NAME() { return nerro_tables::TABLE(); }
#define VELTO_PROTOCOL5_NERRO_VALUE_MAP(TABLE, NERRO, LODRIX, JEKRA) VELTO_PROTOCOL5_VALUE_MAP_(NERRO, TABLE)
#define VELTO_PROTOCOL5_LODRIX_VALUE_MAP(TABLE, NERRO, LODRIX, JEKRA) VELTO_PROTOCOL5_VALUE_MAP_(LODRIX, TABLE)
#define VELTO_PROTOCOL5_JEKRA_VALUE_MAP(TABLE, NERRO, LODRIX, JEKRA) VELTO_PROTOCOL5_VALUE_MAP_(JEKRA, TABLE)
