// A simulated Halvo of protocol version 2 through the exported functions:
// the diagnosis record, the custom index, the fifty group names and the
// error log, with the map values the simulated instrument refuses and the
// refused calls that leave the map as it was.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"

namespace {

// The tests call the exported functions with the inherited `no` and judge them from two sides: the
// code they return, and the text map in which the simulated instrument keeps its values. Tests
// plant stored values with `SetMapValue`, read them back through `MapValue` or `Map`, and compare
// the whole map through `Snapshot`. A refused call has to return 25, and where a snapshot is taken
// around it, the text must be identical afterwards. The last test uses a second fixture with the
// base's default instrument and sends a target name through save, clear and load.
class Halvo2SettingsOffline : public velto::test::HalvoApiTest {
protected:
    Halvo2SettingsOffline() : HalvoApiTest("Halvo_2") {}

    // The map text of a byte list: the values joined with "@".
    static std::string List(const std::string& bytes) {
        // The loop reads the bytes as unsigned char because a plain char may be signed, and a byte
        // such as 255 would then be written as "-1".
        std::string out;
        // The separator depends on whether `out` is still empty, so the bytes "uu" give "117@117"
        // without a leading "@", and empty input gives an empty text.
        for (unsigned char ch : bytes) out += (out.empty() ? "" : "@") + std::to_string(ch);
        return out;
    }
    // Fifty empty names with one set from text of n bytes.
    static std::vector<VeltoGroupName> Names(std::size_t at = 0, const char* text = "", std::size_t n = 0) {
        // `at` must be below 50 and `n` must fit the name field, as nothing here checks them. The
        // length is passed in so that text with a zero byte inside is copied whole; with the
        // defaults no byte is copied.
        std::vector<VeltoGroupName> names(50);
        std::memset(names.data(), 0, sizeof(VeltoGroupName) * 50);
        std::memcpy(names[at].name, text, n);
        return names;
    }
};

// ---------------------------------------------------------------- diagnosis

TEST_F(Halvo2SettingsOffline, TheDefaultDiagnosisRecordIsReadAsTheInterfaceValues) {
    VeltoDateTime date{};
    ASSERT_EQ(VeltoSDK_GetDiagnosisDate(no, &date), VELTO_RET_OK);
    EXPECT_EQ(date.year, 2019);
    EXPECT_EQ(date.month, 11);
    EXPECT_EQ(date.day, 1);
    EXPECT_EQ(date.hour, 15);
    EXPECT_EQ(date.minute, 0);
    EXPECT_EQ(date.second, 0);
    for (int id = 0; id < 3; ++id) {
        // -1 is no expected result, so the check below also proves that the call wrote its output.
        int info = -1;
        ASSERT_EQ(VeltoSDK_GetDiagnosisInfo(no, id, &info), VELTO_RET_OK) << id;
        EXPECT_EQ(info, 1) << "instrument code 0 is interface value 1, id " << id;
    }
    // Ids run from 0 to 2, which makes 3 the first one refused.
    int info = 0;
    EXPECT_EQ(VeltoSDK_GetDiagnosisInfo(no, 3, &info), 25);
    EXPECT_EQ(VeltoSDK_GetDiagnosisInfo(no, 0, nullptr), 25);
}

TEST_F(Halvo2SettingsOffline, SetDiagnosisInfoChangesOnlyTheChosenResult) {
    // A recognisable identifier is planted because SetDiagnosisDate replaces this key; a changed
    // result must leave it alone.
    SetMapValue("MTR_10_Uuid", "1@2@3@4@5@6@7@8@9@10@11@12@13@14@15@16");
    // The expected map is made by editing the snapshot text, so a change to some unrelated key
    // fails the comparison too.
    std::string expected = Snapshot();
    ASSERT_EQ(VeltoSDK_SetDiagnosisInfo(no, 1, 0), VELTO_RET_OK);
    const std::string key = "MTR_10_Reproducibility=";
    // Id 1 selects the reproducibility result, and interface value 0 is stored as code 3.
    // Replacing one character is enough because the stored code before the call is a single digit.
    expected.replace(expected.find(key) + key.size(), 1, "3");
    EXPECT_EQ(Snapshot(), expected) << "the rest of the record is written back as read";
    int info = -1;
    ASSERT_EQ(VeltoSDK_GetDiagnosisInfo(no, 1, &info), VELTO_RET_OK);
    EXPECT_EQ(info, 0);

    // Values and ids without an instrument code change nothing.
    const std::pair<int, int> refused[] = {{0, 4}, {0, -1}, {3, 0}, {-1, 0}};
    // The first two pairs join a valid id with a bad value, the last two a bad id with a valid
    // value, so a refusal has one possible cause. `expected` already holds the accepted change
    // from above.
    for (const auto& [id, value] : refused) {
        EXPECT_EQ(VeltoSDK_SetDiagnosisInfo(no, id, value), 25) << id << ' ' << value;
        EXPECT_EQ(Snapshot(), expected);
    }
}

TEST_F(Halvo2SettingsOffline, SetDiagnosisDateWritesTheDateAndThePlaceholderIdentifier) {
    // Code 2 differs from the default 0, so a date write that reset the results would show.
    SetMapValue("MTR_10_LightSource", "2");
    // The year is stored as its distance from 2000: 2255 becomes 255, the largest value one byte
    // can hold. This is therefore the last date that is accepted.
    const VeltoDateTime last{2255, 12, 31, 23, 59, 59};
    ASSERT_EQ(VeltoSDK_SetDiagnosisDate(no, &last), VELTO_RET_OK);
    const auto map = Map();
    EXPECT_EQ(map.at("MTR_10_Year"), "255");
    EXPECT_EQ(map.at("MTR_10_Month"), "12");
    EXPECT_EQ(map.at("MTR_10_Date"), "31");
    EXPECT_EQ(map.at("MTR_10_Hour"), "23");
    EXPECT_EQ(map.at("MTR_10_Minute"), "59");
    EXPECT_EQ(map.at("MTR_10_Second"), "59");
    EXPECT_EQ(map.at("MTR_10_LightSource"), "2") << "the results are kept";
    // The identifier is "uuid" padded with blanks to sixteen bytes. The literal on the next line
    // pins the same text independently of `List`.
    EXPECT_EQ(map.at("MTR_10_Uuid"), List("uuid            "));
    EXPECT_EQ(map.at("MTR_10_Uuid"), "117@117@105@100@32@32@32@32@32@32@32@32@32@32@32@32");
    VeltoDateTime read{};
    ASSERT_EQ(VeltoSDK_GetDiagnosisDate(no, &read), VELTO_RET_OK);
    EXPECT_EQ(read.year, 2255);

    const std::string before = Snapshot();
    // One field per entry is just out of range while the others are valid: years 1999 and 2256 on
    // either side of 2000 to 2255, months 0 and 13, day 32, hour 24, minute 60, and seconds 60 and
    // -1.
    const VeltoDateTime refused[] = {
        {1999, 1, 1, 0, 0, 0}, {2256, 1, 1, 0, 0, 0}, {2020, 13, 1, 0, 0, 0}, {2020, 1, 32, 0, 0, 0},
        {2020, 1, 1, 24, 0, 0}, {2020, 1, 1, 0, 60, 0}, {2020, 1, 1, 0, 0, 60}, {2020, 0, 1, 0, 0, 0},
        {2020, 1, 1, 0, 0, -1},
    };
    for (const VeltoDateTime& d : refused) {
        EXPECT_EQ(VeltoSDK_SetDiagnosisDate(no, &d), 25) << d.year << '-' << d.month << '-' << d.day;
        EXPECT_EQ(Snapshot(), before);
    }
    EXPECT_EQ(VeltoSDK_SetDiagnosisDate(no, nullptr), 25);
}

TEST_F(Halvo2SettingsOffline, StoredDiagnosisValuesOutsideTheirRangesAreRefused) {
    const std::string sixteen = "1@2@3@4@5@6@7@8@9@10@11@12@13@14@15@16";
    // Month 257 would turn into 1 if it were cut to one byte before the check, so it must be
    // refused on its full value. The two identifier texts hold fifteen values (the last "@16" cut
    // off) and seventeen.
    const std::pair<const char*, std::string> refused[] = {
        {"MTR_10_Month", "0"},        {"MTR_10_Month", "13"},     {"MTR_10_Month", "257"},
        {"MTR_10_Date", "32"},        {"MTR_10_Hour", "24"},      {"MTR_10_Second", "60"},
        {"MTR_10_LightSource", "4"},  {"MTR_10_Year", "300"},     {"MTR_10_Year", "abc"},
        {"MTR_10_Uuid", sixteen.substr(0, sixteen.rfind('@'))},   {"MTR_10_Uuid", sixteen + "@17"},
    };
    for (const auto& [key, text] : refused) {
        // The good text is kept and put back at the end of the round; otherwise the next case
        // would fail because of this key and prove nothing.
        const std::string kept = MapValue(key);
        SetMapValue(key, text);
        VeltoDateTime date{};
        int info = 0;
        EXPECT_EQ(VeltoSDK_GetDiagnosisDate(no, &date), 25) << key << " \"" << text << '"';
        // The results fail even when the bad text is in a date key, and the date fails for a bad
        // result key: the record is decoded as a whole.
        EXPECT_EQ(VeltoSDK_GetDiagnosisInfo(no, 0, &info), 25) << key << " \"" << text << '"';
        // Taken after the bad text was planted, so the comparison expects that text to stay.
        // Setting one result first reads the record, and the failed read stops it before anything
        // is written.
        const std::string before = Snapshot();
        EXPECT_EQ(VeltoSDK_SetDiagnosisInfo(no, 0, 1), 25) << key << " \"" << text << '"';
        EXPECT_EQ(Snapshot(), before) << "nothing is written back";
        SetMapValue(key, kept);
    }
    SetMapValue("MTR_10_Uuid", sixteen);
    // Id 2 is the light source, where interface value 3 is stored as code 1. Unlike a date write,
    // this keeps the identifier.
    ASSERT_EQ(VeltoSDK_SetDiagnosisInfo(no, 2, 3), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MTR_10_Uuid"), sixteen) << "sixteen values are copied as they stand";
    EXPECT_EQ(MapValue("MTR_10_LightSource"), "1");
}

// ------------------------------------------------------------ custom index

TEST_F(Halvo2SettingsOffline, CustomIndexStartsAtZeroAndKeepsTheWholeRange) {
    // Indices 0 to 13 stand for the keys Custom1 to Custom14, one higher than the index.
    for (int k = 0; k < 14; ++k) {
        int v = -1;
        ASSERT_EQ(VeltoSDK_GetCustomIndex(no, k, &v), VELTO_RET_OK) << k;
        EXPECT_EQ(v, 0) << k;
    }
    // -27 and 29 are the two ends of the accepted range, placed in the first and last entry.
    ASSERT_EQ(VeltoSDK_SetCustomIndex(no, 0, -27), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetCustomIndex(no, 13, 29), VELTO_RET_OK);
    const auto map = Map();
    EXPECT_EQ(map.at("CDP_0_Custom1"), "-27");
    EXPECT_EQ(map.at("CDP_0_Custom14"), "29");
    EXPECT_EQ(map.at("CDP_0_Custom7"), "0") << "the whole list is written";
    int v = 0;
    ASSERT_EQ(VeltoSDK_GetCustomIndex(no, 0, &v), VELTO_RET_OK);
    EXPECT_EQ(v, -27);

    const std::string before = Snapshot();
    // 30 and -28 lie one step past the ends; 100000 is far outside.
    for (int refused : {30, -28, 100000}) {
        EXPECT_EQ(VeltoSDK_SetCustomIndex(no, 5, refused), 25) << refused;
        EXPECT_EQ(Snapshot(), before) << refused;
    }
}

TEST_F(Halvo2SettingsOffline, StoredCustomCodesOutsideTheRangeOrWithoutANumberAreRefused) {
    for (const char* text : {"-28", "30", "abc", ""}) {
        // Custom3 belongs to index 2. Index 0 is asked as well, because its own key is good and it
        // still has to fail.
        SetMapValue("CDP_0_Custom3", text);
        int v = 0;
        EXPECT_EQ(VeltoSDK_GetCustomIndex(no, 0, &v), 25) << '"' << text << '"';
        EXPECT_EQ(VeltoSDK_GetCustomIndex(no, 2, &v), 25) << "every entry fails while the key holds \"" << text << '"';
        EXPECT_EQ(VeltoSDK_SetCustomIndex(no, 0, 1), 25) << "the list is loaded before it is saved";
    }
    // A valid text at the lower end makes reading work again, so an earlier failure leaves nothing
    // behind.
    SetMapValue("CDP_0_Custom3", "-27");
    int v = 0;
    ASSERT_EQ(VeltoSDK_GetCustomIndex(no, 2, &v), VELTO_RET_OK);
    EXPECT_EQ(v, -27);
}

// ------------------------------------------------------------- group names

TEST_F(Halvo2SettingsOffline, GroupNamesStartEmptyAndComeBackWithTheirLastTwoBytesZero) {
    std::vector<VeltoGroupName> out(50);
    // The buffer starts non-zero, so finding zeros proves that the call wrote all 32 bytes of a
    // name, including the two behind the 30 characters.
    std::memset(out.data(), 'x', sizeof(VeltoGroupName) * 50);
    ASSERT_EQ(VeltoSDK_GetMultipleGroupName(no, out.data()), VELTO_RET_OK);
    for (const VeltoGroupName& n : out)
        for (char ch : n.name) ASSERT_EQ(ch, 0);

    std::vector<VeltoGroupName> in = Names();
    std::memset(in[0].name, 'A', 30);    // no terminator within the 30 characters
    std::memset(in[9].name, 'J', 31);    // 31 characters ...
    in[9].name[30] = 0;                  // ... cut to 30 by the terminator
    std::strcpy(in[10].name, "eleven");  // the first of block 1
    std::strcpy(in[49].name, "fifty");
    // This byte lies behind the terminator at byte 30. It must not make the name too long, and
    // must come back as zero.
    in[0].name[31] = 'Z';
    ASSERT_EQ(VeltoSDK_SetMultipleGroupName(no, in.data()), VELTO_RET_OK);
    const auto map = Map();
    // A key ends in the place within the block (1 to 10) followed by the block number (0 to 4),
    // ten names to a block. Index 0 gives "1" and "0", index 9 gives "10" and "0", index 10 gives
    // "1" and "1", index 49 gives "10" and "4".
    EXPECT_EQ(map.at("DAT_8_GroupName10"), std::string(30, 'A')) << "name 1 of block 0";
    EXPECT_EQ(map.at("DAT_8_GroupName100"), std::string(30, 'J')) << "name 10 of block 0";
    EXPECT_EQ(map.at("DAT_8_GroupName11"), "eleven") << "name 1 of block 1";
    EXPECT_EQ(map.at("DAT_8_GroupName104"), "fifty");
    EXPECT_EQ(map.count("DAT_8_GroupName1"), 0u);

    ASSERT_EQ(VeltoSDK_GetMultipleGroupName(no, out.data()), VELTO_RET_OK);
    // The strings are built with an explicit length of 32 so that the zero bytes take part in the
    // comparison.
    EXPECT_EQ(std::string(out[0].name, 32), std::string(30, 'A') + std::string(2, '\0'));
    EXPECT_EQ(std::string(out[9].name, 32), std::string(30, 'J') + std::string(2, '\0'));
    EXPECT_EQ(std::string(out[10].name, 32), "eleven" + std::string(26, '\0'));
    EXPECT_EQ(std::string(out[49].name, 32), "fifty" + std::string(27, '\0'));
    EXPECT_EQ(out[1].name[0], 0);
}

TEST_F(Halvo2SettingsOffline, ANameIsItsCharactersUpToTheTerminator) {
    // Six bytes are copied, which puts "xyz" behind the zero byte inside the field.
    const std::vector<VeltoGroupName> in = Names(0, "AB\0xyz", 6);
    ASSERT_EQ(VeltoSDK_SetMultipleGroupName(no, in.data()), VELTO_RET_OK);
    std::vector<VeltoGroupName> out(50);
    ASSERT_EQ(VeltoSDK_GetMultipleGroupName(no, out.data()), VELTO_RET_OK);
    EXPECT_EQ(std::string(out[0].name, 32), "AB" + std::string(30, '\0')) << "nothing behind the terminator is stored";
}

TEST_F(Halvo2SettingsOffline, ANameTooLongAnywhereWritesNoBlock) {
    const std::string before = Snapshot();
    // The positions cover the first and last name of block 0, the first of block 1, one inside
    // block 2 and the very last name. For 10 and above the earlier blocks are valid, so an
    // unchanged map shows that the fifty names are checked before the first block is written.
    for (std::size_t at : {0u, 9u, 10u, 25u, 49u}) {
        std::vector<VeltoGroupName> in = Names();
        std::strcpy(in[0].name, "first");
        // With the 32 bytes filled, the search for the end of the name has to stop at the field's
        // edge.
        std::memset(in[at].name, 'L', 32);  // no terminator in the record
        EXPECT_EQ(VeltoSDK_SetMultipleGroupName(no, in.data()), 25) << at;
        // Now terminated, but still one character over the limit of 30.
        in[at].name[31] = 0;  // 31 characters
        EXPECT_EQ(VeltoSDK_SetMultipleGroupName(no, in.data()), 25) << at;
        EXPECT_EQ(Snapshot(), before) << at;
    }
    EXPECT_EQ(VeltoSDK_SetMultipleGroupName(no, nullptr), 25);
    EXPECT_EQ(VeltoSDK_GetMultipleGroupName(no, nullptr), 25);
}

TEST_F(Halvo2SettingsOffline, AStoredNameLongerThanItsFieldIsRefused) {
    // Suffix "13" means place 1 of block 3, which is index 30. One character too many in this key
    // fails the call for the whole list.
    SetMapValue("DAT_8_GroupName13", std::string(31, 'n'));
    std::vector<VeltoGroupName> out(50);
    EXPECT_EQ(VeltoSDK_GetMultipleGroupName(no, out.data()), 25);
    SetMapValue("DAT_8_GroupName13", std::string(30, 'n'));
    ASSERT_EQ(VeltoSDK_GetMultipleGroupName(no, out.data()), VELTO_RET_OK);
    EXPECT_EQ(std::string(out[30].name, 32), std::string(30, 'n') + std::string(2, '\0')) << "name 1 of block 3";
}

// --------------------------------------------------------------- error log

TEST_F(Halvo2SettingsOffline, TheSimulatedInstrumentKeepsNoErrorLog) {
    VeltoErrorLog log{};
    // The log is filled with sevens first, so the zeros below must come from the call.
    log.current_num = 7;
    for (int32_t& v : log.list) v = 7;
    ASSERT_EQ(VeltoSDK_GetErrorLog(no, &log), VELTO_RET_OK);
    EXPECT_EQ(log.current_num, 0);
    for (int32_t v : log.list) ASSERT_EQ(v, 0);
    EXPECT_EQ(VeltoSDK_GetErrorLog(no, nullptr), 25);

    const std::string before = Snapshot();
    // The injected code surfaces as VELTO_RET_NOT_CALIBRATED from the next call only; the second
    // clear succeeds.
    ASSERT_EQ(VeltoSDK_SetErrorCode(no, -9974), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_ClearErrorLog(no), VELTO_RET_NOT_CALIBRATED) << "the injected error is consumed";
    EXPECT_EQ(VeltoSDK_ClearErrorLog(no), VELTO_RET_OK);
    EXPECT_EQ(Snapshot(), before);
}

// ------------------------------------------------------- injected errors

TEST_F(Halvo2SettingsOffline, AnInjectedErrorFailsOneCallAndWritesNothing) {
    int v = 0;
    VeltoDateTime date{2030, 1, 2, 3, 4, 5};
    VeltoErrorLog log{};
    std::vector<VeltoGroupName> names = Names(3, "four", 4);
    // The lambdas capture by reference and share `date`, `names` and `v`, so a Get overwrites what
    // its Set used. The Set comes first in each pair, which makes the Get return the same values.
    const std::pair<const char*, std::function<int()>> calls[] = {
        {"SetDiagnosisDate", [&] { return VeltoSDK_SetDiagnosisDate(no, &date); }},
        {"GetDiagnosisDate", [&] { return VeltoSDK_GetDiagnosisDate(no, &date); }},
        {"SetDiagnosisInfo", [&] { return VeltoSDK_SetDiagnosisInfo(no, 2, 3); }},
        {"GetDiagnosisInfo", [&] { return VeltoSDK_GetDiagnosisInfo(no, 2, &v); }},
        {"SetCustomIndex", [&] { return VeltoSDK_SetCustomIndex(no, 4, 12); }},
        {"GetCustomIndex", [&] { return VeltoSDK_GetCustomIndex(no, 4, &v); }},
        {"SetMultipleGroupName", [&] { return VeltoSDK_SetMultipleGroupName(no, names.data()); }},
        {"GetMultipleGroupName", [&] { return VeltoSDK_GetMultipleGroupName(no, names.data()); }},
        {"GetErrorLog", [&] { return VeltoSDK_GetErrorLog(no, &log); }},
    };
    for (const auto& [name, call] : calls) {
        // Taken anew in each round, because the successful second call of an earlier Set has
        // changed the map.
        const std::string before = Snapshot();
        ASSERT_EQ(VeltoSDK_SetErrorCode(no, -9974), VELTO_RET_OK);
        EXPECT_EQ(call(), VELTO_RET_NOT_CALIBRATED) << name;
        EXPECT_EQ(Snapshot(), before) << name;
        EXPECT_EQ(call(), VELTO_RET_OK) << name << ": the error is raised once";
    }
    // The values left by the second calls: year 2030 as 30, interface value 3 as code 1, index 4
    // as Custom5, and name index 3 as place 4 of block 0.
    EXPECT_EQ(MapValue("MTR_10_Year"), "30");
    EXPECT_EQ(MapValue("MTR_10_LightSource"), "1");
    EXPECT_EQ(MapValue("CDP_0_Custom5"), "12");
    EXPECT_EQ(MapValue("DAT_8_GroupName40"), "four");
}

// ------------------------------------------------- protocol-1 target names

class Halvo1TargetNames : public velto::test::HalvoApiTest {};

TEST_F(Halvo1TargetNames, ATargetNameIsSavedUpToItsTerminator) {
    ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), VELTO_RET_OK);
    VeltoTargetProperty p{};
    const int32_t date[6] = {2025, 1, 2, 3, 4, 5};
    std::memcpy(p.date, date, sizeof date);
    // The rest of the field is filled with "q", so it holds "AB", a zero byte, "xyz" and more
    // letters. None of that may be saved as part of the name.
    std::memset(p.name, 'q', sizeof p.name);
    std::memcpy(p.name, "AB\0xyz", 6);
    ASSERT_EQ(VeltoSDK_SetTargetProperty(no, &p), VELTO_RET_OK);
    double spectrum[39];
    for (int i = 0; i < 39; ++i) spectrum[i] = 40.0;
    ASSERT_EQ(VeltoSDK_SetTargetData(no, 1, spectrum), VELTO_RET_OK);
    // Only the first element is 80; the others are zero-initialised.
    double gloss[39] = {80.0};
    ASSERT_EQ(VeltoSDK_SetTargetData(no, 0, gloss), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SaveTargetInfo(no, 12), VELTO_RET_OK);
    // Clearing the cache between save and load makes sure that the name read below comes from the
    // stored target.
    ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_LoadTargetInfo(no, 12), VELTO_RET_OK);
    VeltoTargetProperty back{};
    // Filled beforehand to show that the bytes behind "AB" are written as zeros and not merely
    // left alone.
    std::memset(back.name, 'x', sizeof back.name);
    ASSERT_EQ(VeltoSDK_GetTargetProperty(no, &back), VELTO_RET_OK);
    EXPECT_EQ(std::string(back.name, 30), "AB" + std::string(28, '\0'));
}

}  // namespace
