/*
 * Fills, checks and copies out the capability records of a device. Every stored value goes through
 * one bounded append, so replacing, extending, ranges and data rows share the same end marker and
 * 100-value limit. A query then reads a record either as a copy for the caller or as a minimum and
 * maximum.
 */
#include "Instrument/Operations/CapabilityList.h"

#include <cstring>

#include "Errors/VeltoException.h"

// Indexed by CapabilityIndex, which counts from 0 while the row remarks count from 1: the fifth
// entry, 1, belongs to CAP_MEAS_ANGLE (4).
const std::int32_t kCapabilityKinds[kCapabilityCount] = {
    0, 0, 0, 0, 1, 0, 0, 0, 0, 2,  //  1-10
    2, 2, 0, 0, 0, 2, 1, 0, 0, 0,  // 11-20
    0, 0, 0, 0, 0, 2, 2, 0, 2, 0,  // 21-30
    0, 0, 0, 2, 0, 0, 0, 2, 0, 0,  // 31-40
    2, 0, 0, 0, 0, 0, 2, 0, 0, 0,  // 41-50
};

namespace {
void StoreValues(CapabilityList* record, std::initializer_list<std::int32_t> values) {
    for (std::int32_t v : values) {
        if (v == kCapEnd) break;
        // A full record drops the rest silently; a negative count also stops here, before it could
        // index in front of list.
        if (record->cap_size < 0 || static_cast<std::size_t>(record->cap_size) >= kCapabilityValues) break;
        record->list[record->cap_size++] = v;
    }
}
}  // namespace

void SetCapabilityList(CapabilityList* record, std::initializer_list<std::int32_t> values) {
    record->unsupported = 0;
    record->cap_size = 0;
    StoreValues(record, values);
}

void AppendCapabilityList(CapabilityList* record, std::initializer_list<std::int32_t> values) {
    StoreValues(record, values);
}

void ClearCapabilityList(CapabilityList* record) {
    record->cap_size = 0;
    std::memset(record->list, 0, sizeof record->list);
    record->unsupported = 0;
}

void MarkCapabilityUnsupported(CapabilityList* record) {
    ClearCapabilityList(record);
    // Must follow the clear, which resets the flag to 0.
    record->unsupported = 1;
}

void FillCapabilityRange(CapabilityList* record, std::int32_t lo, std::int32_t hi, std::int32_t step) {
    SetCapabilityList(record, {});
    // hi is stored only when a step lands on it: 0 to 5 by 2 gives 0, 2, 4.
    for (std::int32_t v = lo; step > 0 ? v <= hi : v >= hi; v += step) AppendCapabilityList(record, {v});
}

bool InCapabilityRange(const CapabilityList& record, std::int32_t value) {
    return record.unsupported == 0 && record.cap_size >= 2 && value >= record.list[0] && value <= record.list[1];
}

void ApplyCapabilityRows(CapabilityList* records, std::span<const CapabilityRow> rows) {
    for (const CapabilityRow& row : rows) {
        CapabilityList& record = records[row.index];
        if (row.values.empty()) {
            MarkCapabilityUnsupported(&record);
            continue;
        }
        SetCapabilityList(&record, {});
        // Appended one by one, so a kCapEnd within a row drops only itself and the values after it
        // are still stored.
        for (std::int32_t v : row.values) AppendCapabilityList(&record, {v});
    }
}

void CheckCapabilityQuery(const VeltoCapability* out) {
    if (out == nullptr) throw VeltoException(VELTO_ERROR_INVALID_ARGUMENT);
}

void CheckCapabilityQuery(std::int32_t inNum, const VeltoCapability* out) {
    if (out == nullptr || (inNum != 0 && inNum != 1)) throw VeltoException(VELTO_ERROR_INVALID_ARGUMENT);
}

void CopyCapability(const CapabilityList& record, VeltoCapability* out) {
    if (out == nullptr) throw VeltoException(VELTO_ERROR_INVALID_ARGUMENT);
    // Thrown before the first write, so a refused query leaves out as it was.
    if (record.unsupported != 0) ThrowNotSupported();
    out->cap_type = record.cap_type;
    out->cap_size = record.cap_size;
    std::memcpy(out->list, record.list, sizeof out->list);
}
