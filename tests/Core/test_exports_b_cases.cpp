// Cases of the settings, wireless and image exports that the table cannot
// show: secrets kept out of the log, texts printed within their fields,
// the image records' null refusal and pixel conversion, and the wireless
// discovery end to end on a loopback responder.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "Core/Api/ExportsRecords.h"
#include "Core/VeltoCollection.h"
#include "Instrument/DeviceFactory.h"
#include "Instrument/VeltoDevice.h"
#include "VeltoSDK.h"
#include "support/LogCapture.h"
#include "support/OwnAddress.h"

namespace {

using velto::test::LogCapture;
namespace rec = velto::api::records;

constexpr const char kPassword[] = "91827364";
constexpr const char kAdHocKey[] = "AdHocKey-Secret-31";
constexpr const char kInfraKey[] = "InfraKey-Secret-42";
constexpr const char kPin[] = "5173829";

// A device that hands every secret back when asked.
class SecretDevice : public VeltoDevice {
public:
    using VeltoDevice::VeltoDevice;
    void Connect() override {}
    void BuildOfflineMap() override {}
    void SetAdminPassword(const VeltoPassword*) override {}
    void GetAdminPassword(VeltoPassword* p) override { std::memcpy(p->password, kPassword, 8); }
    void SetWLANInfoForAdHoc(const VeltoWlanAdHocInfo*) override {}
    void GetWLANInfoForAdHoc(VeltoWlanAdHocInfo* p) override { std::strcpy(p->PassKey, kAdHocKey); }
    void SetWLANInfoForInfrastructure(int32_t, const VeltoWlanInfraInfo*) override {}
    void GetWLANInfoForInfrastructure(int32_t, VeltoWlanInfraInfo* p) override { FillInfra(p); }
    void SetBluetoothForInstrument(const VeltoBluetoothInfo*) override {}
    void GetBluetoothForInstrument(VeltoBluetoothInfo* p) override { FillBluetooth(p); }
    void SetBluetoothForPrinter(const VeltoBluetoothInfo*) override {}
    void GetBluetoothForPrinter(VeltoBluetoothInfo* p) override { FillBluetooth(p); }
    void SetBluetoothForScanner(const VeltoBluetoothInfo*) override {}
    void GetBluetoothForScanner(VeltoBluetoothInfo* p) override { FillBluetooth(p); }

    static void FillInfra(VeltoWlanInfraInfo* p) {
        std::memset(p->Ssid, 'N', sizeof p->Ssid);  // no terminator: the pass key follows at once
        std::strcpy(p->PassKey, kInfraKey);
    }
    static void FillBluetooth(VeltoBluetoothInfo* p) {
        std::memcpy(p->addr, "0123456789ABC", 13);  // full field: the PIN follows at once
        std::strcpy(p->pin, kPin);
    }
};

class SecretExports : public ::testing::Test {
protected:
    void SetUp() override {
        VeltoCollection::Instance().SetOfflineMode(true);
        VeltoPortInfo port{};
        std::strcpy(port.port_name, "SECB_1");
        ASSERT_EQ(VeltoSDK_Connect(&port, &no_), VELTO_RET_OK);
    }
    void TearDown() override {
        VeltoSDK_Disconnect(no_);
        VeltoCollection::Instance().SetOfflineMode(false);
    }
    int no_ = -1;
    DeviceClassRegistration registration_{{"SECB", kAnyIdMapVer, MakeDevice<SecretDevice>}};
};

TEST_F(SecretExports, NoPasswordPassKeyOrPinReachesADebugLog) {
    LogCapture log(LOG_DEBUG);
    VeltoPassword password{};
    std::memcpy(password.password, kPassword, 8);
    VeltoWlanAdHocInfo adhoc{};
    std::strcpy(adhoc.PassKey, kAdHocKey);
    VeltoWlanInfraInfo infra{};
    SecretDevice::FillInfra(&infra);
    VeltoBluetoothInfo bt{};
    SecretDevice::FillBluetooth(&bt);

    struct Case {
        const char* name;
        int (*call)(int no, void* record);
        void* record;
    };
    const Case cases[] = {
        {"SetAdminPassword", [](int n, void* r) { return VeltoSDK_SetAdminPassword(n, static_cast<VeltoPassword*>(r)); }, &password},
        {"GetAdminPassword", [](int n, void* r) { return VeltoSDK_GetAdminPassword(n, static_cast<VeltoPassword*>(r)); }, &password},
        {"SetWLANInfoForAdHoc", [](int n, void* r) { return VeltoSDK_SetWLANInfoForAdHoc(n, static_cast<VeltoWlanAdHocInfo*>(r)); }, &adhoc},
        {"GetWLANInfoForAdHoc", [](int n, void* r) { return VeltoSDK_GetWLANInfoForAdHoc(n, static_cast<VeltoWlanAdHocInfo*>(r)); }, &adhoc},
        {"SetWLANInfoForInfrastructure", [](int n, void* r) { return VeltoSDK_SetWLANInfoForInfrastructure(n, 1, static_cast<VeltoWlanInfraInfo*>(r)); }, &infra},
        {"GetWLANInfoForInfrastructure", [](int n, void* r) { return VeltoSDK_GetWLANInfoForInfrastructure(n, 1, static_cast<VeltoWlanInfraInfo*>(r)); }, &infra},
        {"SetBluetoothForInstrument", [](int n, void* r) { return VeltoSDK_SetBluetoothForInstrument(n, static_cast<VeltoBluetoothInfo*>(r)); }, &bt},
        {"GetBluetoothForInstrument", [](int n, void* r) { return VeltoSDK_GetBluetoothForInstrument(n, static_cast<VeltoBluetoothInfo*>(r)); }, &bt},
        {"SetBluetoothForPrinter", [](int n, void* r) { return VeltoSDK_SetBluetoothForPrinter(n, static_cast<VeltoBluetoothInfo*>(r)); }, &bt},
        {"GetBluetoothForPrinter", [](int n, void* r) { return VeltoSDK_GetBluetoothForPrinter(n, static_cast<VeltoBluetoothInfo*>(r)); }, &bt},
        {"SetBluetoothForScanner", [](int n, void* r) { return VeltoSDK_SetBluetoothForScanner(n, static_cast<VeltoBluetoothInfo*>(r)); }, &bt},
        {"GetBluetoothForScanner", [](int n, void* r) { return VeltoSDK_GetBluetoothForScanner(n, static_cast<VeltoBluetoothInfo*>(r)); }, &bt},
    };
    for (const Case& c : cases) EXPECT_EQ(c.call(no_, c.record), VELTO_RET_OK) << c.name;

    for (const char* secret : {kPassword, kAdHocKey, kInfraKey, kPin})
        EXPECT_FALSE(log.Has(secret)) << "secret in the log: " << secret;
    // Texts stop at their fields: 33 SSID characters, 13 address characters.
    EXPECT_TRUE(log.Has("Ssid=" + std::string(33, 'N') + "\r")) << log.Text();
    EXPECT_EQ(log.Count("addr=0123456789ABC\r"), 6);
    EXPECT_TRUE(log.Has("[VeltoSDK_SetAdminPassword] inInstrumentNo=" + std::to_string(no_) + ", inPass.password=0x"));
}

TEST_F(SecretExports, EntryLinesDoNotReadThroughNullRecords) {
    LogCapture log(LOG_INFO);
    EXPECT_EQ(VeltoSDK_SetBluetoothForPrinter(no_, nullptr), VELTO_RET_OK);  // this device takes anything
    EXPECT_EQ(VeltoSDK_SetSupportMemo(no_, 1, nullptr), VELTO_RET_NOT_SUPPORTED);
    EXPECT_EQ(VeltoSDK_SetTraceabilityForUvAdjustProp(no_, 1, nullptr, nullptr), VELTO_RET_NOT_SUPPORTED);
    EXPECT_EQ(VeltoSDK_SetTraceabilityForZeroCalCountProp(no_, 1, nullptr), VELTO_RET_NOT_SUPPORTED);
    EXPECT_EQ(VeltoSDK_SetCameraId(no_, nullptr), VELTO_RET_NOT_SUPPORTED);
    EXPECT_TRUE(log.Has("inMemo.date=, inMemo.place=, inMemo.memo=\r"));
    EXPECT_TRUE(log.Has("inNum=1, inProp=(nil)\r"));
    EXPECT_TRUE(log.Has("inId=(null)\r"));
    EXPECT_TRUE(log.Has("inInstrumentNo=" + std::to_string(no_) + ",addr=\r"));
}

// ------------------------------------------------------------ images
TEST(ImageExports, NullRecordIsRefusedBeforeTheLookupWithOnlyTheEntryLine) {
    LogCapture log(LOG_INFO);
    EXPECT_EQ(VeltoSDK_SetJobImage(7, 0, 0, nullptr), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_GetJobImage(7, 0, 0, nullptr), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_GetScreenImage(7, nullptr), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(log.Count("ret="), 0);
    EXPECT_EQ(log.Count("[VeltoSDK_SetJobImage] inInstrumentNo=7, inJobNum=0, inImageNum=0, inImage=(nil)"), 1);
    EXPECT_EQ(log.Count("[VeltoSDK_GetScreenImage] inInstrumentNo=7, outImage=(nil)"), 1);
    EXPECT_EQ(VeltoSDK_GetScreenImage(7, std::make_unique<VeltoScreenImage>().get()), VELTO_RET_CONNECTION_ERROR);
}

struct PixelCase {
    std::int32_t instrument;  // 16-bit display pixel
    std::int32_t sdk;         // 0x00RRGGBB
    std::int32_t back;        // sdk turned into the display pixel again
};
constexpr PixelCase kPixels[] = {
    {0xFFFF, 0xFFFFFF, 0xFFFF}, {0xF800, 0xFF0000, 0xF800}, {0x07E0, 0x00FF00, 0x07E0},
    {0x001F, 0x0000FF, 0x001F}, {0x0000, 0x000000, 0x0000},
    // One step of each: trunc(255/31) = 8, trunc(255/63) = 4; both truncate back to 0.
    {0x0821, 0x080408, 0x0000},
};

TEST(ImageConversion, PixelsBothWays) {
    for (const PixelCase& c : kPixels) {
        EXPECT_EQ(rec::PixelToSdk(c.instrument), c.sdk) << std::hex << c.instrument;
        EXPECT_EQ(rec::PixelToSdk(c.instrument | 0x7FFF0000), c.sdk) << "bits above 16 are ignored";
        EXPECT_EQ(rec::PixelToInstrument(c.sdk), c.back) << std::hex << c.sdk;
        EXPECT_EQ(rec::PixelToInstrument(c.sdk | 0x7F000000), c.back) << "bits above 24 are ignored";
    }
}

TEST(ImageConversion, WhiteJobImageAndPixelCountLimit) {
    auto in = std::make_unique<VeltoJobImage>();
    auto device = std::make_unique<VeltoJobImage>();
    in->width = 240;
    in->height = 128;
    for (auto& p : in->data) p = 0x00FFFFFF;
    std::strcpy(in->name, "White");
    rec::ConvertJobImageToInstrument(*in, *device);
    EXPECT_EQ(device->data[0], 0xFFFF);
    EXPECT_EQ(device->data[30719], 0xFFFF);
    EXPECT_EQ(device->data[30720], 0) << "only width x height pixels are converted";
    EXPECT_STREQ(device->name, "White");
    auto back = std::make_unique<VeltoJobImage>();
    for (auto& p : back->data) p = -1;
    rec::ConvertJobImageToSdk(*device, *back);
    EXPECT_EQ(back->data[30719], 0x00FFFFFF);
    EXPECT_EQ(back->data[30720], 0) << "the rest of the pixel area is cleared";

    struct Size {
        std::int32_t w, h;
        std::size_t pixels;
    };
    for (Size s : {Size{1000, 1000, 153600}, Size{-1, 5, 153600}, Size{240, 320, 76800}, Size{0, 9, 0},
                   Size{65536, 65536, 153600}})
        EXPECT_EQ(rec::ImagePixelCount(s.w, s.h), s.pixels) << s.w << "x" << s.h;
}

// --------------------------------------------------------- discovery
// A UDP responder on one loopback address: answers every request with the
// texts given, from the address it is bound to.
class Responder {
public:
    Responder(const char* address, std::uint16_t port, std::vector<std::string> replies) : replies_(std::move(replies)) {
        fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        sockaddr_in sa{};
        sa.sin_family = AF_INET;
        sa.sin_port = htons(port);
        ::inet_pton(AF_INET, address, &sa.sin_addr);
        bound_ = fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&sa), sizeof sa) == 0;
        thread_ = std::thread([this] { Run(); });
    }
    ~Responder() {
        stop_ = true;
        thread_.join();
        if (fd_ >= 0) ::close(fd_);
    }
    bool Bound() const { return bound_; }
    int Requests() const { return requests_; }

private:
    void Run() {
        while (!stop_) {
            pollfd p{fd_, POLLIN, 0};
            if (::poll(&p, 1, 20) <= 0) continue;
            char buffer[64];
            sockaddr_in from{};
            socklen_t length = sizeof from;
            const ssize_t n = ::recvfrom(fd_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &length);
            if (n == 6 && std::memcmp(buffer, "BRCS0", 6) == 0) ++requests_;
            for (const std::string& r : replies_)
                ::sendto(fd_, r.c_str(), r.size() + 1, 0, reinterpret_cast<sockaddr*>(&from), length);
        }
    }
    std::vector<std::string> replies_;
    int fd_ = -1;
    bool bound_ = false;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::thread thread_;
};

// At the process's own addresses (127.<own>.91.<n>), where no other
// process answers or holds the discovery port.
class Discovery : public ::testing::Test {
protected:
    static constexpr std::uint16_t kPort = 48611;
    static VeltoIpAddress Own(int host) { return {{127, velto::test::OwnOctet(), 91, host}}; }
    void SetUp() override {
        VeltoIpAddress keep{};
        ASSERT_EQ(VeltoSDK_GetWLANBroadcast(&keep), VELTO_RET_OK);
        saved_ = keep;
        VeltoCollection::Instance().SetDiscoveryEndpoint(kPort, 300);
    }
    void TearDown() override {
        VeltoSDK_SetWLANBroadcast(&saved_);
        VeltoCollection::Instance().SetDiscoveryEndpoint(CWirelessLANUDP::kDefaultPort,
                                                        CWirelessLANUDP::kDefaultSilenceMs);
    }
    VeltoIpAddress saved_{};
};

TEST_F(Discovery, SearchAndReadFoundInstrumentsOnLoopback) {
    const std::string at = velto::test::OwnAddress(91, 1);
    Responder responder(at.c_str(), kPort, {at + ",Lab unit,1234567", at + ",Name,12a", at + "," + std::string(40, 'X') + ",5"});
    ASSERT_TRUE(responder.Bound()) << at << ": " << std::strerror(errno);
    LogCapture log(LOG_INFO);
    const VeltoIpAddress target = Own(1);
    ASSERT_EQ(VeltoSDK_SetWLANBroadcast(&target), VELTO_RET_OK);
    int32_t count = -1;
    ASSERT_EQ(VeltoSDK_SearchWLANDevice(&count), VELTO_RET_OK);
    EXPECT_EQ(responder.Requests(), 1);
    ASSERT_EQ(count, 3);

    VeltoWlanDeviceInfo info{};
    ASSERT_EQ(VeltoSDK_GetWLANDevice(0, &info), VELTO_RET_OK);
    EXPECT_EQ(info.IpAddress[0], 127);
    EXPECT_EQ(info.IpAddress[1], velto::test::OwnOctet());
    EXPECT_EQ(info.IpAddress[3], 1);
    EXPECT_EQ(info.SerialNo, 1234567);
    EXPECT_STREQ(info.InstrumentName, "Lab unit");
    EXPECT_TRUE(log.Has("[VeltoSDK_GetWLANDevice]   outInfo->IpAddress=" + at + " outInfo->SerialNo=1234567 "
                        "outInfo->InstrumentName=Lab unit\r"));
    EXPECT_EQ(VeltoSDK_GetWLANDevice(1, &info), VELTO_RET_NO_DATA) << "letter in the serial number";
    EXPECT_EQ(VeltoSDK_GetWLANDevice(2, &info), VELTO_RET_OK);
    EXPECT_TRUE(log.Has("outInfo->InstrumentName=" + std::string(32, 'X') + "\r")) << "name cut at its 32 bytes";
    EXPECT_EQ(VeltoSDK_GetWLANDevice(3, &info), VELTO_RET_NO_DATA);
    EXPECT_EQ(VeltoSDK_GetWLANDevice(-1, &info), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_GetWLANDevice(0, nullptr), VELTO_RET_BAD_PARAM);
    EXPECT_TRUE(log.Has("[VeltoSDK_SearchWLANDevice]   outCount=3\r"));
    EXPECT_TRUE(log.Has("[VeltoSDK_SearchWLANDevice]   ret=0\r"));
}

TEST_F(Discovery, SilenceGivesNoInstrumentsAndNullCountIsRefused) {
    const VeltoIpAddress target = Own(2);
    ASSERT_EQ(VeltoSDK_SetWLANBroadcast(&target), VELTO_RET_OK);
    int32_t count = -1;
    EXPECT_EQ(VeltoSDK_SearchWLANDevice(&count), VELTO_RET_OK);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(VeltoSDK_SearchWLANDevice(nullptr), VELTO_RET_BAD_PARAM);
    VeltoWlanDeviceInfo info{};
    EXPECT_EQ(VeltoSDK_GetWLANDevice(0, &info), VELTO_RET_NO_DATA);
}

TEST_F(Discovery, BroadcastAddressIsRangeCheckedAndKept) {
    const VeltoIpAddress good{{127, 0, 91, 3}};
    ASSERT_EQ(VeltoSDK_SetWLANBroadcast(&good), VELTO_RET_OK);
    struct Bad {
        VeltoIpAddress ip;
    };
    for (Bad bad : {Bad{{{192, 168, 1, 256}}}, Bad{{{-1, 0, 0, 1}}}, Bad{{{127, 0, 0x7FFFFFFF, 1}}}}) {
        LogCapture log(LOG_INFO);
        EXPECT_EQ(VeltoSDK_SetWLANBroadcast(&bad.ip), VELTO_RET_BAD_PARAM);
        EXPECT_EQ(log.Count("[VeltoSDK_SetWLANBroadcast] inIP=" + std::to_string(bad.ip.octet[0]) + "."), 1)
            << "the refused address is logged too";
        VeltoIpAddress now{};
        ASSERT_EQ(VeltoSDK_GetWLANBroadcast(&now), VELTO_RET_OK);
        EXPECT_EQ(std::memcmp(&now, &good, sizeof now), 0);
    }
    EXPECT_EQ(VeltoSDK_SetWLANBroadcast(nullptr), VELTO_RET_BAD_PARAM);
    EXPECT_EQ(VeltoSDK_GetWLANBroadcast(nullptr), VELTO_RET_BAD_PARAM);
}

}  // namespace
