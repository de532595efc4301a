// Jekra: who the instrument is and what it measured last.  The protocol-1
// classes serve every protocol version: the product information ("INIG" 0),
// the version number ("INIG" 4), the wavelength grid ("GEOG" 1), the date
// of the last zero calibration ("STSG" 6), the latest spectra ("MSCG" 100,
// 31 values each) and the lamp counts of the intensity check ("cget" 9
// stored, "cmes" 0 fresh; 32 channels each).  "MSCG" 15 (protocols 3 to 5)
// names the calibrations the latest measurement used.
//
// Setters: every field through SetCheckedScalar / SetCheckedArray with its
// declared range (SerialNo and ResponseTime refuse negative values; a field
// without a range stores any value of its type), ProductName through
// SetText; MSCG_100 Ref1 / Ref2 through SetParamArray1_0To300 /
// SetParamArray2_0To300.
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Jekra/JekraRecords.h"
#include "Sensor/Layouts/CalibrationLayout.h"
#include "Sensor/Layouts/DateLayout.h"
#include "Sensor/Layouts/IdentityLayout.h"
#include "Sensor/Layouts/RecordFieldLayout.h"
#include "Sensor/Layouts/TraceabilityLayout.h"

// Reference counts are kept within the signed 32-bit range.
#define JEKRA_LAMP_COUNT_FIELDS VELTO_LAMP_COUNT_FIELDS_RANGE(32, Sim(0, 2147483647))

class Jekra_1_INIG_0 : public InstrumentCommand {
public:
    Jekra_1_INIG_0() : InstrumentCommand("INIG", 0) {}
    VELTO_PRODUCT_INFO_FIELDS
};

class Jekra_1_INIG_4 : public InstrumentCommand {
public:
    Jekra_1_INIG_4() : InstrumentCommand("INIG", 4) {}
    VELTO_VERSION_FIELDS
};

class Jekra_1_GEOG_1 : public InstrumentCommand {
public:
    Jekra_1_GEOG_1() : InstrumentCommand("GEOG", 1) {}
    VELTO_WAVELENGTH_GRID_FIELDS(SimRange{}, SimRange{}, SimRange{}, SimRange{})
};

class Jekra_1_STSG_6 : public InstrumentCommand {
public:
    Jekra_1_STSG_6() : InstrumentCommand("STSG", 6) {}
    VELTO_DATE_FIELDS(Recv)
};

class Jekra_1_MSCG_100 : public InstrumentCommand {
public:
    Jekra_1_MSCG_100() : InstrumentCommand("MSCG", 100) {}
    P<std::uint16_t> IsTrigger = Send<std::uint16_t>("IsTrigger", Sim(0, 1));
    VELTO_SPECTRUM_PAIR_FIELDS(Recv, kJekraSpectrumPoints)
};

class Jekra_1_cget_9 : public InstrumentCommand {
public:
    Jekra_1_cget_9() : InstrumentCommand("cget", 9) {}
    P<std::uint16_t> DataType = Send<std::uint16_t>("DataType");
    JEKRA_LAMP_COUNT_FIELDS
};

class Jekra_1_cmes_0 : public InstrumentCommand {
public:
    Jekra_1_cmes_0() : InstrumentCommand("cmes", 0) {}
    P<std::uint16_t> mesAttribForFlash = Send<std::uint16_t>("mesAttribForFlash");
    JEKRA_LAMP_COUNT_FIELDS
};

// The calibration in force (0 white, 1 user) and its table (0..1); the
// gloss (-1: none), UV-adjustment and diagnosis tables take any value.
class Jekra_3_MSCG_15 : public InstrumentCommand {
public:
    Jekra_3_MSCG_15() : InstrumentCommand("MSCG", 15) {}
    VELTO_MEAS_TRACEABILITY_FIELDS_RANGES(Recv, SimRange{}, SimRange{}, SimRange{})
};
