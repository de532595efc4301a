// Exception code <-> return code of the exported functions.
#pragma once

#include <cstdint>
#include <span>

struct ReturnCodeRow {
    std::int32_t exceptionCode;
    std::int32_t returnCode;
    const char* text;  // what the code stands for, in exception texts
};

// The fixed table, in the order the lookups scan it. Several exception codes
// share a return code; the reverse lookup yields the first of them.
extern const ReturnCodeRow ReturnCodeTable[62];

// ReturnCodeFromExceptionCode and ExceptionCodeFromReturnCode are declared
// with the exception classes in Errors/VeltoException.h.
