#include "Instrument/DataCache.h"

void HalvoData::ClearTargetInfo() {
    SpectralData.clear();
    Data32.clear();
    for (auto& r : ColorData) r.filled = 0;
    for (auto& r : ColorData32) r.filled = 0;
    Parametric = DefaultParametric;
    Tolerance[0] = DefaultTolerance[0];
    Tolerance[1] = DefaultTolerance[1];
    SelectedTolerance.list = DefaultSelectedTolerance.list;
    SelectedTolerance.filled = true;
}

void HalvoData::ClearTargetTolerance() {
    DefaultParametric.clear();
    DefaultTolerance[0].clear();
    DefaultTolerance[1].clear();
    DefaultSelectedTolerance.filled = false;
}

void NerroData::ClearTargetInfo() {
    SpectralData.clear();
    Data32.clear();
    for (auto& m : ColorData) m.clear();
    for (auto& m : ColorData32) m.clear();
    SpectralData2.clear();
    Data32_2.clear();
    Parametric = DefaultParametric;
    Tolerance[0] = DefaultTolerance[0];
    Tolerance[1] = DefaultTolerance[1];
    SelectedTolerance.list = DefaultSelectedTolerance.list;
    SelectedTolerance.filled = true;
}

void NerroData::ClearTargetTolerance() {
    DefaultParametric.clear();
    DefaultTolerance[0].clear();
    DefaultTolerance[1].clear();
    DefaultSelectedTolerance.filled = false;
}

void WexoData::ClearTargetInfo() {
    SpectralData.clear();
    for (auto& m : ColorData) m.clear();
    Parametric = DefaultParametric;
    Tolerance[0] = DefaultTolerance[0];
    Tolerance[1] = DefaultTolerance[1];
}

void WexoData::ClearTargetTolerance() {
    DefaultParametric.clear();
    DefaultTolerance[0].clear();
    DefaultTolerance[1].clear();
}
