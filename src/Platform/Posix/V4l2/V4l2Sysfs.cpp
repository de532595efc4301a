#include "Platform/Posix/V4l2/V4l2Sysfs.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

namespace velto::camera::v4l2 {

namespace fs = std::filesystem;

namespace {

// The first line of a sysfs attribute; empty when it cannot be read.
std::string Attribute(const fs::path& file) {
    std::ifstream in(file);
    std::string line;
    std::getline(in, line);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r' || line.back() == ' ')) line.pop_back();
    return line;
}

// 4 hex digits (a USB vendor or product id); false for anything else.
bool HexId(const std::string& text, unsigned& value) {
    if (text.empty() || text.size() > 4) return false;
    value = 0;
    for (char c : text) {
        const int digit = (c >= '0' && c <= '9')   ? c - '0'
                          : (c >= 'a' && c <= 'f') ? c - 'a' + 10
                          : (c >= 'A' && c <= 'F') ? c - 'A' + 10
                                                   : -1;
        if (digit < 0) return false;
        value = value * 16 + static_cast<unsigned>(digit);
    }
    return true;
}

// "USB\VID_%04X&PID_%04X\<serial>" of a USB device directory; empty when it
// is not a USB device or has no serial.
std::string UsbInstanceId(const fs::path& device) {
    unsigned vendor = 0, product = 0;
    const std::string serial = Attribute(device / "serial");
    if (!HexId(Attribute(device / "idVendor"), vendor) || !HexId(Attribute(device / "idProduct"), product) ||
        serial.empty())
        return {};
    char head[32];
    std::snprintf(head, sizeof head, "USB\\VID_%04X&PID_%04X\\", vendor, product);
    return head + serial;
}

bool NodeNumber(const std::string& name, int& number) {
    if (name.size() <= 5 || name.compare(0, 5, "video") != 0 || name.size() > 14) return false;
    number = 0;
    for (std::size_t i = 5; i < name.size(); ++i) {
        if (name[i] < '0' || name[i] > '9') return false;
        number = number * 10 + (name[i] - '0');
    }
    return true;
}

}  // namespace

std::vector<VideoNode> ListVideoNodes(const std::string& sysfsRoot) {
    std::vector<VideoNode> nodes;
    std::error_code ec;
    for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(sysfsRoot) / "class" / "video4linux", ec)) {
        VideoNode node;
        node.name = entry.path().filename().string();
        if (!NodeNumber(node.name, node.number)) continue;
        std::error_code linkError;
        const fs::path usbInterface = fs::canonical(entry.path() / "device", linkError);
        if (linkError) continue;
        const fs::path camera = usbInterface.parent_path();
        node.cameraToken = Attribute(camera / "serial");
        node.grandparentInstanceId = UsbInstanceId(camera.parent_path());
        nodes.push_back(std::move(node));
    }
    std::sort(nodes.begin(), nodes.end(), [](const VideoNode& a, const VideoNode& b) { return a.number < b.number; });
    return nodes;
}

}  // namespace velto::camera::v4l2
