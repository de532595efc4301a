#include "Errors/ReturnCodeTable.h"

#include "Errors/VeltoException.h"

const ReturnCodeRow ReturnCodeTable[62] = {
    {-9999, 200},
    {-9998, 100},
    {-9997, 10},
    {-9996, 100},
    {-9995, 100},
    {-9994, 30},
    {-9993, 30},
    {-9992, 25},
    {-9991, 45},
    {-9990, 10},
    {-9989, 100},
    {-9988, 200},
    {-9987, 200},
    {-9985, 180},
    {-9984, 180},
    {-9938, 182},
    {-9983, 111},
    {-9982, 112},
    {-9981, 113},
    {-9980, 182},
    {-9979, 182},
    {-9978, 110},
    {-9977, 120},
    {-9976, 120},
    {-9975, 130},
    {-9974, 130},
    {-9973, 114},
    {-9972, 50},
    {-9971, 50},
    {-9970, 120},
    {-9969, 130},
    {-9968, 120},
    {-9967, 115},
    {-9966, 130},
    {-9965, 131},
    {-9964, 170},
    {-9963, 171},
    {-9962, 140},
    {-9961, 46},
    {-9960, 198},
    {-9959, 200},
    {-9958, 10},
    {-9957, 200},
    {-9956, 30},
    {-9955, 200},
    {-9954, 30},
    {-9953, 25},
    {-9952, 190},
    {-9951, 195},
    {-9950, 116},
    {-9949, 172},
    {-9945, 173},
    {-9948, 196},
    {-9947, 117},
    {-9946, 118},
    {-9941, 119},
    {-9944, 174},
    {-9943, 190},
    {-9942, 25},
    {-9940, 175},
    {-9937, 176},
    {-9986, 210},
};

int ReturnCodeFromExceptionCode(std::int32_t code) noexcept {
    for (const ReturnCodeRow& row : ReturnCodeTable) {
        if (row.exceptionCode == code) return row.returnCode;
    }
    return 200;
}

int ExceptionCodeFromReturnCode(int returnCode) noexcept {
    for (const ReturnCodeRow& row : ReturnCodeTable) {
        if (row.returnCode == returnCode) return row.exceptionCode;
    }
    return VELTO_ERROR_UNKNOWN;
}

int VeltoException::GetReturnCode() const noexcept { return ReturnCodeFromExceptionCode(code_); }
