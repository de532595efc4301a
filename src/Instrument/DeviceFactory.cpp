#include "Instrument/DeviceFactory.h"

#include <mutex>
#include <stdexcept>

#include "Base/LeftAtProcessEnd.h"
#include "Base/SystemThread.h"
#include "Instrument/Operations/CapabilityList.h"
#include "Instrument/DeviceProducts.h"
#include "Instrument/VeltoDevice.h"

namespace {
struct RegisteredRow {
    std::uint64_t id;
    std::string product;
    DeviceClassRow row;
};

struct Table {
    std::mutex mutex;
    std::vector<RegisteredRow> rows;
    std::uint64_t nextId = 1;
};

// Left whole as the process ends on Windows (see LeftAtProcessEnd): a
// stopped connect may hold its lock.
Table& GetTable() {
    static LeftAtProcessEnd<Table> table;
    return *table;
}

// fork(): every connect looks its device class up, so the table's lock is
// taken across the fork: a child never starts with it held by a thread it
// does not have (a connect of another thread at the fork).
std::mutex& TableLock() { return GetTable().mutex; }
[[maybe_unused]] const bool g_tableForks = velto::os::HoldAcrossFork<&TableLock>();
}  // namespace

DeviceClassRegistration::DeviceClassRegistration(std::initializer_list<DeviceClassRow> rows) {
    Table& t = GetTable();
    std::lock_guard<std::mutex> lock(t.mutex);
    for (const DeviceClassRow& r : rows) {
        std::uint64_t id = t.nextId++;
        std::string_view product(r.product, ::strnlen(r.product, 32));
        t.rows.push_back({id, std::string(product), r});
        ids_.push_back(id);
    }
}

DeviceClassRegistration::~DeviceClassRegistration() {
    Table& t = GetTable();
    // (As the process ends on Windows a lock that a stopped connect holds
    // is not waited for: the rows stay, in a table left whole.)
    if (!LockAtTheEnd(t.mutex)) return;
    std::lock_guard<std::mutex> lock(t.mutex, std::adopt_lock);
    std::erase_if(t.rows, [this](const RegisteredRow& r) {
        for (std::uint64_t id : ids_)
            if (id == r.id) return true;
        return false;
    });
}

bool FindDeviceClass(std::string_view product, int idMapVer, DeviceClassRow* row) {
    Table& t = GetTable();
    std::lock_guard<std::mutex> lock(t.mutex);
    const RegisteredRow* any = nullptr;
    for (const RegisteredRow& r : t.rows) {
        if (r.product != product) continue;
        if (r.row.idMapVer == idMapVer) {
            *row = r.row;
            return true;
        }
        if (r.row.idMapVer == kAnyIdMapVer && any == nullptr) any = &r;
    }
    if (any == nullptr) return false;
    *row = any->row;
    return true;
}

bool StartsWithKnownProduct(std::string_view text) {
    for (const DeviceProduct& product : kDeviceProducts)
        if (text.starts_with(product.name)) return true;
    return false;
}

int ServedVersion(std::string_view product, int idMapVer) {
    DeviceClassRow row{};
    if (!FindDeviceClass(product, idMapVer, &row)) return -1;
    if (row.idMapVer != kAnyIdMapVer) return row.idMapVer;
    // The row for any version is the class of the product's newest one.
    for (const DeviceProduct& known : kDeviceProducts)
        if (known.name == product) return known.newest;
    return 0;
}

namespace {
void ApplyCapabilityChange(VeltoDevice& device, CapabilityChanges changes) {
    CapabilityList* c = device.Capabilities;
    switch (changes) {
    case CapabilityChanges::None:
        break;
    case CapabilityChanges::A:
        AppendCapabilityList(&c[CAP_FUNCTION], 1559, kCapEnd);
        [[fallthrough]];
    case CapabilityChanges::C:
        SetCapabilityList(&c[CAP_WAKE_ON_COMMUNICATION], 0, 1, kCapEnd);
        SetCapabilityList(&c[CAP_WIRELESS], 0, 1, 2, 3, 4, 5, 6, kCapEnd);
        break;
    case CapabilityChanges::B:
        for (CapabilityIndex i : {CAP_ILLUMINANT_0, CAP_ILLUMINANT_1})
            AppendCapabilityList(&c[i], 15, 16, 17, 18, 19, 20, 21, 22, 23, kCapEnd);
        break;
    }
}
}  // namespace

CapabilityChangeList::CapabilityChangeList(std::initializer_list<CapabilityChanges> changes) {
    if (changes.size() > kCapacity) throw std::length_error("too many capability changes on one row");
    for (CapabilityChanges change : changes)
        if (change != CapabilityChanges::None) items_[count_++] = change;
}

void ApplyCapabilityChanges(VeltoDevice& device, const CapabilityChangeList& changes) {
    for (CapabilityChanges change : changes) ApplyCapabilityChange(device, change);
}
