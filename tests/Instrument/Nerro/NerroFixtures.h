// The Nerro device fixtures: the Halvo fixtures with the Nerro class and a
// scripted instrument that answers the connect sequence as a Nerro of
// protocol version 1 (its other answers as the Halvo script gives them).
#pragma once

#include <memory>

#include "Instrument/Halvo/HalvoFixtures.h"
#include "Instrument/Nerro/NerroDevice.h"

namespace velto::test {

using OfflineNerroTest = OfflineDeviceTest<NerroDevice>;

template <class Base = ::testing::Test>
class ScriptedNerroTest : public ScriptedHalvoTest<Base> {
protected:
    // The Halvo connect script with the Nerro product name.
    void ScriptNerroConnect() {
        this->ScriptConnect(1);
        this->fake_->OnCommand("INIG", 0, Fields().I32(12345678).Text("Nerro", 32).I32(840).I32(1024).I32(1000));
    }
    // Connects the device; fails unless the registry made a NerroDevice.
    void ConnectNerro() {
        this->ConnectHalvo();
        nerro_ = std::dynamic_pointer_cast<NerroDevice>(this->dev_);
        ASSERT_NE(nerro_, nullptr);
    }

    std::shared_ptr<NerroDevice> nerro_;
};

}  // namespace velto::test
