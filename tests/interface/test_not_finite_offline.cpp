// A floating-point value of the simulator's map that is not a finite number
// never comes back as a reading: an entry edited to NaN, an infinity or a
// number beyond the field's type makes the read that needs it refuse (25),
// with the application's buffer as it was, and the finite value written
// back is read again.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <string_view>

#include "VeltoSDK.h"
#include "support/ParamNames.h"

namespace {

struct MapCase {
    const char* name;
    const char* port;
    const char* field;  // the end of the map key that holds the value
    int (*store)(int32_t no);
    int (*read)(int32_t no, double* value);
    double stored;
    const char* beyond;  // a number beyond the field's type
};

const MapCase kCases[] = {
    // A double field: the gloss calibration standard's value.
    {"GlossCalibrationDouble", "Halvo_1", "GlossCalData0",
     [](int32_t no) { return VeltoSDK_SetGlossCalibrationData(no, 0, 7, 95.5); },
     [](int32_t no, double* value) {
         int32_t id = 0;
         return VeltoSDK_GetGlossCalibrationData(no, 0, &id, value);
     },
     95.5, "2e308"},
    // A float field: the automatic target selection's threshold.
    {"AutoTargetThresholdFloat", "Halvo_3", "AutoTargetThreshold",
     [](int32_t no) { return VeltoSDK_SetAutoTarget(no, 1, 2.5f); },
     [](int32_t no, double* value) {
         int32_t on = 0;
         float threshold = 0;
         const int ret = VeltoSDK_GetAutoTarget(no, &on, &threshold);
         if (ret <= VELTO_RET_WARNING) *value = threshold;
         return ret;
     },
     2.5, "3.5e38"},
};

// The key of the first entry whose key ends in `field`, or "".
std::string KeyEndingIn(int32_t no, std::string_view field) {
    if (VeltoSDK_BeginOfflineMap(no) != VELTO_RET_OK) return {};
    VeltoOfflineMapEntry entry{};
    while (VeltoSDK_GetOfflineMapEach(no, &entry) <= VELTO_RET_WARNING) {
        const std::string_view key(entry.Key);
        if (key.size() >= field.size() && key.substr(key.size() - field.size()) == field) return std::string(key);
    }
    return {};
}

void SetEntry(int32_t no, const std::string& key, const char* value) {
    VeltoOfflineMapEntry entry{};
    std::strncpy(entry.Key, key.c_str(), sizeof entry.Key - 1);
    std::strncpy(entry.Value, value, sizeof entry.Value - 1);
    ASSERT_EQ(VeltoSDK_SetOfflineMapEach(no, &entry), VELTO_RET_OK);
}

class NotFiniteInTheMap : public ::testing::TestWithParam<MapCase> {
protected:
    void SetUp() override {
        ASSERT_EQ(VeltoSDK_SetOfflineMode(0, VELTO_OFFLINE), VELTO_RET_OK);
        VeltoPortInfo info{};
        std::strcpy(info.port_name, GetParam().port);
        ASSERT_LE(VeltoSDK_Connect(&info, &no_), VELTO_RET_WARNING);
    }
    void TearDown() override {
        if (no_ >= 0) VeltoSDK_Disconnect(no_);
        VeltoSDK_SetOfflineMode(0, VELTO_ONLINE);
    }
    int32_t no_ = -1;
};

TEST_P(NotFiniteInTheMap, AnEntryThatIsNotAFiniteNumberIsRefusedByTheRead) {
    const MapCase& c = GetParam();
    ASSERT_LE(c.store(no_), VELTO_RET_WARNING);
    double value = 0;
    ASSERT_LE(c.read(no_, &value), VELTO_RET_WARNING);
    ASSERT_EQ(value, c.stored);
    const std::string key = KeyEndingIn(no_, c.field);
    ASSERT_FALSE(key.empty()) << "no entry ends in " << c.field;
    for (const char* text : {"nan", "NaN", "inf", "-inf", "infinity", "1e999", "-1e999", c.beyond}) {
        SetEntry(no_, key, text);
        double kept = -7.0;
        EXPECT_EQ(c.read(no_, &kept), VELTO_RET_BAD_PARAM) << key << "=" << text;
        EXPECT_EQ(kept, -7.0) << key << "=" << text;
    }
    SetEntry(no_, key, "5.5");
    ASSERT_LE(c.read(no_, &value), VELTO_RET_WARNING);
    EXPECT_EQ(value, 5.5);
}

INSTANTIATE_TEST_SUITE_P(Fields, NotFiniteInTheMap, ::testing::ValuesIn(kCases), velto::test::CaseName{});

}  // namespace
