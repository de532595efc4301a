// LodrixDevice3 tolerances: the 122 converters without GU beside the extra
// readers and writers, the Set checks and the transfers on a simulated
// device, and against a scripted Lodrix over loopback TCP the order of the
// target reads and the no-data reply.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "Instrument/Lodrix/LodrixDevice3.h"
#include "Instrument/Lodrix/LodrixFixtures.h"
#include "Instrument/Tolerances/ToleranceTables.h"
#include "Instrument/Tolerances/ToleranceTestSupport.h"
#include "support/ExceptionCode.h"

namespace {

using velto::test::Same;
using velto::test::FullMap;
using velto::test::SetUpperE;
using velto::test::CodeOf;
using velto::test::FakeInstrument;
using velto::test::Fields;

// ------------------------------------------------------------ converters
TEST(Lodrix3ToleranceConversions, ClassicAndExtraReadersFillBothSets) {
    // The first two parameters are not limits, so the fill starts at index 2 and gives every limit
    // field -1.
    Lodrix_3_STVG_122 reply;
    for (std::size_t i = 2; i < reply.ParamCount(); ++i) reply.SetCheckedScalar(i, -1, -1, -1);
    ToleranceRecordMap set0, set1;
    STVG122ToToleranceMaps(set0, set1, reply);
    EXPECT_EQ(set0.size(), 32u);
    EXPECT_EQ(set1.size(), 31u);
    EXPECT_EQ(set0.count(-45), 0u) << "the classic reader leaves the extra items";
    STVG122ExtraToToleranceMaps(set0, set1, reply);
    // The extra reader adds eight items, -45 to -52, to each set: 32 + 8 = 40 and 31 + 8 = 39. Set
    // 1 is one short because it has no -21.
    ASSERT_EQ(set0.size(), 40u);
    ASSERT_EQ(set1.size(), 39u);
    EXPECT_TRUE(ToleranceMapHoldsAll(set0, kToleranceIdsWithoutGU));
    EXPECT_TRUE(ToleranceMapHoldsAll(set1, kToleranceIdsWithoutGU_2));
    EXPECT_EQ(set1.count(-21), 0u);
    EXPECT_EQ(set0.count(-20), 0u);
    EXPECT_TRUE(Same(set1.at(-52).tolerance, VeltoTolerance{-1, -1, -1, -1})) << "stored as it came";

    Lodrix_3_LMTG_122 defaults;
    // The suffix _2 marks the fields of condition set 1, so this value must arrive in d1 and the
    // unsuffixed KSE below in d0.
    defaults.UpperValueE_2->value = 321;
    defaults.UpperValueKSE->value = 12;
    ToleranceRecordMap d0, d1;
    LMTG122ToToleranceMaps(d0, d1, defaults);
    LMTG122ExtraToToleranceMaps(d0, d1, defaults);
    EXPECT_EQ(d1.at(-22).tolerance.upper_value, 321);
    EXPECT_EQ(d0.at(-45).tolerance.upper_value, 12);
}

TEST(Lodrix3ToleranceConversions, WritersTakeEachSetsRecordsAndCheckTheirRanges) {
    ToleranceRecordMap set0 = FullMap(kToleranceIdsWithoutGU, {1, 100, 0, 0});
    ToleranceRecordMap set1 = FullMap(kToleranceIdsWithoutGU_2, {1, 200, 0, 0});
    // 77 differs from the 200 of the other items in set 1 and the 100 of set 0, so a value taken
    // from the wrong item or set would show.
    set1[-22].tolerance = {1, 77, 0, 0};
    set0.erase(-45);  // an absent extra item goes out as zeros
    // Both maps get the extra items with upper 5 and lower 4, which tells the two limits apart;
    // -45 stays absent from set 0 only.
    for (auto* map : {&set0, &set1})
        for (std::int32_t id = -45; id >= -52; --id)
            if (map != &set0 || id != -45) (*map)[id] = ToleranceRecord{0, 0, {1, 5, 1, 4}};
    Lodrix_3_STVS_122 target;
    // Each writer fills only its own part of the command, so both have to run on the same target
    // for a complete table.
    ToleranceMapsToSTVS122(target, set0, set1);
    ToleranceMapsToSTVS122Extra(target, set0, set1);
    EXPECT_EQ(target.UpperEnableE_2->value, 1);
    EXPECT_EQ(target.UpperValueE_2->value, 77) << "set 1's E sits at classic position 53";
    EXPECT_EQ(target.UpperValueE->value, 100);
    EXPECT_EQ(target.UpperValueKSE->value, 0);
    EXPECT_EQ(target.UpperEnableKSE->value, 0);
    EXPECT_EQ(target.UpperValueKSE_2->value, 5);
    EXPECT_EQ(target.LowerValueDCybFMC2_2->value, 4);

    // A difference item of set 1 above 2000 is refused.
    set1[-22].tolerance = {1, 2001, 0, 0};
    Lodrix_3_LMTS_122 defaults;
    EXPECT_EQ(CodeOf([&] { ToleranceMapsToLMTS122(defaults, set0, set1); }), VELTO_ERROR_INVALID_ARGUMENT);
}

// ------------------------------------------------------- simulated device
class Lodrix3ToleranceDevice : public velto::test::OfflineDeviceTest<LodrixDevice3> {
protected:
    void FillTargetMaps(const VeltoTolerance& t) {
        for (int d = 0; d < 2; ++d) {
            // The cache is indexed by condition set first and type second, the reverse of the
            // setters' argument order (type, set, id). Both types get the same items, but set 1
            // has its own item list.
            dev.NerroCache.Tolerance[0][d] = FullMap(kLodrix3ToleranceItemsSet0, t);
            dev.NerroCache.Tolerance[1][d] = FullMap(kLodrix3ToleranceItemsSet1, t);
        }
    }
};

TEST_F(Lodrix3ToleranceDevice, SetChecksTheItemInTurnAndStoresIt) {
    const VeltoTolerance ok{1, 500, 0, 0};
    const struct {
        int type, set, id;
        VeltoTolerance t;
        int code;
    } refused[] = {
        {2, 0, -1, ok, VELTO_ERROR_UNSUPPORTED_VALUE},
        {0, 2, -1, ok, VELTO_ERROR_INVALID_ARGUMENT},
        {0, 1, -21, ok, VELTO_ERROR_UNSUPPORTED_VALUE},            // MI has no second condition
        {0, 0, -20, ok, VELTO_ERROR_UNSUPPORTED_VALUE},            // no GU
        {0, 0, -22, {1, 500, 1, 0}, VELTO_ERROR_INVALID_ARGUMENT},  // upper only
        {0, 0, -22, {1, 2001, 0, 0}, VELTO_ERROR_INVALID_ARGUMENT},
        {0, 0, -1, {1, 10, 1, 10}, VELTO_ERROR_INVALID_ARGUMENT},  // equal limits
        {1, 1, -49, {1, 10, 1, -1}, VELTO_ERROR_INVALID_ARGUMENT}, // FMC2 is positive
        {1, 0, -43, {1, 2001, 0, 0}, VELTO_ERROR_INVALID_ARGUMENT},
    };
    // Both setters must refuse each row with the same code, so a rule changed for the defaults has
    // to hold for the targets too.
    for (const auto& r : refused) {
        EXPECT_EQ(CodeOf([&] { dev.SetTolerance(r.type, r.set, r.id, &r.t); }), r.code) << r.id << " set " << r.set;
        EXPECT_EQ(CodeOf([&] { dev.SetToleranceForTarget(r.type, r.set, r.id, &r.t); }), r.code) << r.id;
    }
    EXPECT_EQ(CodeOf([&] { dev.SetTolerance(0, 0, -1, nullptr); }), VELTO_ERROR_INVALID_ARGUMENT);
    // Looks one level above the item maps: a refused call must not leave even an empty type entry
    // behind in set 0.
    EXPECT_TRUE(dev.NerroCache.DefaultTolerance[0].empty() && dev.NerroCache.Tolerance[0].empty());

    // One of each part: a classic item, the whiteness pair, an extra item.
    dev.SetTolerance(0, 0, -21, &ok);
    dev.SetToleranceForTarget(1, 1, -44, &ok);
    // Type 0 and set 1 differ here, so swapped indices would show: the record is expected at
    // Tolerance[1][0].
    dev.SetToleranceForTarget(0, 1, -52, &ok);
    EXPECT_TRUE(Same(dev.NerroCache.DefaultTolerance[0][0].at(-21).tolerance, ok));
    EXPECT_TRUE(Same(dev.NerroCache.Tolerance[1][1].at(-44).tolerance, ok));
    EXPECT_TRUE(Same(dev.NerroCache.Tolerance[1][0].at(-52).tolerance, ok));
}

TEST_F(Lodrix3ToleranceDevice, SavesCheckEverythingBeforeTheFirstCommand) {
    // A simulated device keeps what it is sent in OfflineMap, so an unchanged copy at the end
    // proves that no save wrote anything.
    const OfflineMap before = dev.OfflineMap;
    dev.SaveDefaultToleranceEx();  // nothing cached: nothing sent
    // Target 0 is wrong in two ways, with empty maps and a bad number. The unsupported-value code
    // shows which check comes first. Unlike the default save above, an empty target cache is
    // refused.
    EXPECT_EQ(CodeOf([&] { dev.SaveTargetToleranceEx(0); }), VELTO_ERROR_UNSUPPORTED_VALUE)
        << "completeness before the number";
    const VeltoTolerance one{1, 100, 0, 0};
    dev.SetTolerance(0, 0, -1, &one);
    // A single cached item is no longer "nothing cached", so the save now demands the complete set
    // and refuses.
    EXPECT_EQ(CodeOf([&] { dev.SaveDefaultToleranceEx(); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    FillTargetMaps(one);
    // The maps are complete by now, so the number is the only thing left to refuse and the code
    // changes to invalid argument.
    for (int bad : {0, 1101})
        EXPECT_EQ(CodeOf([&] { dev.SaveTargetToleranceEx(static_cast<std::uint16_t>(bad)); }),
                  VELTO_ERROR_INVALID_ARGUMENT);
    for (int bad : {0, 1101})
        EXPECT_EQ(CodeOf([&] { dev.LoadTargetToleranceEx(static_cast<std::uint16_t>(bad)); }),
                  VELTO_ERROR_INVALID_ARGUMENT);
    // A whiteness value out of range stops the save before the 122 tables go out.
    dev.NerroCache.Tolerance[1][1][-43].tolerance = {1, 2001, 0, 0};
    EXPECT_EQ(CodeOf([&] { dev.SaveTargetToleranceEx(5); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_TRUE(dev.OfflineMap == before);
}

TEST_F(Lodrix3ToleranceDevice, TargetsNineAndNineHundredFortyNineKeepTheirOwnLimits) {
    FillTargetMaps({1, 100, 0, 0});
    SetUpperE(dev.NerroCache.Tolerance, 11, 12);
    dev.SaveTargetToleranceEx(949);
    SetUpperE(dev.NerroCache.Tolerance, 21, 22);
    // Target 9 is saved second on purpose. If E of target 949 and E94 of target 9 shared a key,
    // this save would overwrite 11 with 22 and the load of 949 below would return the wrong E.
    dev.SaveTargetToleranceEx(9);
    // Keys are built from the field name, the target and the type. Plain joining would give
    // UpperValueE + 949 and UpperValueE94 + 9 the same text, so E carries a dash before the
    // target. Dropping that dash would merge the two limits.
    EXPECT_EQ(dev.OfflineMap.at("STV_122_UpperValueE-949-1"), "11");
    EXPECT_EQ(dev.OfflineMap.at("STV_122_UpperValueE949-1"), "22") << "E94 of target 9";
    EXPECT_EQ(dev.OfflineMap.at("STV_112_UpperValueWIG949-0"), "100");

    for (const auto& [target, e, e94] : {std::tuple{949, 11, 12}, std::tuple{9, 21, 22}}) {
        // Clears E and E94 in the cache first, so the values checked below can only come from the
        // load.
        SetUpperE(dev.NerroCache.Tolerance, 0, 0);
        dev.LoadTargetToleranceEx(static_cast<std::uint16_t>(target));
        for (int d = 0; d < 2; ++d) {
            EXPECT_EQ(dev.NerroCache.Tolerance[0][d].at(-22).tolerance.upper_value, e) << target;
            EXPECT_EQ(dev.NerroCache.Tolerance[0][d].at(-24).tolerance.upper_value, e94) << target;
        }
    }

    // The defaults: a complete set round-trips through the 122 and 112 keys.
    for (int d = 0; d < 2; ++d) {
        // The loaded target maps are complete for both sets and types, which the default save
        // requires.
        dev.NerroCache.DefaultTolerance[0][d] = dev.NerroCache.Tolerance[0][d];
        dev.NerroCache.DefaultTolerance[1][d] = dev.NerroCache.Tolerance[1][d];
    }
    dev.NerroCache.DefaultTolerance[1][1][-52].tolerance = {1, 7, 1, -7};
    dev.SaveDefaultToleranceEx();
    // Default keys have no target, only the type after the field name: DCybFMC2_2 for set 1, then
    // 1 for type 1.
    EXPECT_EQ(dev.OfflineMap.at("LMT_122_LowerValueDCybFMC2_21"), "-7");
    // Emptied so that the load has to rebuild this map from the stored keys.
    dev.NerroCache.DefaultTolerance[1][1].clear();
    dev.LoadDefaultToleranceEx();
    EXPECT_TRUE(Same(dev.NerroCache.DefaultTolerance[1][1].at(-52).tolerance, VeltoTolerance{1, 7, 1, -7}));
    // 39 items from the 122 table plus the whiteness pair -43 and -44.
    EXPECT_EQ(dev.NerroCache.DefaultTolerance[1][1].size(), 41u);
}

// ----------------------------------------------------------------- online
class OnlineLodrix3Tolerances : public velto::test::ScriptedLodrixTest<LodrixDevice3> {
protected:
    // A Lodrix of protocol version 3 on 127.0.62.<id>.
    void Start(int id) {
        ASSERT_NO_FATAL_FAILURE(StartTcp(62, id));
        ScriptLodrixConnect(3);
        FakeInstrument& f = *fake_;
        f.OnCommand("CALB", 0, Fields());
        f.OnCommand("MCNG", 4, Fields().U16(1));
        f.OnCommand("MCNS", 19, Fields());
        Fields table;
        // One 122 table carries both condition sets, 40 + 39 = 79 items, each as upper enable,
        // upper value, lower enable and lower value.
        for (int item = 0; item < 79; ++item) table.U8(1).U16(30).U8(0).U16(0);
        f.OnCommand("STVG", 122, table);
        Fields whiteness;
        // Two whiteness items for each of two sets make four entries. The lower limit is signed
        // here, so -5 must survive the transfer.
        for (int k = 0; k < 4; ++k) whiteness.U8(1).U16(40).U8(1).I16(-5);
        f.OnCommand("STVG", 112, whiteness);
        ASSERT_NO_FATAL_FAILURE(ConnectLodrix());
    }
};

TEST_F(OnlineLodrix3Tolerances, TargetReadsGoOutInOrderAndANoDataReplyLeavesTheMaps) {
    Start(20);
    MarkSent();
    lodrix_->LoadTargetToleranceEx(7);
    // Both types of the 122 table are read before both types of the 112 table; the second request
    // field is the type, 0 and then 1.
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"STVG_122", "STVG_122", "STVG_112", "STVG_112"}));
    const auto sent = Sent();
    EXPECT_EQ(sent[1].second, Fields().U16(7).U16(1).bytes());
    EXPECT_EQ(sent[2].second, Fields().U16(7).U16(0).bytes());
    VeltoTolerance t{};
    // The arguments are type, set and item, so this reads an extra item of set 1 from the second
    // 122 reply.
    lodrix_->GetToleranceForTarget(1, 1, -52, &t);
    EXPECT_TRUE(Same(t, VeltoTolerance{1, 30, 0, 0}));
    lodrix_->GetToleranceForTarget(0, 0, -43, &t);
    EXPECT_TRUE(Same(t, VeltoTolerance{1, 40, 1, -5}));

    // No such target: ER2 0x80000000 to the last read, after three good ones.
    FakeInstrument::Reply noData;
    noData.status = "ER2 ";
    noData.statusNumber = 0x80000000u;
    Fields table;
    // The new tables hold 9 where the first load had 30 and 40, so a partly stored load would be
    // visible in the checks below.
    for (int item = 0; item < 79; ++item) table.U8(0).U16(9).U8(0).U16(0);
    fake_->OnCommand("STVG", 122, table);
    fake_->OnCommand("STVG", 112, [noData](const FakeInstrument::Request& r) {
        const auto fields = r.Fields();
        // The payload is two little-endian 16-bit numbers, target and type, so byte 2 is the low
        // byte of the type. Only the type 1 request fails, which is the fourth and last.
        if (fields.size() >= 4 && fields[2] == 1) return noData;
        Fields whiteness;
        for (int k = 0; k < 4; ++k) whiteness.U8(0).U16(9).U8(0).I16(0);
        return FakeInstrument::Reply(whiteness);
    });
    MarkSent();
    EXPECT_EQ(CodeOf([&] { lodrix_->LoadTargetToleranceEx(8); }), VELTO_ERROR_NO_DATA);
    // All four requests went out, so the three good replies were already in hand when the load
    // failed. They must be held aside and stored only after the last one succeeds.
    EXPECT_EQ(SentCodes().size(), 4u);
    lodrix_->GetToleranceForTarget(1, 1, -52, &t);
    EXPECT_TRUE(Same(t, VeltoTolerance{1, 30, 0, 0})) << "the maps keep the earlier load";
    lodrix_->GetToleranceForTarget(0, 0, -43, &t);
    EXPECT_TRUE(Same(t, VeltoTolerance{1, 40, 1, -5}));
}

}  // namespace

namespace {

// A default load that fails on its whiteness table leaves the cache as it
// was, the 122 items included.
TEST_F(Lodrix3ToleranceDevice, AFailedDefaultLoadStoresNothing) {
    // A valid 122 value for type 0. It would reach the cache if the load stored each table as soon
    // as it was read.
    dev.OfflineMap["LMT_122_UpperValueL0"] = "12";
    // Text that is not a number makes the whiteness read fail, after the 122 items have been read.
    dev.OfflineMap["LMT_112_UpperValueWIG1"] = "x";
    EXPECT_EQ(CodeOf([&] { dev.LoadDefaultToleranceEx(); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_TRUE(dev.NerroCache.DefaultTolerance[0].empty());
    dev.OfflineMap["LMT_112_UpperValueWIG1"] = "3";
    // With the bad text replaced, the same load succeeds although only two keys were set by hand,
    // and the final digit of each key picks the type: 0 for L, 1 for WIG.
    dev.LoadDefaultToleranceEx();
    EXPECT_EQ(dev.NerroCache.DefaultTolerance[0][0].at(-1).tolerance.upper_value, 12);
    EXPECT_EQ(dev.NerroCache.DefaultTolerance[0][1].at(-43).tolerance.upper_value, 3);
}

}  // namespace
