// NerroDevice: the measurement mode, specular component, UV setting and
// SMC condition.
#include <cfloat>
#include <cmath>

#include "Instrument/Nerro/NerroDevice.h"

namespace {

// Each interface value travels as the code of the same number.
const halvo_codes::CodeTable kMeasModes{
    {0, 0},
    {1, 1},
    {2, 2},
    {3, 3},
};
const halvo_codes::CodeTable kSpecularComponents{
    {0, 0},
    {1, 1},
    {2, 2},
};

}  // namespace

#define NERRO1_DEFINE_VALUE_SETTING(...) HALVO_DEFINE_VALUE_SETTING(NerroDevice, Nerro_1_, __VA_ARGS__)
#define NERRO1_VALUE_SETTINGS(X)                                                                       \
    X(MeasurementMode,   MCNS_4,  SetParam0_0To3, MCNG_4,  MeasCondMode,     &kMeasModes)             \
    X(SpecularComponent, MCNS_3,  SetParam0_0To2, MCNG_3,  MeasCondGeometry, &kSpecularComponents)    \
    X(Uv,                MCNS_19, SetParam0_0To1, MCNG_19, MeasCondUV,       &halvo_codes::kSameOffOn)
NERRO1_VALUE_SETTINGS(NERRO1_DEFINE_VALUE_SETTING)
#undef NERRO1_VALUE_SETTINGS
#undef NERRO1_DEFINE_VALUE_SETTING

// Every value is checked before the first command goes out; the three are
// then sent in order, a failure ending the sequence.
void NerroDevice::SetCondSMC(const VeltoSmcCond* inCond) {
    ThrowInvalidArgumentIf(inCond == nullptr);
    Nerro_1_MCNS_20 smc;
    smc.SetParam0_0To1(halvo_codes::kSameOffOn.ToInstrument(inCond->enable));
    // A threshold beyond the float range (or not a number) is refused
    // before it is narrowed.
    if (!(std::fabs(inCond->threshold) <= FLT_MAX)) throw VeltoSensorCommandArgumentException();
    Nerro_1_MCNS_21 threshold;
    threshold.SetParam0_0p01To9p99(static_cast<float>(inCond->threshold));
    Nerro_1_MCNS_22 times;
    times.SetParam0_3To10(inCond->times);
    Perform_MCNS_20(smc);
    Perform_MCNS_21(threshold);
    Perform_MCNS_22(times);
}

void NerroDevice::GetCondSMC(VeltoSmcCond* outCond) {
    ThrowInvalidArgumentIf(outCond == nullptr);
    Nerro_1_MCNG_20 smc;
    Perform_MCNG_20(smc);
    Nerro_1_MCNG_21 threshold;
    Perform_MCNG_21(threshold);
    Nerro_1_MCNG_22 times;
    Perform_MCNG_22(times);
    const std::int32_t enable = halvo_codes::kSameOffOn.ToInterface(smc.SMC->value);
    outCond->enable = enable;
    outCond->threshold = threshold.SMCThreshold->value;
    outCond->times = times.MeasCondSMCAve->value;
}
