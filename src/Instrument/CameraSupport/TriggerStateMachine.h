// The triggered measurement of a device with a trigger button, one step
// per worker tick: idle until the instrument reports a request, then the
// steps before the start (motor and mask checks), the start itself, then one
// status poll per tick until the measurement has ended, when the request is
// cleared.  An error of any step is kept for the application (thrown once by
// its next trigger-data query), the request is cleared and the machine is
// idle again; nothing leaves the step.
//
// The state is read without a lock by the caller's thread (the guards that
// refuse instrument commands while a triggered measurement runs); both
// values are atomic.
#pragma once

#include <atomic>
#include <cstdint>

class TriggerSteps {
public:
    // The instrument's trigger mode; 0 switches the trigger off.
    virtual std::int32_t ReadTriggerMode() = 0;
    virtual bool IsTriggerRequested() = 0;
    // What must hold before a start (a moving motor, a mask that does not
    // match); throws to refuse it.
    virtual void BeforeStart() = 0;
    virtual void StartMeasurement() = 0;
    // The measurement status: 0 once it has ended.
    virtual std::int32_t PollStatus() = 0;
    // Clears the instrument's request; never throws.
    virtual void ResetTriggerRequest() = 0;

protected:
    ~TriggerSteps() = default;
};

// The trigger modes a set of the trigger classes passes on: 0 (off) and 1
// (on).  Another mode is refused with -9953, the instrument class's own
// answer, before the class sends its trigger-request reset or clears its
// state: a refused set sends nothing and leaves the poller as it was.
void CheckTriggerMode(std::int32_t mode);

class TriggerStateMachine {
public:
    static constexpr std::int32_t kIdle = 0;
    static constexpr std::int32_t kMeasuring = 1;

    // One step (see above).
    void Step(TriggerSteps& steps);

    bool Measuring() const { return state_.load() == kMeasuring; }
    std::int32_t State() const { return state_.load(); }
    // The stored error, cleared by the call; 0 when none is stored.
    std::int32_t TakeError() { return error_.exchange(0); }
    std::int32_t StoredError() const { return error_.load(); }
    // Idle, no stored error (at connect).
    void Reset() {
        state_.store(kIdle);
        error_.store(0);
    }

private:
    std::atomic<std::int32_t> state_{kIdle};
    std::atomic<std::int32_t> error_{0};
};
