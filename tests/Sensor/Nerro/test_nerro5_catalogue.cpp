// The nine Nerro protocol-5 classes against their table: code, variant,
// field counts and payload sizes; the layouts they share with their
// protocol-3 twins (only the illuminant and item bounds differ); the named
// setters at their edges; the item setter table working through a copy;
// and the wire images of a colour-data request and a result-step reply.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Sensor/Lodrix/Lodrix5Commands.h"
#include "Sensor/Nerro/Nerro3Commands.h"
#include "Sensor/Nerro/Nerro5Commands.h"
#include "support/CommandCatalogue.h"
#include "support/SetterChecks.h"
#include "support/CatalogueRows.h"

namespace {

using namespace CommandCatalogue;

TEST(Nerro5Catalogue, EveryClassMatchesItsRow) {
    CheckRows({ROW(Nerro_5_JOBG_3, 2, 12, 8, 28), ROW(Nerro_5_JOBG_5, 2, 4, 8, 8),
               ROW(Nerro_5_JOBS_3, 14, 0, 32, 4), ROW(Nerro_5_JOBS_5, 6, 0, 12, 4),
               ROW(Nerro_5_OCNG_4, 0, 2, 4, 8), ROW(Nerro_5_OCNS_3, 2, 0, 8, 4),
               ROW(Nerro_5_OCNS_4, 2, 0, 8, 4), ROW(Nerro_5_STVG_4, 2, 7, 8, 40),
               ROW(Nerro_5_STVS_4, 9, 0, 44, 4)},
              "Nerro_5_");
}

TEST(Nerro5Catalogue, LayoutsOfTheirTwins) {
    const std::vector<RangeOverride> illuminants = {{"DispCondIll1", 0, 22}, {"DispCondIll2", 0, 23}};
    ExpectSameLayout(Nerro_3_JOBG_3{}, Nerro_5_JOBG_3{}, illuminants);
    ExpectSameLayout(Nerro_3_JOBS_3{}, Nerro_5_JOBS_3{}, illuminants);
    ExpectSameLayout(Nerro_3_JOBG_5{}, Nerro_5_JOBG_5{});
    ExpectSameLayout(Nerro_3_JOBS_5{}, Nerro_5_JOBS_5{});
    ExpectSameLayout(Nerro_3_STVG_4{}, Nerro_5_STVG_4{}, illuminants);
    ExpectSameLayout(Nerro_3_STVS_4{}, Nerro_5_STVS_4{}, illuminants);
    // The Lodrix display-condition classes leave the bounds to the device;
    // these declare them.
    ExpectSameLayout(Lodrix_5_OCNG_4{}, Nerro_5_OCNG_4{}, illuminants);
    ExpectSameLayout(Lodrix_5_OCNS_3{}, Nerro_5_OCNS_3{}, {{"DispCondObs1", 0, 1}, {"DispCondObs2", 0, 1}});
    ExpectSameLayout(Lodrix_5_OCNS_4{}, Nerro_5_OCNS_4{}, illuminants);
    // The Lodrix protocol-5 result step differs only in its item codes.
    std::vector<RangeOverride> items;
    for (const char* name : {"Custom1", "Custom2", "Custom3", "Custom4", "Custom5", "Custom6", "Custom7"})
        items.push_back({name, -42, 31});
    ExpectSameLayout(Lodrix_5_JOBS_3{}, Nerro_5_JOBS_3{}, items);
}

TEST(Nerro5Catalogue, NamedSettersAtTheirEdges) {
    CheckProtocol5ColourSetters(Make<Nerro_5_STVS_4>());
    Nerro_5_STVS_4 cmd;
    CheckBounds(cmd, [](InstrumentCommand& x, double v) { x.SetParam8_0To400_F32(static_cast<float>(v)); }, 8,
                "Gloss", 0, 400, -0.5, 400.5, 8);
    cmd.SetParamArray6_M300To300({-300, 0, 300});
    ExpectRefused([&] { cmd.SetParamArray6_M300To300({1, 2}); }, "two values");
    ExpectRefused([&] { cmd.SetParamArray6_M300To300({1, 2, 3, 4}); }, "four values");
    ExpectRefused([&] { cmd.SetParamArray6_M300To300({1, 300.5f, 3}); }, "above");
    EXPECT_FLOAT_EQ(cmd.InputData1->values[0], -300.0f);
    EXPECT_FLOAT_EQ(cmd.InputData1->values[2], 300.0f);

    Nerro_5_JOBS_3 step;
    for (const auto& [index, name, hi] : {std::tuple{0u, "JobNum", 4}, {1u, "StepNum", 19}, {2u, "MeasCondGeometry", 2},
                                          {5u, "DispCondIll1", 22}, {6u, "DispCondIll2", 23}})
        CheckDeclaredValues(step, index, name, {0, static_cast<double>(hi)}, {static_cast<double>(hi) + 1}, true);
}

TEST(Nerro5Catalogue, ItemSetterTableStoresThroughACopy) {
    ASSERT_EQ(Nerro_5_JOBS_3::CustomSetterTable.size(), 7u);
    for (std::size_t i = 0; i < Nerro_5_JOBS_3::CustomSetterTable.size(); ++i) {
        const std::string name = "Custom" + std::to_string(i + 1);
        SCOPED_TRACE(name);
        Nerro_5_JOBS_3 cmd;
        const auto set = Nerro_5_JOBS_3::CustomSetterTable[i];
        CheckBounds(cmd, [&](InstrumentCommand& x, double v) { (x.*set)(static_cast<std::int64_t>(v)); }, 7 + i,
                    name.c_str(), -42, 31, -43, 32, 8);
        // Values near the ends of the 16-bit range are refused as well.
        ExpectRefused([&] { (cmd.*set)(-32768); }, "-32768");
        ExpectRefused([&] { (cmd.*set)(65535); }, "65535");
    }
    Nerro_5_JOBS_3 source;
    {
        Nerro_5_JOBS_3 copy(source);
        (copy.*Nerro_5_JOBS_3::CustomSetterTable[2])(-7);
    }
    EXPECT_EQ(source.Custom3->value, -7);
    const Bytes payload = source.MakeSendPayload();
    ASSERT_EQ(payload.size(), 32u);
    EXPECT_EQ(payload[4 + 2 * 9], 0xF9);  // Custom3 is the tenth 16-bit field
    EXPECT_EQ(payload[4 + 2 * 9 + 1], 0xFF);
}

TEST(Nerro5Catalogue, WireImages) {
    Nerro_5_STVS_4 c;
    c.SetParam0_1To1100_U16(1100);
    c.DataType->value = 1;
    c.SetParam2_0To1_U16(1);
    c.SetParam3_0To22_U16(22);
    c.SetParam4_0To1_U16(0);
    c.SetParam5_0To23_U16(23);
    c.SetParamArray6_M300To300({1.0f, 0, 0});
    c.SetParamArray7_M300To300({0, 0, -2.0f});
    c.SetParam8_0To400_F32(400.0f);
    const Bytes expected = Cat(Cat(Cat(Hex({4, 0, 0, 0, 0x4C, 0x04, 1, 0, 1, 0, 22, 0, 0, 0, 23, 0}),
                                       Cat(Hex({0, 0, 0x80, 0x3F}), Zeros(8))),
                                   Cat(Zeros(8), Hex({0, 0, 0, 0xC0}))),
                               Hex({0, 0, 0xC8, 0x43}));
    EXPECT_EQ(c.MakeSendPayload(), expected);

    // A result-step reply fills all twelve fields; the items are signed.
    Nerro_5_JOBG_3 reply;
    Bytes payload = Hex({3, 0, 0, 0, 2, 0, 1, 0, 0, 0, 22, 0, 23, 0});
    for (int item : {-42, 31, -1, 0, 1, 2, 3}) {
        payload.push_back(static_cast<std::uint8_t>(item & 0xFF));
        payload.push_back(static_cast<std::uint8_t>((item >> 8) & 0xFF));
    }
    ASSERT_EQ(payload.size(), 28u);
    ASSERT_TRUE(reply.parse(reply.GetCode(), InstrumentStatus{}, payload));
    EXPECT_EQ(reply.MeasCondGeometry->value, 2);
    EXPECT_EQ(reply.DispCondIll1->value, 22);
    EXPECT_EQ(reply.DispCondIll2->value, 23);
    EXPECT_EQ(reply.Custom1->value, -42);
    EXPECT_EQ(reply.Custom2->value, 31);
    EXPECT_EQ(reply.Custom7->value, 3);
}

}  // namespace
