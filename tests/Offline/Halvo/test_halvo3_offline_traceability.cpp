// The protocol-3 offline handlers on a map built for a Halvo of protocol
// version 3: the calibration-traceability tables (Offline_CDTG/CDTS_13,
// _23, Offline_UDTG/UDTS_13), the traceability of the latest measurement
// (Offline_MSCG_15_Halvo3), the stored samples (Offline_VALG_15_Halvo3,
// Offline_VALS_15_Halvo3, Offline_VALS_10_Halvo3) and GetParamArray17_U8.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "Errors/VeltoException.h"
#include "Offline/Halvo/Halvo3OfflineHandlers.h"
#include "Offline/TestMeasurement.h"
#include "support/ExceptionCode.h"

namespace {

using velto::test::CodeOf;

using Bytes = std::vector<std::uint8_t>;

// Unlike an empty map, this one starts with the default keys of a protocol-3 device, so tests
// about writing have to tell new keys from those already present.
class Halvo3OfflineTraceability : public ::testing::Test {
protected:
    // Members are initialised before the constructor body runs, so sim and map exist here although
    // they are declared further down.
    Halvo3OfflineTraceability() { BuildOfflineMap_HalvoDevice3(sim, map); }

    // An ordered copy that later changes to map do not touch, so two states can be compared as a
    // whole.
    std::map<std::string, std::string> Snapshot() const { return {map.begin(), map.end()}; }
    // The keys added since `before`, with their values.
    std::map<std::string, std::string> Added(const std::map<std::string, std::string>& before) const {
        // Looks at key names alone: a key whose value changed is not reported, and neither is one
        // that was removed. Tests that overwrite existing keys therefore read the map directly.
        std::map<std::string, std::string> out;
        for (const auto& [k, v] : map)
            if (before.count(k) == 0) out[k] = v;
        return out;
    }

    OfflineMap map;
    TestMeasurement sim;
    // Has to stay below map and sim, from which it is initialised.
    HalvoOfflineContext context{map, sim};
};

// ------------------------------------------------- calibration traceability

template <class Command>
std::vector<int> DateOf(const Command& c) {
    // Gives the six date fields in one fixed order, so that one comparison covers them. Being a
    // template, it serves each command class that has these field names, with Montth spelled as
    // the classes spell it.
    return {c.Year->value, c.Montth->value, c.Date->value, c.Hour->value, c.Minute->value, c.Second->value};
}

TEST_F(Halvo3OfflineTraceability, TheDefaultTablesAndTheAbsentUserTables) {
    // Both table numbers are checked, because the number selects the key suffix and each table has
    // keys of its own.
    for (std::uint8_t n : {0, 1}) {
        Halvo_3_CDTG_23 gloss;
        gloss.Num->value = n;
        Offline_CDTG_23(map, gloss);
        EXPECT_EQ(DateOf(gloss), (std::vector<int>{0, 10, 10, 10, 10, 10})) << "the year text \"00\" reads 0";
        // The default identifiers differ in their last byte, 2 for this table and 1 for the one
        // below, so mixing up the two key groups would show.
        EXPECT_EQ(gloss.uuid->values, (Bytes{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 2}));
        Halvo_3_CDTG_13 white;
        white.Num->value = n;
        Offline_CDTG_13(map, white);
        EXPECT_EQ(DateOf(white), (std::vector<int>{0, 10, 10, 10, 10, 10}));
        EXPECT_EQ(white.uuid->values.back(), 1);
        Halvo_3_UDTG_13 user;
        user.Num->value = n;
        Offline_UDTG_13(map, user);
        // The default map has no UDT_13 keys, and absent keys leave the command's zeros, even for
        // month and day, where a stored "0" would be out of range.
        EXPECT_EQ(DateOf(user), (std::vector<int>(6, 0)));
        EXPECT_EQ(user.uuid->values, Bytes(16, 0));
    }
}

TEST_F(Halvo3OfflineTraceability, TheRecordersWriteOneTableAndTheRespondersReadItBack) {
    // Taken before the first write, so that Added can list exactly what the recorder creates.
    const auto before = Snapshot();
    Halvo_3_UDTS_13 user;
    user.Num->value = 1;
    user.Year->value = 21;
    user.Montth->value = 5;
    user.Date->value = 6;
    user.Hour->value = 7;
    user.Minute->value = 8;
    user.Second->value = 9;
    // Sixteen different bytes show a wrong order, and the final 255 checks the top of the byte
    // range.
    user.uuid->values = Bytes{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 255};
    HalvoOffline(context, user);
    // Comparing the whole set also proves that nothing else was written: seven keys, all ending in
    // the table number 1, and none for Num itself.
    EXPECT_EQ(Added(before), (std::map<std::string, std::string>{
                                 {"UDT_13_Year1", "21"}, {"UDT_13_Montth1", "5"}, {"UDT_13_Date1", "6"},
                                 {"UDT_13_Hour1", "7"}, {"UDT_13_Minute1", "8"}, {"UDT_13_Second1", "9"},
                                 {"UDT_13_uuid1", "1@2@3@4@5@6@7@8@9@10@11@12@13@14@15@255"}}));
    Halvo_3_UDTG_13 read;
    read.Num->value = 1;
    HalvoOffline(context, read);
    EXPECT_EQ(DateOf(read), (std::vector<int>{21, 5, 6, 7, 8, 9}));
    EXPECT_EQ(read.uuid->values, user.uuid->values);

    // The gloss recorder replaces table 0 and writes the year 0 as "0".
    Halvo_3_CDTS_23 gloss;
    // Num stays 0, which selects table 0. Its keys exist already, so the values are checked
    // directly and not through Added.
    gloss.Montth->value = 2;
    gloss.Date->value = 29;
    HalvoOffline(context, gloss);
    EXPECT_EQ(map.at("CDT_23_Year0"), "0");
    EXPECT_EQ(map.at("CDT_23_Montth0"), "2");
    EXPECT_EQ(map.at("CDT_23_Hour0"), "0");
    // The default identifier ended in 2; the recorder replaces it with the command's sixteen
    // zeros.
    EXPECT_EQ(map.at("CDT_23_uuid0"), "0@0@0@0@0@0@0@0@0@0@0@0@0@0@0@0");
    EXPECT_EQ(map.at("CDT_23_Montth1"), "10") << "the other table is untouched";
    Halvo_3_CDTS_13 white;
    white.Num->value = 1;
    white.Montth->value = 2;
    HalvoOffline(context, white);
    EXPECT_EQ(map.at("CDT_13_Montth1"), "2");
    // The key follows the field's spelling, Montth. A key spelled Month would be one that the
    // responder does not look for.
    EXPECT_EQ(map.count("CDT_13_Month1"), 0u);
}

TEST_F(Halvo3OfflineTraceability, AStoredValueOutsideItsRangeStopsTheResponderAtThatField) {
    // One stored text for one key, with the code expected from the responder; 0 means that it is
    // read.
    struct Case {
        const char* key;
        const char* text;
        int code;
    } const cases[] = {
        {"CDT_23_Montth0", "13", -9992}, {"CDT_23_Montth0", "0", -9992},   {"CDT_23_Date0", "0", -9992},
        {"CDT_23_Date0", "32", -9992},   {"CDT_23_Hour0", "24", -9992},    {"CDT_23_Minute0", "60", -9992},
        {"CDT_23_Second0", "60", -9992}, {"CDT_23_Year0", "256", -9992},   {"CDT_23_Year0", "abc", -9992},
        {"CDT_23_Hour0", "1.5", -9992},  {"CDT_23_Minute0", "59", 0},      {"CDT_23_Year0", "255", 0},
        {"CDT_23_Montth0", "12", 0},     {"CDT_23_Date0", "31", 0},        {"CDT_23_Hour0", "23", 0},
        {"CDT_23_uuid0", "1@2@3@4@5@6@7@8@9@10@11@12@13@14@15", -9992},
        {"CDT_23_uuid0", "1@2@3@4@5@6@7@8@9@10@11@12@13@14@15@16@17", -9992},
        {"CDT_23_uuid0", "0@0@0@0@0@0@0@0@0@0@0@0@0@0@0@256", -9992},
    };
    for (const Case& c : cases) {
        // at() throws if the default map lacks the key, so a mistyped key in the table fails the
        // test and cannot pass as an absent one.
        const std::string kept = map.at(c.key);
        map[c.key] = c.text;
        // Taken after the case's text is put in, so the comparison below covers the responder's
        // work alone.
        const auto before = Snapshot();
        Halvo_3_CDTG_23 g;
        EXPECT_EQ(CodeOf([&] { HalvoOffline(context, g); }), c.code) << c.key << '=' << c.text;
        EXPECT_EQ(Snapshot(), before) << "a responder never changes the map";
        // Puts the default text back, so that each case differs from the default map in one key.
        map[c.key] = kept;
    }
    // Fields before the failing one keep their new values.
    map["CDT_23_Hour1"] = "24";
    // Reads table 1, where the hour has just been set to 24.
    Halvo_3_CDTG_23 g;
    g.Num->value = 1;
    EXPECT_EQ(CodeOf([&] { Offline_CDTG_23(map, g); }), -9992);
    // Year, month and day were read before the refusal. Minute and second are 10 in the map but
    // stay 0 here, because reading ended at the hour.
    EXPECT_EQ(DateOf(g), (std::vector<int>{0, 10, 10, 0, 0, 0}));
}

// ----------------------------------------------- the latest measurement

TEST_F(Halvo3OfflineTraceability, TheMeasurementTraceabilityKeys) {
    Halvo_3_MSCG_15 fresh;
    // A value that the map does not hold, so that the 0 afterwards must come from the stored key.
    fresh.TraceabilityCal->value = 9;
    Offline_MSCG_15_Halvo3(map, fresh);
    EXPECT_EQ(fresh.TraceabilityCal->value, 0) << "the default map holds five zeros";

    // The cases mark the limits: TraceabilityGcalTable takes -1 to 1, TraceabilityCal and
    // TraceabilityCalTable refuse 2, and the last two tables refuse 1. 254 is refused because as a
    // signed byte it is -2, and 511 although its low byte is 255.
    struct Case {
        const char* key;
        const char* text;
        int code;
    } const cases[] = {
        {"MSC_15_TraceabilityGcalTable", "-1", 0},    {"MSC_15_TraceabilityGcalTable", "1", 0},
        {"MSC_15_TraceabilityGcalTable", "2", -9992}, {"MSC_15_TraceabilityGcalTable", "-2", -9992},
        // an 8-bit field takes both spellings of its byte: "255" is -1 (issue
        // 124); beyond -128..255 nothing wraps
        {"MSC_15_TraceabilityGcalTable", "255", 0},   {"MSC_15_TraceabilityGcalTable", "254", -9992},
        {"MSC_15_TraceabilityGcalTable", "511", -9992},
        {"MSC_15_TraceabilityCal", "1", 0},           {"MSC_15_TraceabilityCal", "2", -9992},
        {"MSC_15_TraceabilityCal", "-1", -9992},      {"MSC_15_TraceabilityCalTable", "2", -9992},
        {"MSC_15_TraceabilityUvcalTable", "1", -9992}, {"MSC_15_TraceabilityDiagTable", "1", -9992},
        {"MSC_15_TraceabilityDiagTable", "z", -9992},
    };
    for (const Case& c : cases) {
        // The old text is kept and put back at the end of the round, so a refused value cannot
        // make the next case fail as well.
        const std::string kept = map.at(c.key);
        map[c.key] = c.text;
        Halvo_3_MSCG_15 m;
        EXPECT_EQ(CodeOf([&] { HalvoOffline(context, m); }), c.code) << c.key << '=' << c.text;
        map[c.key] = kept;
    }
    // Mixes a negative value, an absent key and a positive one in one read, to show that an absent
    // key does not stop the fields after it.
    map["MSC_15_TraceabilityGcalTable"] = "-1";
    map.erase("MSC_15_TraceabilityCal");
    map["MSC_15_TraceabilityCalTable"] = "1";
    Halvo_3_MSCG_15 m;
    Offline_MSCG_15_Halvo3(map, m);
    EXPECT_EQ(m.TraceabilityCal->value, 0) << "absent";
    EXPECT_EQ(m.TraceabilityCalTable->value, 1);
    EXPECT_EQ(m.TraceabilityGcalTable->value, -1);
}

// ---------------------------------------------------------------- samples

// A sample whose every field differs from zero.
Halvo_3_VALS_15 FullSample(std::uint16_t number) {
    // Shared by the tests on saving, loading and field 17. Several values sit at the top of their
    // accepted range, such as DiagnosisInfo 63, LinkTargetNo 2600 and StepNum 19, so a limit that
    // became too strict would break these tests as well.
    Halvo_3_VALS_15 s;
    s.SampleNo->value = number;
    s.Year->value = 26;
    s.Month->value = 12;
    s.Date->value = 28;
    s.Hour->value = 19;
    s.Minute->value = 35;
    s.Second->value = 59;
    // Shorter than the 30 bytes of the field, which lets the tests check the zero bytes that fill
    // the rest.
    s.DataName->SetText("Sample seven");
    s.MeasCondType->value = 0;
    s.MeasCondMode->value = 2;
    s.MeasCondArea->value = 1;
    // Bytes 160 to 175; they differ from those of JobID below, so the two identifiers cannot be
    // exchanged unnoticed.
    for (std::uint8_t i = 0; i < 16; ++i) s.Uuid->values[i] = static_cast<std::uint8_t>(0xA0 + i);
    s.DataInfo->value = 200;  // warning bits as the instrument keeps them
    s.DiagnosisInfo->value = 63;
    s.LinkTargetNo->value = 2600;
    s.JobName->SetText("Job");
    s.StepNum->value = 19;
    // Gives 1, 17, 33 and so on up to 15 * 16 + 1 = 241, which still fits a byte.
    for (std::uint8_t i = 0; i < 16; ++i) s.JobID->values[i] = static_cast<std::uint8_t>(i * 16 + 1);
    s.TraceabilityAttr->value = 1;
    s.TraceabilityCal->value = 1;
    s.TraceabilityCalTable->value = 1;
    // The one negative value; it shows that the sign survives as the text "-1".
    s.TraceabilityGcalTable->value = -1;
    return s;
}

// Counts the keys of one group for one sample, for example "VAL_15_" and "7" for "VAL_15_Uuid7".
// The suffix is a plain text match, so "7" would match sample 17 too; callers pass the keys added
// by a single save.
std::size_t CountWithPrefix(const std::map<std::string, std::string>& keys, const std::string& prefix,
                            const std::string& suffix) {
    std::size_t n = 0;
    for (const auto& [k, v] : keys)
        if (k.rfind(prefix, 0) == 0 && k.size() > suffix.size() && k.compare(k.size() - suffix.size(), suffix.size(), suffix) == 0)
            ++n;
    return n;
}

TEST_F(Halvo3OfflineTraceability, ADefaultMapAnswersASampleWithZeros) {
    Halvo_3_VALG_15 g;
    // The sample number selects the keys and is an input, which is why the loop below starts at
    // parameter 1.
    g.SampleNo->value = 1;
    HalvoOffline(context, g);
    for (std::size_t i = 1; i < g.ParamCount(); ++i) {
        // A new buffer for each parameter, so that the comparison covers the bytes of this one
        // alone.
        std::vector<std::uint8_t> bytes;
        g.ParamAt(i).Serialize(bytes);
        EXPECT_EQ(bytes, Bytes(bytes.size(), 0)) << g.ParamAt(i).Name();
    }
    // The sample number and 23 values, matching the 23 VAL_15_ keys that a full save writes.
    EXPECT_EQ(g.ParamCount(), 24u);
}

TEST_F(Halvo3OfflineTraceability, AFullSaveWritesTheThreeKeyGroupsAndLoadsBackUnchanged) {
    const auto before = Snapshot();
    Halvo_3_VALS_15 saved = FullSample(7);
    HalvoOffline(context, saved);
    const auto added = Added(before);
    // 23 + 14 + 3: the complete sample under VAL_15_, its header again under VAL_10_ and its job
    // link again under VAL_12_.
    EXPECT_EQ(added.size(), 40u);
    EXPECT_EQ(CountWithPrefix(added, "VAL_15_", "7"), 23u);
    EXPECT_EQ(CountWithPrefix(added, "VAL_10_", "7"), 14u);
    EXPECT_EQ(CountWithPrefix(added, "VAL_12_", "7"), 3u);
    EXPECT_EQ(added.at("VAL_15_TraceabilityGcalTable7"), "-1");
    EXPECT_EQ(added.at("VAL_15_DataInfo7"), "200");
    EXPECT_EQ(added.at("VAL_10_LinkTargetNo7"), "2600");
    // The copies in the groups have to agree, since a reader of either group should get the same
    // sample.
    EXPECT_EQ(added.at("VAL_10_Uuid7"), added.at("VAL_15_Uuid7"));
    EXPECT_EQ(added.at("VAL_12_StepNum7"), "19");
    EXPECT_EQ(added.at("VAL_12_JobID7"), "1@17@33@49@65@81@97@113@129@145@161@177@193@209@225@241");
    EXPECT_EQ(added.at("VAL_12_JobName7"), added.at("VAL_15_JobName7"));
    // Names keep all their bytes.
    EXPECT_EQ(added.at("VAL_15_DataName7"), std::string("Sample seven") + std::string(18, '\0'));
    EXPECT_EQ(added.at("VAL_10_DataName7").size(), 30u);
    EXPECT_EQ(added.at("VAL_15_JobName7"), std::string("Job") + std::string(17, '\0'));
    EXPECT_EQ(added.count("VAL_12_JobName7") + added.count("VAL_12_JobID7"), 2u);

    Halvo_3_VALG_15 loaded;
    loaded.SampleNo->value = 7;
    HalvoOffline(context, loaded);
    // Compares the serialized bytes position by position, which covers numbers, texts and lists
    // alike. It relies on the recorder and responder classes having their parameters in the same
    // order.
    for (std::size_t i = 1; i < loaded.ParamCount(); ++i) {
        std::vector<std::uint8_t> want, got;
        saved.ParamAt(i).Serialize(want);
        loaded.ParamAt(i).Serialize(got);
        EXPECT_EQ(got, want) << loaded.ParamAt(i).Name();
    }
    // Another sample stays empty.
    Halvo_3_VALG_15 other;
    other.SampleNo->value = 8;
    HalvoOffline(context, other);
    // The suffix keeps samples apart: sample 8 has no keys and reads as zeros although sample 7 is
    // stored.
    EXPECT_EQ(other.Year->value, 0);
}

TEST_F(Halvo3OfflineTraceability, AHeaderSaveWritesTheHeaderTwiceAndKeepsAnEarlierJobLink) {
    // Not const, because it is taken again below, after the full save.
    auto before = Snapshot();
    Halvo_3_VALS_10 header;
    header.SampleNo->value = 12;
    header.Year->value = 30;
    header.Month->value = 3;
    header.Date->value = 4;
    header.DataName->SetText("H");
    header.LinkTargetNo->value = 5;
    HalvoOffline(context, header);
    const auto added = Added(before);
    // The fourteen header fields, each stored under two prefixes.
    EXPECT_EQ(added.size(), 28u);
    EXPECT_EQ(CountWithPrefix(added, "VAL_10_", "12"), 14u);
    EXPECT_EQ(CountWithPrefix(added, "VAL_15_", "12"), 14u);
    // A header carries no job, so no empty job link is written for it.
    EXPECT_EQ(CountWithPrefix(added, "VAL_12_", "12"), 0u);
    for (const auto& [k, v] : added) EXPECT_EQ(k.find("Traceability"), std::string::npos) << k;
    EXPECT_EQ(added.at("VAL_15_Year12"), "30");
    EXPECT_EQ(added.at("VAL_15_DataName12"), std::string("H") + std::string(29, '\0'));
    EXPECT_EQ(added.at("VAL_15_LinkTargetNo12"), "5");

    // Over a full save: the header is replaced, the job link and
    // traceability stay.
    Halvo_3_VALS_15 full = FullSample(12);
    // Writes all 40 keys of sample 12, among them the 28 that the header save uses.
    HalvoOffline(context, full);
    before = Snapshot();
    HalvoOffline(context, header);
    // No new key may appear, as the header keys exist by now; that they were replaced is seen in
    // the year, which goes from 26 back to 30.
    EXPECT_TRUE(Added(before).empty());
    EXPECT_EQ(map.at("VAL_15_Year12"), "30");
    EXPECT_EQ(map.at("VAL_15_StepNum12"), "19");
    EXPECT_EQ(map.at("VAL_12_StepNum12"), "19");
    EXPECT_EQ(map.at("VAL_15_TraceabilityCal12"), "1");
}

TEST_F(Halvo3OfflineTraceability, LoadingRefusesStoredValuesOutsideTheirRanges) {
    Halvo_3_VALS_15 saved = FullSample(7);
    HalvoOffline(context, saved);
    // Fifteen values, one too few for an identifier. With "@256" added the count is right and the
    // last value is too large for a byte, so the two reasons for a refusal are tested apart.
    const std::string uuid15 = "0@0@0@0@0@0@0@0@0@0@0@0@0@0@0";
    // Holds one changed key, its text and the expected code. The text is a std::string because
    // some cases are built at run time.
    struct Case {
        const char* key;
        std::string text;
        int code;
    } const cases[] = {
        {"VAL_15_Month7", "0", -9992},            {"VAL_15_Month7", "13", -9992},
        {"VAL_15_Date7", "32", -9992},            {"VAL_15_Hour7", "24", -9992},
        {"VAL_15_MeasCondType7", "1", -9992},     {"VAL_15_MeasCondMode7", "3", -9992},
        {"VAL_15_MeasCondArea7", "2", -9992},     {"VAL_15_DiagnosisInfo7", "64", -9992},
        {"VAL_15_LinkTargetNo7", "2601", -9992},  {"VAL_15_StepNum7", "20", -9992},
        {"VAL_15_JobName7", std::string(21, 'j'), -9992},
        {"VAL_15_Uuid7", uuid15, -9992},          {"VAL_15_JobID7", uuid15, -9992},
        {"VAL_15_TraceabilityGcalTable7", "2", -9992},
        {"VAL_15_TraceabilityUvcalTable7", "1", -9992},
        {"VAL_15_TraceabilityDiagTable7", "1", -9992},
        {"VAL_15_Year7", "300", -9992},           {"VAL_15_Uuid7", uuid15 + "@256", -9992},
        {"VAL_15_Month7", "abc", -9992},
        {"VAL_15_LinkTargetNo7", "0", 0},         {"VAL_15_LinkTargetNo7", "2600", 0},
        {"VAL_15_StepNum7", "19", 0},             {"VAL_15_JobName7", std::string(20, 'j'), 0},
        {"VAL_15_TraceabilityGcalTable7", "-1", 0},
        {"VAL_15_DataInfo7", "255", 0},           {"VAL_15_Year7", "255", 0},
        {"VAL_15_DataName7", std::string(30, 'n'), 0},
        {"VAL_15_DataName7", std::string(31, 'n'), -9992},
    };
    for (const Case& c : cases) {
        // at() also confirms that the full save wrote the key; the old text goes back at the end
        // of the round.
        const std::string kept = map.at(c.key);
        map[c.key] = c.text;
        Halvo_3_VALG_15 g;
        g.SampleNo->value = 7;
        EXPECT_EQ(CodeOf([&] { HalvoOffline(context, g); }), c.code) << c.key << '=' << c.text;
        map[c.key] = kept;
    }
    // A refusal stops at its field: the fields before it are filled.
    map["VAL_15_MeasCondMode7"] = "3";
    // A new command, so a field that holds a value afterwards got it from this read.
    Halvo_3_VALG_15 g;
    g.SampleNo->value = 7;
    EXPECT_EQ(CodeOf([&] { HalvoOffline(context, g); }), -9992);
    EXPECT_EQ(g.MeasCondType->value, 0);
    EXPECT_EQ(g.DataName->Text(), "Sample seven");
    // The stored area is 1, so the 0 shows that reading stopped before this field.
    EXPECT_EQ(g.MeasCondArea->value, 0) << "after the refused field";
}

TEST_F(Halvo3OfflineTraceability, ParamArray17IsTheJobIdOfAFullSave) {
    const Halvo_3_VALS_15 s = FullSample(1);
    // Counting SampleNo as 0 in the order in which FullSample sets the fields, JobID is number 17.
    EXPECT_EQ(GetParamArray17_U8(s), s.JobID->values);
    EXPECT_EQ(GetParamArray17_U8(s).size(), 16u);
    // Commands without a field 17.
    EXPECT_EQ(CodeOf([] { GetParamArray17_U8(Halvo_3_VALS_10{}); }), -9992);
    // A command without such a field is refused with the error code and does not give an empty
    // list.
    EXPECT_EQ(CodeOf([] { GetParamArray17_U8(Halvo_3_MSCG_15{}); }), -9992);
}

}  // namespace
