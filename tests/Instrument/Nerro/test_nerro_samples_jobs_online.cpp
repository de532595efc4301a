// NerroDevice samples and jobs against a scripted Nerro over loopback TCP:
// the job-link status of a sample measured outside any job, what a save of
// such a sample sends, other instrument errors on the job-link read, and a
// job image sent row by row up to a failing row.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Instrument/Nerro/NerroFixtures.h"
#include "support/ExceptionCode.h"

namespace {

using velto::test::FakeInstrument;
using velto::test::Fields;

using velto::test::CodeOf;

class OnlineNerroRecords : public velto::test::ScriptedNerroTest<> {
protected:
    // On 127.0.44.<id>: this file's own net.
    void Start(int id) {
        ASSERT_NO_FATAL_FAILURE(StartTcp(44, id));
        ScriptNerroConnect();
        FakeInstrument& f = *fake_;
        // Sample: 2032-03-04 05:06:07 "Tile", mode 0, area 1, geometry 2,
        // UV 0, warning bits 0x41 (bits above 5 dropped), diagnosis 3,
        // related target 9.
        Fields header;
        header.U8(32).U8(3).U8(4).U8(5).U8(6).U8(7).Text("Tile", 30);
        header.U8(0).U8(0).U8(1).U8(2).U8(0);
        for (int i = 0; i < 16; ++i) header.U8(static_cast<std::uint8_t>(0x30 + i));
        header.U8(0x41).U8(3).U16(9);
        f.OnCommand("VALG", 10, header);
        Fields data;
        for (int i = 0; i < 39; ++i) data.F32(10.0f + static_cast<float>(i));
        for (int i = 0; i < 39; ++i) data.F32(50.0f);
        data.F32(77.0f);
        f.OnCommand("VALG", 100, data);
        for (int variant : {10, 12, 100}) f.OnCommand("VALS", variant, Fields());
        ASSERT_NO_FATAL_FAILURE(ConnectNerro());
    }
};

TEST_F(OnlineNerroRecords, ASampleWithoutJobLinkLoadsUnlinkedAndSavesWithoutIt) {
    Start(1);
    fake_->OnCommand("VALG", 12, Error(0x100000));
    nerro_->LoadSampleInfo(8);
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"VALG_10", "VALG_100", "VALG_12"}));
    VeltoSamplePropertyAll r{};
    nerro_->GetSamplePropertyAll(&r);
    EXPECT_EQ(r.step_num, -1);
    EXPECT_EQ(r.job_name[0], 0);
    EXPECT_EQ(r.date[0], 2032);
    EXPECT_EQ(r.date[5], 7);
    EXPECT_STREQ(r.name, "Tile");
    EXPECT_EQ(r.meas_area, 1);
    EXPECT_EQ(r.meas_scie, 2);
    EXPECT_EQ(r.warning, 0x01);
    EXPECT_EQ(r.diagnosis, 3);
    EXPECT_EQ(r.relation_target, 9);
    EXPECT_EQ(r.uuid[15], 0x3F);
    std::vector<double> spectrum(39, 0.0);
    nerro_->GetSampleData(1, spectrum.data());
    EXPECT_EQ(spectrum[38], 48.0);
    nerro_->GetSampleData(0, spectrum.data());
    EXPECT_EQ(spectrum[0], 77.0);

    MarkSent();
    nerro_->SaveSampleInfo(8);
    const auto sent = Sent();
    ASSERT_EQ(SentCodes(), (std::vector<std::string>{"VALS_10", "VALS_100"}));
    // The header goes back with the placeholder identifier (none given).
    const Bytes& h = sent[0].second;
    ASSERT_GE(h.size(), 2u + 6 + 30 + 5 + 16);
    EXPECT_EQ(std::string(h.begin() + 43, h.begin() + 59), "uuid            ");
    EXPECT_EQ(std::string(h.begin() + 8, h.begin() + 12), "Tile");
}

TEST_F(OnlineNerroRecords, OtherJobLinkErrorsKeepTheirCodeAndTheCache) {
    Start(2);
    FakeInstrument::Reply link{Fields().Text("JobA", 20).U16(4).Zeros(16)};
    fake_->OnCommand("VALG", 12, link);
    nerro_->LoadSampleInfo(3);
    VeltoSamplePropertyAll before{};
    nerro_->GetSamplePropertyAll(&before);
    EXPECT_EQ(before.step_num, 4);
    EXPECT_STREQ(before.job_name, "JobA");

    // The no-link number under another status, and another ER2 number.
    for (std::uint32_t number : {0x200000u, 0x80000000u}) {
        fake_->OnCommand("VALG", 12, Error(number));
        const int code = CodeOf([&] { nerro_->LoadSampleInfo(5); });
        EXPECT_NE(code, 0) << number;
        EXPECT_NE(code, VELTO_ERROR_NO_DATA) << number;
        VeltoSamplePropertyAll after{};
        nerro_->GetSamplePropertyAll(&after);
        EXPECT_EQ(std::memcmp(&after, &before, sizeof after), 0) << number;
    }
    FakeInstrument::Reply warningStatus;
    warningStatus.status = "ER1 ";
    warningStatus.statusNumber = 0x100000;
    fake_->OnCommand("VALG", 12, warningStatus);
    EXPECT_NE(CodeOf([&] { nerro_->LoadSampleInfo(5); }), 0);
}

TEST_F(OnlineNerroRecords, AJobImageGoesRowByRowUntilARowFails) {
    Start(3);
    auto image = std::make_unique<VeltoJobImage>();
    std::memset(image.get(), 0, sizeof *image);
    image->width = 240;
    image->height = 128;
    std::strcpy(image->name, "Pic");
    for (int i = 0; i < 240 * 128; ++i) image->data[i] = i / 240;  // each pixel its row
    fake_->OnCommand("JOBS", 4, Fields());
    nerro_->SetJobImage(2, 7, image.get());
    auto sent = Sent();
    ASSERT_EQ(sent.size(), 128u);
    for (std::size_t row = 0; row < sent.size(); ++row) {
        ASSERT_EQ(sent[row].first, "JOBS_4");
        const Bytes& b = sent[row].second;
        ASSERT_EQ(b.size(), 6u + 20 + 480);
        EXPECT_EQ(b[0], 2);
        EXPECT_EQ(b[2], 7);
        EXPECT_EQ(b[4], row) << "rows in order";
        EXPECT_EQ(std::string(b.begin() + 6, b.begin() + 9), "Pic");
        EXPECT_EQ(b[26], row);  // the first pixel of the row
    }

    MarkSent();
    int count = 0;
    fake_->OnCommand("JOBS", 4, [&count](const FakeInstrument::Request&) {
        return count++ == 5 ? Error(0x1) : FakeInstrument::Reply{Fields()};
    });
    const int code = CodeOf([&] { nerro_->SetJobImage(2, 7, image.get()); });
    EXPECT_NE(code, 0);
    sent = Sent();
    ASSERT_EQ(sent.size(), 6u);  // rows 0 to 4 written, row 5 refused, nothing after
    EXPECT_EQ(sent[5].second[4], 5);
}

}  // namespace
