// The tolerance items of the header through the exported functions, on the
// simulated models: each named item identifier is the instrument item it
// says (a default set through it lands under that item's key), every item a
// model lists is one of them, the two value ranges and the upper-only items
// hold as the header's table gives them, and a Get answers 45 only for an
// item or formula that was neither loaded nor set.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>
#include <vector>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"
#include "support/SimulatedModels.h"

namespace velto::test {
namespace tolerance_items_offline {

// Every named item with the name under which the instruments keep it.
struct NamedItem {
    VeltoToleranceItem id;
    const char* name;
};
constexpr NamedItem kItems[] = {
    {VELTO_TOLERANCE_ITEM_DL, "L"},
    {VELTO_TOLERANCE_ITEM_DA, "A"},
    {VELTO_TOLERANCE_ITEM_DB, "B"},
    {VELTO_TOLERANCE_ITEM_DC, "C"},
    {VELTO_TOLERANCE_ITEM_DH, "H"},
    {VELTO_TOLERANCE_ITEM_HUNTER_DL, "HL"},
    {VELTO_TOLERANCE_ITEM_HUNTER_DA, "HA"},
    {VELTO_TOLERANCE_ITEM_HUNTER_DB, "HB"},
    {VELTO_TOLERANCE_ITEM_DX, "X"},
    {VELTO_TOLERANCE_ITEM_DY, "Y"},
    {VELTO_TOLERANCE_ITEM_DZ, "Z"},
    {VELTO_TOLERANCE_ITEM_DX_CHROMATICITY, "SX"},
    {VELTO_TOLERANCE_ITEM_DY_CHROMATICITY, "SY"},
    {VELTO_TOLERANCE_ITEM_WI_E, "WIE"},
    {VELTO_TOLERANCE_ITEM_WI_C, "WIC"},
    {VELTO_TOLERANCE_ITEM_TINT, "TC"},
    {VELTO_TOLERANCE_ITEM_YI_E, "YIE"},
    {VELTO_TOLERANCE_ITEM_YI_D, "YID"},
    {VELTO_TOLERANCE_ITEM_ISO_BRIGHTNESS, "BISO"},
    {VELTO_TOLERANCE_ITEM_GLOSS, "GU"},
    {VELTO_TOLERANCE_ITEM_MI, "MI"},
    {VELTO_TOLERANCE_ITEM_DE_AB, "E"},
    {VELTO_TOLERANCE_ITEM_DE_CMC, "CMC"},
    {VELTO_TOLERANCE_ITEM_DE94, "E94"},
    {VELTO_TOLERANCE_ITEM_DE00, "E00"},
    {VELTO_TOLERANCE_ITEM_HUNTER_DE, "EH"},
    {VELTO_TOLERANCE_ITEM_EP, "EP"},
    {VELTO_TOLERANCE_ITEM_EC, "EC"},
    {VELTO_TOLERANCE_ITEM_FF, "FF"},
    {VELTO_TOLERANCE_ITEM_DE99O, "E99o"},
    {VELTO_TOLERANCE_ITEM_EC_AUDI, "EC_AUDI"},
    {VELTO_TOLERANCE_ITEM_ECM_AUDI, "ECM_AUDI"},
    {VELTO_TOLERANCE_ITEM_ECMAX_AUDI, "ECMAX_AUDI"},
    {VELTO_TOLERANCE_ITEM_EP_AUDI, "EP_AUDI"},
    {VELTO_TOLERANCE_ITEM_EPM_AUDI, "EPM_AUDI"},
    {VELTO_TOLERANCE_ITEM_EPMAX_AUDI, "EPMAX_AUDI"},
    {VELTO_TOLERANCE_ITEM_STRENGTH_XYZ, "StrengthXYZ"},
    {VELTO_TOLERANCE_ITEM_STRENGTH_X, "StrengthX"},
    {VELTO_TOLERANCE_ITEM_STRENGTH_Y, "StrengthY"},
    {VELTO_TOLERANCE_ITEM_STRENGTH_Z, "StrengthZ"},
    {VELTO_TOLERANCE_ITEM_OPACITY, "Opacity"},
    {VELTO_TOLERANCE_ITEM_GREY_SCALE, "GreyScale"},
    {VELTO_TOLERANCE_ITEM_WI_GANZ, "WIG"},
    {VELTO_TOLERANCE_ITEM_TINT_GANZ, "TintG"},
    {VELTO_TOLERANCE_ITEM_KSE, "KSE"},
    {VELTO_TOLERANCE_ITEM_KSMAX, "KSMAX"},
    {VELTO_TOLERANCE_ITEM_KSAPP, "KSApp"},
    {VELTO_TOLERANCE_ITEM_STAIN_TEST, "StainTest"},
    {VELTO_TOLERANCE_ITEM_FMC2, "FMC2"},
    {VELTO_TOLERANCE_ITEM_DL_FMC2, "DLFMC2"},
    {VELTO_TOLERANCE_ITEM_DCRG_FMC2, "DCrgFMC2"},
    {VELTO_TOLERANCE_ITEM_DCYB_FMC2, "DCybFMC2"},
    {VELTO_TOLERANCE_ITEM_8GU, "8GU"},
    {VELTO_TOLERANCE_ITEM_BLACKNESS, "Blackness"},
    {VELTO_TOLERANCE_ITEM_JETNESS, "Jetness"},
    {VELTO_TOLERANCE_ITEM_HUE_DEPENDENT_BLACKNESS, "HueDependentBlackness"},
    {VELTO_TOLERANCE_ITEM_DE94_SPECIAL, "E94_special"},
};

bool IsNamed(int id) {
    return std::any_of(std::begin(kItems), std::end(kItems), [id](const NamedItem& item) { return item.id == id; });
}

// The simulated models that keep tolerances.
constexpr const char* kToleranceModels[] = {
    "Halvo_1",  "Halvo_2",  "Halvo_3",  "Halvo_4",  "Nerro_1", "Nerro_2", "Nerro_3", "Nerro_4", "Nerro_5",
    "Lodrix_1", "Lodrix_2", "Lodrix_3", "Lodrix_4", "Lodrix_5", "Jekra_1", "Jekra_2", "Jekra_3", "Jekra_4",
    "Jekra_5",  "Wexo_1",   "Wexo_2",   "Wexo_3",   "Dorvo_1",  "Dorvo_2", "Dorvo_3", "Brask_1", "Tavik_1"};

class ToleranceItems : public HalvoApiTest {
protected:
    // The data type of the first table: Wexo 1 keeps the types 12 to 17 only.
    int FirstType() const { return model_ == "Wexo_1" ? 12 : 0; }
    void Use(const std::string& model) {
        model_ = model;
        ASSERT_NO_FATAL_FAILURE(Become(model));
    }
    std::vector<int> Listed() { return Capability(VeltoSDK_GetCapabilityOfToleranceItem); }

    std::string model_;  // the model Use connected, none at first
};

TEST_F(ToleranceItems, EveryListedItemIsANamedOneAndAcceptedInTheFirstCondition) {
    for (const char* model : kToleranceModels) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Use(model));
        const std::vector<int> listed = Listed();
        EXPECT_GE(listed.size(), 13u);
        for (const int id : listed) {
            EXPECT_TRUE(IsNamed(id)) << id;
            const VeltoTolerance upper{1, 100, 0, 0};
            EXPECT_EQ(VeltoSDK_SetTolerance(no, FirstType(), 0, id, &upper), VELTO_RET_OK) << id;
        }
    }
}

// A default set through a named item is saved under that item's name: the
// constants name the instruments' items (the three models list all 57).
TEST_F(ToleranceItems, NamedItemsLandUnderTheirInstrumentItems) {
    struct Model {
        const char* port;
        const char* suffix;  // of the first table, first condition
    };
    const Model models[] = {{"Nerro_3", "0"}, {"Brask_1", "0"}, {"Wexo_2", "0-0"}};
    std::vector<int> covered;
    for (const Model& m : models) {
        SCOPED_TRACE(m.port);
        ASSERT_NO_FATAL_FAILURE(Use(m.port));
        ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), VELTO_RET_OK);
        const std::vector<int> listed = Listed();
        std::vector<std::pair<const NamedItem*, int>> set;
        for (std::size_t i = 0; i < std::size(kItems); ++i) {
            if (std::find(listed.begin(), listed.end(), kItems[i].id) == listed.end()) continue;
            const int value = 100 + static_cast<int>(i);
            const VeltoTolerance t{1, value, 0, 0};
            ASSERT_EQ(VeltoSDK_SetTolerance(no, 0, 0, kItems[i].id, &t), VELTO_RET_OK) << kItems[i].name;
            set.emplace_back(&kItems[i], value);
            covered.push_back(kItems[i].id);
        }
        ASSERT_EQ(VeltoSDK_SaveDefaultInfo(no), VELTO_RET_OK);
        const auto map = Map();
        // A key of the item holds the value (the values differ by item, so a
        // constant that named another item would leave it elsewhere).
        for (const auto& [item, value] : set) {
            const std::string ending = std::string("_UpperValue") + item->name + m.suffix;
            const std::string text = std::to_string(value);
            const bool found = std::any_of(map.begin(), map.end(), [&](const auto& entry) {
                const std::string& key = entry.first;
                return key.rfind("LMT_", 0) == 0 && key.size() > ending.size() &&
                       key.compare(key.size() - ending.size(), ending.size(), ending) == 0 && entry.second == text;
            });
            EXPECT_TRUE(found) << item->name << " " << text;
        }
    }
    std::sort(covered.begin(), covered.end());
    covered.erase(std::unique(covered.begin(), covered.end()), covered.end());
    EXPECT_EQ(covered.size(), std::size(kItems));
}

// The ranges of the header's table, on both setters: a tolerance record
// and the code each model answers.
TEST_F(ToleranceItems, RangesAndUpperOnlyItemsFollowTheTable) {
    struct Case {
        const char* model;
        int obsIll;
        int id;
        VeltoTolerance tolerance;
        int code;
    };
    const Case cases[] = {
        // S items: -2000 to 2000 on both limits, the lower limit a position.
        {"Halvo_1", 0, VELTO_TOLERANCE_ITEM_DL, {1, -5, 1, -10}, VELTO_RET_OK},
        {"Halvo_1", 0, VELTO_TOLERANCE_ITEM_DL, {1, -2000, 0, 0}, VELTO_RET_OK},
        {"Halvo_1", 0, VELTO_TOLERANCE_ITEM_DL, {1, -2001, 0, 0}, VELTO_RET_BAD_PARAM},
        {"Halvo_1", 0, VELTO_TOLERANCE_ITEM_DL, {1, 10, 1, 10}, VELTO_RET_BAD_PARAM},
        {"Halvo_1", 0, VELTO_TOLERANCE_ITEM_DL, {2, 10, 0, 0}, VELTO_RET_BAD_PARAM},
        {"Nerro_3", 1, VELTO_TOLERANCE_ITEM_KSE, {1, 2000, 1, -2000}, VELTO_RET_OK},
        {"Wexo_2", 0, VELTO_TOLERANCE_ITEM_FF, {1, -5, 1, -10}, VELTO_RET_OK},
        // P items on Halvo and Wexo: 0 to 2000, both limits.
        {"Halvo_1", 0, VELTO_TOLERANCE_ITEM_DE00, {1, 100, 1, 50}, VELTO_RET_OK},
        {"Halvo_1", 0, VELTO_TOLERANCE_ITEM_DE00, {1, -1, 0, 0}, VELTO_RET_BAD_PARAM},
        {"Halvo_1", 1, VELTO_TOLERANCE_ITEM_MI, {1, 2000, 0, 0}, VELTO_RET_OK},
        {"Wexo_2", 0, VELTO_TOLERANCE_ITEM_DE00, {1, 100, 1, 50}, VELTO_RET_OK},
        {"Wexo_2", 0, VELTO_TOLERANCE_ITEM_EPMAX_AUDI, {1, 2001, 0, 0}, VELTO_RET_BAD_PARAM},
        // P items of the Nerro line: the upper limit only, but FMC2.
        {"Nerro_3", 0, VELTO_TOLERANCE_ITEM_DE00, {1, 2000, 0, 0}, VELTO_RET_OK},
        {"Nerro_3", 0, VELTO_TOLERANCE_ITEM_DE00, {1, 2001, 0, 0}, VELTO_RET_BAD_PARAM},
        {"Nerro_3", 0, VELTO_TOLERANCE_ITEM_DE00, {1, 100, 1, 50}, VELTO_RET_BAD_PARAM},
        {"Nerro_3", 0, VELTO_TOLERANCE_ITEM_DE00, {1, 100, 0, 5}, VELTO_RET_BAD_PARAM},
        {"Nerro_3", 0, VELTO_TOLERANCE_ITEM_FMC2, {1, 100, 1, 50}, VELTO_RET_OK},
        {"Nerro_3", 0, VELTO_TOLERANCE_ITEM_FMC2, {1, 100, 1, -1}, VELTO_RET_BAD_PARAM},
        {"Dorvo_1", 1, VELTO_TOLERANCE_ITEM_DE_AB, {0, 0, 1, 0}, VELTO_RET_BAD_PARAM},
        {"Brask_1", 0, VELTO_TOLERANCE_ITEM_DE94_SPECIAL, {1, 100, 1, 50}, VELTO_RET_BAD_PARAM},
        // Gloss and MI in the first condition only on the Nerro line.
        {"Nerro_3", 0, VELTO_TOLERANCE_ITEM_GLOSS, {1, -5, 1, -10}, VELTO_RET_OK},
        {"Nerro_3", 1, VELTO_TOLERANCE_ITEM_GLOSS, {1, 5, 0, 0}, VELTO_RET_BAD_PARAM},
        {"Lodrix_3", 1, VELTO_TOLERANCE_ITEM_MI, {1, 5, 0, 0}, VELTO_RET_BAD_PARAM},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.model << " condition " << c.obsIll << " item " << c.id << " {"
                                          << c.tolerance.upper_enable << ", " << c.tolerance.upper_value << ", "
                                          << c.tolerance.lower_enable << ", " << c.tolerance.lower_value << "}");
        if (model_ != c.model) {
            ASSERT_NO_FATAL_FAILURE(Use(c.model));
            ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), VELTO_RET_OK);
        }
        EXPECT_EQ(VeltoSDK_SetTolerance(no, FirstType(), c.obsIll, c.id, &c.tolerance), c.code);
        EXPECT_EQ(VeltoSDK_SetToleranceForTarget(no, FirstType(), c.obsIll, c.id, &c.tolerance), c.code);
    }
}

// Without a load, a Get answers 45 for what was not set, and what was set
// reads back as set.
TEST_F(ToleranceItems, AGetAnswersNoDataOnlyForWhatWasNeitherLoadedNorSet) {
    for (const char* model : {"Halvo_1", "Nerro_3", "Wexo_1", "Brask_1"}) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Use(model));
        const int type = FirstType();
        VeltoParametric factors{};
        EXPECT_EQ(VeltoSDK_GetParametric(no, type, 1, &factors), VELTO_RET_NO_DATA);
        const VeltoParametric set{{1.5, 2.5, 3.5}};
        ASSERT_EQ(VeltoSDK_SetParametric(no, type, 1, &set), VELTO_RET_OK);
        ASSERT_EQ(VeltoSDK_GetParametric(no, type, 1, &factors), VELTO_RET_OK);
        EXPECT_EQ(factors.factor[1], 2.5);
        EXPECT_EQ(VeltoSDK_GetParametric(no, type, 2, &factors), VELTO_RET_NO_DATA);

        VeltoTolerance t{};
        EXPECT_EQ(VeltoSDK_GetTolerance(no, type, 0, VELTO_TOLERANCE_ITEM_DL, &t), VELTO_RET_NO_DATA);
        const VeltoTolerance limits{1, 100, 1, -100};
        ASSERT_EQ(VeltoSDK_SetTolerance(no, type, 0, VELTO_TOLERANCE_ITEM_DL, &limits), VELTO_RET_OK);
        ASSERT_EQ(VeltoSDK_GetTolerance(no, type, 0, VELTO_TOLERANCE_ITEM_DL, &t), VELTO_RET_OK);
        EXPECT_EQ(t.lower_value, -100);
        EXPECT_EQ(VeltoSDK_GetTolerance(no, type, 0, VELTO_TOLERANCE_ITEM_DA, &t), VELTO_RET_NO_DATA);
    }
}

// The simulators' defaults, as loaded (VeltoSDK_LoadDefaultInfo) and as a
// cleared target reads them (VeltoSDK_ClearTargetInfo): both limits off,
// lower value 0, upper value 1 on the families whose default maps write
// the item, 0 on Nerro 3+, Lodrix 3+, Jekra 3+, Brask and Tavik, and 0 for
// WIG and TintG on Nerro 2 and Lodrix 2. Every listed item of every table
// the model keeps, in both conditions (MI and gloss, lacking from the
// second on the Nerro line, answer 25 there).
TEST_F(ToleranceItems, TheSimulatorsDefaultsHoldTheLimitsOffAndTheirFamilysUpperValue) {
    int read = 0;
    for (const char* model : kToleranceModels) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Use(model));
        const bool zero = ListNames("Nerro_3+ Lodrix_3+ Jekra_3+ Brask Tavik", model);
        const bool whitenessZero = ListNames("Nerro_2 Lodrix_2", model);
        const bool nerroLine = ListNames("Nerro Lodrix Jekra Dorvo Brask Tavik", model);
        std::vector<int> types;  // the data types of the model's tables
        if (ListNames("Wexo", model))
            for (int t = FirstType(); t <= 17; ++t) types.push_back(t);
        else
            types = nerroLine ? std::vector<int>{0, 1} : std::vector<int>{0};
        const std::vector<int> items = Listed();
        ASSERT_FALSE(items.empty());
        ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), VELTO_RET_OK);
        ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), VELTO_RET_OK);
        for (int type : types) {
            for (int obsIll : {0, 1}) {
                for (int id : items) {
                    const bool lacking = obsIll == 1 && nerroLine &&
                                         (id == VELTO_TOLERANCE_ITEM_MI || id == VELTO_TOLERANCE_ITEM_GLOSS);
                    const int upper = zero || (whitenessZero && (id == VELTO_TOLERANCE_ITEM_WI_GANZ ||
                                                                 id == VELTO_TOLERANCE_ITEM_TINT_GANZ))
                                          ? 0
                                          : 1;
                    SCOPED_TRACE(::testing::Message() << "type " << type << " condition " << obsIll << " item " << id);
                    VeltoTolerance loaded{7, 7, 7, 7};
                    VeltoTolerance cleared{7, 7, 7, 7};
                    const int code = lacking ? VELTO_RET_BAD_PARAM : VELTO_RET_OK;
                    ASSERT_EQ(VeltoSDK_GetTolerance(no, type, obsIll, id, &loaded), code);
                    ASSERT_EQ(VeltoSDK_GetToleranceForTarget(no, type, obsIll, id, &cleared), code);
                    if (lacking) continue;
                    for (const VeltoTolerance& t : {loaded, cleared}) {
                        EXPECT_EQ(t.upper_enable, 0);
                        EXPECT_EQ(t.upper_value, upper);
                        EXPECT_EQ(t.lower_enable, 0);
                        EXPECT_EQ(t.lower_value, 0);
                    }
                    ++read;
                }
            }
        }
    }
    EXPECT_GT(read, 4000) << "every table of every tolerance model read";
}

}  // namespace tolerance_items_offline
}  // namespace velto::test
