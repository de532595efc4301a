// WexoDevice: measurement conditions (angle mask, tilt detection, automatic
// and manual averaging, the save mode of manual averaging) and display
// conditions (display type, the two observer and illuminant pairs, colour
// space, colour-difference equation, active target).  The instrument keeps
// every setting; a setter exchanges its command directly, a getter reads
// through its sender.
#include <cstdint>
#include <utility>
#include <vector>

#include "Instrument/Operations/ValueMap.h"
#include "Instrument/Wexo/WexoDevice.h"

namespace {

// Interface 0 is the instrument's 1 and the other way round.
const WexoCodeTable kManualSaveModes{
    {0, 1},
    {1, 0},
};
const WexoCodeTable kIlluminants1 = WexoIlluminants(1, 13);
const WexoCodeTable kIlluminants2 = WexoIlluminants(2, 13);
const WexoCodeTable kColorSpaces{
    {0, 0},
    {1, 1},
};
const WexoCodeTable kEquations{
    {0, 0},
    {1, 1},
    {2, 2},
    {3, 3},
    {6, 4},
    {5, 5},
};
// Display-type bits: interface bit, instrument bit.
const WexoCodeTable kDisplayTypeBits{
    {1, 1},
    {2, 2},
    {16, 16},
    {32, 32},
    {128, 8},
    {256, 4},
    {512, 64},
};
constexpr std::uint32_t kDisplayTypeMask = 0x3B3;
constexpr std::int32_t kInstrumentDisplayBits = 0x7F;
constexpr std::int32_t kAngleBits = 0x3F;
constexpr std::int32_t kMaxTarget = 200;

}  // namespace

WexoCodeTable WexoIlluminants(int condition, std::int32_t lastIlluminant) {
    std::vector<WexoCodeTable::Row> rows;
    for (std::int32_t illuminant : {0, 1, 2, 3, 4, 7, 8, 9, 10, 11, 12, 13, 14}) {
        if ((illuminant == 0 && condition == 1) || illuminant > lastIlluminant) continue;
        rows.push_back({illuminant, static_cast<std::int32_t>(rows.size())});
    }
    return WexoCodeTable(std::move(rows));
}

// --------------------------------------------------------- value settings
// One line each: set command, get command, the get command's field, code
// table (nullptr: the value as it stands), low bits the getter compares
// (0: all).  Values are range-tested on their full value.

#define WEXO1_CONDITION_SETTINGS(X)                                                  \
    X(TiltDetection,         MCNS_16, MCNG_16, TiltDetection,      &kWexoOffOn,          0) \
    X(AutoAverageTimes,      MCNS_5,  MCNG_5,  MeasCondAutoAve,    nullptr,           0) \
    X(ManualAverageTimes,    MCNS_6,  MCNG_6,  MeasCondManuAve,    nullptr,           0) \
    X(ManualAverageSaveMode, MCNS_15, MCNG_15, MeasCondManuAve,    &kManualSaveModes, 0) \
    X(ColorSpace,            OCNS_5,  OCNG_5,  DispCondColorSpace, &kColorSpaces,     0) \
    X(Equation,              OCNS_6,  OCNG_6,  DispCondEquation,   &kEquations,       0)
WEXO1_CONDITION_SETTINGS(WEXO1_DEFINE_VALUE_SETTING)
#undef WEXO1_CONDITION_SETTINGS

// ------------------------------------------------------ measurement angle

void WexoDevice::SetMeasurementAngle(int32_t inAngle) {
    ThrowInvalidArgumentIf(inAngle == -1);
    Wexo_1_MCNS_3 angle;
    SetSetting(angle, inAngle & kAngleBits);
    // The simulated measurement fills only the angles of the mask.
    if (OfflineMode) Simulator.AngleMask = static_cast<std::uint32_t>(angle.MeasCondGeometry->value);
}

void WexoDevice::GetMeasurementAngle(int32_t* outAngle) {
    ThrowInvalidArgumentIf(outAngle == nullptr);
    Wexo_1_MCNG_3 angle;
    Perform_MCNG_3(angle);
    *outAngle = angle.MeasCondGeometry->value & kAngleBits;
}

// ------------------------------------------------------------ display type

std::int32_t WexoDevice::MapDisplayBits(std::int32_t value, const CodeTable& bits, bool toInstrument) {
    std::int32_t out = 0;
    for (const auto& row : bits) {
        const std::int32_t from = toInstrument ? row.value : row.code;
        if ((value & from) != 0) out |= toInstrument ? row.code : row.value;
    }
    return out;
}

void WexoDevice::SetDisplayType(int32_t inDisplayType) {
    SetDisplayTypeWith<Wexo_1_OCNS_2>(inDisplayType, kDisplayTypeBits, kDisplayTypeMask);
}

void WexoDevice::GetDisplayType(int32_t* outDisplayType) {
    GetDisplayTypeWith<Wexo_1_OCNG_2>(outDisplayType, kDisplayTypeBits, kInstrumentDisplayBits);
}

// ---------------------------------------------------------- active target

void WexoDevice::SetActiveTarget(int32_t inNum) {
    ThrowUnsupportedValueIf(inNum > kMaxTarget);
    Wexo_1_OCNS_1 target;
    SetSetting(target, inNum);
}

void WexoDevice::GetActiveTarget(int32_t* outNum) {
    ThrowInvalidArgumentIf(outNum == nullptr);
    Wexo_1_OCNG_1 target;
    Perform_OCNG_1(target);
    *outNum = target.DispCondTargetNo->value;
}

// ------------------------------------------- observers and illuminants

void WexoDevice::GetDispCondObs(std::int32_t* outObs) { GetDispCondObsWith<Wexo_1_OCNG_3>(outObs, kWexoObservers); }

void WexoDevice::GetDispCondIll(std::int32_t* outIll) {
    GetDispCondIllWith<Wexo_1_OCNG_4>(outIll, kIlluminants1, kIlluminants2);
}

void WexoDevice::SetObserverAndIlluminant(int inNum, int inObs, int inIll) {
    SetObserverAndIlluminantWith<Wexo_1_OCNS_3, Wexo_1_OCNS_4>(inNum, inObs, inIll, kWexoObservers, kIlluminants1,
                                                               kIlluminants2);
}

void WexoDevice::GetObserverAndIlluminant(int inNum, int* outObs, int* outIll) {
    ThrowUnsupportedValueIf(static_cast<unsigned>(inNum) > 1);
    ThrowInvalidArgumentIf(outObs == nullptr || outIll == nullptr);
    std::int32_t observers[2] = {0, 0};
    std::int32_t illuminants[2] = {0, 0};
    GetDispCondObs(observers);
    GetDispCondIll(illuminants);
    *outObs = observers[inNum];
    *outIll = illuminants[inNum];
}
