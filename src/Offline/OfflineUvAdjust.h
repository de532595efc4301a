// Offline form of the UV-adjustment coefficient sets (the FLOG/FLOS groups
// of Sensor/Layouts/UvAdjustLayout.h), shared by every family that declares
// them.  Keys: the header "FLO_0_" + field + area ("FLO_0_FluCoefMode1"),
// the arrays and scalars "FLO_1_" / "FLO_2_" + field + area "-" type
// ("FLO_1_FluCoef1-0", "FLO_2_D0-1"); numbers as decimal text, arrays
// joined with "@".
#pragma once

#include <string>

#include "Errors/VeltoException.h"
#include "Offline/OfflineCodec.h"
#include "Offline/OfflineMap.h"
#include "Offline/OfflineResponder.h"
#include "Offline/TestMeasurement.h"

namespace offline_uv_adjust {

template <class Command>
std::string AreaOf(const Command& c) {
    return RecordSuffix(c.MeasCondArea->value);
}
template <class Command>
std::string AreaTypeOf(const Command& c) {
    return IndexSuffix({c.MeasCondArea->value, c.DataType->value});
}

// A read whose key field is absent finds no stored set (-9991).
inline void RequireKey(const OfflineMap& map, const std::string& key) {
    if (FindOfflineValue(map, key) == nullptr) throw VeltoException(VELTO_ERROR_NO_DATA);
}

}  // namespace offline_uv_adjust

// The header of an area: absent mode key -9991, every present field read
// within its range.
template <class Command>
void Offline_FLOG_0(const OfflineMap& map, Command& c) {
    const std::string suffix = offline_uv_adjust::AreaOf(c);
    offline_uv_adjust::RequireKey(map, c.KeyPrefix() + c.FluCoefMode->Name() + suffix);
    RespondFromOfflineMap(map, c, suffix);
}
template <class Command>
void Offline_FLOS_0(OfflineMap& map, const Command& c) {
    RecordToOfflineMap(map, c, offline_uv_adjust::AreaOf(c), {c.MeasCondArea.get()});
}

// The arrays of an area and type: absent FluCoef key -9991.
template <class Command>
void Offline_FLOG_1(const OfflineMap& map, Command& c) {
    const std::string suffix = offline_uv_adjust::AreaTypeOf(c);
    offline_uv_adjust::RequireKey(map, c.KeyPrefix() + c.FluCoef->Name() + suffix);
    RespondFromOfflineMap(map, c, suffix);
}
template <class Command>
void Offline_FLOS_1(OfflineMap& map, const Command& c) {
    RecordToOfflineMap(map, c, offline_uv_adjust::AreaTypeOf(c), {c.MeasCondArea.get(), c.DataType.get()});
}

// The scalars: an absent key leaves its field at 0.
template <class Command>
void Offline_FLOG_2(const OfflineMap& map, Command& c) {
    RespondFromOfflineMap(map, c, offline_uv_adjust::AreaTypeOf(c));
}
template <class Command>
void Offline_FLOS_2(OfflineMap& map, const Command& c) {
    RecordToOfflineMap(map, c, offline_uv_adjust::AreaTypeOf(c), {c.MeasCondArea.get(), c.DataType.get()});
}

// Clearing an area erases the keys of its header and of both types' arrays
// and scalars, named by the family's reading classes.
template <class Header, class Arrays, class Scalars, class Command>
void Offline_FLOS_3(OfflineMap& map, const Command& c) {
    const auto area = c.MeasCondArea->value;
    auto eraseReplyKeys = [&](const InstrumentCommand& read, const std::string& suffix) {
        for (const auto& field : read.GetIdBlock()->RecvParams())
            map.erase(read.KeyPrefix() + field->Name() + suffix);
    };
    eraseReplyKeys(Header(), RecordSuffix(area));
    for (long long type : {0, 1}) {
        eraseReplyKeys(Arrays(), IndexSuffix({area, type}));
        eraseReplyKeys(Scalars(), IndexSuffix({area, type}));
    }
}

// Starting the adjustment measurement: no key of its own; the simulator
// prepares its fluorescence data and holds a result.
template <class Command>
void Offline_FLOS_4(TestMeasurement& sim, OfflineMap& map, const Command& /*c*/) {
    sim.PerformUvAdjust(map);
}
