// Wireless LAN and Bluetooth: the discovery of instruments on the local
// network (no instrument needed) and the instrument's wireless settings.
// No line shows a pass key or a PIN: the record lines end before the pass
// key, texts are printed within their fields, the Bluetooth lines show the
// address alone.
#include <array>

#include "Core/Api/ExportsRecords.h"

using namespace velto::api::records;

namespace {
using ::velto::api::FrameSpec;
using ::velto::api::FRAME_NONE;
using ::velto::api::RunPlain;

// The functions of this file come in two forms. The four discovery functions have no instrument
// number, so they are written out by hand: each logs its arguments, then runs its work as a lambda
// through RunPlain. The settings functions are generated by the export macros and address one
// instrument. These four constants serve the first form, one per function, and each is used both
// by RunPlain and as the name in the log lines. The name is a plain string that has to be kept
// equal to the function's own by hand.
constexpr FrameSpec kSetBroadcast{"VeltoSDK_SetWLANBroadcast", nullptr, FRAME_NONE};
constexpr FrameSpec kGetBroadcast{"VeltoSDK_GetWLANBroadcast", nullptr, FRAME_NONE};
constexpr FrameSpec kSearch{"VeltoSDK_SearchWLANDevice", nullptr, FRAME_NONE};
constexpr FrameSpec kGetDevice{"VeltoSDK_GetWLANDevice", nullptr, FRAME_NONE};

// "[%s]" and Format are joined as adjacent literals, so Format has to be a string literal and not
// a variable. The name is passed twice, once as LogPrint's own argument and once to fill the %s:
// PLAIN_LINE(kSearch, " outCount=%p", p) starts its text with "[VeltoSDK_SearchWLANDevice]
// outCount=". At least one value has to follow the format, because the comma before __VA_ARGS__
// stays. The macro ends without a semicolon, which lets it stand as the single statement of an if.
#define PLAIN_LINE(Spec, Format, ...) \
    LogPrint("SDK", LOG_INFO, ::velto::api::kApiFile, __LINE__, (Spec).name, "[%s]" Format, (Spec).name, __VA_ARGS__)

// Each octet, taken as unsigned, at most 255.
bool ValidOctets(const VeltoIpAddress& ip) {
    // The cast lets one comparison cover both ends of the range: -1 becomes 4294967295 and is
    // refused like 256, while 0 and 255 pass.
    for (std::int32_t v : ip.octet)
        if (static_cast<std::uint32_t>(v) > 255u) return false;
    // Only the range of each octet has been tested, so four zeros and four 255s both pass. Whether
    // the address suits the local network is not decided here.
    return true;
}
}  // namespace

// ----------------------------------------------------------- discovery
extern "C" VELTOSDK_API int VeltoSDK_SetWLANBroadcast(const VeltoIpAddress* inIP) {
    VELTO_API_CALL_SECTION();
    // Logged before the null test, so a call that is refused for a null pointer still leaves its
    // entry line. The cast is there because %p takes a pointer to void.
    PLAIN_LINE(kSetBroadcast, " inIP=%p", static_cast<const void*>(inIP));
    return RunPlain(kSetBroadcast, __LINE__, [&] {
        // The result starts as the refusal and changes only after the address has been stored. A
        // null pointer and an octet out of range thus share one code, and neither alters the
        // stored address.
        int result = VELTO_RET_BAD_PARAM;
        // The null test has to come first, since ValidOctets receives the dereferenced record.
        if (inIP != nullptr && ValidOctets(*inIP)) {
            VeltoCollection::Instance().SetBroadcastAddress(
                {inIP->octet[0], inIP->octet[1], inIP->octet[2], inIP->octet[3]});
            result = VELTO_RET_OK;
        }
        // This stands outside the success branch on purpose of the log's content: a refused
        // address is printed too, so an octet of 256 can be seen beside the failing result. Only a
        // null pointer skips the line, as there is nothing to dereference.
        if (inIP != nullptr)
            PLAIN_LINE(kSetBroadcast, " inIP=%d.%d.%d.%d", inIP->octet[0], inIP->octet[1], inIP->octet[2],
                       inIP->octet[3]);
        return result;
    });
}

extern "C" VELTOSDK_API int VeltoSDK_GetWLANBroadcast(VeltoIpAddress* outIP) {
    VELTO_API_CALL_SECTION();
    PLAIN_LINE(kGetBroadcast, " outIP=%p", static_cast<void*>(outIP));
    return RunPlain(kGetBroadcast, __LINE__, [&] {
        // A null pointer is refused before the collection is asked, which leaves only the entry
        // line in the log. The casts on both returns give the lambda a single return type, int,
        // whatever type the constants have.
        if (outIP == nullptr) return static_cast<int>(VELTO_RET_BAD_PARAM);
        // One local copy supplies both the caller's record and the log line, so the two show the
        // same reading, and the log does not read back from the caller's memory.
        const std::array<std::int32_t, 4> ip = VeltoCollection::Instance().GetBroadcastAddress();
        for (int i = 0; i < 4; ++i) outIP->octet[i] = ip[static_cast<std::size_t>(i)];
        PLAIN_LINE(kGetBroadcast, "   outIP=%d.%d.%d.%d", ip[0], ip[1], ip[2], ip[3]);
        return static_cast<int>(VELTO_RET_OK);
    });
}

// Blocks until the network has been silent for the discovery's quiet time.
extern "C" VELTOSDK_API int VeltoSDK_SearchWLANDevice(int32_t* outCount) {
    VELTO_API_CALL_SECTION();
    PLAIN_LINE(kSearch, " outCount=%p", static_cast<void*>(outCount));
    return RunPlain(kSearch, __LINE__, [&] {
        // The pointer is passed on untested; what a null one means is left to the collection,
        // whose result is returned unchanged.
        const int result = VeltoCollection::Instance().SearchWLANDevice(outCount);
        // The guard protects the dereference in this log line alone. The line does not depend on
        // the result, so after a failed search it shows whatever the caller's variable holds at
        // that point.
        if (outCount != nullptr) PLAIN_LINE(kSearch, "   outCount=%d", *outCount);
        return result;
    });
}

// The name fills its 32 bytes without a terminator when it is that long.
extern "C" VELTOSDK_API int VeltoSDK_GetWLANDevice(int32_t inNum, VeltoWlanDeviceInfo* outInfo) {
    VELTO_API_CALL_SECTION();
    PLAIN_LINE(kGetDevice, " inNum=%d outInfo=%p", inNum, static_cast<void*>(outInfo));
    return RunPlain(kGetDevice, __LINE__, [&] {
        // Neither the number nor the pointer is tested here, so the collection's result is the
        // only answer to a number that names no device.
        const int result = VeltoCollection::Instance().GetWLANDevice(inNum, outInfo);
        // Printed whatever the result, so after a failure the fields are simply what the record
        // holds. The precision in %.32s is needed for a name of full length: a bare %s would go on
        // reading past the field in search of a terminator.
        if (outInfo != nullptr)
            PLAIN_LINE(kGetDevice, "   outInfo->IpAddress=%d.%d.%d.%d outInfo->SerialNo=%d outInfo->InstrumentName=%.32s",
                       outInfo->IpAddress[0], outInfo->IpAddress[1], outInfo->IpAddress[2], outInfo->IpAddress[3],
                       outInfo->SerialNo, outInfo->InstrumentName);
        return result;
    });
}

// ------------------------------------------------------------ settings
#define ADDRESS_ARGS(A) (A)[0], (A)[1], (A)[2], (A)[3]
// Each ADDRESS_ARGS expands to four arguments, so the nine conversions are four for the address,
// four for the mask and one for the security type. Info is evaluated once for each of them, so
// pass a plain parameter name and no expression with side effects. Setter and getter share the
// macro, and the setter therefore logs the values its caller supplied.
#define OUT_ADHOC(Info)                                                                               \
    VELTO_OUT("   IpAddress=%d.%d.%d.%d, SubnetMask=%d.%d.%d.%d, SecurityType=%d",                     \
              ADDRESS_ARGS(Rec(Info).IpAddress), ADDRESS_ARGS(Rec(Info).SubnetMask), Rec(Info).SecurityType)
// The precision ends the network name after 33 bytes at the latest, or sooner at a terminator, so
// a field filled to its end is not read beyond.
#define OUT_ADHOC_PLUS(Info)                                                                        \
    VELTO_OUT("   OperationCh=%d, BeaconInterval=%d, DtimPeriod=%d, Ssid=%.33s", Rec(Info).OperationCh, \
              Rec(Info).BeaconInterval, Rec(Info).DtimPeriod, Rec(Info).Ssid)
// Fifteen conversions: two numbers, three addresses of four octets each, then the name. The three
// addresses are printed whatever DHCP holds.
#define OUT_INFRA(Info)                                                                                           \
    VELTO_OUT("   DHCP=%d, SecurityType=%d, IpAddress=%d.%d.%d.%d, SubnetMask=%d.%d.%d.%d, "                       \
              "DefaultGateway=%d.%d.%d.%d, Ssid=%.33s",                                                           \
              Rec(Info).DHCP, Rec(Info).SecurityType, ADDRESS_ARGS(Rec(Info).IpAddress),                          \
              ADDRESS_ARGS(Rec(Info).SubnetMask), ADDRESS_ARGS(Rec(Info).DefaultGateway), Rec(Info).Ssid)
// Prefix is joined to the neighbouring literals, so it has to be a literal itself, and it is only
// a label. GetWLANPowerControl uses this: its parameter is named inParam, yet its line begins with
// "outParam->group[0]=".
#define OUT_POWER(Prefix, Param)                                                                   \
    VELTO_OUT("   " Prefix "->group[0]=%d group[1]=%d group[2]=%d group[3]=%d", Rec(Param).group[0], \
              Rec(Param).group[1], Rec(Param).group[2], Rec(Param).group[3])
// A Bluetooth partner: the address within its 13 bytes, never the PIN.
#define BLUETOOTH(Stem)                                                                                          \
    VELTO_EXPORT_FULL(SetBluetoothFor##Stem, (int32_t inInstrumentNo, const VeltoBluetoothInfo* inInfo),         \
                      ::velto::api::FRAME_NONE,                                                                  \
                      VELTO_ENTRY(" inInstrumentNo=%d,addr=%.13s", inInstrumentNo, Rec(inInfo).addr),             \
                      VELTO_CALL(SetBluetoothFor##Stem, (inInfo)), VELTO_NO_OUT)                                 \
    VELTO_EXPORT(GetBluetoothFor##Stem, (int32_t inInstrumentNo, VeltoBluetoothInfo* outInfo), (outInfo),        \
                 VELTO_OUT("   addr=%.13s", Rec(outInfo).addr))

// What reaches the log differs between the functions that follow. The Bluetooth setters show the
// address in the entry line and have no out line, while their getters show it in the out line. The
// test data, the signal strength and the WLAN log use VELTO_NO_OUT, so the value read by
// GetWLANRssi has to be taken from the caller's variable and not from an out line.
EXPORT_SET_INT(SetWireless, inMode)
EXPORT_GET_INT(GetWireless, outMode)
EXPORT_SET_INT(SetWLANPort, inNum)
EXPORT_GET_INT(GetWLANPort, outNum)
VELTO_EXPORT(SetWLANInfoForAdHoc, (int32_t inInstrumentNo, const VeltoWlanAdHocInfo* inInfo), (inInfo),
             OUT_ADHOC(inInfo))
VELTO_EXPORT(GetWLANInfoForAdHoc, (int32_t inInstrumentNo, VeltoWlanAdHocInfo* outInfo), (outInfo),
             OUT_ADHOC(outInfo))
VELTO_EXPORT(SetWLANInfoPlusForAdHoc, (int32_t inInstrumentNo, const VeltoWlanAdHocPlusInfo* inInfo), (inInfo),
             OUT_ADHOC_PLUS(inInfo))
VELTO_EXPORT(GetWLANInfoPlusForAdHoc, (int32_t inInstrumentNo, VeltoWlanAdHocPlusInfo* outInfo), (outInfo),
             OUT_ADHOC_PLUS(outInfo))
VELTO_EXPORT_FULL(SetWLANInfoForInfrastructure,
                  (int32_t inInstrumentNo, int32_t inNum, const VeltoWlanInfraInfo* inInfo), ::velto::api::FRAME_NONE,
                  VELTO_ENTRY(" inInstrumentNo=%d, inNum = %d, inInfo=%p", inInstrumentNo, inNum,
                              static_cast<const void*>(inInfo)),
                  VELTO_CALL(SetWLANInfoForInfrastructure, (inNum, inInfo)), OUT_INFRA(inInfo))
VELTO_EXPORT_FULL(GetWLANInfoForInfrastructure, (int32_t inInstrumentNo, int32_t inNum, VeltoWlanInfraInfo* outInfo),
                  ::velto::api::FRAME_NONE,
                  VELTO_ENTRY(" inInstrumentNo=%d, inNum = %d, outInfo=%p", inInstrumentNo, inNum,
                              static_cast<void*>(outInfo)),
                  VELTO_CALL(GetWLANInfoForInfrastructure, (inNum, outInfo)), OUT_INFRA(outInfo))
VELTO_EXPORT(SetWLANPowerControl, (int32_t inInstrumentNo, const VeltoWlanPowerControl* inParam), (inParam),
             OUT_POWER("inParam", inParam))
VELTO_EXPORT(GetWLANPowerControl, (int32_t inInstrumentNo, VeltoWlanPowerControl* inParam), (inParam),
             OUT_POWER("outParam", inParam))
VELTO_EXPORT(GetWirelessVersion, (int32_t inInstrumentNo, VeltoVersion* version), (version),
             VELTO_OUT("   version->major=%d, minor=%d, free=%d", Rec(version).major, Rec(version).minor,
                       Rec(version).free))
VELTO_EXPORT(SendWLANTestData, (int32_t inInstrumentNo, const VeltoWlanTestData* inData), (inData), VELTO_NO_OUT)
VELTO_EXPORT(RecvWLANTestData, (int32_t inInstrumentNo, VeltoWlanTestData* outData), (outData), VELTO_NO_OUT)
VELTO_EXPORT(SetWLANRssi, (int32_t inInstrumentNo), (), VELTO_NO_OUT)
VELTO_EXPORT(GetWLANRssi, (int32_t inInstrumentNo, int32_t* outRssi), (outRssi), VELTO_NO_OUT)
VELTO_EXPORT(GetWLANLog, (int32_t inInstrumentNo, int32_t inNum, VeltoWlanLog* outLog, VeltoWlanLogMemo* outMemo),
             (inNum, outLog, outMemo), VELTO_NO_OUT)
BLUETOOTH(Instrument)
BLUETOOTH(Printer)
BLUETOOTH(Scanner)
