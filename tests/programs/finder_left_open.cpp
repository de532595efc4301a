// An application that opens the finder of a simulated Rilko and ends
// without disconnecting: the camera and the instrument's worker are still
// running when the process exits, and the library must let it end.
// Exit 0 when every step succeeded, else the number of the failed step.
#include <cstdio>
#include <memory>

#include "VeltoSDK.h"

namespace {

int Failed(int step, const char* function, int code) {
    std::fprintf(stderr, "finder_left_open: %s returned %d\n", function, code);
    return step;
}

}  // namespace

int main() {
    int code = VeltoSDK_SetOfflineMode(0, VELTO_OFFLINE);
    if (code != VELTO_RET_OK) return Failed(1, "VeltoSDK_SetOfflineMode", code);
    VeltoPortInfo port{};
    std::snprintf(port.port_name, sizeof port.port_name, "%s", "Rilko_1");
    int32_t no = -1;
    code = VeltoSDK_Connect(&port, &no);
    if (code != VELTO_RET_OK) return Failed(2, "VeltoSDK_Connect", code);
    code = VeltoSDK_SetFinderEnable(no, 1);
    if (code != VELTO_RET_OK) return Failed(3, "VeltoSDK_SetFinderEnable", code);
    // A picture taken: the camera delivers.
    const auto image = std::make_unique<VeltoFinderImage>();
    code = VeltoSDK_GetFinderImage(no, image.get());
    if (code != VELTO_RET_OK) return Failed(4, "VeltoSDK_GetFinderImage", code);
    if (image->width <= 0 || image->height <= 0) return Failed(5, "VeltoSDK_GetFinderImage (size)", 0);
    return 0;
}
