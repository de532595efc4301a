// The Halvo protocol-2 command set against its class index: every class's
// code, variant, field counts and payload sizes, the documented wire images
// and reply layouts, and the protocol-2 tolerance layout.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Sensor/Halvo/Halvo2Commands.h"
#include "support/CommandCatalogue.h"
#include "support/CatalogueRows.h"

namespace halvo2_catalogue {

using namespace CommandCatalogue;

using IndexRow = CommandCatalogue::Row;

// Request and reply payload sizes, variant included.
std::vector<IndexRow> ClassIndex() {
    // READ and WRITE rows give a field count and a size for one direction; ROW gives both
    // directions as send fields, reply fields, request bytes, reply bytes. Sizes add up from the
    // 4-byte variant: the DATG_8 reply is 4 + 10 × 30 = 304, and DATS_8 adds a one-byte block
    // number for 11 fields and 305 bytes. The STVS_200 request is 4 + 2 for the target + 54 items
    // × 6 = 330.
    return {
        READ(Halvo_2_BATG_1, 1, 6), WRITE(Halvo_2_BATS_1, 1, 6),
        READ(Halvo_2_CDPG_0, 14, 32), WRITE(Halvo_2_CDPS_0, 14, 32),
        ROW(Halvo_2_DATG_8, 1, 10, 5, 304), WRITE(Halvo_2_DATS_8, 11, 305),
        READ(Halvo_2_OCNG_6, 1, 6), WRITE(Halvo_2_OCNS_6, 1, 6),
        READ(Halvo_2_gerr_2, 1, 6), ROW(Halvo_2_gerr_3, 1, 1, 6, 404), WRITE(Halvo_2_serr_0, 0, 4),
        READ(Halvo_2_MTRG_3, 1, 8), WRITE(Halvo_2_MTRS_3, 1, 8),
        READ(Halvo_2_MTRG_4, 4, 20), WRITE(Halvo_2_MTRS_4, 4, 20),
        READ(Halvo_2_MTRG_5, 2, 12), WRITE(Halvo_2_MTRS_5, 2, 12),
        READ(Halvo_2_MTRG_6, 2, 12), WRITE(Halvo_2_MTRS_6, 2, 12),
        ROW(Halvo_2_MTRG_7, 1, 2, 6, 12), WRITE(Halvo_2_MTRS_7, 2, 10),
        READ(Halvo_2_MTRG_8, 15, 64), WRITE(Halvo_2_MTRS_8, 15, 64),
        READ(Halvo_2_MTRG_10, 10, 29), WRITE(Halvo_2_MTRS_10, 10, 29),
        READ(Halvo_2_LMTG_101, 3, 36), WRITE(Halvo_2_LMTS_101, 3, 36),
        READ(Halvo_2_LMTG_102, 216, 328), WRITE(Halvo_2_LMTS_102, 216, 328),
        ROW(Halvo_2_STVG_200, 1, 216, 6, 328), WRITE(Halvo_2_STVS_200, 217, 330),
        ROW(Halvo_2_STVG_101, 1, 3, 6, 36), WRITE(Halvo_2_STVS_101, 4, 38),
        ROW(Halvo_2_STVG_4, 1, 7, 6, 40), WRITE(Halvo_2_STVS_4, 8, 42), READ(Halvo_2_STVG_105, 1, 317), ROW(Halvo_2_STVS_104, 2, 1, 22, 6),
    };
}

TEST(Halvo2Catalogue, EveryClassMatchesTheClassIndex) {
    const auto rows = ClassIndex();
    CommandCatalogue::ExpectIndexIsTheRegistry(rows, {"Sensor/Halvo/Halvo2"});
    CommandCatalogue::CheckRows(rows, "Halvo_2_");
}

// A reading and a writing class of one variant carry the same fields in the
// same order (the writing class's send list after any leading send fields of
// the reading class), with the same kinds, sizes and ranges.
TEST(Halvo2Catalogue, ReadingAndWritingPairsAgreeFieldForField) {
    // MTRG_7 and MTRS_7 stay out of this list because they cannot line up: the reply carries two
    // fields in 8 bytes after the variant, while the write sends a 2-byte function and a 4-byte
    // value.
    CheckPairsAgree({
        PAIR_OF(Halvo_2_BATG_1, Halvo_2_BATS_1), PAIR_OF(Halvo_2_CDPG_0, Halvo_2_CDPS_0),
        PAIR_OF(Halvo_2_DATG_8, Halvo_2_DATS_8), PAIR_OF(Halvo_2_OCNG_6, Halvo_2_OCNS_6),
        PAIR_OF(Halvo_2_MTRG_3, Halvo_2_MTRS_3), PAIR_OF(Halvo_2_MTRG_4, Halvo_2_MTRS_4),
        PAIR_OF(Halvo_2_MTRG_5, Halvo_2_MTRS_5), PAIR_OF(Halvo_2_MTRG_6, Halvo_2_MTRS_6),
        PAIR_OF(Halvo_2_MTRG_8, Halvo_2_MTRS_8), PAIR_OF(Halvo_2_MTRG_10, Halvo_2_MTRS_10),
        PAIR_OF(Halvo_2_LMTG_101, Halvo_2_LMTS_101), PAIR_OF(Halvo_2_LMTG_102, Halvo_2_LMTS_102),
        PAIR_OF(Halvo_2_STVG_200, Halvo_2_STVS_200), PAIR_OF(Halvo_2_STVG_101, Halvo_2_STVS_101),
        // The default table has no TargetNo: it lines up from field 1 of the target table.
        ClassPair{"Halvo_2_LMTG_102/Halvo_2_STVG_200", Make<Halvo_2_LMTG_102>(), Make<Halvo_2_STVG_200>(), 1},
    });
}

// Copies the float as it lies in memory, so the byte order is the host's. The integer images below
// are spelled low byte first, so the two agree on a little-endian host, where 1.0f gives 00 00 80
// 3F.
Bytes FloatBytes(float v) { Bytes b(4); std::memcpy(b.data(), &v, 4); return b; }

// Each case pairs the payload of a freshly built command with its full expected image, so stray
// bytes in untouched fields fail as well. All images open with the variant as four bytes, low byte
// first: 102 is 66 00 00 00. In CDPS_0 the fields are two bytes each, which puts index 13 at 4 + 2
// × 13 = 30, and -27 there reads E5 FF.
TEST(Halvo2Catalogue, RequestPayloadsMatchTheDocumentedBytes) {
    // In DATS_8 the block number is byte 4 and ten 30-byte names follow. The third name therefore
    // starts at 5 + 2 × 30 = 65, and its three letters leave 237 zeros up to byte 305.
    const std::vector<WireCase> cases = {
        {"DATS_8 new", Built<Halvo_2_DATS_8>([](auto&) {}), Cat(Hex({8, 0, 0, 0, 0}), Zeros(300))},
        {"DATS_8 block 4, abc third", Built<Halvo_2_DATS_8>([](auto& c) { c.SetParam0_0To4(4); c.GroupName3->SetText("abc"); }),
         Cat(Cat(Hex({8, 0, 0, 0, 4}), Zeros(60)), Cat(Hex({'a', 'b', 'c'}), Zeros(237)))},
        {"DATG_8 block 2", Built<Halvo_2_DATG_8>([](auto& c) { c.SetParam0_0To4(2); }), Hex({8, 0, 0, 0, 2})},
        {"LMTS_102 new", Built<Halvo_2_LMTS_102>([](auto&) {}), Cat(Hex({0x66, 0, 0, 0}), Zeros(324))},
        {"LMTG_102", Built<Halvo_2_LMTG_102>([](auto&) {}), Hex({0x66, 0, 0, 0})},
        {"LMTS_102 UpperValueL -2000, LowerValueE99o_2 2000", Built<Halvo_2_LMTS_102>([](auto& c) {
             // Field 1 follows the one-byte enable at offset 4, so -2000 (0xF830) lands at bytes 5
             // and 6 as 30 F8. Field 215 is the last of the table and takes bytes 326 and 327,
             // where 2000 is D0 07.
             c.SetParam1_M2000To2000(-2000); c.SetParam215_0To2000(2000); }),
         Cat(Cat(Hex({0x66, 0, 0, 0, 0, 0x30, 0xF8}), Zeros(319)), Hex({0xD0, 0x07}))},
        {"STVG_200 target 5", Built<Halvo_2_STVG_200>([](auto& c) { c.SetParam0_1To2500(5); }),
         Hex({0xC8, 0, 0, 0, 5, 0})},
        {"STVS_200 target 2500, UpperEnableL_2", Built<Halvo_2_STVS_200>([](auto& c) {
             // Parameter 109 is the first field of the second tolerance set: one target field plus
             // 27 items × 4. Its offset is 6 + 27 × 6 = 168, which is the 6 leading bytes and 162
             // zeros ahead of the single 1.
             c.SetParam0_1To2500(2500); c.SetParam109_0To1(1); }),
         Cat(Cat(Hex({0xC8, 0, 0, 0, 0xC4, 0x09}), Zeros(162)), Cat(Hex({1}), Zeros(161)))},
        {"STVG_101 target 5", Built<Halvo_2_STVG_101>([](auto& c) { c.SetParam0_1To2500(5); }), Hex({0x65, 0, 0, 0, 5, 0})},
        {"STVS_101 DE00 in bytes 26-37", Built<Halvo_2_STVS_101>([](auto& c) { c.SetParamArray3_0p01To9p99({1.0f, 2.0f, 0.5f}); }),
         Cat(Cat(Hex({0x65, 0, 0, 0}), Zeros(22)), Cat(Cat(FloatBytes(1.0f), FloatBytes(2.0f)), FloatBytes(0.5f)))},
        {"STVS_4 Gloss in bytes 38-41", Built<Halvo_2_STVS_4>([](auto& c) { c.SetParam7_0To200(200.0); }),
         Cat(Cat(Hex({4, 0, 0, 0}), Zeros(34)), FloatBytes(200.0f))},
        {"STVS_4 InputData1 -300,0,300", Built<Halvo_2_STVS_4>([](auto& c) { c.SetParamArray5_M300To300({-300.0f, 0.0f, 300.0f}); }),
         Cat(Cat(Cat(Hex({4, 0, 0, 0}), Zeros(10)), Cat(Cat(FloatBytes(-300.0f), FloatBytes(0.0f)), FloatBytes(300.0f))),
             Zeros(16))},
        {"STVS_104 target 7, uuid", Built<Halvo_2_STVS_104>([](auto& c) {
             c.SetParam0_1To2500(7); c.Uuid->values = Bytes(16, 0xAB); }),
         Cat(Hex({0x68, 0, 0, 0, 7, 0}), Bytes(16, 0xAB))},
        {"MTRG_7 function 48", Built<Halvo_2_MTRG_7>([](auto& c) { c.SetParam0_0To32767(48); }), Hex({7, 0, 0, 0, 0x30, 0})},
        {"MTRS_7 70 x5", Built<Halvo_2_MTRS_7>([](auto& c) { c.SetParam0_0To32767(70); c.SetParam1_0To2147483647(5); }),
         Hex({7, 0, 0, 0, 0x46, 0, 5, 0, 0, 0})},
        {"MTRS_10 uuid at bytes 13-28", Built<Halvo_2_MTRS_10>([](auto& c) {
             // Nine one-byte fields fill bytes 4 to 12, and the 16-byte array starts right after
             // them at 13. The six left unset appear as the zeros behind 25, 12, 31.
             c.Year->value = 25; c.SetParam1_1To12(12); c.SetParam2_1To31(31);
             c.SetParamArray9_ExactSize(Bytes(16, 117)); }),
         Cat(Hex({0x0A, 0, 0, 0, 25, 12, 31, 0, 0, 0, 0, 0, 0}), Bytes(16, 117))},
        {"gerr_3 block 5", Built<Halvo_2_gerr_3>([](auto& c) { c.SetCheckedScalar(0, 5, 1, 5); }), Hex({3, 0, 0, 0, 5, 0})},
        {"OCNS_6 equation 5", Built<Halvo_2_OCNS_6>([](auto& c) { c.SetParam0_0To5(5); }), Hex({6, 0, 0, 0, 5, 0})},
        {"CDPS_0 Custom14 -27", Built<Halvo_2_CDPS_0>([](auto& c) { c.SetCheckedScalar(13, -27, -27, 29); }),
         Cat(Cat(Hex({0, 0, 0, 0}), Zeros(26)), Hex({0xE5, 0xFF}))},
    };
    CheckWireCases(cases);
}

TEST(Halvo2Catalogue, DocumentedRepliesFillTheirFields) {
    {
        // Item p at byte 4 + 6p; the reply carries no target number, and the
        // setters do not bind what the instrument sends.
        Bytes p(328, 0);
        p[0] = 0xC8;
        // Item 0 spans bytes 4 to 9 as enable, value, enable, value. The enable of 3 lies outside
        // the 0 to 1 range the field declares, yet parsing must keep it as received.
        p[4] = 3; p[5] = 0xC4; p[6] = 0x09; p[7] = 1; p[8] = 0x30; p[9] = 0xF8;
        // The last item is number 53, at 4 + 6 × 53 = 322, and its lower value sits 4 bytes
        // further on, at 326.
        p[326] = 0xD0; p[327] = 0x07;
        auto c = Parsed<Halvo_2_STVG_200>(p);
        EXPECT_EQ(c.UpperEnableL->value, 3);
        EXPECT_EQ(c.UpperValueL->value, 2500);
        EXPECT_EQ(c.LowerEnableL->value, 1);
        EXPECT_EQ(c.LowerValueL->value, -2000);
        EXPECT_EQ(c.LowerValueE99o_2->value, 2000);
        // TargetNo belongs to the request, so parsing a reply leaves it at its initial 0. Reading
        // it from the reply would shift all the items by two bytes.
        EXPECT_EQ(c.TargetNo->value, 0);
    }
    {
        Bytes p(328, 0);
        p[0] = 0x66; p[5] = 0x10; p[326] = 0x05;
        auto c = Parsed<Halvo_2_LMTG_102>(p);
        EXPECT_EQ(c.UpperValueL->value, 16);
        EXPECT_EQ(c.LowerValueE99o_2->value, 5);
    }
    {
        // This writing class also has a reply, with a field list of its own: the two bytes after
        // the variant go to DuplicationNo, not to the target number that was sent.
        auto c = Parsed<Halvo_2_STVS_104>(Hex({0x68, 0, 0, 0, 3, 0}));
        EXPECT_EQ(c.DuplicationNo->value, 3);
    }
    {
        // Eight floats follow the variant, split 2 + 3 + 3 over the three fields, so
        // ParametricDE00 starts at 4 + 20 = 24. In the STVS_101 request it starts at 26, because
        // the target number comes first there.
        Bytes p = Cat(Cat(Hex({0x65, 0, 0, 0}), Cat(FloatBytes(2.0f), FloatBytes(1.0f))),
                      Cat(Cat(FloatBytes(1.0f), FloatBytes(1.0f)), FloatBytes(1.0f)));
        p = Cat(p, Cat(Cat(FloatBytes(1.0f), FloatBytes(0.5f)), FloatBytes(0.25f)));
        ASSERT_EQ(p.size(), 36u);
        auto c = Parsed<Halvo_2_LMTG_101>(p);
        EXPECT_EQ(c.ParametricCMC->values, (std::vector<float>{2.0f, 1.0f}));
        EXPECT_EQ(c.ParametricDE00->values, (std::vector<float>{1.0f, 0.5f, 0.25f}));
    }
    {
        Bytes p = Hex({3, 0, 0, 0});
        for (int i = 0; i < 100; ++i) {
            // Distinct multiples of 1000 show up a shifted or reordered list, and the -1 at the
            // end proves that the elements are read as signed and that the last of the 100 is
            // reached.
            const std::int32_t v = i == 99 ? -1 : i * 1000;
            Bytes b(4); std::memcpy(b.data(), &v, 4); p = Cat(p, b);
        }
        auto c = Parsed<Halvo_2_gerr_3>(p);
        EXPECT_EQ(c.errorList->values[1], 1000);
        EXPECT_EQ(c.errorList->values[99], -1);
    }
    {
        // Bytes 10, 11 and 12 hold 3, 2 and 1, all different, so swapping any two of these
        // neighbouring one-byte fields would fail.
        auto c = Parsed<Halvo_2_MTRG_10>(Cat(Hex({0x0A, 0, 0, 0, 24, 3, 15, 9, 30, 0, 3, 2, 1}), Bytes(16, 0x42)));
        EXPECT_EQ(c.Repeatability->value, 3); EXPECT_EQ(c.Reproducibility->value, 2); EXPECT_EQ(c.LightSource->value, 1);
        EXPECT_EQ(c.Uuid->values, Bytes(16, 0x42));
    }
    {
        Bytes p = Cat(Hex({0x69, 0, 0, 0}), Zeros(313));
        // The first and last of the 313 bytes are marked: byte 316 is index 312 after the 4-byte
        // variant. Comparing with 0x80 also requires unsigned elements, since a signed byte would
        // read back as -128.
        p[4] = 0x80; p[316] = 0x10;
        auto c = Parsed<Halvo_2_STVG_105>(p);
        EXPECT_EQ(c.IsTarget->values[0], 0x80);
        EXPECT_EQ(c.IsTarget->values[312], 0x10);
    }
    // A new gerr_3 holds 100 zeros before any reply.
    EXPECT_EQ(Halvo_2_gerr_3().errorList->values, std::vector<std::int32_t>(100, 0));
}

// ---- the protocol-2 tolerance layout.

TEST(Halvo2Layout, ItemListIsTheProtocol1ListThenE99o) {
    // Both counts are asserted, not just expected, because the loop and the index 26 below would
    // otherwise run past a shorter table.
    ASSERT_EQ(kHalvo2ToleranceItemCount, 27u);
    ASSERT_EQ(kHalvoToleranceItemCount, 26u);
    for (std::size_t i = 0; i < kHalvoToleranceItemCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_STREQ(kHalvo2ToleranceItems[i].name, kHalvoToleranceItems[i].name);
        EXPECT_EQ(kHalvo2ToleranceItems[i].id, kHalvoToleranceItems[i].id);
        EXPECT_EQ(kHalvo2ToleranceItems[i].lower, kHalvoToleranceItems[i].lower);
        EXPECT_EQ(kHalvo2ToleranceItems[i].upper, kHalvoToleranceItems[i].upper);
    }
    const auto& e99o = kHalvo2ToleranceItems[26];
    EXPECT_STREQ(e99o.name, "E99o");
    EXPECT_EQ(e99o.id, -30);
    EXPECT_EQ(e99o.lower, 0);
    EXPECT_EQ(e99o.upper, 2000);

    // The item order by interface id, as the devices walk it.
    const std::int32_t ids[] = {-1,  -2,  -3,  -4,  -5,  -6,  -7,  -8,  -9,  -10, -11, -12, -13, -22,
                                -23, -24, -25, -26, -21, -20, -14, -15, -16, -17, -18, -19, -30};
    ASSERT_EQ(std::size(ids), kHalvo2ToleranceItemCount);
    // The ids are not in numeric order, so the position has to be looked up: -22 is at 13 and -14
    // at 20. The lookup must be the exact inverse of the table.
    for (std::size_t k = 0; k < std::size(ids); ++k) {
        EXPECT_EQ(kHalvo2ToleranceItems[k].id, ids[k]) << k;
        EXPECT_EQ(Halvo2ToleranceOrderOfId(ids[k]), static_cast<int>(k));
    }
    // The rejected ids include the direct neighbours of -30 and the gap between -26 and -30, so a
    // plain range check on the id would not pass.
    for (std::int32_t bad : {0, -27, -28, -29, -31, 1}) EXPECT_EQ(Halvo2ToleranceOrderOfId(bad), -1) << bad;
    EXPECT_EQ(HalvoToleranceOrderOfId(-30), -1) << "protocol 1 has no E99o";

    // Value bounds as the item table: E to MI and E99o from 0, the rest from -2000.
    const std::set<std::string> fromZero = {"E", "CMC", "E94", "E00", "EH", "MI", "E99o"};
    for (const auto& item : kHalvo2ToleranceItems)
        EXPECT_EQ(item.lower, fromZero.count(item.name) ? 0 : -2000) << item.name;
}

// The fields of every table follow the item list: name, kind and range.
TEST(Halvo2Layout, TablesAreGeneratedFromTheItemList) {
    const Halvo_2_LMTS_102 defaults;
    const Halvo_2_STVG_200 target;
    const char* stems[] = {"UpperEnable", "UpperValue", "LowerEnable", "LowerValue"};
    for (int set = 0; set < 2; ++set) {
        for (std::size_t order = 0; order < kHalvo2ToleranceItemCount; ++order) {
            const auto& item = kHalvo2ToleranceItems[order];
            const std::string tag = std::string(item.name) + (set ? "_2" : "");
            // Counts items across both sets. E in the second set has order 13, so p = 27 + 13 =
            // 40, and its upper value is parameter 4 × 40 + 1 = 161 in the default table.
            const std::size_t p = static_cast<std::size_t>(set) * kHalvo2ToleranceItemCount + order;
            for (std::size_t k = 0; k < 4; ++k) {
                SCOPED_TRACE(std::string(stems[k]) + tag);
                const Param& d = defaults.ParamAt(4 * p + k);
                // The target table begins with TargetNo, so the same field sits one place later,
                // at 162 in that example.
                const Param& t = target.ParamAt(1 + 4 * p + k);
                EXPECT_EQ(d.Name(), std::string(stems[k]) + tag);
                EXPECT_STREQ(t.Name(), d.Name());
                // The stems alternate enable and value, so even k is a one-byte flag and odd k a
                // two-byte value. That makes 6 bytes an item, and a change of kind here would move
                // all later offsets on the wire.
                const bool enable = k % 2 == 0;
                EXPECT_EQ(d.Kind(), enable ? ParamKind::Int8 : ParamKind::Int16);
                EXPECT_EQ(d.Range().min, enable ? 0 : item.lower);
                EXPECT_EQ(d.Range().max, enable ? 1 : item.upper);
            }
        }
    }
    // Literal positions back up the computed ones above, which would miss an error shared by the
    // loop and the table. They sit around the seam between the sets: 107 = 4 × 26 + 3 ends the
    // first and 108 opens the second.
    struct { std::size_t index; const char* name; } const defaultCases[] = {
        {0, "UpperEnableL"}, {1, "UpperValueL"}, {107, "LowerValueE99o"}, {108, "UpperEnableL_2"},
        {147, "LowerValueY_2"}, {149, "UpperValueZ_2"}, {161, "UpperValueE_2"}, {183, "LowerValueMI_2"},
        {213, "UpperValueE99o_2"}, {215, "LowerValueE99o_2"},
    };
    for (const auto& k : defaultCases) EXPECT_STREQ(defaults.ParamAt(k.index).Name(), k.name) << k.index;
    struct { std::size_t index; const char* name; } const targetCases[] = {
        {0, "TargetNo"}, {106, "UpperValueE99o"}, {108, "LowerValueE99o"}, {109, "UpperEnableL_2"},
        {162, "UpperValueE_2"}, {166, "UpperValueCMC_2"}, {182, "UpperValueMI_2"}, {184, "LowerValueMI_2"},
        {214, "UpperValueE99o_2"}, {216, "LowerValueE99o_2"},
    };
    for (const auto& k : targetCases) EXPECT_STREQ(target.ParamAt(k.index).Name(), k.name) << k.index;
    // The positional accessor reaches the named fields.
    EXPECT_EQ(&defaults.Item(0, 26).lowerValue, defaults.LowerValueE99o.get());
    // Addresses are compared, not values, since freshly built fields could hold equal values and
    // hide a wrong mapping. The arguments are the set, 0 or 1, and then the item order.
    EXPECT_EQ(&defaults.Item(1, 0).upperEnable, defaults.UpperEnableL_2.get());
    EXPECT_EQ(&target.Item(1, 13).upperValue, target.UpperValueE_2.get());
    EXPECT_EQ(&target.Item(1, 26).lowerValue, target.LowerValueE99o_2.get());
    EXPECT_EQ(&target.Item(0, 0).upperEnable, target.UpperEnableL.get());
    // There are two sets, so set 2 must throw and not reach beyond the table.
    EXPECT_THROW(target.Item(2, 0), VeltoSensorCommandArgumentException);
    EXPECT_EQ(Halvo2DefaultToleranceIndex(1, 0), 108u);
    // The index helpers return the position of an item's first field, its upper enable: 1 + 4 ×
    // (27 + 26) = 213. The value and the lower pair follow at 214 to 216.
    EXPECT_EQ(Halvo2TargetToleranceIndex(1, 26), 213u);
}

}  // namespace halvo2_catalogue
