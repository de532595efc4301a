// NerroDevice: the lamp-intensity checks.  The colour check reads the
// instrument's reference counts under both UV settings, measures three
// times under each with the specular component off, and hands all counts
// to HalvoDevice::CalcLampIntensityForColor; the specular component and
// the UV setting read at the start are written back on every way out
// (ConditionRestorer), and the ratios are written once they are back.  The
// gloss check compares the gloss reference count with three gloss flashes.
#include <vector>

#include "Instrument/Nerro/NerroDevice.h"
#include "Instrument/Operations/CodeTables.h"

namespace {

// Channels (counted from 1) of the colour check.
const std::vector<std::uint16_t> kColorCheckChannels = {21, 28, 35};
constexpr int kColorReadings = 3;
constexpr int kUvSettings = 2;

// The instrument's area code of an interface measurement area; an area
// without a code is unexpected (-9952).
std::int64_t LampCheckArea(std::int32_t area) {
    std::uint8_t code = 0;
    if (!MeasAreaToInstrumentMap().FindCode(area, &code)) throw VeltoException(VELTO_ERROR_UNEXPECTED_VALUE);
    return code;
}

}  // namespace

void NerroDevice::CheckLampIntensityForColor(float* outRatio1, float* outRatio2, float* outRatio3) {
    ThrowInvalidArgumentIf(outRatio1 == nullptr || outRatio2 == nullptr || outRatio3 == nullptr);
    int32_t area = 0;
    int32_t specular = 0;
    int32_t uv = 0;
    GetMeasurementArea(&area);
    GetSpecularComponent(&specular);
    GetUv(&uv);

    // Reference counts, one list per UV setting.
    Nerro_1_cget_9 reference;
    reference.SetCheckedScalar(0, static_cast<double>(LampCheckArea(area)), 0, 1);
    reference.DataType->value = 0;
    std::vector<std::vector<std::uint32_t>> references;
    for (int u = 0; u < kUvSettings; ++u) {
        reference.SetParam2_0To1(u);
        Perform_cget_9(reference);
        references.push_back(reference.countRef->values);
    }

    ConditionRestorer restore(PuttingBack);
    const std::vector<double> ratios = restore.Run([&] {
        restore.Record("specular component", [this, specular] { SetSpecularComponent(specular); });
        SetSpecularComponent(0);
        restore.Record("UV setting", [this, uv] { SetUv(uv); });
        std::vector<std::vector<std::vector<std::uint32_t>>> readings(kUvSettings);
        Nerro_1_cmes_0 reading;
        reading.mesAttribForFlash->value = 0;
        for (int u = 0; u < kUvSettings; ++u) {
            Nerro_1_MCNS_19 setting;
            setting.SetParam0_0To1(u);
            Perform_MCNS_19(setting);
            for (int i = 0; i < kColorReadings; ++i) {
                if (u == 0) {
                    Perform_cmes_0(reading);
                    readings[0].push_back(reading.countRef->values);
                    continue;
                }
                Nerro_1_MEAS_0 start;
                start.SetParam0_0To1(1);
                Perform_MEAS_0(start);
                // Every poll is a full exchange with the link's time-out: a
                // silent instrument ends the loop with that error.
                Nerro_1_STSG_1 status;
                do {
                    Perform_STSG_1(status);
                } while (status.MeasStatus->value == 1);
                Nerro_1_cmdr_2 counts;
                counts.DataType->value = 0;
                counts.MeasCondUV->value = 1;
                Perform_cmdr_2(counts);
                readings[1].push_back(counts.countRef->values);
            }
        }
        std::vector<double> computed(kUvSettings, 0.0);
        CalcLampIntensityForColor(references, std::move(readings), kColorCheckChannels, computed, 1.0);
        return computed;
    });
    *outRatio1 = static_cast<float>(ratios[0]);
    *outRatio2 = static_cast<float>(ratios[1]);
    *outRatio3 = 0.0f;
}

void NerroDevice::CheckLampIntensityForGloss(float* outRatio) {
    ThrowInvalidArgumentIf(outRatio == nullptr);
    int32_t area = 0;
    GetMeasurementArea(&area);
    Nerro_1_gget_14 reference;
    reference.SetCheckedScalar(0, static_cast<double>(LampCheckArea(area)), 0, 1);
    Perform_gget_14(reference);
    CalcLampIntensityForGloss(reference.countRef->value, outRatio, 1.0);
}
