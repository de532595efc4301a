// A simulated Quibra inside its camera support: the connect starts the
// worker, whose ticks ask the model's trigger question, and the destruction
// ends it.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>

#include "Instrument/Quibra/QorCameraSupportQuibra.h"
#include "support/TestHelpers.h"

namespace velto::test {
namespace {

using namespace std::chrono_literals;

// Counts the trigger questions the worker asks (not those of the test's
// own thread).
class ProbedQuibra : public QorCameraSupportDevice<QuibraDevice> {
public:
    explicit ProbedQuibra(std::shared_ptr<std::atomic<int>> ticks)
        : QorCameraSupportDevice<QuibraDevice>(0, ConnectInfo{}, nullptr), ticks_(std::move(ticks)) {
        OfflineMode = true;
        BuildOfflineMap();
    }
    bool IsTriggerSupported() override {
        if (std::this_thread::get_id() != owner_) {
            workers.Report();
            ++*ticks_;
        }
        return QuibraDevice::IsTriggerSupported();
    }
    // The worker threads that asked (a copy shares the record, and outlives
    // the device).
    ThreadEnds workers;

private:
    std::shared_ptr<std::atomic<int>> ticks_;
    std::thread::id owner_ = std::this_thread::get_id();
};

TEST(QuibraCameraWorker, TheConnectStartsItAndTheDestructionEndsIt) {
    auto ticks = std::make_shared<std::atomic<int>>(0);
    auto device = std::make_unique<ProbedQuibra>(ticks);
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(ticks->load(), 0) << "no worker before the connect";
    device->Connect();
    EXPECT_TRUE(velto::test::WaitUntil([&] { return ticks->load() >= 3; }, 5s)) << ticks->load() << " ticks";
    // The model's own area operations answer through the template.
    int32_t area = -1;
    device->GetMeasurementArea(&area);
    EXPECT_EQ(area, 2) << "the default map's code 0";
    const ThreadEnds workers = device->workers;
    device.reset();
    EXPECT_EQ(workers.Reported(), 1);
    EXPECT_EQ(workers.Running(), 0) << "the destruction ended the worker: no tick after it";
}

}  // namespace
}  // namespace velto::test
