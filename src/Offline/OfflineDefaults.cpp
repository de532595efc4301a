// Writers of the shared default-map rows.
#include "Offline/OfflineDefaults.h"

#include <string>
#include <vector>

#include "Offline/OfflineCodec.h"

void WriteOfflineDefaults(OfflineMap& map, std::span<const DefaultEntry> entries) {
    for (const DefaultEntry& e : entries) OfflineIndex(map, e.key).assign(e.value);
}

void WriteOfflineTraceRecords(OfflineMap& map, std::span<const DefaultEntry> entries) {
    for (int record : {0, 1})
        for (const DefaultEntry& e : entries) OfflineIndex(map, RecordKey(e.key, record)).assign(e.value);
}

void WriteParametricDefaults(OfflineMap& map, std::span<const ParametricDefault> entries) {
    for (const ParametricDefault& p : entries)
        OfflineIndex(map, p.key) = FloatArrayToString(std::vector<float>(p.count, 1.0f));
}

void WriteParametricDefault(OfflineMap& map, const ParametricDefault& entry, long long record) {
    OfflineIndex(map, RecordKey(entry.key, record)) = FloatArrayToString(std::vector<float>(entry.count, 1.0f));
}

void WriteToleranceItemDefaults(OfflineMap& map, std::string_view item, std::string_view suffix) {
    for (const ToleranceDefault& t : kOfflineToleranceDefaults) {
        std::string key = "LMT_102_";
        key.append(t.field).append(item).append(suffix);
        OfflineIndex(map, key) = IntToString(t.value);
    }
}
