// TavikDevice: device-class row, capability rows, the senders, the default
// map and the calibration data over the Tavik_1_ classes.
#include "Instrument/Tavik/TavikDevice.h"

#include "Instrument/Tavik/QorTriggerSupportDevice.h"
#include "Instrument/DeviceFactory.h"
#include "Instrument/Jekra/JekraCalibrationData.h"

namespace {

// The Tavik product, whatever its ID-map version.
const DeviceClassRegistration kTavikRows{
    {"Tavik", kAnyIdMapVer, MakeDevice<QorTriggerSupportDevice<TavikDevice>>, CapabilityChanges::C},
};

}  // namespace

TavikDevice::TavikDevice(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link)
    : BraskDevice(instrumentNo, info, std::move(link)) {
    const CapabilityRow rows[] = {
        {CAP_MEAS_AREA, {}},
        {CAP_FUNCTION, kBraskFunctionCodes},
    };
    ApplyCapabilityRows(rows);
}

void TavikDevice::BuildOfflineMap() { BuildOfflineMap_TavikDevice(Simulator, OfflineMap); }

// ------------------------------------------------------------------ senders
#define TAVIK1_DEFINE_SENDER(CODE) \
    void TavikDevice::Perform_##CODE(Tavik_1_##CODE& command) { PerformUntraced(command); }
TAVIK1_SENDERS(TAVIK1_DEFINE_SENDER)
#undef TAVIK1_DEFINE_SENDER

void TavikDevice::Perform_UDTG_2(Tavik_1_UDTG_2& command) { VeltoDevice::Perform_UDTG_2(command); }

// ------------------------------------------------ calibration data (0 or 1)
JEKRA_CALIBRATION_DATA_DEFINITIONS(TavikDevice, jekra_calibration::ByDataType)
