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
    void ScriptLodrixConnect(std::uint16_t version) {
        this->ScriptConnect(version);
        this->fake_->OnCommand("INIG", 0, Fields().I32(12345678).Text("Lodrix", 32).I32(840).I32(1024).I32(1000));
    }
    // Connects the device; fails unless the registry made a `Device`.
    void ConnectLodrix() {
        ASSERT_NO_FATAL_FAILURE(this->ConnectHalvo());
        lodrix_ = std::dynamic_pointer_cast<Device>(this->dev_);
        ASSERT_NE(lodrix_, nullptr) << "version " << this->idMapVersion_ << " of the Lodrix makes the class expected";
    }

    std::shared_ptr<Device> lodrix_;
};

}  // namespace velto::test
