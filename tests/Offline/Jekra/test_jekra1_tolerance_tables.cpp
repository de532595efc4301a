// The Jekra tolerance tables in the offline unit: the selectors of a table
// command read back for its key suffix.
#include <gtest/gtest.h>

#include "Offline/OfflineResponder.h"
#include "Sensor/Jekra/JekraCommands.h"
#include "support/ExceptionCode.h"

namespace {

using velto::test::CodeOf;

TEST(JekraToleranceSelectors, FieldsZeroAndOneOfATableCommand) {
    Jekra_3_STVG_122 target;
    target.TargetNo->value = 12;
    target.DataType->value = 1;
    EXPECT_EQ(GetParam0_U16(target), 12);
    EXPECT_EQ(GetParam1_U16(target), 1);
    Jekra_1_LMTG_102 defaults;
    defaults.DataType->value = 65535;
    EXPECT_EQ(GetParam0_U16(defaults), 65535);
    // Field 1 of a default table is an 8-bit enable, not a selector.
    EXPECT_EQ(CodeOf([&] { GetParam1_U16(defaults); }), -9992);
    Jekra_4_DEVS_25 empty;
    EXPECT_EQ(CodeOf([&] { GetParam0_U16(empty); }), -9992);
}

}  // namespace
