// RilkoDevice: the flash counts of the three colour lamps and the lamp
// checks.  The colour checks read each lamp's stored reference counts,
// switch to measurement type 0 with the specular component included,
// measure with each lamp selected and compare at three channels; the
// conditions read at the start are put back on every way out
// (ConditionRestorer), and the ratios are written once they are back.
// The gloss check compares the gloss reference with three gloss flashes.
#include <array>
#include <cstddef>
#include <vector>

#include "Base/KeptForever.h"
#include "Instrument/Measurement/LampIntensity.h"
#include "Instrument/Rilko/RilkoDevice.h"
#include "Instrument/Operations/ValueMap.h"

namespace {

constexpr int kLamps = 3;
constexpr int kColorReadings = 3;

// Measurement area -> area code of the check commands.
using AreaCodes = ValueMap<std::int32_t, std::uint16_t>;
const AreaCodes& LampCheckAreaCodesColor() {
    static const auto& table = KeptForever(AreaCodes{{0, 2}, {1, 3}, {2, 0}, {3, 1}});
    return table;
}
const AreaCodes& LampCheckAreaCodesGloss() {
    static const auto& table = KeptForever(AreaCodes{{0, 0}, {1, 1}, {2, 0}, {3, 0}});
    return table;
}
// An area without a code is unexpected (-9952); a code above the command's
// bound is refused (-9992).
std::uint16_t AreaCode(const AreaCodes& table, std::int32_t area, std::uint16_t bound) {
    std::uint16_t code = 0;
    if (!table.FindCode(area, &code)) throw VeltoException(VELTO_ERROR_UNEXPECTED_VALUE);
    if (code > bound) throw VeltoSensorCommandArgumentException();
    return code;
}

}  // namespace

void RilkoDevice::GetFlashCount(int* outCount1, int* outCount2, int* outCount3) {
    ThrowInvalidArgumentIf(outCount1 == nullptr || outCount2 == nullptr || outCount3 == nullptr);
    Rilko_1_MTRG_6 counts;
    Perform_MTRG_6(counts);
    *outCount1 = static_cast<int>(counts.FlashTimesForColor_Xe1->value);
    *outCount2 = static_cast<int>(counts.FlashTimesForColor_Xe2->value);
    *outCount3 = static_cast<int>(counts.FlashTimesForColor_Xe3->value);
}

const std::vector<std::uint16_t>& RilkoDevice::LampCheckChannels() {
    static const auto& channels = KeptForever(std::vector<std::uint16_t>{10, 21, 35});
    return channels;
}

// The area of a check: the detected mask when the instrument detects it
// (`detect`, GetDetectMask)
// (-99, still moving: -9946; -1, not found: -9941 when `refuseUndetected`),
// else the measurement area.
std::int32_t RilkoDevice::LampCheckArea(bool detect, bool refuseUndetected) {
    std::int32_t area = 0;
    if (!detect) {
        GetMeasurementArea(&area);
        return area;
    }
    GetDetectedMask(&area);
    if (area == -99) throw VeltoException(VELTO_ERROR_MECHANISM_BUSY);
    if (area == -1 && refuseUndetected) throw VeltoException(VELTO_ERROR_DETECTION_FAILED);
    return area;
}

// The stored reference counts of each lamp under one area code.
std::vector<std::vector<std::uint32_t>> RilkoDevice::ReadLampReferences(std::uint16_t areaCode) {
    std::vector<std::vector<std::uint32_t>> references;
    Rilko_1_cget_9 reference;
    reference.MeasCondType->value = 0;
    reference.MeasCondArea->value = areaCode;
    reference.DataType->value = 0;
    for (int lamp = 0; lamp < kLamps; ++lamp) {
        reference.MeasCondUV->value = static_cast<std::uint16_t>(lamp);
        Perform_cget_9(reference);
        references.push_back(reference.countRef->values);
    }
    return references;
}

// Selects a lamp for the next check measurement.
void RilkoDevice::SelectLamp(int lamp) {
    Rilko_1_MCNS_19 selection;
    selection.MeasCondUV->value = static_cast<std::uint16_t>(lamp);
    VeltoDevice::Perform_MCNS_19(selection);
}

// One check measurement's reference channel.
std::vector<std::uint32_t> RilkoDevice::MeasureLamp() {
    Rilko_1_cmes_0 reading;
    reading.mesAttribForFlash->value = 0;
    Perform_cmes_0(reading);
    return reading.countRef->values;
}

ConditionRestorer RilkoDevice::ConditionPutBack() {
    return ConditionRestorer(PuttingBack, [this] { WaitForConditionMotor(); });
}

void RilkoDevice::CheckLampIntensity(int* outRatio1, int* outRatio2, int* outRatio3) {
    ThrowInvalidArgumentIf(outRatio1 == nullptr || outRatio2 == nullptr || outRatio3 == nullptr);
    std::int32_t type = 0, specular = 0, uv = 0;
    const bool detect = GetDetectMask();
    GetMeasurementType(&type);
    const std::int32_t area = LampCheckArea(detect, false);
    GetSpecularComponent(&specular);
    GetUv(&uv);
    const auto references = ReadLampReferences(AreaCode(LampCheckAreaCodesColor(), area, 3));
    for (const auto& counts : references) CheckLampCheckReference(counts, LampCheckChannels());

    // Each condition recorded just before it changes: under measurement
    // type 1 the type alone (its switch back resets the others), else the
    // specular component and the UV setting (the lamp selection).
    ConditionRestorer restore = ConditionPutBack();
    const std::array<int, kLamps> ratios = restore.Run([&] {
        if (type == 1) restore.Record("measurement type", [this] { SetMeasurementType(1); });
        SetMeasurementType(0);
        if (type != 1) restore.Record("specular component", [this, specular] { SetSpecularComponent(specular); });
        SetSpecularComponent(0);
        if (type != 1) restore.Record("UV setting", [this, uv] { SetUv(uv); });
        std::array<int, kLamps> measured{};
        for (int lamp = 0; lamp < kLamps; ++lamp) {
            SelectLamp(lamp);
            measured[lamp] = LampCheckRatio(MeasureLamp(), references[lamp], LampCheckChannels());
        }
        return measured;
    });
    *outRatio1 = ratios[0];
    *outRatio2 = ratios[1];
    *outRatio3 = ratios[2];
}

void RilkoDevice::CheckLampIntensityForColor(float* outRatio1, float* outRatio2, float* outRatio3) {
    ThrowInvalidArgumentIf(outRatio1 == nullptr || outRatio2 == nullptr || outRatio3 == nullptr);
    std::int32_t type = 0, specular = 0, uv = 0;
    GetMeasurementType(&type);
    const std::int32_t area = LampCheckArea(GetDetectMask(), true);
    GetSpecularComponent(&specular);
    GetUv(&uv);
    const auto references = ReadLampReferences(AreaCode(LampCheckAreaCodesColor(), area, 3));
    // Each condition recorded just before it changes: the measurement type,
    // the specular component and the UV setting (the lamp selection).
    ConditionRestorer restore = ConditionPutBack();
    const std::vector<double> ratios = restore.Run([&] {
        restore.Record("measurement type", [this, type] { SetMeasurementType(type); });
        SetMeasurementType(0);
        restore.Record("specular component", [this, specular] { SetSpecularComponent(specular); });
        SetSpecularComponent(0);
        restore.Record("UV setting", [this, uv] { SetUv(uv); });
        std::vector<std::vector<std::vector<std::uint32_t>>> readings(kLamps);
        for (int lamp = 0; lamp < kLamps; ++lamp) {
            SelectLamp(lamp);
            for (int i = 0; i < kColorReadings; ++i) readings[lamp].push_back(MeasureLamp());
        }
        std::vector<double> computed(kLamps, 0.0);
        CalcLampIntensityForColor(references, std::move(readings), LampCheckChannels(), computed, 1.0);
        return computed;
    });
    *outRatio1 = static_cast<float>(ratios[0]);
    *outRatio2 = static_cast<float>(ratios[1]);
    *outRatio3 = static_cast<float>(ratios[2]);
}

void RilkoDevice::CheckLampIntensityForGloss(float* outRatio) {
    ThrowInvalidArgumentIf(outRatio == nullptr);
    Rilko_1_gget_14 reference;
    reference.MeasCondArea->value = AreaCode(LampCheckAreaCodesGloss(), LampCheckArea(GetDetectMask(), true), 1);
    Perform_gget_14(reference);
    CalcLampIntensityForGloss(reference.countRef->value, outRatio, 1.0);
}
