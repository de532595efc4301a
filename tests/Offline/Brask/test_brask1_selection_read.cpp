// The default selection of tolerance items read from the offline map into
// the Brask class: the field's declared range (0..100, 0 an empty slot)
// and count (14) are the rule, so -1 or a list of 13 or 15 values is
// refused and the field keeps its values.
#include <gtest/gtest.h>

#include <string>

#include "Offline/OfflineResponder.h"
#include "Sensor/Brask/Brask1Defaults.h"

namespace {

TEST(Brask1SelectionRead, IndexNoHoldsFourteenSlotsFromZeroTo100) {
    OfflineMap map;
    Brask_1_LMTG_106 c;
    map["LMT_106_IndexNo"] = "1@2@3@57@100@0@0@0@0@0@0@0@0@0";
    ASSERT_TRUE(ReadOfflineField(map, "LMT_106_IndexNo", *c.IndexNo));
    EXPECT_EQ(c.IndexNo->values[3], 57);
    EXPECT_EQ(c.IndexNo->values[4], 100);
    for (const char* bad : {"1@2@3@57@100@0@0@0@0@0@0@0@0@-1", "1@2@3@57@100@0@0@0@0@0@0@0@0@101",
                            "0@0@0@0@0@0@0@0@0@0@0@0@0", "0@0@0@0@0@0@0@0@0@0@0@0@0@0@0"}) {
        SCOPED_TRACE(bad);
        map["LMT_106_IndexNo"] = bad;
        EXPECT_THROW(ReadOfflineField(map, "LMT_106_IndexNo", *c.IndexNo), VeltoSensorCommandArgumentException);
        EXPECT_EQ(c.IndexNo->values[3], 57);
    }
}

}  // namespace
