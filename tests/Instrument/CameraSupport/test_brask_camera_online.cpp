// The Brask camera support on the line (a scripted instrument over loopback
// TCP, 127.0.117.x, and a scripted 320 x 240 USB camera showing a grey
// picture): which source serves the images (the instrument's CAIG_1 / CAIG_2
// or the USB camera), the camera's three starts, the trigger mode closing
// the camera and running the worker, and the operations refused at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "Instrument/CameraSupport/CameraSupportScripts.h"
#include "Instrument/Brask/QorCameraSupportBrask.h"
#include "Instrument/CameraSupport/TriggerScript.h"
#include "Instrument/Halvo/HalvoFixtures.h"
#include "support/ExceptionCode.h"
#include "support/ParamNames.h"
#include "support/ScriptedCamera.h"

namespace velto::test {
namespace {

using Brask = QorCameraSupportBrask<BraskDevice>;
constexpr std::int32_t kMasked = 0x011111;

class BraskCameraOnline : public ScriptedHalvoTest<> {
protected:
    BraskCameraOnline() {
        // The input's path ends in the HUB1 that Start scripts as the instrument's hub id.
        cams_.AddInput("USB\\VID_0451&PID_8027\\HUB1", "1a2b3c4d");
        cams_.SetCaps({{true, 320, 240, 333333}});
        cams_.ShowPicture(std::vector<std::uint32_t>(320 * 240, 0x00808080));
    }
    // dev_ belongs to the base class, whose members are destroyed after this class's, so both
    // pointers are dropped here while script_ and cams_ still exist.
    ~BraskCameraOnline() override {
        brask_.reset();
        dev_.reset();
    }
    // A Brask whose wireless LAN reads `lan`, trigger mode 0, area `area`.
    void Start(int host, int lan, int area = 0) {
        ASSERT_NO_FATAL_FAILURE(StartTcp(117, host));
        ScriptConnectAs("Brask", 1);
        fake_->OnCommand("LANG", 0, Fields().U8(static_cast<std::uint8_t>(lan)));
        fake_->OnCommand("DEVG", 23, Fields().U16(0));
        // TriggerScript begins in mode 1, so the mode is set before the device can ask for it.
        script_.mode = 0;
        script_.Install(*fake_);
        ScriptFinderFacts(*fake_, "HUB1", "");
        // The camera power reads on; with 0 here the instrument's images are refused with the
        // camera error.
        fake_->OnCommand("CAIG", 3, Fields().U16(1));
        fake_->OnCommand("CAIG", 9, Fields().U16(100));
        fake_->OnCommand("CAIG", 10, Fields().U16(50));
        fake_->OnCommand("MCNG", 2, Fields().U16(static_cast<std::uint16_t>(area)));
        // An image of zeros at full length: its pixels differ from kMasked, so a masked pixel can
        // be told from a delivered one.
        Fields image;
        for (std::uint32_t i = 0; i < kBraskCameraImageValues; ++i) image.U32(0);
        fake_->OnCommand("CAIG", 1, image);
        fake_->OnCommand("CAIG", 2, image);
        // Connecting comes last because the connect already sends commands, and they need their
        // answers in place.
        ASSERT_NO_FATAL_FAILURE(ConnectAs(brask_));
    }
    // Counts from the last MarkSent on; a code is the command and its number, such as CAIG_1.
    std::size_t Count(const std::string& code) const {
        const auto sent = Sent();
        return static_cast<std::size_t>(std::count_if(sent.begin(), sent.end(), [&](const auto& s) { return s.first == code; }));
    }
    static std::int32_t Pixel(const VeltoFinderImage& image, int x, int y) { return image.data[y * image.width + x]; }

    ScriptedCamera cams_;
    TriggerScript script_;
    std::shared_ptr<Brask> brask_;
};

// The wireless LAN reads 3 here and 1 in other tests; both count as wireless, 0 is the cable.
TEST_F(BraskCameraOnline, TheConnectLearnsTheWirelessFlagAndStartsNoWorker) {
    Start(1, 3);
    EXPECT_TRUE(brask_->Wireless());
    EXPECT_EQ(brask_->StartDelayMs(), 600);
    EXPECT_EQ(brask_->SettleMs(), 200);
    EXPECT_EQ(brask_->Imaging().Geometry().imageWidth, 240);
    EXPECT_EQ(brask_->Imaging().Centre(), (ImagePoint{120, 120}));
    // That nothing is sent cannot be waited for, so the test gives a worker a quarter of a second
    // to show itself.
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    EXPECT_EQ(Count("COMG_2"), 0u) << "no worker";
    EXPECT_EQ(Count("COMS_4"), 0u) << "no trigger reset";
}

// Wireless LAN on, trigger mode 0: the instrument's images, masked with the
// Brask radii (area 0: 60, area 1: 31); no USB camera opens.
class BraskInstrumentImages : public BraskCameraOnline, public ::testing::WithParamInterface<int> {};

// Each area gets its own host (10 and 11), so the two runs do not share an address.
TEST_P(BraskInstrumentImages, ComeFromTheInstrumentMaskedWithTheBraskRadii) {
    const int area = GetParam();
    Start(10 + area, 1, area);
    ASSERT_EQ(CodeOf([&] { brask_->SetFinderEnable(1); }), 0);
    EXPECT_EQ(cams_.Opens(), 0);
    EXPECT_EQ(brask_->CurrentCamera(), nullptr);
    EXPECT_FALSE(brask_->IsUSBCameraMode());
    auto image = std::make_unique<VeltoFinderImage>();
    MarkSent();
    ASSERT_EQ(CodeOf([&] { brask_->GetFinderImage(image.get()); }), 0);
    // Both fetches fill the same buffer, so the pixel checks below look at the measurement image,
    // the later one.
    ASSERT_EQ(CodeOf([&] { brask_->GetMeasurementImage(image.get()); }), 0);
    EXPECT_EQ(Count("CAIG_1"), 1u);
    EXPECT_EQ(Count("CAIG_2"), 1u);
    EXPECT_EQ(image->width, 240);
    EXPECT_EQ(image->height, 240);
    EXPECT_EQ(Pixel(*image, 0, 0), kMasked);
    // Column 182 is 62 from the centre, beyond 60 and 31 alike; column 160 on the next line is 40
    // away, which only area 0 still shows.
    EXPECT_EQ(Pixel(*image, 120 + 62, 120), kMasked) << "outside both areas";
    EXPECT_EQ(Pixel(*image, 120 + 40, 120) == kMasked, area == 1) << "inside area 0's 60, outside area 1's 31";
    EXPECT_NE(Pixel(*image, 120, 120), kMasked);
    // The camera power off: the instrument's image is refused.
    fake_->OnCommand("CAIG", 3, Fields().U16(0));
    EXPECT_EQ(CodeOf([&] { brask_->GetFinderImage(image.get()); }), VELTO_ERROR_CAMERA);
}
INSTANTIATE_TEST_SUITE_P(Areas, BraskInstrumentImages, ::testing::Values(0, 1),
                         velto::test::CaseName{"Area"});

TEST_F(BraskCameraOnline, TriggerModeOneOverACableClosesTheUsbCameraAndTakesTheInstrumentsImages) {
    Start(20, 0);
    ASSERT_EQ(CodeOf([&] { brask_->SetFinderEnable(1); }), 0);
    ASSERT_NE(brask_->CurrentCamera(), nullptr);
    EXPECT_TRUE(brask_->IsUSBCameraMode());
    auto image = std::make_unique<VeltoFinderImage>();
    MarkSent();
    // In mode 0 over the cable the picture comes from the 320 x 240 camera and is cut to 240
    // columns.
    ASSERT_EQ(CodeOf([&] { brask_->GetFinderImage(image.get()); }), 0);
    EXPECT_EQ(Count("CAIG_1"), 0u) << "the USB camera serves";
    EXPECT_EQ(image->width, 240);

    ASSERT_EQ(CodeOf([&] { brask_->SetTriggerMode(1); }), 0);
    // The scripted COMS_2 only acknowledges and does not change the mode that COMG_2 reports, so
    // the test moves it by hand.
    script_.mode = 1;
    EXPECT_EQ(brask_->CurrentCamera(), nullptr);
    EXPECT_FALSE(brask_->IsUSBCameraMode());
    ASSERT_TRUE(Eventually([&] { return Count("COMG_4") >= 1; })) << "the worker polls the request";
    ASSERT_EQ(CodeOf([&] { brask_->GetFinderImage(image.get()); }), 0);
    // The mark is still the one set before the first fetch, so this single CAIG_1 belongs to the
    // fetch in mode 1.
    EXPECT_EQ(Count("CAIG_1"), 1u);

    // Back to mode 0: the worker stops and the powered camera reopens.
    script_.mode = 0;
    ASSERT_EQ(CodeOf([&] { brask_->SetTriggerMode(0); }), 0);
    EXPECT_NE(brask_->CurrentCamera(), nullptr);
    // One open by SetFinderEnable and one by the return to mode 0.
    EXPECT_EQ(cams_.Opens(), 2);
    // Marked only after the mode change, so polls from before the stop do not count.
    MarkSent();
    std::this_thread::sleep_for(std::chrono::milliseconds(250));
    EXPECT_EQ(Count("COMG_4"), 0u) << "the worker stopped";
}

// A camera that does not start `failures` times in a row.
class BraskCameraStarts : public BraskCameraOnline, public ::testing::WithParamInterface<int> {};

// Two failures leave the third start to succeed; three use up all the starts, and SetFinderEnable
// throws the camera error.
TEST_P(BraskCameraStarts, ThreeStartsAHundredMillisecondsApart) {
    const int failures = GetParam();
    const bool started = failures < 3;
    Start(30 + failures, 0);
    // Each injected fault makes one start fail.
    for (int i = 0; i < failures; ++i) cams_.Inject(ScriptedCamera::Fault::Connect);
    MarkSent();
    const auto begin = std::chrono::steady_clock::now();
    EXPECT_EQ(CodeOf([&] { brask_->SetFinderEnable(1); }), started ? 0 : VELTO_ERROR_CAMERA);
    // The lower bound for two failures is 600 + 200 + 200 = 1000 ms; for three it is 600 + 200 =
    // 800 ms, as no pause follows the last start and nothing settles.
    const auto took = std::chrono::steady_clock::now() - begin;
    EXPECT_EQ(brask_->CurrentCamera() != nullptr, started);
    EXPECT_EQ(cams_.Opens(), std::min(failures + 1, 3));
    // The start delay, a pause per failed start, the settle time after a good one.
    EXPECT_GE(took, std::chrono::milliseconds(600 + 100 * std::min(failures, 2) + (started ? 200 : 0)));
    // The values sent with CAIS_3 in order, low byte first: {1, 0} is power on, {0, 0} off.
    std::vector<Bytes> power;
    for (const auto& s : Sent())
        if (s.first == "CAIS_3") power.push_back(s.second);
    // Stops here when nothing was sent, as front and back of an empty vector are undefined.
    ASSERT_FALSE(power.empty());
    EXPECT_EQ(power.front(), (Bytes{1, 0}));
    EXPECT_EQ(power.back(), started ? (Bytes{1, 0}) : (Bytes{0, 0})) << "power off before the camera error";
    EXPECT_EQ(Count("MCNG_2"), 0u) << "no warm-up images";
}
// Two is the highest count that still ends in a running camera, three the lowest that does not.
INSTANTIATE_TEST_SUITE_P(Failures, BraskCameraStarts, ::testing::Values(2, 3),
                         (velto::test::CaseName{"", "Failures"}));

TEST_F(BraskCameraOnline, TheGuardedOperationsAreRefusedDuringATriggeredMeasurement) {
    Start(40, 1);
    // Enough polls to keep the measurement running through the checks, set before the request
    // because the worker may poll as soon as it has started one.
    script_.measuringPolls = 1000;
    ASSERT_EQ(CodeOf([&] { brask_->SetTriggerMode(1); }), 0);
    script_.mode = 1;
    // Set after the mode change, because any COMS_4 the script answers clears the request again.
    script_.request = 1;
    ASSERT_TRUE(Eventually([&] { return brask_->Trigger().Measuring(); }));
    ASSERT_TRUE(script_.StartedThenPolledAgain());
    EXPECT_EQ(script_.starts.load(), 1) << "one start per request";
    // The template's guarded operations and the mode change refuse.
    EXPECT_EQ(CodeOf([&] { brask_->SetMeasurementMode(0); }), VELTO_ERROR_BUSY);
    EXPECT_EQ(CodeOf([&] { brask_->SetTriggerMode(0); }), VELTO_ERROR_BUSY);
    // The next status poll now reads idle, which lets the worker end the measurement.
    script_.measuringPolls = 0;
    // The request is checked right after the state reads 0, so it has to be cleared by then.
    ASSERT_TRUE(Eventually([&] { return brask_->Trigger().State() == 0; }));
    EXPECT_EQ(script_.request.load(), 0) << "the request cleared at the end";
}

}  // namespace
}  // namespace velto::test
