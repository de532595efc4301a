// Instrument warning bits -> interface warning bits (the WarningWord that
// VeltoSDK_GetWarning reports).
#pragma once

#include <cstdint>

struct WarningBitRow {
    std::uint32_t instrumentBit;
    std::uint32_t interfaceBit;  // 0: the instrument bit is dropped
};

// Row k holds the instrument bit 2^k.
extern const WarningBitRow WarningBitTable[32];

// Interface bits of every instrument bit set in `instrumentBits`.
std::uint32_t TranslateWarningBits(std::uint32_t instrumentBits) noexcept;
