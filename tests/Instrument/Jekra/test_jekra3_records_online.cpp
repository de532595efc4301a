// JekraDevice3 against a scripted Jekra over loopback TCP (127.0.70.x): the
// commands and bytes the header, data, sample, custom-index and job-step
// transfers put on the wire, their order, and the replies the device
// refuses.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Instrument/Halvo/HalvoFixtures.h"
#include "Instrument/Jekra/JekraDevice3.h"
#include "support/ExceptionCode.h"
#include "support/LogCapture.h"

namespace {

using velto::test::CodeOf;
using velto::test::Fields;
using Bytes = std::vector<std::uint8_t>;

// Connects a version 3 device to the scripted fake and keeps it in jekra_. A test calls Start
// first, fills the device through its setters, then uses MarkSent and Sent to look at one transfer
// without the connection traffic before it.
class OnlineJekra3Records : public velto::test::ScriptedHalvoTest<> {
protected:
    // A Jekra of protocol version 3 on 127.0.70.<id>.
    void Start(int id) {
        // A fatal assertion inside a helper leaves just that helper. The macro makes Start return
        // as well, so ConnectAs is not tried against a fake that did not come up.
        ASSERT_NO_FATAL_FAILURE(StartTcp(70, id));
        ScriptConnectAs("Jekra", 3);
        ASSERT_NO_FATAL_FAILURE(ConnectAs(jekra_));
        // Gives these save commands an empty reply, whichever variants a test provokes. The load
        // commands get their replies in the tests themselves, because there the fields matter.
        for (const char* code : {"STVS", "VALS", "CDPS", "JOBS"})
            for (int variant : {2, 3, 4, 5, 8, 10, 12, 15, 80, 100}) fake_->OnCommand(code, variant, Fields());
    }
    static VeltoTargetPropertyAll Target(int scie, int attr) {
        VeltoTargetPropertyAll t{};
        const int date[6] = {2030, 1, 2, 3, 4, 5};
        std::memcpy(t.date, date, sizeof date);
        t.meas_mode = 1;
        t.meas_scie = scie;
        t.data_attr = attr;
        t.warning_level = 7;
        t.traceability_cal = 1;
        t.traceability_gcal_table = 3;
        t.traceability_uvcal_table = 4;
        std::strcpy(t.name, "T");
        return t;
    }
    // Needs b to hold at least n bytes, because the iterator would otherwise start before the
    // buffer. The size or code checks around its uses do not guard this.
    static Bytes Tail(const Bytes& b, std::size_t n) { return Bytes(b.end() - static_cast<std::ptrdiff_t>(n), b.end()); }
    std::shared_ptr<JekraDevice3> jekra_;
    // The interface passes 39 points for a spectrum, while the wire carries 31 floats for each
    // one.
    std::vector<double> spectrum = std::vector<double>(39, 50.0);
};

TEST_F(OnlineJekra3Records, HeaderThenDataThenWarningLevel) {
    velto::test::LogCapture log(LOG_INFO);
    Start(1);
    auto t = Target(2, 0);
    jekra_->SetTargetPropertyAll(&t);
    jekra_->SetTargetData(1, spectrum.data());
    jekra_->SetTargetData(2, spectrum.data());
    MarkSent();
    jekra_->SaveTargetHeader(1100);
    auto sent = Sent();
    // Fatal on purpose: the lines after it index sent[0] to sent[2].
    ASSERT_EQ(SentCodes(), (std::vector<std::string>{"STVS_80", "STVS_100", "STVS_8"}));
    // Attribute, calibration, its table, no gloss table, UV and diagnosis 0.
    EXPECT_EQ(Tail(sent[0].second, 6), (Bytes{0, 1, 0, 0xFF, 0, 0}));
    // Two bytes of target number and 71 bytes of header, the same 71 that the STVG_80 reply in the
    // load test spells out.
    EXPECT_EQ(sent[0].second.size(), 73u);
    // Target number, then both spectra in one command: 2 + 2 * 31 * 4 = 250 bytes.
    EXPECT_EQ(sent[1].second.size(), 2u + 2u * 31u * 4u);
    // Low byte first: 1100 is 0x044C and goes out as 4C 04, then the warning level 7 as 07 00.
    EXPECT_EQ(sent[2].second, (Bytes{0x4C, 0x04, 7, 0}));
    EXPECT_TRUE(log.Lines("[STVS_80]").empty()) << "untraced";

    // The plain header, then the two colour sets.
    VeltoTargetProperty plain{};
    // The same device now gets the plain record with data_attr 1. The save then uses STVS_2 for
    // the header and STVS_4 for colours, where the full record with data_attr 0 gave STVS_80 and
    // STVS_100.
    std::memcpy(plain.date, t.date, sizeof plain.date);
    plain.meas_mode = 1;
    plain.meas_scie = 2;
    plain.data_attr = 1;
    jekra_->SetTargetProperty(&plain);
    const double values[39] = {1, 2, 3};  // the interface's colour array; the first three are the colour
    // Four calls fill two types with two displays each, yet the save sends two STVS_4 commands,
    // one per type. Types 1 and 2 of the interface become 0 and 1 on the wire.
    for (int type : {1, 2})
        for (int display : {0, 1}) {
            const VeltoColorCond c{0, 1, 0};
            jekra_->SetTargetDataColor(type, display, &c, values);
        }
    MarkSent();
    jekra_->SaveTargetHeader(5);
    sent = Sent();
    ASSERT_EQ(SentCodes(), (std::vector<std::string>{"STVS_2", "STVS_4", "STVS_4", "STVS_8"}));
    EXPECT_EQ(sent[0].second.size(), 67u);
    // Target, data type 0 then 1, observer 0, illuminant 1 as code 0.
    EXPECT_EQ(Bytes(sent[1].second.begin(), sent[1].second.begin() + 6), (Bytes{5, 0, 0, 0, 0, 0}));
    EXPECT_EQ(Bytes(sent[2].second.begin(), sent[2].second.begin() + 4), (Bytes{5, 0, 1, 0}));

    // A header its filler refuses sends nothing.
    jekra_->TargetProperty.warning_level = 101;
    MarkSent();
    EXPECT_EQ(CodeOf([&] { jekra_->SaveTargetHeader(5); }), VELTO_ERROR_INVALID_ARGUMENT);
    // The level goes back to a valid 7 so that the second refusal can come from warning alone. The
    // different codes tell the two apart, and the single mark above covers both attempts.
    jekra_->TargetProperty.warning_level = 7;
    jekra_->TargetProperty.warning = 64;
    EXPECT_EQ(CodeOf([&] { jekra_->SaveTargetHeader(5); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_TRUE(Sent().empty());
}

TEST_F(OnlineJekra3Records, HeaderLoadReadsTheLevelAndTheSpectra) {
    Start(2);
    Fields header;
    // The date takes six single bytes, with the year 2030 as 30, and the name a field of 30. With
    // the 35 bytes that follow, the reply is 71 long.
    header.U8(30).U8(1).U8(2).U8(3).U8(4).U8(5).Text("Loaded", 30);
    for (int i = 0; i < 5; ++i) header.U8(0);
    header.U8(0).U8(0).U8(0).U8(2).U8(0);  // type, mode 1, area, geometry 2, UV
    for (int i = 0; i < 16; ++i) header.U8(static_cast<std::uint8_t>(i));
    header.U8(0).U8(0).U8(0);                              // data info, diagnosis, input 0
    header.U8(1).U8(1).U8(0).U8(0xFF).U8(0).U8(0);         // traceability
    fake_->OnCommand("STVG", 80, header);
    fake_->OnCommand("STVG", 8, Fields().U16(42));
    Fields spectra;
    // Two spectra of 31 points back to back. The different values show which half lands in which
    // data set: set 2 must read 20.
    for (int i = 0; i < 62; ++i) spectra.F32(i < 31 ? 10.0f : 20.0f);
    fake_->OnCommand("STVG", 100, spectra);
    MarkSent();
    jekra_->LoadTargetHeader(9);
    // The load asks for the level before the spectra, while the save sends it last.
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"STVG_80", "STVG_8", "STVG_100"}));
    VeltoTargetPropertyAll back{};
    jekra_->GetTargetPropertyAll(&back);
    EXPECT_STREQ(back.name, "Loaded");
    EXPECT_EQ(back.warning_level, 42);
    EXPECT_EQ(back.traceability_cal, 1);
    EXPECT_EQ(back.uuid[15], 15);
    std::vector<double> out(39);
    jekra_->GetTargetData(2, out.data());
    EXPECT_EQ(out[30], 20.0);
}

TEST_F(OnlineJekra3Records, SampleSaves) {
    Start(3);
    VeltoSamplePropertyAll r{};
    const int date[6] = {2031, 2, 3, 4, 5, 6};
    std::memcpy(r.date, date, sizeof date);
    r.meas_mode = 1;
    r.meas_scie = 0;
    r.traceability_cal = 1;
    r.traceability_uvcal_table = 9;
    r.step_num = 3;
    std::strcpy(r.job_name, "J");
    jekra_->SetSamplePropertyAll(&r);
    jekra_->SetSampleData(1, spectrum.data());
    MarkSent();
    jekra_->SaveSampleInfo(5100);
    auto sent = Sent();
    ASSERT_EQ(SentCodes(), (std::vector<std::string>{"VALS_15", "VALS_100"})) << "no VALS_12 with the whole record";
    // The last five bytes hold the calibration 1, and the uvcal_table of 9 set above appears
    // nowhere in them.
    EXPECT_EQ(Tail(sent[0].second, 5), (Bytes{1, 0, 0xFF, 0, 0}));
    // 5100 is 0x13EC, low byte first.
    EXPECT_EQ(Bytes(sent[1].second.begin(), sent[1].second.begin() + 2), (Bytes{0xEC, 0x13}));

    // Drops the full record, so the second save works from the plain one. That takes VALS_10 for
    // the record and a separate VALS_12 at the end.
    jekra_->ClearSampleInfo();
    VeltoSampleProperty plain{};
    std::memcpy(plain.date, date, sizeof date);
    plain.meas_mode = 1;
    jekra_->SetSampleProperty(&plain);
    jekra_->SampleProperty.step_num = 3;
    jekra_->SetSampleData(1, spectrum.data());
    MarkSent();
    jekra_->SaveSampleInfo(2);
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"VALS_10", "VALS_100", "VALS_12"}));
}

TEST_F(OnlineJekra3Records, RepliesWithoutAnInterfaceValue) {
    Start(4);
    Fields codes;
    // Fourteen codes: 23, which reads as 30, twelve zeros, and -40 in the last place. The refusal
    // therefore comes after thirteen good slots, and a caller that catches it holds a partly
    // filled array.
    codes.I16(23);
    for (int i = 1; i < 13; ++i) codes.I16(0);
    codes.I16(-40);
    fake_->OnCommand("CDPG", 0, codes);
    std::int32_t list[14] = {};
    EXPECT_EQ(CodeOf([&] { jekra_->LoadCustomIndex(list); }), VELTO_ERROR_UNEXPECTED_VALUE);
    EXPECT_EQ(list[0], 30) << "the slots before the refused code are written";

    Fields step;
    step.U16(1).U16(0).U16(0).U16(0).U16(0);
    for (int i = 0; i < 7; ++i) step.I16(0);
    fake_->OnCommand("JOBG", 3, step);
    // Both replies are scripted, so the expected code speaks about a value in them and not about
    // an unanswered command.
    fake_->OnCommand("JOBG", 5, Fields().U8(1).U8(0).U8(1).U8(2));
    VeltoJobStepResult res{};
    EXPECT_EQ(CodeOf([&] { jekra_->GetJobStepForResult(2, 3, &res); }), VELTO_ERROR_UNEXPECTED_VALUE);
}

}  // namespace
