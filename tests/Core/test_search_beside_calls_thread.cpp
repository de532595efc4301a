// A search of a port beside the calls on its connection: the scripted Halvo
// connected over loopback TCP with byte stuffing (protocol type 1, the send
// buffer sized for it) and on a pty, one thread looping on a call while
// others search the same port and another replaces and disconnects the
// connection, and another searches inside its hold of the instrument, in a
// seeded random order, with a watchdog.  A search of the connected port
// answers from the connection's identification in its turn as a call on
// it; one of a free port opens its own link with the name claimed, so no
// connect of it opens the line meanwhile.  Every search finds the
// instrument (one that meets a disconnect or a replacing connect of the
// connection it uses looks again after it; one inside a hold whose
// connection another thread gives up returns 100 at once, as the holder's
// calls do, and lets the disconnect go on), every connect connects,
// every call returns 0 (or 100 once the connection it used was replaced or
// disconnected), and the sanitizer builds see no race and no freed buffer.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "Core/RegistryFixture.h"
#include "Instrument/Halvo/HalvoFixtures.h"
#include "support/BoundedThreads.h"
#include "support/PortInfo.h"
#include "support/SerialPairs.h"

namespace search_beside_calls {

using velto::test::Fields;
using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The seed is printed (VELTO_STORM_SEED repeats a run).
std::uint32_t StormSeed() {
    const char* given = std::getenv("VELTO_STORM_SEED");
    if (given != nullptr && given[0] != '\0') return static_cast<std::uint32_t>(std::strtoul(given, nullptr, 10));
    return static_cast<std::uint32_t>(Clock::now().time_since_epoch().count());
}

using velto::test::PortInfo;

enum class Line { Tcp, Serial };

class SearchBesideCallsThread : public velto::test::OnlineRegistryTest<velto::test::ScriptedHalvoTest>,
                                public ::testing::WithParamInterface<Line> {
protected:
    void Storm() {
        if (GetParam() == Line::Tcp) {
            ASSERT_NO_FATAL_FAILURE(StartTcp(208, 40));
        } else {
            ASSERT_NO_FATAL_FAILURE(StartSerial(velto::test::kSearchStormSerialPairs.At(1)));
        }
        ScriptConnect();
        fake_->OnCommand("STSG", 4, Fields().I32(3));
        if (GetParam() == Line::Tcp) {
            // Bluetooth byte stuffing: the link's send buffer is replaced at
            // every identification.
            fake_->OnCommand("LANG", 8, Fields().U8(1));
            fake_->SetStuffing(true);
        }
        const VeltoPortInfo port = PortInfo(fake_->PortName());
        std::atomic<int> number{-1};
        std::atomic<std::int32_t> id{0};
        {
            int no = -1;
            std::int32_t made = 0;
            ASSERT_EQ(VeltoSDK_ConnectEx(&port, VELTO_ONLINE, &no, &made), VELTO_RET_OK);
            number = no;
            id = made;
        }
        const std::uint32_t seed = StormSeed();
        std::printf("storm seed %u (VELTO_STORM_SEED=%u repeats it)\n", seed, seed);
        const auto end = Clock::now() + 2s;
        std::atomic<bool> over{false};
        std::atomic<long> calls{0}, searches{0}, connects{0}, heldSearches{0};
        std::atomic<int> badCalls{0}, badSearches{0}, badConnects{0}, badHeld{0};
        std::atomic<int> lastBadCall{0}, lastBadSearch{0}, lastBadConnect{0}, lastBadHeld{0};
        std::vector<std::function<void()>> work;
        // A call on the connection, in a loop.
        work.push_back([&] {
            while (!over.load()) {
                std::int32_t status = -1;
                const int ret = VeltoSDK_GetCalibrationStatus(number.load(), &status);
                calls.fetch_add(1);
                if (ret == VELTO_RET_OK) continue;
                if (ret == VELTO_RET_CONNECTION_ERROR) continue;  // replaced or disconnected meanwhile
                badCalls.fetch_add(1);
                lastBadCall = ret;
            }
        });
        // Searches of the same port.
        for (int s = 0; s < 2; ++s) {
            work.push_back([&, s] {
                std::mt19937 random(seed + static_cast<std::uint32_t>(s));
                while (!over.load()) {
                    VeltoSearchInfo found{};
                    const int ret = VeltoSDK_SearchInstrument(&port, &found);
                    searches.fetch_add(1);
                    if (ret != VELTO_RET_OK || found.serial_number != 12345678 ||
                        std::string(found.product_name) != "Halvo") {
                        badSearches.fetch_add(1);
                        lastBadSearch = ret;
                    }
                    std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
                }
            });
        }
        // Searches of the port inside a hold of its connection: 0, or 100
        // once another thread gives the connection up (never a wait for
        // that thread, which waits for this hold).
        work.push_back([&] {
            std::mt19937 random(seed + 50u);
            while (!over.load()) {
                const int no = number.load();
                std::int32_t held = 0;
                if (VeltoSDK_LockInstrument(no, &held) != VELTO_RET_OK) continue;
                for (int k = 1 + static_cast<int>(random() % 3); k > 0; --k) {
                    VeltoSearchInfo found{};
                    const int ret = VeltoSDK_SearchInstrument(&port, &found);
                    heldSearches.fetch_add(1);
                    if (ret == VELTO_RET_CONNECTION_ERROR) break;
                    if (ret != VELTO_RET_OK || found.serial_number != 12345678) {
                        badHeld.fetch_add(1);
                        lastBadHeld = ret;
                    }
                    std::this_thread::sleep_for(std::chrono::microseconds(random() % 2000));
                }
                VeltoSDK_UnlockInstrument(no);
                std::this_thread::sleep_for(std::chrono::microseconds(random() % 3000));
            }
        });
        // Replacing connects and disconnects by id, then connects again.
        work.push_back([&] {
            std::mt19937 random(seed + 100u);
            while (Clock::now() < end) {
                std::this_thread::sleep_for(std::chrono::milliseconds(random() % 40));
                if (random() % 3 == 0) {
                    EXPECT_EQ(VeltoSDK_DisconnectConnection(number.load(), id.load()), VELTO_RET_OK);
                    std::this_thread::sleep_for(std::chrono::milliseconds(random() % 10));
                }
                int no = -1;
                std::int32_t made = 0;
                const int ret = VeltoSDK_ConnectEx(&port, VELTO_ONLINE, &no, &made);
                connects.fetch_add(1);
                if (ret != VELTO_RET_OK) {
                    badConnects.fetch_add(1);
                    lastBadConnect = ret;
                    continue;
                }
                number = no;
                id = made;
            }
            over.store(true);
        });
        velto::test::RunBounded("SearchBesideCallsThread", 60s, std::move(work), [&] {
            return "seed " + std::to_string(seed) + ", " + std::to_string(calls.load()) + " calls, " +
                   std::to_string(searches.load()) + " searches, " + std::to_string(heldSearches.load()) +
                   " in holds, " + std::to_string(connects.load()) + " connects";
        });
        std::printf("%ld calls, %ld searches, %ld in holds, %ld connects\n", calls.load(), searches.load(),
                    heldSearches.load(), connects.load());
        EXPECT_EQ(badHeld.load(), 0) << "last " << lastBadHeld.load() << "; seed " << seed;
        EXPECT_GT(heldSearches.load(), 5);
        EXPECT_EQ(badConnects.load(), 0) << "last " << lastBadConnect.load() << "; seed " << seed;
        EXPECT_EQ(badSearches.load(), 0) << "last " << lastBadSearch.load() << "; seed " << seed;
        EXPECT_EQ(badCalls.load(), 0) << "last " << lastBadCall.load() << "; seed " << seed;
        EXPECT_GT(searches.load(), 5);
        EXPECT_GT(connects.load(), 5);
        EXPECT_TRUE(fake_->Errors().empty()) << fake_->Errors().front();
        EXPECT_EQ(VeltoSDK_DisconnectConnection(number.load(), id.load()), VELTO_RET_OK);
    }
};

INSTANTIATE_TEST_SUITE_P(Lines, SearchBesideCallsThread, ::testing::Values(Line::Tcp, Line::Serial),
                         [](const ::testing::TestParamInfo<Line>& info) {
                             return info.param == Line::Tcp ? "Tcp" : "Serial";
                         });

TEST_P(SearchBesideCallsThread, SearchesCallsConnectsAndDisconnectsOfOnePortStaySound) {
    ASSERT_NO_FATAL_FAILURE(Storm());
}

// A search of a connected port answers what the connection's connect
// identified and sends nothing, so an instrument busy at that moment changes
// nothing: the connection's next reply, byte-stuffed, reads as the
// instrument sent it (firmware version 219.221.1: bytes 0xDB and 0xDD,
// which the stuffing doubles), and the instrument was asked nothing twice.
class SearchOfAConnectedPort : public velto::test::OnlineRegistryTest<velto::test::ScriptedHalvoTest> {};

TEST_F(SearchOfAConnectedPort, AnswersFromTheConnectionAndLeavesItsProtocol) {
    ASSERT_NO_FATAL_FAILURE(StartTcp(208, 41));
    ScriptConnect();
    fake_->OnCommand("LANG", 8, Fields().U8(1));
    fake_->OnCommand("INIG", 4, Fields().U32(0xDB).U32(0xDD).U32(1));
    fake_->SetStuffing(true);
    const VeltoPortInfo port = PortInfo(fake_->PortName());
    int no = -1;
    ASSERT_EQ(VeltoSDK_Connect(&port, &no), VELTO_RET_OK);
    const std::size_t before = fake_->RequestCount();
    VeltoSearchInfo found{};
    EXPECT_EQ(VeltoSDK_SearchInstrument(&port, &found), VELTO_RET_OK);
    EXPECT_EQ(found.serial_number, 12345678);
    EXPECT_STREQ(found.product_name, "Halvo");
    EXPECT_EQ(fake_->RequestCount(), before) << "the search sent a command on the connection";
    VeltoInstrumentInfo info{};
    EXPECT_EQ(VeltoSDK_GetInstrumentInfo(no, &info), VELTO_RET_OK);
    EXPECT_EQ(info.VersionMajor, 0xDB);
    EXPECT_EQ(info.VersionMinor, 0xDD);
    EXPECT_EQ(fake_->Connections(), 1);
    EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
}

// A thread holds its instrument and searches the connection's port while
// another thread disconnects that connection (by id, and by number): once
// the disconnect has given the link up, the holder's search returns 100 at
// once, as the holder's calls do (its disconnect waits for this hold), and
// the disconnect returns within its bound once the hold ends.
TEST_F(SearchOfAConnectedPort, AHoldersSearchEndsWhenAnotherThreadDisconnects) {
    struct Case {
        const char* name;
        std::function<int(int no, std::int32_t id)> disconnect;
    } cases[] = {
        {"VeltoSDK_DisconnectConnection", [](int no, std::int32_t id) { return VeltoSDK_DisconnectConnection(no, id); }},
        {"VeltoSDK_Disconnect", [](int no, std::int32_t) { return VeltoSDK_Disconnect(no); }},
    };
    int host = 42;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(StartTcp(208, host++));
        ScriptConnect();
        const VeltoPortInfo port = PortInfo(fake_->PortName());
        int no = -1;
        std::int32_t id = 0;
        ASSERT_EQ(VeltoSDK_ConnectEx(&port, VELTO_ONLINE, &no, &id), VELTO_RET_OK);
        const std::shared_ptr<VeltoDevice> device = Registry().GetDevice(no);
        ASSERT_TRUE(device);
        std::atomic<int> disconnected{-1};
        std::atomic<bool> locked{false};
        Clock::time_point unlockedAt{}, disconnectedAt{};
        int searched = -1;
        double searchSeconds = -1;
        std::vector<std::function<void()>> work;
        work.push_back([&] {
            while (!locked.load()) std::this_thread::sleep_for(1ms);
            disconnected = c.disconnect(no, id);
            disconnectedAt = Clock::now();
        });
        work.push_back([&] {
            std::int32_t held = 0;
            EXPECT_EQ(VeltoSDK_LockInstrument(no, &held), VELTO_RET_OK);
            locked = true;
            // The very thing the search meets: its connection given up
            // (or, by number, marked closing).
            const auto deadline = Clock::now() + 10s;
            while (!device->Link->GivenUp() && !device->Closing() && Clock::now() < deadline)
                std::this_thread::sleep_for(1ms);
            const auto start = Clock::now();
            VeltoSearchInfo found{};
            searched = VeltoSDK_SearchInstrument(&port, &found);
            searchSeconds = std::chrono::duration<double>(Clock::now() - start).count();
            unlockedAt = Clock::now();
            EXPECT_EQ(VeltoSDK_UnlockInstrument(no), VELTO_RET_OK);
        });
        velto::test::RunBounded("AHoldersSearchEndsWhenAnotherThreadDisconnects", 30s, std::move(work),
                                [&] { return std::string(c.name) + ", searched " + std::to_string(searched); });
        EXPECT_EQ(searched, VELTO_RET_CONNECTION_ERROR);
        EXPECT_LT(searchSeconds, 1.0);
        EXPECT_EQ(disconnected.load(), VELTO_RET_OK);
        const double after = std::chrono::duration<double>(disconnectedAt - unlockedAt).count();
        std::printf("%s: the holder's search %d after %.3f s; the disconnect %.3f s after the unlock\n", c.name,
                    searched, searchSeconds, after);
        EXPECT_LT(after, 2.6) << "the disconnect's bound is about 2.1 s after the hold";
        EXPECT_FALSE(Registry().GetDevice(no));
        limits_.reset();
        fake_.reset();
    }
}

}  // namespace search_beside_calls
