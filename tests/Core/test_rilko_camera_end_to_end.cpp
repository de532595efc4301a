// A Rilko on the line (loopback TCP, 127.0.196.x) through the exported
// functions with the system's own camera backend: on a host without the
// instrument's camera (every test machine, wine included) the finder does
// not open, no camera remains, and the instrument goes on answering.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>

#include "Core/RegistryFixture.h"
#include "Instrument/CameraSupport/CameraSupportScripts.h"
#include "Instrument/Halvo/HalvoFixtures.h"
#include "Platform/Camera/CameraBackend.h"

namespace {

using velto::test::Fields;

class RilkoCameraEndToEnd : public velto::test::OnlineRegistryTest<velto::test::ScriptedHalvoTest> {};

TEST_F(RilkoCameraEndToEnd, AFinderWithoutItsCameraFailsAndTheInstrumentStillAnswers) {
#ifndef _WIN32
    // The Windows default is the Media Foundation backend; elsewhere a host
    // camera could be present, so none is offered.
    std::optional<velto::camera::ScopedCameraBackend> none;
    none.emplace(velto::camera::NullCameraBackend());
#endif
    ASSERT_NO_FATAL_FAILURE(StartTcp(196, 1));
    ScriptConnectAs("Rilko", 1);
    velto::test::ScriptIdleCameraSupport(*fake_);
    velto::test::ScriptFinderFacts(*fake_, "HUB1", "CAM1");
    velto::test::ScriptQuietRilkoChecks(*fake_);
    fake_->OnCommand("MCNG", 2, Fields().U16(1));
    VeltoPortInfo port{};
    std::strncpy(port.port_name, fake_->PortName().c_str(), sizeof port.port_name - 1);
    int32_t no = -1;
    ASSERT_EQ(VeltoSDK_Connect(&port, &no), VELTO_RET_OK);

    EXPECT_EQ(VeltoSDK_SetFinderEnable(no, 1), VELTO_RET_CAMERA_ERROR);
    ASSERT_NE(Registry().GetDevice(no), nullptr);
    EXPECT_EQ(Registry().GetDevice(no)->Camera, nullptr) << "no camera remains";
    int32_t area = -1;
    EXPECT_EQ(VeltoSDK_GetMeasurementArea(no, &area), VELTO_RET_OK);
    EXPECT_EQ(area, 3) << "instrument code 1";
    EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
    EXPECT_EQ(fake_->Unanswered(), 0);
}

}  // namespace
