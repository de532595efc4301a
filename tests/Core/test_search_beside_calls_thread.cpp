// A search of a port beside the calls on its connection: the scripted Halvo
// connected over loopback TCP with byte stuffing (protocol type 1, the send
// buffer sized for it) and on a pty, one thread looping on a call while
// others search the same port and another replaces and disconnects the
// connection, in a seeded random order, with a watchdog.  A search of the
// connected port identifies the instrument on the connection's own link
// under its call lock; one of a free port opens its own link with the name
// claimed, so no connect of it opens the line meanwhile.  Every search
// finds the instrument (one that meets a disconnect or a replacing connect
// of the connection it uses looks again after it), every connect connects,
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
        std::atomic<long> calls{0}, searches{0}, connects{0};
        std::atomic<int> badCalls{0}, badSearches{0}, badConnects{0};
        std::atomic<int> lastBadCall{0}, lastBadSearch{0}, lastBadConnect{0};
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
                   std::to_string(searches.load()) + " searches, " + std::to_string(connects.load()) + " connects";
        });
        std::printf("%ld calls, %ld searches, %ld connects\n", calls.load(), searches.load(), connects.load());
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

// A search of a connected port that meets a busy instrument at the
// protocol query (its two attempts unanswered) leaves the protocol the
// connection speaks as it is: the connection's next reply, byte-stuffed,
// reads as the instrument sent it (firmware version 219.221.1: bytes 0xDB
// and 0xDD, which the stuffing doubles).
class SearchOfAConnectedPort : public velto::test::OnlineRegistryTest<velto::test::ScriptedHalvoTest> {};

TEST_F(SearchOfAConnectedPort, AFailedProtocolQueryLeavesTheConnectionsProtocol) {
    ASSERT_NO_FATAL_FAILURE(StartTcp(208, 41));
    ScriptConnect();
    fake_->OnCommand("LANG", 8, Fields().U8(1));
    fake_->OnCommand("INIG", 4, Fields().U32(0xDB).U32(0xDD).U32(1));
    fake_->SetStuffing(true);
    const VeltoPortInfo port = PortInfo(fake_->PortName());
    int no = -1;
    ASSERT_EQ(VeltoSDK_Connect(&port, &no), VELTO_RET_OK);
    fake_->Inject(velto::test::FakeInstrument::Fault::NoReply, 2);  // the query and its retry
    VeltoSearchInfo found{};
    EXPECT_EQ(VeltoSDK_SearchInstrument(&port, &found), VELTO_RET_OK);
    EXPECT_EQ(found.serial_number, 12345678);
    VeltoInstrumentInfo info{};
    EXPECT_EQ(VeltoSDK_GetInstrumentInfo(no, &info), VELTO_RET_OK);
    EXPECT_EQ(info.VersionMajor, 0xDB);
    EXPECT_EQ(info.VersionMinor, 0xDD);
    EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
}

}  // namespace search_beside_calls
