// A small sysfs tree in a temporary directory for the V4L2 camera backend's
// tests: USB devices with their id and serial attributes, and video nodes
// whose "device" link points at a USB interface, as the kernel lays them out:
//
//   <root>/devices/pci0000:00/0000:00:14.0/usb1/1-1/1-1.2/1-1.2:1.0/video4linux/video0
//   <root>/class/video4linux/video0 -> ../../devices/.../video4linux/video0
//   <root>/devices/.../video4linux/video0/device -> ../../../1-1.2:1.0
//
// POSIX only (symbolic links).
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "support/TestHelpers.h"

namespace velto::test {

class UsbSysfs {
public:
    // The root hub of bus 1 (Linux Foundation 1d6b:0002), below which the
    // tests put their devices: "usb1/1-1", "usb1/1-1/1-1.2", ...
    UsbSysfs() : dir_("velto_sysfs_") {
        std::filesystem::create_directories(Path("class/video4linux"));
        UsbDevice("usb1", "1d6b", "0002", "0000:00:14.0");
    }

    bool ok() const { return dir_.ok(); }
    const std::string& Root() const { return dir_.path(); }

    // A USB device directory below the PCI controller; an empty serial
    // writes none.
    void UsbDevice(const std::string& below, const std::string& vendor, const std::string& product,
                   const std::string& serial) {
        const std::filesystem::path dir = Path(kController + below);
        std::filesystem::create_directories(dir);
        Write(dir / "idVendor", vendor);
        Write(dir / "idProduct", product);
        if (!serial.empty()) Write(dir / "serial", serial);
    }

    // Video node `name` of the USB interface `usbInterface` (below the
    // controller, e.g. "usb1/1-1/1-1.2/1-1.2:1.0").
    void VideoNode(const std::string& name, const std::string& usbInterface) {
        const std::string node = kController + usbInterface + "/video4linux/" + name;
        std::filesystem::create_directories(Path(node));
        std::filesystem::create_directory_symlink("../../../" + Leaf(usbInterface), Path(node + "/device"));
        std::filesystem::create_directory_symlink("../../" + node, Path("class/video4linux/" + name));
    }

    // A node whose "device" link points nowhere.
    void DanglingNode(const std::string& name) {
        const std::string node = "devices/virtual/video4linux/" + name;
        std::filesystem::create_directories(Path(node));
        std::filesystem::create_directory_symlink("../../../missing", Path(node + "/device"));
        std::filesystem::create_directory_symlink("../../" + node, Path("class/video4linux/" + name));
    }

private:
    static constexpr const char* kController = "devices/pci0000:00/0000:00:14.0/";

    std::filesystem::path Path(const std::string& relative) const {
        return std::filesystem::path(dir_.path()) / relative;
    }
    static std::string Leaf(const std::string& path) { return path.substr(path.rfind('/') + 1); }
    static void Write(const std::filesystem::path& file, const std::string& text) { std::ofstream(file) << text << "\n"; }

    TempDir dir_;
};

}  // namespace velto::test
