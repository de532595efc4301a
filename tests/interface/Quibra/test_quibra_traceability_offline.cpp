// A simulated Quibra (both protocol versions) through the exported
// functions: the traceability of the latest measurement.  The model keeps
// no gloss and no UV-calibration records; a gloss or UV-calibration table
// the instrument names for a measurement is none, and the call still
// returns the calibration record the measurement used.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"
#include "support/ParamNames.h"

namespace quibra_traceability_offline {

class QuibraMeasurementTraceability : public velto::test::HalvoApiTest,
                                      public ::testing::WithParamInterface<const char*> {
protected:
    QuibraMeasurementTraceability() : HalvoApiTest(GetParam()) {}
};

TEST_P(QuibraMeasurementTraceability, GlossAndUvCalibrationTablesTheMeasurementNamesAreNone) {
    VeltoTraceability plain{};
    ASSERT_EQ(VeltoSDK_GetTraceabilityForMeasurement(no, &plain), VELTO_RET_OK);
    ASSERT_EQ(plain.enWhiteCal, 1);

    const struct {
        const char* key;
        const char* value;
    } tables[] = {
        {"MSC_15_TraceabilityGcalTable", "0"},
        {"MSC_15_TraceabilityUvcalTable", "1"},
        {"MSC_15_TraceabilityUvcalTable", "3"},
    };
    for (const auto& t : tables) {
        SetMapValue("MSC_15_TraceabilityGcalTable", "-1");
        SetMapValue("MSC_15_TraceabilityUvcalTable", "0");
        SetMapValue(t.key, t.value);
        VeltoTraceability out{};
        ASSERT_EQ(VeltoSDK_GetTraceabilityForMeasurement(no, &out), VELTO_RET_OK) << t.key << " " << t.value;
        EXPECT_EQ(out.enGlossCal, 0) << t.key;
        EXPECT_EQ(out.enUvAdjustCal, 0) << t.key;
        EXPECT_EQ(out.enWhiteCal, 1) << t.key;
        EXPECT_EQ(std::memcmp(&out.white, &plain.white, sizeof out.white), 0) << t.key;
    }

    // The diagnosis record the measurement names is still read: none is
    // stored under 1.
    SetMapValue("MSC_15_TraceabilityUvcalTable", "0");
    SetMapValue("MSC_15_TraceabilityDiagTable", "1");
    VeltoTraceability out{};
    EXPECT_EQ(VeltoSDK_GetTraceabilityForMeasurement(no, &out), VELTO_RET_NO_DATA);
    EXPECT_EQ(out.enWaveDiagCal, 1);
}

INSTANTIATE_TEST_SUITE_P(Versions, QuibraMeasurementTraceability, ::testing::Values("Quibra_1", "Quibra_2"),
                         velto::test::CaseName{});

}  // namespace quibra_traceability_offline
