// The Vardix protocol-1 classes against their class index (code, variant,
// field counts, payload sizes), the twins they share with the Ulvex and
// Quibra lines, golden payloads, reply lengths, offline keys and the ranges
// that refuse a value before it is stored.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Sensor/Quibra/QuibraCommands.h"
#include "Sensor/Ulvex/UlvexCommands.h"
#include "Sensor/Vardix/VardixCommands.h"
#include "support/CatalogueRows.h"
#include "support/CommandCatalogue.h"
#include "support/SetterChecks.h"

namespace vardix_catalogue {

using namespace CommandCatalogue;

// Field counts and byte sizes are independent here: DEVG_22 has one field but 8 bytes, since its
// single array holds two 16-bit numbers behind the four-byte variant, and UDTG_2 has one
// eight-byte text, 4 + 8 = 12.
TEST(VardixCatalogue, EveryClassMatchesTheClassIndex) {
    // The write rows again add up from the read rows: CDTS_1 has 3 + 1 = 4 fields and 10 + 316 - 4
    // = 322 bytes, with the variant counted once.
    CheckRows({
        // pointer and its exposure
        READ(Vardix_1_CAIG_13, 1, 6), READ(Vardix_1_DEVG_20, 1, 6), READ(Vardix_1_DEVG_21, 1, 6),
        READ(Vardix_1_DEVG_22, 1, 8), WRITE(Vardix_1_DEVS_20, 1, 6), WRITE(Vardix_1_DEVS_21, 1, 6),
        WRITE(Vardix_1_DEVS_22, 1, 8),
        // calibration data
        READ(Vardix_1_CDTG_0, 1, 8), ROW(Vardix_1_CDTG_1, 3, 1, 10, 316), WRITE(Vardix_1_CDTS_0, 1, 8),
        WRITE(Vardix_1_CDTS_1, 4, 322), READ(Vardix_1_UDTG_2, 1, 12), ROW(Vardix_1_UDTG_3, 3, 1, 10, 316),
        WRITE(Vardix_1_UDTS_2, 1, 12), WRITE(Vardix_1_UDTS_3, 4, 322),
        // conditions and status
        READ(Vardix_1_MCNG_2, 1, 6), WRITE(Vardix_1_MCNS_2, 1, 6), WRITE(Vardix_1_MCNS_3, 1, 6),
        WRITE(Vardix_1_MCNS_19, 1, 6), WRITE(Vardix_1_MCNS_24, 1, 6), READ(Vardix_1_STSG_10, 1, 6),
        READ(Vardix_1_STSG_11, 1, 6),
        // latest data
        ROW(Vardix_1_MSCG_12, 1, 2, 6, 12), ROW(Vardix_1_MSCG_100, 2, 2, 8, 316),
        // counters and metrics
        READ(Vardix_1_MTRG_4, 10, 44), READ(Vardix_1_MTRG_5, 6, 28), READ(Vardix_1_MTRG_6, 2, 12),
        ROW(Vardix_1_MTRG_12, 2, 16, 8, 634), WRITE(Vardix_1_MTRS_4, 10, 44), WRITE(Vardix_1_MTRS_5, 6, 28),
        WRITE(Vardix_1_MTRS_6, 2, 12), WRITE(Vardix_1_MTRS_12, 18, 638),
        // diagnosis and lamp check
        ROW(Vardix_1_WLCG_2, 1, 13, 6, 42), WRITE(Vardix_1_WLCS_2, 14, 44), ROW(Vardix_1_cget_9, 3, 2, 10, 308),
        ROW(Vardix_1_cmes_0, 1, 2, 6, 308),
    }, "Vardix_1_");
}

// The class of the other line stands first as the reference and the Vardix class second. Full
// twins have to match in fields, ranges, code and variant; the rest match in layout and differ in
// the listed ranges alone.
TEST(VardixCatalogue, TwinsOfTheUlvexAndQuibraLines) {
    // The same fields and ranges.
    CheckPairsAgree({
        PAIR_OF(Ulvex_1_MCNS_3, Vardix_1_MCNS_3), PAIR_OF(Ulvex_1_MCNS_19, Vardix_1_MCNS_19),
        PAIR_OF(Ulvex_1_MSCG_100, Vardix_1_MSCG_100), PAIR_OF(Ulvex_1_MTRG_6, Vardix_1_MTRG_6),
        PAIR_OF(Ulvex_1_MTRS_6, Vardix_1_MTRS_6), PAIR_OF(Ulvex_1_STSG_10, Vardix_1_STSG_10),
        PAIR_OF(Ulvex_1_cmes_0, Vardix_1_cmes_0), PAIR_OF(Quibra_1_CDTG_0, Vardix_1_CDTG_0),
        PAIR_OF(Quibra_1_CDTS_0, Vardix_1_CDTS_0), PAIR_OF(Quibra_1_MCNS_24, Vardix_1_MCNS_24),
        PAIR_OF(Quibra_1_UDTG_2, Vardix_1_UDTG_2), PAIR_OF(Quibra_1_UDTS_2, Vardix_1_UDTS_2),
    }, PairShares::CodeAndVariant);
    // The same layout; this line bounds the conditions it does not have.
    const std::vector<RangeOverride> metrics = {{"MeasCondType", 0, 0}, {"MeasCondArea", 0, 0}, {"TargetMask", 0, 2}};
    // A range of 0 to 0 keeps the field in the payload but accepts only zero, so both lines have
    // the same offsets and the same 634-byte reply. TargetMask stops at 2 here, where the Ulvex
    // class goes up to 4.
    ExpectSameLayout(Ulvex_1_MTRG_12(), Vardix_1_MTRG_12(), metrics);
    ExpectSameLayout(Ulvex_1_MTRS_12(), Vardix_1_MTRS_12(), metrics);
    ExpectSameLayout(Ulvex_1_STSG_11(), Vardix_1_STSG_11(), {{"TargetMask", 0, 2}});
    ExpectSameLayout(Ulvex_1_WLCG_2(), Vardix_1_WLCG_2(), {{"MeasCondArea", 0, 0}});
    ExpectSameLayout(Ulvex_1_WLCS_2(), Vardix_1_WLCS_2(), {{"MeasCondArea", 0, 0}});
    ExpectSameLayout(Ulvex_1_cget_9(), Vardix_1_cget_9(), {{"MeasCondArea", 0, 0}});
    ExpectSameLayout(Quibra_1_CDTG_1(), Vardix_1_CDTG_1(), {{"MeasCondArea", 0, 0}});
    ExpectSameLayout(Quibra_1_CDTS_1(), Vardix_1_CDTS_1(), {{"MeasCondArea", 0, 0}});
    ExpectSameLayout(Quibra_1_UDTG_3(), Vardix_1_UDTG_3(), {{"MeasCondArea", 0, 0}});
    ExpectSameLayout(Quibra_1_UDTS_3(), Vardix_1_UDTS_3(), {{"MeasCondArea", 0, 0}});
    // MeasCondArea accepts 0 and 1 in this condition, unlike the records above, where it is held
    // at zero. One shared limit for the field would break one group or the other.
    ExpectSameLayout(Quibra_1_MCNG_2(), Vardix_1_MCNG_2(), {{"MeasCondArea", 0, 1}});
    ExpectSameLayout(Quibra_1_MCNS_2(), Vardix_1_MCNS_2(), {{"MeasCondArea", 0, 1}});
}

// Code differs within a pair, so the variant is what has to agree. For records with a request
// part, such as CDTG_1, the write class is matched against the request and reply fields together:
// three and one against four.
TEST(VardixCatalogue, ReadAndWriteClassesOfOneRecordAgree) {
    CheckPairsAgree({
        PAIR_OF(Vardix_1_DEVG_20, Vardix_1_DEVS_20), PAIR_OF(Vardix_1_DEVG_21, Vardix_1_DEVS_21),
        PAIR_OF(Vardix_1_DEVG_22, Vardix_1_DEVS_22), PAIR_OF(Vardix_1_MCNG_2, Vardix_1_MCNS_2),
        PAIR_OF(Vardix_1_MTRG_4, Vardix_1_MTRS_4), PAIR_OF(Vardix_1_MTRG_5, Vardix_1_MTRS_5),
        PAIR_OF(Vardix_1_MTRG_6, Vardix_1_MTRS_6), PAIR_OF(Vardix_1_MTRG_12, Vardix_1_MTRS_12),
        PAIR_OF(Vardix_1_WLCG_2, Vardix_1_WLCS_2), PAIR_OF(Vardix_1_CDTG_1, Vardix_1_CDTS_1),
        PAIR_OF(Vardix_1_UDTG_3, Vardix_1_UDTS_3),
    }, PairShares::Variant);
}

// Covers requests as exact bytes, then replies of the right length and one that is a byte short.
TEST(VardixCatalogue, GoldenRequestsAndReplyLengths) {
    // The untouched CDTS_1 is the variant, three two-byte fields and 39 values of eight bytes: 4 +
    // 6 + 312 = 322. Its zeros lie below the 50 that the WhiteCalData setter demands, so defaults
    // are not held to the range. In DEVS_22, 479 is 0x01DF and goes out as DF 01. The five letters
    // in UDTS_2 are filled up with zero bytes to eight.
    CheckWireCases({
        {"fresh CDTS_1", Built<Vardix_1_CDTS_1>([](auto&) {}), Cat(Hex({1, 0, 0, 0}), Zeros(6 + 39 * 8))},
        {"DEVS_22 479, 0", Built<Vardix_1_DEVS_22>([](auto& c) { c.SetCheckedArray(0, {479, 0}, 0, 479); }),
         Hex({22, 0, 0, 0, 0xDF, 0x01, 0, 0})},
        {"UDTS_2 from 5 bytes", Built<Vardix_1_UDTS_2>([](auto& c) { c.UserCalId->SetText("ABCDE"); }),
         Hex({2, 0, 0, 0, 'A', 'B', 'C', 'D', 'E', 0, 0, 0})},
    });
    EXPECT_EQ(Vardix_1_CDTS_1().MakeSendPayload().size(), 322u);
    Vardix_1_UDTS_2 id;
    // The text field holds eight bytes, the 12-byte payload less its variant, so nine letters are
    // one too many. They are refused rather than cut to fit.
    ExpectRefused([&] { id.UserCalId->SetText("ABCDEFGHI"); }, "9 bytes");

    // The first eight bytes are four two-byte fields: two zeros, then E7 03 for 999 and 2 for
    // TargetMask. With 622 zeros they make 630 data bytes, and the variant brings the reply to
    // 634.
    const auto metrics = Parsed<Vardix_1_MTRG_12>(Reply(Vardix_1_MTRG_12(), Cat(Hex({0, 0, 0, 0, 0xE7, 0x03, 2, 0}), Zeros(622))));
    EXPECT_EQ(metrics.MeasCondUV->value, 999);
    EXPECT_EQ(metrics.TargetMask->value, 2);
    // One byte less than the 630 needed, and the false argument expects the parse to fail.
    Parsed<Vardix_1_MTRG_12>(Reply(Vardix_1_MTRG_12(), Zeros(629)), false);
    // Two area bytes, year 26, month 12 and 34 zeros make the 38 data bytes. The day is zero as
    // well, since a reply is stored as received and the ranges guard only the setters.
    const auto diag = Parsed<Vardix_1_WLCG_2>(Reply(Vardix_1_WLCG_2(), Cat(Hex({0, 0, 26, 12}), Zeros(34))));
    EXPECT_EQ(diag.Year->value, 26);
    EXPECT_EQ(diag.Month->value, 12);
}

// Read and write classes lead to the same key form, as DEVS_21 gives DEV_21 and MTRS_5 gives
// MTR_5. Underscores inside a field name are kept, so a key cannot be split at each underscore: in
// STS_10_Motor_Control_Area the name is the part after the second one.
TEST(VardixCatalogue, FieldsAreNamedAsTheirOfflineKeys) {
    EXPECT_EQ(Vardix_1_CAIG_13().KeyOf(*Vardix_1_CAIG_13().ExposureTime_ForAdjustment),
              "CAI_13_ExposureTime_ForAdjustment");
    EXPECT_EQ(Vardix_1_DEVG_20().KeyOf(*Vardix_1_DEVG_20().PointerLEDStatus), "DEV_20_PointerLEDStatus");
    EXPECT_EQ(Vardix_1_DEVS_21().KeyOf(*Vardix_1_DEVS_21().PointerMarkStatus), "DEV_21_PointerMarkStatus");
    EXPECT_EQ(Vardix_1_DEVG_22().KeyOf(*Vardix_1_DEVG_22().PointerMarkPosition), "DEV_22_PointerMarkPosition");
    EXPECT_EQ(Vardix_1_MTRG_4().KeyOf(*Vardix_1_MTRG_4().MeasTimesForRef_UVCut), "MTR_4_MeasTimesForRef_UVCut");
    EXPECT_EQ(Vardix_1_MTRG_4().KeyOf(*Vardix_1_MTRG_4().MeasTimesForUSAV), "MTR_4_MeasTimesForUSAV");
    EXPECT_EQ(Vardix_1_MTRS_5().KeyOf(*Vardix_1_MTRS_5().TimesForPointerMark), "MTR_5_TimesForPointerMark");
    EXPECT_EQ(Vardix_1_MTRG_6().KeyOf(*Vardix_1_MTRG_6().FlashTimesForNe), "MTR_6_FlashTimesForNe");
    EXPECT_EQ(Vardix_1_STSG_10().KeyOf(*Vardix_1_STSG_10().Motor_Control_Area), "STS_10_Motor_Control_Area");
    EXPECT_EQ(Vardix_1_STSG_11().KeyOf(*Vardix_1_STSG_11().TargetMask), "STS_11_TargetMask");
    EXPECT_EQ(Vardix_1_MSCG_12().KeyOf(*Vardix_1_MSCG_12().EnvHumidityForUser), "MSC_12_EnvHumidityForUser");
}

// The index has to be below n, as operator[] does not check it. The function has external linkage
// and shares its signature with the helper in ulvex_catalogue; the separate namespaces keep the
// two definitions from colliding in one program.
std::vector<double> With(std::size_t n, double fill, std::size_t at, double value) {
    std::vector<double> v(n, fill);
    v[at] = value;
    return v;
}

// Tries both limits and a value just outside each. MeasCondArea shows why rows are given per
// class: 1 is refused by CDTS_1, WLCS_2 and cget_9 but accepted by MCNS_2. The upper value
// 2147483648.0 is one above the largest signed 32-bit number and is exact as a double.
TEST(VardixCatalogue, RangesRefuseBeforeTheStore) {
    CheckBoundsCases({
        DECLARED(Vardix_1_CAIG_13, 0, "ExposureTime_ForAdjustment", 0, 540, -1, 541),
        DECLARED(Vardix_1_DEVS_20, 0, "PointerLEDStatus", 0, 1, -1, 2),
        DECLARED(Vardix_1_DEVG_21, 0, "PointerMarkStatus", 0, 1, -1, 2),
        DECLARED(Vardix_1_CDTS_0, 0, "WhiteCalId", 0, 9999999, -1, 10000000),
        DECLARED(Vardix_1_CDTS_1, 1, "MeasCondArea", 0, 0, -1, 1),
        DECLARED(Vardix_1_UDTS_3, 2, "DataType", 0, 1, -1, 2),
        DECLARED(Vardix_1_MCNS_2, 0, "MeasCondArea", 0, 1, -1, 2),
        DECLARED(Vardix_1_MCNS_19, 0, "MeasCondUV", 0, 999, -1, 1000),
        DECLARED(Vardix_1_MSCG_12, 1, "EnvTemperatureForUser", -256, 256, -256.1, 256.5),
        DECLARED(Vardix_1_MTRS_12, 0, "CalType", 0, 1, -1, 2),
        DECLARED(Vardix_1_MTRS_12, 1, "RecordNum", 0, 1000, -1, 1001),
        DECLARED(Vardix_1_MTRS_12, 2, "MeasCondType", 0, 0, -1, 1),
        DECLARED(Vardix_1_MTRS_12, 5, "TargetMask", 0, 2, -1, 3),
        DECLARED(Vardix_1_MTRS_12, 6, "Year", 0, 100, -1, 101),
        DECLARED(Vardix_1_MTRS_12, 7, "Month", 1, 12, 0, 13),
        DECLARED(Vardix_1_MTRS_4, 9, "MeasTimesForRef_UVAdjust", 0, 2147483647, -1, 2147483648.0),
        DECLARED(Vardix_1_WLCS_2, 1, "MeasCondArea", 0, 0, -1, 1),
        DECLARED(Vardix_1_WLCS_2, 8, "WaveShiftVal", -10, 10, -10.5, 10.5),
        DECLARED(Vardix_1_cget_9, 1, "MeasCondArea", 0, 0, -1, 1),
    }, 8);
    // For the two-element position, 480 is tried in each place, so a check of the first element
    // alone would not pass. {240} is within range and is refused purely for its length.
    // WhiteCalData takes 50 to 150, with 49.9 and 150.1 placed at index 3 among valid values to
    // show that one bad element refuses the array.
    CheckDeclaredArrayCases({
        {"DEVS_22", Make<Vardix_1_DEVS_22>(), 0, "PointerMarkPosition", {479, 0},
         {{480, 10}, {10, 480}, {1}, {1, 2, 3}}},
        {"DEVG_22", Make<Vardix_1_DEVG_22>(), 0, "PointerMarkPosition", {0, 479}, {{-1, 0}, {240}}},
        {"CDTS_1", Make<Vardix_1_CDTS_1>(), 3, "WhiteCalData", With(39, 50, 38, 150),
         {With(39, 100, 3, 49.9), With(39, 100, 3, 150.1), std::vector<double>(38, 100)}},
        {"MTRS_12", Make<Vardix_1_MTRS_12>(), 14, "countSmpForMetrix_SCE", With(38, 0, 37, 2147483647),
         {std::vector<double>(37, 1), std::vector<double>(39, 1), With(38, 1, 4, -1)}},
    });
}

}  // namespace vardix_catalogue
