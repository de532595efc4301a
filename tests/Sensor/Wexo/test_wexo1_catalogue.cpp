// The Wexo protocol-1 command set against its class tables: every class's
// code, variant, field counts and payload sizes, the documented wire images,
// reply parsing and the 13-item tolerance layout.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Sensor/Wexo/Wexo1Commands.h"
#include "support/CommandCatalogue.h"
#include "support/CatalogueRows.h"

namespace wexo1_catalogue {

using namespace CommandCatalogue;

using TableRow = CommandCatalogue::Row;

// The numbers after the class name are request fields, reply fields, request bytes and reply
// bytes. Both sizes include the 4-byte variant that opens a payload, so a command with no fields
// still has 4 and 4: COMS_3 sends 03 00 00 00 and nothing more.
#define BARE(CLS) ROW(CLS, 0, 0, 4, 4)
// One LMTG / LMTS pair of the per-item default tolerances.
#define ITEM(V) ROW(Wexo_1_LMTG_##V, 2, 4, 12, 16), WRITE(Wexo_1_LMTS_##V, 6, 24)

// Sizes here are plain sums of packed fields, which makes a row easy to check by hand. An LMTG
// item reply is 4 for the variant plus 4 + 2 + 4 + 2 for two enables and two values, so 16, with
// no alignment gaps. STVS_102 is 4 + 1 for TargetNo + 4 for DataType + 2 sets x 13 items x 12
// bytes, so 321, and its field count is 2 + 2 x 13 x 4 = 106.
std::vector<TableRow> ClassTables() {
    // READ and WRITE rows give one field count and one size, for the side that carries the fields.
    // ROW is for commands with fields in both directions, such as MSCG_10: three int32 in the
    // request make 4 + 12 = 16 bytes, and 31 doubles in the reply make 4 + 248 = 252.
    return {
        // measurement, status, remote control
        WRITE(Wexo_1_COMS_1, 1, 8), WRITE(Wexo_1_COMS_2, 1, 8), READ(Wexo_1_COMG_2, 1, 8), BARE(Wexo_1_COMS_3),
        READ(Wexo_1_COMG_3, 1, 8), WRITE(Wexo_1_MEAS_0, 1, 8), READ(Wexo_1_STSG_1, 1, 8), WRITE(Wexo_1_CALB_0, 1, 8),
        READ(Wexo_1_STSG_4, 1, 8), READ(Wexo_1_STSG_6, 6, 10), READ(Wexo_1_STSG_7, 6, 10),
        ROW(Wexo_1_MSCG_10, 3, 1, 16, 252), ROW(Wexo_1_MSCG_100, 2, 3, 12, 748),
        // identity and geometry
        READ(Wexo_1_INIG_0, 5, 52), READ(Wexo_1_INIG_2, 1, 8), READ(Wexo_1_INIG_3, 1, 6), READ(Wexo_1_INIG_4, 3, 16),
        READ(Wexo_1_INIG_8, 1, 20), READ(Wexo_1_GEOG_1, 4, 10),
        // calibration data and settings
        READ(Wexo_1_CDTG_0, 1, 8), WRITE(Wexo_1_CDTS_0, 1, 8), ROW(Wexo_1_CDTG_1, 2, 1, 12, 252), WRITE(Wexo_1_CDTS_1, 3, 260),
        READ(Wexo_1_CLSG_1, 1, 8), WRITE(Wexo_1_CLSS_1, 1, 8), READ(Wexo_1_CLSG_2, 6, 10), WRITE(Wexo_1_CLSS_2, 6, 10),
        READ(Wexo_1_CLSG_3, 1, 5), WRITE(Wexo_1_CLSS_3, 1, 5), READ(Wexo_1_CLSG_5, 1, 5), WRITE(Wexo_1_CLSS_5, 1, 5),
        // instrument settings
        WRITE(Wexo_1_D1DE_0, 1, 6), WRITE(Wexo_1_D1DE_2, 1, 5), READ(Wexo_1_DATG_2, 1, 8), WRITE(Wexo_1_DATS_2, 1, 8),
        READ(Wexo_1_DATG_6, 1, 5), WRITE(Wexo_1_DATS_6, 1, 5), READ(Wexo_1_DEVG_2, 1, 5), WRITE(Wexo_1_DEVS_2, 1, 5),
        WRITE(Wexo_1_DEVS_3, 6, 10), READ(Wexo_1_DEVG_4, 1, 8), WRITE(Wexo_1_DEVS_4, 1, 8), READ(Wexo_1_DEVG_5, 1, 8),
        WRITE(Wexo_1_DEVS_5, 1, 8), READ(Wexo_1_DEVG_9, 1, 8), WRITE(Wexo_1_DEVS_9, 1, 8), READ(Wexo_1_DEVG_10, 1, 8),
        WRITE(Wexo_1_DEVS_10, 1, 8), READ(Wexo_1_DEVG_12, 1, 8), WRITE(Wexo_1_DEVS_12, 1, 8), READ(Wexo_1_ETCG_1, 1, 8),
        WRITE(Wexo_1_ETCS_1, 1, 8),
        // field-less data deletes and reset
        BARE(Wexo_1_DADE_0), BARE(Wexo_1_DADE_1), BARE(Wexo_1_RSTS_0),
        // lamp check, screen image, key press
        ROW(Wexo_1_cget_9, 1, 1, 6, 164), BARE(Wexo_1_vels_5), ROW(Wexo_1_velg_5, 2, 1, 12, 324),
        ROW(Wexo_1_dget_11, 1, 1, 6, 644), WRITE(Wexo_1_dset_7, 11, 48),
        // maintenance counters and diagnosis
        READ(Wexo_1_MTRG_2, 6, 10), READ(Wexo_1_MTRG_3, 1, 8), READ(Wexo_1_MTRG_4, 2, 12), READ(Wexo_1_MTRG_5, 1, 8),
        READ(Wexo_1_MTRG_6, 1, 8), READ(Wexo_1_MTRG_8, 15, 64), READ(Wexo_1_MTRG_9, 6, 10), READ(Wexo_1_MTRG_10, 10, 29),
        WRITE(Wexo_1_MTRS_3, 1, 8), WRITE(Wexo_1_MTRS_4, 2, 12), WRITE(Wexo_1_MTRS_5, 1, 8), WRITE(Wexo_1_MTRS_6, 1, 8),
        WRITE(Wexo_1_MTRS_8, 15, 64), WRITE(Wexo_1_MTRS_10, 10, 29),
        // support memos
        ROW(Wexo_1_SUPG_1, 1, 1, 5, 10), ROW(Wexo_1_SUPG_2, 1, 1, 5, 6), ROW(Wexo_1_SUPG_3, 1, 1, 5, 54),
        WRITE(Wexo_1_SUPS_1, 2, 11), WRITE(Wexo_1_SUPS_2, 2, 7), WRITE(Wexo_1_SUPS_3, 2, 55),
        // measurement conditions
        READ(Wexo_1_MCNG_3, 1, 8), WRITE(Wexo_1_MCNS_3, 1, 8), READ(Wexo_1_MCNG_5, 1, 5), WRITE(Wexo_1_MCNS_5, 1, 5),
        READ(Wexo_1_MCNG_6, 1, 5), WRITE(Wexo_1_MCNS_6, 1, 5), READ(Wexo_1_MCNG_15, 1, 6), WRITE(Wexo_1_MCNS_15, 1, 6),
        READ(Wexo_1_MCNG_16, 1, 8), WRITE(Wexo_1_MCNS_16, 1, 8),
        // display conditions
        READ(Wexo_1_OCNG_1, 1, 5), WRITE(Wexo_1_OCNS_1, 1, 5), READ(Wexo_1_OCNG_2, 1, 8), WRITE(Wexo_1_OCNS_2, 1, 8),
        READ(Wexo_1_OCNG_3, 2, 12), WRITE(Wexo_1_OCNS_3, 2, 12), READ(Wexo_1_OCNG_4, 2, 12), WRITE(Wexo_1_OCNS_4, 2, 12),
        READ(Wexo_1_OCNG_5, 1, 8), WRITE(Wexo_1_OCNS_5, 1, 8), READ(Wexo_1_OCNG_6, 1, 8), WRITE(Wexo_1_OCNS_6, 1, 8),
        // parametric factors
        ROW(Wexo_1_LMTG_1, 1, 1, 8, 20), ROW(Wexo_1_LMTG_2, 1, 1, 8, 28), ROW(Wexo_1_LMTG_3, 1, 1, 8, 28),
        WRITE(Wexo_1_LMTS_1, 2, 24), WRITE(Wexo_1_LMTS_2, 2, 32), WRITE(Wexo_1_LMTS_3, 2, 32),
        // per-item default tolerances
        ITEM(10), ITEM(11), ITEM(12), ITEM(13), ITEM(14), ITEM(23), ITEM(24), ITEM(25), ITEM(26), ITEM(28), ITEM(29),
        ITEM(30), ITEM(38),
        // targets
        READ(Wexo_1_STVG_1, 2, 6), ROW(Wexo_1_STVG_2, 1, 15, 5, 65), WRITE(Wexo_1_STVS_2, 16, 66),
        ROW(Wexo_1_STVG_8, 1, 1, 5, 5), WRITE(Wexo_1_STVS_8, 2, 6), READ(Wexo_1_STVG_9, 1, 29),
        ROW(Wexo_1_STVG_100, 2, 3, 9, 748), WRITE(Wexo_1_STVS_100, 5, 753), ROW(Wexo_1_STVG_101, 2, 3, 9, 68),
        WRITE(Wexo_1_STVS_101, 5, 73), ROW(Wexo_1_STVG_102, 2, 104, 9, 316), WRITE(Wexo_1_STVS_102, 106, 321),
        // samples
        READ(Wexo_1_VALG_1, 2, 8), ROW(Wexo_1_VALG_10, 1, 14, 6, 57), WRITE(Wexo_1_VALS_10, 15, 59),
        ROW(Wexo_1_VALG_100, 2, 3, 10, 748), WRITE(Wexo_1_VALS_11, 4, 262),
    };
}
#undef BARE
#undef ITEM

// Both helpers get the same rows, so the index check and the row check cannot drift apart. A
// command that is added, or whose fields change, needs its row in ClassTables changed with it.
TEST(Wexo1Catalogue, EveryClassMatchesTheClassTables) {
    const auto rows = ClassTables();
    CommandCatalogue::ExpectIndexIsTheRegistry(rows, {"Sensor/Wexo/Wexo1"});
    CommandCatalogue::CheckRows(rows, "Wexo_1_");
}

// Field kinds that traces and offline keys follow.
TEST(Wexo1Catalogue, FieldKindsFollowTheTables) {
    // Each entry gives a label, a maker, a field index, then the expected name, kind and size in
    // bytes. The index runs through the request fields first and on into the reply fields: velg_5
    // has two request fields, so its reply array JigCount is number 2. Equal sizes do not mean
    // equal kinds, as Uuid is an Array in STVG_2 but Bytes in STVS_2, 16 bytes in both.
    CheckFieldsAt({
        {"STVG_2 TargetNo", Make<Wexo_1_STVG_2>(), 0, "TargetNo", ParamKind::UInt8, 1},
        {"VALG_10 SampleNo", Make<Wexo_1_VALG_10>(), 0, "SampleNo", ParamKind::UInt16, 2},
        {"STVG_2 Uuid list", Make<Wexo_1_STVG_2>(), 12, "Uuid", ParamKind::Array, 16},
        {"STVS_2 Uuid string", Make<Wexo_1_STVS_2>(), 12, "Uuid", ParamKind::Bytes, 16},
        {"STVS_2 DataName", Make<Wexo_1_STVS_2>(), 7, "DataName", ParamKind::Bytes, 16},
        {"VALG_10 Uuid", Make<Wexo_1_VALG_10>(), 11, "Uuid", ParamKind::Array, 16},
        {"VALS_10 Uuid", Make<Wexo_1_VALS_10>(), 11, "Uuid", ParamKind::Array, 16},
        {"MTRG_10 Uuid", Make<Wexo_1_MTRG_10>(), 9, "Uuid", ParamKind::Array, 16},
        {"MTRS_10 Uuid", Make<Wexo_1_MTRS_10>(), 9, "Uuid", ParamKind::Array, 16},
        {"MCNG_6", Make<Wexo_1_MCNG_6>(), 0, "MeasCondManuAve", ParamKind::UInt8, 1},
        {"MCNG_15", Make<Wexo_1_MCNG_15>(), 0, "MeasCondManuAve", ParamKind::UInt16, 2},
        {"MCNS_15", Make<Wexo_1_MCNS_15>(), 0, "MeasCondManuAve", ParamKind::UInt16, 2},
        {"STVG_9", Make<Wexo_1_STVG_9>(), 0, "IsTarget", ParamKind::Array, 25},
        {"cget_9", Make<Wexo_1_cget_9>(), 1, "countRef", ParamKind::Array, 160},
        {"velg_5", Make<Wexo_1_velg_5>(), 2, "JigCount", ParamKind::Array, 320},
        {"dget_11", Make<Wexo_1_dget_11>(), 1, "Color", ParamKind::Array, 640},
        {"MTRG_8 KeyTimesForST", Make<Wexo_1_MTRG_8>(), 14, "KeyTimesForST", ParamKind::UInt32, 4},
        {"MSCG_10 Ref", Make<Wexo_1_MSCG_10>(), 3, "Ref", ParamKind::Array, 248},
        {"LMTS_1 Parametric", Make<Wexo_1_LMTS_1>(), 1, "Parametric", ParamKind::Array, 16},
        {"LMTS_10 UpperValue", Make<Wexo_1_LMTS_10>(), 3, "UpperValue", ParamKind::Int16, 2},
        {"LMTS_23 UpperValue", Make<Wexo_1_LMTS_23>(), 3, "UpperValue", ParamKind::UInt16, 2},
        {"LMTG_38 LowerEnable", Make<Wexo_1_LMTG_38>(), 4, "LowerEnable", ParamKind::Int32, 4},
        {"STVG_102 UpperValueCMC", Make<Wexo_1_STVG_102>(), 27, "UpperValueCMC", ParamKind::UInt16, 2},
        {"STVS_102 LowerEnableFF_2", Make<Wexo_1_STVS_102>(), 104, "LowerEnableFF_2", ParamKind::Int32, 4},
        {"STVS_102 LowerValueFF_2", Make<Wexo_1_STVS_102>(), 105, "LowerValueFF_2", ParamKind::Int16, 2},
        {"STVG_102 UpperEnableL_2", Make<Wexo_1_STVG_102>(), 54, "UpperEnableL_2", ParamKind::Int32, 4},
    });
    // dset_7: eleven int32 keys in wire order.
    const std::vector<std::string> keys = {"keyEventST",    "keyEventEsc",   "keyEventMenu", "keyEventEnter",
                                           "keyEventUp",    "keyEventLeft",  "keyEventRight", "keyEventDown",
                                           "keyEventMesA",  "keyEventMesB",  "keyEventPower"};
    // Eleven int32 fields after the variant give 4 + 44 = 48 bytes, the size in the class table.
    Wexo_1_dset_7 keysCmd;
    // This has to stop the test on a mismatch, because the loop below uses the list's length to
    // index the command's fields.
    ASSERT_EQ(keysCmd.ParamCount(), keys.size());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // The keys share one kind and width, so two swapped fields would leave the count and
        // payload size unchanged. Comparing names by position is what catches a wrong order.
        EXPECT_EQ(keysCmd.ParamAt(i).Name(), keys[i]);
        EXPECT_EQ(keysCmd.ParamAt(i).Kind(), ParamKind::Int32);
    }
    // Offline keys follow the field names.
    EXPECT_EQ(Wexo_1_MCNS_15().KeyOf(Wexo_1_MCNS_15().ParamAt(0)), "MCN_15_MeasCondManuAve");
    // The key is built from the first three letters of the code, the variant and the field name.
    // The last letter falls away, the G of INIG here and the S of MCNS above.
    Wexo_1_INIG_0 ini;
    EXPECT_EQ(ini.KeyOf(*ini.ProductName), "INI_0_ProductName");
}

// Copies each double's bytes as they lie in memory, 8 per value, so the result equals the wire
// form only where the host stores doubles little-endian. Doubles({1}) gives six zero bytes, then
// F0 3F.
Bytes Doubles(std::initializer_list<double> values) {
    Bytes out;
    for (const double v : values) {
        std::uint8_t b[8];
        std::memcpy(b, &v, 8);
        out.insert(out.end(), b, b + 8);
    }
    return out;
}

// Every expected image starts with the variant as a little-endian int32, followed by the request
// fields in order without padding. Fields a case does not set are sent as zero rather than left
// out, so the length does not depend on which fields were filled.
TEST(Wexo1Catalogue, RequestPayloadsMatchTheDocumentedBytes) {
    // The lambdas write to value directly and so pass by the range-checked setters. That lets a
    // case leave TargetNo of STVS_102 at 0, although its declared range starts at 1, and look at
    // one field among zeros.
    const std::vector<WireCase> cases = {
        {"COMS_3", Built<Wexo_1_COMS_3>([](auto&) {}), Hex({3, 0, 0, 0})},
        {"COMS_1 remote on", Built<Wexo_1_COMS_1>([](auto& c) { c.RemoteMode->value = 1; }), Hex({1, 0, 0, 0, 1, 0, 0, 0})},
        {"CALB_0 white", Built<Wexo_1_CALB_0>([](auto& c) { c.CalibrationType->value = 1; }), Hex({0, 0, 0, 0, 1, 0, 0, 0})},
        {"MSCG_10 (1, 2, 0)", Built<Wexo_1_MSCG_10>([](auto& c) { c.LightType->value = 1; c.DataType->value = 2; }),
         Hex({0x0A, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0})},
        {"MSCG_10 data type 13", Built<Wexo_1_MSCG_10>([](auto& c) { c.LightType->value = 13 / 6; c.DataType->value = 13 % 6; }),
         Hex({0x0A, 0, 0, 0, 2, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0})},
        {"MSCG_100 (5, trigger)", Built<Wexo_1_MSCG_100>([](auto& c) { c.LightTypeEach->value = 5; c.IsTrigger->value = 1; }),
         Hex({0x64, 0, 0, 0, 5, 0, 0, 0, 1, 0, 0, 0})},
        {"CDTS_0 1234567", Built<Wexo_1_CDTS_0>([](auto& c) { c.WhiteCalId->value = 1234567; }),
         Hex({0, 0, 0, 0, 0x87, 0xD6, 0x12, 0})},
        {"CDTS_0 9999999", Built<Wexo_1_CDTS_0>([](auto& c) { c.WhiteCalId->value = 9999999; }),
         Hex({0, 0, 0, 0, 0x7F, 0x96, 0x98, 0})},
        {"CLSS_2 2024-03-15 10:20:30", Built<Wexo_1_CLSS_2>([](auto& c) {
             // Each date part travels as one byte and the year counts from 2000, so 24 becomes 18
             // hex and the payload is 4 + 6 = 10 bytes.
             c.Year->value = 24; c.Month->value = 3; c.Date->value = 15; c.Hour->value = 10; c.Minute->value = 20;
             c.Second->value = 30; }),
         Hex({2, 0, 0, 0, 0x18, 3, 0x0F, 0x0A, 0x14, 0x1E})},
        {"CLSS_5 12 h", Built<Wexo_1_CLSS_5>([](auto& c) { c.CalInterval->value = 12; }), Hex({5, 0, 0, 0, 0x0C})},
        {"D1DE_0 800", Built<Wexo_1_D1DE_0>([](auto& c) { c.SampleNo->value = 800; }), Hex({0, 0, 0, 0, 0x20, 3})},
        {"D1DE_2 5", Built<Wexo_1_D1DE_2>([](auto& c) { c.TargetNo->value = 5; }), Hex({2, 0, 0, 0, 5})},
        {"ETCS_1 3", Built<Wexo_1_ETCS_1>([](auto& c) { c.Language->value = 3; }), Hex({1, 0, 0, 0, 3, 0, 0, 0})},
        {"DEVS_3 2000-01-01", Built<Wexo_1_DEVS_3>([](auto& c) { c.Month->value = 1; c.Date->value = 1; }),
         Hex({3, 0, 0, 0, 0, 1, 1, 0, 0, 0})},
        {"DEVS_3 2025-07-01 08:30", Built<Wexo_1_DEVS_3>([](auto& c) {
             // Second is not set and still takes its byte, the closing 0.
             c.Year->value = 25; c.Month->value = 7; c.Date->value = 1; c.Hour->value = 8; c.Minute->value = 30; }),
         Hex({3, 0, 0, 0, 0x19, 7, 1, 8, 0x1E, 0})},
        {"cget_9 light 1", Built<Wexo_1_cget_9>([](auto& c) { c.DataType->value = 1; }), Hex({9, 0, 0, 0, 1, 0})},
        {"dget_11 row 479", Built<Wexo_1_dget_11>([](auto& c) { c.row->value = 479; }), Hex({0x0B, 0, 0, 0, 0xDF, 1})},
        {"velg_5 light 1 angle 0", Built<Wexo_1_velg_5>([](auto& c) { c.JigLight->value = 1; }),
         Hex({5, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0})},
        {"dset_7 Enter", Built<Wexo_1_dset_7>([](auto& c) { c.keyEventEnter->value = 1; }),
         Cat(Cat(Hex({7, 0, 0, 0}), Zeros(12)), Cat(Hex({1, 0, 0, 0}), Zeros(28)))},
        {"MCNS_3 all angles", Built<Wexo_1_MCNS_3>([](auto& c) { c.MeasCondGeometry->value = 63; }),
         Hex({3, 0, 0, 0, 0x3F, 0, 0, 0})},
        {"MCNS_5 10", Built<Wexo_1_MCNS_5>([](auto& c) { c.MeasCondAutoAve->value = 10; }), Hex({5, 0, 0, 0, 0x0A})},
        {"MCNS_15 1", Built<Wexo_1_MCNS_15>([](auto& c) { c.MeasCondManuAve->value = 1; }), Hex({0x0F, 0, 0, 0, 1, 0})},
        {"OCNS_3 (1, 0)", Built<Wexo_1_OCNS_3>([](auto& c) { c.DispCondObs1->value = 1; }),
         Hex({3, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0})},
        {"OCNS_1 200", Built<Wexo_1_OCNS_1>([](auto& c) { c.DispCondTargetNo->value = 200; }), Hex({1, 0, 0, 0, 0xC8})},
        {"LMTG_3 angle 4", Built<Wexo_1_LMTG_3>([](auto& c) { c.DataType->value = 4; }), Hex({3, 0, 0, 0, 4, 0, 0, 0})},
        {"LMTS_2 angle 4 (1, 1, 1)", Built<Wexo_1_LMTS_2>([](auto& c) { c.DataType->value = 4; c.Parametric->values = {1, 1, 1}; }),
         Cat(Hex({2, 0, 0, 0, 4, 0, 0, 0}), Doubles({1, 1, 1}))},
        {"LMTG_10 (3, 1)", Built<Wexo_1_LMTG_10>([](auto& c) { c.DataType->value = 3; c.ObsIllNo->value = 1; }),
         Hex({0x0A, 0, 0, 0, 3, 0, 0, 0, 1, 0, 0, 0})},
        {"LMTS_23 values at 16 and 22", Built<Wexo_1_LMTS_23>([](auto& c) {
             // The two halves of each value differ so that byte order shows: 0x0102 goes out as 02
             // 01. UpperEnable starts at byte 12, UpperValue at 16, LowerEnable at 18 and
             // LowerValue at 22. Padding after the 16-bit UpperValue would move the last two.
             c.UpperEnable->value = 1; c.UpperValue->value = 0x0102; c.LowerEnable->value = 1; c.LowerValue->value = 0x0304; }),
         Hex({0x17, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 2, 1, 1, 0, 0, 0, 4, 3})},
        {"LMTS_10 lower -2000", Built<Wexo_1_LMTS_10>([](auto& c) { c.LowerValue->value = -2000; }),
         Cat(Cat(Hex({0x0A, 0, 0, 0}), Zeros(18)), Hex({0x30, 0xF8}))},
        {"STVG_2 target 5", Built<Wexo_1_STVG_2>([](auto& c) { c.TargetNo->value = 5; }), Hex({2, 0, 0, 0, 5})},
        {"STVG_100 (3, 5)", Built<Wexo_1_STVG_100>([](auto& c) { c.TargetNo->value = 3; c.LightType->value = 5; }),
         Hex({0x64, 0, 0, 0, 3, 5, 0, 0, 0})},
        {"STVS_101 target 1 angle 2", Built<Wexo_1_STVS_101>([](auto& c) {
             // The three arrays hold 2, 3 and 3 doubles, 64 bytes after the 9-byte head, which
             // gives the 73 of the class table. The single 2 in ParametricCMC shows that this
             // array goes first.
             c.TargetNo->value = 1; c.DataType->value = 2; c.ParametricCMC->values = {2, 1};
             c.ParametricDE94->values = {1, 1, 1}; c.ParametricDE00->values = {1, 1, 1}; }),
         Cat(Hex({0x65, 0, 0, 0, 1, 2, 0, 0, 0}), Doubles({2, 1, 1, 1, 1, 1, 1, 1}))},
        {"STVG_102 (5, 2)", Built<Wexo_1_STVG_102>([](auto& c) { c.TargetNo->value = 5; c.DataType->value = 2; }),
         Hex({0x66, 0, 0, 0, 5, 2, 0, 0, 0})},
        {"STVS_102 LowerValueFF_2 -2000 last", Built<Wexo_1_STVS_102>([](auto& c) { c.LowerValueFF_2->value = -2000; }),
         Cat(Cat(Hex({0x66, 0, 0, 0}), Zeros(315)), Hex({0x30, 0xF8}))},
        {"STVS_102 condition 1 at 165", Built<Wexo_1_STVS_102>([](auto& c) { c.UpperEnableL_2->value = 1; }),
         Cat(Cat(Cat(Hex({0x66, 0, 0, 0}), Zeros(161)), Hex({1})), Zeros(155))},
        {"VALG_10 300", Built<Wexo_1_VALG_10>([](auto& c) { c.SampleNo->value = 300; }), Hex({0x0A, 0, 0, 0, 0x2C, 1})},
        {"VALG_100 (800, 3)", Built<Wexo_1_VALG_100>([](auto& c) { c.SampleNo->value = 800; c.LightTypeEach->value = 3; }),
         Hex({0x64, 0, 0, 0, 0x20, 3, 3, 0, 0, 0})},
        {"VALS_11 sample 1 type 14", Built<Wexo_1_VALS_11>([](auto& c) {
             // A running type number splits into light type and data type by division by 6: 14
             // gives 14 / 6 = 2 and 14 % 6 = 2, just as 13 gives 2 and 1 in the MSCG_10 case. The
             // spectrum is left unset and still fills 31 x 8 = 248 zero bytes, for 262 in all.
             c.SampleNo->value = 1; c.LightType->value = 14 / 6; c.DataType->value = 14 % 6; }),
         Cat(Hex({0x0B, 0, 0, 0, 1, 0, 2, 0, 0, 0, 2, 0, 0, 0}), Zeros(248))},
    };
    CheckWireCases(cases);
}

// A byte string is cleared before the text goes in, and all its bytes travel.
TEST(Wexo1Catalogue, ByteStringsArePaddedWithZeros) {
    Wexo_1_STVS_2 header;
    // This text is exactly 16 characters and fills the field. Without the clearing, the shorter
    // text that follows would leave "Abcd name here!!" behind.
    header.DataName->SetText("Long name here!!");
    header.DataName->SetText("Abcd");
    EXPECT_EQ(header.DataName->bytes, Cat(Hex({'A', 'b', 'c', 'd'}), Zeros(12)));
    Wexo_1_SUPS_3 memo;
    // Fifty characters use the whole field, so a full note has no terminating zero and its length
    // must come from the field, not from a search for one.
    memo.SupportNote->SetText(std::string(50, 'm'));
    EXPECT_EQ(memo.SupportNote->bytes, Bytes(50, 'm'));
    EXPECT_THROW(memo.SupportNote->SetText(std::string(51, 'm')), VeltoSensorCommandArgumentException);
    // The refusal comes before the clearing, so a text that is too long does not cost the note
    // already stored.
    EXPECT_EQ(memo.SupportNote->bytes, Bytes(50, 'm'));
}

// The category is four characters padded with a space and has no terminator, so it has to be read
// with an explicit length of 4. The cast keeps the bit pattern of 0x80000000, which is a negative
// number as int32.
const InstrumentStatus kEr2{{'E', 'R', '2', ' '}, static_cast<std::int32_t>(0x80000000u)};

// Each call passes the command's own code, a status and a payload that begins with the variant.
// Parsing is asserted where fields are read afterwards, since their values say nothing once it has
// failed.
TEST(Wexo1Catalogue, RepliesFillTheReceiveFields) {
    // A command without reply fields is still checked against its variant, which is the whole
    // reply here.
    Wexo_1_COMS_3 clear;
    EXPECT_TRUE(clear.parse(clear.GetCode(), kOk, Hex({3, 0, 0, 0})));

    Wexo_1_STSG_6 date;
    ASSERT_TRUE(date.parse(date.GetCode(), kOk, Hex({6, 0, 0, 0, 0x18, 3, 0x0F, 0x0A, 0x14, 0x1E})));
    EXPECT_EQ((std::vector<int>{date.Year->value, date.Month->value, date.Date->value, date.Hour->value,
                                date.Minute->value, date.Second->value}),
              (std::vector<int>{24, 3, 15, 10, 20, 30}));

    Wexo_1_GEOG_1 geo;
    // The wavelengths are 16-bit, low byte first: 90 01 is 0x0190 = 400 and BC 02 is 0x02BC = 700.
    // Pitch and count take one byte each. The numbers agree with each other, as (700 - 400) / 10 +
    // 1 = 31.
    ASSERT_TRUE(geo.parse(geo.GetCode(), kOk, Hex({1, 0, 0, 0, 0x90, 1, 0xBC, 2, 0x0A, 0x1F})));
    EXPECT_EQ(geo.WavelengthLower->value, 400);
    EXPECT_EQ(geo.WavelengthUpper->value, 700);
    EXPECT_EQ(geo.WavelengthPitch->value, 10);
    EXPECT_EQ(geo.DataCount->value, 31);

    Wexo_1_INIG_4 ver;
    // Three 32-bit numbers follow the variant. The last, 0F 27 00 00, is 0x270F = 9999.
    ASSERT_TRUE(ver.parse(ver.GetCode(), kOk, Hex({4, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0x0F, 0x27, 0, 0})));
    EXPECT_EQ(ver.VerMajor->value, 1u);
    EXPECT_EQ(ver.VerMinor->value, 0u);
    EXPECT_EQ(ver.VerFree->value, 9999u);

    Wexo_1_LMTG_23 e;
    ASSERT_TRUE(e.parse(e.GetCode(), kOk, Hex({0x17, 0, 0, 0, 1, 0, 0, 0, 0x96, 0, 0, 0, 0, 0, 0, 0})));
    // Item() presents the four reply fields as one group, in wire order. The upper value is bytes
    // 96 00 = 150, and the lower enable follows it directly at byte 10.
    const auto item = e.Item();
    EXPECT_EQ(item.upperEnable.value, 1);
    EXPECT_EQ(item.upperValue.value, 150);
    EXPECT_EQ(item.lowerEnable.value, 0);
    EXPECT_EQ(item.lowerValue.value, 0);

    // The header reply carries InputAttr in its last four bytes.
    Wexo_1_STVG_2 header;
    // The reply is 4 + 61 = 65 bytes, the STVG_2 size in the class table. The offsets written as 4
    // + n count from the end of the variant, while 61 counts from the start of the payload.
    Bytes reply = Cat(Hex({2, 0, 0, 0}), Zeros(61));
    reply[4 + 6] = 'T';
    reply[4 + 39] = 0xAB;  // Uuid
    // STVS_2 lets a setter store only 0 in InputAttr, yet the 7 received here is kept as it is.
    reply[61] = 7;
    ASSERT_TRUE(header.parse(header.GetCode(), kOk, reply));
    // DataName is 16 bytes wide, and Text() ends at the first zero instead of returning the
    // padding.
    EXPECT_EQ(header.DataName->Text(), "T");
    EXPECT_EQ(header.Uuid->values[0], 0xAB);
    EXPECT_EQ(header.InputAttr->value, 7);
}

// A spectrum reply: too short keeps Ref, longer fills it and ignores the
// rest, a wrong variant or an error status changes nothing.
TEST(Wexo1Catalogue, SpectrumReplyParse) {
    // The values run from 10 to 40 and are all different, so a reply read from a shifted offset or
    // in the wrong order cannot pass for the right one.
    std::vector<double> spectrum(31);
    for (int i = 0; i < 31; ++i) spectrum[static_cast<std::size_t>(i)] = 10.0 + i;
    Bytes good = Hex({0x0A, 0, 0, 0});
    for (const double v : spectrum) good = Cat(good, Doubles({v}));
    ASSERT_EQ(good.size(), 252u);

    Wexo_1_MSCG_10 c;
    // The value 5.0 does not occur in the spectrum, so even a partly filled Ref would show.
    const std::vector<double> old(31, 5.0);
    c.Ref->values = old;
    // One byte less than the full 252 is enough to refuse the reply, and the 30 doubles that did
    // arrive whole are not stored either.
    Bytes shortReply(good.begin(), good.end() - 1);
    EXPECT_FALSE(c.parse(c.GetCode(), kOk, shortReply));
    EXPECT_EQ(c.Ref->values, old);

    Bytes wrongVariant = good;
    // Only the low byte of the variant changes, from 10 to 11. Length and spectrum stay valid, so
    // the variant alone decides the refusal.
    wrongVariant[0] = 0x0B;
    EXPECT_FALSE(c.parse(c.GetCode(), kOk, wrongVariant));
    EXPECT_EQ(c.Ref->values, old);

    // True means that the reply was accepted, not that Ref was filled. The payload is complete
    // here, yet the error status keeps it out, so a caller has to look at GetStatus() before using
    // the fields.
    EXPECT_TRUE(c.parse(c.GetCode(), kEr2, good));
    EXPECT_EQ(c.Ref->values, old);
    EXPECT_EQ(std::string(c.GetStatus().category, 4), "ER2 ");

    EXPECT_TRUE(c.parse(c.GetCode(), kOk, Bytes{}));  // an empty payload stays accepted
    // The empty payload is the second case where parse returns true and leaves the old values in
    // place.
    EXPECT_EQ(c.Ref->values, old);

    // Eight extra bytes make 260, and only the 248 after the variant are read. This case comes
    // last because it overwrites Ref, which the checks above need unchanged.
    EXPECT_TRUE(c.parse(c.GetCode(), kOk, Cat(good, Bytes(8, 0xFF))));
    EXPECT_EQ(c.Ref->values, spectrum);
}

// Block 0 (L, signed) and block 5 (E, unsigned) from the same bytes.
TEST(Wexo1Catalogue, TargetToleranceReplyKeepsEachItemsSignedness) {
    const Bytes block = {1, 0, 0, 0, 0x6A, 0xFF, 1, 0, 0, 0, 0xD4, 0xFE};  // 1, -150, 1, -300
    // The size is 4 + 2 sets x 13 items x 12 bytes = 316. Unlike the STVS_102 request, the reply
    // does not repeat TargetNo and DataType, so block 0 starts at byte 4.
    Bytes reply = Cat(Hex({0x66, 0, 0, 0}), Zeros(312));
    std::copy(block.begin(), block.end(), reply.begin() + 4);
    // A block is 12 bytes, enable 4, value 2, enable 4, value 2, so block 5 starts at 4 + 60 = 64.
    std::copy(block.begin(), block.end(), reply.begin() + 4 + 12 * 5);
    // The last value takes bytes 314 and 315 of 316. 30 F8 is 0xF830, which is -2000 as a signed
    // 16-bit number.
    reply[314] = 0x30;  // LowerValueFF_2 -2000 ends the reply
    reply[315] = 0xF8;
    Wexo_1_STVG_102 c;
    ASSERT_TRUE(c.parse(c.GetCode(), kOk, reply));
    EXPECT_EQ(c.UpperEnableL->value, 1);
    EXPECT_EQ(c.UpperValueL->value, -150);
    EXPECT_EQ(c.LowerEnableL->value, 1);
    EXPECT_EQ(c.LowerValueL->value, -300);
    EXPECT_EQ(c.UpperEnableE->value, 1);
    // The bytes 6A FF are 0xFF6A, -150 when signed and 65536 - 150 = 65386 when unsigned. That is
    // far above the item's upper bound of 2000, so parsing stores what arrived and leaves the
    // bounds to the setters.
    EXPECT_EQ(c.UpperValueE->value, 65386);
    EXPECT_EQ(c.LowerValueE->value, 65236);
    EXPECT_EQ(c.LowerValueFF_2->value, -2000);

    // The same groups through the layout's positions.
    const auto l = ToleranceGroupAt<std::int32_t, std::int16_t>(c, Wexo1TargetToleranceIndex(0, 0));
    // Comparing addresses shows that the group refers to the command's own field. Writing through
    // the group therefore changes the command.
    EXPECT_EQ(&l.upperValue, c.UpperValueL.get());
    // The index counts the request fields too: 2 for TargetNo and DataType, plus 4 fields for each
    // of the 5 items before E, so 22.
    const auto e = ToleranceGroupAt<std::int32_t, std::uint16_t>(c, Wexo1TargetToleranceIndex(0, 5));
    EXPECT_EQ(e.upperValue.value, 65386);
    // For the second set the index is 2 + 52 + 4 x 12 = 102, and the group's fourth field is
    // number 105, the last one.
    const auto ff2 = ToleranceGroupAt<std::int32_t, std::int16_t>(c, Wexo1TargetToleranceIndex(1, 12));
    EXPECT_EQ(&ff2.lowerValue, c.LowerValueFF_2.get());
    // A width the group does not have is refused.
    EXPECT_THROW((ToleranceGroupAt<std::int32_t, std::int16_t>(c, Wexo1TargetToleranceIndex(0, 5))),
                 VeltoSensorCommandArgumentException);
    // The default field types do not fit even block 0, which was accepted above as int32 and
    // int16. Callers of this layout have to name both types.
    EXPECT_THROW(ToleranceGroupAt(c, Wexo1TargetToleranceIndex(0, 0)), VeltoSensorCommandArgumentException);
}

// The layout: 13 items in wire order, their variants, ids and value types,
// and the names of the generated fields.
TEST(Wexo1Catalogue, ToleranceLayoutDescribesThirteenItems) {
    // One flag stands for two properties of an item: its value kind, Int16 or UInt16, and its
    // lower bound, -2000 or 0.
    struct Expected {
        const char* name;
        int variant, id;
        bool isSigned;
    };
    // The order is that of the blocks on the wire and follows neither a continuous variant nor the
    // ids: MI has id -21 but comes after EC with -28. Sorting this list would break the index
    // arithmetic below.
    const std::vector<Expected> expected = {
        {"L", 10, -1, true},     {"A", 11, -2, true},     {"B", 12, -3, true},   {"C", 13, -4, true},
        {"H", 14, -5, true},     {"E", 23, -22, false},   {"CMC", 24, -23, false}, {"E94", 25, -24, false},
        {"E00", 26, -25, false}, {"EP", 28, -27, false},  {"EC", 29, -28, false}, {"MI", 30, -21, false},
        {"FF", 38, -29, true},
    };
    // A different count has to end the test here, because the loop indexes both lists with one
    // counter.
    ASSERT_EQ(kWexoToleranceItemCount, expected.size());
    Wexo_1_STVS_102 table;
    ASSERT_EQ(table.ParamCount(), 106u);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const ToleranceItem& item = kWexoToleranceItems[i];
        SCOPED_TRACE(item.name);
        EXPECT_STREQ(item.name, expected[i].name);
        EXPECT_EQ(item.variant, expected[i].variant);
        EXPECT_EQ(item.id, expected[i].id);
        // The lookup from id to position must be the inverse of the table, so each item's id has
        // to lead back to its own index.
        EXPECT_EQ(WexoToleranceOrderOfId(item.id), static_cast<int>(i));
        EXPECT_EQ(item.enableKind, ParamKind::Int32);
        EXPECT_EQ(item.valueKind, expected[i].isSigned ? ParamKind::Int16 : ParamKind::UInt16);
        EXPECT_EQ(item.lower, expected[i].isSigned ? -2000 : 0);
        EXPECT_EQ(item.upper, 2000);
        for (int set = 0; set < 2; ++set) {
            const std::string suffix = set == 0 ? "" : "_2";
            // The position is 2 + 52 x set + 4 x item. For set 1 and item 5 that is 2 + 52 + 20 =
            // 74, where UpperEnableE_2 is expected.
            const std::size_t at = Wexo1TargetToleranceIndex(set, i);
            const char* stems[] = {"UpperEnable", "UpperValue", "LowerEnable", "LowerValue"};
            for (std::size_t f = 0; f < 4; ++f) {
                // Within a group the even places are enables, with range 0 to 1, and the odd ones
                // are values, with the item's kind and bounds.
                const Param& p = table.ParamAt(at + f);
                EXPECT_EQ(p.Name(), stems[f] + std::string(item.name) + suffix);
                EXPECT_EQ(p.Kind(), f % 2 == 0 ? item.enableKind : item.valueKind);
                EXPECT_EQ(p.Range().min, f % 2 == 0 ? 0 : item.lower);
                EXPECT_EQ(p.Range().max, f % 2 == 0 ? 1 : item.upper);
            }
        }
    }
    // Callers have to test for -1 before using the result as an index into the item table. The id
    // -26 is a gap between E00 at -25 and EP at -27.
    EXPECT_EQ(WexoToleranceOrderOfId(-26), -1);  // EH is no Wexo item
    EXPECT_EQ(WexoToleranceOrderOfId(-30), -1);  // nor E99o in protocol 1
    // The older layouts keep int8 enables and int16 values.
    EXPECT_EQ(kHalvoToleranceItems[13].enableKind, ParamKind::Int8);
    EXPECT_EQ(kHalvoToleranceItems[13].valueKind, ParamKind::Int16);
    EXPECT_EQ(kNerroToleranceItems[0].valueKind, ParamKind::Int16);
}

// Each one-item class carries the variant, range and value type of its item.
TEST(Wexo1Catalogue, OneItemClassesFollowTheLayout) {
    struct Pair {
        Maker get, set;
    };
// The return type is spelled out so that both lambdas yield a base class pointer. The variant
// number is pasted into the class name, so a number without such a class does not compile.
#define PAIR(V)                                                             \
    Pair{[] { return std::unique_ptr<InstrumentCommand>(new Wexo_1_LMTG_##V); }, \
         [] { return std::unique_ptr<InstrumentCommand>(new Wexo_1_LMTS_##V); }}
    // The pairs have to stand in the order of kWexoToleranceItems, since position i selects the
    // item each pair is compared with.
    const std::vector<Pair> pairs = {PAIR(10), PAIR(11), PAIR(12), PAIR(13), PAIR(14), PAIR(23), PAIR(24),
                                     PAIR(25), PAIR(26), PAIR(28), PAIR(29), PAIR(30), PAIR(38)};
#undef PAIR
    ASSERT_EQ(pairs.size(), kWexoToleranceItemCount);
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        const ToleranceItem& item = kWexoToleranceItems[i];
        SCOPED_TRACE(item.name);
        // The two commands exist only for this loop. They are bound by reference because a
        // unique_ptr cannot be copied out of the list.
        for (const auto& cmd : {pairs[i].get(), pairs[i].set()}) {
            EXPECT_EQ(cmd->GetVariant(), item.variant);
            // The same six names hold for both classes, though the directions differ: LMTG sends
            // the first two and receives the other four, while LMTS sends all six.
            const char* names[] = {"DataType", "ObsIllNo", "UpperEnable", "UpperValue", "LowerEnable", "LowerValue"};
            ASSERT_EQ(cmd->ParamCount(), 6u);
            for (std::size_t f = 0; f < 6; ++f) EXPECT_STREQ(cmd->ParamAt(f).Name(), names[f]);
            EXPECT_EQ(cmd->ParamAt(0).Range().max, 5);
            EXPECT_EQ(cmd->ParamAt(1).Range().max, 1);
            // The value kind is taken from the upper value and the minimum from the lower one, so
            // each of the two value fields is compared with the item once.
            EXPECT_EQ(cmd->ParamAt(3).Kind(), item.valueKind);
            EXPECT_EQ(cmd->ParamAt(5).Range().min, item.lower);
            EXPECT_EQ(cmd->ParamAt(4).Kind(), ParamKind::Int32);
        }
    }
}

}  // namespace wexo1_catalogue
