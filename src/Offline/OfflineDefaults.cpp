// Writers of the shared default-map rows.
#include "Offline/OfflineDefaults.h"

#include <mutex>
#include <string>
#include <vector>

#include "Base/SystemThread.h"
#include "Offline/OfflineBuiltOnProducts.h"
#include "Offline/OfflineCodec.h"
#include "Offline/OfflineReferenceData.h"

void WriteOfflineDefaults(OfflineMap& map, std::span<const DefaultEntry> entries) {
    for (const DefaultEntry& e : entries) OfflineIndex(map, e.key).assign(e.value);
}

namespace {
std::mutex g_builtOnMutex;
std::span<const OfflineBuiltOnProduct> g_builtOn;  // empty: the generated table
// fork(): every offline connect reads the table under the lock (a family
// built on another's model writes its defaults from it), so it is taken
// across the fork: a child never starts with it held by a thread it does
// not have (another thread's connect or reset at the fork).
std::mutex& BuiltOnLock() { return g_builtOnMutex; }
[[maybe_unused]] const bool g_builtOnForks = velto::os::HoldAcrossFork<&BuiltOnLock>();

std::span<const OfflineBuiltOnProduct> BuiltOnProducts() {
    const std::lock_guard<std::mutex> lock(g_builtOnMutex);
    return g_builtOn.empty() ? std::span<const OfflineBuiltOnProduct>(kOfflineBuiltOnProducts) : g_builtOn;
}

std::span<const DefaultEntry> OwnDefaultsOfMap(const OfflineMap& map) {
    const std::string* product = FindOfflineValue(map, kKeyProductName);
    return product ? OfflineOwnDefaults(*product) : std::span<const DefaultEntry>();
}
}  // namespace

void UseOfflineBuiltOnProducts(std::span<const OfflineBuiltOnProduct> products) noexcept {
    const std::lock_guard<std::mutex> lock(g_builtOnMutex);
    g_builtOn = products;
}

std::span<const DefaultEntry> OfflineOwnDefaults(std::string_view product) {
    for (const OfflineBuiltOnProduct& p : BuiltOnProducts())
        if (p.product == product) return p.defaults;
    return {};
}

void WriteOfflineOwnDefaults(OfflineMap& map) { WriteOfflineDefaults(map, OwnDefaultsOfMap(map)); }

void RestoreOfflineDefault(OfflineMap& map, std::string_view key, std::string_view baseValue) {
    for (const DefaultEntry& e : OwnDefaultsOfMap(map))
        if (e.key == key) baseValue = e.value;
    OfflineIndex(map, key).assign(baseValue);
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
