// The plain logic of finding the instrument's finder camera among the host's
// video inputs and of choosing its capture format.  No system call: the
// backends describe each input by its hub instance id and camera token, and
// the Windows backend derives those from the device path with the functions
// below.
//
// The instrument reports two ids of its camera: the hub id (the serial part
// of the instance id of the USB hub inside the instrument, vendor 0x0451,
// product 0x8027) and the camera id (a token of the camera's device path).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Platform/Camera/CameraBackend.h"

namespace velto::camera {

// The pieces between delimiters, in order.  Empty pieces count, except that
// a delimiter at the very end gives no trailing empty piece; an empty text
// gives no piece.
std::vector<std::string> SplitByDelimiter(std::string_view text, char delimiter);
// Byte-wise comparison with the letters a-z taken as A-Z.
bool EqualsIgnoreCase(std::string_view a, std::string_view b);

// A device path is "#"-separated: prefix, hardware part, instance part,
// interface class.  The USB instance id is "USB\<hardware>\<instance>";
// empty with fewer than three fields.
std::string InstanceIdFromDevicePath(std::string_view devicePath);
// Element 1 of the instance part split at "&"; empty when there is none.
std::string CameraIdFromDevicePath(std::string_view devicePath);

// The instance id two device-node levels above `instanceId`, through
// `parentOf` (the parent's instance id, empty when the node cannot be
// located or its parent read): the second parent, else the first, else
// empty.  An empty id names no node.
std::string GrandparentInstanceId(std::string_view instanceId,
                                  const std::function<std::string(const std::string&)>& parentOf);

// The hub instance ids accepted for a hub id, in the order they are tried.
std::array<std::string, 3> AcceptedHubInstanceIds(std::string_view hubId);

// The camera among `inputs`: first the first input whose hub instance id is
// one of the accepted ids; failing that, when cameraId is not empty, the
// first whose camera token equals it.  nullptr when neither pass matches.
const VideoInput* FindCamera(const std::vector<VideoInput>& inputs, std::string_view hubId,
                             std::string_view cameraId);

// The index of the first entry delivered as RGB32 of exactly width x height
// whose frame rate reaches `rate` (rate 0, or an entry without a stated
// frame time, accepts any rate).
std::optional<std::size_t> FindCaptureFormat(const std::vector<CaptureCaps>& caps, std::int32_t width,
                                             std::int32_t height, std::int32_t rate);
// The frame time in 100-ns units of a frame lasting numerator/denominator
// seconds (64-bit integer division); 0 when the denominator is 0.
std::int64_t FrameTime(std::uint32_t numerator, std::uint32_t denominator);

// The four-character code of a format ('M','J','P','G' from the lowest byte up).
constexpr std::uint32_t FourCc(char a, char b, char c, char d) {
    return static_cast<std::uint8_t>(a) | static_cast<std::uint8_t>(b) << 8 | static_cast<std::uint8_t>(c) << 16 |
           static_cast<std::uint32_t>(static_cast<std::uint8_t>(d)) << 24;
}
// A format-list entry of a camera whose frames are decoded to RGB32 on the
// way (the Windows source reader): deliverable when the format is MJPG; the
// frame rate is framesNumerator/framesDenominator frames per second (a
// numerator of 0 states no frame time).
CaptureCaps DecodedCaptureCaps(std::uint32_t fourCc, std::uint32_t width, std::uint32_t height,
                               std::uint32_t framesNumerator, std::uint32_t framesDenominator);

// Lists the stream's formats and selects the first qualifying one; false
// when the list cannot be read, no entry qualifies or the selection fails.
// No further entry is tried.
bool SelectCaptureFormat(CaptureStream& stream, std::int32_t width, std::int32_t height, std::int32_t rate);

// Copies a width x height RGB32 frame of `frameBytes` bytes, stored lowest
// picture row first, into dst (room for `capacity` bytes) turned by
// `orientation`:
//  1: quarter turn, height pixels wide and width rows high;
//  2: half turn;
//  any other: as it is, as many whole rows as frame and room hold.
// Gives the bytes written, or nothing when a turned copy lacks the whole
// frame or the room for it, or the size is not positive.
std::optional<std::int32_t> CopyFrameOriented(const std::uint32_t* frame, std::int32_t frameBytes,
                                              std::int32_t width, std::int32_t height, std::int32_t orientation,
                                              std::uint32_t* dst, std::int32_t capacity);

}  // namespace velto::camera
