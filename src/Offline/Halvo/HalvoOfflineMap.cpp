// Default state of a simulated Halvo (protocol version 1): every setting and
// stored record the simulated instrument starts with, one key a line.
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "Offline/Halvo/HalvoOfflineHandlers.h"
#include "Offline/OfflineCodec.h"
#include "Sensor/Layouts/ToleranceLayout.h"

namespace {

struct DefaultEntry {
    std::string_view key;
    std::string_view value;
};

// Written before the simulator's measurement mode is set to colour and gloss.
constexpr DefaultEntry kIdentityDefaults[] = {
    // instrument information
    {"INI_0_ProductName", "Halvo"},
    {"INI_2_ProductCode", "A9AG"},
    {"INI_0_SerialNo", "99999999"},
    {"INI_0_ReceiveBufUpper", "840"},
    {"INI_0_PacketBufUpper", "1024"},
    {"INI_0_ResponseTime", "1000"},
    {"INI_3_VariationCode", "100"},
    {"INI_8_CustomCode", "0"},
    {"INI_4_VerMajor", "1"},
    {"INI_4_VerMinor", "00"},
    {"INI_4_VerFree", "9999"},
    {"INI_9_IDMapVer", "1"},
    // wavelength range
    {"GEO_1_WavelengthLower", "360"},
    {"GEO_1_WavelengthUpper", "740"},
    {"GEO_1_WavelengthPitch", "10"},
    {"GEO_1_DataCount", "39"},
    // storage limits
    {"STV_1_SavedCountLimit", "2500"},
    {"VAL_1_SavedCountLimit", "7500"},
    // measurement area and mode
    {"MCN_2_MeasCondArea", "0"},
    {"MCN_4_MeasCondMode", "0"},
};

constexpr DefaultEntry kSettingDefaults[] = {
    // measurement and display conditions
    {"MCN_5_MeasCondAutoAve", "1"},
    {"MCN_6_MeasCondManuAve", "1"},
    {"MCN_21_SMCThreshold", "0.01"},
    {"MCN_22_MeasCondSMCAve", "3"},
    {"OCN_1_DispCondTargetNo", "1"},
    {"OCN_2_DispCondType", "1"},
    // calibration plates
    {"CDT_0_WhiteCalId", "1234567"},
    {"CDT_2_GlossCalId", "1234567"},
    // stored dates (years after 2000)
    {"MTR_2_Year", "19"}, {"MTR_2_Month", "10"}, {"MTR_2_Date", "10"},
    {"MTR_2_Hour", "10"}, {"MTR_2_Minute", "10"}, {"MTR_2_Second", "10"},
    {"MTR_9_Year", "19"}, {"MTR_9_Month", "10"}, {"MTR_9_Date", "1"},
    {"MTR_9_Hour", "13"}, {"MTR_9_Minute", "14"}, {"MTR_9_Second", "20"},
    // diagnosis record
    {"MTR_10_Year", "19"}, {"MTR_10_Month", "11"}, {"MTR_10_Date", "1"},
    {"MTR_10_Hour", "15"}, {"MTR_10_Minute", "0"}, {"MTR_10_Second", "0"},
    {"MTR_10_Repeatability", "0"},
    {"MTR_10_Reproducibility", "0"},
    {"MTR_10_LightSource", "0"},
    {"MTR_10_Uuid", "0@0@0@0@0@0@0@0@0@0@0@0@0@0@0@0"},
    // annual calibration
    {"CLS_2_Year", "19"}, {"CLS_2_Month", "10"}, {"CLS_2_Date", "1"},
    {"CLS_2_Hour", "13"}, {"CLS_2_Minute", "14"}, {"CLS_2_Second", "20"},
    {"CLS_3_AnnualCalInterval", "1"},
};

// Default parametric factors of the CMC, CIE94 and CIEDE2000 equations.
struct ParametricDefault {
    std::string_view key;
    std::size_t count;
};
constexpr std::array<ParametricDefault, 3> kParametricDefaults = {{
    {"LMT_1_Parametric", 2},
    {"LMT_2_Parametric", 3},
    {"LMT_3_Parametric", 3},
}};

// Default tolerance of every item in each condition set: upper off with
// value 1, lower off with value 0.
struct ToleranceDefault {
    std::string_view field;
    std::int32_t value;
};
constexpr std::array<ToleranceDefault, 4> kToleranceDefaults = {{
    {"_UpperEnable", 0},
    {"_UpperValue", 1},
    {"_LowerEnable", 0},
    {"_LowerValue", 0},
}};

void Write(OfflineMap& map, const auto& entries) {
    for (const DefaultEntry& e : entries) OfflineIndex(map, e.key).assign(e.value);
}

}  // namespace

void BuildOfflineMap_HalvoDevice(TestMeasurement& sim, OfflineMap& map) {
    // Gloss and user calibration capable; no geometry switch, single angle.
    sim.Initialize(map, true, true, false, false);
    Write(map, kIdentityDefaults);
    sim.MeasurementMode = 0;  // colour and gloss
    Write(map, kSettingDefaults);

    for (const ParametricDefault& p : kParametricDefaults)
        OfflineIndex(map, p.key) = FloatArrayToString(std::vector<float>(p.count, 1.0f));

    for (int set = 0; set < 2; ++set) {
        for (const ToleranceItem& item : kHalvoToleranceItems) {
            for (const ToleranceDefault& t : kToleranceDefaults) {
                std::string key = "LMT_";
                AppendOfflineNumber(key, item.variant);
                key.append(t.field);
                AppendOfflineNumber(key, set);
                OfflineIndex(map, key) = IntToString(t.value);
            }
        }
    }
}
