// VeltoSDK_Connect of a Brask and a Tavik against the scripted instrument
// over loopback TCP (127.0.195.x): after the registry's connect it reads the
// camera image size; a failure of that read is the connect's result while
// the instrument stays connected under its number.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "Core/RegistryFixture.h"
#include "Instrument/Brask/BraskDevice.h"
#include "Instrument/Halvo/HalvoFixtures.h"

namespace {

using velto::test::Fields;

class BraskConnect : public velto::test::OnlineRegistryTest<velto::test::ScriptedHalvoTest> {
protected:
    void Start(int host, const char* product) {
        ASSERT_NO_FATAL_FAILURE(StartTcp(195, host));
        ScriptConnectAs(product, 1);
        fake_->OnCommand("LANG", 0, Fields().U8(0));  // wireless LAN off: read by the camera support's connect
        fake_->OnCommand("DEVG", 23, Fields().U16(0));  // wake on communication, read at disconnect
        // The camera command of the disconnect stays unanswered: its time-out
        // (the link's default, both attempts) passes on the driven clock.
        fake_->SetSilenceMovesTheClockMs(CCommunication::kDefaultTimeoutMs);
        std::strncpy(port_.port_name, fake_->PortName().c_str(), sizeof port_.port_name - 1);
    }
    std::shared_ptr<BraskDevice> Device(int no) { return std::dynamic_pointer_cast<BraskDevice>(Registry().GetDevice(no)); }

    VeltoPortInfo port_{};
};

TEST_F(BraskConnect, ReadsTheCameraImageSizeAfterTheRegistrysConnect) {
    for (const char* product : {"Brask", "Tavik"}) {
        SCOPED_TRACE(product);
        ASSERT_NO_FATAL_FAILURE(Start(product[0] == 'B' ? 1 : 2, product));
        fake_->OnCommand("CAIG", 11, Fields().U16(140).U16(141));
        int32_t no = -1;
        ASSERT_EQ(VeltoSDK_Connect(&port_, &no), VELTO_RET_OK);
        ASSERT_NE(Device(no), nullptr);
        EXPECT_EQ(Device(no)->CameraImageDataRow, 140u);
        EXPECT_EQ(Device(no)->CameraImageDataCol, 141u);
        EXPECT_EQ(Name(SentRequests(0).back()), "CAIG_11");
        EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
        limits_.reset();
        fake_.reset();
    }
}

TEST_F(BraskConnect, AFailingReadIsTheResultAndTheNumberStaysInUse) {
    ASSERT_NO_FATAL_FAILURE(Start(3, "Brask"));
    fake_->OnCommand("CAIG", 11, Error(2));  // "ER2 " with bit 1
    int32_t no = -1;
    EXPECT_EQ(VeltoSDK_Connect(&port_, &no), VELTO_RET_INSTRUMENT_ERROR_120);
    ASSERT_GE(no, 0);
    ASSERT_NE(Device(no), nullptr);
    EXPECT_EQ(Device(no)->CameraImageDataRow, 0u);
    EXPECT_EQ(Device(no)->CameraImageDataCol, 0u);
    VeltoInstrumentInfo info{};
    fake_->OnCommand("GEOG", 1, Fields().U16(400).U16(700).U16(10).U16(31));
    EXPECT_EQ(VeltoSDK_GetInstrumentInfo(no, &info), VELTO_RET_OK) << "the number serves the instrument";
    EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
}

}  // namespace
