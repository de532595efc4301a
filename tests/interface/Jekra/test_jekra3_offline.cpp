// Simulated Jekras of protocol versions 2 and 3 through the exported
// functions: the class each offline connect builds with its default map,
// the refused calls that leave the map as it was, and the counters,
// settings and traceability tables under their keys.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"

namespace {

// Connects simulated instruments of two protocol versions and compares the text in their maps with
// what the exported calls set and return. Each test looks at default entries first, then stores
// values and reads them back. Refused calls stand between two equal snapshots, which proves that
// they write nothing.
class Jekra2Offline : public velto::test::HalvoApiTest {
protected:
    Jekra2Offline() : HalvoApiTest("Jekra_2") {}
};

class Jekra3Offline : public velto::test::HalvoApiTest {
protected:
    Jekra3Offline() : HalvoApiTest("Jekra_3") {}
};

TEST_F(Jekra2Offline, MapNameAndCounters) {
    EXPECT_EQ(MapValue("INI_9_IDMapVer"), "2");
    EXPECT_EQ(MapValue("INI_4_VerMinor"), "10");
    EXPECT_EQ(MapValue("OCN_15_AutoTargetThreshold"), "<absent>");

    // The zeroed struct has an empty name, for which the map receives "User".
    VeltoUserIlluminant ill{};
    ASSERT_EQ(VeltoSDK_SetUserIlluminant(no, &ill), VELTO_RET_OK);
    EXPECT_EQ(MapValue("OCN_13_Name"), "User");
    // Twelve bytes are eleven letters and the terminating zero; a name of that length is refused,
    // not shortened.
    std::memcpy(ill.name, "ABCDEFGHIJK", 12);
    const std::string before = Snapshot();
    EXPECT_EQ(VeltoSDK_SetUserIlluminant(no, &ill), 25);
    EXPECT_EQ(VeltoSDK_SetMetrics(no, 101, -1), 25);
    EXPECT_EQ(Snapshot(), before);

    ASSERT_EQ(VeltoSDK_SetMetrics(no, 112, 5), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MTR_4_MeasTimesForSCIE"), "5");
    int value = -1;
    ASSERT_EQ(VeltoSDK_GetMetrics(no, 112, &value), VELTO_RET_OK);
    EXPECT_EQ(value, 5);
}

TEST_F(Jekra3Offline, MapSettingsCountersAndTraceability) {
    EXPECT_EQ(MapValue("INI_9_IDMapVer"), "3");
    EXPECT_EQ(MapValue("OCN_15_AutoTargetThreshold"), "0.01");
    VeltoCapability cap{};
    ASSERT_EQ(VeltoSDK_GetCapabilityOfEquation(no, &cap), VELTO_RET_OK);
    EXPECT_EQ(std::vector<int>(cap.list, cap.list + cap.cap_size), (std::vector<int>{0, 1, 2, 3, 4, 7, 8}));

    // The map does not hold the equation id itself: 7 is stored as 5, its zero-based place in the
    // capability list above. The id 5 is missing from that list and is refused further down.
    ASSERT_EQ(VeltoSDK_SetEquation(no, 7), VELTO_RET_OK);
    EXPECT_EQ(MapValue("OCN_6_DispCondEquation"), "5");
    ASSERT_EQ(VeltoSDK_SetMetrics(no, 1552, 7), VELTO_RET_OK);
    EXPECT_EQ(MapValue("MTR_7_FuncTimes35"), "7");
    int value = -1;
    ASSERT_EQ(VeltoSDK_GetMetrics(no, 1552, &value), VELTO_RET_OK);
    EXPECT_EQ(value, 7);

    const std::string before = Snapshot();
    EXPECT_EQ(VeltoSDK_SetEquation(no, 5), 25);
    EXPECT_EQ(VeltoSDK_SetTraceabilityForWhiteCal(no, 2), 25);
    EXPECT_EQ(VeltoSDK_CheckTraceabilityWhiteCal(no, 2, 0), 25);
    EXPECT_EQ(Snapshot(), before);

    // The value that the Set call refused is now put straight into the map, so the read has to
    // check it as well.
    SetMapValue("CDT_10_WhiteCalTable", "2");
    int table = -1;
    EXPECT_EQ(VeltoSDK_GetTraceabilityForWhiteCal(no, &table), 25);
    VeltoTraceability t{};
    // The struct starts zeroed, so the 1 and the year 2000 were filled in by this call, which
    // succeeds even with the edited table entry in place.
    ASSERT_EQ(VeltoSDK_GetTraceabilityForMeasurement(no, &t), VELTO_RET_OK);
    EXPECT_EQ(t.enWhiteCal, 1);
    EXPECT_EQ(t.white.date[0], 2000);
}

}  // namespace
