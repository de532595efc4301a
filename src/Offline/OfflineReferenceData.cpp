#include "Offline/OfflineReferenceData.h"

#include <algorithm>

namespace {

// clang-format off
constexpr std::array<OfflineModelCodeRow, 13> kFamilyModelCodes = {{
    {"Halvo", 1},
    {"Wexo", 2},
    {"Nerro", 3},
    {"Lodrix", 4},
    {"Jekra", 5},
    {"Dorvo", 6},
    {"Rilko", 7},
    {"Quibra", 8},
    {"Pavor", 9},
    {"Brask", 10},
    {"Tavik", 11},
    {"Ulvex", 12},
    {"Vardix", 13},
}};
// clang-format on

constexpr std::int32_t FamilyModelCode(std::string_view product) {
    for (const auto& row : kFamilyModelCodes)
        if (row.productName == product) return row.code;
    return 0;
}

constexpr std::array<OfflineModelCodeRow, kOfflineModelCodes> ModelCodeRows() {
    std::array<OfflineModelCodeRow, kOfflineModelCodes> rows{};
    std::size_t i = 0;
    for (const auto& row : kFamilyModelCodes) rows[i++] = row;
    for (const auto& built : kOfflineBuiltOnProducts) rows[i++] = {built.product, FamilyModelCode(built.base)};
    return rows;
}

}  // namespace

constexpr std::array<OfflineModelCodeRow, kOfflineModelCodes> OfflineModelCodeTable = ModelCodeRows();
static_assert(std::all_of(OfflineModelCodeTable.begin(), OfflineModelCodeTable.end(),
                          [](const OfflineModelCodeRow& row) { return row.code != 0; }),
              "a product built on another's classes names a family of the code table as its base");

// clang-format off

const std::array<OfflineMeasModeRow, 24> OfflineMeasurementModeTable = {{
    {1, 0, 0}, {1, 1, 1}, {1, 2, 2},
    {3, 0, 0}, {3, 1, 1}, {3, 2, 2}, {3, 3, 3},
    {7, 0, 0}, {7, 1, 1},
    {4, 0, 1}, {4, 1, 3},
    {5, 0, 1}, {5, 1, 3},
    {6, 0, 1}, {6, 1, 3},
    {10, 0, 1}, {10, 1, 3},
    {11, 0, 1}, {11, 1, 3},
    {2, 0, 1},
    {8, 0, 1},
    {9, 0, 1},
    {12, 0, 1},
    {13, 0, 1},
}};

// UV setting:                                         3  4  5  6  7  8  9  10
const std::array<std::int8_t, 8> OfflineFluMeasCondTable = {0, 2, 1, 3, 0, 1, 2, 3};

const std::array<float, 50> OfflineEnvTemperatureTable = {
    15.1f, 15.2f, 15.3f, 15.4f, 15.5f, 15.6f, 15.7f, 15.8f, 15.9f, 16.0f,
    16.1f, 16.2f, 16.3f, 16.4f, 16.5f, 16.6f, 16.7f, 16.8f, 16.9f, 17.0f,
    21.1f, 21.2f, 21.3f, 21.4f, 21.5f, 21.6f, 21.7f, 21.8f, 21.9f, 21.0f,
    21.1f, 21.2f, 21.3f, 21.4f, 21.5f, 21.6f, 21.7f, 21.8f, 21.9f, 22.0f,
    25.1f, 25.2f, 25.3f, 25.4f, 25.5f, 25.6f, 25.7f, 25.8f, 25.9f, 25.1f,
};

const std::array<float, 50> OfflineEnvHumidityTable = {
    11.0f, 12.0f, 13.0f, 14.0f, 15.0f, 16.0f, 17.0f, 18.0f, 19.0f, 20.0f,
    21.0f, 22.0f, 23.0f, 24.0f, 25.0f, 26.0f, 27.0f, 28.0f, 29.0f, 30.0f,
    31.0f, 32.0f, 33.0f, 34.0f, 35.0f, 36.0f, 37.0f, 38.0f, 39.0f, 40.0f,
    41.0f, 42.0f, 43.0f, 44.0f, 45.0f, 46.0f, 47.0f, 48.0f, 49.0f, 50.0f,
    51.0f, 52.0f, 53.0f, 54.0f, 55.0f, 56.0f, 57.0f, 58.0f, 59.0f, 60.0f,
};

const std::string_view OfflineZeroCurve =
    "0@0@0@0@0@0@0@0@0@0@0@0@0@0@0@0@0@0@0@0@0@0@0@0@0@0@0@0@0@0@0@0@0@0@0@0@0@0@0";
const std::string_view OfflineFixedGloss = "71.11922896";
// clang-format on

OfflineUvCalIndexTableType OfflineUvCalIndexTable;

std::int32_t OfflineModelCodeOf(std::string_view productName) noexcept {
    for (const auto& row : OfflineModelCodeTable)
        if (row.productName == productName) return row.code;
    return 0;
}

std::int32_t OfflineInternalModeOf(std::int32_t modelCode, std::uint16_t setting) noexcept {
    for (const auto& row : OfflineMeasurementModeTable)
        if (row.modelCode == modelCode && row.setting == setting) return row.internalMode;
    return 0;
}

std::int32_t OfflineFluMeasCondOf(std::int32_t uvSetting) noexcept {
    if (uvSetting < 3 || uvSetting > 10) return -1;
    return OfflineFluMeasCondTable[static_cast<std::size_t>(uvSetting - 3)];
}

std::int32_t OfflineUvCalIndexTableType::Find(std::int32_t area, std::int32_t condition, std::int32_t mode) const noexcept {
    if (!Filled() || area < 0 || area >= kAreas || condition < 0 || condition >= kConditions || mode < 0 || mode >= kModes)
        return 0;
    return 1 + 24 * area + 6 * condition + mode;
}

bool OfflineUvCalIndexTableType::FindTriple(std::int32_t number, std::int32_t& area, std::int32_t& condition,
                                            std::int32_t& mode) const noexcept {
    if (!Filled() || number < 1 || number > kAreas * kConditions * kModes) return false;
    const std::int32_t n = number - 1;
    area = n / 24;
    condition = (n % 24) / 6;
    mode = n % 6;
    return true;
}
