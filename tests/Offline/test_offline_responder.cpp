#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "Offline/OfflineCodec.h"
#include "Offline/OfflineResponder.h"
#include "Sensor/InstrumentCommand.h"

namespace {

// A get command with one reply field of every kind.
class TestGetCommand : public InstrumentCommand {
public:
    TestGetCommand() : InstrumentCommand("TSTG", 4) {}
    P<std::uint16_t> Record = Send<std::uint16_t>("Record");
    P<signed char> S8 = Recv<signed char>("S8", Sim(-5, 5));
    P<unsigned char> U8 = Recv<unsigned char>("U8");
    P<short> S16 = Recv<short>("S16");
    P<unsigned short> U16 = Recv<unsigned short>("U16", Sim(0, 1000));
    P<int> S32 = Recv<int>("S32");
    P<unsigned int> U32 = Recv<unsigned int>("U32");
    P<float> F32 = Recv<float>("F32", Sim(0.01, 9.99));
    P<double> F64 = Recv<double>("F64");
    A<unsigned char> Id = RecvArray<unsigned char>("Id", 4);
    A<short> Shorts = RecvArray<short>("Shorts", 2);
    A<unsigned short> UShorts = RecvArray<unsigned short>("UShorts", 2);
    A<int> Ints = RecvArray<int>("Ints", 3, Sim(-1, 100));
    A<unsigned int> UInts = RecvArray<unsigned int>("UInts", 2);
    A<float> Spectrum = RecvArray<float>("Spectrum", 39, Sim(0, 150));
    A<double> Doubles = RecvArray<double>("Doubles", 2);
    S Name = RecvBytes("Name", 8);
};

// The matching set command: the same fields in its send list.
class TestSetCommand : public InstrumentCommand {
public:
    TestSetCommand() : InstrumentCommand("TSTS", 4) {}
    P<std::uint16_t> Record = Send<std::uint16_t>("Record");
    P<signed char> S8 = Send<signed char>("S8");
    P<unsigned char> U8 = Send<unsigned char>("U8");
    P<short> S16 = Send<short>("S16");
    P<unsigned short> U16 = Send<unsigned short>("U16");
    P<int> S32 = Send<int>("S32");
    P<unsigned int> U32 = Send<unsigned int>("U32");
    P<float> F32 = Send<float>("F32");
    P<double> F64 = Send<double>("F64");
    A<unsigned char> Id = SendArray<unsigned char>("Id", 4);
    A<short> Shorts = SendArray<short>("Shorts", 2);
    A<unsigned short> UShorts = SendArray<unsigned short>("UShorts", 2);
    A<int> Ints = SendArray<int>("Ints", 3);
    A<unsigned int> UInts = SendArray<unsigned int>("UInts", 2);
    A<float> Spectrum = SendArray<float>("Spectrum", 39);
    A<double> Doubles = SendArray<double>("Doubles", 2);
    S Name = SendBytes("Name", 8);
};

void FillSet(TestSetCommand& c) {
    c.Record->value = 12;
    c.S8->value = -3;
    c.U8->value = 200;
    c.S16->value = -32768;
    c.U16->value = 999;
    c.S32->value = -2147483647 - 1;
    c.U32->value = 4294967295u;
    c.F32->value = 9.99f;
    c.F64->value = -0.5;
    c.Id->values = {0, 1, 254, 255};
    c.Shorts->values = {-1, 32767};
    c.UShorts->values = {0, 65535};
    c.Ints->values = {-1, 0, 100};
    c.UInts->values = {7, 4294967295u};
    for (std::size_t i = 0; i < 39; ++i) c.Spectrum->values[i] = 1.5f * static_cast<float>(i);
    c.Doubles->values = {50.0, 0.125};
    c.Name->bytes = {'H', 'a', 'l', 'v', 'o', 0, 0, 0};
}

TEST(OfflineRecorder, WritesEveryFieldInItsTextForm) {
    TestSetCommand set;
    FillSet(set);
    OfflineMap map;
    RecordToOfflineMap(map, set, RecordSuffix(set.Record->value), {set.Record.get()});
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"TST_4_S812", "-3"}, {"TST_4_U812", "200"}, {"TST_4_S1612", "-32768"}, {"TST_4_U1612", "999"},
        {"TST_4_S3212", "-2147483648"}, {"TST_4_U3212", "4294967295"}, {"TST_4_F3212", "9.99"},
        {"TST_4_F6412", "-0.500000"}, {"TST_4_Id12", "0@1@254@255"}, {"TST_4_Shorts12", "-1@32767"},
        {"TST_4_UShorts12", "0@65535"}, {"TST_4_Ints12", "-1@0@100"}, {"TST_4_UInts12", "7@4294967295"},
        {"TST_4_Doubles12", "50.000000@0.125000"}, {"TST_4_Name12", std::string("Halvo\0\0\0", 8)},
    };
    for (const auto& [key, value] : expected) {
        ASSERT_TRUE(map.count(key)) << key;
        EXPECT_EQ(map[key], value) << key;
    }
    EXPECT_FALSE(map.count("TST_4_Record12"));  // the record field only forms the key
    EXPECT_EQ(map.size(), expected.size() + 1);  // + the spectrum
    EXPECT_EQ(CountOfflinePieces(map["TST_4_Spectrum12"]), 39u);
}

TEST(OfflineResponder, RoundTripThroughTheMap) {
    TestSetCommand set;
    FillSet(set);
    OfflineMap map;
    RecordToOfflineMap(map, set, AreaSuffix(3), {set.Record.get()});
    TestGetCommand get;
    RespondFromOfflineMap(map, get, AreaSuffix(3));
    EXPECT_EQ(get.S8->value, -3);
    EXPECT_EQ(get.U8->value, 200);
    EXPECT_EQ(get.S16->value, -32768);
    EXPECT_EQ(get.U16->value, 999);
    EXPECT_EQ(get.S32->value, -2147483647 - 1);
    EXPECT_EQ(get.U32->value, 4294967295u);
    EXPECT_FLOAT_EQ(get.F32->value, 9.99f);
    EXPECT_EQ(get.F64->value, -0.5);
    EXPECT_EQ(get.Id->values, set.Id->values);
    EXPECT_EQ(get.Shorts->values, set.Shorts->values);
    EXPECT_EQ(get.UShorts->values, set.UShorts->values);
    EXPECT_EQ(get.Ints->values, set.Ints->values);
    EXPECT_EQ(get.UInts->values, set.UInts->values);
    EXPECT_EQ(get.Spectrum->values, set.Spectrum->values);
    EXPECT_EQ(get.Doubles->values, set.Doubles->values);
    EXPECT_EQ(get.Name->bytes, set.Name->bytes);
    EXPECT_EQ(get.Name->Text(), "Halvo");
}

TEST(OfflineResponder, MissingKeysLeaveFieldsAndCreateNothing) {
    OfflineMap map;
    map["TST_4_U16"] = "7";
    TestGetCommand get;
    RespondFromOfflineMap(map, get);
    EXPECT_EQ(get.U16->value, 7);
    EXPECT_EQ(get.S32->value, 0);
    EXPECT_EQ(get.Spectrum->values, std::vector<float>(39, 0.0f));
    EXPECT_EQ(map.size(), 1u);
    // Another key form finds nothing.
    TestGetCommand other;
    RespondFromOfflineMap(map, other, RecordSuffix(1));
    EXPECT_EQ(other.U16->value, 0);
}

TEST(OfflineResponder, ShortByteTextIsZeroPadded) {
    OfflineMap map;
    map["TST_4_Name"] = "Ab";
    TestGetCommand get;
    get.Name->bytes.assign(8, 'x');
    RespondFromOfflineMap(map, get);
    EXPECT_EQ(get.Name->bytes, (std::vector<std::uint8_t>{'A', 'b', 0, 0, 0, 0, 0, 0}));
}

// Values an application may have written into the map that the field
// cannot hold: -9992, and the field keeps its value.
TEST(OfflineResponder, RefusedValues) {
    struct Case { const char* key; std::string value; std::function<bool(const TestGetCommand&)> unchanged; } cases[] = {
        {"TST_4_S8", "6", [](const TestGetCommand& c) { return c.S8->value == 1; }},          // beyond its range
        {"TST_4_S8", "-6", [](const TestGetCommand& c) { return c.S8->value == 1; }},
        {"TST_4_U8", "256", [](const TestGetCommand& c) { return c.U8->value == 1; }},        // beyond the type
        {"TST_4_U8", "", [](const TestGetCommand& c) { return c.U8->value == 1; }},
        {"TST_4_S16", "40000", [](const TestGetCommand& c) { return c.S16->value == 1; }},
        {"TST_4_U16", "1001", [](const TestGetCommand& c) { return c.U16->value == 1; }},
        {"TST_4_U16", "abc", [](const TestGetCommand& c) { return c.U16->value == 1; }},
        {"TST_4_U16", "12x", [](const TestGetCommand& c) { return c.U16->value == 1; }},
        {"TST_4_S32", "2147483648", [](const TestGetCommand& c) { return c.S32->value == 1; }},
        {"TST_4_U32", "-1", [](const TestGetCommand& c) { return c.U32->value == 1; }},
        {"TST_4_F32", "0.001", [](const TestGetCommand& c) { return c.F32->value == 1.0f; }},
        {"TST_4_F32", "1e999", [](const TestGetCommand& c) { return c.F32->value == 1.0f; }},
        {"TST_4_F32", "nan", [](const TestGetCommand& c) { return c.F32->value == 1.0f; }},
        {"TST_4_F64", "1e999", [](const TestGetCommand& c) { return c.F64->value == 1.0; }},
        {"TST_4_Id", "1@2@3", [](const TestGetCommand& c) { return c.Id->values[0] == 1; }},   // wrong count
        {"TST_4_Id", "1@2@3@4@5", [](const TestGetCommand& c) { return c.Id->values[0] == 1; }},
        {"TST_4_Id", "1@2@3@256", [](const TestGetCommand& c) { return c.Id->values[0] == 1; }},
        {"TST_4_Ints", "1@2@101", [](const TestGetCommand& c) { return c.Ints->values[0] == 1; }},
        {"TST_4_Ints", "1@@2", [](const TestGetCommand& c) { return c.Ints->values[0] == 1; }},
        {"TST_4_Shorts", "1@-40000", [](const TestGetCommand& c) { return c.Shorts->values[0] == 1; }},
        {"TST_4_UInts", "1@x", [](const TestGetCommand& c) { return c.UInts->values[0] == 1; }},
        {"TST_4_Doubles", "1", [](const TestGetCommand& c) { return c.Doubles->values[0] == 1; }},
        {"TST_4_Spectrum", std::string(OfflineListToString<int>(std::vector<int>(38, 1))) + "@151",
         [](const TestGetCommand& c) { return c.Spectrum->values[0] == 1; }},
        {"TST_4_Name", "ABCDEFGHI", [](const TestGetCommand& c) { return c.Name->bytes[0] == 1; }},  // too long
    };
    for (const auto& c : cases) {
        TestGetCommand get;
        get.S8->value = 1; get.U8->value = 1; get.S16->value = 1; get.U16->value = 1; get.S32->value = 1;
        get.U32->value = 1; get.F32->value = 1; get.F64->value = 1;
        get.Id->values.assign(4, 1); get.Ints->values.assign(3, 1); get.Shorts->values.assign(2, 1);
        get.UInts->values.assign(2, 1); get.Doubles->values.assign(2, 1); get.Spectrum->values.assign(39, 1);
        get.Name->bytes.assign(8, 1);
        OfflineMap map;
        map[c.key] = c.value;
        try {
            RespondFromOfflineMap(map, get);
            ADD_FAILURE() << c.key << "=" << c.value << " accepted";
        } catch (const VeltoSensorCommandArgumentException& e) {
            EXPECT_EQ(e.GetCode(), VELTO_ERROR_INVALID_ARGUMENT);
        } catch (...) {
            ADD_FAILURE() << c.key << "=" << c.value << ": wrong exception";
        }
        EXPECT_TRUE(c.unchanged(get)) << c.key << "=" << c.value;
    }
}

// The generic responder reads an 8-bit field's byte in either spelling
// and then tests the field's own range on that byte: S8 is
// signed, -5..5; U8 unsigned, no range of its own.
TEST(OfflineResponder, EightBitFieldsTestTheirRangeOnTheByte) {
    const struct {
        const char* key;
        const char* text;
        bool accepted;
        int value;  // S8 or U8 afterwards
    } cases[] = {
        {"TST_4_S8", "-1", true, -1},   {"TST_4_S8", "255", true, -1},  {"TST_4_S8", "251", true, -5},
        {"TST_4_S8", "5", true, 5},     {"TST_4_S8", "250", false, 1},  {"TST_4_S8", "6", false, 1},
        {"TST_4_S8", "128", false, 1},  {"TST_4_S8", "256", false, 1},  {"TST_4_S8", "-129", false, 1},
        {"TST_4_S8", "261", false, 1},  {"TST_4_U8", "-1", true, 255},  {"TST_4_U8", "255", true, 255},
        {"TST_4_U8", "-128", true, 128}, {"TST_4_U8", "0", true, 0},    {"TST_4_U8", "256", false, 1},
        {"TST_4_U8", "300", false, 1},  {"TST_4_U8", "-129", false, 1}, {"TST_4_U8", "abc", false, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " \"" + c.text + "\"");
        OfflineMap map;
        map[c.key] = c.text;
        TestGetCommand get;
        get.S8->value = 1;
        get.U8->value = 1;
        if (c.accepted) {
            RespondFromOfflineMap(map, get);
        } else {
            EXPECT_THROW(RespondFromOfflineMap(map, get), VeltoSensorCommandArgumentException);
        }
        const int value = std::string(c.key) == "TST_4_S8" ? get.S8->value : get.U8->value;
        EXPECT_EQ(value, c.value);
    }
}

TEST(OfflineResponder, SingleFieldHelpers) {
    OfflineMap map;
    Param_t<unsigned short> field("Area", Sim(0, 4));
    EXPECT_FALSE(ReadOfflineField(map, "MCN_2_MeasCondArea", field));
    EXPECT_TRUE(map.empty());
    field.value = 3;
    WriteOfflineField(map, "MCN_2_MeasCondArea", field);
    EXPECT_EQ(map["MCN_2_MeasCondArea"], "3");
    map["MCN_2_MeasCondArea"] = "4";
    EXPECT_TRUE(ReadOfflineField(map, "MCN_2_MeasCondArea", field));
    EXPECT_EQ(field.value, 4);
    map["MCN_2_MeasCondArea"] = "5";
    EXPECT_THROW(ReadOfflineField(map, "MCN_2_MeasCondArea", field), VeltoSensorCommandArgumentException);
    EXPECT_EQ(field.value, 4);
}

// A command with a byte string at field 16 and a byte list at field 18
// (counted from 0), as the job commands carry their name and identifier.
class JobCommand : public InstrumentCommand {
public:
    JobCommand() : InstrumentCommand("JOBS", 1) {}
    P<int> f0 = Send<int>("F0"); P<int> f1 = Send<int>("F1"); P<int> f2 = Send<int>("F2");
    P<int> f3 = Send<int>("F3"); P<int> f4 = Send<int>("F4"); P<int> f5 = Send<int>("F5");
    P<int> f6 = Send<int>("F6"); P<int> f7 = Send<int>("F7"); P<int> f8 = Send<int>("F8");
    P<int> f9 = Send<int>("F9"); P<int> f10 = Send<int>("F10"); P<int> f11 = Send<int>("F11");
    P<int> f12 = Send<int>("F12"); P<int> f13 = Send<int>("F13"); P<int> f14 = Send<int>("F14");
    P<int> f15 = Send<int>("F15");
    S JobName = SendBytes("JobName", 3);
    P<int> f17 = Send<int>("F17");
    A<unsigned char> JobId = SendArray<unsigned char>("JobId", 2);
};

// Field 16 is an int, not bytes.
class IntAt16 : public InstrumentCommand {
public:
    IntAt16() : InstrumentCommand("INTS", 0) {
    }
    std::vector<P<int>> fields = [this] {
        std::vector<P<int>> v;
        for (int i = 0; i < 17; ++i) v.push_back(Send<int>("F"));
        return v;
    }();
};
const InstrumentCommand& TestGetCommandWithIntAt16() {
    static IntAt16 c;
    return c;
}

TEST(OfflineResponder, ByteListsOfFields16And18) {
    JobCommand c;
    c.JobName->bytes = {'a', 0, 'c'};
    c.JobId->values = {9, 8};
    EXPECT_EQ(GetParamArray16_U8(c), (std::vector<std::uint8_t>{'a', 0, 'c'}));
    EXPECT_EQ(GetParamArray18_U8(c), (std::vector<std::uint8_t>{9, 8}));
    const JobCommand copy = c;  // a copy shares the field objects
    EXPECT_EQ(GetParamArray18_U8(copy), (std::vector<std::uint8_t>{9, 8}));

    TestGetCommand get;  // field 16 is its byte string Name
    get.Name->bytes.assign(8, 'n');
    EXPECT_EQ(GetParamArray16_U8(get), std::vector<std::uint8_t>(8, 'n'));
    EXPECT_THROW(GetParamArray18_U8(get), VeltoSensorCommandArgumentException);  // only 17 fields
    TestSetCommand set;  // field 16 holds bytes, no field 18
    EXPECT_THROW(GetParamArray18_U8(set), VeltoSensorCommandArgumentException);
    EXPECT_THROW(GetParamArray16_U8(TestGetCommandWithIntAt16()), VeltoSensorCommandArgumentException);
}

}  // namespace

// Single-precision bounds: the text of a bound itself is inside the range,
// although "0.01" read as a float lies just below 0.01 as a double.
TEST(OfflineResponder, FloatFieldsAcceptTheirOwnBounds) {
    struct Case { const char* text; bool accepted; };
    for (const Case& c : {Case{"0.01", true}, Case{"9.99", true}, Case{"0.0099", false}, Case{"9.991", false}}) {
        OfflineMap map;
        map["TST_4_F32"] = c.text;
        TestGetCommand get;
        get.F32->value = 1.0f;
        if (c.accepted) {
            EXPECT_NO_THROW(RespondFromOfflineMap(map, get, "")) << c.text;
            EXPECT_EQ(get.F32->value, std::stof(c.text)) << c.text;
        } else {
            EXPECT_THROW(RespondFromOfflineMap(map, get, ""), VeltoSensorCommandArgumentException) << c.text;
            EXPECT_EQ(get.F32->value, 1.0f) << c.text;
        }
    }
}
