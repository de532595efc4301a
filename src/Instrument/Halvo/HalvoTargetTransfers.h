// The loads of a stored target's parametric factors (STVG_101) and its
// tolerance table in the protocol-2 layout (STVG_200) that the Halvo device
// classes from protocol 2 run over their own command classes.  Each command
// goes out through the caller's `send`, so the class's own sender holds:
//
//   halvo_targets::LoadTargetFactors<Halvo_3_STVG_101>(n, HalvoCache,
//                                                      [this](Halvo_3_STVG_101& c) { Perform_STVG_101(c); });
#pragma once

#include <cstdint>

#include "Instrument/Operations/DeviceHelpers.h"
#include "Instrument/Halvo/HalvoDeviceTargetSupport.h"

namespace halvo_targets {

// The three formula lists of a factor reply (CMC, DE94, DE00) into `cached`
// (StoreFactorLists).
template <class Reply> void StoreReplyFactors(const Reply& reply, ParametricSet& cached) {
    StoreFactorLists({&reply.ParametricCMC->values, &reply.ParametricDE94->values, &reply.ParametricDE00->values},
                     cached);
}

// A stored target's request: TargetNo (field 0) checked on its full value
// against the class's target numbers (-9992), then sent; a record the
// instrument does not hold reads as no data (-9991).
template <class Command, class Send> void RequestTargetPart(Command& command, std::int32_t n, Send&& send) {
    SetInDeclaredRange(command, 0, n);
    WithNoRecordAsNoData(command, [&] { send(command); });
}

// A stored target's factors into the cache's target factors.
template <class Command, class Send> void LoadTargetFactors(std::int32_t n, HalvoData& cache, Send&& send) {
    Command command;
    RequestTargetPart(command, n, send);
    StoreReplyFactors(command, cache.Parametric);
}

// A stored target's tolerance table into the cache's target tolerance maps.
template <class Command, class Send> void LoadTargetToleranceTable(std::int32_t n, HalvoData& cache, Send&& send) {
    Command command;
    RequestTargetPart(command, n, send);
    StoreToleranceTable(command, kHalvo2TargetTable, cache.Tolerance);
}

}  // namespace halvo_targets
