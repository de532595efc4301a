#include "Offline/OfflineWireless.h"

#include "Offline/OfflineCodec.h"
#include "Offline/OfflineResponder.h"

namespace {
// The setting number of an infrastructure command (its field 0) as the key
// suffix.
std::string SettingSuffix(const InstrumentCommand& command) {
    auto* setting = dynamic_cast<const Param_t<unsigned char>*>(&command.ParamAt(0));
    if (setting == nullptr) throw VeltoSensorCommandArgumentException();
    return RecordSuffix(setting->value);
}
}  // namespace

void Offline_LANG_2(const OfflineMap& map, InstrumentCommand& command) { RespondFromOfflineMap(map, command); }
void Offline_LANS_2(OfflineMap& map, const InstrumentCommand& command) { RecordToOfflineMap(map, command); }
void Offline_LANG_3(const OfflineMap& map, InstrumentCommand& command) { RespondFromOfflineMap(map, command); }
void Offline_LANS_3(OfflineMap& map, const InstrumentCommand& command) { RecordToOfflineMap(map, command); }
void Offline_LANG_4(const OfflineMap& map, InstrumentCommand& command) {
    RespondFromOfflineMap(map, command, SettingSuffix(command));
}
void Offline_LANS_4(OfflineMap& map, const InstrumentCommand& command) {
    RecordToOfflineMap(map, command, SettingSuffix(command), {&command.ParamAt(0)});
}
void Offline_LANG_5(const OfflineMap& map, InstrumentCommand& command) { RespondFromOfflineMap(map, command); }
void Offline_LANS_5(OfflineMap& map, const InstrumentCommand& command) { RecordToOfflineMap(map, command); }
void Offline_LANG_6(const OfflineMap& map, InstrumentCommand& command) { RespondFromOfflineMap(map, command); }
