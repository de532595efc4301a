// Wexo protocol 1: remote and trigger mode, measurement, calibration state
// and the measured spectra; the identity and wavelength-geometry reads.
// A field without a range takes any value of its type.
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/DateLayout.h"

// ---- remote mode, trigger mode and trigger data

class Wexo_1_COMS_1 : public InstrumentCommand {
public:
    Wexo_1_COMS_1() : InstrumentCommand("COMS", 1) {}
    P<int32_t> RemoteMode = Send<int32_t>("RemoteMode");
};

class Wexo_1_COMS_2 : public InstrumentCommand {
public:
    Wexo_1_COMS_2() : InstrumentCommand("COMS", 2) {}
    P<int32_t> TriggerMode = Send<int32_t>("TriggerMode");
};

class Wexo_1_COMG_2 : public InstrumentCommand {
public:
    Wexo_1_COMG_2() : InstrumentCommand("COMG", 2) {}
    P<int32_t> TriggerMode = Recv<int32_t>("TriggerMode", Sim(0, 1));
};

// Clears the trigger data.
class Wexo_1_COMS_3 : public InstrumentCommand {
public:
    Wexo_1_COMS_3() : InstrumentCommand("COMS", 3) {}
};

class Wexo_1_COMG_3 : public InstrumentCommand {
public:
    Wexo_1_COMG_3() : InstrumentCommand("COMG", 3) {}
    P<int32_t> DataStatus = Recv<int32_t>("DataStatus", Sim(0, 1));
};

// ---- measurement and calibration

class Wexo_1_MEAS_0 : public InstrumentCommand {
public:
    Wexo_1_MEAS_0() : InstrumentCommand("MEAS", 0) {}
    P<int32_t> MeasControl = Send<int32_t>("MeasControl");
};

class Wexo_1_STSG_1 : public InstrumentCommand {
public:
    Wexo_1_STSG_1() : InstrumentCommand("STSG", 1) {}
    P<int32_t> MeasStatus = Recv<int32_t>("MeasStatus");
};

class Wexo_1_CALB_0 : public InstrumentCommand {
public:
    Wexo_1_CALB_0() : InstrumentCommand("CALB", 0) {}
    P<int32_t> CalibrationType = Send<int32_t>("CalibrationType");
};

class Wexo_1_STSG_4 : public InstrumentCommand {
public:
    Wexo_1_STSG_4() : InstrumentCommand("STSG", 4) {}
    P<int32_t> CalibrationStatus = Recv<int32_t>("CalibrationStatus");
};

// Date of the last zero calibration.
class Wexo_1_STSG_6 : public InstrumentCommand {
public:
    Wexo_1_STSG_6() : InstrumentCommand("STSG", 6) {}
    VELTO_DATE_FIELDS(Recv)
};

// Date of the last white calibration.
class Wexo_1_STSG_7 : public InstrumentCommand {
public:
    Wexo_1_STSG_7() : InstrumentCommand("STSG", 7) {}
    VELTO_DATE_FIELDS(Recv)
};

// One spectrum: light direction LightType (0..2) at angle DataType (0..5).
class Wexo_1_MSCG_10 : public InstrumentCommand {
public:
    Wexo_1_MSCG_10() : InstrumentCommand("MSCG", 10) {}
    P<int32_t> LightType = Send<int32_t>("LightType");
    P<int32_t> DataType = Send<int32_t>("DataType");
    P<int32_t> IsTrigger = Send<int32_t>("IsTrigger", Sim(0, 1));
    A<double> Ref = RecvArray<double>("Ref", 31, Sim(0, 1000));
};

// Three spectra: light direction LightTypeEach / 2 at the angles 0..2 (even)
// or 3..5 (odd).
class Wexo_1_MSCG_100 : public InstrumentCommand {
public:
    Wexo_1_MSCG_100() : InstrumentCommand("MSCG", 100) {}
    P<int32_t> LightTypeEach = Send<int32_t>("LightTypeEach");
    P<int32_t> IsTrigger = Send<int32_t>("IsTrigger", Sim(0, 1));
    A<double> Ref1 = RecvArray<double>("Ref1", 31, Sim(0, 1000));
    A<double> Ref2 = RecvArray<double>("Ref2", 31, Sim(0, 1000));
    A<double> Ref3 = RecvArray<double>("Ref3", 31, Sim(0, 1000));
};

// ---- identity and wavelength geometry

class Wexo_1_INIG_0 : public InstrumentCommand {
public:
    Wexo_1_INIG_0() : InstrumentCommand("INIG", 0) {}
    P<uint32_t> SerialNo = Recv<uint32_t>("SerialNo", Sim(0, 99999999));
    S ProductName = RecvBytes("ProductName", 32);
    P<uint32_t> ReceiveBufUpper = Recv<uint32_t>("ReceiveBufUpper", Sim(24, 8192));
    P<uint32_t> PacketBufUpper = Recv<uint32_t>("PacketBufUpper", Sim(1, 9999));
    P<uint32_t> ResponseTime = Recv<uint32_t>("ResponseTime", Sim(0, 100000));
};

class Wexo_1_INIG_2 : public InstrumentCommand {
public:
    Wexo_1_INIG_2() : InstrumentCommand("INIG", 2) {}
    S ProductCode = RecvBytes("ProductCode", 4);
};

class Wexo_1_INIG_3 : public InstrumentCommand {
public:
    Wexo_1_INIG_3() : InstrumentCommand("INIG", 3) {}
    P<uint16_t> VariationCode = Recv<uint16_t>("VariationCode", Sim(0, 999));
};

class Wexo_1_INIG_4 : public InstrumentCommand {
public:
    Wexo_1_INIG_4() : InstrumentCommand("INIG", 4) {}
    P<uint32_t> VerMajor = Recv<uint32_t>("VerMajor", Sim(0, 9));
    P<uint32_t> VerMinor = Recv<uint32_t>("VerMinor", Sim(0, 99));
    P<uint32_t> VerFree = Recv<uint32_t>("VerFree", Sim(0, 9999));
};

class Wexo_1_INIG_8 : public InstrumentCommand {
public:
    Wexo_1_INIG_8() : InstrumentCommand("INIG", 8) {}
    S CustomCode = RecvBytes("CustomCode", 16);
};

// 400 to 700 nm in steps of 10 nm, 31 values: the only geometry accepted.
class Wexo_1_GEOG_1 : public InstrumentCommand {
public:
    Wexo_1_GEOG_1() : InstrumentCommand("GEOG", 1) {}
    P<uint16_t> WavelengthLower = Recv<uint16_t>("WavelengthLower", Sim(400, 400));
    P<uint16_t> WavelengthUpper = Recv<uint16_t>("WavelengthUpper", Sim(700, 700));
    P<uint8_t> WavelengthPitch = Recv<uint8_t>("WavelengthPitch", Sim(10, 10));
    P<uint8_t> DataCount = Recv<uint8_t>("DataCount", Sim(31, 31));
};
