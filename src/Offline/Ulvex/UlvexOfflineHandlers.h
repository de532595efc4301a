// Offline handlers of the Ulvex and Vardix lines that do more than read or
// write their keys: the simulated latest spectra.  Written over the field
// layout, so the Ulvex and Vardix classes of the same fields call them as
// they stand.
#pragma once

#include <string>

#include "Offline/TestMeasurement.h"
#include "Sensor/InstrumentCommand.h"

namespace ulvex_offline {

// The varied values of a simulated text into one spectrum field: the list
// must hold the field's count and every value its declared range
// (-10..300), else -9992 and the field keeps what it held.
void StoreVariedSpectrum(const TestMeasurement& sim, const std::string& text, ParamArray_t<float>& field);

// The two spectra, the first filled before the second is converted (a
// failure there keeps the first).
template <class Command>
void StoreVariedSpectra(const TestMeasurement& sim, const std::string& ref1, const std::string& ref2, Command& c) {
    StoreVariedSpectrum(sim, ref1, *c.Ref1);
    StoreVariedSpectrum(sim, ref2, *c.Ref2);
}

}  // namespace ulvex_offline

// The SCI (data type 1) and SCE (data type 2) spectra of the simulated
// measurement into Ref1 and Ref2: both texts are made before either is
// converted, so -9991 (no simulated measurement yet) leaves both lists as
// they were.  The send fields are not read.
template <class Command>
void Offline_MSCG_100_Ulvex1(const TestMeasurement& sim, Command& c) {
    std::string sci;
    std::string sce;
    sim.MakeMeasurementData(1, sci, false);
    sim.MakeMeasurementData(2, sce, false);
    ulvex_offline::StoreVariedSpectra(sim, sci, sce, c);
}
