// The capability changes of a device-class row as an ordered list: one
// change as before, several in the order the row gives them, and the row a
// lookup returns carrying them all.
#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "Instrument/Operations/CapabilityList.h"
#include "Instrument/DeviceFactory.h"
#include "Instrument/VeltoDevice.h"

namespace {

// Adds no behaviour of its own: it keeps the base's constructors and adds a default one that needs
// no connection.
class PlainDevice : public VeltoDevice {
public:
    using VeltoDevice::VeltoDevice;
    PlainDevice() : VeltoDevice(0, ConnectInfo{}, nullptr) {}
};

std::vector<CapabilityChanges> Items(const CapabilityChangeList& list) { return {list.begin(), list.end()}; }
// Reads just the first cap_size entries, so whatever lies behind them in the record does not
// count.
std::vector<int> List(const CapabilityList& c) { return std::vector<int>(c.list, c.list + c.cap_size); }

// A single value converts to a list of one, but None converts to an empty list, so applying it
// loops over nothing. The order given is kept: B, A is not sorted.
TEST(CapabilityChangeList, OneChangeSeveralInOrderAndNone) {
    EXPECT_TRUE(Items(CapabilityChangeList{}).empty());
    EXPECT_TRUE(Items(CapabilityChanges::None).empty());
    EXPECT_EQ(Items(CapabilityChanges::C), (std::vector<CapabilityChanges>{CapabilityChanges::C}));
    EXPECT_EQ(Items({CapabilityChanges::B, CapabilityChanges::A}),
              (std::vector<CapabilityChanges>{CapabilityChanges::B, CapabilityChanges::A}));
    // Five entries are more than the list holds, and it throws rather than dropping any. The extra
    // parentheses keep the macro from splitting the braces at their commas.
    EXPECT_THROW((CapabilityChangeList{CapabilityChanges::A, CapabilityChanges::B, CapabilityChanges::C,
                                       CapabilityChanges::A, CapabilityChanges::B}),
                 std::length_error);
}

TEST(CapabilityChangeList, ARowWithAThenBAppliesBoth) {
    const DeviceClassRegistration rows{
        {"ZzChangeListProduct", kAnyIdMapVer, MakeDevice<PlainDevice>, {CapabilityChanges::A, CapabilityChanges::B}},
        {"ZzChangeListProduct", 4, MakeDevice<PlainDevice>, CapabilityChanges::A},
    };
    DeviceClassRow row{};
    // Version 9 has no row of its own and falls to the kAnyIdMapVer row with its two changes.
    ASSERT_TRUE(FindDeviceClass("ZzChangeListProduct", 9, &row));
    ASSERT_EQ(row.changes.size(), 2u);

    PlainDevice d;
    // The starting lists must be set before the changes are applied, because the results keep
    // these values in front: 1558 gains 1559, and 0, 14 gains 15 to 23 without a second 14.
    // kCapEnd closes the arguments, as 0 is itself a value.
    SetCapabilityList(&d.Capabilities[CAP_FUNCTION], 1558, kCapEnd);
    SetCapabilityList(&d.Capabilities[CAP_ILLUMINANT_0], 0, 14, kCapEnd);
    SetCapabilityList(&d.Capabilities[CAP_ILLUMINANT_1], 0, 14, kCapEnd);
    ApplyCapabilityChanges(d, row.changes);
    EXPECT_EQ(List(d.Capabilities[CAP_FUNCTION]), (std::vector<int>{1558, 1559}));
    EXPECT_EQ(List(d.Capabilities[CAP_WAKE_ON_COMMUNICATION]), (std::vector<int>{0, 1}));
    EXPECT_EQ(List(d.Capabilities[CAP_WIRELESS]), (std::vector<int>{0, 1, 2, 3, 4, 5, 6}));
    const std::vector<int> ills{0, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23};
    EXPECT_EQ(List(d.Capabilities[CAP_ILLUMINANT_0]), ills);
    EXPECT_EQ(List(d.Capabilities[CAP_ILLUMINANT_1]), ills);

    // The exact version wins over the any-version row although that one is listed first. The row
    // variable is reused, so the lookup must replace the earlier two changes, not add to them.
    ASSERT_TRUE(FindDeviceClass("ZzChangeListProduct", 4, &row));
    EXPECT_EQ(Items(row.changes), (std::vector<CapabilityChanges>{CapabilityChanges::A}));
}

}  // namespace
