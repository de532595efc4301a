// HalvoDevice targets, tolerances and parametric factors on a simulated
// instrument: the offline tolerance handlers and their keys, the range and
// argument checks of the Set operations, saves refused before anything
// reaches the instrument, and the transfer of a whole target.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "Instrument/DeviceTestSupport.h"
#include "Instrument/Halvo/HalvoDevice.h"
#include "Offline/Halvo/HalvoOfflineTolerances.h"
#include "support/ParamNames.h"

namespace halvo_targets_tests {

using velto::test::CodeOf;

constexpr int kInvalid = VELTO_ERROR_INVALID_ARGUMENT;
constexpr int kUnsupported = VELTO_ERROR_UNSUPPORTED_VALUE;
constexpr int kNoData = VELTO_ERROR_NO_DATA;

// Builds a complete header whose unnamed fields are zero. The identifier is copied as 16
// characters without a terminator, so it has to be compared by length and not as a C string.
VeltoTargetPropertyAll Header(std::int32_t mode = 0, std::int32_t attr = 0) {
    VeltoTargetPropertyAll r{};
    const std::int32_t date[6] = {2024, 5, 6, 7, 8, 9};
    std::memcpy(r.date, date, sizeof date);
    r.group_list[0] = 3;
    r.meas_mode = mode;
    r.meas_area = 1;
    r.warning_level = 40;
    r.warning = 5;
    r.diagnosis = 2;
    r.data_attr = attr;
    std::memcpy(r.uuid, "0123456789ABCDEF", 16);
    std::strcpy(r.name, "Red tile");
    return r;
}

// Runs the device without a connection: commands are answered from OfflineMap, a table of text
// values under text keys. Tests look into that table to see what a save stored, or plant text in
// it to see what a load accepts.
class OfflineTargets : public ::testing::Test {
protected:
    // The map is built but no defaults are loaded, so the cache has no tolerances or factors yet.
    // Tests that need them call LoadDefaultInfo or CacheSpectralTarget; others depend on this
    // empty state to see kNoData.
    void SetUp() override {
        dev_ = std::make_unique<HalvoDevice>(0, ConnectInfo{}, nullptr);
        dev_->OfflineMode = true;
        dev_->BuildOfflineMap();
    }
    ::OfflineMap& Map() { return dev_->OfflineMap; }
    const std::string* Value(const std::string& key) { return FindOfflineValue(Map(), key); }
    // A missing key gives a marker text, so a failed comparison reports the absence and no null
    // pointer is dereferenced.
    std::string Text(const std::string& key) {
        const std::string* v = Value(key);
        return v ? *v : "<absent>";
    }

    // A spectral target with gloss, the defaults as its tolerances and factors.
    void CacheSpectralTarget() {
        // Calling this again in the same test also puts back the factors and tolerances that were
        // erased or altered in the cache, which the save tests rely on between their steps.
        dev_->LoadDefaultInfo();
        dev_->ClearTargetInfo();
        const VeltoTargetPropertyAll h = Header();
        dev_->SetTargetPropertyAll(&h);
        double spectrum[39];
        for (int i = 0; i < 39; ++i) spectrum[i] = 20.0 + i;
        dev_->SetTargetData(1, spectrum);
        // Gloss uses the same 39-element array as the spectrum but only element 0 holds a value.
        double gloss[39] = {55.5};
        dev_->SetTargetData(0, gloss);
    }

    std::unique_ptr<HalvoDevice> dev_;
};

// ------------------------------------------------ default tolerance handlers

TEST_F(OfflineTargets, FreshDefaultsAreUpperOneLowerZeroForEveryItemAndSet) {
    dev_->LoadDefaultInfo();
    for (int set = 0; set < 2; ++set)
        for (const ToleranceItem& item : kHalvoToleranceItems) {
            // The nines differ from every expected default, so a field that GetTolerance fails to
            // fill is noticed.
            VeltoTolerance t{9, 9, 9, 9};
            dev_->GetTolerance(0, set, item.id, &t);
            EXPECT_EQ(t.upper_enable, 0) << item.name;
            EXPECT_EQ(t.upper_value, 1) << item.name;
            EXPECT_EQ(t.lower_enable, 0) << item.name;
            EXPECT_EQ(t.lower_value, 0) << item.name;
        }
}

struct StoredText {
    const char* key;
    const char* text;
    int code;  // of LoadDefaultTolerance
};
// The same key appears with several texts, so both must be in the name: test names within a suite
// have to be unique.
std::string NameOf(const StoredText& s) { return std::string(s.key) + "_" + s.text; }

class DefaultTextRange : public OfflineTargets, public ::testing::WithParamInterface<StoredText> {};

TEST_P(DefaultTextRange, ResponderAcceptsOrRefusesTheStoredText) {
    // The text goes straight into the map, past the checks of SetTolerance, so that the load
    // itself has to judge it.
    SetOfflineValue(Map(), GetParam().key, GetParam().text);
    EXPECT_EQ(CodeOf([&] { dev_->LoadDefaultTolerance(); }), GetParam().code);
}

// The number in the key selects the item and the last digit the set. Item 10 takes -2000 to 2000,
// while items 23 and 30 refuse -1 because their limits start at 0. An enable is 0 or 1, and text
// that is no number is refused with the same code.
INSTANTIATE_TEST_SUITE_P(Texts, DefaultTextRange,
                         ::testing::Values(StoredText{"LMT_10_UpperValue0", "-2000", 0},
                                           StoredText{"LMT_10_UpperValue0", "2000", 0},
                                           StoredText{"LMT_10_UpperValue0", "-2001", kInvalid},
                                           StoredText{"LMT_10_UpperValue1", "2001", kInvalid},
                                           StoredText{"LMT_23_LowerValue0", "-1", kInvalid},
                                           StoredText{"LMT_23_LowerValue0", "0", 0},
                                           StoredText{"LMT_30_UpperValue1", "-1", kInvalid},
                                           StoredText{"LMT_31_LowerValue0", "-1", 0},
                                           StoredText{"LMT_10_UpperEnable0", "2", kInvalid},
                                           StoredText{"LMT_37_LowerEnable1", "1", 0},
                                           StoredText{"LMT_12_UpperValue0", "abc", kInvalid}),
                         velto::test::CaseName{});

TEST_F(OfflineTargets, DefaultItemSavedForOneSetIsReadBackOnlyThere) {
    dev_->LoadDefaultInfo();
    const VeltoTolerance e{1, 1500, 1, 20};
    // Item -22 is stored under number 23, with the set as the last digit. After the save the keys
    // ending in 1 hold the new limits, while set 0 still has its default of 1.
    dev_->SetTolerance(0, 1, -22, &e);
    dev_->SaveDefaultInfo();
    EXPECT_EQ(Text("LMT_23_UpperValue1"), "1500");
    EXPECT_EQ(Text("LMT_23_LowerValue1"), "20");
    EXPECT_EQ(Text("LMT_23_UpperValue0"), "1");

    dev_->SetTolerance(0, 1, -22, &e);
    Map().erase("LMT_23_UpperValue1");
    dev_->LoadDefaultInfo();  // a missing key leaves the field as built (0)
    VeltoTolerance back{};
    // The cache held 1500 before the load, so reading 0 shows that the load replaces the whole
    // item with what the command returned and does not keep old values for missing keys.
    dev_->GetTolerance(0, 1, -22, &back);
    EXPECT_EQ(back.upper_value, 0);
    EXPECT_EQ(back.lower_value, 20);
}

TEST_F(OfflineTargets, ResponderStopsAtTheFirstBadFieldKeepingEarlierOnes) {
    Halvo_1_LMTG_10 c;
    c.ObsIllNo->value = 0;
    SetOfflineValue(Map(), "LMT_10_UpperEnable0", "1");
    SetOfflineValue(Map(), "LMT_10_UpperValue0", "77");
    SetOfflineValue(Map(), "LMT_10_LowerValue0", "5000");
    // The fields are read in order: enable 1 and upper value 77 are stored before the lower value
    // 5000 fails its range. A caller that catches the error therefore holds a partly filled
    // command, with the lower value still 0.
    EXPECT_EQ(CodeOf([&] { Offline_LMTG_10(Map(), c); }), kInvalid);
    EXPECT_EQ(c.UpperEnable->value, 1);
    EXPECT_EQ(c.UpperValue->value, 77);
    EXPECT_EQ(c.LowerValue->value, 0);
}

TEST_F(OfflineTargets, FreshDeviceRefusesToSaveDefaultsAndSendsNothing) {
    // A copy of the whole map is compared after the refusal, so a write under any key would be
    // detected, not just under those the test knows.
    const ::OfflineMap before = Map();
    EXPECT_EQ(CodeOf([&] { dev_->SaveDefaultInfo(); }), kInvalid);
    EXPECT_EQ(Map(), before);
    VeltoParametric p{};
    EXPECT_EQ(CodeOf([&] { dev_->GetParametric(0, 0, &p); }), kNoData);
}

TEST_F(OfflineTargets, DefaultFactorsTravelAsFloatListText) {
    dev_->LoadDefaultInfo();
    VeltoParametric p{{9, 9, 9}};
    // Formula 0 is stored with two factors, as "1@1". The third has no stored value and must come
    // back as 0, replacing the 9 set above.
    dev_->GetParametric(0, 0, &p);
    EXPECT_DOUBLE_EQ(p.factor[0], 1.0);
    EXPECT_DOUBLE_EQ(p.factor[1], 1.0);
    EXPECT_DOUBLE_EQ(p.factor[2], 0.0);
    const VeltoParametric de94{{2.5, 1.25, 0.5}};
    dev_->SetParametric(0, 1, &de94);
    dev_->SaveDefaultInfo();
    // Formula 1 is stored under number 2. All three of its factors are written, joined by "@", in
    // the order of the array.
    EXPECT_EQ(Text("LMT_2_Parametric"), "2.5@1.25@0.5");
    dev_->LoadDefaultInfo();
    dev_->GetParametric(0, 1, &p);
    EXPECT_DOUBLE_EQ(p.factor[1], 1.25);
}

// A bad item among the defaults refuses the whole save: not even the
// factors, which come first, are written.
TEST_F(OfflineTargets, DefaultSaveChecksEveryItemBeforeTheFirstCommand) {
    dev_->LoadDefaultInfo();
    const VeltoParametric cmc{{3.0, 3.0, 0.0}};
    dev_->SetParametric(0, 0, &cmc);
    // SetTolerance would refuse 2001, so the bad item is put directly into the cache. It belongs
    // to set 1, and the new factors 3 and 3 must still not reach the map, which keeps "1@1".
    dev_->HalvoCache.DefaultTolerance[1][-19] = VeltoTolerance{1, 2001, 0, 0};
    EXPECT_EQ(CodeOf([&] { dev_->SaveDefaultInfo(); }), kInvalid);
    EXPECT_EQ(Text("LMT_1_Parametric"), "1@1");
    EXPECT_EQ(Text("LMT_37_UpperValue1"), "1");
}

// ------------------------------------------------ per-target tolerance table

TEST_F(OfflineTargets, TargetTableKeysAndRoundTrip) {
    Halvo_1_STVS_102 save;
    save.TargetNo->value = 5;
    save.UpperEnableA->value = 1;
    save.UpperValueA->value = -150;
    save.LowerValueBISO_2->value = -2000;
    Offline_STVS_102_Halvo1(Map(), save);
    EXPECT_EQ(Text("STV_102_UpperValueA5"), "-150");
    EXPECT_EQ(Text("STV_102_UpperEnableA5"), "1");
    // The key ends with the field name and then the target number. The field's "_2" marks set 1,
    // so "BISO_25" is item BISO of set 1 for target 5 and not target 25.
    EXPECT_EQ(Text("STV_102_LowerValueBISO_25"), "-2000");
    EXPECT_EQ(Value("STV_102_UpperValueA6"), nullptr);

    Halvo_1_STVG_102 load;
    load.TargetNo->value = 5;
    Offline_STVG_102_Halvo1(Map(), load);
    EXPECT_EQ(load.UpperValueA->value, -150);
    EXPECT_EQ(load.UpperEnableA->value, 1);
    EXPECT_EQ(load.LowerValueBISO_2->value, -2000);

    Halvo_1_STVG_102 never;
    // Nothing was saved for target 6. The responder accepts the missing keys without an error and
    // leaves the fields at their initial 0.
    never.TargetNo->value = 6;
    Offline_STVG_102_Halvo1(Map(), never);
    for (int set = 0; set < 2; ++set)
        for (std::size_t i = 0; i < kHalvoToleranceItemCount; ++i) EXPECT_EQ(never.Item(set, i).upperValue.value, 0);
}

class TargetTextRange : public OfflineTargets, public ::testing::WithParamInterface<StoredText> {};

// Target 12 is used throughout, so a key ending in "EH_212" means set 1 of target 12. As in the
// default table, the allowed range depends on the item: L and GU take -2000, whereas E refuses
// even -1.
TEST_P(TargetTextRange, ResponderAcceptsOrRefusesTheStoredText) {
    SetOfflineValue(Map(), GetParam().key, GetParam().text);
    Halvo_1_STVG_102 c;
    c.TargetNo->value = 12;
    EXPECT_EQ(CodeOf([&] { Offline_STVG_102_Halvo1(Map(), c); }), GetParam().code);
}

INSTANTIATE_TEST_SUITE_P(Texts, TargetTextRange,
                         ::testing::Values(StoredText{"STV_102_UpperValueL12", "-2000", 0},
                                           StoredText{"STV_102_UpperValueE12", "-2000", kInvalid},
                                           StoredText{"STV_102_UpperValueE12", "-1", kInvalid},
                                           StoredText{"STV_102_UpperValueE12", "2000", 0},
                                           StoredText{"STV_102_LowerValueEH_212", "2001", kInvalid},
                                           StoredText{"STV_102_LowerValueGU_212", "-2000", 0},
                                           StoredText{"STV_102_UpperEnableX12", "2", kInvalid},
                                           StoredText{"STV_102_UpperEnableX12", "1", 0}),
                         velto::test::CaseName{});

// Item E of target 941 and item E94 of target 1 would share "...E941".
TEST_F(OfflineTargets, ItemEOfTarget941AndItemE94OfTarget1KeepApart) {
    Halvo_1_STVS_102 t941;
    t941.TargetNo->value = 941;
    t941.UpperEnableE->value = 1;
    t941.UpperValueE->value = 941;
    t941.LowerValueE->value = 9;
    Halvo_1_STVS_102 t1;
    t1.TargetNo->value = 1;
    t1.UpperEnableE94->value = 1;
    t1.UpperValueE94->value = 1;
    t1.LowerValueE94->value = 0;
    // Target 941 is saved first. With a shared key the save of target 1 would replace 941 by 1,
    // and the load of target 941 below would return the wrong limit.
    Offline_STVS_102_Halvo1(Map(), t941);
    Offline_STVS_102_Halvo1(Map(), t1);
    EXPECT_EQ(Text("STV_102_UpperValueE-941"), "941");
    EXPECT_EQ(Text("STV_102_UpperValueE941"), "1");    // target 1, item E94
    EXPECT_EQ(Text("STV_102_UpperValueE_2941"), "0");  // set 1 keeps the plain form
    EXPECT_EQ(Text("STV_102_UpperValueE94941"), "0");  // so does item E94 of 941

    Halvo_1_STVG_102 back941;
    back941.TargetNo->value = 941;
    Offline_STVG_102_Halvo1(Map(), back941);
    EXPECT_EQ(back941.UpperValueE->value, 941);
    EXPECT_EQ(back941.LowerValueE->value, 9);
    Halvo_1_STVG_102 back1;
    back1.TargetNo->value = 1;
    Offline_STVG_102_Halvo1(Map(), back1);
    EXPECT_EQ(back1.UpperValueE94->value, 1);
    EXPECT_EQ(back1.UpperValueE->value, 0);
}

// Item E followed by 941 to 949 reads like item E94 followed by 1 to 9, so just these numbers need
// the separator. 940 would mean target 0, which does not exist, and 950 no longer starts with 94.
// In set 1 the "_2" already keeps the names apart.
TEST(TargetToleranceKey, OnlyItemEOfSetZeroFor941To949CarriesTheSeparator) {
    // These are positions in the item table, not the negative item ids that the device operations
    // take.
    constexpr std::size_t e = 13, e94 = 15;
    EXPECT_EQ(HalvoTargetToleranceKey("UpperValueE", e, 0, 940), "STV_102_UpperValueE940");
    EXPECT_EQ(HalvoTargetToleranceKey("UpperValueE", e, 0, 941), "STV_102_UpperValueE-941");
    EXPECT_EQ(HalvoTargetToleranceKey("LowerEnableE", e, 0, 949), "STV_102_LowerEnableE-949");
    EXPECT_EQ(HalvoTargetToleranceKey("UpperValueE", e, 0, 950), "STV_102_UpperValueE950");
    EXPECT_EQ(HalvoTargetToleranceKey("UpperValueE_2", e, 1, 945), "STV_102_UpperValueE_2945");
    EXPECT_EQ(HalvoTargetToleranceKey("UpperValueE94", e94, 0, 1), "STV_102_UpperValueE941");
}

// --------------------------------------------------------- tolerance checks

struct ToleranceCase {
    const char* name;  // the item's, then what its values try
    std::int32_t id;
    VeltoTolerance t;
    int code;
};

class ToleranceValues : public OfflineTargets, public ::testing::WithParamInterface<ToleranceCase> {};

// Each case starts with a new device and an empty cache. A refused value must therefore leave
// kNoData behind for that set and item, and an accepted one must be returned byte for byte by both
// the target and the default getter.
TEST_P(ToleranceValues, BothSetOperationsCheckAlikeAndLeaveTheCacheOnRefusal) {
    const ToleranceCase& c = GetParam();
    for (int set = 0; set < 2; ++set) {
        EXPECT_EQ(CodeOf([&] { dev_->SetToleranceForTarget(0, set, c.id, &c.t); }), c.code);
        EXPECT_EQ(CodeOf([&] { dev_->SetTolerance(0, set, c.id, &c.t); }), c.code);
        VeltoTolerance back{};
        EXPECT_EQ(CodeOf([&] { dev_->GetToleranceForTarget(0, set, c.id, &back); }), c.code ? kNoData : 0);
        EXPECT_EQ(CodeOf([&] { dev_->GetTolerance(0, set, c.id, &back); }), c.code ? kNoData : 0);
        if (c.code == 0) {
            EXPECT_EQ(std::memcmp(&back, &c.t, sizeof back), 0);
        }
    }
}

// Ranges apply even to a limit that is switched off: MI refuses -1 with its enable at 0. With both
// limits on, the lower one must be strictly below the upper, so 100 and 100 is refused, while 100
// and 300 passes as soon as one of them is off.
INSTANTIATE_TEST_SUITE_P(
    Ranges, ToleranceValues,
    ::testing::Values(ToleranceCase{"L_BothLimitsAtTheEnds", -1, {1, 2000, 1, -2000}, 0},
                      ToleranceCase{"L_UpperAbove2000", -1, {1, 2001, 0, 0}, kInvalid},
                      ToleranceCase{"L_LowerBelowMinus2000", -1, {0, 0, 1, -2001}, kInvalid},
                      ToleranceCase{"E_LowerAtZero", -22, {1, 2000, 1, 0}, 0},
                      ToleranceCase{"E_LowerBelowZero", -22, {1, 10, 1, -1}, kInvalid},
                      ToleranceCase{"MI_UpperBelowZeroWhileOff", -21, {0, -1, 0, 0}, kInvalid},
                      ToleranceCase{"GU_UpperAtMinus2000", -20, {0, -2000, 0, 0}, 0},
                      ToleranceCase{"L_UpperEnableTwo", -1, {2, 1, 0, 0}, kInvalid},
                      ToleranceCase{"L_LowerEnableTwo", -1, {0, 1, 2, 0}, kInvalid},
                      // full width: 65536 + 5 is not taken for its low 16 bits
                      ToleranceCase{"A_UpperBeyond16Bits", -2, {0, 65541, 0, 0}, kInvalid},
                      ToleranceCase{"B_UpperEnable257", -3, {257, 1, 0, 0}, kInvalid},
                      // limit order, only with both limits on
                      ToleranceCase{"C_EqualLimitsBothOn", -4, {1, 100, 1, 100}, kInvalid},
                      ToleranceCase{"C_LowerAboveUpperWithLowerOff", -4, {1, 100, 0, 300}, 0},
                      ToleranceCase{"C_LowerAboveUpperWithUpperOff", -4, {0, 100, 1, 300}, 0}),
    velto::test::CaseName{});

struct ArgumentCase {
    const char* op;
    std::int32_t type, set, id;
    bool null;
    int code;
};
// The null flag has to be part of the name, since two SetForTarget cases agree in operation, type,
// set and item.
std::string NameOf(const ArgumentCase& a) {
    return std::string(a.op) + "_Type" + std::to_string(a.type) + "_Set" + std::to_string(a.set) + "_Id" +
           std::to_string(a.id) + (a.null ? "_Null" : "");
}

class ToleranceArguments : public OfflineTargets, public ::testing::WithParamInterface<ArgumentCase> {};

TEST_P(ToleranceArguments, RefusedWithTheCodeOfTheFirstFailingCheck) {
    const ArgumentCase& a = GetParam();
    VeltoTolerance t{0, 1, 0, 0};
    VeltoTolerance* p = a.null ? nullptr : &t;
    const std::string op = a.op;
    // The operation name matches one of the four lines, so a single call is made and its code is
    // the result. A name that matches none would run nothing and yield 0.
    int code = CodeOf([&] {
        if (op == "SetForTarget") dev_->SetToleranceForTarget(a.type, a.set, a.id, p);
        if (op == "GetForTarget") dev_->GetToleranceForTarget(a.type, a.set, a.id, p);
        if (op == "Set") dev_->SetTolerance(a.type, a.set, a.id, p);
        if (op == "Get") dev_->GetTolerance(a.type, a.set, a.id, p);
    });
    EXPECT_EQ(code, a.code);
}

// Several arguments are wrong at once to fix which check answers. With type 1, set 5 and item 7,
// the target setter reports kInvalid but the target getter kUnsupported. Set 2 with item 0 gives
// kInvalid, so the set is checked before the item. The last case has valid arguments and meets an
// empty cache.
INSTANTIATE_TEST_SUITE_P(
    Order, ToleranceArguments,
    ::testing::Values(ArgumentCase{"SetForTarget", 1, 5, 7, true, kInvalid},
                      ArgumentCase{"SetForTarget", 1, 5, 7, false, kInvalid},
                      ArgumentCase{"GetForTarget", 1, 5, 7, false, kUnsupported},
                      ArgumentCase{"Set", 0, 2, -1, false, kInvalid}, ArgumentCase{"Get", 0, -1, -1, false, kInvalid},
                      ArgumentCase{"SetForTarget", 0, 0, -27, false, kUnsupported},
                      ArgumentCase{"Set", 0, 1, 0, false, kUnsupported}, ArgumentCase{"Get", 0, 1, 1, false, kUnsupported},
                      ArgumentCase{"GetForTarget", 0, 2, 0, false, kInvalid},
                      ArgumentCase{"Get", 0, 0, -1, false, kNoData}),
    velto::test::CaseName{});

struct FactorCase {
    const char* name;  // the formula's, then what its factors try
    std::int32_t id;
    VeltoParametric p;
    int code;
};

class Factors : public OfflineTargets, public ::testing::WithParamInterface<FactorCase> {};

// The target and default setters must agree on each case. The getter then shows that a refused set
// of factors left nothing in the cache.
TEST_P(Factors, TargetAndDefaultAcceptTheSameFactors) {
    const FactorCase& c = GetParam();
    EXPECT_EQ(CodeOf([&] { dev_->SetParametricForTarget(0, c.id, &c.p); }), c.code);
    EXPECT_EQ(CodeOf([&] { dev_->SetParametric(0, c.id, &c.p); }), c.code);
    VeltoParametric back{};
    EXPECT_EQ(CodeOf([&] { dev_->GetParametricForTarget(0, c.id, &back); }), c.code ? kNoData : 0);
    if (c.code == 0) {
        EXPECT_EQ(std::memcmp(&back, &c.p, sizeof back), 0);  // cached as given
    }
}

INSTANTIATE_TEST_SUITE_P(Ranges, Factors,
                         ::testing::Values(FactorCase{"DE94_AtTheBounds", 1, {{0.01, 9.99, 1.0}}, 0},
                                           FactorCase{"DE94_FirstBelowTheRange", 1, {{0.009, 1, 1}}, kInvalid},
                                           FactorCase{"DE00_SecondBelowTheRange", 2, {{1, 0.0095, 1}}, kInvalid},
                                           FactorCase{"DE00_ThirdAboveTheRange", 2, {{1, 1, 9.991}}, kInvalid},
                                           FactorCase{"CMC_ThirdZero", 0, {{1, 2, 0.0}}, 0},
                                           FactorCase{"CMC_Third123", 0, {{1, 2, 123.0}}, 0},
                                           FactorCase{"DE94_ThirdZero", 1, {{1, 2, 0.0}}, kInvalid}),
                         velto::test::CaseName{});

TEST_F(OfflineTargets, ParametricArgumentCodes) {
    VeltoParametric p{{1, 1, 1}};
    EXPECT_EQ(CodeOf([&] { dev_->SetParametricForTarget(0, 3, &p); }), kUnsupported);
    // Type 1 gets kUnsupported from this setter but kInvalid from the matching getter and from
    // SetParametric. Merging their argument checks would change the codes that callers see.
    EXPECT_EQ(CodeOf([&] { dev_->SetParametricForTarget(1, 0, &p); }), kUnsupported);
    EXPECT_EQ(CodeOf([&] { dev_->GetParametricForTarget(1, 0, &p); }), kInvalid);
    EXPECT_EQ(CodeOf([&] { dev_->SetParametric(1, 0, &p); }), kInvalid);
    EXPECT_EQ(CodeOf([&] { dev_->SetParametric(0, -1, &p); }), kUnsupported);
    EXPECT_EQ(CodeOf([&] { dev_->SetParametric(0, 0, nullptr); }), kInvalid);
}

// ------------------------------------------------------------ target numbers

TEST_F(OfflineTargets, TargetNumbersAreCheckedOnTheirFullValue) {
    CacheSpectralTarget();
    dev_->SaveTargetInfo(1);
    const ::OfflineMap before = Map();
    // Both 65537 and -65535 have 1 in their low 16 bits, and target 1 was saved above. If a number
    // were cut to 16 bits before the check, the delete would remove that target and the map
    // comparison would fail. 2501 is one past the last valid number.
    for (std::int32_t n : {0, 2501, 65537, -65535}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(CodeOf([&] { dev_->DeleteTargetData(n); }), kInvalid);
        EXPECT_EQ(CodeOf([&] { dev_->SetActiveTarget(n); }), kInvalid);
        EXPECT_EQ(CodeOf([&] { dev_->LoadTargetInfo(n); }), kInvalid);
        EXPECT_EQ(CodeOf([&] { dev_->SaveTargetInfo(n); }), kInvalid);
    }
    EXPECT_EQ(Map(), before);
}

// --------------------------------------------------------------- the saves

TEST_F(OfflineTargets, SaveWithoutHeaderOrFactorsOrTolerancesWritesNothing) {
    const ::OfflineMap before = Map();
    EXPECT_EQ(CodeOf([&] { dev_->SaveTargetInfo(12); }), kUnsupported);  // no header

    CacheSpectralTarget();
    // Factors for all three formulas must be present. Erasing one makes the save fail with
    // kUnsupported, the code for missing data, before anything is written.
    dev_->HalvoCache.Parametric.erase(2);
    EXPECT_EQ(CodeOf([&] { dev_->SaveTargetInfo(12); }), kUnsupported);
    EXPECT_EQ(Map(), before);

    CacheSpectralTarget();
    // The same holds for each tolerance of both sets; here one item of set 1 is missing. The
    // target was rebuilt first, so this is the only gap.
    dev_->HalvoCache.Tolerance[1].erase(-19);
    EXPECT_EQ(CodeOf([&] { dev_->SaveTargetInfo(12); }), kUnsupported);
    EXPECT_EQ(Map(), before);

    CacheSpectralTarget();
    // A value that is present but out of range gives kInvalid instead. It is written into the
    // cache directly because the setter would refuse 10.0, which shows that the save checks again
    // by itself.
    dev_->HalvoCache.Parametric[1].factors.factor[0] = 10.0;
    EXPECT_EQ(CodeOf([&] { dev_->SaveTargetInfo(12); }), kInvalid);
    EXPECT_EQ(Map(), before);
}

TEST_F(OfflineTargets, ColourTargetWithOnePairMissingWritesNothing) {
    CacheSpectralTarget();
    const VeltoColorCond cond{0, 2, 0};
    const double lab[39] = {50.0, 10.0, -10.0};
    // Setting one colour pair turns the spectral target into a colour target, and such a target
    // cannot be saved until both pairs are set.
    dev_->SetTargetDataColor(1, 0, &cond, lab);  // data_attr becomes 1
    const ::OfflineMap before = Map();
    EXPECT_EQ(CodeOf([&] { dev_->SaveTargetInfo(12); }), kUnsupported);
    EXPECT_EQ(Map(), before);
    dev_->SetTargetDataColor(1, 1, &cond, lab);
    dev_->SaveTargetInfo(12);
    EXPECT_EQ(Text("STV_2_InputAttr12"), "2");
    // The key is field "DispCondIll1" followed by target 12. Illuminant 2 of the interface is
    // stored as 1.
    EXPECT_EQ(Text("STV_4_DispCondIll112"), "1");
}

TEST_F(OfflineTargets, WholeTargetRoundTripsThroughTheSimulator) {
    CacheSpectralTarget();
    const VeltoTolerance a{1, -150, 1, -300};
    dev_->SetToleranceForTarget(0, 0, -2, &a);
    const VeltoParametric de00{{1.5, 2.5, 3.5}};
    dev_->SetParametricForTarget(0, 2, &de00);
    dev_->SaveTargetInfo(12);
    EXPECT_EQ(Text("STV_102_UpperValueA12"), "-150");

    // Reloading the defaults and clearing the target removes the saved values from the cache, and
    // the kNoData check confirms that the header is gone. What is read after LoadTargetInfo
    // therefore comes from the simulator.
    dev_->LoadDefaultInfo();
    dev_->ClearTargetInfo();
    VeltoTargetProperty none{};
    EXPECT_EQ(CodeOf([&] { dev_->GetTargetProperty(&none); }), kNoData);
    dev_->LoadTargetInfo(12);

    VeltoTargetPropertyAll got{};
    dev_->GetTargetPropertyAll(&got);
    const VeltoTargetPropertyAll want = Header();
    EXPECT_EQ(std::memcmp(got.date, want.date, sizeof got.date), 0);
    EXPECT_EQ(got.group_list[0], 3);
    EXPECT_EQ(got.meas_area, 1);
    EXPECT_EQ(got.warning_level, 40);
    EXPECT_EQ(got.warning, 5);
    EXPECT_EQ(got.diagnosis, 2);
    // The header was saved with measurement type 0, but a loaded target reports -1, so this field
    // does not survive the round trip.
    EXPECT_EQ(got.meas_type, -1);
    EXPECT_EQ(got.meas_ldirection, 0);
    EXPECT_STREQ(got.name, "Red tile");
    EXPECT_EQ(std::memcmp(got.uuid, "0123456789ABCDEF", 16), 0);

    double spectrum[39] = {};
    dev_->GetTargetData(1, spectrum);
    EXPECT_DOUBLE_EQ(spectrum[0], 20.0);
    EXPECT_DOUBLE_EQ(spectrum[38], 58.0);
    double gloss[39] = {};
    dev_->GetTargetData(0, gloss);
    EXPECT_DOUBLE_EQ(gloss[0], 55.5);
    VeltoTolerance back{};
    dev_->GetToleranceForTarget(0, 0, -2, &back);
    EXPECT_EQ(std::memcmp(&back, &a, sizeof back), 0);
    VeltoParametric p{};
    dev_->GetParametricForTarget(0, 2, &p);
    EXPECT_DOUBLE_EQ(p.factor[2], 3.5);
}

// A load keeps the flag that says where the identifier came from: after
// SetTargetProperty the placeholder is saved even over a loaded target.
TEST_F(OfflineTargets, LoadKeepsThePlaceholderIdentifierOfAHeaderWithoutOne) {
    CacheSpectralTarget();
    dev_->SaveTargetInfo(3);  // with the application's identifier
    VeltoTargetProperty shortForm{};
    const VeltoTargetPropertyAll h = Header();
    // Copies everything in front of the name in one go. This depends on both structures having the
    // same layout up to that field; a member added to just one of them would shift the values.
    std::memcpy(&shortForm, &h, offsetof(VeltoTargetProperty, name));
    std::strcpy(shortForm.name, "Blue");
    dev_->SetTargetProperty(&shortForm);
    dev_->LoadTargetInfo(3);
    dev_->SaveTargetInfo(4);
    // The placeholder is "uuid" filled up with spaces to 16 characters.
    EXPECT_EQ(Text("STV_2_Uuid4"), "uuid            ");
    EXPECT_EQ(Text("STV_2_Uuid3").substr(0, 16), "0123456789ABCDEF");
}

TEST_F(OfflineTargets, NameOver30CharactersIsRefused) {
    VeltoTargetPropertyAll h = Header();
    // Writes 31 characters, one too many. The terminator placed at index 30 below cuts the name to
    // 30, the longest that is accepted.
    std::memset(h.name, 'n', 31);
    EXPECT_EQ(CodeOf([&] { dev_->SetTargetPropertyAll(&h); }), kInvalid);
    h.name[30] = '\0';
    EXPECT_EQ(CodeOf([&] { dev_->SetTargetPropertyAll(&h); }), 0);
}

TEST_F(OfflineTargets, ListDeleteAndProtection) {
    CacheSpectralTarget();
    for (int n : {1, 8, 9, 2500}) dev_->SaveTargetInfo(n);
    VeltoTargetList list{};
    dev_->GetSavedTargetList(&list);
    ASSERT_EQ(list.size, 4);
    EXPECT_EQ(list.data[0], 1);
    EXPECT_EQ(list.data[1], 8);
    EXPECT_EQ(list.data[2], 9);
    EXPECT_EQ(list.data[3], 2500);

    // Protection blocks overwriting as well as deleting, for one target or for all of them. Target
    // 8 exists at this point, so the refusals come from the protection and not from missing data.
    dev_->SetTargetProtect(1);
    EXPECT_EQ(CodeOf([&] { dev_->DeleteTargetData(8); }), VELTO_ERROR_DATA_PROTECTED);
    EXPECT_EQ(CodeOf([&] { dev_->SaveTargetInfo(8); }), VELTO_ERROR_DATA_PROTECTED);
    EXPECT_EQ(CodeOf([&] { dev_->DeleteAllTargetData(); }), VELTO_ERROR_DATA_PROTECTED);
    dev_->SetTargetProtect(0);
    dev_->DeleteTargetData(8);
    dev_->GetSavedTargetList(&list);
    EXPECT_EQ(list.size, 3);
    EXPECT_EQ(CodeOf([&] { dev_->LoadTargetInfo(8); }), kNoData);
}

TEST_F(OfflineTargets, PendingOfflineErrorIsThrownOnceByTheFirstCommandOfASave) {
    CacheSpectralTarget();
    // The pending error takes the place of the first command's result, so nothing is stored.
    // Throwing it also clears it, which is why the same save succeeds on the second try.
    dev_->OfflineErrorCode.Set(-9986);
    EXPECT_EQ(CodeOf([&] { dev_->SaveTargetInfo(12); }), -9986);
    EXPECT_EQ(Value("STV_2_InputAttr12"), nullptr);
    dev_->SaveTargetInfo(12);
    EXPECT_NE(Value("STV_2_InputAttr12"), nullptr);
}

// ------------------------------------------------------------ colour targets

TEST_F(OfflineTargets, ColourTargetRoundTripAndFirstIlluminantRange) {
    CacheSpectralTarget();
    const VeltoColorCond first{1, 2, 4};
    // Illuminant 0 is accepted in the second pair only. It is stored as 0 and must be read back as
    // 0.
    const VeltoColorCond second{0, 0, 4};
    const double v1[39] = {50.0, 1.5, -2.5};
    const double v2[39] = {40.0, -1.0, 3.0};
    dev_->SetTargetDataColor(1, 0, &first, v1);
    dev_->SetTargetDataColor(1, 1, &second, v2);
    dev_->SaveTargetInfo(20);
    EXPECT_EQ(Text("STV_2_InputAttr20"), "1");
    EXPECT_EQ(Text("STV_4_DispCondIll120"), "1");
    EXPECT_EQ(Text("STV_4_DispCondIll220"), "0");

    dev_->ClearTargetInfo();
    dev_->LoadTargetInfo(20);
    VeltoTargetPropertyAll h{};
    dev_->GetTargetPropertyAll(&h);
    // The two pairs were set with colour space 4, which makes the attribute 3. It is stored as 1
    // and has to be turned back into 3 by the load.
    EXPECT_EQ(h.data_attr, 3);
    VeltoColorCond cond{};
    double back[39] = {};
    dev_->GetTargetDataColor(1, 0, &cond, back);
    EXPECT_EQ(cond.obs, 1);
    EXPECT_EQ(cond.illl, 2);
    EXPECT_EQ(cond.colorSpace, 4);
    EXPECT_DOUBLE_EQ(back[1], 1.5);
    dev_->GetTargetDataColor(1, 1, &cond, back);
    EXPECT_EQ(cond.illl, 0);
    EXPECT_DOUBLE_EQ(back[2], 3.0);
    double gloss[39] = {};
    dev_->GetTargetDataColor(0, 0, &cond, gloss);
    EXPECT_DOUBLE_EQ(gloss[0], 55.5);

    // illuminant 1 of the first pair is instrument code 0, which the first
    // pair's field (1 to 13) cannot carry
    dev_->HalvoCache.ColorData[0].cond.illl = 1;
    const ::OfflineMap before = Map();
    EXPECT_EQ(CodeOf([&] { dev_->SaveTargetInfo(20); }), kInvalid);
    EXPECT_EQ(Map(), before);
    // Illuminant 14 becomes 13, the top of the first pair's field, so the save accepts it. It is
    // set in the cache because SetTargetDataColor refuses 14 for the first pair.
    dev_->HalvoCache.ColorData[0].cond.illl = 14;
    dev_->SaveTargetInfo(20);
    EXPECT_EQ(Text("STV_4_DispCondIll120"), "13");
}

struct ColorCase {
    std::int32_t set;
    VeltoColorCond cond;
    int code;
};
std::string NameOf(const ColorCase& c) {
    return "Set" + std::to_string(c.set) + "_Observer" + std::to_string(c.cond.obs) + "_Illuminant" +
           std::to_string(c.cond.illl) + "_Space" + std::to_string(c.cond.colorSpace);
}

class ColourChecks : public OfflineTargets, public ::testing::WithParamInterface<ColorCase> {};

TEST_P(ColourChecks, ConditionAndColourSpace) {
    // The cached header starts with attribute 0. An accepted colour changes it to 1, so a refusal
    // that had already touched the header would be visible.
    CacheSpectralTarget();
    const double v[39] = {10.0, 0.0, 0.0};
    EXPECT_EQ(CodeOf([&] { dev_->SetTargetDataColor(1, GetParam().set, &GetParam().cond, v); }), GetParam().code);
    VeltoTargetPropertyAll h{};
    dev_->GetTargetPropertyAll(&h);
    EXPECT_EQ(h.data_attr, GetParam().code ? 0 : 1);  // a refusal leaves the header alone
}

// The first pair takes illuminants 1 to 13. 14 is a known illuminant that does not fit there and
// gives kInvalid, whereas 0 in the first pair and 15 in the second give kUnsupported. A set number
// of 2 is kInvalid.
INSTANTIATE_TEST_SUITE_P(Conditions, ColourChecks,
                         ::testing::Values(ColorCase{0, {0, 13, 0}, 0}, ColorCase{0, {0, 14, 0}, kInvalid},
                                           ColorCase{0, {0, 0, 0}, kUnsupported}, ColorCase{1, {1, 0, 0}, 0},
                                           ColorCase{1, {2, 3, 0}, kUnsupported}, ColorCase{1, {0, 15, 0}, kUnsupported},
                                           ColorCase{0, {0, 3, 1}, kUnsupported}, ColorCase{2, {0, 3, 0}, kInvalid}),
                         velto::test::CaseName{});

TEST_F(OfflineTargets, GlossOnlyColourTargetSendsTheFixedPairsAndItsOwnGloss) {
    dev_->LoadDefaultInfo();
    dev_->ClearTargetInfo();
    const VeltoTargetPropertyAll h = Header(2, 5);  // gloss only, colour held as floats
    dev_->SetTargetPropertyAll(&h);
    const float gloss[39] = {66.25f};
    // This condition is not what gets saved. A gloss-only target is stored with fixed conditions,
    // observer 1 with illuminants 4 and 12, whatever the caller passes.
    const VeltoColorCond any{0, 1, 0};
    dev_->SetTargetDataColor32(0, 0, &any, gloss);
    dev_->SaveTargetInfo(30);
    EXPECT_EQ(Text("STV_4_DispCondObs130"), "1");
    EXPECT_EQ(Text("STV_4_DispCondIll130"), "4");
    EXPECT_EQ(Text("STV_4_DispCondIll230"), "12");
    // 66.25 is exact in binary floating point, so the stored text has no rounding digits. No
    // colour pairs were set, yet the save succeeds because a gloss-only target does not need them.
    EXPECT_EQ(Text("STV_4_Gloss30"), "66.25");
}

}  // namespace halvo_targets_tests
