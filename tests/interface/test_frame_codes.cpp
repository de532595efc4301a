// Return codes as an application sees them: an error injected into the
// simulated instrument comes back from the next exported call as the return
// code of the interface's table, once.
#include <gtest/gtest.h>

#include <cstring>

#include "VeltoSDK.h"

namespace {

struct CodeRow {
    int exceptionCode;
    int returnCode;
};

// The interface's table of return codes, by exception code.
const CodeRow kCodes[] = {
    {-9997, 10},  {-9990, 10},  {-9958, 10},  {-9992, 25},  {-9953, 25},  {-9942, 25},  {-9956, 30},  {-9994, 30},
    {-9993, 30},  {-9954, 30},  {-9991, 45},  {-9961, 46},  {-9972, 50},  {-9971, 50},  {-9998, 100}, {-9996, 100},
    {-9995, 100}, {-9989, 100}, {-9978, 110}, {-9983, 111}, {-9982, 112}, {-9981, 113}, {-9973, 114}, {-9967, 115},
    {-9950, 116}, {-9947, 117}, {-9946, 118}, {-9941, 119}, {-9977, 120}, {-9976, 120}, {-9970, 120}, {-9968, 120},
    {-9975, 130}, {-9974, 130}, {-9969, 130}, {-9966, 130}, {-9965, 131}, {-9962, 140}, {-9964, 170}, {-9963, 171},
    {-9949, 172}, {-9945, 173}, {-9944, 174}, {-9940, 175}, {-9937, 176}, {-9985, 180}, {-9984, 180}, {-9980, 182},
    {-9979, 182}, {-9938, 182}, {-9952, 190}, {-9943, 190}, {-9951, 195}, {-9948, 196}, {-9960, 198}, {-9999, 200},
    {-9988, 200}, {-9987, 200}, {-9959, 200}, {-9957, 200}, {-9955, 200}, {-9986, 210},
    // codes the table lacks
    {-9939, 200}, {-1, 200},   {-10000, 200},
};

TEST(ReturnCodes, InjectedErrorsMapThroughTheTableOnce) {
    ASSERT_EQ(std::size(kCodes), 62u + 3u);
    ASSERT_EQ(VeltoSDK_SetOfflineMode(0, 1), 0);
    VeltoPortInfo port{};
    std::strcpy(port.port_name, "Halvo_1");
    int no = -1;
    ASSERT_EQ(VeltoSDK_Connect(&port, &no), 0);
    for (const CodeRow& row : kCodes) {
        SCOPED_TRACE(row.exceptionCode);
        ASSERT_EQ(VeltoSDK_SetErrorCode(no, row.exceptionCode), 0);
        int32_t status = -1;
        EXPECT_EQ(VeltoSDK_GetCalibrationStatus(no, &status), row.returnCode);
        EXPECT_EQ(VeltoSDK_GetCalibrationStatus(no, &status), 0);  // it fired once
    }
    EXPECT_EQ(VeltoSDK_Disconnect(no), 0);
    EXPECT_EQ(VeltoSDK_SetOfflineMode(0, 0), 0);
}

}  // namespace
