#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "Errors/VeltoException.h"
#include "Offline/OfflineState.h"

namespace {

TEST(OfflineState, ModeSwitch) {
    EXPECT_FALSE(IsOfflineModeOn());
    SetOfflineModeOn(true);
    EXPECT_TRUE(IsOfflineModeOn());
    SetOfflineModeOn(false);
    EXPECT_FALSE(IsOfflineModeOn());
}

TEST(OfflineState, InjectedErrorFiresOnce) {
    OfflineErrorCode error;
    EXPECT_NO_THROW(error.ThrowPending());
    error.Set(VELTO_ERROR_TIMEOUT);
    EXPECT_EQ(error.Get(), VELTO_ERROR_TIMEOUT);
    try {
        error.ThrowPending();
        FAIL() << "pending error not thrown";
    } catch (const VeltoException& e) {
        EXPECT_EQ(e.GetCode(), VELTO_ERROR_TIMEOUT);
    }
    EXPECT_EQ(error.Get(), 0);
    EXPECT_NO_THROW(error.ThrowPending());
}

// Commands sent from several threads at once: one injected error fails
// exactly one of them.
TEST(OfflineState, InjectedErrorFiresOnceAcrossThreads) {
    for (int round = 0; round < 50; ++round) {
        OfflineErrorCode error;
        error.Set(-9986);
        std::atomic<int> thrown{0};
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t)
            threads.emplace_back([&] {
                for (int i = 0; i < 100; ++i) {
                    try {
                        error.ThrowPending();
                    } catch (const VeltoException&) {
                        ++thrown;
                    }
                }
            });
        for (auto& th : threads) th.join();
        EXPECT_EQ(thrown.load(), 1);
    }
}

}  // namespace
