// A device class for tests of the device core: registered under a product
// name of the test's choosing, with behaviour the test sets before it
// connects (the registry makes the device itself).
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <chrono>
#include <thread>

#include "Instrument/DeviceFactory.h"
#include "Instrument/VeltoDevice.h"

namespace velto::test {

struct FakeDeviceBehaviour {
    std::atomic<int> connectCode{0};        // thrown by the device's own Connect (VeltoException)
    std::atomic<int> connectWarning{0};     // thrown as VeltoWarningException instead
    std::atomic<int> postConnectCode{0};    // thrown by PostConnect
    std::atomic<int> disconnectCode{0};     // thrown by Disconnect
    std::atomic<int> buildMapCode{0};       // thrown by BuildOfflineMap
    std::atomic<int> connects{0};
    std::atomic<int> disconnects{0};
    std::atomic<int> shutdownZeroCalls{0};
    std::atomic<int> destroyed{0};
    std::atomic<int> uvCalls{0};
    // GetUv's behaviour; default writes 7.
    std::mutex mutex;
    std::function<void(VeltoDevice&, int32_t*)> getUv;

    void Reset() {
        connectCode = connectWarning = postConnectCode = disconnectCode = buildMapCode = 0;
        connects = disconnects = shutdownZeroCalls = destroyed = uvCalls = 0;
        std::lock_guard<std::mutex> lock(mutex);
        getUv = nullptr;
    }
};

inline FakeDeviceBehaviour& FakeBehaviour() {
    static FakeDeviceBehaviour b;
    return b;
}

class CoreFakeDevice : public VeltoDevice {
public:
    CoreFakeDevice(int no, ConnectInfo info, std::shared_ptr<CCommunication> link)
        : VeltoDevice(no, info, std::move(link)) {
        SetCapabilityList(&Capabilities[CAP_MEAS_AREA], 0, 1, 2, kCapEnd);
        SetCapabilityList(&Capabilities[CAP_ILLUMINANT_0], 1, 2, kCapEnd);
        Capabilities[CAP_TILT_DETECTION].unsupported = 1;
    }
    ~CoreFakeDevice() override { ++FakeBehaviour().destroyed; }

    void Connect() override {
        ++FakeBehaviour().connects;
        Info.WaveLengthStart = 400;
        Info.WaveLengthEnd = 700;
        Info.WaveLengthPitch = 10;
        Info.DataCount = 31;
        if (int c = FakeBehaviour().connectCode) throw VeltoException(c);
        if (int w = FakeBehaviour().connectWarning) throw VeltoWarningException(w);
    }
    void Disconnect() override {
        ++FakeBehaviour().disconnects;
        if (int c = FakeBehaviour().disconnectCode) throw VeltoException(c);
    }
    void PostConnect() override {
        if (int c = FakeBehaviour().postConnectCode) throw VeltoException(c);
    }
    void BuildOfflineMap() override {
        if (int c = FakeBehaviour().buildMapCode) throw VeltoException(c);
        SetOfflineValue(OfflineMap, "INI_0_ProductName", Info.ProductNameView());
    }
    void SetShutdownEnable(int inEnable) override {
        if (inEnable == 0) ++FakeBehaviour().shutdownZeroCalls;
        ShutdownEnable = inEnable;
    }
    void GetUv(int32_t* outUv) override {
        ++FakeBehaviour().uvCalls;
        std::function<void(VeltoDevice&, int32_t*)> f;
        {
            std::lock_guard<std::mutex> lock(FakeBehaviour().mutex);
            f = FakeBehaviour().getUv;
        }
        if (f) {
            f(*this, outUv);
            return;
        }
        ThrowInvalidArgumentIf(outUv == nullptr);
        *outUv = 7;
    }
};

// A device whose warning test ignores warnings while measuring (as some
// families do).
class MeasuringQuietDevice : public CoreFakeDevice {
public:
    using CoreFakeDevice::CoreFakeDevice;
    bool HasWarning(bool measuring) override { return !measuring && VeltoDevice::HasWarning(measuring); }
};

}  // namespace velto::test
