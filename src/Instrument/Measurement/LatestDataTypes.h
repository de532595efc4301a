// The data types of the Lodrix latest data as one table, and the latest-data
// getters that the Lodrix device classes and the families built on them
// share (they answer from a device's latest-data cache without exchange).
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "Instrument/Operations/DataCache.h"
#include "Instrument/VeltoDevice.h"

// Which reply list a data type's spectrum is taken from.
enum class LodrixSpectrum : std::uint8_t { Ref1, Ref2 };

// One data type: its reply list and title in the DEBUG data lines; whether
// protocol 1 has it; under which UV code (0, 1, 2) the instrument provides
// it; the UV code it is requested with while the setting is code 2 (-1:
// refused before the exchange); the UV code its spectra are measured under
// in a load (-1: the current code, not under code 2).
struct LodrixLatestRow {
    std::int32_t dataType;
    LodrixSpectrum spectrum;
    const char* title;
    bool protocol1;
    std::array<bool, 3> availableUnder;
    std::int8_t requestUnderUv2;
    std::int8_t measuredUnder;
};

// Types 1 and 2 (both protocols), 10 to 15 (protocol 2).
std::span<const LodrixLatestRow> LodrixLatestRows();
// The row of a data type of a protocol (1 or 2); -9953 for a type without one.
const LodrixLatestRow& LodrixLatestRowOf(std::int32_t dataType, int protocol);

// True when none of the first `count` values reaches the double epsilon.
bool LodrixAllZero(const double* values, std::size_t count = 39);

// The cached spectrum of a data type of a protocol: -9953 for a type
// without a row, -9992 for a null pointer, -9991 for a type without an
// entry or an entry of zeros (the output then holds them).
void GetLodrixLatestDataSpec(const SpectralDataMap& cache, int protocol, std::int32_t type, double* out);
// The colour values of the cached spectrum through the device's CalcColor.
void GetLodrixLatestDataColor(VeltoDevice& device, const SpectralDataMap& cache, int protocol, std::int32_t type,
                              const VeltoColorCond* condition, double* out);
