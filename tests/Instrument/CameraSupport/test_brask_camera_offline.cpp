// The Brask camera support offline: the synthetic camera always serves, in
// the Brask's geometry: the finder image is cut to 240 x 240.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "Instrument/Brask/QorCameraSupportBrask.h"
#include "Instrument/DeviceFactory.h"
#include "support/ExceptionCode.h"

namespace velto::test {
namespace {

TEST(BraskCameraOffline, TheSyntheticCameraServesInEveryTriggerMode) {
    auto made = std::dynamic_pointer_cast<QorCameraSupportBrask<BraskDevice>>(
        MakeDevice<QorCameraSupportBrask<BraskDevice>>(0, ConnectInfo{}, nullptr));
    ASSERT_NE(made, nullptr);
    auto& brask = *made;
    brask.OfflineMode = true;
    brask.BuildOfflineMap();
    brask.Connect();
    // Mode 1 comes first and mode 0 last, so the finder opens in mode 0; offline both count as USB
    // camera mode.
    for (int mode : {1, 0}) {
        ASSERT_EQ(CodeOf([&] { brask.SetTriggerMode(mode); }), 0);
        EXPECT_TRUE(brask.IsUSBCameraMode()) << mode;
    }
    ASSERT_EQ(CodeOf([&] { brask.SetFinderEnable(1); }), 0);
    ASSERT_NE(brask.CurrentCamera(), nullptr);

    brask.OfflineMap["MCN_2_MeasCondArea"] = "0";
    auto image = std::make_unique<VeltoFinderImage>();
    ASSERT_EQ(CodeOf([&] { brask.GetFinderImage(image.get()); }), 0);
    ASSERT_EQ(image->width, 240);
    ASSERT_EQ(image->height, 240);
    int outside = 0;
    for (int y = 0; y < 240; ++y)
        for (int x = 0; x < 240; ++x) {
            // The 61 leaves a pixel of slack around area 0's radius of 60: (181, 120) lies 61 from
            // the centre and is skipped, (182, 120) lies 62 away and must be masked.
            if (std::hypot(x - 120, y - 120) <= 61) continue;
            ++outside;
            EXPECT_EQ(image->data[y * 240 + x], 0x011111) << x << "," << y;
            // Ends at the first wrong pixel, as a broken mask would report tens of thousands.
            if (HasFailure()) return;
        }
    EXPECT_GT(outside, 0);
    // Without this an image masked all over would pass too.
    EXPECT_NE(image->data[120 * 240 + 120], 0x011111);
}

}  // namespace
}  // namespace velto::test
