// LodrixDevice and LodrixDevice2 against a scripted Lodrix over loopback
// TCP: the device classes the connect chooses, the calibration status and
// date tables, the calibration time-out, the traced and the untraced
// commands, and a latest-data reply of the wrong length.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Instrument/Lodrix/LodrixDevice2.h"
#include "Instrument/Lodrix/LodrixFixtures.h"
#include "support/ExchangeTimeouts.h"
#include "support/LogCapture.h"
#include "support/ExceptionCode.h"

namespace {

using velto::test::FakeInstrument;
using velto::test::Fields;

using velto::test::CodeOf;

class OnlineLodrix : public velto::test::ScriptedLodrixTest<LodrixDevice> {
protected:
    // A Lodrix of protocol version `version` on 127.0.57.<id>.
    void Start(int id, std::uint16_t version = 1) {
        ASSERT_NO_FATAL_FAILURE(StartTcp(57, id));
        ScriptLodrixConnect(version);
        FakeInstrument& f = *fake_;
        f.OnCommand("CALB", 0, Fields());
        f.OnCommand("MCNG", 4, Fields().U16(1));
        f.OnCommand("MCNS", 19, Fields());
        ASSERT_NO_FATAL_FAILURE(ConnectLodrix());
    }
};

TEST_F(OnlineLodrix, ConnectChoosesTheClassOfTheVersion) {
    Start(1, 2);
    EXPECT_NE(std::dynamic_pointer_cast<LodrixDevice2>(dev_), nullptr);
}

TEST_F(OnlineLodrix, CalibrationStatusTable) {
    Start(2);
    struct Case {
        std::uint16_t status;
        std::uint16_t userCal;  // CLSG_6 reply (asked only for status 1)
        int result;             // status, or the error code
    } const cases[] = {
        {0, 0, 0}, {1, 0, 1}, {1, 1, 5}, {2, 0, 4}, {3, 0, 3}, {4, 0, VELTO_ERROR_UNEXPECTED_VALUE},
        {1, 2, VELTO_ERROR_UNEXPECTED_VALUE},
    };
    for (const Case& c : cases) {
        fake_->OnCommand("STSG", 4, Fields().U16(c.status));
        fake_->OnCommand("CLSG", 6, Fields().U16(c.userCal));
        MarkSent();
        std::int32_t status = -1;
        const int code = CodeOf([&] { lodrix_->GetCalibrationStatus(&status); });
        EXPECT_EQ(code < 0 ? code : status, c.result) << c.status << "/" << c.userCal;
        EXPECT_EQ(Sent().size(), c.status == 1 ? 2u : 1u) << c.status;
    }
}

TEST_F(OnlineLodrix, ZeroCalibrationDate) {
    Start(3);
    fake_->OnCommand("STSG", 6, Fields().U8(26).U8(1).U8(15).U8(9).U8(30).U8(0));
    VeltoDateTime date{};
    lodrix_->GetZeroCalibrationDate(7, &date);  // the type is not used
    EXPECT_EQ(date.year, 2026);
    EXPECT_EQ(date.month, 1);
    EXPECT_EQ(date.day, 15);
    EXPECT_EQ(date.hour, 9);
    EXPECT_EQ(date.minute, 30);
    EXPECT_EQ(date.second, 0);
    fake_->OnCommand("STSG", 6, Fields().U8(0).U8(0).U8(0).U8(0).U8(0).U8(0));
    EXPECT_EQ(CodeOf([&] { lodrix_->GetZeroCalibrationDate(0, &date); }), VELTO_ERROR_NO_ZERO_CALIBRATION);
    EXPECT_EQ(date.year, 0);
}

// The calibration's 20000 ms on the driven clock: a reply 2 s past the link's
// default of 10000 ms, with 8 s of the calibration's time-out to spare.
// (Lodrix1SenderTrace and OnlineNerro read the value back instead.)
TEST_F(OnlineLodrix, CalibrationWaitsLongerThanTheLinkDefault) {
    velto::test::LogCapture log(LOG_INFO);
    velto::test::ExchangeTimeouts timeouts;
    Start(4);
    FakeInstrument::Reply late{Fields()};
    late.clockDelayMs = CCommunication::kDefaultTimeoutMs + 2000;
    fake_->OnCommand("CALB", 0, late);
    lodrix_->PerformWhiteCalibration();
    EXPECT_EQ(timeouts.For("CALB_0"), std::vector<int>{20000});
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].second, (Bytes{0x01, 0x00}));
    EXPECT_TRUE(log.Has("[CALB_0] <CalibrationType=1"));
}

TEST_F(OnlineLodrix, MeasurementModeIsTracedTheUvSettingIsNot) {
    velto::test::LogCapture log(LOG_INFO);
    Start(5, 2);
    std::int32_t mode = -1;
    lodrix_->GetMeasurementMode(&mode);
    EXPECT_EQ(mode, 3);
    EXPECT_TRUE(log.Has("[MCNG_4] >MeasCondMode=1"));
    MarkSent();
    EXPECT_EQ(CodeOf([&] { lodrix_->SetMeasurementMode(2); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_TRUE(Sent().empty());
    lodrix_->SetUv(9);
    EXPECT_EQ(SentRequests().back().payload, (Bytes{0x13, 0x00, 0x00, 0x00, 0x02, 0x00}));
    EXPECT_TRUE(log.Lines("[MCNS_19]").empty());
}

TEST_F(OnlineLodrix, ShortLatestDataReplyIsAnError) {
    Start(6);
    fake_->OnCommand("COMG", 3, Fields().U16(0));
    fake_->OnCommand("MCNG", 19, Fields().U16(0));
    Fields reply;
    for (int i = 0; i < 40; ++i) reply.F32(1.0f);  // 160 bytes: one spectrum and a value
    fake_->OnCommand("MSCG", 100, reply);
    std::vector<double> out(39, 0.0);
    EXPECT_EQ(ReturnCodeFromExceptionCode(CodeOf([&] { lodrix_->ReadLatestDataSpec(1, out.data()); })), VELTO_RET_ERROR);
}

}  // namespace
