// The colour lamp-intensity ratio of the device classes that check their
// lamps against stored reference counts (Halvo, Wexo): per lamp, the mean of
// its readings at each compared channel relative to the lamp's reference
// count, the smallest over the channels.
#pragma once

#include <cstdint>
#include <vector>

// references: one count list per lamp; readings: per lamp its reading
// lists; channels: 1-based channel numbers (0 skipped); ratios: one element
// per lamp, written only when every check passes; factor scales the mean.
// A NOTICE line per lamp and channel, logged under `function`:
// "[CalcLampIntensityForColor] xe:%d ch:%d zero count:%d ref count:%d, %d, %d".
// No channel, mismatched lamp counts, a lamp without readings or a list too
// short for a channel: VELTO_ERROR_NO_DATA (-9991); a reference count of 0
// (tested for every lamp and channel before anything is computed or
// logged) or a reading of 0: VELTO_ERROR_LAMP_INTENSITY (-9967).
void CalcLampIntensityRatios(const std::vector<std::vector<std::uint32_t>>& references,
                             const std::vector<std::vector<std::vector<std::uint32_t>>>& readings,
                             const std::vector<std::uint16_t>& channels, std::vector<double>& ratios, double factor,
                             const char* function);
