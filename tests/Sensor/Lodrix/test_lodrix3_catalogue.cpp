// The Lodrix protocol-3 and protocol-5 command classes against their class
// index: code, variant, field counts and payload sizes, the documented wire
// images and replies, the twins that repeat a Nerro or Jekra layout with
// their own bounds, and the copy of a command sharing its fields.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Sensor/Jekra/Jekra3Samples.h"
#include "Sensor/Jekra/Jekra3Targets.h"
#include "Sensor/Lodrix/Lodrix3Commands.h"
#include "Sensor/Lodrix/Lodrix5Commands.h"
#include "Sensor/Nerro/Nerro3Commands.h"
#include "support/CommandCatalogue.h"
#include "support/CatalogueRows.h"

namespace {

using namespace CommandCatalogue;

// A ROW gives the class, the fields sent, the fields received, then the request and the reply size
// in bytes. READ gives the count and size of the reply, WRITE those of the request. Sizes include
// the four-byte variant number in front: LMTG_112 replies with 4 items of 6 bytes, 24 + 4 = 28,
// and LMTS_112 adds a two-byte DataType, giving 30. A new command class needs its row here.
std::vector<Row> Protocol3Index() {
    return {
        // whiteness and tint tolerances, custom index
        ROW(Lodrix_3_LMTG_112, 1, 16, 6, 28), WRITE(Lodrix_3_LMTS_112, 17, 30),
        ROW(Lodrix_3_STVG_112, 2, 16, 8, 28), WRITE(Lodrix_3_STVS_112, 18, 32),
        READ(Lodrix_3_CDPG_0, 14, 32), WRITE(Lodrix_3_CDPS_0, 14, 32),
        // white calibration, UV adjustment, target deletion
        READ(Lodrix_3_CDTG_10, 1, 5), WRITE(Lodrix_3_CDTS_10, 1, 5), WRITE(Lodrix_3_CDTS_14, 1, 5),
        WRITE(Lodrix_3_CDTS_15, 1, 5), ROW(Lodrix_3_CDTG_13, 1, 7, 5, 26), WRITE(Lodrix_3_CDTS_13, 8, 27),
        READ(Lodrix_3_FLOG_10, 1, 5), WRITE(Lodrix_3_FLOS_10, 1, 5), WRITE(Lodrix_3_FLOS_15, 1, 5),
        WRITE(Lodrix_3_FLOS_16, 1, 5), ROW(Lodrix_3_FLOG_13, 1, 9, 5, 28), WRITE(Lodrix_3_FLOS_13, 10, 29),
        ROW(Lodrix_3_FLOG_14, 2, 8, 7, 68), WRITE(Lodrix_3_FLOS_14, 10, 71), WRITE(Lodrix_3_D1DE_2, 1, 6),
        // user calibration
        READ(Lodrix_3_UDTG_10, 1, 5), WRITE(Lodrix_3_UDTS_10, 1, 5), WRITE(Lodrix_3_UDTS_14, 1, 5),
        WRITE(Lodrix_3_UDTS_15, 1, 5), ROW(Lodrix_3_UDTG_13, 1, 7, 5, 26), WRITE(Lodrix_3_UDTS_13, 8, 27),
        // jobs
        ROW(Lodrix_3_JOBG_2, 2, 9, 8, 146), WRITE(Lodrix_3_JOBS_2, 11, 150),
        ROW(Lodrix_3_JOBG_3, 2, 12, 8, 28), WRITE(Lodrix_3_JOBS_3, 14, 32),
        ROW(Lodrix_3_JOBG_5, 2, 4, 8, 8), WRITE(Lodrix_3_JOBS_5, 6, 12),
        ROW(Lodrix_3_JOBG_9, 1, 1, 6, 20), WRITE(Lodrix_3_JOBS_9, 2, 22),
        // 122 tables: 79 items of 6 bytes
        ROW(Lodrix_3_LMTG_122, 1, 316, 6, 478), WRITE(Lodrix_3_LMTS_122, 317, 480),
        ROW(Lodrix_3_STVG_122, 2, 316, 8, 478), WRITE(Lodrix_3_STVS_122, 318, 482),
        // selections
        READ(Lodrix_3_LMTG_106, 1, 32), WRITE(Lodrix_3_LMTS_106, 1, 32),
        ROW(Lodrix_3_STVG_106, 1, 1, 6, 32), WRITE(Lodrix_3_STVS_106, 2, 34),
        // conditions, latest data, display, counters, user equations
        READ(Lodrix_3_MCNG_19, 1, 6), WRITE(Lodrix_3_MCNS_19, 1, 6), READ(Lodrix_3_MSCG_15, 5, 9),
        ROW(Lodrix_3_MSCG_100, 2, 2, 8, 316), ROW(Lodrix_3_MTRG_7, 1, 2, 6, 12), WRITE(Lodrix_3_MTRS_7, 2, 10),
        READ(Lodrix_3_OCNG_6, 1, 6), WRITE(Lodrix_3_OCNS_6, 1, 6), READ(Lodrix_3_OCNG_14, 1, 6),
        WRITE(Lodrix_3_OCNS_14, 1, 6), READ(Lodrix_3_OCNG_15, 1, 8), WRITE(Lodrix_3_OCNS_15, 1, 8),
        ROW(Lodrix_3_UIXG_1, 1, 2, 6, 24), WRITE(Lodrix_3_UIXS_1, 3, 26),
        // samples
        ROW(Lodrix_3_VALG_15, 1, 25, 6, 109), WRITE(Lodrix_3_VALS_15, 26, 111), WRITE(Lodrix_3_VALS_10, 17, 67),
        WRITE(Lodrix_3_VALS_12, 4, 44), ROW(Lodrix_3_VALG_100, 1, 2, 6, 316), WRITE(Lodrix_3_VALS_100, 3, 318),
        WRITE(Lodrix_3_VALS_11, 3, 164),
        // target headers, list, warning level, duplicate check
        READ(Lodrix_3_STVG_9, 1, 142), ROW(Lodrix_3_STVG_80, 1, 23, 6, 75), WRITE(Lodrix_3_STVS_80, 24, 77),
        WRITE(Lodrix_3_STVS_2, 18, 71), ROW(Lodrix_3_STVG_8, 1, 1, 6, 6), WRITE(Lodrix_3_STVS_8, 2, 8),
        ROW(Lodrix_3_STVS_104, 2, 1, 22, 6),
        // parametric factors, colour values, spectra
        ROW(Lodrix_3_STVG_101, 2, 3, 8, 36), WRITE(Lodrix_3_STVS_101, 5, 40),
        ROW(Lodrix_3_STVG_4, 2, 6, 8, 36), WRITE(Lodrix_3_STVS_4, 8, 40),
        ROW(Lodrix_3_STVG_100, 1, 2, 6, 316), WRITE(Lodrix_3_STVS_100, 3, 318),
    };
}

// Same columns as the protocol-3 index. The field counts and sizes of JOBG_3, JOBS_3, JOBG_5,
// JOBS_5, STVG_4 and STVS_4 equal those of protocol 3; the OCN commands here have no row there.
std::vector<Row> Protocol5Index() {
    return {
        ROW(Lodrix_5_JOBG_3, 2, 12, 8, 28), WRITE(Lodrix_5_JOBS_3, 14, 32),
        ROW(Lodrix_5_JOBG_5, 2, 4, 8, 8), WRITE(Lodrix_5_JOBS_5, 6, 12),
        READ(Lodrix_5_OCNG_4, 2, 8), WRITE(Lodrix_5_OCNS_3, 2, 8), WRITE(Lodrix_5_OCNS_4, 2, 8),
        ROW(Lodrix_5_STVG_4, 2, 6, 8, 36), WRITE(Lodrix_5_STVS_4, 8, 40),
    };
}

// The rows are compared with the registered classes first and then checked one by one, so the
// index is held to the registry as well as to each class.
TEST(Lodrix3Catalogue, EveryProtocol3ClassMatchesTheClassIndex) {
    const auto rows = Protocol3Index();
    ExpectIndexIsTheRegistry(rows, {"Sensor/Lodrix/Lodrix3"});
    CheckRows(rows, "Lodrix_3_");
}

// Protocol 5 is checked on its own, with its own source path and class-name prefix, because some
// of its commands share code and variant with protocol 3.
TEST(Lodrix3Catalogue, EveryProtocol5ClassMatchesTheClassIndex) {
    const auto rows = Protocol5Index();
    ExpectIndexIsTheRegistry(rows, {"Sensor/Lodrix/Lodrix5"});
    CheckRows(rows, "Lodrix_5_");
}

// Field names that trace lines and offline keys are built from, at their
// wire positions, and the field kinds the layouts fix.
TEST(Lodrix3Catalogue, FieldNamesAndKindsAtTheirPositions) {
    // The 122 positions are written as leading + 4 * item + field. Set 1 starts at item 40, so
    // UpperEnableL_2 is at 1 + 160 = 161. WIE is item 19 in set 0 but only the 18th after the
    // start of set 1 (58 = 40 + 18), because MI occurs in set 0 alone. The last field is 1 + 4 *
    // 78 + 3 = 316.
    CheckFieldsAt({
        {"LMTS_122", Make<Lodrix_3_LMTS_122>(), 0, "DataType", ParamKind::UInt16},
        {"LMTS_122", Make<Lodrix_3_LMTS_122>(), 1 + 4 * 18, "UpperEnableMI", ParamKind::Int8},
        {"LMTS_122", Make<Lodrix_3_LMTS_122>(), 1 + 4 * 19, "UpperEnableWIE", ParamKind::Int8},
        {"LMTS_122", Make<Lodrix_3_LMTS_122>(), 1 + 4 * 32, "UpperEnableKSE", ParamKind::Int8},
        {"LMTS_122", Make<Lodrix_3_LMTS_122>(), 1 + 4 * 39 + 3, "LowerValueDCybFMC2", ParamKind::Int16},
        {"LMTS_122", Make<Lodrix_3_LMTS_122>(), 1 + 4 * 40, "UpperEnableL_2", ParamKind::Int8},
        {"LMTS_122", Make<Lodrix_3_LMTS_122>(), 1 + 4 * 58, "UpperEnableWIE_2", ParamKind::Int8},
        {"LMTS_122", Make<Lodrix_3_LMTS_122>(), 316, "LowerValueDCybFMC2_2", ParamKind::Int16},
        {"STVS_122", Make<Lodrix_3_STVS_122>(), 1, "DataType", ParamKind::UInt16},
        {"STVS_112", Make<Lodrix_3_STVS_112>(), 17, "LowerValueTintG_2", ParamKind::Int16},
        {"CDTS_13", Make<Lodrix_3_CDTS_13>(), 2, "Montth", ParamKind::UInt8},
        {"UDTS_13", Make<Lodrix_3_UDTS_13>(), 7, "uuid", ParamKind::Array},
        {"FLOS_13", Make<Lodrix_3_FLOS_13>(), kUvAdjustPropDateField, "Year", ParamKind::UInt8},
        {"FLOS_14", Make<Lodrix_3_FLOS_14>(), 2, "D", ParamKind::Float64},
        {"FLOS_14", Make<Lodrix_3_FLOS_14>(), 9, "DWS", ParamKind::Float64},
        {"JOBS_2", Make<Lodrix_3_JOBS_2>(), 5, "MeasCondUV", ParamKind::UInt8},
        {"JOBS_2", Make<Lodrix_3_JOBS_2>(), 10, "DispCondTargetNo", ParamKind::UInt16},
        {"JOBS_3", Make<Lodrix_3_JOBS_3>(), 4, "DispCondObs2", ParamKind::UInt16},
        {"JOBS_3", Make<Lodrix_3_JOBS_3>(), 5, "DispCondIll1", ParamKind::UInt16},
        {"MSCG_15", Make<Lodrix_3_MSCG_15>(), 4, "TraceabilityDiagTable", ParamKind::Int8},
        {"OCNS_15", Make<Lodrix_3_OCNS_15>(), 0, "AutoTargetThreshold", ParamKind::Float32},
        {"VALS_15", Make<Lodrix_3_VALS_15>(), 16, "LinkTargetNo", ParamKind::UInt16},
        {"VALS_15", Make<Lodrix_3_VALS_15>(), 25, "TraceabilityDiagTable", ParamKind::Int8},
        {"VALS_11", Make<Lodrix_3_VALS_11>(), 1, "Reserved", ParamKind::UInt16},
        {"VALS_11", Make<Lodrix_3_VALS_11>(), 2, "Ref", ParamKind::Array},
        {"STVS_80", Make<Lodrix_3_STVS_80>(), 17, "InputAttr", ParamKind::UInt8},
        {"STVS_80", Make<Lodrix_3_STVS_80>(), 23, "TraceabilityDiagTable", ParamKind::Int8},
        {"5 STVS_4", Make<Lodrix_5_STVS_4>(), 5, "DispCondIll2", ParamKind::UInt16},
        {"5 OCNS_3", Make<Lodrix_5_OCNS_3>(), 1, "DispCondObs2", ParamKind::UInt16},
        {"5 OCNG_4", Make<Lodrix_5_OCNG_4>(), 1, "DispCondIll2", ParamKind::UInt16},
    });
}

// Consecutive byte values with both ends included: Seq(1, 16) is sixteen bytes. It is empty when
// from is above to.
Bytes Seq(int from, int to) {
    Bytes out;
    for (int i = from; i <= to; ++i) out.push_back(static_cast<std::uint8_t>(i));
    return out;
}

TEST(Lodrix3Catalogue, RequestPayloadsMatchTheDocumentedBytes) {
    // Named here because a case below captures it by reference; it stays alive until the cases
    // have been checked.
    const std::string comment(100, 'c');
    // Each case pairs a built command with its full expected payload. The payload opens with the
    // variant number as four little-endian bytes, so variant 112 is 0x70, 0, 0, 0, and the fields
    // follow without padding between them. Target 1100 is 4 * 256 + 76 and goes out as 0x4C, 0x04.
    // A get request carries only its sent fields, which is why CDPG_0 is just the four variant
    // bytes.
    const std::vector<WireCase> cases = {
        {"fresh LMTS_112", Built<Lodrix_3_LMTS_112>([](auto&) {}), Cat(Hex({0x70, 0, 0, 0}), Zeros(26))},
        {"fresh STVS_112", Built<Lodrix_3_STVS_112>([](auto&) {}), Cat(Hex({0x70, 0, 0, 0}), Zeros(28))},
        {"fresh CDPS_0", Built<Lodrix_3_CDPS_0>([](auto&) {}), Cat(Hex({0, 0, 0, 0}), Zeros(28))},
        {"CDPG_0", Built<Lodrix_3_CDPG_0>([](auto&) {}), Hex({0, 0, 0, 0})},
        {"fresh CDTS_13", Built<Lodrix_3_CDTS_13>([](auto&) {}), Cat(Hex({0x0D, 0, 0, 0}), Zeros(23))},
        {"fresh FLOS_14", Built<Lodrix_3_FLOS_14>([](auto&) {}), Cat(Hex({0x0E, 0, 0, 0}), Zeros(67))},
        {"FLOG_14 table 15 SCE", Built<Lodrix_3_FLOG_14>([](auto& c) { c.Num->value = 15; c.DataType->value = 1; }),
         Hex({0x0E, 0, 0, 0, 15, 1, 0})},
        {"fresh JOBS_2", Built<Lodrix_3_JOBS_2>([](auto&) {}), Cat(Hex({2, 0, 0, 0}), Zeros(146))},
        {"JOBS_2 100-character comment", Built<Lodrix_3_JOBS_2>([&](auto& c) { c.Comment->SetText(comment); }),
         Cat(Cat(Hex({2, 0, 0, 0, 0, 0, 0, 0}), Bytes(100, 'c')), Zeros(42))},
        {"JOBS_3 observer 2 before illuminant 1, -41", Built<Lodrix_3_JOBS_3>([](auto& c) {
             // Three values mark the order of the fields. Observer 2 is at byte 12 (4 + 4 fields
             // of 2 bytes), illuminant 1 at byte 14, and Custom7 fills the last two bytes, 30 and
             // 31, where -41 is 0xFFD7 and goes out low byte first.
             c.DispCondObs2->value = 1; c.DispCondIll1->value = 13; c.Custom7->value = -41; }),
         Cat(Cat(Hex({3, 0, 0, 0}), Zeros(8)), Cat(Hex({1, 0, 13, 0}), Cat(Zeros(14), Hex({0xD7, 0xFF}))))},
        {"JOBG_9 job 4", Built<Lodrix_3_JOBG_9>([](auto& c) { c.JobNum->value = 4; }), Hex({9, 0, 0, 0, 4, 0})},
        {"JOBS_9 identifier 1..16", Built<Lodrix_3_JOBS_9>([](auto& c) {
             // Sixteen different bytes, so a shifted or reversed array cannot pass as a constant
             // fill would.
             for (int i = 0; i < 16; ++i) c.JobFileID->values[i] = static_cast<std::uint8_t>(i + 1); }),
         Cat(Hex({9, 0, 0, 0, 0, 0}), Seq(1, 16))},
        {"STVS_122 target 5 type 1", Built<Lodrix_3_STVS_122>([](auto& c) { c.TargetNo->value = 5; c.DataType->value = 1; }),
         Cat(Hex({0x7A, 0, 0, 0, 5, 0, 1, 0}), Zeros(474))},
        {"STVS_106 target 7", Built<Lodrix_3_STVS_106>([](auto& c) { c.TargetNo->value = 7; }),
         Cat(Hex({0x6A, 0, 0, 0, 7, 0}), Zeros(28))},
        {"UDTS_13 table 1 2024-02-29 10:20:30", Built<Lodrix_3_UDTS_13>([](auto& c) {
             // Seven single-byte fields in declaration order, then the sixteen-byte array: 4 + 7 +
             // 16 = 27 bytes. The year goes out as 24 for 2024, without the century.
             c.Num->value = 1; c.Year->value = 24; c.Montth->value = 2; c.Date->value = 29;
             c.Hour->value = 10; c.Minute->value = 20; c.Second->value = 30;
             for (int i = 0; i < 16; ++i) c.uuid->values[i] = static_cast<std::uint8_t>(i + 1); }),
         Cat(Hex({13, 0, 0, 0, 1, 24, 2, 29, 10, 20, 30}), Seq(1, 16))},
        {"STVS_101 target 1100 type 1", Built<Lodrix_3_STVS_101>([](auto& c) { c.TargetNo->value = 1100; c.DataType->value = 1; }),
         Cat(Hex({101, 0, 0, 0, 0x4C, 0x04, 1, 0}), Zeros(32))},
        {"STVS_4 target 1100 type 1", Built<Lodrix_3_STVS_4>([](auto& c) { c.TargetNo->value = 1100; c.DataType->value = 1; }),
         Cat(Hex({4, 0, 0, 0, 0x4C, 0x04, 1, 0}), Zeros(32))},
        {"CDTS_13 year 255", Built<Lodrix_3_CDTS_13>([](auto& c) { c.Year->value = 255; }),
         Cat(Hex({0x0D, 0, 0, 0, 0, 255}), Zeros(21))},
        {"5 STVG_4 fresh", Built<Lodrix_5_STVG_4>([](auto&) {}), Hex({4, 0, 0, 0, 0, 0, 0, 0})},
        {"5 STVS_4 fresh", Built<Lodrix_5_STVS_4>([](auto&) {}), Cat(Hex({4, 0, 0, 0}), Zeros(36))},
        {"5 OCNG_4", Built<Lodrix_5_OCNG_4>([](auto&) {}), Hex({4, 0, 0, 0})},
        {"5 OCNS_3 observers 1 0", Built<Lodrix_5_OCNS_3>([](auto& c) { c.DispCondObs1->value = 1; }),
         Hex({3, 0, 0, 0, 1, 0, 0, 0})},
        {"5 OCNS_4 illuminants 22 23", Built<Lodrix_5_OCNS_4>([](auto& c) { c.DispCondIll1->value = 22; c.DispCondIll2->value = 23; }),
         Hex({4, 0, 0, 0, 22, 0, 23, 0})},
    };
    CheckWireCases(cases);
}

// The protocol-3 and protocol-5 result steps differ in their illuminant
// bounds only: equal values go out as equal bytes.
TEST(Lodrix3Catalogue, Protocol3And5ResultStepsSendTheSameBytes) {
    // Takes the base class so that one rule fills both commands. Even positions get 1, odd ones
    // from 7 on get -41, the other odd ones 0. Only the custom items, positions 7 to 13, accept a
    // negative value, and each value used lies inside the bounds of both protocols.
    const auto fill = [](InstrumentCommand& c) {
        for (std::size_t i = 0; i < c.ParamCount(); ++i) SetDeclared(c, i, i % 2 == 0 ? 1 : (i >= 7 ? -41 : 0));
    };
    Lodrix_3_JOBS_3 three;
    Lodrix_5_JOBS_3 five;
    fill(three);
    fill(five);
    EXPECT_EQ(three.MakeSendPayload(), five.MakeSendPayload());
    // The listed bounds are those of the second command. Illuminant 1 accepts 0 to 22 and
    // illuminant 2 accepts 0 to 23 in protocol 5; a field that is not listed must have equal
    // bounds on both sides.
    ExpectSameLayout(three, five, {{"DispCondIll1", 0, 22}, {"DispCondIll2", 0, 23}});
    ExpectSameLayout(Lodrix_3_JOBS_5(), Lodrix_5_JOBS_5());
    ExpectSameLayout(Lodrix_3_STVS_4(), Lodrix_5_STVS_4(), {{"DispCondIll1", 0, 22}, {"DispCondIll2", 0, 23}});
}

// A copy of a command shares the source's fields: what is stored through
// the copy goes out in the source's request.
TEST(Lodrix3Catalogue, ACopySharesTheFieldsOfItsSource) {
    Lodrix_5_JOBS_3 source;
    source.JobNum->value = 2;
    // The copy is of the base type, so the derived part with its named members is cut off. The
    // base part still reaches the same field objects, and the setters below are called through it.
    InstrumentCommand copy = source;
    // Stores -3 to 3 in the seven items. The index is converted to a signed type before the
    // subtraction, since 0 - 3 in std::size_t would wrap to a huge value.
    for (std::size_t i = 0; i < JobResultCustomSetters.size(); ++i)
        (copy.*JobResultCustomSetters[i])(static_cast<std::int64_t>(i) - 3);
    const Bytes sent = source.MakeSendPayload();
    // Must hold before the bytes are indexed; the last value read below ends at byte 31.
    ASSERT_EQ(sent.size(), 32u);
    EXPECT_EQ(sent[4], 2);
    for (std::size_t i = 0; i < 7; ++i) {
        std::int16_t v = 0;
        // Custom1 starts at byte 18: four bytes of variant number and seven two-byte fields before
        // it. Custom7 is then at 18 + 12 = 30. memcpy avoids reading an int16 through a byte
        // pointer, and the result relies on the host being little-endian like the payload.
        std::memcpy(&v, &sent[18 + 2 * i], 2);
        EXPECT_EQ(v, static_cast<int>(i) - 3) << "Custom" << i + 1;
    }
    // The field object of the source holds the value as well, not just the payload made from it.
    EXPECT_EQ(source.Custom1->value, -3);
}

TEST(Lodrix3Catalogue, RepliesFillTheFieldsAtTheirOffsets) {
    {
        Lodrix_3_LMTG_122 c;
        // The body leaves out the four-byte variant number: 478 - 4 = 474.
        Bytes body = Zeros(474);
        // Documented offsets count from the start of the reply, the body from after the variant
        // number, hence the - 4. With 6 bytes per item, MI as item 18 is at 4 + 108 = 112 and the
        // first item of set 1, item 40, at 4 + 240 = 244.
        body[112 - 4] = 1;
        body[244 - 4] = 1;
        // Asserted, because the field checks below mean nothing if the reply was not parsed.
        ASSERT_TRUE(c.parse(c.GetCode(), kOk, Reply(c, body)));
        EXPECT_EQ(c.UpperEnableMI->value, 1);
        EXPECT_EQ(c.UpperEnableL_2->value, 1);
        // The same item in the other set, and WIE right behind MI, must stay 0. A reply read with
        // the wrong item size or set start would show up here.
        EXPECT_EQ(c.UpperEnableL->value, 0);
        EXPECT_EQ(c.UpperEnableWIE->value, 0);
    }
    {
        Lodrix_3_STVG_112 c;
        Bytes body = Zeros(24);
        // The last two bytes of the reply, 26 and 27, hold the lower limit of the fourth item.
        // 0xF830 read as a signed 16-bit number is 63536 - 65536 = -2000, which also proves that
        // the sign is kept.
        body[26 - 4] = 0x30;
        body[27 - 4] = 0xF8;  // -2000
        ASSERT_TRUE(c.parse(c.GetCode(), kOk, Reply(c, body)));
        EXPECT_EQ(c.LowerValueTintG_2->value, -2000);
        EXPECT_EQ(c.UpperValueTintG_2->value, 0);
    }
    {
        Lodrix_3_FLOG_14 c;
        Bytes body;
        for (int i = 0; i < 8; ++i) {
            // Multiples of 1.5 are exact in binary, so the results can be compared with EXPECT_EQ
            // instead of a tolerance. The eight values run from 1.5 to 12.0.
            const double v = 1.5 * (i + 1);
            Bytes b(8);
            std::memcpy(b.data(), &v, 8);
            body = Cat(body, b);
        }
        ASSERT_TRUE(c.parse(c.GetCode(), kOk, Reply(c, body)));
        EXPECT_EQ(c.D->value, 1.5);
        EXPECT_EQ(c.P->value, 3.0);
        // The eighth and last value, 1.5 * 8; a field skipped or read twice on the way would move
        // it.
        EXPECT_EQ(c.DWS->value, 12.0);
    }
    {
        Lodrix_3_CDPG_0 c;
        Bytes body = Zeros(28);
        // The first and the last of the fourteen two-byte items are set. 0xD7, 0xFF is -41, and
        // byte 26 is the low byte of Custom14 (2 * 13), whose high byte stays 0.
        body[0] = 0xD7;
        body[1] = 0xFF;
        body[26] = 31;
        ASSERT_TRUE(c.parse(c.GetCode(), kOk, Reply(c, body)));
        EXPECT_EQ(c.Custom1->value, -41);
        EXPECT_EQ(c.Custom14->value, 31);
    }
}

// The protocol-3 twins declare the groups of their Nerro and Jekra
// counterparts, differing in the bounds named here only.
TEST(Lodrix3Catalogue, TwinsShareTheirLayoutsWithTheirOwnBounds) {
    // Bounds of the Lodrix side, which is the second command in each comparison below. The result
    // step has seven custom items, the custom index fourteen, so the longer list is grown from
    // this one.
    const std::vector<RangeOverride> custom = {
        {"Custom1", -41, 31}, {"Custom2", -41, 31}, {"Custom3", -41, 31}, {"Custom4", -41, 31},
        {"Custom5", -41, 31}, {"Custom6", -41, 31}, {"Custom7", -41, 31}};
    std::vector<RangeOverride> custom14 = custom;
    for (const char* n : {"Custom8", "Custom9", "Custom10", "Custom11", "Custom12", "Custom13", "Custom14"})
        custom14.push_back({n, -41, 31});
    // Equal minimum and maximum leave a single legal value: -1 for the Gcal table and 0 for the
    // diagnosis table.
    const std::vector<RangeOverride> headerTrace = {{"MeasCondMode", 0, 1}, {"TraceabilityGcalTable", -1, -1},
                                              {"TraceabilityDiagTable", 0, 0}};
    // Calls with a list allow exactly those bounds to differ from the counterpart. Calls without
    // one require the same bounds throughout, so widening a range on one side alone makes the pair
    // fail until it is named here.
    ExpectSameLayout(Nerro_3_CDPS_0(), Lodrix_3_CDPS_0(), custom14);
    ExpectSameLayout(Nerro_3_JOBS_3(), Lodrix_3_JOBS_3(), custom);
    ExpectSameLayout(Nerro_3_JOBS_5(), Lodrix_3_JOBS_5());
    ExpectSameLayout(Nerro_3_JOBS_9(), Lodrix_3_JOBS_9());
    ExpectSameLayout(Nerro_3_CDTS_13(), Lodrix_3_CDTS_13());
    ExpectSameLayout(Nerro_3_UDTG_13(), Lodrix_3_UDTG_13());
    ExpectSameLayout(Nerro_3_FLOS_13(), Lodrix_3_FLOS_13());
    ExpectSameLayout(Nerro_3_FLOG_14(), Lodrix_3_FLOG_14());
    ExpectSameLayout(Nerro_3_FLOS_16(), Lodrix_3_FLOS_16());
    // Only the two table fields are listed: this command has no MeasCondMode override, so the
    // shared header list is not used.
    ExpectSameLayout(Nerro_3_MSCG_15(), Lodrix_3_MSCG_15(),
                     {{"TraceabilityGcalTable", -1, -1}, {"TraceabilityDiagTable", 0, 0}});
    ExpectSameLayout(Nerro_3_STVS_80(), Lodrix_3_STVS_80(), headerTrace);
    ExpectSameLayout(Nerro_3_STVS_112(), Lodrix_3_STVS_112());
    ExpectSameLayout(Nerro_3_STVS_106(), Lodrix_3_STVS_106());
    ExpectSameLayout(Nerro_3_STVS_101(), Lodrix_3_STVS_101());
    ExpectSameLayout(Nerro_3_STVS_104(), Lodrix_3_STVS_104());
    ExpectSameLayout(Nerro_3_OCNS_15(), Lodrix_3_OCNS_15());
    ExpectSameLayout(Nerro_3_UIXS_1(), Lodrix_3_UIXS_1());
    // For the sample and target headers the counterpart is a Jekra class. Both listed ranges are
    // again those of Lodrix: MeasCondUV 0 to 3 and the UV table 0 to 15.
    ExpectSameLayout(Jekra_3_VALS_15(), Lodrix_3_VALS_15(),
                     {{"MeasCondUV", 0, 3}, {"TraceabilityUvcalTable", 0, 15}});
    ExpectSameLayout(Jekra_3_STVS_2(), Lodrix_3_STVS_2(), {{"MeasCondUV", 0, 3}});
    ExpectSameLayout(Jekra_3_STVS_4(), Lodrix_3_STVS_4());
    ExpectSameLayout(Jekra_3_LMTS_106(), Lodrix_3_LMTS_106());
}

}  // namespace
