// The instrument registry: slots, offline connect by product name, the
// same-port reconnect, disconnect, failures, and concurrent use.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "Communication/Communication.h"
#include "Core/RegistryFixture.h"
#include "support/SimulatedModels.h"
#include "support/TestHelpers.h"

namespace {

using velto::test::FakeBehaviour;
using velto::test::MeasuringQuietDevice;
using velto::test::RegistryTest;

TEST_F(RegistryTest, EightConnectsFillEightSlotsAndTheNinthIsRefused) {
    for (int i = 0; i < 8; ++i) {
        int no = -5;
        ASSERT_EQ(Connect("Fakeprod_1", &no), 0);  // the name "Fakeprod" never equals "Fakeprod_1"
        EXPECT_EQ(no, i);
    }
    int no = 3;
    EXPECT_EQ(Connect("Fakeprod_1", &no), 100);
    EXPECT_EQ(no, -1);
    EXPECT_TRUE(log_.Has("(Connect) limit(8) on the total number of connection."));
    EXPECT_EQ(FakeBehaviour().connects.load(), 8);
    EXPECT_TRUE(log_.Has("(Connect) connection success. no=7"));
    EXPECT_TRUE(log_.Has("Warning status: 0x00000000(0)"));
}

TEST_F(RegistryTest, SamePortReconnectsOnItsOwnNumberWithoutShutdown) {
    int no = -1;
    for (int i = 0; i < 3; ++i) ASSERT_EQ(Connect("Quietprod_1", &no), 0);
    ASSERT_EQ(Connect("Fakeprod", &no), 0);
    ASSERT_EQ(no, 3);
    const std::int32_t oldId = Registry().ConnectionId(3);
    for (int i = 0; i < 3; ++i) ASSERT_EQ(Registry().Disconnect(i), 0);
    const int disconnectsBefore = FakeBehaviour().disconnects;

    // Lower numbers are free: the replacing connect keeps the number of
    // the connection it replaces all the same.
    ASSERT_EQ(Connect("Fakeprod", &no), 0);
    EXPECT_EQ(no, 3);
    EXPECT_EQ(FakeBehaviour().shutdownZeroCalls.load(), 1);
    EXPECT_EQ(FakeBehaviour().disconnects.load(), disconnectsBefore + 1);
    EXPECT_GT(Registry().ConnectionId(3), oldId);
    EXPECT_FALSE(Registry().GetDevice(0));
}

TEST_F(RegistryTest, OfflineDeviceAnswersToItsProductNameOnly) {
    int first = -1, second = -1, third = -1;
    ASSERT_EQ(Connect("Fakeprod_2", &first), 0);
    ASSERT_EQ(Connect("Fakeprod_2", &second), 0);  // "Fakeprod" differs from "Fakeprod_2"
    EXPECT_NE(first, second);
    ASSERT_EQ(Connect("Fakeprod", &third), 0);  // equals the name of slot 0: that one is replaced
    EXPECT_EQ(third, 0);
    EXPECT_EQ(FakeBehaviour().shutdownZeroCalls.load(), 1);
    EXPECT_TRUE(Registry().GetDevice(1));
}

TEST_F(RegistryTest, OfflinePortNameGivesProductAndVersion) {
    struct Row {
        const char* port;
        const char* product;
        int version;
        bool quiet;  // the version-12 row
    } rows[] = {
        {"Fakeprod_12", "Fakeprod", 12, true},  {"Fakeprod_12abc", "Fakeprod", 12, true},
        {"Fakeprod_x", "Fakeprod", 0, false},   {"Fakeprod", "Fakeprod", 0, false},
        {"Fakeprod_65548", "Fakeprod", 12, true},  // kept to 16 bits
        {"Fakeprod_3_4", "Fakeprod", 3, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.port);
        int no = -1;
        ASSERT_EQ(Connect(r.port, &no), 0);
        auto d = Registry().GetDevice(no);
        ASSERT_TRUE(d);
        EXPECT_EQ(d->Info.ProductNameView(), r.product);
        EXPECT_EQ(d->Info.IDMapVer, r.version);
        EXPECT_EQ(dynamic_cast<MeasuringQuietDevice*>(d.get()) != nullptr, r.quiet);
        EXPECT_TRUE(d->OfflineMode);
        EXPECT_EQ(d->OfflineMap.count("INI_0_ProductName"), 1u);  // BuildOfflineMap ran
        EXPECT_EQ(d->Info.WaveLengthEnd, 700);                    // the device's own connect ran
        d.reset();
        EXPECT_EQ(Registry().Disconnect(no), 0);
    }
}

TEST_F(RegistryTest, FailuresLeaveTheSlotFree) {
    struct Row {
        const char* port;
        int connectCode;
        int expected;
    } rows[] = {
        {"Nosuchproduct_1", 0, 10},
        {"Fakeprod_1", -9986, 10},  // the device's own connect fails
        {"Fakeprod_1", -9992, 10},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.port);
        FakeBehaviour().connectCode = r.connectCode;
        const int destroyedBefore = FakeBehaviour().destroyed;
        int no = 4;
        EXPECT_EQ(Connect(r.port, &no), r.expected);
        EXPECT_EQ(no, -1);
        for (int i = 0; i < 8; ++i) EXPECT_FALSE(Registry().GetDevice(i));
        if (r.connectCode != 0) {
            EXPECT_EQ(FakeBehaviour().destroyed.load(), destroyedBefore + 1);
        }
    }
    EXPECT_TRUE(log_.Has("(Connect) unknown device: Nosuchproduct idmap 1"));
    FakeBehaviour().connectCode = 0;
    int no = -1;
    EXPECT_EQ(Connect("Fakeprod_1", &no), 0);
    EXPECT_EQ(no, 0);
}

TEST_F(RegistryTest, WarningOfTheDevicesConnectIsReportedAndKept) {
    FakeBehaviour().connectWarning = 0x10;
    int no = -1;
    EXPECT_EQ(Connect("Fakeprod_1", &no), 1);
    EXPECT_EQ(no, 0);
    EXPECT_TRUE(log_.Has("(Connect) connection success. warning=16"));
    EXPECT_TRUE(log_.Has("Warning status: 0x00000002(2)"));
    EXPECT_EQ(Registry().GetDevice(0)->WarningWord.load(), 2);
}

TEST_F(RegistryTest, BadArgumentsAndBadNumbers) {
    int no = 6;
    EXPECT_EQ(Connect(nullptr, &no), 25);
    EXPECT_EQ(no, 6);
    EXPECT_EQ(Connect("Fakeprod_1", nullptr), 25);
    EXPECT_TRUE(log_.Has("(Connect) bad param."));
    for (int bad : {-1, 8, 1000, INT32_MIN}) {
        EXPECT_EQ(Registry().Disconnect(bad), 100);
        EXPECT_FALSE(Registry().GetDevice(bad));
    }
    EXPECT_EQ(Registry().Disconnect(2), 100);
    EXPECT_TRUE(log_.Has("(Disconnect) bad no. no=-1"));
    EXPECT_TRUE(log_.Has("(Disconnect) not connected. no=2"));
    EXPECT_TRUE(log_.Has("(GetDevice) bad no. no=8"));
    EXPECT_FALSE(Registry().GetDevice(2));
    EXPECT_TRUE(log_.Has("(GetDevice) not connected. no=2"));
}

TEST_F(RegistryTest, DisconnectIgnoresTheDevicesFailure) {
    int no = -1;
    ASSERT_EQ(Connect("Fakeprod_1", &no), 0);
    FakeBehaviour().disconnectCode = -9986;
    EXPECT_EQ(Registry().Disconnect(no), 0);
    EXPECT_TRUE(log_.Has("(Disconnect) success. no=0"));
    EXPECT_EQ(FakeBehaviour().destroyed.load(), 1);
}

// A port name that begins with a product name of the device-class table is
// answered without opening a port, whether or not that product's device
// class exists; any other name goes to the transports.
TEST_F(RegistryTest, SearchInstrumentTakesTheTablesProductNamesWithoutOpeningAPort) {
    std::vector<std::string> opened;
    CCommunication::SetDefaultTransportFactory([&](CCommunication::TransportKind, const PortName& name) {
        opened.emplace_back(name.view());
        return std::shared_ptr<CCommunicationBase>();
    });
    struct RestoreFactory {
        ~RestoreFactory() { CCommunication::SetDefaultTransportFactory(nullptr); }
    } restore;

    struct Case {
        std::string port;
        std::string product;
    };
    std::vector<Case> cases;
    for (const std::string& p : velto::test::DeviceClassProducts()) cases.push_back({p + "_1", p});
    cases.push_back({"Halvo", "Halvo"});
    cases.push_back({"Halvo-X", "Halvo-X"});
    for (const Case& c : cases) {
        VeltoSearchInfo info{};
        info.serial_number = -1;
        EXPECT_EQ(Registry().SearchInstrument(c.port.c_str(), &info), 0) << c.port;
        EXPECT_EQ(info.serial_number, 99999999) << c.port;
        EXPECT_STREQ(info.product_name, c.product.c_str()) << c.port;
    }
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(log_.Count("(SearchInstrument) success."), static_cast<int>(cases.size()));

    // Not a product name of the table, even with a registered device class:
    // the name is opened as a port ("Fakeprod_2" is refused for its prefix
    // before any transport is made).
    for (const char* port : {"Fakeprod_2", "IP127.0.85.1", "COM85"}) {
        VeltoSearchInfo info{};
        EXPECT_EQ(Registry().SearchInstrument(port, &info), 100) << port;
        EXPECT_EQ(info.serial_number, 0) << port;
    }
    EXPECT_EQ(opened, (std::vector<std::string>{"IP127.0.85.1", "COM85"}));

    VeltoSearchInfo info{};
    EXPECT_EQ(Registry().SearchInstrument(nullptr, &info), 25);
    EXPECT_EQ(Registry().SearchInstrument("Wexo_1", nullptr), 25);
    EXPECT_TRUE(log_.Has("(SearchInstrument) bad param."));

    // The last family of the table has its device class too: it connects.
    int no = -1;
    ASSERT_EQ(Connect("Vardix_1", &no), 0);
    EXPECT_GE(no, 0);
    EXPECT_FALSE(log_.Has("(Connect) unknown device: Vardix idmap 1"));
    EXPECT_EQ(Registry().Disconnect(no), 0);
}

// Concurrent connects never share a slot; every thread sees its own device
// in its slot until it disconnects it.
TEST_F(RegistryTest, ConcurrentConnectsCallsAndDisconnects) {
    std::atomic<int> failures{0};
    std::atomic<int> connected{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 12; ++t) {
        threads.emplace_back([&] {
            for (int round = 0; round < 25; ++round) {
                int no = -1;
                const int rc = Registry().Connect("Fakeprod_1", &no);
                if (rc == 100) continue;  // all slots busy this instant
                if (rc != 0 || no < 0 || no > 7) {
                    ++failures;
                    continue;
                }
                ++connected;
                auto mine = Registry().GetDevice(no);
                for (int k = 0; k < 3; ++k) {
                    auto again = Registry().GetDevice(no);
                    if (again != mine) ++failures;
                    int32_t uv = 0;
                    try {
                        if (again) again->GetUv(&uv);
                    } catch (...) {
                        ++failures;
                    }
                    if (uv != 7) ++failures;
                }
                mine.reset();
                if (Registry().Disconnect(no) != 0) ++failures;
            }
        });
    }
    for (auto& t : threads) t.join();
    EXPECT_EQ(failures.load(), 0);
    EXPECT_GT(connected.load(), 8);
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(Registry().GetDevice(i));
    EXPECT_EQ(FakeBehaviour().destroyed.load(), connected.load());
}

TEST_F(RegistryTest, DisconnectDuringACallKeepsTheDeviceAliveUntilTheCallEnds) {
    int no = -1;
    ASSERT_EQ(Connect("Fakeprod_1", &no), 0);
    // The call holds until the test lets it go: still running when the
    // device is disconnected, however the threads are scheduled.
    std::atomic<bool> release{false};
    {
        std::lock_guard<std::mutex> lock(FakeBehaviour().mutex);
        FakeBehaviour().getUv = [&release](VeltoDevice&, int32_t* out) {
            velto::test::WaitUntil([&release] { return release.load(); });
            *out = 7;
        };
    }
    std::atomic<bool> done{false};
    int32_t uv = 0;
    std::thread call([&] {
        auto d = Registry().GetDevice(no);
        d->GetUv(&uv);
        done = true;
    });
    EXPECT_TRUE(velto::test::WaitUntil([] { return FakeBehaviour().uvCalls.load() > 0; }));
    EXPECT_EQ(Registry().Disconnect(no), 0);
    EXPECT_FALSE(done.load());
    EXPECT_EQ(FakeBehaviour().destroyed.load(), 0);  // still in use
    release = true;
    call.join();
    EXPECT_EQ(uv, 7);
    EXPECT_EQ(FakeBehaviour().destroyed.load(), 1);
}

}  // namespace
