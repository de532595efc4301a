// Named handlers of the Wexo offline units: the stored targets' count,
// occupancy list, headers, spectra, deletion and duplication record.
#include <string>

#include "Errors/VeltoException.h"
#include "Offline/OfflineCodec.h"
#include "Offline/OfflineResponder.h"
#include "Offline/OfflineTargetRecords.h"
#include "Offline/Wexo/WexoOfflineHandlers.h"

namespace {

using namespace offline_targets;

constexpr std::int32_t kTargetCount = 200;

void EraseTargetHeader(OfflineMap& map, std::uint16_t n) { EraseHeaderKeys(map, "STV_2_", n); }

}  // namespace

void Offline_STVG_1_Wexo1(OfflineMap& map, Wexo_1_STVG_1& c) {
    const std::int16_t limit = ReadLimit<std::int16_t>(map, kTargetLimit);
    std::int32_t count = 0;
    for (std::int32_t n = 1; n <= limit; ++n) count += HasTarget(map, kTargetMarker, n) ? 1 : 0;
    if (count > kTargetCount) throw VeltoSensorCommandArgumentException();
    c.SavedCount->value = static_cast<std::uint8_t>(count);
    if (static_cast<std::uint8_t>(StringToInt(OfflineIndex(map, kTargetLimit))) != kTargetCount)
        throw VeltoSensorCommandArgumentException();
    c.SavedCountLimit->value = kTargetCount;
}

void Offline_STVG_9_Wexo1(OfflineMap& map, Wexo_1_STVG_9& c) { Offline_STVG_9(map, c); }

void Offline_STVG_2_Wexo1(const OfflineMap& map, Wexo_1_STVG_2& c) {
    RespondFromOfflineMapAt(map, c, *c.TargetNo);
}

void Offline_STVS_2_Wexo1(OfflineMap& map, const Wexo_1_STVS_2& c) {
    if (TargetsProtected(map)) throw VeltoException(VELTO_ERROR_DATA_PROTECTED);
    const std::string number = RecordSuffix(c.TargetNo->value);
    RecordToOfflineMap(map, c, number, {c.TargetNo.get()});
    // The identifier is kept in the list form its reader takes.
    SetOfflineValue(map, c.KeyOf(*c.Uuid) + number, UCharArrayToString(c.Uuid->bytes));
}

void Offline_STVG_100_Wexo1(const OfflineMap& map, Wexo_1_STVG_100& c) {
    RespondFromOfflineMap(map, c, IndexSuffix({c.TargetNo->value, c.LightType->value}));
}
void Offline_STVG_100_Wexo2(const OfflineMap& map, Wexo_2_STVG_100& c) {
    RespondFromOfflineMap(map, c, IndexSuffix({c.TargetNo->value, c.LightTypeEach->value}));
}
void Offline_STVS_100_Wexo1(OfflineMap& map, const Wexo_1_STVS_100& c) {
    RecordToOfflineMap(map, c, IndexSuffix({c.TargetNo->value, c.LightType->value}),
                       {c.TargetNo.get(), c.LightType.get()});
}
void Offline_STVS_100_Wexo1(OfflineMap& map, const Wexo_2_STVS_100& c) {
    RecordToOfflineMap(map, c, IndexSuffix({c.TargetNo->value, c.LightTypeEach->value}),
                       {c.TargetNo.get(), c.LightTypeEach.get()});
}

void Offline_D1DE_2_Wexo1(OfflineMap& map, const Wexo_1_D1DE_2& c) {
    const std::uint16_t n = c.TargetNo->value;
    if (!HasTarget(map, kTargetMarker, n)) throw VeltoException(VELTO_ERROR_INVALID_ARGUMENT);
    if (TargetsProtected(map)) throw VeltoException(VELTO_ERROR_DATA_PROTECTED);
    EraseTargetHeader(map, n);
}

void Offline_DADE_1_Wexo1(OfflineMap& map) {
    const std::string* minor = FindOfflineValue(map, "INI_4_VerMinor");
    if (minor && StringToUInt(*minor) >= 10 && TargetsProtected(map)) throw VeltoException(VELTO_ERROR_DATA_PROTECTED);
    const std::int16_t limit = ReadLimit<std::int16_t>(map, kTargetLimit);
    for (std::int32_t n = 1; n <= limit; ++n)
        if (HasTarget(map, kTargetMarker, n)) EraseTargetHeader(map, static_cast<std::uint16_t>(n));
}

void Offline_STVS_104_Wexo2(OfflineMap& map, const Wexo_2_STVS_104& c) {
    SetOfflineValue(map, "STV_104_TargetNo", UCharToString(c.TargetNo->value));
    SetOfflineValue(map, "STV_104_Uuid", UCharArrayToString(c.Uuid->values));
    SetOfflineValue(map, "STV_104_DuplicationNo", UCharToString(c.DuplicationNo->value));
}
