// NerroDevice against a scripted Nerro over loopback TCP: the gloss
// calibration with its long time-out, the command trace of the senders and
// its logger gate, the latest-data reads and what they send before a
// refusal, and the SMC condition sent in order after every check.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Instrument/Nerro/NerroFixtures.h"
#include "support/ExchangeTimeouts.h"
#include "support/LogCapture.h"
#include "support/ExceptionCode.h"
#include "support/ParamNames.h"

namespace {

using velto::test::FakeInstrument;
using velto::test::Fields;

using velto::test::CodeOf;

std::vector<float> Spectrum(float base) {
    std::vector<float> v;
    for (int i = 0; i < 39; ++i) v.push_back(base + 0.5f * static_cast<float>(i));
    return v;
}

class OnlineNerro : public velto::test::ScriptedNerroTest<> {
protected:
    // On 127.0.141.<id>: this file's own net.
    void Start(int id) {
        ASSERT_NO_FATAL_FAILURE(StartTcp(141, id));
        ScriptNerroConnect();
        FakeInstrument& f = *fake_;
        f.OnCommand("CALB", 0, Fields());
        f.OnCommand("COMG", 3, Fields().U16(0));
        f.OnCommand("MCNG", 4, Fields().U16(0));
        f.OnCommand("MCNG", 19, Fields().U16(0));
        Fields measured;
        for (float v : Spectrum(10.0f)) measured.F32(v);
        for (float v : Spectrum(20.0f)) measured.F32(v);
        measured.F32(85.5f);
        f.OnCommand("MSCG", 100, measured);
        for (int variant : {20, 21, 22}) f.OnCommand("MCNS", variant, Fields());
        ASSERT_NO_FATAL_FAILURE(ConnectNerro());
    }
};

// The calibration's own 20000 ms, read back from the link (OnlineLodrix waits
// out the same time-out on the driven clock).
TEST_F(OnlineNerro, GlossCalibrationWaitsLongerThanTheLinkDefault) {
    velto::test::LogCapture log(LOG_INFO);
    velto::test::ExchangeTimeouts timeouts;
    Start(1);
    nerro_->PerformGlossCalibration();
    EXPECT_EQ(timeouts.For("CALB_0"), std::vector<int>{20000});
    const auto sent = SentRequests();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(Name(sent[0]), "CALB_0");
    EXPECT_EQ(sent[0].payload, (Bytes{0x00, 0x00, 0x00, 0x00, 0x03, 0x00}));
    EXPECT_TRUE(log.Has("[CALB_0] <CalibrationType=3"));
}

TEST_F(OnlineNerro, CalibrationTypesInTheirOrder) {
    Start(2);
    nerro_->PerformZeroCalibration();
    nerro_->PerformWhiteCalibration();
    nerro_->PerformUserCalibration();
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0].second, (Bytes{0x00, 0x00}));
    EXPECT_EQ(sent[1].second, (Bytes{0x01, 0x00}));
    EXPECT_EQ(sent[2].second, (Bytes{0x02, 0x00}));
}

// Each command is sent whatever the level; its trace lines only while the
// logger accepts INFO.
struct TraceLevel {
    const char* name;
    int level;
};

class OnlineNerroTrace : public OnlineNerro, public ::testing::WithParamInterface<TraceLevel> {};

TEST_P(OnlineNerroTrace, LinesFollowTheLoggerLevel) {
    const int level = GetParam().level;
    velto::test::LogCapture log(level);
    Start(level == LOG_INFO ? 3 : 4);
    fake_->OnCommand("MCNG", 3, Fields().U16(1));
    std::int32_t geometry = -1;
    nerro_->GetSpecularComponent(&geometry);
    EXPECT_EQ(geometry, 1);
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"MCNG_3"}));
    EXPECT_EQ(log.Has("[MCNG_3] >MeasCondGeometry=1"), level == LOG_INFO);
    const VeltoSmcCond cond{1, 0.5, 5};
    nerro_->SetCondSMC(&cond);
    EXPECT_EQ(SentCodes().size(), 4u);
    EXPECT_EQ(log.Has("[MCNS_21] <SMCThreshold=0.500000"), level == LOG_INFO);
    EXPECT_EQ(log.Has("[MCNS_20] <SMC=1"), level == LOG_INFO);
}

INSTANTIATE_TEST_SUITE_P(Levels, OnlineNerroTrace,
                         ::testing::Values(TraceLevel{"Info", LOG_INFO}, TraceLevel{"Notice", LOG_NOTICE}),
                         velto::test::CaseName{});

TEST_F(OnlineNerro, LatestDataReadsSendOnlyWhatTheirChecksAllow) {
    velto::test::LogCapture log(LOG_DEBUG);
    Start(5);
    std::vector<double> out(39, -1.0);
    // A data type without a meaning: refused before anything is sent.
    EXPECT_EQ(CodeOf([&] { nerro_->ReadLatestDataSpec(3, out.data()); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_EQ(CodeOf([&] { nerro_->ReadLatestDataSpec(1, nullptr); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_TRUE(Sent().empty());

    // The SCE spectrum: trigger state, UV setting, then the exchange.
    nerro_->ReadLatestDataSpec(2, out.data());
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"COMG_3", "MCNG_19", "MSCG_100"}));
    EXPECT_EQ(Sent().back().second, (Bytes{0x00, 0x00, 0x00, 0x00}));  // MeasCondUV 0, IsTrigger 0
    EXPECT_DOUBLE_EQ(out[0], 20.0);
    EXPECT_DOUBLE_EQ(out[38], 39.0);
    EXPECT_TRUE(log.Has("[MSCG_100] <MeasCondUV=0"));
    const auto debug = log.Lines("read type=2.");
    ASSERT_EQ(debug.size(), 1u);
    EXPECT_NE(debug[0].find("Instrument/NerroDevice"), std::string::npos) << debug[0];

    // Gloss while the instrument measures colour only: stops after MCNG_4.
    MarkSent();
    fake_->OnCommand("MCNG", 4, Fields().U16(1));
    std::vector<double> gloss(39, -1.0);
    EXPECT_EQ(CodeOf([&] { nerro_->ReadLatestDataSpec(0, gloss.data()); }), VELTO_ERROR_NO_DATA);
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"MCNG_4"}));
    EXPECT_EQ(gloss[0], -1.0);
    fake_->OnCommand("MCNG", 4, Fields().U16(0));
    MarkSent();
    nerro_->ReadLatestDataSpec(0, gloss.data());
    EXPECT_DOUBLE_EQ(gloss[0], 85.5);
    EXPECT_EQ(gloss[1], -1.0);

    // A UV setting the interface has no value for: refused before MSCG_100.
    MarkSent();
    fake_->OnCommand("MCNG", 19, Fields().U16(2));
    EXPECT_EQ(CodeOf([&] { nerro_->ReadLatestDataSpec(1, out.data()); }), VELTO_ERROR_UNEXPECTED_VALUE);
    EXPECT_EQ(CodeOf([&] { nerro_->LoadLatestData(); }), VELTO_ERROR_UNEXPECTED_VALUE);
    for (const auto& code : SentCodes()) EXPECT_NE(code, "MSCG_100");
    EXPECT_EQ(CodeOf([&] { nerro_->GetLatestDataSpec(0, gloss.data()); }), VELTO_ERROR_NO_DATA);

    // A trigger state other than 0 and 1 likewise.
    fake_->OnCommand("MCNG", 19, Fields().U16(1));
    fake_->OnCommand("COMG", 3, Fields().U16(2));
    MarkSent();
    EXPECT_EQ(CodeOf([&] { nerro_->LoadLatestData(); }), VELTO_ERROR_UNEXPECTED_VALUE);
    for (const auto& code : SentCodes()) EXPECT_NE(code, "MSCG_100");
}

TEST_F(OnlineNerro, LoadedLatestDataServeTheGetOperations) {
    Start(6);
    fake_->OnCommand("MCNG", 19, Fields().U16(1));
    fake_->OnCommand("COMG", 3, Fields().U16(1));
    nerro_->LoadLatestData();
    EXPECT_EQ(Sent().back().second, (Bytes{0x01, 0x00, 0x01, 0x00}));  // UV 1, trigger 1
    std::vector<double> out(39, -1.0);
    nerro_->GetLatestDataSpec(0, out.data());
    EXPECT_DOUBLE_EQ(out[0], 85.5);
    for (int i = 1; i < 39; ++i) EXPECT_EQ(out[i], 0.0) << i;
    nerro_->GetLatestDataSpec(1, out.data());
    EXPECT_DOUBLE_EQ(out[38], 29.0);
    MarkSent();
    const VeltoColorCond lab{1, 1, 0};
    std::vector<double> color(39, -1.0);
    nerro_->GetLatestDataColor(2, &lab, color.data());
    EXPECT_TRUE(Sent().empty());  // the host copy only
    EXPECT_GT(color[0], 0.0);
    EXPECT_DOUBLE_EQ(color[38], 39.0);  // the spectral values beyond the three colour values
}

TEST_F(OnlineNerro, SmcConditionIsSentInOrderAfterEveryCheck) {
    Start(7);
    const VeltoSmcCond refused[] = {{2, 0.5, 5}, {1, 0.005, 5}, {1, 0.5, 65539}};
    for (const auto& cond : refused) EXPECT_NE(CodeOf([&] { nerro_->SetCondSMC(&cond); }), 0);
    EXPECT_TRUE(Sent().empty());

    const VeltoSmcCond cond{1, 0.1, 10};
    nerro_->SetCondSMC(&cond);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[0], (std::pair<std::string, Bytes>{"MCNS_20", {0x01, 0x00}}));
    float threshold = 0.0f;
    ASSERT_EQ(sent[1].second.size(), 4u);
    std::memcpy(&threshold, sent[1].second.data(), 4);
    EXPECT_EQ(sent[1].first, "MCNS_21");
    EXPECT_EQ(threshold, 0.1f);
    EXPECT_EQ(sent[2], (std::pair<std::string, Bytes>{"MCNS_22", {0x0A, 0x00}}));

    // A refused switch ends the sequence.
    FakeInstrument::Reply error{Fields()};
    error.status = "ER2 ";
    error.statusNumber = 1;
    fake_->OnCommand("MCNS", 20, error);
    MarkSent();
    EXPECT_NE(CodeOf([&] { nerro_->SetCondSMC(&cond); }), 0);
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"MCNS_20"}));
}

}  // namespace
