// The Nerro protocol-1 offline handlers of stored samples, written over the
// field layout: the classes of every
// family with the same fields (Lodrix, Jekra, Pavor, the later Nerro
// versions) call them as they stand.  Sample n's keys end in n
// ("VAL_10_Month12"); sample n exists while "VAL_10_LinkTargetNo" n does.
// The responders take each field's range from its declaration; unreadable
// text, a value out of range or a list of another length is -9992.
#pragma once

#include <cstdint>
#include <string>

#include "Errors/VeltoException.h"
#include "Offline/Halvo/HalvoOfflineHandlers.h"
#include "Offline/OfflineCodec.h"
#include "Offline/OfflineMap.h"
#include "Offline/OfflineResponder.h"
#include "Offline/OfflineSampleRecords.h"
#include "Sensor/InstrumentCommand.h"

namespace nerro_offline {

inline constexpr std::uint16_t kSampleCapacity = 5100;

// -9991 unless sample n exists.
void CheckSampleStored(const OfflineMap& map, long long n);
// True while sample n has a job link ("VAL_12_StepNum" n).
bool HasJobLink(const OfflineMap& map, long long n);
// The instrument's answer for a sample without job link: status "ER2 "
// with the number 0x100000 on the command, thrown as its error.
[[noreturn]] void ThrowNoJobLink(InstrumentCommand& c);

}  // namespace nerro_offline

// ------------------------------------------------------------------ samples
// The saved count up to the first gap; the limit must read 5100.
template <class Command> void Offline_VALG_1_Nerro1(OfflineMap& map, Command& c) {
    CountOfflineSamples(map, nerro_offline::kSampleCapacity, c.SavedCount->value, c.SavedCountLimit->value);
}

// The header of a stored sample (-9991 for none); the warning bits take any
// byte.
template <class Command> void Offline_VALG_10_Nerro1(const OfflineMap& map, Command& c) {
    nerro_offline::CheckSampleStored(map, c.SampleNo->value);
    RespondFromOfflineMap(map, c, RecordSuffix(c.SampleNo->value), {c.DataInfo.get()});
}

// The sixteen header keys of the sample (all but SampleNo).
template <class Command> void Offline_VALS_10_Dorvo1(OfflineMap& map, const Command& c) {
    RecordToOfflineMapAt(map, c, *c.SampleNo);
}

// The job link of a sample; a sample without one is answered as the
// instrument answers it (status ER2 0x100000), which the loads take for
// "no job step".
template <class Command> void Offline_VALG_12_Nerro1(const OfflineMap& map, Command& c) {
    if (!nerro_offline::HasJobLink(map, c.SampleNo->value)) nerro_offline::ThrowNoJobLink(c);
    RespondFromOfflineMapAt(map, c, *c.SampleNo);
}
// The same answer for the NerroDevice2, Lodrix and Jekra classes.
template <class Command> void Offline_VALG_12(const OfflineMap& map, Command& c) { Offline_VALG_12_Nerro1(map, c); }

// The two spectra and the gloss of a stored sample (-9991 for none).
template <class Command> void Offline_VALG_100_Nerro1(const OfflineMap& map, Command& c) {
    nerro_offline::CheckSampleStored(map, c.SampleNo->value);
    RespondFromOfflineMapAt(map, c, *c.SampleNo);
}
// Written whatever the sample's header: a sample shows only once its
// header is stored.
template <class Command> void Offline_VALS_100_Nerro1(OfflineMap& map, const Command& c) {
    RecordToOfflineMapAt(map, c, *c.SampleNo);
}
