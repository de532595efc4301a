#include "Instrument/CameraSupport/TriggerStateMachine.h"

#include "Errors/VeltoException.h"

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
        error_.store(e.GetCode());
        steps.ResetTriggerRequest();
        state_.store(kIdle);
    }
}
