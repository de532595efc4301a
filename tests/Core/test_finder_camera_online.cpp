// The finder camera of a Rilko online, end to end through the exported
// functions, on the system's own camera backend (Media Foundation on
// Windows, V4L2 on Linux) with no camera attached: the scripted instrument
// over loopback TCP (127.0.117.x) names a hub, the lookup finds nothing, the
// finder refuses with the camera code and leaves no camera behind, and the
// instrument goes on answering and disconnects.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Core/RegistryFixture.h"
#include "Instrument/CameraSupport/CameraSupportScripts.h"
#include "Instrument/Halvo/HalvoFixtures.h"

namespace {

using velto::test::Fields;
using RilkoCamera = QorCameraSupportDevice<RilkoDevice>;

class FinderCameraOnline : public velto::test::OnlineRegistryTest<velto::test::ScriptedHalvoTest> {
protected:
    void Start(int host) {
        ASSERT_NO_FATAL_FAILURE(StartTcp(117, host));
        ScriptConnectAs("Rilko", 1);
        velto::test::ScriptIdleCameraSupport(*fake_);
        velto::test::ScriptFinderFacts(*fake_, "HUB1", "1a2b3c4d");
        fake_->OnCommand("MCNG", 2, Fields().U16(0));
        // The registry's connect-time checks find nothing to do: the
        // power-on flag set, no annual calibration, measurement mode 0 with
        // no date of its calibration.
        fake_->OnCommand("MTRG", 1, Fields().U16(1));
        fake_->OnCommand("CLSG", 1, Fields().U16(0));
        fake_->OnCommand("MCNG", 4, Fields().U16(0));
        fake_->OnCommand("STSG", 9, Fields().U8(0).U8(0).U8(0).U8(0).U8(0).U8(0));
        std::strncpy(port_.port_name, fake_->PortName().c_str(), sizeof port_.port_name - 1);
    }
    std::shared_ptr<RilkoCamera> Device(int no) {
        return std::dynamic_pointer_cast<RilkoCamera>(Registry().GetDevice(no));
    }
    // The camera-power settings the instrument received since request `from`.
    std::vector<Bytes> PowerSettings(std::size_t from) const {
        std::vector<Bytes> out;
        for (const auto& [name, fields] : Sent(from))
            if (name == "CAIS_3") out.push_back(fields);
        return out;
    }

    VeltoPortInfo port_{};
};

TEST_F(FinderCameraOnline, NoCameraOnTheSystemRefusesTheFinderAndTheInstrumentGoesOn) {
    ASSERT_NO_FATAL_FAILURE(Start(1));
    int32_t no = -1;
    ASSERT_EQ(VeltoSDK_Connect(&port_, &no), VELTO_RET_OK);
    const auto rilko = Device(no);
    ASSERT_NE(rilko, nullptr) << "the registry's Rilko of version 1 carries the camera support";

    const std::size_t before = fake_->RequestCount();
    EXPECT_EQ(VeltoSDK_SetFinderEnable(no, 1), VELTO_RET_CAMERA_ERROR);
    EXPECT_EQ(rilko->CurrentCamera(), nullptr) << "no camera remains";
    EXPECT_TRUE(log_.Has("(Connect) Hub ID:HUB1, Camera ID:1a2b3c4d")) << "the camera was looked for";
    EXPECT_EQ(log_.Count("ERROR"), 0) << "finding no camera is no error\n" << log_.Text();
    for (const Bytes& power : PowerSettings(before)) EXPECT_EQ(power, (Bytes{0, 0})) << "the camera power stays off";
    const auto image = std::make_unique<VeltoFinderImage>();
    EXPECT_EQ(VeltoSDK_GetFinderImage(no, image.get()), VELTO_RET_CAMERA_ERROR) << "the finder is not open";

    // Refused again the same way: the failed attempt left nothing half open.
    EXPECT_EQ(VeltoSDK_SetFinderEnable(no, 1), VELTO_RET_CAMERA_ERROR);
    EXPECT_EQ(rilko->CurrentCamera(), nullptr);

    int32_t area = -1;
    fake_->OnCommand("MCNG", 2, Fields().U16(1));
    EXPECT_EQ(VeltoSDK_GetMeasurementArea(no, &area), VELTO_RET_OK) << "the instrument still answers";
    EXPECT_NE(area, -1);
    EXPECT_EQ(VeltoSDK_SetFinderEnable(no, 0), VELTO_RET_OK) << "closing a finder that never opened";
    EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
    EXPECT_EQ(Registry().GetDevice(no), nullptr);
    EXPECT_EQ(fake_->Unanswered(), 0);
    EXPECT_TRUE(fake_->Errors().empty());
}

}  // namespace
