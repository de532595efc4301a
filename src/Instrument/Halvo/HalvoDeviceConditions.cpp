// HalvoDevice: measurement conditions (mode, averaging, the save mode of
// manual averaging) and display conditions (display type, observers and
// illuminants, user illuminant, colour space, equations, custom indexes).
#include <algorithm>
#include <cstring>

#include "Instrument/Halvo/HalvoDevice.h"
#include "Instrument/Dates/DeviceDate.h"
#include "Instrument/Operations/DeviceHelpers.h"
#include "Instrument/Halvo/HalvoDeviceSettingsSupport.h"
#include "Instrument/Records/UserIlluminantValues.h"
#include "Instrument/Operations/ValueMap.h"

using namespace halvo_codes;

namespace {

// Interface 0 is the instrument's 1 and the other way round.
const ValueMap<std::int32_t, std::int32_t> kManualSaveModes{
    {0, 1},
    {1, 0},
};
const ValueMap<std::int32_t, std::int32_t> kColorSpaces{
    {0, 0},
    {1, 1},
    {2, 2},
    {3, 3},
    {4, 4},
    {5, 5},
};
const ValueMap<std::int32_t, std::int32_t> kEquations{
    {0, 0},
    {1, 1},
    {2, 2},
    {3, 3},
    {4, 4},
};

constexpr std::size_t kEquationText = 200;
constexpr std::uint32_t kCustomIndexCount = 14;

}  // namespace

// ------------------------------------- measurement and display conditions
// One line each: the setter checks the value after its code table on its
// full value; the getter converts the field back (unchecked without table).

#define HALVO1_VALUE_SETTINGS(X)                                                                   \
    X(MeasurementMode,       MCNS_4,  SetParam0_0To2,  MCNG_4,  MeasCondMode,       &kMeasModes)       \
    X(AutoAverageTimes,      MCNS_5,  SetParam0_1To10, MCNG_5,  MeasCondAutoAve,    nullptr)           \
    X(ManualAverageTimes,    MCNS_6,  SetParam0_1To30, MCNG_6,  MeasCondManuAve,    nullptr)           \
    X(ManualAverageSaveMode, MCNS_15, SetParam0_0To1,  MCNG_15, MeasCondManuAve,    &kManualSaveModes) \
    X(ColorSpace,            OCNS_5,  SetParam0_0To5,  OCNG_5,  DispCondColorSpace, &kColorSpaces)     \
    X(Equation,              OCNS_6,  SetParam0_0To4,  OCNG_6,  DispCondEquation,   &kEquations)
HALVO1_VALUE_SETTINGS(HALVO1_DEFINE_VALUE_SETTING)
#undef HALVO1_VALUE_SETTINGS

// Eight display bits; no bit above them (-9992), at least one set (the
// field's range 1 to 255); reading drops any higher bits.
void HalvoDevice::SetDisplayType(int32_t inDisplayType) {
    ThrowInvalidArgumentIf((static_cast<std::uint32_t>(inDisplayType) & ~0xFFu) != 0);
    SetSetting(&HalvoDevice::Perform_OCNS_2, &InstrumentCommand::SetParam0_1To255, inDisplayType);
}

void HalvoDevice::GetDisplayType(int32_t* outDisplayType) {
    GetSetting(&HalvoDevice::Perform_OCNG_2, &Halvo_1_OCNG_2::DispCondType, outDisplayType);
    *outDisplayType &= 0xFF;
}

void HalvoDevice::SetObserverAndIlluminant(int inNum, int inObs, int inIll) {
    ThrowUnsupportedValueIf(static_cast<unsigned>(inNum) > 1);
    int32_t observers[2] = {0, 0};
    int32_t illuminants[2] = {0, 0};
    GetDispCondObs(observers);
    GetDispCondIll(illuminants);
    observers[inNum] = inObs;
    illuminants[inNum] = inIll;

    Halvo_1_OCNS_3 obs;
    obs.SetParam0_0To1(kObservers.ToInstrument(observers[0]));
    obs.SetParam1_0To1(kObservers.ToInstrument(observers[1]));
    Halvo_1_OCNS_4 ill;
    ill.SetParam0_0To13(kIlluminants1.ToInstrument(illuminants[0]));
    ill.SetParam1_0To14(kIlluminants2.ToInstrument(illuminants[1]));
    Perform_OCNS_3(obs);
    Perform_OCNS_4(ill);
}

void HalvoDevice::GetObserverAndIlluminant(int inNum, int* outObs, int* outIll) {
    ThrowUnsupportedValueIf(static_cast<unsigned>(inNum) > 1);
    ThrowInvalidArgumentIf(outObs == nullptr || outIll == nullptr);
    int32_t observers[2] = {0, 0};
    int32_t illuminants[2] = {0, 0};
    GetDispCondObs(observers);
    GetDispCondIll(illuminants);
    *outObs = observers[inNum];
    *outIll = illuminants[inNum];
}

void HalvoDevice::SetUserIlluminant(const VeltoUserIlluminant* inIllData) {
    SendUserIlluminantValues(*this, &HalvoDevice::Perform_OCNS_11, inIllData);
}

void HalvoDevice::GetUserIlluminant(VeltoUserIlluminant* outIllData) {
    ThrowInvalidArgumentIf(outIllData == nullptr);
    Halvo_1_OCNG_11 ill;
    Perform_OCNG_11(ill);
    // Never more than the record's 85 values; a shorter reply leaves the
    // values behind it as they were.
    const auto& values = ill.Parameter->values;
    std::copy_n(values.begin(), std::min(values.size(), kUserIlluminantValues), outIllData->data);
}

void HalvoDevice::SetCustomIndex(int inCustomNum, int inCustomIndex) {
    ThrowInvalidArgumentIf(static_cast<std::uint32_t>(inCustomNum) >= kCustomIndexCount);
    int32_t list[kCustomIndexCount] = {};
    LoadCustomIndex(list);
    list[inCustomNum] = inCustomIndex;
    SaveCustomIndex(list);
}

void HalvoDevice::GetCustomIndex(int inCustomNum, int* outCustomIndex) {
    ThrowUnsupportedValueIf(static_cast<std::uint32_t>(inCustomNum) >= kCustomIndexCount);
    ThrowInvalidArgumentIf(outCustomIndex == nullptr);
    int32_t list[kCustomIndexCount] = {};
    LoadCustomIndex(list);
    *outCustomIndex = list[inCustomNum];
}

// ------------------------------------------------------------ user equations

void HalvoDevice::SetUserEquation(int inNum, const VeltoUserEquation* inEquation) {
    ThrowUnsupportedValueIf(static_cast<unsigned>(inNum) > 2);
    ThrowInvalidArgumentIf(inEquation == nullptr);
    static_assert(sizeof inEquation->formula == kEquationText && sizeof inEquation->user_class == kEquationText);
    Halvo_1_UIXS_0 equation;
    equation.SetParam0_0To2(inNum);
    AssignBytes(equation.UserIndex->bytes, inEquation->formula);
    AssignBytes(equation.UserClass->bytes, inEquation->user_class);
    SendInline(equation, -1, [this](Halvo_1_UIXS_0& c) { Offline_UIXS_0(OfflineMap, c); });
}

void HalvoDevice::GetUserEquation(int inNum, VeltoUserEquation* outEquation) {
    ThrowUnsupportedValueIf(static_cast<unsigned>(inNum) > 2);
    ThrowInvalidArgumentIf(outEquation == nullptr);
    Halvo_1_UIXG_0 equation;
    equation.SetParam0_0To2(inNum);
    Perform_UIXG_0(equation);
    CopyBytes(equation.UserIndex->bytes, outEquation->formula, kEquationText);
    CopyBytes(equation.UserClass->bytes, outEquation->user_class, kEquationText);
}
