// BraskDevice's latest-data, calibration, condition and camera operations at
// device level: the centred picture of the instrument's images, the codes
// that the C interface folds into one (-9953 and -9992 both give 25), and,
// against a scripted Brask over loopback TCP (127.0.95.x), the commands the
// display conditions, user illuminants, wavelength correction and camera ids
// send.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Instrument/Brask/BraskDevice.h"
#include "Instrument/Halvo/HalvoFixtures.h"
#include "support/ExceptionCode.h"
#include "support/FakeInstrument.h"

namespace brask_device_settings {

using velto::test::CodeOf;
using velto::test::Fields;
using BraskOffline = velto::test::OfflineDeviceTest<BraskDevice>;

// A word of the instrument's image: Y0, U, Y1, V from the lowest byte.
constexpr std::uint32_t Word(std::uint8_t y0, std::uint8_t u, std::uint8_t y1, std::uint8_t v) {
    // v is widened to unsigned before the shift, since it would otherwise promote to int, where
    // 128 or more shifted by 24 no longer fits. Word(1, 128, 0, 128) gives 0x80008001.
    return y0 | (u << 8) | (y1 << 16) | (static_cast<std::uint32_t>(v) << 24);
}

struct Picture {
    std::unique_ptr<VeltoFinderImage> image = std::make_unique<VeltoFinderImage>();
    // The picture is stored row by row with a fixed stride of 240, whatever width the image
    // reports: At(50, 189) reads data[12189].
    std::int32_t At(int row, int column) const { return image->data[row * 240 + column]; }
};

// Word k (from 1) of a list whose every word differs: Y0 = k mod 256 on a
// grey U, V, so that the first pixel tells which word landed there.
std::vector<std::uint32_t> NumberedWords() {
    std::vector<std::uint32_t> words(kBraskCameraImageValues);
    // k runs from 0 here while words are numbered from 1, hence k + 1. The number wraps at 256, so
    // word 9800 carries 9800 % 256 = 72.
    for (std::size_t k = 0; k < words.size(); ++k)
        words[k] = Word(static_cast<std::uint8_t>((k + 1) % 256), 128, 0, 128);
    return words;
}
// With U and V at 128 a pixel has no colour, so red, green and blue all equal Y: Grey(71) is
// 0x474747.
constexpr std::int32_t Grey(int y) { return y * 65536 + y * 256 + y; }

TEST_F(BraskOffline, CenteredImageOfThe140Square) {
    Picture p;
    // Centring leaves a margin of (240 - 140) / 2 = 50, so the square covers rows and columns 50
    // to 189. Mirroring puts the first pixel of a row at column 189, not 50.
    dev.CopyCenteredImage(140, 140, NumberedWords(), p.image.get());
    EXPECT_EQ(p.image->width, 240);
    EXPECT_EQ(p.image->height, 240);
    EXPECT_EQ(p.At(50, 189), Grey(1)) << "word 1, first pixel: mirrored";
    EXPECT_EQ(p.At(50, 188), 0) << "word 1, second pixel (Y1 0)";
    EXPECT_EQ(p.At(50, 187), Grey(2));
    EXPECT_EQ(p.At(51, 189), Grey(71)) << "a row of 140 pixels takes 70 words";
    // These two pixels lie just above and just right of the square's corner; a margin off by one
    // would colour one of them.
    EXPECT_EQ(p.At(49, 189), 0);
    EXPECT_EQ(p.At(50, 190), 0);
}

TEST_F(BraskOffline, CenteredImageOfThe240SquareStopsAtTheListsEnd) {
    Picture p;
    // The list is too short for this size, so pixels the copy does not reach must hold a known
    // value for the zero checks below.
    std::fill(std::begin(p.image->data), std::end(p.image->data), 0);
    dev.CopyCenteredImage(240, 240, NumberedWords(), p.image.get());
    EXPECT_EQ(p.At(0, 239), Grey(1));
    // With no margin a row takes 120 words. Word 120 starts at pixel 238, which mirroring puts at
    // column 239 - 238 = 1.
    EXPECT_EQ(p.At(0, 1), Grey(120));
    // 9800 words fill 81 rows and 80 words of the 82nd; nothing is read past them.
    EXPECT_EQ(p.At(81, 239 - 158), Grey(9800 % 256));
    // 81 rows use 81 * 120 = 9720 words, which leaves 80 for this row. Its pixel 160 would need an
    // 81st word and keeps the zero from the fill.
    EXPECT_EQ(p.At(81, 239 - 160), 0);
    EXPECT_EQ(p.At(239, 239), 0);
}

TEST_F(BraskOffline, ImageWiderThanThePictureIsRefusedWithThePixelsCleared) {
    Picture p;
    // The 5s show that the refusal itself clears the pixels, and the width of 7 shows that it
    // leaves the size fields as the caller had them.
    std::fill(std::begin(p.image->data), std::end(p.image->data), 5);
    p.image->width = 7;
    dev.CameraImageDataCol = 241;
    dev.CameraImageDataRow = 10;
    EXPECT_EQ(CodeOf([&] { dev.GetFinderImage(p.image.get()); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_TRUE(std::all_of(std::begin(p.image->data), std::end(p.image->data), [](std::int32_t v) { return v == 0; }));
    EXPECT_EQ(p.image->width, 7);
    EXPECT_EQ(CodeOf([&] { dev.GetMeasurementImage(nullptr); }), VELTO_ERROR_INVALID_ARGUMENT);
}

TEST_F(BraskOffline, YuvWordsBecomeRgbPixels) {
    struct Case {
        std::uint32_t word;
        std::int32_t first, second;
    };
    // Red is the highest of the three bytes. In the last case the usual full-range weights give
    // red 76 + 1.402 * 127 = 254.05 and blue 76 - 1.772 * 43 = -0.2, which become 254 and 0.
    const Case cases[] = {
        {Word(255, 128, 255, 128), 0xFFFFFF, 0xFFFFFF},
        {Word(0, 128, 0, 128), 0, 0},
        {Word(76, 85, 76, 255), 254 * 65536, 254 * 65536},  // clamped, then truncated
    };
    for (const Case& c : cases) {
        Picture p;
        // A 2 by 1 image has margins (240 - 2) / 2 = 119 and (240 - 1) / 2 = 119, rounded down.
        // Its pixels fall on row 119, the first at column 120 and the second at 119. The list
        // keeps its full length though one word is used.
        dev.CopyCenteredImage(2, 1, std::vector<std::uint32_t>(kBraskCameraImageValues, c.word), p.image.get());
        EXPECT_EQ(p.At(119, 120), c.first) << std::hex << c.word;
        EXPECT_EQ(p.At(119, 119), c.second) << std::hex << c.word;
    }
}

// Pairs the C interface reports as 25 alike.
TEST_F(BraskOffline, UnsupportedAndInvalidArePartedAtDeviceLevel) {
    VeltoUserIlluminant ill{};
    // Eleven letters are one more than the ten bytes the name takes in the OCNS_13 command. Each
    // later check first mends the previous fault, so that one cause at a time decides the code.
    std::strcpy(ill.name, "ABCDEFGHIJK");
    EXPECT_EQ(CodeOf([&] { dev.SetUserIlluminantMulti(0, &ill); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    std::strcpy(ill.name, "ABC");
    EXPECT_EQ(CodeOf([&] { dev.SetUserIlluminantMulti(3, &ill); }), VELTO_ERROR_INVALID_ARGUMENT);
    ill.data[4] = 10000.5;
    EXPECT_EQ(CodeOf([&] { dev.SetUserIlluminantMulti(0, &ill); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_FALSE(Has("OCN_11_Parameter0")) << "nothing sent on a refused check";
    int code = 0;
    // The same index 14 is unsupported when read but invalid when written, so the two directions
    // cannot share one expectation.
    EXPECT_EQ(CodeOf([&] { dev.GetCustomIndex(14, &code); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_EQ(CodeOf([&] { dev.SetCustomIndex(14, 0); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(CodeOf([&] { dev.SetObserverAndIlluminant(2, 0, 1); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_EQ(CodeOf([&] { dev.SetOutputMinus(2); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    // A stored 2 is an invalid argument on the simulated instrument, whereas a 2 answered by a
    // connected one is unsupported (see WavelengthCorrectionTwoIsUnsupported).
    Key("WLC_0_WaveCalEnable") = "2";
    int32_t enable = -1;
    EXPECT_EQ(CodeOf([&] { dev.GetWavelengthCorrection(&enable); }), VELTO_ERROR_INVALID_ARGUMENT);
}

TEST_F(BraskOffline, SettingsRoundTripThroughTheMap) {
    dev.SetOutputMinus(0);
    // The map holds a different code from the caller's value: 0 is stored as "1", and the getter
    // turns it back into 0.
    EXPECT_EQ(Key("MCN_25_MeasCondRefOutputType"), "1");
    int value = -1;
    dev.GetOutputMinus(&value);
    EXPECT_EQ(value, 0);
    Key("MCN_2_MeasCondArea") = "1";
    dev.GetMeasurementArea(&value);
    EXPECT_EQ(value, 1);
    dev.SetWavelengthCorrection(1);
    EXPECT_EQ(Key("WLC_0_WaveCalEnable"), "1");
    // Both ends of the accepted range, -100 and 100, are used here; the loop below steps just
    // outside them.
    dev.SetFinderCenterPosition(-100, 100);
    std::int32_t x = 0, y = 0;
    dev.GetFinderCenterPosition(&x, &y);
    EXPECT_EQ(x, -100);
    EXPECT_EQ(y, 100);
    // 156 cut down to a signed byte would be -100 and pass, so the range has to be checked on the
    // full integer before any narrowing.
    for (const auto& b : {std::pair{101, 0}, std::pair{0, -101}, std::pair{156, 0}})
        EXPECT_EQ(CodeOf([&] { dev.SetFinderCenterPosition(b.first, b.second); }), VELTO_ERROR_INVALID_ARGUMENT);
    dev.OfflineMap.erase("CAI_10_CameraGain");
    // Starting from -1 shows that the getter writes the 0 itself.
    std::int32_t gain = -1;
    dev.GetCameraGain(&gain);
    EXPECT_EQ(gain, 0) << "no key: the field as constructed";
}

// ------------------------------------------------------------------- online

class OnlineBraskSettings : public velto::test::ScriptedHalvoTest<> {
protected:
    void Start(int n) {
        // A fatal assertion inside a helper ends just that helper, so each such call is wrapped to
        // stop the caller as well.
        ASSERT_NO_FATAL_FAILURE(StartTcp(95, n));
        ScriptConnectAs("Brask", 1);
        // This reply has to be scripted before ConnectHalvo, because connecting already asks for
        // it.
        fake_->OnCommand("LANG", 0, Fields().U8(0));  // wireless LAN off: read by the camera support's connect
        ASSERT_NO_FATAL_FAILURE(ConnectHalvo());
        // The cast shares ownership with dev_ and yields null if the connection produced another
        // device type, which the next line turns into a failure.
        brask_ = std::dynamic_pointer_cast<BraskDevice>(dev_);
        ASSERT_NE(brask_, nullptr);
        // The reads answer with a pair, one value for each display condition: observers 0 and 1,
        // illuminant codes 22 and 5.
        fake_->OnCommand("OCNG", 3, Fields().U16(0).U16(1));
        fake_->OnCommand("OCNG", 4, Fields().U16(22).U16(5));
        fake_->OnCommand("OCNS", 3, Fields());
        fake_->OnCommand("OCNS", 4, Fields());
        // Marking comes last so that Sent() in the tests leaves out the traffic of the connection.
        MarkSent();
    }
    std::shared_ptr<BraskDevice> brask_;
};

TEST_F(OnlineBraskSettings, ObserverAndIlluminantReadsBothThenWritesBoth) {
    ASSERT_NO_FATAL_FAILURE(Start(1));
    brask_->SetObserverAndIlluminant(0, 1, 1);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[0].first, "OCNG_3");
    EXPECT_EQ(sent[1].first, "OCNG_4");
    // Each write carries both conditions, so the value of the other one has to be read first.
    // Observers 0, 1 become 1, 1; illuminant codes 22, 5 become 0, 5, as illuminant 1 travels as
    // code 0.
    EXPECT_EQ(sent[2], (std::pair<std::string, Bytes>{"OCNS_3", Fields().U16(1).U16(1).bytes()}));
    EXPECT_EQ(sent[3], (std::pair<std::string, Bytes>{"OCNS_4", Fields().U16(0).U16(5).bytes()}));

    int obs = -1, ill = -1;
    // The fake answers from its script and not from what was written, so the first condition still
    // reads as code 22.
    brask_->GetObserverAndIlluminant(0, &obs, &ill);
    EXPECT_EQ(ill, 14) << "code 22 of the first condition";

    // Only the second write fails now. The reads and the observer write succeed, and nothing is
    // sent afterwards to undo that write.
    fake_->OnCommand("OCNS", 4, Error(3));
    MarkSent();
    EXPECT_NE(CodeOf([&] { brask_->SetObserverAndIlluminant(1, 0, 0); }), 0);
    EXPECT_EQ(SentCodes(), (std::vector<std::string>{"OCNG_3", "OCNG_4", "OCNS_3", "OCNS_4"}))
        << "the observers went out before the failure";
    MarkSent();
    EXPECT_EQ(CodeOf([&] { brask_->SetObserverAndIlluminant(2, 0, 1); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    EXPECT_TRUE(SentCodes().empty());
}

TEST_F(OnlineBraskSettings, UserIlluminantValuesThenName) {
    ASSERT_NO_FATAL_FAILURE(Start(2));
    fake_->OnCommand("OCNS", 11, Fields());
    fake_->OnCommand("OCNS", 13, Fields());
    VeltoUserIlluminant ill{};
    std::strcpy(ill.name, "AB");
    brask_->SetUserIlluminantMulti(1, &ill);
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].first, "OCNS_11");
    // Two bytes of index and 85 values of eight bytes make 682 bytes.
    EXPECT_EQ(sent[0].second.size(), 2u + 85 * 8);
    // The name field has a fixed length of ten bytes and is filled up with zeros, so "AB" still
    // sends twelve bytes with the index.
    EXPECT_EQ(sent[1], (std::pair<std::string, Bytes>{
                           "OCNS_13", Fields().U16(1).Bytes({'A', 'B', 0, 0, 0, 0, 0, 0, 0, 0}).bytes()}));
}

TEST_F(OnlineBraskSettings, WavelengthCorrectionTwoIsUnsupported) {
    ASSERT_NO_FATAL_FAILURE(Start(3));
    fake_->OnCommand("WLCG", 0, Fields().U16(2));
    std::int32_t enable = -1;
    EXPECT_EQ(CodeOf([&] { brask_->GetWavelengthCorrection(&enable); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    // The output keeps the caller's value when the reply is refused.
    EXPECT_EQ(enable, -1);
}

TEST_F(OnlineBraskSettings, CameraIdSendsTwentyRefusesLonger) {
    ASSERT_NO_FATAL_FAILURE(Start(4));
    fake_->OnCommand("CAIS", 4, Fields());
    // Twenty letters fill the command exactly; no terminator is sent.
    const std::string id = "ABCDEFGHIJKLMNOPQRST";
    brask_->SetCameraId(id.c_str());
    const auto sent = Sent();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].second, Bytes(id.begin(), id.end()));
    // Comparing a fixed 24 bytes also covers the zeros behind the id, which a comparison as a C
    // string would miss.
    EXPECT_EQ(std::string(brask_->Info.HubId, 24), id + std::string(4, '\0'));
    // A longer id is refused before anything goes out; the member stays.
    EXPECT_EQ(CodeOf([&] { brask_->SetCameraId((id + "UVWXYZ0123").c_str()); }), VELTO_ERROR_INVALID_ARGUMENT);
    // There was no new MarkSent, so the one command counted here is the earlier accepted id.
    EXPECT_EQ(Sent().size(), 1u);
    EXPECT_EQ(std::string(brask_->Info.HubId, 24), id + std::string(4, '\0'));

    fake_->OnCommand("CAIS", 8, Error(3));
    EXPECT_NE(CodeOf([&] { brask_->SetCameraIdEx("XYZ"); }), 0);
    EXPECT_EQ(brask_->Info.CameraId[0], '\0') << "a failed send keeps the member";
}

}  // namespace brask_device_settings
