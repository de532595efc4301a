// Exception classes and the exception-code <-> return-code lookups.
#include "Errors/ReturnCodeTable.h"
#include "Errors/VeltoException.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <set>
#include <utility>
#include <vector>

namespace {

// The table as the exported functions rely on it, in scan order.
const std::vector<std::pair<int, int>> kExpectedRows = {
    {-9999, 200}, {-9998, 100}, {-9997, 10},  {-9996, 100}, {-9995, 100}, {-9994, 30},  {-9993, 30},
    {-9992, 25},  {-9991, 45},  {-9990, 10},  {-9989, 100}, {-9988, 200}, {-9987, 200}, {-9985, 180},
    {-9984, 180}, {-9938, 182}, {-9983, 111}, {-9982, 112}, {-9981, 113}, {-9980, 182}, {-9979, 182},
    {-9978, 110}, {-9977, 120}, {-9976, 120}, {-9975, 130}, {-9974, 130}, {-9973, 114}, {-9972, 50},
    {-9971, 50},  {-9970, 120}, {-9969, 130}, {-9968, 120}, {-9967, 115}, {-9966, 130}, {-9965, 131},
    {-9964, 170}, {-9963, 171}, {-9962, 140}, {-9961, 46},  {-9960, 198}, {-9959, 200}, {-9958, 10},
    {-9957, 200}, {-9956, 30},  {-9955, 200}, {-9954, 30},  {-9953, 25},  {-9952, 190}, {-9951, 195},
    {-9950, 116}, {-9949, 172}, {-9945, 173}, {-9948, 196}, {-9947, 117}, {-9946, 118}, {-9941, 119},
    {-9944, 174}, {-9943, 190}, {-9942, 25},  {-9940, 175}, {-9937, 176}, {-9986, 210},
};

// The order is part of the contract: a reverse lookup answers with the first row that holds a
// return code, so moving {-9938, 182} behind {-9980, 182} would change the answer for 182. The
// size is asserted first because the loop indexes both tables with the same i.
TEST(ReturnCodeTable, RowsStandInTheirFixedOrder) {
    ASSERT_EQ(std::size(ReturnCodeTable), kExpectedRows.size());
    for (std::size_t i = 0; i < kExpectedRows.size(); ++i) {
        EXPECT_EQ(ReturnCodeTable[i].exceptionCode, kExpectedRows[i].first) << "row " << i;
        EXPECT_EQ(ReturnCodeTable[i].returnCode, kExpectedRows[i].second) << "row " << i;
    }
}

// The range spans 63 codes and -9939 is the one hole, which leaves the 62 rows of kExpectedRows.
// The failed insert exposes a duplicate, the counting loop a gap.
TEST(ReturnCodeTable, EveryCodeFromMinus9999ToMinus9937ExceptMinus9939HasOneRow) {
    std::set<int> codes;
    for (const ReturnCodeRow& row : ReturnCodeTable) EXPECT_TRUE(codes.insert(row.exceptionCode).second);
    for (int code = -9999; code <= -9937; ++code) EXPECT_EQ(codes.count(code), code == -9939 ? 0u : 1u) << code;
}

TEST(ReturnCodeTable, EveryRowBothWays) {
    std::map<int, int> firstCodeOfReturn;
    // emplace leaves an existing key alone, so each return code keeps the code of its first row:
    // 200 stays with -9999 although -9988 and -9987 follow. Assigning through operator[] would
    // keep the last row instead.
    for (const auto& [code, ret] : kExpectedRows) firstCodeOfReturn.emplace(ret, code);
    for (const auto& [code, ret] : kExpectedRows) {
        EXPECT_EQ(ReturnCodeFromExceptionCode(code), ret) << code;
        EXPECT_EQ(VeltoException(code).GetReturnCode(), ret) << code;
        // The round trip need not come back to the starting code: -9996 maps to 100, and 100 maps
        // back to -9998, the first row with that value.
        EXPECT_EQ(ExceptionCodeFromReturnCode(ret), firstCodeOfReturn.at(ret)) << ret;
    }
}

// The pairs are written out by hand, so they don't depend on the map the previous test derives.
// First means first in table order, not lowest in number: 182 yields -9938, whose row stands ahead
// of -9980 and -9979.
TEST(ReturnCodeTable, ReverseLookupOfSharedReturnCodesYieldsTheFirstRow) {
    const std::map<int, int> cases = {{200, -9999}, {100, -9998}, {10, -9997},  {30, -9994},  {25, -9992},
                                      {45, -9991},  {180, -9985}, {182, -9938}, {120, -9977}, {130, -9975},
                                      {50, -9972},  {190, -9952}, {172, -9949}, {196, -9948}, {210, -9986},
                                      {171, -9963}, {176, -9937}};
    for (const auto& [ret, code] : cases) EXPECT_EQ(ExceptionCodeFromReturnCode(ret), code) << ret;
}

TEST(ReturnCodeTable, MissesFallBackToTheirDefaults) {
    // The hole in the range, the neighbours just outside both ends and the extremes of int all
    // take the default. The input 200 is a return code and no exception code, so its 200 is the
    // fallback too. The lowest int is spelled as a subtraction because 2147483648 doesn't fit an
    // int.
    for (int code : {-9939, 0, 1, 200, -1, -10000, -9936, 2147483647, -2147483647 - 1}) {
        EXPECT_EQ(ReturnCodeFromExceptionCode(code), 200) << code;
        EXPECT_EQ(VeltoException(code).GetReturnCode(), 200) << code;
    }
    // The default equals the real answer for 200, so a caller can't tell an unknown return code
    // from 200 by the result alone.
    for (int ret : {1, 0, -1, 11, 47, 201, 999, -9999}) EXPECT_EQ(ExceptionCodeFromReturnCode(ret), -9999) << ret;
}

TEST(VeltoExceptionClasses, CarryTheirCodeThroughCopiesAndBaseCatches) {
    struct Case {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing.
        void (*raise)();
        int code;
        const char* what;  // the class, return code, kind and code
    };
    // The warning carries its bits in place of a table code, so its text shows them in hex and has
    // no return code. A code without a row still gives a full text, with the fallback 200 and
    // "unknown code".
    const Case cases[] = {
        {"base", [] { throw VeltoException(VELTO_ERROR_NO_DATA); }, -9991, "VeltoException 45: no data (-9991)"},
        {"error", [] { throw VeltoErrorException(VELTO_ERROR_TIMEOUT); }, -9986,
         "VeltoErrorException 210: time-out (-9986)"},
        {"warning bits", [] { throw VeltoWarningException(0x00002040); }, 0x00002040,
         "VeltoWarningException: warning bits 0x00002040"},
        {"argument", [] { throw VeltoSensorCommandArgumentException(); }, -9992,
         "VeltoSensorCommandArgumentException 25: invalid argument (-9992)"},
        {"not supported", [] { ThrowNotSupported(); }, -9956, "VeltoException 30: not supported (-9956)"},
        {"outside the table", [] { throw VeltoErrorException(-9939); }, -9939,
         "VeltoErrorException 200: unknown code (-9939)"},
    };
    for (const Case& c : cases) {
        try {
            c.raise();
            ADD_FAILURE() << c.name << " did not throw";
        } catch (const VeltoException& e) {
            // Copying through the base reference slices the object, yet the copy must still report
            // the derived class name. The text therefore has to travel with the base part and
            // can't be built by an override in the derived class.
            const VeltoException copy = e;  // as the catch handlers do
            EXPECT_EQ(copy.GetCode(), c.code) << c.name;
            EXPECT_EQ(e.GetCode(), c.code) << c.name;
            EXPECT_STREQ(e.what(), c.what) << c.name;
            EXPECT_STREQ(copy.what(), c.what) << c.name;
        }
    }
    // Every row's code names its kind; a failing test prints more than the
    // bare class.
    for (const ReturnCodeRow& row : ReturnCodeTable) {
        // The null check has to come first: EXPECT_STRNE treats a null pointer and "" as
        // different, so the next line would pass on a null text.
        ASSERT_NE(ExceptionCodeText(row.exceptionCode), nullptr) << row.exceptionCode;
        EXPECT_STRNE(ExceptionCodeText(row.exceptionCode), "") << row.exceptionCode;
        EXPECT_STREQ(ExceptionCodeText(row.exceptionCode), row.text) << row.exceptionCode;
    }
    try {
        throw VeltoErrorException(VELTO_ERROR_TIMEOUT);
    } catch (const std::exception& e) {
        EXPECT_STREQ(e.what(), "VeltoErrorException 210: time-out (-9986)") << "through the standard base";
    }
    EXPECT_EQ(VeltoSensorCommandArgumentException().GetReturnCode(), 25);
    EXPECT_EQ(VeltoErrorException(VELTO_ERROR_PORT_OPEN).GetReturnCode(), 10);
}

TEST(VeltoExceptionClasses, DerivedErrorIsCaughtAsItsOwnTypeFirst) {
    try {
        // Handlers are tried in order, so the warning handler in front would take the error if the
        // error class derived from the warning class.
        throw VeltoErrorException(VELTO_ERROR_CHECKSUM);
    } catch (const VeltoWarningException&) {
        ADD_FAILURE() << "an error is not a warning";
    } catch (const VeltoErrorException& e) {
        EXPECT_EQ(e.GetCode(), -9988);
    }
}

}  // namespace
