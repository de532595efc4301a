// The camera support's worker over a simulated Rilko: started by the
// connect, joined by the destruction, waited for by the disconnect before
// it takes the camera mutex.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "Instrument/Rilko/QorCameraSupportRilko.h"
#include "support/TestHelpers.h"

namespace velto::test {
namespace {

using namespace std::chrono_literals;

// What the worker's ticks report, shared with the test beyond the device.
struct TickProbe {
    std::atomic<int> ticks{0};
    ThreadEnds workers;
    std::mutex mutex;
    std::condition_variable changed;
    bool hold = false;
    bool inside = false;
};

// A simulated Rilko whose trigger question, asked on every tick, reports
// the tick and can hold it.
class ProbedRilko : public QorCameraSupportDevice<RilkoDevice> {
public:
    explicit ProbedRilko(std::shared_ptr<TickProbe> probe)
        : QorCameraSupportDevice<RilkoDevice>(0, ConnectInfo{}, nullptr), probe_(std::move(probe)) {
        OfflineMode = true;
        BuildOfflineMap();
    }
    bool IsTriggerSupported() override {
        if (std::this_thread::get_id() != owner_) {
            probe_->workers.Report();
            ++probe_->ticks;
            std::unique_lock<std::mutex> lock(probe_->mutex);
            probe_->inside = true;
            probe_->changed.notify_all();
            probe_->changed.wait(lock, [&] { return !probe_->hold; });
            probe_->inside = false;
        }
        return RilkoDevice::IsTriggerSupported();
    }

private:
    std::shared_ptr<TickProbe> probe_;
    std::thread::id owner_ = std::this_thread::get_id();
};

TEST(CameraSupportWorker, ConnectStartsItAndTheDestructionJoinsIt) {
    auto probe = std::make_shared<TickProbe>();
    auto device = std::make_unique<ProbedRilko>(probe);
    std::this_thread::sleep_for(250ms);
    EXPECT_EQ(probe->ticks.load(), 0) << "no worker before the connect";
    device->Connect();
    EXPECT_TRUE(WaitUntil([&] { return probe->ticks.load() >= 3; }, 5s)) << probe->ticks.load() << " ticks";
    device.reset();
    EXPECT_EQ(probe->workers.Reported(), 1);
    EXPECT_EQ(probe->workers.Running(), 0) << "the destruction ended the worker: no tick after it";
}

TEST(CameraSupportWorker, DisconnectWaitsForTheTickBeforeItTakesTheMutex) {
    auto probe = std::make_shared<TickProbe>();
    ProbedRilko device(probe);
    device.Connect();
    {
        std::unique_lock<std::mutex> lock(probe->mutex);
        probe->hold = true;
        ASSERT_TRUE(probe->changed.wait_for(lock, 5s, [&] { return probe->inside; }));
    }
    std::atomic<bool> done{false};
    std::thread disconnect([&] {
        device.Disconnect();
        done = true;
    });
    std::this_thread::sleep_for(200ms);
    EXPECT_FALSE(done.load()) << "the tick still runs";
    FifoMutex& cameraMutex = device.Imaging().CameraMutex();
    const bool free = cameraMutex.try_lock();
    if (free) cameraMutex.unlock();
    EXPECT_TRUE(free) << "the camera mutex waits until the worker has ended";
    {
        std::lock_guard<std::mutex> lock(probe->mutex);
        probe->hold = false;
    }
    probe->changed.notify_all();
    disconnect.join();
    EXPECT_TRUE(done.load());
}

}  // namespace
}  // namespace velto::test
