// The latest data of the Jekra line: one MSCG_100 carries both spectra (31
// values each, the first 31 places of the interface's 39), requested with
// the trigger flag of the device's own trigger state, which passes through
// its table as it is (-9952 outside 0, 1).  The data types are those of the
// Lodrix protocol-1 table (1 SCI, 2 SCE).  One body for JekraDevice and the
// classes built on it whose MSCG_100 has the same fields (the Brask class);
// a family differs in the names of its DEBUG lines and in how many of the
// output's places its data lines show.  The all-zero test reads the values
// received only: the places after them keep what the caller left there.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "Instrument/Operations/DataCache.h"
#include "Instrument/Operations/DeviceHelpers.h"
#include "Instrument/Measurement/LatestDataTypes.h"
#include "Instrument/UvAdjust/UvCodeTables.h"
#include "Logging/Logger.h"

// The DEBUG lines of a family's latest-data operations: the source-file
// field, the two function names, and how many places of the output the
// data lines show (39: the caller's places 32 to 39 as well; 31: only the
// spectrum's).
struct LatestDataNames {
    const char* unit;
    const char* readSpec;
    const char* readColor;
    std::size_t places;
};

namespace jekra_latest {

template <class Latest>
const std::vector<float>& SpectrumOf(const Latest& latest, const LodrixLatestRow& row) {
    return row.spectrum == LodrixSpectrum::Ref1 ? latest.Ref1->values : latest.Ref2->values;
}

// A cache entry: both flags set, the spectrum followed by zeros.
inline SpectralDataEntry Entry(const std::vector<float>& values) {
    SpectralDataEntry entry;
    entry.filled = entry.filled2 = true;
    FloatVectorToDoubleArray39(values, entry.values.data());
    return entry;
}

// MSCG_100 with IsTrigger from the device's trigger state, through `send`.
template <class Latest, class Device>
void Read(Device& device, void (Device::*send)(Latest&), Latest& latest) {
    std::int32_t trigger = 0;
    device.IsTriggerData(&trigger);
    std::int32_t code = 0;
    if (!TriggerCodeTable().FindCode(trigger, &code)) throw VeltoException(VELTO_ERROR_UNEXPECTED_VALUE);
    latest.IsTrigger->value = static_cast<std::uint16_t>(code);
    (device.*send)(latest);
}

// The spectrum of a data type (-9953 for another type, then -9992 for a null
// output) into out; -9991 when none of the values received holds data (out
// then holds the spectrum).
template <class Latest, class Device>
void ReadSpec(Device& device, void (Device::*send)(Latest&), const LatestDataNames& names, std::int32_t type,
              double* out) {
    const LodrixLatestRow& row = LodrixLatestRowOf(type, 1);
    ThrowInvalidArgumentIf(out == nullptr);
    Latest latest;
    Read(device, send, latest);
    LogPrint("SDK", LOG_DEBUG, names.unit, __LINE__, names.readSpec, "read type=%d.", type);
    const std::vector<float>& spectrum = SpectrumOf(latest, row);
    FloatVectorToDoubleArray39(spectrum, out);
    LogPrintDataD("SDK", LOG_DEBUG, names.unit, __LINE__, names.readSpec, row.title, out, names.places);
    ThrowNoDataIf(LodrixAllZero(out, std::min<std::size_t>(spectrum.size(), 39)));
}

// The colour values of a data type's spectrum; the condition is examined by
// CalcColor, after the instrument was read.
template <class Latest, class Device>
void ReadColor(Device& device, void (Device::*send)(Latest&), const LatestDataNames& names, std::int32_t type,
               const VeltoColorCond* condition, double* out) {
    const LodrixLatestRow& row = LodrixLatestRowOf(type, 1);
    ThrowInvalidArgumentIf(condition == nullptr || out == nullptr);
    Latest latest;
    Read(device, send, latest);
    LogPrint("SDK", LOG_DEBUG, names.unit, __LINE__, names.readColor, "read type=%d.", type);
    device.CalcColor(condition, SpectrumOf(latest, row), out);
    LogPrintDataD("SDK", LOG_DEBUG, names.unit, __LINE__, names.readColor, row.title, out, names.places);
}

// Both spectra as cache entries 1 and 2; a failed read leaves the cache empty.
template <class Latest, class Device>
void Load(Device& device, void (Device::*send)(Latest&)) {
    device.LatestDataCache.clear();
    Latest latest;
    Read(device, send, latest);
    device.LatestDataCache[1] = Entry(latest.Ref1->values);
    device.LatestDataCache[2] = Entry(latest.Ref2->values);
}

}  // namespace jekra_latest
