// WexoDevice offline, as the registry leaves it after an offline connect:
// the connect over an edited map, the pending injected error inside an
// operation, and the simulated calibration status that has no Wexo code.
#include <gtest/gtest.h>

#include "Instrument/DeviceTestSupport.h"
#include "Instrument/Wexo/WexoDevice.h"

namespace {

using velto::test::CodeOf;

class OfflineWexo : public ::testing::Test {
protected:
    OfflineWexo() : dev(0, ConnectInfo{}, nullptr) {
        dev.OfflineMode = true;
        dev.BuildOfflineMap();
    }
    WexoDevice dev;
};

TEST_F(OfflineWexo, ConnectWithoutTheWavelengthStartReportsZero) {
    dev.OfflineMap.erase("GEO_1_WavelengthLower");
    dev.Connect();
    EXPECT_EQ(dev.Info.WaveLengthStart, 0);
    EXPECT_EQ(dev.Info.WaveLengthEnd, 700);
    EXPECT_EQ(dev.OfflineMap.count("GEO_1_WavelengthLower"), 0u);
    EXPECT_EQ(dev.OfflineMap.at("COM_1_RemoteMode"), "1");
}

TEST_F(OfflineWexo, AnotherGeometryFailsTheConnect) {
    dev.OfflineMap["GEO_1_WavelengthUpper"] = "740";
    EXPECT_EQ(CodeOf([&] { dev.Connect(); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(dev.Info.WaveLengthStart, 0);  // written only after the range was read
}

TEST_F(OfflineWexo, PendingErrorStopsTheOperationAtItsFirstCommand) {
    dev.Connect();
    dev.OfflineErrorCode.Set(-9986);
    VeltoInstrumentInfoEx ex{};
    EXPECT_EQ(CodeOf([&] { dev.GetInstrumentInfoEx(&ex); }), -9986);
    EXPECT_EQ(ex.SerialNo, 0);
    dev.GetInstrumentInfoEx(&ex);
    EXPECT_EQ(ex.SerialNo, 99999999);
    dev.Disconnect();
    EXPECT_EQ(dev.OfflineMap.at("COM_1_RemoteMode"), "0");
}

TEST_F(OfflineWexo, LatestDataNeedsAMeasurement) {
    dev.Connect();
    std::vector<double> out(39);
    EXPECT_EQ(CodeOf([&] { dev.ReadLatestDataSpec(0, out.data()); }), VELTO_ERROR_NO_DATA);
    EXPECT_EQ(CodeOf([&] { dev.GetLatestDataSpec(0, out.data()); }), VELTO_ERROR_NO_DATA);
    dev.PerformWhiteCalibration();
    dev.PerformMeasurement();
    std::int32_t status = -1;
    dev.PollingMeasurement(&status);
    EXPECT_EQ(status, 0);
    dev.LoadLatestData();
    EXPECT_EQ(dev.LatestDataCache.size(), 18u);
    dev.GetLatestDataSpec(17, out.data());
    EXPECT_GT(out[0], 0.0);
    EXPECT_EQ(out[38], 0.0);
}

}  // namespace
