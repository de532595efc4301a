// The Lodrix device fixtures: the scripted Halvo instrument answering the
// connect sequence with the Lodrix product name, and the device the connect
// makes for it.
#pragma once

#include <cstdint>
#include <memory>

#include "Instrument/Halvo/HalvoFixtures.h"

namespace velto::test {

// `Device` is the device class the connect must make for the protocol
// version the test scripts.
template <class Device, class Base = ::testing::Test>
class ScriptedLodrixTest : public ScriptedHalvoTest<Base> {
protected:
    // The Halvo connect script of ID-map version `version` with the Lodrix
    // product name.
    void ScriptLodrixConnect(std::uint16_t version) { this->ScriptConnectAs("Lodrix", version); }
    // On 127.0.<net>.<host>: the Lodrix connect script of `version`, and
    // measuring condition 4 (MCNG 4) answering `condition4`.
    void StartLodrix(int net, int host, std::uint16_t version, std::uint16_t condition4) {
        ASSERT_NO_FATAL_FAILURE(this->StartTcp(net, host));
        ScriptLodrixConnect(version);
        this->fake_->OnCommand("MCNG", 4, Fields().U16(condition4));
    }
    // Connects the device; fails unless the registry made a `Device`.
    void ConnectLodrix() { this->ConnectAs(lodrix_); }

    std::shared_ptr<Device> lodrix_;
};

}  // namespace velto::test
