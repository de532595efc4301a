// A thread's hold of an instrument across calls (VeltoSDK_LockInstrument,
// VeltoSDK_UnlockInstrument) through the shared library: the other threads'
// calls wait and are served in the order they came, only the holder ends
// its hold, a disconnect while held, a thread that ends holding; and the
// connection ids that tell a connection from the one that replaced it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/syscall.h>
#include <unistd.h>
#endif

#include "LibraryLog.h"
#include "VeltoSDK.h"
#include "velto/velto.hpp"
#include "support/TestHelpers.h"

namespace concurrent_holds {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto kPatience = 20s;   // a generous bound for a loaded machine
constexpr auto kQueueGap = 300ms;  // lets a thread that said it waits queue before the next starts

// A simulated instrument's number (-1 when the connect failed), with the
// offline switch already on: a thread that waits inside this connect holds
// none of the test's locks.
int ConnectSimulated(const char* model) {
    VeltoPortInfo port{};
    std::snprintf(port.port_name, sizeof port.port_name, "%s", model);
    int number = -1;
    const int ret = VeltoSDK_Connect(&port, &number);
    return ret <= VELTO_RET_WARNING ? number : -1;
}

// The same, switching offline around it.
int Connect(const char* model) {
    const std::lock_guard<std::mutex> lock(velto::offline_mode_mutex());
    VeltoSDK_SetOfflineMode(0, VELTO_OFFLINE);
    const int number = ConnectSimulated(model);
    VeltoSDK_SetOfflineMode(0, VELTO_ONLINE);
    return number;
}

// The offline switch on for one test.
struct OfflineForTheTest {
    OfflineForTheTest() { VeltoSDK_SetOfflineMode(0, VELTO_OFFLINE); }
    ~OfflineForTheTest() { VeltoSDK_SetOfflineMode(0, VELTO_ONLINE); }
};

// The system's number of the calling thread, as the library's log names it.
std::uint64_t ThreadNumber() {
#ifdef _WIN32
    return ::GetCurrentThreadId();
#else
    return static_cast<std::uint64_t>(::syscall(SYS_gettid));
#endif
}

// The port a kept replacement of the connection names ("" for none).
std::string ReplacingPort(std::int32_t id) {
    VeltoPortInfo by{};
    return VeltoSDK_GetReplacingConnect(id, &by) == VELTO_RET_OK ? std::string(by.port_name) : std::string();
}

// A thread running one call, its answer kept; joined at the end of the
// test, or left running (the test failed) when it has not answered within
// the patience.
class CallThread {
public:
    template <class Call>
    explicit CallThread(Call&& call)
        : thread_([this, call] {
              result_ = call();
              done_ = true;
          }) {}
    ~CallThread() {
        if (thread_.joinable()) Finish();
    }
    bool Done() const { return done_.load(); }
    // The call's answer once it came, after the patience -1000.
    int Finish() {
        const auto deadline = Clock::now() + kPatience;
        while (!done_ && Clock::now() < deadline) std::this_thread::sleep_for(1ms);
        if (!done_) {
            ADD_FAILURE() << "the call has not returned after the patience";
            thread_.detach();
            return -1000;
        }
        thread_.join();
        return result_;
    }

private:
    std::atomic<int> result_{-1000};
    std::atomic<bool> done_{false};
    std::thread thread_;
};

// The id of the connection at the number (0: none; -1: the call failed otherwise).
std::int32_t ConnectionId(int number) {
    std::int32_t id = -1;
    const int ret = VeltoSDK_GetConnectionId(number, &id);
    return ret == VELTO_RET_OK || ret == VELTO_RET_CONNECTION_ERROR ? id : -1;
}

int Warning(int number) {
    int bits = 0;
    return VeltoSDK_GetWarning(number, &bits);
}

// Waits until `done()` is true (false after the patience).
template <class Done>
bool WaitUntil(Done&& done) {
    return velto::test::WaitUntil(std::forward<Done>(done), kPatience);
}

TEST(ConcurrentHolds, OtherThreadsWaitForTheUnlockInTheOrderTheyCame) {
    // At DEBUG a call that waits behind the hold says so, just before it
    // queues: each waiter is started once the one before it has said so.
    const velto::test::LibraryLog log(velto::test::LibraryLog::Level::Debug);
    const int no = Connect("Halvo_1");
    ASSERT_GE(no, 0);
    std::int32_t id = 0;
    ASSERT_EQ(VeltoSDK_LockInstrument(no, &id), VELTO_RET_OK);
    EXPECT_EQ(id, ConnectionId(no));
    // The holder's own calls run, nested holds too.
    EXPECT_EQ(Warning(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_LockInstrument(no, nullptr), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_UnlockInstrument(no), VELTO_RET_OK);

    const std::string holder = "waits for the hold of thread " + std::to_string(ThreadNumber());
    auto waits = [&](std::uint64_t thread) {
        const std::string line = "thread " + std::to_string(thread) + " " + holder;
        for (const std::string& m : log.Messages())
            if (m.find(line) != std::string::npos) return true;
        return false;
    };
    std::mutex mutex;
    std::vector<int> order;
    std::vector<std::thread> waiters;
    std::atomic<std::uint64_t> numbers[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        waiters.emplace_back([&, i] {
            numbers[i] = ThreadNumber();
            // Alternately a plain call and a hold of its own.
            const bool hold = i % 2 == 1;
            const int ret = hold ? VeltoSDK_LockInstrument(no, nullptr) : Warning(no);
            // A plain call records itself after its call has returned, so
            // the hold after it may be taken first: the holder lets the
            // threads before it record first, as they do once served before
            // it (served after it, they wait behind its hold, and it
            // records out of turn after this bound).
            if (hold)
                velto::test::WaitUntil(
                    [&] {
                        const std::lock_guard<std::mutex> lock(mutex);
                        return order.size() >= static_cast<std::size_t>(i);
                    },
                    std::chrono::seconds(2));
            {
                const std::lock_guard<std::mutex> lock(mutex);
                order.push_back(ret == VELTO_RET_OK ? i : -1);
            }
            if (hold) VeltoSDK_UnlockInstrument(no);
        });
        // The line comes just before the queue: the gap covers the few steps
        // between them.
        EXPECT_TRUE(WaitUntil([&] { return numbers[i] != 0 && waits(numbers[i]); })) << "waiter " << i << " never waited";
        std::this_thread::sleep_for(kQueueGap);
    }
    {
        const std::lock_guard<std::mutex> lock(mutex);
        EXPECT_TRUE(order.empty()) << "a call ran while another thread held the instrument";
    }
    EXPECT_EQ(VeltoSDK_UnlockInstrument(no), VELTO_RET_OK);
    for (std::thread& t : waiters) t.join();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
}

TEST(ConcurrentHolds, OnlyTheHoldingThreadEndsItsHold) {
    const int no = Connect("Nerro_3");
    ASSERT_GE(no, 0);
    EXPECT_EQ(VeltoSDK_UnlockInstrument(no), VELTO_RET_BAD_PARAM) << "nothing held";
    ASSERT_EQ(VeltoSDK_LockInstrument(no, nullptr), VELTO_RET_OK);
    int other = VELTO_RET_OK;
    std::thread([&] { other = VeltoSDK_UnlockInstrument(no); }).join();
    EXPECT_EQ(other, VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_UnlockInstrument(no), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_UnlockInstrument(no), VELTO_RET_BAD_PARAM) << "each lock is one unlock";
#ifndef _WIN32
    // A thread that ends holding lets the instrument go (on POSIX; the
    // Windows library keeps what an ended thread held).
    std::thread([&] { EXPECT_EQ(VeltoSDK_LockInstrument(no, nullptr), VELTO_RET_OK); }).join();
    std::atomic<bool> answered{false};
    std::thread call([&] {
        Warning(no);
        answered = true;
    });
    EXPECT_TRUE(WaitUntil([&] { return answered.load(); })) << "the ended thread's hold stayed";
    call.join();
#endif
    EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
    // Numbers without a connection.
    for (int bad : {no, -1, 8}) {
        EXPECT_EQ(VeltoSDK_LockInstrument(bad, nullptr), VELTO_RET_CONNECTION_ERROR) << bad;
        EXPECT_EQ(ConnectionId(bad), 0) << bad;
    }
    EXPECT_EQ(VeltoSDK_GetConnectionId(0, nullptr), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_GetReplacingConnect(1, nullptr), VELTO_RET_BAD_PARAM);
}

// Another thread's disconnect: the holder's next call answers 100, the
// number stays taken until the holder lets go, and the disconnect returns
// then.
TEST(ConcurrentHolds, ADisconnectWhileHeldEndsTheHoldersCallsAndWaitsForItsUnlock) {
    const int no = Connect("Rilko_1");
    ASSERT_GE(no, 0);
    ASSERT_EQ(VeltoSDK_LockInstrument(no, nullptr), VELTO_RET_OK);
    std::atomic<int> disconnected{-1};
    std::thread disconnect([&] { disconnected = VeltoSDK_Disconnect(no); });
    EXPECT_TRUE(WaitUntil([&] { return Warning(no) == VELTO_RET_CONNECTION_ERROR; }));
    const int other = Connect("Halvo_1");
    EXPECT_GE(other, 0);
    EXPECT_NE(other, no) << "a connect took the number of a device still held";
    EXPECT_EQ(disconnected.load(), -1) << "the disconnect returned before the unlock";
    EXPECT_EQ(VeltoSDK_UnlockInstrument(no), VELTO_RET_OK);
    disconnect.join();
    EXPECT_EQ(disconnected.load(), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_Disconnect(other), VELTO_RET_OK);
}

// The holder's own disconnect: its calls answer 100 until its unlock, even
// once a new connect took the number; after the unlock they reach the new
// connection.
TEST(ConcurrentHolds, AHolderNeverReachesTheConnectionThatTookItsNumber) {
    const int no = Connect("Halvo_1");
    ASSERT_GE(no, 0);
    std::int32_t held = 0;
    ASSERT_EQ(VeltoSDK_LockInstrument(no, &held), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
    int taken = -1;
    std::thread([&] { taken = Connect("Nerro_3"); }).join();
    ASSERT_EQ(taken, no);
    EXPECT_EQ(Warning(no), VELTO_RET_CONNECTION_ERROR);
    EXPECT_EQ(VeltoSDK_LockInstrument(no, nullptr), VELTO_RET_CONNECTION_ERROR) << "a closed hold does not nest";
    EXPECT_EQ(VeltoSDK_UnlockInstrument(no), VELTO_RET_OK);
    EXPECT_EQ(Warning(no), VELTO_RET_OK);
    EXPECT_GT(ConnectionId(no), held);
    EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
}

// The holder's own connect that puts a new connection at the held number
// (replacing the connection it holds, or after its own disconnect of it):
// the thread's calls there reach the new connection at once, its holds
// nest on it, DisconnectConnection ends it; the unlock of the old hold
// still matches.
TEST(ConcurrentHolds, AHoldersOwnConnectAtItsNumberServesTheHoldersCalls) {
    const OfflineForTheTest offline;
    for (const bool disconnectFirst : {false, true}) {
        SCOPED_TRACE(disconnectFirst ? "after the holder's disconnect" : "replacing the held connection");
        const int no = ConnectSimulated("Halvo_1");
        ASSERT_GE(no, 0);
        std::int32_t held = 0;
        ASSERT_EQ(VeltoSDK_LockInstrument(no, &held), VELTO_RET_OK);
        if (disconnectFirst) {
            ASSERT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
        }
        VeltoPortInfo port{};
        std::snprintf(port.port_name, sizeof port.port_name, "Halvo");
        int made = -1;
        std::int32_t madeId = 0;
        ASSERT_EQ(VeltoSDK_ConnectEx(&port, VELTO_OFFLINE, &made, &madeId), VELTO_RET_OK);
        ASSERT_EQ(made, no);
        EXPECT_NE(madeId, held);
        EXPECT_EQ(Warning(no), VELTO_RET_OK) << "the call ran on the held connection taken off the number";
        std::int32_t nested = 0;
        EXPECT_EQ(VeltoSDK_LockInstrument(no, &nested), VELTO_RET_OK);
        EXPECT_EQ(nested, madeId);
        EXPECT_EQ(VeltoSDK_UnlockInstrument(no), VELTO_RET_OK);
        EXPECT_EQ(VeltoSDK_DisconnectConnection(no, madeId), VELTO_RET_OK);
        EXPECT_EQ(ConnectionId(no), 0) << "the new connection is left at the number";
        EXPECT_EQ(VeltoSDK_UnlockInstrument(no), VELTO_RET_OK) << "the first hold";
        EXPECT_EQ(VeltoSDK_UnlockInstrument(no), VELTO_RET_BAD_PARAM);
    }
}

// A holder whose held connection another thread's connect followed at the
// number (its own calls there answer 100 until its unlock) still ends that
// connection by its id.
TEST(ConcurrentHolds, DisconnectConnectionEndsTheConnectionItNamesWhateverTheCallerHolds) {
    const int no = Connect("Halvo_1");
    ASSERT_GE(no, 0);
    ASSERT_EQ(VeltoSDK_LockInstrument(no, nullptr), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
    int taken = -1;
    std::thread([&] { taken = Connect("Nerro_3"); }).join();
    ASSERT_EQ(taken, no);
    const std::int32_t nerro = ConnectionId(no);
    EXPECT_EQ(Warning(no), VELTO_RET_CONNECTION_ERROR);
    EXPECT_EQ(VeltoSDK_DisconnectConnection(no, nerro + 1), VELTO_RET_CONNECTION_ERROR) << "another id";
    EXPECT_EQ(VeltoSDK_DisconnectConnection(no, nerro), VELTO_RET_OK);
    EXPECT_EQ(ConnectionId(no), 0);
    EXPECT_EQ(VeltoSDK_UnlockInstrument(no), VELTO_RET_OK);
}

// "Halvo" replaces an open Halvo simulator: the replaced connection's id
// names that connect; a connection that was only disconnected names none.
TEST(ConcurrentHolds, TheReplacedConnectionNamesTheConnectThatReplacedIt) {
    const int first = Connect("Halvo_2");
    ASSERT_GE(first, 0);
    const std::int32_t firstId = ConnectionId(first);
    ASSERT_GT(firstId, 0);
    const int second = Connect("Halvo");
    ASSERT_EQ(second, first);
    const std::int32_t secondId = ConnectionId(second);
    ASSERT_GT(secondId, 0);
    EXPECT_NE(secondId, firstId);
    VeltoPortInfo by{};
    ASSERT_EQ(VeltoSDK_GetReplacingConnect(firstId, &by), VELTO_RET_OK);
    EXPECT_STREQ(by.port_name, "Halvo");
    EXPECT_EQ(VeltoSDK_GetReplacingConnect(secondId, &by), VELTO_RET_NO_DATA) << "open";
    EXPECT_EQ(VeltoSDK_Disconnect(second), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_GetReplacingConnect(secondId, &by), VELTO_RET_NO_DATA) << "disconnected";
    // Each "Halvo_1" is a connection of its own.
    const int a = Connect("Halvo_1");
    const int b = Connect("Halvo_1");
    EXPECT_NE(a, b);
    EXPECT_EQ(VeltoSDK_Disconnect(a), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_Disconnect(b), VELTO_RET_OK);
}

// A replacing connect ends the connection it found as a disconnect does:
// marked first, so the holder's next call and the call queued behind the
// hold answer 100; from that moment the number answers 100 and the
// replacement names the connect (never while the connection is open); the
// connect returns once the holder has let go.  At DEBUG each call that
// waits behind the hold says so once, naming the holder's thread.
TEST(ConcurrentHolds, AReplacingConnectEndsTheHeldConnectionAndWaitsForTheUnlock) {
    const velto::test::LibraryLog log(velto::test::LibraryLog::Level::Debug);
    const OfflineForTheTest offline;
    const int no = ConnectSimulated("Halvo_1");
    ASSERT_GE(no, 0);
    std::int32_t id = 0;
    ASSERT_EQ(VeltoSDK_LockInstrument(no, &id), VELTO_RET_OK);
    EXPECT_EQ(ReplacingPort(id), "") << "an open connection";
    const std::string holder = "waits for the hold of thread " + std::to_string(ThreadNumber());
    auto waitLines = [&](std::uint64_t thread) {
        const std::string line = "thread " + std::to_string(thread) + " " + holder;
        int n = 0;
        for (const std::string& m : log.Messages()) n += m.find(line) != std::string::npos;
        return n;
    };

    std::atomic<std::uint64_t> queuedThread{0};
    CallThread queued([&] {
        queuedThread = ThreadNumber();
        return Warning(no);
    });
    EXPECT_TRUE(WaitUntil([&] { return queuedThread != 0 && waitLines(queuedThread) == 1; }))
        << "no DEBUG line of the call waiting behind the hold";
    std::atomic<std::uint64_t> connectThread{0};
    CallThread connect([&] {
        connectThread = ThreadNumber();
        return ConnectSimulated("Halvo");
    });
    EXPECT_TRUE(WaitUntil([&] { return ReplacingPort(id) == "Halvo"; }));
    EXPECT_EQ(ConnectionId(no), 0) << "replaced, yet still at its number";
    EXPECT_EQ(Warning(no), VELTO_RET_CONNECTION_ERROR) << "the holder's call ran on the connection being replaced";
    EXPECT_FALSE(connect.Done()) << "the connect returned before the unlock";
    EXPECT_FALSE(queued.Done()) << "the call queued behind the hold returned before the unlock";
    // The replacement is named before the connect starts to wait for the
    // hold: the unlock waits for that wait's own line, so the connect is
    // seen waiting whatever the scheduler does between the two.
    EXPECT_TRUE(WaitUntil([&] { return connectThread != 0 && waitLines(connectThread) == 1; }))
        << "no DEBUG line of the connect waiting behind the hold";
    EXPECT_EQ(VeltoSDK_UnlockInstrument(no), VELTO_RET_OK);
    EXPECT_EQ(queued.Finish(), VELTO_RET_CONNECTION_ERROR) << "the call queued behind the hold, once unlocked";
    const int replacing = connect.Finish();
    EXPECT_EQ(waitLines(queuedThread), 1) << "one line per wait";
    EXPECT_EQ(waitLines(connectThread), 1) << "the connect's wait";
    ASSERT_GE(replacing, 0);
    EXPECT_EQ(Warning(replacing), VELTO_RET_OK);
    EXPECT_GT(ConnectionId(replacing), id);
    EXPECT_EQ(VeltoSDK_Disconnect(replacing), VELTO_RET_OK);
}

// The order of a replacing connect, round after round: a thread holds the
// connection, another connects its name, and the holder calls the moment
// VeltoSDK_GetReplacingConnect names that connect.  Not one of those calls
// may run on the connection replaced: it answers 100 from the moment the
// replacement is named.
TEST(ConcurrentHolds, NoCallRunsOnTheReplacedConnectionOnceTheReplacementIsNamed) {
    const OfflineForTheTest offline;
    constexpr int kRounds = 500;
    int no = ConnectSimulated("Halvo_1");
    ASSERT_GE(no, 0);
    int served = 0;
    for (int round = 0; round < kRounds; ++round) {
        std::int32_t id = 0;
        ASSERT_EQ(VeltoSDK_LockInstrument(no, &id), VELTO_RET_OK) << "round " << round;
        CallThread connect([] { return ConnectSimulated("Halvo"); });
        const auto deadline = Clock::now() + kPatience;
        while (ReplacingPort(id) != "Halvo" && Clock::now() < deadline) std::this_thread::yield();
        ASSERT_EQ(ReplacingPort(id), "Halvo") << "round " << round << ": the connect never replaced the hold";
        served += Warning(no) != VELTO_RET_CONNECTION_ERROR;
        EXPECT_EQ(VeltoSDK_UnlockInstrument(no), VELTO_RET_OK);
        const int replacing = connect.Finish();
        ASSERT_EQ(replacing, no) << "round " << round << ": a replacing connect keeps the number";
    }
    EXPECT_EQ(served, 0) << "calls served by the replaced connection after the replacement was named, of "
                         << kRounds;
    EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
}

// Thread A holds Halvo_1; thread B's "Halvo" finds it and waits for the
// hold; A then disconnects, connects a Nerro_3 and lets go.  B replaces
// exactly the connection it found: A's disconnect finds that one gone
// already, and the Nerro_3 stays connected, unnamed by any replacement.
TEST(ConcurrentHolds, AReplacingConnectClosesOnlyTheConnectionItFound) {
    const OfflineForTheTest offline;
    const int halvo = ConnectSimulated("Halvo_1");
    ASSERT_GE(halvo, 0);
    std::int32_t halvoId = 0;
    ASSERT_EQ(VeltoSDK_LockInstrument(halvo, &halvoId), VELTO_RET_OK);
    std::atomic<int> replacing{-1};
    CallThread connect([&] { return replacing = ConnectSimulated("Halvo"); });
    EXPECT_TRUE(WaitUntil([&] { return ReplacingPort(halvoId) == "Halvo"; })) << "the connect never found Halvo_1";

    EXPECT_EQ(VeltoSDK_Disconnect(halvo), VELTO_RET_CONNECTION_ERROR) << "replaced already";
    const int nerro = ConnectSimulated("Nerro_3");
    ASSERT_GE(nerro, 0);
    const std::int32_t nerroId = ConnectionId(nerro);
    EXPECT_EQ(VeltoSDK_UnlockInstrument(halvo), VELTO_RET_OK);
    EXPECT_GE(connect.Finish(), 0);

    EXPECT_NE(replacing.load(), nerro);
    EXPECT_EQ(ConnectionId(nerro), nerroId) << "the replacing connect disconnected the Nerro_3";
    EXPECT_EQ(Warning(nerro), VELTO_RET_OK);
    EXPECT_EQ(ReplacingPort(nerroId), "");
    EXPECT_EQ(ReplacingPort(halvoId), "Halvo");
    for (int n : {nerro, replacing.load()}) {
        if (n >= 0) {
            EXPECT_EQ(VeltoSDK_Disconnect(n), VELTO_RET_OK) << n;
        }
    }
}

// Two C stations on one port in one process: the second's connect
// replaces the first's connection and keeps its number, so the first
// station's calls on that number run on the second's connection and
// succeed. What docs/connecting.md has a C station do: hold the instrument
// for each reading and compare the id the hold gives with the one its
// connect wrote, and on a failed reading ask whether a connect replaced
// its connection (VeltoSDK_GetReplacingConnect of its own id). The
// replaced station learns it at its next reading, and the replacement
// names the connect; a replacement during the hold fails that reading's
// calls (100), which the station tells from a lost link (also 100) so, and
// does not take the instrument back.
TEST(ConcurrentHolds, TwoStationsOnOnePortTellTheirConnectionsApartByTheId) {
    struct Station {
        int no = -1;
        std::int32_t id = 0;
    };
    const auto connect = [](Station& s) {
        VeltoPortInfo port{};
        std::snprintf(port.port_name, sizeof port.port_name, "%s", "Halvo");
        return VeltoSDK_ConnectEx(&port, VELTO_OFFLINE, &s.no, &s.id);
    };
    // One reading by the recipe: taken on the station's own connection;
    // replaced (the station stops); lost (the station reconnects); gone
    // (nothing connected at the number, and no replacement named).
    enum class Reading { Taken, Replaced, Lost, Gone };
    const auto replaced = [](const Station& s) {
        VeltoPortInfo by{};
        return VeltoSDK_GetReplacingConnect(s.id, &by) == VELTO_RET_OK;
    };
    const auto reading = [&](const Station& s, const std::function<void()>& during = {}) {
        std::int32_t held = 0;
        if (VeltoSDK_LockInstrument(s.no, &held) != VELTO_RET_OK) return replaced(s) ? Reading::Replaced : Reading::Gone;
        if (held != s.id) {
            EXPECT_EQ(VeltoSDK_UnlockInstrument(s.no), VELTO_RET_OK);
            return Reading::Replaced;
        }
        if (during) during();
        std::int32_t status = 0;
        const int ret = VeltoSDK_GetCalibrationStatus(s.no, &status);
        EXPECT_EQ(VeltoSDK_UnlockInstrument(s.no), VELTO_RET_OK);
        if (ret <= VELTO_RET_WARNING) return Reading::Taken;
        return replaced(s) ? Reading::Replaced : Reading::Lost;
    };
    Station first;
    ASSERT_EQ(connect(first), VELTO_RET_OK);
    EXPECT_EQ(reading(first), Reading::Taken);
    Station second;
    CallThread secondStation([&] { return connect(second); });
    ASSERT_EQ(secondStation.Finish(), VELTO_RET_OK);
    EXPECT_EQ(second.no, first.no) << "the replacing connect keeps the number";
    EXPECT_NE(second.id, first.id);

    // Without the check the first station's calls succeed, on the
    // second's connection.
    EXPECT_EQ(Warning(first.no), VELTO_RET_OK);
    EXPECT_EQ(ConnectionId(first.no), second.id);
    // With it, the first station takes no reading there and learns why.
    EXPECT_EQ(reading(first), Reading::Replaced);
    EXPECT_EQ(ReplacingPort(first.id), "Halvo");
    EXPECT_EQ(reading(second), Reading::Taken);

    // A third connect while the second station holds for its reading: the
    // reading's call fails with 100, and the replacement tells it apart
    // from a lost link.
    Station third;
    std::unique_ptr<CallThread> thirdStation;
    EXPECT_EQ(reading(second,
                      [&] {
                          thirdStation = std::make_unique<CallThread>([&] { return connect(third); });
                          EXPECT_TRUE(WaitUntil([&] { return ReplacingPort(second.id) == "Halvo"; }));
                      }),
              Reading::Replaced);
    ASSERT_EQ(thirdStation->Finish(), VELTO_RET_OK);
    EXPECT_EQ(reading(second), Reading::Replaced);
    EXPECT_EQ(reading(third), Reading::Taken);

    // A lost link fails the reading with 100 too, and no connect is named:
    // the station reconnects.
    EXPECT_EQ(reading(third, [&] { EXPECT_EQ(VeltoSDK_SetErrorCode(third.no, -9989), VELTO_RET_OK); }),
              Reading::Lost);
    EXPECT_EQ(VeltoSDK_Disconnect(third.no), VELTO_RET_OK);
    EXPECT_EQ(reading(third), Reading::Gone);
}

}  // namespace concurrent_holds
