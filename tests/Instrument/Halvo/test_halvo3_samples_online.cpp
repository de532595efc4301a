// HalvoDevice3's stored samples against a scripted instrument of ID-map
// version 3 over loopback TCP (127.0.34.x): the commands and payloads of
// both save roads, the refusals that send nothing, and the conversions of
// a loaded header.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Instrument/DeviceTestSupport.h"
#include "Instrument/Halvo/HalvoDevice3.h"
#include "Instrument/Halvo/HalvoFixtures.h"
#include "support/FakeInstrument.h"

namespace halvo3_samples_online {

using velto::test::CodeOf;
using velto::test::Fields;
using Bytes = std::vector<std::uint8_t>;
using Codes = std::vector<std::string>;

// Offsets in the fields of a VALS_15 / VALS_10 request (after the variant).
constexpr std::size_t kName = 8;
// The 30-byte name ends at 38, and type, mode and area fill the three bytes up to here.
constexpr std::size_t kUuid = 41;
// Holds the two-byte relation target. A VALS_10 request ends after it, at 61 bytes, so the offsets
// below apply to VALS_15.
constexpr std::size_t kLink = 59;
constexpr std::size_t kJobName = 61;
constexpr std::size_t kStep = 81;
constexpr std::size_t kJobId = 83;
// Six signed bytes of traceability end the full header at 105 bytes.
constexpr std::size_t kTrace = 99;

// Shared setup for the sample tests. A sample is held in the device as a record plus its data, and
// SaveSampleInfo turns both into commands; the helpers here supply a valid pair from either side,
// the instrument (Header) or the application (Record and CacheData).
class Halvo3SamplesOnline : public velto::test::ScriptedHalvoTest<> {
protected:
    // The default replies let both save roads and a load succeed, so a test scripts anew just the
    // reply it wants to spoil.
    void Start(int host) {
        ASSERT_NO_FATAL_FAILURE(StartTcp(34, host));  // 127.0.34.<host>: this file's own net
        ScriptConnect(3);
        ConnectHalvo();
        dev3 = dynamic_cast<HalvoDevice3*>(dev_.get());
        ASSERT_NE(dev3, nullptr);
        for (int variant : {10, 11, 12, 15}) fake_->OnCommand("VALS", variant, Fields());
        fake_->OnCommand("VALG", 15, Header(0));
        Fields data;
        // Spectrum values 10.0 to 48.0; the single 42.5 appended afterwards is the value read back
        // as kind 0.
        for (int i = 0; i < 39; ++i) data.F32(10.0f + static_cast<float>(i));
        fake_->OnCommand("VALG", 11, data.F32(42.5f));
    }
    // A VALG_15 reply: 2031-02-03 04:05:06, "Fern", mode `mode`, area 1,
    // an identifier of 0x21.., info bits 0xC5 and 0x03, target 2600, job
    // "Route" step 19 with an identifier of 0x5A.., traceability 1, 0, 1, -1.
    static Fields Header(std::uint8_t mode) {
        Fields f;
        f.U8(31).U8(2).U8(3).U8(4).U8(5).U8(6).Text("Fern", 30);
        // 0xC5 has its two top bits set, so the warning of 5 expected after loading proves that
        // they are masked off.
        f.U8(0).U8(mode).U8(1).Bytes(Bytes(16, 0x21)).U8(0xC5).U8(0x03).U16(2600);
        f.Text("Route", 20).U16(19).Bytes(Bytes(16, 0x5A));
        return f.I8(1).I8(0).I8(1).I8(-1).I8(0).I8(0);
    }
    // The application's record with its identifier (job step 3).
    static VeltoSamplePropertyAll Record() {
        VeltoSamplePropertyAll p{};
        const int date[6] = {2027, 8, 9, 10, 11, 12};
        std::memcpy(p.date, date, sizeof date);
        p.meas_mode = 0;
        p.meas_area = 1;
        p.warning = 5;
        p.diagnosis = 2;
        p.relation_target = 2600;
        p.traceability_attr = 1;
        p.traceability_cal = 1;
        p.traceability_cal_table = 1;
        p.traceability_gcal_table = -1;
        p.step_num = 3;
        std::strcpy(p.job_name, "Line");
        // The 16 bytes are 14 characters, a NUL and an 'x'. A copy that treated the identifier as
        // text would stop at the NUL and lose the 'x'.
        std::memcpy(p.job_id, "JOB-ID-0123456\0x", 16);
        std::memcpy(p.uuid, "ABCDEFGHIJKLMNOP", 16);
        std::strcpy(p.name, "Ivy");
        return p;
    }
    // Caches both data kinds: 39 spectrum values, 1.0 to 39.0, as kind 1 and a single gloss value
    // as kind 0. The gloss array is also 39 long although one value of it is sent.
    void CacheData() {
        double spectrum[39];
        for (int i = 0; i < 39; ++i) spectrum[i] = 1.0 + i;
        const double gloss[39] = {60.0};
        dev3->SetSampleData(1, spectrum);
        dev3->SetSampleData(0, gloss);
    }
    HalvoDevice3* dev3 = nullptr;
};

// A record set with its identifier takes the road of VALS_15, where the job fields and
// traceability are part of the header, so no separate job link follows.
TEST_F(Halvo3SamplesOnline, ARecordWithItsIdentifierTravelsAsTheFullHeaderThenItsData) {
    Start(1);
    const VeltoSamplePropertyAll p = Record();
    dev3->SetSamplePropertyAll(&p);
    CacheData();
    MarkSent();
    ASSERT_EQ(CodeOf([&] { dev3->SaveSampleInfo(7); }), 0);
    ASSERT_EQ(SentCodes(), (Codes{"VALS_15", "VALS_11"}));
    const auto sent = Sent();
    const Bytes& h = sent[0].second;
    ASSERT_EQ(h.size(), 105u);
    // Sample 7 in two bytes, then the date. The year travels as one byte counted from 2000, so
    // 2027 becomes 27.
    EXPECT_EQ(Bytes(h.begin(), h.begin() + 8), (Bytes{7, 0, 27, 8, 9, 10, 11, 12}));
    EXPECT_EQ(std::string(h.begin() + kName, h.begin() + kName + 4), std::string("Ivy\0", 4));
    EXPECT_EQ(Bytes(h.begin() + 38, h.begin() + 41), (Bytes{0, 0, 1})) << "type, mode, area";
    EXPECT_EQ(std::string(h.begin() + kUuid, h.begin() + kUuid + 16), "ABCDEFGHIJKLMNOP");
    EXPECT_EQ(Bytes(h.begin() + 57, h.begin() + kJobName), (Bytes{5, 2, 0x28, 0x0A}));
    EXPECT_EQ(std::string(h.begin() + kJobName, h.begin() + kStep), std::string("Line") + std::string(16, '\0'));
    EXPECT_EQ(Bytes(h.begin() + kStep, h.begin() + kJobId), (Bytes{3, 0}));
    EXPECT_EQ(std::string(h.begin() + kJobId, h.begin() + kTrace), std::string("JOB-ID-0123456\0x", 16))
        << "the identifier's bytes, whole";
    // The -1 of the gcal table goes out as 0xFF.
    EXPECT_EQ(Bytes(h.begin() + kTrace, h.end()), (Bytes{1, 1, 1, 0xFF, 0, 0}));
    const Bytes& d = sent[1].second;
    // The sample number, 39 four-byte spectrum values and one gloss value: both cached kinds share
    // one command, 162 bytes long.
    ASSERT_EQ(d.size(), 2u + 39 * 4 + 4);
    EXPECT_EQ(Bytes(d.begin(), d.begin() + 2), (Bytes{7, 0}));
}

// Loads a sample, checks the converted record and saves it again. Although the loaded record holds
// the instrument's identifier, the save takes the shorter VALS_10 road and sends the job link
// separately as VALS_12.
TEST_F(Halvo3SamplesOnline, ALoadedSampleIsSavedAsHeaderDataAndJobLinkWithThePlaceholder) {
    Start(2);
    MarkSent();
    ASSERT_EQ(CodeOf([&] { dev3->LoadSampleInfo(65); }), 0);
    EXPECT_EQ(SentCodes(), (Codes{"VALG_15", "VALG_11"}));
    EXPECT_EQ(Sent()[0].second, (Bytes{65, 0}));
    VeltoSamplePropertyAll p{};
    dev3->GetSamplePropertyAll(&p);
    EXPECT_EQ(p.date[0], 2031);
    EXPECT_EQ(p.date[5], 6);
    EXPECT_STREQ(p.name, "Fern");
    EXPECT_EQ(p.meas_area, 1);
    EXPECT_EQ(p.warning, 5) << "bits 0 to 5 of 0xC5";
    EXPECT_EQ(p.diagnosis, 3);
    EXPECT_EQ(p.relation_target, 2600);
    EXPECT_EQ(p.step_num, 19);
    EXPECT_STREQ(p.job_name, "Route");
    EXPECT_EQ(p.job_id[15], 0x5A);
    EXPECT_EQ(p.uuid[0], 0x21);
    EXPECT_EQ(p.traceability_attr, 1);
    EXPECT_EQ(p.traceability_cal, 0);
    EXPECT_EQ(p.traceability_cal_table, 1);
    EXPECT_EQ(p.traceability_gcal_table, -1);
    EXPECT_EQ(p.data_attr, 0);
    EXPECT_EQ((std::vector<int>{p.meas_type, p.meas_angle, p.meas_ldirection, p.meas_scie, p.meas_uv}),
              (std::vector<int>{-1, -1, 0, -1, -1}));
    double values[39] = {};
    dev3->GetSampleData(1, values);
    // The last spectrum value, 10 + 38.
    EXPECT_EQ(values[38], 48.0);
    dev3->GetSampleData(0, values);
    EXPECT_EQ(values[0], 42.5);

    MarkSent();
    ASSERT_EQ(CodeOf([&] { dev3->SaveSampleInfo(8); }), 0);
    ASSERT_EQ(SentCodes(), (Codes{"VALS_10", "VALS_11", "VALS_12"}));
    const auto sent = Sent();
    const Bytes& h = sent[0].second;
    ASSERT_EQ(h.size(), 61u);
    // The identifier read from the instrument, 0x21 repeated, is not sent back; the word "uuid"
    // padded with spaces to 16 bytes takes its place.
    EXPECT_EQ(std::string(h.begin() + kUuid, h.begin() + kUuid + 16), "uuid            ");
    EXPECT_EQ(Bytes(h.begin() + kLink, h.end()), (Bytes{0x28, 0x0A}));
    const Bytes& link = sent[2].second;
    // Sample number (2), job name (20), step (2) and job identifier (16).
    ASSERT_EQ(link.size(), 40u);
    EXPECT_EQ(Bytes(link.begin(), link.begin() + 2), (Bytes{8, 0}));
    EXPECT_EQ(std::string(link.begin() + 2, link.begin() + 7), "Route");
    EXPECT_EQ(Bytes(link.begin() + 22, link.begin() + 24), (Bytes{19, 0}));
    EXPECT_EQ(Bytes(link.begin() + 24, link.end()), Bytes(16, 0x5A));

    // The short form keeps no job link: header and data only.
    VeltoSampleProperty shortForm{};
    // Copies the members before name in one block. This relies on both structs having the same
    // layout up to that point, so a member added to one of them has to be added to the other as
    // well.
    std::memcpy(&shortForm, &p, offsetof(VeltoSampleProperty, name));
    std::strcpy(shortForm.name, "Short");
    dev3->SetSampleProperty(&shortForm);
    MarkSent();
    // The loaded data are still held, so VALS_11 goes out without setting them again.
    ASSERT_EQ(CodeOf([&] { dev3->SaveSampleInfo(9); }), 0);
    EXPECT_EQ(SentCodes(), (Codes{"VALS_10", "VALS_11"}));
}

// Runs each bad record through the setter and through the save on both roads. The save must repeat
// the setter's checks, and must finish them before the first command, so that a header is not
// written without its data.
TEST_F(Halvo3SamplesOnline, EveryRefusedSaveSendsNothing) {
    Start(3);
    MarkSent();
    EXPECT_EQ(CodeOf([&] { dev3->SaveSampleInfo(1); }), -9953) << "no record held";
    EXPECT_TRUE(SentCodes().empty());
    // Each record refused on the full-header road; on the header-alone
    // road (no identifier given) the traceability is not sent, so those
    // values pass there (0: saved).
    const struct {
        const char* label;
        void (*edit)(VeltoSamplePropertyAll&);
        int full;
        int alone;
    } cases[] = {
        {"job step 20", [](VeltoSamplePropertyAll& r) { r.step_num = 20; }, -9992, -9992},
        {"cal table -1", [](VeltoSamplePropertyAll& r) { r.traceability_cal_table = -1; }, -9992, 0},
        {"gcal table 2", [](VeltoSamplePropertyAll& r) { r.traceability_gcal_table = 2; }, -9992, 0},
        {"trace_attr 2", [](VeltoSamplePropertyAll& r) { r.traceability_attr = 2; }, -9953, 0},
        {"month 257 (the whole value)", [](VeltoSamplePropertyAll& r) { r.date[1] = 257; }, -9992, -9992},
        {"target 2601", [](VeltoSamplePropertyAll& r) { r.relation_target = 2601; }, -9992, -9992},
        {"year 1999", [](VeltoSamplePropertyAll& r) { r.date[0] = 1999; }, -9953, -9953},
        {"year 2256", [](VeltoSamplePropertyAll& r) { r.date[0] = 2256; }, -9953, -9953},
        {"data_attr 1", [](VeltoSamplePropertyAll& r) { r.data_attr = 1; }, -9953, -9953},
        {"warning 64", [](VeltoSamplePropertyAll& r) { r.warning = 64; }, -9953, -9953},
        {"mode 3", [](VeltoSamplePropertyAll& r) { r.meas_mode = 3; }, -9953, -9953},
        {"data_attr 4 with doubles only", [](VeltoSamplePropertyAll& r) { r.data_attr = 4; }, -9953, -9953},
    };
    const VeltoSamplePropertyAll valid = Record();
    dev3->SetSamplePropertyAll(&valid);
    CacheData();
    // Several values are chosen for how they would be narrowed. Month 257 has the low byte 1, a
    // valid month. Year 2256 is 256 past 2000 and does not fit one byte. Warning 64 needs a
    // seventh bit where six are available.
    for (const auto& c : cases) {
        VeltoSamplePropertyAll r = Record();
        c.edit(r);
        if (r.data_attr != 4) {  // the data are checked by the save only
            EXPECT_EQ(CodeOf([&] { dev3->SetSamplePropertyAll(&r); }), c.full) << c.label << " (set)";
        }
        // Put into the cache directly, so that the save's own checks are seen.
        dev3->SampleProperty = r;
        // Assigning the record directly skips the setter, so this flag has to be set by hand for
        // the save to find a record.
        dev3->SamplePropertyFilled = true;
        for (bool withId : {true, false}) {
            // Selects the road: true for VALS_15, false for VALS_10.
            dev3->SampleIdGiven = withId;
            const int expected = withId ? c.full : c.alone;
            MarkSent();
            EXPECT_EQ(CodeOf([&] { dev3->SaveSampleInfo(5); }), expected) << c.label << " " << withId;
            // A record that passes on the road without an identifier sends three commands, because
            // Record() names job step 3 and its link follows the data.
            EXPECT_EQ(SentCodes(), expected == 0 ? (Codes{"VALS_10", "VALS_11", "VALS_12"}) : Codes{})
                << c.label << " " << withId;
        }
    }
    const VeltoSamplePropertyAll r = Record();
    dev3->SetSamplePropertyAll(&r);
    dev3->SampleData.clear();
    // The empty list at the end covers everything from here on: the save without data and the
    // sample numbers 0, 7501 and 65537, the last of which would be sample 1 if cut to 16 bits.
    MarkSent();
    EXPECT_EQ(CodeOf([&] { dev3->SaveSampleInfo(5); }), -9953) << "no data kind held";
    CacheData();
    EXPECT_EQ(CodeOf([&] { dev3->SaveSampleInfo(0); }), -9992);
    EXPECT_EQ(CodeOf([&] { dev3->SaveSampleInfo(7501); }), -9992);
    EXPECT_EQ(CodeOf([&] { dev3->LoadSampleInfo(0); }), -9992);
    EXPECT_EQ(CodeOf([&] { dev3->LoadSampleInfo(7501); }), -9992);
    EXPECT_EQ(CodeOf([&] { dev3->LoadSampleInfo(65537); }), -9992) << "the whole value";
    EXPECT_TRUE(SentCodes().empty());
}

TEST_F(Halvo3SamplesOnline, JobStepsNamesAndRepliesAtTheirLimits) {
    Start(4);
    // No job link: the job fields go out as zeros.
    VeltoSamplePropertyAll r = Record();
    // -1 means no job. Record() still supplies a job name and identifier, and the 38 zero bytes
    // checked below show that they are held back from the header.
    r.step_num = -1;
    std::memset(r.name, 'n', 30);
    ASSERT_EQ(CodeOf([&] { dev3->SetSamplePropertyAll(&r); }), 0);
    CacheData();
    MarkSent();
    ASSERT_EQ(CodeOf([&] { dev3->SaveSampleInfo(3); }), 0);
    const Bytes h = Sent()[0].second;
    EXPECT_EQ(Bytes(h.begin() + kJobName, h.begin() + kTrace), Bytes(38, 0));
    EXPECT_EQ(std::string(h.begin() + kName, h.begin() + kName + 30), std::string(30, 'n'))
        << "30 characters fill the name without a terminator";
    // The name at full length does not run into the identifier, which still starts at its own
    // offset.
    EXPECT_EQ(h[kUuid], 'A');
    r.name[30] = 'n';
    EXPECT_EQ(CodeOf([&] { dev3->SetSamplePropertyAll(&r); }), -9992) << "31 characters";
    r.name[30] = '\0';
    r.step_num = 19;
    // 19 is the last valid step, as 20 is refused above.
    EXPECT_EQ(CodeOf([&] { dev3->SetSamplePropertyAll(&r); }), 0);

    // A reply whose mode has no interface value leaves the cache.
    const VeltoSamplePropertyAll before = dev3->SampleProperty;
    // Mode 3 cannot be converted, so the load must fail before anything is put in the cache. The
    // whole record is compared byte by byte with its copy.
    fake_->OnCommand("VALG", 15, Header(3));
    EXPECT_EQ(CodeOf([&] { dev3->LoadSampleInfo(2); }), -9952);
    EXPECT_EQ(std::memcmp(&before, &dev3->SampleProperty, sizeof before), 0);
    double values[39] = {};
    dev3->GetSampleData(1, values);
    // 39.0 is the last value from CacheData; the instrument's reply would have left 48.0 here.
    EXPECT_EQ(values[38], 39.0) << "the application's data stay";
}

}  // namespace halvo3_samples_online
