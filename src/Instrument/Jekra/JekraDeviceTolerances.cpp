// JekraDevice tolerances: the single-item checks of the Jekra tables.
#include <cstdint>

#include "Instrument/DeviceHelpers.h"
#include "Instrument/Jekra/JekraDevice.h"
#include "Instrument/ToleranceTables.h"

// ------------------------------------------------------------ item checks
bool JekraToleranceItemToSTVS102(std::int32_t set, std::int32_t id, const VeltoTolerance& t) {
    ThrowUnsupportedValueIf(!ToleranceItemToScratch<Jekra_1_STVS_102, k102TargetTableWithoutGU>(set, id, t));
    return true;
}
bool JekraToleranceItemToSTVS122(std::int32_t set, std::int32_t id, const VeltoTolerance& t) {
    return ToleranceItemToScratch<Jekra_3_STVS_122, k122TargetClassicWithoutGU>(set, id, t);
}
bool JekraToleranceItemToLMTS122(std::int32_t set, std::int32_t id, const VeltoTolerance& t) {
    return ToleranceItemToScratch<Jekra_3_LMTS_122, k122DefaultClassicWithoutGU>(set, id, t);
}
