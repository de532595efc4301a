// Device-class selection: an ordered table of (product name, ID-map version,
// factory, capability changes) rows.  Each model family adds its own rows
// from its own source file; nothing central lists the families' classes
// (only their product names and newest versions, for the port-name tests below):
//
//     static const DeviceClassRegistration halvoRows{
//         {"Halvo", 1, MakeDevice<HalvoDevice>},
//         {"Halvo", 2, MakeDevice<HalvoDevice2>},
//         {"Halvo", kAnyIdMapVer, MakeDevice<HalvoDevice4>, CapabilityChanges::A},
//         {"Nerro", kAnyIdMapVer, MakeDevice<...>, {CapabilityChanges::A, CapabilityChanges::B}},
//     };
//
// Lookup: the product name is compared exactly (at most 32 characters and
// the terminator); a row with the exact version wins, else the product's
// kAnyIdMapVer row.  The registration object must be in a file that is
// linked in (the shared library takes every layer whole; a test program that
// relies on a family's rows references that family's code anyway).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Instrument/Connection/ConnectInfo.h"

class CCommunication;
class VeltoDevice;

inline constexpr int kAnyIdMapVer = -1;

// A: the wireless-capable newest versions (WakeOnCommunication {0, 1},
// Function + 1559, Wireless {0..6}); B: illuminants 15 to 23 added to both
// illuminant lists; C: the wireless-capable versions without a function code
// of their own (WakeOnCommunication {0, 1}, Wireless {0..6}).
enum class CapabilityChanges { None, A, B, C };

// The capability changes of one row, applied in the order they are listed:
// a row names one change (CapabilityChanges::A) or several in order
// ({CapabilityChanges::A, CapabilityChanges::B}).
class CapabilityChangeList {
public:
    constexpr CapabilityChangeList(CapabilityChanges change = CapabilityChanges::None) {
        if (change != CapabilityChanges::None) items_[count_++] = change;
    }
    // At most kCapacity changes; a longer list is a programming error.
    CapabilityChangeList(std::initializer_list<CapabilityChanges> changes);

    static constexpr std::size_t kCapacity = 4;
    const CapabilityChanges* begin() const { return items_.data(); }
    const CapabilityChanges* end() const { return items_.data() + count_; }
    std::size_t size() const { return count_; }

private:
    std::array<CapabilityChanges, kCapacity> items_{};
    std::size_t count_ = 0;
};

using DeviceMaker = std::shared_ptr<VeltoDevice> (*)(int instrumentNo, const ConnectInfo& info,
                                                    std::shared_ptr<CCommunication> link);

template <class Device>
std::shared_ptr<VeltoDevice> MakeDevice(int instrumentNo, const ConnectInfo& info,
                                        std::shared_ptr<CCommunication> link) {
    return std::make_shared<Device>(instrumentNo, info, std::move(link));
}

struct DeviceClassRow {
    const char* product;   // exact product name
    int idMapVer;          // a version, or kAnyIdMapVer
    DeviceMaker make;
    CapabilityChangeList changes = {};
};

// Adds rows for as long as it lives (normally a static object); removes them
// when destroyed (tests register fake products for one test).
class DeviceClassRegistration {
public:
    DeviceClassRegistration(std::initializer_list<DeviceClassRow> rows);
    ~DeviceClassRegistration();
    DeviceClassRegistration(const DeviceClassRegistration&) = delete;
    DeviceClassRegistration& operator=(const DeviceClassRegistration&) = delete;

private:
    std::vector<std::uint64_t> ids_;
};

// The row serving the product and version, or false.
bool FindDeviceClass(std::string_view product, int idMapVer, DeviceClassRow* row);
// True when the text begins with one of the fourteen product names of the
// device-class table ("Halvo", "Wexo", ...), whichever rows are registered.
bool StartsWithKnownProduct(std::string_view text);
// The protocol version whose class FindDeviceClass chooses for the product
// and version: the version itself where it has a row of its own, else the
// product's newest (VeltoSimulatedProduct of VeltoSDK.h; 0 where one class
// serves every version); -1 when no row serves them.
int ServedVersion(std::string_view product, int idMapVer);
// Applies a row's capability changes (A, B or C) to a freshly made device,
// in the row's order.
void ApplyCapabilityChanges(VeltoDevice& device, const CapabilityChangeList& changes);
