// NerroDevice3 against a scripted Nerro of protocol version 3 over loopback
// TCP: the device class the connect chooses, the UV setting on the wire, the
// latest data under UV setting 7 by the specular component, the function
// table and the job-step condition.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Instrument/Nerro/NerroDevice3.h"
#include "Instrument/Nerro/NerroFixtures.h"
#include "support/ExceptionCode.h"

namespace {

using velto::test::FakeInstrument;
using velto::test::Fields;

using velto::test::CodeOf;

// The spectra the instrument returns for UV condition uv (Ref1, Ref2).
using velto::test::FirstSpectrumOf;
using velto::test::SecondSpectrumOf;

// Joins a scripted instrument, fake_, with the device object under test, nerro_. A test calls
// Start with its own id, changes replies as it goes and checks both the values returned and the
// requests that went out. MarkSent sets the point from which Sent and LatestRequests count.
class OnlineNerro3 : public velto::test::ScriptedNerroTest<::testing::Test, NerroDevice3> {
protected:
    // On 127.0.52.<id>.
    void Start(int id) {
        // A fatal failure inside a helper returns from that helper alone, so the macro is needed
        // to stop Start as well, before fake_ is dereferenced.
        ASSERT_NO_FATAL_FAILURE(StartNerro(52, id, 3));
        FakeInstrument& f = *fake_;
        // The empty reply acknowledges a UV write. All replies are registered before ConnectNerro,
        // so that a read during the connect finds its answer.
        f.OnCommand("MCNS", 19, Fields());
        SetUvReply(0);
        SetSpecular(0);
        ScriptLatestData();
        ASSERT_NO_FATAL_FAILURE(ConnectNerro());
    }
    // Replaces the reply, so a test can change the specular component between two calls on the
    // same connection.
    void SetSpecular(std::uint16_t s) { fake_->OnCommand("MCNG", 3, Fields().U16(s)); }
};

TEST_F(OnlineNerro3, UvSettingTravelsAsItsCode) {
    Start(1);
    nerro_->SetUv(7);
    // The first byte pair, 0x13 0x00, is the variant 19 scripted in Start, low byte first. The
    // last pair is the instrument code: setting 7 travels as 3, and setting 9 below as 2.
    EXPECT_EQ(SentRequests().back().payload, (Bytes{0x13, 0x00, 0x00, 0x00, 0x03, 0x00}));
    nerro_->SetUv(9);
    EXPECT_EQ(SentRequests().back().payload, (Bytes{0x13, 0x00, 0x00, 0x00, 0x02, 0x00}));
    // With the mark set here, the empty Sent() proves that setting 2 is refused in the device
    // class and never reaches the wire.
    MarkSent();
    EXPECT_EQ(CodeOf([&] { nerro_->SetUv(2); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_TRUE(Sent().empty());
    std::int32_t uv = -1;
    // Code and setting agree for 0 and 1 and then part: code 2 reads back as 9 and code 3 as 7.
    // Passing the number through unconverted would fail on the last two pairs.
    for (auto [code, value] : {std::pair{0, 0}, std::pair{1, 1}, std::pair{2, 9}, std::pair{3, 7}}) {
        SetUvReply(static_cast<std::uint16_t>(code));
        nerro_->GetUv(&uv);
        EXPECT_EQ(uv, value);
    }
    // Code 4 is the first one past the table. A bad code from the instrument gives
    // UNEXPECTED_VALUE, while a bad setting from the caller gives UNSUPPORTED_VALUE.
    SetUvReply(4);
    EXPECT_EQ(CodeOf([&] { nerro_->GetUv(&uv); }), VELTO_ERROR_UNEXPECTED_VALUE);
}

// Under UV setting 7 (code 3) per specular component and data type: the
// MeasCondUV sent, the result and the reply field returned.
TEST_F(OnlineNerro3, LatestDataUnderUvSevenFollowTheSpecularComponent) {
    Start(2);
    // An empty sent list means the type was refused from the conditions alone. Types 11 and 13 go
    // with specular 1, types 10 and 12 with specular 0, and 5 and 6 with either. The {2, 0, 12}
    // row shows that the code sent can differ from the one read: code 2 asks for data with 1.
    struct Case {
        std::uint16_t uvCode;
        std::uint16_t specular;
        std::int32_t type;
        std::vector<int> sent;
        int result;
        int field;  // 1: Ref1, 2: Ref2, 0: none
    } const cases[] = {
        {3, 1, 11, {3}, 0, 1},
        {3, 1, 13, {3}, 0, 2},
        {3, 1, 10, {3}, VELTO_ERROR_NO_DATA, 0},
        {3, 0, 10, {3}, 0, 1},
        {3, 0, 12, {3}, 0, 2},
        {3, 0, 5, {3}, 0, 1},
        {3, 1, 6, {3}, 0, 2},
        {3, 0, 1, {}, VELTO_ERROR_NO_DATA, 0},
        {3, 0, 14, {}, VELTO_ERROR_NO_DATA, 0},
        {3, 2, 11, {}, VELTO_ERROR_NO_DATA, 0},
        {3, 2, 0, {}, VELTO_ERROR_NO_DATA, 0},
        {2, 0, 12, {1}, 0, 1},
        {2, 0, 5, {}, VELTO_ERROR_NO_DATA, 0},
        {0, 0, 5, {0}, VELTO_ERROR_NO_DATA, 0},
        {0, 2, 11, {0}, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("code " + std::to_string(c.uvCode) + ", specular " + std::to_string(c.specular) + ", type " +
                     std::to_string(c.type));
        SetUvReply(c.uvCode);
        SetSpecular(c.specular);
        // Set anew for each case, so that LatestRequests holds the requests of this row alone.
        MarkSent();
        std::vector<double> out(39, -1.0);
        EXPECT_EQ(CodeOf([&] { nerro_->ReadLatestDataSpec(c.type, out.data()); }), c.result);
        EXPECT_EQ(LatestRequests(), c.sent);
        // A refused row has no spectrum to compare, and its sent list may be empty, in which case
        // at(0) below would throw.
        if (c.field == 0) continue;
        // The expected spectrum follows the code that was sent, not the UV code of the row; they
        // differ for {2, 0, 12}, where 1 was sent.
        const int uv = c.sent.at(0);
        for (int i : {0, 38})
            EXPECT_FLOAT_EQ(out[i], c.field == 1 ? FirstSpectrumOf(uv, i) : SecondSpectrumOf(uv, i)) << i;
    }
}

TEST_F(OnlineNerro3, LoadedLatestDataUnderUvSeven) {
    Start(3);
    SetUvReply(3);
    // Loading under code 3 with specular 2 is a condition conflict, whereas ReadLatestDataSpec
    // reports no data for the same pair.
    SetSpecular(2);
    MarkSent();
    EXPECT_EQ(CodeOf([&] { nerro_->LoadLatestData(); }), VELTO_ERROR_CONDITION_CONFLICT);
    EXPECT_TRUE(LatestRequests().empty());

    SetSpecular(1);
    MarkSent();
    nerro_->LoadLatestData();
    // One request with code 3 brings both spectra; the getters below are served from what this
    // load stored.
    EXPECT_EQ(LatestRequests(), (std::vector<int>{3}));
    std::vector<double> out(39, -1.0);
    nerro_->GetLatestDataSpec(11, out.data());
    EXPECT_FLOAT_EQ(out[0], FirstSpectrumOf(3, 0));
    nerro_->GetLatestDataSpec(13, out.data());
    EXPECT_FLOAT_EQ(out[0], SecondSpectrumOf(3, 0));
    nerro_->GetLatestDataSpec(5, out.data());
    EXPECT_FLOAT_EQ(out[0], FirstSpectrumOf(3, 0));
    nerro_->GetLatestDataSpec(6, out.data());
    EXPECT_FLOAT_EQ(out[0], SecondSpectrumOf(3, 0));
    // Type 10 belongs to specular 0, so it stays unavailable under specular 1 although a spectrum
    // is held.
    EXPECT_EQ(CodeOf([&] { nerro_->GetLatestDataSpec(10, out.data()); }), VELTO_ERROR_NO_DATA);
    nerro_->GetLatestDataSpec(0, out.data());
    EXPECT_FLOAT_EQ(out[0], 83.0f);
    // The held data have not changed, yet type 5 is gone once the UV reply is 0. The getter judges
    // by the conditions at the time of the call, not by those of the load.
    SetUvReply(0);
    EXPECT_EQ(CodeOf([&] { nerro_->GetLatestDataSpec(5, out.data()); }), VELTO_ERROR_NO_DATA);
    SetUvReply(3);
    SetSpecular(2);
    EXPECT_EQ(CodeOf([&] { nerro_->GetLatestDataSpec(6, out.data()); }), VELTO_ERROR_NO_DATA);
}

TEST_F(OnlineNerro3, GlossOfExactlyZeroIsNoData) {
    Start(4);
    zeroGloss_ = true;
    std::vector<double> out(39, -1.0);
    SetUvReply(3);
    EXPECT_EQ(CodeOf([&] { nerro_->ReadLatestDataSpec(0, out.data()); }), VELTO_ERROR_NO_DATA);
    // The zero is written to the buffer even though the call reports no data: the slot held -1
    // before.
    EXPECT_EQ(out[0], 0.0);
    const VeltoColorCond lab{1, 1, 0};
    EXPECT_EQ(CodeOf([&] { nerro_->ReadLatestDataColor(0, &lab, out.data()); }), VELTO_ERROR_NO_DATA);
}

// UV setting 7 with SCI and SCE together is refused, any other pair passes.
TEST(Nerro3JobSteps, FullAndCutStepCannotMeasureBothComponents) {
    VeltoJobStepOperation step{};
    step.meas_uv = 7;
    step.meas_scie = 2;
    EXPECT_EQ(CodeOf([&] { CheckFullAndCutJobStep(step); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    // One member changes at a time, which shows that the refusal depends on the pair and not on
    // either value alone.
    step.meas_scie = 1;
    EXPECT_EQ(CodeOf([&] { CheckFullAndCutJobStep(step); }), 0);
    step.meas_uv = 9;
    step.meas_scie = 2;
    EXPECT_EQ(CodeOf([&] { CheckFullAndCutJobStep(step); }), 0);
}

TEST_F(OnlineNerro3, FunctionCodesAndTheirNumbers) {
    Start(5);
    // A number no row yields, so the check after the two failed conversions shows that id is left
    // untouched.
    std::uint16_t id = 999;
    EXPECT_FALSE(nerro_->ConvertFunctionCodeToFuncId(1079, &id));
    EXPECT_FALSE(nerro_->ConvertFunctionCodeToFuncId(1206, &id));
    EXPECT_EQ(id, 999);
    // The numbers do not rise with the codes: 1311 gives 86 but 1216 gives 89. They have to come
    // from a table, not from arithmetic on the code.
    const std::pair<int, int> rows[] = {{1000, 0}, {1105, 70}, {1110, 77}, {1213, 82}, {1311, 86}, {1216, 89}};
    for (auto [code, number] : rows) {
        ASSERT_TRUE(nerro_->ConvertFunctionCodeToFuncId(code, &id)) << code;
        EXPECT_EQ(id, number) << code;
    }
    VeltoTargetPropertyAll target{};
    EXPECT_EQ(CodeOf([&] { nerro_->ConvertTargetTraceabilityAttrToSdk(1, &target); }), 0);
    EXPECT_EQ(target.traceability_attr, 1);
    EXPECT_EQ(CodeOf([&] { nerro_->ConvertTargetTraceabilityCalToSdk(2, &target); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    // Cut to one byte, 256 would become 0. The refusal shows that the whole number is checked.
    EXPECT_EQ(CodeOf([&] { nerro_->ConvertTargetTraceabilityCalToSdk(256, &target); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    VeltoSamplePropertyAll sample{};
    sample.traceability_cal = 1;
    std::int32_t code = -1;
    nerro_->ConvertSampleTraceabilityCalToInstrument(&sample, &code);
    EXPECT_EQ(code, 1);
}

}  // namespace
