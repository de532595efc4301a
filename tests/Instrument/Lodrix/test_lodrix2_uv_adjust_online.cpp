// LodrixDevice2 against a scripted Lodrix of protocol version 2 over
// loopback TCP: the UV adjustment's commands in order (no UV-setting read,
// the spectra of one measurement object sent twice), an all-zero UV-cut SCI
// spectrum by specular setting, the coefficient write and read with the
// instrument's UTC date, and no trace line for any of them.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Instrument/Dates/DeviceDate.h"
#include "Instrument/Lodrix/LodrixDevice2.h"
#include "Instrument/Lodrix/LodrixFixtures.h"
#include "Instrument/UvAdjust/test_uv_adjust_fake.h"
#include "support/LogCapture.h"
#include "support/ExceptionCode.h"

namespace {

using velto::test::FakeInstrument;
using velto::test::Fields;

using velto::test::CodeOf;

class OnlineLodrix2UvAdjust : public velto::test::ScriptedLodrixTest<LodrixDevice2> {
protected:
    // Measurement mode 1 (code 0), specular setting `specular`, area 0, on
    // 127.0.49.<id>.
    void Start(int id, std::uint16_t specular = 2) {
        ASSERT_NO_FATAL_FAILURE(StartLodrix(49, id, 2, 0));
        FakeInstrument& f = *fake_;
        f.OnCommand("MCNG", 3, Fields().U16(specular));
        f.OnCommand("MCNG", 2, Fields().U16(0));
        f.OnCommand("COMG", 3, Fields().U16(1));
        for (int variant : {0, 1, 2, 3, 4}) f.OnCommand("FLOS", variant, Fields());
        sample_.withGloss = false;
        f.OnCommand("MSCG", 100, sample_.Handler());
        ASSERT_NO_FATAL_FAILURE(ConnectLodrix());
    }
    void TearDown() override { DeviceClock::UseWallClock(); }
    // A whiteness the sample reaches with every coefficient at 1.4, for both geometries.
    void SetWhiteness() {
        const VeltoUvAdjustIndex wi{uvtest::ReferenceWhiteTint(uvtest::BlendUniform(sample_.sample, 1.4)).wi, 0.5};
        lodrix_->SetWiForUvAdjust(&wi);
    }

    velto::test::UvAdjustSample sample_;
};

TEST_F(OnlineLodrix2UvAdjust, WhitenessFromAMeasurementIsWrittenUntraced) {
    velto::test::LogCapture log;
    Start(20);
    SetWhiteness();
    DeviceClock::Fix(1710032400);  // 2024-03-10 01:00:00 UTC
    MarkSent();
    lodrix_->PerformUvAdjust(1);
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"MCNG_4", "MCNG_3", "MCNG_2", "FLOS_4", "COMG_3", "MSCG_100",
                                                     "MSCG_100", "FLOS_0", "FLOS_1", "FLOS_1"}));
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 10u);
    EXPECT_EQ(sent[3].second, (Bytes{1, 0}));
    EXPECT_EQ(sent[5].second, (Bytes{0, 0, 1, 0})) << "UV 0, trigger 1";
    EXPECT_EQ(sent[6].second, (Bytes{1, 0, 1, 0})) << "UV 1, trigger 1";
    EXPECT_EQ(sent[7].second, (Bytes{0, 0, 2, 0, 24, 3, 10, 1, 0, 0})) << "whiteness is FluCoefMode 2";
    for (int g = 0; g < 2; ++g) {
        EXPECT_EQ(velto::test::U16At(sent[8 + g].second, 2), g);
        for (double c : velto::test::FluCoefOf(sent[8 + g].second)) EXPECT_LE(c, 2.5);
    }
    // The device's own reads trace as they always do.
    EXPECT_FALSE(log.Lines("[MCNG_4]").empty());
    for (const char* code : {"[FLOS_", "[MSCG_100]"}) EXPECT_TRUE(log.Lines(code).empty()) << code;
}

TEST_F(OnlineLodrix2UvAdjust, AZeroUvCutSciSpectrumMattersOnlyWhenSciIsFitted) {
    Start(21);
    SetWhiteness();
    sample_.zeroCutSci = true;
    for (std::uint16_t specular : {0, 2, 1}) {
        SCOPED_TRACE(specular);
        fake_->OnCommand("MCNG", 3, Fields().U16(specular));
        MarkSent();
        const int code = CodeOf([&] { lodrix_->PerformUvAdjust(1); });
        if (specular == 1) {
            EXPECT_EQ(code, 0);
            EXPECT_EQ(SentCodes().back(), "FLOS_1");
        } else {
            EXPECT_EQ(code, VELTO_ERROR_NO_DATA);
            EXPECT_EQ(SentCodes().back(), "MSCG_100") << "nothing written";
        }
    }
    // Conditions 2 and 5 are refused before anything is sent.
    for (int cond : {2, 5}) {
        MarkSent();
        EXPECT_EQ(CodeOf([&] { lodrix_->PerformUvAdjust(cond); }), VELTO_ERROR_UNSUPPORTED_VALUE);
        EXPECT_EQ(SentCodes(), (std::vector<std::string>{}));
    }
}

TEST_F(OnlineLodrix2UvAdjust, CoefficientsGoOutWholeAndComeBackInUtc) {
    Start(22);
    VeltoUvAdjustCoef rec{};
    for (int i = 0; i < 39; ++i) rec.coef[i] = rec.corr[i] = 1.0;
    rec.date = {2024, 1, 15, 10, 0, 0};
    rec.coef[3] = 200.5;
    MarkSent();
    EXPECT_EQ(CodeOf([&] { lodrix_->SetCoefForUvAdjust(0, 1, 5, &rec); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_TRUE(Sent().empty());
    rec.coef[3] = 200.0;
    lodrix_->SetCoefForUvAdjust(0, 1, 5, &rec);
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"FLOS_0", "FLOS_1", "FLOS_2"}));

    fake_->OnCommand("FLOG", 0, Fields().U16(2).U8(24).U8(7).U8(15).U8(8).U8(30).U8(0));
    Fields arrays;
    for (int i = 0; i < 78; ++i) arrays.F64(0.25 * i);
    fake_->OnCommand("FLOG", 1, arrays);
    VeltoUvAdjustCoef out{};
    int cond = -1;
    MarkSent();
    lodrix_->GetCoefForUvAdjust(1, 0, &cond, &out);
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"FLOG_0", "FLOG_1"}));
    EXPECT_EQ(Sent()[0].second, (Bytes{1, 0}));
    EXPECT_EQ(cond, 1) << "FluCoefMode 2 is whiteness";
    EXPECT_EQ(out.date.year, 2024);
    EXPECT_EQ(out.date.hour, 8) << "UTC as stored";
    EXPECT_EQ(out.corr[38], 19.25);
}

}  // namespace
