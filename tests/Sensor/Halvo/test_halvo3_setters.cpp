// Range-checked setters of the Halvo protocol-3 job, target and sample
// commands and of the protocol-4 wireless LAN commands: the declared ranges
// and the named setters (edges accepted, the values just outside refused,
// the field unchanged after a refusal, a value that fits only after
// narrowing refused on its full value), the exact-size lists, the address
// lists and the texts.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Sensor/Halvo/Halvo3Commands.h"
#include "Sensor/Halvo/Halvo4Wireless.h"
#include "support/CommandCatalogue.h"
#include "support/SetterChecks.h"

namespace {

using namespace CommandCatalogue;

TEST(Halvo3Setters, ScalarBounds) {
    CheckBoundsCases({
        // jobs
        NAMED(Halvo_3_JOBS_0, SetParam0_0To4, 0, "JobNum", 0, 4, -1, 5),
        NAMED(Halvo_3_JOBG_9, SetParam0_0To4, 0, "JobNum", 0, 4, -1, 5),
        NAMED(Halvo_3_JOBS_6, SetParam0_0To4, 0, "JobNum", 0, 4, -1, 5),
        DECLARED(Halvo_3_JOBS_0, 2, "StepEntryNum", 1, 20, 0, 21),
        DECLARED(Halvo_3_JOBS_0, 3, "enable_loop", 0, 1, -1, 2),
        DECLARED(Halvo_3_JOBG_1, 1, "StepNum", 0, 19, -1, 20),
        DECLARED(Halvo_3_JOBS_2, 1, "StepNum", 0, 19, -1, 20),
        DECLARED(Halvo_3_JOBS_2, 3, "ImageNum", 0, 10, -1, 11),
        DECLARED(Halvo_3_JOBS_2, 4, "MeasCondMode", 0, 2, -1, 3),
        DECLARED(Halvo_3_JOBS_2, 5, "MeasCondArea", 0, 1, -1, 2),
        DECLARED(Halvo_3_JOBS_2, 6, "MeasCondAutoAve", 1, 10, 0, 11),
        DECLARED(Halvo_3_JOBS_2, 7, "MeasCondManuAve", 1, 30, 0, 31),
        DECLARED(Halvo_3_JOBS_2, 9, "DispCondTargetNo", 0, 2600, -1, 2601),
        DECLARED(Halvo_3_JOBS_3, 2, "DispCondObs1", 0, 1, -1, 2),
        DECLARED(Halvo_3_JOBS_3, 4, "DispCondIll1", 0, 13, -1, 14),
        DECLARED(Halvo_3_JOBS_3, 5, "DispCondIll2", 0, 14, -1, 15),
        DECLARED(Halvo_3_JOBS_3, 6, "Custom1", -27, 29, -28, 30),
        DECLARED(Halvo_3_JOBS_3, 12, "Custom7", -27, 29, -28, 30),
        DECLARED(Halvo_3_JOBS_4, 1, "ImageNum", 0, 9, -1, 10),
        DECLARED(Halvo_3_JOBG_4, 1, "ImageNum", 0, 9, -1, 10),
        DECLARED(Halvo_3_JOBS_4, 2, "LineNum", 0, 127, -1, 128),
        DECLARED(Halvo_3_JOBG_5, 1, "StepNum", 0, 19, -1, 20),
        // targets
        DECLARED(Halvo_3_STVS_80, 0, "TargetNo", 1, 2600, 0, 2601),
        DECLARED(Halvo_3_STVG_80, 0, "TargetNo", 1, 2600, 0, 2601),
        DECLARED(Halvo_3_STVS_8, 0, "TargetNo", 1, 2600, 0, 2601),
        DECLARED(Halvo_3_STVS_3, 0, "TargetNo", 1, 2600, 0, 2601),
        DECLARED(Halvo_3_STVS_4, 0, "TargetNo", 1, 2600, 0, 2601),
        DECLARED(Halvo_3_STVS_104, 0, "TargetNo", 1, 2600, 0, 2601),
        DECLARED(Halvo_3_D1DE_2, 0, "TargetNo", 1, 2600, 0, 2601),
        DECLARED(Halvo_3_STVS_80, 2, "Month", 1, 12, 0, 13),
        DECLARED(Halvo_3_STVS_80, 9, "MeasCondType", 0, 0, -1, 1),
        DECLARED(Halvo_3_STVS_80, 14, "DiagnosisInfo", 0, 63, -1, 64),
        DECLARED(Halvo_3_STVS_80, 15, "InputAttr", 0, 3, -1, 4),
        DECLARED(Halvo_3_STVS_80, 19, "TraceabilityGcalTable", -1, 1, -2, 2),
        DECLARED(Halvo_3_STVS_80, 21, "TraceabilityDiagTable", 0, 0, -1, 1),
        DECLARED(Halvo_3_STVS_8, 1, "WarningLevel", 0, 100, -1, 101),
        DECLARED(Halvo_3_STVS_4, 2, "DispCondIll1", 0, 13, -1, 14),
        DECLARED(Halvo_3_STVS_4, 4, "DispCondIll2", 0, 14, -1, 15),
        DECLARED(Halvo_3_STVS_4, 7, "Gloss", 0, 240, -0.5, 240.5),
        DECLARED(Halvo_3_STVS_3, 2, "Gloss", 0, 240, -0.5, 240.5),
        // samples
        NAMED(Halvo_3_VALS_15, SetParam0_1To7500, 0, "SampleNo", 1, 7500, 0, 7501),
        NAMED(Halvo_3_VALS_10, SetParam0_1To7500, 0, "SampleNo", 1, 7500, 0, 7501),
        NAMED(Halvo_3_VALS_12, SetParam0_1To7500, 0, "SampleNo", 1, 7500, 0, 7501),
        NAMED(Halvo_3_VALG_11, SetParam0_1To7500, 0, "SampleNo", 1, 7500, 0, 7501),
        DECLARED(Halvo_3_VALS_10, 14, "LinkTargetNo", 0, 2600, -1, 2601),
        DECLARED(Halvo_3_VALS_15, 16, "StepNum", 0, 19, -1, 20),
        DECLARED(Halvo_3_VALS_12, 2, "StepNum", 0, 19, -1, 20),
        DECLARED(Halvo_3_VALS_15, 21, "TraceabilityGcalTable", -1, 1, -2, 2),
        // wireless LAN settings
        DECLARED(Halvo_4_LANS_0, 0, "LanEnable", 0, 6, -1, 7),
        DECLARED(Halvo_4_LANS_1, 0, "LanPort", 1024, 49151, 1023, 49152),
        DECLARED(Halvo_4_LANS_2, 2, "SecurityTypeA", 0, 1, -1, 2),
        DECLARED(Halvo_4_LANS_3, 0, "ControlChannel", 0, 14, -1, 15),
        DECLARED(Halvo_4_LANS_3, 1, "BeaconInterval", 100, 1000, 99, 1001),
        DECLARED(Halvo_4_LANS_3, 2, "DTIMperiod", 1, 255, 0, 256),
        DECLARED(Halvo_4_LANS_3, 4, "HighThroughputFunction", 0, 255, -1, 256),
        DECLARED(Halvo_4_LANG_4, 0, "SettingNo", 1, 4, 0, 5),
        DECLARED(Halvo_4_LANS_4, 0, "SettingNo", 1, 4, 0, 5),
        DECLARED(Halvo_4_LANS_4, 1, "DHCP", 0, 1, -1, 2),
        DECLARED(Halvo_4_LANS_4, 2, "SecurityTypeI", 0, 2, -1, 3),
        DECLARED(Halvo_4_LANS_5, 0, "PowerLevel2GHz", 0, 2, -1, 3),
        DECLARED(Halvo_4_LANS_5, 1, "PowerLevel5GHz", 0, 2, -1, 3),
        DECLARED(Halvo_4_LANS_5, 2, "TransRate", 0, 20, -1, 21),
        DECLARED(Halvo_4_LANS_7, 0, "BluetoothPowerLevel", 1, 14, 0, 15),
        // wireless LAN diagnostics
        DECLARED(Halvo_4_dset_18, 0, "TestValue", -1000, 1000, -1001, 1001),
        DECLARED(Halvo_4_lang_0, 0, "TestDataParam", 0, 255, -1, 256),
        DECLARED(Halvo_4_lang_5, 0, "LogNo", 0, 9, -1, 10),
    }, 4);
}

// Exact-size lists: the identifiers (16 bytes), the job image line (240
// pixels), the addresses (4 values of 0 to 255).
struct ListCase {
    const char* label;
    Maker make;
    std::function<void(InstrumentCommand&, const std::vector<double>&)> set;
    std::size_t index;
    const char* field;
    std::size_t count;
    double hi;
};

#define EXACT(CLS, SETTER, INDEX, FIELD)                                                                  \
    ListCase{#CLS "::" #SETTER, Make<CLS>(),                                                              \
             [](InstrumentCommand& c, const std::vector<double>& v) {                                    \
                 Bytes b;                                                                                 \
                 for (double d : v) b.push_back(static_cast<std::uint8_t>(d));                            \
                 c.SETTER(b);                                                                             \
             },                                                                                           \
             INDEX, FIELD, 16, 255}
#define LIST(CLS, INDEX, FIELD, N, HI)                                                                    \
    ListCase{#CLS " declared " FIELD, Make<CLS>(),                                                        \
             [](InstrumentCommand& c, const std::vector<double>& v) {                                    \
                 const SimRange& r = c.ParamAt(INDEX).Range();                                            \
                 ASSERT_TRUE(r.set);                                                                      \
                 c.SetCheckedArray(INDEX, v, r.min, r.max);                                               \
             },                                                                                           \
             INDEX, FIELD, N, HI}

std::vector<double> ListValues(Param& p) {
    std::vector<double> out;
    if (auto* a = dynamic_cast<ParamArray_t<unsigned char>*>(&p)) out.assign(a->values.begin(), a->values.end());
    else if (auto* b = dynamic_cast<ParamArray_t<unsigned short>*>(&p)) out.assign(b->values.begin(), b->values.end());
    else ADD_FAILURE() << p.Name() << " is no list of integers";
    return out;
}

TEST(Halvo3Setters, ExactSizeListsAndAddresses) {
    const std::vector<ListCase> cases = {
        EXACT(Halvo_3_VALS_15, SetParamArray11_ExactSize, 11, "Uuid"),
        EXACT(Halvo_3_VALS_10, SetParamArray11_ExactSize, 11, "Uuid"),
        EXACT(Halvo_3_STVS_80, SetParamArray12_ExactSize, 12, "Uuid"),
        LIST(Halvo_3_STVS_104, 1, "Uuid", 16, 255),
        LIST(Halvo_3_JOBS_9, 1, "JobFileID", 16, 255),
        LIST(Halvo_3_VALS_12, 3, "JobID", 16, 255),
        LIST(Halvo_3_VALS_15, 17, "JobID", 16, 255),
        LIST(Halvo_3_JOBS_4, 4, "Color", 240, 65535),
        LIST(Halvo_3_STVS_80, 8, "GroupNo", 5, 50),
        LIST(Halvo_4_LANS_2, 0, "IpAddress", 4, 255),
        LIST(Halvo_4_LANS_2, 1, "SubnetMask", 4, 255),
        LIST(Halvo_4_LANS_4, 3, "IpAddress", 4, 255),
        LIST(Halvo_4_LANS_4, 4, "SubnetMask", 4, 255),
        LIST(Halvo_4_LANS_4, 5, "DefaultGateway", 4, 255),
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto cmd = c.make();
        Param& field = cmd->ParamAt(c.index);
        ASSERT_STREQ(field.Name(), c.field);
        std::vector<double> good(c.count);
        for (std::size_t i = 0; i < good.size(); ++i) good[i] = static_cast<double>(i % 2 ? c.hi : i);
        c.set(*cmd, good);
        EXPECT_EQ(ListValues(field), good) << "replaced value for value";
        ExpectRefused([&] { c.set(*cmd, std::vector<double>(c.count - 1, 1)); }, "one value short");
        ExpectRefused([&] { c.set(*cmd, std::vector<double>(c.count + 1, 1)); }, "one value over");
        ExpectRefused([&] { c.set(*cmd, {}); }, "empty");
        if (c.hi < 255) {
            std::vector<double> high(c.count, 0);
            high.back() = c.hi + 1;
            ExpectRefused([&] { c.set(*cmd, high); }, "value above");
        }
        EXPECT_EQ(ListValues(field), good) << "a refused list changed the field";
    }
    // An address element of 256 fits the 16-bit field but not an address.
    Halvo_4_LANS_2 adhoc;
    adhoc.SetCheckedArray(0, {192, 168, 0, 10}, 0, 255);
    ExpectRefused([&] { adhoc.SetCheckedArray(0, {192, 168, 0, 256}, 0, 255); }, "256 in an address");
    ExpectRefused([&] { adhoc.SetCheckedArray(0, {192, 168, 0}, 0, 255); }, "3 values");
    ExpectRefused([&] { adhoc.SetCheckedArray(0, {192, 168, 0, 10, 1}, 0, 255); }, "5 values");
    EXPECT_EQ(adhoc.IpAddress->values, (std::vector<std::uint16_t>{192, 168, 0, 10}));
    // A 16-byte setter reaches only the identifier position it names: field
    // 11 of the target header is MeasCondArea, field 12 of a sample header
    // is DataInfo.
    Halvo_3_STVS_80 target;
    ExpectRefused([&] { target.SetParamArray11_ExactSize(Bytes(16, 1)); }, "ExactSize 11 on a scalar");
    Halvo_3_VALS_15 sample;
    ExpectRefused([&] { sample.SetParamArray12_ExactSize(Bytes(16, 1)); }, "ExactSize 12 on a scalar");
    EXPECT_EQ(sample.DataInfo->value, 0);
}

TEST(Halvo3Setters, ColourValuesOfProtocol3) {
    Halvo_3_STVS_4 c;
    c.SetParamArray5_M300To300({-300.0f, 0.0f, 300.0f});
    EXPECT_EQ(c.InputData1->values, (std::vector<float>{-300.0f, 0.0f, 300.0f}));
    ExpectRefused([&] { c.SetParamArray5_M300To300({-300.01f, 0.0f, 0.0f}); }, "-300.01");
    ExpectRefused([&] { c.SetParamArray5_M300To300({0.0f, 0.0f, 300.01f}); }, "300.01");
    ExpectRefused([&] { c.SetParamArray5_M300To300({0.0f, 0.0f}); }, "2 values");
    ExpectRefused([&] { c.SetParamArray5_M300To300({0.0f, 0.0f, 0.0f, 0.0f}); }, "4 values");
    ExpectRefused([&] { c.SetParamArray5_M300To300({NAN, 0.0f, 0.0f}); }, "not a number");
    EXPECT_EQ(c.InputData1->values, (std::vector<float>{-300.0f, 0.0f, 300.0f}));
    c.SetParamArray6_M300To300({300.0f, 300.0f, -300.0f});
    EXPECT_EQ(c.InputData2->values, (std::vector<float>{300.0f, 300.0f, -300.0f}));
    ExpectRefused([&] { c.SetParamArray6_M300To300({300.01f, 0.0f, 0.0f}); }, "InputData2 300.01");

    Halvo_3_STVS_3 s;
    s.SetParamArray1_0To300(std::vector<float>(39, 300.0f));
    EXPECT_EQ(s.Ref->values, std::vector<float>(39, 300.0f));
    ExpectRefused([&] { s.SetParamArray1_0To300(std::vector<float>(38, 1.0f)); }, "38 values");
    ExpectRefused([&] { s.SetParamArray1_0To300(std::vector<float>(39, -0.01f)); }, "below 0");
    EXPECT_EQ(s.Ref->values, std::vector<float>(39, 300.0f));
}

// Texts: at most the field's length; a shorter one is zero-padded, a
// refused one leaves the field as it was.
TEST(Halvo3Setters, TextsUpToTheFieldLength) {
    struct TextCase { const char* label; Maker make; std::size_t index; const char* field; std::size_t length; };
    const std::vector<TextCase> cases = {
        {"LANS_2 Passkey", Make<Halvo_4_LANS_2>(), 3, "Passkey", 63},
        {"LANS_4 Passkey", Make<Halvo_4_LANS_4>(), 7, "Passkey", 63},
        {"LANS_3 Ssid", Make<Halvo_4_LANS_3>(), 3, "Ssid", 32},
        {"LANS_4 Ssid", Make<Halvo_4_LANS_4>(), 6, "Ssid", 32},
        {"lans_0 TestData", Make<Halvo_4_lans_0>(), 0, "TestData", 1024},
        {"JOBS_0 JobName", Make<Halvo_3_JOBS_0>(), 1, "JobName", 20},
        {"JOBS_4 ImageName", Make<Halvo_3_JOBS_4>(), 3, "ImageName", 20},
        {"JOBS_2 Comment", Make<Halvo_3_JOBS_2>(), 2, "Comment", 100},
        {"JOBS_2 DataName", Make<Halvo_3_JOBS_2>(), 8, "DataName", 30},
        {"STVS_80 DataName", Make<Halvo_3_STVS_80>(), 7, "DataName", 30},
        {"VALS_15 JobName", Make<Halvo_3_VALS_15>(), 15, "JobName", 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        auto cmd = c.make();
        auto* text = dynamic_cast<Param_ucharstr*>(&cmd->ParamAt(c.index));
        ASSERT_NE(text, nullptr);
        ASSERT_STREQ(text->Name(), c.field);
        text->SetText(std::string(c.length, 'x'));
        EXPECT_EQ(text->bytes, Bytes(c.length, 'x')) << "a full-length text has no terminator";
        text->SetText("abcdefgh");
        Bytes padded(c.length, 0);
        std::copy_n("abcdefgh", 8, padded.begin());
        EXPECT_EQ(text->bytes, padded);
        ExpectRefused([&] { text->SetText(std::string(c.length + 1, 'y')); }, "one byte too long");
        EXPECT_EQ(text->bytes, padded);
    }
}

// The button flags of JOBS_5 are stored as they come; the job operations
// check them.
TEST(Halvo3Setters, ButtonFlagsAreStoredDirectly) {
    Halvo_3_JOBS_5 c;
    c.enable_mes->value = 1;
    c.enable_end->value = 2;
    const Bytes payload = c.MakeSendPayload();
    ASSERT_EQ(payload.size(), 12u);
    EXPECT_EQ(payload[8], 1);
    EXPECT_EQ(payload[11], 2);
}

}  // namespace
