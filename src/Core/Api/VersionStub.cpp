// Temporary: the library version, until the exported frame lands.
#include "VeltoSDK.h"

extern "C" VELTOSDK_API int VeltoSDK_GetSDKVersion(VeltoVersion* version) {
    if (!version) return 25;
    version->major = 2;
    version->minor = 70;
    version->free = 1;
    return 0;
}
