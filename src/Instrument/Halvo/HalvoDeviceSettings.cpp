// HalvoDevice: the instrument's own settings: groups and group names,
// single-value settings, clock and annual calibration date, resets,
// operation mode (with the screen-direction adjustment), key presses and
// the screen image.
#include <cstring>

#include "Instrument/Halvo/HalvoDevice.h"
#include "Instrument/Protocols/Protocol4Operations.h"
#include "Instrument/Dates/DeviceDate.h"
#include "Instrument/Operations/DeviceHelpers.h"
#include "Instrument/Halvo/HalvoDeviceSettingsSupport.h"
#include "Instrument/Operations/ValueMap.h"

using namespace halvo_codes;

namespace {

const ValueMap<std::int32_t, std::int32_t> kDateFormats{
    {0, 0},
    {1, 1},
    {2, 2},
};
// Interface 8 travels as 9 and 9 as 8; the others unchanged.
const ValueMap<std::int32_t, std::int32_t> kLanguages{
    {0, 0},
    {1, 1},
    {2, 2},
    {3, 3},
    {4, 4},
    {5, 5},
    {6, 6},
    {7, 7},
    {8, 9},
    {9, 8},
    {10, 10},
};

constexpr std::size_t kGroupCount = 5;
constexpr std::int32_t kGroupNames = 50;
constexpr int kResetTimeoutMs = 60000;
constexpr int kKeyTimeoutMs = 40000;
constexpr int kScreenWidth = 240;
constexpr int kScreenHeight = 320;
constexpr std::size_t kScreenCapacity = sizeof(VeltoScreenImage::data) / sizeof(VeltoScreenImage::data[0]);

// The key field each interface key number presses.
using KeyField = std::shared_ptr<Param_t<std::uint8_t>> Halvo_1_dset_7::*;
constexpr KeyField kKeys[] = {
    &Halvo_1_dset_7::keyEventPower, &Halvo_1_dset_7::keyEventMesA,  &Halvo_1_dset_7::keyEventMenu,
    &Halvo_1_dset_7::keyEventEsc,   &Halvo_1_dset_7::keyEventUp,    &Halvo_1_dset_7::keyEventDown,
    &Halvo_1_dset_7::keyEventLeft,  &Halvo_1_dset_7::keyEventRight, &Halvo_1_dset_7::keyEventEnter,
    &Halvo_1_dset_7::keyEventST,    &Halvo_1_dset_7::keyEventMesB,
};

}  // namespace

// ---------------------------------------------------------- single values
// Setters: the value (after its code table, where it has one) is checked on
// its full value by the field's range; getters return the field as received
// or through the code table.

#define HALVO1_VALUE_SETTINGS(X)                                                                  \
    X(WarningLevel,               DATS_6,  SetParam0_0To100, DATG_6,  WarningLevel,      nullptr)      \
    X(UserType,                   DEVS_12, SetParam0_0To1,   DEVG_12, UserType,          &kSameOffOn)  \
    X(AutoPrint,                  DEVS_5,  SetParam0_0To1,   DEVG_5,  AutoPrint,         &kSameOffOn)  \
    X(Brightness,                 DEVS_2,  SetParam0_0To4,   DEVG_2,  ScreenBrightness,  nullptr)      \
    X(Sound,                      DEVS_10, SetParam0_0To1,   DEVG_10, Sound,             &kSameOffOn)  \
    X(AnnualCalibration,          CLSS_1,  SetParam0_0To1,   CLSG_1,  AnnualCal,         &kSameOffOn)  \
    X(AnnualCalibrationInterval,  CLSS_3,  SetParam0_1To36,  CLSG_3,  AnnualCalInterval, nullptr)      \
    X(DateFormat,                 DEVS_4,  SetParam0_0To2,   DEVG_4,  DateFormat,        &kDateFormats) \
    X(Language,                   ETCS_1,  SetParam0_0To10,  ETCG_1,  Language,          &kLanguages)
HALVO1_VALUE_SETTINGS(HALVO1_DEFINE_VALUE_SETTING)
#undef HALVO1_VALUE_SETTINGS

// Interval 0 is refused as unsupported before the field's range (1 to 24).
void HalvoDevice::SetCalibrationInterval(int in) {
    ThrowUnsupportedValueIf(in == 0);
    SetSetting(&HalvoDevice::Perform_CLSS_5, &InstrumentCommand::SetParam0_0To24, in);
}
void HalvoDevice::GetCalibrationInterval(int* out) {
    GetSetting(&HalvoDevice::Perform_CLSG_5, &Halvo_1_CLSG_5::CalInterval, out);
}

// ------------------------------------------------------------------- groups

void HalvoDevice::SetActiveGroup(const VeltoGroup* inGroup) {
    ThrowInvalidArgumentIf(inGroup == nullptr);
    const int32_t* g = inGroup->group;
    for (std::size_t i = 0; i < kGroupCount; ++i)
        for (std::size_t j = i + 1; j < kGroupCount; ++j) ThrowInvalidArgumentIf(g[i] != 0 && g[i] == g[j]);
    Halvo_1_DATS_7 c;
    c.SetParamArray0_0To50(std::vector<double>(g, g + kGroupCount));
    Perform_DATS_7(c);
}

void HalvoDevice::GetActiveGroup(VeltoGroup* outGroup) {
    ThrowInvalidArgumentIf(outGroup == nullptr);
    Halvo_1_DATG_7 c;
    SendInline(c, -1, [this](Halvo_1_DATG_7& cmd) { Offline_DATG_7(OfflineMap, cmd); });
    const auto& values = c.GroupNo->values;
    for (std::size_t i = 0; i < kGroupCount; ++i) outGroup->group[i] = i < values.size() ? values[i] : 0;
}

void HalvoDevice::SetGroupName(int32_t inGroup, const VeltoGroupName* inName) {
    ThrowInvalidArgumentIf(inName == nullptr || NameTooLong(*inName));
    Halvo_1_DATS_3 c;
    c.SetParam0_1To50(inGroup);
    c.GroupName->SetText(std::string_view(inName->name, ::strnlen(inName->name, 30)));
    Perform_DATS_3(c);
}

void HalvoDevice::GetGroupName(int32_t inGroup, VeltoGroupName* outName) {
    ThrowInvalidArgumentIf(outName == nullptr);
    Halvo_1_DATG_3 c;
    c.SetParam0_1To50(inGroup);
    Perform_DATG_3(c);
    CopyBytes(c.GroupName->bytes, outName->name, sizeof outName->name);
}

void HalvoDevice::SetMultipleGroupName(const VeltoGroupName* inName) {
    CheckGroupNames(inName);
    for (std::int32_t g = 1; g <= kGroupNames; ++g) {
        Halvo_1_DATS_3 c;
        c.SetParam0_1To50(g);
        c.GroupName->SetText(std::string_view(inName[g - 1].name, ::strnlen(inName[g - 1].name, 30)));
        Perform_DATS_3(c);
    }
}

void HalvoDevice::GetMultipleGroupName(VeltoGroupName* outName) {
    ThrowInvalidArgumentIf(outName == nullptr);
    std::memset(outName, 0, sizeof(VeltoGroupName) * kGroupNames);
    for (std::int32_t g = 1; g <= kGroupNames; ++g) {
        Halvo_1_DATG_3 c;
        c.SetParam0_1To50(g);
        Perform_DATG_3(c);
        CopyBytes(c.GroupName->bytes, outName[g - 1].name, sizeof outName[g - 1].name);
    }
}

// -------------------------------------------------------------------- dates

void HalvoDevice::SetDateTime(const VeltoDateTime* inDate) {
    ThrowInvalidArgumentIf(inDate == nullptr);
    Halvo_1_DEVS_3 c;
    StoreDate(c, *inDate);
    SendInline(c, -1, [this](Halvo_1_DEVS_3& cmd) { Offline_DEVS_3(OfflineMap, cmd); });
}

void HalvoDevice::SetAnnualCalibrationDate(const VeltoDateTime* inDate) {
    ThrowInvalidArgumentIf(inDate == nullptr);
    Halvo_1_CLSS_2 c;
    StoreDate(c, *inDate);
    SendInline(c, -1, [this](Halvo_1_CLSS_2& cmd) { Offline_CLSS_2(OfflineMap, cmd); });
}

void HalvoDevice::GetAnnualCalibrationDate(VeltoDateTime* outDate) {
    ThrowInvalidArgumentIf(outDate == nullptr);
    Halvo_1_CLSG_2 c;
    Perform_CLSG_2(c);
    LoadDate(c, outDate);
}

// ------------------------------------------------------------------- resets
// Offline both resets put the simulated settings back; the host caches of
// targets and samples are left as they are.

void HalvoDevice::ResetSetting() {
    Halvo_1_RSTS_1 c;
    SendInline(c, kResetTimeoutMs, [this](Halvo_1_RSTS_1&) { Simulator.ResetSetting(OfflineMap); });
}

void HalvoDevice::ResetSettingAndData() {
    Halvo_1_RSTS_0 c;
    SendInline(c, kResetTimeoutMs, [this](Halvo_1_RSTS_0&) { Simulator.ResetSetting(OfflineMap); });
}

// ---------------------------------------------------- operation mode, screen

void HalvoDevice::SetOperationMode(int inMode) {
    ThrowUnsupportedValueIf(inMode != 0 && inMode != 1);
    try {
        if (inMode == 1) {
            if (OperationModeScreenFlag) {
                OperationModeScreenFlag = false;
                SetScreenDirection(1);
            }
        } else {
            int direction = 1;
            GetScreenDirection(&direction);
            if (direction == 1) {
                OperationModeScreenFlag = true;
                SetScreenDirection(0);
            }
        }
    } catch (const VeltoException&) {
        // A device without a screen direction keeps its mode change.
    }
    Halvo_1_COMS_1 c;
    c.SetParam0_0To1(inMode);
    Perform_COMS_1(c);
}

void HalvoDevice::AdjustScreenDirectionForOperationMode(int value) {
    protocol4::AdjustScreenDirection(*this, AdjustScreenFlag, value);
}

void HalvoDevice::PressKey(int inKey) {
    ThrowUnsupportedValueIf(static_cast<unsigned>(inKey) >= std::size(kKeys));
    Halvo_1_dset_7 c;
    (c.*kKeys[inKey])->value = 1;
    // Offline a key press changes nothing.
    SendInline(c, kKeyTimeoutMs, [](Halvo_1_dset_7&) {});
}

void HalvoDevice::GetScreenImage(VeltoScreenImage* outImage) {
    ThrowInvalidArgumentIf(outImage == nullptr);
    std::size_t written = 0;
    for (int row = 0; row < kScreenHeight; ++row) {
        Halvo_1_dget_11 c;
        c.row->value = static_cast<std::uint16_t>(row);
        Perform_dget_11(c);
        // Each row holds exactly its 240 places: a short reply leaves zeros,
        // a long one is cut, so no row shifts the next and nothing is
        // written past the record.
        const auto& pixels = c.Color->values;
        for (int x = 0; x < kScreenWidth && written < kScreenCapacity; ++x, ++written)
            outImage->data[written] = x < static_cast<int>(pixels.size()) ? pixels[x] : 0;
    }
    outImage->width = kScreenWidth;
    outImage->height = kScreenHeight;
}
