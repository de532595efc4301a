// NerroDevice2 against a scripted Nerro of protocol version 2 over loopback
// TCP: the device class the connect chooses, the UV setting on the wire, and
// the latest data per UV setting and data type (what is sent, what comes
// back, what is refused), untraced.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Instrument/Nerro/NerroDevice2.h"
#include "Instrument/Nerro/NerroFixtures.h"
#include "support/LogCapture.h"
#include "support/ExceptionCode.h"

namespace {

using velto::test::FakeInstrument;
using velto::test::Fields;

using velto::test::CodeOf;

// The spectra the instrument returns for UV condition uv (SCI, SCE), and
// the gloss.
using velto::test::FirstSpectrumOf;
using velto::test::GlossOf;
using velto::test::SecondSpectrumOf;

class OnlineNerro2 : public velto::test::ScriptedNerroTest<::testing::Test, NerroDevice2> {
protected:
    // On 127.0.48.<id>.
    void Start(int id) {
        ASSERT_NO_FATAL_FAILURE(StartNerro(48, id, 2));
        FakeInstrument& f = *fake_;
        f.OnCommand("MCNS", 19, Fields());
        SetUvReply(0);
        ScriptLatestData();
        ASSERT_NO_FATAL_FAILURE(ConnectNerro());
    }
};

TEST_F(OnlineNerro2, UvSettingTravelsAsItsCode) {
    Start(1);
    nerro_->SetUv(9);
    EXPECT_EQ(SentRequests().back().payload, (Bytes{0x13, 0x00, 0x00, 0x00, 0x02, 0x00}));
    MarkSent();
    EXPECT_EQ(CodeOf([&] { nerro_->SetUv(2); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_TRUE(Sent().empty());
    std::int32_t uv = -1;
    for (auto [code, value] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{2, 9}}) {
        SetUvReply(static_cast<std::uint16_t>(code));
        nerro_->GetUv(&uv);
        EXPECT_EQ(uv, value);
    }
    uv = -1;
    SetUvReply(3);
    EXPECT_EQ(CodeOf([&] { nerro_->GetUv(&uv); }), VELTO_ERROR_UNEXPECTED_VALUE);
    EXPECT_EQ(uv, -1);
}

// Per UV setting and data type: the MeasCondUV sent (none: no MSCG_100),
// the result, and the spectrum that comes back.
TEST_F(OnlineNerro2, LatestSpectraFollowTheUvSettingTable) {
    velto::test::LogCapture log(LOG_DEBUG);
    Start(2);
    struct Case {
        std::uint16_t setting;  // instrument code of the UV setting
        std::int32_t type;
        std::vector<int> sent;  // MeasCondUV of the MSCG_100 sent
        int result;
        int replyUv;  // whose spectrum is returned (-1: none)
        bool sce;
    } const cases[] = {
        {2, 1, {}, VELTO_ERROR_NO_DATA, -1, false},
        {2, 2, {}, VELTO_ERROR_NO_DATA, -1, false},
        {2, 10, {0}, 0, 0, false},
        {2, 13, {1}, 0, 1, true},
        {2, 14, {2}, 0, 2, false},
        {2, 15, {2}, 0, 2, true},
        {0, 1, {0}, 0, 0, false},
        {0, 10, {0}, 0, 0, false},
        {0, 11, {0}, 0, 0, true},
        {0, 12, {0}, VELTO_ERROR_NO_DATA, -1, false},
        {0, 14, {0}, VELTO_ERROR_NO_DATA, -1, false},
        {1, 2, {1}, 0, 1, true},
        {1, 12, {1}, 0, 1, false},
        {1, 10, {1}, VELTO_ERROR_NO_DATA, -1, false},
        {1, 15, {1}, VELTO_ERROR_NO_DATA, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("setting code " + std::to_string(c.setting) + ", type " + std::to_string(c.type));
        SetUvReply(c.setting);
        MarkSent();
        std::vector<double> out(39, -1.0);
        EXPECT_EQ(CodeOf([&] { nerro_->ReadLatestDataSpec(c.type, out.data()); }), c.result);
        const auto codes = SentCodes();
        ASSERT_GE(codes.size(), 2u);
        EXPECT_EQ(codes[0], "COMG_3");  // the trigger state first, then the UV setting
        EXPECT_EQ(codes[1], "MCNG_19");
        EXPECT_EQ(LatestRequests(), c.sent);
        if (c.replyUv < 0) {
            EXPECT_EQ(out[0], -1.0) << "a refused type leaves the output as it was";
            continue;
        }
        for (int i : {0, 38})
            EXPECT_FLOAT_EQ(out[i], c.sce ? SecondSpectrumOf(c.replyUv, i) : FirstSpectrumOf(c.replyUv, i)) << i;
    }
    // Trigger flag 1 travels with the request.
    fake_->OnCommand("COMG", 3, Fields().U16(1));
    SetUvReply(2);
    MarkSent();
    std::vector<double> out(39, -1.0);
    nerro_->ReadLatestDataSpec(14, out.data());
    EXPECT_EQ(Sent().back().second, (Bytes{0x02, 0x00, 0x01, 0x00}));
    // No protocol-2 command reaches the trace (the inherited trigger read
    // keeps its own).
    for (const char* tag : {"[MSCG_100]", "[MCNG_19]", "[MCNS_19]", "[MCNG_4]"}) EXPECT_FALSE(log.Has(tag)) << tag;
    EXPECT_TRUE(log.Has("[COMG_3]"));
    // Read with setting 9 twice, refused after the exchange with setting 0 once.
    const auto debug = log.Lines("read type=14.");
    ASSERT_EQ(debug.size(), 3u);
    EXPECT_NE(debug[0].find("Instrument/NerroDevice2"), std::string::npos) << debug[0];
    EXPECT_NE(debug[0].find("NerroDevice2::ReadLatestDataSpec"), std::string::npos) << debug[0];
}

TEST_F(OnlineNerro2, GlossAndAllZeroSpectraAreRefused) {
    Start(3);
    std::vector<double> out(39, -1.0);
    // Gloss under measurement mode 1: refused after MCNG_4, before any MSCG_100.
    fake_->OnCommand("MCNG", 4, Fields().U16(1));
    EXPECT_EQ(CodeOf([&] { nerro_->ReadLatestDataSpec(0, out.data()); }), VELTO_ERROR_NO_DATA);
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"MCNG_4"}));
    // Otherwise requested with the setting's own code, also under setting 9.
    fake_->OnCommand("MCNG", 4, Fields().U16(0));
    SetUvReply(2);
    MarkSent();
    nerro_->ReadLatestDataSpec(0, out.data());
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"MCNG_4", "COMG_3", "MCNG_19", "MSCG_100"}));
    EXPECT_EQ(LatestRequests(), (std::vector<int>{2}));
    EXPECT_FLOAT_EQ(out[0], GlossOf(2));
    EXPECT_EQ(out[1], -1.0);
    // An all-zero spectrum: written, then refused.
    zeroSpectra_ = true;
    SetUvReply(0);
    EXPECT_EQ(CodeOf([&] { nerro_->ReadLatestDataSpec(1, out.data()); }), VELTO_ERROR_NO_DATA);
    for (double v : out) EXPECT_EQ(v, 0.0);
    // Colour of an all-zero spectrum: the colour calculation refuses it.
    const VeltoColorCond lab{1, 1, 0};
    EXPECT_EQ(CodeOf([&] { nerro_->ReadLatestDataColor(1, &lab, out.data()); }), VELTO_ERROR_NO_DATA);
    zeroSpectra_ = false;
    std::vector<double> color(39, -1.0);
    SetUvReply(2);
    nerro_->ReadLatestDataColor(15, &lab, color.data());
    EXPECT_GT(color[0], 0.0);
    EXPECT_EQ(color[38], -1.0) << "the places past the colour values keep the caller's";
    EXPECT_EQ(CodeOf([&] { nerro_->ReadLatestDataColor(1, &lab, color.data()); }), VELTO_ERROR_NO_DATA);
    EXPECT_EQ(CodeOf([&] { nerro_->ReadLatestDataColor(3, &lab, color.data()); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    const VeltoColorCond badSpace{1, 1, 5};
    EXPECT_EQ(CodeOf([&] { nerro_->ReadLatestDataColor(1, &badSpace, color.data()); }),
              VELTO_ERROR_UNSUPPORTED_VALUE);
}

TEST_F(OnlineNerro2, LoadedLatestDataPerUvCondition) {
    Start(4);
    std::vector<double> out(39, -1.0);
    EXPECT_EQ(CodeOf([&] { nerro_->GetLatestDataSpec(1, out.data()); }), VELTO_ERROR_NO_DATA);

    // Setting 9: three requests, 0, 1, 2 in order.
    SetUvReply(2);
    MarkSent();
    nerro_->LoadLatestData();
    EXPECT_EQ(LatestRequests(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(CodeOf([&] { nerro_->GetLatestDataSpec(1, out.data()); }), VELTO_ERROR_NO_DATA);
    EXPECT_EQ(CodeOf([&] { nerro_->GetLatestDataSpec(2, out.data()); }), VELTO_ERROR_NO_DATA);
    const struct {
        std::int32_t type;
        int uv;
        bool sce;
    } filled[] = {{10, 0, false}, {11, 0, true}, {12, 1, false}, {13, 1, true}, {14, 2, false}, {15, 2, true}};
    for (const auto& f : filled) {
        nerro_->GetLatestDataSpec(f.type, out.data());
        EXPECT_FLOAT_EQ(out[38], f.sce ? SecondSpectrumOf(f.uv, 38) : FirstSpectrumOf(f.uv, 38)) << f.type;
    }
    nerro_->GetLatestDataSpec(0, out.data());
    EXPECT_FLOAT_EQ(out[0], GlossOf(0)) << "the gloss of the first reply";
    EXPECT_EQ(out[1], 0.0);

    // Setting 1: one request; 1 = 12, 2 = 13, the rest all zero.
    SetUvReply(1);
    MarkSent();
    nerro_->LoadLatestData();
    EXPECT_EQ(LatestRequests(), (std::vector<int>{1}));
    std::vector<double> other(39, -1.0);
    for (auto [a, b] : {std::pair{1, 12}, std::pair{2, 13}}) {
        nerro_->GetLatestDataSpec(a, out.data());
        nerro_->GetLatestDataSpec(b, other.data());
        EXPECT_EQ(out, other);
    }
    EXPECT_FLOAT_EQ(out[0], SecondSpectrumOf(1, 0));
    for (std::int32_t type : {10, 11, 14, 15})
        EXPECT_EQ(CodeOf([&] { nerro_->GetLatestDataSpec(type, out.data()); }), VELTO_ERROR_NO_DATA) << type;
    nerro_->GetLatestDataSpec(0, out.data());
    EXPECT_FLOAT_EQ(out[0], GlossOf(1));

    // The colour of a cached spectrum replaces its leading places only;
    // the gloss is returned as it is.
    MarkSent();
    const VeltoColorCond lab{1, 1, 0};
    std::vector<double> color(39, -1.0);
    nerro_->GetLatestDataColor(12, &lab, color.data());
    EXPECT_GT(color[0], 0.0);
    EXPECT_FLOAT_EQ(color[38], FirstSpectrumOf(1, 38));
    nerro_->GetLatestDataColor(0, &lab, color.data());
    EXPECT_FLOAT_EQ(color[0], GlossOf(1));
    EXPECT_TRUE(Sent().empty()) << "the Get operations never talk to the instrument";

    // A failed exchange leaves every entry all zero.
    FakeInstrument::Reply error{Fields()};
    error.status = "ER2 ";
    error.statusNumber = 1;
    fake_->OnCommand("MSCG", 100, error);
    SetUvReply(2);
    EXPECT_NE(CodeOf([&] { nerro_->LoadLatestData(); }), 0);
    for (std::int32_t type : {0, 1, 2, 10, 11, 12, 13, 14, 15})
        EXPECT_EQ(CodeOf([&] { nerro_->GetLatestDataSpec(type, out.data()); }), VELTO_ERROR_NO_DATA) << type;
}

}  // namespace
