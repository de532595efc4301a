// LodrixDevice3: the latest data per UV condition over the shared
// data-type rows (Instrument/Halvo/LatestDataRows.h), with the UV code 3 (setting
// 7: one request gives the full UV component in Ref1 and UV cut in Ref2, in
// the geometry the specular component selects) and the data types 5 and 6.
#include "Instrument/Lodrix/LodrixDevice3.h"

#include "Instrument/Operations/CodeTables.h"

namespace {

constexpr std::int8_t B = kLatestRefusedBefore;
constexpr std::int8_t A = kLatestRefusedAfter;
constexpr std::int8_t Any = kLatestAnySpecular;
using enum LatestSource;

// Data type, reply field, title, the MeasCondUV by UV code 0, 1, 2, 3
// (settings 0, 1, 9, 7); under code 3 the reply field and the specular
// component the row needs; for 5 and 6 the records they share; the titles
// of the spectrum read where they differ.
constexpr LatestDataRow kLodrix3LatestRows[] = {
    {1, Ref1, "sci", {0, 1, B, B}},
    {2, Ref2, "sce", {0, 1, B, B}},
    {5, Ref1, "full", {A, A, B, 3}, Ref1, Any, 10},
    {6, Ref2, "cut", {A, A, B, 3}, Ref2, Any, 12, "cur"},
    {10, Ref1, "sci", {0, A, 0, 3}, Ref1, 0},
    {11, Ref2, "sce", {0, A, 0, 3}, Ref1, 1},
    {12, Ref1, "sci", {A, 1, 1, 3}, Ref2, 0, -1, nullptr, "sce"},
    {13, Ref2, "sce", {A, 1, 1, 3}, Ref2, 1},
    {14, Ref1, "sci", {A, A, 2, B}},
    {15, Ref2, "sce", {A, A, 2, B}},
};
constexpr std::int8_t kFullAndCutCode = 3;

}  // namespace

LatestDataAccess LodrixDevice3::LatestAccess() {
    return {*this,
            {&nerro_tables::UvSetting3Codes(), kLodrix3LatestRows, kFullAndCutCode},
            [this](std::uint16_t uv, std::uint16_t trigger) {
                auto latest = LatestRequest<Lodrix_3_MSCG_100>(uv, trigger);
                Perform_MSCG_100(latest);
                return LatestReplyOf(latest);
            },
            {},
            "Instrument/LodrixDevice3",
            "LodrixDevice3::ReadLatestDataSpec",
            "LodrixDevice3::ReadLatestDataColor"};
}

void LodrixDevice3::ReadLatestDataSpec(int32_t inDataType, double* outData) {
    latest_data::ReadSpec(LatestAccess(), inDataType, outData);
}

void LodrixDevice3::ReadLatestDataColor(int32_t inDataType, const VeltoColorCond* inColorCond, double* outData) {
    latest_data::ReadColor(LatestAccess(), inDataType, inColorCond, outData);
}

void LodrixDevice3::LoadLatestData() { latest_data::Load(LatestAccess()); }

void LodrixDevice3::GetLatestDataSpec(int32_t inDataType, double* outData) {
    latest_data::GetSpec(LatestAccess(), inDataType, outData);
}

void LodrixDevice3::GetLatestDataColor(int32_t inDataType, const VeltoColorCond* inColorCond, double* outData) {
    latest_data::GetColor(LatestAccess(), inDataType, inColorCond, outData);
}
