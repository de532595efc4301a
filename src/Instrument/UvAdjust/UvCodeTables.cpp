#include "Instrument/UvAdjust/UvCodeTables.h"

#include "Base/KeptForever.h"

const UvCodeMap& UvSettingTable() {
    static const auto& table = KeptForever(UvCodeMap{
        {0, 0},  // UV 100 %
        {1, 1},  // UV cut
        {9, 2},  // fluorescence-adjusted
    });
    return table;
}

const ValueMap<std::int32_t, std::uint8_t>& RecordUvTable() {
    static const auto& table = KeptForever(ValueMap<std::int32_t, std::uint8_t>{
        {0, 0},
        {1, 1},
        {3, 2},  // fluorescence-adjusted
    });
    return table;
}

const ValueMap<std::int32_t, std::uint16_t>& FluCoefModeTable() {
    static const auto& table = KeptForever(ValueMap<std::int32_t, std::uint16_t>{
        {0, 0},  // profile
        {2, 1},  // Tint
        {1, 2},  // WI
        {3, 3},  // WI and Tint
        {4, 4},  // ISO brightness
        {5, 5},  // Ganz
    });
    return table;
}

const UvCodeMap& TriggerCodeTable() {
    static const auto& table = KeptForever(UvCodeMap{
        {0, 0},
        {1, 1},
    });
    return table;
}
