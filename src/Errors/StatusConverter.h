// Reply status (category and 32-bit number) -> exception code.
#pragma once

#include <cstdint>

struct StatusConversionRow {
    std::int32_t status;
    std::int32_t exceptionCode;
};

// One table per error category: row k holds the single status bit 2^k, the
// 33rd row is the terminator (status -1).
struct StatusConversionTable {
    char category[4];
    StatusConversionRow rows[33];
};

extern const StatusConversionTable StatusConversionTables[4];

class CStatusConverter {
public:
    // Exception code of a reply status. An error category ("ER1 ".."ER4 ",
    // exactly four bytes) maps a status of exactly one bit through its
    // table and anything else to -9999; any other category passes the
    // status number through unchanged (0 for a successful reply).
    static int Convert(const unsigned char category[4], const std::int32_t* status);
};
