// The offline work of the Brask 122 tables: stored texts read within the
// Brask ranges (the enables through the shared enable reader, the limits
// within their item's bounds), a refused text stopping the read at its
// field, and the recorders' keys for the defaults and for targets.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <utility>

#include "Offline/Brask/BraskOfflineHandlers.h"
#include "support/ExceptionCode.h"

namespace brask1_tolerance_handlers {

using velto::test::CodeOf;

constexpr int kBad = VELTO_ERROR_INVALID_ARGUMENT;
constexpr std::size_t kTableFields = 356;

class BraskToleranceHandlers : public ::testing::Test {
public:
    void SetUp() override { BuildOfflineMap_BraskDevice(sim, map); }
    // The code of a default-table read of data type 0 after key = text.
    int ReadDefaults(const std::string& key, const std::string& text) {
        map[key] = text;
        reply = Brask_1_LMTG_122{};
        return CodeOf([&] { HalvoOffline(context, reply); });
    }
    std::size_t KeysWith(const std::string& prefix, const std::string& part) const {
        std::size_t n = 0;
        for (const auto& [key, value] : map) n += key.rfind(prefix, 0) == 0 && key.find(part) != std::string::npos;
        return n;
    }
    // Every table field of a written table: enables 1, limits `value`.
    template <class Command> void FillTable(Command& c, std::size_t leading, double value) {
        for (std::size_t k = 0; k < kTableFields; ++k)
            c.SetCheckedScalar(leading + k, k % 2 == 0 ? 1 : value, -2000, 2000);
    }
    TestMeasurement sim;
    OfflineMap map;
    HalvoOfflineContext context{map, sim};
    Brask_1_LMTG_122 reply;
};

TEST_F(BraskToleranceHandlers, EnablesThroughTheSharedReader) {
    const struct {
        const char* text;
        int code, value;
    } rows[] = {{"1", 0, 1}, {"0", 0, 0}, {"257", 0, 1}, {"256", 0, 0}, {"2", kBad, 0}, {"-1", kBad, 0},
                {"abc", kBad, 0}};
    for (const auto& r : rows) {
        EXPECT_EQ(ReadDefaults("LMT_122_UpperEnableL0", r.text), r.code) << r.text;
        if (r.code == 0) {
            EXPECT_EQ(reply.GetField<1>(), r.value) << r.text;
        }
    }
}

TEST_F(BraskToleranceHandlers, LimitsWithinTheirItemsBounds) {
    // The items bounded 0..2000, in both condition sets (MI in the first only).
    const char* zeroBased[] = {"E", "CMC", "E94", "E00", "EH", "MI", "E99o", "FMC2", "E94_special"};
    for (const std::string item : zeroBased)
        for (const std::string set : {"", "_2"}) {
            if (item == "MI" && set == "_2") continue;
            const std::string key = "LMT_122_UpperValue" + item + set + "0";
            EXPECT_EQ(ReadDefaults(key, "-1"), kBad) << key;
            EXPECT_EQ(ReadDefaults(key, "2000"), 0) << key;
            EXPECT_EQ(ReadDefaults(key, "2001"), kBad) << key;
            map.erase(key);
        }
    for (const std::string key : {"LMT_122_UpperValueL0", "LMT_122_LowerValue8GU_20", "LMT_122_LowerValueKSE0"}) {
        EXPECT_EQ(ReadDefaults(key, "-1"), 0) << key;
        EXPECT_EQ(ReadDefaults(key, "-2000"), 0) << key;
        EXPECT_EQ(ReadDefaults(key, "2000"), 0) << key;
        for (const char* refused : {"-2001", "2001", "70000", "x"}) EXPECT_EQ(ReadDefaults(key, refused), kBad) << key;
        map.erase(key);
    }
}

TEST_F(BraskToleranceHandlers, ARefusedFieldStopsTheReadThere) {
    Brask_1_LMTS_122 table;
    FillTable(table, 1, 5);
    HalvoOffline(context, table);
    EXPECT_EQ(KeysWith("LMT_122_", ""), kTableFields) << "one key a field";
    EXPECT_EQ(KeysWith("LMT_122_", "MI_2"), 0u) << "no MI in the second condition set";
    EXPECT_EQ(map["LMT_122_LowerValueBISO0"], "5") << "table field 100";

    EXPECT_EQ(ReadDefaults("LMT_122_LowerValueBISO0", "2001"), kBad);
    EXPECT_EQ(reply.GetField<1>(), 1);
    EXPECT_EQ(reply.GetField<99>(), 1) << "the fields before it are filled";
    EXPECT_EQ(reply.GetField<98>(), 5);
    EXPECT_EQ(reply.GetField<100>(), 0);
    EXPECT_EQ(reply.GetField<101>(), 0) << "none after it";
    EXPECT_EQ(map["LMT_122_LowerValueBISO0"], "2001") << "the map is not changed";
    EXPECT_EQ(ReadDefaults("LMT_122_LowerValueBISO0", "-5"), 0);
    EXPECT_EQ(reply.GetField<356>(), 5);
    EXPECT_EQ(reply.GetField<100>(), -5);
}

TEST_F(BraskToleranceHandlers, TargetKeysCarryTargetAndType) {
    // Neither the data protection nor a target without a header stops the
    // table's recorder.
    map["DAT_2_DataProtect"] = "1";
    for (const auto& [target, type] : {std::pair{7, 0}, std::pair{1100, 1}, std::pair{12, 0}, std::pair{12, 1}}) {
        Brask_1_STVS_122 table;
        table.TargetNo->value = static_cast<std::uint16_t>(target);
        table.DataType->value = static_cast<std::uint16_t>(type);
        FillTable(table, 2, target % 100 + type);
        HalvoOffline(context, table);
    }
    EXPECT_EQ(map["STV_122_UpperValueL7-0"], "7");
    EXPECT_EQ(map["STV_122_LowerValueE94_special_21100-1"], "1");
    EXPECT_EQ(KeysWith("STV_122_", "7-0"), kTableFields);
    EXPECT_EQ(KeysWith("STV_122_", "1100-1"), kTableFields);
    EXPECT_EQ(KeysWith("STV_122_", "12-0"), kTableFields);
    EXPECT_EQ(KeysWith("STV_122_", "12-1"), kTableFields) << "the two types keep apart";
    EXPECT_EQ(map["STV_122_UpperValueL12-1"], "13");

    Brask_1_STVG_122 back;
    back.TargetNo->value = 12;
    back.DataType->value = 1;
    HalvoOffline(context, back);
    EXPECT_EQ(back.GetField<3>(), 13);
    EXPECT_EQ(back.GetField<357>(), 13);
    Brask_1_STVG_122 unsaved;
    unsaved.TargetNo->value = 13;
    HalvoOffline(context, unsaved);
    EXPECT_EQ(unsaved.GetField<357>(), 0) << "a target never saved reads zeros";
}

}  // namespace brask1_tolerance_handlers
