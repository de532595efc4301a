// A Rilko on the line (a scripted instrument over loopback TCP) running the
// UV adjustment: the refusals before anything is written, the coefficient
// commands in order with their index codes, the dates in UTC, the Ganz
// scalars with D 1.0, the stored condition read back, the clear and the
// wavelength-correction switch.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Engines/UvAdjust/UvTestSpectra.h"
#include "Instrument/Nerro/NerroFixtures.h"
#include "Instrument/CameraSupport/CameraSupportScripts.h"
#include "Instrument/Rilko/RilkoDevice.h"
#include "Instrument/Rilko/RilkoFixtures.h"
#include "Instrument/UvAdjust/test_uv_adjust_fake.h"
#include "support/ExceptionCode.h"
#include "support/ZoneScope.h"

namespace velto::test {
namespace {

class OnlineRilkoUv : public ScriptedNerroTest<::testing::Test, RilkoDevice> {
protected:
    // On 127.0.106.<host>: type 0, mode 0, area 0 (code 2), specular as
    // given, UV 9 (code 7); the coefficient commands and the adjustment
    // measurement answered; MSCG_100 gives the fluorescent sample of the
    // requested geometry (Ref1 UV included, Ref2 UV cut).
    void Start(int host, std::uint16_t specular = 2) {
        ASSERT_NO_FATAL_FAILURE(StartTcp(106, host));
        ScriptConnectAs("Rilko", 1);
        ASSERT_NO_FATAL_FAILURE(OpenLink());
        ConnectModelClass(link_, rilko_);  // the model class, without the camera support
        MarkSent();
        fake_->OnCommand("MCNG", 1, Fields().U16(0));
        fake_->OnCommand("MCNG", 4, Fields().U16(0));
        fake_->OnCommand("MCNG", 2, Fields().U16(2));
        fake_->OnCommand("MCNG", 3, Fields().U16(specular));
        Uv(7);
        fake_->OnCommand("COMG", 3, Fields().U16(0));
        for (int variant : {0, 1, 2, 3, 4}) fake_->OnCommand("FLOS", variant, Fields());
        fake_->OnCommand("MSCG", 100, [this](const FakeInstrument::Request&) -> FakeInstrument::Reply {
            Fields reply;
            for (double v : sample_.full) reply.F32(static_cast<float>(v));
            for (double v : sample_.cut) reply.F32(static_cast<float>(v));
            for (int i = 0; i < 39; ++i) reply.F32(0.0f);
            return reply.F32(90.0f);
        });
    }
    void Uv(std::uint16_t code) { fake_->OnCommand("MCNG", 19, Fields().U16(code)); }
    static VeltoUvAdjustCoef Record() {
        VeltoUvAdjustCoef r{};
        for (int i = 0; i < 39; ++i) {
            r.coef[i] = 1.5;
            r.corr[i] = -2.0;
        }
        for (int i = 0; i < 7; ++i) r.ganz[i] = 2.0 + i;
        r.date = {2024, 1, 15, 10, 0, 0};
        return r;
    }
    // The index codes and date of a FLOS_0 request: area, condition, mode,
    // then year .. second.
    static std::vector<int> Header(const Bytes& f) {
        std::vector<int> out{U16At(f, 0), U16At(f, 2), U16At(f, 4)};
        for (std::size_t i = 6; i < 12; ++i) out.push_back(f.at(i));
        return out;
    }
    std::shared_ptr<RilkoDevice> rilko_;
    uvtest::SamplePair sample_ = uvtest::Fluorescent({10.0});
};

TEST_F(OnlineRilkoUv, RefusalsComeBeforeAnythingIsWritten) {
    Start(1);
    const auto nothingWritten = [&] {
        for (const auto& code : SentCodes()) EXPECT_NE(code.rfind("FLOS", 0), 0u) << code;
    };
    MarkSent();
    EXPECT_EQ(CodeOf([&] { rilko_->PerformUvAdjust(5); }), VELTO_ERROR_UNSUPPORTED_VALUE) << "Ganz needs stored data";
    EXPECT_EQ(CodeOf([&] { rilko_->PerformUvAdjust(0); }), VELTO_ERROR_NO_DATA) << "no reference yet";
    const uvtest::Spectrum profile = uvtest::BlendUniform(sample_, 1.3);
    rilko_->SetEachProfileForUvAdjust(0, profile.data());
    rilko_->SetEachProfileForUvAdjust(1, profile.data());
    Uv(0);
    EXPECT_EQ(CodeOf([&] { rilko_->PerformUvAdjust(0); }), VELTO_ERROR_UNSUPPORTED_VALUE) << "UV 0 after the references";
    EXPECT_EQ(CodeOf([&] { rilko_->PerformUvAdjustUsingData(0); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    // UV 0 has no condition to clear (nor has 13, which only the "Each"
    // operations name: the instrument reports no such setting).
    EXPECT_EQ(CodeOf([&] { rilko_->ClearCoefForUvAdjust(); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    Uv(7);
    fake_->OnCommand("MCNG", 1, Fields().U16(1));
    EXPECT_EQ(CodeOf([&] { rilko_->PerformUvAdjust(0); }), VELTO_ERROR_CONDITION_CONFLICT) << "type 1";
    fake_->OnCommand("MCNG", 1, Fields().U16(0));
    VeltoUvAdjustCoef bad = Record();
    bad.coef[38] = 200.5;
    EXPECT_EQ(CodeOf([&] { rilko_->SetCoefForUvAdjust(0, 0, 0, &bad); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(CodeOf([&] { rilko_->SetCoefForUvAdjust(0, 2, 0, &bad); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_EQ(CodeOf([&] { rilko_->SetCoefForUvAdjust(0, 0, 6, &bad); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    nothingWritten();
}

TEST_F(OnlineRilkoUv, BothGeometriesOfAMeasuredAdjustment) {
    Start(2);
    FixedClock clock({2024, 3, 31, 23, 30, 5});
    const uvtest::Spectrum profile = uvtest::BlendUniform(sample_, 1.3);
    rilko_->SetEachProfileForUvAdjust(0, profile.data());
    rilko_->SetEachProfileForUvAdjust(1, profile.data());
    MarkSent();
    rilko_->PerformUvAdjust(0);
    std::vector<std::pair<std::string, Bytes>> written, measured;
    for (const auto& s : Sent()) {
        if (s.first.rfind("FLOS", 0) == 0) written.push_back(s);
        if (s.first == "MSCG_100") measured.push_back(s);
    }
    ASSERT_EQ(measured.size(), 2u);
    EXPECT_EQ(measured[0].second, (Bytes{0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(measured[1].second, (Bytes{0, 0, 1, 0, 0, 0}));
    ASSERT_EQ(written.size(), 4u);
    EXPECT_EQ(written[0].first, "FLOS_4");
    EXPECT_EQ(written[1].first, "FLOS_0");
    // Area 0 is code 2, UV 9 condition 0, the profile mode 0, the UTC date.
    EXPECT_EQ(Header(written[1].second), (std::vector<int>{2, 0, 0, 24, 3, 31, 23, 30, 5}));
    for (int g = 0; g < 2; ++g) {
        EXPECT_EQ(written[2 + g].first, "FLOS_1");
        EXPECT_EQ(U16At(written[2 + g].second, 4), g) << "DataType";
        const std::vector<double> coef = [&] {
            std::vector<double> out;
            for (std::size_t i = 0; i < 39; ++i) out.push_back(DoubleAt(written[2 + g].second, 6 + 8 * i));
            return out;
        }();
        for (double c : coef) {
            EXPECT_GE(c, 0.0);
            EXPECT_LE(c, 2.0) << "this line's ceiling";
        }
    }
}

TEST_F(OnlineRilkoUv, GanzFromStoredSamplesWritesDAsOne) {
    Start(3, 0);
    const uvtest::GanzReferences sci(5, 1.2, 0.5);
    VeltoUvAdjustGanz ganz{};
    std::memcpy(&ganz, &sci.set, sizeof ganz);
    rilko_->SetEachGanzForUvAdjust(0, &ganz);
    for (int i = 0; i < 4; ++i) rilko_->SetDataForUvAdjust(0, i, sci.samples[i].full.data(), sci.samples[i].cut.data());
    MarkSent();
    EXPECT_EQ(CodeOf([&] { rilko_->PerformUvAdjustUsingData(5); }), VELTO_ERROR_NO_DATA) << "the fifth sample";
    rilko_->SetDataForUvAdjust(0, 4, sci.samples[4].full.data(), sci.samples[4].cut.data());
    rilko_->PerformUvAdjustUsingData(5);
    std::vector<std::string> flos;
    Bytes scalars;
    for (const auto& s : Sent()) {
        if (s.first.rfind("FLOS", 0) == 0) flos.push_back(s.first);
        if (s.first == "FLOS_2") scalars = s.second;
    }
    EXPECT_EQ(flos, (std::vector<std::string>{"FLOS_0", "FLOS_1", "FLOS_2"}));
    ASSERT_EQ(scalars.size(), 6u + 8 * 8);
    EXPECT_EQ(U16At(scalars, 4), 0) << "geometry 0";
    EXPECT_EQ(DoubleAt(scalars, 6), 1.0) << "D";
}

TEST_F(OnlineRilkoUv, SetWritesOneGeometryInUtcAndLoadReadsTheCondition) {
    Start(4);
    ZoneScope zone("JST-9");
    VeltoUvAdjustCoef record = Record();
    record.date = {2024, 4, 1, 8, 30, 0};  // 2024-03-31 23:30:00 UTC
    Uv(4);                                 // UV 8: condition 2
    MarkSent();
    rilko_->SetCoefForUvAdjust(3, 1, 1, &record);
    const auto sent = Sent();
    std::vector<std::pair<std::string, Bytes>> written;
    for (const auto& s : sent)
        if (s.first.rfind("FLOS", 0) == 0) written.push_back(s);
    ASSERT_EQ(written.size(), 2u);
    // Area 3 is code 1; WI (1) is mode 2.
    EXPECT_EQ(Header(written[0].second), (std::vector<int>{1, 2, 2, 24, 3, 31, 23, 30, 0}));
    EXPECT_EQ(written[1].first, "FLOS_1");
    EXPECT_EQ(U16At(written[1].second, 4), 1) << "DataType 1 only";

    // A set stored with mode 2 loads as condition 1, the date in local time.
    Fields header = Fields().U16(2);
    for (std::uint8_t v : {24, 3, 31, 23, 30, 0}) header.U8(v);
    fake_->OnCommand("FLOG", 0, header);
    Fields arrays;
    for (int i = 0; i < 39; ++i) arrays.F64(1.5);
    for (int i = 0; i < 39; ++i) arrays.F64(-2.0);
    fake_->OnCommand("FLOG", 1, arrays);
    int cond = -1;
    VeltoUvAdjustCoef back{};
    MarkSent();
    rilko_->GetCoefForUvAdjust(3, 1, &cond, &back);
    EXPECT_EQ(cond, 1);
    EXPECT_EQ(back.date.day, 1);
    EXPECT_EQ(back.date.hour, 8);
    EXPECT_DOUBLE_EQ(back.coef[0], 1.5);
    EXPECT_DOUBLE_EQ(back.corr[38], -2.0);
    for (const auto& s : Sent()) EXPECT_NE(s.first, "FLOG_2") << "only the Ganz condition reads its scalars";
    EXPECT_EQ(CodeOf([&] { rilko_->GetEachCoefForUvAdjust(3, 1, 7, &cond, &back); }), VELTO_ERROR_UNSUPPORTED_VALUE);
}

TEST_F(OnlineRilkoUv, ClearNamesTheSetAndTheSwitchReadsZeroOrOne) {
    Start(5);
    Uv(10);  // UV 16: condition 3 when cleared
    MarkSent();
    rilko_->ClearCoefForUvAdjust();
    const auto sent = Sent();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.back(), (std::pair<std::string, Bytes>{"FLOS_3", {2, 0, 3, 0}}));

    fake_->OnCommand("WLCS", 0, Fields());
    rilko_->SetWavelengthCorrection(1);
    EXPECT_EQ(CodeOf([&] { rilko_->SetWavelengthCorrection(2); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    for (std::uint16_t reply : {0, 1, 2}) {
        fake_->OnCommand("WLCG", 0, Fields().U16(reply));
        int32_t enable = -1;
        const int code = CodeOf([&] { rilko_->GetWavelengthCorrection(&enable); });
        EXPECT_EQ(code, reply == 2 ? VELTO_ERROR_UNEXPECTED_VALUE : 0) << reply;
        if (code == 0) {
            EXPECT_EQ(enable, reply);
        }
    }
}

}  // namespace
}  // namespace velto::test
