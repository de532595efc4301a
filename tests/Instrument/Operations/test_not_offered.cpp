// The not-offered lists: every listed operation becomes the stub that throws
// VELTO_ERROR_NOT_SUPPORTED whatever its arguments; the operations left off
// the list keep their bodies, and the base bodies stay reachable by
// qualified name.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Instrument/DeviceTestSupport.h"
#include "Instrument/Operations/NotOffered.h"
#include "Instrument/VeltoDevice.h"

namespace {

// A class that offers a few operations, among them one the base implements
// itself (HasWarning) and one with an array parameter.
class OfferingDevice : public VeltoDevice {
public:
    OfferingDevice() : VeltoDevice(0, ConnectInfo{}, nullptr) {}
    void GetUv(int32_t* outUv) override { *outUv = 7; }
    void SetUv(int32_t inUv) override { uv = inUv; }
    void GetLatestDataColor(int32_t, const VeltoColorCond*, double* outData) override { outData[0] = 1.5; }
    bool HasWarning(bool) override { return true; }
    void SortSelectedTolerance(int32_t list[14]) override { list[0] = 99; }
    int32_t uv = 0;
};

#define TEST_NOT_OFFERED(X)     \
    X(GetUv)                    \
    X(GetLatestDataColor)       \
    X(HasWarning)               \
    X(SortSelectedTolerance)    \
    X(PerformGlossCalibration)  \
    /* one name a line, above this one */

class NarrowedDevice : public OfferingDevice {
public:
    VELTO_NOT_OFFERED(TEST_NOT_OFFERED)
};

using velto::test::CodeOfZeroCall;

TEST(NotOffered, EveryListedOperationThrowsNotSupportedWithNullArguments) {
    NarrowedDevice d;
    VeltoDevice& base = d;
    std::vector<std::string> names;
#define CHECK_STUB(Name)                                                                  \
    names.push_back(#Name);                                                               \
    EXPECT_EQ(CodeOfZeroCall<VeltoDevice>(base, &VeltoDevice::Name), VELTO_ERROR_NOT_SUPPORTED) << #Name;
    TEST_NOT_OFFERED(CHECK_STUB)
#undef CHECK_STUB
    EXPECT_EQ(names.size(), 5u);
    // Real arguments change nothing, and nothing is written to them.
    int32_t uv = -1;
    EXPECT_EQ(CodeOfZeroCall<VeltoDevice>(base, &VeltoDevice::GetUv), VELTO_ERROR_NOT_SUPPORTED);
    EXPECT_THROW(base.GetUv(&uv), VeltoException);
    EXPECT_EQ(uv, -1);
    int32_t list[14] = {};
    EXPECT_THROW(base.SortSelectedTolerance(list), VeltoException);
    EXPECT_EQ(list[0], 0);
}

TEST(NotOffered, UnlistedOperationsAndQualifiedBaseBodiesStay) {
    NarrowedDevice d;
    VeltoDevice& base = d;
    base.SetUv(3);
    EXPECT_EQ(d.uv, 3);
    int32_t uv = 0;
    d.OfferingDevice::GetUv(&uv);
    EXPECT_EQ(uv, 7);
    EXPECT_TRUE(d.OfferingDevice::HasWarning(false));
    // An operation the offering class never had stays the base's stub.
    EXPECT_EQ(CodeOfZeroCall<VeltoDevice>(base, &VeltoDevice::GetUvFilter), VELTO_ERROR_NOT_SUPPORTED);
}

TEST(NotOffered, OneSignatureForEveryOperationOfTheList) {
    int n = 0;
#define VELTO_OP(Name, Params, Args) ++n;
#include "Instrument/DeviceOperations.def"
    EXPECT_EQ(VELTO_OP_SIGNATURE_COUNT, n);
}

}  // namespace
