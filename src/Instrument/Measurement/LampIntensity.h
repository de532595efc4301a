// The lamp-intensity ratios of the device classes that check their lamps
// against stored reference counts: the colour ratio (Halvo, Wexo and the
// camera models: per lamp, the mean of its readings at each compared
// channel relative to the lamp's reference count, the smallest over the
// channels), and the camera models' ratio of one check flash
// (CheckLampIntensity: Rilko and the classes derived from it).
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

// The camera models' lamp check: refuses (VELTO_ERROR_UNEXPECTED_VALUE) a
// reference count list without a compared channel (1-based, 0 skipped) or
// with a 0 at one, before the check changes anything.
void CheckLampCheckReference(const std::vector<std::uint32_t>& reference, const std::vector<std::uint16_t>& channels);
// The smallest ratio of a check flash's count to the reference count over
// the channels (1-based, 0 skipped; the reference checked first, as above),
// times 1000 and rounded down; a flash list too short for a channel:
// VELTO_ERROR_NO_DATA (-9991).
int LampCheckRatio(const std::vector<std::uint32_t>& flash, const std::vector<std::uint32_t>& reference,
                   const std::vector<std::uint16_t>& channels);
