// The non-template parts of the Nerro sample handlers, and the offline work
// of the Nerro protocol-1 sample commands.
#include "Offline/Nerro/NerroOfflineSamples.h"

#include <cstring>

#include "Errors/StatusConverter.h"
#include "Offline/Halvo/HalvoOfflineWorkRows.h"
#include "Offline/Nerro/NerroOfflineHandlers.h"

namespace nerro_offline {

void CheckSampleStored(const OfflineMap& map, long long n) {
    if (!offline_samples::HasSample(map, n)) throw VeltoException(VELTO_ERROR_NO_DATA);
}

// Looks at the link key alone, so VALG_12 gives a sample number without a header the same answer
// as a stored sample without a job step.
bool HasJobLink(const OfflineMap& map, long long n) { return HasOfflineKey(map, RecordKey("VAL_12_StepNum", n)); }

void ThrowNoJobLink(InstrumentCommand& c) {
    InstrumentStatus status;
    std::memcpy(status.category, "ER2 ", sizeof status.category);
    status.number = 0x100000;
    // The status goes onto the command before the throw, so a caller that catches the error can
    // still find it there.
    c.SetStatus(status);
    throw VeltoErrorException(
        CStatusConverter::Convert(reinterpret_cast<const unsigned char*>(status.category), &status.number));
}

}  // namespace nerro_offline

#define NERRO1_WORK(CODE) HALVO_OFFLINE_WORK_OF(Nerro_1_##CODE)

NERRO1_WORK(VALG_1) { Offline_VALG_1_Nerro1(c.map, cmd); }
NERRO1_WORK(VALG_10) { Offline_VALG_10_Nerro1(c.map, cmd); }
NERRO1_WORK(VALG_12) { Offline_VALG_12_Nerro1(c.map, cmd); }
NERRO1_WORK(VALG_100) { Offline_VALG_100_Nerro1(c.map, cmd); }
// Stores the header that CheckSampleStored relies on: after VALS_100 alone, VALG_100 still throws
// the no-data error until this command has run for the same sample number.
NERRO1_WORK(VALS_10) { Offline_VALS_10_Dorvo1(c.map, cmd); }
NERRO1_WORK(VALS_12) { Offline_VALS_12(c.map, cmd); }
NERRO1_WORK(VALS_100) { Offline_VALS_100_Nerro1(c.map, cmd); }
NERRO1_WORK(D1DE_0) { Offline_D1DE_0(c.map, cmd); }
