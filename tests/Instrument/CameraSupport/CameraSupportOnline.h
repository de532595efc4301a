// A Rilko on the line inside the camera support, with a scripted camera
// that shows a standing picture (a frame at every capture, without a feeder
// thread to wait for), and the mapping of a wanted finder image to the
// camera's picture.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>
#include <string>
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

// The grey picture the camera shows unless a test shows another.
inline std::vector<std::uint32_t> GreyPicture(int width = 640, int height = 480) {
    return std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, 0x00808080);
}

using RilkoCamera = QorCameraSupportDevice<RilkoDevice>;

class OnlineRilkoCamera : public ScriptedHalvoTest<> {
protected:
    OnlineRilkoCamera() { cams_.AddInput("USB\\VID_0451&PID_8027\\HUB1", "1a2b3c4d"); }
    ~OnlineRilkoCamera() override {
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
        cams_.ShowPicture(GreyPicture());
        ASSERT_NO_FATAL_FAILURE(ConnectAs(rilko_));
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
    std::shared_ptr<RilkoCamera> rilko_;
};

}  // namespace velto::test
