// The system functions of the Media Foundation camera backend, as one table,
// so that tests put scripted ones in their place.  The Media Foundation
// functions come from mfplat.dll, mf.dll and mfreadwrite.dll, loaded at run
// time: a Windows without them (editions lacking the media feature pack)
// still loads the library and simply finds no camera.  The configuration
// manager's device-node queries are ordinary imports.
#pragma once

#include <windows.h>
#include <cfgmgr32.h>
#include <mfapi.h>
#include <mfidl.h>
#include <mfreadwrite.h>

#include <array>
#include <functional>
#include <mutex>
#include <optional>
#include <string>

namespace velto::camera::mf {

struct MfCalls {
    // mfplat.dll
    std::function<HRESULT(ULONG version, DWORD flags)> startup;
    std::function<HRESULT()> shutdown;
    std::function<HRESULT(IMFAttributes** attributes, UINT32 initialSize)> createAttributes;
    std::function<HRESULT(IMFMediaType** type)> createMediaType;
    std::function<HRESULT(DWORD format, DWORD width, LONG* stride)> getStrideForBitmapInfoHeader;
    // mf.dll
    std::function<HRESULT(IMFAttributes* attributes, IMFActivate*** sources, UINT32* count)> enumDeviceSources;
    // mfreadwrite.dll
    std::function<HRESULT(IMFMediaSource* source, IMFAttributes* attributes, IMFSourceReader** reader)>
        createSourceReaderFromMediaSource;
    // cfgmgr32.dll
    std::function<CONFIGRET(DEVINST* node, const wchar_t* instanceId, ULONG flags)> locateDevNode;
    std::function<CONFIGRET(DEVINST node, const DEVPROPKEY* key, DEVPROPTYPE* type, BYTE* buffer, ULONG* size,
                            ULONG flags)>
        getDevNodeProperty;
};

// Loads the three Media Foundation DLLs from the system directory once (on
// the first call of Calls) and never frees them.  A DLL or function that is
// missing leaves the table empty and gives one ERROR line with its name and
// the system's error code.
class MfLoader {
public:
    // The DLLs holding the functions of each group above, in that order.
    explicit MfLoader(std::array<std::string, 3> dlls = {"mfplat.dll", "mf.dll", "mfreadwrite.dll"});
    // A loader that hands out a given table (the tests' scripted calls).
    explicit MfLoader(MfCalls calls);

    // The table; nullptr when Media Foundation could not be loaded.
    const MfCalls* Calls();

private:
    void Load();

    std::array<std::string, 3> dlls_;
    std::once_flag once_;
    std::optional<MfCalls> calls_;
};

// The process-wide loader of the system DLLs.
MfLoader& SystemMfLoader();

}  // namespace velto::camera::mf
