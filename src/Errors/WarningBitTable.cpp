/*
 * Maps instrument warning bits to interface warning bits through a fixed table, combining the
 * results of all bits that are set.
 */
#include "Errors/WarningBitTable.h"

// The mapping can't be reversed: 0x00002000 and 0x00008000 both give 0x00000040, and rows with 0
// leave no trace.
const WarningBitRow WarningBitTable[32] = {
    {0x00000001, 0x00000001},
    {0x00000002, 0x00100000},
    {0x00000004, 0x00080000},
    {0x00000008, 0},
    {0x00000010, 0x00000002},
    {0x00000020, 0},
    {0x00000040, 0x00000004},
    {0x00000080, 0x00000008},
    {0x00000100, 0x00000010},
    {0x00000200, 0},
    {0x00000400, 0x00010000},
    {0x00000800, 0x00020000},
    {0x00001000, 0x00000020},
    {0x00002000, 0x00000040},
    {0x00004000, 0x00000080},
    {0x00008000, 0x00000040},
    {0x00010000, 0},
    {0x00020000, 0},
    {0x00040000, 0},
    {0x00080000, 0},
    {0x00100000, 0x00040000},
    {0x00200000, 0x00004000},
    {0x00400000, 0x00000100},
    {0x00800000, 0x00000200},
    {0x01000000, 0x00000400},
    {0x02000000, 0x00001000},
    {0x04000000, 0x00002000},
    {0x08000000, 0x00000800},
    {0x10000000, 0},
    {0x20000000, 0},
    {0x40000000, 0},
    {0x80000000, 0x40000000},
};

std::uint32_t TranslateWarningBits(std::uint32_t instrumentBits) noexcept {
    std::uint32_t interfaceBits = 0;
    for (const WarningBitRow& row : WarningBitTable) {
        // Rows are tested independently, so several bits may be set: 0x00002040 gives 0x00000040 |
        // 0x00000004 = 0x00000044.
        if ((instrumentBits & row.instrumentBit) != 0) interfaceBits |= row.interfaceBit;
    }
    return interfaceBits;
}
