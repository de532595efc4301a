// Closes and connects while another thread holds an instrument: a close of
// the held instrument (disconnect(), the destructor) or a connect that
// replaces it waits for the hold, but takes no process-wide lock meanwhile.
// So the holder itself may connect and close other instruments (no
// deadlock), and another thread's connect and close of a different
// instrument never wait for the hold.
//
// The holder holds through the C function, as a program keeping several of
// its calls together does. A watchdog ends the program with a message when
// a case does not end: a deadlock fails instead of hanging the run.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <optional>
#include <ostream>
#include <string>
#include <thread>

#include "VeltoSDK.h"
#include "support/ParamNames.h"
#include "support/TestHelpers.h"
#include "velto/velto.hpp"

namespace holds_and_closes {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// What a second thread does to the held instrument.
enum class Waiter { disconnect, destructor, replacing_connect };
struct WaiterCase {
    const char* name;
    Waiter waiter;
};
constexpr WaiterCase kWaiters[] = {
    {"Disconnect", Waiter::disconnect},
    {"Destructor", Waiter::destructor},
    {"ReplacingConnect", Waiter::replacing_connect},
};

// Ends the program when `what` has not finished within a generous bound.
class Watchdog {
public:
    explicit Watchdog(std::string what) : what_(std::move(what)), thread_([this] { Watch(); }) {}
    ~Watchdog() {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        done_changed_.notify_all();
        thread_.join();
    }
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

private:
    void Watch() {
        std::unique_lock<std::mutex> lock(mutex_);
        if (done_changed_.wait_for(lock, 30s, [this] { return done_; })) return;
        std::fprintf(stderr, "deadlock: %s has not ended within 30 s\n", what_.c_str());
        std::fflush(stderr);
        std::_Exit(1);
    }
    std::string what_;
    std::mutex mutex_;
    std::condition_variable done_changed_;
    bool done_ = false;
    std::thread thread_;
};

// A simulated Halvo_1 that the test thread holds through the C function,
// and a second thread that closes or replaces it meanwhile (its action
// waits for the hold).
class HeldInstrument {
public:
    explicit HeldInstrument(Waiter waiter) : waiter_(waiter), instrument_(velto::simulate("Halvo_1")) {
        number_ = instrument_->number();
        EXPECT_EQ(VeltoSDK_LockInstrument(number_, &id_), VELTO_RET_OK);
        held_since_ = Clock::now();
        second_ = std::thread([this] {
            started_.store(true);
            switch (waiter_) {
                case Waiter::disconnect:
                    instrument_->disconnect();
                    break;
                case Waiter::destructor:
                    instrument_.reset();
                    break;
                case Waiter::replacing_connect:
                    replacing_ = velto::simulate("Halvo");
                    break;
            }
            finished_.store(true);
        });
        // (The second thread's action reaches its wait for the hold; the
        // assertions do not depend on it having done so.)
        while (!started_.load()) std::this_thread::yield();
        std::this_thread::sleep_for(200ms);
    }
    ~HeldInstrument() {
        if (!unlocked_) Unlock();
    }
    HeldInstrument(const HeldInstrument&) = delete;
    HeldInstrument& operator=(const HeldInstrument&) = delete;

    // Ends the hold once it has lasted `hold`, then waits for the second
    // thread's action, which then ends.
    void Unlock(Clock::duration hold = 0s) {
        std::this_thread::sleep_until(held_since_ + hold);
        EXPECT_FALSE(finished_.load()) << "the action on the held instrument did not wait for the hold";
        EXPECT_EQ(VeltoSDK_UnlockInstrument(number_), VELTO_RET_OK);
        unlocked_ = true;
        second_.join();
        ExpectActionDone();
    }

private:
    void ExpectActionDone() {
        std::int32_t id = 0;
        if (waiter_ == Waiter::replacing_connect) {
            ASSERT_TRUE(replacing_.connected());
            EXPECT_EQ(replacing_.number(), number_);
            EXPECT_FALSE(instrument_->connected());
            EXPECT_EQ(VeltoSDK_GetConnectionId(number_, &id), VELTO_RET_OK);
            EXPECT_NE(id, id_);
        } else {
            EXPECT_EQ(VeltoSDK_GetConnectionId(number_, &id), VELTO_RET_CONNECTION_ERROR) << "still connected";
        }
    }

    Waiter waiter_;
    std::optional<velto::Instrument> instrument_;
    velto::Instrument replacing_;
    int number_ = -1;
    std::int32_t id_ = 0;
    Clock::time_point held_since_;
    std::atomic<bool> started_{false};
    std::atomic<bool> finished_{false};
    bool unlocked_ = false;
    std::thread second_;
};

class ConcurrentHoldsAndCloses : public ::testing::TestWithParam<WaiterCase> {};

// The holder connects and closes another instrument while the second
// thread's action waits for its hold, then unlocks: everything ends.
TEST_P(ConcurrentHoldsAndCloses, TheHolderConnectsAndClosesAnotherInstrumentWhileItsCloseWaits) {
    const Watchdog watchdog(std::string("the holder's connect while a ") + GetParam().name + " waits");
    HeldInstrument held(GetParam().waiter);
    {
        velto::Instrument other = velto::simulate("Nerro_3");
        EXPECT_TRUE(other.connected());
        other.disconnect();
    }
    held.Unlock();
}

// Another thread's connect and close of a different instrument, while the
// second thread's action waits for the hold, end while the hold lasts: the
// hold ends only once they have (or after a bound far beyond a loaded
// machine's delays, when they waited for it).
TEST_P(ConcurrentHoldsAndCloses, AnotherInstrumentsConnectAndCloseDoNotWaitForTheHold) {
    const Watchdog watchdog(std::string("another connect while a ") + GetParam().name + " waits");
    HeldInstrument held(GetParam().waiter);
    Clock::duration took{};
    std::atomic<bool> done{false};
    std::thread station([&] {
        const Clock::time_point start = Clock::now();
        {
            velto::Instrument other = velto::simulate("Nerro_3");
            EXPECT_TRUE(other.connected());
        }
        took = Clock::now() - start;
        done = true;
    });
    EXPECT_TRUE(velto::test::WaitUntil([&] { return done.load(); }, 20s))
        << "another instrument's connect and close waited for the hold";
    held.Unlock();
    station.join();
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(took).count();
    std::printf("another instrument's connect and close took %lld ms during the hold\n",
                static_cast<long long>(ms));
}

// The holder connects the port of the instrument it holds: the new
// Instrument works (its calls reach its connection, not the held one), the
// held one reaches nothing and names the connect that replaced it, and once
// both are gone no connection is left.
TEST(HolderConnectsItsPort, TheNewInstrumentWorksAndTheHeldOneReachesNothing) {
    velto::Instrument held_one = velto::simulate("Halvo_1");
    {
        const auto held = held_one.hold();
        velto::Instrument again = velto::simulate("Halvo");
        EXPECT_EQ(again.info().product, "Halvo");
        again.calibrate();
        EXPECT_FALSE(again.measure().types().empty());
        try {
            (void)held_one.info();
            ADD_FAILURE() << "the held Instrument reached the new connection";
        } catch (const velto::Error& e) {
            EXPECT_EQ(e.code(), velto::errc::connection_error);
            EXPECT_NE(std::string(e.what()).find("was replaced by a connect of 'Halvo'"), std::string::npos)
                << e.what();
        }
    }
    held_one.disconnect();
    std::int32_t id = 0;
    for (int n = 0; n < VELTO_INSTRUMENTS; ++n)
        EXPECT_EQ(VeltoSDK_GetConnectionId(n, &id), VELTO_RET_CONNECTION_ERROR) << "left connected: " << n;
}

INSTANTIATE_TEST_SUITE_P(Waiters, ConcurrentHoldsAndCloses, ::testing::ValuesIn(kWaiters), velto::test::CaseName{});

}  // namespace holds_and_closes
