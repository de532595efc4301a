// Brask protocol-1 wavelength correction ("WLCG" reads, "WLCS" writes): the
// correction switch (0, 0..1), the diagnosis record number of the
// traceability (1, 0..1000) and one diagnosis record (2; DiagTableNo
// 1..1000 always sent): its date (the year counted from 2000), the
// wavelength shift (-10..10), the calibration temperature (-256..256), the
// correction flag (0..1) and a 16-byte uuid: the shared groups of
// Sensor/Layouts/WaveCalLayout.h.
//
// Setters: every field through SetCheckedScalar / SetCheckedArray with its
// declared range; the date through StoreDate (Instrument/Dates/DeviceDate.h)
// from field 1.
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/CommandDeclaration.h"
#include "Sensor/Layouts/WaveCalLayout.h"

VELTO_COMMAND(Brask_1_WLCG_0, "WLCG", 0, VELTO_WAVE_CAL_ENABLE_FIELD(Recv))
VELTO_COMMAND(Brask_1_WLCS_0, "WLCS", 0, VELTO_WAVE_CAL_ENABLE_FIELD(Send))
VELTO_COMMAND(Brask_1_WLCG_1, "WLCG", 1, VELTO_WAVE_CAL_TABLE_FIELD(Recv))
VELTO_COMMAND(Brask_1_WLCS_1, "WLCS", 1, VELTO_WAVE_CAL_TABLE_FIELD(Send))
VELTO_COMMAND(Brask_1_WLCG_2, "WLCG", 2, VELTO_WAVE_CAL_PROP_FIELDS(Recv, DiagTableNo, 1))
VELTO_COMMAND(Brask_1_WLCS_2, "WLCS", 2, VELTO_WAVE_CAL_PROP_FIELDS(Send, DiagTableNo, 1))
