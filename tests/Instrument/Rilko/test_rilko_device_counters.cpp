// A simulated Rilko's counters: the dispatch of metric ids through the
// group operations, the read-modify-write of a group, the function counts
// and the raw counts of one flash; the counter handlers of the map.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <string>
#include <vector>

#include "Instrument/Rilko/RilkoFixtures.h"
#include "support/ExceptionCode.h"

namespace velto::test {
namespace rilko_device_counters {

// Drives the counters through the device's public calls and checks the text values behind them in
// the offline map. GetMetrics and SetMetrics find a group from the id; a write reads the whole
// group, changes one counter and sends all of it back, so a bad neighbour can stop it. To show the
// order of the checks, the tests plant a pending error that the next access to the instrument uses
// up: whichever code comes back tells whether the group was read. The last test calls the handlers
// directly, without the device.
constexpr int kUnsupported = VELTO_ERROR_UNSUPPORTED_VALUE;
constexpr int kInvalid = VELTO_ERROR_INVALID_ARGUMENT;
// Planted as the pending error and expected back unchanged.
constexpr int kPending = -9986;

// The order matters: the tests give each key a value made from its index, so moving an entry
// changes the expected numbers. Index 1 belongs to id 105 and index 14, the last, to id 107.
const char* const kMeasKeys[] = {
    "MTR_4_MeasTimes",       "MTR_4_MeasTimesForTrigger",     "MTR_4_MeasTimesForLAV",
    "MTR_4_MeasTimesForLMAV", "MTR_4_MeasTimesForMAV",        "MTR_4_MeasTimesForSAV",
    "MTR_4_MeasTimesForTra",  "MTR_4_MeasTimesForSCI",        "MTR_4_MeasTimesForSCE",
    "MTR_4_MeasTimesForSCIE", "MTR_4_MeasTimesForRef_UV100",  "MTR_4_MeasTimesForRef_UVCut",
    "MTR_4_MeasTimesForRef_UV420Cut", "MTR_4_MeasTimesForRef_Flu", "MTR_4_MeasTimesForGloss",
};

class RilkoCountersTest : public OfflineRilkoTest {
protected:
    void SetUp() override {
        // Each test begins with these counters absent rather than at some default; the keys of the
        // other groups are left alone.
        for (const auto& key : std::vector<std::string>(std::begin(kMeasKeys), std::end(kMeasKeys)))
            dev.OfflineMap.erase(key);
    }
    // The offline work of the device's senders, called directly.
    OfflineContext& Work() {
        // Every call builds a new context in the member, so a reference from an earlier call must
        // not be used after the next one.
        context_.emplace(OfflineContext{dev.OfflineMap, dev.Simulator});
        return *context_;
    }
    std::optional<OfflineContext> context_;
    int Get(int id) {
        // Starts at -1 so that a call that stores nothing cannot pass for a count of 0.
        int value = -1;
        dev.GetMetrics(id, &value);
        return value;
    }
};

TEST_F(RilkoCountersTest, IdsNameTheirCounters) {
    // The values run from 20 down to 6 without repeating, so a result names its key: id 108 reads
    // 17, which is 20 - 3, the fourth key.
    for (std::size_t i = 0; i < std::size(kMeasKeys); ++i) Key(kMeasKeys[i]) = std::to_string(20 - i);
    Key("MTR_3_PowerOnTimes") = "77";
    Key("MTR_5_TimesForGlossArea") = "6";
    Key("MTR_6_FlashTimesForNe") = "8";
    Key("MTR_8_KeyTimesForMeas") = "9";
    Key("MTR_7_FuncTimes10") = "33";
    const struct {
        int id, value;
    } rows[] = {{1, 77}, {101, 20}, {105, 19}, {102, 18}, {108, 17}, {107, 6}, {123, 8}, {122, 7},
                {205, 6}, {306, 8}, {402, 9}, {1551, 33}};
    for (const auto& r : rows) EXPECT_EQ(Get(r.id), r.value) << r.id;

    // An id of no counter reads its group first; an id below 1 is in no
    // group and reads nothing (the pending error still waits after it).
    dev.OfflineErrorCode.Set(kPending);
    // The planted error does not show up here, which proves that these ids are turned down without
    // touching the instrument.
    for (int id : {0, -5, INT_MIN}) EXPECT_EQ(CodeOf([&] { Get(id); }), kUnsupported) << id;
    // Id 109 does read its group, so the first call delivers the pending error and uses it up; the
    // same call then gets as far as the missing counter.
    EXPECT_EQ(CodeOf([&] { Get(109); }), kPending);
    EXPECT_EQ(CodeOf([&] { Get(109); }), kUnsupported);
    for (int id : {0, -5, 501, 999}) EXPECT_EQ(CodeOf([&] { Get(id); }), kUnsupported) << id;
    // A function code reads no group.
    Key("MTR_4_MeasTimes") = "2147483648";
    Key("MTR_7_FuncTimes0") = "4";
    EXPECT_EQ(Get(1000), 4);
    EXPECT_EQ(CodeOf([&] { Get(101); }), kInvalid);
    EXPECT_EQ(CodeOf([&] { dev.GetMetrics(1, nullptr); }), kInvalid);
}

TEST_F(RilkoCountersTest, AWriteChangesOneCounterOfTheWholeGroup) {
    for (std::size_t i = 0; i < std::size(kMeasKeys); ++i) Key(kMeasKeys[i]) = std::to_string(5 + i);
    dev.SetMetrics(105, 7);
    // Before the write index 1 held 6; the other fourteen keys must come back with the values they
    // had.
    for (std::size_t i = 0; i < std::size(kMeasKeys); ++i)
        EXPECT_EQ(Key(kMeasKeys[i]), i == 1 ? "7" : std::to_string(5 + i)) << kMeasKeys[i];

    // A negative value is refused before the group is read.
    dev.OfflineErrorCode.Set(kPending);
    // Had the group been read first, the pending error would have come back here instead of the
    // invalid argument.
    EXPECT_EQ(CodeOf([&] { dev.SetMetrics(105, -1); }), kInvalid);
    for (int id : {0, -5, INT_MIN}) EXPECT_EQ(CodeOf([&] { dev.SetMetrics(id, 1); }), kUnsupported) << id;
    EXPECT_EQ(CodeOf([&] { dev.SetMetrics(109, 1); }), kPending) << "the pending error waited for the read";
    EXPECT_EQ(CodeOf([&] { dev.SetMetrics(1, -1); }), kInvalid);
    Key("MTR_3_PowerOnTimes") = "12";
    // Id 2 names no counter, and the power-on count beside it keeps its 12: a refused id must not
    // write the group back.
    EXPECT_EQ(CodeOf([&] { dev.SetMetrics(2, 5); }), kUnsupported);
    EXPECT_EQ(Key("MTR_3_PowerOnTimes"), "12");
    dev.SetMetrics(1, 13);
    EXPECT_EQ(Key("MTR_3_PowerOnTimes"), "13");
    dev.SetMetrics(1551, 3);
    EXPECT_EQ(Key("MTR_7_FuncTimes10"), "3");
    EXPECT_EQ(CodeOf([&] { dev.SetMetrics(1551, -3); }), kInvalid);
    // Ids 303, 204 and 401 take the write through three further groups.
    dev.SetMetrics(303, 41);
    EXPECT_EQ(Key("MTR_6_FlashTimesForColor_Xe3"), "41");
    dev.SetMetrics(204, 42);
    EXPECT_EQ(Key("MTR_5_TimesForLightTrap"), "42");
    dev.SetMetrics(401, 43);
    EXPECT_EQ(Key("MTR_8_KeyTimesForPower"), "43");

    // A counter read back out of range stops the write.
    Key("MTR_4_MeasTimesForGloss") = "2147483648";
    EXPECT_EQ(CodeOf([&] { dev.SetMetrics(101, 1); }), kInvalid);
    EXPECT_EQ(Key("MTR_4_MeasTimes"), "5");
}

TEST_F(RilkoCountersTest, FunctionCodesAndTheirNumbers) {
    std::uint16_t number = 0;
    const struct {
        int code;
        // The numbers are no simple offset of the codes: 1072 gives 12, but 1109 gives 4 and 1551
        // gives 10.
        std::uint16_t number;
    } rows[] = {{1000, 0}, {1109, 4}, {1551, 10}, {1072, 12}, {1078, 18}, {1115, 24}};
    for (const auto& r : rows) {
        EXPECT_TRUE(dev.ConvertFunctionCodeToFuncId(r.code, &number)) << r.code;
        EXPECT_EQ(number, r.number) << r.code;
    }
    EXPECT_FALSE(dev.ConvertFunctionCodeToFuncId(1201, &number));
    // An unknown code overwrites the 24 left by the last row, so the number has no use unless the
    // call returned true.
    EXPECT_EQ(number, 0xFFFF);
}

TEST_F(RilkoCountersTest, MeasureCountFlashesUnderTheGivenCondition) {
    Key("MeasCountVal") = "1234";
    // Zeroed first, so the 1234 at both ends of the list must come from the call.
    VeltoMeasureCount counts{};
    dev.MeasureCount(2, 1, &counts);
    EXPECT_EQ(counts.refere[0], 1234);
    EXPECT_EQ(counts.refere[39], 1234);
    EXPECT_EQ(Key("MCN_19_MeasCondUV"), "2") << "the condition stays in force";
    EXPECT_EQ(CodeOf([&] { dev.MeasureCount(3, 0, &counts); }), kUnsupported);
    EXPECT_EQ(CodeOf([&] { dev.MeasureCount(0, -1, &counts); }), kUnsupported);
    EXPECT_EQ(CodeOf([&] { dev.MeasureCount(0, 0, nullptr); }), kInvalid);
}

TEST_F(RilkoCountersTest, CounterHandlersReadTheirKeysInOrder) {
    Rilko_1_MTRG_4 read;
    // Preset to 3 to show that the handler skips an absent key instead of storing 0.
    read.MeasTimesForGloss->value = 3;
    HalvoOffline(Work(), read);
    EXPECT_EQ(read.MeasTimesForGloss->value, 3u) << "an absent key leaves its counter";
    for (int id : {101, 105, 107, 123}) EXPECT_EQ(Get(id), 0) << "a fresh map reads 0: " << id;
    // Even a write of 0 has a visible effect, since the whole group is sent and the map then holds
    // all fifteen keys.
    dev.SetMetrics(101, 0);
    for (const char* key : kMeasKeys) EXPECT_EQ(Key(key), "0") << "one write creates every key: " << key;
    // The largest accepted value, then one beyond it, then a good one. The handler stores the
    // first, throws at the second and does not get to the third, so after an error the record is
    // partly filled.
    Key("MTR_4_MeasTimes") = "2147483647";
    Key("MTR_4_MeasTimesForTrigger") = "2147483648";
    Key("MTR_4_MeasTimesForLAV") = "9";
    EXPECT_EQ(CodeOf([&] { HalvoOffline(Work(), read); }), kInvalid);
    EXPECT_EQ(read.MeasTimes->value, 2147483647u);
    EXPECT_EQ(read.MeasTimesForLAV->value, 0u) << "later keys stay unread";

    Rilko_1_MTRS_2 date;
    // Six different values, so two swapped fields would show.
    const std::uint8_t values[] = {24, 3, 5, 9, 7, 2};
    for (std::size_t i = 0; i < 6; ++i) date.SetCheckedScalar(i, values[i], 0, 255);
    HalvoOffline(Work(), date);
    const char* const keys[] = {"MTR_2_Year", "MTR_2_Month", "MTR_2_Date", "MTR_2_Hour", "MTR_2_Minute", "MTR_2_Second"};
    for (std::size_t i = 0; i < 6; ++i) EXPECT_EQ(Key(keys[i]), std::to_string(values[i])) << keys[i];

    // A fresh map answers with forty references of 10000.
    Rilko_1_cget_9 references;
    HalvoOffline(Work(), references);
    EXPECT_EQ(references.countRef->values, std::vector<std::uint32_t>(40, 10000u));
    EXPECT_EQ(references.countSmp->values[0], 0u);
}

}  // namespace rilko_device_counters
}  // namespace velto::test
