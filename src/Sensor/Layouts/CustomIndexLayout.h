// The custom colour-index item codes: fourteen signed 16-bit codes, each
// bounded LO..HI (the instruments differ in the range of codes they know).
// A job's result step carries the first seven.
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"

#define VELTO_CUSTOM_CODE(DIR, NAME, LO, HI) P<std::int16_t> NAME = DIR<std::int16_t>(#NAME, Sim(LO, HI));

#define VELTO_CUSTOM_CODES_1_TO_7(DIR, LO, HI)                                                    \
    VELTO_CUSTOM_CODE(DIR, Custom1, LO, HI) VELTO_CUSTOM_CODE(DIR, Custom2, LO, HI)               \
    VELTO_CUSTOM_CODE(DIR, Custom3, LO, HI) VELTO_CUSTOM_CODE(DIR, Custom4, LO, HI)               \
    VELTO_CUSTOM_CODE(DIR, Custom5, LO, HI) VELTO_CUSTOM_CODE(DIR, Custom6, LO, HI)               \
    VELTO_CUSTOM_CODE(DIR, Custom7, LO, HI)

#define VELTO_CUSTOM_INDEX_FIELDS(DIR, LO, HI)                                                    \
    VELTO_CUSTOM_CODES_1_TO_7(DIR, LO, HI)                                                        \
    VELTO_CUSTOM_CODE(DIR, Custom8, LO, HI) VELTO_CUSTOM_CODE(DIR, Custom9, LO, HI)               \
    VELTO_CUSTOM_CODE(DIR, Custom10, LO, HI) VELTO_CUSTOM_CODE(DIR, Custom11, LO, HI)             \
    VELTO_CUSTOM_CODE(DIR, Custom12, LO, HI) VELTO_CUSTOM_CODE(DIR, Custom13, LO, HI)             \
    VELTO_CUSTOM_CODE(DIR, Custom14, LO, HI)
