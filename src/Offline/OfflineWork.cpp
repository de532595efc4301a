// The simulator steps several families' offline work shares.
#include <cstddef>

#include "Errors/VeltoException.h"
#include "Offline/OfflineWorkRows.h"

void RunOfflineCalibration(OfflineContext& c, std::int64_t type) {
    switch (type) {
    case 0: c.sim.PerformZeroCalibration(c.map); break;
    case 1: c.sim.PerformWhiteCalibration(c.map); break;
    case 2: if (c.sim.HasUserCalibration) c.sim.PerformUserCalibration(c.map); break;
    case 3: if (c.sim.HasGloss) c.sim.PerformGlossCalibration(c.map); break;
    default: break;
    }
}

void StartOfflineMeasurement(OfflineContext& c, const InstrumentCommand& cmd) {
    RecordToOfflineMap(c.map, cmd);
    c.sim.StartMeasurement(c.map);
}

std::int32_t CompleteOfflineMeasurement(OfflineContext& c) {
    if (c.sim.GetCalibrationStatus(c.map) != OFFLINE_CAL_DONE) throw VeltoException(VELTO_ERROR_NO_WHITE_CALIBRATION);
    c.sim.JudgeEnvironment(c.map);
    c.sim.MeasurementReady = true;
    return 0;
}

void ServeOfflineCalibrationDate(OfflineMap& map, InstrumentCommand& cmd,
                                 std::int32_t (*read)(OfflineMap&, OfflineDate&), std::int32_t notDone) {
    // A value the map holds is a byte (0 to 255); one it lacks stays at
    // kAbsent and leaves its reply field at 0, as an instrument without
    // that date replies, which the device answers as no calibration stored.
    constexpr std::int32_t kAbsent = -1;
    OfflineDate date{kAbsent, kAbsent, kAbsent, kAbsent, kAbsent, kAbsent};
    if (read(map, date) != 0) throw VeltoException(notDone);
    const std::int32_t values[6] = {date.year, date.month, date.day, date.hour, date.minute, date.second};
    const auto& fields = cmd.GetIdBlock()->RecvParams();
    for (std::size_t i = 0; i < 6; ++i) {
        if (values[i] == kAbsent) continue;
        auto& field = dynamic_cast<Param_t<std::uint8_t>&>(*fields.at(i));
        const auto v = static_cast<std::uint8_t>(values[i] & 0xFF);
        const SimRange& r = field.Range();
        if (r.set && (v < r.min || v > r.max)) throw VeltoSensorCommandArgumentException();
        field.value = v;
    }
}
