/*
 * Turns a reply's error category and status number into an exception code. Four tables, built at
 * compile time, start with every bit set to -9999 and then take their listed codes. Convert picks
 * a table by category and scans it up to the terminator, or hands the number back when no category
 * matches.
 */
#include "Errors/StatusConverter.h"

#include "Errors/VeltoException.h"
#include "Logging/Logger.h"

#include <cstring>
#include <initializer_list>

namespace {

struct BitCode {
    int bit;
    std::int32_t code;
};

// A category's table: every bit maps to -9999 except those listed.
constexpr StatusConversionTable MakeTable(const char (&category)[5], std::initializer_list<BitCode> listed) {
    // The category is copied without its terminating null, so it must be compared as four bytes,
    // not as a string.
    StatusConversionTable table{};
    for (int i = 0; i < 4; ++i) table.category[i] = category[i];
    for (int k = 0; k < 32; ++k) {
        // The shift is unsigned so that bit 31 is well defined; its row then holds the most
        // negative 32-bit value.
        table.rows[k] = {static_cast<std::int32_t>(std::uint32_t{1} << k), VELTO_ERROR_UNKNOWN};
    }
    for (const BitCode& entry : listed) table.rows[entry.bit].exceptionCode = entry.code;
    table.rows[32] = {-1, VELTO_ERROR_UNKNOWN};
    return table;
}

}  // namespace

// The header's extern declaration gives this constexpr array external linkage. The empty ER4 list
// means each status of that category becomes -9999.
constexpr StatusConversionTable StatusConversionTables[4] = {
    MakeTable("ER1 ", {{0, -9985}, {1, -9984}, {13, -9938}, {14, -9983}, {17, -9982}, {18, -9981},
                       {23, -9980}, {25, -9979}, {29, -9978}}),
    MakeTable("ER2 ", {{0, -9977},  {1, -9976},  {2, -9975},  {3, -9974},  {4, -9973},  {6, -9972},
                       {7, -9971},  {10, -9970}, {11, -9969}, {12, -9968}, {14, -9963}, {15, -9967},
                       {16, -9966}, {17, -9965}, {18, -9962}, {20, -9991}, {21, -9961}, {22, -9964},
                       {23, -9960}, {24, -9959}, {25, -9958}, {26, -9957}, {27, -9956}, {28, -9956},
                       {29, -9955}, {30, -9954}, {31, -9953}}),
    MakeTable("ER3 ", {{0, -9950}, {1, -9947}, {2, -9946}, {3, -9945}, {4, -9944}, {5, -9943}, {6, -9942},
                       {7, -9941}, {8, -9940}, {9, -9937}, {10, -9937}, {11, -9937}}),
    MakeTable("ER4 ", {}),
};

int CStatusConverter::Convert(const unsigned char category[4], const std::int32_t* status) {
    static constexpr unsigned char kNone[4] = {0, 0, 0, 0};
    // A null category becomes four zero bytes, which match no table, so the status passes through.
    const unsigned char* cat = category != nullptr ? category : kNone;
    // A missing status number is no status the instrument could have sent.
    if (status == nullptr) return VELTO_ERROR_UNKNOWN;
    const std::int32_t number = *status;

    const StatusConversionTable* selected = nullptr;
    for (const StatusConversionTable& table : StatusConversionTables) {
        if (std::memcmp(table.category, cat, 4) == 0) selected = &table;
    }
    int result = number;
    if (selected != nullptr) {
        // Whole numbers are compared, not bits: for "ER2 ", status 4 gives -9975, while 5 (two
        // bits), 0 and -1 keep this default.
        result = VELTO_ERROR_UNKNOWN;
        for (const StatusConversionRow* row = selected->rows; row->status != -1; ++row) {
            if (row->status == number) result = row->exceptionCode;
        }
    }
    VLOG(LOG_INFO, "CStatusConverter::Convert", "(CStatusConverter) category=%c%c%c%c status=%d(%08X) -> %d", cat[0],
         cat[1], cat[2], cat[3], number, static_cast<unsigned>(number), result);
    return result;
}
