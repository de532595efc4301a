// A simulated camera or trigger model with its worker running: the worker's
// exchanges and the caller's take turns as they do on a real instrument.
// The worker asks its trigger question on every tick in trigger mode 1; here
// that question is a simulated exchange whose handler records its entry and
// exit, and so is each exchange of the caller's loop.  No entry may find
// another exchange inside.  The caller's handler also sends a command of its
// own: a nested exchange on the same thread goes through.  The caller's
// thread counts its own exchanges, the nested ones included, and none of
// the worker's.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <utility>

#include "Instrument/Brask/QorCameraSupportBrask.h"
#include "Instrument/Rilko/QorCameraSupportRilko.h"
#include "Instrument/Tavik/QorTriggerSupportDevice.h"
#include "Offline/OfflineState.h"
#include "Sensor/Halvo/Halvo1Remote.h"
#include "support/ExceptionCode.h"

namespace velto::test {
namespace offline_exchange_serialisation {

using namespace std::chrono_literals;

// Entries and exits of the recorded exchanges of both threads.
struct ExchangeRecord {
    std::atomic<int> inside{0};
    std::atomic<int> overlaps{0};
    std::atomic<int> byWorker{0};
    std::atomic<int> byCaller{0};
    std::atomic<int> nestedFailures{0};
};

// The model with its trigger question answered by a recorded exchange.
template <class Base>
class Recorded : public Base {
public:
    template <class... Args>
    explicit Recorded(ExchangeRecord& record, Args&&... args) : Base(std::forward<Args>(args)...), record_(record) {
        this->OfflineMode = true;
        this->BuildOfflineMap();
    }

    // On the worker's thread: one tick, one recorded exchange.
    bool IsTriggerRequested() override {
        Exchange(record_.byWorker, false);
        return false;
    }

    // One simulated exchange whose handler stays inside for a millisecond,
    // long enough for an unserialised exchange of the other thread to fall
    // into it; `nested` sends a trigger-mode read from inside the handler.
    void Exchange(std::atomic<int>& count, bool nested) {
        Halvo_1_COMG_3 command;
        this->SendCommand(command, -1, [&](InstrumentCommand&) {
            if (record_.inside.fetch_add(1) != 0) ++record_.overlaps;
            ++count;
            if (nested) {
                int32_t mode = -1;
                if (CodeOf([&] { this->HalvoDevice::GetTriggerMode(&mode); }) != 0 || mode != 1)
                    ++record_.nestedFailures;
            }
            std::this_thread::sleep_for(1ms);
            record_.inside.fetch_sub(1);
        });
    }

private:
    ExchangeRecord& record_;
};

struct RilkoCamera {
    static std::unique_ptr<Recorded<QorCameraSupportDevice<RilkoDevice>>> Make(ExchangeRecord& record) {
        return std::make_unique<Recorded<QorCameraSupportDevice<RilkoDevice>>>(record, 0, ConnectInfo{}, nullptr);
    }
};
struct BraskCamera {
    static std::unique_ptr<Recorded<QorCameraSupportBrask<BraskDevice>>> Make(ExchangeRecord& record) {
        return std::make_unique<Recorded<QorCameraSupportBrask<BraskDevice>>>(record, 0, ConnectInfo{}, nullptr, 0, 0,
                                                                              false);
    }
};
struct TavikTrigger {
    static std::unique_ptr<Recorded<QorTriggerSupportDevice<TavikDevice>>> Make(ExchangeRecord& record) {
        return std::make_unique<Recorded<QorTriggerSupportDevice<TavikDevice>>>(record, 0, ConnectInfo{},
                                                                                     nullptr);
    }
};

template <class Kind>
class OfflineExchangeConcurrency : public ::testing::Test {};
using Kinds = ::testing::Types<RilkoCamera, BraskCamera, TavikTrigger>;
TYPED_TEST_SUITE(OfflineExchangeConcurrency, Kinds);

TYPED_TEST(OfflineExchangeConcurrency, WorkerAndCallerExchangesNeverOverlap) {
    constexpr int kWorkerExchanges = 10;
    ExchangeRecord record;
    auto device = TypeParam::Make(record);
    ASSERT_EQ(CodeOf([&] { device->Connect(); }), 0);
    ASSERT_EQ(CodeOf([&] { device->SetTriggerMode(1); }), 0);

    const std::uint64_t countedBefore = OfflineExchangesOfThisThread();
    const auto deadline = std::chrono::steady_clock::now() + 20s;
    while (record.byWorker.load() < kWorkerExchanges && std::chrono::steady_clock::now() < deadline) {
        device->Exchange(record.byCaller, true);
        // Room for the worker between two exchanges of the caller.
        std::this_thread::sleep_for(1ms);
    }
    const std::uint64_t counted = OfflineExchangesOfThisThread() - countedBefore;
    // The disconnect ends the worker before the object goes: a tick during
    // the destruction would call the recorder's question on a half-destroyed
    // object.
    ASSERT_EQ(CodeOf([&] { device->Disconnect(); }), 0);
    device.reset();

    ASSERT_GE(record.byWorker.load(), kWorkerExchanges) << "the worker kept asking";
    EXPECT_GT(record.byCaller.load(), kWorkerExchanges);
    EXPECT_EQ(record.overlaps.load(), 0) << "an exchange began inside another";
    EXPECT_EQ(record.nestedFailures.load(), 0) << "a nested read failed or read another mode";
    // Each loop: the recorded exchange and the read nested in it.
    EXPECT_EQ(counted, 2u * static_cast<std::uint64_t>(record.byCaller.load())) << "counted another thread's exchanges";
}

}  // namespace offline_exchange_serialisation
}  // namespace velto::test
