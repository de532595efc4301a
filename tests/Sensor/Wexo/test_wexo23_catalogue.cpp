// The Wexo protocol-2 and protocol-3 command sets against their class
// tables: every class's code, variant, field counts, payload sizes and
// secret mark; the documented wire images; the 20-item tolerance layout and
// the four tables it generates.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Sensor/Wexo/Wexo1Commands.h"
#include "Sensor/Wexo/Wexo2Commands.h"
#include "Sensor/Wexo/Wexo3Commands.h"
#include "support/CommandCatalogue.h"
#include "support/CatalogueRows.h"

namespace wexo23_catalogue {

using namespace CommandCatalogue;

using TableRow = CommandCatalogue::Row;

// Sizes include the four-byte variant that opens a payload. READ and WRITE give one field count
// and one size, since fields travel in one direction there; ROW gives request fields, reply
// fields, request bytes and reply bytes. LMTG_102 asks with 4 + 2 x 4 = 12 bytes and receives 4 +
// 480 = 484, the 480 being 80 enables of four bytes and 80 values of two. LMTS_102 sends address
// and table together, which makes 4 + 8 + 480 = 492.
std::vector<TableRow> Protocol2Tables() {
    return {
        // power and diagnosis
        READ(Wexo_2_BATG_1, 1, 6), WRITE(Wexo_2_BATS_1, 1, 6), READ(Wexo_2_MTRG_10, 10, 29),
        WRITE(Wexo_2_MTRS_10, 10, 29),
        // display conditions
        READ(Wexo_2_OCNG_2, 1, 8), WRITE(Wexo_2_OCNS_2, 1, 8), READ(Wexo_2_OCNG_3, 2, 12), WRITE(Wexo_2_OCNS_3, 2, 12),
        READ(Wexo_2_OCNG_4, 2, 12), WRITE(Wexo_2_OCNS_4, 2, 12), READ(Wexo_2_OCNG_6, 1, 8), WRITE(Wexo_2_OCNS_6, 1, 8),
        READ(Wexo_2_OCNG_11, 1, 684), WRITE(Wexo_2_OCNS_11, 1, 684), READ(Wexo_2_OCNG_12, 1, 8),
        WRITE(Wexo_2_OCNS_12, 1, 8),
        // default parametric factors and tolerance table
        WRITE(Wexo_2_LMTS_1, 2, 24), WRITE(Wexo_2_LMTS_2, 2, 32), WRITE(Wexo_2_LMTS_3, 2, 32),
        ROW(Wexo_2_LMTG_101, 1, 3, 8, 68), WRITE(Wexo_2_LMTS_101, 4, 72), ROW(Wexo_2_LMTG_102, 2, 160, 12, 484),
        WRITE(Wexo_2_LMTS_102, 162, 492),
        // targets
        ROW(Wexo_2_STVG_100, 2, 3, 9, 748), ROW(Wexo_2_STVG_101, 2, 3, 9, 68), ROW(Wexo_2_STVG_200, 3, 160, 13, 484),
        WRITE(Wexo_2_STVS_2, 16, 63), WRITE(Wexo_2_STVS_8, 2, 6), WRITE(Wexo_2_STVS_100, 5, 753),
        WRITE(Wexo_2_STVS_101, 5, 73), ROW(Wexo_2_STVS_104, 2, 1, 21, 5), WRITE(Wexo_2_STVS_200, 163, 493),
        // samples
        ROW(Wexo_2_VALG_10, 1, 14, 6, 57), ROW(Wexo_2_VALG_100, 2, 3, 10, 748), WRITE(Wexo_2_VALS_11, 4, 262),
    };
}

// Some class names differ in letter case alone: Wexo_3_LANG_0 and Wexo_3_lang_0 are two commands
// with different sizes, so the spelling of a row matters. LANG_4 asks with one setting number in 4
// + 1 = 5 bytes and gets seven fields in 125; LANS_4 sends that number and the seven fields
// together, hence 8 fields and 126 bytes. DEVS_25 has no field, so its payload is the variant
// alone.
std::vector<TableRow> Protocol3Tables() {
    return {
        // remote and operation mode, wake on communication, shutdown
        WRITE(Wexo_3_COMS_1, 1, 8), WRITE(Wexo_3_COMS_5, 1, 8), READ(Wexo_3_DEVG_23, 1, 6), WRITE(Wexo_3_DEVS_23, 1, 6),
        WRITE(Wexo_3_DEVS_25, 0, 4),
        // wireless LAN settings
        READ(Wexo_3_LANG_0, 1, 5), WRITE(Wexo_3_LANS_0, 1, 5), READ(Wexo_3_LANG_1, 1, 8), WRITE(Wexo_3_LANS_1, 1, 8),
        SECRET_READ(Wexo_3_LANG_2, 4, 84), SECRET_WRITE(Wexo_3_LANS_2, 4, 84), READ(Wexo_3_LANG_3, 5, 43),
        WRITE(Wexo_3_LANS_3, 5, 43), SECRET(Wexo_3_LANG_4, 1, 7, 5, 125), SECRET_WRITE(Wexo_3_LANS_4, 8, 126),
        READ(Wexo_3_LANG_5, 3, 7), WRITE(Wexo_3_LANS_5, 3, 7), READ(Wexo_3_LANG_6, 3, 10), READ(Wexo_3_LANG_7, 1, 5),
        WRITE(Wexo_3_LANS_7, 1, 5),
        // wireless module services
        WRITE(Wexo_3_lans_0, 1, 1028), ROW(Wexo_3_lang_0, 1, 1, 6, 1028), WRITE(Wexo_3_lans_2, 1, 6),
        READ(Wexo_3_lang_2, 1, 6), READ(Wexo_3_lang_4, 1, 5), ROW(Wexo_3_lang_5, 1, 6, 5, 26),
        // Bluetooth
        SECRET_READ(Wexo_3_BLTG_0, 1, 12), SECRET_WRITE(Wexo_3_BLTS_0, 1, 12), READ(Wexo_3_BLTG_1, 1, 16),
        WRITE(Wexo_3_BLTS_1, 1, 16), SECRET_READ(Wexo_3_BLTG_2, 1, 12), SECRET_WRITE(Wexo_3_BLTS_2, 1, 12),
    };
}

TEST(Wexo23Catalogue, EveryClassMatchesTheClassTables) {
    const auto p2 = Protocol2Tables();
    const auto p3 = Protocol3Tables();
    CommandCatalogue::ExpectIndexIsTheRegistry(p2, {"Sensor/Wexo/Wexo2"});
    CommandCatalogue::ExpectIndexIsTheRegistry(p3, {"Sensor/Wexo/Wexo3"});
    CommandCatalogue::CheckRows(p2, "Wexo_2_");
    CommandCatalogue::CheckRows(p3, "Wexo_3_");
}

// Names and kinds that traces and offline keys follow, where protocol 2
// differs from protocol 1.
TEST(Wexo23Catalogue, FieldsWhereTheProtocolsDiffer) {
    // A row holds a label, a maker, the field's index, its name, its kind and its width in bytes.
    // The index is the one the numbered setters use, so a field inserted early shifts all that
    // follow. List widths count bytes, not entries: Ref is 31 doubles, 248 bytes, and Parameter is
    // 85 doubles, 680 bytes.
    CheckFieldsAt({
        {"STVS_2 Uuid list", Make<Wexo_2_STVS_2>(), 12, "Uuid", ParamKind::Array, 16},
        {"STVS_2 InputAttr byte", Make<Wexo_2_STVS_2>(), 15, "InputAttr", ParamKind::UInt8, 1},
        {"protocol-1 STVS_2 InputAttr", Make<Wexo_1_STVS_2>(), 15, "InputAttr", ParamKind::Int32, 4},
        {"STVG_100", Make<Wexo_2_STVG_100>(), 1, "LightTypeEach", ParamKind::Int32, 4},
        {"STVS_100", Make<Wexo_2_STVS_100>(), 1, "LightTypeEach", ParamKind::Int32, 4},
        {"VALG_100", Make<Wexo_2_VALG_100>(), 1, "LightTypeEach", ParamKind::Int32, 4},
        {"VALS_11", Make<Wexo_2_VALS_11>(), 1, "LightTypeFull", ParamKind::Int32, 4},
        {"VALS_11 Ref", Make<Wexo_2_VALS_11>(), 3, "Ref", ParamKind::Array, 248},
        {"STVS_104 Uuid", Make<Wexo_2_STVS_104>(), 1, "Uuid", ParamKind::Array, 16},
        {"BATS_1", Make<Wexo_2_BATS_1>(), 0, "AutoPowerOff", ParamKind::UInt16, 2},
        {"OCNS_11", Make<Wexo_2_OCNS_11>(), 0, "Parameter", ParamKind::Array, 680},
        {"LMTG_102 first item", Make<Wexo_2_LMTG_102>(), 2, "UpperEnableL", ParamKind::Int32, 4},
        {"DEVS_23", Make<Wexo_3_DEVS_23>(), 0, "WakeOnModeOnOff", ParamKind::UInt16, 2},
        {"lang_0", Make<Wexo_3_lang_0>(), 0, "TestDataNo", ParamKind::UInt16, 2},
        {"lans_2", Make<Wexo_3_lans_2>(), 0, "Rssi", ParamKind::Int16, 2},
        {"lang_5 LogMemo2", Make<Wexo_3_lang_5>(), 6, "LogMemo2", ParamKind::Array, 11},
        {"LANS_3 channel", Make<Wexo_3_LANS_3>(), 0, "ControlChannel", ParamKind::UInt8, 1},
        {"BLTS_1", Make<Wexo_3_BLTS_1>(), 0, "PrinterAddress", ParamKind::Bytes, 12},
    });
    // The protocol-2 sample header prints its name as numbers; protocol 1
    // prints it as text.  The offline key is the same.
    Wexo_2_VALG_10 sample2;
    Wexo_1_VALG_10 sample1;
    EXPECT_EQ(sample2.DataName->GetTraceForm(), TraceForm::AsNumbers);
    EXPECT_EQ(sample1.DataName->GetTraceForm(), TraceForm::Plain);
    EXPECT_EQ(sample2.KeyOf(*sample2.DataName), "VAL_10_DataName");
    // DataName has to be the sole exception in this class, so a trace form attached to the wrong
    // field fails here. Wrapping the literal in std::string makes the comparison one of text
    // rather than of pointers.
    for (std::size_t i = 0; i < sample2.ParamCount(); ++i) {
        if (sample2.ParamAt(i).Name() != std::string("DataName")) {
            EXPECT_EQ(sample2.ParamAt(i).GetTraceForm(), TraceForm::Plain) << sample2.ParamAt(i).Name();
        }
    }
    // Protocol 3 reads channels up to 11, the Halvo family up to 14.
    EXPECT_EQ(Wexo_3_LANG_3().ControlChannel->Range().max, 11);
    // The key drops the G or S that tells a read from a write, so DEVG_23 yields DEV_23 and the
    // same setting has one key in both directions. The field passed in belongs to a second
    // temporary object.
    EXPECT_EQ(Wexo_3_DEVG_23().KeyOf(*Wexo_3_DEVG_23().WakeOnModeOnOff), "DEV_23_WakeOnModeOnOff");
}

// Copies the double as the host stores it, without swapping bytes, so the expected bytes follow
// the host's byte order. Doubles(8, 1.0) gives 64 bytes.
Bytes Doubles(std::size_t n, double v) {
    Bytes out;
    for (std::size_t i = 0; i < n; ++i) {
        std::uint8_t b[8];
        std::memcpy(b, &v, 8);
        out.insert(out.end(), b, b + 8);
    }
    return out;
}
// Zero-pads the text to the width of its field: Text("1234", 8) is four characters and four zeros.
// A text longer than the width would be cut by the same resize.
Bytes Text(const std::string& s, std::size_t width) {
    Bytes b(s.begin(), s.end());
    b.resize(width, 0);
    return b;
}

// Expected bytes start with the variant, low byte first: 0xC8 is 200 for STVG_200 and 0x66 is 102
// for LMTG_102. The fields follow in index order with no padding between them, so an int32 after a
// one-byte TargetNo starts at the odd offset 5.
TEST(Wexo23Catalogue, RequestPayloadsMatchTheDocumentedBytes) {
    // The zero runs place a value in the 20-item table, where an item takes 4 + 2 + 4 + 2 = 12
    // bytes. LowerValueL of STVS_200 comes after 9 address bytes and 10 bytes of its own item, and
    // -2000 is 0xF830, sent as 30 F8. UpperValueE of LMTS_102 is in item 5: 4 + 8 + 5 x 12 + 4 =
    // 76.
    const std::vector<WireCase> cases = {
        {"STVG_200 (5, 1, 4)", Built<Wexo_2_STVG_200>([](auto& c) {
             // The three values differ, so an exchange of two fields would show in the bytes. The
             // length is 4 + 1 + 4 + 4 = 13.
             c.TargetNo->value = 5; c.LightTypeFull->value = 1; c.DataType->value = 4; }),
         Hex({0xC8, 0, 0, 0, 5, 1, 0, 0, 0, 4, 0, 0, 0})},
        {"STVS_200 fresh", Built<Wexo_2_STVS_200>([](auto&) {}), Cat(Hex({0xC8, 0, 0, 0}), Zeros(489))},
        {"STVS_200 LowerValueL -2000", Built<Wexo_2_STVS_200>([](auto& c) { c.LowerValueL->value = -2000; }),
         Cat(Cat(Hex({0xC8, 0, 0, 0}), Zeros(9 + 10)), Cat(Hex({0x30, 0xF8}), Zeros(489 - 21)))},
        {"STVS_200 LowerValueEPMAX_AUDI_2 last", Built<Wexo_2_STVS_200>([](auto& c) { c.LowerValueEPMAX_AUDI_2->value = 0x07D0; }),
         Cat(Cat(Hex({0xC8, 0, 0, 0}), Zeros(487)), Hex({0xD0, 0x07}))},
        {"LMTG_102 (2, 5)", Built<Wexo_2_LMTG_102>([](auto& c) { c.LightTypeFull->value = 2; c.DataType->value = 5; }),
         Hex({0x66, 0, 0, 0, 2, 0, 0, 0, 5, 0, 0, 0})},
        {"LMTS_102 UpperValueE at 76", Built<Wexo_2_LMTS_102>([](auto& c) { c.UpperValueE->value = 0x0102; }),
         Cat(Cat(Hex({0x66, 0, 0, 0}), Zeros(72)), Cat(Hex({0x02, 0x01}), Zeros(414)))},
        {"LMTS_101 angle 3, factors 1.0", Built<Wexo_2_LMTS_101>([](auto& c) {
             // The factor lists hold two, three and three doubles, so eight values follow the
             // DataType and the payload is 4 + 4 + 64 = 72 bytes, the size in the class table.
             c.DataType->value = 3; c.ParametricCMC->values = {1, 1}; c.ParametricDE94->values = {1, 1, 1};
             c.ParametricDE00->values = {1, 1, 1}; }),
         Cat(Hex({0x65, 0, 0, 0, 3, 0, 0, 0}), Doubles(8, 1.0))},
        {"VALG_10 sample 5", Built<Wexo_2_VALG_10>([](auto& c) { c.SampleNo->value = 5; }), Hex({0x0A, 0, 0, 0, 5, 0})},
        {"STVS_100 any lists", Built<Wexo_2_STVS_100>([](auto& c) {
             // Ref1 and Ref2 stay at zero and fill 2 x 31 x 8 = 496 bytes, which shows that Ref3
             // is the last list on the wire. Target 200 fits one unsigned byte, 0xC8.
             c.TargetNo->value = 200; c.LightTypeEach->value = 5; c.Ref3->values.assign(31, -100.0); }),
         Cat(Cat(Hex({0x64, 0, 0, 0, 0xC8, 5, 0, 0, 0}), Zeros(496)), Doubles(31, -100.0))},
        {"VALS_11 sample 800 type 17", Built<Wexo_2_VALS_11>([](auto& c) {
             // A combined type number splits into light type and data type by division with 6, as
             // there are six data types, 0 to 5. Type 17 gives 2 and 5, the top of both ranges.
             // Sample 800 is 0x0320 and travels as 20 03.
             c.SampleNo->value = 800; c.LightTypeFull->value = 17 / 6; c.DataType->value = 17 % 6; }),
         Cat(Hex({0x0B, 0, 0, 0, 0x20, 3, 2, 0, 0, 0, 5, 0, 0, 0}), Zeros(248))},
        {"BATS_1 60", Built<Wexo_2_BATS_1>([](auto& c) { c.AutoPowerOff->value = 60; }), Hex({1, 0, 0, 0, 0x3C, 0})},
        {"OCNS_2 0x100", Built<Wexo_2_OCNS_2>([](auto& c) { c.DispCondType->value = 0x100; }),
         Hex({2, 0, 0, 0, 0, 1, 0, 0})},
        {"LANS_2 192.168.0.1", Built<Wexo_3_LANS_2>([](auto& c) {
             // Each part of an address takes 16 bits, low byte first, so 192.168 becomes C0 00 A8
             // 00 and one address fills eight bytes.
             c.IpAddress->values = {192, 168, 0, 1}; c.SubnetMask->values = {255, 255, 255, 0};
             // SecurityTypeA is the single byte at offset 20. The passkey field behind it is 63
             // bytes wide: 8 characters and 55 zeros, which brings the payload to 84 bytes.
             c.SecurityTypeA->value = 1; c.Passkey->SetText("abcd1234"); }),
         Cat(Cat(Hex({2, 0, 0, 0, 0xC0, 0, 0xA8, 0, 0, 0, 1, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0, 0, 1}),
                 Hex({'a', 'b', 'c', 'd', '1', '2', '3', '4'})), Zeros(55))},
        {"DEVS_25", Built<Wexo_3_DEVS_25>([](auto&) {}), Hex({0x19, 0, 0, 0})},
        {"LANG_4 setting 3", Built<Wexo_3_LANG_4>([](auto& c) { c.SettingNo->value = 3; }), Hex({4, 0, 0, 0, 3})},
        {"lang_5 entry 9", Built<Wexo_3_lang_5>([](auto& c) { c.LogNo->value = 9; }), Hex({5, 0, 0, 0, 9})},
        {"lans_2 as sent", Built<Wexo_3_lans_2>([](auto&) {}), Hex({2, 0, 0, 0, 0, 0})},
        {"DEVS_23 on", Built<Wexo_3_DEVS_23>([](auto& c) { c.WakeOnModeOnOff->value = 1; }), Hex({0x17, 0, 0, 0, 1, 0})},
        {"COMS_5 1", Built<Wexo_3_COMS_5>([](auto& c) { c.OperationMode->value = 1; }), Hex({5, 0, 0, 0, 1, 0, 0, 0})},
        {"BLTS_0 PIN", Built<Wexo_3_BLTS_0>([](auto& c) { c.BluetoothPIN->SetText("1234"); }),
         Cat(Hex({0, 0, 0, 0}), Text("1234", 8))},
        {"BLTS_1 address", Built<Wexo_3_BLTS_1>([](auto& c) { c.PrinterAddress->SetText("00A0B1C2D3E4"); }),
         Cat(Hex({1, 0, 0, 0}), Text("00A0B1C2D3E4", 12))},
    };
    CheckWireCases(cases);
}

// The protocol-2 header carries the identifier as a list, the protocol-1
// header as a string: the same 16 bytes travel the same way.
TEST(Wexo23Catalogue, TheTwoTargetHeadersSendTheSameIdentifierBytes) {
    // All sixteen bytes differ, so a reversed or shifted identifier cannot pass. The leading zero
    // also shows that the string form of protocol 1 does not stop at a null byte.
    const Bytes uuid = {0x00, 0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77, 0x88, 0x99, 0xAA, 0xBB, 0xCC, 0xDD, 0xEE, 0xFF};
    Wexo_1_STVS_2 p1;
    Wexo_2_STVS_2 p2;
    p1.Uuid->bytes = uuid;
    // The 12 in the setter's name is the index of Uuid in this class.
    p2.SetParamArray12_ExactSize(uuid);
    const Bytes a = p1.MakeSendPayload();
    const Bytes b = p2.MakeSendPayload();
    // The three bytes of difference come from InputAttr at the end, an int32 in protocol 1 and a
    // single byte in protocol 2: 62 + 4 = 66 and 62 + 1 = 63.
    ASSERT_EQ(a.size(), 66u);
    ASSERT_EQ(b.size(), 63u);
    EXPECT_EQ(Bytes(a.begin() + 44, a.begin() + 60), uuid);
    EXPECT_EQ(Bytes(b.begin() + 44, b.begin() + 60), uuid);
    // The identifier ends at offset 60 and two more bytes precede InputAttr, so the common part is
    // 62 bytes long. The other fields are left as constructed in both objects.
    EXPECT_EQ(Bytes(a.begin(), a.begin() + 62), Bytes(b.begin(), b.begin() + 62)) << "same bytes up to InputAttr";
}

// Replies: the 484-byte table, the 57-byte sample header, the 121-byte
// infrastructure setting and the 22 bytes of a log entry.
TEST(Wexo23Catalogue, RepliesFillTheReceiveFields) {
    // A reply repeats the variant but not the address fields of the request, so the first item
    // starts at offset 4.
    Bytes table = Cat(Hex({0xC8, 0, 0, 0}), Zeros(480));
    table[4] = 1;                      // UpperEnableL
    table[8] = 0x30, table[9] = 0xF8;  // UpperValueL -2000
    // One condition set is 20 items of 12 bytes, and 4 + 240 = 244.
    table[244] = 1;                    // UpperEnableL_2: condition 1 begins at 244
    table[482] = 0xD0, table[483] = 0x07;  // LowerValueEPMAX_AUDI_2 2000 ends the reply
    // E99o is item 13, so it starts at 4 + 156 = 160 and its upper value follows the four-byte
    // enable at 164. The bytes FF FF would read as -1 in a signed field.
    table[4 + 12 * 13 + 4] = 0xFF, table[4 + 12 * 13 + 5] = 0xFF;  // UpperValueE99o, unsigned
    Wexo_2_STVG_200 target;
    ASSERT_TRUE(target.parse(target.GetCode(), kOk, table));
    EXPECT_EQ(target.UpperEnableL->value, 1);
    EXPECT_EQ(target.UpperValueL->value, -2000);
    EXPECT_EQ(target.UpperEnableL_2->value, 1);
    EXPECT_EQ(target.LowerValueEPMAX_AUDI_2->value, 2000);
    // The declared maximum of this field is 2000, yet the reply value is kept: parsing does not
    // hold received values to the range that the setters enforce.
    EXPECT_EQ(target.UpperValueE99o->value, 65535);
    Wexo_2_STVG_200 cut;
    // One byte short is enough for parse to return false, and the field whose bytes were cut still
    // holds its initial zero.
    EXPECT_FALSE(cut.parse(cut.GetCode(), kOk, Bytes(table.begin(), table.end() - 1)));
    EXPECT_EQ(cut.LowerValueEPMAX_AUDI_2->value, 0);

    Wexo_2_LMTG_102 defaults;
    // Both replies share the 480-byte item layout, so exchanging variant 200 for 102 (0x66) turns
    // the target table into a default table.
    Bytes defaultTable = table;
    defaultTable[0] = 0x66;
    ASSERT_TRUE(defaults.parse(defaults.GetCode(), kOk, defaultTable));
    EXPECT_EQ(defaults.UpperValueL->value, -2000);
    EXPECT_EQ(defaults.LowerValueEPMAX_AUDI_2->value, 2000);

    Bytes header = Cat(Hex({0x0A, 0, 0, 0}), Zeros(53));
    header[10] = 'S';
    // 200 has its top bit set, so reading this byte as signed would give -56.
    header[56] = 200;  // LinkTargetNo last
    Wexo_2_VALG_10 sample;
    ASSERT_TRUE(sample.parse(sample.GetCode(), kOk, header));
    EXPECT_EQ(sample.DataName->Text(), "S");
    EXPECT_EQ(sample.LinkTargetNo->value, 200);

    // Behind the variant come DHCP = 1, SecurityTypeI = 2 and the first part of IpAddress, 10, as
    // a 16-bit number.
    Bytes setting = Cat(Hex({4, 0, 0, 0, 1, 2, 10, 0}), Zeros(117));
    ASSERT_EQ(setting.size(), 125u);
    // Offset 26 is the two single bytes plus three lists of four 16-bit parts: 2 + 3 x 8.
    setting[4 + 26] = 'N';  // Ssid after the three address lists
    Wexo_3_LANG_4 lan;
    ASSERT_TRUE(lan.parse(lan.GetCode(), kOk, setting));
    EXPECT_EQ(lan.DHCP->value, 1);
    EXPECT_EQ(lan.SecurityTypeI->value, 2);
    EXPECT_EQ(lan.IpAddress->values[0], 10);
    EXPECT_EQ(lan.Ssid->Text(), "N");
    // A reply of 124 bytes is refused by a new object. The code is taken from lan, which is of the
    // same class.
    EXPECT_FALSE(Wexo_3_LANG_4().parse(lan.GetCode(), kOk, Bytes(setting.begin(), setting.end() - 1)));

    Bytes entry = Cat(Hex({5, 0, 0, 0, 0x34, 0x12, 7, 8}), Zeros(18));
    // LogItem1 takes two bytes, LogItem2 and LogItem3 one each, and the memo six, which puts
    // LogItem4 at 4 + 10 = 14.
    entry[4 + 10] = 9;   // LogItem4 after the six memo bytes
    // LogMemo2 covers offsets 15 to 25, so this byte is its entry 10 and also ends the 26-byte
    // reply.
    entry[25] = 0xEE;    // last of LogMemo2
    Wexo_3_lang_5 log;
    ASSERT_TRUE(log.parse(log.GetCode(), kOk, entry));
    EXPECT_EQ(log.LogItem1->value, 0x1234);
    EXPECT_EQ(log.LogItem2->value, 7);
    EXPECT_EQ(log.LogItem3->value, 8);
    EXPECT_EQ(log.LogItem4->value, 9);
    EXPECT_EQ(log.LogMemo2->values[10], 0xEE);
}

// The protocol-2 layout: 20 items per condition set, ids -30 to -36 after
// the 13 protocol-1 items, int32 enables, and the fields of all four tables
// at the positions the layout gives.
TEST(Wexo23Catalogue, TwentyItemLayoutGeneratesTheFourTables) {
    // The position in this list is the item's order in the tables, and ids below is matched to it
    // by position, so the two lists must be edited together.
    const std::vector<std::string> names = {"L",   "A",  "B",  "C",  "H",    "E",       "CMC",      "E94",
                                            "E00", "EP", "EC", "MI", "FF",   "E99o",    "EC_AUDI",  "ECM_AUDI",
                                            "ECMAX_AUDI",    "EP_AUDI",  "EPM_AUDI",   "EPMAX_AUDI"};
    // The ids do not fall steadily: MI has -21 although it stands twelfth, and -26 is not used. An
    // order therefore has to be looked up and cannot be computed from the id.
    const std::vector<std::int32_t> ids = {-1,  -2,  -3,  -4,  -5,  -22, -23, -24, -25, -27,
                                           -28, -21, -29, -30, -31, -32, -33, -34, -35, -36};
    // These items may be negative and are held as int16 from -2000 to 2000; the others are uint16
    // from 0 to 2000.
    const std::set<std::string> signedItems = {"L", "A", "B", "C", "H", "FF"};
    // These two checks stop the test at once, because the loop below indexes both tables up to 19.
    ASSERT_EQ(kWexo2ToleranceItemCount, 20u);
    ASSERT_EQ(WexoToleranceItemIds.size(), 20u);

    Wexo_2_LMTG_102 lmtg;
    Wexo_2_LMTS_102 lmts;
    Wexo_2_STVG_200 stvg;
    Wexo_2_STVS_200 stvs;
    struct Table {
        InstrumentCommand* cmd;
        // Takes the condition set and the item order, and returns the index of UpperEnable, the
        // first of the item's four fields.
        std::size_t (*index)(int, std::size_t);
        // Number of address fields ahead of the items: light type and data type for the default
        // tables, and the target number before them for the target tables.
        std::size_t leading;
    };
    const std::vector<Table> tables = {{&lmtg, Wexo2DefaultToleranceIndex, 2}, {&lmts, Wexo2DefaultToleranceIndex, 2},
                                       {&stvg, Wexo2TargetToleranceIndex, 3}, {&stvs, Wexo2TargetToleranceIndex, 3}};
    for (std::size_t i = 0; i < names.size(); ++i) {
        const ToleranceItem& item = kWexo2ToleranceItems[i];
        SCOPED_TRACE(names[i]);
        const bool isSigned = signedItems.count(names[i]) != 0;
        EXPECT_EQ(item.name, names[i]);
        EXPECT_EQ(item.id, ids[i]);
        EXPECT_EQ(WexoToleranceItemIds[i], ids[i]);
        EXPECT_EQ(Wexo2ToleranceOrderOfId(ids[i]), static_cast<int>(i));
        EXPECT_EQ(item.enableKind, ParamKind::Int32);
        EXPECT_EQ(item.valueKind, isSigned ? ParamKind::Int16 : ParamKind::UInt16);
        EXPECT_EQ(item.lower, isSigned ? -2000 : 0);
        EXPECT_EQ(item.upper, 2000);
        // The protocol-1 table ends after 13 items, so the guard also keeps the index inside it.
        if (i < kWexoToleranceItemCount) {
            EXPECT_STREQ(kWexoToleranceItems[i].name, item.name) << "protocol 1 keeps the first 13";
        }
        for (const auto& t : tables) {
            // 160 is 2 sets x 20 items x 4 fields. A wrong count ends the test before ParamAt is
            // called with an index that may not exist.
            ASSERT_EQ(t.cmd->ParamCount(), t.leading + 160);
            for (int set = 0; set < 2; ++set) {
                const std::string suffix = set == 0 ? "" : "_2";
                const std::size_t at = t.index(set, i);
                // For FF (order 12) in the second set of a target table this gives 3 + 4 x (20 +
                // 12) = 131, and LowerValueFF_2 is three further on, at 134.
                EXPECT_EQ(at, t.leading + 4 * (20 * static_cast<std::size_t>(set) + i));
                const char* stems[] = {"UpperEnable", "UpperValue", "LowerEnable", "LowerValue"};
                for (std::size_t f = 0; f < 4; ++f) {
                    const Param& p = t.cmd->ParamAt(at + f);
                    EXPECT_EQ(p.Name(), stems[f] + names[i] + suffix);
                    // Even offsets are the enables, int32 from 0 to 1, and odd offsets are the
                    // values with the item's own kind and bounds.
                    EXPECT_EQ(p.Kind(), f % 2 == 0 ? ParamKind::Int32 : item.valueKind);
                    EXPECT_EQ(p.Range().min, f % 2 == 0 ? 0 : item.lower);
                    EXPECT_EQ(p.Range().max, f % 2 == 0 ? 1 : item.upper);
                }
            }
        }
    }
    // An id without an item gives -1, so callers have to test for it before using the result as an
    // index. -26 lies inside the range of used ids, -6 outside the first run.
    EXPECT_EQ(Wexo2ToleranceOrderOfId(-26), -1);
    EXPECT_EQ(Wexo2ToleranceOrderOfId(-6), -1);
    // The fixed positions of the target tables.
    EXPECT_STREQ(stvs.ParamAt(0).Name(), "TargetNo");
    EXPECT_STREQ(stvs.ParamAt(1).Name(), "LightTypeFull");
    EXPECT_STREQ(stvs.ParamAt(2).Name(), "DataType");
    EXPECT_STREQ(stvs.ParamAt(3).Name(), "UpperEnableL");
    // 60 is 3 + 4 x 14 + 1, the upper value of item 14.
    EXPECT_STREQ(stvs.ParamAt(60).Name(), "UpperValueEC_AUDI");
    EXPECT_STREQ(stvs.ParamAt(83).Name(), "UpperEnableL_2");
    EXPECT_STREQ(stvs.ParamAt(162).Name(), "LowerValueEPMAX_AUDI_2");
    EXPECT_STREQ(lmts.ParamAt(0).Name(), "LightTypeFull");
    // 109 is 2 + 80 + 4 x 6 + 3, the lower value of item 6 in the second set.
    EXPECT_STREQ(lmts.ParamAt(109).Name(), "LowerValueCMC_2");
    // A group is reached with the widths of its item.
    const auto e99o = ToleranceGroupAt<std::int32_t, std::uint16_t>(stvg, Wexo2TargetToleranceIndex(0, 13));
    // Comparing addresses shows that the group refers to the command's own field and holds no
    // copy, so a store through the group reaches the command.
    EXPECT_EQ(&e99o.upperValue, stvg.UpperValueE99o.get());
    const auto ff2 = ToleranceGroupAt<std::int32_t, std::int16_t>(lmtg, Wexo2DefaultToleranceIndex(1, 12));
    EXPECT_EQ(&ff2.lowerValue, lmtg.LowerValueFF_2.get());
    // E99o has unsigned values, so asking for its group with int16 throws. The extra parentheses
    // keep the commas of the template arguments from splitting the macro's arguments.
    EXPECT_THROW((ToleranceGroupAt<std::int32_t, std::int16_t>(stvg, Wexo2TargetToleranceIndex(0, 13))),
                 VeltoSensorCommandArgumentException);
    // Offline keys follow the names.
    EXPECT_EQ(stvs.KeyOf(*stvs.UpperEnableL), "STV_200_UpperEnableL");
    EXPECT_EQ(lmts.KeyOf(*lmts.LowerValueEPMAX_AUDI_2), "LMT_102_LowerValueEPMAX_AUDI_2");
}

}  // namespace wexo23_catalogue
