// The device base's own operations that the property and enumeration tests
// of the device core leave out: the colour values of a measured spectrum
// (condition checks, no-data thresholds, spectra shorter than the device's
// range implies) and the shared senders, offline against the map and online
// against the scripted instrument over loopback TCP.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Instrument/DeviceTestSupport.h"
#include "Communication/Communication.h"
#include "Engines/Color/ColorEngine.h"
#include "Instrument/Operations/DeviceHelpers.h"
#include "Instrument/VeltoDevice.h"
#include "support/ExchangeTimeouts.h"
#include "support/FakeInstrument.h"
#include "support/LogCapture.h"

namespace {

using velto::test::FakeInstrument;
using velto::test::Fields;
using velto::test::WirelessLimitsScope;

using velto::test::CodeOf;
using velto::test::ExchangeTimeouts;

// Skips the model lookup a real device would need: the constructor writes the wavelength range
// straight into Info, so a test can pick any range. Without a link it serves the colour and
// offline tests; the online tests pass in an open one.
class TestDevice : public VeltoDevice {
public:
    explicit TestDevice(std::shared_ptr<CCommunication> link = nullptr, int start = 400, int end = 700)
        : VeltoDevice(0, ConnectInfo{}, std::move(link)) {
        Info.WaveLengthStart = start;
        Info.WaveLengthEnd = end;
        Info.WaveLengthPitch = 10;
        // Both ends of the range count, hence the + 1: 400 to 700 gives 300 / 10 + 1 = 31 values,
        // 360 to 740 gives 39.
        Info.DataCount = (end - start) / 10 + 1;
    }
};

// ------------------------------------------------------------------ colour
TEST(CalcColor, ConditionIsCheckedBeforeTheSpectrum) {
    // Each row runs against an all-zero spectrum, which by itself ends in the no-data error. A row
    // that expects the unsupported-value error therefore also proves the order of the checks: if
    // the spectrum were looked at first, it would report no data instead. The last two rows carry
    // accepted conditions and so get through to the spectrum check.
    struct Case {
        VeltoColorCond cond;
        int code;
    } cases[] = {
        {{2, 4, 0}, VELTO_ERROR_UNSUPPORTED_VALUE},  {{-1, 4, 0}, VELTO_ERROR_UNSUPPORTED_VALUE},
        {{0, 0, 0}, VELTO_ERROR_UNSUPPORTED_VALUE},  {{0, 14, 0}, VELTO_ERROR_UNSUPPORTED_VALUE},
        {{0, 24, 0}, VELTO_ERROR_UNSUPPORTED_VALUE}, {{0, 25, 0}, VELTO_ERROR_UNSUPPORTED_VALUE},
        {{1, 26, 0}, VELTO_ERROR_UNSUPPORTED_VALUE}, {{1, 4, 5}, VELTO_ERROR_UNSUPPORTED_VALUE},
        {{1, 4, -1}, VELTO_ERROR_UNSUPPORTED_VALUE}, {{1, 4, 0}, VELTO_ERROR_NO_DATA},
        {{0, 23, 4}, VELTO_ERROR_NO_DATA},
    };
    TestDevice d;
    // Left uninitialised because each call in this test is expected to fail, and nothing reads the
    // result.
    double out[3];
    for (const Case& c : cases) {
        EXPECT_EQ(CodeOf([&] { d.CalcColor(&c.cond, std::vector<float>(39, 0.0f), out); }), c.code)
            << c.cond.obs << "/" << c.cond.illl << "/" << c.cond.colorSpace;
        EXPECT_EQ(CodeOf([&] { d.CalcColorDouble(&c.cond, std::vector<double>(39, 0.0), out); }), c.code);
    }
    // The spectrum now holds real values (50), so the missing condition is the only thing left to
    // refuse.
    EXPECT_EQ(CodeOf([&] { d.CalcColor(nullptr, std::vector<float>(39, 50.0f), out); }),
              VELTO_ERROR_INVALID_ARGUMENT);
    // Condition and spectrum are both acceptable here, which leaves the null output as the sole
    // cause of the error.
    const VeltoColorCond d65{1, 4, 0};
    EXPECT_EQ(CodeOf([&] { d.CalcColor(&d65, std::vector<float>(39, 50.0f), nullptr); }),
              VELTO_ERROR_INVALID_ARGUMENT);
}

TEST(CalcColor, NoDataThresholdsOfBothForms) {
    TestDevice d;
    const VeltoColorCond cond{1, 4, 4};
    double out[3];
    std::vector<float> f(39, 0.0f);
    // One non-zero value among 39 decides the outcome. 2^-23 is about 1.2e-7, so 1e-6 counts as
    // data and the 1e-8 below does not.
    f[20] = 1e-6f;  // above 2^-23
    EXPECT_EQ(CodeOf([&] { d.CalcColor(&cond, f, out); }), 0);
    f[20] = 1e-8f;
    EXPECT_EQ(CodeOf([&] { d.CalcColor(&cond, f, out); }), VELTO_ERROR_NO_DATA);
    std::vector<double> g(39, 0.0);
    // This value would be too small for the float form. That it passes here shows the double form
    // has its own, finer limit: 2^-52 is about 2.2e-16, so 1e-10 lies above it and 1e-17 below.
    g[20] = 1e-10;  // below 2^-23, above 2^-52
    EXPECT_EQ(CodeOf([&] { d.CalcColorDouble(&cond, g, out); }), 0);
    g[20] = 1e-17;
    EXPECT_EQ(CodeOf([&] { d.CalcColorDouble(&cond, g, out); }), VELTO_ERROR_NO_DATA);
}

// The engine's own result for the given values, zero-padded over its grid.
std::vector<double> Expected(const VeltoColorCond& c, int start, int end, std::vector<double> values) {
    // The engine gets a bare pointer without a length, so the buffer has to cover the whole grid
    // whatever the number of measured values. The vector is taken by value, so resizing it does
    // not touch the caller's copy.
    values.resize(kColorGridSize, 0.0);
    std::vector<double> out(3);
    // The engine reports success as 1. EXPECT is needed rather than ASSERT, because a fatal
    // assertion returns without a value and does not compile in a function that returns one.
    EXPECT_EQ(CalcColorFromSpectrum(c.obs, c.illl, c.colorSpace, start, end, values.data(), out.data()), 1);
    return out;
}

TEST(CalcColor, SpectraShorterOrLongerThanTheRange) {
    struct Case {
        int start, end;
        std::size_t measured;  // values the device hands over
        std::size_t used;      // values the engine sees (the rest zero)
    } cases[] = {
        {400, 700, 31, 31},
        {400, 700, 10, 10},  // fewer values than the range implies
        {360, 740, 39, 39},
        {360, 780, 39, 39},  // the range implies 43: the engine reads zeros after the 39
        {400, 700, 45, 39},  // more than 39: only 39 are used
    };
    const VeltoColorCond cond{1, 4, 0};
    for (const Case& c : cases) {
        TestDevice d(nullptr, c.start, c.end);
        std::vector<float> spectrum(c.measured);
        std::vector<double> asDouble(c.used);
        // Rising values (20, 21, 22 and so on) make a shifted, dropped or repeated entry change
        // the colour, which a flat spectrum could hide. They are small whole numbers, exact in
        // float, so widening them to double loses nothing and one expected result serves both
        // forms.
        for (std::size_t i = 0; i < c.measured; ++i) spectrum[i] = 20.0f + static_cast<float>(i);
        // Reads spectrum up to used, so a new row must keep used no larger than measured.
        for (std::size_t i = 0; i < c.used; ++i) asDouble[i] = spectrum[i];
        double out[3] = {};
        d.CalcColor(&cond, spectrum, out);
        const std::vector<double> want = Expected(cond, c.start, c.end, asDouble);
        for (int k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(out[k], want[k]) << c.start << "-" << c.end << "/" << c.measured;
        double outD[3] = {};
        // The double form gets the full measured count as well, so the row with 45 values tests
        // its cut to 39 too.
        d.CalcColorDouble(&cond, std::vector<double>(spectrum.begin(), spectrum.end()), outD);
        for (int k = 0; k < 3; ++k) EXPECT_DOUBLE_EQ(outD[k], want[k]);
    }
}

TEST(CalcColor, EngineRefusalIsAColourCalculationError) {
    // The range still implies 31 values, the spectrum below has 31 non-zero ones and the condition
    // is valid. Only the position of the range is left for the engine to refuse.
    TestDevice d(nullptr, 405, 705);  // off the engine's 10-nm grid
    const VeltoColorCond cond{1, 4, 0};
    double out[3];
    EXPECT_EQ(CodeOf([&] { d.CalcColor(&cond, std::vector<float>(31, 50.0f), out); }),
              VELTO_ERROR_COLOR_CALCULATION);
}

// ------------------------------------------------- offline-map enumeration
TEST(OfflineMapEnumeration, ByteOrderCountAndTheCutAt199) {
    TestDevice d;
    // Inserted with "A2" ahead of "A10", so the order read back comes from the map and not from
    // insertion. The long entries sit around the limit: 198 and 199 characters come back whole,
    // while the 200-character key and the 450-character value are shortened to 199.
    struct Entry {
        std::string key, value;
    } entries[] = {
        {"A2", "two"},
        {"A10", "ten"},  // byte order: "A10" before "A2"
        {std::string(198, 'k'), std::string(198, 'v')},
        {std::string(199, 'l'), std::string(199, 'w')},
        {std::string(200, 'm'), std::string(450, 'x')},
    };
    for (const Entry& e : entries) SetOfflineValue(d.OfflineMap, e.key, e.value);
    int count = 0;
    d.GetOfflineMapCount(&count);
    EXPECT_EQ(count, 5);

    struct Want {
        std::string key, value;
    } wants[] = {
        {"A10", "ten"},
        {"A2", "two"},
        {std::string(198, 'k'), std::string(198, 'v')},
        {std::string(199, 'l'), std::string(199, 'w')},
        {std::string(199, 'm'), std::string(199, 'x')},  // cut, with the terminator
    };
    // Puts the read position on the first entry; each successful GetOfflineMapEach then hands out
    // one entry and moves on.
    d.BeginOfflineMap();
    for (const Want& w : wants) {
        VeltoOfflineMapEntry e;
        // Fills the entry with non-zero bytes so that no terminator is there by chance. The
        // comparisons below hold only if the call writes its own, which matters most for the texts
        // cut at 199.
        std::memset(&e, 0x55, sizeof e);
        d.GetOfflineMapEach(&e);
        EXPECT_EQ(std::string(e.Key), w.key);
        EXPECT_EQ(std::string(e.Value), w.value);
    }
    VeltoOfflineMapEntry end{};
    EXPECT_EQ(CodeOf([&] { d.GetOfflineMapEach(&end); }), VELTO_ERROR_NO_DATA);
    EXPECT_EQ(CodeOf([&] { d.GetOfflineMapEach(&end); }), VELTO_ERROR_NO_DATA) << "stays at the end";
    EXPECT_EQ(CodeOf([&] { d.GetOfflineMapEach(nullptr); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(CodeOf([&] { d.SetOfflineMapEach(nullptr); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(CodeOf([&] { d.GetOfflineMapCount(nullptr); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(d.OfflineMap.size(), 5u) << "refusals change nothing";

    // A write replaces an existing value and rewinds to the first entry.
    VeltoOfflineMapEntry in{};
    // The entry was zeroed above, and the key already exists in the map, so this write must not
    // raise the count.
    std::strcpy(in.Key, "A2");
    std::strcpy(in.Value, "deux");
    d.SetOfflineMapEach(&in);
    d.GetOfflineMapCount(&count);
    EXPECT_EQ(count, 5);
    VeltoOfflineMapEntry first{};
    // The earlier reads left the position at the end, where a read gives the no-data error.
    // Getting "A10" here is thus the proof that the write rewound it.
    d.GetOfflineMapEach(&first);
    EXPECT_STREQ(first.Key, "A10");
    d.GetOfflineMapEach(&first);
    EXPECT_STREQ(first.Value, "deux");
}

// ---------------------------------------------------------- shared senders
// Command layouts as the families declare them (request fields first).
class Cmd_STVG_8 : public InstrumentCommand {
public:
    Cmd_STVG_8() : InstrumentCommand("STVG", 8) {}
    // Send and Recv run as member initialisers, after the base constructor and in declaration
    // order. The tests rely on that order when they address fields by position: 0 is TargetNo, 1
    // is WarningLevel. Swapping the declarations would swap the positions.
    P<std::uint16_t> TargetNo = Send<std::uint16_t>("TargetNo");
    P<std::uint16_t> WarningLevel = Recv<std::uint16_t>("WarningLevel");
};
class Cmd_MTRG_7 : public InstrumentCommand {
public:
    Cmd_MTRG_7() : InstrumentCommand("MTRG", 7) {}
    P<std::uint16_t> FuncNum = Send<std::uint16_t>("FuncNum");
    // An unsigned 32-bit field, so 4294967295 would fit in it. The offline sender still refuses
    // that text, since it accepts counts only up to 2147483647.
    P<std::uint32_t> FuncTimes = Recv<std::uint32_t>("FuncTimes");
};
class Cmd_MTRG_11 : public InstrumentCommand {
public:
    Cmd_MTRG_11() : InstrumentCommand("MTRG", 11) {}
    P<std::uint16_t> Index = Send<std::uint16_t>("Index");
    P<std::uint32_t> Count = Recv<std::uint32_t>("Count");
};
// One layout for the commands that return a block of bytes. The variant and the length are
// template arguments, so each combination is a type of its own; the code stays a run-time
// argument.
template <int Variant, std::uint16_t Length>
class Cmd_Bytes : public InstrumentCommand {
public:
    explicit Cmd_Bytes(const char* code) : InstrumentCommand(code, Variant) {}
    S Id = RecvBytes("Id", Length);
};
// Both fields are sent and none is received, as fits a setter. T fixes the width of both values
// and whether they may be negative: the camera position uses int8_t to carry -5.
template <class T>
class Cmd_Pair : public InstrumentCommand {
public:
    Cmd_Pair(const char* code, int variant) : InstrumentCommand(code, variant) {}
    P<T> First = Send<T>("First");
    P<T> Second = Send<T>("Second");
};

class Cmd_CALB_0 : public InstrumentCommand {
public:
    Cmd_CALB_0() : InstrumentCommand("CALB", 0) {}
    P<std::uint16_t> CalibrationType = Send<std::uint16_t>("CalibrationType");
};

using Sender = void (VeltoDevice::*)(InstrumentCommand&);

class OfflineSenders : public ::testing::Test {
protected:
    // With this flag the senders work on the map, so the device needs no link. The test framework
    // builds a new fixture for each test, so map entries and pending errors do not carry over.
    OfflineSenders() { d.OfflineMode = true; }
    TestDevice d;
};

TEST_F(OfflineSenders, IndexedGettersHoldTheValueAgainstTheirLimit) {
    struct Case {
        Sender sender;
        // Builds a new command for each row, so the reply field starts at zero and a value from
        // the row before cannot pass for a result.
        std::function<std::unique_ptr<InstrumentCommand>()> make;
        const char* key;
        const char* text;  // nullptr: no entry
        int code;
        // Wide and signed, so it can be compared with 16-bit and unsigned 32-bit fields alike.
        std::int64_t value;
    } cases[] = {
        {&VeltoDevice::Perform_STVG_8, [] { return std::make_unique<Cmd_STVG_8>(); }, "STV_8_WarningLevel12", "100", 0, 100},
        {&VeltoDevice::Perform_STVG_8, [] { return std::make_unique<Cmd_STVG_8>(); }, "STV_8_WarningLevel12", "101",
         VELTO_ERROR_INVALID_ARGUMENT, 0},
        {&VeltoDevice::Perform_STVG_8, [] { return std::make_unique<Cmd_STVG_8>(); }, "STV_8_WarningLevel12", nullptr, 0, 0},
        {&VeltoDevice::Perform_STVG_8, [] { return std::make_unique<Cmd_STVG_8>(); }, "STV_8_WarningLevel13", "50", 0, 0},
        {&VeltoDevice::Perform_MTRG_7, [] { return std::make_unique<Cmd_MTRG_7>(); }, "MTR_7_FuncTimes12", "2147483647", 0,
         2147483647},
        {&VeltoDevice::Perform_MTRG_7, [] { return std::make_unique<Cmd_MTRG_7>(); }, "MTR_7_FuncTimes12", "-1",
         VELTO_ERROR_INVALID_ARGUMENT, 0},
        {&VeltoDevice::Perform_MTRG_7, [] { return std::make_unique<Cmd_MTRG_7>(); }, "MTR_7_FuncTimes12", "4294967295",
         VELTO_ERROR_INVALID_ARGUMENT, 0},
        {&VeltoDevice::Perform_MTRG_7, [] { return std::make_unique<Cmd_MTRG_7>(); }, "MTR_7_FuncTimes12", "12abc",
         VELTO_ERROR_INVALID_ARGUMENT, 0},
        {&VeltoDevice::Perform_MTRG_11, [] { return std::make_unique<Cmd_MTRG_11>(); }, "MTR_11_CalTableForMetrix12",
         "1000", 0, 1000},
        {&VeltoDevice::Perform_MTRG_11, [] { return std::make_unique<Cmd_MTRG_11>(); }, "MTR_11_CalTableForMetrix12",
         "1001", VELTO_ERROR_INVALID_ARGUMENT, 0},
    };
    for (const Case& c : cases) {
        d.OfflineMap.clear();
        if (c.text != nullptr) SetOfflineValue(d.OfflineMap, c.key, c.text);
        std::unique_ptr<InstrumentCommand> cmd = c.make();
        // Sets the request index to 12, which the sender appends to the key: "STV_8_WarningLevel"
        // becomes "STV_8_WarningLevel12". The row that stores a value under 13 therefore finds
        // nothing and yields 0 without an error.
        cmd->SetCheckedScalar(0, 12, 0, 65535);
        EXPECT_EQ(CodeOf([&] { (d.*c.sender)(*cmd); }), c.code) << c.key << "=" << (c.text ? c.text : "(none)");
        // Refused texts must leave the reply field at 0. "12abc" checks that a text with a numeric
        // start is refused as a whole and not read as 12.
        EXPECT_EQ(ScalarFieldValue(cmd->ParamAt(1)), c.value) << c.key;
        EXPECT_EQ(d.OfflineMap.size(), c.text ? 1u : 0u) << "a getter creates no key";
    }
}

TEST_F(OfflineSenders, ByteGettersZeroTheFieldAndRefuseLongTexts) {
    // The rows sit on both sides of each limit: 8 characters pass and 9 fail for the user
    // calibration id, 20 pass and 21 fail for the camera ids. A 21-character text would still fit
    // the 24-byte field, so that refusal comes from the limit and not from the size of the field.
    struct Case {
        Sender sender;
        const char* code;
        int variant;
        const char* key;
        std::string text;
        int result;
    } cases[] = {
        {&VeltoDevice::Perform_UDTG_2, "UDTG", 2, "UDT_2_UserCalId", "ABCDEFGH", 0},
        {&VeltoDevice::Perform_UDTG_2, "UDTG", 2, "UDT_2_UserCalId", "ABC", 0},
        {&VeltoDevice::Perform_UDTG_2, "UDTG", 2, "UDT_2_UserCalId", "ABCDEFGHI", VELTO_ERROR_INVALID_ARGUMENT},
        {&VeltoDevice::Perform_CAIG_4, "CAIG", 4, "CAI_4_CameraID", std::string(20, 'c'), 0},
        {&VeltoDevice::Perform_CAIG_4, "CAIG", 4, "CAI_4_CameraID", std::string(21, 'c'), VELTO_ERROR_INVALID_ARGUMENT},
        {&VeltoDevice::Perform_CAIG_8, "CAIG", 8, "CAI_8_CameraID_Ex", "cam-x", 0},
        {&VeltoDevice::Perform_CAIG_8, "CAIG", 8, "CAI_8_CameraID_Ex", std::string(21, 'x'),
         VELTO_ERROR_INVALID_ARGUMENT},
    };
    for (const Case& c : cases) {
        d.OfflineMap.clear();
        SetOfflineValue(d.OfflineMap, c.key, c.text);
        // Fields of 8 bytes (user calibration id) or 24 (room beyond the limit).
        std::unique_ptr<InstrumentCommand> cmd;
        // Points into the command and is taken while its concrete type is still known. Moving the
        // unique_ptr hands over ownership but leaves the object where it is, so the pointer stays
        // valid as long as cmd lives.
        std::vector<std::uint8_t>* bytes = nullptr;
        // Template arguments must be compile-time constants, so the run-time variant has to be
        // mapped to a type by hand. A row with a new variant needs a branch here, or it falls into
        // the last one.
        if (c.variant == 2) {
            auto p = std::make_unique<Cmd_Bytes<2, 8>>(c.code);
            bytes = &p->Id->bytes;
            cmd = std::move(p);
        } else if (c.variant == 4) {
            auto p = std::make_unique<Cmd_Bytes<4, 24>>(c.code);
            bytes = &p->Id->bytes;
            cmd = std::move(p);
        } else {
            auto p = std::make_unique<Cmd_Bytes<8, 24>>(c.code);
            bytes = &p->Id->bytes;
            cmd = std::move(p);
        }
        // A non-zero fill makes both outcomes visible: a successful read must clear the bytes
        // behind the text, and a refused one must leave all of them as they are.
        std::fill(bytes->begin(), bytes->end(), std::uint8_t{0xEE});
        const std::vector<std::uint8_t> before = *bytes;
        EXPECT_EQ(CodeOf([&] { (d.*c.sender)(*cmd); }), c.result) << c.key << " " << c.text.size();
        if (c.result != 0) {
            EXPECT_EQ(*bytes, before) << "a refused text leaves the field";
            continue;
        }
        // "ABC" in the 8-byte field gives three letters and five zeros; "ABCDEFGH" fills it
        // completely, with no terminator.
        std::vector<std::uint8_t> want(bytes->size(), 0);
        std::copy(c.text.begin(), c.text.end(), want.begin());
        EXPECT_EQ(*bytes, want) << c.key;
    }
}

TEST_F(OfflineSenders, SettersWriteDecimalTextUnderTheirKeys) {
    struct Case {
        Sender sender;
        std::function<std::unique_ptr<InstrumentCommand>()> make;
        // A double holds each value of the table exactly, including 4000000000, which is beyond a
        // signed 32-bit integer and so checks that the text is written unsigned.
        double first, second;
        const char* key1;
        const char* text1;
        const char* key2;
        const char* text2;
    } cases[] = {
        {&VeltoDevice::Perform_MTRS_5, [] { return std::make_unique<Cmd_Pair<std::uint32_t>>("MTRS", 5); }, 4000000000.0,
         7, "MTR_5_TimesForLightTrap", "4000000000", "MTR_5_TimesForCradle", "7"},
        {&VeltoDevice::Perform_MTRS_6, [] { return std::make_unique<Cmd_Pair<std::uint32_t>>("MTRS", 6); }, 1, 2,
         "MTR_6_FlashTimesForColor", "1", "MTR_6_FlashTimesForNe", "2"},
        {&VeltoDevice::Perform_OCNS_3, [] { return std::make_unique<Cmd_Pair<std::uint16_t>>("OCNS", 3); }, 1, 0,
         "OCN_3_DispCondObs1", "1", "OCN_3_DispCondObs2", "0"},
        {&VeltoDevice::Perform_OCNS_4, [] { return std::make_unique<Cmd_Pair<std::uint16_t>>("OCNS", 4); }, 13, 14,
         "OCN_4_DispCondIll1", "13", "OCN_4_DispCondIll2", "14"},
        {&VeltoDevice::Perform_CAIS_5, [] { return std::make_unique<Cmd_Pair<std::int8_t>>("CAIS", 5); }, -5, 127,
         "CAI_5_CameraPosX", "-5", "CAI_5_CameraPosY", "127"},
        {&VeltoDevice::Perform_MTRS_11, [] { return std::make_unique<Cmd_Pair<std::uint32_t>>("MTRS", 11); }, 3, 250,
         "MTR_11_CalTableForMetrix3", "250", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        d.OfflineMap.clear();
        std::unique_ptr<InstrumentCommand> cmd = c.make();
        // The bounds are wide enough for each value in the table, so this check never decides a
        // result.
        cmd->SetCheckedScalar(0, c.first, -1e10, 1e10);
        cmd->SetCheckedScalar(1, c.second, -1e10, 1e10);
        (d.*c.sender)(*cmd);
        const std::string* v1 = FindOfflineValue(d.OfflineMap, c.key1);
        // Fatal, because the next line dereferences the pointer.
        ASSERT_NE(v1, nullptr) << c.key1;
        EXPECT_EQ(*v1, c.text1);
        // In the MTRS_11 row the first value is an index and not a value to store: 3 becomes part
        // of the key and only 250 is written, so there is no second key.
        if (c.key2 != nullptr) {
            const std::string* v2 = FindOfflineValue(d.OfflineMap, c.key2);
            ASSERT_NE(v2, nullptr) << c.key2;
            EXPECT_EQ(*v2, c.text2);
        }
        // Catches stray keys that the lookups above would not notice.
        EXPECT_EQ(d.OfflineMap.size(), c.key2 ? 2u : 1u);
    }
}

TEST_F(OfflineSenders, InjectedErrorFiresOnceAndWritesNothing) {
    // The error stays pending until the next sender call, which raises it and uses it up. The same
    // command then succeeds when it is sent again.
    d.OfflineErrorCode.Set(-9986);
    Cmd_Pair<std::uint16_t> obs("OCNS", 3);
    obs.First->value = 1;
    EXPECT_EQ(CodeOf([&] { d.Perform_OCNS_3(obs); }), -9986);
    EXPECT_TRUE(d.OfflineMap.empty());
    EXPECT_EQ(CodeOf([&] { d.Perform_OCNS_3(obs); }), 0);
    EXPECT_EQ(d.OfflineMap.size(), 2u);

    d.OfflineErrorCode.Set(-9974);
    SetOfflineValue(d.OfflineMap, "STV_8_WarningLevel1", "40");
    Cmd_STVG_8 level;
    level.TargetNo->value = 1;
    EXPECT_EQ(CodeOf([&] { d.Perform_STVG_8(level); }), -9974);
    // The map holds 40 for this index, yet the field is still 0: the pending error also stops a
    // getter before it delivers anything. The repeated call below then reads the 40.
    EXPECT_EQ(level.WarningLevel->value, 0);
    d.Perform_STVG_8(level);
    EXPECT_EQ(level.WarningLevel->value, 40);
}

// The value of the first key that starts with `prefix` ("" when none).
std::string ValueWithPrefix(const OfflineMap& map, std::string_view prefix) {
    // Keys with the same prefix lie next to each other in a sorted map, and lower_bound lands on
    // the first key not less than the prefix. If that key does not start with it, no key does. The
    // end check must come first, as the end iterator cannot be dereferenced.
    const auto it = map.lower_bound(prefix);
    return it != map.end() && it->first.starts_with(prefix) ? it->second : std::string();
}

TEST_F(OfflineSenders, CalibrationOfEachTypeWithTheSimulatorsCapabilities) {
    // Type 2 depends on the user calibration and type 3 on gloss. Each is run once with just its
    // own capability and once with just the other, so mixing up the two flags would fail. Types 0
    // and 1 work with both off; 4 and 65535 do nothing even with both on.
    struct Case {
        std::uint16_t type;
        bool user, gloss;
        const char* statusKey;  // the status the calibration sets to "1"; nullptr: the map stays empty
    } cases[] = {
        {0, false, false, "STS_6_"},  // the zero calibration writes its date
        {1, false, false, "STS_7_MesCalStatus"},
        {2, true, false, "STS_8_MesCalStatus"},
        {2, false, true, nullptr},
        {3, false, true, "STS_9_MesCalStatus"},
        {3, true, false, nullptr},
        {4, true, true, nullptr},
        {65535, true, true, nullptr},
    };
    for (const Case& c : cases) {
        // The device is shared by all rows, so the map is cleared and both capabilities are set
        // again each time.
        d.OfflineMap.clear();
        d.Simulator.HasUserCalibration = c.user;
        d.Simulator.HasGloss = c.gloss;
        Cmd_CALB_0 calibration;
        calibration.CalibrationType->value = c.type;
        d.Perform_CALB_0(calibration);
        if (c.statusKey == nullptr) {
            EXPECT_TRUE(d.OfflineMap.empty()) << "type " << c.type << " does nothing";
            continue;
        }
        // Type 0 stores a date, which has no fixed text to compare with, so it is enough that the
        // entry is not empty.
        if (c.type == 0) {
            EXPECT_FALSE(ValueWithPrefix(d.OfflineMap, c.statusKey).empty()) << "type 0";
        } else {
            EXPECT_EQ(ValueWithPrefix(d.OfflineMap, c.statusKey), "1") << "type " << c.type;
        }
    }

    d.OfflineMap.clear();
    d.OfflineErrorCode.Set(-9986);
    Cmd_CALB_0 white;
    // Type 1 needs no capability and succeeds in the table above, so the injected error is the
    // only reason for it to fail here.
    white.CalibrationType->value = 1;
    EXPECT_EQ(CodeOf([&] { d.Perform_CALB_0(white); }), -9986);
    EXPECT_TRUE(d.OfflineMap.empty()) << "the pending error comes before the calibration";
}

// ------------------------------------------------------ shared senders online
class OnlineSenders : public ::testing::Test {
protected:
    // Done here and not in a constructor because fatal assertions need a void function. The order
    // matters: the port is requested as 0 and read back from the running fake, the limits are set
    // for that port, and only then is the link opened, so connecting already happens under them.
    void SetUp() override {
        fake_ = std::make_unique<FakeInstrument>(FakeInstrument::Tcp("127.0.73.1", 0));
        ASSERT_TRUE(fake_->Ready());
        limits_ = std::make_unique<WirelessLimitsScope>(WirelessLimitsScope::Quick(fake_->Port()));
        link_ = std::make_shared<CCommunication>();
        ASSERT_EQ(link_->Open(fake_->PortName()), 0);
        dev_ = std::make_unique<TestDevice>(link_);
    }
    void TearDown() override {
        dev_.reset();
        // The framework calls TearDown even when SetUp stopped early, so the link may not exist
        // yet. The device is released first, while its transport is still open.
        if (link_) DeviceLink::CloseTransport(*link_);
    }
    // Members are destroyed in reverse order, so the fake instrument, declared first, outlives the
    // limits, the link and the device.
    std::unique_ptr<FakeInstrument> fake_;
    std::unique_ptr<WirelessLimitsScope> limits_;
    std::shared_ptr<CCommunication> link_;
    std::unique_ptr<TestDevice> dev_;
};

TEST_F(OnlineSenders, RequestOnTheWireReplyIntoTheFieldsNoTraceLines) {
    velto::test::LogCapture log(LOG_INFO);
    // Replies are scripted before the first send, as the fake has to know its answer when the
    // request arrives. 77 differs from the 5 stored in the map, so the value read shows which
    // source was used.
    fake_->OnCommand("STVG", 8, Fields().U16(77));
    fake_->OnCommand("MTRS", 6, Fields());
    SetOfflineValue(dev_->OfflineMap, "STV_8_WarningLevel9", "5");  // online the map is never read

    Cmd_STVG_8 level;
    level.TargetNo->value = 9;
    dev_->Perform_STVG_8(level);
    EXPECT_EQ(level.WarningLevel->value, 77);

    Cmd_Pair<std::uint32_t> flashes("MTRS", 6);
    // Four different bytes make the byte order visible: the low byte goes first, so the wire
    // carries 4, 3, 2, 1.
    flashes.First->value = 0x01020304;
    flashes.Second->value = 5;
    dev_->Perform_MTRS_6(flashes);

    const std::vector<FakeInstrument::Request> requests = fake_->Requests();
    // Fatal, because the checks below index both requests.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0].codeText, "STVG");
    // Two bytes only: the request carries TargetNo, while the reply field WarningLevel is not
    // sent.
    EXPECT_EQ(requests[0].Fields(), (std::vector<std::uint8_t>{9, 0}));
    EXPECT_EQ(requests[1].codeText, "MTRS");
    EXPECT_EQ(requests[1].Fields(), (std::vector<std::uint8_t>{4, 3, 2, 1, 5, 0, 0, 0}));
    EXPECT_EQ(log.Count("[STVG_8]"), 0) << "the shared senders write no trace lines";
    EXPECT_EQ(log.Count("[MTRS_6]"), 0);
}

TEST(OnlineCalibrationSender, TypeOnTheWireUnderTheLongTimeOut) {
    // Created before the link and the device so that it is in place when the exchange takes place.
    ExchangeTimeouts timeouts;
    FakeInstrument fake(FakeInstrument::Tcp("127.0.73.2", 0));
    ASSERT_TRUE(fake.Ready());
    WirelessLimitsScope limits(WirelessLimitsScope::Quick(fake.Port()));
    auto link = std::make_shared<CCommunication>();
    ASSERT_EQ(link->Open(fake.PortName()), 0);
    {
        // The inner scope ends the device's life before the transport is closed, the same order as
        // in the fixture's TearDown.
        TestDevice dev(link);
        fake.OnCommand("CALB", 0, Fields());
        Cmd_CALB_0 user;
        user.CalibrationType->value = 2;
        dev.Perform_CALB_0(user);
        const std::vector<FakeInstrument::Request> requests = fake.Requests();
        ASSERT_EQ(requests.size(), 1u);
        EXPECT_EQ(requests[0].codeText, "CALB");
        EXPECT_EQ(requests[0].Fields(), (std::vector<std::uint8_t>{2, 0}));
        // Compares the whole list, so it demands exactly one recorded time-out for this command as
        // well as its value.
        EXPECT_EQ(timeouts.For("CALB_0"), std::vector<int>{50000});
        EXPECT_TRUE(dev.OfflineMap.empty()) << "online the simulator is not run";
    }
    DeviceLink::CloseTransport(*link);
}

TEST_F(OnlineSenders, NoRecordReplyBecomesNoDataForTheLoader) {
    FakeInstrument::Reply refused;
    // Status text and number together form the reply that counts as "no record".
    refused.status = "ER2 ";
    refused.statusNumber = 0x80000000u;
    fake_->OnCommand("STVG", 8, refused);
    Cmd_STVG_8 level;
    level.TargetNo->value = 3;
    // The inner wrapper turns the sender's failure into the no-data error, and the outer one picks
    // up that code. The wrapper also takes the command, whose own status is left as received and
    // can still be recognised afterwards.
    EXPECT_EQ(CodeOf([&] { WithNoRecordAsNoData(level, [&] { dev_->Perform_STVG_8(level); }); }),
              VELTO_ERROR_NO_DATA);
    EXPECT_TRUE(IsNoRecordStatus(level.GetStatus()));
}

}  // namespace
