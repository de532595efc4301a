// The two camera ids of the camera models, simulated, through the exported
// functions: an id of up to 20 characters is stored whole; a longer one is
// refused before anything is sent (cut to the instrument's 20 bytes it
// would name another camera), and the stored id stays.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>

#include "interface/HalvoApiFixture.h"
#include "support/ParamNames.h"

namespace {

using velto::test::HalvoApiTest;

struct CameraIdCase {
    const char* name;
    const char* port;
    bool second;  // SetCameraIdEx (the camera's own id) instead of SetCameraId (the hub's)
};
void PrintTo(const CameraIdCase& c, std::ostream* os) { *os << c.name; }

class CameraIdLength : public HalvoApiTest, public ::testing::WithParamInterface<CameraIdCase> {
protected:
    CameraIdLength() : HalvoApiTest(GetParam().port) {}
    int Set(const std::string& id) {
        return GetParam().second ? VeltoSDK_SetCameraIdEx(no, id.c_str()) : VeltoSDK_SetCameraId(no, id.c_str());
    }
    // The 32 bytes a get writes, up to the first zero.
    std::string Get() {
        char out[32];
        const int code = GetParam().second ? VeltoSDK_GetCameraIdEx(no, out) : VeltoSDK_GetCameraId(no, out);
        EXPECT_EQ(code, VELTO_RET_OK);
        return std::string(out, ::strnlen(out, sizeof out));
    }
    std::string Key() const { return GetParam().second ? "CAI_8_CameraID_Ex" : "CAI_4_CameraID"; }
};

TEST_P(CameraIdLength, TwentyCharactersAreStoredWholeALongerIdIsRefused) {
    const std::string twenty = "0123456789abcdefghij";
    ASSERT_EQ(Set(twenty), VELTO_RET_OK);
    EXPECT_EQ(MapValue(Key()), twenty);
    EXPECT_EQ(Get(), twenty);

    for (const std::string& longer : {twenty + "K", twenty + "KLMNOPQRST"}) {
        SCOPED_TRACE(longer.size());
        EXPECT_EQ(Set(longer), VELTO_RET_BAD_PARAM);
        EXPECT_EQ(MapValue(Key()), twenty) << "nothing was sent";
        EXPECT_EQ(Get(), twenty);
    }
    ASSERT_EQ(Set("ABC"), VELTO_RET_OK);
    EXPECT_EQ(Get(), "ABC");
}

constexpr CameraIdCase kCases[] = {
    {"Rilko_1_Hub", "Rilko_1", false},   {"Rilko_1_Camera", "Rilko_1", true},   {"Quibra_1_Hub", "Quibra_1", false},
    {"Quibra_1_Camera", "Quibra_1", true}, {"Pavor_1_Hub", "Pavor_1", false},   {"Brask_1_Hub", "Brask_1", false},
    {"Brask_1_Camera", "Brask_1", true},   {"Ulvex_1_Hub", "Ulvex_1", false},   {"Ulvex_1_Camera", "Ulvex_1", true},
    {"Vardix_1_Hub", "Vardix_1", false},   {"Vardix_1_Camera", "Vardix_1", true},
};
INSTANTIATE_TEST_SUITE_P(Models, CameraIdLength, ::testing::ValuesIn(kCases), velto::test::CaseName{});

}  // namespace
