// The Jekra device class of protocol version 5 and every later version (and
// of ID-map version 0): JekraDevice4 with 23 display illuminants (the first
// display condition's 1..23 travel as 0..22, the second's 0..23 as they
// stand).  It adds no data member; the illuminants 15 to 23 of both
// capability lists are data on its device-class row (CapabilityChanges::A,
// then B).  It replaces the operations an illuminant code travels through:
//   - display conditions: SetObserverAndIlluminant over VeltoDevice's
//     OCNS_3 / OCNS_4 senders, GetDispCondIll over Jekra_5_OCNG_4;
//   - job result steps over Jekra_5_JOBS_3 / JOBG_3 and their button flags
//     (JekraDevice5Jobs.cpp);
//   - a target's colour values: the two setters of the host copy, the load
//     and the save over Jekra_5_STVG_4 / STVS_4 (JekraDevice5Targets.cpp).
// The display tables are the Jekra protocol-5 names of Instrument/Jekra/
// JekraDevice5ValueMaps.h.  Senders: one line each in JEKRA5_SENDERS over
// HalvoDevice::PerformUntraced, whose offline work is the
// HalvoOffline(context, Jekra_5_X&) overload of Offline/Jekra/
// Jekra5OfflineWork.h.
#pragma once

#include <cstdint>
#include <memory>

#include "Instrument/Jekra/JekraDevice4.h"
#include "Offline/Jekra/Jekra5OfflineWork.h"

inline constexpr const char* kJekraDevice5Unit = "Instrument/JekraDevice5";

// Named senders, one line each: the command and its time-out (-1: the
// link's default).
#define JEKRA5_SENDERS(X) \
    X(OCNG_4, -1)         \
    X(STVG_4, -1)         \
    X(STVS_4, -1)         \
    X(JOBS_3, -1)         \
    X(JOBG_3, -1)         \
    X(JOBS_5, -1)         \
    X(JOBG_5, -1)         \
    /* one line per sender, above this one */
#define JEKRA5_DECLARE_SENDER(CODE, TIMEOUT) void Perform_##CODE(Jekra_5_##CODE& command);
#define JEKRA5_DEFINE_SENDER(CODE, TIMEOUT) \
    void JekraDevice5::Perform_##CODE(Jekra_5_##CODE& command) { PerformUntraced(command, TIMEOUT); }

class JekraDevice5 : public JekraDevice4 {
public:
    JekraDevice5(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link);

    // Pair inNum (0 or 1, else -9953) and the caller's observer and
    // illuminant are checked first (-9953, nothing exchanged); then the
    // shared protocol-5 body reads both pairs, replaces pair inNum, converts
    // the other pair's values as read (-9953 before anything is sent) and
    // sends the observers and the illuminants.
    void SetObserverAndIlluminant(int inNum, int inObs, int inIll) override;
    // The shared protocol-5 body: out is left as it was when either code
    // has no interface value (-9952).
    void GetDispCondIll(int32_t* out) override;
    void BuildOfflineMap() override;

    // ----------------------------------------------- jobs (JekraDevice5Jobs.cpp)
    void SetJobStepForResult(int inJobNum, int inStepNum, const VeltoJobStepResult* inResult) override;
    void GetJobStepForResult(int inJobNum, int inStepNum, VeltoJobStepResult* outResult) override;

    // -------------------------------------- target colour values (JekraDevice5Targets.cpp)
    // Data types 1 and 2 only; the double setter stores the data attribute
    // 1, 2 or 3 of the colour space, the float setter 5, 6 or 7.
    void SetTargetDataColor(int32_t inDataType, int32_t inDispCondNo, const VeltoColorCond* inCond,
                            const double* inData) override;
    void SetTargetDataColor32(int32_t inDataType, int32_t inDispCondNo, const VeltoColorCond* inCond,
                              const float* inData) override;
    // Only the data numbers the header's components use are asked for.
    void LoadTargetColorData(int32_t n) override;
    // Every data number the header needs is checked and filled before the
    // first command goes out.
    void SaveTargetColorData(int32_t n) override;

    // --------------------------------------------------------------- senders
    JEKRA5_SENDERS(JEKRA5_DECLARE_SENDER)
};
