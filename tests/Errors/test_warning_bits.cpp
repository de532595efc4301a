// Instrument warning bits -> interface warning bits.
#include "Errors/WarningBitTable.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// The row index doubles as the bit number, so inserting or reordering rows breaks this check.
TEST(WarningBitTable, RowKHoldsInstrumentBitK) {
    for (int k = 0; k < 32; ++k) EXPECT_EQ(WarningBitTable[k].instrumentBit, std::uint32_t{1} << k) << k;
}

TEST(WarningBitTable, TranslatesEachBit) {
    struct Case {
        std::uint32_t instrument;
        std::uint32_t interface;
    };
    // Translated bits are combined with OR: 0x2000 and 0x8000 both give 0x40, and together still
    // 0x40, where a sum would give 0x80, the result of 0x4000. With all 32 bits set, the 10
    // dropped ones add nothing, and the other 22 give 21 distinct bits, 0x401F7FFF.
    const Case cases[] = {
        {0x00000001, 0x00000001}, {0x00000002, 0x00100000}, {0x00000004, 0x00080000}, {0x00000010, 0x00000002},
        {0x00000040, 0x00000004}, {0x00000080, 0x00000008}, {0x00000100, 0x00000010}, {0x00000400, 0x00010000},
        {0x00000800, 0x00020000}, {0x00001000, 0x00000020}, {0x00002000, 0x00000040}, {0x00004000, 0x00000080},
        {0x00008000, 0x00000040}, {0x00100000, 0x00040000}, {0x00200000, 0x00004000}, {0x00400000, 0x00000100},
        {0x00800000, 0x00000200}, {0x01000000, 0x00000400}, {0x02000000, 0x00001000}, {0x04000000, 0x00002000},
        {0x08000000, 0x00000800}, {0x80000000, 0x40000000},
        // dropped bits
        {0x00000008, 0}, {0x00000020, 0}, {0x00000200, 0}, {0x00010000, 0}, {0x00020000, 0}, {0x00040000, 0},
        {0x00080000, 0}, {0x10000000, 0}, {0x20000000, 0}, {0x40000000, 0},
        // combinations
        {0x00002000 | 0x00008000, 0x00000040},
        {0x00000001 | 0x80000000, 0x40000001},
        {0x00000008 | 0x00000010, 0x00000002},
        {0x70000000 | 0x000F0000 | 0x00000228, 0},
        {0, 0},
        {0xFFFFFFFF, 0x401F7FFF},
    };
    for (const Case& c : cases) {
        // std::hex prints the failing input in the notation of the table above.
        EXPECT_EQ(TranslateWarningBits(c.instrument), c.interface) << std::hex << c.instrument;
    }
}

}  // namespace
