// JekraDevice3 on its simulated instrument: the class the registry builds
// and its capabilities, the settings, the stored targets, the function
// counters and the white and user calibration traceability.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Instrument/DeviceFactory.h"
#include "Instrument/Halvo/HalvoFixtures.h"
#include "Instrument/Jekra/JekraDevice3.h"
#include "support/ExceptionCode.h"
#include "support/LogCapture.h"

namespace jekra3_device_offline {

using velto::test::CodeOf;

using OfflineJekra3 = velto::test::OfflineDeviceTest<JekraDevice3>;

// Copies the first cap_size entries of the capability's list. Entries behind that count are not
// looked at, so the size of the result is the size the device reported.
std::vector<std::int32_t> ListOf(const VeltoCapability& c) { return {c.list, c.list + c.cap_size}; }

TEST(Jekra3Class, RegistryBuildsItForIdMapVersionThree) {
    ConnectInfo info;
    info.SetProductName("Jekra");
    info.IDMapVer = 3;
    // The cast gives null both for no device and for a device of another class, so one check
    // covers the two.
    EXPECT_NE(std::dynamic_pointer_cast<JekraDevice3>(VeltoDevice::CreateDevice(0, info, nullptr)), nullptr);
}

TEST_F(OfflineJekra3, CapabilitiesAndTables) {
    struct Row {
        const char* name;
        std::function<void(VeltoCapability*)> query;
        std::size_t size;
        std::vector<std::int32_t> head;  // the first values
    };
    const std::vector<Row> rows = {
        {"Equation", [&](VeltoCapability* c) { dev.GetCapabilityOfEquation(c); }, 7, {0, 1, 2, 3, 4, 7, 8}},
        {"AutoTarget", [&](VeltoCapability* c) { dev.GetCapabilityOfAutoTarget(c); }, 2, {0, 1}},
        {"Threshold", [&](VeltoCapability* c) { dev.GetCapabilityOfAutoTargetThreshold(c); }, 2, {1, 999}},
        {"Target", [&](VeltoCapability* c) { dev.GetCapabilityOfTarget(c); }, 2, {1, 1100}},
        {"ToleranceItem", [&](VeltoCapability* c) { dev.GetCapabilityOfToleranceItem(c); }, 40, {-1, -2}},
        {"CustomIndex", [&](VeltoCapability* c) { dev.GetCapabilityOfCustomIndex(c); }, 69, {0, 1}},
        {"Function", [&](VeltoCapability* c) { dev.GetCapabilityOfFunction(c); }, 76, {1000, 1010, 1030}},
    };
    for (const Row& row : rows) {
        VeltoCapability cap{};
        ASSERT_EQ(CodeOf([&] { row.query(&cap); }), 0) << row.name;
        const auto list = ListOf(cap);
        // The length has to be right before the next line, which takes row.head.size() entries
        // from the list. The head may be shorter than the whole, as with the 76 functions, of
        // which three are compared.
        ASSERT_EQ(list.size(), row.size) << row.name;
        EXPECT_EQ(std::vector<std::int32_t>(list.begin(), list.begin() + row.head.size()), row.head) << row.name;
    }
    VeltoCapability tolerance{};
    dev.GetCapabilityOfToleranceItem(&tolerance);
    // The list is not a plain run downwards from -1: its 40 entries end at -52, and -20 is one of
    // the numbers left out.
    EXPECT_EQ(tolerance.list[39], -52);
    EXPECT_EQ(std::count(tolerance.list, tolerance.list + 40, -20), 0);

    // -21 (MI) belongs to the first display condition only.
    EXPECT_TRUE(dev.IsToleranceItemSupported(-21, 0));
    EXPECT_FALSE(dev.IsToleranceItemSupported(-21, 1));
    EXPECT_TRUE(dev.IsToleranceItemSupported(-45, 1));
    EXPECT_EQ(Jekra3ToleranceItemsObsIll0.size(), 40u);
    EXPECT_EQ(Jekra3ToleranceItemsObsIll1.size(), 39u);

    // The function table: protocol 1's rows and protocol 3's.
    const struct {
        int code;
        bool found;
        std::uint16_t id;
    } functions[] = {{1552, true, 35}, {1000, true, 0}, {1110, true, 77}, {1213, true, 82}, {1216, true, 89},
                     {1311, true, 86}, {1504, true, 88}, {1079, false, 7}, {1206, false, 7}, {203, false, 7}};
    for (const auto& f : functions) {
        // The id starts at 7 so that an untouched output can be told from a written one: an
        // unknown code returns false and leaves the 7. Success has to be read from the return
        // value, since 0 is a real id, that of code 1000.
        std::uint16_t id = 7;
        EXPECT_EQ(dev.ConvertFunctionCodeToFuncId(f.code, &id), f.found) << f.code;
        EXPECT_EQ(id, f.id) << f.code;
    }
    // The selected items by index number are served: a target without a
    // stored list reads as fourteen index numbers 0 (item -1).
    EXPECT_EQ(CodeOf([&] { dev.LoadTargetIndexNo(1); }), 0);
    EXPECT_EQ(CodeOf([&] { dev.SaveDefaultIndexNo(); }), 0);
}

TEST_F(OfflineJekra3, SettingsReadAndWriteTheirKeys) {
    struct Case {
        const char* what;
        std::function<void()> call;
        int code;
        const char* key;       // the key to compare afterwards (nullptr: none)
        const char* expected;  // its value, nullptr: absent
    };
    int equation = -1, on = -1;
    float threshold = -1;
    // The rows share one device and run in order, so several expect what an earlier row stored:
    // the refused equation 5 still finds code 6 from the row before it, and the refused auto
    // target calls find switch 1 and threshold 2.5. Moving a row changes what later ones must
    // expect.
    const std::vector<Case> cases = {
        {"equation 7 as code 5", [&] { dev.SetEquation(7); }, 0, "OCN_6_DispCondEquation", "5"},
        {"equation 8 as code 6", [&] { dev.SetEquation(8); }, 0, "OCN_6_DispCondEquation", "6"},
        {"equation 5 has no code", [&] { dev.SetEquation(5); }, VELTO_ERROR_UNSUPPORTED_VALUE, "OCN_6_DispCondEquation", "6"},
        {"auto target", [&] { dev.SetAutoTarget(1, 2.5f); }, 0, "OCN_15_AutoTargetThreshold", "2.5"},
        {"threshold below", [&] { dev.SetAutoTarget(0, 0.005f); }, VELTO_ERROR_INVALID_ARGUMENT, "OCN_14_AutoTarget", "1"},
        {"switch 2", [&] { dev.SetAutoTarget(2, 1.0f); }, VELTO_ERROR_UNSUPPORTED_VALUE, "OCN_15_AutoTargetThreshold", "2.5"},
        {"delete 0", [&] { dev.DeleteTargetData(0); }, VELTO_ERROR_INVALID_ARGUMENT, nullptr, nullptr},
        {"delete 1101", [&] { dev.DeleteTargetData(1101); }, VELTO_ERROR_INVALID_ARGUMENT, nullptr, nullptr},
        {"duplicate 1101", [&] { dev.CheckTargetDuplication(1101, reinterpret_cast<const uint8_t*>("0123456789abcdef")); },
         VELTO_ERROR_INVALID_ARGUMENT, nullptr, nullptr},
        {"duplicate without uuid", [&] { dev.CheckTargetDuplication(3, nullptr); }, VELTO_ERROR_INVALID_ARGUMENT, nullptr, nullptr},
        {"null outputs", [&] { dev.GetAutoTarget(&on, nullptr); }, VELTO_ERROR_INVALID_ARGUMENT, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        // A refused call must not leave half a setting behind, so the whole map is compared and
        // not just the key named in the row.
        const auto before = dev.OfflineMap;
        EXPECT_EQ(CodeOf(c.call), c.code) << c.what;
        if (c.code != 0) {
            EXPECT_EQ(dev.OfflineMap, before) << c.what;
        }
        if (c.key != nullptr) {
            EXPECT_EQ(Has(c.key) ? Key(c.key).c_str() : nullptr, std::string(c.expected)) << c.what;
        }
    }
    // Reading turns the stored code back into the interface's number, so code 6 comes out as
    // equation 8.
    dev.GetEquation(&equation);
    EXPECT_EQ(equation, 8);
    dev.GetAutoTarget(&on, &threshold);
    EXPECT_EQ(on, 1);
    EXPECT_FLOAT_EQ(threshold, 2.5f);

    // Stored numbers are read strictly.
    const struct {
        const char* key;
        const char* text;  // nullptr: removed
        int code;
        int equation;
    } stored[] = {{"OCN_6_DispCondEquation", nullptr, 0, 0},
                  {"OCN_6_DispCondEquation", "9", VELTO_ERROR_INVALID_ARGUMENT, 0},
                  {"OCN_6_DispCondEquation", "x", VELTO_ERROR_INVALID_ARGUMENT, 0},
                  {"OCN_6_DispCondEquation", "4", 0, 4}};
    for (const auto& s : stored) {
        if (s.text == nullptr) dev.OfflineMap.erase(s.key);
        else Key(s.key) = s.text;
        // The reset keeps a result of the previous row from passing for this one. A missing key
        // reads as equation 0, while 9, which is not an accepted code, and x, which is not a
        // number, are both refused. The equation column is not compared in refused rows.
        equation = -1;
        EXPECT_EQ(CodeOf([&] { dev.GetEquation(&equation); }), s.code) << (s.text ? s.text : "<removed>");
        if (s.code == 0) {
            EXPECT_EQ(equation, s.equation);
        }
    }
    Key("OCN_14_AutoTarget") = "x";
    EXPECT_EQ(CodeOf([&] { dev.GetAutoTarget(&on, &threshold); }), VELTO_ERROR_INVALID_ARGUMENT);
}

TEST_F(OfflineJekra3, UserEquationNamesBesideTheFormula) {
    VeltoUserEquation in{};
    std::strcpy(in.formula, "dE");
    std::strcpy(in.index_name, "IDX");
    // Five bytes are copied, two of them behind the terminator. The stored name must be CL and
    // eight zeros, so the zz may not reach the map.
    std::memcpy(in.class_name, "CL\0zz", 5);
    dev.SetUserEquation(2, &in);
    EXPECT_EQ(Key("UIX_1_UserIndexName2"), std::string("IDX\0\0\0\0\0\0\0", 10));
    EXPECT_EQ(Key("UIX_1_UserClassName2"), std::string("CL\0\0\0\0\0\0\0\0", 10));
    VeltoUserEquation out{};
    // Filling the result with q shows how far the read writes: ten bytes of the name, with the six
    // behind them left as they were.
    std::memset(&out, 'q', sizeof out);
    dev.GetUserEquation(2, &out);
    EXPECT_EQ(std::string(out.index_name, 10), std::string("IDX\0\0\0\0\0\0\0", 10));
    EXPECT_EQ(std::string(out.index_name + 10, 6), "qqqqqq");
    EXPECT_STREQ(out.formula, "dE");

    // Sixteen NUL bytes go out as ten NULs; eleven characters are refused
    // before anything is written.
    VeltoUserEquation empty{};
    dev.SetUserEquation(0, &empty);
    EXPECT_EQ(Key("UIX_1_UserIndexName0"), std::string(10, '\0'));
    // Eleven characters and their terminator make the 12 bytes. The formula is changed as well, so
    // storing it before the names are checked would show up in the map.
    std::memcpy(in.class_name, "ABCDEFGHIJK", 12);
    std::strcpy(in.formula, "changed");
    const auto before = dev.OfflineMap;
    EXPECT_EQ(CodeOf([&] { dev.SetUserEquation(1, &in); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_EQ(dev.OfflineMap, before);
    // An overlong name that is already in the map is refused on reading with a different code than
    // on writing: invalid argument here, unsupported value above.
    Key("UIX_1_UserClassName2") = "ABCDEFGHIJK";
    EXPECT_EQ(CodeOf([&] { dev.GetUserEquation(2, &out); }), VELTO_ERROR_INVALID_ARGUMENT);
}

TEST_F(OfflineJekra3, StoredTargetsListDeleteAndDuplicates) {
    VeltoTargetList list{};
    // The 99 shows that the call writes the size even when no target is stored.
    list.size = 99;
    dev.GetSavedTargetList(&list);
    EXPECT_EQ(list.size, 0);
    // A target is found by the number at the end of its InputAttr key, under either of the two
    // record prefixes, and an attribute of 0 still counts as stored. These two keys give the list
    // 1, 3.
    Key("STV_2_InputAttr1") = "0";
    Key("STV_80_InputAttr3") = "0";
    dev.GetSavedTargetList(&list);
    ASSERT_EQ(list.size, 2);
    EXPECT_EQ(list.data[0], 1);
    EXPECT_EQ(list.data[1], 3);
    dev.DeleteTargetData(3);
    EXPECT_FALSE(Has("STV_80_InputAttr3"));
    dev.GetSavedTargetList(&list);
    EXPECT_EQ(list.size, 1);
    const std::uint8_t uuid[16] = {1, 2, 3};
    dev.CheckTargetDuplication(1100, uuid);
    EXPECT_EQ(Key("STV_104_TargetNo"), "1100");
    EXPECT_EQ(CodeOf([&] { dev.GetSavedTargetList(nullptr); }), VELTO_ERROR_INVALID_ARGUMENT);
}

TEST_F(OfflineJekra3, FunctionCountersByFunctionId) {
    // Code 1552 belongs to function id 35, and it is the id, not the code, that ends the key.
    dev.SetMetrics(1552, 7);
    EXPECT_EQ(Key("MTR_7_FuncTimes35"), "7");
    EXPECT_FALSE(Has("MTR_7_FuncID35"));
    int value = -1;
    dev.GetMetrics(1552, &value);
    EXPECT_EQ(value, 7);
    const auto before = dev.OfflineMap;
    // Codes 203 and 1079 have no function id and are unsupported values. Code 1000 is known, so
    // its refusal comes from the negative count and carries the other error.
    EXPECT_EQ(CodeOf([&] { dev.SetMetrics(203, 1); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_EQ(CodeOf([&] { dev.SetMetrics(1079, 1); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_EQ(CodeOf([&] { dev.SetMetrics(1000, -1); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(dev.OfflineMap, before);
    // The null check has to hold for the function counter 1552 as well as for the older ids 112
    // and 1, which are not in the function id table's key range.
    for (int id : {1552, 112, 1}) EXPECT_EQ(CodeOf([&] { dev.GetMetrics(id, nullptr); }), VELTO_ERROR_INVALID_ARGUMENT);
    // The earlier versions' counters.
    dev.SetMetrics(112, 4);
    EXPECT_EQ(Key("MTR_4_MeasTimesForSCIE"), "4");
}

TEST_F(OfflineJekra3, WhiteAndUserCalibrationTraceability) {
    VeltoTraceabilityProp prop{};
    // The default records hold a date; an unwritten table holds none.
    dev.GetTraceabilityForWhiteCalProp(1, &prop);
    EXPECT_EQ(prop.date[0], 2000);
    EXPECT_EQ(prop.uuid[15], 1);
    EXPECT_EQ(CodeOf([&] { dev.GetTraceabilityForUserCalProp(0, &prop); }), VELTO_ERROR_NO_DATA);
    // All six parts of the date go, which turns table 0 into a record without a date. The 1234 set
    // afterwards shows that the refused read leaves the caller's year alone.
    for (const char* k : {"CDT_13_Year0", "CDT_13_Montth0", "CDT_13_Date0", "CDT_13_Hour0", "CDT_13_Minute0", "CDT_13_Second0"})
        dev.OfflineMap.erase(k);
    prop.date[0] = 1234;
    EXPECT_EQ(CodeOf([&] { dev.GetTraceabilityForWhiteCalProp(0, &prop); }), VELTO_ERROR_NO_DATA);
    EXPECT_EQ(prop.date[0], 1234);

    // Dates: checked before anything is written.
    struct Case {
        int date[6];
        int code;
    };
    // The year 2100 is divisible by 100 but not by 400, so it has no 29 February, unlike 2024. The
    // years 1999 and 2256 lie just outside 2000 to 2255, the span of a one-byte offset from 2000.
    // A bad hour gives a different error than a bad year or day.
    const Case dates[] = {
        {{2000, 1, 1, 0, 0, 0}, 0},
        {{2024, 2, 29, 23, 59, 59}, 0},
        {{2100, 2, 29, 0, 0, 0}, VELTO_ERROR_UNSUPPORTED_VALUE},
        {{1999, 12, 31, 0, 0, 0}, VELTO_ERROR_UNSUPPORTED_VALUE},
        {{2256, 1, 1, 0, 0, 0}, VELTO_ERROR_UNSUPPORTED_VALUE},
        {{2024, 1, 1, 24, 0, 0}, VELTO_ERROR_INVALID_ARGUMENT},
    };
    for (const Case& c : dates) {
        VeltoTraceabilityProp in{};
        std::memcpy(in.date, c.date, sizeof in.date);
        in.uuid[0] = 9;
        const auto before = dev.OfflineMap;
        EXPECT_EQ(CodeOf([&] { dev.SetTraceabilityForUserCalProp(1, &in); }), c.code) << c.date[0] << "-" << c.date[3];
        if (c.code != 0) {
            EXPECT_EQ(dev.OfflineMap, before);
            // Nothing was stored for this row, so a read would return the date of an earlier one.
            continue;
        }
        VeltoTraceabilityProp out{};
        dev.GetTraceabilityForUserCalProp(1, &out);
        EXPECT_EQ(std::vector<int>(out.date, out.date + 6), std::vector<int>(c.date, c.date + 6));
        EXPECT_EQ(out.uuid[0], 9);
    }

    // Table numbers 0 and 1 only; a stored number outside them is refused.
    EXPECT_EQ(CodeOf([&] { dev.SetTraceabilityForWhiteCal(2); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_FALSE(Has("CDT_10_WhiteCalTable"));
    int table = -1;
    dev.GetTraceabilityForUserCal(&table);
    // With no table number stored yet, the read succeeds and gives table 0.
    EXPECT_EQ(table, 0);
    dev.SetTraceabilityForUserCal(1);
    dev.GetTraceabilityForUserCal(&table);
    EXPECT_EQ(table, 1);
    Key("CDT_10_WhiteCalTable") = "2";
    EXPECT_EQ(CodeOf([&] { dev.GetTraceabilityForWhiteCal(&table); }), VELTO_ERROR_INVALID_ARGUMENT);

    // The checks: type 0 and 1 under their keys, any other refused after
    // both arguments were logged.
    dev.CheckTraceabilityWhiteCal(0, 1);
    dev.CheckTraceabilityUserCal(1, 0);
    // Type and table differ in both calls, so mixing up the two arguments would store the other
    // digit.
    EXPECT_EQ(Key("CDT_14_WhiteCalTable"), "1");
    EXPECT_EQ(Key("UDT_15_UserCalTable"), "0");
    {
        velto::test::LogCapture log(LOG_DEBUG);
        EXPECT_EQ(CodeOf([&] { dev.CheckTraceabilityWhiteCal(2, 0); }), VELTO_ERROR_UNSUPPORTED_VALUE);
        EXPECT_EQ(log.Lines("JekraDevice3::CheckTraceabilityWhiteCal").size(), 2u);
        EXPECT_EQ(log.Lines("inType=2").size(), 1u);
    }

    // The latest measurement made with user table 1: the user record only.
    Key("MSC_15_TraceabilityCal") = "1";
    Key("MSC_15_TraceabilityCalTable") = "1";
    VeltoTraceability t;
    // The non-zero filler gives the zeros expected below their meaning: the white and gloss parts
    // must be cleared, not just left out.
    std::memset(&t, 0x55, sizeof t);
    dev.GetTraceabilityForMeasurement(&t);
    EXPECT_EQ(t.enUserCal, 1);
    EXPECT_EQ(t.enWhiteCal, 0);
    EXPECT_EQ(t.enGlossCal, 0);
    // This year comes from the date loop above: its last accepted row for user table 1 was 29
    // February 2024, which replaced the row of 2000. Changing those rows changes the result here.
    EXPECT_EQ(t.user.date[0], 2024);
    EXPECT_EQ(t.white.date[0], 0);
    EXPECT_EQ(t.gloss.date[0], 0);
    // Gloss, UV-adjustment and diagnosis traceability are not offered.
    EXPECT_EQ(CodeOf([&] { dev.SetTraceabilityForGlossCal(0); }), VELTO_ERROR_NOT_SUPPORTED);
}

}  // namespace jekra3_device_offline
