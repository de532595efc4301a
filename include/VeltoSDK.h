/*
 * Velto SDK: the C interface through which applications drive Velto
 * colour-measurement instruments (and their simulators in offline mode).
 * Compiles as C99 and as C++.
 */
#ifndef VELTOSDK_H
#define VELTOSDK_H

#include <stdint.h>

#if defined(VELTO_BUILDING_LIBRARY) || defined(VELTO_SHARED_IMPORT)
#define VELTOSDK_API __attribute__((visibility("default")))
#else
#define VELTOSDK_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Return codes of the exported functions. */
enum VeltoReturnCode {
    VELTO_RET_OK = 0,
    VELTO_RET_WARNING = 1
};

#pragma pack(push, 4)

/* Library or wireless-module version. */
typedef struct VeltoVersion {
    int32_t major;
    int32_t minor;
    int32_t free;
} VeltoVersion;

#pragma pack(pop)

VELTOSDK_API int VeltoSDK_GetSDKVersion(VeltoVersion* version);

#ifdef __cplusplus
}
#endif

#endif /* VELTOSDK_H */
