/*
 * Adds a background trigger worker to a device class T. SetTriggerMode(1) starts the interval;
 * each tick goes from RunInterval to OnInterval, which advances trigger_, and trigger_ reaches the
 * device through Steps. While trigger_ is measuring or the motor is busy, the guarded operations
 * throw, but PerformMeasurement stores the error for the next PollingMeasurement. mutex_ is shared
 * by both ways of starting a measurement and by Disconnect.
 */
#include "Instrument/Tavik/QorTriggerSupportDevice.h"

#include <utility>

#include "Errors/VeltoException.h"

template <class T>
QorTriggerSupportDevice<T>::QorTriggerSupportDevice(int instrumentNo, ConnectInfo info,
                                                    std::shared_ptr<CCommunication> link)
    : T(instrumentNo, std::move(info), std::move(link)) {}

template <class T>
QorTriggerSupportDevice<T>::~QorTriggerSupportDevice() {
    // No step may run on a half-destroyed object.
    StopInterval();
}

template <class T>
void QorTriggerSupportDevice<T>::Disconnect() {
    StopInterval();
    workerRunning_.store(false);
    // Taken only after StopInterval: the worker locks mutex_ in StartMeasurement, so a stop that
    // waited for the worker with the lock held could deadlock.
    const std::lock_guard<FifoMutex> lock(mutex_);
    JekraDevice4::Disconnect();
}

template <class T>
void QorTriggerSupportDevice<T>::CheckNotBusy() {
    if (this->IsMotorBusy()) throw VeltoException(VELTO_ERROR_MECHANISM_BUSY);
    if (trigger_.Measuring()) ThrowBusy();
}

// -------------------------------------------------------- guarded operations
#define VELTO_TRIGGER_GUARDED(Name, Params, Args, Model) \
    template <class T>                                   \
    void QorTriggerSupportDevice<T>::Name Params {       \
        CheckNotBusy();                                  \
        Model::Name Args;                                \
    }
// Model is named explicitly, so the call goes straight to that class and not back into this
// method.
VELTO_TRIGGER_GUARDED(PerformZeroCalibration, (), (), LodrixDevice)
VELTO_TRIGGER_GUARDED(PerformWhiteCalibration, (), (), LodrixDevice)
VELTO_TRIGGER_GUARDED(PerformUserCalibration, (), (), LodrixDevice)
VELTO_TRIGGER_GUARDED(SetMeasurementMode, (int32_t inMode), (inMode), LodrixDevice)
VELTO_TRIGGER_GUARDED(SetSpecularComponent, (int32_t inSpecularComponent), (inSpecularComponent), NerroDevice)
#undef VELTO_TRIGGER_GUARDED

// --------------------------------------------------------------- measurement
template <class T>
void QorTriggerSupportDevice<T>::PerformMeasurement() {
    measurementError_.store(0);
    if (this->IsMotorBusy()) {
        measurementError_.store(VELTO_ERROR_MECHANISM_BUSY);
        return;
    }
    if (trigger_.Measuring()) {
        measurementError_.store(VELTO_ERROR_BUSY);
        return;
    }
    const std::lock_guard<FifoMutex> lock(mutex_);
    HalvoDevice::PerformMeasurement();
}

template <class T>
void QorTriggerSupportDevice<T>::PollingMeasurement(int32_t* outStatus) {
    // The exchange reads and clears in one step, so a refused start is thrown once and the next
    // poll reaches the instrument.
    if (const std::int32_t stored = measurementError_.exchange(0); stored != 0) throw VeltoException(stored);
    HalvoDevice::PollingMeasurement(outStatus);
}

template <class T>
void QorTriggerSupportDevice<T>::IsTriggerData(int32_t* outData) {
    if (const std::int32_t stored = trigger_.TakeError(); stored != 0) throw VeltoException(stored);
    HalvoDevice::IsTriggerData(outData);
}

// ------------------------------------------------------------------- trigger
template <class T>
void QorTriggerSupportDevice<T>::SetTriggerMode(int32_t inTrigger) {
    // Both checks come before the resets, so a refused call leaves the trigger state and any
    // stored error as they were.
    if (trigger_.Measuring()) ThrowBusy();
    CheckTriggerMode(inTrigger);
    this->ResetTriggerRequest();
    trigger_.Reset();
    measurementError_.store(0);
    HalvoDevice::SetTriggerMode(inTrigger);
    // Reached only when the call above did not throw; after a failure there the worker is neither
    // started nor stopped.
    if (inTrigger == 1) {
        StartInterval(kIntervalMs);
        workerRunning_.store(true);
    } else {
        StopInterval();
        workerRunning_.store(false);
    }
}

template <class T>
bool QorTriggerSupportDevice<T>::RunInterval() {
    // The lock stays in scope until OnInterval has returned, so the whole step runs under it.
    const VeltoDevice::CallLock call = this->EnterWorkerTick([this] { return this->StopRequested(); });
    // Asked to stop, or the device closes: the worker ends.
    if (!call.owns_lock()) return false;
    return OnInterval();
}

template <class T>
bool QorTriggerSupportDevice<T>::OnInterval() {
    trigger_.Step(steps_);
    return true;
}

template <class T>
std::int32_t QorTriggerSupportDevice<T>::Steps::ReadTriggerMode() {
    int32_t mode = 0;
    d_.HalvoDevice::GetTriggerMode(&mode);
    return mode;
}

template <class T>
void QorTriggerSupportDevice<T>::Steps::BeforeStart() {
    if (d_.IsMotorBusy()) throw VeltoException(VELTO_ERROR_MECHANISM_BUSY);
}

template <class T>
void QorTriggerSupportDevice<T>::Steps::StartMeasurement() {
    const std::lock_guard<FifoMutex> lock(d_.mutex_);
    d_.HalvoDevice::PerformMeasurement();
}

template <class T>
std::int32_t QorTriggerSupportDevice<T>::Steps::PollStatus() {
    int32_t status = 0;
    // This class's own PollingMeasurement would take measurementError_, which is meant for the
    // application's poll.
    d_.HalvoDevice::PollingMeasurement(&status);
    return status;
}

// The template's bodies live in this source file, so a further T needs its own line here to link.
template class QorTriggerSupportDevice<TavikDevice>;
