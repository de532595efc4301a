// HalvoDevice3: the SMC condition, the user illuminant's and the user
// equations' names, the automatic target, the instrument mode, the
// administrator password, the screen direction, the zero-calibration skip and
// the enable switch of one function.  Every command goes out untraced
// (HALVO3_SENDERS); the password travels as eight digit values and never
// reaches a log line.
#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "Instrument/Operations/DeviceHelpers.h"
#include "Instrument/Halvo/HalvoDevice3.h"
#include "Instrument/Records/UserEquationName.h"
#include "Instrument/Records/UserIlluminantName.h"
#include "Instrument/Halvo/HalvoDeviceSettingsSupport.h"

using halvo_codes::kSameOffOn;

namespace {

// The entry lines of this unit name it in their file field.
constexpr const char* kHalvoDevice3Unit = "Instrument/HalvoDevice3";
#define HALVO3_LOG_DEBUG(function, ...) LogPrint("SDK", LOG_DEBUG, kHalvoDevice3Unit, __LINE__, (function), __VA_ARGS__)

// A threshold in single precision; a value beyond the float range cannot
// be narrowed and is refused by the field's range (-9992) as it stands.
float SingleThreshold(double value) {
    if (!(std::fabs(value) <= std::numeric_limits<float>::max())) throw VeltoSensorCommandArgumentException();
    return static_cast<float>(value);
}

}  // namespace

// ------------------------------------------------------------ SMC condition

void HalvoDevice3::SetCondSMC(const VeltoSmcCond* inCond) {
    ThrowInvalidArgumentIf(inCond == nullptr);
    Halvo_3_MCNS_20 smc;
    Halvo_3_MCNS_21 threshold;
    Halvo_3_MCNS_22 average;
    smc.SMC->value = static_cast<std::uint16_t>(kSameOffOn.ToInstrument(inCond->enable));
    threshold.SetParam0_0p01To9p99(SingleThreshold(inCond->threshold));
    average.SetParam0_3To10(inCond->times);
    // Offline the switch is refused in instrument mode 1 or measurement
    // mode 2; threshold and count are then not written.
    Perform_MCNS_20(smc);
    Perform_MCNS_21(threshold);
    Perform_MCNS_22(average);
}

void HalvoDevice3::GetCondSMC(VeltoSmcCond* outCond) {
    ThrowInvalidArgumentIf(outCond == nullptr);
    Halvo_3_MCNG_20 smc;
    Halvo_3_MCNG_21 threshold;
    Halvo_3_MCNG_22 average;
    Perform_MCNG_20(smc);
    Perform_MCNG_21(threshold);
    Perform_MCNG_22(average);
    outCond->enable = kSameOffOn.ToInterface(smc.SMC->value);
    outCond->threshold = threshold.SMCThreshold->value;
    outCond->times = average.MeasCondSMCAve->value;
}

// ------------------------------------------------------ user illuminant

void HalvoDevice3::SetUserIlluminant(const VeltoUserIlluminant* inIllData) {
    user_illuminant_name::Set(
        *this, inIllData, [this](const VeltoUserIlluminant* in) { HalvoDevice2::SetUserIlluminant(in); },
        &HalvoDevice3::Perform_OCNS_13);
}

void HalvoDevice3::GetUserIlluminant(VeltoUserIlluminant* outIllData) {
    HalvoDevice2::GetUserIlluminant(outIllData);
    Halvo_3_OCNG_13 name;
    Perform_OCNG_13(name);
    // The ten name bytes; bytes 10 to 15 of the record stay as they were.
    CopyBytes(name.Name->bytes, outIllData->name, user_illuminant_name::kNameWidth);
}

// --------------------------------------------------------- user equations
// The names are checked before the formula and class texts are sent; the
// index check of HalvoDevice (-9953) runs before the names' command is built.

void HalvoDevice3::SetUserEquation(int inNum, const VeltoUserEquation* inEquation) {
    user_equation_name::Set(
        *this, inNum, inEquation,
        [this](int num, const VeltoUserEquation* in) { HalvoDevice2::SetUserEquation(num, in); },
        &HalvoDevice3::Perform_UIXS_1);
}

void HalvoDevice3::GetUserEquation(int inNum, VeltoUserEquation* outEquation) {
    user_equation_name::Get(
        *this, inNum, outEquation,
        [this](int num, VeltoUserEquation* out) { HalvoDevice2::GetUserEquation(num, out); },
        &HalvoDevice3::Perform_UIXG_1);
}

// ------------------------------------------------------- automatic target

void HalvoDevice3::SetAutoTarget(int32_t inAuto, float inThreshold) {
    SendAutoTarget(*this, &HalvoDevice3::Perform_OCNS_14, &HalvoDevice3::Perform_OCNS_15, inAuto, inThreshold);
}

void HalvoDevice3::GetAutoTarget(int32_t* outAuto, float* outThreshold) {
    ReadAutoTarget(*this, &HalvoDevice3::Perform_OCNG_14, &HalvoDevice3::Perform_OCNG_15, outAuto, outThreshold);
}

// -------------------------------------------------------- instrument mode
// Offline, the way into mode 1 switches the SMC off (Offline_DEVS_19).  The
// mode is checked on its full value: 65536 is refused, not sent as 0.

void HalvoDevice3::SetInstrumentMode(int inMode) {
    HALVO3_LOG_DEBUG("HalvoDevice3::SetInstrumentMode", "inMode=%d.", inMode);
    SetSetting(&HalvoDevice3::Perform_DEVS_19, &InstrumentCommand::SetParam0_0To1, inMode);
}

void HalvoDevice3::GetInstrumentMode(int* outMode) {
    HALVO3_LOG_DEBUG("HalvoDevice3::GetInstrumentMode", "outMode=%p.", static_cast<void*>(outMode));
    GetSetting(&HalvoDevice3::Perform_DEVG_19, &Halvo_3_DEVG_19::InstrumentMode, outMode);
}

// ------------------------------------------------- administrator password
// Up to eight characters "0" to "9", ended by a zero byte when shorter; the
// instrument holds eight digit values, the missing ones 0.

void HalvoDevice3::SetAdminPassword(const VeltoPassword* inPass) {
    ThrowInvalidArgumentIf(inPass == nullptr);
    HALVO3_LOG_DEBUG("HalvoDevice3::SetAdminPassword", "inPass=%p.", static_cast<const void*>(inPass));
    SendAdminPassword(*this, &HalvoDevice3::Perform_DEVS_18, inPass);
}

void HalvoDevice3::GetAdminPassword(VeltoPassword* outPass) {
    ReadAdminPassword(*this, &HalvoDevice3::Perform_DEVG_18, outPass);
}

// ---------------------------------------------------------- single values

#define HALVO3_VALUE_SETTINGS(X)                                                                       \
    X(ScreenDirection,     DEVS_9, SetParam0_0To1, DEVG_9, ScreenDirection,     &kSameOffOn)            \
    X(ZeroCalibrationSkip, CLSS_7, SetParam0_0To1, CLSG_7, ZeroCalibrationSkip, &kSameOffOn)
HALVO3_VALUE_SETTINGS(HALVO3_DEFINE_VALUE_SETTING)
#undef HALVO3_VALUE_SETTINGS

// -------------------------------------------------------- function enable
// The function code goes to the instrument as it is: neither translated nor
// compared with the capability list.

void HalvoDevice3::SetFunctionEnable(int inId, int inEnable) {
    SendFunctionEnable(*this, &HalvoDevice3::Perform_DEVS_13, inId, inEnable);
}

void HalvoDevice3::GetFunctionEnable(int inId, int* outEnable) {
    ReadFunctionEnable(*this, &HalvoDevice3::Perform_DEVG_13, inId, outEnable);
}
