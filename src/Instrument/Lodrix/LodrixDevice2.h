// The Lodrix device class of protocol version 2: LodrixDevice with the UV
// setting 9, the latest data per UV condition and the ten measurement
// counters, over the Lodrix protocol-2 commands.  Every operation it adds or
// replaces goes out untraced: senders are one line each in LODRIX2_SENDERS
// over HalvoDevice::PerformUntraced, whose offline work is the
// HalvoOffline(context, Lodrix_2_X&) overload of the Lodrix work table.
// Capabilities and tolerance-item views are the constructor's rows and
// tables (LodrixDevice2.cpp), applied after LodrixDevice's.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "Instrument/Lodrix/LodrixDevice.h"
#include "Sensor/Lodrix/Lodrix2Commands.h"

#define LODRIX2_SENDERS(X) \
    X(MCNS_19, -1)         \
    X(MCNG_19, -1)         \
    X(MSCG_100, -1)        \
    X(MTRG_4, -1)          \
    X(MTRS_4, -1)          \
    /* one line per sender, above this one */
#define LODRIX2_DECLARE_SENDER(CODE, TIMEOUT) void Perform_##CODE(Lodrix_2_##CODE& command);
#define LODRIX2_DEFINE_SENDER(CODE, TIMEOUT) \
    void LodrixDevice2::Perform_##CODE(Lodrix_2_##CODE& command) { PerformUntraced(command, TIMEOUT); }

class LodrixDevice2 : public LodrixDevice {
public:
    LodrixDevice2(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link);

    void SetUv(int32_t inUv) override;
    void GetUv(int32_t* outUv) override;
    void BuildOfflineMap() override;

    // ------------------------------------------------ latest data (LodrixDevice2Latest.cpp)
    void ReadLatestDataSpec(int32_t inDataType, double* outData) override;
    void ReadLatestDataColor(int32_t inDataType, const VeltoColorCond* inColorCond, double* outData) override;
    void LoadLatestData() override;
    void GetLatestDataSpec(int32_t inDataType, double* outData) override;
    void GetLatestDataColor(int32_t inDataType, const VeltoColorCond* inColorCond, double* outData) override;

    // ------------------------------------------------ metrics (LodrixDeviceMetrics.cpp)
    void SetMetrics(int inId, int inValue) override;
    void GetMetrics(int inId, int* outValue) override;

    // --------------------------------------------------------------- senders
    LODRIX2_SENDERS(LODRIX2_DECLARE_SENDER)

    // ---------------------------- targets, samples, custom index (LodrixDevice2Records.cpp)
#include "Instrument/Lodrix/LodrixDevice2Records.inc"

    // ------------------------- UV adjustment and user illuminant (LodrixDevice2UvAdjust.cpp)
#include "Instrument/Lodrix/LodrixDevice2UvAdjust.inc"
#include "Instrument/Lodrix/LodrixDevice2Jobs.inc"
#include "Instrument/Lodrix/LodrixDevice2Tolerances.inc"

private:
    // One protocol-2 latest-data exchange with the UV code and trigger code.
    Lodrix_2_MSCG_100 RequestLatest(std::uint16_t uv, std::uint16_t trigger);
};

// The Lodrix protocol-2 tables: the constructor's capability rows and the
// two tolerance-item views.
extern const std::span<const CapabilityRow> kLodrix2CapabilityRows;
extern const std::span<const std::int32_t> kLodrix2ToleranceItemsSet0;
extern const std::span<const std::int32_t> kLodrix2ToleranceItemsSet1;
