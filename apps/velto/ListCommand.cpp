// velto list: the simulated models, one a line, and the serial ports
// present on this machine.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

#include "Commands.h"

namespace velto::cli {

namespace {

// The serial ports of this machine, as velto takes them.
std::vector<std::string> SerialPorts() {
    std::vector<std::string> ports;
#ifdef _WIN32
    // The COM names the system knows a device for.
    char target[512];
    for (int n = 1; n <= 256; ++n) {
        const std::string name = "COM" + std::to_string(n);
        if (QueryDosDeviceA(name.c_str(), target, sizeof target) != 0) ports.push_back(name);
    }
#else
    // Every tty with a device behind it; of the 8250 ports only those
    // whose UART type the kernel found (type 0 is no hardware).
    namespace fs = std::filesystem;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator("/sys/class/tty", ec)) {
        const std::string name = entry.path().filename().string();
        if (!fs::exists(entry.path() / "device", ec)) continue;
        if (name.rfind("ttyS", 0) == 0) {
            std::ifstream type(entry.path() / "type");
            int t = 0;
            if (!(type >> t) || t == 0) continue;
        }
        if (fs::exists("/dev/" + name, ec)) ports.push_back("/dev/" + name);
    }
    std::sort(ports.begin(), ports.end());
#endif
    return ports;
}

}  // namespace

Command AddListCommand(CLI::App& velto) {
    Command c;
    c.app = velto.add_subcommand("list", "lists the simulated models, one a line, and the serial ports present");
    c.run = [] {
        std::string out = "simulated models:\n";
        for (const std::string& model : velto::simulated_models()) out += "  " + model + "\n";
        const std::vector<std::string> ports = SerialPorts();
        out += ports.empty() ? "serial ports: none found\n" : "serial ports:\n";
        for (const std::string& port : ports) out += "  " + port + "\n";
        std::cout << out;
        return 0;
    };
    return c;
}

}  // namespace velto::cli
