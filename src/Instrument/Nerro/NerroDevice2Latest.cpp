// NerroDevice2: the latest data per UV condition, read from the instrument
// or through the host copy.  The bodies are the shared ones of
// Instrument/Halvo/LatestDataRows.h over the device class's rows
// (GetLatestDataLayout): one row per data type, and per current UV code the
// condition to request it with or its refusal.
#include "Instrument/Nerro/NerroDevice2.h"

namespace {

constexpr std::int8_t B = kLatestRefusedBefore;
constexpr std::int8_t A = kLatestRefusedAfter;
using enum LatestSource;

// Data type, reply field, title, then the MeasCondUV by UV code 0, 1, 2
// (settings 0, 1, 9).
constexpr LatestDataRow kNerro2LatestRows[] = {
    {0, Gloss, "gloss", {0, 1, 2}},
    {1, Ref1, "sci", {0, 1, B}},
    {2, Ref2, "sce", {0, 1, B}},
    {10, Ref1, "sci", {0, A, 0}},
    {11, Ref2, "sce", {0, A, 0}},
    {12, Ref1, "sci", {A, 1, 1}},
    {13, Ref2, "sce", {A, 1, 1}},
    {14, Ref1, "sci", {A, A, 2}},
    {15, Ref2, "sce", {A, A, 2}},
};

}  // namespace

LatestDataLayout NerroDevice2::GetLatestDataLayout() const {
    return {&UvSettingTable(), kNerro2LatestRows};
}

LatestReply NerroDevice2::RequestLatest(std::uint16_t uv, std::uint16_t trigger) {
    auto latest = LatestRequest<Nerro_2_MSCG_100>(uv, trigger);
    Perform_MSCG_100(latest);
    return LatestReplyOf(latest);
}

// Gloss needs a measurement mode that measures it (not 1).
LatestDataAccess NerroDevice2::LatestAccess() {
    return {*this,
            GetLatestDataLayout(),
            [this](std::uint16_t uv, std::uint16_t trigger) { return RequestLatest(uv, trigger); },
            [this] {
                Nerro_2_MCNG_4 mode;
                Perform_MCNG_4(mode);
                ThrowNoDataIf(mode.MeasCondMode->value == 1);
            },
            kNerroDevice2Unit,
            "NerroDevice2::ReadLatestDataSpec",
            "NerroDevice2::ReadLatestDataColor"};
}

void NerroDevice2::ReadLatestDataSpec(int32_t inDataType, double* outData) {
    latest_data::ReadSpec(LatestAccess(), inDataType, outData);
}

void NerroDevice2::ReadLatestDataColor(int32_t inDataType, const VeltoColorCond* inColorCond, double* outData) {
    latest_data::ReadColor(LatestAccess(), inDataType, inColorCond, outData);
}

void NerroDevice2::LoadLatestData() { latest_data::Load(LatestAccess()); }

void NerroDevice2::GetLatestDataSpec(int32_t inDataType, double* outData) {
    latest_data::GetSpec(LatestAccess(), inDataType, outData);
}

void NerroDevice2::GetLatestDataColor(int32_t inDataType, const VeltoColorCond* inColorCond, double* outData) {
    latest_data::GetColor(LatestAccess(), inDataType, inColorCond, outData);
}
