// Ulvex protocol 1: the latest spectra ("MSCG" 100), the usage counters
// ("MTRG" reads, "MTRS" writes: the first power-on flag 1 and date 2,
// measurements 4, part uses 5, lamp flashes 6, one function 7 (FuncNum
// 0..32767), the metrics record of a calibration kind 11 and one metrics
// record 12; every counter 32 bits within 0..2147483647), the wavelength
// correction ("WLCS" 0 the switch, "WLCG"/"WLCS" 2 one diagnosis record)
// and the lower-case commands of the lamp check ("cget" 9 the reference
// counts of an area code, "cmes" 0 the counts of one flash; 38 counts).
//
// Setters: every field through SetCheckedScalar / SetCheckedArray with its
// declared range; the dates through StoreDate (Instrument/Dates/DeviceDate.h).
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/CalibrationLayout.h"
#include "Sensor/Layouts/CalibrationMetricsLayout.h"
#include "Sensor/Layouts/CommandDeclaration.h"
#include "Sensor/Layouts/CounterLayout.h"
#include "Sensor/Layouts/DateLayout.h"
#include "Sensor/Layouts/LatestDataLayout.h"
#include "Sensor/Layouts/WaveCalLayout.h"

// The shared area measurement counters, then the references under
// UVAdjust.
#define ULVEX1_MEAS_COUNTERS(DIR) VELTO_AREA_MEAS_COUNTERS(DIR) VELTO_COUNTER(DIR, MeasTimesForRef_UVAdjust)

VELTO_COMMAND(Ulvex_1_MSCG_100, "MSCG", 100, VELTO_TWO_SPECTRA_LATEST_DATA_FIELDS)

// ---- counters.
VELTO_COMMAND(Ulvex_1_MTRG_1, "MTRG", 1, P<std::uint16_t> PowerOnFlag = Recv<std::uint16_t>("PowerOnFlag");)
VELTO_COMMAND(Ulvex_1_MTRS_1, "MTRS", 1, P<std::uint16_t> PowerOnFlag = Send<std::uint16_t>("PowerOnFlag");)
VELTO_COMMAND(Ulvex_1_MTRS_2, "MTRS", 2, VELTO_DATE_FIELDS_YEAR_TO(Send, 100))
VELTO_COMMAND(Ulvex_1_MTRG_4, "MTRG", 4, ULVEX1_MEAS_COUNTERS(Recv))
VELTO_COMMAND(Ulvex_1_MTRS_4, "MTRS", 4, ULVEX1_MEAS_COUNTERS(Send))
VELTO_COMMAND(Ulvex_1_MTRG_5, "MTRG", 5, VELTO_UV_FILTER_ACCESSORY_COUNTERS(Recv))
VELTO_COMMAND(Ulvex_1_MTRS_5, "MTRS", 5, VELTO_UV_FILTER_ACCESSORY_COUNTERS(Send))
VELTO_COMMAND(Ulvex_1_MTRG_6, "MTRG", 6, VELTO_COLOR_NE_FLASH_COUNTERS(Recv))
VELTO_COMMAND(Ulvex_1_MTRS_6, "MTRS", 6, VELTO_COLOR_NE_FLASH_COUNTERS(Send))
VELTO_COMMAND(Ulvex_1_MTRG_7, "MTRG", 7, VELTO_FUNCTION_TIMES_READ_FIELDS)
VELTO_COMMAND(Ulvex_1_MTRS_7, "MTRS", 7, VELTO_FUNCTION_COUNTER_WRITE_FIELDS)
VELTO_COMMAND(Ulvex_1_MTRG_11, "MTRG", 11, VELTO_CAL_METRICS_TABLE_FIELDS(Recv))
VELTO_COMMAND(Ulvex_1_MTRS_11, "MTRS", 11, VELTO_CAL_METRICS_TABLE_FIELDS(Send))
VELTO_COMMAND(Ulvex_1_MTRG_12, "MTRG", 12, VELTO_CAL_METRICS_RECORD_FIELDS(Recv))
VELTO_COMMAND(Ulvex_1_MTRS_12, "MTRS", 12, VELTO_CAL_METRICS_RECORD_FIELDS(Send))

// ---- wavelength correction.
VELTO_COMMAND(Ulvex_1_WLCS_0, "WLCS", 0, P<std::uint16_t> WaveCalEnable = Send<std::uint16_t>("WaveCalEnable");)
VELTO_COMMAND(Ulvex_1_WLCG_2, "WLCG", 2, VELTO_WAVE_DIAG_RECORD_FIELDS(Recv))
VELTO_COMMAND(Ulvex_1_WLCS_2, "WLCS", 2, VELTO_WAVE_DIAG_RECORD_FIELDS(Send))

// ---- lamp check.
VELTO_COMMAND(Ulvex_1_cget_9, "cget", 9, VELTO_AREA_REFERENCE_COUNT_FIELDS(38))
VELTO_COMMAND(Ulvex_1_cmes_0, "cmes", 0, VELTO_FLASH_COUNT_FIELDS(38))
