// The device-node parent lookup behind the hub instance id of a camera.
#include "Platform/Win32/MediaFoundation/MfCamera.h"
#include "Platform/Win32/MediaFoundation/MfCameraCalls.h"

#include <initguid.h>
#include <devpkey.h>

#include <vector>

namespace velto::camera::mf {

namespace {

constexpr ULONG kPropertyBytes = 2048;

std::wstring WidenAnsi(const std::string& text) {
    const int length = ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    if (length <= 0) return {};
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_ACP, 0, text.data(), static_cast<int>(text.size()), wide.data(), length);
    return wide;
}

}  // namespace

std::string DevNodeParent(const MfCalls& calls, const std::string& instanceId) {
    if (instanceId.empty()) return {};  // an empty id would name the root of the tree
    const std::wstring wide = WidenAnsi(instanceId);
    DEVINST node = 0;
    if (wide.empty() || calls.locateDevNode(&node, wide.c_str(), 0) != CR_SUCCESS) return {};
    // The property is a wide string; one more character keeps it terminated
    // whatever the buffer holds.
    std::vector<wchar_t> parent(kPropertyBytes / sizeof(wchar_t) + 1, L'\0');
    DEVPROPTYPE type = 0;
    ULONG size = kPropertyBytes;
    if (calls.getDevNodeProperty(node, &DEVPKEY_Device_Parent, &type, reinterpret_cast<BYTE*>(parent.data()), &size,
                                 0) != CR_SUCCESS)
        return {};
    const int length = ::WideCharToMultiByte(CP_OEMCP, 0, parent.data(), -1, nullptr, 0, nullptr, nullptr);
    if (length <= 1) return {};
    std::string narrow(static_cast<std::size_t>(length), '\0');
    ::WideCharToMultiByte(CP_OEMCP, 0, parent.data(), -1, narrow.data(), length, nullptr, nullptr);
    narrow.pop_back();  // the terminator
    return narrow;
}

}  // namespace velto::camera::mf
