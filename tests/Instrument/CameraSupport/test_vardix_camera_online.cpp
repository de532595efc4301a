// The Vardix pointer-centre adjustment on the line (a scripted instrument
// over loopback TCP, 127.0.117.x, and a scripted camera showing a dark
// picture): the extraction fails, the camera gets the adjustment exposure
// and then the stored one back, and the pointer is left LED on, mark off.
#include <gtest/gtest.h>

#include <algorithm>

#include "Instrument/CameraSupport/CameraSupportOnline.h"
#include "Instrument/Vardix/QorCameraSupportVardix.h"
#include "support/ExceptionCode.h"

namespace velto::test {
namespace vardix_camera_online {

using VardixCamera = QorCameraSupportVardix<VardixDevice>;

// The fixture scripts one camera input before anything connects, and each test fills vardix_
// through ConnectAs. The destructor drops vardix_ and dev_ by hand because dev_ is not a member of
// this class: left alone, it would be released after cams_, the scripted camera, is already
// destroyed.
class VardixAdjustmentOnline : public ScriptedHalvoTest<> {
protected:
    VardixAdjustmentOnline() { cams_.AddInput("USB\\VID_0451&PID_8027\\HUB1", "1a2b3c4d"); }
    ~VardixAdjustmentOnline() override {
        vardix_.reset();
        dev_.reset();
    }
    ScriptedCamera cams_;
    std::shared_ptr<VardixCamera> vardix_;
};

TEST_F(VardixAdjustmentOnline, ADarkFrameFailsAndRestoresTheExposure) {
    ASSERT_NO_FATAL_FAILURE(StartTcp(117, 70));
    ScriptConnectAs("Vardix", 1);
    ScriptFinderFacts(*fake_, "HUB1", "");
    fake_->OnCommand("CAIG", 9, Fields().U16(120));   // the stored exposure
    fake_->OnCommand("CAIG", 13, Fields().U16(333));  // the adjustment exposure
    fake_->OnCommand("CAIG", 14, Fields().U16(0));
    fake_->OnCommand("DEVG", 22, Fields().U16(240).U16(240));
    fake_->OnCommand("DEVG", 20, Fields().U16(0));
    fake_->OnCommand("DEVG", 21, Fields().U16(1));
    fake_->OnCommand("DEVS", 20, Fields());
    fake_->OnCommand("DEVS", 21, Fields());
    fake_->OnCommand("MCNG", 2, Fields().U16(0));
    ASSERT_NO_FATAL_FAILURE(ConnectAs(vardix_));
    // A picture of 640 * 480 = 307200 zero pixels gives the search no bright spot to find, so the
    // adjustment has to leave through its error path.
    cams_.ShowPicture(std::vector<std::uint32_t>(640 * 480, 0));
    ASSERT_EQ(CodeOf([&] { vardix_->SetFinderEnable(1); }), 0);
    MarkSent();
    // Connecting and enabling the finder may already have set camera properties. Remembering the
    // count lets the loop below look at the writes made by the adjustment alone.
    const std::size_t before = cams_.Properties().size();
    EXPECT_EQ(CodeOf([&] { vardix_->AdjustPointerCenterPosition(); }), VELTO_ERROR_POINTER_EXTRACTION);
    EXPECT_EQ(ReturnCodeFromExceptionCode(VELTO_ERROR_POINTER_EXTRACTION), 175);
    std::vector<std::uint32_t> exposures;
    const auto properties = cams_.Properties();
    for (std::size_t i = before; i < properties.size(); ++i)
        if (properties[i].property == camera::CameraProperty::Exposure) exposures.push_back(properties[i].value);
    // The order matters: 333 is the reply to CAIG 13, used for the search, and 120 is the reply to
    // CAIG 9, put back although the call ended in an exception.
    EXPECT_EQ(exposures, (std::vector<std::uint32_t>{333, 120}));
    std::vector<std::pair<std::string, Bytes>> pointer;
    for (const auto& s : Sent())
        if (s.first == "DEVS_20" || s.first == "DEVS_21") pointer.push_back(s);
    ASSERT_EQ(pointer.size(), 4u) << "switched on for the search, then back";
    // DEVG 20 was scripted as 0 and DEVG 21 as 1, so the search inverts both (1, then 0) and the
    // last two writes return them to 0 and 1.
    EXPECT_EQ(pointer[0], (std::pair<std::string, Bytes>{"DEVS_20", Fields().U16(1).bytes()}));
    EXPECT_EQ(pointer[1], (std::pair<std::string, Bytes>{"DEVS_21", Fields().U16(0).bytes()}));
    EXPECT_EQ(pointer[2], (std::pair<std::string, Bytes>{"DEVS_20", Fields().U16(0).bytes()})) << "the LED was off";
    EXPECT_EQ(pointer[3], (std::pair<std::string, Bytes>{"DEVS_21", Fields().U16(1).bytes()})) << "the mark was on";
    EXPECT_EQ(vardix_->Imaging().MarkPosition(), (ImagePoint{240, 240})) << "unchanged";
}

}  // namespace vardix_camera_online
}  // namespace velto::test
