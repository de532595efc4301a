// A station's reconnect path, run on a simulated network fault: the loop
// docs/connecting.md shows (measure; on 10, 100 or 210 from a number that
// still holds its connection, disconnect and connect again) against a
// simulated Halvo whose next exchange fails with the internal code of a
// lost link (VeltoSDK_SetErrorCode): -9986 is a silent instrument (210),
// -9989 a failed read (100), -9990 a send to a closed peer (10).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

#include "VeltoSDK.h"

namespace {

struct Station {
    int no = -1;
    int reconnects = 0;
    int readings = 0;

    bool Connect() {
        VeltoPortInfo port{};
        std::strcpy(port.port_name, "Halvo_1");
        VeltoSDK_SetOfflineMode(0, VELTO_OFFLINE);
        const int ret = VeltoSDK_Connect(&port, &no);
        VeltoSDK_SetOfflineMode(0, VELTO_ONLINE);
        return ret <= VELTO_RET_WARNING && VeltoSDK_PerformZeroCalibration(no) <= VELTO_RET_WARNING &&
               VeltoSDK_PerformWhiteCalibration(no) <= VELTO_RET_WARNING &&
               VeltoSDK_PerformGlossCalibration(no) <= VELTO_RET_WARNING;  // Halvo measures gloss
    }
    int Measure() {
        int ret = VeltoSDK_PerformMeasurement(no);
        int32_t status = VELTO_MEASUREMENT_RUNNING;
        while (ret <= VELTO_RET_WARNING && status != VELTO_MEASUREMENT_IDLE)
            ret = VeltoSDK_PollingMeasurement(no, &status);
        if (ret <= VELTO_RET_WARNING) ret = VeltoSDK_LoadLatestData(no);
        double sci[39];
        if (ret <= VELTO_RET_WARNING) ret = VeltoSDK_GetLatestDataSpec(no, VELTO_DATA_SCI, sci);
        return ret;
    }
    // One reading; after a lost link, disconnect and connect again, then
    // measure once more.
    int Read() {
        int ret = Measure();
        int32_t id = 0;
        const bool lost = ret == VELTO_RET_NO_DEVICE || ret == VELTO_RET_CONNECTION_ERROR || ret == VELTO_RET_TIMEOUT;
        if (lost && VeltoSDK_GetConnectionId(no, &id) == VELTO_RET_OK) {
            VeltoSDK_Disconnect(no);
            if (!Connect()) return VELTO_RET_CONNECTION_ERROR;
            ++reconnects;
            ret = Measure();
        }
        if (ret <= VELTO_RET_WARNING) ++readings;
        return ret;
    }
};

TEST(StationFaults, TheReconnectPathRunsOnEachLostLinkCode) {
    const struct {
        int injected;
        int returned;
    } cases[] = {{-9986, VELTO_RET_TIMEOUT}, {-9989, VELTO_RET_CONNECTION_ERROR}, {-9990, VELTO_RET_NO_DEVICE}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.injected);
        Station station;
        ASSERT_TRUE(station.Connect());
        EXPECT_LE(station.Read(), VELTO_RET_WARNING);
        // The link's failure as the first call of the next reading meets it.
        ASSERT_EQ(VeltoSDK_SetErrorCode(station.no, c.injected), VELTO_RET_OK);
        EXPECT_EQ(station.Measure(), c.returned);
        int32_t id = 0;
        EXPECT_EQ(VeltoSDK_GetConnectionId(station.no, &id), VELTO_RET_OK) << "the number stays connected";
        // And through the station's loop.
        ASSERT_EQ(VeltoSDK_SetErrorCode(station.no, c.injected), VELTO_RET_OK);
        EXPECT_LE(station.Read(), VELTO_RET_WARNING);
        EXPECT_EQ(station.reconnects, 1);
        EXPECT_EQ(station.readings, 2);
        EXPECT_EQ(VeltoSDK_Disconnect(station.no), VELTO_RET_OK);
    }
}

}  // namespace

namespace {

// VeltoSDK_DisconnectConnection ends only the connection it names.
TEST(StationFaults, DisconnectConnectionEndsOnlyTheConnectionItNames) {
    VeltoPortInfo port{};
    std::strcpy(port.port_name, "Halvo_1");
    VeltoSDK_SetOfflineMode(0, VELTO_OFFLINE);
    int no = -1;
    ASSERT_EQ(VeltoSDK_Connect(&port, &no), VELTO_RET_OK);
    int32_t mine = 0;
    ASSERT_EQ(VeltoSDK_GetConnectionId(no, &mine), VELTO_RET_OK);
    // A connect of the same port replaces it (offline the product's name
    // does; another "Halvo_1" would take a number of its own): the old id
    // names nothing now.
    VeltoPortInfo product{};
    std::strcpy(product.port_name, "Halvo");
    int again = -1;
    ASSERT_EQ(VeltoSDK_Connect(&product, &again), VELTO_RET_OK);
    EXPECT_EQ(again, no) << "the replacing connect keeps the number";
    VeltoSDK_SetOfflineMode(0, VELTO_ONLINE);
    int32_t replacing = 0;
    ASSERT_EQ(VeltoSDK_GetConnectionId(again, &replacing), VELTO_RET_OK);
    ASSERT_NE(replacing, mine);
    EXPECT_EQ(VeltoSDK_DisconnectConnection(again, mine), VELTO_RET_CONNECTION_ERROR);
    EXPECT_EQ(VeltoSDK_DisconnectConnection(again, 0), VELTO_RET_CONNECTION_ERROR);
    EXPECT_EQ(VeltoSDK_DisconnectConnection(-1, replacing), VELTO_RET_CONNECTION_ERROR);
    EXPECT_EQ(VeltoSDK_DisconnectConnection(8, replacing), VELTO_RET_CONNECTION_ERROR);
    int32_t still = 0;
    EXPECT_EQ(VeltoSDK_GetConnectionId(again, &still), VELTO_RET_OK);
    EXPECT_EQ(still, replacing) << "the replacing connection was left alone";
    // Under the thread's own hold as well.
    ASSERT_EQ(VeltoSDK_LockInstrument(again, nullptr), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_DisconnectConnection(again, replacing), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_UnlockInstrument(again), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_GetConnectionId(again, &still), VELTO_RET_CONNECTION_ERROR);
    EXPECT_EQ(VeltoSDK_DisconnectConnection(again, replacing), VELTO_RET_CONNECTION_ERROR);
}

}  // namespace
