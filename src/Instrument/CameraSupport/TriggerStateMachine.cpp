#include "Instrument/CameraSupport/TriggerStateMachine.h"

#include "Errors/VeltoException.h"

void CheckTriggerMode(std::int32_t mode) {
    if (mode != 0 && mode != 1) throw VeltoException(VELTO_ERROR_UNSUPPORTED_VALUE);
}

void TriggerStateMachine::Step(TriggerSteps& steps) {
    try {
        if (steps.ReadTriggerMode() == 0) {
            state_.store(kIdle);
            return;
        }
        switch (state_.load()) {
        case kIdle:
            if (!steps.IsTriggerRequested()) return;
            state_.store(kMeasuring);
            steps.BeforeStart();
            steps.StartMeasurement();
            return;
        case kMeasuring:
            if (steps.PollStatus() == 0) {
                steps.ResetTriggerRequest();
                state_.store(kIdle);
            }
            return;
        default:
            return;
        }
    } catch (const VeltoException& e) {
        // The error becomes visible last: whoever sees it finds the request
        // cleared and the machine idle.
        steps.ResetTriggerRequest();
        state_.store(kIdle);
        error_.store(e.GetCode());
    }
}
