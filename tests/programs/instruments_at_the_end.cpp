// An application that ends with its instruments connected: it connects the
// TCP instruments that VELTO_END_PORTS names (separated by commas), with
// VELTO_END_CALLS=1 starts a status read on each from a thread of its own
// (left waiting on instruments that do not answer it), then writes the
// moment main returns (the steady clock's count, which every process of the
// machine shares) to the file VELTO_END_STAMP and returns: the library's end
// closes the connections, and the test that started it times that end.
// Exit codes: 0, 2 for a missing variable, 3 for a connect that failed.
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "VeltoSDK.h"

int main() {
    const char* ports = std::getenv("VELTO_END_PORTS");
    const char* stamp = std::getenv("VELTO_END_STAMP");
    const char* calls = std::getenv("VELTO_END_CALLS");
    if (ports == nullptr || stamp == nullptr) return 2;
    std::vector<int> numbers;
    for (std::string rest = ports; !rest.empty();) {
        const std::size_t comma = rest.find(',');
        const std::string name = rest.substr(0, comma);
        rest = comma == std::string::npos ? std::string() : rest.substr(comma + 1);
        VeltoPortInfo port{};
        std::snprintf(port.port_name, sizeof port.port_name, "%s", name.c_str());
        int no = -1;
        if (VeltoSDK_Connect(&port, &no) > VELTO_RET_WARNING) return 3;
        numbers.push_back(no);
    }
    if (calls != nullptr && std::strcmp(calls, "1") == 0) {
        std::atomic<int> started{0};
        for (int no : numbers)
            std::thread([no, &started] {
                started.fetch_add(1);
                std::int32_t status = 0;
                VeltoSDK_GetCalibrationStatus(no, &status);
            }).detach();
        while (started.load() < static_cast<int>(numbers.size())) std::this_thread::yield();
        // Their commands are on the way to the instruments.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    std::FILE* out = std::fopen(stamp, "w");
    if (out == nullptr) return 2;
    std::fprintf(out, "%lld\n", static_cast<long long>(std::chrono::steady_clock::now().time_since_epoch().count()));
    std::fclose(out);
    return 0;
}
