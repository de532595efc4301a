// HalvoDevice2 tolerances and parametric factors: the checks of the Set and
// Get operations with their exact codes and log lines; the offline handlers
// of the target table (STV_200 keys, target 941 beside E94) and the default
// table on a simulated instrument's map; the transfers against a scripted
// instrument of ID-map version 2 over loopback TCP (wire layout, refusals
// before anything is sent, the "no such record" status).
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "Instrument/DeviceTestSupport.h"
#include "Instrument/Halvo/HalvoDevice2.h"
#include "Instrument/Halvo/HalvoFixtures.h"
#include "Instrument/Tolerances/ToleranceTestSupport.h"
#include "Offline/Halvo/HalvoOfflineTolerances.h"
#include "support/FakeInstrument.h"
#include "support/LogCapture.h"

namespace halvo2_tolerances {

using velto::test::Same;
using velto::test::CodeOf;
using velto::test::FakeInstrument;
using velto::test::Fields;
using Bytes = std::vector<std::uint8_t>;
using Reply = FakeInstrument::Reply;

// Two condition sets of 27 items give the 54 records of a full table, which every size and key
// count below builds on.
constexpr std::size_t kItems = kHalvo2ToleranceItemCount;  // 27 per condition set

// Same gives a bare true or false, so the checks on whole records stream this text to show the
// four numbers that were found.
std::string Text(const VeltoTolerance& t) {
    return "{" + std::to_string(t.upper_enable) + ", " + std::to_string(t.upper_value) + ", " +
           std::to_string(t.lower_enable) + ", " + std::to_string(t.lower_value) + "}";
}

int OrderOf(std::int32_t id) { return Halvo2ToleranceOrderOfId(id); }

// A table of 54 items in wire order, item (set, order) given by `item`.
Fields TableFields(const std::function<VeltoTolerance(int, std::size_t)>& item) {
    // Each item takes six bytes, a one-byte enable and a two-byte value for the upper limit and
    // then the lower, so the table comes to 54 * 6 = 324 bytes. All of set 0 goes before set 1.
    Fields f;
    for (int set = 0; set < 2; ++set)
        for (std::size_t order = 0; order < kItems; ++order) {
            const VeltoTolerance t = item(set, order);
            // The casts keep just the bits that go on the wire, which lets a test script values
            // that no save would accept: an enable of -1 leaves as the byte 0xFF.
            f.I8(static_cast<std::int8_t>(t.upper_enable)).I16(static_cast<std::int16_t>(t.upper_value));
            f.I8(static_cast<std::int8_t>(t.lower_enable)).I16(static_cast<std::int16_t>(t.lower_value));
        }
    return f;
}

// Values every item accepts: its bound, and a lower value telling the
// items apart.
VeltoTolerance Valid(int set, std::size_t order) {
    // An item whose range starts at 0 gets its upper bound 2000 and the others get -2000. The
    // lower value runs from 0 (set 0, order 0) to 126 (set 1, order 26), so two swapped items or
    // sets show up as a mismatch.
    const ToleranceItem& item = kHalvo2ToleranceItems[order];
    return VeltoTolerance{1, item.lower == 0 ? 2000 : -2000, 0, static_cast<std::int32_t>(100 * set + order)};
}

// ------------------------------------------------------ offline, one device

class Halvo2TolerancesOffline : public ::testing::Test {
protected:
    // The mode is set and the map is built before Connect, so the device has its simulated
    // instrument in place from the start. There is no network peer: the connect info is empty and
    // the last argument is null.
    Halvo2TolerancesOffline() : dev(0, ConnectInfo{}, nullptr) {
        dev.OfflineMode = true;
        dev.BuildOfflineMap();
        dev.Connect();
    }
    // The defaults loaded and copied into the target cache.
    void FullCache() {
        // The load has to come first, because ClearTargetInfo fills the target maps from the
        // defaults held in the cache. It also serves later as a reset that drops edits made to the
        // target maps.
        dev.LoadDefaultInfo();
        dev.ClearTargetInfo();
    }
    // Reading with at() makes a missing item throw, where operator[] would quietly add a zero
    // record to the cache and change the sizes that some tests count.
    VeltoTolerance Target(int set, std::int32_t id) { return dev.HalvoCache.Tolerance[set].at(id); }

    HalvoDevice2 dev;
};

// A bad id gives -9953 while a null record, a wrong type or a wrong set gives -9992. A row that
// pairs a bad id with another fault therefore shows which check ran first: id -27 with a null
// record must give -9992, though id -27 alone gives -9953.
TEST_F(Halvo2TolerancesOffline, ChecksComeInTheirOrderWithTheirCodes) {
    FullCache();
    // Upper 1 above lower 0 is an acceptable record, so the rows using it fail for their type, set
    // or id and not for the limits.
    VeltoTolerance t{0, 1, 0, 0};
    VeltoParametric p{{1, 1, 1}};
    HalvoDevice2& d = dev;
    const struct {
        const char* what;
        std::function<void()> call;
        int code;
    } cases[] = {
        {"null record before the id", [&] { d.SetToleranceForTarget(0, 0, -27, nullptr); }, -9992},
        {"null record before the type", [&] { d.SetTolerance(1, 0, -1, nullptr); }, -9992},
        {"type before the set", [&] { d.SetTolerance(1, 2, -27, &t); }, -9992},
        {"set before the id", [&] { d.SetToleranceForTarget(0, 2, -27, &t); }, -9992},
        {"id -27", [&] { d.SetToleranceForTarget(0, 0, -27, &t); }, -9953},
        {"id -28", [&] { d.SetTolerance(0, 1, -28, &t); }, -9953},
        {"id -29", [&] { d.GetTolerance(0, 1, -29, &t); }, -9953},
        {"id 0", [&] { d.GetToleranceForTarget(0, 0, 0, &t); }, -9953},
        {"Get type 1", [&] { d.GetToleranceForTarget(1, 0, -1, &t); }, -9992},
        {"Get null", [&] { d.GetTolerance(0, 0, -27, nullptr); }, -9992},
        {"factors type 1", [&] { d.SetParametricForTarget(1, 0, &p); }, -9992},
        {"factors id 3", [&] { d.SetParametric(0, 3, &p); }, -9953},
        {"factors id -1", [&] { d.GetParametricForTarget(0, -1, &p); }, -9953},
        {"factors null", [&] { d.GetParametric(0, 0, nullptr); }, -9992},
        {"limit order before the range", [&] {
             const VeltoTolerance bad{1, -1, 1, -1};
             d.SetTolerance(0, 0, -22, &bad);
         }, -9992},
    };
    for (const auto& c : cases) EXPECT_EQ(CodeOf(c.call), c.code) << c.what;

    // Nothing stored yet reads as no data.
    HalvoDevice2 fresh(0, ConnectInfo{}, nullptr);
    // A second device is needed because FullCache has already filled dev. The ids used here are
    // valid ones, so the calls get past the id check and it is the empty cache that answers.
    EXPECT_EQ(CodeOf([&] { fresh.GetTolerance(0, 0, -1, &t); }), -9991);
    EXPECT_EQ(CodeOf([&] { fresh.GetToleranceForTarget(0, 1, -30, &t); }), -9991);
    EXPECT_EQ(CodeOf([&] { fresh.GetParametric(0, 2, &p); }), -9991);
    EXPECT_EQ(CodeOf([&] { fresh.GetParametricForTarget(0, 0, &p); }), -9991);
}

TEST_F(Halvo2TolerancesOffline, DebugLinesComeFirstEvenWhenRefused) {
    // The capture has to exist before the first call and has to take debug level, as these lines
    // are written at that level.
    velto::test::LogCapture log(LOG_DEBUG);
    VeltoTolerance t{0, 1, 0, 0};
    VeltoParametric p{{1, 1, 1}};
    // CodeOf catches what a refused call throws, so the next call still runs. The codes are
    // dropped here because the test is about the log lines alone.
    CodeOf([&] { dev.SetToleranceForTarget(0, 1, -30, nullptr); });
    CodeOf([&] { dev.GetToleranceForTarget(0, 0, -27, &t); });
    CodeOf([&] { dev.SetTolerance(0, 1, -2, &t); });
    CodeOf([&] { dev.SetParametricForTarget(0, 7, &p); });
    CodeOf([&] { dev.GetParametricForTarget(0, 2, &p); });
    CodeOf([&] { dev.GetTolerance(0, 0, -1, &t); });
    CodeOf([&] { dev.SetParametric(0, 1, &p); });
    CodeOf([&] { dev.GetParametric(0, 1, &p); });
    const std::pair<const char*, const char*> lines[] = {
        {"HalvoDevice2::SetToleranceForTarget", "obs=1, id=-30"},
        {"HalvoDevice2::GetToleranceForTarget", "obs=0, id=-27"},
        {"HalvoDevice2::SetTolerance", "obs=1, id=-2"},
        {"HalvoDevice2::SetParametricForTarget", "id=7"},
        {"HalvoDevice2::GetParametricForTarget", "id=2"},
    };
    for (const auto& [function, text] : lines) {
        std::vector<std::string> found;
        // The name SetTolerance is also the start of SetToleranceForTarget, so a search for the
        // short name finds the lines of both. Lines that hold the name followed by ForTarget are
        // dropped. For a name that already ends in ForTarget the filter looks for a doubled
        // ending, matches nothing and keeps the line.
        for (const std::string& line : log.Lines(function))
            if (line.find(std::string(function) + "ForTarget") == std::string::npos) found.push_back(line);
        // This one is an ASSERT because found[0] is read next and would be out of bounds on an
        // empty list.
        ASSERT_EQ(found.size(), 1u) << function;
        EXPECT_NE(found[0].find(text), std::string::npos) << found[0];
    }
    // GetTolerance, SetParametric and GetParametric write none: each name
    // is found only in its ForTarget form's line.
    EXPECT_EQ(log.Count("HalvoDevice2::GetTolerance"), 1);
    EXPECT_EQ(log.Count("HalvoDevice2::SetParametric"), 1);
    EXPECT_EQ(log.Count("HalvoDevice2::GetParametric"), 1);
}

TEST_F(Halvo2TolerancesOffline, ItemFillersCheckAgainstTheProtocolTwoItems) {
    // Code 0 means the call threw nothing. The range belongs to the item: -1 is refused for MI and
    // E99o but accepted for GU. Enables and values are checked at full width before they are
    // narrowed: 256 has the low byte 0 and 63536 - 65536 = -2000, both of which would look valid
    // after the cut, yet both are refused.
    const struct {
        const char* what;
        std::function<void()> call;
        int code;
    } cases[] = {
        {"LMTS_102 id -28", [] { HalvoToleranceItemToLMTS102(0, -28, VeltoTolerance{}); }, -9953},
        {"STVS_200 id -31", [] { HalvoToleranceItemToSTVS200(0, -31, VeltoTolerance{}); }, -9953},
        {"set 2", [] { HalvoToleranceItemToLMTS102(2, -1, VeltoTolerance{}); }, -9953},
        {"set -1", [] { HalvoToleranceItemToSTVS200(-1, -1, VeltoTolerance{}); }, -9953},
        {"E99o at its bounds", [] { HalvoToleranceItemToLMTS102(1, -30, VeltoTolerance{1, 2000, 1, 0}); }, 0},
        {"E99o below 0", [] { HalvoToleranceItemToLMTS102(1, -30, VeltoTolerance{1, -1, 0, 0}); }, -9992},
        {"MI below 0", [] { HalvoToleranceItemToSTVS200(0, -21, VeltoTolerance{0, -1, 0, 0}); }, -9992},
        {"GU below 0", [] { HalvoToleranceItemToSTVS200(1, -20, VeltoTolerance{0, -1, 0, 0}); }, 0},
        {"enable 256", [] { HalvoToleranceItemToSTVS200(0, -1, VeltoTolerance{256, 0, 0, 0}); }, -9992},
        {"lower enable -1", [] { HalvoToleranceItemToSTVS200(0, -1, VeltoTolerance{0, 0, -1, 0}); }, -9992},
        {"value 63536 (low bits -2000)", [] { HalvoToleranceItemToSTVS200(0, -1, VeltoTolerance{0, 63536, 0, 0}); },
         -9992},
    };
    for (const auto& c : cases) EXPECT_EQ(CodeOf(c.call), c.code) << c.what;
}

TEST_F(Halvo2TolerancesOffline, AnUnsavedTargetLoadsAsZerosAndAddsNoKey) {
    // These non-zero records are there to be seen changing or staying. Id -1 is a table item and
    // must be overwritten with zeros, while -37 is not in the table and must survive.
    dev.HalvoCache.Tolerance[0][-1] = VeltoTolerance{1, 2, 0, 0};
    dev.HalvoCache.Tolerance[0][-37] = VeltoTolerance{9, 9, 9, 9};
    // The count is taken before the load, because reading absent keys with operator[] would insert
    // them and make the map grow.
    const std::size_t keys = dev.OfflineMap.size();
    dev.LoadTargetTolerance200(5);
    EXPECT_EQ(dev.OfflineMap.size(), keys);
    for (int set = 0; set < 2; ++set) {
        // Set 0 ends with 28 entries, its 27 items and the extra id -37, and set 1 with 27. The
        // load filled in the items that were not in the cache before.
        EXPECT_EQ(dev.HalvoCache.Tolerance[set].size(), kItems + (set == 0 ? 1 : 0));
        for (const ToleranceItem& item : kHalvo2ToleranceItems)
            EXPECT_TRUE(Same(Target(set, item.id), VeltoTolerance{})) << item.name;
    }
    EXPECT_TRUE(Same(Target(0, -37), VeltoTolerance{9, 9, 9, 9})) << "an id outside the table stays";
}

TEST_F(Halvo2TolerancesOffline, ASavedTargetIsItsOwn216KeysAndLoadsBack) {
    FullCache();
    // One edit per kind: an upper limit in set 0, an upper limit in set 1 and a negative lower
    // limit. Each differs from the defaults, so it can be followed into its key and back.
    dev.HalvoCache.Tolerance[0][-1] = VeltoTolerance{1, -2000, 0, 0};
    dev.HalvoCache.Tolerance[1][-25] = VeltoTolerance{1, 2000, 0, 0};
    dev.HalvoCache.Tolerance[0][-18] = VeltoTolerance{0, 0, 1, -3};
    // These are copies by value, needed because the cache is reset before the load that they are
    // compared with.
    const ToleranceMap saved[2] = {dev.HalvoCache.Tolerance[0], dev.HalvoCache.Tolerance[1]};

    const OfflineMap before = dev.OfflineMap;
    dev.SaveTargetTolerance200(7);
    std::set<std::string> expected;
    Halvo_2_STVS_200 fields;
    // The loop starts at 1 to pass over the target number, the first parameter of the command,
    // which is not stored as a key. The other 216 are 54 items with four fields each.
    for (std::size_t i = 1; i < fields.ParamCount(); ++i)
        expected.insert("STV_200_" + std::string(fields.ParamAt(i).Name()) + "7");
    std::set<std::string> added;
    for (const auto& [key, value] : dev.OfflineMap)
        if (before.count(key) == 0) added.insert(key);
    EXPECT_EQ(added.size(), 216u);
    EXPECT_EQ(added, expected);
    // The last digit of the key is the target number, so L7 is item L of target 7. In the same way
    // E00_27 is field E00_2 of target 7, and not a target 27.
    EXPECT_EQ(dev.OfflineMap.at("STV_200_UpperValueL7"), "-2000");
    EXPECT_EQ(dev.OfflineMap.at("STV_200_UpperEnableL7"), "1");
    EXPECT_EQ(dev.OfflineMap.at("STV_200_LowerValueYID7"), "-3");
    EXPECT_EQ(dev.OfflineMap.at("STV_200_UpperValueE00_27"), "2000");

    dev.SaveTargetTolerance200(7);
    EXPECT_EQ(dev.OfflineMap.size(), before.size() + 216) << "a second save replaces";
    dev.HalvoCache.Tolerance[0][-1] = VeltoTolerance{0, 5, 0, 0};
    dev.SaveTargetTolerance200(8);
    EXPECT_EQ(dev.OfflineMap.size(), before.size() + 432);
    EXPECT_EQ(dev.OfflineMap.at("STV_200_UpperValueL7"), "-2000") << "target 8 leaves target 7 alone";

    // The reset puts the defaults back over the three edits. Without it the comparison below would
    // hold even if the load did nothing, since the cache would still have the saved values.
    dev.ClearTargetInfo();
    dev.LoadTargetTolerance200(7);
    for (int set = 0; set < 2; ++set)
        for (const ToleranceItem& item : kHalvo2ToleranceItems)
            EXPECT_TRUE(Same(Target(set, item.id), saved[set].at(item.id)))
                << item.name << " set " << set << ": " << Text(Target(set, item.id));
}

TEST_F(Halvo2TolerancesOffline, StoredTargetTextsAreReadByTheTableRanges) {
    // The save of target 9 creates the keys that both tables below overwrite one at a time; at()
    // on them would throw otherwise.
    FullCache();
    dev.SaveTargetTolerance200(9);
    const ToleranceMap loaded = dev.HalvoCache.Tolerance[0];
    // Values must lie in the item's own range, so -1 fails for E and 2001 for L, and an enable
    // must be 0 or 1. Text that is not a number, or has something after the number, is refused as
    // well. A_29 stands for field A_2 of target 9.
    const struct {
        const char* key;
        const char* text;
    } refused[] = {
        {"STV_200_UpperValueE9", "-1"},  {"STV_200_UpperValueL9", "2001"}, {"STV_200_UpperValueL9", "40000"},
        {"STV_200_UpperEnableA9", "2"},  {"STV_200_LowerEnableA_29", "-1"}, {"STV_200_LowerValueMI9", "abc"},
        {"STV_200_UpperEnableB9", "1x"}, {"STV_200_UpperValueE99o_29", "2001"},
    };
    for (const auto& r : refused) {
        // The good text is put back at the end of each round, so that a refusal comes from the one
        // key under test and not from one left over.
        const std::string kept = dev.OfflineMap.at(r.key);
        dev.OfflineMap[r.key] = r.text;
        // Id -1 is first in wire order, so a load that wrote to the cache while still reading
        // would have replaced this record before it reached a bad text further on.
        dev.HalvoCache.Tolerance[0][-1] = VeltoTolerance{1, 7, 0, 0};
        EXPECT_EQ(CodeOf([&] { dev.LoadTargetTolerance200(9); }), -9992) << r.key << " \"" << r.text << '"';
        EXPECT_TRUE(Same(Target(0, -1), VeltoTolerance{1, 7, 0, 0})) << "a failed load keeps the cache";
        dev.OfflineMap[r.key] = kept;
    }
    // The text 257 is read as 1, its low byte (257 - 256), while 2 above is refused: here the
    // range is applied to the narrowed enable. A leading space is accepted. The parts of each
    // expected record that the text does not set are the default, {0, 1, 0, 0}.
    const struct {
        const char* key;
        const char* text;
        int set;
        std::int32_t id;
        VeltoTolerance want;
    } read[] = {
        {"STV_200_UpperEnableA9", "257", 0, -2, {1, 1, 0, 0}},
        {"STV_200_UpperEnableA9", " 1", 0, -2, {1, 1, 0, 0}},
        {"STV_200_UpperValueL9", "-2000", 0, -1, {0, -2000, 0, 0}},
        {"STV_200_UpperValueE9", "2000", 0, -22, {0, 2000, 0, 0}},
        {"STV_200_LowerValueGU_29", "-5", 1, -20, {0, 1, 0, -5}},
    };
    for (const auto& r : read) {
        const std::string kept = dev.OfflineMap.at(r.key);
        dev.OfflineMap[r.key] = r.text;
        ASSERT_EQ(CodeOf([&] { dev.LoadTargetTolerance200(9); }), 0) << r.key << " \"" << r.text << '"';
        EXPECT_TRUE(Same(Target(r.set, r.id), r.want)) << r.key << ": " << Text(Target(r.set, r.id));
        dev.OfflineMap[r.key] = kept;
    }
}

// Joined without a separator, item E with target 941 and item E94 with target 1 would both give
// E941, and the later save would overwrite the earlier one. The values 941, 942 and 1 show which
// save wrote which key.
TEST_F(Halvo2TolerancesOffline, ItemEOfTarget941AndItemE94OfTarget1StayApart) {
    FullCache();
    // This is read from id -22 but is also compared with id -24 below, which relies on both items
    // having the same default record.
    const VeltoTolerance defaults = Target(0, -22);
    dev.HalvoCache.Tolerance[0][-22] = VeltoTolerance{1, 941, 1, 9};
    dev.HalvoCache.Tolerance[1][-22] = VeltoTolerance{1, 942, 0, 0};
    dev.SaveTargetTolerance200(941);
    // The reset drops the two edits to item E, so that target 1 is saved with E at its default and
    // a changed E94.
    dev.ClearTargetInfo();
    dev.HalvoCache.Tolerance[0][-24] = VeltoTolerance{1, 1, 0, 0};
    dev.SaveTargetTolerance200(1);

    EXPECT_EQ(dev.OfflineMap.at("STV_200_UpperValueE-941"), "941");
    EXPECT_EQ(dev.OfflineMap.at("STV_200_LowerValueE-941"), "9");
    EXPECT_EQ(dev.OfflineMap.at("STV_200_UpperValueE941"), "1") << "item E94 of target 1";
    EXPECT_EQ(dev.OfflineMap.at("STV_200_UpperValueE_2941"), "942") << "condition set 1 keeps the plain form";
    EXPECT_EQ(dev.OfflineMap.at("STV_200_UpperValueE94941"), "1") << "E94 of target 941";

    // The cache is reset again so that the values checked next must come from the stored keys,
    // first those of target 941 and then those of target 1.
    dev.ClearTargetInfo();
    dev.LoadTargetTolerance200(941);
    EXPECT_TRUE(Same(Target(0, -22), VeltoTolerance{1, 941, 1, 9})) << Text(Target(0, -22));
    EXPECT_TRUE(Same(Target(1, -22), VeltoTolerance{1, 942, 0, 0}));
    EXPECT_TRUE(Same(Target(0, -24), defaults));
    dev.LoadTargetTolerance200(1);
    EXPECT_TRUE(Same(Target(0, -24), VeltoTolerance{1, 1, 0, 0}));
    EXPECT_TRUE(Same(Target(0, -22), defaults));
}

TEST(Halvo2ToleranceKeys, TheSeparatorStandsOnlyWhereTheKeysWouldMeet) {
    // The key function takes the position in wire order and not the id, so the positions are
    // looked up by id instead of being written as numbers.
    const std::size_t e = static_cast<std::size_t>(OrderOf(-22));
    const std::size_t e94 = static_cast<std::size_t>(OrderOf(-24));
    const std::size_t e99o = static_cast<std::size_t>(OrderOf(-30));
    // The plain keys meet for targets 941 to 949, which read as E94 with targets 1 to 9. Target
    // 940 would need a target 0 and 9410 is above the highest target, 2500, so neither needs the
    // separator. In set 1 the _2 keeps the names apart, and in E99o the letter does.
    const struct {
        const char* field;
        std::size_t order;
        int set;
        std::uint16_t target;
        const char* key;
    } cases[] = {
        {"UpperValueE", e, 0, 940, "STV_200_UpperValueE940"},
        {"UpperValueE", e, 0, 941, "STV_200_UpperValueE-941"},
        {"LowerEnableE", e, 0, 949, "STV_200_LowerEnableE-949"},
        {"UpperValueE", e, 0, 950, "STV_200_UpperValueE950"},
        {"UpperValueE", e, 0, 94, "STV_200_UpperValueE94"},
        {"UpperValueE_2", e, 1, 945, "STV_200_UpperValueE_2945"},
        {"UpperValueE94", e94, 0, 1, "STV_200_UpperValueE941"},
        {"UpperValueE99o", e99o, 0, 941, "STV_200_UpperValueE99o941"},
        {"UpperEnableL", 0, 0, 12, "STV_200_UpperEnableL12"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TargetToleranceKey(kHalvo2TargetTable, c.field, c.order, c.set, c.target), c.key);
    // The prefix STV_200_ has 8 characters and UpperEnableL has 12, so one digit gives 21 and the
    // four digits of 2500 give 24.
    EXPECT_EQ(TargetToleranceKey(kHalvo2TargetTable, "UpperEnableL", 0, 0, 1).size(), 21u);
    EXPECT_EQ(TargetToleranceKey(kHalvo2TargetTable, "UpperEnableL", 0, 0, 2500).size(), 24u);
    // The protocol-1 table keeps its prefix and the same rule.
    EXPECT_EQ(HalvoTargetToleranceKey("UpperValueE", static_cast<std::size_t>(HalvoToleranceOrderOfId(-22)), 0, 941),
              "STV_102_UpperValueE-941");
}

TEST_F(Halvo2TolerancesOffline, DefaultTableHandlersOnTheMap) {
    OfflineMap& map = dev.OfflineMap;
    // One key is missing and the next item's value is out of range, so a single read shows both
    // cases. The fields are preset to 7, which neither a stored text nor a default would leave
    // there.
    map.erase("LMT_102_UpperValueL");
    map["LMT_102_UpperValueA"] = "5000";
    Halvo_2_LMTG_102 get;
    get.UpperValueL->value = 7;
    get.LowerValueE99o_2->value = 7;
    EXPECT_EQ(CodeOf([&] { Offline_LMTG_102_Halvo2(map, get); }), -9992);
    EXPECT_EQ(get.UpperValueL->value, 7) << "an absent key leaves the field";
    EXPECT_EQ(map.count("LMT_102_UpperValueL"), 0u) << "and is not created";
    EXPECT_EQ(get.LowerValueE99o_2->value, 7) << "fields after the refused one are not read";

    // Three fields are set and the rest stay 0. The write covers the untouched fields too, which
    // is how the erased key for L comes back as 0 and the 5000 under A is replaced.
    Halvo_2_LMTS_102 set;
    set.UpperValueC->value = -150;
    set.UpperEnableC->value = 1;
    set.LowerValueE99o_2->value = 2000;
    Offline_LMTS_102_Halvo2(map, set);
    EXPECT_EQ(map.at("LMT_102_UpperValueL"), "0");
    EXPECT_EQ(map.at("LMT_102_UpperValueA"), "0");
    EXPECT_EQ(map.at("LMT_102_UpperValueC"), "-150");
    EXPECT_EQ(map.at("LMT_102_UpperEnableC"), "1");
    Halvo_2_LMTG_102 back;
    Offline_LMTG_102_Halvo2(map, back);
    // Here the loop starts at 0, because the default table command has no target number in front
    // of its items.
    for (std::size_t i = 0; i < back.ParamCount(); ++i)
        EXPECT_EQ(ScalarFieldValue(back.ParamAt(i)), ScalarFieldValue(set.ParamAt(i))) << back.ParamAt(i).Name();

    // A factor set is stored under one key, so an absent key leaves the whole vector at zeros. CMC
    // has two factors where DE00 has three.
    map.erase("LMT_101_ParametricDE00");
    Halvo_2_LMTG_101 factors;
    Offline_LMTG_101_Halvo2(map, factors);
    EXPECT_EQ(factors.ParametricDE00->values, (std::vector<float>{0, 0, 0}));
    EXPECT_EQ(factors.ParametricCMC->values, (std::vector<float>{1, 1}));
    EXPECT_EQ(map.count("LMT_101_ParametricDE00"), 0u);
}

// A target save copies the working maps, never the defaults.
TEST(HalvoCacheCopies, CopiesHoldTheWorkingMapsOnly) {
    // Only the default maps are filled at first, so a copy that fell back to them would not come
    // out empty.
    HalvoData cache;
    cache.DefaultTolerance[0][-1] = VeltoTolerance{1, 2, 0, 0};
    cache.DefaultParametric[0] = ParametricEntry{true, VeltoParametric{{1, 1, 0}}};
    EXPECT_TRUE(CopyToleranceMapFromCache(cache, 0).empty());
    EXPECT_TRUE(CopyParametricMapFromCache(cache).empty());
    cache.Tolerance[1][-30] = VeltoTolerance{0, 3, 1, 2};
    // The entry's flag is false and it is still copied: the copy goes by what is in the map, not
    // by the flag.
    cache.Parametric[2] = ParametricEntry{false, VeltoParametric{{2, 3, 4}}};
    const ToleranceMap second = CopyToleranceMapFromCache(cache, 1);
    ASSERT_EQ(second.size(), 1u);
    EXPECT_TRUE(Same(second.at(-30), VeltoTolerance{0, 3, 1, 2}));
    EXPECT_TRUE(CopyToleranceMapFromCache(cache, 0).empty());
    const ParametricSet factors = CopyParametricMapFromCache(cache);
    ASSERT_EQ(factors.size(), 1u);
    EXPECT_EQ(factors.at(2).factors.factor[2], 4.0);
}

// ------------------------------------------------------------------ online

class Halvo2TolerancesOnline : public velto::test::ScriptedHalvoTest<> {
protected:
    void Start(int id) {
        // A fatal assertion leaves only the function it stands in, so this macro is what stops
        // Start when StartTcp has failed.
        ASSERT_NO_FATAL_FAILURE(StartTcp(126, id));  // 127.0.126.<id>: this file's own net
        // The answers to the connect sequence must be scripted before ConnectHalvo asks for them.
        // Map version 2 is what leads to a HalvoDevice2, which the cast below confirms.
        ScriptConnect(2);
        ConnectHalvo();
        dev2_ = std::dynamic_pointer_cast<HalvoDevice2>(dev_);
        ASSERT_NE(dev2_, nullptr);
        // Any save command gets a plain success reply, so a save that sends nothing was refused by
        // the device class and not by the instrument.
        for (const char* code : {"LMTS", "STVS"}) fake_->OnCommand(code, FakeInstrument::kAnyVariant, Reply());
    }
    // Scripted defaults: factors and a table every save accepts.
    void ScriptDefaults() {
        fake_->OnCommand("LMTG", 101, Factors());
        fake_->OnCommand("LMTG", 102, TableFields(Valid));
    }
    static Fields Factors() {
        // Eight floats are split 2 + 3 + 3: id 0 takes 1.0 and 0.8, id 1 takes 1.5, 2.0 and 0.5,
        // and id 2 takes 9.99, 0.01 and 3.0.
        return Fields().F32(1.0f).F32(0.8f).F32(1.5f).F32(2.0f).F32(0.5f).F32(9.99f).F32(0.01f).F32(3.0f);
    }
    // Builds the same pair of command name and body bytes that Sent() returns, so whole requests
    // can be compared at once.
    std::pair<std::string, Bytes> Command(const std::string& name, const Fields& f) { return {name, f.bytes()}; }
    VeltoTolerance Target(int set, std::int32_t id) { return dev2_->HalvoCache.Tolerance[set].at(id); }

    std::shared_ptr<HalvoDevice2> dev2_;
    velto::test::LogCapture log_{LOG_INFO};
};

TEST_F(Halvo2TolerancesOnline, ATargetTableLoadsAsReceived) {
    Start(1);
    // The special records would not pass the checks of a save: an enable of -1, and -5 for item E
    // whose range starts at 0. All other items carry their order and set, so item -30 of set 1
    // must arrive as {0, 26, 0, 1}.
    fake_->OnCommand("STVG", 200, TableFields([](int set, std::size_t order) {
        if (set == 0 && order == 0) return VeltoTolerance{-1, 12, 0, 0};                        // L: enable byte 0xFF
        if (set == 0 && order == static_cast<std::size_t>(OrderOf(-22))) return VeltoTolerance{0, -5, 0, 0};  // E
        if (set == 1 && order == static_cast<std::size_t>(OrderOf(-21))) return VeltoTolerance{1, 77, 1, 33};  // MI_2
        return VeltoTolerance{0, static_cast<std::int32_t>(order), 0, set};
    }));
    // 65537 has the low 16 bits 1, a valid target, so the number has to be checked before it is
    // narrowed to the two bytes of the request.
    for (int bad : {0, 2501, -1, 65537})
        EXPECT_EQ(CodeOf([&] { dev2_->LoadTargetTolerance200(bad); }), -9992) << bad;
    EXPECT_TRUE(Sent().empty());

    dev2_->HalvoCache.Tolerance[1][-37] = VeltoTolerance{9, 9, 9, 9};
    dev2_->LoadTargetTolerance200(2500);
    ASSERT_EQ(Sent().size(), 1u);
    EXPECT_EQ(Sent()[0], Command("STVG_200", Fields().U16(2500)));
    // The target number takes two of the six bytes; the payload has four more that Sent() does not
    // show in the body.
    EXPECT_EQ(SentRequests()[0].payload.size(), 6u);
    EXPECT_TRUE(Same(Target(0, -1), VeltoTolerance{-1, 12, 0, 0})) << Text(Target(0, -1));
    EXPECT_TRUE(Same(Target(0, -22), VeltoTolerance{0, -5, 0, 0})) << "loads do not check";
    EXPECT_TRUE(Same(Target(1, -21), VeltoTolerance{1, 77, 1, 33}));
    EXPECT_TRUE(Same(Target(1, -30), VeltoTolerance{0, 26, 0, 1}));
    EXPECT_TRUE(Same(Target(1, -37), VeltoTolerance{9, 9, 9, 9}));
    EXPECT_EQ(dev2_->HalvoCache.Tolerance[0].size(), kItems);
    EXPECT_TRUE(log_.Has("[STVG_200] <TargetNo=2500"));
    EXPECT_TRUE(log_.Has("[STVG_200] >UpperEnableL=-1"));
}

TEST_F(Halvo2TolerancesOnline, OnlyTheNoRecordStatusBecomesNoData) {
    Start(2);
    Reply refused;
    refused.status = "ER2 ";
    refused.statusNumber = 0x80000000u;
    // The reply is captured by reference, so the status numbers assigned further down take effect
    // without scripting the command again.
    fake_->OnCommand("STVG", 200, [&refused](const FakeInstrument::Request&) { return refused; });
    dev2_->HalvoCache.Tolerance[0][-1] = VeltoTolerance{1, 2, 0, 3};
    EXPECT_EQ(CodeOf([&] { dev2_->LoadTargetTolerance200(3); }), VELTO_ERROR_NO_DATA);
    EXPECT_TRUE(Same(Target(0, -1), VeltoTolerance{1, 2, 0, 3}));
    EXPECT_EQ(dev2_->HalvoCache.Tolerance[0].size(), 1u) << "the maps stay as they were";

    // The status text stays the same and only the number changes, which shows that the number
    // decides whether the result is no data.
    refused.statusNumber = 0x00000100u;
    const int other = CodeOf([&] { dev2_->LoadTargetTolerance200(3); });
    EXPECT_NE(other, 0);
    EXPECT_NE(other, VELTO_ERROR_NO_DATA);
    EXPECT_EQ(dev2_->HalvoCache.Tolerance[0].size(), 1u);

    // The default loads keep the instrument's code.
    refused.statusNumber = 0x80000000u;
    fake_->OnCommand("LMTG", 102, [&refused](const FakeInstrument::Request&) { return refused; });
    EXPECT_NE(CodeOf([&] { dev2_->LoadDefaultTolerance102(); }), VELTO_ERROR_NO_DATA);
}

TEST_F(Halvo2TolerancesOnline, DefaultFactorsAreWidenedFromSinglePrecision) {
    Start(3);
    ScriptDefaults();
    // An entry under an id that the command does not carry. The load writes ids 0 to 2 and must
    // leave this one, which makes four.
    dev2_->HalvoCache.DefaultParametric[5] = ParametricEntry{};
    dev2_->LoadDefaultParametric101();
    EXPECT_EQ(Sent(), (std::vector<std::pair<std::string, Bytes>>{Command("LMTG_101", Fields())}));
    const VeltoParametric& cmc = dev2_->HalvoCache.DefaultParametric.at(0).factors;
    EXPECT_EQ(cmc.factor[0], 1.0);
    // The nearest single-precision number to 0.8 is about 0.800000012, and widening keeps that
    // value instead of restoring 0.8. CMC has no third factor on the wire, so factor[2] is 0.
    EXPECT_DOUBLE_EQ(cmc.factor[1], 0.800000011920929);
    EXPECT_EQ(cmc.factor[2], 0.0);
    EXPECT_EQ(dev2_->HalvoCache.DefaultParametric.at(2).factors.factor[0], static_cast<double>(9.99f));
    EXPECT_EQ(dev2_->HalvoCache.DefaultParametric.size(), 4u) << "entries of other ids stay";
}

TEST_F(Halvo2TolerancesOnline, SavesSendWhatWasLoadedInWireOrder) {
    Start(4);
    ScriptDefaults();
    dev2_->LoadDefaultInfo();
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"LMTG_101", "LMTG_102"}));
    MarkSent();
    dev2_->SaveDefaultInfo();
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    // The bytes match exactly because going from float to double and back loses nothing.
    EXPECT_EQ(sent[0], Command("LMTS_101", Factors()));
    EXPECT_EQ(sent[1], Command("LMTS_102", TableFields(Valid)));

    // The target table, through the transfer and through HalvoDevice's hook.
    dev2_->ClearTargetInfo();
    MarkSent();
    dev2_->SaveTargetTolerance200(12);
    // The call goes through the base class and must end in the same STVS_200 command as the direct
    // transfer.
    static_cast<HalvoDevice&>(*dev2_).SaveTargetTolerance(2500);
    const auto target = Sent();
    ASSERT_EQ(target.size(), 2u);
    EXPECT_EQ(target[0], Command("STVS_200", Fields().U16(12).Bytes(TableFields(Valid).bytes())));
    EXPECT_EQ(target[1], Command("STVS_200", Fields().U16(2500).Bytes(TableFields(Valid).bytes())));
    // Two bytes of target number, 324 of table and the same four extra bytes as in the load
    // request make 330.
    EXPECT_EQ(SentRequests()[0].payload.size(), 330u);
    EXPECT_TRUE(log_.Has("[STVS_200] <TargetNo=12"));
}

TEST_F(Halvo2TolerancesOnline, RefusedSavesSendNothing) {
    Start(5);
    ScriptDefaults();
    // A fresh cache: the default saves have nothing to send, the target
    // save is refused even before its number is looked at.
    dev2_->SaveDefaultTolerance102();
    dev2_->SaveDefaultParametric101();
    dev2_->SaveDefaultInfo();
    // Target 0 is itself invalid and would give -9992, so the -9953 shows that the missing items
    // are found first.
    EXPECT_EQ(CodeOf([&] { dev2_->SaveTargetTolerance200(0); }), -9953);
    EXPECT_TRUE(Sent().empty());

    // With nothing cached a default save returns quietly, but a partly filled cache is refused:
    // one item of 54 here, and one factor set of three below.
    const VeltoTolerance one{0, 1, 0, 0};
    dev2_->SetTolerance(0, 0, -1, &one);
    EXPECT_EQ(CodeOf([&] { dev2_->SaveDefaultTolerance102(); }), -9953);
    dev2_->HalvoCache.DefaultParametric[1] = ParametricEntry{true, VeltoParametric{{1, 1, 1}}};
    EXPECT_EQ(CodeOf([&] { dev2_->SaveDefaultParametric101(); }), -9953);
    EXPECT_TRUE(Sent().empty());

    dev2_->LoadDefaultInfo();
    dev2_->ClearTargetInfo();
    MarkSent();
    // Each row spoils one thing in a full cache and names the save that must refuse it. In the
    // rows that use SaveDefaultInfo both the factors and the table have to pass before the first
    // command goes out, so a bad table also holds back good factors.
    const struct {
        const char* what;
        std::function<void(HalvoDevice2&)> spoil;
        std::function<void(HalvoDevice2&)> save;
        int code;
    } refused[] = {
        {"target E below 0", [](HalvoDevice2& d) { d.HalvoCache.Tolerance[0][-22] = VeltoTolerance{1, -1, 0, 0}; },
         [](HalvoDevice2& d) { d.SaveTargetTolerance200(12); }, -9992},
        {"target number 2501", [](HalvoDevice2&) {}, [](HalvoDevice2& d) { d.SaveTargetTolerance200(2501); }, -9992},
        {"target item missing", [](HalvoDevice2& d) { d.HalvoCache.Tolerance[1].erase(-30); },
         [](HalvoDevice2& d) { d.SaveTargetTolerance200(12); }, -9953},
        {"default factor 0", [](HalvoDevice2& d) { d.HalvoCache.DefaultParametric[2].factors.factor[2] = 0.0; },
         [](HalvoDevice2& d) { d.SaveDefaultInfo(); }, -9992},
        {"default enable 2 (the factors are not sent either)",
         [](HalvoDevice2& d) { d.HalvoCache.DefaultTolerance[1][-30] = VeltoTolerance{2, 0, 0, 0}; },
         [](HalvoDevice2& d) { d.SaveDefaultInfo(); }, -9992},
        {"default item missing", [](HalvoDevice2& d) { d.HalvoCache.DefaultTolerance[0].erase(-1); },
         [](HalvoDevice2& d) { d.SaveDefaultInfo(); }, -9953},
    };
    for (const auto& r : refused) {
        // Loading and resetting again undoes the previous row's damage, erased items included.
        // MarkSent follows, so that the requests of this reload are not counted as sent by the
        // save.
        dev2_->LoadDefaultInfo();
        dev2_->ClearTargetInfo();
        MarkSent();
        r.spoil(*dev2_);
        EXPECT_EQ(CodeOf([&] { r.save(*dev2_); }), r.code) << r.what;
        EXPECT_TRUE(Sent().empty()) << r.what;
    }

    // The same value under GU is in range and is sent.
    dev2_->LoadDefaultInfo();
    dev2_->ClearTargetInfo();
    // The first row above refused this same record for item E, so the difference lies in the
    // item's range and not in the record.
    dev2_->HalvoCache.Tolerance[0][-20] = VeltoTolerance{1, -1, 0, 0};
    MarkSent();
    dev2_->SaveTargetTolerance200(12);
    EXPECT_EQ(SentCodes(), std::vector<std::string>{"STVS_200"});
}

}  // namespace halvo2_tolerances
