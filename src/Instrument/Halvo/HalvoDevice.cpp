// HalvoDevice: capabilities, device-class row, connection and instrument
// information, colour computation.
#include "Instrument/Halvo/HalvoDevice.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

#include "Engines/Color/ColorEngine.h"
#include "Instrument/DeviceFactory.h"
#include "Instrument/Connection/DeviceConnection.h"
#include "Instrument/Connection/InstrumentIdentity.h"
#include "Logging/Logger.h"

namespace {

// Protocol version 1 of the Halvo product.
const DeviceClassRegistration kHalvoRows{
    {"Halvo", 1, MakeDevice<HalvoDevice>},
};

}  // namespace

void HalvoDevice::MarkUnsupported(CapabilityList& record) { MarkCapabilityUnsupported(&record); }

void HalvoDevice::FillRange(CapabilityList& record, std::int32_t lo, std::int32_t hi, std::int32_t step) {
    FillCapabilityRange(&record, lo, hi, step);
}

HalvoDevice::HalvoDevice(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link)
    : VeltoDevice(instrumentNo, info, std::move(link)) {
    CapabilityList* cap = Capabilities;
    MarkUnsupported(cap[CAP_UV_ADJUST_COND]);
    SetCapabilityList(&cap[CAP_MEAS_AREA], 0, 1);
    MarkUnsupported(cap[CAP_MEAS_TYPE]);
    MarkUnsupported(cap[CAP_MEAS_ANGLE]);
    MarkUnsupported(cap[CAP_TILT_DETECTION]);
    SetCapabilityList(&cap[CAP_MEAS_MODE], 0, 1, 2);
    MarkUnsupported(cap[CAP_SPECULAR_COMPONENT]);
    MarkUnsupported(cap[CAP_UV]);
    MarkUnsupported(cap[CAP_UV_FILTER]);
    SetCapabilityList(&cap[CAP_AUTO_AVERAGE_TIMES], 1, 10);
    SetCapabilityList(&cap[CAP_MANU_AVERAGE_TIMES], 1, 30);
    SetCapabilityList(&cap[CAP_MANU_AVERAGE_SAVE_MODE], 0, 1);
    MarkUnsupported(cap[CAP_SMC_ENABLE]);
    MarkUnsupported(cap[CAP_SMC_THRESHOLD]);
    MarkUnsupported(cap[CAP_SMC_TIMES]);
    SetCapabilityList(&cap[CAP_DISPLAY_TYPE], 1, 2, 4, 8, 16, 32, 64, 128);
    SetCapabilityList(&cap[CAP_OBSERVER_0], 0, 1);
    SetCapabilityList(&cap[CAP_OBSERVER_1], 0, 1);
    FillRange(cap[CAP_ILLUMINANT_0], 1, 14);
    FillRange(cap[CAP_ILLUMINANT_1], 0, 14);
    FillRange(cap[CAP_COLOR_SPACE], 0, 5);
    FillRange(cap[CAP_EQUATION], 0, 4);
    FillRange(cap[CAP_CUSTOM_INDEX], 0, 29);
    for (std::int32_t id = -1; id >= -26; --id) AppendCapabilityList(&cap[CAP_CUSTOM_INDEX], id);
    MarkUnsupported(cap[CAP_DIRECTION]);
    SetCapabilityList(&cap[CAP_SAMPLE], 1, 7500);
    SetCapabilityList(&cap[CAP_TARGET], 1, 2500);
    MarkUnsupported(cap[CAP_AUTO_TARGET]);
    MarkUnsupported(cap[CAP_AUTO_TARGET_THRESHOLD]);
    SetCapabilityList(&cap[CAP_TARGET_FILTER], 0, 1, 2);
    SetCapabilityList(&cap[CAP_TARGET_PROTECT], 0, 1);
    FillRange(cap[CAP_TOLERANCE_ITEM], -1, -26, -1);
    SetCapabilityList(&cap[CAP_PARAMETRIC], 0, 1, 2);
    SetCapabilityList(&cap[CAP_WARNING_LEVEL], 0, 100);
    MarkUnsupported(cap[CAP_INSTRUMENT_MODE]);
    SetCapabilityList(&cap[CAP_USER_TYPE], 0, 1);
    SetCapabilityList(&cap[CAP_AUTO_PRINT], 0, 1);
    SetCapabilityList(&cap[CAP_BRIGHTNESS], 0, 4);
    MarkUnsupported(cap[CAP_SCREEN_DIRECTION]);
    SetCapabilityList(&cap[CAP_SOUND], 0, 1);
    SetCapabilityList(&cap[CAP_CALIBRATION_INTERVAL], 1, 24);
    SetCapabilityList(&cap[CAP_USER_CALIBRATION], 0, 1);
    SetCapabilityList(&cap[CAP_ANNUAL_CALIBRATION], 0, 1);
    MarkUnsupported(cap[CAP_ZERO_CALIBRATION_SKIP]);
    SetCapabilityList(&cap[CAP_DATE_FORMAT], 0, 1, 2);
    FillRange(cap[CAP_LANGUAGE], 0, 10);
    MarkUnsupported(cap[CAP_POWER_SAVING]);
    MarkUnsupported(cap[CAP_FUNCTION]);
    MarkUnsupported(cap[CAP_WAKE_ON_COMMUNICATION]);
    MarkUnsupported(cap[CAP_WIRELESS]);
}

// ------------------------------------------------------------ connection

void HalvoDevice::BuildOfflineMap() { BuildOfflineMap_HalvoDevice(Simulator, OfflineMap); }

void HalvoDevice::Connect() {
    ConnectRemoteMode<Halvo_1_COMS_1, Halvo_1_GEOG_1>(Info, SendEach(), kHalvoDeviceUnit, "HalvoDevice::Connect");
}

void HalvoDevice::Disconnect() {
    DisconnectRemoteMode<Halvo_1_COMS_1>(SendEach(), kHalvoDeviceUnit, "HalvoDevice::Disconnect");
}

// ---------------------------------------------------- instrument information

void HalvoDevice::GetInstrumentInfo(VeltoInstrumentInfo* outInfo) {
    ReadInstrumentInfo<Halvo_1_INIG_0, Halvo_1_INIG_4, Halvo_1_GEOG_1>(outInfo, SendEach());
}

void HalvoDevice::GetInstrumentInfoEx(VeltoInstrumentInfoEx* outInfo) {
    ReadInstrumentInfoEx<Halvo_1_INIG_3, Halvo_1_INIG_8, Halvo_1_INIG_2>(
        outInfo, [this](VeltoInstrumentInfo* info) { GetInstrumentInfo(info); }, SendEach());
}

void HalvoDevice::SetVariationCode(int inVariationCode) {
    Halvo_1_inss_3 variation;
    variation.SetParam0_0To999(inVariationCode);
    Perform(variation);
}

void HalvoDevice::GetOptionalDate(int inType, VeltoDateTime* outDate) {
    ThrowInvalidArgumentIf(outDate == nullptr);
    switch (inType) {
    case 0: {
        Halvo_1_MTRG_9 date;
        Perform(date);
        CopyReplyDate(date, outDate);
        break;
    }
    case 1: {
        Halvo_1_MTRG_2 date;
        Perform(date);
        CopyReplyDate(date, outDate);
        break;
    }
    case 2: {
        Halvo_1_CLSG_2 date;
        Perform_CLSG_2(date);
        CopyReplyDate(date, outDate);
        break;
    }
    default: throw VeltoException(VELTO_ERROR_INVALID_ARGUMENT);
    }
}

void HalvoDevice::GetMeasurementArea(int32_t* outArea) {
    ThrowInvalidArgumentIf(outArea == nullptr);
    Halvo_1_MCNG_2 area;
    Perform_MCNG_2(area);
    if (area.MeasCondArea->value > 1) throw VeltoException(VELTO_ERROR_UNEXPECTED_VALUE);
    *outArea = area.MeasCondArea->value;
}
