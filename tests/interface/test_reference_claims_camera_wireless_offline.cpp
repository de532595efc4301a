// What the reference comments of the camera, finder, wireless LAN and
// Bluetooth functions say, tested on the simulated models through the
// exported functions: which models offer each function, the ranges the
// setters refuse before anything is sent, which bytes of the caller's
// records the getters write and which they leave, and the capability
// queries of the function switches, the wake-on-communication switch and
// the wireless modes.
//
// "Nothing is sent" is told apart from the simulator's own refusal by an
// injected error (VeltoSDK_SetErrorCode): a call that sends a command takes
// it, one that sends nothing leaves it pending; a worker thread's exchange
// is told apart (interface/InjectedErrorFixture.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"
#include "interface/InjectedErrorFixture.h"
#include "support/OfferedModels.h"
#include "support/SimulatedModels.h"

namespace velto::test {
namespace reference_claims_camera_wireless {

constexpr int kOk = VELTO_RET_OK;
constexpr int kBad = VELTO_RET_BAD_PARAM;
constexpr int kNotSupported = VELTO_RET_NOT_SUPPORTED;
constexpr int kCameraError = VELTO_RET_CAMERA_ERROR;
constexpr int kInjected = VELTO_RET_NOT_CALIBRATED;  // the injected -9974

using velto::test::AllSimulatedModels;
using velto::test::ListNames;
// The models of a function's "Offered by" sentence (the generated table,
// support/OfferedModels.h), as a list ListNames() reads ("Rilko" includes the
// instruments of the Sultor name, which the Rilko classes serve).
const std::string kCamera = ModelsOf("SetFinderEnable");
const std::string kUsbCamera = ModelsOf("SetMarkingStartPosition");
const std::string kWirelessModels = ModelsOf("SetWLANPort");
const std::string kWirelessModeModels = ModelsOf("SetWireless");
const std::string kScannerModels = ModelsOf("SetBluetoothForScanner");
const std::string kPrinterModels = ModelsOf("SetBluetoothForPrinter");

// The large records, once for the whole file.
VeltoFinderImage& Image() {
    static const std::unique_ptr<VeltoFinderImage> image = std::make_unique<VeltoFinderImage>();
    return *image;
}
VeltoWlanTestData& TestData() {
    static const std::unique_ptr<VeltoWlanTestData> data = std::make_unique<VeltoWlanTestData>();
    return *data;
}

// Records every wireless model accepts.
VeltoWlanAdHocInfo AdHoc() {
    VeltoWlanAdHocInfo info{};
    for (int i = 0; i < 4; ++i) {
        info.IpAddress[i] = 10 + i;
        info.SubnetMask[i] = 255;
    }
    info.SecurityType = 1;
    std::strcpy(info.PassKey, "key-1234");
    return info;
}
VeltoWlanAdHocPlusInfo AdHocPlus() {
    VeltoWlanAdHocPlusInfo info{};
    info.OperationCh = 6;
    info.BeaconInterval = 300;
    info.DtimPeriod = 3;
    info.HighThroughputFunction = 1;
    std::strcpy(info.Ssid, "net-7");
    return info;
}
VeltoWlanInfraInfo Infra() {
    VeltoWlanInfraInfo info{};
    info.DHCP = 0;
    info.SecurityType = 2;
    for (int i = 0; i < 4; ++i) {
        info.IpAddress[i] = 192 - i;
        info.SubnetMask[i] = 255;
        info.DefaultGateway[i] = 1 + i;
    }
    std::strcpy(info.Ssid, "infra");
    std::strcpy(info.PassKey, "secret-99");
    return info;
}
VeltoBluetoothInfo Partner() {
    VeltoBluetoothInfo info{};
    std::strcpy(info.addr, "0123456789AB");
    std::strcpy(info.pin, "12345");
    return info;
}

class CameraWirelessClaims : public InjectedErrorTest {};

// ------------------------------------------------------ capability queries
// The list of each query on the models that answer it, 30 on the others;
// the lists come without an exchange (the injected error stays pending).
TEST_F(CameraWirelessClaims, TheSwitchCapabilitiesListTheirValuesOnTheirModelsWithoutAnExchange) {
    const std::string functionModels = ModelsOf("GetCapabilityOfFunction");
    const std::string with1559 = "Halvo_4+ Nerro_4+ Lodrix_4+ Jekra_4+ Dorvo_3+ Brask Tavik";
    for (const std::string& model : AllSimulatedModels()) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        VeltoCapability cap{};
        const int functions = WithInjectedError([&] { return VeltoSDK_GetCapabilityOfFunction(no, &cap); });
        if (!ListNames(functionModels, model)) {
            EXPECT_EQ(functions, kNotSupported);
        } else {
            EXPECT_EQ(functions, kOk) << "no exchange";
            EXPECT_EQ(cap.cap_type, 0);
            EXPECT_GE(cap.cap_size, 66);
            EXPECT_LE(cap.cap_size, 81);
            const std::vector<int> codes(cap.list, cap.list + cap.cap_size);
            for (int code : codes) {
                EXPECT_GE(code, 1000);
                EXPECT_LE(code, 1559);
            }
            EXPECT_EQ(std::count(codes.begin(), codes.end(), 1559), ListNames(with1559, model) ? 1 : 0);
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetFunctionEnable(no, 2000, 1); }), kInjected)
                << "the switch does not consult the list: a code outside it is sent";
        }
        const struct {
            const char* name;
            int (*query)(int32_t, VeltoCapability*);
            std::vector<int> values;
        } lists[] = {{"wake on communication", VeltoSDK_GetCapabilityOfWakeOnCommunication, {0, 1}},
                     {"wireless", VeltoSDK_GetCapabilityOfWireless, {0, 1, 2, 3, 4, 5, 6}}};
        for (const auto& l : lists) {
            SCOPED_TRACE(l.name);
            cap = VeltoCapability{};
            const int answer = WithInjectedError([&] { return l.query(no, &cap); });
            if (!ListNames(kWirelessModels, model)) {
                EXPECT_EQ(answer, kNotSupported);
                continue;
            }
            EXPECT_EQ(answer, kOk) << "no exchange";
            EXPECT_EQ(cap.cap_type, 0);
            EXPECT_EQ(std::vector<int>(cap.list, cap.list + cap.cap_size), l.values);
        }
    }
}

// ------------------------------------------------------- supporting models
// Each function with arguments it accepts: the models the comment names
// (the generated table of the "Offered by" sentences, support/
// OfferedModels.h) answer `offered` (116 for the images while the finder
// is off), every other model 30.
TEST_F(CameraWirelessClaims, EachCameraAndWirelessFunctionAnswersOnTheModelsItsCommentNames) {
    const struct {
        const char* name;
        int (*call)(int32_t);
        int offered;
    } rows[] = {
        {"SetFinderEnable", [](int32_t n) { return VeltoSDK_SetFinderEnable(n, 0); }, kOk},
        {"GetFinderImage", [](int32_t n) { return VeltoSDK_GetFinderImage(n, &Image()); }, kCameraError},
        {"GetMeasurementImage", [](int32_t n) { return VeltoSDK_GetMeasurementImage(n, &Image()); },
         kCameraError},
        {"GetFinderImageDependingOnParam", [](int32_t n) { return VeltoSDK_GetFinderImageDependingOnParam(n, 0xF, &Image()); }, kCameraError},
        {"SetCameraId", [](int32_t n) { return VeltoSDK_SetCameraId(n, "HUB-1"); }, kOk},
        {"GetCameraId", [](int32_t n) {
             char id[32];
             return VeltoSDK_GetCameraId(n, id);
         },
         kOk},
        {"SetFinderCenterPosition", [](int32_t n) { return VeltoSDK_SetFinderCenterPosition(n, 3, -3); },
         kOk},
        {"GetFinderCenterPosition", [](int32_t n) {
             int32_t x = 0, y = 0;
             return VeltoSDK_GetFinderCenterPosition(n, &x, &y);
         },
         kOk},
        {"SetMarkingStartPosition", [](int32_t n) {
             const VeltoGroup x{{1, 2, 3, 4, 0}}, y{{5, 6, 7, 8, 0}};
             return VeltoSDK_SetMarkingStartPosition(n, &x, &y);
         },
         kOk},
        {"GetMarkingStartPosition", [](int32_t n) {
             VeltoGroup x{}, y{};
             return VeltoSDK_GetMarkingStartPosition(n, &x, &y);
         },
         kOk},
        {"SetCorrectionCornerPosition", [](int32_t n) {
             const VeltoGroup x{{100, 380, 100, 380, 0}}, y{{380, 380, 100, 100, 0}};
             return VeltoSDK_SetCorrectionCornerPosition(n, &x, &y);
         },
         kOk},
        {"GetCorrectionCornerPosition", [](int32_t n) {
             VeltoGroup x{}, y{};
             return VeltoSDK_GetCorrectionCornerPosition(n, &x, &y);
         },
         kOk},
        {"ExtractCorrectionCornerPosition", [](int32_t n) { return VeltoSDK_ExtractCorrectionCornerPosition(n); }, kCameraError},
        {"SetCameraExposureTime", [](int32_t n) { return VeltoSDK_SetCameraExposureTime(n, 100); }, kOk},
        {"GetCameraExposureTime", [](int32_t n) {
             int32_t t = 0;
             return VeltoSDK_GetCameraExposureTime(n, &t);
         },
         kOk},
        {"SetCameraIdEx", [](int32_t n) { return VeltoSDK_SetCameraIdEx(n, "CAM-1"); }, kOk},
        {"GetCameraIdEx", [](int32_t n) {
             char id[32];
             return VeltoSDK_GetCameraIdEx(n, id);
         },
         kOk},
        {"GetDetectedMask", [](int32_t n) {
             int32_t a = 0;
             return VeltoSDK_GetDetectedMask(n, &a);
         },
         kOk},
        {"SetCameraGain", [](int32_t n) { return VeltoSDK_SetCameraGain(n, 100); }, kOk},
        {"GetCameraGain", [](int32_t n) {
             int32_t g = 0;
             return VeltoSDK_GetCameraGain(n, &g);
         },
         kOk},
        {"SetPointerEnable", [](int32_t n) { return VeltoSDK_SetPointerEnable(n, 0, 0); }, kOk},
        {"SetPointerCenterPosition", [](int32_t n) { return VeltoSDK_SetPointerCenterPosition(n, 240, 200); },
         kOk},
        {"GetPointerCenterPosition", [](int32_t n) {
             int32_t x = 0, y = 0;
             return VeltoSDK_GetPointerCenterPosition(n, &x, &y);
         },
         kOk},
        {"AdjustPointerCenterPosition", [](int32_t n) { return VeltoSDK_AdjustPointerCenterPosition(n); },
         kCameraError},
        {"SetCameraWhiteBalance", [](int32_t n) { return VeltoSDK_SetCameraWhiteBalance(n, 1000); },
         kOk},
        {"GetCameraWhiteBalance", [](int32_t n) {
             int32_t w = 0;
             return VeltoSDK_GetCameraWhiteBalance(n, &w);
         },
         kOk},
        {"SetWireless", [](int32_t n) { return VeltoSDK_SetWireless(n, 2); }, kOk},
        {"GetWireless", [](int32_t n) {
             int32_t m = 0;
             return VeltoSDK_GetWireless(n, &m);
         },
         kOk},
        {"SetWLANPort", [](int32_t n) { return VeltoSDK_SetWLANPort(n, 5000); }, kOk},
        {"GetWLANPort", [](int32_t n) {
             int32_t p = 0;
             return VeltoSDK_GetWLANPort(n, &p);
         },
         kOk},
        {"SetWLANInfoForAdHoc", [](int32_t n) {
             const VeltoWlanAdHocInfo info = AdHoc();
             return VeltoSDK_SetWLANInfoForAdHoc(n, &info);
         },
         kOk},
        {"GetWLANInfoForAdHoc", [](int32_t n) {
             VeltoWlanAdHocInfo info{};
             return VeltoSDK_GetWLANInfoForAdHoc(n, &info);
         },
         kOk},
        {"SetWLANInfoPlusForAdHoc", [](int32_t n) {
             const VeltoWlanAdHocPlusInfo info = AdHocPlus();
             return VeltoSDK_SetWLANInfoPlusForAdHoc(n, &info);
         },
         kOk},
        {"GetWLANInfoPlusForAdHoc", [](int32_t n) {
             VeltoWlanAdHocPlusInfo info{};
             return VeltoSDK_GetWLANInfoPlusForAdHoc(n, &info);
         },
         kOk},
        {"SetWLANInfoForInfrastructure", [](int32_t n) {
             const VeltoWlanInfraInfo info = Infra();
             return VeltoSDK_SetWLANInfoForInfrastructure(n, 2, &info);
         },
         kOk},
        {"GetWLANInfoForInfrastructure", [](int32_t n) {
             VeltoWlanInfraInfo info{};
             return VeltoSDK_GetWLANInfoForInfrastructure(n, 2, &info);
         },
         kOk},
        {"SetWLANPowerControl", [](int32_t n) {
             const VeltoWlanPowerControl p{{1, 2, 10, 7}};
             return VeltoSDK_SetWLANPowerControl(n, &p);
         },
         kOk},
        {"GetWLANPowerControl", [](int32_t n) {
             VeltoWlanPowerControl p{};
             return VeltoSDK_GetWLANPowerControl(n, &p);
         },
         kOk},
        {"GetWirelessVersion", [](int32_t n) {
             VeltoVersion v{};
             return VeltoSDK_GetWirelessVersion(n, &v);
         },
         kOk},
        {"SendWLANTestData", [](int32_t n) {
             TestData().mode = 0;
             return VeltoSDK_SendWLANTestData(n, &TestData());
         },
         kOk},
        {"RecvWLANTestData", [](int32_t n) {
             TestData().mode = 0;
             return VeltoSDK_RecvWLANTestData(n, &TestData());
         },
         kOk},
        {"SetWLANRssi", [](int32_t n) { return VeltoSDK_SetWLANRssi(n); }, kOk},
        {"GetWLANRssi", [](int32_t n) {
             int32_t r = 0;
             return VeltoSDK_GetWLANRssi(n, &r);
         },
         kOk},
        {"GetWLANLog", [](int32_t n) {
             VeltoWlanLog log{};
             return VeltoSDK_GetWLANLog(n, -1, &log, nullptr);
         },
         kOk},
        {"SetBluetoothForInstrument", [](int32_t n) {
             const VeltoBluetoothInfo info = Partner();
             return VeltoSDK_SetBluetoothForInstrument(n, &info);
         },
         kOk},
        {"GetBluetoothForInstrument", [](int32_t n) {
             VeltoBluetoothInfo info{};
             return VeltoSDK_GetBluetoothForInstrument(n, &info);
         },
         kOk},
        {"SetBluetoothForPrinter", [](int32_t n) {
             const VeltoBluetoothInfo info = Partner();
             return VeltoSDK_SetBluetoothForPrinter(n, &info);
         },
         kOk},
        {"GetBluetoothForPrinter", [](int32_t n) {
             VeltoBluetoothInfo info{};
             return VeltoSDK_GetBluetoothForPrinter(n, &info);
         },
         kOk},
        {"SetBluetoothForScanner", [](int32_t n) {
             const VeltoBluetoothInfo info = Partner();
             return VeltoSDK_SetBluetoothForScanner(n, &info);
         },
         kOk},
        {"GetBluetoothForScanner", [](int32_t n) {
             VeltoBluetoothInfo info{};
             return VeltoSDK_GetBluetoothForScanner(n, &info);
         },
         kOk},
    };
    // Every function's models come from the offered table, which writes its
    // "Offered by" sentence.
    for (const auto& r : rows) EXPECT_NE(OfferedEntry(r.name), nullptr) << r.name;
    // A model whose refusal grabs the frame first (the row's clause: Brask's
    // corner extraction) answers 116 while its finder is off, as the models
    // that offer it do.
    const auto answersAsOffered = [&](const std::string& function, const std::string& model) {
        return Offers(function, model) || GuardBefore30(function, model) == velto::offered::Guard::FrameGrab;
    };
    for (const std::string& model : AllSimulatedModels()) {
        ASSERT_NO_FATAL_FAILURE(Become(model));
        for (const auto& r : rows) {
            SCOPED_TRACE(::testing::Message() << model << " " << r.name);
            EXPECT_EQ(r.call(no), answersAsOffered(r.name, model) ? r.offered : kNotSupported);
        }
    }
}

// ------------------------------------------------------------- ranges
// Each setter's range on every model the comment names: a value outside it
// is refused with 25 before anything is sent (the map stays as it was), the
// values at its ends are sent.
struct Pair {
    int32_t a, b;
};
TEST_F(CameraWirelessClaims, ValuesOutsideTheRangesAreRefusedBeforeAnythingIsSentAndTheEndsAreSent) {
    // The finder's centre takes a range of each model's own (a claim of values).
    const std::string centre50 = "Rilko Sultor Quibra Ulvex Vardix", pavor = "Pavor", brask = "Brask";
    const std::string exposure = ModelsOf("SetCameraExposureTime");
    const std::string cameraIdEx = ModelsOf("SetCameraIdEx");
    const std::string whiteBalance = ModelsOf("SetCameraWhiteBalance"), gain = ModelsOf("SetCameraGain");
    const std::string pointer = ModelsOf("SetPointerEnable"), pointerCentre = ModelsOf("SetPointerCenterPosition");
    const std::string valueChecked = "Halvo_4+ Nerro_4+ Lodrix_4+ Jekra_4+ Dorvo_3+ Brask Tavik";
    const struct {
        const char* name;
        const std::string* models;
        int (*call)(int32_t, int32_t, int32_t);
        std::vector<Pair> refused;
        std::vector<Pair> sent;
    } rows[] = {
        {"SetFinderEnable", &kCamera, [](int32_t n, int32_t a, int32_t) { return VeltoSDK_SetFinderEnable(n, a); },
         {{-1, 0}, {2, 0}, {257, 0}},
         {{0, 0}}},
        {"SetPointerEnable", &pointer, [](int32_t n, int32_t a, int32_t b) { return VeltoSDK_SetPointerEnable(n, a, b); },
         {{1, 1}, {2, 0}, {0, 2}, {-1, 0}, {0, 257}},
         {{0, 0}, {1, 0}, {0, 1}}},
        {"SetCameraId (length)", &kCamera,
         [](int32_t n, int32_t a, int32_t) { return VeltoSDK_SetCameraId(n, std::string(a, 'h').c_str()); },
         {{21, 0}, {40, 0}},
         {{20, 0}, {0, 0}}},
        {"SetCameraIdEx (length)", &cameraIdEx,
         [](int32_t n, int32_t a, int32_t) { return VeltoSDK_SetCameraIdEx(n, std::string(a, 'c').c_str()); },
         {{21, 0}, {40, 0}},
         {{20, 0}, {0, 0}}},
        {"SetFinderCenterPosition", &centre50,
         [](int32_t n, int32_t a, int32_t b) { return VeltoSDK_SetFinderCenterPosition(n, a, b); },
         {{51, 0}, {0, -51}, {306, 0}, {0, -256}},
         {{50, -50}, {-50, 50}}},
        {"SetFinderCenterPosition", &pavor,
         [](int32_t n, int32_t a, int32_t b) { return VeltoSDK_SetFinderCenterPosition(n, a, b); },
         {{16, 0}, {0, -16}, {271, 0}},
         {{15, -15}, {-15, 15}}},
        {"SetFinderCenterPosition", &brask,
         [](int32_t n, int32_t a, int32_t b) { return VeltoSDK_SetFinderCenterPosition(n, a, b); },
         {{101, 0}, {0, -101}, {356, 0}},
         {{100, -100}, {-100, 100}}},
        {"SetCameraExposureTime", &exposure,
         [](int32_t n, int32_t a, int32_t) { return VeltoSDK_SetCameraExposureTime(n, a); },
         {{-1, 0}, {541, 0}, {65536, 0}},
         {{0, 0}, {540, 0}}},
        {"SetCameraGain", &gain, [](int32_t n, int32_t a, int32_t) { return VeltoSDK_SetCameraGain(n, a); },
         {{-1, 0}, {320, 0}, {65536, 0}},
         {{0, 0}, {319, 0}}},
        {"SetPointerCenterPosition", &pointerCentre,
         [](int32_t n, int32_t a, int32_t b) { return VeltoSDK_SetPointerCenterPosition(n, a, b); },
         {{-1, 0}, {480, 0}, {0, -1}, {0, 480}, {65536, 0}},
         {{0, 0}, {479, 479}}},
        {"SetCameraWhiteBalance", &whiteBalance,
         [](int32_t n, int32_t a, int32_t) { return VeltoSDK_SetCameraWhiteBalance(n, a); },
         {{-1, 0}, {32768, 0}, {65536, 0}},
         {{0, 0}, {32767, 0}}},
        {"SetWireless", &kWirelessModeModels, [](int32_t n, int32_t a, int32_t) { return VeltoSDK_SetWireless(n, a); },
         {{-1, 0}, {7, 0}, {256, 0}},
         {{0, 0}, {6, 0}}},
        {"SetWLANPort", &kWirelessModels, [](int32_t n, int32_t a, int32_t) { return VeltoSDK_SetWLANPort(n, a); },
         {{1023, 0}, {49152, 0}, {-1, 0}, {65536 + 2000, 0}},
         {{1024, 0}, {49151, 0}}},
        {"GetWLANLog", &kWirelessModels,
         [](int32_t n, int32_t a, int32_t) {
             VeltoWlanLog log{};
             VeltoWlanLogMemo memo{};
             return VeltoSDK_GetWLANLog(n, a, &log, &memo);
         },
         {{-2, 0}, {10, 0}, {256, 0}},
         {{-1, 0}, {0, 0}, {9, 0}}},
        {"SetWLANInfoForInfrastructure", &kWirelessModels,
         [](int32_t n, int32_t a, int32_t) {
             const VeltoWlanInfraInfo info = Infra();
             return VeltoSDK_SetWLANInfoForInfrastructure(n, a, &info);
         },
         {{0, 0}, {5, 0}, {257, 0}},
         {{1, 0}, {4, 0}}},
        {"GetWLANInfoForInfrastructure", &kWirelessModels,
         [](int32_t n, int32_t a, int32_t) {
             VeltoWlanInfraInfo info{};
             return VeltoSDK_GetWLANInfoForInfrastructure(n, a, &info);
         },
         {{0, 0}, {5, 0}, {257, 0}},
         {{1, 0}, {4, 0}}},
        {"RecvWLANTestData (mode)", &kWirelessModels,
         [](int32_t n, int32_t a, int32_t) {
             TestData().mode = a;
             return VeltoSDK_RecvWLANTestData(n, &TestData());
         },
         {{-1, 0}, {256, 0}},
         {{0, 0}, {255, 0}}},
        {"SendWLANTestData (mode 1)", &valueChecked,
         [](int32_t n, int32_t a, int32_t) {
             TestData().mode = 1;
             TestData().value = a;
             return VeltoSDK_SendWLANTestData(n, &TestData());
         },
         {{-1001, 0}, {1001, 0}},
         {{-1000, 0}, {1000, 0}}},
        {"SetWLANPowerControl (group a set to b)", &kWirelessModels,
         [](int32_t n, int32_t a, int32_t b) {
             VeltoWlanPowerControl p{{2, 2, 20, 14}};
             p.group[a] = b;
             return VeltoSDK_SetWLANPowerControl(n, &p);
         },
         {{0, 3}, {0, -1}, {1, 3}, {2, 21}, {2, 256 + 20}, {3, 0}, {3, 15}},
         {{0, 0}, {1, 0}, {2, 0}, {3, 1}}},
    };
    for (const std::string& model : AllSimulatedModels()) {
        bool named = false;
        for (const auto& r : rows) named = named || ListNames(*r.models, model);
        if (!named) continue;
        ASSERT_NO_FATAL_FAILURE(Become(model));
        for (const auto& r : rows) {
            if (!ListNames(*r.models, model)) continue;
            SCOPED_TRACE(::testing::Message() << model << " " << r.name);
            const std::string before = Snapshot();
            for (const Pair& v : r.refused)
                EXPECT_EQ(WithInjectedError([&] { return r.call(no, v.a, v.b); }), kBad)
                    << v.a << "," << v.b << ": nothing sent";
            EXPECT_EQ(Snapshot(), before);
            for (const Pair& v : r.sent)
                EXPECT_EQ(WithInjectedError([&] { return r.call(no, v.a, v.b); }), kInjected) << v.a << "," << v.b;
        }
    }
}

// ------------------------------------------------------ records written
// The getters write the parts of the caller's record their comments name
// and leave the rest: every record is filled with a pattern first.
constexpr unsigned char kPattern = 0x5A;
template <class Record>
Record Patterned() {
    Record r;
    std::memset(&r, kPattern, sizeof r);
    return r;
}
// Which bytes of a record differ from the pattern, as "from-to" ranges.
template <class Record>
std::string Written(const Record& r) {
    const auto* bytes = reinterpret_cast<const unsigned char*>(&r);
    std::string out;
    std::size_t i = 0;
    while (i < sizeof r) {
        if (bytes[i] == kPattern) {
            ++i;
            continue;
        }
        std::size_t j = i;
        while (j + 1 < sizeof r && bytes[j + 1] != kPattern) ++j;
        out += (out.empty() ? "" : " ") + std::to_string(i) + "-" + std::to_string(j);
        i = j + 1;
    }
    return out;
}

TEST_F(CameraWirelessClaims, CameraIdsReadAsThirtyTwoBytesAndARefusedIdKeepsTheStoredOne) {
    const struct {
        const char* name;
        int (*set)(int32_t, const char*);
        int (*get)(int32_t, char*);
        std::string models;
    } ids[] = {{"hub", VeltoSDK_SetCameraId, VeltoSDK_GetCameraId, kCamera},
               {"camera", VeltoSDK_SetCameraIdEx, VeltoSDK_GetCameraIdEx, "Rilko Sultor Quibra Brask Ulvex Vardix"}};
    for (const std::string& model : AllSimulatedModels()) {
        if (!ListNames(kCamera, model)) continue;
        ASSERT_NO_FATAL_FAILURE(Become(model));
        for (const auto& id : ids) {
            if (!ListNames(id.models, model)) continue;
            SCOPED_TRACE(::testing::Message() << model << " " << id.name);
            const std::string twenty = "ABCDEFGHIJKLMNOPQRST";
            ASSERT_EQ(id.set(no, twenty.c_str()), kOk);
            char out[40];
            std::memset(out, kPattern, sizeof out);
            ASSERT_EQ(id.get(no, out), kOk);
            EXPECT_EQ(std::string(out), twenty);
            EXPECT_EQ(std::string(out + 20, out + 32), std::string(12, '\0')) << "zeros up to 32";
            EXPECT_EQ(std::string(out + 32, out + 40), std::string(8, static_cast<char>(kPattern))) << "32 bytes";
            EXPECT_EQ(id.set(no, (twenty + "U").c_str()), kBad) << "21 characters are not cut";
            EXPECT_EQ(id.set(no, nullptr), kBad);
            EXPECT_EQ(id.get(no, nullptr), kBad);
            ASSERT_EQ(id.get(no, out), kOk);
            EXPECT_EQ(std::string(out), twenty) << "the stored identifier stays";
            ASSERT_EQ(id.set(no, ""), kOk);
            std::memset(out, kPattern, sizeof out);
            ASSERT_EQ(id.get(no, out), kOk);
            EXPECT_EQ(std::string(out, out + 32), std::string(32, '\0')) << "an empty identifier reads as \"\"";
        }
    }
}

// Entry k of both records is point k: the marking start positions use
// entries 0 to 3 (0 to 2 on Quibra and Pavor), the correction corners 0 to
// 3.  An entry not used is neither checked nor sent, and the Get leaves it.
TEST_F(CameraWirelessClaims, PointRecordsUseTheirEntriesAndLeaveTheOthers) {
    const std::string threeMarks = "Quibra Pavor";
    for (const std::string& model : AllSimulatedModels()) {
        if (!ListNames(kUsbCamera, model)) continue;
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        const struct {
            const char* name;
            int (*set)(int32_t, const VeltoGroup*, const VeltoGroup*);
            int (*get)(int32_t, VeltoGroup*, VeltoGroup*);
            int used;
        } points[] = {{"marking", VeltoSDK_SetMarkingStartPosition, VeltoSDK_GetMarkingStartPosition,
                       ListNames(threeMarks, model) ? 3 : 4},
                      {"corners", VeltoSDK_SetCorrectionCornerPosition, VeltoSDK_GetCorrectionCornerPosition, 4}};
        for (const auto& p : points) {
            SCOPED_TRACE(p.name);
            VeltoGroup x{{11, 500, 0, 14, -9}}, y{{21, 22, 499, 24, 9999}};
            if (p.used == 3) x.group[3] = y.group[3] = 70000;  // not used: not checked
            ASSERT_EQ(p.set(no, &x, &y), kOk);
            VeltoGroup outX{{-3, -3, -3, -3, -3}}, outY{{-3, -3, -3, -3, -3}};
            ASSERT_EQ(p.get(no, &outX, &outY), kOk);
            for (int k = 0; k < 5; ++k) {
                EXPECT_EQ(outX.group[k], k < p.used ? x.group[k] : -3) << "x entry " << k;
                EXPECT_EQ(outY.group[k], k < p.used ? y.group[k] : -3) << "y entry " << k;
            }
            // A used entry out of range, on its whole value: refused, nothing sent.
            const std::string before = Snapshot();
            for (int32_t bad : {501, -1, 65536 + 10, -65536 + 10}) {
                for (int k = 0; k < p.used; k += p.used - 1) {
                    VeltoGroup badX = x, badY = y;
                    (k == 0 ? badX : badY).group[k] = bad;
                    EXPECT_EQ(WithInjectedError([&] { return p.set(no, &badX, &badY); }), kBad)
                        << bad << " in entry " << k;
                }
            }
            EXPECT_EQ(Snapshot(), before);
            EXPECT_EQ(p.set(no, nullptr, &y), kBad);
            EXPECT_EQ(p.get(no, &outX, nullptr), kBad);
        }
    }
}

// The wireless getters on every wireless model: the fields they fill and
// the bytes they leave (the texts' last bytes, the Bluetooth address of the
// instrument itself, the log values of the other kind of request, the test
// data beyond its 1024 bytes).
TEST_F(CameraWirelessClaims, WirelessGettersWriteTheirFieldsAndLeaveTheBytesTheCommentsName) {
    for (const std::string& model : AllSimulatedModels()) {
        if (!ListNames(kWirelessModels, model)) continue;
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));

        const VeltoWlanAdHocInfo adHoc = AdHoc();
        ASSERT_EQ(VeltoSDK_SetWLANInfoForAdHoc(no, &adHoc), kOk);
        auto adHocOut = Patterned<VeltoWlanAdHocInfo>();
        ASSERT_EQ(VeltoSDK_GetWLANInfoForAdHoc(no, &adHocOut), kOk);
        EXPECT_EQ(Written(adHocOut), "0-98") << "PassKey[63] is not written";
        EXPECT_EQ(std::string(adHocOut.PassKey), "key-1234");
        EXPECT_EQ(std::memcmp(adHocOut.IpAddress, adHoc.IpAddress, sizeof adHoc.IpAddress), 0);
        EXPECT_EQ(adHocOut.SecurityType, 1);

        const VeltoWlanAdHocPlusInfo plus = AdHocPlus();
        ASSERT_EQ(VeltoSDK_SetWLANInfoPlusForAdHoc(no, &plus), kOk);
        auto plusOut = Patterned<VeltoWlanAdHocPlusInfo>();
        ASSERT_EQ(VeltoSDK_GetWLANInfoPlusForAdHoc(no, &plusOut), kOk);
        EXPECT_EQ(std::string(plusOut.Ssid, 5), "net-7");
        EXPECT_EQ(static_cast<unsigned char>(plusOut.Ssid[32]), kPattern) << "Ssid[32] is not written";
        EXPECT_EQ(plusOut.Ssid[31], '\0');
        EXPECT_EQ(plusOut.BeaconInterval, 300);
        EXPECT_EQ(plusOut.HighThroughputFunction, 1);
        std::string function;
        for (const auto& entry : Map())
            if (entry.first.find("HighThroughputFunction") != std::string::npos) function = entry.first;
        ASSERT_FALSE(function.empty());
        ASSERT_NO_FATAL_FAILURE(SetMapValue(function, "2"));
        EXPECT_EQ(VeltoSDK_GetWLANInfoPlusForAdHoc(no, &plusOut), kBad) << "a reported function 2";

        const VeltoWlanInfraInfo infra = Infra();
        ASSERT_EQ(VeltoSDK_SetWLANInfoForInfrastructure(no, 3, &infra), kOk);
        auto infraOut = Patterned<VeltoWlanInfraInfo>();
        ASSERT_EQ(VeltoSDK_GetWLANInfoForInfrastructure(no, 3, &infraOut), kOk);
        EXPECT_EQ(static_cast<unsigned char>(infraOut.Ssid[32]), kPattern) << "Ssid[32] is not written";
        EXPECT_EQ(static_cast<unsigned char>(infraOut.PassKey[63]), kPattern) << "PassKey[63] is not written";
        EXPECT_EQ(std::string(infraOut.Ssid, 5), "infra");
        EXPECT_EQ(std::string(infraOut.PassKey, 9), "secret-99");
        EXPECT_EQ(infraOut.DHCP, 0);
        EXPECT_EQ(infraOut.SecurityType, 2);
        EXPECT_EQ(std::memcmp(infraOut.DefaultGateway, infra.DefaultGateway, sizeof infra.DefaultGateway), 0);

        const VeltoBluetoothInfo partner = Partner();
        ASSERT_EQ(VeltoSDK_SetBluetoothForInstrument(no, &partner), kOk);
        auto own = Patterned<VeltoBluetoothInfo>();
        ASSERT_EQ(VeltoSDK_GetBluetoothForInstrument(no, &own), kOk);
        EXPECT_EQ(Written(own), "13-20") << "pin[0] to pin[7] only";
        EXPECT_EQ(std::string(own.pin, 8), std::string("12345\0\0\0", 8));
        const struct {
            const char* name;
            int (*set)(int32_t, const VeltoBluetoothInfo*);
            int (*get)(int32_t, VeltoBluetoothInfo*);
        } partners[] = {{"printer", VeltoSDK_SetBluetoothForPrinter, VeltoSDK_GetBluetoothForPrinter},
                        {"scanner", VeltoSDK_SetBluetoothForScanner, VeltoSDK_GetBluetoothForScanner}};
        for (const auto& p : partners) {
            if (!ListNames(std::string(p.name) == "scanner" ? kScannerModels : kPrinterModels, model)) continue;
            SCOPED_TRACE(p.name);
            VeltoBluetoothInfo lower = partner;
            std::strcpy(lower.addr, "0123456789ab");
            ASSERT_EQ(p.set(no, &lower), kOk);
            auto out = Patterned<VeltoBluetoothInfo>();
            ASSERT_EQ(p.get(no, &out), kOk);
            EXPECT_EQ(Written(out), "0-11 13-20") << "addr[12] and pin[8] to pin[10] are not written";
            EXPECT_EQ(std::string(out.addr, 12), "0123456789AB") << "sent in upper case";
        }

        auto log = Patterned<VeltoWlanLog>();
        ASSERT_EQ(VeltoSDK_GetWLANLog(no, -1, &log, nullptr), kOk) << "no memo for the count";
        EXPECT_EQ(Written(log), "0-3") << "value[0] only";
        log = Patterned<VeltoWlanLog>();
        auto memo = Patterned<VeltoWlanLogMemo>();
        ASSERT_EQ(VeltoSDK_GetWLANLog(no, 4, &log, &memo), kOk);
        EXPECT_EQ(Written(log), "4-19") << "value[1] to value[4]";
        EXPECT_EQ(Written(memo), "0-5 16-26") << "text1's 6 bytes and text2's 11 bytes";
        EXPECT_EQ(VeltoSDK_GetWLANLog(no, 4, &log, nullptr), kBad) << "an entry needs the memo";
        EXPECT_EQ(VeltoSDK_GetWLANLog(no, -1, nullptr, &memo), kBad);

        VeltoWlanTestData& data = TestData();
        std::memset(&data, kPattern, sizeof data);
        data.mode = 3;
        ASSERT_EQ(VeltoSDK_RecvWLANTestData(no, &data), kOk);
        EXPECT_EQ(data.mode, 3);
        EXPECT_EQ(static_cast<unsigned>(data.value), 0x5A5A5A5Au);
        for (int i : {0, 511, 1023}) EXPECT_EQ(data.data[i], 0) << "offline the block reads as zeros";
        EXPECT_EQ(static_cast<unsigned>(data.data[1024]), 0x5A5A5A5Au) << "nothing beyond the block";
    }
}

// ---------------------------------------------------------------- images
// The finder images need the running camera; the measurement image a
// measurement since the camera start; the overlay view no camera.  Images
// are 480 x 480 (Brask 240 x 240), the data beyond them cleared; the whole
// camera frame is 480 wide and 640 high on the USB-camera models.
TEST_F(CameraWirelessClaims, FinderImagesNeedTheRunningCameraAndHaveTheirModelsSizes) {
    VeltoFinderImage& image = Image();
    for (const std::string& model : AllSimulatedModels()) {
        if (!ListNames(kCamera, model)) continue;
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        const bool brask = ListNames("Brask", model);
        const int side = brask ? 240 : 480;
        EXPECT_EQ(VeltoSDK_GetFinderImage(no, &image), kCameraError) << "finder off";
        EXPECT_EQ(VeltoSDK_GetMeasurementImage(no, &image), kCameraError) << "finder off";
        EXPECT_EQ(VeltoSDK_GetFinderImageDependingOnParam(no, 0x10000, &image), kCameraError) << "finder off";
        std::memset(&image, 0, sizeof image);
        EXPECT_EQ(VeltoSDK_GetFinderImageDependingOnParam(no, 0x1000, &image), kOk) << "no camera needed";
        EXPECT_EQ(image.width, 0) << "no overlay asked for: the image is left as it is";
        for (int32_t param : {0x1000 | 0x2, 0x2000 | 0x4}) {
            std::memset(&image, 0, sizeof image);
            EXPECT_EQ(VeltoSDK_GetFinderImageDependingOnParam(no, param, &image), kOk) << "no camera needed";
            EXPECT_EQ(image.width, side) << "an image of width 0 gets the finder size";
            EXPECT_EQ(image.height, side);
        }
        EXPECT_EQ(VeltoSDK_GetFinderImage(no, nullptr), kBad);

        ASSERT_EQ(VeltoSDK_SetFinderEnable(no, 1), kOk);
        EXPECT_EQ(VeltoSDK_GetMeasurementImage(no, &image), VELTO_RET_NO_DATA) << "no measurement yet";
        std::memset(&image, kPattern, sizeof image);
        ASSERT_EQ(VeltoSDK_GetFinderImage(no, &image), kOk);
        EXPECT_EQ(image.width, side);
        EXPECT_EQ(image.height, side);
        EXPECT_EQ(image.data[side * side], 0) << "the data cleared first";
        EXPECT_EQ(image.data[307199], 0);
        ASSERT_EQ(VeltoSDK_GetFinderImageDependingOnParam(no, 0x10, &image), kOk);
        EXPECT_EQ(image.width, brask ? 640 : 480) << "the whole camera frame";
        EXPECT_EQ(image.height, brask ? 480 : 640);
        if (brask) {
            EXPECT_EQ(VeltoSDK_GetFinderImageDependingOnParam(no, 0x20000, &image), kNotSupported) << "no corners";
            EXPECT_EQ(VeltoSDK_ExtractCorrectionCornerPosition(no), kNotSupported) << "no corners to store";
        }
        ASSERT_EQ(VeltoSDK_PerformMeasurement(no), kOk) << "the frame is kept as the measurement starts";
        std::memset(&image, kPattern, sizeof image);
        ASSERT_EQ(VeltoSDK_GetMeasurementImage(no, &image), kOk);
        EXPECT_EQ(image.width, side);
        EXPECT_EQ(image.data[307199], 0);
        ASSERT_EQ(VeltoSDK_SetFinderEnable(no, 0), kOk);
        EXPECT_EQ(VeltoSDK_GetFinderImage(no, &image), kCameraError) << "finder off again";
        ASSERT_EQ(VeltoSDK_SetFinderEnable(no, 1), kOk);
        EXPECT_EQ(VeltoSDK_GetMeasurementImage(no, &image), VELTO_RET_NO_DATA) << "none since the camera start";
        ASSERT_EQ(VeltoSDK_SetFinderEnable(no, 0), kOk);
        // Without either camera identifier there is no camera to start.
        ASSERT_EQ(VeltoSDK_SetCameraId(no, ""), kOk);
        if (!ListNames("Pavor", model)) {
            ASSERT_EQ(VeltoSDK_SetCameraIdEx(no, ""), kOk);
        }
        EXPECT_EQ(VeltoSDK_SetFinderEnable(no, 1), kNotSupported) << "neither identifier";
        EXPECT_EQ(VeltoSDK_GetFinderImage(no, &image), kCameraError) << "the camera stays closed";
    }
}

// Mode 0 sends the block, mode 1 the test value (not on Wexo 3, which has
// no test value: nothing is sent, whatever the value), any other mode
// nothing; offline nothing is stored.
TEST_F(CameraWirelessClaims, TestDataIsSentByItsModeOnly) {
    VeltoWlanTestData& data = TestData();
    for (const std::string& model : AllSimulatedModels()) {
        if (!ListNames(kWirelessModels, model)) continue;
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        const bool wexo = ListNames("Wexo", model);
        const std::string before = Snapshot();
        std::memset(&data, 0, sizeof data);
        data.mode = 0;
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SendWLANTestData(no, &data); }), kInjected) << "mode 0";
        data.mode = 1;
        data.value = 5;
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SendWLANTestData(no, &data); }), wexo ? kOk : kInjected)
            << "mode 1";
        data.value = 5000;
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SendWLANTestData(no, &data); }), wexo ? kOk : kBad)
            << "mode 1, value 5000";
        for (int32_t mode : {2, -1, 256}) {
            data.mode = mode;
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SendWLANTestData(no, &data); }), kOk) << mode;
        }
        data.mode = 0;
        EXPECT_EQ(VeltoSDK_SendWLANTestData(no, &data), kOk);
        EXPECT_EQ(Snapshot(), before) << "nothing stored";
        EXPECT_EQ(VeltoSDK_SendWLANTestData(no, nullptr), kBad);
        EXPECT_EQ(VeltoSDK_RecvWLANTestData(no, nullptr), kBad);
    }
}

// The mask the instrument or the detection reports: -1 while the Rilko
// and Quibra detection is off, the target mask on Ulvex (2 when fresh) and
// Vardix.
TEST_F(CameraWirelessClaims, TheDetectedMaskIsTheModelsAnswer) {
    const struct {
        const char* models;
        std::vector<int> allowed;
    } answers[] = {{"Rilko Quibra", {-1}}, {"Ulvex", {2}}, {"Vardix", {1, 4, -1}}};
    const std::vector<std::string> models = ModelsOffering("GetDetectedMask");
    ASSERT_FALSE(models.empty());
    for (const std::string& model : models) {
        SCOPED_TRACE(model);
        const std::vector<int>* allowed = nullptr;
        for (const auto& a : answers)
            if (ListNames(a.models, model)) allowed = &a.allowed;
        ASSERT_NE(allowed, nullptr) << "a model that offers the detected mask without its answer here";
        ASSERT_NO_FATAL_FAILURE(Become(model));
        int32_t area = -7;
        ASSERT_EQ(VeltoSDK_GetDetectedMask(no, &area), kOk);
        EXPECT_NE(std::find(allowed->begin(), allowed->end(), area), allowed->end()) << area;
        EXPECT_EQ(VeltoSDK_GetDetectedMask(no, nullptr), kBad);
    }
}

// The record rules of the wireless setters on every wireless model: a
// record breaking one is refused with 25 before anything is sent.
TEST_F(CameraWirelessClaims, WirelessRecordsBreakingTheirRulesAreRefusedBeforeAnythingIsSent) {
    struct AdHocCase {
        const char* what;
        void (*change)(VeltoWlanAdHocInfo&);
    };
    const AdHocCase adHocCases[] = {
        {"security type 2", [](VeltoWlanAdHocInfo& i) { i.SecurityType = 2; }},
        {"address part 256", [](VeltoWlanAdHocInfo& i) { i.IpAddress[3] = 256; }},
        {"mask part -1", [](VeltoWlanAdHocInfo& i) { i.SubnetMask[0] = -1; }},
        {"pass key of 7", [](VeltoWlanAdHocInfo& i) { std::strcpy(i.PassKey, "1234567"); }},
        {"pass key with a comma", [](VeltoWlanAdHocInfo& i) { std::strcpy(i.PassKey, "1234,5678"); }},
        {"pass key with a quote", [](VeltoWlanAdHocInfo& i) { std::strcpy(i.PassKey, "1234\"5678"); }},
    };
    struct PlusCase {
        const char* what;
        void (*change)(VeltoWlanAdHocPlusInfo&);
    };
    const PlusCase plusCases[] = {
        {"channel 15", [](VeltoWlanAdHocPlusInfo& i) { i.OperationCh = 15; }},
        {"channel -1", [](VeltoWlanAdHocPlusInfo& i) { i.OperationCh = -1; }},
        {"beacon interval 150", [](VeltoWlanAdHocPlusInfo& i) { i.BeaconInterval = 150; }},
        {"beacon interval 1100", [](VeltoWlanAdHocPlusInfo& i) { i.BeaconInterval = 1100; }},
        {"beacon interval 0", [](VeltoWlanAdHocPlusInfo& i) { i.BeaconInterval = 0; }},
        {"DTIM period 0", [](VeltoWlanAdHocPlusInfo& i) { i.DtimPeriod = 0; }},
        {"DTIM period 256", [](VeltoWlanAdHocPlusInfo& i) { i.DtimPeriod = 256; }},
        {"high-throughput 2", [](VeltoWlanAdHocPlusInfo& i) { i.HighThroughputFunction = 2; }},
        {"empty SSID", [](VeltoWlanAdHocPlusInfo& i) { i.Ssid[0] = '\0'; }},
        {"SSID of 33", [](VeltoWlanAdHocPlusInfo& i) { std::memset(i.Ssid, 's', sizeof i.Ssid); }},
    };
    struct InfraCase {
        const char* what;
        void (*change)(VeltoWlanInfraInfo&);
    };
    const InfraCase infraCases[] = {
        {"DHCP 2", [](VeltoWlanInfraInfo& i) { i.DHCP = 2; }},
        {"security type 3", [](VeltoWlanInfraInfo& i) { i.SecurityType = 3; }},
        {"gateway part 256", [](VeltoWlanInfraInfo& i) { i.DefaultGateway[1] = 256; }},
        {"empty SSID", [](VeltoWlanInfraInfo& i) { i.Ssid[0] = '\0'; }},
        {"SSID with a control character", [](VeltoWlanInfraInfo& i) { i.Ssid[1] = '\t'; }},
        {"pass key of 64", [](VeltoWlanInfraInfo& i) { std::memset(i.PassKey, 'k', sizeof i.PassKey); }},
    };
    struct PartnerCase {
        const char* what;
        void (*change)(VeltoBluetoothInfo&);
        bool own;  // the instrument's own PIN is refused too
    };
    const PartnerCase partnerCases[] = {
        {"PIN of 3", [](VeltoBluetoothInfo& i) { std::strcpy(i.pin, "123"); }, true},
        {"PIN of 9", [](VeltoBluetoothInfo& i) { std::strcpy(i.pin, "123456789"); }, true},
        {"PIN with a letter", [](VeltoBluetoothInfo& i) { std::strcpy(i.pin, "12a4"); }, true},
        {"address of 11", [](VeltoBluetoothInfo& i) { std::strcpy(i.addr, "0123456789A"); }, false},
        {"address with G", [](VeltoBluetoothInfo& i) { std::strcpy(i.addr, "0123456789AG"); }, false},
    };
    for (const std::string& model : AllSimulatedModels()) {
        if (!ListNames(kWirelessModels, model)) continue;
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        const bool wexo = ListNames("Wexo", model);
        const std::string before = Snapshot();
        for (const AdHocCase& c : adHocCases) {
            VeltoWlanAdHocInfo info = AdHoc();
            c.change(info);
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetWLANInfoForAdHoc(no, &info); }), kBad) << c.what;
        }
        for (const PlusCase& c : plusCases) {
            VeltoWlanAdHocPlusInfo info = AdHocPlus();
            c.change(info);
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetWLANInfoPlusForAdHoc(no, &info); }), kBad) << c.what;
        }
        for (const InfraCase& c : infraCases) {
            VeltoWlanInfraInfo info = Infra();
            c.change(info);
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetWLANInfoForInfrastructure(no, 1, &info); }), kBad)
                << c.what;
        }
        for (const PartnerCase& c : partnerCases) {
            VeltoBluetoothInfo info = Partner();
            c.change(info);
            if (ListNames(kPrinterModels, model)) {
                EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetBluetoothForPrinter(no, &info); }), kBad) << c.what;
            }
            if (ListNames(kScannerModels, model)) {
                EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetBluetoothForScanner(no, &info); }), kBad) << c.what;
            }
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetBluetoothForInstrument(no, &info); }),
                      c.own ? kBad : kInjected)
                << c.what << " (the own address is not used)";
        }
        EXPECT_EQ(Snapshot(), before) << "nothing stored";
        // The channel's end: 14, on Wexo 3 11.
        VeltoWlanAdHocPlusInfo plus = AdHocPlus();
        plus.OperationCh = wexo ? 12 : 15;
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetWLANInfoPlusForAdHoc(no, &plus); }), kBad);
        plus.OperationCh = wexo ? 11 : 14;
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetWLANInfoPlusForAdHoc(no, &plus); }), kInjected);
        for (const int32_t beacon : {100, 1000}) {
            plus.BeaconInterval = beacon;
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetWLANInfoPlusForAdHoc(no, &plus); }), kInjected)
                << beacon;
        }
    }
}

// Rilko and Quibra: the automatic area (10) switches the mask detection
// on; the finder switched off switches it off again, and the detected mask
// reads -1 then; -99 while the condition motor moves.
TEST_F(CameraWirelessClaims, TheFinderSwitchedOffEndsTheAutomaticAreaOnRilkoAndQuibra) {
    int walked = 0;
    for (const std::string& model : AllSimulatedModels()) {
        if (!ListNames("Rilko Quibra", model)) continue;
        ++walked;
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        ASSERT_EQ(VeltoSDK_SetFinderEnable(no, 1), kOk);
        ASSERT_EQ(VeltoSDK_SetMeasurementArea(no, 10), kOk);
        ASSERT_EQ(MapValue("MCN_24_MeasCondDetectMask"), "1");
        ASSERT_NO_FATAL_FAILURE(SetMapValue("STS_10_Motor_Control_Area", "1"));
        int32_t area = 0;
        ASSERT_EQ(VeltoSDK_GetDetectedMask(no, &area), kOk);
        EXPECT_EQ(area, -99) << "the motor moves";
        ASSERT_NO_FATAL_FAILURE(SetMapValue("STS_10_Motor_Control_Area", "0"));
        ASSERT_EQ(VeltoSDK_SetFinderEnable(no, 0), kOk);
        EXPECT_EQ(MapValue("MCN_24_MeasCondDetectMask"), "0") << "the detection is switched off";
        ASSERT_EQ(VeltoSDK_GetDetectedMask(no, &area), kOk);
        EXPECT_EQ(area, -1);
    }
    EXPECT_GE(walked, 5) << "Rilko 1 and 2, Sultor 1 and 2, Quibra 1 and 2";
}

// The pointer adjustment: it needs the running camera; a pointer found has
// its centre stored and the spot and the mark put back; none found stores
// nothing and puts them back too.
//
// The spot is found against the grey field of the simulated camera, whose
// shade steps by 7 with every picture of the process: a black field gives
// no reference, one brighter than the spot's threshold hides it.  The test
// takes whole frames until the next picture's field is a dark grey, so that
// it does not depend on the pictures other tests took before it.
TEST_F(CameraWirelessClaims, ThePointerAdjustmentStoresTheFoundCentreAndPutsTheSpotBack) {
    ASSERT_NO_FATAL_FAILURE(Become("Vardix_1"));
    EXPECT_EQ(VeltoSDK_AdjustPointerCenterPosition(no), kCameraError) << "finder off";
    ASSERT_EQ(VeltoSDK_SetFinderEnable(no, 1), kOk);
    ASSERT_EQ(VeltoSDK_SetPointerEnable(no, 0, 1), kOk);
    const auto nextFieldDarkGrey = [&] {
        for (int picture = 0; picture < 40; ++picture) {
            VeltoFinderImage& frame = Image();
            std::memset(&frame, 0, sizeof frame);
            if (VeltoSDK_GetFinderImageDependingOnParam(no, 0x10, &frame) != kOk) return false;
            const int shade = frame.data[frame.width + 1] & 0xFF;  // a pixel of the field, off the grid
            const int next = (shade + 7) % 256;
            if (next >= 7 && next <= 140) return true;
        }
        return false;
    };
    ASSERT_TRUE(nextFieldDarkGrey());
    int32_t exposure = -1;
    ASSERT_EQ(VeltoSDK_GetCameraExposureTime(no, &exposure), kOk);
    auto before = Map();
    ASSERT_EQ(VeltoSDK_AdjustPointerCenterPosition(no), kOk);
    auto after = Map();
    EXPECT_EQ(after["DEV_20_PointerLEDStatus"], "0") << "the spot put back";
    EXPECT_EQ(after["DEV_21_PointerMarkStatus"], "1") << "the mark put back";
    int32_t x = -1, y = -1;
    ASSERT_EQ(VeltoSDK_GetPointerCenterPosition(no, &x, &y), kOk);
    EXPECT_EQ(after["DEV_22_PointerMarkPosition"], std::to_string(x) + "@" + std::to_string(y)) << "stored";
    EXPECT_GE(x, 0);
    EXPECT_LE(x, 479);
    after["DEV_22_PointerMarkPosition"] = before["DEV_22_PointerMarkPosition"];
    EXPECT_EQ(after, before) << "nothing else is written";
    int32_t exposureAfter = -1;
    ASSERT_EQ(VeltoSDK_GetCameraExposureTime(no, &exposureAfter), kOk);
    EXPECT_EQ(exposureAfter, exposure);

    // Correction corners around a small patch of the frame (taken at the
    // camera start) leave no pointer in the corrected image.
    const VeltoGroup cornerX{{10, 20, 10, 20, 0}}, cornerY{{10, 10, 20, 20, 0}};
    ASSERT_EQ(VeltoSDK_SetCorrectionCornerPosition(no, &cornerX, &cornerY), kOk);
    ASSERT_EQ(VeltoSDK_SetFinderEnable(no, 0), kOk);
    ASSERT_EQ(VeltoSDK_SetFinderEnable(no, 1), kOk);
    ASSERT_EQ(VeltoSDK_SetPointerCenterPosition(no, 10, 10), kOk);
    before = Map();
    EXPECT_EQ(VeltoSDK_AdjustPointerCenterPosition(no), VELTO_RET_POINTER_EXTRACTION_FAILED);
    after = Map();
    EXPECT_EQ(after["DEV_22_PointerMarkPosition"], "10@10") << "nothing stored";
    EXPECT_EQ(after["DEV_20_PointerLEDStatus"], "0") << "the spot put back";
    EXPECT_EQ(after["DEV_21_PointerMarkStatus"], "1") << "the mark put back";
}

// The pointer mark is drawn before the outside of Vardix's 63 x 41 window
// is blackened: a pointer centre inside the window shows the mark in every
// image, one outside it only in the images that leave the outside as it is
// (no bit 0x2).  Bit 0x20 draws the mark with the frame mark off too.
//
// The mark is told by its pattern: the 72 pixels of its 25 x 13 frame
// around the pointer centre in dashes of three, white first, the count
// carried from the horizontal into the vertical lines.  A count of white
// pixels would not do: the simulated camera's grey field steps by 7 with
// every picture of the process and is white at 255, so the test would
// depend on the pictures other tests took before it.
constexpr int32_t kWhite = 0xFFFFFF;
TEST_F(CameraWirelessClaims, ThePointerMarkShowsOutsideTheWindowOnlyWhereTheOutsideStaysUnblackened) {
    ASSERT_NO_FATAL_FAILURE(Become("Vardix_1"));
    ASSERT_EQ(VeltoSDK_SetFinderEnable(no, 1), kOk);
    ASSERT_EQ(VeltoSDK_PerformWhiteCalibration(no), kOk);
    ASSERT_NO_FATAL_FAILURE(MeasureAndPoll());
    constexpr int kWidth = 25, kHeight = 13, kDashLength = 3;
    constexpr int kFinder = -1, kMeasurement = -2;
    // The frame's pixels as (x, y, white) relative to its top left corner.
    struct Dot {
        int x, y;
        bool white;
    };
    std::vector<Dot> frame;
    for (int i = 0; i < kWidth; ++i) {
        const bool white = (i / kDashLength) % 2 == 0;
        frame.push_back({i, 0, white});
        frame.push_back({i, kHeight - 1, white});
    }
    for (int j = 1; j < kHeight - 1; ++j) {
        const bool white = ((kWidth % kDashLength + j) / kDashLength) % 2 == 0;
        frame.push_back({0, j, white});
        frame.push_back({kWidth - 1, j, white});
    }
    ASSERT_EQ(frame.size(), 72u);
    ASSERT_EQ(std::count_if(frame.begin(), frame.end(), [](const Dot& d) { return d.white; }), 36);
    // Whether the image shows the mark around (x, y); every other pixel is
    // then other than white, but where the field itself is white.
    const auto marked = [&](int source, int x, int y) {
        VeltoFinderImage& image = Image();
        std::memset(&image, 0, sizeof image);
        const int ret = source == kFinder        ? VeltoSDK_GetFinderImage(no, &image)
                        : source == kMeasurement ? VeltoSDK_GetMeasurementImage(no, &image)
                                                 : VeltoSDK_GetFinderImageDependingOnParam(no, source, &image);
        EXPECT_EQ(ret, kOk) << source;
        const auto pixel = [&](int px, int py) { return image.data[py * image.width + px] & 0xFFFFFF; };
        const int left = x - kWidth / 2, top = y - kHeight / 2;
        bool all = true;
        int whiteInFrame = 0;
        for (const Dot& d : frame) {
            const int32_t p = pixel(left + d.x, top + d.y);
            all = all && p == (d.white ? kWhite : 0);
            whiteInFrame += p == kWhite;
        }
        const int white = static_cast<int>(std::count_if(image.data, image.data + image.width * image.height,
                                                         [](int32_t p) { return (p & 0xFFFFFF) == kWhite; }));
        const int elsewhere = white - whiteInFrame;
        // A stray mark would add a few dozen white pixels; a white field
        // thousands (the 63 x 41 window at least).
        EXPECT_TRUE(elsewhere == 0 || elsewhere > 2000) << elsewhere << " white pixels off the mark's frame";
        return all;
    };
    const struct {
        const char* what;
        int source;        // kFinder, kMeasurement or the bits of the image by parameter
        bool blackened;    // the outside of the window is blackened
        bool alwaysMarked;  // bit 0x20: the mark whatever the frame mark
    } images[] = {
        {"finder image", kFinder, true, false},
        {"measurement image", kMeasurement, true, false},
        {"0xF", 0xF, true, false},
        {"0x2F", 0x2F, true, true},
        {"0x2", 0x2, true, false},
        {"0x20", 0x20, false, true},
        {"0x0", 0x0, false, false},
    };
    const struct {
        int x, y;
        bool inWindow;
    } centres[] = {{240, 240, true}, {100, 50, false}, {240, 270, false}};
    for (const auto& c : centres) {
        ASSERT_EQ(VeltoSDK_SetPointerCenterPosition(no, c.x, c.y), kOk);
        for (const auto& im : images) {
            SCOPED_TRACE(std::string(im.what) + " at " + std::to_string(c.x) + "," + std::to_string(c.y));
            const bool visible = c.inWindow || !im.blackened;
            ASSERT_EQ(VeltoSDK_SetPointerEnable(no, 0, 1), kOk);
            EXPECT_EQ(marked(im.source, c.x, c.y), visible) << "frame mark on";
            ASSERT_EQ(VeltoSDK_SetPointerEnable(no, 0, 0), kOk);
            EXPECT_EQ(marked(im.source, c.x, c.y), visible && im.alwaysMarked) << "frame mark off";
        }
    }
}

// The mark's 25 x 13 frame begins 12 columns left of and 6 rows above the
// centre: a centre closer to the left or top edge gets no mark at all; a
// frame reaching past the right or bottom edge is cut off there, with no
// pixel wrapped into the next row or beyond the image.
TEST_F(CameraWirelessClaims, ThePointerMarkNeedsRoomLeftAndAboveAndIsCutAtTheRightAndBottom) {
    ASSERT_NO_FATAL_FAILURE(Become("Vardix_1"));
    ASSERT_EQ(VeltoSDK_SetFinderEnable(no, 1), kOk);
    struct Box {
        int count = 0, left = 480, right = -1, top = 480, bottom = -1;
    };
    const auto whiteBox = [&] {
        VeltoFinderImage& image = Image();
        std::memset(&image, 0, sizeof image);
        EXPECT_EQ(VeltoSDK_GetFinderImageDependingOnParam(no, 0x20, &image), kOk);
        EXPECT_EQ(image.width, 480);
        Box b;
        for (int y = 0; y < image.height; ++y)
            for (int x = 0; x < image.width; ++x)
                if ((image.data[y * image.width + x] & 0xFFFFFF) == 0xFFFFFF) {
                    ++b.count;
                    b.left = std::min(b.left, x), b.right = std::max(b.right, x);
                    b.top = std::min(b.top, y), b.bottom = std::max(b.bottom, y);
                }
        return b;
    };
    const struct {
        int x, y;
        bool drawn;
    } centres[] = {{11, 100, false}, {12, 100, true}, {100, 5, false}, {100, 6, true}, {0, 0, false}};
    for (const auto& c : centres) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        ASSERT_EQ(VeltoSDK_SetPointerCenterPosition(no, c.x, c.y), kOk);
        const Box b = whiteBox();
        if (!c.drawn) {
            EXPECT_EQ(b.count, 0) << "no mark";
            continue;
        }
        EXPECT_EQ(b.count, 36) << "the whole dashed frame";
        EXPECT_EQ(b.left, c.x - 12);
        EXPECT_EQ(b.top, c.y - 6);
    }
    for (const auto& c : {std::pair{470, 100}, std::pair{100, 475}, std::pair{479, 479}}) {
        SCOPED_TRACE(std::to_string(c.first) + "," + std::to_string(c.second));
        ASSERT_EQ(VeltoSDK_SetPointerCenterPosition(no, c.first, c.second), kOk);
        const Box b = whiteBox();
        EXPECT_GT(b.count, 0) << "drawn, cut at the edge";
        EXPECT_LT(b.count, 36) << "part of the frame lies past the edge";
        EXPECT_EQ(b.left, c.first - 12) << "nothing wrapped to the left side";
        EXPECT_EQ(b.top, c.second - 6) << "nothing wrapped into the rows above";
        EXPECT_LE(b.right, 479);
        EXPECT_LE(b.bottom, 479);
    }
}

// Bits 0x8 and 0x10 together, with the corners a fresh instrument holds:
// the corrected 480 x 480 finder image on Rilko and Quibra, the whole frame
// (corrected or not) on the others.  Brask's marking view and pointer view
// come as a 480 x 480 record with the picture in its first 240 rows and
// columns.
TEST_F(CameraWirelessClaims, CorrectionWithTheWholeFrameAndBrasksViewsHaveTheirModelsSizes) {
    VeltoFinderImage& image = Image();
    const struct {
        const char* models;
        int width, height;
    } sizes[] = {
        {"Rilko Sultor Quibra", 480, 480},
        {"Ulvex Vardix Pavor", 480, 640},
        {"Brask", 640, 480},
    };
    for (const std::string& model : AllSimulatedModels()) {
        if (!ListNames(kCamera, model)) continue;
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        ASSERT_EQ(VeltoSDK_SetFinderEnable(no, 1), kOk);
        for (const auto& size : sizes) {
            if (!ListNames(size.models, model)) continue;
            std::memset(&image, 0, sizeof image);
            ASSERT_EQ(VeltoSDK_GetFinderImageDependingOnParam(no, 0x18, &image), kOk);
            EXPECT_EQ(image.width, size.width) << "0x18";
            EXPECT_EQ(image.height, size.height) << "0x18";
        }
        if (!ListNames("Brask", model)) continue;
        for (int32_t param : {0x10000, 0x40000}) {
            SCOPED_TRACE(param);
            std::memset(&image, 0, sizeof image);
            ASSERT_EQ(VeltoSDK_GetFinderImageDependingOnParam(no, param, &image), kOk);
            ASSERT_EQ(image.width, 480);
            ASSERT_EQ(image.height, 480);
            int inside = 0, outside = 0;
            for (int y = 0; y < 480; ++y)
                for (int x = 0; x < 480; ++x) (x < 240 && y < 240 ? inside : outside) += image.data[y * 480 + x] != 0;
            EXPECT_GT(inside, 240 * 240 / 2) << "the picture in the first 240 rows and columns";
            EXPECT_EQ(outside, 0) << "the rest black";
        }
    }
}

// The correction corners count the rows of the finder image record (y = 0
// its row 0), and the two named top have the smaller y: with the top corners
// at y 179 and the bottom ones at 279 (the square's 200 rows from 140 on
// take these 100), the synthetic picture's red row 240 lands at row
// 140 + 2 * 61 = 262; the same corners turned the other way round mirror
// the corrected image (row 339 - 2 * 61 = 217).  Without bit 0x2 the pixels the correction does not reach are
// 0xFFFFFFFF; bit 0x2 darkens them with the rest of the outside.
TEST_F(CameraWirelessClaims, CorrectionCornersCountTheRecordsRowsAndUnreachedPixelsAreAllOnes) {
    VeltoFinderImage& image = Image();
    const auto redRows = [&] {
        std::vector<int> rows;
        for (int y = 0; y < image.height; ++y) {
            int red = 0;
            for (int x = 150; x < 330; ++x) {
                const auto p = static_cast<uint32_t>(image.data[y * image.width + x]);
                red += (p >> 16 & 0xFF) > 0xC0 && (p >> 8 & 0xFF) < 0x40 && (p & 0xFF) < 0x40;
            }
            if (red > 90) rows.push_back(y);
        }
        return rows;
    };
    const auto near = [](const std::vector<int>& rows, int row) {
        return std::any_of(rows.begin(), rows.end(), [&](int r) { return r >= row - 2 && r <= row + 2; });
    };
    const auto allOnes = [&] {
        return std::count_if(image.data, image.data + image.width * image.height,
                             [](int32_t p) { return static_cast<uint32_t>(p) == 0xFFFFFFFFu; });
    };
    for (const std::string& model : AllSimulatedModels()) {
        // The models that correct their finder images, where they have the finder.
        if (!ListNames("Rilko Sultor Quibra Ulvex Vardix", model) || !Offers("SetFinderEnable", model)) continue;
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        const VeltoGroup x{{100, 380, 100, 380, 0}};
        for (const bool recordOrder : {true, false}) {
            SCOPED_TRACE(recordOrder ? "top corners at the smaller y" : "top corners at the larger y");
            const VeltoGroup y =
                recordOrder ? VeltoGroup{{179, 179, 279, 279, 0}} : VeltoGroup{{279, 279, 179, 179, 0}};
            ASSERT_EQ(VeltoSDK_SetFinderEnable(no, 0), kOk);
            ASSERT_EQ(VeltoSDK_SetCorrectionCornerPosition(no, &x, &y), kOk);
            ASSERT_EQ(VeltoSDK_SetFinderEnable(no, 1), kOk) << "the corners are read at the camera start";
            ASSERT_EQ(VeltoSDK_GetFinderImageDependingOnParam(no, 0, &image), kOk);
            ASSERT_TRUE(near(redRows(), 240)) << "the plain picture's red row";
            ASSERT_EQ(VeltoSDK_GetFinderImageDependingOnParam(no, 0x8, &image), kOk);
            const std::vector<int> rows = redRows();
            EXPECT_TRUE(near(rows, recordOrder ? 262 : 217)) << ::testing::PrintToString(rows);
            EXPECT_FALSE(near(rows, recordOrder ? 217 : 262)) << ::testing::PrintToString(rows);
            EXPECT_GT(allOnes(), 50000) << "unreached pixels without 0x2";
            ASSERT_EQ(VeltoSDK_GetFinderImageDependingOnParam(no, 0xA, &image), kOk);
            EXPECT_EQ(allOnes(), 0) << "0x2 darkens them";
        }
    }
}

}  // namespace reference_claims_camera_wireless
}  // namespace velto::test
