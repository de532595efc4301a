// Connection and identity functions.
#include <cstring>

#include "Core/Api/ExportsLines.h"

using namespace velto::api;
using velto::api::lines::Rec;
using velto::api::lines::Val;

namespace {
// The port name of the application's record as a terminated text of at most
// 31 characters (the record's field need not hold a terminator).
struct PortText {
    char text[32] = {};
    explicit PortText(const VeltoPortInfo* info) {
        if (info != nullptr) std::memcpy(text, info->port_name, ::strnlen(info->port_name, sizeof text - 1));
    }
};

const char* PortForLog(const VeltoPortInfo* info) { return info != nullptr ? info->port_name : "(null)"; }

constexpr FrameSpec kConnect{"VeltoSDK_Connect", nullptr, FRAME_NONE};
constexpr FrameSpec kConnectEx{"VeltoSDK_ConnectEx", nullptr, FRAME_NONE};
constexpr FrameSpec kDisconnect{"VeltoSDK_Disconnect", nullptr, FRAME_NONE};
constexpr FrameSpec kSearch{"VeltoSDK_SearchInstrument", nullptr, FRAME_NONE};
constexpr FrameSpec kVersion{"VeltoSDK_GetSDKVersion", nullptr, FRAME_FIVE_BLANKS_EXCEPTION};
}  // namespace

namespace {
// VeltoSDK_Connect and VeltoSDK_ConnectEx: the registry's connect (in
// `offline` mode, -1 the process's switch), then the model's post-connect
// steps under the new connection's call lock.
int ConnectFrame(const FrameSpec& spec, const VeltoPortInfo* inPortInfo, int offline, int* outInstrumentNo,
                 std::int32_t* outConnectionId) {
    int result;
    std::int32_t made = 0;
    try {
        const PortText port(inPortInfo);
        result = VeltoCollection::Instance().Connect(inPortInfo != nullptr ? port.text : nullptr, outInstrumentNo,
                                                     offline, &made);
        if (outConnectionId != nullptr) *outConnectionId = made;
        if (made != 0) SupersedeHolds(*outInstrumentNo);
    } catch (...) {
        // A failure while building the simulated instrument: the slot stays free.
        result = CurrentExceptionCode();
        if (outInstrumentNo != nullptr) *outInstrumentNo = -1;
        if (outConnectionId != nullptr) *outConnectionId = 0;
    }
    LogPrint("SDK", LOG_INFO, kApiFile, __LINE__, spec.name, "[%s]   ret=%d, outInstrumentNo=%d", spec.name, result,
             outInstrumentNo != nullptr ? *outInstrumentNo : -1);
    if ((result != VELTO_RET_OK && result != VELTO_RET_WARNING) || outInstrumentNo == nullptr) return result;
    try {
        // The connection this connect made, not one that a connect of
        // another thread put on the number since.
        std::int32_t there = 0;
        std::shared_ptr<VeltoDevice> device = VeltoCollection::Instance().GetDevice(*outInstrumentNo, &there);
        if (!device || there != made) return Exit(spec, __LINE__, VELTO_RET_CONNECTION_ERROR, false);
        const VeltoDevice::CallLock call = device->EnterCall();
        if (!call.owns_lock()) return Exit(spec, __LINE__, VELTO_RET_CONNECTION_ERROR, false);
        device->PostConnect();
        if (device->HasWarning(false)) return Exit(spec, __LINE__, VELTO_RET_WARNING, false);
        return result;
    } catch (...) {
        return Exit(spec, __LINE__, CurrentExceptionCode(), false);
    }
}
}  // namespace

extern "C" VELTOSDK_API int VeltoSDK_Connect(const VeltoPortInfo* inPortInfo, int* outInstrumentNo) {
    VELTO_API_CALL_SECTION();
    try {
        LogPrint("SDK", LOG_INFO, kApiFile, __LINE__, kConnect.name,
                 "[VeltoSDK_Connect] inPortInfo.port_name=%.32s, outInstrumentNo=%p", PortForLog(inPortInfo),
                 static_cast<void*>(outInstrumentNo));
        return ConnectFrame(kConnect, inPortInfo, -1, outInstrumentNo, nullptr);
    } catch (...) {
        return VELTO_RET_ERROR;
    }
}

extern "C" VELTOSDK_API int VeltoSDK_ConnectEx(const VeltoPortInfo* inPortInfo, int32_t inOfflineMode,
                                              int* outInstrumentNo, int32_t* outConnectionId) {
    VELTO_API_CALL_SECTION();
    try {
        LogPrint("SDK", LOG_INFO, kApiFile, __LINE__, kConnectEx.name,
                 "[VeltoSDK_ConnectEx] inPortInfo.port_name=%.32s, inOfflineMode=%d, outInstrumentNo=%p, "
                 "outConnectionId=%p",
                 PortForLog(inPortInfo), static_cast<int>(inOfflineMode), static_cast<void*>(outInstrumentNo),
                 static_cast<void*>(outConnectionId));
        // (-1 after every failure, a null port and a refused mode
        // included; a connect made writes its number.)
        if (outInstrumentNo != nullptr) *outInstrumentNo = -1;
        if (inOfflineMode != VELTO_ONLINE && inOfflineMode != VELTO_OFFLINE) {
            if (outConnectionId != nullptr) *outConnectionId = 0;
            VeltoCollection::ForgetRefusal();
            return Exit(kConnectEx, __LINE__, VELTO_RET_BAD_PARAM, false);
        }
        return ConnectFrame(kConnectEx, inPortInfo, inOfflineMode == VELTO_OFFLINE ? 1 : 0, outInstrumentNo,
                            outConnectionId);
    } catch (...) {
        return VELTO_RET_ERROR;
    }
}

extern "C" VELTOSDK_API int VeltoSDK_Disconnect(int inInstrumentNo) {
    VELTO_API_CALL_SECTION();
    try {
        LogPrint("SDK", LOG_INFO, kApiFile, __LINE__, kDisconnect.name, "[VeltoSDK_Disconnect] inInstrumentNo=%d",
                 inInstrumentNo);
        return Exit(kDisconnect, __LINE__, VeltoCollection::Instance().Disconnect(inInstrumentNo), false);
    } catch (...) {
        return VELTO_RET_ERROR;
    }
}

extern "C" VELTOSDK_API int VeltoSDK_SearchInstrument(const VeltoPortInfo* inPortInfo, VeltoSearchInfo* outInfo) {
    VELTO_API_CALL_SECTION();
    try {
        LogPrint("SDK", LOG_INFO, kApiFile, __LINE__, kSearch.name,
                 "[VeltoSDK_SearchInstrument] inPortInfo.port_name=%.32s, outInfo=%p", PortForLog(inPortInfo),
                 static_cast<void*>(outInfo));
        return RunPlain(kSearch, __LINE__, [&] {
            const PortText port(inPortInfo);
            return VeltoCollection::Instance().SearchInstrument(inPortInfo != nullptr ? port.text : nullptr, outInfo);
        });
    } catch (...) {
        return VELTO_RET_ERROR;
    }
}

extern "C" VELTOSDK_API int VeltoSDK_GetSDKVersion(VeltoVersion* version) {
    VELTO_API_CALL_SECTION();
    try {
        LogPrint("SDK", LOG_INFO, kApiFile, __LINE__, kVersion.name, "[VeltoSDK_GetSDKVersion] version=%p",
                 static_cast<void*>(version));
        return RunPlain(kVersion, __LINE__, [&] {
            ThrowInvalidArgumentIf(version == nullptr);
            version->major = 2;
            version->minor = 70;
            version->free = 1;
            LogPrint("SDK", LOG_INFO, kApiFile, __LINE__, kVersion.name,
                     "[VeltoSDK_GetSDKVersion]   version.major=%d, version.minor=%d, version.free=%d", version->major,
                     version->minor, version->free);
            return VELTO_RET_OK;
        });
    } catch (...) {
        return VELTO_RET_ERROR;
    }
}

// The identity lines read the records the operation filled; a record that
// is not there reads as zeros.
VELTO_EXPORT_EX(GetInstrumentInfo, (int inInstrumentNo, VeltoInstrumentInfo* outInfo), (outInfo),
                FRAME_FIVE_BLANKS_WARNING | FRAME_FIVE_BLANKS_EXCEPTION,
                VELTO_OUT("   outInfo.DataSize=%d, outInfo.WaveLengthStart=%d, outInfo.WaveLengthEnd=%d, "
                          "outInfo.WaveLengthPitch=%d, outInfo.SerialNo=%d, outInfo.VersionMajor=%d, "
                          "outInfo.VersionMinor=%d, outInfo.VersionFree=%d, outInfo.InstrumentName=%.32s",
                          Rec(outInfo).DataSize, Rec(outInfo).WaveLengthStart, Rec(outInfo).WaveLengthEnd,
                          Rec(outInfo).WaveLengthPitch, Rec(outInfo).SerialNo, Rec(outInfo).VersionMajor,
                          Rec(outInfo).VersionMinor, Rec(outInfo).VersionFree, Rec(outInfo).InstrumentName))

VELTO_EXPORT(GetInstrumentInfoEx, (int inInstrumentNo, VeltoInstrumentInfoEx* outProperty), (outProperty),
             VELTO_OUT("   outInfo.DataSize=%d, outInfo.WaveLengthStart=%d, outInfo.WaveLengthEnd=%d, "
                       "outInfo.WaveLengthPitch=%d, outInfo.SerialNo=%d, outInfo.VersionMajor=%d, "
                       "outInfo.VersionMinor=%d, outInfo.VersionFree=%d, "
                       "\t\t\t\t\t\t\t\t\t\t\toutInfo.VariationCode = %d, outInfo.CustomCode = %.32s, "
                       "outInfo.InstrumentName = %.32s, outInfo.ProductCode = %.32s",
                       Rec(outProperty).DataSize, Rec(outProperty).WaveLengthStart, Rec(outProperty).WaveLengthEnd,
                       Rec(outProperty).WaveLengthPitch, Rec(outProperty).SerialNo, Rec(outProperty).VersionMajor,
                       Rec(outProperty).VersionMinor, Rec(outProperty).VersionFree, Rec(outProperty).VariationCode,
                       Rec(outProperty).CustomCode, Rec(outProperty).InstrumentName, Rec(outProperty).ProductCode))

VELTO_EXPORT_EX(GetWarning, (int inInstrumentNo, int* warning), (warning),
                FRAME_NO_WARNING_TEST | FRAME_FIVE_BLANKS_NO_DEVICE | FRAME_FIVE_BLANKS_EXCEPTION,
                VELTO_OUT("   warning=%d", Val(warning)))

// ------------------------------------------------------ holds and identity
namespace {
constexpr FrameSpec kLock{"VeltoSDK_LockInstrument", nullptr, FRAME_NONE};
constexpr FrameSpec kUnlock{"VeltoSDK_UnlockInstrument", nullptr, FRAME_NONE};
constexpr FrameSpec kConnectionId{"VeltoSDK_GetConnectionId", nullptr, FRAME_NONE};
constexpr FrameSpec kReplacing{"VeltoSDK_GetReplacingConnect", nullptr, FRAME_NONE};
constexpr FrameSpec kOther{"VeltoSDK_GetOtherInstrument", nullptr, FRAME_NONE};
constexpr FrameSpec kDisconnectConnection{"VeltoSDK_DisconnectConnection", nullptr, FRAME_NONE};
constexpr FrameSpec kSimulatedModel{"VeltoSDK_GetSimulatedModel", nullptr, FRAME_NONE};
constexpr FrameSpec kConnectRefusal{"VeltoSDK_GetConnectRefusal", nullptr, FRAME_NONE};

// An export that does not wait for the instrument's call lock in the
// frame: its entry line (`entry` with the arguments), then the body's
// code through RunPlain.
template <class Body, class... A>
int PlainExport(const FrameSpec& spec, int line, const char* entry, Body&& body, A... args) noexcept {
    VELTO_API_CALL_SECTION();
    try {
        // The level test first: below it, no argument list is built.
        if (LogCheckLevel(LOG_INFO)) LogPrint("SDK", LOG_INFO, kApiFile, line, spec.name, entry, args...);
        return RunPlain(spec, line, body);
    } catch (...) {
        return VELTO_RET_ERROR;
    }
}
}  // namespace

extern "C" VELTOSDK_API int VeltoSDK_LockInstrument(int inInstrumentNo, int32_t* outConnectionId) {
    return PlainExport(
        kLock, __LINE__, "[VeltoSDK_LockInstrument] inInstrumentNo=%d, outConnectionId=%p",
        [&] { return HoldDevice(inInstrumentNo, outConnectionId); }, inInstrumentNo,
        static_cast<void*>(outConnectionId));
}

extern "C" VELTOSDK_API int VeltoSDK_UnlockInstrument(int inInstrumentNo) {
    return PlainExport(kUnlock, __LINE__, "[VeltoSDK_UnlockInstrument] inInstrumentNo=%d",
                       [&] { return ReleaseDevice(inInstrumentNo); }, inInstrumentNo);
}

extern "C" VELTOSDK_API int VeltoSDK_GetConnectRefusal(int32_t* outRefusal) {
    return PlainExport(
        kConnectRefusal, __LINE__, "[VeltoSDK_GetConnectRefusal] outRefusal=%p",
        [&] {
            ThrowInvalidArgumentIf(outRefusal == nullptr);
            *outRefusal = VeltoCollection::LastRefusal();
            return VELTO_RET_OK;
        },
        static_cast<void*>(outRefusal));
}

// Neither waits for the instrument's call lock: they read the registry.
extern "C" VELTOSDK_API int VeltoSDK_GetConnectionId(int inInstrumentNo, int32_t* outConnectionId) {
    return PlainExport(
        kConnectionId, __LINE__, "[VeltoSDK_GetConnectionId] inInstrumentNo=%d, outConnectionId=%p",
        [&] {
            ThrowInvalidArgumentIf(outConnectionId == nullptr);
            *outConnectionId = VeltoCollection::Instance().ConnectionId(inInstrumentNo);
            return *outConnectionId != 0 ? VELTO_RET_OK : VELTO_RET_CONNECTION_ERROR;
        },
        inInstrumentNo, static_cast<void*>(outConnectionId));
}

extern "C" VELTOSDK_API int VeltoSDK_GetReplacingConnect(int32_t inConnectionId, VeltoPortInfo* outPortInfo) {
    return PlainExport(
        kReplacing, __LINE__, "[VeltoSDK_GetReplacingConnect] inConnectionId=%d, outPortInfo=%p",
        [&] {
            ThrowInvalidArgumentIf(outPortInfo == nullptr);
            return VeltoCollection::Instance().ReplacingPort(inConnectionId, outPortInfo->port_name)
                       ? VELTO_RET_OK
                       : VELTO_RET_NO_DATA;
        },
        static_cast<int>(inConnectionId), static_cast<void*>(outPortInfo));
}

// The connected number that holds the connection, then who answered its
// link in the instrument's place (the registry and the device's own record:
// no call lock).
extern "C" VELTOSDK_API int VeltoSDK_GetOtherInstrument(int32_t inConnectionId, VeltoSearchInfo* outInfo) {
    return PlainExport(
        kOther, __LINE__, "[VeltoSDK_GetOtherInstrument] inConnectionId=%d, outInfo=%p",
        [&] {
            ThrowInvalidArgumentIf(outInfo == nullptr);
            for (int no = 0; no < VeltoCollection::kSlotCount && inConnectionId != 0; ++no) {
                std::int32_t id = 0;
                const std::shared_ptr<VeltoDevice> device = VeltoCollection::Instance().GetDevice(no, &id);
                if (!device || id != inConnectionId) continue;
                std::int32_t serialNo = 0;
                char product[32];
                if (!device->Other || !device->Other->Get(serialNo, product)) return VELTO_RET_NO_DATA;
                outInfo->serial_number = serialNo;
                std::memcpy(outInfo->product_name, product, sizeof product);
                return VELTO_RET_OK;
            }
            return VELTO_RET_NO_DATA;
        },
        static_cast<int>(inConnectionId), static_cast<void*>(outInfo));
}

// The connection's exchange in flight is given up first; then the call
// lock of that connection's device (taken again where this thread holds it)
// takes its turn behind the calls queued before it (which meet the link
// given up), and the number is compared under it, so that no replacing
// connect is disconnected instead.  The device is the registry's, whatever
// this thread holds at the number: a hold of a connection taken off it
// never keeps the one named from being ended.
extern "C" VELTOSDK_API int VeltoSDK_DisconnectConnection(int inInstrumentNo, int32_t inConnectionId) {
    return PlainExport(
        kDisconnectConnection, __LINE__, "[VeltoSDK_DisconnectConnection] inInstrumentNo=%d, inConnectionId=%d",
        [&]() -> int {
            std::int32_t id = 0;
            std::shared_ptr<VeltoDevice> device = VeltoCollection::Instance().GetDevice(inInstrumentNo, &id);
            if (!device || id == 0 || id != inConnectionId) return VELTO_RET_CONNECTION_ERROR;
            device->InterruptLink();
            const VeltoDevice::CallLock call = device->EnterCall();
            std::int32_t now = 0;
            if (!call.owns_lock() || VeltoCollection::Instance().GetDevice(inInstrumentNo, &now) != device ||
                now != inConnectionId)
                return VELTO_RET_CONNECTION_ERROR;
            // (The number stays this connection's while its call lock is
            // held: a disconnect or connect of another thread that takes it
            // off waits for the lock before the number is given again.)
            return VeltoCollection::Instance().Disconnect(inInstrumentNo);
        },
        inInstrumentNo, static_cast<int>(inConnectionId));
}

// Reads the name as VeltoSDK_Connect does (its first 31 characters); no
// instrument and no registry lock.
extern "C" VELTOSDK_API int VeltoSDK_GetSimulatedModel(const VeltoPortInfo* inPortInfo,
                                                      VeltoSimulatedModel* outModel) {
    return PlainExport(
        kSimulatedModel, __LINE__, "[VeltoSDK_GetSimulatedModel] inPortInfo.port_name=%.32s, outModel=%p",
        [&] {
            const PortText port(inPortInfo);
            const int ret =
                VeltoCollection::SimulatedModel(inPortInfo != nullptr ? port.text : nullptr, outModel);
            if (ret == VELTO_RET_OK && LogCheckLevel(LOG_INFO))
                LogPrint("SDK", LOG_INFO, kApiFile, __LINE__, kSimulatedModel.name,
                         "[VeltoSDK_GetSimulatedModel]   outModel.model=%.32s, outModel.product=%.32s, "
                         "outModel.version=%d, outModel.model_version=%d, outModel.exact=%d",
                         outModel->model, outModel->product, outModel->version, outModel->model_version,
                         outModel->exact);
            return ret;
        },
        PortForLog(inPortInfo), static_cast<void*>(outModel));
}
