// A simulated Halvo driven through the exported C functions, as an
// application drives it: offline switch, connect "Halvo_1", information,
// calibration, measurement, latest data, host copy, injected error, map
// editing, disconnect.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "interface/HalvoApiFixture.h"
#include "VeltoSDK.h"

namespace {

// The connected simulated Halvo with the calibration status and the three
// calibrations its tests share.
class HalvoOfflineApi : public velto::test::HalvoApiTest {
protected:
    // An ASSERT that fails in here leaves only this helper. The calling test goes on, so its later
    // failures may stem from a calibration reported here.
    void Calibrate() {
        ASSERT_EQ(VeltoSDK_PerformZeroCalibration(no), VELTO_RET_OK);
        ASSERT_EQ(VeltoSDK_PerformWhiteCalibration(no), VELTO_RET_OK);
        ASSERT_EQ(VeltoSDK_PerformGlossCalibration(no), VELTO_RET_OK);
    }
};

TEST_F(HalvoOfflineApi, InstrumentInformation) {
    VeltoInstrumentInfo info{};
    ASSERT_EQ(VeltoSDK_GetInstrumentInfo(no, &info), VELTO_RET_OK);
    // 39 is the number of wavelengths from 360 to 740 in steps of 10: (740 - 360) / 10 + 1.
    EXPECT_EQ(info.DataSize, 39);
    EXPECT_EQ(info.WaveLengthStart, 360);
    EXPECT_EQ(info.WaveLengthEnd, 740);
    EXPECT_EQ(info.WaveLengthPitch, 10);
    EXPECT_EQ(info.SerialNo, 99999999);
    EXPECT_EQ(info.VersionMajor, 1);
    EXPECT_EQ(info.VersionMinor, 0);
    EXPECT_EQ(info.VersionFree, 9999);
    EXPECT_STREQ(info.InstrumentName, "Halvo");
    VeltoInstrumentInfoEx ex{};
    ASSERT_EQ(VeltoSDK_GetInstrumentInfoEx(no, &ex), VELTO_RET_OK);
    EXPECT_EQ(ex.VariationCode, 100);
    EXPECT_EQ(std::string(ex.ProductCode), "A9AG");
    EXPECT_EQ(VeltoSDK_GetInstrumentInfo(no, nullptr), VELTO_RET_BAD_PARAM);

    // The application edits the simulated instrument.
    SetMapValue("INI_0_SerialNo", "4242");
    ASSERT_EQ(VeltoSDK_GetInstrumentInfo(no, &info), VELTO_RET_OK);
    EXPECT_EQ(info.SerialNo, 4242);
    // The getter reads the map anew on each call, so text that is no number turns a call that
    // worked before into a refusal.
    SetMapValue("INI_0_SerialNo", "not a number");
    EXPECT_EQ(VeltoSDK_GetInstrumentInfo(no, &info), VELTO_RET_BAD_PARAM);
}

// The status goes from 1 to 2 with the white calibration and to 3 with the gloss calibration. The
// zero calibration alone leaves it at 1.
TEST_F(HalvoOfflineApi, CalibrationStatusMovesWithTheCalibrations) {
    EXPECT_EQ(Status(), 1);
    // Starting a measurement succeeds even without calibration. The missing calibration is
    // reported when the application polls for the result.
    ASSERT_EQ(VeltoSDK_PerformMeasurement(no), VELTO_RET_OK);
    int32_t poll = -1;
    EXPECT_EQ(VeltoSDK_PollingMeasurement(no, &poll), VELTO_RET_NOT_CALIBRATED);
    ASSERT_EQ(VeltoSDK_PerformZeroCalibration(no), VELTO_RET_OK);
    EXPECT_EQ(Status(), 1);
    ASSERT_EQ(VeltoSDK_PerformWhiteCalibration(no), VELTO_RET_OK);
    EXPECT_EQ(Status(), 2);
    ASSERT_EQ(VeltoSDK_PerformGlossCalibration(no), VELTO_RET_OK);
    EXPECT_EQ(Status(), 3);
    VeltoDateTime date{};
    ASSERT_EQ(VeltoSDK_GetWhiteCalibrationDate(no, &date), VELTO_RET_OK);
    EXPECT_GE(date.year, 2000);
    // No user calibration was done, so its date is refused although the white one is available.
    EXPECT_EQ(VeltoSDK_GetUserCalibrationDate(no, &date), VELTO_RET_NOT_CALIBRATED);
}

TEST_F(HalvoOfflineApi, MeasurementAndLatestData) {
    std::vector<double> spec(39, 0.0);
    // The Get functions serve the copy on the host, which is empty until VeltoSDK_LoadLatestData
    // fills it. The Read functions further down need no such load.
    EXPECT_EQ(VeltoSDK_GetLatestDataSpec(no, 1, spec.data()), VELTO_RET_NO_DATA);
    Calibrate();
    ASSERT_EQ(VeltoSDK_PerformMeasurement(no), VELTO_RET_OK);
    int32_t poll = -1;
    ASSERT_EQ(VeltoSDK_PollingMeasurement(no, &poll), VELTO_RET_OK);
    EXPECT_EQ(poll, 0);

    ASSERT_EQ(VeltoSDK_ReadLatestDataSpec(no, 1, spec.data()), VELTO_RET_OK);
    for (double v : spec) {
        EXPECT_GE(v, 0.0);
        EXPECT_LE(v, 300.0);
    }
    // Index 20 stands for 360 + 20 * 10 = 560 nm. The lower bound keeps a spectrum of zeros, which
    // the range check above would accept, from passing.
    EXPECT_GT(spec[20], 1.0);
    std::vector<double> gloss(39, 0.0);
    ASSERT_EQ(VeltoSDK_ReadLatestDataSpec(no, 0, gloss.data()), VELTO_RET_OK);
    // Type 0 delivers the gloss reading, with the value in the first element, while type 1
    // delivers the spectrum.
    EXPECT_DOUBLE_EQ(gloss[0], 90.0);

    // The same condition is used for the instrument and the host copy, so that their colors can be
    // compared.
    const VeltoColorCond lab{VELTO_OBSERVER_10_DEGREE, VELTO_ILLUMINANT_D65, VELTO_COLOR_SPACE_LAB};
    std::vector<double> color(39, 0.0);
    ASSERT_EQ(VeltoSDK_ReadLatestDataColor(no, 1, &lab, color.data()), VELTO_RET_OK);
    EXPECT_GT(color[0], 0.0);
    EXPECT_LT(color[0], 100.0);

    // The load must come after the measurement and before the Get calls below.
    ASSERT_EQ(VeltoSDK_LoadLatestData(no), VELTO_RET_OK);
    std::vector<double> host(39, 0.0);
    ASSERT_EQ(VeltoSDK_GetLatestDataSpec(no, 1, host.data()), VELTO_RET_OK);
    EXPECT_EQ(host, spec);
    std::vector<double> hostColor(39, 0.0);
    ASSERT_EQ(VeltoSDK_GetLatestDataColor(no, 1, &lab, hostColor.data()), VELTO_RET_OK);
    // The spectrum has to match exactly, but the colors are allowed a difference of 1e-9.
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(hostColor[i], color[i], 1e-9);

    // Each row has one bad value: data type 2, color space 5, observer 3 or illuminant 14.
    const struct {
        int type;
        VeltoColorCond cond;
        int ret;
    } refused[] = {{2, {1, 1, 0}, VELTO_RET_BAD_PARAM}, {1, {1, 1, 5}, VELTO_RET_BAD_PARAM},
                   {1, {3, 1, 0}, VELTO_RET_BAD_PARAM}, {1, {1, 14, 0}, VELTO_RET_BAD_PARAM}};
    for (const auto& r : refused)
        EXPECT_EQ(VeltoSDK_ReadLatestDataColor(no, r.type, &r.cond, color.data()), r.ret) << r.type;
    EXPECT_EQ(VeltoSDK_ReadLatestDataColor(no, 1, nullptr, color.data()), VELTO_RET_BAD_PARAM);
}

TEST_F(HalvoOfflineApi, InjectedErrorIsReturnedOnce) {
    // The code -9986 comes back as a timeout from the very next call, whichever function that is.
    // The call after it works normally again.
    ASSERT_EQ(VeltoSDK_SetErrorCode(no, -9986), VELTO_RET_OK);
    int32_t s = -1;
    EXPECT_EQ(VeltoSDK_GetCalibrationStatus(no, &s), VELTO_RET_TIMEOUT);
    EXPECT_EQ(VeltoSDK_GetCalibrationStatus(no, &s), VELTO_RET_OK);
    EXPECT_EQ(s, 1);
    ASSERT_EQ(VeltoSDK_SetErrorCode(no, -9961), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_PerformWhiteCalibration(no), VELTO_RET_DATA_PROTECTED);
    EXPECT_EQ(Status(), 1);  // the calibration was not simulated
}

TEST_F(HalvoOfflineApi, DefaultMapIsVisibleToTheApplication) {
    int count = 0;
    ASSERT_EQ(VeltoSDK_GetOfflineMapCount(no, &count), VELTO_RET_OK);
    // Only a lower bound is tested, so keys may be added to the default map without breaking this
    // test.
    EXPECT_GT(count, 208);
    EXPECT_EQ(MapValue("INI_0_ProductName"), "Halvo");
    EXPECT_EQ(MapValue("MCN_21_SMCThreshold"), "0.01");
    EXPECT_EQ(MapValue("COM_1_RemoteMode"), "1");
    EXPECT_EQ(MapValue("DAT_2_DataProtect"), "<absent>");
}

// A version without a class of its own is served by the newest class (the
// protocol-4 one), with that class's map.
TEST(HalvoOfflineApiConnect, AVersionWithoutAClassOfItsOwnGetsTheNewestClass) {
    ASSERT_EQ(VeltoSDK_SetOfflineMode(0, VELTO_OFFLINE), VELTO_RET_OK);
    VeltoPortInfo port{};
    // The port name carries the model and the protocol version, here 9.
    std::strcpy(port.port_name, "Halvo_9");
    int no = -1;
    ASSERT_EQ(VeltoSDK_Connect(&port, &no), VELTO_RET_OK);
    VeltoInstrumentInfo info{};
    EXPECT_EQ(VeltoSDK_GetInstrumentInfo(no, &info), VELTO_RET_OK);
    VeltoCapability cap{};
    EXPECT_EQ(VeltoSDK_GetCapabilityOfWakeOnCommunication(no, &cap), VELTO_RET_OK);
    EXPECT_EQ(cap.cap_size, 2);
    EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
    // The mode was changed outside any connection, so it is put back for whatever runs next in the
    // same process.
    VeltoSDK_SetOfflineMode(0, VELTO_ONLINE);
}

}  // namespace
