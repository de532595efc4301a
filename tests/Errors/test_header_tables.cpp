// The library's own tables agree with the tables the clients share, which
// are generated from VeltoSDK.h: every return code the library maps an
// exception to is one the header explains, and every warning bit the
// library reports is one the header names, with the instrument bits its
// comment cites.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <set>
#include <string>

#include "Errors/ReturnCodeTable.h"
#include "Errors/WarningBitTable.h"
#include "velto/tables.hpp"

namespace {

TEST(HeaderTables, EveryReturnCodeOfTheLibraryHasTheHeadersMessage) {
    std::set<int> explained;
#define VELTO_TEST_CODE(name, enumerator, message) explained.insert(VELTO_RET_##name);
    VELTO_TABLES_RETURN_CODES(VELTO_TEST_CODE)
#undef VELTO_TEST_CODE
    for (const ReturnCodeRow& row : ReturnCodeTable)
        EXPECT_EQ(explained.count(row.returnCode), 1u) << row.exceptionCode << " -> " << row.returnCode;
    // The codes of the frame itself.
    for (int code : {VELTO_RET_OK, VELTO_RET_WARNING, VELTO_RET_BAD_PARAM, VELTO_RET_CONNECTION_ERROR})
        EXPECT_EQ(explained.count(code), 1u) << code;
}

TEST(HeaderTables, EveryWarningBitOfTheLibraryIsNamedWithItsInstrumentBits) {
    std::set<std::uint32_t> reported;
    for (const WarningBitRow& row : WarningBitTable)
        if (row.interfaceBit != 0) reported.insert(row.interfaceBit);
    std::set<std::uint32_t> named;
    for (const velto::tables::WarningBit& bit : velto::tables::kWarningBits) {
        named.insert(bit.bit);
        const std::string meaning = bit.meaning;
        if (meaning.rfind("instrument warning (instrument bit", 0) != 0) continue;
        // A bit without a meaning of the library's cites each instrument bit
        // that the library translates into it.
        for (const WarningBitRow& row : WarningBitTable) {
            char hex[16];
            std::snprintf(hex, sizeof hex, "0x%x", static_cast<unsigned>(row.instrumentBit));
            const bool cited = meaning.find(std::string(hex) + ")") != std::string::npos ||
                               meaning.find(std::string(hex) + " ") != std::string::npos;
            EXPECT_EQ(cited, row.interfaceBit == bit.bit) << bit.name << ": " << hex;
        }
    }
    EXPECT_EQ(named, reported);
}

}  // namespace
