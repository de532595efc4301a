// Command object model: payload building, reply parsing, the checked store.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "Logging/Logger.h"
#include "Sensor/Halvo/HalvoIdentityCommands.h"
#include "Sensor/InstrumentCommand.h"
#include "support/LogCapture.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using velto::test::LogCapture;

InstrumentStatus Status(const char* text, std::int32_t number = 0) {
    InstrumentStatus s;
    for (int i = 0; i < 4 && text[i]; ++i) s.category[i] = text[i];
    s.number = number;
    return s;
}
const InstrumentStatus kOk = Status("OK00");

// INIG variant 9 with one received unsigned 16-bit field.
class Inig9 : public InstrumentCommand {
public:
    Inig9() : InstrumentCommand("INIG", 9) {}
    P<std::uint16_t> IDMapVer = Recv<std::uint16_t>("IDMapVer");
};

// A command with every field shape, for the checked store.
class Mixed : public InstrumentCommand {
public:
    Mixed() : InstrumentCommand("MIXS", 3) {}
    A<float> Factors = SendArray<float>("Factors", 3);          // 0
    A<float> Angles = SendArray<float>("Angles", 2);            // 1
    P<std::uint16_t> Record = Send<std::uint16_t>("Record");    // 2
    P<signed char> Offset = Send<signed char>("Offset");        // 3
    P<float> Gain = Send<float>("Gain");                        // 4
    A<int> Window = SendArray<int>("Window", 3);                // 5
    S Name = SendBytes("Name", 4);                              // 6
    P<std::uint32_t> Counter = Send<std::uint32_t>("Counter");  // 7
    P<std::int32_t> Answer = Recv<std::int32_t>("Answer");      // 8
    A<std::uint8_t> Flags = RecvArray<std::uint8_t>("Flags", 2);  // 9
};

// ---------------------------------------------------------------- codes

TEST(CommandCode, LettersFromTheLowestByte) {
    EXPECT_EQ(MakeCommandCode("INIG"), 0x47494E49u);
    EXPECT_EQ(CommandCodeToString(0x47494E49u), "INIG");
    EXPECT_EQ(CommandCodeToString(MakeCommandCode("LANG")), "LANG");
    // Bytes that are not printable never reach a log line raw.
    EXPECT_EQ(CommandCodeToString(0x0A00FF41u), "A...");
}

// ------------------------------------------------------- request payload

struct ScalarCase {
    const char* what;
    Bytes (*build)();
    Bytes expected;
};

template <class T> Bytes PayloadOf(T value) {
    struct C : InstrumentCommand {
        C() : InstrumentCommand("TEST", 1) {}
        P<T> f = Send<T>("f");
    } c;
    c.f->value = value;
    return c.MakeSendPayload();
}

TEST(CommandPayload, ScalarsLittleEndianAfterTheVariant) {
    const ScalarCase cases[] = {
        {"int8 -2", [] { return PayloadOf<signed char>(-2); }, {1, 0, 0, 0, 0xFE}},
        {"uint8 0xAB", [] { return PayloadOf<unsigned char>(0xAB); }, {1, 0, 0, 0, 0xAB}},
        {"int16 -2", [] { return PayloadOf<short>(-2); }, {1, 0, 0, 0, 0xFE, 0xFF}},
        {"uint16 0x1234", [] { return PayloadOf<unsigned short>(0x1234); }, {1, 0, 0, 0, 0x34, 0x12}},
        {"int32 -3", [] { return PayloadOf<int>(-3); }, {1, 0, 0, 0, 0xFD, 0xFF, 0xFF, 0xFF}},
        {"uint32 0x01020304", [] { return PayloadOf<unsigned>(0x01020304u); }, {1, 0, 0, 0, 4, 3, 2, 1}},
        {"float 1.0", [] { return PayloadOf<float>(1.0f); }, {1, 0, 0, 0, 0x00, 0x00, 0x80, 0x3F}},
        {"float -2.5", [] { return PayloadOf<float>(-2.5f); }, {1, 0, 0, 0, 0x00, 0x00, 0x20, 0xC0}},
        {"double 1.0", [] { return PayloadOf<double>(1.0); }, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}},
    };
    for (const auto& c : cases) EXPECT_EQ(c.build(), c.expected) << c.what;
}

TEST(CommandPayload, VariantAloneWhenNoSendField) {
    EXPECT_EQ(Inig9().MakeSendPayload(), (Bytes{9, 0, 0, 0}));
    struct Neg : InstrumentCommand {
        Neg() : InstrumentCommand("NEGV", -1) {}
    };
    EXPECT_EQ(Neg().MakeSendPayload(), (Bytes{0xFF, 0xFF, 0xFF, 0xFF}));
}

TEST(CommandPayload, FieldsInDeclarationOrderWithFixedSizes) {
    struct C : InstrumentCommand {
        C() : InstrumentCommand("ARRS", 2) {}
        A<int> Values = SendArray<int>("Values", 3);
        S Text = SendBytes("Text", 32);
        P<std::uint8_t> Tail = Send<std::uint8_t>("Tail");
        P<int> Ignored = Recv<int>("Ignored");
    } c;
    c.Values->values = {1, -1, 0x01020304};
    c.Text->SetText("AB");
    c.Tail->value = 0x77;
    EXPECT_EQ(c.Values->GetSize(), 12);
    EXPECT_EQ(c.Text->GetSize(), 32);
    const Bytes p = c.MakeSendPayload();
    ASSERT_EQ(p.size(), 4u + 12 + 32 + 1);
    EXPECT_EQ(Bytes(p.begin() + 4, p.begin() + 16), (Bytes{1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 4, 3, 2, 1}));
    Bytes text(32, 0);
    text[0] = 'A';
    text[1] = 'B';
    EXPECT_EQ(Bytes(p.begin() + 16, p.begin() + 48), text);  // trailing zeros are sent
    EXPECT_EQ(p.back(), 0x77);
    EXPECT_EQ(c.GetIdBlock()->SerializeSendParams(), Bytes(p.begin() + 4, p.end()));
}

// ----------------------------------------------------------- reply parsing

struct ParseCase {
    const char* what;
    std::uint32_t code;
    InstrumentStatus status;
    Bytes payload;
    bool result;
    std::uint16_t value;  // IDMapVer afterwards (starts at 0xBEEF)
};

TEST(CommandParse, SingleUint16Reply) {
    const std::uint32_t inig = MakeCommandCode("INIG");
    const ParseCase cases[] = {
        {"complete", inig, kOk, {9, 0, 0, 0, 0x34, 0x12}, true, 0x1234},
        {"extra bytes ignored", inig, kOk, {9, 0, 0, 0, 0x34, 0x12, 0x99}, true, 0x1234},
        {"field cut short", inig, kOk, {9, 0, 0, 0, 0x34}, false, 0xBEEF},
        {"id only", inig, kOk, {9, 0, 0, 0}, false, 0xBEEF},
        {"wrong variant", inig, kOk, {8, 0, 0, 0, 0x34, 0x12}, false, 0xBEEF},
        {"variant in a higher byte", inig, kOk, {9, 0, 0, 1, 0x34, 0x12}, false, 0xBEEF},
        {"shorter than the id", inig, kOk, {9, 0, 0}, false, 0xBEEF},
        {"wrong code", MakeCommandCode("INIH"), kOk, {9, 0, 0, 0, 0x34, 0x12}, false, 0xBEEF},
        {"error status, match", inig, Status("ER2 ", 4), {9, 0, 0, 0, 0x34, 0x12}, true, 0xBEEF},
        {"error status, wrong id", inig, Status("ER2 ", 4), {8, 0, 0, 0, 0x34, 0x12}, false, 0xBEEF},
        {"error status, id only", inig, Status("ER1 ", 1), {9, 0, 0, 0}, true, 0xBEEF},
        {"E alone is no error", inig, Status("E000"), {9, 0, 0, 0, 0x34, 0x12}, true, 0x1234},
        {"empty, any code", MakeCommandCode("XXXX"), kOk, {}, true, 0xBEEF},
    };
    for (const auto& c : cases) {
        Inig9 cmd;
        cmd.IDMapVer->value = 0xBEEF;
        EXPECT_EQ(cmd.parse(c.code, c.status, c.payload), c.result) << c.what;
        EXPECT_EQ(cmd.IDMapVer->value, c.value) << c.what;
        EXPECT_EQ(std::string(cmd.GetStatus().category, 4), std::string(c.status.category, 4)) << c.what;
        EXPECT_EQ(cmd.GetStatus().number, c.status.number) << c.what;
    }
}

TEST(CommandParse, EmptyPayloadLogsTheError) {
    LogCapture log;
    Inig9 cmd;
    EXPECT_TRUE(cmd.parse(0, kOk, {}));
    const std::string text = log.Text();
    EXPECT_NE(text.find("ERROR"), std::string::npos) << text;
    EXPECT_NE(text.find("(InstrumentCommand) recieved packet data empty"), std::string::npos) << text;
}

TEST(CommandParse, FieldsReadBeforeAShortFieldKeepTheirNewValues) {
    Mixed cmd;
    cmd.Answer->value = 5;
    cmd.Flags->values = {7, 7};
    const Bytes payload = {3, 0, 0, 0, 0x10, 0, 0, 0, 0xAA};  // Flags needs 2 bytes, 1 left
    EXPECT_FALSE(cmd.parse(MakeCommandCode("MIXS"), kOk, payload));
    EXPECT_EQ(cmd.Answer->value, 0x10);
    EXPECT_EQ(cmd.Flags->values, (std::vector<std::uint8_t>{7, 7}));
    EXPECT_TRUE(cmd.parse(MakeCommandCode("MIXS"), kOk, {3, 0, 0, 0, 0xFE, 0xFF, 0xFF, 0xFF, 0xAA, 0xBB}));
    EXPECT_EQ(cmd.Answer->value, -2);
    EXPECT_EQ(cmd.Flags->values, (std::vector<std::uint8_t>{0xAA, 0xBB}));
}

TEST(CommandParse, ArraysAndByteStringsTakeTheirFixedSizes) {
    struct C : InstrumentCommand {
        C() : InstrumentCommand("ARRG", 1) {}
        A<int> Values = RecvArray<int>("Values", 3);
        A<double> Doubles = RecvArray<double>("Doubles", 1);
        S Text = RecvBytes("Text", 5);
    } c;
    const Bytes payload = {1, 0, 0, 0,
                           1, 0, 0, 0, 2, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F,
                           0, 0, 0, 0, 0, 0, 0xF8, 0xBF,
                           'a', 'b', 0, 'z', 'z'};
    ASSERT_TRUE(c.parse(MakeCommandCode("ARRG"), kOk, payload));
    EXPECT_EQ(c.Values->values, (std::vector<int>{1, 2, 0x7FFFFFFF}));
    EXPECT_EQ(c.Doubles->values[0], -1.5);
    EXPECT_EQ(c.Text->Text(), "ab");
    EXPECT_EQ(c.Text->bytes, (Bytes{'a', 'b', 0, 'z', 'z'}));
}

TEST(CommandParse, OversizedArrayNeverReadsPastTheReply) {
    // 16385 ints are 65540 bytes, more than a field's 16-bit size can
    // express: only the bytes the size names are read and written.
    struct C : InstrumentCommand {
        C() : InstrumentCommand("HUGE", 0) {}
        A<int> Values = RecvArray<int>("Values", 16385);
    } c;
    ASSERT_EQ(c.Values->GetSize(), 4);
    EXPECT_TRUE(c.parse(MakeCommandCode("HUGE"), kOk, {0, 0, 0, 0, 7, 0, 0, 0}));
    EXPECT_EQ(c.Values->values[0], 7);
    EXPECT_EQ(c.Values->values[1], 0);
    Bytes out;
    c.Values->Serialize(out);
    EXPECT_EQ(out.size(), 4u);
}

TEST(IdentityCommands, DeclaredFieldsParseTheirReplies) {
    Halvo_2_INIG_0 inig0;
    Bytes p = {0, 0, 0, 0, 0x39, 0x30, 0, 0};  // variant 0, SerialNo 12345
    const std::string name = "CM-26dG";
    Bytes nameField(32, 0);
    std::copy(name.begin(), name.end(), nameField.begin());
    p.insert(p.end(), nameField.begin(), nameField.end());
    for (std::uint8_t b : {0x00, 0x00, 0x96, 0x00, 0x00, 0x04, 0x00, 0x00, 0xE8, 0x03, 0x00, 0x00}) p.push_back(b);
    ASSERT_TRUE(inig0.parse(MakeCommandCode("INIG"), kOk, p));
    EXPECT_EQ(inig0.SerialNo->value, 12345);
    EXPECT_EQ(inig0.ProductName->Text(), name);
    EXPECT_EQ(inig0.ReceiveBufUpper->value, 9830400);
    EXPECT_EQ(inig0.PacketBufUpper->value, 1024);
    EXPECT_EQ(inig0.ResponseTime->value, 1000);
    EXPECT_EQ(inig0.MakeSendPayload(), (Bytes{0, 0, 0, 0}));
    EXPECT_EQ(inig0.KeyOf(*inig0.ProductName), "INI_0_ProductName");

    Halvo_4_LANG_8 lang;
    EXPECT_EQ(lang.MakeSendPayload(), (Bytes{8, 0, 0, 0}));
    ASSERT_TRUE(lang.parse(MakeCommandCode("LANG"), kOk, {8, 0, 0, 0, 1}));
    EXPECT_EQ(lang.ProtocolType->value, 1);

    Halvo_2_INIG_9 inig9;
    EXPECT_EQ(inig9.MakeSendPayload(), (Bytes{9, 0, 0, 0}));
    ASSERT_TRUE(inig9.parse(MakeCommandCode("INIG"), kOk, {9, 0, 0, 0, 0x34, 0x12}));
    EXPECT_EQ(inig9.IDMapVer->value, 0x1234);
    EXPECT_EQ(inig9.KeyPrefix(), "INI_9_");
}

// ------------------------------------------------------- object structure

TEST(CommandModel, FieldsStandInBothListsInDeclarationOrder) {
    Mixed cmd;
    const auto block = cmd.GetIdBlock();
    EXPECT_EQ(block->GetId(), 3);
    EXPECT_TRUE(block->GetName().empty());
    EXPECT_EQ(block->SendParams().size(), 8u);
    EXPECT_EQ(block->RecvParams().size(), 2u);
    ASSERT_EQ(cmd.ParamCount(), 10u);
    EXPECT_STREQ(cmd.ParamAt(0).Name(), "Factors");
    EXPECT_STREQ(cmd.ParamAt(6).Name(), "Name");
    EXPECT_STREQ(cmd.ParamAt(9).Name(), "Flags");
    EXPECT_EQ(&cmd.ParamAt(2), cmd.Record.get());
    EXPECT_EQ(block->RecvParams()[0].get(), cmd.Answer.get());
    EXPECT_EQ(cmd.ParamAt(2).Kind(), ParamKind::UInt16);
    EXPECT_EQ(cmd.ParamAt(5).Kind(), ParamKind::Array);
    EXPECT_EQ(cmd.ParamAt(6).Kind(), ParamKind::Bytes);
    EXPECT_EQ(cmd.KeyOf(cmd.ParamAt(7)), "MIX_3_Counter");
    EXPECT_FALSE(cmd.IsSecret());
}

TEST(CommandModel, ParamAtOutOfRangeIsAnArgumentError) {
    Mixed cmd;
    for (std::size_t index : {std::size_t{10}, std::size_t{11}, std::numeric_limits<std::size_t>::max()})
        EXPECT_THROW(cmd.ParamAt(index), VeltoSensorCommandArgumentException) << index;
}

TEST(CommandModel, CopySharesBlockAndFields) {
    Mixed original;
    Mixed copy = original;
    EXPECT_EQ(copy.GetIdBlock(), original.GetIdBlock());
    EXPECT_EQ(copy.Record, original.Record);
    copy.SetCheckedScalar(2, 500, 0, 1000);
    EXPECT_EQ(original.Record->value, 500);
    const auto before = original.Record.use_count();
    {
        Mixed another = original;
        EXPECT_EQ(original.Record.use_count(), before + 1);
    }
    EXPECT_EQ(original.Record.use_count(), before);
}

TEST(CommandModel, SecretMarkIsKept) {
    struct Pin : InstrumentCommand {
        Pin() : InstrumentCommand("BTPS", 1, Secret) {}
        S Code = SendBytes("Code", 16);
    } pin;
    EXPECT_TRUE(pin.IsSecret());
    EXPECT_TRUE(Pin(pin).IsSecret());
}

TEST(CommandModel, StatusStartsClearAndIsStored) {
    Inig9 cmd;
    EXPECT_EQ(std::string(cmd.GetStatus().category, 4), std::string(4, '\0'));
    EXPECT_EQ(cmd.GetStatus().number, 0);
    cmd.SetStatus(Status("ER2 ", 64));
    EXPECT_TRUE(cmd.GetStatus().IsError());
    EXPECT_EQ(cmd.GetStatus().number, 64);
}

// --------------------------------------------------------- checked store

struct ScalarStoreCase {
    const char* what;
    std::size_t index;
    double value, lo, hi;
    bool accepted;
};

TEST(CheckedStore, ScalarsCheckTheFullValueBeforeNarrowing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const ScalarStoreCase cases[] = {
        {"uint16 low edge", 2, 1, 1, 1000, true},
        {"uint16 high edge", 2, 1000, 1, 1000, true},
        {"uint16 below", 2, 0, 1, 1000, false},
        {"uint16 above", 2, 1001, 1, 1000, false},
        {"uint16 65537 with a wide range", 2, 65537, 0, 100000, false},
        {"uint16 65535 with a wide range", 2, 65535, 0, 100000, true},
        {"uint16 -1 with a wide range", 2, -1, -10, 10, false},
        {"uint16 fraction", 2, 2.5, 0, 10, false},
        {"uint16 NaN", 2, nan, -inf, inf, false},
        {"int8 -128", 3, -128, -1000, 1000, true},
        {"int8 -129", 3, -129, -1000, 1000, false},
        {"int8 128", 3, 128, -1000, 1000, false},
        {"float fraction", 4, 0.25, 0, 1, true},
        {"float above", 4, 1.0001, 0, 1, false},
        {"float infinity", 4, inf, -inf, inf, false},
        {"float beyond its range", 4, 1e300, -inf, inf, false},
        {"uint32 top", 7, 4294967295.0, 0, 4294967295.0, true},
        {"uint32 2^32", 7, 4294967296.0, 0, 1e12, false},
    };
    for (const auto& c : cases) {
        Mixed cmd;
        cmd.Record->value = 77;
        cmd.Offset->value = 7;
        cmd.Gain->value = 0.5f;
        cmd.Counter->value = 9;
        Param& p = cmd.ParamAt(c.index);
        Bytes before;
        p.Serialize(before);
        if (c.accepted) {
            EXPECT_NO_THROW(cmd.SetCheckedScalar(c.index, c.value, c.lo, c.hi)) << c.what;
            Bytes after;
            p.Serialize(after);
            Bytes expected;
            if (c.index == 4) {
                Param_t<float> f("x");
                f.value = static_cast<float>(c.value);
                f.Serialize(expected);
            } else if (c.index == 3) {
                expected = {static_cast<std::uint8_t>(static_cast<signed char>(c.value))};
            } else {
                const auto v = static_cast<std::uint64_t>(c.value);
                for (std::size_t i = 0; i < p.GetSize(); ++i) expected.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
            }
            EXPECT_EQ(after, expected) << c.what;
        } else {
            EXPECT_THROW(cmd.SetCheckedScalar(c.index, c.value, c.lo, c.hi), VeltoSensorCommandArgumentException)
                << c.what;
            Bytes after;
            p.Serialize(after);
            EXPECT_EQ(after, before) << c.what << ": field changed by a refused value";
        }
    }
}

TEST(CheckedStore, RefusalCarriesTheArgumentCode) {
    Mixed cmd;
    try {
        cmd.SetCheckedScalar(2, 65537, 0, 100000);
        FAIL() << "no exception";
    } catch (const VeltoException& e) {
        EXPECT_EQ(e.GetCode(), -9992);
    }
}

TEST(CheckedStore, WrongShapeIsRefused) {
    Mixed cmd;
    EXPECT_THROW(cmd.SetCheckedScalar(0, 1, 0, 10), VeltoSensorCommandArgumentException);  // float array
    EXPECT_THROW(cmd.SetCheckedScalar(6, 1, 0, 10), VeltoSensorCommandArgumentException);  // byte string
    EXPECT_THROW(cmd.SetCheckedArray(2, {1}, 0, 10), VeltoSensorCommandArgumentException);   // scalar
    EXPECT_THROW(cmd.SetCheckedArray(6, {1, 2, 3, 4}, 0, 10), VeltoSensorCommandArgumentException);
    EXPECT_THROW(cmd.SetCheckedScalar(10, 1, 0, 10), VeltoSensorCommandArgumentException);  // no such field
    EXPECT_THROW(cmd.SetCheckedArray(99, {1}, 0, 10), VeltoSensorCommandArgumentException);
}

struct ArrayStoreCase {
    const char* what;
    std::vector<double> values;
    double lo, hi;
    bool accepted;
};

TEST(CheckedStore, ArraysNeedTheExactCountAndEveryElementInRange) {
    const ArrayStoreCase cases[] = {
        {"exact count, edges", {-5, 0, 5}, -5, 5, true},
        {"one too few", {1, 2}, -5, 5, false},
        {"one too many", {1, 2, 3, 4}, -5, 5, false},
        {"empty", {}, -5, 5, false},
        {"last element above", {1, 2, 6}, -5, 5, false},
        {"first element below", {-6, 2, 3}, -5, 5, false},
        {"beyond int width", {1, 2, 4294967296.0}, 0, 1e12, false},
        {"fraction into int", {1, 2.5, 3}, 0, 10, false},
    };
    for (const auto& c : cases) {
        Mixed cmd;
        cmd.Window->values = {9, 9, 9};
        if (c.accepted) {
            EXPECT_NO_THROW(cmd.SetCheckedArray(5, c.values, c.lo, c.hi)) << c.what;
            std::vector<int> expected(c.values.begin(), c.values.end());
            EXPECT_EQ(cmd.Window->values, expected) << c.what;
        } else {
            EXPECT_THROW(cmd.SetCheckedArray(5, c.values, c.lo, c.hi), VeltoSensorCommandArgumentException) << c.what;
            EXPECT_EQ(cmd.Window->values, (std::vector<int>{9, 9, 9})) << c.what;
        }
    }
}

struct FloatArrayCase {
    const char* what;
    std::vector<float> values;
    bool accepted;
};

TEST(CheckedStore, NamedFloatArraySetterBounds) {
    const FloatArrayCase cases[] = {
        {"edges", {0.01f, 9.99f, 5.0f}, true},
        {"just below", {0.0099f, 1.0f, 1.0f}, false},
        {"just above", {1.0f, 1.0f, 9.991f}, false},
        {"NaN", {1.0f, std::numeric_limits<float>::quiet_NaN(), 1.0f}, false},
        {"short", {1.0f, 1.0f}, false},
    };
    for (const auto& c : cases) {
        Mixed cmd;
        cmd.Factors->values = {2, 2, 2};
        if (c.accepted) {
            EXPECT_NO_THROW(cmd.SetParamArray0_0p01To9p99(c.values)) << c.what;
            EXPECT_EQ(cmd.Factors->values, c.values) << c.what;
        } else {
            EXPECT_THROW(cmd.SetParamArray0_0p01To9p99(c.values), VeltoSensorCommandArgumentException) << c.what;
            EXPECT_EQ(cmd.Factors->values, (std::vector<float>{2, 2, 2})) << c.what;
        }
    }
    Mixed cmd;
    EXPECT_NO_THROW(cmd.SetParamArray1_0To300({0.0f, 300.0f}));
    EXPECT_EQ(cmd.Angles->values, (std::vector<float>{0.0f, 300.0f}));
    EXPECT_THROW(cmd.SetParamArray1_0To300({-0.001f, 1.0f}), VeltoSensorCommandArgumentException);
}

struct TextCase {
    const char* what;
    std::string text;
    bool accepted;
    Bytes bytes;  // afterwards (starts as "wxyz")
};

TEST(CheckedStore, ByteStringTexts) {
    const TextCase cases[] = {
        {"shorter, rest cleared", "ab", true, {'a', 'b', 0, 0}},
        {"exact length", "abcd", true, {'a', 'b', 'c', 'd'}},
        {"empty clears", "", true, {0, 0, 0, 0}},
        {"one too long", "abcde", false, {'w', 'x', 'y', 'z'}},
    };
    for (const auto& c : cases) {
        Mixed cmd;
        cmd.Name->bytes = {'w', 'x', 'y', 'z'};
        if (c.accepted)
            EXPECT_NO_THROW(cmd.Name->SetText(c.text)) << c.what;
        else
            EXPECT_THROW(cmd.Name->SetText(c.text), VeltoSensorCommandArgumentException) << c.what;
        EXPECT_EQ(cmd.Name->bytes, c.bytes) << c.what;
    }
    Mixed cmd;
    cmd.Name->bytes = {'w', 'x', 'y', 'z'};
    EXPECT_EQ(cmd.Name->Text(), "wxyz");  // no terminator: the whole field
}

}  // namespace
