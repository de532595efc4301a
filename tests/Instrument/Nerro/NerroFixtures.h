// The Nerro device fixtures: the Halvo fixtures with the Nerro class and a
// scripted instrument that answers the connect sequence as a Nerro of
// protocol version 1 (its other answers as the Halvo script gives them).
#pragma once

#include <cstdint>
#include <memory>

#include "Instrument/Halvo/HalvoFixtures.h"
#include "Instrument/Nerro/NerroDevice.h"

namespace velto::test {

using OfflineNerroTest = OfflineDeviceTest<NerroDevice>;

// `Device` is the device class the connect must make: NerroDevice, or the
// class of the protocol version the test scripts.
template <class Base = ::testing::Test, class Device = NerroDevice>
class ScriptedNerroTest : public ScriptedHalvoTest<Base> {
protected:
    // The Halvo connect script of ID-map version `version` with the Nerro
    // product name.
    void ScriptNerroConnect(std::uint16_t version = 1) {
        this->ScriptConnect(version);
        this->fake_->OnCommand("INIG", 0, Fields().I32(12345678).Text("Nerro", 32).I32(840).I32(1024).I32(1000));
    }
    // On 127.0.<net>.<host>: the Nerro connect script of `version`, the
    // communication setting (COMG 3) and measuring condition 4 answering 0.
    void StartNerro(int net, int host, std::uint16_t version) {
        ASSERT_NO_FATAL_FAILURE(this->StartTcp(net, host));
        ScriptNerroConnect(version);
        this->fake_->OnCommand("COMG", 3, Fields().U16(0));
        this->fake_->OnCommand("MCNG", 4, Fields().U16(0));
    }
    // Connects the device; fails unless the registry made a `Device`.
    void ConnectNerro() {
        ASSERT_NO_FATAL_FAILURE(this->ConnectHalvo());
        nerro_ = std::dynamic_pointer_cast<Device>(this->dev_);
        ASSERT_NE(nerro_, nullptr) << "version " << this->idMapVersion_ << " of the Nerro makes the class expected";
    }

    std::shared_ptr<Device> nerro_;
};

}  // namespace velto::test
