// HalvoDevice3's calibration traceability and the traceability of the
// latest measurement: the check order of the property write (date test,
// then the fields in list order, nothing written on a refusal), the entry
// lines, the pending offline error, the property reads' virtual dispatch,
// and the exchanges with a scripted instrument over loopback TCP
// (127.0.133.x): payloads, replies taken as they come, no trace lines.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Instrument/DeviceTestSupport.h"
#include "Instrument/Halvo/HalvoDevice4.h"
#include "Instrument/Halvo/HalvoFixtures.h"
#include "support/FakeInstrument.h"
#include "support/LogCapture.h"

namespace {

using velto::test::CodeOf;
using velto::test::FakeInstrument;
using velto::test::Fields;
using Bytes = std::vector<std::uint8_t>;

// Takes the full year, as the interface does, and leaves all uuid bytes zero except the last,
// which serves as a tag to tell records apart.
VeltoTraceabilityProp Prop(std::int32_t y, std::int32_t mo, std::int32_t d, std::int32_t h, std::int32_t mi,
                           std::int32_t s, std::uint8_t lastUuidByte = 0) {
    VeltoTraceabilityProp p{{y, mo, d, h, mi, s}, {}};
    p.uuid[15] = lastUuidByte;
    return p;
}

// Covers date and uuid together, so a record that was only partly written does not pass as equal.
bool SameProp(const VeltoTraceabilityProp& a, const VeltoTraceabilityProp& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// ------------------------------------------------------------------ offline

class Offline3Traceability : public ::testing::Test {
protected:
    // The map is built before Connect, so the offline device has its entries when it connects. The
    // tests then read and change OfflineMap directly, in place of an instrument.
    Offline3Traceability() : dev(0, ConnectInfo{}, nullptr) {
        dev.OfflineMode = true;
        dev.BuildOfflineMap();
        dev.Connect();
    }
    // A sorted copy of the whole offline map; comparing two of them shows whether any key was
    // added, removed or changed.
    std::map<std::string, std::string> Map() const { return {dev.OfflineMap.begin(), dev.OfflineMap.end()}; }
    HalvoDevice3 dev;
};

// The refusals run through white, gloss and user calibration alike. Two codes tell the stages
// apart: -9953 for a year, month or day that makes no valid date, -9992 for the table number and
// the time.
TEST_F(Offline3Traceability, ThePropertyWriteTestsTheDateFirstThenEachFieldInOrder) {
    struct Case {
        const char* label;
        int num;
        VeltoTraceabilityProp prop;
        int code;
    } const cases[] = {
        {"30 February, table 2: the date test first", 2, Prop(2021, 2, 30, 0, 0, 0), -9953},
        {"1999", 0, Prop(1999, 1, 1, 0, 0, 0), -9953},
        {"2256", 0, Prop(2256, 1, 1, 0, 0, 0), -9953},
        {"31 April", 0, Prop(2021, 4, 31, 0, 0, 0), -9953},
        {"29 February 2100", 0, Prop(2100, 2, 29, 0, 0, 0), -9953},
        {"month 0", 0, Prop(2021, 0, 1, 0, 0, 0), -9953},
        {"month 13", 0, Prop(2021, 13, 1, 0, 0, 0), -9953},
        {"table 2", 2, Prop(2021, 1, 1, 0, 0, 0), -9992},
        {"table 256 (the whole value)", 256, Prop(2021, 1, 1, 0, 0, 0), -9992},
        {"table -1", -1, Prop(2021, 1, 1, 0, 0, 0), -9992},
        {"hour 24", 0, Prop(2021, 1, 1, 24, 0, 0), -9992},
        {"hour 256 (the whole value)", 0, Prop(2021, 1, 1, 256, 0, 0), -9992},
        {"minute 60", 0, Prop(2021, 1, 1, 0, 60, 0), -9992},
        {"second 60", 1, Prop(2021, 1, 1, 0, 0, 60), -9992},
        {"second -1", 1, Prop(2021, 1, 1, 0, 0, -1), -9992},
    };
    const auto before = Map();
    for (const Case& c : cases) {
        // The full int has to be tested. Cut to a byte, table 256 or hour 256 would become 0 and
        // be accepted.
        EXPECT_EQ(CodeOf([&] { dev.SetTraceabilityForWhiteCalProp(c.num, &c.prop); }), c.code) << c.label;
        EXPECT_EQ(CodeOf([&] { dev.SetTraceabilityForGlossCalProp(c.num, &c.prop); }), c.code) << c.label;
        EXPECT_EQ(CodeOf([&] { dev.SetTraceabilityForUserCalProp(c.num, &c.prop); }), c.code) << c.label;
    }
    // One comparison after all cases is enough, because a write by any of them would still show in
    // the map.
    EXPECT_EQ(Map(), before) << "nothing written";
    EXPECT_EQ(CodeOf([&] { dev.SetTraceabilityForUserCalProp(0, nullptr); }), -9992);

    // Accepted: 29 February 2000, the ends of the year range, and a date
    // whose time is all zero (its month and day are not).
    const struct {
        // The year is kept as an offset from 2000 in one byte, hence the limits 2000 and 2255.
        // 2000 is a leap year because it divides by 400; 2100, refused above, does not.
        int num;
        VeltoTraceabilityProp prop;
    } accepted[] = {
        {0, Prop(2000, 2, 29, 23, 59, 59, 7)}, {1, Prop(2255, 12, 31, 0, 0, 0, 8)}, {1, Prop(2000, 1, 1, 0, 0, 0, 9)},
    };
    for (const auto& a : accepted) {
        dev.SetTraceabilityForUserCalProp(a.num, &a.prop);
        VeltoTraceabilityProp out{};
        dev.GetTraceabilityForUserCalProp(a.num, &out);
        EXPECT_TRUE(SameProp(out, a.prop)) << a.prop.date[0];
    }
    // Table 1 was written twice, with 2255 and then with 2000, so its offset is 0 and no longer
    // 255. Table 0 holds the year 2000 as well.
    EXPECT_EQ(dev.OfflineMap.at("UDT_13_Year1"), "0");
    EXPECT_EQ(dev.OfflineMap.at("UDT_13_Year0"), "0");
}

TEST_F(Offline3Traceability, ThePropertyReadFindsNoDataInAnEmptyTableAndLeavesTheRecord) {
    // Filled with recognisable values, so that a failed read which cleared or partly filled the
    // record would be noticed.
    VeltoTraceabilityProp out = Prop(1, 2, 3, 4, 5, 6, 7);
    const VeltoTraceabilityProp kept = out;
    EXPECT_EQ(CodeOf([&] { dev.GetTraceabilityForUserCalProp(1, &out); }), -9991);
    EXPECT_TRUE(SameProp(out, kept));
    // A uuid alone is no data.
    dev.OfflineMap["UDT_13_uuid1"] = "1@1@1@1@1@1@1@1@1@1@1@1@1@1@1@1";
    EXPECT_EQ(CodeOf([&] { dev.GetTraceabilityForUserCalProp(1, &out); }), -9991);
    // A single nonzero date byte is enough to make the table count as filled. The other date
    // entries are still 0.
    dev.OfflineMap["UDT_13_Second1"] = "1";
    dev.GetTraceabilityForUserCalProp(1, &out);
    // The year byte 0 reads as 2000, while month and day stay 0. The read does not apply the date
    // test of the write, and the sixteen uuid numbers in the map text become sixteen bytes of 1.
    EXPECT_TRUE(SameProp(out, [] {
        VeltoTraceabilityProp p = Prop(2000, 0, 0, 0, 0, 1);
        std::memset(p.uuid, 1, sizeof p.uuid);
        return p;
    }())) << "a table with any date byte set is data, as it stands";
    for (int bad : {2, 256, -1})
        EXPECT_EQ(CodeOf([&] { dev.GetTraceabilityForGlossCalProp(bad, &out); }), -9992) << bad;
    EXPECT_EQ(CodeOf([&] { dev.GetTraceabilityForGlossCalProp(0, nullptr); }), -9992);
}

TEST_F(Offline3Traceability, EntryLinesNameTheOperationAndFollowTheNullTest) {
    // The entry lines are written at DEBUG level, so a capture from a higher level would miss them
    // and the checks for empty results would prove nothing.
    velto::test::LogCapture log(LOG_DEBUG);
    const VeltoTraceabilityProp p = Prop(2021, 5, 6, 7, 8, 9);
    VeltoTraceabilityProp out{};
    int n = 0;
    dev.SetTraceabilityForWhiteCal(1);
    dev.GetTraceabilityForGlossCal(&n);
    dev.SetTraceabilityForUserCalProp(1, &p);
    dev.GetTraceabilityForUserCalProp(1, &out);
    EXPECT_EQ(CodeOf([&] { dev.CheckTraceabilityGlossCal(2, 1); }), -9953);
    EXPECT_EQ(CodeOf([&] { dev.GetTraceabilityForWhiteCal(nullptr); }), -9992);
    EXPECT_EQ(CodeOf([&] { dev.GetTraceabilityForWhiteCalProp(0, nullptr); }), -9992);
    EXPECT_EQ(CodeOf([&] { dev.SetTraceabilityForWhiteCalProp(0, nullptr); }), -9992);

    // Collects the messages of one operation, after checking the level, the source and the SDK
    // mark of each line. The closing bracket in the search text keeps SetTraceabilityForWhiteCal
    // apart from SetTraceabilityForWhiteCalProp.
    auto lines = [&](const std::string& function) {
        std::vector<std::string> out;
        for (const std::string& line : log.Lines("<HalvoDevice3::" + function + "> ")) {
            EXPECT_NE(line.find(" DEBUG Instrument/HalvoDevice:"), std::string::npos) << line;
            EXPECT_NE(line.find("[SDK]"), std::string::npos) << line;
            std::string message = line.substr(line.find("> ") + 2);
            // A line may end in a carriage return, which would spoil the exact comparison of the
            // message.
            if (!message.empty() && message.back() == '\r') message.pop_back();
            out.push_back(message);
        }
        return out;
    };
    // The text that %p gives differs between platforms, so the expected address is formatted here
    // in the same way and not written out.
    auto pointer = [](const void* p) {
        char text[32];
        std::snprintf(text, sizeof text, "%p", p);
        return std::string(text);
    };
    EXPECT_EQ(lines("SetTraceabilityForWhiteCal"), (std::vector<std::string>{"num=1."}));
    EXPECT_EQ(lines("GetTraceabilityForGlossCal"), (std::vector<std::string>{"outNum=" + pointer(&n) + "."}));
    // The format is compared exactly: the line for the number ends in a full stop, the one for the
    // record pointer does not.
    EXPECT_EQ(lines("SetTraceabilityForUserCalProp"),
              (std::vector<std::string>{"num=1.", "inProp=" + pointer(&p)}));
    EXPECT_EQ(lines("GetTraceabilityForUserCalProp"),
              (std::vector<std::string>{"num=1.", "outProp=" + pointer(&out)}));
    EXPECT_EQ(lines("CheckTraceabilityGlossCal"), (std::vector<std::string>{"inType=2", "num=1."}))
        << "both lines before the type is refused";
    EXPECT_TRUE(lines("GetTraceabilityForWhiteCal").empty()) << "nothing logged before the null test";
    EXPECT_TRUE(lines("GetTraceabilityForWhiteCalProp").empty());
    EXPECT_TRUE(lines("SetTraceabilityForWhiteCalProp").empty());
    EXPECT_FALSE(log.Has("[CDT")) << "no command trace";
    EXPECT_FALSE(log.Has("[UDT"));
}

TEST_F(Offline3Traceability, APendingOfflineErrorIsThrownOnceBeforeTheMapIsTouched) {
    const VeltoTraceabilityProp p = Prop(2021, 5, 6, 7, 8, 9);
    const auto before = Map();
    // The pending code is used up by the call that throws it, so the same write succeeds when it
    // is repeated.
    dev.OfflineErrorCode.Set(-7100);
    EXPECT_EQ(CodeOf([&] { dev.SetTraceabilityForUserCalProp(0, &p); }), -7100);
    EXPECT_EQ(Map(), before);
    dev.SetTraceabilityForUserCalProp(0, &p);
    EXPECT_EQ(dev.OfflineMap.at("UDT_13_Minute0"), "8");

    dev.OfflineErrorCode.Set(-7101);
    VeltoTraceability t;
    // Nonzero filler, so the comparison with zero below proves that the call cleared the record
    // itself before the error was thrown.
    std::memset(&t, 0x33, sizeof t);
    EXPECT_EQ(CodeOf([&] { dev.GetTraceabilityForMeasurement(&t); }), -7101);
    const VeltoTraceability zero{};
    EXPECT_EQ(std::memcmp(&t, &zero, sizeof t), 0) << "zeroed before the exchange";
    dev.OfflineErrorCode.Set(-7102);
    EXPECT_EQ(CodeOf([&] { dev.CheckTraceabilityUserCal(1, 1); }), -7102);
    // The key is absent after the failed check and appears with the successful one, so the error
    // came before the write.
    EXPECT_EQ(dev.OfflineMap.count("UDT_15_UserCalTable"), 0u);
    dev.CheckTraceabilityUserCal(1, 1);
    EXPECT_EQ(dev.OfflineMap.at("UDT_15_UserCalTable"), "1");
}

// A device whose property reads are its own: the measurement's traceability
// reaches them through the virtual operations.
class CountingDevice3 : public HalvoDevice3 {
public:
    using HalvoDevice3::HalvoDevice3;
    // Does not call the base class: the 2030 date can only have come from here.
    void GetTraceabilityForWhiteCalProp(int inNum, VeltoTraceabilityProp* outProp) override {
        calls.push_back("white " + std::to_string(inNum));
        *outProp = Prop(2030, 1, 2, 3, 4, 5, 0x11);
    }
    void GetTraceabilityForGlossCalProp(int inNum, VeltoTraceabilityProp* outProp) override {
        calls.push_back("gloss " + std::to_string(inNum));
        HalvoDevice3::GetTraceabilityForGlossCalProp(inNum, outProp);
    }
    std::vector<std::string> calls;
};

TEST(Halvo3MeasurementTraceability, ThePropertyReadsAreTheDevicesOwn) {
    CountingDevice3 dev(0, ConnectInfo{}, nullptr);
    dev.OfflineMode = true;
    dev.BuildOfflineMap();
    // Table 1 is chosen for both, so the recorded calls differ from those of the second half,
    // where missing keys give table 0.
    dev.OfflineMap["MSC_15_TraceabilityCalTable"] = "1";
    dev.OfflineMap["MSC_15_TraceabilityGcalTable"] = "1";
    VeltoTraceability t{};
    dev.GetTraceabilityForMeasurement(&t);
    EXPECT_EQ(dev.calls, (std::vector<std::string>{"white 1", "gloss 1"}));
    EXPECT_TRUE(SameProp(t.white, Prop(2030, 1, 2, 3, 4, 5, 0x11)));
    // The override passed this on to HalvoDevice3, so the record is the one that BuildOfflineMap
    // put in gloss table 1.
    EXPECT_TRUE(SameProp(t.gloss, Prop(2000, 10, 10, 10, 10, 10, 2)));

    // Without any of the five keys every field reads 0: white and gloss table 0.
    for (const char* k : {"MSC_15_TraceabilityCal", "MSC_15_TraceabilityCalTable", "MSC_15_TraceabilityGcalTable",
                          "MSC_15_TraceabilityUvcalTable", "MSC_15_TraceabilityDiagTable"})
        dev.OfflineMap.erase(k);
    dev.calls.clear();
    dev.GetTraceabilityForMeasurement(&t);
    EXPECT_EQ(dev.calls, (std::vector<std::string>{"white 0", "gloss 0"}));
    // The sum of 2 is white and gloss, the two reads recorded above; the user flag stays 0 because
    // a missing calibration value counts as 0, the white calibration.
    EXPECT_EQ(t.enWhiteCal + t.enGlossCal + t.enUserCal, 2);
}

TEST(Halvo3MeasurementTraceability, HalvoDevice4InheritsTheOperations) {
    HalvoDevice4 dev(0, ConnectInfo{}, nullptr);
    dev.OfflineMode = true;
    dev.BuildOfflineMap();
    // Called on a HalvoDevice4, the write reaches the same kind of offline entry, and the
    // measurement read below finds its tables without further setup.
    dev.SetTraceabilityForGlossCal(1);
    EXPECT_EQ(dev.OfflineMap.at("CDT_20_GlossCalTable"), "1");
    VeltoTraceability t{};
    dev.GetTraceabilityForMeasurement(&t);
    EXPECT_EQ(t.enWhiteCal, 1);
    EXPECT_EQ(t.enGlossCal, 1);
}

// ------------------------------------------------------------------- online

class Halvo3TraceabilityOnline : public velto::test::ScriptedHalvoTest<> {
protected:
    void Start(int host) {
        ASSERT_NO_FATAL_FAILURE(StartTcp(133, host));  // 127.0.133.<host>: this file's own net
        // Scripted before connecting: the version 3 given here is what makes ConnectHalvo create a
        // HalvoDevice3, which the cast below confirms.
        ScriptConnect(3);
        ConnectHalvo();
        ASSERT_NE(dynamic_cast<HalvoDevice3*>(dev_.get()), nullptr);
    }
    // A property-read reply: the date bytes as given, then 16 uuid bytes
    // ending in `tag`.
    static Fields PropReply(std::initializer_list<std::uint8_t> date, std::uint8_t tag) {
        // The first date byte is the year minus 2000, so 24 stands for 2024. The reply is 22 bytes
        // long when six date bytes are given.
        Fields f;
        for (std::uint8_t b : date) f.U8(b);
        Bytes uuid(16, 0);
        uuid[15] = tag;
        return f.Bytes(uuid);
    }
    // A property read answered with a date of table n: day n + 1, uuid tag base + n.
    void AnswerTables(const char* code, std::uint8_t base) {
        // The reply is built from the table number in the request, so the record that arrives
        // proves which table was asked for. With base 0x10, table 1 gives day 2 and uuid tag 0x11.
        // The base is captured by value because the handler runs after this function has returned.
        fake_->OnCommand(code, 13, [base](const FakeInstrument::Request& r) -> FakeInstrument::Reply {
            const std::uint8_t n = r.Fields().at(0);
            return PropReply({24, 6, static_cast<std::uint8_t>(n + 1), 12, 30, 45}, static_cast<std::uint8_t>(base + n));
        });
    }
    void Measurement(std::int8_t cal, std::int8_t table, std::int8_t gloss) {
        // Five signed bytes. The first chooses white (0) or user (1) calibration, the second is
        // the table for it and the third the gloss table, where -1 means no gloss calibration.
        fake_->OnCommand("MSCG", 15, Fields().I8(cal).I8(table).I8(gloss).I8(0).I8(0));
    }

    velto::test::LogCapture log_{LOG_DEBUG};
};

TEST_F(Halvo3TraceabilityOnline, TheMeasurementNamesTheTablesThatAreRead) {
    Start(1);
    // White and user tables get different tags, 0x10 and 0x30, and gloss 0x20, so a record stored
    // in the wrong member would not match.
    AnswerTables("CDTG", 0x10);
    AnswerTables("UDTG", 0x30);
    fake_->OnCommand("CDTG", 23, Fields(PropReply({25, 7, 8, 9, 10, 11}, 0x20)));

    // Calibration 0, table 1, no gloss: only the white table.
    Measurement(0, 1, -1);
    VeltoTraceability t;
    // The filler makes every flag and record that the call leaves untouched visible as a nonzero
    // value.
    std::memset(&t, 0x44, sizeof t);
    dev_->GetTraceabilityForMeasurement(&t);
    EXPECT_EQ(Sent(), (std::vector<std::pair<std::string, Bytes>>{{"MSCG_15", {}}, {"CDTG_13", {1}}}));
    EXPECT_EQ(t.enWhiteCal, 1);
    EXPECT_EQ(t.enGlossCal + t.enUserCal + t.enUvAdjustCal + t.enWaveDiagCal, 0);
    EXPECT_TRUE(SameProp(t.white, Prop(2024, 6, 2, 12, 30, 45, 0x11)));
    const VeltoTraceabilityProp zero{};
    EXPECT_TRUE(SameProp(t.gloss, zero));
    EXPECT_TRUE(SameProp(t.user, zero));

    // Calibration 1, table 0, gloss 0: user and gloss.
    Measurement(1, 0, 0);
    MarkSent();
    dev_->GetTraceabilityForMeasurement(&t);
    // The calibration value picks the command: 0 reads CDTG_13 and 1 reads UDTG_13. Gloss comes
    // from CDTG_23 in either case and is asked for last.
    EXPECT_EQ(Sent(), (std::vector<std::pair<std::string, Bytes>>{
                          {"MSCG_15", {}}, {"UDTG_13", {0}}, {"CDTG_23", {0}}}));
    EXPECT_EQ(t.enWhiteCal, 0);
    EXPECT_EQ(t.enUserCal, 1);
    EXPECT_EQ(t.enGlossCal, 1);
    EXPECT_TRUE(SameProp(t.user, Prop(2024, 6, 1, 12, 30, 45, 0x30)));
    EXPECT_TRUE(SameProp(t.gloss, Prop(2025, 7, 8, 9, 10, 11, 0x20)));
    // The record still held the white table of the first measurement, so zero here means that the
    // call clears it at the start.
    EXPECT_TRUE(SameProp(t.white, zero));

    // Calibration 2: no value of the interface, the record all zero.
    Measurement(2, 0, 0);
    MarkSent();
    std::memset(&t, 0x44, sizeof t);
    EXPECT_EQ(CodeOf([&] { dev_->GetTraceabilityForMeasurement(&t); }), -9952);
    // The gloss table 0 was valid, but it is not read once the calibration value has been refused.
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"MSCG_15"}));
    const VeltoTraceability none{};
    EXPECT_EQ(std::memcmp(&t, &none, sizeof t), 0);

    // A calibration table of -1 and a gloss table of 2 are refused by the
    // property read before anything goes out.
    Measurement(0, -1, -1);
    MarkSent();
    EXPECT_EQ(CodeOf([&] { dev_->GetTraceabilityForMeasurement(&t); }), -9992);
    // The flag is set before the table is read, so after an error it names the read that failed
    // and does not promise that the record is filled.
    EXPECT_EQ(t.enWhiteCal, 1);
    Measurement(0, 0, 2);
    EXPECT_EQ(CodeOf([&] { dev_->GetTraceabilityForMeasurement(&t); }), -9992);
    EXPECT_EQ(t.enGlossCal, 1);
    EXPECT_TRUE(SameProp(t.white, Prop(2024, 6, 1, 12, 30, 45, 0x10))) << "read before the failing gloss";
    // Covers both failing calls. The first stops after MSCG_15; the second still reads white table
    // 0 and stops before CDTG_23.
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"MSCG_15", "MSCG_15", "CDTG_13"}));

    EXPECT_FALSE(log_.Has("[MSCG_15]"));
    EXPECT_FALSE(log_.Has("[CDTG_13]"));
    EXPECT_FALSE(log_.Has("[UDTG_13]"));
}

TEST_F(Halvo3TraceabilityOnline, AnEmptyWhiteTableEndsTheMeasurementsTraceabilityWithNoData) {
    Start(2);
    Measurement(0, 0, 0);
    // The uuid ends in 0xFF although the date bytes are all zero: the date alone decides that a
    // table is empty, and the uuid must not reach the caller's record.
    fake_->OnCommand("CDTG", 13, Fields(PropReply({0, 0, 0, 0, 0, 0}, 0xFF)));
    VeltoTraceability t{};
    EXPECT_EQ(CodeOf([&] { dev_->GetTraceabilityForMeasurement(&t); }), -9991);
    EXPECT_EQ(t.enWhiteCal, 1);
    const VeltoTraceabilityProp zero{};
    EXPECT_TRUE(SameProp(t.white, zero));
    // Gloss table 0 was named by the measurement, but the error from the white table ends the call
    // before the gloss step, so its flag is still 0.
    EXPECT_EQ(t.enGlossCal, 0);
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"MSCG_15", "CDTG_13"}));
}

TEST_F(Halvo3TraceabilityOnline, PayloadsOfTheWritesAndChecksAndRepliesAsTheyCome) {
    Start(3);
    for (const char* code : {"CDTS", "UDTS"})
        for (int v : {10, 13, 14, 15, 20, 23, 24, 25}) fake_->OnCommand(code, v, Fields());
    // Above 127, to show that the byte is read as unsigned: the result is 255 and not -1.
    fake_->OnCommand("UDTG", 10, Fields().U8(255));
    // None of month 13, day 0, hour 24, minute 60 and second 61 would pass the property write.
    fake_->OnCommand("CDTG", 23, Fields(PropReply({255, 13, 0, 24, 60, 61}, 9)));

    // The type chooses the command variant and is not part of the payload, which holds the table
    // number alone: white type 1 is CDTS_15 and gloss type 0 is CDTS_24.
    dev_->CheckTraceabilityWhiteCal(1, 1);
    dev_->CheckTraceabilityGlossCal(0, 0);
    dev_->SetTraceabilityForUserCal(1);
    VeltoTraceabilityProp p = Prop(2021, 5, 6, 7, 8, 9);
    for (std::uint8_t i = 0; i < 16; ++i) p.uuid[i] = static_cast<std::uint8_t>(0xC0 + i);
    dev_->SetTraceabilityForGlossCalProp(1, &p);
    // Table number, year minus 2000 (2021 gives 21), the five other date and time bytes and the 16
    // uuid bytes, 23 bytes in all.
    Bytes prop{1, 21, 5, 6, 7, 8, 9};
    for (std::uint8_t i = 0; i < 16; ++i) prop.push_back(static_cast<std::uint8_t>(0xC0 + i));
    EXPECT_EQ(Sent(), (std::vector<std::pair<std::string, Bytes>>{
                          {"CDTS_15", {1}}, {"CDTS_24", {0}}, {"UDTS_10", {1}}, {"CDTS_23", prop}}));

    // Refusals send nothing.
    MarkSent();
    // Type and number are refused with different codes, -9953 for the type and -9992 for the
    // number.
    EXPECT_EQ(CodeOf([&] { dev_->CheckTraceabilityUserCal(2, 0); }), -9953);
    EXPECT_EQ(CodeOf([&] { dev_->CheckTraceabilityUserCal(0, 2); }), -9992);
    // 2021 is not a leap year, so its 29 February fails the date test.
    const VeltoTraceabilityProp bad = Prop(2021, 2, 29, 0, 0, 0);
    EXPECT_EQ(CodeOf([&] { dev_->SetTraceabilityForUserCalProp(0, &bad); }), -9953);
    EXPECT_TRUE(Sent().empty());

    // The instrument's values are taken without a range test.
    int n = 0;
    dev_->GetTraceabilityForUserCal(&n);
    EXPECT_EQ(n, 255);
    VeltoTraceabilityProp out{};
    dev_->GetTraceabilityForGlossCalProp(0, &out);
    // The values pass unchanged apart from the year, where 255 becomes 2255. A caller therefore
    // has to expect dates here that the property write would refuse.
    EXPECT_TRUE(SameProp(out, Prop(2255, 13, 0, 24, 60, 61, 9)));
    EXPECT_EQ(Sent(), (std::vector<std::pair<std::string, Bytes>>{{"UDTG_10", {}}, {"CDTG_23", {0}}}));
    EXPECT_FALSE(log_.Has("[CDTS_"));
    EXPECT_FALSE(log_.Has("[UDTS_"));
}

}  // namespace
