// The Nerro protocol-1 command set against its class index: every class's
// code, variant, field counts and payload sizes, the documented wire images,
// reply layouts and the 64-item default tolerance layout.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Sensor/Nerro/Nerro1Commands.h"
#include "support/CommandCatalogue.h"
#include "support/CatalogueRows.h"

namespace nerro1_catalogue {

using namespace CommandCatalogue;

using IndexRow = CommandCatalogue::Row;

// A ROW gives the class, the number of fields sent, the number received, then the request and
// reply sizes in bytes. Both sizes include the 4-byte variant. LMTG_102 sends one 2-byte field (4
// + 2 = 6) and receives 64 items of 6 bytes with 4 fields per item, which makes 256 fields and 4 +
// 384 = 388 bytes. READ and WRITE rows carry one count and one size, for the side that has fields:
// LMTS_102 sends DataType plus the same items, 257 fields in 390 bytes. A changed field width or
// count has to be carried into its row.
std::vector<IndexRow> ClassIndex() {
    return {
        // measurement, conditions, status
        WRITE(Nerro_1_MEAS_0, 1, 6), READ(Nerro_1_STSG_1, 1, 6), ROW(Nerro_1_MSCG_100, 2, 3, 8, 320),
        READ(Nerro_1_MCNG_3, 1, 6), WRITE(Nerro_1_MCNS_3, 1, 6), READ(Nerro_1_MCNG_4, 1, 6), WRITE(Nerro_1_MCNS_4, 1, 6),
        READ(Nerro_1_MCNG_19, 1, 6), WRITE(Nerro_1_MCNS_19, 1, 6), READ(Nerro_1_MCNG_20, 1, 6), WRITE(Nerro_1_MCNS_20, 1, 6),
        READ(Nerro_1_MCNG_21, 1, 8), WRITE(Nerro_1_MCNS_21, 1, 8), READ(Nerro_1_MCNG_22, 1, 6), WRITE(Nerro_1_MCNS_22, 1, 6),
        WRITE(Nerro_1_OCNS_1, 1, 6),
        // calibration
        WRITE(Nerro_1_CALB_0, 1, 6), READ(Nerro_1_CDPG_0, 14, 32), WRITE(Nerro_1_CDPS_0, 14, 32),
        READ(Nerro_1_CDTG_0, 1, 8), ROW(Nerro_1_CDTG_1, 2, 1, 8, 316), READ(Nerro_1_CDTG_2, 1, 8),
        ROW(Nerro_1_CDTG_3, 1, 1, 6, 12),
        WRITE(Nerro_1_CDTS_0, 1, 8), WRITE(Nerro_1_CDTS_1, 3, 320), WRITE(Nerro_1_CDTS_2, 1, 8), WRITE(Nerro_1_CDTS_3, 2, 14),
        READ(Nerro_1_CLSG_7, 1, 6), WRITE(Nerro_1_CLSS_7, 1, 6),
        // target store
        READ(Nerro_1_STVG_1, 2, 8), READ(Nerro_1_STVG_9, 1, 129), ROW(Nerro_1_STVG_2, 1, 17, 6, 69),
        ROW(Nerro_1_STVG_8, 1, 1, 6, 6), ROW(Nerro_1_STVG_100, 1, 3, 6, 320), ROW(Nerro_1_STVG_4, 2, 7, 8, 40),
        ROW(Nerro_1_STVG_101, 2, 3, 8, 36),
        // default parametric factors and tolerance
        ROW(Nerro_1_LMTG_101, 1, 3, 6, 36), WRITE(Nerro_1_LMTS_101, 4, 38),
        ROW(Nerro_1_LMTG_102, 1, 256, 6, 388), WRITE(Nerro_1_LMTS_102, 257, 390),
        // deleting and device settings
        WRITE(Nerro_1_D1DE_0, 1, 6), WRITE(Nerro_1_D1DE_2, 1, 6),
        READ(Nerro_1_DEVG_9, 1, 6), WRITE(Nerro_1_DEVS_9, 1, 6), ROW(Nerro_1_DEVG_13, 1, 1, 6, 5),
        WRITE(Nerro_1_DEVS_13, 2, 7), READ(Nerro_1_DEVG_18, 1, 12), WRITE(Nerro_1_DEVS_18, 1, 12),
        READ(Nerro_1_DEVG_19, 1, 6), WRITE(Nerro_1_DEVS_19, 1, 6),
        // jobs
        ROW(Nerro_1_JOBG_0, 1, 3, 6, 27), WRITE(Nerro_1_JOBS_0, 4, 29), ROW(Nerro_1_JOBG_1, 2, 1, 8, 6),
        ROW(Nerro_1_JOBG_2, 2, 10, 8, 148), WRITE(Nerro_1_JOBS_2, 12, 152),
        ROW(Nerro_1_JOBG_3, 2, 12, 8, 28), WRITE(Nerro_1_JOBS_3, 14, 32),
        ROW(Nerro_1_JOBG_4, 3, 2, 10, 504), WRITE(Nerro_1_JOBS_4, 5, 510),
        ROW(Nerro_1_JOBG_5, 2, 4, 8, 8), WRITE(Nerro_1_JOBS_5, 6, 12), WRITE(Nerro_1_JOBS_6, 1, 6),
        // maintenance counters
        READ(Nerro_1_MTRG_3, 1, 8), WRITE(Nerro_1_MTRS_3, 1, 8), READ(Nerro_1_MTRG_4, 7, 32), WRITE(Nerro_1_MTRS_4, 7, 32),
        READ(Nerro_1_MTRG_5, 3, 16), WRITE(Nerro_1_MTRS_5, 3, 16), READ(Nerro_1_MTRG_6, 4, 20), WRITE(Nerro_1_MTRS_6, 4, 20),
        ROW(Nerro_1_MTRG_7, 1, 2, 6, 12), WRITE(Nerro_1_MTRS_7, 2, 10), READ(Nerro_1_MTRG_8, 15, 64),
        WRITE(Nerro_1_MTRS_8, 15, 64),
        // target records
        READ(Nerro_1_STVG_105, 1, 129), WRITE(Nerro_1_STVS_2, 18, 71), WRITE(Nerro_1_STVS_4, 9, 44),
        WRITE(Nerro_1_STVS_8, 2, 8), WRITE(Nerro_1_STVS_100, 4, 322), WRITE(Nerro_1_STVS_101, 5, 40),
        ROW(Nerro_1_STVS_104, 2, 1, 22, 6),
        // user calibration and sample store
        READ(Nerro_1_UDTG_2, 1, 12), WRITE(Nerro_1_UDTS_2, 1, 12), ROW(Nerro_1_UDTG_3, 2, 1, 8, 316),
        WRITE(Nerro_1_UDTS_3, 3, 320), READ(Nerro_1_VALG_1, 2, 8),
        ROW(Nerro_1_VALG_10, 1, 16, 6, 65), WRITE(Nerro_1_VALS_10, 17, 67),
        ROW(Nerro_1_VALG_12, 1, 3, 6, 42), WRITE(Nerro_1_VALS_12, 4, 44),
        ROW(Nerro_1_VALG_100, 1, 3, 6, 320), WRITE(Nerro_1_VALS_100, 4, 322), WRITE(Nerro_1_VALS_11, 4, 168),
        // lamp counts (lower-case codes)
        ROW(Nerro_1_cget_9, 3, 2, 10, 324), ROW(Nerro_1_cmdr_2, 2, 2, 8, 324), ROW(Nerro_1_cmes_0, 1, 2, 6, 324),
        ROW(Nerro_1_gget_14, 1, 2, 6, 20),
        // target tolerance table
        ROW(Nerro_1_STVG_102, 2, 256, 8, 388), WRITE(Nerro_1_STVS_102, 258, 392),
    };
}

TEST(Nerro1Catalogue, EveryClassMatchesTheClassIndex) {
    auto rows = ClassIndex();
    // CheckRows below sees just the rows it is handed, so a class left out of the table has to be
    // caught by this comparison with the registry.
    CommandCatalogue::ExpectIndexIsTheRegistry(rows, {"Sensor/Nerro/Nerro1"});
    const std::set<std::string> secret = {"Nerro_1_DEVG_18", "Nerro_1_DEVS_18"};
    // The row macros take no argument for this flag, so it is set by name afterwards. The loop
    // needs the reference, since a copy would lose the flag, and it must run before CheckRows
    // receives the rows. A renamed class has to be renamed in the set too, or its row silently
    // goes unflagged.
    for (auto& row : rows) row.secret = secret.count(row.name) == 1;
    CommandCatalogue::CheckRows(rows, "Nerro_1_");
}

TEST(Nerro1Catalogue, CodesAreHeldLowestLetterFirst) {
    // The first letter sits in the lowest byte, so "MCNG" (4D 43 4E 47) reads 0x474E434D as a
    // number. The variant is not part of this value: MCNG_3 and MCNG_4 share one code and differ
    // only in GetVariant().
    EXPECT_EQ(Nerro_1_MCNG_3().GetCode(), 0x474E434Du);  // "M" lowest
    EXPECT_EQ(Nerro_1_D1DE_2().GetCode(), 0x45443144u);
    EXPECT_EQ(Nerro_1_CLSS_7().GetVariant(), 7);
}

TEST(Nerro1Catalogue, RequestPayloadsMatchTheDocumentedBytes) {
    // The payload starts with the variant as four bytes, lowest first, and the sent fields follow
    // in declaration order without padding. The code letters are not in it. For example D1DE_2
    // with target 1000 gives 02 00 00 00 and then E8 03, because 1000 is 0x03E8. Negative values
    // are two's complement: -2000 is 0xF830, sent as 30 F8. Fields a lambda leaves alone go out as
    // zeros.
    const std::vector<WireCase> cases = {
        {"MEAS_0 start", Built<Nerro_1_MEAS_0>([](auto& c) { c.MeasControl->value = 1; }), Hex({0, 0, 0, 0, 1, 0})},
        {"CALB_0 gloss", Built<Nerro_1_CALB_0>([](auto& c) { c.CalibrationType->value = 3; }), Hex({0, 0, 0, 0, 3, 0})},
        {"LMTG_101 set 1", Built<Nerro_1_LMTG_101>([](auto& c) { c.DataType->value = 1; }), Hex({0x65, 0, 0, 0, 1, 0})},
        {"LMTG_102 set 0", Built<Nerro_1_LMTG_102>([](auto&) {}), Hex({0x66, 0, 0, 0, 0, 0})},
        {"LMTS_101 new", Built<Nerro_1_LMTS_101>([](auto&) {}), Cat(Hex({0x65, 0, 0, 0}), Zeros(34))},
        {"LMTS_102 set 1", Built<Nerro_1_LMTS_102>([](auto& c) { c.DataType->value = 1; }),
         Cat(Hex({0x66, 0, 0, 0, 1, 0}), Zeros(384))},
        {"LMTS_102 GreyScale_2 lower -2000", Built<Nerro_1_LMTS_102>([](auto& c) { c.LowerValueGreyScale_2->value = -2000; }),
         Cat(Cat(Hex({0x66, 0, 0, 0}), Zeros(384)), Hex({0x30, 0xF8}))},
        {"D1DE_2 target 1000", Built<Nerro_1_D1DE_2>([](auto& c) { c.TargetNo->value = 1000; }), Hex({2, 0, 0, 0, 0xE8, 3})},
        {"JOBS_6 job 3", Built<Nerro_1_JOBS_6>([](auto& c) { c.JobNum->value = 3; }), Hex({6, 0, 0, 0, 3, 0})},
        {"MTRS_8 new", Built<Nerro_1_MTRS_8>([](auto&) {}), Cat(Hex({8, 0, 0, 0}), Zeros(60))},
        {"MTRS_7 function 70 x5", Built<Nerro_1_MTRS_7>([](auto& c) { c.FuncNum->value = 70; c.FuncTimes->value = 5; }),
         Hex({7, 0, 0, 0, 0x46, 0, 5, 0, 0, 0})},
        {"MSCG_100 UV 1 trigger", Built<Nerro_1_MSCG_100>([](auto& c) { c.MeasCondUV->value = 1; c.IsTrigger->value = 1; }),
         Hex({0x64, 0, 0, 0, 1, 0, 1, 0})},
        {"DEVS_18 12345678", Built<Nerro_1_DEVS_18>([](auto& c) { c.password->values = {1, 2, 3, 4, 5, 6, 7, 8}; }),
         Hex({0x12, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8})},
        {"DEVS_13 function 300 on", Built<Nerro_1_DEVS_13>([](auto& c) { c.FuncID->value = 300; c.FuncEnable->value = 1; }),
         Hex({0x0D, 0, 0, 0, 0x2C, 1, 1})},
        {"JOBS_4 job 1 image 2 row 127", Built<Nerro_1_JOBS_4>([](auto& c) {
             // Filling the first two name bytes and the last colour pins both ends of the big
             // fields. The name takes 20 bytes ('A', 'b' and 18 zeros) and Color has 240 two-byte
             // values, of which 239 (478 bytes) stay zero before 0x2345 goes out as 45 23. In all
             // that is 4 + 2 + 2 + 2 + 20 + 480 = 510 bytes, the size in the class index.
             c.JobNum->value = 1; c.ImageNum->value = 2; c.row->value = 127; c.ImageName->SetText("Ab");
             c.Color->values[239] = 0x2345; }),
         Cat(Cat(Hex({4, 0, 0, 0, 1, 0, 2, 0, 0x7F, 0, 'A', 'b'}), Zeros(18 + 478)), Hex({0x45, 0x23}))},
        {"CDTG_1 area 1 type 1", Built<Nerro_1_CDTG_1>([](auto& c) { c.MeasCondArea->value = 1; c.DataType->value = 1; }),
         Hex({1, 0, 0, 0, 1, 0, 1, 0})},
    };
    CheckWireCases(cases);
    // The array has its full length from construction, before any reply arrives: 125 bytes, the
    // 129 of the reply less the 4-byte variant.
    EXPECT_EQ(Nerro_1_STVG_9().IsTarget->values, Bytes(125, 0));
}

TEST(Nerro1Catalogue, DefaultToleranceReplyFillsFieldsInLayoutOrder) {
    // The first ten bytes are the variant 0x66 and the whole of item 0: upper enable 1, upper
    // value FB FF (0xFFFB, so -5), lower enable 1, lower value 7. The 378 zeros bring the reply to
    // the 388 bytes that the parse needs.
    Bytes p = Cat(Hex({0x66, 0, 0, 0, 1, 0xFB, 0xFF, 1, 7, 0}), Zeros(378));
    // Item 13 (E) of set 0 at 4 + 6 * 13; the last item (GreyScale_2) ends the reply.
    p[4 + 6 * 13] = 1;
    // An item is six bytes: enable at +0, upper value at +1 and +2, second enable at +3, lower
    // value at +4 and +5. Item 13 therefore starts at 82, and D0 07 at 83 and 84 reads as 0x07D0 =
    // 2000. The value begins at an odd offset, which a padded layout would get wrong.
    p[4 + 6 * 13 + 1] = 0xD0;
    p[4 + 6 * 13 + 2] = 0x07;
    // The last lower value occupies bytes 386 and 387. The high byte stays zero, so the field
    // reads 42.
    p[386] = 0x2A;
    Nerro_1_LMTG_102 c;
    // Set to something other than its default before the parse, so that the check further down can
    // tell an untouched request field from one that was reset or overwritten by reply bytes.
    c.DataType->value = 1;
    // An assertion rather than an expectation, because the field checks below mean nothing if the
    // reply was refused.
    ASSERT_TRUE(c.parse(c.GetCode(), kOk, p));
    EXPECT_EQ(c.UpperEnableL->value, 1);
    EXPECT_EQ(c.UpperValueL->value, -5);
    EXPECT_EQ(c.LowerEnableL->value, 1);
    EXPECT_EQ(c.LowerValueL->value, 7);
    EXPECT_EQ(c.UpperEnableE->value, 1);
    EXPECT_EQ(c.UpperValueE->value, 2000);
    EXPECT_EQ(c.LowerValueGreyScale_2->value, 42);
    EXPECT_EQ(c.DataType->value, 1) << "the reply does not carry the request field";
    // The same groups through the layout accessor.
    EXPECT_EQ(c.Item(0, 0).upperValue.value, -5);
    EXPECT_EQ(c.Item(0, 13).upperValue.value, 2000);
    // Orders count from 0 within a set, so the last item of set 1 is 30 there, although it is the
    // 64th item in the reply.
    EXPECT_EQ(c.Item(1, kNerroToleranceItemCount_2 - 1).lowerValue.value, 42);
}

TEST(Nerro1Catalogue, RepliesShorterThanTheirFieldsFailTheParse) {
    struct Case {
        const char* label;
        // A maker rather than a finished object lets one table hold commands of different classes,
        // with a new command built for the entry being run.
        Maker make;
        std::size_t complete;
    } const cases[] = {
        {"CDTG_1", [] { return std::unique_ptr<InstrumentCommand>(new Nerro_1_CDTG_1); }, 316},
        {"DEVG_18", [] { return std::unique_ptr<InstrumentCommand>(new Nerro_1_DEVG_18); }, 12},
        {"LMTG_102", [] { return std::unique_ptr<InstrumentCommand>(new Nerro_1_LMTG_102); }, 388},
        {"STVG_9", [] { return std::unique_ptr<InstrumentCommand>(new Nerro_1_STVG_9); }, 129},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto cmd = c.make();
        // Zeros are enough for the fields, as this test is about length and variant only. The
        // variant still has to be written in, because a reply that does not carry the command's
        // own variant is refused, as the last check of the loop shows.
        Bytes p(c.complete, 0);
        std::int32_t v = cmd->GetVariant();
        std::memcpy(p.data(), &v, 4);
        EXPECT_TRUE(cmd->parse(cmd->GetCode(), kOk, p));
        // The longer reply is a copy made before p is shortened, so the order of these checks
        // matters. Two surplus bytes do not fail the parse, while one missing byte does: for
        // LMTG_102, 390 bytes pass and 387 do not.
        Bytes longer = Cat(p, Hex({9, 9}));
        EXPECT_TRUE(cmd->parse(cmd->GetCode(), kOk, longer)) << "extra bytes are ignored";
        p.pop_back();
        EXPECT_FALSE(cmd->parse(cmd->GetCode(), kOk, p));
        Bytes otherVariant(c.complete, 0);
        // The length is right here and just the variant is off by one, for example 103 instead of
        // 102, so the refusal can only come from the variant. Writing one byte suffices because
        // the variants in the table fit in it.
        otherVariant[0] = static_cast<std::uint8_t>(v + 1);
        EXPECT_FALSE(cmd->parse(cmd->GetCode(), kOk, otherVariant));
    }
}

TEST(Nerro1Catalogue, TargetHeaderReplyFillsItsFields) {
    // Variant 2, then the date and time as one byte per part: year 24, month 3, day 15, 09:30:05.
    Bytes p = Hex({2, 0, 0, 0, 24, 3, 15, 9, 30, 5});
    Bytes name(30, 0);
    std::memcpy(name.data(), "Red tile", 8);
    // The text ends after eight bytes, but a byte is also set at the very end of the field. The
    // later comparison with the whole 30-byte array then shows that the parse keeps what stands
    // behind the first zero instead of cutting the name there.
    name[29] = 'z';
    p = Cat(p, name);
    // Five group numbers, then type 9, mode 1, area 0, geometry 2 and UV 1. The neighbours differ,
    // so two swapped fields would show.
    p = Cat(p, Hex({1, 2, 3, 4, 5, 9, 1, 0, 2, 1}));
    Bytes uuid(16);
    for (int i = 0; i < 16; ++i) uuid[i] = static_cast<std::uint8_t>(0xA0 + i);
    p = Cat(Cat(p, uuid), Hex({0x3F, 0x41, 3}));
    // The sum is 10 + 30 + 10 + 16 + 3. Checking it first keeps a slip in building the reply from
    // looking like a parse error.
    ASSERT_EQ(p.size(), 69u);
    Nerro_1_STVG_2 c;
    ASSERT_TRUE(c.parse(c.GetCode(), kOk, p));
    EXPECT_EQ(c.Year->value, 24); EXPECT_EQ(c.Second->value, 5);
    EXPECT_EQ(c.DataName->bytes, name);
    EXPECT_EQ(c.GroupNo->values, (Bytes{1, 2, 3, 4, 5}));
    EXPECT_EQ(c.MeasCondType->value, 9); EXPECT_EQ(c.MeasCondMode->value, 1); EXPECT_EQ(c.MeasCondArea->value, 0);
    EXPECT_EQ(c.MeasCondGeometry->value, 2); EXPECT_EQ(c.MeasCondUV->value, 1);
    EXPECT_EQ(c.Uuid->values, uuid);
    // The parse takes 0x41 (65) for DiagnosisInfo, although the checked store on STVS_2 stops at
    // 63. Received values are stored as they come.
    EXPECT_EQ(c.DataInfo->value, 0x3F); EXPECT_EQ(c.DiagnosisInfo->value, 0x41); EXPECT_EQ(c.InputAttr->value, 3);
}

// ---------------------------------------------------------------- layout

TEST(Nerro1ToleranceLayout, TwoSetsOfDifferentLength) {
    // The indexes follow from these two counts and four fields per item. In LMTS_102, DataType is
    // field 0, item n of set 0 starts at 1 + 4n and item n of set 1 at 133 + 4n. So E (item 13) is
    // at 53 and 185, and the last field is 133 + 4 * 30 + 3 = 256.
    EXPECT_EQ(kNerroToleranceItemCount, 33u);
    EXPECT_EQ(kNerroToleranceItemCount_2, 31u);
    // Set 1 begins after the 33 items of set 0.
    EXPECT_EQ(Nerro1DefaultToleranceIndex(1, 0), 133u);
    const Nerro_1_LMTS_102 c;
    EXPECT_STREQ(c.ParamAt(132).Name(), "LowerValueGreyScale");
    EXPECT_STREQ(c.ParamAt(133).Name(), "UpperEnableL_2");
    EXPECT_STREQ(c.ParamAt(256).Name(), "LowerValueGreyScale_2");
    struct { std::size_t position; const char* name; } const names[] = {
        {0, "DataType"}, {1, "UpperEnableL"}, {2, "UpperValueL"}, {3, "LowerEnableL"}, {4, "LowerValueL"},
        {53, "UpperEnableE"}, {73, "UpperEnableMI"}, {77, "UpperEnableGU"}, {81, "UpperEnableWIE"},
        {105, "UpperEnableE99o"}, {109, "UpperEnableStrengthXYZ"}, {185, "UpperEnableE_2"},
        {205, "UpperEnableWIE_2"}, {233, "UpperEnableStrengthXYZ_2"},
    };
    for (const auto& n : names) EXPECT_STREQ(c.ParamAt(n.position).Name(), n.name) << n.position;
    std::set<std::string> all;
    for (std::size_t i = 0; i < c.ParamCount(); ++i) all.insert(c.ParamAt(i).Name());
    // DataType plus 256 item fields. Since a set drops duplicates, the full count also proves that
    // no two fields share a name.
    EXPECT_EQ(all.size(), 257u);
    for (const char* absent : {"UpperEnableMI_2", "UpperEnableGU_2", "LowerValueMI_2", "LowerValueGU_2"})
        EXPECT_EQ(all.count(absent), 0u) << absent;
}

TEST(Nerro1ToleranceLayout, IdsMarksAndBoundsFollowTheItemTable) {
    struct Row {
        std::int32_t id;
        const char* name;
        // MI and GU exist in set 0 only, so the items behind them sit two places earlier in set 1:
        // WIE is 20 in one and 18 in the other.
        int order0, order1;  // -1: not in that set
        std::int32_t lower;
        bool upperOnly;
    } const rows[] = {
        {-1, "L", 0, 0, -2000, false},       {-13, "SY", 12, 12, -2000, false},  {-22, "E", 13, 13, 0, true},
        {-23, "CMC", 14, 14, 0, true},       {-24, "E94", 15, 15, 0, true},      {-25, "E00", 16, 16, 0, true},
        {-26, "EH", 17, 17, 0, true},        {-21, "MI", 18, -1, 0, true},       {-20, "GU", 19, -1, -2000, false},
        {-14, "WIE", 20, 18, -2000, false},  {-19, "BISO", 25, 23, -2000, false}, {-30, "E99o", 26, 24, 0, true},
        {-37, "StrengthXYZ", 27, 25, -2000, false}, {-38, "StrengthX", 28, 26, -2000, false},
        {-39, "StrengthY", 29, 27, -2000, false},   {-40, "StrengthZ", 30, 28, -2000, false},
        {-41, "Opacity", 31, 29, -2000, false},     {-42, "GreyScale", 32, 30, -2000, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // This must stop the test on a mismatch, because order0 is used as an array index a few
        // lines down.
        ASSERT_EQ(NerroToleranceOrderOfId(0, r.id), r.order0);
        EXPECT_EQ(NerroToleranceOrderOfId(1, r.id), r.order1);
        const ToleranceItem& item = kNerroToleranceItems[static_cast<std::size_t>(r.order0)];
        EXPECT_STREQ(item.name, r.name);
        EXPECT_EQ(item.lower, r.lower);
        EXPECT_EQ(item.upper, 2000);
        EXPECT_EQ(item.upperOnly, r.upperOnly);
        // The guard keeps -1 from being cast to a huge index into the set 1 table.
        if (r.order1 >= 0) {
            const ToleranceItem& item2 = kNerroToleranceItems_2[static_cast<std::size_t>(r.order1)];
            EXPECT_STREQ(item2.name, r.name);
            EXPECT_EQ(item2.upperOnly, r.upperOnly);
        }
    }
    // Seven upper-only items in set 0, six in set 1; ids without an item.
    int marked0 = 0, marked1 = 0;
    // The flag counts as 0 or 1 when added. Set 1 has one fewer because MI is missing from it; GU
    // is missing too but is not marked.
    for (const auto& i : kNerroToleranceItems) marked0 += i.upperOnly;
    for (const auto& i : kNerroToleranceItems_2) marked1 += i.upperOnly;
    EXPECT_EQ(marked0, 7);
    EXPECT_EQ(marked1, 6);
    for (std::int32_t id : {0, -27, -28, -29, -31, -36, -43}) EXPECT_EQ(NerroToleranceOrderOfId(0, id), -1) << id;
    // The id -1 is valid in sets 0 and 1, so the -1 returned here comes from the set number alone.
    EXPECT_EQ(NerroToleranceOrderOfId(2, -1), -1);
    // The Halvo list keeps its items unmarked.
    for (const auto& i : kHalvoToleranceItems) EXPECT_FALSE(i.upperOnly) << i.name;
}

TEST(Nerro1ToleranceLayout, FieldRangesComeFromTheItemBounds) {
    const Nerro_1_LMTS_102 c;
    for (int set = 0; set < 2; ++set) {
        const auto count = set == 0 ? kNerroToleranceItemCount : kNerroToleranceItemCount_2;
        for (std::size_t order = 0; order < count; ++order) {
            const ToleranceItem& item = set == 0 ? kNerroToleranceItems[order] : kNerroToleranceItems_2[order];
            // Fields first and first + 2 are the enables, first + 1 and first + 3 the values. The
            // name check that follows makes sure the index and the item table are in step before
            // the bounds are compared.
            const std::size_t first = Nerro1DefaultToleranceIndex(set, order);
            SCOPED_TRACE(c.ParamAt(first).Name());
            EXPECT_EQ(std::string(c.ParamAt(first).Name()),
                      std::string("UpperEnable") + item.name + (set == 1 ? "_2" : ""));
            for (std::size_t k : {1u, 3u}) {
                EXPECT_EQ(c.ParamAt(first + k).Range().min, item.lower);
                EXPECT_EQ(c.ParamAt(first + k).Range().max, item.upper);
                EXPECT_EQ(c.ParamAt(first + k).Kind(), ParamKind::Int16);
            }
            EXPECT_EQ(c.ParamAt(first).Kind(), ParamKind::Int8);
            EXPECT_EQ(c.ParamAt(first + 2).Kind(), ParamKind::Int8);
        }
    }
    // Order 31 is a real item in set 0 (Opacity) but one past the end of set 1, so the accessor
    // has to check against the length of the set asked for.
    EXPECT_THROW(c.Item(1, kNerroToleranceItemCount_2), VeltoSensorCommandArgumentException);
}

}  // namespace nerro1_catalogue
