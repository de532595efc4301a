/*
 * Pins the version the library reports, so these numbers change with it.
 */
#include <gtest/gtest.h>

#include "VeltoSDK.h"

TEST(SdkVersion, ReportsLibraryVersion) {
    VeltoVersion v{};
    EXPECT_EQ(VeltoSDK_GetSDKVersion(&v), VELTO_RET_OK);
    EXPECT_EQ(v.major, 2);
    EXPECT_EQ(v.minor, 70);
    EXPECT_EQ(v.free, 1);
    // A null destination must return code 25 rather than crash.
    EXPECT_EQ(VeltoSDK_GetSDKVersion(nullptr), 25);
}
