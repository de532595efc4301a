// The Nerro device class of protocol version 5 and later: NerroDevice4 with
// the display illuminants taken to 23 (condition 1: 1..23 as codes 0..22,
// condition 2: 0..23), carried by the protocol-5 classes in the display
// conditions, a job's result steps and a target's colour data.  It adds no
// data member; its capability changes (A, then the illuminants 15 to 23 on
// both conditions, B) are data on its device-class row.
//
// The operations are NerroDevice's and NerroDevice3's bodies over the
// Nerro_5_ classes, whose declared bounds select the protocol-5 tables.
#pragma once

#include <cstdint>
#include <memory>

#include "Instrument/Nerro/NerroDevice4.h"
#include "Offline/Nerro/Nerro5OfflineHandlers.h"
#include "Sensor/Nerro/Nerro5Commands.h"

inline constexpr const char* kNerroDevice5Unit = "Instrument/NerroDevice5";

// Named senders, one line each: the command and its time-out (-1: the
// link's default).
#define NERRO5_SENDERS(X) X(JOBG_3, -1) X(JOBS_3, -1) X(JOBG_5, -1) X(JOBS_5, -1) X(OCNG_4, -1) X(STVG_4, -1) X(STVS_4, -1)

class NerroDevice5 : public NerroDevice4 {
public:
    NerroDevice5(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link);

    // Index 0 or 1 (else -9953); the other condition is resent as read.
    void SetObserverAndIlluminant(int inNum, int inObs, int inIll) override;
    void GetDispCondIll(int32_t* out) override;
    void SetJobStepForResult(int inJobNum, int inStepNum, const VeltoJobStepResult* inResult) override;
    void GetJobStepForResult(int inJobNum, int inStepNum, VeltoJobStepResult* outResult) override;
    void SetTargetDataColor(int32_t inDataType, int32_t inDispCondNo, const VeltoColorCond* inCond,
                            const double* inData) override;
    void SetTargetDataColor32(int32_t inDataType, int32_t inDispCondNo, const VeltoColorCond* inCond,
                              const float* inData) override;
    void LoadTargetColorData(int32_t n) override;
    void SaveTargetColorData(int32_t n) override;
    void BuildOfflineMap() override;

#define NERRO5_DECLARE_SENDER(CODE, TIMEOUT) void Perform_##CODE(Nerro_5_##CODE& command);
    NERRO5_SENDERS(NERRO5_DECLARE_SENDER)
#undef NERRO5_DECLARE_SENDER
};
