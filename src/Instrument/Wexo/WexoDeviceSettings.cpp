// WexoDevice: instrument settings (the simple one-field settings, the clock
// and the annual-calibration date, the reset of settings and data, the
// operation mode, simulated key presses and the screen read-out).
#include <cstdint>

#include "Instrument/Dates/DeviceDate.h"
#include "Instrument/Protocols/Protocol4Operations.h"
#include "Instrument/Operations/ValueMap.h"
#include "Instrument/Wexo/WexoDevice.h"

namespace {

const WexoCodeTable kDateFormats{
    {0, 0},
    {1, 1},
    {2, 2},
};
const WexoCodeTable kLanguages{
    {0, 0},
    {1, 1},
    {2, 2},
    {3, 3},
    {4, 4},
    {5, 5},
    {6, 6},
    {7, 7},
    {8, 8},
    {9, 9},
    {10, 10},
};

constexpr int kResetTimeoutMs = 60000;
constexpr int kKeyPressTimeoutMs = 40000;
constexpr std::int32_t kScreenWidth = 320;
constexpr std::int32_t kScreenHeight = 480;

}  // namespace

std::int32_t WexoDevice::GetSetting(std::int64_t received, const CodeTable* codes, std::uint32_t bits) {
    if (bits != 0) received &= bits;
    return codes != nullptr ? codes->ToInterface(received) : static_cast<std::int32_t>(received);
}

// ----------------------------------------------------------- simple settings

#define WEXO1_SIMPLE_SETTINGS(X)                                                                  \
    X(WarningLevel,              DATS_6,  DATG_6,  WarningLevel,      nullptr,       0)      \
    X(UserType,                  DEVS_12, DEVG_12, UserType,          &kWexoOffOn,   0)      \
    X(AutoPrint,                 DEVS_5,  DEVG_5,  AutoPrint,         &kWexoOffOn,   0xFFFF) \
    X(Brightness,                DEVS_2,  DEVG_2,  ScreenBrightness,  nullptr,       0)      \
    X(ScreenDirection,           DEVS_9,  DEVG_9,  ScreenDirection,   &kWexoOffOn,   0)      \
    X(Sound,                     DEVS_10, DEVG_10, Sound,             &kWexoOffOn,   0xFFFF) \
    X(AnnualCalibration,         CLSS_1,  CLSG_1,  AnnualCal,         &kWexoOffOn,   0xFFFF) \
    X(AnnualCalibrationInterval, CLSS_3,  CLSG_3,  AnnualCalInterval, nullptr,       0)      \
    X(DateFormat,                DEVS_4,  DEVG_4,  DateFormat,        &kDateFormats, 0)      \
    X(Language,                  ETCS_1,  ETCG_1,  Language,          &kLanguages,   0)
WEXO1_SIMPLE_SETTINGS(WEXO1_DEFINE_VALUE_SETTING)
#undef WEXO1_SIMPLE_SETTINGS

// No interval (0) is not offered; 1..24 is the field's range.
void WexoDevice::SetCalibrationInterval(int inInterval) {
    ThrowUnsupportedValueIf(inInterval == 0);
    Wexo_1_CLSS_5 interval;
    SetSetting(interval, inInterval);
}

void WexoDevice::GetCalibrationInterval(int* outInterval) {
    ThrowInvalidArgumentIf(outInterval == nullptr);
    Wexo_1_CLSG_5 interval;
    Perform_CLSG_5(interval);
    *outInterval = interval.CalInterval->value;
}

// ------------------------------------------------------------------- dates

void WexoDevice::SetDateTime(const VeltoDateTime* inDate) {
    ThrowInvalidArgumentIf(inDate == nullptr);
    Wexo_1_DEVS_3 clock;
    StoreDate(clock, *inDate);
    Exchange(clock);
}

void WexoDevice::SetAnnualCalibrationDate(const VeltoDateTime* inDate) {
    ThrowInvalidArgumentIf(inDate == nullptr);
    Wexo_1_CLSS_2 date;
    StoreDate(date, *inDate);
    Exchange(date);
}

void WexoDevice::GetAnnualCalibrationDate(VeltoDateTime* outDate) {
    ThrowInvalidArgumentIf(outDate == nullptr);
    Wexo_1_CLSG_2 date;
    Exchange(date);
    CopyReplyDate(date, outDate);
    outDate->year += 2000;
}

// ------------------------------------------------------------------- reset

void WexoDevice::ResetSettingAndData() {
    Wexo_1_RSTS_0 reset;
    Perform(reset, kResetTimeoutMs);
}

// ---------------------------------------------------------- operation mode
// Local operation (0) turns a screen direction of 1 to 0 and remembers it;
// remote operation (1) turns it back.  Failures of the direction calls are
// dropped, those of the remote-mode command are not.

void WexoDevice::SetOperationMode(int inMode) {
    ThrowUnsupportedValueIf(inMode != 0 && inMode != 1);
    protocol4::AdjustScreenDirection(*this, screenDirectionTurned_, inMode == 1 ? 0 : 1);
    Wexo_1_COMS_1 remote;
    remote.RemoteMode->value = inMode;
    Perform_COMS_1(remote);
}

// ---------------------------------------------------------------- key press

void WexoDevice::PressKey(int inKey) {
    ThrowUnsupportedValueIf(inKey < 0 || inKey > 10);
    Wexo_1_dset_7 press;
    // Key code -> the field set to 1; the others stay 0.
    Param_t<std::int32_t>* const keys[] = {
        press.keyEventPower.get(), press.keyEventMesA.get(),  press.keyEventMenu.get(), press.keyEventEsc.get(),
        press.keyEventUp.get(),    press.keyEventDown.get(),  press.keyEventLeft.get(), press.keyEventRight.get(),
        press.keyEventEnter.get(), press.keyEventST.get(),    press.keyEventMesB.get(),
    };
    keys[inKey]->value = 1;
    Perform(press, kKeyPressTimeoutMs);
}

// ------------------------------------------------------------- screen image
// 480 rows of 320 colour values, zero-extended; a reply row never writes
// more than its 320 places.  Width and height are set after the last row.

void WexoDevice::GetScreenImage(VeltoScreenImage* outImage) {
    ThrowInvalidArgumentIf(outImage == nullptr);
    for (std::int32_t row = 0; row < kScreenHeight; ++row) {
        Wexo_1_dget_11 line;
        line.row->value = static_cast<std::uint16_t>(row);
        Exchange(line);
        const auto& colors = line.Color->values;
        const std::size_t n = std::min<std::size_t>(colors.size(), kScreenWidth);
        for (std::size_t x = 0; x < n; ++x)
            outImage->data[static_cast<std::size_t>(row) * kScreenWidth + x] = static_cast<std::int32_t>(colors[x]);
    }
    outImage->width = kScreenWidth;
    outImage->height = kScreenHeight;
}
