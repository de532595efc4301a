// The Halvo protocol-1 command set against its class index: every class's
// code, variant, field counts and payload sizes, the documented wire images
// and reply layouts.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Sensor/Halvo/Halvo1Commands.h"
#include "support/CommandCatalogue.h"
#include "support/CatalogueRows.h"

namespace halvo1_catalogue {

using namespace CommandCatalogue;

using IndexRow = CommandCatalogue::Row;

// The numbers in a row are field counts and payload sizes in bytes. ROW gives four: fields sent,
// fields received, request size, reply size. READ gives the reply fields and reply size of a
// command that sends no field, so its request is just the four-byte variant. WRITE gives the
// request fields and request size. Sizes include the variant: Halvo_1_CDPG_0 has 14 two-byte
// fields, 4 + 28 = 32, and Halvo_1_COMS_3 has none, which leaves 4.
std::vector<IndexRow> ClassIndex() {
    // A change to a field's width or to the number of fields has to be repeated here. The largest
    // tables show the sum: Halvo_1_STVG_102 receives 52 groups of enable (1 byte), upper value
    // (2), enable (1), lower value (2), so 52 x 4 = 208 fields and 4 + 52 x 6 = 316 bytes.
    // Halvo_1_STVS_102 puts a two-byte target number in front, giving 209 fields and 318 bytes.
    std::vector<IndexRow> rows = {
        WRITE(Halvo_1_CALB_0, 1, 6),
        READ(Halvo_1_CDPG_0, 14, 32), WRITE(Halvo_1_CDPS_0, 14, 32),
        READ(Halvo_1_CDTG_0, 1, 8), ROW(Halvo_1_CDTG_1, 1, 1, 6, 316), READ(Halvo_1_CDTG_2, 1, 8),
        ROW(Halvo_1_CDTG_3, 1, 1, 6, 12),
        WRITE(Halvo_1_CDTS_0, 1, 8), WRITE(Halvo_1_CDTS_1, 2, 318), WRITE(Halvo_1_CDTS_2, 1, 8),
        WRITE(Halvo_1_CDTS_3, 2, 14),
        READ(Halvo_1_CLSG_1, 1, 6), READ(Halvo_1_CLSG_2, 6, 10), READ(Halvo_1_CLSG_3, 1, 6),
        READ(Halvo_1_CLSG_5, 1, 6), READ(Halvo_1_CLSG_6, 1, 6),
        WRITE(Halvo_1_CLSS_1, 1, 6), WRITE(Halvo_1_CLSS_2, 6, 10), WRITE(Halvo_1_CLSS_3, 1, 6),
        WRITE(Halvo_1_CLSS_5, 1, 6), WRITE(Halvo_1_CLSS_6, 1, 6),
        READ(Halvo_1_COMG_2, 1, 6), READ(Halvo_1_COMG_3, 1, 6),
        WRITE(Halvo_1_COMS_1, 1, 6), WRITE(Halvo_1_COMS_2, 1, 6), WRITE(Halvo_1_COMS_3, 0, 4),
        WRITE(Halvo_1_D1DE_0, 1, 6), WRITE(Halvo_1_D1DE_2, 1, 6),
        WRITE(Halvo_1_DADE_0, 0, 4), WRITE(Halvo_1_DADE_1, 0, 4),
        READ(Halvo_1_DATG_2, 1, 6), ROW(Halvo_1_DATG_3, 1, 1, 5, 34), READ(Halvo_1_DATG_5, 2, 11),
        READ(Halvo_1_DATG_6, 1, 6), READ(Halvo_1_DATG_7, 1, 9),
        WRITE(Halvo_1_DATS_2, 1, 6), WRITE(Halvo_1_DATS_3, 2, 35), WRITE(Halvo_1_DATS_5, 2, 11),
        WRITE(Halvo_1_DATS_6, 1, 6), WRITE(Halvo_1_DATS_7, 1, 9),
        READ(Halvo_1_DEVG_2, 1, 6), READ(Halvo_1_DEVG_4, 1, 6), READ(Halvo_1_DEVG_5, 1, 6),
        READ(Halvo_1_DEVG_10, 1, 6), READ(Halvo_1_DEVG_12, 1, 6),
        WRITE(Halvo_1_DEVS_2, 1, 6), WRITE(Halvo_1_DEVS_3, 6, 10), WRITE(Halvo_1_DEVS_4, 1, 6),
        WRITE(Halvo_1_DEVS_5, 1, 6), WRITE(Halvo_1_DEVS_10, 1, 6), WRITE(Halvo_1_DEVS_12, 1, 6),
        READ(Halvo_1_ETCG_1, 1, 6), WRITE(Halvo_1_ETCS_1, 1, 6),
        READ(Halvo_1_GEOG_1, 4, 12),
        READ(Halvo_1_INIG_0, 5, 52), READ(Halvo_1_INIG_2, 1, 8), READ(Halvo_1_INIG_3, 1, 8),
        READ(Halvo_1_INIG_4, 3, 16), READ(Halvo_1_INIG_8, 1, 20),
        READ(Halvo_1_LMTG_1, 1, 12), READ(Halvo_1_LMTG_2, 1, 16), READ(Halvo_1_LMTG_3, 1, 16),
        WRITE(Halvo_1_LMTS_1, 1, 12), WRITE(Halvo_1_LMTS_2, 1, 16), WRITE(Halvo_1_LMTS_3, 1, 16),
        READ(Halvo_1_MCNG_2, 1, 6), READ(Halvo_1_MCNG_4, 1, 6), READ(Halvo_1_MCNG_5, 1, 6),
        READ(Halvo_1_MCNG_6, 1, 6), READ(Halvo_1_MCNG_15, 1, 6),
        WRITE(Halvo_1_MCNS_4, 1, 6), WRITE(Halvo_1_MCNS_5, 1, 6), WRITE(Halvo_1_MCNS_6, 1, 6),
        WRITE(Halvo_1_MCNS_15, 1, 6),
        WRITE(Halvo_1_MEAS_0, 1, 6),
        ROW(Halvo_1_MSCG_10, 1, 2, 6, 164),
        READ(Halvo_1_MTRG_2, 6, 10), READ(Halvo_1_MTRG_3, 1, 8), READ(Halvo_1_MTRG_4, 4, 20),
        READ(Halvo_1_MTRG_5, 2, 12), READ(Halvo_1_MTRG_6, 2, 12), ROW(Halvo_1_MTRG_7, 1, 2, 6, 12),
        READ(Halvo_1_MTRG_8, 15, 64), READ(Halvo_1_MTRG_9, 6, 10), READ(Halvo_1_MTRG_10, 10, 29),
        WRITE(Halvo_1_MTRS_3, 1, 8), WRITE(Halvo_1_MTRS_4, 4, 20), WRITE(Halvo_1_MTRS_5, 2, 12),
        WRITE(Halvo_1_MTRS_6, 2, 12), WRITE(Halvo_1_MTRS_7, 2, 10), WRITE(Halvo_1_MTRS_8, 15, 64),
        WRITE(Halvo_1_MTRS_10, 10, 29),
        READ(Halvo_1_OCNG_1, 1, 6), READ(Halvo_1_OCNG_2, 1, 6), READ(Halvo_1_OCNG_3, 2, 8),
        READ(Halvo_1_OCNG_4, 2, 8), READ(Halvo_1_OCNG_5, 1, 6), READ(Halvo_1_OCNG_6, 1, 6),
        READ(Halvo_1_OCNG_11, 1, 684),
        WRITE(Halvo_1_OCNS_1, 1, 6), WRITE(Halvo_1_OCNS_2, 1, 6), WRITE(Halvo_1_OCNS_3, 2, 8),
        WRITE(Halvo_1_OCNS_4, 2, 8), WRITE(Halvo_1_OCNS_5, 1, 6), WRITE(Halvo_1_OCNS_6, 1, 6),
        WRITE(Halvo_1_OCNS_11, 1, 684),
        WRITE(Halvo_1_RSTS_0, 0, 4), WRITE(Halvo_1_RSTS_1, 0, 4),
        READ(Halvo_1_STSG_1, 1, 6), READ(Halvo_1_STSG_4, 1, 6), ROW(Halvo_1_STSG_6, 1, 6, 6, 10),
        READ(Halvo_1_STSG_7, 6, 10), READ(Halvo_1_STSG_8, 6, 10), READ(Halvo_1_STSG_9, 6, 10),
        READ(Halvo_1_STVG_1, 2, 8), ROW(Halvo_1_STVG_2, 1, 15, 6, 67), ROW(Halvo_1_STVG_3, 1, 2, 6, 164),
        ROW(Halvo_1_STVG_4, 1, 7, 6, 40), ROW(Halvo_1_STVG_8, 1, 1, 6, 6), READ(Halvo_1_STVG_9, 1, 317),
        ROW(Halvo_1_STVG_101, 1, 3, 6, 36), ROW(Halvo_1_STVG_102, 1, 208, 6, 316),
        WRITE(Halvo_1_STVS_2, 16, 69), WRITE(Halvo_1_STVS_3, 3, 166), WRITE(Halvo_1_STVS_4, 8, 42),
        WRITE(Halvo_1_STVS_8, 2, 8), WRITE(Halvo_1_STVS_101, 4, 38), WRITE(Halvo_1_STVS_102, 209, 318),
        ROW(Halvo_1_SUPG_1, 1, 1, 6, 10), ROW(Halvo_1_SUPG_2, 1, 1, 6, 6), ROW(Halvo_1_SUPG_3, 1, 1, 6, 54),
        WRITE(Halvo_1_SUPS_1, 2, 12), WRITE(Halvo_1_SUPS_2, 2, 8), WRITE(Halvo_1_SUPS_3, 2, 56),
        READ(Halvo_1_UDTG_2, 1, 12), ROW(Halvo_1_UDTG_3, 1, 1, 6, 316),
        WRITE(Halvo_1_UDTS_2, 1, 12), WRITE(Halvo_1_UDTS_3, 2, 318),
        ROW(Halvo_1_UIXG_0, 1, 2, 6, 404), WRITE(Halvo_1_UIXS_0, 3, 406),
        READ(Halvo_1_VALG_1, 2, 8), ROW(Halvo_1_VALG_10, 1, 14, 6, 63), ROW(Halvo_1_VALG_11, 1, 2, 6, 164),
        WRITE(Halvo_1_VALS_10, 15, 65), WRITE(Halvo_1_VALS_11, 3, 166),
        ROW(Halvo_1_cget_9, 2, 2, 8, 324), ROW(Halvo_1_cmes_0, 1, 2, 6, 324), ROW(Halvo_1_dget_11, 1, 1, 6, 484),
        WRITE(Halvo_1_dset_7, 11, 15), ROW(Halvo_1_gget_14, 1, 2, 6, 20), READ(Halvo_1_gmes_0, 4, 20),
        WRITE(Halvo_1_inss_3, 1, 8),
    };
    // Default tolerance items: variants 10..27 and 30..37, "LMTG" 1/4 fields
    // (6 / 10 bytes), "LMTS" 5/0 fields (12 bytes).
#define ITEM(V) rows.push_back(ROW(Halvo_1_LMTG_##V, 1, 4, 6, 10)); rows.push_back(WRITE(Halvo_1_LMTS_##V, 5, 12));
    // The macro pastes the variant into both class names and ends in its own semicolon, so the
    // calls need no separator. Variants 28 and 29 have no item. The 18 + 8 = 26 calls add 52 rows,
    // and 26 is also the item count that ToleranceItemTableMatchesTheVariants expects.
    ITEM(10) ITEM(11) ITEM(12) ITEM(13) ITEM(14) ITEM(15) ITEM(16) ITEM(17) ITEM(18) ITEM(19) ITEM(20)
    ITEM(21) ITEM(22) ITEM(23) ITEM(24) ITEM(25) ITEM(26) ITEM(27)
    ITEM(30) ITEM(31) ITEM(32) ITEM(33) ITEM(34) ITEM(35) ITEM(36) ITEM(37)
#undef ITEM
    return rows;
}

// One list feeds both helpers, so a new command class needs a row in ClassIndex before this test
// can agree with it. The first helper gets the path prefix that selects these classes, the second
// the class-name prefix and a callback that adds one check for this protocol.
TEST(Halvo1Catalogue, EveryClassMatchesTheClassIndex) {
    const auto rows = ClassIndex();
    CommandCatalogue::ExpectIndexIsTheRegistry(rows, {"Sensor/Halvo/Halvo1"});
    CommandCatalogue::CheckRows(rows, "Halvo_1_", {.codeAt = std::string::npos, .field = {}, .row = [&](const CommandCatalogue::Row&, InstrumentCommand& cmd) {
        EXPECT_TRUE(cmd.GetIdBlock()->GetName().empty());
    }});
}

// The first letter sits in the lowest byte. For CALB that is C = 0x43, A = 0x41, L = 0x4C, B =
// 0x42, read from the low end of 0x424C4143. Case matters: cget uses the lower-case codes 0x63,
// 0x67, 0x65 and 0x74. The variant is not part of the code, so LMTG_10 yields just the letters
// LMTG.
TEST(Halvo1Catalogue, CodesAreHeldLowestLetterFirst) {
    EXPECT_EQ(Halvo_1_CALB_0().GetCode(), 0x424C4143u);
    EXPECT_EQ(Halvo_1_cget_9().GetCode(), 0x74656763u);
    EXPECT_EQ(Halvo_1_LMTG_10().GetCode(), 0x47544D4Cu);
    EXPECT_EQ(Halvo_1_LMTS_37().GetCode(), 0x53544D4Cu);
}

// A case pairs a command, prepared by a small lambda, with the complete payload it must produce.
// The empty lambdas show what a new command sends: its variant followed by zeros, even where zero
// lies outside the setter's range, as for the target number in STVS_102.
TEST(Halvo1Catalogue, RequestPayloadsMatchTheDocumentedBytes) {
    // Multi-byte integers go out lowest byte first, starting with the four-byte variant. Row 319
    // of dget_11 is 0x013F and appears as 3F 01 after 0B 00 00 00. Fields follow one another
    // without padding, so in DATS_3 the one-byte group number 5 is followed directly by the name
    // bytes 41 42 and 28 zeros, 35 bytes in total.
    const std::vector<WireCase> cases = {
        {"COMS_3", Built<Halvo_1_COMS_3>([](auto&) {}), Hex({3, 0, 0, 0})},
        {"COMS_1 on", Built<Halvo_1_COMS_1>([](auto& c) { c.RemoteMode->value = 1; }), Hex({1, 0, 0, 0, 1, 0})},
        {"COMS_1 off", Built<Halvo_1_COMS_1>([](auto&) {}), Hex({1, 0, 0, 0, 0, 0})},
        {"CALB_0 new", Built<Halvo_1_CALB_0>([](auto&) {}), Zeros(6)},
        {"CALB_0 white", Built<Halvo_1_CALB_0>([](auto& c) { c.CalibrationType->value = 1; }), Hex({0, 0, 0, 0, 1, 0})},
        {"CALB_0 gloss", Built<Halvo_1_CALB_0>([](auto& c) { c.CalibrationType->value = 3; }), Hex({0, 0, 0, 0, 3, 0})},
        {"MEAS_0 start", Built<Halvo_1_MEAS_0>([](auto& c) { c.MeasControl->value = 1; }), Hex({0, 0, 0, 0, 1, 0})},
        {"MSCG_10 new", Built<Halvo_1_MSCG_10>([](auto&) {}), Hex({0x0A, 0, 0, 0, 0, 0})},
        {"cget_9 area 1", Built<Halvo_1_cget_9>([](auto& c) { c.MeasCondArea->value = 1; }), Hex({9, 0, 0, 0, 1, 0, 0, 0})},
        {"dget_11 row 319", Built<Halvo_1_dget_11>([](auto& c) { c.row->value = 319; }), Hex({0x0B, 0, 0, 0, 0x3F, 0x01})},
        {"CDTG_0", Built<Halvo_1_CDTG_0>([](auto&) {}), Hex({0, 0, 0, 0})},
        {"CDTS_1 new", Built<Halvo_1_CDTS_1>([](auto&) {}), Cat(Hex({1, 0, 0, 0}), Zeros(314))},
        {"CLSS_2 new", Built<Halvo_1_CLSS_2>([](auto&) {}), Cat(Hex({2, 0, 0, 0}), Zeros(6))},
        {"DEVS_3 new", Built<Halvo_1_DEVS_3>([](auto&) {}), Cat(Hex({3, 0, 0, 0}), Zeros(6))},
        {"DEVS_3 2019-11-01 15:00:00", Built<Halvo_1_DEVS_3>([](auto& c) {
             // The year travels as one byte counted from 2000, so 2019 becomes 19 = 0x13. All six
             // date fields are single bytes, which makes the payload 4 + 6 = 10 bytes.
             c.Year->value = 19; c.SetParam1_1To12(11); c.SetParam2_1To31(1); c.SetParam3_0To23(15);
             c.SetParam4_0To59(0); c.SetParam5_0To59(0); }),
         Hex({3, 0, 0, 0, 0x13, 0x0B, 0x01, 0x0F, 0, 0})},
        {"ETCS_1 language 9", Built<Halvo_1_ETCS_1>([](auto& c) { c.SetParam0_0To10(9); }), Hex({1, 0, 0, 0, 9, 0})},
        {"dset_7 power", Built<Halvo_1_dset_7>([](auto& c) { c.keyEventPower->value = 1; }),
         Hex({7, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1})},
        {"dset_7 ST", Built<Halvo_1_dset_7>([](auto& c) { c.keyEventST->value = 1; }),
         Hex({7, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0})},
        {"inss_3 999", Built<Halvo_1_inss_3>([](auto& c) { c.SetParam0_0To999(999); }), Hex({3, 0, 0, 0, 0xE7, 0x03, 0, 0})},
        {"RSTS_0", Built<Halvo_1_RSTS_0>([](auto&) {}), Hex({0, 0, 0, 0})},
        {"RSTS_1", Built<Halvo_1_RSTS_1>([](auto&) {}), Hex({1, 0, 0, 0})},
        {"MTRG_7 function 48", Built<Halvo_1_MTRG_7>([](auto& c) { c.SetParam0_0To32767(48); }), Hex({7, 0, 0, 0, 0x30, 0})},
        {"MTRS_7 70 x5", Built<Halvo_1_MTRS_7>([](auto& c) { c.SetParam0_0To32767(70); c.SetParam1_0To2147483647(5); }),
         Hex({7, 0, 0, 0, 0x46, 0, 5, 0, 0, 0})},
        {"MTRS_6 100/7", Built<Halvo_1_MTRS_6>([](auto& c) { c.SetParam0_0To2147483647(100); c.SetParam1_0To2147483647(7); }),
         Hex({6, 0, 0, 0, 0x64, 0, 0, 0, 7, 0, 0, 0})},
        {"MCNS_5 new", Built<Halvo_1_MCNS_5>([](auto&) {}), Hex({5, 0, 0, 0, 0, 0})},
        {"MCNS_5 10", Built<Halvo_1_MCNS_5>([](auto& c) { c.SetParam0_1To10(10); }), Hex({5, 0, 0, 0, 0x0A, 0})},
        {"DADE_1", Built<Halvo_1_DADE_1>([](auto&) {}), Hex({1, 0, 0, 0})},
        {"DATS_3 group 5 AB", Built<Halvo_1_DATS_3>([](auto& c) { c.SetParam0_1To50(5); c.GroupName->SetText("AB"); }),
         Cat(Hex({3, 0, 0, 0, 5, 0x41, 0x42}), Zeros(28))},
        {"SUPS_1 memo 3", Built<Halvo_1_SUPS_1>([](auto& c) { c.SetParam0_1To20(3); c.SupportNoteDate->SetText("240131"); }),
         Hex({1, 0, 0, 0, 3, 0, 0x32, 0x34, 0x30, 0x31, 0x33, 0x31})},
        {"STVS_2 new", Built<Halvo_1_STVS_2>([](auto&) {}), Cat(Hex({2, 0, 0, 0}), Zeros(65))},
        {"STVG_2 new", Built<Halvo_1_STVG_2>([](auto&) {}), Hex({2, 0, 0, 0, 0, 0})},
        {"STVG_9", Built<Halvo_1_STVG_9>([](auto&) {}), Hex({9, 0, 0, 0})},
        {"STVS_8 2500/100", Built<Halvo_1_STVS_8>([](auto& c) { c.SetParam0_1To2500(2500); c.SetParam1_0To100(100); }),
         Hex({8, 0, 0, 0, 0xC4, 0x09, 0x64, 0})},
        {"LMTG_23 new", Built<Halvo_1_LMTG_23>([](auto&) {}), Hex({0x17, 0, 0, 0, 0, 0})},
        {"LMTS_37 set 1 250/-250", Built<Halvo_1_LMTS_37>([](auto& c) {
             // ObsIllNo takes two bytes while the enables take one, so the values start at odd
             // offsets: 250 = 0x00FA occupies bytes 7 and 8. The lower value is two's complement,
             // -250 = 0xFF06, sent as 06 FF.
             c.ObsIllNo->value = 1; c.UpperEnable->value = 1; c.UpperValue->value = 250;
             c.LowerEnable->value = 1; c.LowerValue->value = -250; }),
         Hex({0x25, 0, 0, 0, 1, 0, 1, 0xFA, 0, 1, 0x06, 0xFF})},
        {"STVG_102 target 1", Built<Halvo_1_STVG_102>([](auto& c) { c.SetParam0_1To2500(1); }), Hex({0x66, 0, 0, 0, 1, 0})},
        {"STVG_102 target 2500", Built<Halvo_1_STVG_102>([](auto& c) { c.SetParam0_1To2500(2500); }),
         Hex({0x66, 0, 0, 0, 0xC4, 0x09})},
        {"STVS_102 new", Built<Halvo_1_STVS_102>([](auto&) {}), Cat(Hex({0x66, 0, 0, 0}), Zeros(314))},
        {"STVS_102 UpperValueL -2000, LowerValueBISO_2 2000", Built<Halvo_1_STVS_102>([](auto& c) {
             // The number in a setter name is the zero-based field index, and M in the range
             // stands for minus. Index 2 is UpperValueL and index 208 the last of 209 fields. The
             // expected bytes are 4 variant, 2 target number, 1 enable, 30 F8 for -2000 (0xF830),
             // 307 zeros, then D0 07 for 2000: 318 in all.
             c.SetParam2_M2000To2000(-2000); c.SetParam208_M2000To2000(2000); }),
         Cat(Cat(Hex({0x66, 0, 0, 0, 0, 0, 0, 0x30, 0xF8}), Zeros(307)), Hex({0xD0, 0x07}))},
    };
    CheckWireCases(cases);
}

// Reply parsing: the documented replies fill the documented fields.
TEST(Halvo1Catalogue, DocumentedRepliesFillTheirFields) {
    {
        // The nine single-byte fields take bytes 4 to 12 and the 16 zeros stand for the id at the
        // end, so the reply is 4 + 9 + 16 = 29 bytes. Leaving out the padding would make it
        // shorter than the size in ClassIndex.
        auto c = Parsed<Halvo_1_MTRG_10>(Cat(Hex({0x0A, 0, 0, 0, 0x13, 0x0B, 0x01, 0x0F, 0, 0, 1, 2, 0}), Zeros(16)));
        EXPECT_EQ(c.Year->value, 19); EXPECT_EQ(c.Month->value, 11); EXPECT_EQ(c.Date->value, 1);
        EXPECT_EQ(c.Hour->value, 15); EXPECT_EQ(c.Minute->value, 0); EXPECT_EQ(c.Second->value, 0);
        EXPECT_EQ(c.Repeatability->value, 1); EXPECT_EQ(c.Reproducibility->value, 2); EXPECT_EQ(c.LightSource->value, 0);
    }
    {
        // Both observer fields are two bytes wide, so the 1 in byte 4 belongs to the first field
        // and bytes 6 and 7 form the second.
        auto c = Parsed<Halvo_1_OCNG_3>(Hex({3, 0, 0, 0, 1, 0, 0, 0}));
        EXPECT_EQ(c.DispCondObs1->value, 1); EXPECT_EQ(c.DispCondObs2->value, 0);
    }
    {
        // FilterAttr is a two-byte number (02 00), whereas the five group numbers are single
        // bytes. A parser that read the groups as two-byte values would run past the 11 bytes.
        auto c = Parsed<Halvo_1_DATG_5>(Hex({5, 0, 0, 0, 2, 0, 3, 7, 0, 0, 0}));
        EXPECT_EQ(c.FilterAttr->value, 2);
        EXPECT_EQ(c.GroupNo->values, (std::vector<std::uint8_t>{3, 7, 0, 0, 0}));
    }
    {
        // The reply starts with UpperEnable straight after the variant; the observer/illuminant
        // number that LMTS sends first is absent. The values are signed: 64 00 is 100 and 9C FF,
        // 0xFF9C, is -100.
        auto c = Parsed<Halvo_1_LMTG_10>(Hex({0x0A, 0, 0, 0, 1, 0x64, 0, 1, 0x9C, 0xFF}));
        EXPECT_EQ(c.UpperEnable->value, 1); EXPECT_EQ(c.UpperValue->value, 100);
        EXPECT_EQ(c.LowerEnable->value, 1); EXPECT_EQ(c.LowerValue->value, -100);
    }
    {
        auto c = Parsed<Halvo_1_STSG_7>(Hex({7, 0, 0, 0, 24, 3, 15, 9, 30, 0}));
        EXPECT_EQ(c.Year->value, 24); EXPECT_EQ(c.Month->value, 3); EXPECT_EQ(c.Date->value, 15);
        EXPECT_EQ(c.Hour->value, 9); EXPECT_EQ(c.Minute->value, 30); EXPECT_EQ(c.Second->value, 0);
    }
    {
        // Ref from payload bytes 4..159, Gloss from 160..163.
        Bytes p = Hex({0x0A, 0, 0, 0});
        // The floats are copied in the host's own byte order, so the expected values hold on a
        // little-endian host with four-byte IEEE floats. Element i holds i + 0.5, which differs
        // for all 39 and exposes a shifted offset.
        for (int i = 0; i < 39; ++i) { float v = static_cast<float>(i) + 0.5f; Bytes b(4); std::memcpy(b.data(), &v, 4); p = Cat(p, b); }
        float g = 88.25f; Bytes gb(4); std::memcpy(gb.data(), &g, 4); p = Cat(p, gb);
        // 4 + 39 x 4 + 4 = 164. Checking the size first keeps an error in building the bytes from
        // looking like a parser error.
        ASSERT_EQ(p.size(), 164u);
        auto c = Parsed<Halvo_1_MSCG_10>(p);
        EXPECT_FLOAT_EQ(c.Ref->values[0], 0.5f); EXPECT_FLOAT_EQ(c.Ref->values[38], 38.5f);
        EXPECT_FLOAT_EQ(c.Gloss->value, 88.25f);
    }
    {
        // countSmp from bytes 4..163, countRef from 164..323.
        Bytes p(324, 0); p[0] = 0;
        // Only the first and last byte of the two arrays are marked. Each array has 40 four-byte
        // counts, so byte 163 is the top byte of countSmp element 39 and reads as 0x22000000,
        // while byte 164 is the low byte of countRef element 0. An array one element too long or
        // short would move these marks.
        p[4] = 0x11; p[163] = 0x22; p[164] = 0x33; p[323] = 0x44;
        auto c = Parsed<Halvo_1_cmes_0>(p);
        EXPECT_EQ(c.countSmp->values[0], 0x11u); EXPECT_EQ(c.countSmp->values[39], 0x22000000u);
        EXPECT_EQ(c.countRef->values[0], 0x33u); EXPECT_EQ(c.countRef->values[39], 0x44000000u);
    }
    {
        // A 32-character product name fills its field with no zero byte.
        Bytes p = Hex({0, 0, 0, 0, 0x39, 0x30, 0, 0});
        // 26 letters and 6 digits make exactly 32 characters. The numbers after the name are four
        // bytes each, so 48 03 00 00 is 0x348 = 840, and the total is 4 + 4 + 32 + 12 = 52 bytes.
        const std::string name = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
        p.insert(p.end(), name.begin(), name.end());
        p = Cat(p, Hex({0x48, 3, 0, 0, 0, 4, 0, 0, 0xE8, 3, 0, 0}));
        ASSERT_EQ(p.size(), 52u);
        auto c = Parsed<Halvo_1_INIG_0>(p);
        EXPECT_EQ(c.SerialNo->value, 12345);
        // The string is built from the byte range and not from a pointer, because a C string read
        // would run on past the 32 bytes looking for a zero.
        EXPECT_EQ(std::string(c.ProductName->bytes.begin(), c.ProductName->bytes.end()), name);
        EXPECT_EQ(c.ReceiveBufUpper->value, 840); EXPECT_EQ(c.PacketBufUpper->value, 1024);
        EXPECT_EQ(c.ResponseTime->value, 1000);
    }
    {
        // Tolerance table reply: byte 5 (from 1) UpperEnableL, 6-7
        // UpperValueL, the last two LowerValueBISO_2.
        Bytes p(316, 0); p[0] = 0x66;
        // Offsets here count from 0, so the first enable is at 4 and the first value at 5 and 6.
        // The last value is at 314 and 315, which only works if all 208 fields before it keep
        // their widths.
        p[4] = 1; p[5] = 0x30; p[6] = 0xF8; p[314] = 0xD0; p[315] = 0x07;
        auto c = Parsed<Halvo_1_STVG_102>(p);
        EXPECT_EQ(c.UpperEnableL->value, 1); EXPECT_EQ(c.UpperValueL->value, -2000);
        EXPECT_EQ(c.LowerValueBISO_2->value, 2000);
        EXPECT_EQ(c.TargetNo->value, 0) << "the reply does not carry the target number";
    }
}

// Commands without reply fields accept both forms of acknowledgement: no payload, or just their
// own four-byte variant. The same code and an OK00 status are passed throughout, so the payload
// alone decides the result.
TEST(Halvo1Catalogue, EmptyAndVariantOnlyRepliesFillNothing) {
    for (const Bytes& p : {Bytes{}, Hex({3, 0, 0, 0})}) {
        Halvo_1_COMS_3 c;
        EXPECT_TRUE(c.parse(c.GetCode(), InstrumentStatus{{'O', 'K', '0', '0'}, 0}, p));
    }
    Halvo_1_DADE_1 d;
    EXPECT_TRUE(d.parse(d.GetCode(), InstrumentStatus{{'O', 'K', '0', '0'}, 0}, Hex({1, 0, 0, 0})));
    // A reply of another variant is not this command's.
    Halvo_1_RSTS_1 r;
    // The code is the command's own and the status is OK00, but the payload starts with variant 0
    // where RSTS_1 expects 1.
    EXPECT_FALSE(r.parse(r.GetCode(), InstrumentStatus{{'O', 'K', '0', '0'}, 0}, Hex({0, 0, 0, 0})));
}

TEST(Halvo1Catalogue, ShortToleranceReplyFillsWholeFieldsOnly) {
    // Variant, UpperEnableL, UpperValueL, then one byte of LowerEnableL's
    // successor missing: the first three fields fill, the rest stay zero.
    Bytes p = Hex({0x66, 0, 0, 0, 1, 0x10, 0x00, 1});
    // The eight bytes are used up by the variant (4), enable 1, value 10 00 = 16 and enable 1. The
    // two-byte LowerValueL would need bytes 8 and 9, so it keeps its zero, and the fields before
    // it keep what was read.
    auto c = Parsed<Halvo_1_STVG_102>(p, false);
    EXPECT_EQ(c.UpperEnableL->value, 1);
    EXPECT_EQ(c.UpperValueL->value, 16);
    EXPECT_EQ(c.LowerEnableL->value, 1);
    EXPECT_EQ(c.LowerValueL->value, 0);
}

// Positions count from 1 and follow a fixed pattern: 2 + 104 x set + 4 x item + part, with sets 0
// and 1, items 0 to 25 and parts upper enable, upper value, lower enable, lower value.
// UpperValueE_2 is set 1, item 13, part 1: 2 + 104 + 52 + 1 = 159.
TEST(Halvo1Catalogue, ToleranceTableNamesFollowTheLayout) {
    const Halvo_1_STVS_102 c;
    struct { std::size_t position; const char* name; } const cases[] = {
        {1, "TargetNo"}, {2, "UpperEnableL"}, {3, "UpperValueL"}, {105, "LowerValueBISO"},
        {106, "UpperEnableL_2"}, {147, "UpperValueZ_2"}, {158, "UpperEnableE_2"}, {159, "UpperValueE_2"},
        {161, "LowerValueE_2"}, {177, "LowerValueEH_2"}, {181, "LowerValueMI_2"}, {209, "LowerValueBISO_2"},
    };
    for (const auto& k : cases) EXPECT_STREQ(c.ParamAt(k.position - 1).Name(), k.name) << k.position;
    // The positional accessor reaches the same fields as the names.
    EXPECT_EQ(&c.Item(1, 13).upperValue, c.UpperValueE_2.get());
    // Addresses are compared, not values, so Item must return the very objects the named members
    // own. A copy would let the two ways of access drift apart.
    EXPECT_EQ(&c.Item(0, 25).lowerValue, c.LowerValueBISO.get());
    EXPECT_EQ(&c.Item(1, 18).upperEnable, c.UpperEnableMI_2.get());
}

TEST(Halvo1Catalogue, ToleranceItemTableMatchesTheVariants) {
    // Ids are negative and do not follow the variants: -13 belongs to variant 22, -22 to 23 and
    // -21 to 30. That is why the order comes from a lookup and not from arithmetic on the id. The
    // lower limit is either 0 or -2000, depending on the item.
    struct { std::int32_t id; std::int32_t variant; const char* item; std::int32_t lower; } const cases[] = {
        {-1, 10, "L", -2000}, {-13, 22, "SY", -2000}, {-22, 23, "E", 0}, {-26, 27, "EH", 0},
        {-21, 30, "MI", 0}, {-20, 31, "GU", -2000}, {-14, 32, "WIE", -2000}, {-19, 37, "BISO", -2000},
    };
    ASSERT_EQ(kHalvoToleranceItemCount, 26u);
    for (const auto& k : cases) {
        const int order = HalvoToleranceOrderOfId(k.id);
        // An unknown id yields -1, which would turn into a huge index in the cast below, so the
        // test has to stop here.
        ASSERT_GE(order, 0) << k.id;
        const auto& item = kHalvoToleranceItems[static_cast<std::size_t>(order)];
        EXPECT_EQ(item.variant, k.variant) << k.id;
        EXPECT_STREQ(item.name, k.item);
        EXPECT_EQ(item.lower, k.lower);
        EXPECT_EQ(item.upper, 2000);
    }
    // The 26 valid ids run from -1 to -26, so 0 and -27 are the nearest values outside.
    for (std::int32_t bad : {0, -27, -100, 1}) EXPECT_EQ(HalvoToleranceOrderOfId(bad), -1) << bad;
    // Each one-item command carries the plain stems, bounded as its item.
    const Halvo_1_LMTG_23 e;
    // Request fields come before reply fields in ParamAt. For LMTG, index 0 is the request field,
    // 1 UpperEnable and 2 UpperValue; for LMTS, with five request fields, index 4 is LowerValue.
    EXPECT_STREQ(e.ParamAt(2).Name(), "UpperValue");
    EXPECT_EQ(e.ParamAt(2).Range().min, 0);
    const Halvo_1_LMTS_10 l;
    EXPECT_EQ(l.ParamAt(4).Range().min, -2000);
}

// The block shares ownership of the fields with the command. After the inner scope the command is
// gone and the block alone keeps DataCount alive; the weak pointer observes this without extending
// the lifetime. Once the block is released the field must expire, which shows that nothing else,
// such as a reference cycle, still holds it.
TEST(Halvo1Catalogue, CopiedBlockKeepsFieldsAlive) {
    std::shared_ptr<IdBlock> block;
    std::weak_ptr<Param> field;
    {
        Halvo_1_GEOG_1 c;
        c.DataCount->value = 39;
        block = c.GetIdBlock();
        field = c.DataCount;
    }
    ASSERT_FALSE(field.expired());
    EXPECT_EQ(block->RecvParams().size(), 4u);
    EXPECT_STREQ(block->RecvParams()[3]->Name(), "DataCount");
    block.reset();
    EXPECT_TRUE(field.expired());
}

}  // namespace halvo1_catalogue
