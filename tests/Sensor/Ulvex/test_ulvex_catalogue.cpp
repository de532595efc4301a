// The Ulvex protocol-1 classes against their class index (code, variant,
// field counts, payload sizes), golden payloads, the twins they share with
// the Rilko, Halvo and Brask lines, their offline keys, copies and moves,
// and the ranges that refuse a value before it is stored.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "Sensor/Brask/Brask1Commands.h"
#include "Sensor/Halvo/Halvo1Commands.h"
#include "Sensor/Rilko/RilkoCommands.h"
#include "Sensor/Ulvex/UlvexCommands.h"
#include "support/CommandCatalogue.h"
#include "support/SetterChecks.h"
#include "support/CatalogueRows.h"

namespace ulvex_catalogue {

using namespace CommandCatalogue;

// Copies the object representation of v, so the bytes follow the host's own order: on a
// little-endian machine LE<std::uint32_t>(100) gives 64 00 00 00 in hex. The memcpy is only
// defined for trivially copyable types, which the floats and integers passed in this test are.
template <class T> Bytes LE(T v) {
    Bytes b(sizeof(T));
    std::memcpy(b.data(), &v, sizeof(T));
    return b;
}

// Each row gives field counts first and payload sizes after them; the four-number rows split both
// into request and reply. Payload sizes include the four-byte variant that leads a payload.
// MSCG_12 therefore sends 4 + 2 = 6 bytes and receives 4 + 4 floats = 20, and MTRG_4 has 13
// counters of four bytes, 4 + 52 = 56.
TEST(UlvexCatalogue, EveryClassMatchesTheClassIndex) {
    // A write row can be cross-checked against the read row of its record, because it carries the
    // read request's fields followed by the reply's. MTRS_12 has 2 + 16 = 18 fields and 8 + 634 -
    // 4 = 638 bytes, the variant being counted once. WLCS_2 works out the same way: 1 + 13 fields
    // and 6 + 42 - 4 = 44 bytes.
    CheckRows({
        // camera, calibration switch, start-up, conditions
        READ(Ulvex_1_CAIG_14, 1, 6), WRITE(Ulvex_1_CAIS_14, 1, 6), READ(Ulvex_1_CLSG_6, 1, 6),
        READ(Ulvex_1_DEVG_26, 1, 6), READ(Ulvex_1_MCNG_19, 1, 6), READ(Ulvex_1_MCNG_26, 1, 6),
        WRITE(Ulvex_1_MCNS_1, 1, 6), WRITE(Ulvex_1_MCNS_3, 1, 6), WRITE(Ulvex_1_MCNS_19, 1, 6),
        WRITE(Ulvex_1_MCNS_26, 1, 6),
        // latest data
        ROW(Ulvex_1_MSCG_12, 1, 4, 6, 20), READ(Ulvex_1_MSCG_15, 5, 10), ROW(Ulvex_1_MSCG_100, 2, 2, 8, 316),
        // counters and metrics
        READ(Ulvex_1_MTRG_1, 1, 6), READ(Ulvex_1_MTRG_4, 13, 56), READ(Ulvex_1_MTRG_5, 4, 20),
        READ(Ulvex_1_MTRG_6, 2, 12), ROW(Ulvex_1_MTRG_7, 1, 1, 6, 8), ROW(Ulvex_1_MTRG_11, 1, 1, 6, 6),
        ROW(Ulvex_1_MTRG_12, 2, 16, 8, 634), WRITE(Ulvex_1_MTRS_1, 1, 6), WRITE(Ulvex_1_MTRS_2, 6, 10),
        WRITE(Ulvex_1_MTRS_4, 13, 56), WRITE(Ulvex_1_MTRS_5, 4, 20), WRITE(Ulvex_1_MTRS_6, 2, 12),
        WRITE(Ulvex_1_MTRS_7, 2, 10), WRITE(Ulvex_1_MTRS_11, 2, 8), WRITE(Ulvex_1_MTRS_12, 18, 638),
        // status
        READ(Ulvex_1_STSG_4, 1, 6), READ(Ulvex_1_STSG_10, 1, 6), READ(Ulvex_1_STSG_11, 1, 6),
        ROW(Ulvex_1_STSG_14, 1, 2, 6, 12), ROW(Ulvex_1_STSG_15, 1, 2, 6, 12), READ(Ulvex_1_STSG_16, 2, 12),
        WRITE(Ulvex_1_STSS_6, 7, 12), WRITE(Ulvex_1_STSS_13, 1, 6),
        // environment warnings
        READ(Ulvex_1_TLMG_0, 2, 12), READ(Ulvex_1_TLMG_1, 1, 5), READ(Ulvex_1_TLMG_2, 2, 6),
        READ(Ulvex_1_TLMG_3, 1, 5), WRITE(Ulvex_1_TLMS_0, 2, 12), WRITE(Ulvex_1_TLMS_1, 1, 5),
        WRITE(Ulvex_1_TLMS_2, 2, 6), WRITE(Ulvex_1_TLMS_3, 1, 5),
        // wavelength correction and lamp check
        ROW(Ulvex_1_WLCG_2, 1, 13, 6, 42), WRITE(Ulvex_1_WLCS_0, 1, 6), WRITE(Ulvex_1_WLCS_2, 14, 44),
        ROW(Ulvex_1_cget_9, 3, 2, 10, 308), ROW(Ulvex_1_cmes_0, 1, 2, 6, 308),
    }, "Ulvex_1_");
}

// Compares built payloads byte for byte with literals, so a change of field order, width or
// default shows up here even when the total size stays the same.
TEST(UlvexCatalogue, GoldenRequests) {
    const auto declared = [](InstrumentCommand& c, std::size_t i, double v) { SetDeclared(c, i, v); };
    // The expected bytes of an untouched MTRS_12: variant 12, then six two-byte fields (12) and
    // six date bytes (6).
    Bytes metrics = Cat(Hex({12, 0, 0, 0}), Zeros(12 + 6));
    // 152 four-byte counts are four arrays of 38, and eight bytes close the record: 4 + 18 + 608 +
    // 8 = 638, the size in the class index. Month is zero here although its range starts at 1, so
    // a default may lie outside the range that the setters enforce.
    metrics = Cat(Cat(metrics, Zeros(152 * 4)), Zeros(8));
    CheckWireCases({
        {"fresh MTRS_12", Built<Ulvex_1_MTRS_12>([](auto&) {}), metrics},
        {"fresh TLMS_0", Built<Ulvex_1_TLMS_0>([](auto&) {}), Zeros(12)},
        {"fresh cmes_0", Built<Ulvex_1_cmes_0>([](auto&) {}), Zeros(6)},
        {"STSS_6 for 2100-12-31 23:59:58", Built<Ulvex_1_STSS_6>([&](auto& c) {
             // The year travels as an offset from 2000, so 2100 is sent as 100, the highest value
             // the field takes.
             const double v[] = {100, 12, 31, 23, 59, 58};
             // The date starts at declared field 1. Field 0 is left at its default and accounts
             // for the two zero bytes between the variant and the year.
             for (std::size_t i = 0; i < 6; ++i) declared(c, i + 1, v[i]);
         }),
         Hex({6, 0, 0, 0, 0, 0, 100, 12, 31, 23, 59, 58})},
        {"MSCG_100 type 16 triggered", Built<Ulvex_1_MSCG_100>([&](auto& c) {
             // Both request fields are two bytes wide, low byte first, so the pair of ones becomes
             // 1, 0, 1, 0 after the variant.
             declared(c, 0, 1);
             declared(c, 1, 1);
         }),
         Hex({100, 0, 0, 0, 1, 0, 1, 0})},
        {"cget_9 area code 3", Built<Ulvex_1_cget_9>([&](auto& c) { declared(c, 1, 3); }),
         Hex({9, 0, 0, 0, 0, 0, 3, 0, 0, 0})},
        {"TLMS_2 80 and 0", Built<Ulvex_1_TLMS_2>([&](auto& c) { declared(c, 0, 80); }), Hex({2, 0, 0, 0, 80, 0})},
        {"CAIS_14 32767", Built<Ulvex_1_CAIS_14>([&](auto& c) { declared(c, 0, 32767); }),
         Hex({14, 0, 0, 0, 0xFF, 0x7F})},
        {"WLCS_2 record 1000", Built<Ulvex_1_WLCS_2>([&](auto& c) {
             // 1000 is 0x03E8, sent as E8 03. Fields 1 to 7, a two-byte area and six date bytes,
             // make up the eight zeros that follow.
             declared(c, 0, 1000);
             // Field 8 is a float at offset 4 + 2 + 8 = 14. Behind it come two more floats, two
             // one-byte flags and a 16-byte identifier, 8 + 2 + 16 = 26 zeros, for 44 bytes in
             // total.
             declared(c, 8, 10);
         }),
         Cat(Cat(Cat(Hex({2, 0, 0, 0, 0xE8, 0x03}), Zeros(8)), LE<float>(10.0f)), Zeros(26))},
    });
    EXPECT_EQ(Ulvex_1_CAIG_14().GetCode(), 0x47494143u);
    EXPECT_EQ(CommandCodeToString(Ulvex_1_cmes_0().GetCode()), "cmes");
}

// Feeds replies of exactly the indexed length and reads the named members back. Neighbouring
// fields mostly get different values, so a shifted offset or two swapped fields would change a
// result.
TEST(UlvexCatalogue, CompleteRepliesFillEveryField) {
    // The six data bytes hold five fields: four single bytes and one two-byte number. The byte FF
    // has to be read as signed to give -1, and E8 03 gives 1000.
    auto trace = Parsed<Ulvex_1_MSCG_15>(Hex({15, 0, 0, 0, 1, 0, 0xFF, 0, 0xE8, 0x03}));
    EXPECT_EQ(trace.TraceabilityCal->value, 1);
    EXPECT_EQ(trace.TraceabilityGcalTable->value, -1);
    EXPECT_EQ(trace.TraceabilityDiagTable->value, 1000);

    Bytes env;
    // The four floats are laid down in reply order, 16 bytes behind the variant. Exact comparison
    // works below because the same bit patterns go in and come out without arithmetic.
    for (float v : {23.4f, 51.6f, -200.0f, 21.5f}) env = Cat(env, LE<float>(v));
    auto latest = Parsed<Ulvex_1_MSCG_12>(Reply(Ulvex_1_MSCG_12(), env));
    EXPECT_EQ(latest.EnvTemperatureForUser->value, 23.4f);
    EXPECT_EQ(latest.EnvHumidityForUser->value, 51.6f);
    EXPECT_EQ(latest.SampleTemp->value, -200.0f);
    EXPECT_EQ(latest.ReferenceTemp->value, 21.5f);

    Bytes counters;
    // Counter i holds i * 100, so a value tells its position: 400 can only come from the fourth
    // counter and 1300 from the thirteenth, the last one.
    for (std::uint32_t i = 1; i <= 13; ++i) counters = Cat(counters, LE<std::uint32_t>(i * 100));
    auto meas = Parsed<Ulvex_1_MTRG_4>(Reply(Ulvex_1_MTRG_4(), counters));
    EXPECT_EQ(meas.MeasTimes->value, 100u);
    EXPECT_EQ(meas.MeasTimesForLMAV->value, 400u);
    EXPECT_EQ(meas.MeasTimesForRef_UVAdjust->value, 1300u);

    Bytes uuid;
    // Sixteen different bytes, B0 to BF, so that a reversed or shifted identifier cannot compare
    // equal.
    for (int i = 0; i < 16; ++i) uuid.push_back(static_cast<std::uint8_t>(0xB0 + i));
    // Area 3 in two bytes, then year, month, day, hour, minute and second in one byte each, three
    // floats, two one-byte flags and the identifier.
    const Bytes diag = Cat(Cat(Cat(Cat(Hex({3, 0, 99, 2, 29, 23, 59, 58}), LE<float>(-1.5f)), LE<float>(0.25f)),
                               LE<float>(25.0f)),
                           Cat(Hex({1, 0}), uuid));
    // 2 + 6 + 12 + 2 + 16 = 38, which is the 42-byte reply less its variant. The assertion stops
    // the test here if the record above is edited to another length, before a parse failure could
    // hide the cause.
    ASSERT_EQ(diag.size(), 38u);
    auto record = Parsed<Ulvex_1_WLCG_2>(Reply(Ulvex_1_WLCG_2(), diag));
    EXPECT_EQ(record.MeasCondArea->value, 3);
    EXPECT_EQ(record.Year->value, 99);
    EXPECT_EQ(record.WaveShiftVal_Reference->value, 0.25f);
    EXPECT_EQ(record.WaveCalCorrection->value, 1);
    EXPECT_EQ(record.WaveCalCorrection_Reference->value, 0);
    EXPECT_EQ(record.WaveCalDiagUuid->values, uuid);

    // A value outside the declared ranges is stored as received.
    EXPECT_EQ(Parsed<Ulvex_1_DEVG_26>(Hex({26, 0, 0, 0, 7, 0})).ModuleStartupStatus->value, 7);
    // 311 data bytes are one short of the 312 that a 316-byte reply needs, and the false argument
    // expects the parse to fail.
    Parsed<Ulvex_1_MSCG_100>(Reply(Ulvex_1_MSCG_100(), Zeros(311)), false);
}

// The members of a pair differ in their code, G against S, so only the variant is compared along
// with the fields. A field or range changed in one class has to be changed in its partner as well.
TEST(UlvexCatalogue, ReadAndWriteClassesOfOneRecordAgree) {
    CheckPairsAgree({
        PAIR_OF(Ulvex_1_CAIG_14, Ulvex_1_CAIS_14), PAIR_OF(Ulvex_1_MCNG_19, Ulvex_1_MCNS_19),
        PAIR_OF(Ulvex_1_MCNG_26, Ulvex_1_MCNS_26), PAIR_OF(Ulvex_1_MTRG_1, Ulvex_1_MTRS_1),
        PAIR_OF(Ulvex_1_MTRG_4, Ulvex_1_MTRS_4), PAIR_OF(Ulvex_1_MTRG_5, Ulvex_1_MTRS_5),
        PAIR_OF(Ulvex_1_MTRG_6, Ulvex_1_MTRS_6), PAIR_OF(Ulvex_1_MTRG_11, Ulvex_1_MTRS_11),
        PAIR_OF(Ulvex_1_MTRG_12, Ulvex_1_MTRS_12), PAIR_OF(Ulvex_1_TLMG_0, Ulvex_1_TLMS_0),
        PAIR_OF(Ulvex_1_TLMG_1, Ulvex_1_TLMS_1), PAIR_OF(Ulvex_1_TLMG_2, Ulvex_1_TLMS_2),
        PAIR_OF(Ulvex_1_TLMG_3, Ulvex_1_TLMS_3), PAIR_OF(Ulvex_1_WLCG_2, Ulvex_1_WLCS_2),
    }, PairShares::Variant);
    // The calibration environments share one layout; the user one has no index.
    CheckPairsAgree({PAIR_OF(Ulvex_1_STSG_14, Ulvex_1_STSG_15)});
}

// Twins send the same code and variant and differ in the class prefix, so here both are compared.
// Editing a class of one line can therefore fail this test through its twin in another.
TEST(UlvexCatalogue, TwinsOfTheRilkoHalvoAndBraskLines) {
    CheckPairsAgree({
        PAIR_OF(Ulvex_1_MCNS_1, Rilko_1_MCNS_1), PAIR_OF(Ulvex_1_MCNS_3, Rilko_1_MCNS_3),
        PAIR_OF(Ulvex_1_STSG_10, Rilko_1_STSG_10), PAIR_OF(Ulvex_1_STSS_13, Rilko_2_STSS_13),
        PAIR_OF(Ulvex_1_MTRS_7, Rilko_1_MTRS_7), PAIR_OF(Ulvex_1_CLSG_6, Halvo_1_CLSG_6),
        PAIR_OF(Ulvex_1_MTRG_6, Brask_1_MTRG_6), PAIR_OF(Ulvex_1_MTRS_6, Brask_1_MTRS_6),
        PAIR_OF(Ulvex_1_MTRG_7, Brask_1_MTRG_7), PAIR_OF(Ulvex_1_MTRG_11, Brask_1_MTRG_11),
        PAIR_OF(Ulvex_1_MTRS_11, Brask_1_MTRS_11),
    }, PairShares::CodeAndVariant);
    // Same layout; the Ulvex line bounds what the Rilko classes leave wider.
    ExpectSameLayout(Rilko_1_MCNG_19(), Ulvex_1_MCNG_19(), {{"MeasCondUV", 0, 999}});
    // The list names the fields whose range differs in the second class, with the limits expected
    // there. The Ulvex class takes MeasCondUV from 0 to 999, and fields not listed have to match
    // the first class.
    ExpectSameLayout(Rilko_1_MCNS_19(), Ulvex_1_MCNS_19(), {{"MeasCondUV", 0, 999}});
    ExpectSameLayout(Rilko_1_MTRS_2(), Ulvex_1_MTRS_2(), {{"Year", 0, 100}});
    ExpectSameLayout(Rilko_1_STSS_6(), Ulvex_1_STSS_6(), {{"Year", 0, 100}});
    ExpectSameLayout(Rilko_1_MSCG_15(), Ulvex_1_MSCG_15(),
                     {{"TraceabilityGcalTable", -1, -1}, {"TraceabilityUvcalTable", 0, 0}});
}

// A key is the code without its last letter, the variant and the field name, so CAIG_14 gives
// CAI_14_WhiteBalance. Dropping the G or S gives the read and write class of one record the same
// key. The field passed in belongs to a second temporary object, and both temporaries live until
// the end of the full expression.
TEST(UlvexCatalogue, FieldsAreNamedAsTheirOfflineKeys) {
    EXPECT_EQ(Ulvex_1_CAIG_14().KeyOf(*Ulvex_1_CAIG_14().WhiteBalance), "CAI_14_WhiteBalance");
    EXPECT_EQ(Ulvex_1_DEVG_26().KeyOf(*Ulvex_1_DEVG_26().ModuleStartupStatus), "DEV_26_ModuleStartupStatus");
    EXPECT_EQ(Ulvex_1_MCNG_26().KeyOf(*Ulvex_1_MCNG_26().MeasCondSampleTemperature),
              "MCN_26_MeasCondSampleTemperature");
    EXPECT_EQ(Ulvex_1_MTRG_5().KeyOf(*Ulvex_1_MTRG_5().TimesForUVFilterPosition), "MTR_5_TimesForUVFilterPosition");
    EXPECT_EQ(Ulvex_1_MTRG_6().KeyOf(*Ulvex_1_MTRG_6().FlashTimesForNe), "MTR_6_FlashTimesForNe");
    EXPECT_EQ(Ulvex_1_STSG_16().KeyOf(*Ulvex_1_STSG_16().EnvHumidityForUser), "STS_16_EnvHumidityForUser");
    EXPECT_EQ(Ulvex_1_TLMG_0().KeyOf(*Ulvex_1_TLMG_0().UpperLimitEnvTemperature), "TLM_0_UpperLimitEnvTemperature");
    EXPECT_EQ(Ulvex_1_TLMS_3().KeyOf(*Ulvex_1_TLMS_3().IsJudgeEnvHumidity), "TLM_3_IsJudgeEnvHumidity");
    EXPECT_EQ(Ulvex_1_WLCS_0().KeyOf(*Ulvex_1_WLCS_0().WaveCalEnable), "WLC_0_WaveCalEnable");
}

// Shows that a copy is a second handle on the same fields, while a move hands over the named
// members. yearAt is the declared position of Year, which differs between the commands.
template <class C> void ExpectCopyAndMoveShareTheBlock(std::size_t yearAt) {
    C source;
    C copy = source;
    // Checked with ASSERT so that a wrong index ends the helper before 100 is written into some
    // other field.
    ASSERT_STREQ(copy.ParamAt(yearAt).Name(), "Year");
    SetDeclared(copy, yearAt, 100);
    // The value was set through the copy only. Seeing it in source, along with the equal pointers
    // on the next line, proves shared storage; code that needs an independent command cannot get
    // one by copying.
    EXPECT_EQ(source.Year->value, 100);
    EXPECT_EQ(source.Year, copy.Year);
    EXPECT_EQ(source.GetIdBlock(), copy.GetIdBlock());

    // Taken before the move, so that the moved object is compared with a value read while source
    // was still whole.
    const auto block = source.GetIdBlock();
    C moved = std::move(source);
    EXPECT_EQ(moved.Year->value, 100);
    EXPECT_EQ(moved.GetIdBlock(), block);
    EXPECT_EQ(source.Year, nullptr);  // NOLINT(bugprone-use-after-move)
    EXPECT_EQ(source.Second, nullptr);
    // The emptied source still builds the same payload with its Year pointer null, so the payload
    // is not built through the named members.
    EXPECT_EQ(source.MakeSendPayload(), moved.MakeSendPayload());
}

TEST(UlvexCatalogue, DateCommandsCopyWithSharedFieldsAndMoveTheMembers) {
    ExpectCopyAndMoveShareTheBlock<Ulvex_1_STSS_6>(1);
    ExpectCopyAndMoveShareTheBlock<Ulvex_1_MTRS_2>(0);
}

// Returns n copies of fill with one element replaced. The index is not checked, so at has to be
// below n; With(38, 0, 37, x) puts x in the last place.
std::vector<double> With(std::size_t n, double fill, std::size_t at, double value) {
    std::vector<double> v(n, fill);
    v[at] = value;
    return v;
}

// Each scalar row gives the declared index, the field name, the lowest and highest accepted values
// and one refused value on either side. In classes with a reply the index counts the request
// fields first, which is why Month is field 7 in MTRG_12: two request fields and five reply fields
// precede it.
TEST(UlvexCatalogue, RangesRefuseBeforeTheStore) {
    CheckBoundsCases({
        DECLARED(Ulvex_1_CAIS_14, 0, "WhiteBalance", 0, 32767, -1, 32768),
        DECLARED(Ulvex_1_CAIG_14, 0, "WhiteBalance", 0, 32767, -1, 32768),
        DECLARED(Ulvex_1_MCNS_19, 0, "MeasCondUV", 0, 999, -1, 1000),
        DECLARED(Ulvex_1_MCNG_19, 0, "MeasCondUV", 0, 999, -1, 1000),
        DECLARED(Ulvex_1_DEVG_26, 0, "ModuleStartupStatus", 0, 3, -1, 4),
        DECLARED(Ulvex_1_TLMS_2, 0, "UpperLimitEnvHumidity", 0, 100, -1, 101),
        DECLARED(Ulvex_1_TLMG_2, 1, "LowerLimitEnvHumidity", 0, 100, -1, 101),
        DECLARED(Ulvex_1_TLMS_0, 0, "UpperLimitEnvTemperature", -256, 256, -256.1, 256.5),
        DECLARED(Ulvex_1_MSCG_12, 3, "SampleTemp", -256, 256, -256.1, 256.5),
        DECLARED(Ulvex_1_MSCG_15, 2, "TraceabilityGcalTable", -1, -1, -2, 0),
        DECLARED(Ulvex_1_MSCG_15, 4, "TraceabilityDiagTable", 0, 1000, -1, 1001),
        DECLARED(Ulvex_1_MTRS_12, 1, "RecordNum", 0, 1000, -1, 1001),
        DECLARED(Ulvex_1_MTRS_12, 0, "CalType", 0, 1, -1, 2),
        DECLARED(Ulvex_1_MTRS_12, 5, "TargetMask", 0, 4, -1, 5),
        DECLARED(Ulvex_1_MTRS_12, 6, "Year", 0, 100, -1, 101),
        DECLARED(Ulvex_1_MTRG_12, 7, "Month", 1, 12, 0, 13),
        DECLARED(Ulvex_1_STSS_6, 1, "Year", 0, 100, -1, 101),
        DECLARED(Ulvex_1_WLCS_2, 8, "WaveShiftVal", -10, 10, -10.5, 10.5),
        DECLARED(Ulvex_1_WLCS_2, 9, "WaveShiftVal_Reference", -10, 10, -10.5, 10.5),
        DECLARED(Ulvex_1_WLCG_2, 12, "WaveCalCorrection_Reference", 0, 1, -1, 2),
        DECLARED(Ulvex_1_MTRS_7, 0, "FuncNum", 0, 32767, -1, 32768),
        DECLARED(Ulvex_1_MTRS_4, 12, "MeasTimesForRef_UVAdjust", 0, 2147483647, -1, 2147483648.0),
        DECLARED(Ulvex_1_STSG_11, 0, "TargetMask", 0, 4, -1, 5),
    }, 8);
    // The accepted array puts a limit in its last or second element, and the refused ones have a
    // wrong length or a single element out of range. WLCS_2 has only wrong lengths, since 0 to 255
    // is all a byte can hold.
    CheckDeclaredArrayCases({
        {"MTRS_12", Make<Ulvex_1_MTRS_12>(), 12, "countSmpForMetrix", With(38, 0, 37, 2147483647),
         {std::vector<double>(39, 1), std::vector<double>(37, 1), With(38, 1, 4, -1)}},
        {"WLCS_2", Make<Ulvex_1_WLCS_2>(), 13, "WaveCalDiagUuid", With(16, 0, 15, 255),
         {std::vector<double>(15, 1), std::vector<double>(17, 1)}},
        {"MSCG_100", Make<Ulvex_1_MSCG_100>(), 2, "Ref1", With(39, -10, 1, 300),
         {std::vector<double>(38, 1), std::vector<double>(40, 1), With(39, 1, 4, -10.5)}},
        {"cget_9", Make<Ulvex_1_cget_9>(), 4, "countRef", With(38, 0, 37, 2147483647),
         {std::vector<double>(39, 1), With(38, 1, 3, -1)}},
    });
    // A 15-byte identifier is refused whole, the field untouched.
    Ulvex_1_WLCS_2 diag;
    // The sevens lie within 0 to 255, leaving the length as the only ground for refusal. The
    // parentheses matter: std::vector<double>{15, 7} would be two elements, not fifteen sevens.
    ExpectRefused([&] { diag.SetCheckedArray(13, std::vector<double>(15, 7), 0, 255); }, "15 bytes");
    EXPECT_EQ(diag.WaveCalDiagUuid->values, std::vector<std::uint8_t>(16, 0));
}

}  // namespace ulvex_catalogue
