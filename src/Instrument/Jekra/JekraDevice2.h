// The Jekra device class of protocol version 2: JekraDevice with a name for
// the user illuminant, a sixth measurement counter (SCI and SCE together)
// and the protocol-2 target and sample headers (UV codes 0..2).  It is the
// base of JekraDevice3 and of the Dorvo classes; the header converters stay
// the virtual ones of the base classes, so a derived family replaces them.
// What it changes against JekraDevice:
//   - user illuminant: the shared name pair (Instrument/Records/UserIlluminantName.h)
//     around HalvoDevice's value operations and Jekra_2_OCNS_13 /
//     VeltoDevice::Perform_OCNG_13;
//   - metrics: the six measurement counters over Jekra_2_MTRG_4 / MTRS_4,
//     every other id through JekraDevice;
//   - targets and samples: the shared header transfers and checks over the
//     Jekra_2_ record classes (JekraDevice2Records.cpp).
// Every command it adds goes out untraced: senders are one line each in
// JEKRA2_SENDERS over HalvoDevice::PerformUntraced, whose offline work is the
// HalvoOffline(context, Jekra_2_X&) overload of the protocol-2 work table
// (Offline/Jekra/Jekra2OfflineWork.h).
#pragma once

#include <cstdint>
#include <memory>

#include "Instrument/Jekra/JekraDevice.h"
#include "Offline/Jekra/Jekra2OfflineWork.h"

// Named senders, one line each: the command and its time-out (-1: the
// link's default).
#define JEKRA2_SENDERS(X) \
    X(OCNS_13, -1)        \
    X(MTRG_4, -1)         \
    X(MTRS_4, -1)         \
    X(STVG_2, -1)         \
    X(STVS_2, -1)         \
    X(STVG_8, -1)         \
    X(STVS_8, -1)         \
    X(VALS_10, -1)        \
    X(VALS_12, -1)        \
    X(VALS_100, -1)       \
    /* one line per sender, above this one */
#define JEKRA2_DECLARE_SENDER(CODE, TIMEOUT) void Perform_##CODE(Jekra_2_##CODE& command);
#define JEKRA2_DEFINE_SENDER(CODE, TIMEOUT) \
    void JekraDevice2::Perform_##CODE(Jekra_2_##CODE& command) { PerformUntraced(command, TIMEOUT); }

class JekraDevice2 : public JekraDevice {
public:
    JekraDevice2(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link);

    void BuildOfflineMap() override;

    // ------------------------------------- user illuminant, metrics (JekraDevice2.cpp)
    void SetUserIlluminant(const VeltoUserIlluminant* inIllData) override;
    void GetUserIlluminant(VeltoUserIlluminant* outIllData) override;
    void SetMetrics(int inId, int inValue) override;
    void GetMetrics(int inId, int* outValue) override;

    // ------------------------------------- targets and samples (JekraDevice2Records.cpp)
    void SetSampleProperty(const VeltoSampleProperty* inProperty) override;
    void SetSamplePropertyAll(const VeltoSamplePropertyAll* inProperty) override;
    void SaveSampleInfo(int32_t inNum) override;
    void SetTargetProperty(const VeltoTargetProperty* inProperty) override;
    void SetTargetPropertyAll(const VeltoTargetPropertyAll* inProperty) override;
    void LoadTargetHeader(int32_t n) override;
    void SaveTargetHeader(int32_t n) override;
    void CheckTargetHeaderSave(int32_t n) override;

    // --------------------------------------------------------------- senders
    JEKRA2_SENDERS(JEKRA2_DECLARE_SENDER)
};
