#include "Instrument/Operations/DataCache.h"

namespace {
// The working settings become copies of the defaults.  A copy replaces the
// destination completely, so working entries without a default disappear.
// Layouts with a selected-tolerance list copy it too and mark it filled,
// whether or not the defaults were ever loaded.
template <class Cache>
void WorkingFromDefaults(Cache& c) {
    c.Parametric = c.DefaultParametric;
    c.Tolerance[0] = c.DefaultTolerance[0];
    c.Tolerance[1] = c.DefaultTolerance[1];
    if constexpr (requires { c.SelectedTolerance; }) {
        c.SelectedTolerance.list = c.DefaultSelectedTolerance.list;
        c.SelectedTolerance.filled = true;
    }
}

// Forgets the defaults loaded from the instrument.
template <class Cache>
void ForgetDefaults(Cache& c) {
    c.DefaultParametric.clear();
    c.DefaultTolerance[0].clear();
    c.DefaultTolerance[1].clear();
    if constexpr (requires { c.DefaultSelectedTolerance; }) c.DefaultSelectedTolerance.filled = false;
}
}  // namespace

void HalvoData::ClearTargetInfo() {
    SpectralData.clear();
    Data32.clear();
    // The records keep their data but count as absent.
    for (auto& r : ColorData) r.filled = 0;
    for (auto& r : ColorData32) r.filled = 0;
    WorkingFromDefaults(*this);
}

void HalvoData::ClearTargetTolerance() { ForgetDefaults(*this); }

void NerroData::ClearTargetInfo() {
    SpectralData.clear();
    SpectralData32.clear();
    for (auto& m : ColorData) m.clear();
    for (auto& m : ColorData32) m.clear();
    ColorGloss.clear();
    ColorGloss32.clear();
    WorkingFromDefaults(*this);
}

void NerroData::ClearTargetTolerance() { ForgetDefaults(*this); }

void WexoData::ClearTargetInfo() {
    SpectralData.clear();
    for (auto& m : ColorData) m.clear();
    WorkingFromDefaults(*this);
}

void WexoData::ClearTargetTolerance() { ForgetDefaults(*this); }
