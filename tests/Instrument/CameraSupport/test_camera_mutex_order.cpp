// The camera mutex serves its waiters in the order they came, on a Rilko on
// the line (a scripted instrument over loopback TCP) whose scripted camera
// holds each frame copy until the test lets it through: one thread's image
// fetch holds the mutex inside its capture, a second thread's fetch queues
// behind it, then the first thread queues its next fetch; once the first
// capture is let through, the second thread's fetch completes before the
// first thread's next one.  Nothing here is timed: each step waits for the
// state it needs (a copy held at the gate, a waiter queued at the mutex).
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "Instrument/CameraSupport/CameraSupportOnline.h"
#include "Instrument/CameraSupport/TriggerScript.h"
#include "support/ExceptionCode.h"

namespace velto::test {
namespace camera_mutex_order {

class CameraMutexThreadOrder : public OnlineRilkoCamera {
protected:
    ~CameraMutexThreadOrder() override {
        cams_.OpenCopies();
        for (auto& t : threads_) t.join();
    }
    // A thread that fetches `count` finder images, recording `name` and
    // the fetch's number as each completes.
    void Fetch(const std::string& name, int count) {
        threads_.emplace_back([this, name, count] {
            auto image = std::make_unique<VeltoFinderImage>();
            for (int i = 1; i <= count; ++i) {
                const int code = CodeOf([&] { rilko_->GetFinderImage(image.get()); });
                const std::lock_guard<std::mutex> lock(mutex_);
                completed_.push_back(name + " " + std::to_string(i) + (code == 0 ? "" : " failed"));
            }
        });
    }
    std::vector<std::string> Completed() {
        const std::lock_guard<std::mutex> lock(mutex_);
        return completed_;
    }
    std::size_t Waiters() { return rilko_->Imaging().CameraMutex().Waiters(); }

    std::mutex mutex_;
    std::vector<std::string> completed_;
    std::vector<std::thread> threads_;
};

TEST_F(CameraMutexThreadOrder, AWaitingFetchGoesBeforeTheHoldersNextOne) {
    ASSERT_NO_FATAL_FAILURE(Start(40));
    rilko_->StopInterval();  // no worker tick takes the mutex meanwhile
    ASSERT_EQ(CodeOf([&] { rilko_->SetFinderEnable(1); }), 0);
    cams_.HoldCopies();

    Fetch("preview", 2);
    ASSERT_TRUE(Eventually([&] { return cams_.WaitingCopies() == 1; })) << "the preview's capture holds the mutex";
    Fetch("other", 1);
    ASSERT_TRUE(Eventually([&] { return Waiters() == 1; })) << "the other thread queues";

    // The preview's first capture ends; its next fetch queues while the
    // mutex passes on, and the fetch that got it is held in its capture.
    cams_.ReleaseCopies(1);
    ASSERT_TRUE(Eventually([&] { return Completed().size() == 1 && cams_.WaitingCopies() == 1 && Waiters() == 1; }));
    EXPECT_EQ(Completed(), std::vector<std::string>{"preview 1"});

    // Whichever fetch holds the mutex now completes next.
    cams_.ReleaseCopies(1);
    ASSERT_TRUE(Eventually([&] { return Completed().size() == 2; }));
    cams_.OpenCopies();
    ASSERT_TRUE(Eventually([&] { return Completed().size() == 3; }));
    EXPECT_EQ(Completed(), (std::vector<std::string>{"preview 1", "other 1", "preview 2"}));
}

}  // namespace camera_mutex_order
}  // namespace velto::test
