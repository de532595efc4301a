// The video nodes of the host as sysfs describes them, with the USB ids the
// camera lookup compares.
#pragma once

#include <string>
#include <vector>

namespace velto::camera::v4l2 {

struct VideoNode {
    int number = 0;                     // N of videoN
    std::string name;                   // "videoN"
    std::string grandparentInstanceId;  // "USB\VID_%04X&PID_%04X\<serial>" of the hub; empty when unknown
    std::string cameraToken;            // the camera's USB serial; empty when unknown
};

// The nodes of <sysfsRoot>/class/video4linux in the order of their numbers.
// From a node's "device" link (the USB interface) the parent directory is
// the camera's USB device, and its parent the hub.  A node whose link does
// not resolve is left out.
std::vector<VideoNode> ListVideoNodes(const std::string& sysfsRoot);

}  // namespace velto::camera::v4l2
