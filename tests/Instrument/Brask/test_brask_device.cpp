// BraskDevice and TavikDevice: the camera-support answers through the
// interface, the connect-time read of the camera image size, the camera
// power, the trigger commands and the Tavik calibration data type, on the
// simulator; and against a scripted Brask over loopback TCP (127.0.194.x):
// the device class of every ID-map version, the trigger and wireless reads
// and the trace of the untraced Brask commands.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Instrument/Brask/BraskDevice.h"
#include "Instrument/Halvo/HalvoFixtures.h"
#include "Instrument/Tavik/TavikDevice.h"
#include "support/ExceptionCode.h"
#include "support/FakeInstrument.h"
#include "support/LogCapture.h"
#include "support/ParamNames.h"
#include "support/TraceSignature.h"

namespace brask_device {

using velto::test::CodeOf;
using velto::test::Fields;
using velto::test::LogCapture;

// ------------------------------------------------------------------ offline

using BraskOffline = velto::test::OfflineDeviceTest<BraskDevice>;

TEST_F(BraskOffline, CameraSupportAnswersThroughTheInterface) {
    ICameraSupportDevice& cam = dev;
    EXPECT_TRUE(cam.IsTriggerSupported());
    EXPECT_NO_THROW(cam.ResetTriggerRequest());
    EXPECT_FALSE(cam.IsTriggerRequested());
    EXPECT_EQ(cam.GetMaskDetectionMode(), 0);
    EXPECT_FALSE(cam.GetDetectMask());
    int mask = 5;
    cam.GetTargetMask(&mask);
    EXPECT_EQ(mask, -1);
    cam.SetDetectMask(1);
    std::uint16_t length = 7, minimum = 7, maximum = 7;
    std::int16_t ascending = 7, descending = 7;
    cam.GetEdgeScanLength(&length);
    cam.GetEdgeRunLimits(&minimum, &maximum);
    cam.GetEdgeInsets(&ascending, &descending);
    EXPECT_EQ(length + minimum + maximum + ascending + descending, 35) << "the edge-scan slots write nothing";
    EXPECT_TRUE(cam.IsAreaMaskSupported());
    ICameraSupportDevice::RadiusTable area{{2, 99}}, marker;
    cam.FillAreaRadiusTable(area);
    EXPECT_EQ(area, (ICameraSupportDevice::RadiusTable{{0, 60}, {1, 31}, {2, 99}}));
    EXPECT_TRUE(cam.IsAreaMarkerSupported());
    cam.FillMarkerRadiusTable(marker);
    EXPECT_EQ(marker, (ICameraSupportDevice::RadiusTable{{0, 45}, {1, 17}}));
    EXPECT_FALSE(cam.IsCorrectionSupported());
    EXPECT_NO_THROW(cam.BeforeDisconnect());
    EXPECT_FALSE(cam.IsMotorBusy());
    EXPECT_EQ(cam.GetCameraOrientation(), 2);
    int g[6] = {-1, -1, -1, -1, -1, -1};
    EXPECT_TRUE(cam.GetImageGeometry(&g[0], &g[1], &g[2], &g[3], &g[4], &g[5]));
    EXPECT_EQ(std::vector<int>(g, g + 6), (std::vector<int>{320, 240, 40, 0, 240, 240}));
    int exposure = 9;
    cam.GetExposureTimeForAdjustment(&exposure);
    EXPECT_EQ(exposure, 9);
    // None of them touched the simulated instrument.
    EXPECT_EQ(dev.OfflineErrorCode.Get(), 0);
}

// The size read at connect, from a fresh simulated Brask with the keys
// given ("" for a key left out): the code PostConnect ends with, then the
// members.  Row is read before Col; the members change only after both.
struct ImageSizeCase {
    const char* row;
    const char* col;
    int code;
    std::uint32_t cols, rows;
};

TEST(BraskPostConnect, ReadsTheCameraImageSizeOrLeavesZeros) {
    const ImageSizeCase cases[] = {
        {"", "", 0, 0, 0},          {"140", "320", 0, 320, 140}, {"640", "640", 0, 640, 640},
        {"641", "5", -9992, 0, 0},  {"5", "641", -9992, 0, 0},   {"abc", "5", -9992, 0, 0},
        {"5", "-1", -9992, 0, 0},   {"", "200", 0, 200, 0},
    };
    for (const ImageSizeCase& c : cases) {
        SCOPED_TRACE(std::string(c.row) + " / " + c.col);
        BraskDevice dev(0, ConnectInfo{}, nullptr);
        dev.OfflineMode = true;
        dev.BuildOfflineMap();
        if (*c.row) dev.OfflineMap["CAI_11_CameraImageDataRow"] = c.row;
        if (*c.col) dev.OfflineMap["CAI_11_CameraImageDataCol"] = c.col;
        EXPECT_EQ(CodeOf([&] { dev.PostConnect(); }), c.code);
        EXPECT_EQ(dev.CameraImageDataCol, c.cols);
        EXPECT_EQ(dev.CameraImageDataRow, c.rows);
    }
}

TEST_F(BraskOffline, PendingErrorOfPostConnectLeavesTheMembers) {
    dev.OfflineMap["CAI_11_CameraImageDataRow"] = "100";
    dev.OfflineErrorCode.Set(-9997);
    EXPECT_EQ(CodeOf([&] { dev.PostConnect(); }), -9997);
    EXPECT_EQ(dev.CameraImageDataRow, 0u);
    dev.PostConnect();
    EXPECT_EQ(dev.CameraImageDataRow, 100u);
}

TEST_F(BraskOffline, CameraPowerAndThePendingError) {
    EXPECT_FALSE(dev.GetCameraPower()) << "no key";
    for (const auto& [text, powered] : {std::pair{"1", true}, std::pair{"0", false}}) {
        dev.OfflineMap["CAI_3_CameraPower"] = text;
        EXPECT_EQ(dev.GetCameraPower(), powered) << text;
    }
    for (const char* bad : {"2", "abc", "-1"}) {
        dev.OfflineMap["CAI_3_CameraPower"] = bad;
        EXPECT_EQ(CodeOf([&] { dev.GetCameraPower(); }), VELTO_ERROR_INVALID_ARGUMENT) << bad;
    }
    dev.OfflineMap["CAI_3_CameraPower"] = "1";

    // Thrown by the camera power, once.
    dev.OfflineErrorCode.Set(-9980);
    EXPECT_EQ(CodeOf([&] { dev.GetCameraPower(); }), -9980);
    EXPECT_TRUE(dev.GetCameraPower());
    // Left in place by the trigger read, which answers false offline.
    dev.OfflineErrorCode.Set(-9980);
    EXPECT_FALSE(dev.IsTriggerRequested());
    EXPECT_EQ(dev.OfflineErrorCode.Get(), -9980);
    // Consumed without a word by the trigger reset.
    EXPECT_NO_THROW(dev.ResetTriggerRequest());
    EXPECT_EQ(dev.OfflineErrorCode.Get(), 0);
    EXPECT_TRUE(dev.GetCameraPower());
}

using TavikOffline = velto::test::OfflineDeviceTest<TavikDevice>;

// Data type 2 is a Brask's second area; the Tavik has one selector.
TEST_F(TavikOffline, CalibrationDataTypesZeroAndOneOnly) {
    const std::vector<double> values(39, 100.0);  // the interface's 39 (31 are sent)
    std::vector<double> out(39, 0.0);
    int32_t id = 0;
    char userId[16] = {};
    EXPECT_EQ(CodeOf([&] { dev.SetWhiteCalibrationData(2, 1, values.data()); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_EQ(CodeOf([&] { dev.GetWhiteCalibrationData(2, &id, out.data()); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_EQ(CodeOf([&] { dev.SetUserCalibrationData(-1, "A", values.data()); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_EQ(CodeOf([&] { dev.GetUserCalibrationData(3, userId, out.data()); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_EQ(dev.OfflineMap.count("CDT_1_WhiteCalData2"), 0u);
    // The connect-time read and the camera-support answers are the Brask's.
    dev.OfflineMap["CAI_11_CameraImageDataCol"] = "12";
    dev.PostConnect();
    EXPECT_EQ(dev.CameraImageDataCol, 12u);
    int orientation = static_cast<ICameraSupportDevice&>(dev).GetCameraOrientation();
    EXPECT_EQ(orientation, 2);
}

// ------------------------------------------------------------------- online

// A scripted Brask (or Tavik) on 127.0.194.<n>.
class OnlineBrask : public velto::test::ScriptedHalvoTest<> {
protected:
    void Start(int n, const char* product = "Brask", std::uint16_t version = 1) {
        ASSERT_NO_FATAL_FAILURE(StartTcp(194, n));
        ScriptConnectAs(product, version);
        fake_->OnCommand("LANG", 0, Fields().U8(0));  // wireless LAN off: read by the camera support's connect
        fake_->OnCommand("MCNG", 4, Fields().U16(1));
        fake_->OnCommand("CAIG", 11, Fields().U16(140).U16(140));
        ASSERT_NO_FATAL_FAILURE(ConnectHalvo());
        brask_ = std::dynamic_pointer_cast<BraskDevice>(dev_);
        ASSERT_NE(brask_, nullptr);
    }
    std::shared_ptr<BraskDevice> brask_;
};

// Any ID-map version of the Brask product makes the class; connect reads
// the camera image size.
class OnlineBraskVersions : public OnlineBrask, public ::testing::WithParamInterface<std::uint16_t> {};

TEST_P(OnlineBraskVersions, EveryIdMapVersionMakesTheClass) {
    ASSERT_NO_FATAL_FAILURE(Start(GetParam(), "Brask", GetParam()));
    EXPECT_EQ(dynamic_cast<TavikDevice*>(brask_.get()), nullptr);
    brask_->PostConnect();
    EXPECT_EQ(SentCodes(), std::vector<std::string>{"CAIG_11"});
    EXPECT_EQ(brask_->CameraImageDataCol, 140u);
    EXPECT_EQ(brask_->CameraImageDataRow, 140u);
}

INSTANTIATE_TEST_SUITE_P(IdMap, OnlineBraskVersions, ::testing::Values(1, 7), velto::test::CaseName{"Version"});

TEST_F(OnlineBrask, TheTavikProductMakesItsClass) {
    ASSERT_NO_FATAL_FAILURE(Start(3, "Tavik", 2));
    EXPECT_NE(dynamic_cast<TavikDevice*>(brask_.get()), nullptr);
}

TEST_F(OnlineBrask, TriggerAndWirelessReads) {
    ASSERT_NO_FATAL_FAILURE(Start(10));
    fake_->OnCommand("COMS", 4, Fields());
    brask_->ResetTriggerRequest();
    const auto sent = SentRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].codeText, "COMS");
    EXPECT_EQ(sent[0].payload, (std::vector<std::uint8_t>{4, 0, 0, 0}));
    fake_->OnCommand("COMS", 4, Error(2));
    EXPECT_NO_THROW(brask_->ResetTriggerRequest());

    fake_->OnCommand("COMG", 4, Fields().U16(1));
    EXPECT_TRUE(brask_->IsTriggerRequested());
    fake_->OnCommand("COMG", 4, Fields().U16(2));
    EXPECT_FALSE(brask_->IsTriggerRequested());
    fake_->OnCommand("COMG", 4, Error(3));
    EXPECT_NE(CodeOf([&] { brask_->IsTriggerRequested(); }), 0) << "online failures pass";

    fake_->OnCommand("LANG", 0, Fields().U8(3));
    EXPECT_TRUE(brask_->IsWirelessEnabled());
    fake_->OnCommand("LANG", 0, Fields().U8(0));
    EXPECT_FALSE(brask_->IsWirelessEnabled());

    fake_->OnCommand("CAIG", 3, Fields().U16(1));
    EXPECT_TRUE(brask_->GetCameraPower());
}

// The Brask commands go out untraced; an inherited operation keeps the
// trace of its own class.
TEST_F(OnlineBrask, BraskCommandsWriteNoTraceLine) {
    ASSERT_NO_FATAL_FAILURE(Start(20));
    fake_->OnCommand("COMS", 4, Fields());
    LogCapture log(LOG_INFO);
    brask_->PostConnect();
    brask_->ResetTriggerRequest();
    EXPECT_TRUE(velto::test::TraceMessages(log, "CAIG_11").empty());
    EXPECT_TRUE(velto::test::TraceMessages(log, "COMS_4").empty());

    int32_t mode = -1;
    brask_->GetMeasurementMode(&mode);
    Lodrix_1_MCNG_4 expected;
    expected.MeasCondMode->value = 1;
    const auto lines = velto::test::TraceAround(log, "MCNG_4", "MCNG 4");
    EXPECT_EQ(lines.before, velto::test::PrintedTrace(expected, false));
    EXPECT_EQ(lines.after, velto::test::PrintedTrace(expected, true));
    EXPECT_FALSE(lines.after.empty());
}

}  // namespace brask_device
