// The Lodrix device class of protocol version 5 and every later version:
// LodrixDevice4 with 23 display illuminants (the first display condition's
// 1..23 travel as 0..22, the second's 0..23 as they stand).  It adds no data
// member; the illuminants 15 to 23 of both capability lists are data on its
// device-class row (CapabilityChanges::A, then B).  It replaces the
// operations an illuminant code travels through:
//   - display conditions: SetObserverAndIlluminant over VeltoDevice's
//     OCNS_3 / OCNS_4 senders, GetDispCondIll over Lodrix_5_OCNG_4;
//   - job result steps over Lodrix_5_JOBS_3 / JOBG_3 and their button flags
//     (LodrixDevice5Jobs.cpp);
//   - a target's colour values: the two setters of the host copy, the load
//     (only the data numbers the header uses) and the save over
//     Lodrix_5_STVG_4 / STVS_4 (LodrixDevice5Targets.cpp).
// Every table is a Lodrix protocol-5 name of Instrument/Lodrix/
// LodrixDevice5ValueMaps.h.  Senders: one line each in LODRIX5_SENDERS over
// HalvoDevice::PerformUntraced, whose offline work is the
// HalvoOffline(context, Lodrix_5_X&) overload of Offline/Lodrix/
// Lodrix5OfflineWork.h.
#pragma once

#include <cstdint>
#include <memory>

#include "Instrument/Lodrix/LodrixDevice4.h"
#include "Offline/Lodrix/Lodrix5OfflineWork.h"
#include "Sensor/Lodrix/Lodrix5Commands.h"

inline constexpr const char* kLodrixDevice5Unit = "Instrument/LodrixDevice5";

// Named senders, one line each: the command and its time-out (-1: the
// link's default).
#define LODRIX5_SENDERS(X) \
    X(OCNG_4, -1)          \
    X(STVG_4, -1)          \
    X(STVS_4, -1)          \
    X(JOBS_3, -1)          \
    X(JOBG_3, -1)          \
    X(JOBS_5, -1)          \
    X(JOBG_5, -1)          \
    /* one line per sender, above this one */
#define LODRIX5_DECLARE_SENDER(CODE, TIMEOUT) void Perform_##CODE(Lodrix_5_##CODE& command);
#define LODRIX5_DEFINE_SENDER(CODE, TIMEOUT) \
    void LodrixDevice5::Perform_##CODE(Lodrix_5_##CODE& command) { PerformUntraced(command, TIMEOUT); }

class LodrixDevice5 : public LodrixDevice4 {
public:
    LodrixDevice5(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link);

    // Reads both pairs, replaces pair inNum (0 or 1, else -9953), converts all
    // four values (-9953 before anything is sent), then sends the observers
    // and the illuminants.
    void SetObserverAndIlluminant(int inNum, int inObs, int inIll) override;
    void GetDispCondIll(int32_t* out) override;
    void BuildOfflineMap() override;

    // ----------------------------------------------- jobs (LodrixDevice5Jobs.cpp)
    void SetJobStepForResult(int inJobNum, int inStepNum, const VeltoJobStepResult* inResult) override;
    void GetJobStepForResult(int inJobNum, int inStepNum, VeltoJobStepResult* outResult) override;

    // -------------------------------------- target colour values (LodrixDevice5Targets.cpp)
    // Both precisions store the data attribute 1, 2 or 3 of the colour space
    // and write no log line.
    void SetTargetDataColor(int32_t inDataType, int32_t inDispCondNo, const VeltoColorCond* inCond,
                            const double* inData) override;
    void SetTargetDataColor32(int32_t inDataType, int32_t inDispCondNo, const VeltoColorCond* inCond,
                              const float* inData) override;
    void LoadTargetColorData(int32_t n) override;
    // Every data number the header needs is checked and filled before the
    // first command goes out.
    void SaveTargetColorData(int32_t n) override;

    // --------------------------------------------------------------- senders
    LODRIX5_SENDERS(LODRIX5_DECLARE_SENDER)

private:
    // A received STVG_4 into both precisions of the colour cache under `key`
    // (-9952 for a code without an interface value: nothing stored).
    void StoreTargetColorData(const Lodrix_5_STVG_4& reply, std::int32_t key);
};
