// The camera support over a Rilko on the line (a scripted instrument over
// loopback TCP) with a scripted camera: opening the finder, the warm-up
// retries, the connect with the detect-mask setting on, the corner search.
#include <gtest/gtest.h>

#include "Instrument/CameraSupport/CameraSupportOnline.h"
#include "support/ExceptionCode.h"
#include "support/LogCapture.h"
#include "support/ParamNames.h"

namespace velto::test {
namespace {

TEST_F(OnlineRilkoCamera, WithoutIdsNoCameraIsCreated) {
    Start(1);
    fake_->OnCommand("CAIG", 4, Fields().Text("", 20));
    fake_->OnCommand("CAIG", 8, Fields().Text("", 20));
    EXPECT_EQ(CodeOf([&] { rilko_->SetFinderEnable(1); }), VELTO_ERROR_NOT_SUPPORTED);
    EXPECT_EQ(rilko_->CurrentCamera(), nullptr);
    EXPECT_EQ(cams_.Opens(), 0);
}

TEST_F(OnlineRilkoCamera, TheFinderOpensWithTheInstrumentsFactsAndOneCamera) {
    Start(2);
    MarkSent();
    std::vector<std::string> idLines;
    {
        LogCapture log(LOG_INFO);
        ASSERT_EQ(CodeOf([&] { rilko_->SetFinderEnable(1); }), 0);
        idLines = log.Lines("Hub ID:");
    }
    ASSERT_EQ(idLines.size(), 1u);
    EXPECT_NE(idLines[0].find("(Connect) Hub ID:HUB1, Camera ID:"), std::string::npos) << idLines[0];
    ASSERT_NE(rilko_->CurrentCamera(), nullptr);
    const auto codes = CodesByCaller();
    for (const char* code : {"CAIG_5", "CAIG_7", "CAIG_6", "CAIG_4", "CAIG_8", "CAIS_3"})
        EXPECT_TRUE(Contains(codes, code)) << code;
    EXPECT_EQ(std::count(codes.begin(), codes.end(), "MCNG_2"), 100) << "one area read per warm-up image";
    EXPECT_EQ(rilko_->State().markingStart.x[0], 250);
    EXPECT_EQ(rilko_->State().markingStart.y[0], 430);
    EXPECT_TRUE(rilko_->Imaging().CorrectionValid());
    ASSERT_EQ(CodeOf([&] { rilko_->SetFinderEnable(1); }), 0);
    EXPECT_EQ(cams_.Opens(), 1);
}

// Warm-ups whose first grab fails `failures` times in a row.
class OnlineRilkoWarmUp : public OnlineRilkoCamera, public ::testing::WithParamInterface<int> {};

TEST_P(OnlineRilkoWarmUp, ThreeFailedWarmUpsReleaseTheCameraTwoDoNot) {
    const int failures = GetParam();
    const bool kept = failures < 3;
    Start(3 + failures);
    for (int i = 0; i < failures; ++i) cams_.Inject(ScriptedCamera::Fault::Copy);
    MarkSent();
    EXPECT_EQ(CodeOf([&] { rilko_->SetFinderEnable(1); }), kept ? 0 : VELTO_ERROR_CAMERA);
    EXPECT_EQ(rilko_->CurrentCamera() != nullptr, kept);
    EXPECT_EQ(cams_.Opens(), std::min(failures + 1, 3)) << "a new camera per attempt";
    const auto sent = SentByCaller({"COMG_2", "MCNG_2"});
    ASSERT_FALSE(sent.empty());
    if (!kept) {
        EXPECT_EQ(sent.back().first, "CAIS_3");
        EXPECT_EQ(sent.back().second, (Bytes{0, 0})) << "the camera power goes off";
    } else {
        EXPECT_NE(sent.back().second, (Bytes{0, 0}));
    }
}
INSTANTIATE_TEST_SUITE_P(Failures, OnlineRilkoWarmUp, ::testing::Values(2, 3),
                         (velto::test::CaseName{"", "Failures"}));

TEST_F(OnlineRilkoCamera, AConnectThatCannotOpenTheCameraSwitchesTheDetectMaskOff) {
    velto::camera::ScopedCameraBackend none(velto::camera::NullCameraBackend());
    ASSERT_NO_FATAL_FAILURE(StartTcp(110, 10));
    ScriptConnectAs("Rilko", 1);
    ScriptIdleCameraSupport(*fake_);
    ScriptFinderFacts(*fake_, "HUB1", "");
    fake_->OnCommand("MCNG", 24, Fields().U16(1));
    const std::size_t before = fake_->RequestCount();
    ASSERT_NO_FATAL_FAILURE(ConnectAs(rilko_));
    std::vector<std::pair<std::string, Bytes>> sent;
    for (auto& s : Sent(before))
        if (s.first == "MCNS_24") sent.push_back(s);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].second, (Bytes{0, 0}));
    EXPECT_EQ(rilko_->CurrentCamera(), nullptr);
}

TEST_F(OnlineRilkoCamera, TheCornersFoundGoToTheInstrument) {
    Start(11);
    FinderBuffer finder;
    finder.fill(0x00C8C8C8);
    for (int y = 140; y <= 340; ++y)
        for (int x = 140; x <= 340; ++x) finder[y * kFinderSide + x] = 0x00101010;
    cams_.ShowPicture(PictureShowing(finder, 0x00C8C8C8));
    ASSERT_EQ(CodeOf([&] { rilko_->SetFinderEnable(1); }), 0);
    fake_->OnCommand("CAIS", 7, Fields());
    MarkSent();
    ASSERT_EQ(CodeOf([&] { rilko_->ExtractCorrectionCornerPosition(); }), 0);
    std::vector<Bytes> corners;
    for (const auto& s : SentByCaller())
        if (s.first == "CAIS_7") corners.push_back(s.second);
    ASSERT_EQ(corners.size(), 1u);
    ASSERT_EQ(corners[0].size(), 16u) << "four x, then four y";
    auto value = [&](int i) { return corners[0][2 * i] | corners[0][2 * i + 1] << 8; };
    // Top left, top right, bottom left, bottom right, near the square's corners.
    const int expected[8] = {140, 340, 140, 340, 140, 140, 340, 340};
    for (int i = 0; i < 8; ++i) EXPECT_NEAR(value(i), expected[i], 6) << i;
}

TEST_F(OnlineRilkoCamera, TheSecondVersionGivesTheCameraTheInstrumentsExposure) {
    ASSERT_NO_FATAL_FAILURE(StartTcp(110, 12));
    ScriptConnectAs("Rilko", 2);
    ScriptIdleCameraSupport(*fake_);
    ScriptFinderFacts(*fake_, "HUB1", "");
    fake_->OnCommand("MTRG", 1, Fields().U16(1));
    fake_->OnCommand("CLSG", 1, Fields().U16(0));
    fake_->OnCommand("CLSG", 5, Fields().U16(0));
    fake_->OnCommand("MCNG", 2, Fields().U16(0));
    fake_->OnCommand("CAIG", 9, Fields().U16(220));
    fake_->OnCommand("CAIS", 9, Fields());
    std::shared_ptr<QorCameraSupportDevice<RilkoDevice2>> second;
    ASSERT_NO_FATAL_FAILURE(ConnectAs(second));
    cams_.ShowPicture(GreyPicture());
    ASSERT_EQ(CodeOf([&] { second->SetFinderEnable(1); }), 0);
    auto exposures = [&] {
        std::vector<std::uint32_t> out;
        for (const auto& p : cams_.Properties())
            if (p.property == velto::camera::CameraProperty::Exposure) out.push_back(p.value);
        return out;
    };
    EXPECT_EQ(exposures(), std::vector<std::uint32_t>{220});
    MarkSent();
    ASSERT_EQ(CodeOf([&] { second->SetCameraExposureTime(300); }), 0);
    EXPECT_EQ(exposures(), (std::vector<std::uint32_t>{220, 300}));
    fake_->OnCommand("CAIS", 9, Error(0x01));
    EXPECT_NE(CodeOf([&] { second->SetCameraExposureTime(400); }), 0);
    EXPECT_EQ(exposures().size(), 2u) << "a refused time leaves the camera";
    EXPECT_EQ(second->State().exposureTime, 300);
}

}  // namespace
}  // namespace velto::test
