// WexoDevice: capability list, device-class row, connection, instrument
// information, calibration status and the stored dates.
#include "Instrument/Wexo/WexoDevice.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "Instrument/Dates/DeviceDate.h"
#include "Instrument/DeviceFactory.h"
#include "Instrument/Connection/DeviceConnection.h"
#include "Instrument/Connection/InstrumentIdentity.h"
#include "Instrument/Operations/ValueMap.h"

namespace {

// Protocol version 1 of the multi-angle product.
const DeviceClassRegistration kWexoRows{
    {"Wexo", 1, MakeDevice<WexoDevice>},
};

// The capability list of the protocol-1 class; a record without values is
// not supported.
constexpr CapabilityRow kWexoCapabilities[] = {
    {CAP_UV_ADJUST_COND, {}},
    {CAP_MEAS_AREA, {}},
    {CAP_MEAS_TYPE, {}},
    {CAP_MEAS_ANGLE, kCapValues<1, 2, 4, 8, 16, 32>},
    {CAP_TILT_DETECTION, kCapValues<0, 1>},
    {CAP_MEAS_MODE, {}},
    {CAP_SPECULAR_COMPONENT, {}},
    {CAP_UV, {}},
    {CAP_UV_FILTER, {}},
    {CAP_AUTO_AVERAGE_TIMES, kCapValues<1, 10>},
    {CAP_MANU_AVERAGE_TIMES, kCapValues<1, 10>},
    {CAP_MANU_AVERAGE_SAVE_MODE, kCapValues<0, 1>},
    {CAP_SMC_ENABLE, {}},
    {CAP_SMC_THRESHOLD, {}},
    {CAP_SMC_TIMES, {}},
    {CAP_DISPLAY_TYPE, kCapValues<1, 2, 16, 32, 128, 256, 512>},
    {CAP_OBSERVER_0, kCapValues<0, 1>},
    {CAP_OBSERVER_1, kCapValues<0, 1>},
    {CAP_ILLUMINANT_0, kCapValues<1, 2, 3, 4, 7, 8, 9, 10, 11, 12, 13>},
    {CAP_ILLUMINANT_1, kCapValues<0, 1, 2, 3, 4, 7, 8, 9, 10, 11, 12, 13>},
    {CAP_COLOR_SPACE, kCapValues<0, 1>},
    {CAP_EQUATION, kCapValues<0, 1, 2, 3, 5, 6>},
    {CAP_CUSTOM_INDEX, {}},
    {CAP_DIRECTION, {}},
    {CAP_SAMPLE, kCapValues<1, 800>},
    {CAP_TARGET, kCapValues<1, 200>},
    {CAP_AUTO_TARGET, {}},
    {CAP_AUTO_TARGET_THRESHOLD, {}},
    {CAP_TARGET_FILTER, {}},
    {CAP_TARGET_PROTECT, kCapValues<0, 1>},
    {CAP_TOLERANCE_ITEM, kCapValues<-1, -2, -3, -4, -5, -21, -22, -23, -24, -25, -27, -28, -29>},
    {CAP_PARAMETRIC, kCapValues<0, 1, 2>},
    {CAP_WARNING_LEVEL, kCapValues<0, 100>},
    {CAP_INSTRUMENT_MODE, {}},
    {CAP_USER_TYPE, kCapValues<0, 1>},
    {CAP_AUTO_PRINT, kCapValues<0, 1>},
    {CAP_BRIGHTNESS, kCapValues<0, 4>},
    {CAP_SCREEN_DIRECTION, kCapValues<0, 1>},
    {CAP_SOUND, kCapValues<0, 1>},
    {CAP_CALIBRATION_INTERVAL, kCapValues<1, 24>},
    {CAP_USER_CALIBRATION, {}},
    {CAP_ANNUAL_CALIBRATION, kCapValues<0, 1>},
    {CAP_ZERO_CALIBRATION_SKIP, {}},
    {CAP_DATE_FORMAT, kCapValues<0, 1, 2>},
    {CAP_LANGUAGE, kCapValues<0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10>},
    {CAP_POWER_SAVING, {}},
    {CAP_FUNCTION, {}},
    {CAP_WAKE_ON_COMMUNICATION, {}},
    {CAP_WIRELESS, {}},
};

// Instrument calibration status -> interface status.
const ValueMap<std::int32_t, std::int32_t> kCalibrationStatus{{0, 0}, {1, 1}, {4, 2}, {3, 3}};

// A stored date as the instrument holds it (the year byte unchanged).
template <class Command, class Exchange>
void ReadStoredDate(Exchange&& exchange, VeltoDateTime* out) {
    // A fresh command object carries both the request and the reply, so no field of an earlier
    // read can show up in this one.
    Command date;
    exchange(date);
    // Runs after the exchange, so an exchange that throws leaves out as it was. A received year of
    // 24 is handed over as 24, whereas GetDiagnosisProp adds 2000 to what CopyReplyDate gives it.
    // An all-zero date is not turned into a no-data error here either.
    CopyReplyDate(date, out);
}

}  // namespace

// The link is moved into the base, so the parameter must not be used in the body.
WexoDevice::WexoDevice(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link)
    : VeltoDevice(instrumentNo, info, std::move(link)) {
    // Runs once the base is built, because Capabilities is its member. A derived class's
    // constructor body runs later and so starts from these protocol-1 rows.
    ApplyCapabilityRows(Capabilities, kWexoCapabilities);
}

// ------------------------------------------------------------ connection

void WexoDevice::BuildOfflineMap() { BuildOfflineMap_WexoDevice(Simulator, OfflineMap); }

void WexoDevice::Connect() {
    // ExchangeEach wraps Exchange, so each command the shared body passes to it gets the 15000 ms
    // time-out online and its WexoOffline work offline. A command class without a WexoOffline
    // overload would not compile here.
    ConnectRemoteMode<Wexo_1_COMS_1, Wexo_1_GEOG_1>(Info, ExchangeEach(), kWexoDeviceUnit, "WexoDevice::Connect");
}

void WexoDevice::Disconnect() {
    // Unlike Connect, this needs neither the GEOG_1 read nor Info.
    DisconnectRemoteMode<Wexo_1_COMS_1>(ExchangeEach(), kWexoDeviceUnit, "WexoDevice::Disconnect");
}

// ---------------------------------------------------- instrument information

void WexoDevice::GetInstrumentInfo(VeltoInstrumentInfo* outInfo) {
    ReadInstrumentInfo<Wexo_1_INIG_0, Wexo_1_INIG_4, Wexo_1_GEOG_1>(outInfo, ExchangeEach());
}

void WexoDevice::GetInstrumentInfoEx(VeltoInstrumentInfoEx* outInfo) {
    // The basic part is fetched through the virtual GetInstrumentInfo, so a derived class that
    // overrides it changes this result too, while the three commands named here stay those of
    // protocol 1.
    ReadInstrumentInfoEx<Wexo_1_INIG_3, Wexo_1_INIG_8, Wexo_1_INIG_2>(
        outInfo, [this](VeltoInstrumentInfo* info) { GetInstrumentInfo(info); }, ExchangeEach());
}

// Type 0 the MTRG_9 date, 1 the MTRG_2 date, 2 the annual calibration date.
void WexoDevice::GetOptionalDate(int inType, VeltoDateTime* outDate) {
    // Tested before the switch, so a null pointer costs no exchange.
    ThrowInvalidArgumentIf(outDate == nullptr);
    // The callable holds this device's pointer and takes any command class by reference, which
    // lets one object serve all three cases.
    auto exchange = ExchangeEach();
    switch (inType) {
    case 0: ReadStoredDate<Wexo_1_MTRG_9>(exchange, outDate); break;
    case 1: ReadStoredDate<Wexo_1_MTRG_2>(exchange, outDate); break;
    case 2: ReadStoredDate<Wexo_1_CLSG_2>(exchange, outDate); break;
    // A type outside 0..2, such as 3 or -1, ends here with nothing sent and outDate untouched.
    default: throw VeltoException(VELTO_ERROR_INVALID_ARGUMENT);
    }
}

// ------------------------------------------------------ calibration status

void WexoDevice::GetCalibrationStatus(int32_t* outCalStatus) {
    ThrowInvalidArgumentIf(outCalStatus == nullptr);
    Wexo_1_STSG_4 status;
    // The reply lands in status itself. The caller's value is assigned only after both the
    // exchange and the table lookup succeed, so a failure in either leaves it unchanged.
    Exchange(status);
    *outCalStatus = kCalibrationStatus.ToInterface(status.CalibrationStatus->value);
}
