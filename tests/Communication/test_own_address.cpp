// The tests' own loopback addresses (support/OwnAddress.h) and what the
// scripted instrument says when its listener cannot be set up.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "support/FakeInstrument.h"
#include "support/OwnAddress.h"

namespace {

using velto::test::FakeInstrument;
using velto::test::OwnAddress;
using velto::test::OwnOctet;
namespace own = velto::test::own_address;

// Every octet another holder has claimed is passed over: each further pick
// (as another process beside this one makes it, this process holding its
// own claim and those of the picks before) takes an octet nobody holds.
TEST(OwnAddress, APickPassesOverEveryOctetAlreadyClaimed) {
    const int mine = OwnOctet();
    ASSERT_TRUE(own::Pickable(mine)) << mine;
    EXPECT_EQ(OwnAddress(4, 17), "127." + std::to_string(mine) + ".4.17");
    EXPECT_FALSE(own::Claim(mine)) << "the claim of " << mine << " was granted twice";
    std::set<int> taken{mine};
    for (int k = 0; k < 20; ++k) {
        const int next = own::Pick();
        EXPECT_TRUE(own::Pickable(next)) << next;
        EXPECT_TRUE(taken.insert(next).second) << "octet " << next << " picked while claimed";
    }
    EXPECT_EQ(OwnOctet(), mine);  // picked once for the process
}

// A listener that cannot be set up says where and why, in the failure an
// ASSERT_TRUE(fake.Ready()) prints.
TEST(OwnAddress, AListenerThatCannotBeSetUpSaysTheAddressAndTheError) {
    const std::string address = OwnAddress(9, 1);
    FakeInstrument first{FakeInstrument::Tcp(address)};
    ASSERT_TRUE(first.Ready());
    EXPECT_EQ(first.PortName(), "IP" + address);
    EXPECT_EQ(first.Port(), CWirelessLAN::kDefaultPort);

    FakeInstrument second{FakeInstrument::Tcp(address)};
    const ::testing::AssertionResult ready = second.Ready();
    ASSERT_FALSE(ready);
    const std::string said = ready.message();
    EXPECT_NE(said.find("cannot listen at " + address + ":48537: bind: "), std::string::npos) << said;
#ifndef _WIN32
    EXPECT_NE(said.find("Address already in use"), std::string::npos) << said;
#endif

    FakeInstrument away(FakeInstrument::Tcp("10.0.0.1"));
    EXPECT_EQ(std::string(away.Ready().message()), "cannot listen at 10.0.0.1:48537: not a loopback address");
}

}  // namespace
