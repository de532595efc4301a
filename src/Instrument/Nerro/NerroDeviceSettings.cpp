// NerroDevice: five instrument settings, each a pair over the settings
// mechanism of HalvoDevice (code table, checked setter, named sender): the
// administrator password, the instrument mode, the screen direction, the
// zero-calibration skip and the enable switch of one function.  The
// password's commands carry the secret mark, so its digits reach no log
// line; the offline keys are those of the Nerro work table.
#include "Instrument/Nerro/NerroDevice.h"

using halvo_codes::kSameOffOn;

#define NERRO1_DEFINE_VALUE_SETTING(...) HALVO_DEFINE_VALUE_SETTING(NerroDevice, Nerro_1_, __VA_ARGS__)
// 0 or 1 each way (-9953 for another value, -9952 for another code).
#define NERRO1_VALUE_SETTINGS(X)                                                                \
    X(ScreenDirection,     DEVS_9, SetParam0_0To1, DEVG_9, ScreenDirection, &kSameOffOn)        \
    X(ZeroCalibrationSkip, CLSS_7, SetParam0_0To1, CLSG_7, ZeroCalSkip,     &kSameOffOn)
NERRO1_VALUE_SETTINGS(NERRO1_DEFINE_VALUE_SETTING)
#undef NERRO1_VALUE_SETTINGS
#undef NERRO1_DEFINE_VALUE_SETTING

// The mode is checked on its full value (0..1, -9992): 65536 is refused,
// not sent as 0.  Offline the way into mode 1 may be refused (-9964).
void NerroDevice::SetInstrumentMode(int inMode) {
    NERRO_LOG(LOG_DEBUG, "NerroDevice::SetInstrumentMode", "inMode=%d.", inMode);
    SetSetting(&NerroDevice::Perform_DEVS_19, &InstrumentCommand::SetParam0_0To1, inMode);
}

void NerroDevice::GetInstrumentMode(int* outMode) {
    NERRO_LOG(LOG_DEBUG, "NerroDevice::GetInstrumentMode", "outMode=%p.", static_cast<void*>(outMode));
    GetSetting(&NerroDevice::Perform_DEVG_19, &Nerro_1_DEVG_19::InstrumentMode, outMode);
}

void NerroDevice::SetAdminPassword(const VeltoPassword* inPass) {
    SendAdminPassword(*this, &NerroDevice::Perform_DEVS_18, inPass);
}

void NerroDevice::GetAdminPassword(VeltoPassword* outPass) {
    ReadAdminPassword(*this, &NerroDevice::Perform_DEVG_18, outPass);
}

void NerroDevice::SetFunctionEnable(int inId, int inEnable) {
    SendFunctionEnable(*this, &NerroDevice::Perform_DEVS_13, inId, inEnable);
}

void NerroDevice::GetFunctionEnable(int inId, int* outEnable) {
    ReadFunctionEnable(*this, &NerroDevice::Perform_DEVG_13, inId, outEnable);
}
