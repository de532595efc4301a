#include "Platform/Camera/CameraLookup.h"

#include <algorithm>
#include <cstring>

#include "Platform/WirelessLANUDP.h"

namespace velto::camera {

namespace {

char UpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

constexpr std::string_view kHubPrefixes[] = {
    "USB\\VID_0451&PID_8027\\",
    "USB\\VID_0451&PID_8027\\MSFT20",
    "IUSB3\\VID_0451&PID_8027\\",
};

bool MatchesHub(const VideoInput& input, const std::array<std::string, 3>& accepted) {
    if (input.grandparentInstanceId.empty()) return false;
    return std::any_of(accepted.begin(), accepted.end(),
                       [&](const std::string& id) { return EqualsIgnoreCase(input.grandparentInstanceId, id); });
}

bool Qualifies(const CaptureCaps& entry, std::int32_t width, std::int32_t height, std::int32_t rate) {
    const bool rateOk = rate == 0 || entry.avgTimePerFrame <= 0 ||
                        static_cast<double>(rate) <= 10000000.0 / static_cast<double>(entry.avgTimePerFrame);
    return entry.rgb32 && rateOk && entry.width == width && entry.height == height;
}

}  // namespace

std::vector<std::string> SplitByDelimiter(std::string_view text, char delimiter) {
    std::vector<std::string> pieces;
    if (!SplitBySeparator(std::string(text), std::string(1, delimiter), pieces)) return pieces;
    if (text.back() == delimiter) pieces.pop_back();
    return pieces;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
    return true;
}

std::string InstanceIdFromDevicePath(std::string_view devicePath) {
    const std::vector<std::string> fields = SplitByDelimiter(devicePath, '#');
    if (fields.size() < 3) return {};
    return "USB\\" + fields[1] + "\\" + fields[2];
}

std::string CameraIdFromDevicePath(std::string_view devicePath) {
    const std::vector<std::string> fields = SplitByDelimiter(devicePath, '#');
    if (fields.size() < 3) return {};
    const std::vector<std::string> parts = SplitByDelimiter(fields[2], '&');
    return parts.size() >= 2 ? parts[1] : std::string();
}

std::string GrandparentInstanceId(std::string_view instanceId,
                                  const std::function<std::string(const std::string&)>& parentOf) {
    if (instanceId.empty()) return {};
    const std::string parent = parentOf(std::string(instanceId));
    if (parent.empty()) return {};
    std::string grandparent = parentOf(parent);
    return grandparent.empty() ? parent : grandparent;
}

std::array<std::string, 3> AcceptedHubInstanceIds(std::string_view hubId) {
    std::array<std::string, 3> ids;
    for (std::size_t i = 0; i < ids.size(); ++i) ids[i] = std::string(kHubPrefixes[i]) + std::string(hubId);
    return ids;
}

const VideoInput* FindCamera(const std::vector<VideoInput>& inputs, std::string_view hubId,
                             std::string_view cameraId) {
    const std::array<std::string, 3> accepted = AcceptedHubInstanceIds(hubId);
    for (const VideoInput& input : inputs)
        if (MatchesHub(input, accepted)) return &input;
    if (cameraId.empty()) return nullptr;
    for (const VideoInput& input : inputs)
        if (!input.cameraToken.empty() && EqualsIgnoreCase(input.cameraToken, cameraId)) return &input;
    return nullptr;
}

std::optional<std::size_t> FindCaptureFormat(const std::vector<CaptureCaps>& caps, std::int32_t width,
                                             std::int32_t height, std::int32_t rate) {
    for (std::size_t i = 0; i < caps.size(); ++i)
        if (Qualifies(caps[i], width, height, rate)) return i;
    return std::nullopt;
}

std::int64_t FrameTime(std::uint32_t numerator, std::uint32_t denominator) {
    return denominator == 0 ? 0 : static_cast<std::int64_t>(numerator) * 10000000 / denominator;
}

CaptureCaps DecodedCaptureCaps(std::uint32_t fourCc, std::uint32_t width, std::uint32_t height,
                               std::uint32_t framesNumerator, std::uint32_t framesDenominator) {
    CaptureCaps caps;
    caps.rgb32 = fourCc == FourCc('M', 'J', 'P', 'G');
    caps.width = static_cast<std::int32_t>(width);
    caps.height = static_cast<std::int32_t>(height);
    caps.avgTimePerFrame = FrameTime(framesDenominator, framesNumerator);
    return caps;
}

bool SelectCaptureFormat(CaptureStream& stream, std::int32_t width, std::int32_t height, std::int32_t rate) {
    bool ok = false;
    const std::vector<CaptureCaps> caps = stream.Caps(width, height, ok);
    if (!ok) return false;
    const std::optional<std::size_t> index = FindCaptureFormat(caps, width, height, rate);
    return index && stream.SetFormat(*index);
}

std::optional<std::int32_t> CopyFrameOriented(const std::uint32_t* frame, std::int32_t frameBytes,
                                              std::int32_t width, std::int32_t height, std::int32_t orientation,
                                              std::uint32_t* dst, std::int32_t capacity) {
    if (width <= 0 || height <= 0) return std::nullopt;
    const std::int64_t rowBytes = 4 * static_cast<std::int64_t>(width);
    const std::int64_t available = std::max<std::int64_t>(0, std::min(frameBytes, capacity));
    const std::int64_t rows = available / rowBytes;
    const std::int64_t copied = rows * rowBytes;
    const std::int64_t w = width;
    const std::int64_t h = height;
    if (orientation == 1 || orientation == 2) {
        // A turned copy moves every pixel of the frame.
        if (frameBytes < w * h * 4 || capacity < w * h * 4) return std::nullopt;
        if (orientation == 1) {
            for (std::int64_t i = 0; i < h; ++i)
                for (std::int64_t j = 0; j < w; ++j) dst[(w - 1 - j) * h + (h - 1 - i)] = frame[i * w + j];
        } else {
            const std::int64_t last = w * h - 1;
            for (std::int64_t k = 0; k <= last; ++k) dst[k] = frame[last - k];
        }
    } else if (copied > 0) {
        std::memcpy(dst, frame, static_cast<std::size_t>(copied));
    }
    return static_cast<std::int32_t>(copied);
}

}  // namespace velto::camera
