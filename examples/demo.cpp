// Demo: drives the simulated instrument through the C interface.
#include <cstdio>

#include "VeltoSDK.h"

int main() {
    VeltoVersion v{};
    if (VeltoSDK_GetSDKVersion(&v) != VELTO_RET_OK) {
        std::puts("VeltoSDK_GetSDKVersion failed");
        return 1;
    }
    std::printf("Velto SDK %d.%d.%d\n", v.major, v.minor, v.free);
    return 0;
}
