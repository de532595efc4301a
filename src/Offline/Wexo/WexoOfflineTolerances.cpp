// Named handlers of the Wexo offline units: default and target parametric
// factors, the per-item default tolerances of protocol 1 and the tolerance
// tables of both protocols.
#include <cstddef>
#include <optional>
#include <string>

#include "Errors/VeltoException.h"
#include "Offline/OfflineCodec.h"
#include "Offline/OfflineResponder.h"
#include "Offline/Wexo/WexoOfflineHandlers.h"

namespace {

// The layout entry of the item whose one-item commands have this variant.
const ToleranceItem& ItemOfVariant(std::int32_t variant) {
    for (const ToleranceItem& item : kWexoToleranceItems)
        if (item.variant == variant) return item;
    throw VeltoSensorCommandArgumentException();
}

// The index part of a default-item key: angle "-" condition set.
template <class Command> std::string DefaultItemSuffix(const Command& c) {
    return IndexSuffix({c.DataType->value, c.ObsIllNo->value});
}

template <class Command> void RespondDefaultItem(const OfflineMap& map, Command& c, std::int32_t variant) {
    ReadToleranceItem(map, c, kWexo1ToleranceItemFieldsAt, ItemOfVariant(variant), DefaultItemSuffix(c));
}

template <class Command> void RecordDefaultItem(OfflineMap& map, const Command& c) {
    RecordToOfflineMap(map, c, DefaultItemSuffix(c), {c.DataType.get(), c.ObsIllNo.get()});
}

}  // namespace

// ------------------------------------------------------ parametric factors
// The list fields carry their count and the 0.01..30 range.
void Offline_LMTG_1_Wexo1(const OfflineMap& map, Wexo_1_LMTG_1& c) {
    RespondFromOfflineMapAt(map, c, *c.DataType);
}
void Offline_LMTG_2_Wexo1(const OfflineMap& map, Wexo_1_LMTG_2& c) {
    RespondFromOfflineMapAt(map, c, *c.DataType);
}
void Offline_LMTG_3_Wexo1(const OfflineMap& map, Wexo_1_LMTG_3& c) {
    RespondFromOfflineMapAt(map, c, *c.DataType);
}

void Offline_LMTG_101_Wexo2(const OfflineMap& map, Wexo_2_LMTG_101& c) {
    RespondFromOfflineMapAt(map, c, *c.DataType);
}
void Offline_LMTS_101_Wexo2(OfflineMap& map, const Wexo_2_LMTS_101& c) {
    RecordToOfflineMapAt(map, c, *c.DataType);
}

// ------------------------------------------------------- tolerance tables
void Offline_STVG_102_Wexo1(const OfflineMap& map, Wexo_1_STVG_102& c) {
    ReadToleranceTable(map, c, kWexo1TargetTable, c.TargetNo->value, DashedSuffix({c.DataType->value}));
}

void Offline_LMTG_102_Wexo2(const OfflineMap& map, Wexo_2_LMTG_102& c) {
    ReadToleranceTable(map, c, kWexo2DefaultTable, std::nullopt,
                       IndexSuffix({c.LightTypeFull->value, c.DataType->value}));
}

void Offline_STVG_200_Wexo2(const OfflineMap& map, Wexo_2_STVG_200& c) {
    ReadToleranceTable(map, c, kWexo2TargetTable, c.TargetNo->value,
                       DashedSuffix({c.LightTypeFull->value, c.DataType->value}));
}

void Offline_STVS_102_Wexo1(OfflineMap& map, const Wexo_1_STVS_102& c) {
    RecordToOfflineMap(map, c, IndexSuffix({c.TargetNo->value, c.DataType->value}),
                       {c.TargetNo.get(), c.DataType.get()});
}

void Offline_LMTS_102_Wexo2(OfflineMap& map, const Wexo_2_LMTS_102& c) {
    RecordToOfflineMap(map, c, IndexSuffix({c.LightTypeFull->value, c.DataType->value}),
                       {c.LightTypeFull.get(), c.DataType.get()});
}

void Offline_STVS_200_Wexo2(OfflineMap& map, const Wexo_2_STVS_200& c) {
    RecordToOfflineMap(map, c, IndexSuffix({c.TargetNo->value, c.LightTypeFull->value, c.DataType->value}),
                       {c.TargetNo.get(), c.LightTypeFull.get(), c.DataType.get()});
}

// ---------------------------------------------- default tolerance items
#define WEXO1_DEFAULT_TOLERANCE_DEFINE(VARIANT, UNIT)                                     \
    void Offline_LMTG_##VARIANT##UNIT(const OfflineMap& map, Wexo_1_LMTG_##VARIANT& c) {  \
        RespondDefaultItem(map, c, VARIANT);                                              \
    }                                                                                     \
    void Offline_LMTS_##VARIANT##UNIT(OfflineMap& map, const Wexo_1_LMTS_##VARIANT& c) {  \
        RecordDefaultItem(map, c);                                                        \
    }
WEXO1_DEFAULT_TOLERANCE_HANDLERS(WEXO1_DEFAULT_TOLERANCE_DEFINE)
#undef WEXO1_DEFAULT_TOLERANCE_DEFINE
