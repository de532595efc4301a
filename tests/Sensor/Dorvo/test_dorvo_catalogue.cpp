// The Dorvo command classes of protocols 1 to 3 against their class index
// (code, variant, field counts, payload sizes, secret marks, fresh commands
// all zeros); each class against its twin of another family (the same
// layout, the Dorvo bounds where they differ); the field names that differ
// from the twins'; the documented request images and replies.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "Sensor/Dorvo/DorvoCommands.h"
#include "Sensor/Halvo/Halvo1Commands.h"
#include "Sensor/Halvo/Halvo4Commands.h"
#include "Sensor/Jekra/JekraCommands.h"
#include "Sensor/Lodrix/Lodrix3Traceability.h"
#include "support/CommandCatalogue.h"
#include "support/CatalogueRows.h"

namespace {

using namespace CommandCatalogue;

// The expected shape of the Dorvo commands. In the five-value form the numbers are fields sent,
// fields received, request bytes and reply bytes. The short forms cover commands with fields in
// one direction, the other direction being the bare 4 bytes, as the SECRET rows spell out: BLTS_0
// sends one field in 12 bytes and gets 4 back.
std::vector<Row> ClassIndex() {
    // Sizes include the 4 leading bytes. CDPS_0 is 4 + 14 * 2 = 32. VALS_100 is 4, a 2-byte sample
    // number and two spectra of 31 floats, 4 + 2 + 248 = 254, while the reply to VALG_100 leaves
    // the number out and is 252. A changed field width has to be carried into its row.
    return {
        // protocol 1: custom indices, counters, display conditions, status
        READ(Dorvo_1_CDPG_0, 14, 32), WRITE(Dorvo_1_CDPS_0, 14, 32),
        ROW(Dorvo_1_MTRG_7, 1, 2, 6, 12), WRITE(Dorvo_1_MTRS_7, 2, 10),
        WRITE(Dorvo_1_OCNS_3, 2, 8), READ(Dorvo_1_OCNG_4, 2, 8), WRITE(Dorvo_1_OCNS_4, 2, 8),
        READ(Dorvo_1_OCNG_5, 1, 6), WRITE(Dorvo_1_OCNS_5, 1, 6), READ(Dorvo_1_OCNG_6, 1, 6),
        WRITE(Dorvo_1_OCNS_6, 1, 6), READ(Dorvo_1_STSG_4, 1, 6),
        // protocol 1: samples and tolerance tables
        ROW(Dorvo_1_VALG_10, 1, 16, 6, 65), WRITE(Dorvo_1_VALS_10, 17, 67),
        ROW(Dorvo_1_VALG_100, 1, 2, 6, 252), WRITE(Dorvo_1_VALS_100, 3, 254),
        ROW(Dorvo_1_LMTG_102, 1, 140, 6, 214), WRITE(Dorvo_1_LMTS_102, 141, 216),
        ROW(Dorvo_1_STVG_102, 2, 140, 8, 214), WRITE(Dorvo_1_STVS_102, 142, 218),
        // protocol 2: traceability, selected items, counters, automatic target
        READ(Dorvo_2_CDTG_10, 1, 5), WRITE(Dorvo_2_CDTS_10, 1, 5),
        ROW(Dorvo_2_CDTG_13, 1, 7, 5, 26), WRITE(Dorvo_2_CDTS_13, 8, 27),
        WRITE(Dorvo_2_CDTS_14, 1, 5), WRITE(Dorvo_2_CDTS_15, 1, 5),
        READ(Dorvo_2_LMTG_106, 1, 32), WRITE(Dorvo_2_LMTS_106, 1, 32), READ(Dorvo_2_MSCG_15, 5, 9),
        ROW(Dorvo_2_MTRG_7, 1, 2, 6, 12), WRITE(Dorvo_2_MTRS_7, 2, 10),
        READ(Dorvo_2_OCNG_14, 1, 6), READ(Dorvo_2_OCNG_15, 1, 8),
        WRITE(Dorvo_2_OCNS_14, 1, 6), WRITE(Dorvo_2_OCNS_15, 1, 8),
        // protocol 2: records and user index names
        ROW(Dorvo_2_STVG_8, 1, 1, 6, 6), WRITE(Dorvo_2_STVS_8, 2, 8), WRITE(Dorvo_2_STVS_2, 18, 71),
        ROW(Dorvo_2_STVG_80, 1, 23, 6, 75), WRITE(Dorvo_2_STVS_80, 24, 77),
        ROW(Dorvo_2_STVG_106, 1, 1, 6, 32), WRITE(Dorvo_2_STVS_106, 2, 34),
        ROW(Dorvo_2_UIXG_1, 1, 2, 6, 24), WRITE(Dorvo_2_UIXS_1, 3, 26),
        WRITE(Dorvo_2_VALS_10, 17, 67), ROW(Dorvo_2_VALG_15, 1, 22, 6, 71), WRITE(Dorvo_2_VALS_15, 23, 73),
        ROW(Dorvo_2_VALG_100, 1, 2, 6, 252), WRITE(Dorvo_2_VALS_100, 3, 254),
        // protocol 3: remote and power, Bluetooth (the PINs secret)
        WRITE(Dorvo_3_COMS_1, 1, 6), WRITE(Dorvo_3_COMS_5, 1, 6),
        READ(Dorvo_3_DEVG_23, 1, 6), WRITE(Dorvo_3_DEVS_23, 1, 6), WRITE(Dorvo_3_DEVS_25, 0, 4),
        SECRET(Dorvo_3_BLTG_0, 0, 1, 4, 12), SECRET(Dorvo_3_BLTS_0, 1, 0, 12, 4),
        READ(Dorvo_3_BLTG_1, 1, 16), WRITE(Dorvo_3_BLTS_1, 1, 16),
        SECRET(Dorvo_3_BLTG_2, 0, 1, 4, 12), SECRET(Dorvo_3_BLTS_2, 1, 0, 12, 4),
        READ(Dorvo_3_BLTG_3, 1, 16), WRITE(Dorvo_3_BLTS_3, 1, 16),
        SECRET(Dorvo_3_BLTG_4, 0, 1, 4, 12), SECRET(Dorvo_3_BLTS_4, 1, 0, 12, 4),
        // protocol 3: wireless LAN settings (pass keys secret; the SSID alone is not)
        READ(Dorvo_3_LANG_0, 1, 5), WRITE(Dorvo_3_LANS_0, 1, 5),
        READ(Dorvo_3_LANG_1, 1, 8), WRITE(Dorvo_3_LANS_1, 1, 8),
        SECRET(Dorvo_3_LANG_2, 0, 4, 4, 84), SECRET(Dorvo_3_LANS_2, 4, 0, 84, 4),
        READ(Dorvo_3_LANG_3, 5, 43), WRITE(Dorvo_3_LANS_3, 5, 43),
        SECRET(Dorvo_3_LANG_4, 1, 7, 5, 125), SECRET(Dorvo_3_LANS_4, 8, 0, 126, 4),
        READ(Dorvo_3_LANG_5, 3, 7), WRITE(Dorvo_3_LANS_5, 3, 7),
        READ(Dorvo_3_LANG_6, 3, 10), READ(Dorvo_3_LANG_7, 1, 5), WRITE(Dorvo_3_LANS_7, 1, 5),
        // protocol 3: wireless LAN diagnostics
        WRITE(Dorvo_3_dset_18, 1, 6), WRITE(Dorvo_3_lans_0, 1, 1028), ROW(Dorvo_3_lang_0, 1, 1, 6, 1028),
        WRITE(Dorvo_3_lans_2, 1, 6), READ(Dorvo_3_lang_2, 1, 6), READ(Dorvo_3_lang_4, 1, 5),
        ROW(Dorvo_3_lang_5, 1, 6, 5, 26),
    };
}

// Two directions are covered: the rows are held against the registry for the Dorvo directory, then
// the commands are checked against the numbers in their rows. A new command class therefore needs
// a row as well.
TEST(DorvoCatalogue, EveryClassMatchesTheClassIndex) {
    const auto rows = ClassIndex();
    ExpectIndexIsTheRegistry(rows, {"Sensor/Dorvo/"});
    Extra extra;
    // "Dorvo_" takes characters 0 to 5, the protocol digit 6 and the underscore 7, so in
    // Dorvo_1_CDPG_0 the code starts at 8. This holds while the protocol version has one digit.
    extra.codeAt = 8;  // "Dorvo_<version>_"
    CheckRows(rows, "Dorvo_", extra);
}

// A Dorvo class and its twin of another family: the same layout, with the
// Dorvo bounds named where they differ.
struct Twin {
    const char* label;
    // The order matters when adding a row: the reference class comes first and the Dorvo class
    // second, and both have the same type, so the compiler does not notice a swap.
    Maker other, dorvo;
    // Fields whose Dorvo range departs from the twin's, by name. An empty list claims that the
    // ranges are the same throughout.
    std::vector<RangeOverride> overrides;
};

// Builds one override for each of Custom1 to Custom14, with the same limits. The get and the set
// command both use it with -17 and 21.
std::vector<RangeOverride> CustomCodesBounded(double lo, double hi) {
    // The names are built once and kept in a static, so the character pointers handed out below
    // stay valid after the function returns. With a local vector, an override that holds the
    // pointer would be left dangling.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (int i = 1; i <= 14; ++i) n.push_back("Custom" + std::to_string(i));
        return n;
    }();
    std::vector<RangeOverride> out;
    // n must stay a reference. A copy would be destroyed at the end of each round, and c_str()
    // would then point into a string that no longer exists.
    for (const auto& n : names) out.push_back({n.c_str(), lo, hi});
    return out;
}

TEST(DorvoCatalogue, EachClassHasTheLayoutOfItsTwin) {
    // Limits shared by several rows are named once. They belong to the Dorvo side: sample numbers
    // end at 1700 and target numbers at 1000, whatever the twin allows.
    const RangeOverride samples{"SampleNo", 1, 1700};
    const RangeOverride targets{"TargetNo", 1, 1000};
    const RangeOverride input{"InputAttr", 0, 2};
    const RangeOverride uv{"MeasCondUV", 0, 2};
    // The twin is not from the same family throughout, and its protocol number may differ from the
    // Dorvo one. The rows marked v2 for VALS_10, VALG_100 and VALS_100 compare protocol 2 with
    // Dorvo protocol 1, so they need no overrides: the sample limit was already settled by the v1
    // rows.
    const std::vector<Twin> twins = {
        // protocol 1
        {"CDPG_0", Make<Jekra_3_CDPG_0>(), Make<Dorvo_1_CDPG_0>(), CustomCodesBounded(-17, 21)},
        {"CDPS_0", Make<Jekra_3_CDPS_0>(), Make<Dorvo_1_CDPS_0>(), CustomCodesBounded(-17, 21)},
        {"MTRG_7 v1", Make<Jekra_1_MTRG_7>(), Make<Dorvo_1_MTRG_7>(), {}},
        {"MTRS_7 v1", Make<Jekra_1_MTRS_7>(), Make<Dorvo_1_MTRS_7>(), {}},
        {"OCNS_3", Make<Halvo_1_OCNS_3>(), Make<Dorvo_1_OCNS_3>(), {}},
        {"OCNG_4", Make<Halvo_1_OCNG_4>(), Make<Dorvo_1_OCNG_4>(), {{"DispCondIll1", 0, 12}, {"DispCondIll2", 0, 13}}},
        {"OCNS_4", Make<Halvo_1_OCNS_4>(), Make<Dorvo_1_OCNS_4>(), {{"DispCondIll1", 0, 12}, {"DispCondIll2", 0, 13}}},
        {"OCNG_5", Make<Halvo_1_OCNG_5>(), Make<Dorvo_1_OCNG_5>(), {{"DispCondColorSpace", 0, 4}}},
        {"OCNS_5", Make<Halvo_1_OCNS_5>(), Make<Dorvo_1_OCNS_5>(), {{"DispCondColorSpace", 0, 4}}},
        {"OCNG_6", Make<Halvo_1_OCNG_6>(), Make<Dorvo_1_OCNG_6>(), {{"DispCondEquation", 0, 3}}},
        {"OCNS_6", Make<Halvo_1_OCNS_6>(), Make<Dorvo_1_OCNS_6>(), {{"DispCondEquation", 0, 3}}},
        {"STSG_4", Make<Halvo_1_STSG_4>(), Make<Dorvo_1_STSG_4>(), {}},
        {"VALG_10", Make<Jekra_1_VALG_10>(), Make<Dorvo_1_VALG_10>(), {samples, uv}},
        {"VALS_10 v1", Make<Jekra_2_VALS_10>(), Make<Dorvo_1_VALS_10>(), {samples}},
        {"VALG_100 v1", Make<Jekra_1_VALG_100>(), Make<Dorvo_1_VALG_100>(), {samples}},
        {"VALS_100 v1", Make<Jekra_1_VALS_100>(), Make<Dorvo_1_VALS_100>(), {samples}},
        // protocol 2
        {"CDTG_10", Make<Jekra_3_CDTG_10>(), Make<Dorvo_2_CDTG_10>(), {}},
        {"CDTS_10", Make<Jekra_3_CDTS_10>(), Make<Dorvo_2_CDTS_10>(), {}},
        {"CDTG_13", Make<Jekra_3_CDTG_13>(), Make<Dorvo_2_CDTG_13>(), {}},
        {"CDTS_13", Make<Jekra_3_CDTS_13>(), Make<Dorvo_2_CDTS_13>(), {}},
        {"CDTS_14", Make<Jekra_3_CDTS_14>(), Make<Dorvo_2_CDTS_14>(), {}},
        {"CDTS_15", Make<Jekra_3_CDTS_15>(), Make<Dorvo_2_CDTS_15>(), {}},
        {"MSCG_15", Make<Lodrix_3_MSCG_15>(), Make<Dorvo_2_MSCG_15>(), {{"TraceabilityUvcalTable", 0, 0}}},
        {"LMTG_106", Make<Jekra_3_LMTG_106>(), Make<Dorvo_2_LMTG_106>(), {}},
        {"LMTS_106", Make<Jekra_3_LMTS_106>(), Make<Dorvo_2_LMTS_106>(), {}},
        {"MTRG_7 v2", Make<Jekra_3_MTRG_7>(), Make<Dorvo_2_MTRG_7>(), {}},
        {"MTRS_7 v2", Make<Jekra_3_MTRS_7>(), Make<Dorvo_2_MTRS_7>(), {}},
        {"OCNG_14", Make<Jekra_3_OCNG_14>(), Make<Dorvo_2_OCNG_14>(), {}},
        {"OCNS_14", Make<Jekra_3_OCNS_14>(), Make<Dorvo_2_OCNS_14>(), {{"AutoTarget", 0, 1}}},
        {"OCNG_15", Make<Jekra_3_OCNG_15>(), Make<Dorvo_2_OCNG_15>(), {}},
        {"OCNS_15", Make<Jekra_3_OCNS_15>(), Make<Dorvo_2_OCNS_15>(), {}},
        {"UIXG_1", Make<Jekra_3_UIXG_1>(), Make<Dorvo_2_UIXG_1>(), {}},
        {"UIXS_1", Make<Jekra_3_UIXS_1>(), Make<Dorvo_2_UIXS_1>(), {}},
        {"STVG_8", Make<Jekra_2_STVG_8>(), Make<Dorvo_2_STVG_8>(), {}},
        {"STVS_8", Make<Jekra_2_STVS_8>(), Make<Dorvo_2_STVS_8>(), {}},
        {"STVS_2", Make<Jekra_2_STVS_2>(), Make<Dorvo_2_STVS_2>(), {input}},
        {"STVG_80", Make<Jekra_3_STVG_80>(), Make<Dorvo_2_STVG_80>(), {targets, input}},
        {"STVS_80", Make<Jekra_3_STVS_80>(), Make<Dorvo_2_STVS_80>(), {targets, input}},
        {"STVG_106", Make<Jekra_3_STVG_106>(), Make<Dorvo_2_STVG_106>(), {targets}},
        {"STVS_106", Make<Jekra_3_STVS_106>(), Make<Dorvo_2_STVS_106>(), {targets}},
        {"VALS_10 v2", Make<Dorvo_1_VALS_10>(), Make<Dorvo_2_VALS_10>(), {}},
        {"VALG_100 v2", Make<Dorvo_1_VALG_100>(), Make<Dorvo_2_VALG_100>(), {}},
        {"VALS_100 v2", Make<Dorvo_1_VALS_100>(), Make<Dorvo_2_VALS_100>(), {}},
        // protocol 3
        {"COMS_1", Make<Halvo_4_COMS_1>(), Make<Dorvo_3_COMS_1>(), {}},
        {"COMS_5", Make<Halvo_4_COMS_5>(), Make<Dorvo_3_COMS_5>(), {{"OperationMode", 0, 1}}},
        {"DEVG_23", Make<Halvo_4_DEVG_23>(), Make<Dorvo_3_DEVG_23>(), {}},
        {"DEVS_23", Make<Halvo_4_DEVS_23>(), Make<Dorvo_3_DEVS_23>(), {}},
        {"DEVS_25", Make<Halvo_4_DEVS_25>(), Make<Dorvo_3_DEVS_25>(), {}},
        {"BLTG_0", Make<Halvo_4_BLTG_0>(), Make<Dorvo_3_BLTG_0>(), {}},
        {"BLTS_0", Make<Halvo_4_BLTS_0>(), Make<Dorvo_3_BLTS_0>(), {}},
        {"BLTG_1", Make<Halvo_4_BLTG_1>(), Make<Dorvo_3_BLTG_1>(), {}},
        {"BLTS_1", Make<Halvo_4_BLTS_1>(), Make<Dorvo_3_BLTS_1>(), {}},
        {"BLTG_2", Make<Halvo_4_BLTG_2>(), Make<Dorvo_3_BLTG_2>(), {}},
        {"BLTS_2", Make<Halvo_4_BLTS_2>(), Make<Dorvo_3_BLTS_2>(), {}},
        {"BLTG_3", Make<Halvo_4_BLTG_3>(), Make<Dorvo_3_BLTG_3>(), {}},
        {"BLTS_3", Make<Halvo_4_BLTS_3>(), Make<Dorvo_3_BLTS_3>(), {}},
        {"BLTG_4", Make<Halvo_4_BLTG_4>(), Make<Dorvo_3_BLTG_4>(), {}},
        {"BLTS_4", Make<Halvo_4_BLTS_4>(), Make<Dorvo_3_BLTS_4>(), {}},
        {"LANG_0", Make<Halvo_4_LANG_0>(), Make<Dorvo_3_LANG_0>(), {}},
        {"LANS_0", Make<Halvo_4_LANS_0>(), Make<Dorvo_3_LANS_0>(), {}},
        {"LANG_1", Make<Halvo_4_LANG_1>(), Make<Dorvo_3_LANG_1>(), {}},
        {"LANS_1", Make<Halvo_4_LANS_1>(), Make<Dorvo_3_LANS_1>(), {}},
        {"LANG_2", Make<Halvo_4_LANG_2>(), Make<Dorvo_3_LANG_2>(), {}},
        {"LANS_2", Make<Halvo_4_LANS_2>(), Make<Dorvo_3_LANS_2>(), {}},
        {"LANG_3", Make<Halvo_4_LANG_3>(), Make<Dorvo_3_LANG_3>(), {}},
        {"LANS_3", Make<Halvo_4_LANS_3>(), Make<Dorvo_3_LANS_3>(), {}},
        {"LANG_4", Make<Halvo_4_LANG_4>(), Make<Dorvo_3_LANG_4>(), {}},
        {"LANS_4", Make<Halvo_4_LANS_4>(), Make<Dorvo_3_LANS_4>(), {}},
        {"LANG_5", Make<Halvo_4_LANG_5>(), Make<Dorvo_3_LANG_5>(), {}},
        {"LANS_5", Make<Halvo_4_LANS_5>(), Make<Dorvo_3_LANS_5>(), {}},
        {"LANG_6", Make<Halvo_4_LANG_6>(), Make<Dorvo_3_LANG_6>(), {}},
        {"LANG_7", Make<Halvo_4_LANG_7>(), Make<Dorvo_3_LANG_7>(), {}},
        {"LANS_7", Make<Halvo_4_LANS_7>(), Make<Dorvo_3_LANS_7>(), {}},
        {"dset_18", Make<Halvo_4_dset_18>(), Make<Dorvo_3_dset_18>(), {}},
        {"lans_0", Make<Halvo_4_lans_0>(), Make<Dorvo_3_lans_0>(), {}},
        {"lans_2", Make<Jekra_4_lans_2>(), Make<Dorvo_3_lans_2>(), {}},
        {"lang_2", Make<Halvo_4_lang_2>(), Make<Dorvo_3_lang_2>(), {}},
    };
    for (const auto& t : twins) {
        SCOPED_TRACE(t.label);
        const auto other = t.other();
        const auto dorvo = t.dorvo();
        // The overrides describe the second command. Passing the two the other way round would
        // look for the Dorvo limits in the twin and fail wherever a row lists one.
        ExpectSameLayout(*other, *dorvo, t.overrides);
    }
}

// Where the Dorvo classes name a field otherwise than their twins, and the
// fields the offline keys and handlers are built from.
TEST(DorvoCatalogue, FieldNamesAndKindsFollowTheTables) {
    // Positions count the sent fields first and the received ones after them: in CDTG_13 field 0
    // is the table number sent and field 2 is the second field of the reply. The number after
    // Array or Bytes is the element count. For lang_5 the received widths 2 + 1 + 1 + 6 + 1 + 11
    // give 22, and with the 4 leading bytes the 26 of the class index.
    CheckFieldsAt({
        {"MTRS_7", Make<Dorvo_1_MTRS_7>(), 0, "FuncNum", ParamKind::UInt16},
        {"MTRG_7", Make<Dorvo_2_MTRG_7>(), 1, "FuncID", ParamKind::UInt32},
        {"CDTG_13", Make<Dorvo_2_CDTG_13>(), 0, "WhiteCalTable", ParamKind::UInt8},
        {"CDTG_13", Make<Dorvo_2_CDTG_13>(), 2, "Montth", ParamKind::UInt8},
        {"CDTS_13", Make<Dorvo_2_CDTS_13>(), 7, "uuid", ParamKind::Array, 16},
        {"STSG_4", Make<Dorvo_1_STSG_4>(), 0, "CalibrationStatus", ParamKind::UInt16},
        {"STVS_80", Make<Dorvo_2_STVS_80>(), 17, "InputAttr", ParamKind::UInt8},
        {"STVS_80", Make<Dorvo_2_STVS_80>(), 21, "TraceabilityGcalTable", ParamKind::Int8},
        {"VALG_15", Make<Dorvo_2_VALG_15>(), 16, "LinkTargetNo", ParamKind::UInt16},
        {"VALG_15", Make<Dorvo_2_VALG_15>(), 17, "TraceabilityAttr", ParamKind::Int8},
        {"VALS_15", Make<Dorvo_2_VALS_15>(), 22, "TraceabilityDiagTable", ParamKind::Int8},
        {"LANG_4", Make<Dorvo_3_LANG_4>(), 0, "SettingNo", ParamKind::UInt8},
        {"dset_18", Make<Dorvo_3_dset_18>(), 0, "TestValue", ParamKind::Int16},
        {"lang_0", Make<Dorvo_3_lang_0>(), 0, "TestRequest", ParamKind::UInt16},
        {"lang_0", Make<Dorvo_3_lang_0>(), 1, "TestData", ParamKind::Bytes, 1024},
        {"lans_2", Make<Dorvo_3_lans_2>(), 0, "Rssi", ParamKind::Int16},
        {"lang_4", Make<Dorvo_3_lang_4>(), 0, "LogHead", ParamKind::UInt8},
        {"lang_5", Make<Dorvo_3_lang_5>(), 0, "LogNo", ParamKind::UInt8},
        {"lang_5", Make<Dorvo_3_lang_5>(), 1, "LogValue1", ParamKind::UInt16},
        {"lang_5", Make<Dorvo_3_lang_5>(), 2, "LogValue2", ParamKind::UInt8},
        {"lang_5", Make<Dorvo_3_lang_5>(), 3, "LogValue3", ParamKind::UInt8},
        {"lang_5", Make<Dorvo_3_lang_5>(), 4, "LogMemo1", ParamKind::Array, 6},
        {"lang_5", Make<Dorvo_3_lang_5>(), 5, "LogValue4", ParamKind::UInt8},
        {"lang_5", Make<Dorvo_3_lang_5>(), 6, "LogMemo2", ParamKind::Array, 11},
    });
    // The key is made of the code without its last letter, the variant and the field name, so CDTS
    // gives "CDT_13_". The spelling "Montth" is part of the key: renaming the field changes the
    // key under which its value is found.
    Dorvo_2_CDTS_13 prop;
    EXPECT_EQ(prop.KeyOf(*prop.Montth), "CDT_13_Montth");
    // The same rule on a get command: MTRG loses its G and gives "MTR_7_". A get and a set of one
    // variant thus share the key of a field that has the same name in both.
    Dorvo_1_MTRG_7 counter;
    EXPECT_EQ(counter.KeyOf(*counter.FuncTimes), "MTR_7_FuncTimes");
    // The long sample header carries the short one's fields, then the
    // traceability block: no job fields in between.
    CheckPairsAgree({{"VALS_10/VALS_15", Make<Dorvo_2_VALS_10>(), Make<Dorvo_2_VALS_15>(), 0, true},
                     {"STVS_2/STVS_80", Make<Dorvo_2_STVS_2>(), Make<Dorvo_2_STVS_80>(), 0, true},
                     PAIR_OF(Dorvo_2_VALG_15, Dorvo_2_VALS_15), PAIR_OF(Dorvo_2_STVG_80, Dorvo_2_STVS_80)});
}

// Repeats any byte b, not just the value one: 0xFF for empty slots, letters for name fields.
Bytes Ones(std::size_t n, std::uint8_t b) { return Bytes(n, b); }

TEST(DorvoCatalogue, RequestImages) {
    // Each address part takes two bytes, low byte first, so 192 is C0 00. The sum is 4 leading
    // bytes, 16 for address and mask, 1 for the security type and 63 for the key, of which 8 are
    // text and 55 zero padding: 84.
    const Bytes lans2 = Cat(Cat(Hex({2, 0, 0, 0, 0xC0, 0, 0xA8, 0, 0, 0, 1, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0, 0, 1}),
                                Bytes{'K', 'e', 'y', '-', '1', '2', '3', '4'}),
                            Zeros(55));
    // The first four bytes carry the variant, low byte first: 0x6A is 106, 0x50 is 80, 0x0D is 13.
    // Fields follow without gaps, also low byte first. -17 in 16 bits is 0xFFEF and goes out as EF
    // FF, followed by 26 zero bytes for the other 13 codes; 300 as a 32-bit count is 2C 01 00 00.
    CheckWireCases({
        {"CDPS_0 Custom1 -17", Built<Dorvo_1_CDPS_0>([](auto& c) { c.Custom1->value = -17; }),
         Cat(Hex({0, 0, 0, 0, 0xEF, 0xFF}), Zeros(26))},
        {"MTRG_7 FuncNum 5", Built<Dorvo_1_MTRG_7>([](auto& c) { c.SetParam0_0To32767(5); }),
         Hex({7, 0, 0, 0, 5, 0})},
        {"MTRS_7 1 / 300", Built<Dorvo_2_MTRS_7>([](auto& c) { c.SetParam0_0To32767(1); c.SetParam1_0To2147483647(300); }),
         Hex({7, 0, 0, 0, 1, 0, 0x2C, 1, 0, 0})},
        {"CDTS_10 table 1", Built<Dorvo_2_CDTS_10>([](auto& c) { c.SetParam0_0To1(1); }), Hex({0x0A, 0, 0, 0, 1})},
        {"CDTG_13 table 1", Built<Dorvo_2_CDTG_13>([](auto& c) { c.SetParam0_0To1(1); }), Hex({0x0D, 0, 0, 0, 1})},
        {"LMTS_106 all empty", Built<Dorvo_2_LMTS_106>([](auto& c) {
             // This setter takes -1 for an empty slot. Fourteen 16-bit slots of -1 give 28 bytes
             // of 0xFF.
             c.SetParamArray0_M1To100(std::vector<double>(14, -1)); }),
         Cat(Hex({0x6A, 0, 0, 0}), Ones(28, 0xFF))},
        {"STVS_106 target 2, slot 13 empty", Built<Dorvo_2_STVS_106>([](auto& c) {
             // Written straight into the fields, without a range check, since the subject here is
             // the byte order. Slot 13 is the last one, so its FF FF closes the image: 4 + 2 + 26
             // + 2 = 34 bytes.
             c.TargetNo->value = 2; c.IndexNo->values[13] = -1; }),
         Cat(Cat(Hex({0x6A, 0, 0, 0, 2, 0}), Zeros(26)), Hex({0xFF, 0xFF}))},
        {"STVG_80 target 1", Built<Dorvo_2_STVG_80>([](auto& c) { c.TargetNo->value = 1; }),
         Hex({0x50, 0, 0, 0, 1, 0})},
        {"STVG_8 target 1", Built<Dorvo_2_STVG_8>([](auto& c) { c.TargetNo->value = 1; }), Hex({8, 0, 0, 0, 1, 0})},
        {"STVS_2 target 1000", Built<Dorvo_2_STVS_2>([](auto& c) { c.TargetNo->value = 1000; }),
         Cat(Hex({2, 0, 0, 0, 0xE8, 3}), Zeros(65))},
        {"STVS_80 gloss table -1", Built<Dorvo_2_STVS_80>([](auto& c) { c.TraceabilityGcalTable->value = -1; }),
         Cat(Cat(Hex({0x50, 0, 0, 0}), Zeros(70)), Hex({0xFF, 0, 0}))},
        {"VALS_100 Ref1[0] 100.0", Built<Dorvo_2_VALS_100>([](auto& c) {
             // 100.0f is 0x42C80000, sent as 00 00 C8 42 from byte 6, right behind the 2-byte
             // sample number. The other 30 values of this spectrum and the 31 of the second make
             // the 244 zero bytes.
             std::vector<float> ref(31, 0.0f); ref[0] = 100.0f; c.SetParamArray1_0To300(ref); }),
         Cat(Hex({0x64, 0, 0, 0, 0, 0, 0, 0, 0xC8, 0x42}), Zeros(244))},
        {"COMS_5 mode 1", Built<Dorvo_3_COMS_5>([](auto& c) { c.OperationMode->value = 1; }), Hex({5, 0, 0, 0, 1, 0})},
        {"DEVS_25", Built<Dorvo_3_DEVS_25>([](auto&) {}), Hex({0x19, 0, 0, 0})},
        {"LANG_4 setting 3", Built<Dorvo_3_LANG_4>([](auto& c) { c.SettingNo->value = 3; }), Hex({4, 0, 0, 0, 3})},
        {"lans_2", Built<Dorvo_3_lans_2>([](auto&) {}), Hex({2, 0, 0, 0, 0, 0})},
        {"LANS_2 192.168.0.1 / 255.255.255.0 / 1 / key", Built<Dorvo_3_LANS_2>([](auto& c) {
             // The address and mask go through the checked store with 0 to 255 per part, although
             // a part occupies two bytes on the wire.
             c.SetCheckedArray(0, {192, 168, 0, 1}, 0, 255);
             c.SetCheckedArray(1, {255, 255, 255, 0}, 0, 255);
             c.SecurityTypeA->value = 1;
             c.Passkey->SetText("Key-1234"); }),
         lans2},
    });
    // Checks the expected image itself, so that a miscounted padding shows up as an error in the
    // test data and not just as a mismatch with the command.
    ASSERT_EQ(lans2.size(), 84u);
}

// For the same header values the short and the long sample header agree
// byte for byte but for the variant.
TEST(DorvoCatalogue, SampleHeadersAgreeInTheirCommonPart) {
    Dorvo_2_VALS_10 shortForm;
    Dorvo_2_VALS_15 longForm;
    // Both commands are filled by the same helper, so the fields they have in common should
    // receive the same values; the comparison below depends on that.
    FillFromPattern(shortForm);
    FillFromPattern(longForm);
    const Bytes a = shortForm.MakeSendPayload();
    const Bytes b = longForm.MakeSendPayload();
    // The sizes are asserted before the slices are taken: b.begin() + 67 would run past the end of
    // a shorter payload.
    ASSERT_EQ(a.size(), 67u);
    ASSERT_EQ(b.size(), 73u);
    // Skips the first 4 bytes, where the variants 10 and 15 differ, and compares the next 63. The
    // last 6 bytes of the long form, its traceability block, have no counterpart and are left out.
    EXPECT_EQ(Bytes(a.begin() + 4, a.end()), Bytes(b.begin() + 4, b.begin() + 67));
}

TEST(DorvoCatalogue, RepliesFillTheReceivedFields) {
    {
        // The function number is a sent field and does not come back, so the reply starts with
        // FuncID at byte 4 and has FuncTimes at byte 8. 2C 01 00 00 reads as 0x012C, 300.
        const auto c = Parsed<Dorvo_1_MTRG_7>(Hex({7, 0, 0, 0, 0x0A, 0, 0, 0, 0x2C, 1, 0, 0}));
        EXPECT_EQ(c.FuncID->value, 10u);
        EXPECT_EQ(c.FuncTimes->value, 300u);
    }
    {
        // The probe serves to put the right leading bytes in front of the data; the parsed command
        // is a separate object.
        Dorvo_2_CDTG_13 probe;
        const Bytes uuid = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
        const auto c = Parsed<Dorvo_2_CDTG_13>(Reply(probe, Cat(Hex({0x18, 7, 0x1F, 0x17, 0x3B, 0x3B}), uuid)));
        // The year arrives as one byte counted from 2000: 0x18 is 24, for 2024. Code that displays
        // or compares the date has to add the 2000.
        EXPECT_EQ(c.Year->value + 2000, 2024);
        EXPECT_EQ(c.Montth->value, 7);
        EXPECT_EQ(c.Date->value, 31);
        EXPECT_EQ(c.Hour->value, 23);
        EXPECT_EQ(c.Minute->value, 59);
        EXPECT_EQ(c.Second->value, 59);
        EXPECT_EQ(c.uuid->values, uuid);
    }
    {
        // Five one-byte fields follow the 4 leading bytes. The third one is signed, so 0xFF has to
        // come out as -1 and not as 255.
        const auto c = Parsed<Dorvo_2_MSCG_15>(Hex({0x0F, 0, 0, 0, 0, 1, 0xFF, 0, 0}));
        EXPECT_EQ(c.TraceabilityCal->value, 0);
        EXPECT_EQ(c.TraceabilityCalTable->value, 1);
        EXPECT_EQ(c.TraceabilityGcalTable->value, -1);
        EXPECT_EQ(c.TraceabilityUvcalTable->value, 0);
        EXPECT_EQ(c.TraceabilityDiagTable->value, 0);
    }
    {
        // 65 bytes: LinkTargetNo from bytes 63 and 64.
        Bytes reply = Cat(Hex({0x0A, 0, 0, 0}), Zeros(61));
        // Low byte first: E8 03 is 0x03E8, 1000. Byte 4 is the first received field, the year,
        // because the sample number is not repeated in the reply. Checking the first and the last
        // field covers a shift anywhere between them.
        reply[63] = 0xE8, reply[64] = 0x03, reply[4] = 24;
        const auto c = Parsed<Dorvo_1_VALG_10>(reply);
        EXPECT_EQ(c.LinkTargetNo->value, 1000);
        EXPECT_EQ(c.Year->value, 24);
    }
    {
        // 71 bytes: the traceability attribute follows the linked target at 65.
        Bytes reply = Cat(Hex({0x0F, 0, 0, 0}), Zeros(67));
        // Byte 63 is the low byte of the linked target and byte 64 stays 0, giving 5. Byte 68 is
        // the gloss table, three bytes after the attribute, and is signed like its counterpart in
        // MSCG_15.
        reply[63] = 5, reply[65] = 1, reply[68] = 0xFF;
        const auto c = Parsed<Dorvo_2_VALG_15>(reply);
        EXPECT_EQ(c.LinkTargetNo->value, 5);
        EXPECT_EQ(c.TraceabilityAttr->value, 1);
        EXPECT_EQ(c.TraceabilityGcalTable->value, -1);
    }
    {
        // The reply is stored as it arrives: parsing applies no range.
        const auto c = Parsed<Dorvo_3_DEVG_23>(Hex({0x17, 0, 0, 0, 2, 0}));
        EXPECT_EQ(c.WakeOnModeOnOff->value, 2);
    }
    {
        Dorvo_2_UIXG_1 probe;
        // Two names of 10 bytes fill the 24-byte reply exactly, with no terminating zero between
        // them. Text() must therefore stop at the field width, or the first name would run on into
        // the second.
        const auto whole = Parsed<Dorvo_2_UIXG_1>(Reply(probe, Cat(Ones(10, 'A'), Ones(10, 'B'))));
        EXPECT_EQ(whole.UserIndexName->Text(), std::string(10, 'A'));
        EXPECT_EQ(whole.UserClassName->Text(), std::string(10, 'B'));
        Dorvo_2_UIXG_1 part;
        // parse is called directly with a good status and a reply that ends after the first name.
        // A short reply is not refused: the fields it covers are filled and the rest keep their
        // initial zeros, so a caller cannot tell from the fields alone that data was lacking.
        part.parse(part.GetCode(), kOk, Reply(part, Ones(10, 'A')));
        EXPECT_EQ(part.UserIndexName->Text(), std::string(10, 'A'));
        EXPECT_EQ(part.UserClassName->bytes, Zeros(10)) << "a 14-byte reply fills the first name only";
    }
}

// Two commands of one class share nothing; a copy shares its fields.
TEST(DorvoCatalogue, CommandsOfOneClassAreSeparate) {
    Dorvo_3_BLTS_0 a, b;
    a.BluetoothPIN->SetText("1234");
    // The second command still holds eight zero bytes, so the field storage belongs to the object
    // and not to the class.
    EXPECT_EQ(b.BluetoothPIN->bytes, Zeros(8));
    EXPECT_NE(a.GetIdBlock(), b.GetIdBlock());
    Dorvo_3_BLTS_0 copy = a;
    // The comparison is between the field handles, not the text: both commands refer to one and
    // the same field. A value set through the copy therefore shows in the original, and a caller
    // who needs an independent command has to construct a new one.
    EXPECT_EQ(copy.BluetoothPIN, a.BluetoothPIN);
}

}  // namespace
