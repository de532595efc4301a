// NerroDevice2 against a scripted Nerro of protocol version 2 over loopback
// TCP: the coefficient-set commands on the wire (order, key fields, the
// Ganz scalars with D 1.0), clearing the current area, a refused write that
// sends nothing, and the UV adjustment from a measurement and from stored
// spectra (the commands in order, the fitted coefficients, the refusals
// before the write).
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <ctime>
#include <functional>
#include <string>
#include <vector>

#include "Instrument/Nerro/NerroDevice2.h"
#include "Instrument/Dates/DeviceDate.h"
#include "Instrument/Nerro/NerroFixtures.h"
#include "Instrument/UvAdjust/test_uv_adjust_fake.h"
#include "support/ExceptionCode.h"
#include "support/ZoneScope.h"

namespace {

using velto::test::Fields;

using velto::test::CodeOf;
using velto::test::ZoneScope;

// Fixture for the coefficient commands. Start scripts the replies and connects, Record gives a
// valid coefficient set, and DoubleAt reads a value out of a sent payload.
class OnlineNerro2UvAdjust : public velto::test::ScriptedNerroTest<::testing::Test, NerroDevice2> {
protected:
    // On 127.0.49.<id>.
    void Start(int id) {
        // The fake must be listening and scripted before ConnectNerro, because the connect already
        // exchanges commands with it.
        ASSERT_NO_FATAL_FAILURE(StartTcp(49, id));
        ScriptNerroConnect(2);
        for (int variant : {0, 1, 2, 3}) fake_->OnCommand("FLOS", variant, Fields());
        // The current area is 1, which tells an area read from the instrument apart from a default
        // 0.
        fake_->OnCommand("MCNG", 2, Fields().U16(1));
        ASSERT_NO_FATAL_FAILURE(ConnectNerro());
    }
    // The scalars are 2.0 to 8.0, all different, so a test can tell from a value which place in
    // the payload it came from.
    static VeltoUvAdjustCoef Record() {
        VeltoUvAdjustCoef r{};
        for (int i = 0; i < 39; ++i) r.coef[i] = r.corr[i] = 1.0;
        for (int i = 0; i < 7; ++i) r.ganz[i] = 2.0 + i;
        r.date = {2024, 1, 15, 10, 0, 0};
        return r;
    }
    // Copies the eight bytes instead of casting the pointer, since a double may start at an
    // unaligned offset in the payload.
    static double DoubleAt(const Bytes& fields, std::size_t at) {
        double v = 0;
        std::memcpy(&v, fields.data() + at, 8);
        return v;
    }
};

TEST_F(OnlineNerro2UvAdjust, SetSendsHeaderArraysAndGanzScalars) {
    Start(1);
    const VeltoUvAdjustCoef rec = Record();
    // Forgets the traffic of the connect, so the checks below see just what the next call sends.
    MarkSent();
    // Area 1, geometry 0, condition 1 (whiteness). That takes a header and one block of arrays;
    // there are no scalars to send.
    nerro_->SetCoefForUvAdjust(1, 0, 1, &rec);
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"FLOS_0", "FLOS_1"}));
    ASSERT_EQ(Sent().size(), 2u);
    EXPECT_EQ(Sent()[0].second.at(0), 1) << "MeasCondArea";
    EXPECT_EQ(Sent()[0].second.at(2), 2) << "whiteness is FluCoefMode 2";
    EXPECT_EQ(Sent()[1].second.at(0), 1);
    EXPECT_EQ(Sent()[1].second.at(2), 0) << "geometry SCI";

    MarkSent();
    // Condition 5 adds FLOS_2 with the Ganz scalars, after the header and the arrays.
    nerro_->SetCoefForUvAdjust(0, 1, 5, &rec);
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"FLOS_0", "FLOS_1", "FLOS_2"}));
    const Bytes ganz = Sent().at(2).second;
    // Two 16-bit fields, then eight doubles: 4 + 64 bytes. D comes first at offset 4, ganz[0] =
    // 2.0 at 12 and ganz[6] = 8.0 at 4 + 7 * 8 = 60.
    ASSERT_EQ(ganz.size(), 4u + 64u);
    EXPECT_EQ(ganz.at(2), 1) << "geometry SCE";
    EXPECT_EQ(DoubleAt(ganz, 4), 1.0) << "D";
    EXPECT_EQ(DoubleAt(ganz, 12), 2.0) << "P";
    EXPECT_EQ(DoubleAt(ganz, 60), 8.0) << "DWS";
}

TEST_F(OnlineNerro2UvAdjust, RefusalsSendNothingAndClearTakesTheCurrentArea) {
    Start(2);
    VeltoUvAdjustCoef rec = Record();
    // One coefficient is out of range for condition 1. The second call passes the same record with
    // condition 2 and gets the other error, so the condition is checked before the coefficients.
    rec.coef[5] = 200.5;
    MarkSent();
    EXPECT_EQ(CodeOf([&] { nerro_->SetCoefForUvAdjust(0, 0, 1, &rec); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(CodeOf([&] { nerro_->SetCoefForUvAdjust(0, 0, 2, &rec); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    int cond = 0;
    EXPECT_EQ(CodeOf([&] { nerro_->GetCoefForUvAdjust(2, 0, &cond, &rec); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_TRUE(Sent().empty());

    // The clear takes no area argument: it asks the instrument, gets 1, and sends that area in
    // FLOS_3, low byte first.
    nerro_->ClearCoefForUvAdjust();
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"MCNG_2", "FLOS_3"}));
    EXPECT_EQ(Sent().back().second, (Bytes{1, 0}));
}

TEST_F(OnlineNerro2UvAdjust, ReadTakesTheUtcHeaderAndRefusesAnUnknownMode) {
    Start(3);
    // With the local zone set to UTC, a conversion to local time leaves the hour at 8, whatever
    // zone the host uses.
    const ZoneScope utc("UTC0");
    // Mode 1, then the date 2024-07-15 08:30:00 with the year as two digits.
    fake_->OnCommand("FLOG", 0, Fields().U16(1).U8(24).U8(7).U8(15).U8(8).U8(30).U8(0));
    Fields arrays;
    // The 39 coefficients come first, then the 39 corrections. Entry 38 is 38 * 0.5 = 19.0 and
    // entry 39, the first correction, is 19.5.
    for (int i = 0; i < 78; ++i) arrays.F64(i * 0.5);
    fake_->OnCommand("FLOG", 1, arrays);
    VeltoUvAdjustCoef out{};
    // A mark in the output: a set that isn't Ganz has no scalars, and the read must leave this
    // place alone.
    out.ganz[0] = -3.0;
    int cond = -1;
    nerro_->GetCoefForUvAdjust(0, 0, &cond, &out);
    EXPECT_EQ(cond, 2) << "FluCoefMode 1 is tint";
    EXPECT_EQ(out.date.year, 2024);
    EXPECT_EQ(out.date.hour, 8);
    EXPECT_EQ(out.coef[38], 19.0);
    EXPECT_EQ(out.corr[0], 19.5);
    EXPECT_EQ(out.ganz[0], -3.0);

    fake_->OnCommand("FLOG", 0, Fields().U16(6).U8(24).U8(7).U8(15).U8(8).U8(30).U8(0));
    EXPECT_EQ(CodeOf([&] { nerro_->GetCoefForUvAdjust(0, 0, &cond, &out); }), VELTO_ERROR_UNSUPPORTED_VALUE);
}

// ------------------------------------------------------------ adjustment
class OnlineNerro2Adjust : public OnlineNerro2UvAdjust {
protected:
    // Measurement mode 0, specular setting `specular`, UV 0, area 1, trigger 0.
    void StartAdjust(int id, std::uint16_t specular = 2) {
        // Runs first because it creates the fake and connects; the replies for the adjustment are
        // added afterwards.
        ASSERT_NO_FATAL_FAILURE(Start(id));
        fake_->OnCommand("MCNG", 4, Fields().U16(0));
        fake_->OnCommand("MCNG", 3, Fields().U16(specular));
        fake_->OnCommand("MCNG", 19, Fields().U16(0));
        fake_->OnCommand("COMG", 3, Fields().U16(0));
        fake_->OnCommand("FLOS", 4, Fields());
        // The handler answers from sample_, so a test can change the sample between two
        // adjustments without scripting the reply again.
        fake_->OnCommand("MSCG", 100, sample_.Handler());
        MarkSent();
    }
    // The clock is shared by the whole process, so it goes back to the wall clock even after a
    // failed test; otherwise later tests would run at the fixed time.
    void TearDown() override {
        DeviceClock::UseWallClock();
        OnlineNerro2UvAdjust::TearDown();
    }
    // A profile the sample reaches with every coefficient at `level`.
    void SetProfile(double level) {
        // Blending the sample itself at one level gives a goal that is sure to be reachable. It is
        // kept in goal_ for comparison with the fitted result.
        goal_ = uvtest::BlendUniform(sample_.sample, level);
        nerro_->SetProfileForUvAdjust(goal_.data());
    }

    velto::test::UvAdjustSample sample_;
    uvtest::Spectrum goal_{};
};

TEST_F(OnlineNerro2Adjust, MeasuresFitsBothGeometriesAndWritesTheSet) {
    StartAdjust(10);
    SetProfile(1.4);
    DeviceClock::Fix(1710032400);  // 2024-03-10 01:00:00 UTC
    // The settings are read first (mode, specular, UV, area), then FLOS_4 and the trigger state,
    // then two measurements, and the writes come last. Any refusal up to the fit therefore leaves
    // the stored coefficients as they were.
    nerro_->PerformUvAdjust(0);
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"MCNG_4", "MCNG_3", "MCNG_19", "MCNG_2", "FLOS_4", "COMG_3",
                                                     "MSCG_100", "MSCG_100", "FLOS_0", "FLOS_1", "FLOS_1"}));
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 11u);
    EXPECT_EQ(sent[4].second, (Bytes{1, 0})) << "FLOS_4 always sends 1";
    EXPECT_EQ(sent[6].second.at(0), 0) << "UV included first";
    EXPECT_EQ(sent[7].second.at(0), 1) << "then UV cut";
    // FLOS_0: area 1, the profile's mode 0, the UTC date of the clock.
    EXPECT_EQ(sent[8].second, (Bytes{1, 0, 0, 0, 24, 3, 10, 1, 0, 0}));
    // With specular setting 2 both geometries are fitted, and their arrays follow the header as
    // commands 9 and 10.
    for (int g = 0; g < 2; ++g) {
        const Bytes& arrays = sent[9 + g].second;
        // Area and geometry take 4 bytes, then two arrays of 39 doubles follow, 628 bytes in all.
        // The corrections start at 4 + 39 * 8 = 316.
        ASSERT_EQ(arrays.size(), 4u + 2 * 39 * 8);
        EXPECT_EQ(velto::test::U16At(arrays, 0), 1) << "area";
        EXPECT_EQ(velto::test::U16At(arrays, 2), g) << "SCI first";
        const std::vector<double> coef = velto::test::FluCoefOf(arrays);
        std::vector<double> corr;
        for (std::size_t i = 0; i < 39; ++i) corr.push_back(velto::test::DoubleAt(arrays, 4 + 39 * 8 + 8 * i));
        // The sent numbers are applied to the sample again and the result is compared with the
        // goal. This checks what the fit achieves, without tying the test to particular
        // coefficients.
        const uvtest::Spectrum blended = uvtest::Blend(sample_.sample, coef.data(), corr.data());
        for (int j = 0; j < 39; ++j) {
            EXPECT_LE(coef[j], 2.5) << j;
            EXPECT_NEAR(blended[j], goal_[j], 0.05) << j;
        }
    }
    // The measurement became sample 0 of area 1.
    double full[39], cut[39];
    nerro_->GetDataForUvAdjust(1, 0, full, cut);
    EXPECT_FLOAT_EQ(full[8], static_cast<float>(sample_.sample.full[8]));
    EXPECT_FLOAT_EQ(cut[8], static_cast<float>(sample_.sample.cut[8]));
}

TEST_F(OnlineNerro2Adjust, ChecksComeBeforeTheMeasurementAndTheWrite) {
    StartAdjust(11);
    const uvtest::Spectrum profile = uvtest::BlendUniform(sample_.sample, 1.4);
    // Conditions 2 and 5 before anything is sent; the measurement modes 2
    // and 3 after the mode only.
    for (int cond : {2, 5, -1}) {
        MarkSent();
        EXPECT_EQ(CodeOf([&] { nerro_->PerformUvAdjust(cond); }), VELTO_ERROR_UNSUPPORTED_VALUE) << cond;
        EXPECT_EQ(SentCodes(), (std::vector<std::string>{})) << cond;
    }
    // Just the SCI reference is set, which the specular check further down relies on. The
    // measurement mode is refused before that gap is noticed.
    nerro_->SetEachProfileForUvAdjust(0, profile.data());
    for (std::uint16_t mode : {2, 3}) {
        fake_->OnCommand("MCNG", 4, Fields().U16(mode));
        MarkSent();
        EXPECT_EQ(CodeOf([&] { nerro_->PerformUvAdjust(0); }), VELTO_ERROR_UNSUPPORTED_VALUE) << mode;
        EXPECT_EQ(SentCodes(), (std::vector<std::string>{"MCNG_4"})) << mode;
    }
    fake_->OnCommand("MCNG", 4, Fields().U16(0));

    // Specular 2 with the SCE reference missing: nothing measured.
    MarkSent();
    // The specular setting has to be read before the device can know that SCE is needed too, so
    // two commands go out before the refusal.
    EXPECT_EQ(CodeOf([&] { nerro_->PerformUvAdjust(0); }), VELTO_ERROR_NO_DATA);
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"MCNG_4", "MCNG_3"}));

    // An all-zero UV-cut SCI spectrum: measured, nothing written, the
    // engine's SCI data untouched.
    nerro_->SetEachProfileForUvAdjust(1, profile.data());
    // Both references are now present, so what fails next is the measured data.
    sample_.zeroCutSci = true;
    MarkSent();
    EXPECT_EQ(CodeOf([&] { nerro_->PerformUvAdjust(0); }), VELTO_ERROR_NO_DATA);
    // A measurement as the last command proves that no FLOS write followed it.
    EXPECT_EQ(SentCodes().back(), "MSCG_100");
    double full[39], cut[39];
    EXPECT_EQ(CodeOf([&] { nerro_->GetDataForUvAdjust(0, 0, full, cut); }), VELTO_ERROR_NO_DATA);

    // A sample without fluorescence is too weak to adjust (engine 172).
    sample_.zeroCutSci = false;
    // With the UV-included spectrum equal to the UV-cut one there is no difference to fit. The
    // zero flag is cleared first, or the missing-data refusal would come before this one.
    sample_.sample.full = sample_.sample.cut;
    MarkSent();
    EXPECT_EQ(CodeOf([&] { nerro_->PerformUvAdjust(0); }), VELTO_ERROR_UV_ADJUST_SMALL_DIFFERENCE);
    EXPECT_EQ(SentCodes().back(), "MSCG_100") << "no coefficient written";
}

TEST_F(OnlineNerro2Adjust, SpecularSettingSelectsTheGeometry) {
    StartAdjust(12);
    for (std::uint16_t specular : {0, 1}) {
        SCOPED_TRACE(specular);
        fake_->OnCommand("MCNG", 3, Fields().U16(specular));
        // Only the selected geometry needs a reference and a signal.
        nerro_->ClearUvAdjustInfo();
        // The reference is set after the clear and for one geometry, so nothing from the earlier
        // pass can stand in for the other.
        const uvtest::Spectrum profile = uvtest::BlendUniform(sample_.sample, 1.2);
        nerro_->SetEachProfileForUvAdjust(specular, profile.data());
        // When SCE is selected, the SCI cut spectrum is made all zero; the adjustment must still
        // succeed, as that geometry isn't used.
        sample_.zeroCutSci = specular == 1;
        MarkSent();
        nerro_->PerformUvAdjust(0);
        const auto sent = Sent();
        // One fewer than the eleven commands for both geometries, since a single FLOS_1 is sent.
        ASSERT_EQ(sent.size(), 10u);
        EXPECT_EQ(sent[8].first, "FLOS_0");
        EXPECT_EQ(sent[9].first, "FLOS_1");
        EXPECT_EQ(velto::test::U16At(sent[9].second, 2), specular);
    }
}

TEST_F(OnlineNerro2Adjust, GanzFromStoredSpectraWritesTheScalars) {
    StartAdjust(14);
    // Different sample counts, five and four, show that each geometry is fitted with its own set.
    const uvtest::GanzReferences sci(5, 1.2, 0.5), sce(4, 0.8, 0.0);
    const uvtest::GanzReferences* sets[2] = {&sci, &sce};
    for (int g = 0; g < 2; ++g) {
        VeltoUvAdjustGanz ganz{};
        // The reference set has a type of its own, so its bytes are copied; the layout must match
        // VeltoUvAdjustGanz.
        std::memcpy(&ganz, &sets[g]->set, sizeof ganz);
        nerro_->SetEachGanzForUvAdjust(g, &ganz);
        // Samples are stored by index from 0 up to the geometry's count, and the fit needs all of
        // them.
        for (int i = 0; i < sets[g]->count; ++i)
            nerro_->SetDataForUvAdjust(g, i, sets[g]->samples[i].full.data(), sets[g]->samples[i].cut.data());
    }
    // The stored spectra belong to area 1: with area 0 they are missing.
    fake_->OnCommand("MCNG", 2, Fields().U16(0));
    MarkSent();
    // The refusal can come only after the area is known, so both setting reads are sent and no
    // write is.
    EXPECT_EQ(CodeOf([&] { nerro_->PerformUvAdjustUsingData(5); }), VELTO_ERROR_NO_DATA);
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"MCNG_3", "MCNG_2"}));

    fake_->OnCommand("MCNG", 2, Fields().U16(1));
    MarkSent();
    nerro_->PerformUvAdjustUsingData(5);
    // Stored spectra need no measurement, so FLOS_4, the trigger read and MSCG_100 are absent. The
    // arrays of both geometries go out before the scalars of either.
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"MCNG_3", "MCNG_2", "FLOS_0", "FLOS_1", "FLOS_1", "FLOS_2",
                                                     "FLOS_2"}));
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 7u);
    EXPECT_EQ(velto::test::U16At(sent[2].second, 2), 5) << "Ganz is mode 5";
    for (int g = 0; g < 2; ++g) {
        // The scalars are commands 5 and 6, in geometry order.
        const Bytes& scalars = sent[5 + g].second;
        ASSERT_EQ(scalars.size(), 4u + 8 * 8);
        EXPECT_EQ(velto::test::U16At(scalars, 2), g);
        EXPECT_EQ(velto::test::DoubleAt(scalars, 4), 1.0) << "D";
        // DWS is the eighth double, at offset 60. It is a fitted value, so it is held within 10 of
        // the reference, while D is exactly 1.0.
        EXPECT_NEAR(velto::test::DoubleAt(scalars, 4 + 7 * 8), uvtest::GanzReferences::kDwds, 10.0) << "DWS";
    }

    // Five samples for both geometries, the SCE set's fifth spectra missing:
    // nothing written.
    nerro_->ClearUvAdjustInfo();
    VeltoUvAdjustGanz five{};
    std::memcpy(&five, &sci.set, sizeof five);
    // One call gives the same five-sample set to both geometries.
    nerro_->SetGanzForUvAdjust(&five);
    // The inner bound 5 - g stores five samples for SCI but four for SCE.
    for (int g = 0; g < 2; ++g)
        for (int i = 0; i < 5 - g; ++i)
            nerro_->SetDataForUvAdjust(g, i, sci.samples[i].full.data(), sci.samples[i].cut.data());
    MarkSent();
    EXPECT_EQ(CodeOf([&] { nerro_->PerformUvAdjustUsingData(5); }), VELTO_ERROR_NO_DATA) << "SCE's fifth sample";
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"MCNG_3", "MCNG_2"}));
    // Tint alone is refused before anything is sent.
    MarkSent();
    // Conditions 2 and 6 are refused from the argument alone, so not even the specular setting is
    // read.
    EXPECT_EQ(CodeOf([&] { nerro_->PerformUvAdjustUsingData(2); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_EQ(CodeOf([&] { nerro_->PerformUvAdjustUsingData(6); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_TRUE(Sent().empty());
}

}  // namespace
