// HalvoDevice3's stored jobs: on a simulated instrument's own map (the key
// forms, full texts and image rows, which the interface's map enumeration
// cannot carry) and against a scripted instrument of ID-map version 3 over
// loopback TCP (127.0.34.x): the commands, payloads and conversions.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Instrument/Operations/DeviceHelpers.h"
#include "Instrument/DeviceTestSupport.h"
#include "Instrument/Halvo/HalvoDevice3.h"
#include "Instrument/Halvo/HalvoFixtures.h"
#include "Offline/OfflineJobs.h"
#include "support/FakeInstrument.h"

namespace halvo3_jobs {

using velto::test::CodeOf;
using velto::test::Fields;
using Bytes = std::vector<std::uint8_t>;
using Codes = std::vector<std::string>;

// Builds a blank 240 by 128 image. Pixels lie row by row, so column c of row r is data[240 * r +
// c]. The strcpy needs a name that fits the struct's field with its terminator; the longest used
// below has 21 characters.
std::unique_ptr<VeltoJobImage> Image(const char* name) {
    auto image = std::make_unique<VeltoJobImage>();
    std::memset(image.get(), 0, sizeof *image);
    image->width = 240;
    image->height = 128;
    std::strcpy(image->name, name);
    return image;
}

// A step that passes the checks with several fields at their upper limit: image 10, 30 manual
// averages and target 2600 are taken, while 11, 31 and 2601 are refused further down. enable_prev
// and enable_end keep the zero of the initialiser, so the flags read 1, 0, 1, 0 in the order meas,
// prev, next, end.
VeltoJobStepOperation Operation() {
    VeltoJobStepOperation op{};
    op.image_num = 10;
    op.meas_mode = 2;
    op.meas_area = 1;
    op.auto_ave_times = 10;
    op.manu_ave_times = 30;
    op.relation_target = 2600;
    op.enable_meas = 1;
    op.enable_next = 1;
    std::strcpy(op.data_name, "Panel");
    std::strcpy(op.comment, "Hold still");
    return op;
}

// The counterpart for a result step. Items -27 and 29 are the outermost values accepted, since -28
// and 30 are refused below. The flags are the reverse of Operation(), 0, 1, 0, 1, so a test that
// writes both can tell whose flags were stored last.
VeltoJobStepResult Result() {
    VeltoJobStepResult r{};
    r.obs1 = 1;
    r.obs2 = 0;
    r.ill1 = 14;
    r.ill2 = 0;
    const int items[7] = {-27, 29, 0, -5, 1, 2, 3};
    // The copy takes its length from the local array, so index must hold at least seven ints.
    std::memcpy(r.index, items, sizeof items);
    r.enable_prev = 1;
    r.enable_end = 1;
    return r;
}

// ----------------------------------------------------------------- offline

class Halvo3JobsOffline : public velto::test::OfflineDeviceTest<HalvoDevice3> {};

// Writes through the setters and then looks at the raw map entries. The expected texts are built
// with an explicit count of NULs, because the stored value is padded to the full field width and
// the padding is part of the comparison.
TEST_F(Halvo3JobsOffline, KeysCarryTheirFullTextsAndTheStepAndRowForms) {
    const VeltoJobInfo info{4, 1, "ABCDE"};
    dev.SetJobInfo(3, &info);
    EXPECT_EQ(Key("JOB_0_JobName3"), std::string("ABCDE") + std::string(15, '\0'));
    EXPECT_EQ(JobStepSuffix(Halvo_3_JOBG_1{}), "0-0");

    const VeltoJobStepOperation op = Operation();
    // Job 4 and step 19 are the highest pair accepted. They form the key suffix "4-19", with no
    // separator between the key's name and the job number.
    dev.SetJobStepForOperation(4, 19, &op);
    EXPECT_EQ(Key("JOB_2_Comment4-19").size(), 100u);
    EXPECT_EQ(Key("JOB_2_DataName4-19"), std::string("Panel") + std::string(25, '\0'));
    EXPECT_EQ(Key("JOB_1_StepType4-19"), "0");
    const VeltoJobStepResult result = Result();
    // Writing a result to the same job and step turns StepType from 0 to 1 but does not erase the
    // operation's entries. StepType therefore tells which kind the step is, not the presence of
    // keys.
    dev.SetJobStepForResult(4, 19, &result);
    EXPECT_EQ(Key("JOB_1_StepType4-19"), "1");
    // The item number stands directly before the suffix: Custom1 plus "4-19" is index[0], -27, and
    // Custom4 plus "4-19" on the next line is index[3], -5.
    EXPECT_EQ(Key("JOB_3_Custom14-19"), "-27");
    EXPECT_EQ(Key("JOB_3_Custom44-19"), "-5");
    EXPECT_EQ(Key("JOB_3_DispCondIll14-19"), "13") << "illuminant 14 is code 13";
    EXPECT_TRUE(Has("JOB_2_MeasCondMode4-19")) << "the operation keys stay";
    // Operation() left enable_end at 0, so the 1 shows that both step kinds share one set of flag
    // keys and the later write wins.
    EXPECT_EQ(Key("JOB_5_enable_end4-19"), "1");

    auto image = Image("Gauge");
    // Row 17, column 2 of the image. The value needs more than 16 bits, so the stored text shows
    // what happens to the excess.
    image->data[240 * 17 + 2] = 0x12345;
    dev.SetJobImage(3, 2, image.get());
    // Each row has its own entry: job 3 and image 2 are written together as "32", then comes the
    // row. The values are joined by '@', and the pixel set above is the third of them, 0x2345 or
    // 9029 in decimal.
    const std::string row = Key("JOB_4_Color32-17-");
    EXPECT_EQ(row.substr(0, 12), "0@0@9029@0@0") << "0x12345 keeps its low 16 bits, 0x2345";
    // The name is repeated with the rows; this reads it from the last one, 127.
    EXPECT_EQ(Key("JOB_4_ImageName32-127-"), std::string("Gauge") + std::string(15, '\0'));
    auto back = Image("");
    // Clearing the size first means that the 240 and 128 checked below were written by GetJobImage
    // and not left over from Image().
    back->width = back->height = 0;
    dev.GetJobImage(3, 2, back.get());
    EXPECT_EQ(back->data[240 * 17 + 2], 0x2345);
    EXPECT_EQ(back->data[240 * 17 + 3], 0);
    EXPECT_STREQ(back->name, "Gauge");
    EXPECT_EQ(back->width, 240);
    EXPECT_EQ(back->height, 128);
}

// Covers reading an image that was not stored and images whose stored texts have the wrong length.
// The malformed entries are put in through Key, which returns an assignable reference, since the
// setter refuses a name that long and builds its rows from a full image.
TEST_F(Halvo3JobsOffline, StoredRowsAndNamesAreCheckedAndAFreshImageIsZero) {
    auto image = Image("x");
    // The nonzero pixel and the 'z' make sure that the zeros expected after the read are really
    // written over the caller's values.
    image->data[0] = 7;
    image->name[0] = 'z';
    dev.GetJobImage(1, 9, image.get());
    EXPECT_EQ(image->data[0], 0);
    EXPECT_EQ(image->name[0], 0);
    EXPECT_EQ(image->width, 240);

    // One "0" and 238 times "@0" make 239 values, one short of a row.
    std::string row239 = "0";
    for (int i = 1; i < 239; ++i) row239 += "@0";
    Key("JOB_4_Color19-5-") = row239;
    EXPECT_EQ(CodeOf([&] { dev.GetJobImage(1, 9, image.get()); }), -9992) << "239 values in row 5";
    // Completes the row to 240 values, so that the next failure can come from the name alone.
    Key("JOB_4_Color19-5-") = row239 + "@0";
    Key("JOB_4_ImageName19-0-") = "abcdefghijklmnopqrstu";
    // A value that a successful read would replace with 240. It must still be 0 after the failure,
    // which shows the size is not touched when the name is refused.
    image->width = 0;
    EXPECT_EQ(CodeOf([&] { dev.GetJobImage(1, 9, image.get()); }), -9992) << "a 21-character name";
    EXPECT_EQ(image->width, 0) << "a failed read leaves the size";
    Key("JOB_4_ImageName19-0-") = "abc";
    EXPECT_EQ(CodeOf([&] { dev.GetJobImage(1, 9, image.get()); }), 0);
}

// ------------------------------------------------------------------ online

class Halvo3JobsOnline : public velto::test::ScriptedHalvoTest<> {
protected:
    // Brings up the scripted instrument, connects and leaves dev3 ready. The connection replies
    // have to be scripted before ConnectHalvo runs. Each test passes its own host number: 11 to 14
    // here, while the sample tests use 1 to 4 on the same 127.0.34.x net.
    void Start(int host) {
        ASSERT_NO_FATAL_FAILURE(StartTcp(34, host));  // 127.0.34.<host>: this file's own net
        ScriptConnect(3);
        ConnectHalvo();
        // The cast also checks that connecting with ID-map version 3 produced a HalvoDevice3. dev_
        // keeps ownership; dev3 is a plain view of the same object and must not outlive it.
        dev3 = dynamic_cast<HalvoDevice3*>(dev_.get());
        ASSERT_NE(dev3, nullptr);
        // An empty reply is all that these write commands need to succeed. The read commands,
        // JOBG, are scripted by the tests that use them.
        for (int variant : {0, 2, 3, 4, 5, 6, 9}) fake_->OnCommand("JOBS", variant, Fields());
    }
    HalvoDevice3* dev3 = nullptr;
};

// Checks the byte layout of a step write. An operation travels as JOBS_2 and a result as JOBS_3,
// and both are followed by JOBS_5 with the four flags.
TEST_F(Halvo3JobsOnline, AStepGoesOutAsItsCommandThenItsFlags) {
    Start(11);
    const VeltoJobStepOperation op = Operation();
    MarkSent();
    ASSERT_EQ(CodeOf([&] { dev3->SetJobStepForOperation(2, 5, &op); }), 0);
    ASSERT_EQ(SentCodes(), (Codes{"JOBS_2", "JOBS_5"}));
    auto sent = Sent();
    const Bytes& s = sent[0].second;
    // In order: job and step (4 bytes), comment (100), image and mode (2 each), area (1),
    // automatic and manual averages (2 each), data name (30) and target (2), 145 bytes in all.
    // Numbers are little-endian.
    ASSERT_EQ(s.size(), 4u + 100 + 2 + 2 + 1 + 2 + 2 + 30 + 2);
    EXPECT_EQ(Bytes(s.begin(), s.begin() + 4), (Bytes{2, 0, 5, 0}));
    EXPECT_EQ(std::string(s.begin() + 4, s.begin() + 15), std::string("Hold still\0", 11));
    // Offset 104 is the first byte after the comment. The bytes read as image 10, mode 2, area 1,
    // 10 automatic and 30 manual averages.
    EXPECT_EQ(Bytes(s.begin() + 104, s.begin() + 113), (Bytes{10, 0, 2, 0, 1, 10, 0, 30, 0}));
    // 0x0A28 is 2600, the relation target.
    EXPECT_EQ(Bytes(s.end() - 2, s.end()), (Bytes{0x28, 0x0A}));
    EXPECT_EQ(sent[1].second, (Bytes{2, 0, 5, 0, 1, 0, 1, 0}));

    const VeltoJobStepResult result = Result();
    // Starts a new count; without it the list would still hold the two commands of the operation.
    MarkSent();
    ASSERT_EQ(CodeOf([&] { dev3->SetJobStepForResult(4, 19, &result); }), 0);
    ASSERT_EQ(SentCodes(), (Codes{"JOBS_3", "JOBS_5"}));
    sent = Sent();
    // After job and step come obs1 1 and obs2 0, then the illuminants. ill1 14 goes out as 13
    // while ill2 0 stays 0. The seven items follow as signed 16-bit values: -27 is 0xFFE5 and -5
    // is 0xFFFB.
    EXPECT_EQ(sent[0].second, (Bytes{4, 0, 19, 0, 1, 0, 0, 0, 13, 0, 0, 0, 0xE5, 0xFF, 29, 0, 0, 0, 0xFB, 0xFF, 1, 0,
                                      2, 0, 3, 0}));
    EXPECT_EQ(sent[1].second, (Bytes{4, 0, 19, 0, 0, 1, 0, 1}));
}

// Each case starts from a valid record and spoils one thing, so the returned code belongs to that
// field. The exception is the mode 3 case, which also sets job 5: it gets the mode's -9953 and not
// the job's -9992, which fixes the order of the checks.
TEST_F(Halvo3JobsOnline, EveryRefusedWriteSendsNothing) {
    Start(12);
    // The lambdas capture nothing, so they convert to the plain function pointer in edit. Job
    // 65536 is there because its low 16 bits are 0, a valid job; the check has to look at the int
    // before it is narrowed.
    const struct {
        const char* label;
        void (*edit)(VeltoJobStepOperation&, int& job, int& step);
        int code;
    } operations[] = {
        {"job 5", [](VeltoJobStepOperation&, int& j, int&) { j = 5; }, -9992},
        {"job -1", [](VeltoJobStepOperation&, int& j, int&) { j = -1; }, -9992},
        {"job 65536 (the whole value)", [](VeltoJobStepOperation&, int& j, int&) { j = 65536; }, -9992},
        {"step 20", [](VeltoJobStepOperation&, int&, int& s) { s = 20; }, -9992},
        {"mode 3 before a bad job", [](VeltoJobStepOperation& o, int& j, int&) { o.meas_mode = 3; j = 5; }, -9953},
        {"area 2", [](VeltoJobStepOperation& o, int&, int&) { o.meas_area = 2; }, -9953},
        {"31-character data name", [](VeltoJobStepOperation& o, int&, int&) { std::memset(o.data_name, 'd', 31); },
         -9992},
        {"101-character comment", [](VeltoJobStepOperation& o, int&, int&) { std::memset(o.comment, 'c', 101); },
         -9953},
        {"image 11", [](VeltoJobStepOperation& o, int&, int&) { o.image_num = 11; }, -9992},
        {"auto 0", [](VeltoJobStepOperation& o, int&, int&) { o.auto_ave_times = 0; }, -9992},
        {"manual 31", [](VeltoJobStepOperation& o, int&, int&) { o.manu_ave_times = 31; }, -9992},
        {"target 2601", [](VeltoJobStepOperation& o, int&, int&) { o.relation_target = 2601; }, -9992},
        {"enable_prev 2", [](VeltoJobStepOperation& o, int&, int&) { o.enable_prev = 2; }, -9953},
    };
    // Marked once for the whole test: the empty list at the end covers every refusal in between.
    MarkSent();
    for (const auto& c : operations) {
        VeltoJobStepOperation op = Operation();
        int job = 1;
        int step = 1;
        c.edit(op, job, step);
        EXPECT_EQ(CodeOf([&] { dev3->SetJobStepForOperation(job, step, &op); }), c.code) << c.label;
    }
    const struct {
        const char* label;
        void (*edit)(VeltoJobStepResult&);
        int code;
    } results[] = {
        {"ill1 0", [](VeltoJobStepResult& r) { r.ill1 = 0; }, -9953},
        {"ill2 15", [](VeltoJobStepResult& r) { r.ill2 = 15; }, -9953},
        {"obs2 2", [](VeltoJobStepResult& r) { r.obs2 = 2; }, -9953},
        {"item 30", [](VeltoJobStepResult& r) { r.index[6] = 30; }, -9953},
        {"item -28", [](VeltoJobStepResult& r) { r.index[0] = -28; }, -9953},
        {"enable_end -1", [](VeltoJobStepResult& r) { r.enable_end = -1; }, -9953},
    };
    // Job 0 and step 0 are valid, so the refusals come from the record. ill1 0 is refused although
    // ill2 0 is accepted, because the two fields have different ranges.
    for (const auto& c : results) {
        VeltoJobStepResult r = Result();
        c.edit(r);
        EXPECT_EQ(CodeOf([&] { dev3->SetJobStepForResult(0, 0, &r); }), c.code) << c.label;
    }
    VeltoJobInfo info{1, 0, "abcdefghijklmnopqrstu"};
    EXPECT_EQ(CodeOf([&] { dev3->SetJobInfo(0, &info); }), -9953) << "a 21-character name";
    // Fills the whole array, so no NUL is left in it. The length check must stop at the field's
    // end.
    std::memset(info.name, 'n', sizeof info.name);
    EXPECT_EQ(CodeOf([&] { dev3->SetJobInfo(0, &info); }), -9953) << "no terminator";
    std::strcpy(info.name, "ok");
    // 0 and 21 enclose the accepted counts. The count is then set to 20, so the loop value is the
    // sole reason for the refusals that follow. Loop 256 would become 0 if it were cut to one byte
    // before the check.
    for (int count : {0, 21}) {
        info.step_count = count;
        EXPECT_EQ(CodeOf([&] { dev3->SetJobInfo(0, &info); }), -9992) << count;
    }
    info.step_count = 20;
    for (int loop : {2, 256}) {
        info.step_loop = loop;
        EXPECT_EQ(CodeOf([&] { dev3->SetJobInfo(0, &info); }), -9992) << "loop " << loop;
    }
    auto image = Image("img");
    image->height = 127;
    EXPECT_EQ(CodeOf([&] { dev3->SetJobImage(0, 0, image.get()); }), -9992) << "height 127";
    image->height = 128;
    EXPECT_EQ(CodeOf([&] { dev3->SetJobImage(0, 10, image.get()); }), -9992) << "image 10";
    std::strcpy(image->name, "abcdefghijklmnopqrstu");
    // The same overlong name gives -9992 here but -9953 in SetJobInfo; the two calls report it
    // differently.
    EXPECT_EQ(CodeOf([&] { dev3->SetJobImage(0, 0, image.get()); }), -9992) << "a 21-character name";
    EXPECT_EQ(CodeOf([&] { dev3->SetJobImage(0, 0, nullptr); }), -9992);
    EXPECT_EQ(CodeOf([&] { dev3->SetJobId(0, nullptr); }), -9992);
    EXPECT_EQ(CodeOf([&] { dev3->SetJobInfo(0, nullptr); }), -9992);
    EXPECT_EQ(CodeOf([&] { dev3->ClearJobInfo(5); }), -9992);
    EXPECT_TRUE(SentCodes().empty());
}

// Follows one image through 128 write commands and back through 128 read commands, with values
// planted at the first pixel, the last pixel and the first one beyond the image.
TEST_F(Halvo3JobsOnline, AnImageTakesOneCommandPerLineAndReadsBackLineByLine) {
    Start(13);
    auto image = Image("abcdefghijklmnopqrst");  // 20 characters: no terminator sent
    image->data[0] = 0x12345;
    image->data[240 * 127 + 239] = 0xFFFF;
    image->data[240 * 128] = 0x1111;  // past the image: never sent
    MarkSent();
    ASSERT_EQ(CodeOf([&] { dev3->SetJobImage(4, 9, image.get()); }), 0);
    const auto requests = SentRequests();
    ASSERT_EQ(requests.size(), 128u);
    for (std::size_t line = 0; line < requests.size(); ++line) {
        ASSERT_EQ(Name(requests[line]), "JOBS_4");
        // Job, image and line take 6 bytes, the name 20 and the 240 pixels 480, which makes 506;
        // the payload has 4 bytes besides these fields.
        ASSERT_EQ(requests[line].payload.size(), 510u);
        const Bytes f = requests[line].Fields();
        EXPECT_EQ(Bytes(f.begin(), f.begin() + 6), (Bytes{4, 0, 9, 0, static_cast<std::uint8_t>(line), 0}));
        EXPECT_EQ(std::string(f.begin() + 6, f.begin() + 26), "abcdefghijklmnopqrst");
    }
    const Bytes first = requests[0].Fields();
    const Bytes last = requests[127].Fields();
    EXPECT_EQ(Bytes(first.begin() + 26, first.begin() + 28), (Bytes{0x45, 0x23})) << "0x12345 goes out as 0x2345";
    EXPECT_EQ(Bytes(last.end() - 2, last.end()), (Bytes{0xFF, 0xFF}));

    // Reading: each line's reply fills its 240 pixels, zero-extended.
    fake_->OnCommand("JOBG", 4, [](const velto::test::FakeInstrument::Request& r) {
        // The low byte of the line number is enough, as lines run from 0 to 127.
        const std::uint8_t line = r.Fields().at(4);
        Fields f;
        f.Text(line == 0 ? "Dial" : "ignored", 20);
        for (int i = 0; i < 240; ++i) f.U16(static_cast<std::uint16_t>(line == 5 && i == 1 ? 0xFFFF : 0));
        return velto::test::FakeInstrument::Reply(f);
    });
    auto back = Image("");
    back->data[240 * 128] = 0x77;
    MarkSent();
    ASSERT_EQ(CodeOf([&] { dev3->GetJobImage(4, 9, back.get()); }), 0);
    EXPECT_EQ(SentCodes().size(), 128u);
    // 65535 and not -1: the 16-bit value is widened without a sign.
    EXPECT_EQ(back->data[240 * 5 + 1], 0xFFFF);
    EXPECT_EQ(back->data[240 * 128], 0x77) << "pixels past the image are not written";
    EXPECT_STREQ(back->name, "Dial");
}

// Feeds scripted replies to the getters and checks both the converted values and the refusal of
// replies out of range. A bad value from the instrument gives -9952, whereas the same item -28 in
// a caller's record gives -9953.
TEST_F(Halvo3JobsOnline, StepsHeadersAndIdsReadBackThroughTheirTables) {
    Start(14);
    Fields op;
    // The same order as the JOBS_2 fields, without the job and step in front.
    op.Text("Note", 100).U16(3).U16(1).U8(1).U16(4).U16(5).Text("Tile", 30).U16(77);
    fake_->OnCommand("JOBG", 2, op);
    fake_->OnCommand("JOBG", 5, Fields().U8(1).U8(0).U8(0).U8(1));
    VeltoJobStepOperation o{};
    // The reply has no place for these five fields. Starting them at 9 shows that the getter sets
    // them itself, to -1, or 0 for meas_ldirection.
    o.meas_type = o.meas_angle = o.meas_ldirection = o.meas_scie = o.meas_uv = 9;
    o.comment[120] = 'k';
    ASSERT_EQ(CodeOf([&] { dev3->GetJobStepForOperation(1, 2, &o); }), 0);
    EXPECT_EQ(SentCodes(), (Codes{"JOBG_2", "JOBG_5"}));
    EXPECT_STREQ(o.comment, "Note");
    EXPECT_EQ(o.comment[120], 'k') << "bytes past the field stay";
    EXPECT_STREQ(o.data_name, "Tile");
    EXPECT_EQ((std::vector<int>{o.image_num, o.meas_mode, o.meas_area, o.auto_ave_times, o.manu_ave_times,
                                o.relation_target}),
              (std::vector<int>{3, 1, 1, 4, 5, 77}));
    EXPECT_EQ((std::vector<int>{o.meas_type, o.meas_angle, o.meas_ldirection, o.meas_scie, o.meas_uv}),
              (std::vector<int>{-1, -1, 0, -1, -1}));
    EXPECT_EQ((std::vector<int>{o.enable_meas, o.enable_prev, o.enable_next, o.enable_end}),
              (std::vector<int>{1, 0, 0, 1}));

    Fields res;
    res.U16(1).U16(0).U16(13).U16(14).I16(-27).I16(29).I16(0).I16(-1).I16(5).I16(6).I16(7);
    fake_->OnCommand("JOBG", 3, res);
    VeltoJobStepResult r{};
    ASSERT_EQ(CodeOf([&] { dev3->GetJobStepForResult(1, 2, &r); }), 0);
    // The shift by one applies to ill1 alone: its code 13 becomes 14, while ill2's code 14 stays
    // 14.
    EXPECT_EQ((std::vector<int>{r.meas_scie, r.obs1, r.obs2, r.ill1, r.ill2}), (std::vector<int>{-1, 1, 0, 14, 14}));
    EXPECT_EQ(std::vector<int>(r.index, r.index + 7), (std::vector<int>{-27, 29, 0, -1, 5, 6, 7}));

    // The first item is bad and the 12 zero bytes supply the other six, so the reply has its full
    // length and is refused for its value.
    fake_->OnCommand("JOBG", 3, Fields().U16(0).U16(0).U16(0).U16(0).I16(-28).Zeros(12));
    EXPECT_EQ(CodeOf([&] { dev3->GetJobStepForResult(1, 2, &r); }), -9952) << "item -28";
    // The good JOBG_2 reply is still scripted, so the flag is what fails.
    fake_->OnCommand("JOBG", 5, Fields().U8(2).U8(0).U8(0).U8(0));
    EXPECT_EQ(CodeOf([&] { dev3->GetJobStepForOperation(1, 2, &o); }), -9952) << "flag 2";
    fake_->OnCommand("JOBG", 1, Fields().U16(2));
    int type = 0;
    EXPECT_EQ(CodeOf([&] { dev3->GetJobStepType(1, 2, &type); }), -9952) << "step type 2";

    fake_->OnCommand("JOBG", 0, Fields().Text("Shift A", 20).U16(20).U8(1));
    VeltoJobInfo info{};
    info.name[25] = 'q';
    // 65537 cut to 16 bits would be job 1, so it must be refused before narrowing.
    ASSERT_EQ(CodeOf([&] { dev3->GetJobInfo(65536 + 1, &info); }), -9992) << "the whole value";
    ASSERT_EQ(CodeOf([&] { dev3->GetJobInfo(2, &info); }), 0);
    EXPECT_STREQ(info.name, "Shift A");
    EXPECT_EQ(info.name[25], 'q');
    EXPECT_EQ(info.step_count, 20);
    EXPECT_EQ(info.step_loop, 1);

    Bytes id(16);
    // Bytes 0xF0 to 0xFF, to show that an identifier passes as raw bytes in both directions.
    for (int i = 0; i < 16; ++i) id[i] = static_cast<std::uint8_t>(0xF0 + i);
    MarkSent();
    ASSERT_EQ(CodeOf([&] { dev3->SetJobId(3, id.data()); }), 0);
    EXPECT_EQ(Sent()[0].second, (Bytes{3, 0, 0xF0, 0xF1, 0xF2, 0xF3, 0xF4, 0xF5, 0xF6, 0xF7, 0xF8, 0xF9, 0xFA, 0xFB,
                                      0xFC, 0xFD, 0xFE, 0xFF}));
    fake_->OnCommand("JOBG", 9, Fields().Bytes(id));
    Bytes out(16, 0);
    ASSERT_EQ(CodeOf([&] { dev3->GetJobId(3, out.data()); }), 0);
    EXPECT_EQ(out, id);
}

// IntArrayToUShortVector240 receives just a pointer and a start index, so its end bound of 153600
// pixels is built in and the caller's buffer must be that long. A start near the end still yields
// 240 values, with zeros after the last pixel.
TEST(Halvo3JobHelpers, ALineTakesTheLow16BitsAndStopsAtTheImagesEnd) {
    std::vector<std::int32_t> pixels(153600, 0);
    pixels[0] = 0x12345;
    pixels[239] = -1;
    pixels[153599] = 0x10007;
    const auto first = IntArrayToUShortVector240(pixels.data(), 0);
    ASSERT_EQ(first.size(), 240u);
    EXPECT_EQ(first[0], 0x2345);
    EXPECT_EQ(first[239], 0xFFFF);
    const auto last = IntArrayToUShortVector240(pixels.data(), 153599);
    ASSERT_EQ(last.size(), 240u);
    EXPECT_EQ(last[0], 7);
    EXPECT_EQ(last[1], 0) << "nothing read past the last pixel";
}

}  // namespace halvo3_jobs
