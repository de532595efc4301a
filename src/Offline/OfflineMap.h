// The state of a simulated instrument: an ordered map from key text to
// value text, one per device.  Keys sort byte-wise, so the key of record 10
// of a field comes before the key of record 2.
#pragma once

#include <functional>
#include <map>
#include <span>
#include <string>
#include <string_view>

// Transparent comparison so that lookups by string_view need no temporary.
using OfflineMap = std::map<std::string, std::string, std::less<>>;

// Presence test: the value under key, or nullptr; never creates the key.
inline const std::string* FindOfflineValue(const OfflineMap& map, std::string_view key) {
    auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

inline bool HasOfflineKey(const OfflineMap& map, std::string_view key) { return map.find(key) != map.end(); }

// Index read: the value under key, created empty when absent (as the
// simulated instrument's subscript reads do).
std::string& OfflineIndex(OfflineMap& map, std::string_view key);

// Insert or replace.
void SetOfflineValue(OfflineMap& map, std::string_view key, std::string_view value);

// Erases each of `keys` followed by `suffix` (one stored record's fields);
// a key that is absent is passed over.
void EraseRecordKeys(OfflineMap& map, std::span<const std::string_view> keys, std::string_view suffix);
