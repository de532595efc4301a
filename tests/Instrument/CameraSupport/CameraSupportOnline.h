// A Rilko on the line inside the camera support, with a scripted camera
// that a feeder thread keeps supplied with one picture, and the mapping of
// a wanted finder image to the camera's picture.
#pragma once

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Instrument/CameraSupport/CameraSupportScripts.h"
#include "Instrument/CameraSupport/FinderPixels.h"
#include "Instrument/Halvo/HalvoFixtures.h"
#include "support/ScriptedCamera.h"

namespace velto::test {

// The Rilko camera delivers 640 x 480 pictures; turned a quarter and cut at
// row 80, finder pixel (c, r) is picture column 559 - r of picture row c.
inline std::vector<std::uint32_t> PictureShowing(const FinderBuffer& finder, std::uint32_t background = 0) {
    std::vector<std::uint32_t> picture(640 * 480, background);
    for (int r = 0; r < kFinderSide; ++r)
        for (int c = 0; c < kFinderSide; ++c) picture[c * 640 + (559 - r)] = finder[r * kFinderSide + c];
    return picture;
}

// Pushes the current picture every few milliseconds while a stream runs.
class PictureFeeder {
public:
    explicit PictureFeeder(ScriptedCamera& cams) : cams_(cams), picture_(640 * 480, 0x00808080) {
        thread_ = std::thread([this] { Run(); });
    }
    ~PictureFeeder() {
        stop_ = true;
        thread_.join();
    }
    void Show(std::vector<std::uint32_t> picture) {
        std::lock_guard<std::mutex> lock(mutex_);
        picture_ = std::move(picture);
        ++shown_;
    }
    // Shows the picture and returns once the camera has received it.
    bool ShowAndWait(std::vector<std::uint32_t> picture) {
        Show(std::move(picture));
        std::unique_lock<std::mutex> lock(mutex_);
        return delivered_changed_.wait_for(lock, std::chrono::seconds(5), [&] { return delivered_ >= shown_; });
    }

private:
    void Run() {
        while (!stop_) {
            std::vector<std::uint32_t> picture;
            std::uint64_t generation = 0;
            {
                std::lock_guard<std::mutex> lock(mutex_);
                picture = picture_;
                generation = shown_;
            }
            const bool pushed = cams_.Streaming() && cams_.PushPicture(picture);
            if (pushed) {
                std::lock_guard<std::mutex> lock(mutex_);
                delivered_ = generation;
                delivered_changed_.notify_all();
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(pushed ? 30 : 2));
        }
    }
    ScriptedCamera& cams_;
    std::mutex mutex_;
    std::vector<std::uint32_t> picture_;
    std::uint64_t shown_ = 0;
    std::uint64_t delivered_ = 0;
    std::condition_variable delivered_changed_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
};

using RilkoCamera = QorCameraSupportDevice<RilkoDevice>;

class OnlineRilkoCamera : public ScriptedHalvoTest<> {
protected:
    OnlineRilkoCamera() { cams_.AddInput("USB\\VID_0451&PID_8027\\HUB1", "1a2b3c4d"); }
    ~OnlineRilkoCamera() override {
        feeder_.reset();
        rilko_.reset();
        dev_.reset();
    }
    // On 127.0.110.<host>: a Rilko of version 1 inside the camera support,
    // idle, area 2 (instrument code 0), the finder facts scripted.
    void Start(int host) {
        ASSERT_NO_FATAL_FAILURE(StartTcp(110, host));
        ScriptConnectAs("Rilko", 1);
        ScriptIdleCameraSupport(*fake_);
        ScriptFinderFacts(*fake_, "HUB1", "");
        fake_->OnCommand("MCNG", 2, Fields().U16(0));
        ASSERT_NO_FATAL_FAILURE(ConnectAs(rilko_));
        feeder_ = std::make_unique<PictureFeeder>(cams_);
    }
    // The commands since the mark, without the worker's trigger-mode polls.
    std::vector<std::pair<std::string, Bytes>> SentByCaller(const std::set<std::string>& ignored = {"COMG_2"}) const {
        std::vector<std::pair<std::string, Bytes>> out;
        for (auto& s : Sent())
            if (!ignored.count(s.first)) out.push_back(std::move(s));
        return out;
    }
    std::vector<std::string> CodesByCaller() const {
        std::vector<std::string> out;
        for (const auto& s : SentByCaller()) out.push_back(s.first);
        return out;
    }
    static bool Contains(const std::vector<std::string>& codes, const std::string& code) {
        return std::find(codes.begin(), codes.end(), code) != codes.end();
    }

    ScriptedCamera cams_;
    std::unique_ptr<PictureFeeder> feeder_;
    std::shared_ptr<RilkoCamera> rilko_;
};

}  // namespace velto::test
