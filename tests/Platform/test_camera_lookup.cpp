#include "Platform/Camera/CameraLookup.h"

#include <gtest/gtest.h>

#include <map>
#include <numeric>

#include "support/ScriptedCamera.h"

using namespace velto::camera;

namespace {

TEST(CameraLookup, SplitAndCompare) {
    struct Case {
        std::string text;
        std::vector<std::string> pieces;
    } cases[] = {
        {"a#b#c", {"a", "b", "c"}},
        {"a#b#", {"a", "b"}},  // no trailing empty piece
        {"#a##b", {"", "a", "", "b"}},
        {"#", {""}},
        {"", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(SplitByDelimiter(c.text, '#'), c.pieces) << c.text;

    EXPECT_TRUE(EqualsIgnoreCase("usb\\vid_0451&Pid_8027\\msft20abc", "USB\\VID_0451&PID_8027\\MSFT20ABC"));
    EXPECT_FALSE(EqualsIgnoreCase("ABC", "ABCD"));
    EXPECT_FALSE(EqualsIgnoreCase("\xe4", "\xc4"));  // only a-z fold
    EXPECT_TRUE(EqualsIgnoreCase("", ""));
}

TEST(CameraLookup, InstanceIdAndTokenFromDevicePath) {
    struct Case {
        std::string path, instanceId, token;
    } cases[] = {
        {"\\\\?\\usb#vid_0451&pid_1234", "", ""},
        {"\\\\?\\usb#vid_0451&pid_1234&mi_00#6&1a2b3c4d&0&0000#{6994ad05-93ef-11d0-a3cc-00a0c9223196}\\global",
         "USB\\vid_0451&pid_1234&mi_00\\6&1a2b3c4d&0&0000", "1a2b3c4d"},
        {"\\\\?\\usb#vid_0451&pid_1234#5A3B9C#{class}\\global", "USB\\vid_0451&pid_1234\\5A3B9C", ""},
        {"p#hw#inst", "USB\\hw\\inst", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        EXPECT_EQ(InstanceIdFromDevicePath(c.path), c.instanceId);
        EXPECT_EQ(CameraIdFromDevicePath(c.path), c.token);
    }
}

TEST(CameraLookup, HubPassThenTokenPass) {
    const std::vector<VideoInput> inputs = {
        {0, "USB\\VID_046D&PID_0825\\XYZ", "cam1", "other hub"},
        {1, "usb\\vid_0451&pid_8027\\msft20abc", "cam2", "msft20 form"},
        {2, "USB\\VID_0451&PID_8027\\ABC", "cam3", "plain form, later"},
        {3, "IUSB3\\VID_0451&PID_8027\\DEF", "", "iusb3 form"},
        {4, "USB\\VID_0451&PID_8027\\", "", "bare prefix"},
        {5, "", "1a2b3c4d", "no hub id"},
    };
    struct Case {
        std::string hub, camera;
        int found;  // -1: none
    } cases[] = {
        {"ABC", "", 1},          // first match in enumeration order, any accepted form
        {"abc", "1a2b3c4d", 1},  // the hub pass wins over a token match
        {"def", "", 3},
        {"", "", 4},             // empty hub id: the bare prefixes only
        {"", "1A2B3C4D", 4},
        {"NONE", "1A2B3C4D", 5}, // token pass, case ignored
        {"NONE", "CAM1", 0},
        {"NONE", "", -1},        // empty camera id: no token pass
        {"NONE", "cam9", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hub + " / " + c.camera);
        const VideoInput* input = FindCamera(inputs, c.hub, c.camera);
        EXPECT_EQ(input ? static_cast<int>(input->handle) : -1, c.found);
    }
    // Both ids empty and no bare-prefix hub: nothing, even though inputs have
    // empty tokens.
    const std::vector<VideoInput> plain = {{0, "USB\\VID_0451&PID_8027\\ABC", "", "a"}, {1, "", "", "b"}};
    EXPECT_EQ(FindCamera(plain, "", ""), nullptr);
    EXPECT_EQ(FindCamera({}, "ABC", "cam"), nullptr);
}

TEST(CaptureFormat, FirstDeliverableEntryOfTheSizeAndRate) {
    const CaptureCaps mjpg30{false, 640, 480, 333333};
    const CaptureCaps rgb15{true, 640, 480, 666666};
    const CaptureCaps rgb30{true, 640, 480, 333333};
    const CaptureCaps small30{true, 320, 240, 333333};
    const CaptureCaps unstated{true, 640, 480, 0};
    struct Case {
        std::vector<CaptureCaps> caps;
        std::int32_t rate;
        std::optional<std::size_t> index;
    } cases[] = {
        {{mjpg30, rgb15, rgb30}, 30, 2},
        {{mjpg30, small30, rgb15}, 30, std::nullopt},  // 15 frames per second do not reach 30
        {{mjpg30, small30, rgb15, rgb30}, 0, 2},       // any rate: the first of the right size
        {{unstated, rgb30}, 30, 0},
        {{small30}, 0, std::nullopt},
        {{}, 30, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(FindCaptureFormat(c.caps, 640, 480, c.rate), c.index);
}

// Entries of a camera whose frames the system decodes: the frame rate as a
// fraction of frames per second, the frame time in 100-ns units.
TEST(CaptureFormat, DecodedEntriesQualifyByFormatAndFrameTime) {
    const std::uint32_t mjpg = FourCc('M', 'J', 'P', 'G');
    struct Case {
        std::uint32_t numerator, denominator;
        std::int64_t frameTime;
        bool at30;  // qualifies when 30 frames per second are asked
    } cases[] = {
        {30, 1, 333333, true},
        {15, 1, 666666, false},
        {30000, 1001, 333666, false},  // 29.97: refused at 30, taken at any rate
        {0, 1, 0, true},               // no frame time stated
    };
    for (const Case& c : cases) {
        const CaptureCaps caps = DecodedCaptureCaps(mjpg, 640, 480, c.numerator, c.denominator);
        EXPECT_TRUE(caps.rgb32);
        EXPECT_EQ(caps.width, 640);
        EXPECT_EQ(caps.height, 480);
        EXPECT_EQ(caps.avgTimePerFrame, c.frameTime) << c.numerator << "/" << c.denominator;
        EXPECT_EQ(FindCaptureFormat({caps}, 640, 480, 30).has_value(), c.at30) << c.numerator << "/" << c.denominator;
        EXPECT_EQ(FindCaptureFormat({caps}, 640, 480, 0), std::optional<std::size_t>(0));
    }
    EXPECT_EQ(mjpg, 0x47504A4Du);
    EXPECT_FALSE(DecodedCaptureCaps(FourCc('Y', 'U', 'Y', '2'), 640, 480, 30, 1).rgb32);
    EXPECT_FALSE(DecodedCaptureCaps(FourCc('N', 'V', '1', '2'), 640, 480, 30, 1).rgb32);
    EXPECT_FALSE(DecodedCaptureCaps(0, 640, 480, 30, 1).rgb32);
    // A frame time beyond 32 bits stays whole.
    EXPECT_EQ(FrameTime(1000, 1), 10000000000);
}

TEST(CameraLookup, GrandparentTwoDeviceNodesUp) {
    const std::map<std::string, std::string> tree = {
        {"USB\\VID_046D&PID_0825&MI_00\\6&CAM&0&0000", "USB\\VID_046D&PID_0825\\CAM"},
        {"USB\\VID_046D&PID_0825\\CAM", "USB\\VID_0451&PID_8027\\ABC"},
        {"USB\\VID_1111&PID_2222&MI_00\\7&ROOT&0&0000", "USB\\VID_1111&PID_2222\\ROOT"},
    };
    std::vector<std::string> asked;
    const auto parentOf = [&](const std::string& id) {
        asked.push_back(id);
        const auto it = tree.find(id);
        return it == tree.end() ? std::string() : it->second;
    };
    EXPECT_EQ(GrandparentInstanceId("USB\\VID_046D&PID_0825&MI_00\\6&CAM&0&0000", parentOf),
              "USB\\VID_0451&PID_8027\\ABC");
    EXPECT_EQ(asked.size(), 2u);
    // One level only: the first parent.
    EXPECT_EQ(GrandparentInstanceId("USB\\VID_1111&PID_2222&MI_00\\7&ROOT&0&0000", parentOf),
              "USB\\VID_1111&PID_2222\\ROOT");
    // None: empty; an empty id asks nothing.
    EXPECT_EQ(GrandparentInstanceId("USB\\NOWHERE\\1", parentOf), "");
    asked.clear();
    EXPECT_EQ(GrandparentInstanceId("", parentOf), "");
    EXPECT_TRUE(asked.empty());
}

TEST(CaptureFormat, UnreadableListFailsAtOnce) {
    velto::test::ScriptedCamera cams;
    cams.SetCaps({{true, 640, 480, 333333}});
    std::unique_ptr<CaptureStream> stream = cams.Open(VideoInput{});
    ASSERT_TRUE(stream);
    cams.Inject(velto::test::ScriptedCamera::Fault::Caps);
    EXPECT_FALSE(SelectCaptureFormat(*stream, 640, 480, 30));
    EXPECT_TRUE(cams.FormatsSet().empty());
    EXPECT_TRUE(SelectCaptureFormat(*stream, 640, 480, 30));
    EXPECT_EQ(cams.FormatsSet(), std::vector<std::size_t>{0});
}

TEST(FrameCopy, TurnsAndBounds) {
    // 4 x 3, element k = k.
    std::vector<std::uint32_t> frame(12);
    std::iota(frame.begin(), frame.end(), 0u);
    std::vector<std::uint32_t> dst(12, 0xEEEEEEEE);

    EXPECT_EQ(CopyFrameOriented(frame.data(), 48, 4, 3, 2, dst.data(), 48), 48);
    EXPECT_EQ(dst, (std::vector<std::uint32_t>{11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));

    EXPECT_EQ(CopyFrameOriented(frame.data(), 48, 4, 3, 1, dst.data(), 48), 48);
    // 3 wide, 4 high: destination (3 - j) * 3 + (2 - i) holds source i * 4 + j.
    EXPECT_EQ(dst, (std::vector<std::uint32_t>{11, 7, 3, 10, 6, 2, 9, 5, 1, 8, 4, 0}));

    struct Case {
        std::int32_t frameBytes, orientation, capacity;
        std::optional<std::int32_t> copied;
    } cases[] = {
        {48, 0, 15, 0},             // less than one row: nothing
        {48, 0, 40, 32},            // whole rows only
        {44, 0, 48, 32},            // a short frame: its whole rows
        {-4, 0, 48, 0},
        {44, 1, 48, std::nullopt},  // a turned copy needs the whole frame
        {44, 2, 48, std::nullopt},
        {48, 1, 44, std::nullopt},  // and room for it
        {48, 2, 0, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frameBytes << " bytes, orientation " << c.orientation << ", room "
                                        << c.capacity);
        std::vector<std::uint32_t> out(12, 0xEEEEEEEE);
        EXPECT_EQ(CopyFrameOriented(frame.data(), c.frameBytes, 4, 3, c.orientation, out.data(), c.capacity),
                  c.copied);
        const std::size_t words = c.copied ? static_cast<std::size_t>(*c.copied) / 4 : 0;
        for (std::size_t k = 0; k < out.size(); ++k) EXPECT_EQ(out[k], k < words ? k : 0xEEEEEEEE) << k;
    }
    EXPECT_EQ(CopyFrameOriented(frame.data(), 48, 0, 3, 0, dst.data(), 48), std::nullopt);
}

}  // namespace
