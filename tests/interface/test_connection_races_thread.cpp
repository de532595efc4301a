// Orders of connects, holds, closes and measurements from several threads
// that must never deadlock or lose a connection, through the shared
// library and velto.hpp: two threads connecting one simulated product by
// name, a connect refused at the eight-number limit while another thread
// holds or replaces, a replacing connect at the limit racing a plain one,
// and a seeded storm of every kind of call with a watchdog.  A test whose
// threads are blocked past their bound ends the test program (a deadlock
// cannot be joined), naming the test and the round it reached.
#include <gtest/gtest.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "VeltoSDK.h"
#include "support/BoundedThreads.h"
#include "velto/velto.hpp"

namespace connection_races {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// A bound no call of these tests comes near on a loaded machine, unless it
// is deadlocked.
constexpr auto kBlockedBound = 20s;

// Every test's threads within the bound (velto::test::RunBounded).
void RunBounded(const char* test, std::vector<std::function<void()>> work, const std::function<std::string()>& where) {
    velto::test::RunBounded(test, kBlockedBound, std::move(work), where);
}

// Lets the threads of one test start together.
class StartLine {
public:
    explicit StartLine(int threads) : left_(threads) {}
    void Wait() {
        left_.fetch_sub(1);
        while (left_.load() > 0) std::this_thread::yield();
    }

private:
    std::atomic<int> left_;
};

// Connects a simulated model through the C interface (the offline mode
// given with the connect): 0 or 1 with the number and the connection's id.
int ConnectSimulated(const char* model, int* number, std::int32_t* id) {
    VeltoPortInfo port{};
    std::snprintf(port.port_name, sizeof port.port_name, "%s", model);
    return VeltoSDK_ConnectEx(&port, VELTO_OFFLINE, number, id);
}

std::int32_t IdAt(int number) {
    std::int32_t id = 0;
    VeltoSDK_GetConnectionId(number, &id);
    return id;
}

bool Replaced(std::int32_t id) {
    VeltoPortInfo by{};
    return VeltoSDK_GetReplacingConnect(id, &by) == VELTO_RET_OK;
}

// Every number free before and after each test.
class ConnectionRacesThread : public ::testing::Test {
protected:
    void SetUp() override { FreeAll(); }
    void TearDown() override { FreeAll(); }
    static void FreeAll() {
        for (int n = 0; n < VELTO_INSTRUMENTS; ++n) VeltoSDK_Disconnect(n);
    }
};

// A connect whose new connection another thread's connect replaced before
// it had read the instrument's grid fails saying so; any other failure is
// counted.
void NoteUnlessReplaced(const velto::Error& e, std::atomic<int>& failures) {
    if (std::string(e.what()).find("was replaced by a connect of") != std::string::npos) return;
    std::fprintf(stderr, "%s\n", e.what());
    failures.fetch_add(1);
}

// Thread A connects "Halvo_1" and at once "Halvo" (which replaces it),
// thread B connects "Halvo" meanwhile: neither waits for the other for good.
TEST_F(ConnectionRacesThread, TwoThreadsConnectingOneProductByNameNeverDeadlock) {
    constexpr int kRounds = 3000;
    std::atomic<int> rounds{0};
    std::atomic<int> failures{0};
    std::atomic<bool> stop{false};
    StartLine start(2);
    const auto end = Clock::now() + 5s;
    RunBounded(
        "TwoThreadsConnectingOneProductByNameNeverDeadlock",
        {[&] {
             start.Wait();
             for (int i = 0; i < kRounds && Clock::now() < end; ++i) {
                 try {
                     velto::Instrument first = velto::simulate("Halvo_1");
                     velto::Instrument second = velto::simulate("Halvo");
                 } catch (const velto::Error& e) {
                     NoteUnlessReplaced(e, failures);
                 }
                 rounds.store(i + 1);
             }
             stop.store(true);
         },
         [&] {
             start.Wait();
             while (!stop.load()) {
                 try {
                     velto::Instrument other = velto::simulate("Halvo");
                 } catch (const velto::Error& e) {
                     NoteUnlessReplaced(e, failures);
                 }
             }
         }},
        [&] { return "round " + std::to_string(rounds.load()) + " of " + std::to_string(kRounds); });
    EXPECT_EQ(failures.load(), 0) << "connects that failed otherwise than replaced, of " << rounds.load() << " rounds";
}

// Thread A holds its Halvo; thread B's connect of that name (replacing
// it) or its disconnect of it waits for A's hold.  A's own connect of the
// name then would wait for B: it is refused with the own-hold refusal,
// whose words name both cases, and B completes once A lets go.
TEST_F(ConnectionRacesThread, AConnectWaitingForAnotherThreadsCallThatWaitsForThisThreadsHoldIsRefused) {
    struct Case {
        const char* other;  // what B does
        std::function<int(int)> call;
        bool connectedAfter;
    };
    const Case cases[] = {
        {"connect",
         [](int) {
             int n = -1;
             std::int32_t id = 0;
             return ConnectSimulated("Halvo", &n, &id);
         },
         true},
        {"disconnect", [](int number) { return VeltoSDK_Disconnect(number); }, false},
    };
    const std::string words =
        "another thread's connect of that name waits for this thread's own hold of the connection it replaces, or "
        "another thread's disconnect of that name waits for this thread's own hold of the connection it ends, so "
        "'Halvo' was not connected: end this thread's hold";
    for (const Case& c : cases) {
        std::atomic<int> number{-1};
        std::atomic<int> other{-1};
        int mine = 0;
        std::int32_t refusal = VELTO_CONNECT_REFUSAL_NONE;
        std::string said;
        RunBounded(
            "AConnectWaitingForAnotherThreadsCallThatWaitsForThisThreadsHoldIsRefused",
            {[&] {
                 int n = -1;
                 std::int32_t id = 0;
                 if (ConnectSimulated("Halvo", &n, &id) != VELTO_RET_OK ||
                     VeltoSDK_LockInstrument(n, nullptr) != VELTO_RET_OK)
                     return;
                 number.store(n);
                 // B has taken the connection off its number.
                 const auto deadline = Clock::now() + 10s;
                 while (IdAt(n) != 0 && Clock::now() < deadline) std::this_thread::sleep_for(1ms);
                 int again = -1;
                 mine = ConnectSimulated("Halvo", &again, &id);
                 VeltoSDK_GetConnectRefusal(&refusal);
                 try {
                     velto::Instrument refused = velto::simulate("Halvo");
                 } catch (const velto::Error& e) {
                     said = e.what();
                 }
                 VeltoSDK_UnlockInstrument(n);
             },
             [&] {
                 const auto deadline = Clock::now() + 10s;
                 while (number.load() < 0 && Clock::now() < deadline) std::this_thread::sleep_for(1ms);
                 if (number.load() >= 0) other.store(c.call(number.load()));
             }},
            [&] { return std::string("B's ") + c.other; });
        ASSERT_GE(number.load(), 0) << c.other;
        EXPECT_EQ(mine, VELTO_RET_CONNECTION_ERROR) << c.other;
        EXPECT_EQ(refusal, VELTO_CONNECT_REFUSAL_OWN_HOLD) << c.other;
        EXPECT_NE(said.find(words), std::string::npos) << c.other << ": " << said;
        EXPECT_EQ(other.load(), VELTO_RET_OK) << c.other;
        EXPECT_EQ(IdAt(number.load()) != 0, c.connectedAfter) << c.other;
        FreeAll();
    }
}

// Seven numbers taken and an eighth held by thread H, which connects once
// more (refused: every number in use) while thread R's connect is refused
// as well: the refusals never wait for H's hold.
TEST_F(ConnectionRacesThread, RefusalsAtTheLimitNeverWaitForAHolderThatConnects) {
    std::vector<velto::Instrument> seven;
    for (int i = 0; i < 7; ++i) seven.push_back(velto::simulate("Nerro_1"));
    velto::Instrument held = velto::simulate("Halvo_1");
    const int heldNumber = held.number();
    constexpr int kRounds = 3000;
    std::atomic<int> rounds{0};
    std::atomic<int> wrong{0};
    std::atomic<bool> stop{false};
    StartLine start(2);
    const auto end = Clock::now() + 3s;
    const auto refusedAtLimit = [&](const char* model) {
        try {
            velto::Instrument extra = velto::simulate(model);
            wrong.fetch_add(1);
        } catch (const velto::Error& e) {
            if (e.code() != velto::errc::connection_error ||
                std::string(e.what()).find("instrument numbers are in use") == std::string::npos)
                wrong.fetch_add(1);
        }
    };
    RunBounded(
        "RefusalsAtTheLimitNeverWaitForAHolderThatConnects",
        {[&] {
             start.Wait();
             for (int i = 0; i < kRounds && Clock::now() < end; ++i) {
                 if (VeltoSDK_LockInstrument(heldNumber, nullptr) != VELTO_RET_OK) wrong.fetch_add(1);
                 refusedAtLimit("Pavor_1");
                 VeltoSDK_UnlockInstrument(heldNumber);
                 rounds.store(i + 1);
             }
             stop.store(true);
         },
         [&] {
             start.Wait();
             while (!stop.load()) refusedAtLimit("Halvo_2");
         }},
        [&] { return "round " + std::to_string(rounds.load()) + " of " + std::to_string(kRounds); });
    EXPECT_EQ(wrong.load(), 0);
}

// Every number taken, one by a Halvo that thread P replaces again and
// again by its product name, while thread R's plain connects are refused:
// every replacement succeeds (it keeps its number) and nothing deadlocks.
TEST_F(ConnectionRacesThread, ReplacingConnectsAtTheLimitKeepTheirNumberAndNeverWaitForARefusal) {
    std::vector<velto::Instrument> seven;
    for (int i = 0; i < 7; ++i) seven.push_back(velto::simulate("Nerro_1"));
    auto halvo = std::make_unique<velto::Instrument>(velto::simulate("Halvo_1"));
    const int number = halvo->number();
    constexpr int kRounds = 1000;
    std::atomic<int> rounds{0};
    std::atomic<int> lost{0};
    std::atomic<int> admitted{0};
    std::atomic<bool> stop{false};
    StartLine start(2);
    const auto end = Clock::now() + 3s;
    RunBounded(
        "ReplacingConnectsAtTheLimitKeepTheirNumberAndNeverWaitForARefusal",
        {[&] {
             start.Wait();
             for (int i = 0; i < kRounds && Clock::now() < end; ++i) {
                 try {
                     auto next = std::make_unique<velto::Instrument>(velto::simulate("Halvo"));
                     if (next->number() != number) lost.fetch_add(1);
                     halvo = std::move(next);
                 } catch (const velto::Error&) {
                     lost.fetch_add(1);
                 }
                 rounds.store(i + 1);
             }
             stop.store(true);
         },
         [&] {
             start.Wait();
             while (!stop.load()) {
                 try {
                     velto::Instrument extra = velto::simulate("Pavor_1");
                     admitted.fetch_add(1);
                 } catch (const velto::Error&) {
                 }
             }
         }},
        [&] { return "round " + std::to_string(rounds.load()) + " of " + std::to_string(kRounds); });
    EXPECT_EQ(lost.load(), 0) << "replacing connects that failed or moved to another number";
    EXPECT_EQ(admitted.load(), 0) << "plain connects that found a free number while all eight were in use";
}

// The C interface at the limit: a replacing connect of "Halvo" over a
// Halvo_1 with all eight numbers in use, racing a plain connect, 300 times.
// The replacing connect always gets the Halvo's number and the plain one
// is always refused: no connection is lost.
TEST_F(ConnectionRacesThread, AReplacingConnectAtTheLimitNeverLosesTheConnectionItReplaces) {
    std::array<int, 7> seven{};
    for (int& n : seven) {
        std::int32_t id = 0;
        ASSERT_EQ(ConnectSimulated("Nerro_1", &n, &id), VELTO_RET_OK);
    }
    int lost = 0;
    int admitted = 0;
    for (int i = 0; i < 300; ++i) {
        int halvo = -1;
        std::int32_t halvoId = 0;
        ASSERT_EQ(ConnectSimulated("Halvo_1", &halvo, &halvoId), VELTO_RET_OK) << "iteration " << i;
        int replacing = -1;
        std::int32_t replacingId = 0;
        int replacingRet = 0;
        std::atomic<bool> replaced{false};
        std::atomic<int> admittedNow{0};
        std::atomic<int> calls{0};
        // Plain connects from three threads, one after another, until the
        // replacing one has returned: none may find a number free.
        const auto plainConnects = [&] {
            while (!replaced.load()) {
                int plain = -1;
                std::int32_t plainId = 0;
                if (ConnectSimulated("Pavor_1", &plain, &plainId) <= VELTO_RET_WARNING) {
                    admittedNow.fetch_add(1);
                    VeltoSDK_Disconnect(plain);
                }
            }
        };
        RunBounded(
            "AReplacingConnectAtTheLimitNeverLosesTheConnectionItReplaces",
            {[&] {
                 while (admittedNow.load() == 0 && !replaced.load() && calls.load() < 3) std::this_thread::yield();
                 replacingRet = ConnectSimulated("Halvo", &replacing, &replacingId);
                 replaced.store(true);
             },
             [&] { calls.fetch_add(1); plainConnects(); },
             [&] { calls.fetch_add(1); plainConnects(); },
             [&] { calls.fetch_add(1); plainConnects(); }},
            [&] { return "iteration " + std::to_string(i); });
        admitted += admittedNow.load();
        if (replacingRet != VELTO_RET_OK || replacing != halvo) ++lost;
        EXPECT_TRUE(Replaced(halvoId));
        if (replacingRet == VELTO_RET_OK) VeltoSDK_Disconnect(replacing);
    }
    EXPECT_EQ(lost, 0) << "of 300 replacing connects, these failed or took another number";
    EXPECT_EQ(admitted, 0) << "plain connects that found a number free with all eight in use";
}

// The id VeltoSDK_ConnectEx writes is the one of the connection it made,
// whatever connects of other threads do meanwhile: replaced by a connect of
// another thread, the connection is named as replaced under that id, and a
// disconnect checked against it never ends another thread's connection.
TEST_F(ConnectionRacesThread, TheIdOfTheOwnConnectIsNeverAnotherThreadsConnection) {
    std::atomic<bool> stop{false};
    std::atomic<int> misread{0};
    std::atomic<int> rounds{0};
    RunBounded(
        "TheIdOfTheOwnConnectIsNeverAnotherThreadsConnection",
        {[&] {
             for (int i = 0; i < 500; ++i) {
                 int number = -1;
                 std::int32_t id = 0;
                 if (ConnectSimulated("Halvo_1", &number, &id) > VELTO_RET_WARNING) continue;
                 std::this_thread::yield();
                 // Disconnects only its own connection: held, then checked.
                 std::int32_t held = 0;
                 if (VeltoSDK_LockInstrument(number, &held) == VELTO_RET_OK) {
                     if (held == id) VeltoSDK_Disconnect(number);
                     VeltoSDK_UnlockInstrument(number);
                 }
                 if (held != id && !Replaced(id)) {
                     std::fprintf(stderr, "connect of Halvo_1: id %d at %d, held %d there\n", id, number, held);
                     misread.fetch_add(1);
                 }
                 rounds.store(i + 1);
             }
             stop.store(true);
         },
         [&] {
             std::vector<std::int32_t> mine;
             while (!stop.load()) {
                 int number = -1;
                 std::int32_t id = 0;
                 if (ConnectSimulated("Halvo", &number, &id) <= VELTO_RET_WARNING) {
                     const std::int32_t there = IdAt(number);
                     if (there != id && !Replaced(id)) {
                         std::fprintf(stderr, "connect of Halvo: id %d at %d, read %d there\n", id, number, there);
                         misread.fetch_add(1);
                     }
                 }
             }
         }},
        [&] { return "round " + std::to_string(rounds.load()); });
    EXPECT_EQ(misread.load(), 0);
}

// ------------------------------------------------------------------ storm
// Threads each doing a seeded random mix of connects (by model, by product
// name: replacing, at the limit), holds and unlocks, measurements, warning
// reads, disconnects and closes, for a few seconds.  A watchdog fails the
// test when a call stays blocked past the bound; a connection found gone
// that neither its own thread ended nor a replacing connect names is lost.
// The seed is printed (VELTO_STORM_SEED repeats a run).
std::uint32_t StormSeed() {
    const char* given = std::getenv("VELTO_STORM_SEED");
    if (given != nullptr && given[0] != '\0') return static_cast<std::uint32_t>(std::strtoul(given, nullptr, 10));
    return static_cast<std::uint32_t>(Clock::now().time_since_epoch().count());
}

constexpr const char* kModels[] = {"Halvo_1", "Halvo_2", "Nerro_1", "Pavor_1"};
constexpr const char* kProducts[] = {"Halvo", "Nerro"};

struct Mine {
    int number = -1;
    std::int32_t id = 0;
    long replacingsBefore = 0;  // the storm's replacing connects made before it
};

// The library keeps the last 1024 replacements (at least 48 surely): a connection gone without
// one named is lost only while fewer than that many came since it was made.
constexpr long kReplacementsSurely = 48;

TEST_F(ConnectionRacesThread, StormOfConnectsHoldsAndClosesInCNeverBlocksOrLosesAConnection) {
    const std::uint32_t seed = StormSeed();
    std::printf("storm seed %u (VELTO_STORM_SEED=%u repeats it)\n", seed, seed);
    constexpr int kThreads = 6;
    const auto end = Clock::now() + 3s;
    std::atomic<int> lost{0};
    std::atomic<long> calls{0};
    std::atomic<long> replacings{0};
    std::vector<std::function<void()>> work;
    for (int t = 0; t < kThreads; ++t) {
        work.push_back([&, t] {
            std::mt19937 random(seed + static_cast<std::uint32_t>(t));
            std::vector<Mine> mine;
            const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
            // A connection of this thread found gone: a replacing connect must name it.
            const auto gone = [&](const Mine& m) {
                if (!Replaced(m.id) && replacings.load() - m.replacingsBefore < kReplacementsSurely) lost.fetch_add(1);
            };
            const auto stillMine = [&](const Mine& m) {
                if (IdAt(m.number) == m.id) return true;
                gone(m);
                return false;
            };
            while (Clock::now() < end) {
                calls.fetch_add(1);
                const std::size_t op = pick(10);
                if (op < 3 || mine.empty()) {
                    Mine m;
                    m.replacingsBefore = replacings.load();
                    const bool byProduct = op == 0;
                    const char* name = byProduct ? kProducts[pick(2)] : kModels[pick(4)];
                    if (ConnectSimulated(name, &m.number, &m.id) <= VELTO_RET_WARNING) mine.push_back(m);
                    if (byProduct) replacings.fetch_add(1);
                    continue;
                }
                const std::size_t k = pick(mine.size());
                const Mine m = mine[k];
                switch (op) {
                case 3:
                case 4: {  // a reading under a hold
                    std::int32_t held = 0;
                    if (VeltoSDK_LockInstrument(m.number, &held) == VELTO_RET_OK) {
                        if (held == m.id) {
                            VeltoSDK_PerformMeasurement(m.number);
                            std::int32_t status = 0;
                            VeltoSDK_PollingMeasurement(m.number, &status);
                            VeltoSDK_LoadLatestData(m.number);
                        }
                        VeltoSDK_UnlockInstrument(m.number);
                    }
                    if (!stillMine(m)) mine.erase(mine.begin() + static_cast<long>(k));
                    break;
                }
                case 5: {
                    int bits = 0;
                    VeltoSDK_GetWarning(static_cast<int>(pick(VELTO_INSTRUMENTS)), &bits);
                    break;
                }
                case 6: {  // a warning read while holding its own instrument
                    std::int32_t held = 0;
                    if (VeltoSDK_LockInstrument(m.number, &held) == VELTO_RET_OK) {
                        int bits = 0;
                        VeltoSDK_GetWarning(m.number, &bits);
                        VeltoSDK_UnlockInstrument(m.number);
                    }
                    break;
                }
                default: {  // its own disconnect, checked under the hold
                    if (!stillMine(m)) {
                        mine.erase(mine.begin() + static_cast<long>(k));
                        break;
                    }
                    std::int32_t held = 0;
                    if (VeltoSDK_LockInstrument(m.number, &held) == VELTO_RET_OK) {
                        if (held == m.id) VeltoSDK_Disconnect(m.number);
                        VeltoSDK_UnlockInstrument(m.number);
                    }
                    if (held != m.id) gone(m);
                    mine.erase(mine.begin() + static_cast<long>(k));
                    break;
                }
                }
            }
            for (const Mine& m : mine) {
                std::int32_t held = 0;
                if (VeltoSDK_LockInstrument(m.number, &held) == VELTO_RET_OK) {
                    if (held == m.id) VeltoSDK_Disconnect(m.number);
                    VeltoSDK_UnlockInstrument(m.number);
                }
            }
        });
    }
    RunBounded("StormOfConnectsHoldsAndClosesInCNeverBlocksOrLosesAConnection", std::move(work),
               [&] { return "seed " + std::to_string(seed) + ", " + std::to_string(calls.load()) + " steps"; });
    EXPECT_EQ(lost.load(), 0) << "connections gone that no call ended; seed " << seed;
    EXPECT_GT(calls.load(), kThreads * 10);
}

TEST_F(ConnectionRacesThread, StormOfInstrumentsFromSeveralThreadsNeverBlocksOrLosesAConnection) {
    const std::uint32_t seed = StormSeed();
    std::printf("storm seed %u (VELTO_STORM_SEED=%u repeats it)\n", seed, seed);
    constexpr int kThreads = 6;
    const auto end = Clock::now() + 3s;
    std::atomic<int> lost{0};
    std::atomic<long> steps{0};
    std::atomic<long> replacings{0};
    std::vector<std::function<void()>> work;
    for (int t = 0; t < kThreads; ++t) {
        work.push_back([&, t] {
            std::mt19937 random(seed + 1000u + static_cast<std::uint32_t>(t));
            // Each Instrument with the count of the storm's replacing
            // connects made before it.
            std::vector<std::pair<velto::Instrument, long>> mine;
            const auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
            // An Instrument found no longer connected: its error must name
            // the replacing connect (this thread never disconnects it
            // without dropping it).
            const auto check = [&](const velto::Error& e, long replacingsBefore) {
                const std::string what = e.what();
                if (e.code() == velto::errc::connection_error &&
                    replacings.load() - replacingsBefore < kReplacementsSurely &&
                    what.find("was replaced by a connect of") == std::string::npos &&
                    what.find("instrument numbers are in use") == std::string::npos &&
                    what.find("disconnected or closed") == std::string::npos) {
                    std::fprintf(stderr, "lost: %s\n", what.c_str());
                    lost.fetch_add(1);
                }
            };
            while (Clock::now() < end) {
                steps.fetch_add(1);
                const std::size_t op = pick(9);
                long before = replacings.load();
                try {
                    if (op < 3 || mine.empty()) {
                        const bool byProduct = op == 0;
                        const char* name = byProduct ? kProducts[pick(2)] : kModels[pick(4)];
                        try {
                            mine.emplace_back(velto::simulate(name), before);
                        } catch (...) {
                            if (byProduct) replacings.fetch_add(1);
                            throw;
                        }
                        if (byProduct) replacings.fetch_add(1);
                        if (mine.size() > 2) mine.erase(mine.begin());
                        continue;
                    }
                    auto& [instrument, made] = mine[pick(mine.size())];
                    before = made;
                    switch (op) {
                    case 3:
                        instrument.calibrate();
                        break;
                    case 4:
                        static_cast<void>(instrument.measure());
                        break;
                    case 5:
                        static_cast<void>(instrument.warning());
                        break;
                    case 6: {
                        const int number = instrument.number();
                        if (number >= 0 && VeltoSDK_LockInstrument(number, nullptr) == VELTO_RET_OK) {
                            // Let go even when warning() throws: a thread
                            // that ends holding an instrument keeps it on
                            // Windows, and a connect replacing it would wait
                            // for ever.
                            const struct Unlock {
                                int number;
                                ~Unlock() { VeltoSDK_UnlockInstrument(number); }
                            } unlock{number};
                            static_cast<void>(instrument.warning());
                        }
                        break;
                    }
                    case 7:
                        instrument.disconnect();
                        break;
                    default:
                        mine.erase(mine.begin() + static_cast<long>(pick(mine.size())));
                        break;
                    }
                } catch (const velto::Error& e) {
                    check(e, before);
                }
            }
        });
    }
    RunBounded("StormOfInstrumentsFromSeveralThreadsNeverBlocksOrLosesAConnection", std::move(work),
               [&] { return "seed " + std::to_string(seed) + ", " + std::to_string(steps.load()) + " steps"; });
    EXPECT_EQ(lost.load(), 0) << "Instruments that lost their connection to no named call; seed " << seed;
}

}  // namespace connection_races
