// HalvoDevice3: what a stored target carries beside its header and data (the
// parametric factors, STV 101; the tolerance table, STV 200; the selected
// tolerance items, STV 106) between the instrument and the host caches, the
// selected items of the target and of the defaults, and the defaults'
// transfers (the protocol-2 factors and table, then the selection, LMT 106).
// The checks and conversions of the factors and the table are those of
// HalvoDeviceTargetSupport.h over the protocol-2 item layout.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Instrument/Operations/DeviceHelpers.h"
#include "Instrument/Halvo/HalvoDevice3.h"
#include "Instrument/Halvo/HalvoDeviceTargetSupport.h"
#include "Instrument/Halvo/HalvoTargetTransfers.h"
#include "Instrument/Operations/ValueMap.h"
#include "Logging/Logger.h"

using namespace halvo_targets;

namespace {

// The entry lines of this unit name it in their file field.
constexpr const char* kHalvoDevice3Unit = "Instrument/HalvoDevice3";
#define HALVO3_LOG_DEBUG(function, ...) LogPrint("SDK", LOG_DEBUG, kHalvoDevice3Unit, __LINE__, (function), __VA_ARGS__)

// Interface item id -> the instrument's item index: the item's position in
// the protocol-2 default tolerance table; 0 and -1 mark an empty place.
const ValueMap<std::int32_t, std::int16_t> kSelectedItems{
    {0, -1},    // empty
    {-1, 0},    // L
    {-2, 1},    // A
    {-3, 2},    // B
    {-4, 3},    // C
    {-5, 4},    // H
    {-6, 5},    // HL
    {-7, 6},    // HA
    {-8, 7},    // HB
    {-9, 8},    // X
    {-10, 9},   // Y
    {-11, 10},  // Z
    {-12, 11},  // SX
    {-13, 12},  // SY
    {-22, 13},  // E
    {-23, 14},  // CMC
    {-24, 15},  // E94
    {-25, 16},  // E00
    {-26, 17},  // EH
    {-21, 18},  // MI
    {-20, 19},  // GU
    {-14, 20},  // WIE
    {-15, 21},  // WIC
    {-16, 22},  // TC
    {-17, 23},  // YIE
    {-18, 24},  // YID
    {-19, 25},  // BISO
    {-30, 26},  // E99o
};

// The fourteen ids as instrument indices, in their order; -9953 at the
// first id the table does not hold.
std::vector<double> IndicesOf(const VeltoSelectedToleranceList& list) {
    std::vector<double> indices;
    indices.reserve(kSelectedToleranceCount);
    for (std::int32_t id : list.id) indices.push_back(kSelectedItems.ToInstrument(id));
    return indices;
}

// Fourteen received indices as interface ids, in their order; -9953 at the
// first index the table does not hold (nothing is returned then).
VeltoSelectedToleranceList IdsOf(const std::vector<std::int16_t>& indices) {
    VeltoSelectedToleranceList list{};
    for (std::size_t i = 0; i < kSelectedToleranceCount; ++i) {
        const std::int16_t index = i < indices.size() ? indices[i] : 0;
        ThrowUnsupportedValueIf(!kSelectedItems.FindValue(index, &list.id[i]));
    }
    return list;
}

// A selection as the caller gave it, once every id is known.
void StoreSelection(VeltoSelectedToleranceList& cache, const VeltoSelectedToleranceList* in) {
    ThrowInvalidArgumentIf(in == nullptr);
    IndicesOf(*in);
    cache = *in;
}

// A copy of a cached selection in the instrument's order (the device's
// SortSelectedTolerance); the cache keeps its own order.
void ReadSelection(VeltoDevice& device, const VeltoSelectedToleranceList& cache, VeltoSelectedToleranceList* out) {
    ThrowInvalidArgumentIf(out == nullptr);
    *out = cache;
    device.SortSelectedTolerance(out->id);
}

}  // namespace

// ------------------------------------------------- selected tolerance items

void HalvoDevice3::SetSelectedToleranceForTarget(const VeltoSelectedToleranceList* inList) {
    HALVO3_LOG_DEBUG("HalvoDevice3::SetSelectedToleranceForTarget", "inList=%p", static_cast<const void*>(inList));
    StoreSelection(TargetSelectedTolerance, inList);
}

void HalvoDevice3::GetSelectedToleranceForTarget(VeltoSelectedToleranceList* outList) {
    HALVO3_LOG_DEBUG("HalvoDevice3::GetSelectedToleranceForTarget", "outList=%p", static_cast<void*>(outList));
    ReadSelection(*this, TargetSelectedTolerance, outList);
}

void HalvoDevice3::SetSelectedTolerance(const VeltoSelectedToleranceList* inList) {
    HALVO3_LOG_DEBUG("HalvoDevice3::SetSelectedTolerance", "inList=%p", static_cast<const void*>(inList));
    StoreSelection(DefaultSelectedTolerance, inList);
}

void HalvoDevice3::GetSelectedTolerance(VeltoSelectedToleranceList* outList) {
    HALVO3_LOG_DEBUG("HalvoDevice3::GetSelectedTolerance", "outList=%p", static_cast<void*>(outList));
    ReadSelection(*this, DefaultSelectedTolerance, outList);
}

// ------------------------------------------------------------- the defaults

void HalvoDevice3::LoadDefaultInfo() {
    LoadDefaultParametric101();
    LoadDefaultTolerance102();
    LoadDefaultSelectedTolerance();
}

void HalvoDevice3::SaveDefaultInfo() {
    // The three commands are filled and checked before the first is sent.
    Halvo_2_LMTS_101 parametric;
    Halvo_3_LMTS_106 selection;
    Halvo_2_LMTS_102 tolerance;
    FillDefaultParametric101(parametric);
    FillDefaultSelectedTolerance(selection);
    FillDefaultTolerance102(tolerance);
    SaveDefaultParametric101();
    SaveDefaultSelectedTolerance();
    SaveDefaultTolerance102();
}

void HalvoDevice3::LoadDefaultSelectedTolerance() {
    Halvo_3_LMTG_106 command;
    VeltoDevice::Perform_LMTG_106(command);
    DefaultSelectedTolerance = IdsOf(command.IndexNo->values);
}

void HalvoDevice3::FillDefaultSelectedTolerance(Halvo_3_LMTS_106& command) const {
    command.SetParamArray0_M1To100(IndicesOf(DefaultSelectedTolerance));
}

void HalvoDevice3::SaveDefaultSelectedTolerance() {
    Halvo_3_LMTS_106 command;
    FillDefaultSelectedTolerance(command);
    Perform_LMTS_106(command);
}

// ------------------------------------------------------ one target's parts

void HalvoDevice3::LoadTargetParametricEx(int32_t n) {
    LoadTargetFactors<Halvo_3_STVG_101>(n, HalvoCache, [this](Halvo_3_STVG_101& c) { Perform_STVG_101(c); });
}

void HalvoDevice3::FillTargetParametricEx(int32_t n, Halvo_3_STVS_101& command) const {
    FillTargetFactors(command, n, CopyParametricMapFromCache(HalvoCache));
}

void HalvoDevice3::SaveTargetParametricEx(int32_t n) {
    Halvo_3_STVS_101 command;
    FillTargetParametricEx(n, command);
    Perform_STVS_101(command);
}

void HalvoDevice3::LoadTargetToleranceEx(int32_t n) {
    LoadTargetToleranceTable<Halvo_3_STVG_200>(n, HalvoCache, [this](Halvo_3_STVG_200& c) { Perform_STVG_200(c); });
}

void HalvoDevice3::FillTargetToleranceEx(int32_t n, Halvo_3_STVS_200& command) const {
    FillTargetToleranceTable(command, n, HalvoCache);
}

void HalvoDevice3::SaveTargetToleranceEx(int32_t n) {
    Halvo_3_STVS_200 command;
    FillTargetToleranceEx(n, command);
    Perform_STVS_200(command);
}

void HalvoDevice3::LoadTargetSelectedTolerance(int32_t n) {
    Halvo_3_STVG_106 command;
    SetInDeclaredRange(command, 0, n);
    Perform_STVG_106(command);
    TargetSelectedTolerance = IdsOf(command.IndexNo->values);
}

void HalvoDevice3::FillTargetSelectedTolerance(int32_t n, Halvo_3_STVS_106& command) const {
    std::vector<double> indices = IndicesOf(TargetSelectedTolerance);
    SetInDeclaredRange(command, 0, n);
    command.SetParamArray1_M1To100(indices);
}

void HalvoDevice3::SaveTargetSelectedTolerance(int32_t n) {
    Halvo_3_STVS_106 command;
    FillTargetSelectedTolerance(n, command);
    Perform_STVS_106(command);
}
