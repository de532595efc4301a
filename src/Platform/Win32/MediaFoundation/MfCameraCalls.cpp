#include "Platform/Win32/MediaFoundation/MfCameraCalls.h"

#include "Logging/Logger.h"

namespace velto::camera::mf {

namespace {

std::wstring Widen(const std::string& ascii) { return std::wstring(ascii.begin(), ascii.end()); }

// One DLL of the system directory; false (logged) when it cannot be loaded.
bool LoadDll(const std::string& name, HMODULE& module) {
    module = ::LoadLibraryExW(Widen(name).c_str(), nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (module != nullptr) return true;
    VLOG(LOG_ERROR, "MfLoader::Load", "%s cannot be loaded (error %lu): no camera is found",
         name.c_str(), static_cast<unsigned long>(::GetLastError()));
    return false;
}

// Binds one exported function to its slot of the table; false (logged) when
// the DLL lacks it.
template <typename Result, typename... Args>
bool Bind(HMODULE module, const char* dll, const char* name, std::function<Result(Args...)>& slot) {
    const FARPROC address = ::GetProcAddress(module, name);
    if (address == nullptr) {
        VLOG(LOG_ERROR, "MfLoader::Load", "%s not found in %s (error %lu): no camera is found", name, dll,
             static_cast<unsigned long>(::GetLastError()));
        return false;
    }
    using Function = Result(WINAPI*)(Args...);
    slot = reinterpret_cast<Function>(reinterpret_cast<void*>(address));
    return true;
}

}  // namespace

MfLoader::MfLoader(std::array<std::string, 3> dlls) : dlls_(std::move(dlls)) {}

MfLoader::MfLoader(MfCalls calls) {
    std::call_once(once_, [] {});
    calls_ = std::move(calls);
}

const MfCalls* MfLoader::Calls() {
    std::call_once(once_, [this] { Load(); });
    return calls_ ? &*calls_ : nullptr;
}

void MfLoader::Load() {
    HMODULE plat = nullptr, mf = nullptr, reader = nullptr;
    if (!LoadDll(dlls_[0], plat) || !LoadDll(dlls_[1], mf) || !LoadDll(dlls_[2], reader)) return;
    MfCalls calls;
    const char* p = dlls_[0].c_str();
    if (!Bind(plat, p, "MFStartup", calls.startup) || !Bind(plat, p, "MFShutdown", calls.shutdown) ||
        !Bind(plat, p, "MFCreateAttributes", calls.createAttributes) ||
        !Bind(plat, p, "MFCreateMediaType", calls.createMediaType) ||
        !Bind(plat, p, "MFGetStrideForBitmapInfoHeader", calls.getStrideForBitmapInfoHeader) ||
        !Bind(mf, dlls_[1].c_str(), "MFEnumDeviceSources", calls.enumDeviceSources) ||
        !Bind(reader, dlls_[2].c_str(), "MFCreateSourceReaderFromMediaSource",
              calls.createSourceReaderFromMediaSource))
        return;
    calls.locateDevNode = [](DEVINST* node, const wchar_t* instanceId, ULONG flags) {
        return ::CM_Locate_DevNodeW(node, const_cast<DEVINSTID_W>(instanceId), flags);
    };
    calls.getDevNodeProperty = [](DEVINST node, const DEVPROPKEY* key, DEVPROPTYPE* type, BYTE* buffer, ULONG* size,
                                  ULONG flags) { return ::CM_Get_DevNode_PropertyW(node, key, type, buffer, size, flags); };
    calls_ = std::move(calls);
}

MfLoader& SystemMfLoader() {
    static MfLoader loader;
    return loader;
}

}  // namespace velto::camera::mf
