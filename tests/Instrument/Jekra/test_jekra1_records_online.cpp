// JekraDevice targets, samples and tolerance tables against a scripted Jekra
// of protocol version 1 over loopback TCP (127.0.66.x): the commands of a
// whole target load and save in their order, a sample without job link, the
// instrument's "no record" answer to a target's tolerance table and a short
// default table reply.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Instrument/Halvo/HalvoFixtures.h"
#include "Instrument/Jekra/JekraDevice.h"
#include "support/ExceptionCode.h"

namespace {

using velto::test::CodeOf;
using velto::test::FakeInstrument;
using velto::test::Fields;

class OnlineJekraRecords : public velto::test::ScriptedHalvoTest<> {
protected:
    void Start(int id) {
        ASSERT_NO_FATAL_FAILURE(StartTcp(66, id));
        ScriptConnectAs("Jekra", 1);
        FakeInstrument& f = *fake_;
        // Target: 2030-01-02 03:04:05 "Blue", mode code 0, both components,
        // spectral input; warning level 40; spectra 10 and 20 (31 values);
        // factors 1.0; a tolerance table of zeros.
        Fields h;
        h.U8(30).U8(1).U8(2).U8(3).U8(4).U8(5).Text("Blue", 30);
        for (int i = 0; i < 5; ++i) h.U8(0);
        h.U8(0).U8(0).U8(0).U8(2).U8(0);
        for (int i = 0; i < 16; ++i) h.U8(0x41);
        h.U8(0).U8(0).U8(0);
        f.OnCommand("STVG", 2, h);
        f.OnCommand("STVG", 8, Fields().U16(40));
        Fields spectra;
        for (int i = 0; i < 31; ++i) spectra.F32(10.0f);
        for (int i = 0; i < 31; ++i) spectra.F32(20.0f);
        f.OnCommand("STVG", 100, spectra);
        Fields factors;
        for (int i = 0; i < 8; ++i) factors.F32(1.0f);
        f.OnCommand("STVG", 101, factors);
        f.OnCommand("STVG", 102, Fields().Zeros(378));
        for (int variant : {2, 8, 100, 101, 102}) f.OnCommand("STVS", variant, Fields());
        // Sample: 2032-03-04 05:06:07 "Tile", both components, related
        // target 9; spectra 20 and 30.
        Fields sample;
        sample.U8(32).U8(3).U8(4).U8(5).U8(6).U8(7).Text("Tile", 30);
        sample.U8(0).U8(0).U8(0).U8(2).U8(0);
        for (int i = 0; i < 16; ++i) sample.U8(0x30);
        sample.U8(0).U8(0).U16(9);
        f.OnCommand("VALG", 10, sample);
        Fields sampleSpectra;
        for (int i = 0; i < 31; ++i) sampleSpectra.F32(20.0f);
        for (int i = 0; i < 31; ++i) sampleSpectra.F32(30.0f);
        f.OnCommand("VALG", 100, sampleSpectra);
        for (int variant : {10, 12, 100}) f.OnCommand("VALS", variant, Fields());
        ASSERT_NO_FATAL_FAILURE(ConnectAs(jekra_));
    }
    std::shared_ptr<JekraDevice> jekra_;
};

TEST_F(OnlineJekraRecords, WholeTargetLoadAndSaveInTheirOrder) {
    Start(1);
    MarkSent();
    jekra_->LoadTargetInfo(5);
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"STVG_2", "STVG_8", "STVG_100", "STVG_101", "STVG_101",
                                                     "STVG_102", "STVG_102"}));
    VeltoTargetPropertyAll r{};
    jekra_->GetTargetPropertyAll(&r);
    EXPECT_EQ(r.warning_level, 40);
    EXPECT_EQ(r.meas_scie, 2);
    std::vector<double> ref2(39, -1.0);
    jekra_->GetTargetData(2, ref2.data());
    EXPECT_EQ(ref2[30], 20.0);
    EXPECT_EQ(ref2[31], 0.0) << "the values behind the instrument's 31 stay 0";

    MarkSent();
    jekra_->SaveTargetInfo(7);
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"STVS_2", "STVS_100", "STVS_8", "STVS_101", "STVS_101",
                                                     "STVS_102", "STVS_102"}));
    const auto sent = Sent();
    EXPECT_EQ(sent[1].second.size(), 2u + 2 * 31 * 4) << "STVS_100: TargetNo and 31 values a spectrum";
    EXPECT_EQ(sent[5].second.size(), 382u) << "STVS_102: TargetNo, DataType and the 63 items";
    EXPECT_EQ(sent[6].second[2], 1) << "the second table is data type 1";

    // A refused save sends nothing: a warning level the header cannot hold.
    r.warning = 64;
    EXPECT_EQ(CodeOf([&] { jekra_->SetTargetPropertyAll(&r); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    std::vector<double> high(39, 10.0);
    high[30] = 300.5;
    MarkSent();
    EXPECT_EQ(CodeOf([&] { jekra_->SetTargetData(1, high.data()); }), VELTO_ERROR_INVALID_ARGUMENT);
    high[30] = 300.0;
    high[38] = 900.0;  // beyond the instrument's 31 values: not checked, not sent
    jekra_->SetTargetData(1, high.data());
    jekra_->SaveTargetInfo(7);
    ASSERT_EQ(SentCodes().size(), 7u);
    EXPECT_EQ(Sent()[1].second.size(), 2u + 2 * 31 * 4) << "31 values a spectrum";
}

TEST_F(OnlineJekraRecords, SampleWithoutJobLinkSavesWithoutIt) {
    Start(2);
    fake_->OnCommand("VALG", 12, Error(0x100000));
    MarkSent();
    jekra_->LoadSampleInfo(5100);
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"VALG_10", "VALG_100", "VALG_12"}));
    VeltoSamplePropertyAll r{};
    jekra_->GetSamplePropertyAll(&r);
    EXPECT_EQ(r.step_num, -1);
    EXPECT_EQ(r.relation_target, 9);
    MarkSent();
    jekra_->SaveSampleInfo(4);
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"VALS_10", "VALS_100"}));
    EXPECT_EQ(Sent()[1].second.size(), 2u + 2 * 31 * 4);

    // Another error status is the load's failure.
    fake_->OnCommand("VALG", 12, Error(0x200));
    EXPECT_NE(CodeOf([&] { jekra_->LoadSampleInfo(3); }), 0);
}

TEST_F(OnlineJekraRecords, ToleranceTableAnswers) {
    Start(3);
    fake_->OnCommand("STVG", 102, Error(0x80000000));
    EXPECT_EQ(CodeOf([&] { jekra_->LoadTargetToleranceEx(5); }), VELTO_ERROR_NO_DATA);

    // A default table one byte short is asked for again, then given up.
    FakeInstrument::Reply shortTable{Fields().Zeros(377)};
    fake_->OnCommand("LMTG", 102, shortTable);
    MarkSent();
    EXPECT_EQ(CodeOf([&] { jekra_->LoadDefaultToleranceEx(); }), VELTO_ERROR_RECEIVE_DATA);
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"LMTG_102", "LMTG_102"}));
}

}  // namespace
