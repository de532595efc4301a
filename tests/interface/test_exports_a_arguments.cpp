// Bad arguments from an application, end to end on a simulated root-family
// instrument: values outside a setting's set or range, enumeration codes
// without a meaning, null out-pointers, operations the model lacks and
// reads of data that is not there each give their return code, and the
// device stays usable afterwards.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"

namespace {

// One row of the table: a single library call paired with the return code it must give. A row
// holds no state of its own, but all rows run against the same instrument, so a setting accepted
// by one row is still in force for the next.
struct ArgumentCase {
    const char* what;
    // Receives the instrument number only when the row is run, so the table's lambdas need no
    // capture.
    std::function<int(int no)> call;
    int code;
};

using ExportsABadArguments = velto::test::HalvoApiTest;

// Runs the rows in table order on the fixture's instrument, then reads one setting back to show
// that the refusals did not block later calls.
TEST_F(ExportsABadArguments, EachGivesItsCode) {
    // Static because the captureless lambdas below name these buffers directly; a lambda cannot
    // use an automatic array that way without capturing it.
    static double spectrum[39];
    static double white[39];
    // Must run before the table is walked: with every value at a plain 100.0, the identifier is
    // left as the argument under test in the two calibration rows.
    for (double& v : white) v = 100.0;
    static VeltoDateTime date;
    static VeltoTargetProperty target;
    // Order matters. The trigger rows end on the accepted mode 0, which the last check relies on,
    // and the two rows expecting VELTO_RET_NO_DATA hold only while no earlier row has loaded a
    // measurement. Limits are tested from both sides where possible: averaging 30 passes and 31 is
    // refused.
    const ArgumentCase cases[] = {
        {"trigger mode 2", [](int no) { return VeltoSDK_SetTriggerMode(no, 2); }, VELTO_RET_BAD_PARAM},
        {"trigger mode 1", [](int no) { return VeltoSDK_SetTriggerMode(no, 1); }, VELTO_RET_OK},
        {"trigger mode 0", [](int no) { return VeltoSDK_SetTriggerMode(no, 0); }, VELTO_RET_OK},
        {"auto averaging 0", [](int no) { return VeltoSDK_SetAutoAverageTimes(no, 0); }, VELTO_RET_BAD_PARAM},
        {"auto averaging 11", [](int no) { return VeltoSDK_SetAutoAverageTimes(no, 11); }, VELTO_RET_BAD_PARAM},
        {"auto averaging 1", [](int no) { return VeltoSDK_SetAutoAverageTimes(no, 1); }, VELTO_RET_OK},
        {"auto averaging 10", [](int no) { return VeltoSDK_SetAutoAverageTimes(no, 10); }, VELTO_RET_OK},
        {"manual averaging 31", [](int no) { return VeltoSDK_SetManualAverageTimes(no, 31); }, VELTO_RET_BAD_PARAM},
        {"manual averaging 30", [](int no) { return VeltoSDK_SetManualAverageTimes(no, 30); }, VELTO_RET_OK},
        {"save mode 2", [](int no) { return VeltoSDK_SetManualAverageSaveMode(no, 2); }, VELTO_RET_BAD_PARAM},
        {"save mode -1", [](int no) { return VeltoSDK_SetManualAverageSaveMode(no, -1); }, VELTO_RET_BAD_PARAM},
        {"display type 0", [](int no) { return VeltoSDK_SetDisplayType(no, 0); }, VELTO_RET_BAD_PARAM},
        {"display type 256", [](int no) { return VeltoSDK_SetDisplayType(no, 256); }, VELTO_RET_BAD_PARAM},
        {"zero calibration type 2", [](int no) { return VeltoSDK_GetZeroCalibrationDate(no, 2, &date); },
         VELTO_RET_BAD_PARAM},
        {"white calibration id 10000000",
         [](int no) { return VeltoSDK_SetWhiteCalibrationData(no, 0, 10000000, white); }, VELTO_RET_BAD_PARAM},
        {"user calibration id of nine characters",
         [](int no) { return VeltoSDK_SetUserCalibrationData(no, 0, "ABCDEFGHI\0\0\0\0\0\0", white); },
         VELTO_RET_BAD_PARAM},
        {"null out status", [](int no) { return VeltoSDK_PollingMeasurement(no, nullptr); }, VELTO_RET_BAD_PARAM},
        {"null out trigger", [](int no) { return VeltoSDK_GetTriggerMode(no, nullptr); }, VELTO_RET_BAD_PARAM},
        {"null out calibration status", [](int no) { return VeltoSDK_GetCalibrationStatus(no, nullptr); },
         VELTO_RET_BAD_PARAM},
        {"null out date", [](int no) { return VeltoSDK_GetWhiteCalibrationDate(no, nullptr); }, VELTO_RET_BAD_PARAM},
        {"null out target header", [](int no) { return VeltoSDK_GetTargetProperty(no, nullptr); },
         VELTO_RET_BAD_PARAM},
        {"null spectrum", [](int no) { return VeltoSDK_ReadLatestDataSpec(no, 0, nullptr); }, VELTO_RET_BAD_PARAM},
        {"area setter on the root family", [](int no) { return VeltoSDK_SetMeasurementArea(no, 0); },
         VELTO_RET_NOT_SUPPORTED},
        {"angle setter off the multi-angle family", [](int no) { return VeltoSDK_SetMeasurementAngle(no, 1); },
         VELTO_RET_NOT_SUPPORTED},
        {"cached data before any load", [](int no) { return VeltoSDK_GetLatestDataSpec(no, 0, spectrum); },
         VELTO_RET_NO_DATA},
        {"target header before any load", [](int no) { return VeltoSDK_GetTargetProperty(no, &target); },
         VELTO_RET_NO_DATA},
    };
    // EXPECT rather than ASSERT, so one wrong code does not hide the rows after it; the label
    // tells which row failed.
    for (const ArgumentCase& c : cases) EXPECT_EQ(c.call(no), c.code) << c.what;
    // Starts at a value no accepted row sets, so a getter that returned OK without writing would
    // fail the comparison with 0.
    int trigger = -1;
    EXPECT_EQ(VeltoSDK_GetTriggerMode(no, &trigger), VELTO_RET_OK) << "the device stays usable";
    EXPECT_EQ(trigger, 0);
}

}  // namespace
