// The public header from C++: the same size and offset checks as the C99
// translation unit, the prototypes of every exported function, and a
// comparison of the layout that the C and the C++ compiler each produce.
#include <gtest/gtest.h>

#include <cstddef>
#include <map>
#include <set>
#include <iterator>
#include <string>
#include <tuple>
#include <type_traits>
#include <utility>

#include "VeltoSDK.h"

extern "C" {
struct VeltoLayoutEntry {
    const char* record;
    const char* field;
    size_t value;
};
const VeltoLayoutEntry* velto_header_c_layout(int* count);
int velto_header_c_check(void);
}

namespace {

}  // namespace
#include "header_layout_table.h"
namespace {
#define CHECK_SIZE(rec, size) static_assert(sizeof(rec) == (size), #rec " size");
#define CHECK_OFFSET(rec, field, off) static_assert(offsetof(rec, field) == (off), #rec "." #field " offset");
VELTO_HEADER_LAYOUT(CHECK_SIZE, CHECK_OFFSET)

// Applications allocate, zero and copy the records as plain bytes.
#define CHECK_PLAIN(rec, size) \
    static_assert(std::is_standard_layout_v<rec> && std::is_trivially_copyable_v<rec>, #rec " is plain data");
#define SKIP_FIELD(rec, field, off)
VELTO_HEADER_LAYOUT(CHECK_PLAIN, SKIP_FIELD)

template <typename F>
struct ReturnsInt : std::false_type {};
template <typename... A>
struct ReturnsInt<int(A...)> : std::true_type {};

// Every exported function of the generated list (tests/interface/
// exported_functions.inc, which test_symbols holds to the header) has a
// prototype that returns int.
#define VELTO_EXPORTED(name, kind) \
    static_assert(ReturnsInt<decltype(VeltoSDK_##name)>::value, #name " returns int");
#include "interface/exported_functions.inc"
#undef VELTO_EXPORTED

// Signatures whose argument kinds are easy to get wrong.
static_assert(std::is_same_v<decltype(VeltoSDK_Connect), int(const VeltoPortInfo*, int*)>);
static_assert(std::is_same_v<decltype(VeltoSDK_GetSDKVersion), int(VeltoVersion*)>);
static_assert(std::is_same_v<decltype(VeltoSDK_LockInstrument), int(int, int32_t*)>);
static_assert(std::is_same_v<decltype(VeltoSDK_GetReplacingConnect), int(int32_t, VeltoPortInfo*)>);
static_assert(std::is_same_v<decltype(VeltoSDK_DisconnectConnection), int(int, int32_t)>);
static_assert(std::is_same_v<decltype(VeltoSDK_ConnectEx), int(const VeltoPortInfo*, int32_t, int*, int32_t*)>);
static_assert(std::is_same_v<decltype(VeltoSDK_GetSimulatedModel), int(const VeltoPortInfo*, VeltoSimulatedModel*)>);
static_assert(std::is_same_v<decltype(VeltoSDK_SetAutoTarget), int(int32_t, int32_t, float)>);
static_assert(std::is_same_v<decltype(VeltoSDK_GetAutoTarget), int(int32_t, int32_t*, float*)>);
static_assert(std::is_same_v<decltype(VeltoSDK_SetGlossCalibrationData), int(int32_t, int32_t, int32_t, double)>);
static_assert(std::is_same_v<decltype(VeltoSDK_SetOfflineOutputMode), int(int, unsigned int, unsigned int)>);
static_assert(std::is_same_v<decltype(VeltoSDK_CheckLampIntensityForColor), int(int, float*, float*, float*)>);
static_assert(std::is_same_v<decltype(VeltoSDK_SetTargetDataColor32),
                             int(int32_t, int32_t, int32_t, const VeltoColorCond*, const float*)>);
static_assert(std::is_same_v<decltype(VeltoSDK_CalculateEquation),
                             int(int, int, int, int, int, const double*, const double*, const double*, double*)>);
static_assert(std::is_same_v<decltype(VeltoSDK_CalculateColorArray),
                             int(int, int, int, int, int, int32_t, const double*, int32_t, double*, int32_t*)>);
static_assert(std::is_same_v<decltype(VeltoSDK_CalculateEquationArray),
                             int(int, int, int, int, int, int32_t, const double*, int32_t, const double*, int32_t,
                                 const double*, double*, int32_t*)>);
static_assert(std::is_same_v<decltype(VeltoSDK_GetDataForUvAdjust), int(int, int, int, double*, double*)>);
static_assert(std::is_same_v<decltype(VeltoSDK_GetCoefForUvAdjust), int(int, int, int, int*, VeltoUvAdjustCoef*)>);
static_assert(std::is_same_v<decltype(VeltoSDK_SetTraceabilityForDiagnosisProp),
                             int(int, int, const VeltoTraceabilityProp*, const VeltoWaveDiagnosis*)>);
static_assert(std::is_same_v<decltype(VeltoSDK_GetTraceabilityForDiagnosisProp),
                             int(int, int, VeltoTraceabilityProp*, VeltoWaveDiagnosis*)>);
static_assert(std::is_same_v<decltype(VeltoSDK_GetMarkingStartPosition), int(int32_t, VeltoGroup*, VeltoGroup*)>);
static_assert(std::is_same_v<decltype(VeltoSDK_GetWLANDevice), int(int32_t, VeltoWlanDeviceInfo*)>);
static_assert(std::is_same_v<decltype(VeltoSDK_SetJobId), int(int, int, const unsigned char*)>);
static_assert(std::is_same_v<decltype(VeltoSDK_MeasureCount), int(int, int, int, VeltoMeasureCount*)>);

// The return codes, row by row.
constexpr std::pair<int, int> kReturnCodes[] = {
    {VELTO_RET_OK, 0}, {VELTO_RET_WARNING, 1}, {VELTO_RET_NO_DEVICE, 10}, {VELTO_RET_BAD_PARAM, 25},
    {VELTO_RET_NOT_SUPPORTED, 30}, {VELTO_RET_NO_DATA, 45}, {VELTO_RET_DATA_PROTECTED, 46},
    {VELTO_RET_INSTRUMENT_ERROR_50, 50}, {VELTO_RET_CONNECTION_ERROR, 100}, {VELTO_RET_INSTRUMENT_ERROR_110, 110},
    {VELTO_RET_INSTRUMENT_ERROR_111, 111}, {VELTO_RET_INSTRUMENT_ERROR_112, 112},
    {VELTO_RET_INSTRUMENT_ERROR_113, 113}, {VELTO_RET_INSTRUMENT_ERROR_114, 114},
    {VELTO_RET_LAMP_INTENSITY_ERROR, 115}, {VELTO_RET_CAMERA_ERROR, 116}, {VELTO_RET_BUSY, 117},
    {VELTO_RET_MECHANISM_BUSY, 118}, {VELTO_RET_DETECTION_FAILED, 119}, {VELTO_RET_INSTRUMENT_ERROR_120, 120},
    {VELTO_RET_NOT_CALIBRATED, 130}, {VELTO_RET_USER_CALIBRATION_NOT_SET, 131},
    {VELTO_RET_INSTRUMENT_ERROR_140, 140}, {VELTO_RET_CONDITION_CONFLICT, 170},
    {VELTO_RET_CORNER_EXTRACTION_FAILED, 171}, {VELTO_RET_UV_ADJUST_SMALL_DIFFERENCE, 172},
    {VELTO_RET_INSTRUMENT_ERROR_173, 173}, {VELTO_RET_INSTRUMENT_ERROR_174, 174},
    {VELTO_RET_POINTER_EXTRACTION_FAILED, 175}, {VELTO_RET_MODULE_STARTUP_FAILED, 176},
    {VELTO_RET_INSTRUMENT_ERROR_180, 180}, {VELTO_RET_MOTOR_TIMEOUT, 182}, {VELTO_RET_UNEXPECTED_VALUE, 190},
    {VELTO_RET_COLOR_CALCULATION_ERROR, 195}, {VELTO_RET_UV_ADJUST_FAILED, 196},
    {VELTO_RET_DUPLICATED_TARGET, 198}, {VELTO_RET_ERROR, 200}, {VELTO_RET_TIMEOUT, 210},
};
static_assert(std::size(kReturnCodes) == 38, "one enumerator per row of the return-code table");

struct LayoutKey {
    std::string record;
    std::string field;
    bool operator<(const LayoutKey& o) const { return std::tie(record, field) < std::tie(o.record, o.field); }
};

std::map<LayoutKey, size_t> CppLayout() {
    std::map<LayoutKey, size_t> m;
#define PUT_SIZE(rec, size) m[{#rec, ""}] = sizeof(rec);
#define PUT_OFFSET(rec, field, off) m[{#rec, #field}] = offsetof(rec, field);
    VELTO_HEADER_LAYOUT(PUT_SIZE, PUT_OFFSET)
    return m;
}

TEST(HeaderLayout, CAndCppCompilersLayOutEveryRecordAlike) {
    int count = 0;
    const VeltoLayoutEntry* c = velto_header_c_layout(&count);
    const auto cpp = CppLayout();
    ASSERT_EQ(static_cast<size_t>(count), cpp.size()) << "both sides check the same entries";
    std::set<LayoutKey> seen;
    for (int i = 0; i < count; ++i) {
        const LayoutKey key{c[i].record, c[i].field};
        EXPECT_TRUE(seen.insert(key).second) << key.record << "." << key.field << " listed twice";
        const auto it = cpp.find(key);
        ASSERT_NE(it, cpp.end()) << key.record << "." << key.field << " unknown to C++";
        EXPECT_EQ(c[i].value, it->second) << key.record << (key.field.empty() ? " size" : "." + key.field);
    }
}

TEST(HeaderLayout, CodesReadAlikeInC) { EXPECT_EQ(velto_header_c_check(), 0); }

TEST(HeaderLayout, ReturnCodesAreDistinct) {
    std::set<int> values;
    for (const auto& [code, expected] : kReturnCodes) {
        EXPECT_EQ(code, expected);
        EXPECT_TRUE(values.insert(code).second) << code;
    }
}

}  // namespace
