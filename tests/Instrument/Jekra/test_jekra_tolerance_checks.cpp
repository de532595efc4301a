// The Jekra single-item tolerance checks: the protocol-1 check refuses an
// item its table does not carry with -9953, the protocol-3 checks answer
// false for the extra-item checks to try; a value out of range is -9992 from
// all three, and a difference item takes an upper limit only.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "Instrument/Tolerances/ToleranceTables.h"
#include "Sensor/Jekra/JekraCommands.h"
#include "support/ExceptionCode.h"

namespace {

using velto::test::CodeOf;

constexpr int kCarried = 1;       // accepted (true)
constexpr int kNotCarried = 0;    // false from the protocol-3 checks
constexpr int kRefused = -9992;

struct ItemCase {
    const char* label;
    std::int32_t set, id;
    VeltoTolerance t;
    int protocol3;  // the answer of the two protocol-3 checks
    int protocol1;  // the code of the protocol-1 check (0: accepted)
};

int Protocol3Answer(ToleranceItemCheck check, const ItemCase& c) {
    int answer = kNotCarried;
    const int code = CodeOf([&] { answer = check(c.set, c.id, c.t) ? kCarried : kNotCarried; });
    return code != 0 ? code : answer;
}

TEST(JekraToleranceChecks, OneItemAgainstEachLayout) {
    const std::vector<ItemCase> cases = {
        {"E upper only", 0, -22, {1, 150, 0, 0}, kCarried, 0},
        {"E with an enabled lower limit", 0, -22, {1, 150, 1, 0}, kRefused, kRefused},
        {"E with a lower value", 0, -22, {1, 150, 0, 5}, kRefused, kRefused},
        {"E upper -1", 0, -22, {1, -1, 0, 0}, kRefused, kRefused},
        {"E_2 upper 2000", 1, -22, {1, 2000, 0, 0}, kCarried, 0},
        {"L_2 both limits", 1, -1, {1, 300, 1, -300}, kCarried, 0},
        {"L_2 upper -2001", 1, -1, {1, -2001, 0, 0}, kRefused, kRefused},
        {"L_2 upper enable 2", 1, -1, {2, 300, 0, 0}, kRefused, kRefused},
        {"L lower 2001", 0, -1, {0, 0, 1, 2001}, kRefused, kRefused},
        {"L upper 65536 + 5 (full value)", 0, -1, {1, 65541, 0, 0}, kRefused, kRefused},
        {"MI in set 0", 0, -21, {1, 10, 0, 0}, kCarried, 0},
        {"MI in set 1", 1, -21, {1, 10, 0, 0}, kNotCarried, -9953},
        {"KSE in set 0", 0, -45, {1, 10, 0, 0}, kNotCarried, -9953},
        {"GU", 0, -20, {1, 10, 0, 0}, kNotCarried, -9953},
        {"WIG", 0, -43, {1, 10, 0, 0}, kNotCarried, -9953},
        {"set 2", 2, -1, {1, 10, 0, 0}, kNotCarried, -9953},
        {"set -1", -1, -1, {1, 10, 0, 0}, kNotCarried, -9953},
        {"crossed limits on a signed item", 0, -2, {1, -100, 1, 100}, kCarried, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(Protocol3Answer(JekraToleranceItemToSTVS122, c), c.protocol3) << "STVS_122";
        EXPECT_EQ(Protocol3Answer(JekraToleranceItemToLMTS122, c), c.protocol3) << "LMTS_122";
        EXPECT_EQ(CodeOf([&] { EXPECT_TRUE(JekraToleranceItemToSTVS102(c.set, c.id, c.t)); }), c.protocol1)
            << "STVS_102";
    }
}

}  // namespace

namespace {

// The table writer is more lenient than the item checks: an enabled lower
// limit of a difference item, as a load may bring it, survives a save.
TEST(JekraToleranceChecks, WriterKeepsALoadedLowerLimitOfADifferenceItem) {
    const VeltoTolerance loaded{1, 150, 1, 5};
    ToleranceRecordMap set0{{-22, ToleranceRecord{1, 1, loaded}}};
    Jekra_1_STVS_102 table;
    ToleranceMapsToSTVS102(table, set0, {});
    EXPECT_EQ(table.LowerEnableE->value, 1);
    EXPECT_EQ(table.LowerValueE->value, 5);
    EXPECT_EQ(velto::test::CodeOf([&] { JekraToleranceItemToSTVS102(0, -22, loaded); }), -9992);
}

}  // namespace
