// Connects of one name from several threads at once make one connection
// (each later one replaces the one before it), offline and on one serial
// line, whose names with leading zeros are its own; a connect that would wait for a connect waiting on this thread's own
// hold is refused instead; the registry's end closes every connection as a
// disconnect does (a holder's calls return 100 from then on, a call on a
// silent instrument ends at once, an instrument that answers gets remote
// mode off); connection ids start again at 1 rather than overflow (a kept
// id may then name a newer connection); the replacements a storm makes are
// kept until their owners look.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#ifndef _WIN32
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

#include "Base/FifoMutex.h"
#include "Core/VeltoCollection.h"
#include "VeltoSDK.h"
#include "support/FakeInstrument.h"
#include "support/ForkedChild.h"
#include "support/GoFile.h"
#include "support/SerialPairs.h"
#include "velto/velto.hpp"

namespace connects_of_one_name {

using namespace std::chrono_literals;
using velto::test::FakeInstrument;
using Clock = std::chrono::steady_clock;

int Connect(const std::string& name, std::int32_t mode, int* number, std::int32_t* id) {
    VeltoPortInfo port{};
    std::snprintf(port.port_name, sizeof port.port_name, "%s", name.c_str());
    return VeltoSDK_ConnectEx(&port, mode, number, id);
}

// Why the thread's last connect was refused (VeltoSDK_GetConnectRefusal).
std::int32_t Refusal() {
    std::int32_t refusal = -1;
    return VeltoSDK_GetConnectRefusal(&refusal) == VELTO_RET_OK ? refusal : -1;
}

int Connected() {
    int count = 0;
    std::int32_t id = 0;
    for (int n = 0; n < VELTO_INSTRUMENTS; ++n) count += VeltoSDK_GetConnectionId(n, &id) == VELTO_RET_OK ? 1 : 0;
    return count;
}

void DisconnectAll() {
    for (int n = 0; n < VELTO_INSTRUMENTS; ++n) VeltoSDK_Disconnect(n);
}

class ConnectsOfOneNameThread : public ::testing::Test {
protected:
    void SetUp() override { DisconnectAll(); }
    void TearDown() override { DisconnectAll(); }

    // `threads` threads connect `name` at once, `rounds` times; returns the
    // connections beyond one left after each round, summed.  Every connect
    // succeeds or was replaced by a later one (its connection then named as
    // replaced), and the last one's connection is the one there.
    int Twins(const std::string& name, std::int32_t mode, int threads, int rounds) {
        int twins = 0;
        for (int round = 0; round < rounds; ++round) {
            std::atomic<int> waiting{threads};
            std::vector<int> results(static_cast<std::size_t>(threads), -1);
            std::vector<std::int32_t> ids(static_cast<std::size_t>(threads), 0);
            std::vector<std::thread> workers;
            for (int t = 0; t < threads; ++t)
                workers.emplace_back([&, t] {
                    waiting.fetch_sub(1);
                    while (waiting.load() > 0) std::this_thread::yield();
                    int number = -1;
                    results[static_cast<std::size_t>(t)] = Connect(name, mode, &number, &ids[static_cast<std::size_t>(t)]);
                });
            for (auto& w : workers) w.join();
            const int there = Connected();
            twins += there > 1 ? there - 1 : 0;
            EXPECT_EQ(there, 1) << name << ", round " << round;
            for (int t = 0; t < threads; ++t) {
                const int ret = results[static_cast<std::size_t>(t)];
                EXPECT_TRUE(ret == VELTO_RET_OK || ret == VELTO_RET_CONNECTION_ERROR) << "thread " << t << ": " << ret;
            }
            DisconnectAll();
        }
        std::printf("%s: %d connections beyond one in %d rounds of %d threads\n", name.c_str(), twins, rounds, threads);
        return twins;
    }
};

// Each refusal with 100 that made no connection leaves its cause for the
// thread; a connect that made one, or failed otherwise, leaves none.
TEST_F(ConnectsOfOneNameThread, ARefusedConnectLeavesItsCauseForItsThread) {
    int number = -1;
    std::int32_t id = 0;
    EXPECT_EQ(VeltoSDK_GetConnectRefusal(nullptr), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(Connect("IP" + velto::test::OwnAddress(186, 1), VELTO_ONLINE, &number, &id), VELTO_RET_CONNECTION_ERROR);
    EXPECT_EQ(Refusal(), VELTO_CONNECT_REFUSAL_PORT);
    // (Another thread's refusal is its own.)
    std::thread([] { EXPECT_EQ(Refusal(), VELTO_CONNECT_REFUSAL_NONE); }).join();
    EXPECT_EQ(Connect("Zorbo_1", VELTO_OFFLINE, &number, &id), VELTO_RET_NO_DEVICE);
    EXPECT_EQ(Refusal(), VELTO_CONNECT_REFUSAL_NONE);
    std::vector<int> numbers;
    for (int n = 0; n < VELTO_INSTRUMENTS; ++n) {
        ASSERT_EQ(Connect("Halvo_" + std::to_string(n % 4 + 1), VELTO_OFFLINE, &number, &id), VELTO_RET_OK);
        numbers.push_back(number);
    }
    EXPECT_EQ(Connect("Jekra_1", VELTO_OFFLINE, &number, &id), VELTO_RET_CONNECTION_ERROR);
    EXPECT_EQ(Refusal(), VELTO_CONNECT_REFUSAL_NUMBERS_IN_USE);
    EXPECT_EQ(Connect("IP" + velto::test::OwnAddress(186, 1), VELTO_ONLINE, &number, &id), VELTO_RET_CONNECTION_ERROR);
    EXPECT_EQ(Refusal(), VELTO_CONNECT_REFUSAL_NUMBERS_IN_USE);
    EXPECT_EQ(VeltoSDK_ConnectEx(nullptr, 7, &number, &id), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(Refusal(), VELTO_CONNECT_REFUSAL_NONE);
    for (int n : numbers) VeltoSDK_Disconnect(n);
    EXPECT_EQ(Connect("Halvo_1", VELTO_OFFLINE, &number, &id), VELTO_RET_OK);
    EXPECT_EQ(Refusal(), VELTO_CONNECT_REFUSAL_NONE);
    VeltoSDK_Disconnect(number);
}

TEST_F(ConnectsOfOneNameThread, SimultaneousConnectsOfOneSimulatedNameMakeOneConnection) {
    EXPECT_EQ(Twins("Halvo", VELTO_OFFLINE, 8, 40), 0);
    EXPECT_EQ(Twins("Halvo", VELTO_OFFLINE, 2, 40), 0);
}

#ifndef _WIN32
TEST_F(ConnectsOfOneNameThread, SimultaneousConnectsOfOneSerialLineMakeOneConnectionAndNeverShareIt) {
    FakeInstrument fake(FakeInstrument::Serial(velto::test::kRegistrySerialPairs.At(1)));
    ASSERT_TRUE(fake.Ready());
    velto::test::ScriptHalvoConnect(fake);
    EXPECT_EQ(Twins(fake.PortName(), VELTO_ONLINE, 8, 4), 0);
    // One connect at a time on the line: no reply crossed into another
    // connect's exchange.
    EXPECT_TRUE(fake.Errors().empty()) << fake.Errors().front();
}

// "COM64", "COM064" and "COM0064" open one line: each later spelling's
// connect replaces the connection the one before made, at its number, so
// the line is never open in two connections.
TEST_F(ConnectsOfOneNameThread, LeadingZerosNameTheSameSerialLineAndReplaceItsConnection) {
    FakeInstrument fake(FakeInstrument::Serial(velto::test::kRegistrySerialPairs.At(1)));
    ASSERT_TRUE(fake.Ready());
    velto::test::ScriptHalvoConnect(fake);
    const std::string name = fake.PortName();
    int first = -1;
    std::int32_t id = 0;
    ASSERT_EQ(Connect(name, VELTO_ONLINE, &first, &id), VELTO_RET_OK);
    for (const char* zeros : {"0", "00"}) {
        const std::string spelled = "COM" + std::string(zeros) + name.substr(3);
        SCOPED_TRACE(spelled);
        int number = -1;
        std::int32_t made = 0;
        EXPECT_EQ(Connect(spelled, VELTO_ONLINE, &number, &made), VELTO_RET_OK);
        EXPECT_EQ(number, first) << "a second connection to the line";
        EXPECT_EQ(Connected(), 1);
        VeltoPortInfo by{};
        EXPECT_EQ(VeltoSDK_GetReplacingConnect(id, &by), VELTO_RET_OK) << "the connection before was not replaced";
        id = made;
    }
    EXPECT_TRUE(fake.Errors().empty()) << fake.Errors().front();
}
#endif

// Thread A holds the connection of "Halvo"; thread B's connect of "Halvo"
// replaces it and waits for A's hold; A's own connect of "Halvo" then would
// wait for B: it is refused, and B completes once A lets go.
TEST_F(ConnectsOfOneNameThread, AConnectWaitingForAConnectThatWaitsForThisThreadsHoldIsRefused) {
    int number = -1;
    std::int32_t id = 0;
    ASSERT_EQ(Connect("Halvo", VELTO_OFFLINE, &number, &id), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_LockInstrument(number, nullptr), VELTO_RET_OK);
    std::atomic<int> other{-1};
    std::thread replacing([&] {
        int n = -1;
        std::int32_t i = 0;
        other.store(Connect("Halvo", VELTO_OFFLINE, &n, &i));
    });
    // B has taken the connection off its number.
    const auto deadline = Clock::now() + 10s;
    std::int32_t now = 0;
    while (VeltoSDK_GetConnectionId(number, &now) == VELTO_RET_OK && Clock::now() < deadline)
        std::this_thread::sleep_for(1ms);
    int mine = -1;
    std::int32_t myId = 0;
    EXPECT_EQ(Connect("Halvo", VELTO_OFFLINE, &mine, &myId), VELTO_RET_CONNECTION_ERROR);
    EXPECT_EQ(mine, -1);
    EXPECT_EQ(Refusal(), VELTO_CONNECT_REFUSAL_OWN_HOLD);
    EXPECT_EQ(VeltoSDK_UnlockInstrument(number), VELTO_RET_OK);
    replacing.join();
    EXPECT_EQ(other.load(), VELTO_RET_OK);
    EXPECT_EQ(Connected(), 1);
}

#ifndef _WIN32
// Runs `child` in a forked child (the registry's end is once a process);
// its exit code, or -1 when it ran past 30 s.  ThreadSanitizer starts no
// thread in the child of a process with threads: the tests whose children
// start threads run in the other builds.
#ifdef VELTO_TSAN
#define SKIP_UNDER_TSAN() GTEST_SKIP() << "ThreadSanitizer starts no thread in a forked child"
#else
#define SKIP_UNDER_TSAN() (void)0
#endif
int InAChild(int (*child)()) {
    const pid_t pid = ::fork();
    if (pid == 0) ::_exit(child());
    return velto::test::WaitForChild(pid, 30s);
}

// A thread holds a simulated instrument and calls on it without pause; after
// the registry's end every call of it returns 100, and a connect 100.  Exit
// code: 0, 12 or 13 for the connect, or 20 plus the calls that still
// succeeded (at most 200).
int HolderCallsAfterTheEnd() {
    int number = -1;
    std::int32_t id = 0;
    if (Connect("Halvo_1", VELTO_OFFLINE, &number, &id) != VELTO_RET_OK) return 10;
    std::atomic<bool> ended{false}, stop{false}, holding{false};
    std::atomic<int> after{0};
    std::thread holder([&] {
        if (VeltoSDK_LockInstrument(number, nullptr) != VELTO_RET_OK) return;
        holding.store(true);
        while (!stop.load()) {
            const bool wasEnded = ended.load();
            std::int32_t status = 0;
            if (VeltoSDK_GetCalibrationStatus(number, &status) <= VELTO_RET_WARNING && wasEnded) after.fetch_add(1);
        }
        VeltoSDK_UnlockInstrument(number);
    });
    while (!holding.load()) std::this_thread::sleep_for(1ms);
    // (The end waits its whole bound for the holder, which never lets go.)
    VeltoCollection::Instance().End(std::chrono::milliseconds(2000));
    ended.store(true);
    std::this_thread::sleep_for(50ms);
    stop.store(true);
    holder.join();
    // A connect after the end is refused, and says why with the registry's
    // lock released (the logger's lock is checked in the lock order).
    const std::size_t wrongOrders = lock_order::Violations();
    if (Connect("Halvo_1", VELTO_OFFLINE, &number, &id) != VELTO_RET_CONNECTION_ERROR) return 12;
    if (lock_order::Violations() != wrongOrders) return 13;
    // The library tells why, and the client says it.
    if (Refusal() != VELTO_CONNECT_REFUSAL_LIBRARY_ENDED) return 14;
    try {
        (void)velto::simulate("Halvo_1");
        return 15;
    } catch (const velto::Error& e) {
        if (std::strstr(e.what(), "the library has ended: the process is ending or the library is being "
                                  "unloaded, and every connect returns 100 from then on, so 'Halvo_1' was not "
                                  "connected") == nullptr)
            return 16;
    }
    std::printf("calls that succeeded after the end: %d\n", after.load());
    std::fflush(stdout);
    return after.load() == 0 ? 0 : 20 + std::min(after.load(), 200);
}

TEST(RegistryEndThread, EveryCallOfAHolderAfterTheRegistrysEndReturns100) {
    SKIP_UNDER_TSAN();
    EXPECT_EQ(InAChild(&HolderCallsAfterTheEnd), 0) << "20 and above: 20 + the calls that succeeded after the end";
}

// The instrument that answers: still connected at the end, it gets remote
// mode off as a disconnect sends.  One that stays silent: the call waiting
// on it returns 100 at once and the end takes well under its 2 s bound.
// The end begins once the call's command has reached the instrument (the
// parent's scripted instrument makes the file g_inFlight names then).
FakeInstrument* g_fake = nullptr;
std::string g_inFlight;

int ConnectedAtTheEnd() {
    int number = -1;
    std::int32_t id = 0;
    if (Connect(g_fake->PortName(), VELTO_ONLINE, &number, &id) != VELTO_RET_OK) return 10;
    VeltoCollection::Instance().End(std::chrono::milliseconds(2000));
    return 0;
}

int SilentAtTheEnd() {
    int number = -1;
    std::int32_t id = 0;
    if (Connect(g_fake->PortName(), VELTO_ONLINE, &number, &id) != VELTO_RET_OK) return 10;
    std::atomic<int> ret{-1};
    // Unscripted: the instrument answers nothing to it.
    std::thread caller([&] {
        std::int32_t status = 0;
        ret.store(VeltoSDK_GetCalibrationStatus(number, &status));
    });
    if (!velto::test::WaitForGoFile(g_inFlight, 20s)) {
        caller.detach();
        return 13;
    }
    const auto start = Clock::now();
    VeltoCollection::Instance().End(std::chrono::milliseconds(2000));
    const auto took = Clock::now() - start;
    caller.join();
    if (ret.load() != VELTO_RET_CONNECTION_ERROR) return 11;
    return took < 1s ? 0 : 12;
}

TEST(RegistryEndThread, TheEndClosesEachConnectionAsADisconnectDoesWithinItsBound) {
    SKIP_UNDER_TSAN();
    FakeInstrument fake(FakeInstrument::Tcp(velto::test::OwnAddress(7, 1)));
    ASSERT_TRUE(fake.Ready());
    velto::test::ScriptHalvoConnect(fake);
    g_fake = &fake;
    // Each fork waits until the fake's thread idles between connections:
    // one still starting (or serving) when the child forks may hold the
    // allocator's lock, which the child then waits for in its own threads.
    ASSERT_TRUE(fake.WaitForNoConnection(10000)) << "the fake's thread never started";
    const std::size_t before = fake.RequestCount();
    EXPECT_EQ(InAChild(&ConnectedAtTheEnd), 0);
    std::string sent;
    const auto requests = fake.Requests();
    for (std::size_t i = before; i < requests.size(); ++i)
        if (requests[i].codeText == "COMS" && requests[i].variant == 1 && requests[i].Fields().size() >= 2 &&
            (requests[i].Fields()[0] | requests[i].Fields()[1] << 8) == 0)
            sent = "remote mode off";
    EXPECT_EQ(sent, "remote mode off");
    // The go-ahead comes from the fake's own thread as the status read
    // arrives, which it leaves unanswered: no thread of the test's is
    // started for it just before the fork.
    g_inFlight = testing::TempDir() + "velto_silent_at_the_end_" + std::to_string(::getpid()) + ".go";
    std::remove(g_inFlight.c_str());
    fake.OnCommand("STSG", 4, FakeInstrument::Reply{});
    fake.SetReplyHook([](const FakeInstrument::Request& r, FakeInstrument::Reply&) {
        if (r.codeText != "STSG" || r.variant != 4) return true;
        if (std::FILE* f = std::fopen(g_inFlight.c_str(), "w")) std::fclose(f);
        return false;
    });
    ASSERT_TRUE(fake.WaitForNoConnection(10000)) << "the first child's connection is still open";
    EXPECT_EQ(InAChild(&SilentAtTheEnd), 0)
        << "11: the silent call did not return 100; 12: the end took 1 s or more; 13: its command never arrived";
    fake.SetReplyHook({});
    std::remove(g_inFlight.c_str());
    g_fake = nullptr;
}
#endif

TEST(RegistryIds, ConnectionIdsStartAgainAtOneAfterTheLargestAndSkipThoseInUse) {
    DisconnectAll();
    int kept = -1;
    std::int32_t keptId = 0;
    ASSERT_EQ(Connect("Halvo_1", VELTO_OFFLINE, &kept, &keptId), VELTO_RET_OK);
    VeltoCollection::Instance().SetLastIdForTests(INT32_MAX - 1);
    int number = -1;
    std::int32_t id = 0;
    ASSERT_EQ(Connect("Nerro_1", VELTO_OFFLINE, &number, &id), VELTO_RET_OK);
    EXPECT_EQ(id, INT32_MAX);
    VeltoSDK_Disconnect(number);
    VeltoCollection::Instance().SetLastIdForTests(keptId - 1);
    ASSERT_EQ(Connect("Nerro_1", VELTO_OFFLINE, &number, &id), VELTO_RET_OK);
    EXPECT_EQ(id, keptId + 1) << "the id in use is skipped";
    VeltoSDK_Disconnect(number);
    VeltoCollection::Instance().SetLastIdForTests(INT32_MAX);
    ASSERT_EQ(Connect("Nerro_1", VELTO_OFFLINE, &number, &id), VELTO_RET_OK);
    EXPECT_GT(id, 0);
    EXPECT_NE(id, keptId);
    // An id its connection no longer uses may be given again once the ids
    // have started anew: kept since, it names the newer connection, and a
    // disconnect by it ends that one (the header says so).
    const std::int32_t ended = id;
    VeltoSDK_Disconnect(number);
    VeltoCollection::Instance().SetLastIdForTests(ended - 1);
    ASSERT_EQ(Connect("Rilko_1", VELTO_OFFLINE, &number, &id), VELTO_RET_OK);
    EXPECT_EQ(id, ended);
    EXPECT_EQ(VeltoSDK_DisconnectConnection(number, ended), VELTO_RET_OK);
    DisconnectAll();
}

// Sixteen threads each replace a connection of their own name 40 times in a
// row, all at once: every replaced connection is still named as replaced
// when its thread looks after the storm.
TEST(RegistryReplacementsThread, ARaceOfSixteenThreadsKeepsEveryReplacementUntilItsOwnerLooks) {
    DisconnectAll();
    constexpr int kThreads = 16, kRounds = 40;
    std::atomic<int> forgotten{0}, waiting{kThreads};
    std::vector<std::thread> threads;
    const char* products[] = {"Halvo", "Nerro", "Lodrix", "Jekra", "Dorvo", "Brask", "Rilko", "Wexo"};
    for (int t = 0; t < kThreads; ++t)
        threads.emplace_back([&, t] {
            std::vector<std::int32_t> mine;
            waiting.fetch_sub(1);
            while (waiting.load() > 0) std::this_thread::yield();
            for (int r = 0; r < kRounds; ++r) {
                int number = -1;
                std::int32_t id = 0;
                if (Connect(products[t % 8], VELTO_OFFLINE, &number, &id) <= VELTO_RET_WARNING) mine.push_back(id);
            }
            for (std::int32_t id : mine) {
                VeltoPortInfo by{};
                std::int32_t there = 0;
                bool open = false;
                for (int n = 0; n < VELTO_INSTRUMENTS; ++n)
                    open = open || (VeltoSDK_GetConnectionId(n, &there) == VELTO_RET_OK && there == id);
                if (!open && VeltoSDK_GetReplacingConnect(id, &by) != VELTO_RET_OK) forgotten.fetch_add(1);
            }
        });
    for (auto& t : threads) t.join();
    std::printf("replacements forgotten before their owner looked: %d\n", forgotten.load());
    EXPECT_EQ(forgotten.load(), 0);
    DisconnectAll();
}

// A model whose steps after the connect fail (the link closes as a Rilko
// answers its first power-on check): the library keeps the connection it
// made, and velto.hpp ends it before throwing, so failed connects take no
// number, however many of them there are.
TEST(ConnectClients, AConnectWhoseModelsLaterStepsFailTakesNoNumber) {
    DisconnectAll();
    FakeInstrument fake(FakeInstrument::Tcp(velto::test::OwnAddress(7, 2)));
    ASSERT_TRUE(fake.Ready());
    velto::test::ScriptRilkoFailingAfterTheConnect(fake);
    for (int attempt = 0; attempt < VELTO_INSTRUMENTS + 2; ++attempt) {
        try {
            (void)velto::connect(fake.PortName());
            ADD_FAILURE() << "attempt " << attempt << ": connected";
        } catch (const velto::Error& e) {
            EXPECT_NE(std::string(e.what()).find("was connected, but the model's steps after the connect failed"),
                      std::string::npos)
                << e.what();
        }
        EXPECT_EQ(Connected(), 0) << "attempt " << attempt;
    }
}

}  // namespace connects_of_one_name
