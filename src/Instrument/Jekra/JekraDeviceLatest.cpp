// JekraDevice: the latest data over the Jekra line's body
// (Instrument/Jekra/JekraLatestData.h).  The output's places 32 to 39 keep
// what the caller passed; the data lines show them, the all-zero test reads
// only the 31 values received.  The cache getters are the inherited
// LodrixDevice ones.
#include "Instrument/Jekra/JekraDevice.h"
#include "Instrument/Jekra/JekraLatestData.h"

namespace {
constexpr LatestDataNames kNames{kJekraDeviceUnit, "JekraDevice::ReadLatestDataSpec",
                                 "JekraDevice::ReadLatestDataColor", 39};
}  // namespace

void JekraDevice::ReadLatestDataSpec(int32_t inDataType, double* outData) {
    jekra_latest::ReadSpec(*this, &JekraDevice::Perform_MSCG_100, kNames, inDataType, outData);
}

void JekraDevice::ReadLatestDataColor(int32_t inDataType, const VeltoColorCond* inColorCond, double* outData) {
    jekra_latest::ReadColor(*this, &JekraDevice::Perform_MSCG_100, kNames, inDataType, inColorCond, outData);
}

void JekraDevice::LoadLatestData() { jekra_latest::Load(*this, &JekraDevice::Perform_MSCG_100); }
