// Offline handlers of the stored-target commands that several families
// share: the occupied-target bit list (STVG_9), the list of the targets
// that pass the target filter (STVG_105), the deletion of one target
// (D1DE_2) and the simulator's count limit.  Each is written over the
// command's fields, so every family's class of that layout calls it as it
// stands:
//     Offline_STVG_9(map, nerroList);       // 125 bytes, from the field
//     Offline_D1DE_2(sim, map, nerroDelete);
// A target T is stored when "STV_2_InputAttr" + T (or, for the headers with
// traceability, "STV_80_InputAttr" + T) is present.
#pragma once

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Errors/VeltoException.h"
#include "Offline/OfflineCodec.h"
#include "Offline/OfflineMap.h"
#include "Offline/OfflineResponder.h"
#include "Sensor/Layouts/TargetBitList.h"

class TestMeasurement;

namespace offline_targets {

inline constexpr std::string_view kTargetMarker = "STV_2_InputAttr";
inline constexpr std::string_view kSecondTargetMarker = "STV_80_InputAttr";
inline constexpr std::string_view kTargetLimit = "STV_1_SavedCountLimit";
inline constexpr std::string_view kDataProtect = "DAT_2_DataProtect";

inline bool HasTarget(const OfflineMap& map, std::string_view marker, long long n) {
    return HasOfflineKey(map, RecordKey(marker, n));
}

// Stored targets may not be deleted or overwritten while the protection
// key reads 1 (an unreadable value: -9992).
inline bool TargetsProtected(const OfflineMap& map) {
    const std::string* text = FindOfflineValue(map, kDataProtect);
    return text && StringToUShort(*text) == 1;
}

// The length of the field name (letters only) that opens a header key's
// rest after its prefix; the record number follows it.
inline std::size_t FieldNameLength(std::string_view rest) {
    std::size_t letters = 0;
    while (letters < rest.size() &&
           ((rest[letters] >= 'A' && rest[letters] <= 'Z') || (rest[letters] >= 'a' && rest[letters] <= 'z')))
        ++letters;
    return letters;
}

// Erases every key prefix + field name + number: the header fields of one
// target (a field name holds letters only, so target 1 never takes the
// keys of target 11).
inline void EraseHeaderKeys(OfflineMap& map, std::string_view prefix, std::uint16_t n) {
    const std::string number = RecordSuffix(n);
    for (auto it = map.lower_bound(std::string(prefix)); it != map.end() && it->first.starts_with(prefix);) {
        const std::string_view rest = std::string_view(it->first).substr(prefix.size());
        const std::size_t letters = FieldNameLength(rest);
        if (letters > 0 && rest.substr(letters) == number)
            it = map.erase(it);
        else
            ++it;
    }
}

// Erases, in one pass, every key prefix + field name + number whose number
// is 1 to last: the header fields of every target stored under that prefix.
inline void EraseHeaderKeysUpTo(OfflineMap& map, std::string_view prefix, long long last) {
    for (auto it = map.lower_bound(std::string(prefix)); it != map.end() && it->first.starts_with(prefix);) {
        const std::string_view rest = std::string_view(it->first).substr(prefix.size());
        const std::size_t letters = FieldNameLength(rest);
        const std::string_view digits = rest.substr(letters);
        long long n = 0;
        bool number = letters > 0 && !digits.empty() && digits.size() <= 6 && digits[0] != '0';
        for (char ch : digits) {
            if (ch < '0' || ch > '9') {
                number = false;
                break;
            }
            n = n * 10 + (ch - '0');
        }
        if (number && n >= 1 && n <= last)
            it = map.erase(it);
        else
            ++it;
    }
}

}  // namespace offline_targets

// The simulator's own count limit, read leniently: an absent key is created
// empty, and it and unreadable text read 0.
template <class T> T ReadLimit(OfflineMap& map, std::string_view key) {
    return StringToNumberOr0<T>(OfflineIndex(map, key));
}

namespace offline_targets {
// One bit per target number 1 to `count`, set where isStored(n); the list
// must have the field's byte count (-9992 otherwise, the reply untouched).
template <class Command, class IsStored>
void FillTargetBitList(Command& c, std::int32_t count, IsStored&& isStored) {
    std::vector<std::uint8_t> bits = EncodeTargetBitList(count, std::forward<IsStored>(isStored));
    if (bits.size() != c.IsTarget->values.size()) throw VeltoSensorCommandArgumentException();
    c.IsTarget->values = std::move(bits);
}
}  // namespace offline_targets

// One bit per target number 1 to the limit, set where the target is stored.
template <class Command>
void Offline_STVG_9(OfflineMap& map, Command& c) {
    using namespace offline_targets;
    const std::int16_t limit = ReadLimit<std::int16_t>(map, kTargetLimit);
    FillTargetBitList(c, limit, [&](std::int32_t n) { return HasTarget(map, kTargetMarker, n); });
}

// The list of the instruments whose headers carry traceability: the limit
// plus 100 slots (kept as a 16-bit number), a target stored when either of
// its header markers is present.
template <class Command>
void Offline_STVG_9_Halvo3(OfflineMap& map, Command& c) {
    using namespace offline_targets;
    const auto count = static_cast<std::int16_t>(ReadLimit<std::int16_t>(map, kTargetLimit) + 100);
    FillTargetBitList(c, count, [&](std::int32_t n) {
        return HasTarget(map, kTargetMarker, n) || HasTarget(map, kSecondTargetMarker, n);
    });
}

namespace offline_targets {
inline constexpr std::string_view kFilterList = "STV_105_IsTarget";
inline constexpr std::string_view kFilterMode = "DAT_5_FilterAttr";
inline constexpr std::string_view kFilterGroups = "DAT_5_GroupNo";
inline constexpr std::string_view kGroupsOfTarget = "STV_2_GroupNo";
inline constexpr std::string_view kGroupsOfSecondHeader = "STV_80_GroupNo";

// The non-zero group numbers of a list text (absent: none); text that holds
// no list of bytes, or a group above 50, is -9992.
inline std::vector<std::uint8_t> GroupsOf(const std::string* text) {
    std::vector<std::uint8_t> groups;
    if (text == nullptr) return groups;
    for (std::uint8_t g : StringToUCharArray(*text)) {
        if (g > 50) throw VeltoSensorCommandArgumentException();
        if (g != 0) groups.push_back(g);
    }
    return groups;
}

// Whether a target with these groups passes the filter: mode 0 passes every
// target, mode 1 a target in at least one of the filter's groups, mode 2 a
// target in every one of them; a filter without groups passes no target
// under mode 1 and every target under mode 2.
inline bool PassesFilter(std::uint16_t mode, const std::vector<std::uint8_t>& filter,
                         const std::vector<std::uint8_t>& groups) {
    const auto has = [&](std::uint8_t g) { return std::find(groups.begin(), groups.end(), g) != groups.end(); };
    switch (mode) {
    case 1: return std::any_of(filter.begin(), filter.end(), has);
    case 2: return std::all_of(filter.begin(), filter.end(), has);
    default: return true;
    }
}
}  // namespace offline_targets

// The stored targets that pass the simulated instrument's target filter,
// one bit per target 1 to the list's length, as the instrument answers
// them: a target is stored when either of its header markers is present,
// its groups are those of its traceability header ("STV_80_GroupNo" + T)
// where it has one, else "STV_2_GroupNo" + T, and the filter is the one
// SetTargetFilter recorded ("DAT_5_FilterAttr", "DAT_5_GroupNo"; absent:
// mode 0), read as the filter's own read reads it (-9992 for text out of
// range, as are a target's groups).  So the list follows every save,
// deletion and edit of the map.
// A "STV_105_IsTarget" entry, which the library never writes, stands for
// the instrument's answer instead: its byte list must have the field's
// length (-9992).
template <class Command>
void RespondWithFilteredTargets(const OfflineMap& map, Command& c) {
    using namespace offline_targets;
    if (const std::string* given = FindOfflineValue(map, kFilterList)) {
        std::vector<std::uint8_t> bits = StringToUCharArray(*given);
        if (bits.size() != c.IsTarget->values.size()) throw VeltoSensorCommandArgumentException();
        c.IsTarget->values = std::move(bits);
        return;
    }
    const std::string* modeText = FindOfflineValue(map, kFilterMode);
    const std::uint16_t mode = modeText ? StringToUShort(*modeText) : 0;
    if (mode > 2) throw VeltoSensorCommandArgumentException();
    const std::vector<std::uint8_t> filter = GroupsOf(FindOfflineValue(map, kFilterGroups));
    const auto count = static_cast<std::int32_t>(c.IsTarget->values.size() * 8);
    FillTargetBitList(c, count, [&](std::int32_t n) {
        const bool second = HasTarget(map, kSecondTargetMarker, n);
        if (!second && !HasTarget(map, kTargetMarker, n)) return false;
        const std::string* groups = FindOfflineValue(map, RecordKey(second ? kGroupsOfSecondHeader : kGroupsOfTarget, n));
        return PassesFilter(mode, filter, GroupsOf(groups));
    });
}

// Deletes target TargetNo: a stored target is refused with -9961 while the
// data protection is on, else its "STV_2_" and "STV_80_" header keys are
// erased; a number that holds no target changes nothing.
// One body for every family's deletion command (TargetNo first); the form
// with the simulator is the one the work tables of the handlers that
// consult it call.
template <class Command>
void Offline_D1DE_2(OfflineMap& map, const Command& c) {
    using namespace offline_targets;
    const std::uint16_t n = c.TargetNo->value;
    if (!HasTarget(map, kTargetMarker, n) && !HasTarget(map, kSecondTargetMarker, n)) return;
    if (TargetsProtected(map)) throw VeltoException(VELTO_ERROR_DATA_PROTECTED);
    EraseHeaderKeys(map, "STV_2_", n);
    EraseHeaderKeys(map, "STV_80_", n);
}
template <class Command>
void Offline_D1DE_2(const TestMeasurement& /*sim*/, OfflineMap& map, const Command& c) {
    Offline_D1DE_2(map, c);
}

// Records a target header (every field under "STV_2_" + field + TargetNo),
// refused with -9961 when the target is stored and the data protection is
// on.  The command's own setters have checked the fields.
template <class Command>
void Offline_STVS_2_Jekra1(const TestMeasurement& /*sim*/, OfflineMap& map, const Command& c) {
    using namespace offline_targets;
    const std::uint16_t n = c.TargetNo->value;
    if (HasTarget(map, kTargetMarker, n) && TargetsProtected(map)) throw VeltoException(VELTO_ERROR_DATA_PROTECTED);
    RecordToOfflineMap(map, c, RecordSuffix(n), {c.TargetNo.get()});
}
