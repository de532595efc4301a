// A simulated Brask ("Brask_1") through the shared library: the latest data,
// the calibration data of a kind 0..3, the display conditions, equation,
// custom index and user illuminants, and the instrument's camera settings,
// each checked against what the simulated instrument's map holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "interface/HalvoApiFixture.h"

namespace {

// Each test calls the exported functions on handle no, then checks the return code, the caller's
// buffer and the text under the instrument's keys, which MapValue reads. SetMapValue goes the
// other way and plants text that a later Get call must parse. Buffers are filled with a marker
// first (7.0, -1.0 or 'z'), so that a place left alone can be told from one written with zero. The
// steps within a test build on each other, so their order matters.
class BraskSettingsApi : public velto::test::HalvoApiTest {
protected:
    BraskSettingsApi() : HalvoApiTest("Brask_1") {}
};

// --------------------------------------------------------------- latest data

TEST_F(BraskSettingsApi, LatestDataOfTheDefaultGeometry) {
    std::vector<double> out(39, 7.0);
    EXPECT_EQ(VeltoSDK_ReadLatestDataSpec(no, 1, out.data()), VELTO_RET_NO_DATA) << "nothing measured yet";
    EXPECT_EQ(VeltoSDK_GetLatestDataSpec(no, 1, out.data()), VELTO_RET_NO_DATA) << "nothing loaded yet";

    ASSERT_EQ(VeltoSDK_PerformWhiteCalibration(no), VELTO_RET_OK);
    MeasureAndPoll();
    // Geometry 0: SCI only; the caller's places 32 to 39 stay.
    ASSERT_EQ(VeltoSDK_ReadLatestDataSpec(no, 1, out.data()), VELTO_RET_OK);
    EXPECT_GT(out[10], 1.0);
    for (int i = 31; i < 39; ++i) EXPECT_EQ(out[i], 7.0) << i;
    EXPECT_EQ(VeltoSDK_ReadLatestDataSpec(no, 2, out.data()), VELTO_RET_NO_DATA) << "SCE holds zeros";
    // Only 1 and 2 name a data type here; 3 is refused as a parameter, even though data exists by
    // now.
    EXPECT_EQ(VeltoSDK_ReadLatestDataSpec(no, 3, out.data()), VELTO_RET_BAD_PARAM);

    std::fill(out.begin(), out.end(), 7.0);
    // A measurement alone serves only the Read call. The Get call answers from what LoadLatestData
    // fetched, so it still has nothing here.
    EXPECT_EQ(VeltoSDK_GetLatestDataSpec(no, 1, out.data()), VELTO_RET_NO_DATA) << "still not loaded";
    ASSERT_EQ(VeltoSDK_LoadLatestData(no), VELTO_RET_OK);
    const std::vector<double> sci = LatestSpec(1);
    EXPECT_GT(sci[10], 1.0);
    // The loaded copy has 0.0 in the places past the 31 values, where the direct read above left
    // the caller's 7.0.
    for (int i = 31; i < 39; ++i) EXPECT_EQ(sci[i], 0.0) << i;
    EXPECT_EQ(VeltoSDK_GetLatestDataSpec(no, 2, out.data()), VELTO_RET_NO_DATA);
}

// ---------------------------------------------------------- calibration data

TEST_F(BraskSettingsApi, WhiteCalibrationDataByAreaAndDataType) {
    std::vector<double> data(39, 100.0);
    // Seven decimals go in and six are kept: 100.1234567 is stored as 100.123457, and that rounded
    // value is what reads back.
    data[0] = 100.1234567;
    ASSERT_EQ(VeltoSDK_SetWhiteCalibrationData(no, 3, 42, data.data()), VELTO_RET_OK);
    EXPECT_EQ(MapValue("CDT_0_WhiteCalId"), "42");
    // Kind 3 lands under 11-. The 22 characters cover the first two values with their separators,
    // 11 characters each.
    EXPECT_EQ(MapValue("CDT_1_WhiteCalData11-").substr(0, 22), "100.123457@100.000000@");
    EXPECT_EQ(VeltoSDK_SetWhiteCalibrationData(no, 4, 42, data.data()), VELTO_RET_BAD_PARAM);

    int32_t id = -1;
    std::vector<double> back(39, -1.0);
    ASSERT_EQ(VeltoSDK_GetWhiteCalibrationData(no, 3, &id, back.data()), VELTO_RET_OK);
    EXPECT_EQ(id, 42);
    EXPECT_DOUBLE_EQ(back[0], 100.123457);
    // Only 31 values are written back, so place 31 keeps its -1.0.
    EXPECT_EQ(back[31], -1.0);
    EXPECT_EQ(VeltoSDK_GetWhiteCalibrationData(no, 2, &id, back.data()), VELTO_RET_OK) << "an unwritten set";
    EXPECT_EQ(back[0], 0.0);
}

TEST_F(BraskSettingsApi, UserCalibrationDataResetsTheCurrentAreaOnly) {
    // Area 1 is made the current one and both areas are marked calibrated, so the test can see
    // which mark the write clears. Kind 2 belongs to area 1 (its key ends in 10-), so status 1
    // drops to 0 and status 0 stays.
    SetMapValue("MCN_2_MeasCondArea", "1");
    SetMapValue("STS_8_MesCalStatus0_", "1");
    SetMapValue("STS_8_MesCalStatus1_", "1");
    const std::vector<double> data(39, 100.0);  // the interface's 39 (31 are sent)
    ASSERT_EQ(VeltoSDK_SetUserCalibrationData(no, 2, "ABC", data.data()), VELTO_RET_OK);
    EXPECT_EQ(MapValue("UDT_2_UserCalId"), "ABC");
    // The joined text is 31 values of 10 characters and 30 separators, 340 in all, so only its
    // first 199 can be compared.
    std::string expected = "100.000000";
    for (int i = 1; i < 31; ++i) expected += "@100.000000";
    EXPECT_EQ(MapValue("UDT_3_UserCalData10-"), expected.substr(0, 199)) << "as the enumeration cuts it";
    EXPECT_EQ(MapValue("STS_8_MesCalStatus1_"), "0");
    EXPECT_EQ(MapValue("STS_8_MesCalStatus0_"), "1");

    char id[16];
    std::memset(id, 'z', sizeof id);
    std::vector<double> back(39, -1.0);
    ASSERT_EQ(VeltoSDK_GetUserCalibrationData(no, 2, id, back.data()), VELTO_RET_OK);
    // The explicit length 9 keeps the embedded zeros in the comparison. An id of eight characters
    // would fill all 8 bytes, so a caller who wants a C string must terminate it.
    EXPECT_EQ(std::string(id, 9), std::string("ABC\0\0\0\0\0z", 9)) << "8 bytes, no terminator added";
    EXPECT_EQ(back[30], 100.0);
}

// ---------------------------------------------------- display conditions

TEST_F(BraskSettingsApi, DisplayConditionsEquationAndCustomIndex) {
    // The arguments are slot, observer, illuminant. Slot 1 is stored under the keys ending in 2,
    // and it accepts illuminant 0, which slot 0 refuses.
    ASSERT_EQ(VeltoSDK_SetObserverAndIlluminant(no, 1, 1, 0), VELTO_RET_OK);
    EXPECT_EQ(MapValue("OCN_4_DispCondIll2"), "0");
    EXPECT_EQ(MapValue("OCN_3_DispCondObs2"), "1");
    EXPECT_EQ(VeltoSDK_SetObserverAndIlluminant(no, 0, 1, 0), VELTO_RET_BAD_PARAM) << "no illuminant 0 first";
    ASSERT_EQ(VeltoSDK_SetObserverAndIlluminant(no, 0, 0, 14), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetObserverAndIlluminant(no, 1, 0, 14), VELTO_RET_OK);
    // The same illuminant 14 has a different stored number in each slot, 22 in the first and 23 in
    // the second, so the translation depends on the slot in both directions.
    EXPECT_EQ(MapValue("OCN_4_DispCondIll1"), "22");
    EXPECT_EQ(MapValue("OCN_4_DispCondIll2"), "23");
    int obs = -1, ill = -1;
    ASSERT_EQ(VeltoSDK_GetObserverAndIlluminant(no, 0, &obs, &ill), VELTO_RET_OK);
    EXPECT_EQ(ill, 14);

    ASSERT_EQ(VeltoSDK_SetEquation(no, 9), VELTO_RET_OK);
    // The instrument's equation numbers differ from the interface's: 9 is kept as 7 and must come
    // back as 9.
    EXPECT_EQ(MapValue("OCN_6_DispCondEquation"), "7");
    int equation = -1;
    ASSERT_EQ(VeltoSDK_GetEquation(no, &equation), VELTO_RET_OK);
    EXPECT_EQ(equation, 9);
    for (int refused : {5, 6}) EXPECT_EQ(VeltoSDK_SetEquation(no, refused), VELTO_RET_BAD_PARAM) << refused;

    ASSERT_EQ(VeltoSDK_SetCustomIndex(no, 0, 30), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetCustomIndex(no, 13, -47), VELTO_RET_OK);
    // Position 0 is stored as Custom1 and position 13 as Custom14. The codes are translated too,
    // 30 to 23 and -47 to -44, and Get turns them back.
    EXPECT_EQ(MapValue("CDP_0_Custom1"), "23");
    EXPECT_EQ(MapValue("CDP_0_Custom14"), "-44");
    for (int refused : {23, 31, -20}) EXPECT_EQ(VeltoSDK_SetCustomIndex(no, 1, refused), VELTO_RET_BAD_PARAM);
    // None of the refused codes reached position 1.
    EXPECT_EQ(MapValue("CDP_0_Custom2"), "0");
    int code = 0;
    ASSERT_EQ(VeltoSDK_GetCustomIndex(no, 13, &code), VELTO_RET_OK);
    EXPECT_EQ(code, -47);
}

// The name's bytes as the instrument keeps them, read back into a record
// whose name bytes were all 'z'.
std::string NameReadBack(int no, const char* name, std::size_t nameBytes) {
    // The record starts zeroed, so the bytes after the copied name are zero. nameBytes must not
    // exceed the size of ill.name, as memcpy does not check it.
    VeltoUserIlluminant ill{};
    for (int i = 0; i < 85; ++i) ill.data[i] = i * 10.0;
    std::memcpy(ill.name, name, nameBytes);
    // The checks are EXPECT_ because ASSERT_ cannot be used in a function that returns a value.
    EXPECT_EQ(VeltoSDK_SetUserIlluminantMulti(no, 2, &ill), VELTO_RET_OK);
    VeltoUserIlluminant back{};
    std::memset(back.name, 'z', sizeof back.name);
    EXPECT_EQ(VeltoSDK_GetUserIlluminantMulti(no, 2, &back), VELTO_RET_OK);
    EXPECT_EQ(back.data[84], 840.0);
    return std::string(back.name, sizeof back.name);
}

TEST_F(BraskSettingsApi, UserIlluminantByNumber) {
    // One byte copies just the terminator, and an empty name is stored as "User". Ten bytes of the
    // name come back, padded with zeros; the last six of the 16 stay 'z'.
    EXPECT_EQ(NameReadBack(no, "", 1), std::string("User\0\0\0\0\0\0zzzzzz", 16));
    EXPECT_EQ(MapValue("OCN_13_Name2"), "User");
    EXPECT_EQ(MapValue("OCN_11_Parameter2").substr(0, 21), "0.000000@10.000000@20");
    // The name ends at its first zero byte, so "xyz" behind it is lost.
    EXPECT_EQ(NameReadBack(no, "AB\0xyz", 7), std::string("AB\0\0\0\0\0\0\0\0zzzzzz", 16));
    EXPECT_EQ(MapValue("OCN_11_Parameter0"), "<absent>");
}

// -------------------------------------------------------------------- camera

TEST_F(BraskSettingsApi, CameraSettings) {
    EXPECT_EQ(VeltoSDK_SetFinderEnable(no, 2), VELTO_RET_BAD_PARAM);
    // The refused value 2 wrote nothing, so the key does not exist until the first accepted call.
    EXPECT_EQ(MapValue("CAI_3_CameraPower"), "<absent>");
    ASSERT_EQ(VeltoSDK_SetFinderEnable(no, 1), VELTO_RET_OK);
    EXPECT_EQ(MapValue("CAI_3_CameraPower"), "1");

    auto image = std::make_unique<VeltoFinderImage>();
    // No pixel may keep this 5 by chance: the masked corner checked below must have been written
    // by the call.
    std::fill(std::begin(image->data), std::end(image->data), 5);
    ASSERT_EQ(VeltoSDK_GetFinderImage(no, image.get()), VELTO_RET_OK);
    EXPECT_EQ(image->width, 240);
    EXPECT_EQ(image->height, 240);
    // Offline the camera support's synthetic camera serves, masked outside
    // the area.
    EXPECT_EQ(image->data[0], 0x011111);

    // 540 and 319 are the highest values accepted. 65536 would become 0 if cut to 16 bits, so the
    // range has to be checked on the full number.
    EXPECT_EQ(VeltoSDK_SetCameraExposureTime(no, 540), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_SetCameraGain(no, 319), VELTO_RET_OK);
    EXPECT_EQ(MapValue("CAI_10_CameraGain"), "319");
    for (int refused : {541, 65536, -1}) EXPECT_EQ(VeltoSDK_SetCameraExposureTime(no, refused), VELTO_RET_BAD_PARAM);
    for (int refused : {320, 65536, -1}) EXPECT_EQ(VeltoSDK_SetCameraGain(no, refused), VELTO_RET_BAD_PARAM);
    int32_t gain = -1;
    // The range also holds on reading: 400 is above 319 and "abc" is no number, and both are
    // refused.
    SetMapValue("CAI_10_CameraGain", "400");
    EXPECT_EQ(VeltoSDK_GetCameraGain(no, &gain), VELTO_RET_BAD_PARAM);
    SetMapValue("CAI_10_CameraGain", "abc");
    EXPECT_EQ(VeltoSDK_GetCameraGain(no, &gain), VELTO_RET_BAD_PARAM);

    ASSERT_EQ(VeltoSDK_SetCameraId(no, "ABC"), VELTO_RET_OK);
    char id[32];
    std::memset(id, 'z', sizeof id);
    ASSERT_EQ(VeltoSDK_GetCameraId(no, id), VELTO_RET_OK);
    // All 32 bytes are written, the id and then zeros, so the caller's buffer must have room for
    // 32.
    EXPECT_EQ(std::string(id, 32), std::string("ABC") + std::string(29, '\0'));
}

}  // namespace
