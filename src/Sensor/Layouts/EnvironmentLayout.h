// Field groups of the environment values that the camera-model lines with
// environment monitoring report: the temperature (degrees Celsius) and the
// relative humidity (percent) the instrument measured, each a float within
// -256..256 (-200 or less: no value), alone or with the latest
// measurement's trigger flag or a stored record's number.
#pragma once

#include <cstdint>

#include "Sensor/InstrumentCommand.h"

#define VELTO_ENV_VALUE_FIELDS(DIR)                                                         \
    P<float> EnvTemperatureForUser = DIR<float>("EnvTemperatureForUser", Sim(-256, 256));   \
    P<float> EnvHumidityForUser = DIR<float>("EnvHumidityForUser", Sim(-256, 256));

// The values of the latest measurement: the trigger flag (0..1) selects
// the triggered or the interface measurement.
#define VELTO_LATEST_ENV_FIELDS                                                 \
    P<std::uint16_t> IsTrigger = Send<std::uint16_t>("IsTrigger", Sim(0, 1));  \
    VELTO_ENV_VALUE_FIELDS(Recv)

// The values stored with a calibration: the record number (the devices
// send 0) selects the record.
#define VELTO_ENV_RECORD_FIELDS                                          \
    P<std::uint16_t> RecordNum = Send<std::uint16_t>("RecordNum");       \
    VELTO_ENV_VALUE_FIELDS(Recv)
