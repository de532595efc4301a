#include "Offline/OfflineMap.h"

std::string& OfflineIndex(OfflineMap& map, std::string_view key) {
    auto it = map.lower_bound(key);
    if (it == map.end() || it->first != key) it = map.emplace_hint(it, std::string(key), std::string());
    return it->second;
}

void SetOfflineValue(OfflineMap& map, std::string_view key, std::string_view value) {
    std::string& stored = OfflineIndex(map, key);
    stored.clear();
    stored.append(value.data(), value.size());
}

void EraseRecordKeys(OfflineMap& map, std::span<const std::string_view> keys, std::string_view suffix) {
    std::string key;
    for (std::string_view plain : keys) {
        key.assign(plain).append(suffix);
        auto it = map.find(key);
        if (it != map.end()) map.erase(it);
    }
}
