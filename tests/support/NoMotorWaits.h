// The condition motor's waits of the camera models return at once while an
// object of this class lives (its sleeps are skipped, its reads still go
// out): a test's fixture holds one so that a motor the simulator reports
// moving costs no time.
#pragma once

#include <cstdint>

#include "Instrument/Rilko/MotorWait.h"

namespace velto::test {

class NoMotorWaits {
public:
    NoMotorWaits() { motor_wait::SetSleeper([](std::int32_t) {}); }
    ~NoMotorWaits() { motor_wait::SetSleeper(nullptr); }
    NoMotorWaits(const NoMotorWaits&) = delete;
    NoMotorWaits& operator=(const NoMotorWaits&) = delete;
};

}  // namespace velto::test
