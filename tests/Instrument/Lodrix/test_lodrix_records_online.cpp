// LodrixDevice and LodrixDevice2 samples and targets against a scripted
// Lodrix over loopback TCP: the three sample reads and the instrument's
// no-job-link answer, the commands a following save sends, an empty target
// slot, missing factors, the colour records a save sends and the traces of
// the two versions.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Instrument/Lodrix/LodrixDevice2.h"
#include "Instrument/Lodrix/LodrixFixtures.h"
#include "support/LogCapture.h"
#include "support/ExceptionCode.h"
#include "support/ParamNames.h"

namespace {

using velto::test::FakeInstrument;
using velto::test::Fields;

using velto::test::CodeOf;

class OnlineLodrixRecords : public velto::test::ScriptedLodrixTest<LodrixDevice, ::testing::TestWithParam<int>> {
protected:
    // A Lodrix of the parameter's protocol version on 127.0.58.<id>.
    void Start(int id) {
        const auto version = static_cast<std::uint16_t>(GetParam());
        ASSERT_NO_FATAL_FAILURE(StartLodrix(58, id, version, 0));
        FakeInstrument& f = *fake_;
        f.OnCommand("MCNS", 19, Fields());
        // Sample: 2032-03-04 05:06:07 "Tile", mode code 0, geometry 2 (both
        // components), UV 0, related target 9; spectra 20 and 30.
        Fields header;
        header.U8(32).U8(3).U8(4).U8(5).U8(6).U8(7).Text("Tile", 30);
        header.U8(0).U8(0).U8(0).U8(2).U8(0);
        for (int i = 0; i < 16; ++i) header.U8(static_cast<std::uint8_t>(0x30 + i));
        header.U8(0).U8(0).U16(9);
        f.OnCommand("VALG", 10, header);
        Fields spectra;
        for (int i = 0; i < 39; ++i) spectra.F32(20.0f);
        for (int i = 0; i < 39; ++i) spectra.F32(30.0f);
        f.OnCommand("VALG", 100, spectra);
        for (int variant : {10, 12, 100}) f.OnCommand("VALS", variant, Fields());
        for (int variant : {2, 4, 8, 100}) f.OnCommand("STVS", variant, Fields());
        f.OnCommand("STVG", 8, Fields().U16(40));
        ASSERT_NO_FATAL_FAILURE(ConnectLodrix());
    }
    // A target header reply: 2030-01-02 03:04:05 "Blue", mode code 0, the
    // geometry and input attribute given.
    void SetTargetHeader(std::uint8_t geometry, std::uint8_t inputAttr) {
        Fields h;
        h.U8(30).U8(1).U8(2).U8(3).U8(4).U8(5).Text("Blue", 30);
        for (int i = 0; i < 5; ++i) h.U8(0);
        h.U8(0).U8(0).U8(0).U8(geometry).U8(0);
        for (int i = 0; i < 16; ++i) h.U8(0x41);
        h.U8(0).U8(0).U8(inputAttr);
        fake_->OnCommand("STVG", 2, h);
    }
};

TEST_P(OnlineLodrixRecords, SampleWithoutJobLinkLoadsAndSavesWithoutIt) {
    {
        Start(GetParam());
        fake_->OnCommand("VALG", 12, Error(0x100000));
        MarkSent();
        lodrix_->LoadSampleInfo(5100);
        EXPECT_EQ(SentCodes(), (std::vector<std::string>{"VALG_10", "VALG_100", "VALG_12"}));
        VeltoSamplePropertyAll r{};
        lodrix_->GetSamplePropertyAll(&r);
        EXPECT_EQ(r.step_num, -1);
        EXPECT_EQ(r.meas_mode, 1);
        EXPECT_EQ(r.meas_scie, 2);
        EXPECT_EQ(r.relation_target, 9);
        std::vector<double> ref2(39);
        lodrix_->GetSampleData(2, ref2.data());
        EXPECT_EQ(ref2[38], 30.0);

        MarkSent();
        lodrix_->SaveSampleInfo(4);
        EXPECT_EQ(SentCodes(), (std::vector<std::string>{"VALS_10", "VALS_100"}));

        // Another error is the load's failure: the cache keeps sample 5100.
        fake_->OnCommand("VALG", 12, Error(0x200));
        EXPECT_NE(CodeOf([&] { lodrix_->LoadSampleInfo(3); }), 0);
        VeltoSamplePropertyAll kept{};
        lodrix_->GetSamplePropertyAll(&kept);
        EXPECT_EQ(std::memcmp(&kept, &r, sizeof r), 0);
    }
}

TEST_P(OnlineLodrixRecords, EmptyTargetSlotAndMissingFactors) {
    Start(2 + GetParam());
    fake_->OnCommand("STVG", 2, Fields().Zeros(65));
    MarkSent();
    EXPECT_EQ(CodeOf([&] { lodrix_->LoadTargetHeader(5); }), VELTO_ERROR_NO_DATA);
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"STVG_2", "STVG_8"}));
    fake_->OnCommand("STVG", 101, Error(0x80000000));
    EXPECT_EQ(CodeOf([&] { lodrix_->LoadTargetParametricEx(5); }), VELTO_ERROR_NO_DATA);
}

TEST_P(OnlineLodrixRecords, ColourTargetSavesOneRecordPerComponent) {
    Start(4 + GetParam());
    VeltoTargetPropertyAll t{};
    const int date[6] = {2030, 1, 2, 3, 4, 5};
    std::memcpy(t.date, date, sizeof date);
    t.meas_mode = 1;
    t.meas_scie = 1;
    std::strcpy(t.name, "Red");
    lodrix_->SetTargetPropertyAll(&t);
    const std::vector<double> v(39, 5.0);
    VeltoColorCond first{0, 1, 0};
    VeltoColorCond second{1, 0, 0};
    const auto setColour = [&](int type) {
        lodrix_->SetTargetDataColor(type, 0, &first, v.data());
        lodrix_->SetTargetDataColor(type, 1, &second, v.data());
    };
    setColour(2);
    const auto dataTypes = [this] {
        std::vector<int> out;
        for (const auto& [code, payload] : Sent())
            if (code == "STVS_4") out.push_back(payload[2]);  // after TargetNo
        return out;
    };
    MarkSent();
    lodrix_->SaveTargetHeader(5);
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"STVS_2", "STVS_4", "STVS_8"}));
    EXPECT_EQ(dataTypes(), (std::vector<int>{1}));
    // STVS_4: TargetNo, DataType, Obs1, Ill1 (1 travels as 0), Obs2, Ill2,
    // six floats: 28 bytes.
    EXPECT_EQ(Sent()[1].second.size(), 2u + 2 + 8 + 24);

    t.meas_scie = 2;
    t.data_attr = 1;
    lodrix_->SetTargetPropertyAll(&t);
    setColour(1);
    MarkSent();
    lodrix_->SaveTargetHeader(5);
    EXPECT_EQ(dataTypes(), (std::vector<int>{0, 1}));
}

TEST_P(OnlineLodrixRecords, VersionOneTracesTheWarningLevelVersionTwoNothing) {
    {
        const int version = GetParam();
        velto::test::LogCapture log(LOG_INFO);
        Start(6 + version);
        SetTargetHeader(0, 0);
        Fields spectra;
        for (int i = 0; i < 78; ++i) spectra.F32(10.0f);
        fake_->OnCommand("STVG", 100, spectra);
        lodrix_->LoadTargetHeader(5);
        VeltoTargetPropertyAll r{};
        lodrix_->GetTargetPropertyAll(&r);
        EXPECT_EQ(r.warning_level, 40);
        EXPECT_EQ(r.meas_mode, 1);
        EXPECT_EQ(log.Has("[STVG_8] <TargetNo=5"), version == 1);
        EXPECT_EQ(log.Lines("[STVG_2]").empty(), version == 2);
    }
}

INSTANTIATE_TEST_SUITE_P(Versions, OnlineLodrixRecords, ::testing::Values(1, 2), velto::test::CaseName{"Version"});

}  // namespace
