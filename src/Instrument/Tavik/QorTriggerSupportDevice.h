// The trigger poller of a device class with a trigger button but no finder
// camera: T with a worker thread that, while the trigger mode is 1, serves
// the instrument's trigger requests (start, poll to the end, clear the
// request) through the shared TriggerStateMachine, and guards that keep the
// application's measurement and condition calls away from a triggered
// measurement.  QorTriggerSupportDevice<TavikDevice> is the class the
// registry makes for the Tavik product.
//
// Threads: the caller's and the worker's (OnInterval, run under the
// device's call lock like every call).  The class mutex
// serialises the start of a measurement (worker or caller) with the
// disconnect, serving its waiters in the order they came; the trigger state
// and the stored codes are atomic, since both threads read and write them.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>

#include "Base/FifoMutex.h"
#include "Instrument/CameraSupport/TriggerStateMachine.h"
#include "Instrument/Connection/IntervalThread.h"
#include "Instrument/Tavik/TavikDevice.h"

template <class T>
class QorTriggerSupportDevice : public T, public IntervalThread {
public:
    static constexpr std::int32_t kIntervalMs = 100;

    QorTriggerSupportDevice(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link);
    ~QorTriggerSupportDevice() override;

    // Stops and joins the worker first, then takes the mutex: a worker
    // waiting for the mutex could otherwise never be joined.
    void Disconnect() override;
    void PerformZeroCalibration() override;
    void PerformWhiteCalibration() override;
    void PerformUserCalibration() override;
    // A refusal (motor moving, triggered measurement running) is stored for
    // the next poll, not thrown.
    void PerformMeasurement() override;
    void PollingMeasurement(int32_t* outStatus) override;
    // 1 starts the worker (one at most), 0 stops it; another mode is
    // refused (-9953) before anything is sent.
    void SetTriggerMode(int32_t inTrigger) override;
    void IsTriggerData(int32_t* outData) override;
    void SetMeasurementMode(int32_t inMode) override;
    void SetSpecularComponent(int32_t inSpecularComponent) override;
    // -9946 while the motor moves, -9947 during a triggered measurement.
    void CheckNotBusy();

    // For the tests.
    const TriggerStateMachine& Trigger() const { return trigger_; }
    bool WorkerRunning() const { return workerRunning_.load(); }

protected:
    // One polling step; the worker never ends by itself.
    bool OnInterval() override;
    // Each step under the device's call lock.
    bool RunInterval() override;
    void StopWorkers() override {
        StopInterval();
        workerRunning_.store(false);
    }

private:
    // The model's side of the trigger steps.
    class Steps final : public TriggerSteps {
    public:
        explicit Steps(QorTriggerSupportDevice& device) : d_(device) {}
        std::int32_t ReadTriggerMode() override;
        bool IsTriggerRequested() override { return d_.IsTriggerRequested(); }
        void BeforeStart() override;
        void StartMeasurement() override;
        std::int32_t PollStatus() override;
        void ResetTriggerRequest() override { d_.ResetTriggerRequest(); }

    private:
        QorTriggerSupportDevice& d_;
    };

    FifoMutex mutex_;
    TriggerStateMachine trigger_;
    std::atomic<std::int32_t> measurementError_{0};
    std::atomic<bool> workerRunning_{false};
    Steps steps_{*this};
};

extern template class QorTriggerSupportDevice<TavikDevice>;
