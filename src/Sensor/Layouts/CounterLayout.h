// Usage counters: 32-bit values kept within 0..2147483647, and the counter
// groups that several instrument lines share.
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"

#define VELTO_COUNTER(DIR, NAME) P<std::uint32_t> NAME = DIR<std::uint32_t>(#NAME, Sim(0, 2147483647));

// Measurements in all, triggered, with MAV and SAV, with SCI and SCE; the
// UV form adds SCIE and the three UV conditions (UV 100 %, UV cut,
// fluorescence-adjusted).
#define VELTO_MEAS_COUNTERS(DIR)                                                         \
    VELTO_COUNTER(DIR, MeasTimes) VELTO_COUNTER(DIR, MeasTimesForTrigger)              \
    VELTO_COUNTER(DIR, MeasTimesForMAV) VELTO_COUNTER(DIR, MeasTimesForSAV)            \
    VELTO_COUNTER(DIR, MeasTimesForSCI) VELTO_COUNTER(DIR, MeasTimesForSCE)
// The _SCIE form adds SCIE alone.
#define VELTO_MEAS_COUNTERS_SCIE(DIR) VELTO_MEAS_COUNTERS(DIR) VELTO_COUNTER(DIR, MeasTimesForSCIE)
#define VELTO_UV_MEAS_COUNTERS(DIR)                                                      \
    VELTO_MEAS_COUNTERS(DIR)                                                             \
    VELTO_COUNTER(DIR, MeasTimesForSCIE) VELTO_COUNTER(DIR, MeasTimesForRef_UV100)     \
    VELTO_COUNTER(DIR, MeasTimesForRef_UVCut) VELTO_COUNTER(DIR, MeasTimesForRef_Flu)

// Measurements in all, triggered, per area (LAV, LMAV, MAV, SAV), Tra, per
// specular component (SCI, SCE, both) and the references under UV100 and
// UV cut: the start of the measurement group of the Rilko and Ulvex lines,
// each of which adds its own UV conditions after it.
#define VELTO_AREA_MEAS_COUNTERS(DIR)                                                          \
    VELTO_COUNTER(DIR, MeasTimes) VELTO_COUNTER(DIR, MeasTimesForTrigger)                    \
    VELTO_COUNTER(DIR, MeasTimesForLAV) VELTO_COUNTER(DIR, MeasTimesForLMAV)                 \
    VELTO_COUNTER(DIR, MeasTimesForMAV) VELTO_COUNTER(DIR, MeasTimesForSAV)                  \
    VELTO_COUNTER(DIR, MeasTimesForTra) VELTO_COUNTER(DIR, MeasTimesForSCI)                  \
    VELTO_COUNTER(DIR, MeasTimesForSCE) VELTO_COUNTER(DIR, MeasTimesForSCIE)                 \
    VELTO_COUNTER(DIR, MeasTimesForRef_UV100) VELTO_COUNTER(DIR, MeasTimesForRef_UVCut)

// Measurements in all, triggered, with MAV, with SCI and SCE (lines that
// count no SAV measurements); the _SCIE form adds SCIE.
#define VELTO_MEAS_COUNTERS_WITHOUT_SAV(DIR)                                            \
    VELTO_COUNTER(DIR, MeasTimes) VELTO_COUNTER(DIR, MeasTimesForTrigger)             \
    VELTO_COUNTER(DIR, MeasTimesForMAV) VELTO_COUNTER(DIR, MeasTimesForSCI)           \
    VELTO_COUNTER(DIR, MeasTimesForSCE)
#define VELTO_MEAS_COUNTERS_WITHOUT_SAV_SCIE(DIR) \
    VELTO_MEAS_COUNTERS_WITHOUT_SAV(DIR) VELTO_COUNTER(DIR, MeasTimesForSCIE)

// Uses of the measurement-area mechanism, the finder and the light trap;
// the _FINDER form counts the finder and the light trap alone.
#define VELTO_ACCESSORY_COUNTERS(DIR) VELTO_COUNTER(DIR, TimesForArea) VELTO_FINDER_COUNTERS(DIR)
#define VELTO_FINDER_COUNTERS(DIR) VELTO_COUNTER(DIR, TimesForFinder) VELTO_COUNTER(DIR, TimesForLightTrap)
// Uses of the measurement-area and the gloss-area mechanism, the finder and
// the light trap.
#define VELTO_PART_USE_COUNTERS(DIR) \
    VELTO_COUNTER(DIR, TimesForArea) VELTO_COUNTER(DIR, TimesForGlossArea) VELTO_FINDER_COUNTERS(DIR)

// Lamp flashes for colour (all lamps, lamp 1, lamp 2) and for gloss.
#define VELTO_FLASH_COUNTERS(DIR)                                                        \
    VELTO_COUNTER(DIR, FlashTimesForColor) VELTO_COUNTER(DIR, FlashTimesForColor_Xe1)    \
    VELTO_COUNTER(DIR, FlashTimesForColor_Xe2) VELTO_COUNTER(DIR, FlashTimesForGloss)
// Lamp flashes for colour (all lamps, lamp 2) and for gloss: lines that
// keep no count of lamp 1.
#define VELTO_FLASH_COUNTERS_WITHOUT_XE1(DIR)                                           \
    VELTO_COUNTER(DIR, FlashTimesForColor) VELTO_COUNTER(DIR, FlashTimesForColor_Xe2)   \
    VELTO_COUNTER(DIR, FlashTimesForGloss)

// One function's counter: FuncNum (0..32767) is the instrument's index of
// the function, FuncID the identifier it reports for that index.  The read
// receives FuncID and FuncTimes, the write sends FuncTimes.
#define VELTO_FUNCTION_NUMBER_FIELD P<std::uint16_t> FuncNum = Send<std::uint16_t>("FuncNum", Sim(0, 32767));
#define VELTO_FUNCTION_COUNTER_READ_FIELDS \
    VELTO_FUNCTION_NUMBER_FIELD            \
    VELTO_COUNTER(Recv, FuncID)            \
    VELTO_COUNTER(Recv, FuncTimes)
#define VELTO_FUNCTION_COUNTER_WRITE_FIELDS \
    VELTO_FUNCTION_NUMBER_FIELD             \
    VELTO_COUNTER(Send, FuncTimes)

// Uses of the measurement-area mechanism, the finder, the light trap and
// the UV-filter drive.
#define VELTO_UV_FILTER_ACCESSORY_COUNTERS(DIR) \
    VELTO_ACCESSORY_COUNTERS(DIR) VELTO_COUNTER(DIR, TimesForUVFilterPosition)
// Lamp flashes for colour and of the Ne lamp.
#define VELTO_COLOR_NE_FLASH_COUNTERS(DIR) VELTO_COUNTER(DIR, FlashTimesForColor) VELTO_COUNTER(DIR, FlashTimesForNe)
// The read of one function's count on lines that report no FuncID.
#define VELTO_FUNCTION_TIMES_READ_FIELDS VELTO_FUNCTION_NUMBER_FIELD VELTO_COUNTER(Recv, FuncTimes)
