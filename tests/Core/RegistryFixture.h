// A clean registry for one test: every slot free, offline mode as the test
// wants it, a fake product registered, its behaviour reset; all undone
// afterwards.
#pragma once

#include <gtest/gtest.h>

#include "Core/VeltoCollection.h"
#include "Instrument/CoreFakeDevice.h"
#include "Instrument/DeviceFactory.h"
#include "support/LogCapture.h"

namespace velto::test {

inline void DisconnectAll() {
    for (int i = 0; i < VeltoCollection::kSlotCount; ++i)
        if (VeltoCollection::Instance().GetDevice(i)) VeltoCollection::Instance().Disconnect(i);
}

class RegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        DisconnectAll();
        FakeBehaviour().Reset();
        VeltoCollection::Instance().SetOfflineMode(true);
    }
    void TearDown() override {
        DisconnectAll();
        VeltoCollection::Instance().SetOfflineMode(false);
        FakeBehaviour().Reset();
    }
    int Connect(const char* port, int* no) { return VeltoCollection::Instance().Connect(port, no); }
    VeltoCollection& Registry() { return VeltoCollection::Instance(); }

    LogCapture log_{LOG_INFO};
    DeviceClassRegistration rows_{
        {"Fakeprod", kAnyIdMapVer, MakeDevice<CoreFakeDevice>},
        {"Fakeprod", 12, MakeDevice<MeasuringQuietDevice>},
        {"Quietprod", kAnyIdMapVer, MakeDevice<MeasuringQuietDevice>},
    };
};

// A registry test online against a scripted instrument: Scripted is the
// fixture template that brings the instrument up over a base
// (ScriptedHalvoTest, ScriptedWexoTest).  The instruments are disconnected
// before the scripted one goes.
template <template <class> class Scripted>
class OnlineRegistryTest : public Scripted<RegistryTest> {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        this->Registry().SetOfflineMode(false);
    }
    void TearDown() override {
        RegistryTest::TearDown();
        this->limits_.reset();
        this->fake_.reset();
    }
};

}  // namespace velto::test
