// The offline work of a family's senders, one overload per command class of
// a work function the family names (HalvoOffline, WexoOffline, ...): the
// context the work may touch, the definers of the plain table rows, and the
// simulator steps several families' commands share.  A family binds the
// definers to its work function and class prefix:
//     #define WEXO1_PLAIN_READ(CODE) OFFLINE_PLAIN_READ(WexoOffline, Wexo_1_##CODE)
#pragma once

#include <cstdint>

#include "Offline/OfflineCodec.h"
#include "Offline/OfflineMap.h"
#include "Offline/OfflineResponder.h"
#include "Offline/OfflineState.h"
#include "Offline/TestMeasurement.h"
#include "Sensor/InstrumentCommand.h"

// What the offline work of one command may touch: the device's map and its
// simulator.
struct OfflineContext {
    OfflineMap& map;
    TestMeasurement& sim;
};

#define OFFLINE_WORK_OF(WORK, CLASS) void WORK(OfflineContext& c, CLASS& cmd)

// Each reply field from its key.
#define OFFLINE_PLAIN_READ(WORK, CLASS) \
    OFFLINE_WORK_OF(WORK, CLASS) { RespondFromOfflineMap(c.map, cmd); }
// Each sent field to its key.
#define OFFLINE_PLAIN_WRITE(WORK, CLASS) \
    OFFLINE_WORK_OF(WORK, CLASS) { RecordToOfflineMap(c.map, cmd); }
// The keys followed by the record field.
#define OFFLINE_PLAIN_READ_AT(WORK, CLASS, FIELD) \
    OFFLINE_WORK_OF(WORK, CLASS) { RespondFromOfflineMapAt(c.map, cmd, *cmd.FIELD); }
// The keys followed by the record field, which is not stored as a value.
#define OFFLINE_PLAIN_WRITE_AT(WORK, CLASS, FIELD) \
    OFFLINE_WORK_OF(WORK, CLASS) { RecordToOfflineMapAt(c.map, cmd, *cmd.FIELD); }
// Nothing beyond the pending-error test of the send path.
#define OFFLINE_NOTHING(WORK, CLASS) \
    OFFLINE_WORK_OF(WORK, CLASS) {   \
        (void)c;                     \
        (void)cmd;                   \
    }

// ------------------------------------------------- shared simulator steps
// The calibration of a type: 0 zero, 1 white, 2 user and 3 gloss when the
// simulator has that capability; any other type does nothing.
void RunOfflineCalibration(OfflineContext& c, std::int64_t type);

// A measurement start or cancel: the sent fields recorded, then the
// simulator's counter step and after-measurement bookkeeping.
void StartOfflineMeasurement(OfflineContext& c, const InstrumentCommand& cmd);

// The poll that completes a simulated measurement: -9974 unless every
// calibration the current mode needs is done; then the environment
// judgement, and the simulator holds a result.  The status to report (0).
std::int32_t CompleteOfflineMeasurement(OfflineContext& c);

// A calibration date of the current area into the six date reply fields
// (8-bit, in order, each as its low 8 bits checked against the field's
// range; fields before a failing one keep their new values; a field whose
// date key the map lacks stays 0, unchecked), or the given failure when that
// calibration has not been done.
void ServeOfflineCalibrationDate(OfflineMap& map, InstrumentCommand& cmd,
                                 std::int32_t (*read)(OfflineMap&, OfflineDate&), std::int32_t notDone);
