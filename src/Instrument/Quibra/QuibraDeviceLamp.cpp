// QuibraDevice: the flash count, the two lamp checks, the count
// measurement and the usage counters.  The lamp checks compare one flash
// (or three) with the reference counts stored for the check's area at
// three channels, the specular component included; the specular setting
// read at the start is put back on every way out (ConditionRestorer), and
// the ratios are written once it is back.
#include <algorithm>
#include <cstddef>
#include <vector>

#include "Instrument/Halvo/HalvoDeviceMetrics.h"
#include "Instrument/Measurement/LampIntensity.h"
#include "Instrument/Quibra/QuibraDevice.h"

namespace {

using device_counters::CounterGroup;
using device_counters::CounterRow;

constexpr int kColorReadings = 3;

// Metric id, group and field of each grouped counter.
constexpr CounterRow kQuibraCounters[] = {
    {101, CounterGroup::Measurements, 0},  // MeasTimes
    {102, CounterGroup::Measurements, 2},  // MeasTimesForLAV
    {103, CounterGroup::Measurements, 3},  // MeasTimesForMAV
    {104, CounterGroup::Measurements, 4},  // MeasTimesForSAV
    {105, CounterGroup::Measurements, 1},  // MeasTimesForTrigger
    {110, CounterGroup::Measurements, 5},  // MeasTimesForSCI
    {111, CounterGroup::Measurements, 6},  // MeasTimesForSCE
    {112, CounterGroup::Measurements, 7},  // MeasTimesForSCIE
    {120, CounterGroup::Measurements, 8},  // MeasTimesForRef_UV100
    {201, CounterGroup::Parts, 0},         // TimesForArea
    {202, CounterGroup::Parts, 1},         // TimesForFinder
    {204, CounterGroup::Parts, 2},         // TimesForLightTrap
    {301, CounterGroup::Flashes, 1},       // FlashTimesForColor_Xe1
    {306, CounterGroup::Flashes, 2},       // FlashTimesForNe
};

// Function code -> the index of its use counter.
#define QUIBRA_METRIC_FUNCTIONS(X)                                                                     \
    X(1000, 0) X(1010, 1) X(1030, 3) X(1100, 5) X(1102, 7) X(1070, 8) X(1071, 9) X(1551, 10)          \
    X(1072, 12) X(1073, 13) X(1074, 14) X(1077, 17) X(1078, 18) X(1101, 21) X(1115, 24)
constexpr halvo_metrics::FunctionRow kQuibraFunctions[] = {QUIBRA_METRIC_FUNCTIONS(HALVO_METRIC_FUNCTION_ROW)};
// Adding or removing a pair in the list stops the build until this count is changed too. The
// indices have gaps: 1010 gives 1 and 1030 gives 3, with no code for 2.
static_assert(std::size(kQuibraFunctions) == 15);

}  // namespace

// The reply supplies the first count; the other two are set to 0, yet their pointers must not be
// null either.
void QuibraDevice::GetFlashCount(int* outCount1, int* outCount2, int* outCount3) {
    ThrowInvalidArgumentIf(outCount1 == nullptr || outCount2 == nullptr || outCount3 == nullptr);
    Quibra_1_MTRG_6 counts;
    Perform_MTRG_6(counts);
    *outCount1 = static_cast<int>(counts.FlashTimesForColor_Xe1->value);
    *outCount2 = 0;
    *outCount3 = 0;
}

// ------------------------------------------------------------ lamp checks
std::int32_t QuibraDevice::QuibraLampCheckArea(bool refuseUndetected, std::int32_t* specular) {
    // Both lamp checks call this before they switch the specular component, so a failure here
    // leaves nothing to put back.
    const std::int32_t area = LampCheckArea(GetDetectMask(), refuseUndetected);
    GetSpecularComponent(specular);
    return area;
}

std::vector<std::uint32_t> QuibraDevice::ReadQuibraReference(std::uint16_t areaCode) {
    Quibra_1_cget_9 reference;
    reference.MeasCondType->value = 0;
    // The area code is the one request field that varies and is checked against 0 to 2; the other
    // three stay 0.
    reference.SetCheckedScalar(1, areaCode, 0, 2);
    reference.DataType->value = 0;
    reference.MeasCondUV->value = 0;
    Perform_cget_9(reference);
    return reference.countRef->values;
}

// The flag set to 0 is the field MeasureCount fills from scie. The result is countRef, as in
// ReadQuibraReference, so the two lists can be compared channel by channel.
std::vector<std::uint32_t> QuibraDevice::MeasureQuibraFlash() {
    Quibra_1_cmes_0 reading;
    reading.mesAttribForFlash->value = 0;
    Perform_cmes_0(reading);
    return reading.countRef->values;
}

void QuibraDevice::CheckLampIntensity(int* outRatio1, int* outRatio2, int* outRatio3) {
    ThrowInvalidArgumentIf(outRatio1 == nullptr || outRatio2 == nullptr || outRatio3 == nullptr);
    std::int32_t specular = 0;
    const std::int32_t area = QuibraLampCheckArea(false, &specular);
    std::uint16_t code = 0;
    // An area without a code ends the check before the reference is read or a flash is fired.
    if (!LampCheckAreaCodeMap().FindCode(area, &code)) throw VeltoException(VELTO_ERROR_UNEXPECTED_VALUE);
    const std::vector<std::uint32_t> reference = ReadQuibraReference(code);
    CheckLampCheckReference(reference, LampCheckChannels());
    // Area, code and reference are obtained before this point, while the specular setting is still
    // unchanged. The outputs are written after Run, so if a step throws they keep their old
    // values.
    ConditionRestorer restore = ConditionPutBack();
    const int ratio = restore.Run([&] {
        SwitchSpecularForCheck(restore, specular);
        // The single ratio goes to the first output; the other two get -1 here, but 0 in
        // CheckLampIntensityForColor.
        return LampCheckRatio(MeasureQuibraFlash(), reference, LampCheckChannels());
    });
    *outRatio1 = ratio;
    *outRatio2 = -1;
    *outRatio3 = -1;
}

void QuibraDevice::CheckLampIntensityForColor(float* outRatio1, float* outRatio2, float* outRatio3) {
    ThrowInvalidArgumentIf(outRatio1 == nullptr || outRatio2 == nullptr || outRatio3 == nullptr);
    std::int32_t specular = 0;
    const std::int32_t area = QuibraLampCheckArea(true, &specular);
    std::uint16_t code = 0;
    if (!LampCheckAreaCodeMap().FindCode(area, &code)) throw VeltoException(VELTO_ERROR_UNEXPECTED_VALUE);
    std::vector<std::uint32_t> reference = ReadQuibraReference(code);
    ConditionRestorer restore = ConditionPutBack();
    const double ratio = restore.Run([&] {
        SwitchSpecularForCheck(restore, specular);
        std::vector<std::vector<std::uint32_t>> readings;
        // The three flashes fall inside one specular switch, so they are taken under the same
        // setting.
        for (int i = 0; i < kColorReadings; ++i) readings.push_back(MeasureQuibraFlash());
        std::vector<double> ratios(1, 0.0);
        // One group is passed, a reference with its three readings, so `ratios` has one element
        // and ratios[0] is the result. `reference` is moved from here, so it must not be used
        // afterwards and this body can run just once.
        CalcLampIntensityForColor({std::move(reference)}, {std::move(readings)}, LampCheckChannels(), ratios, 1.0);
        return ratios[0];
    });
    *outRatio1 = static_cast<float>(ratio);
    *outRatio2 = 0.0f;
    *outRatio3 = 0.0f;
}

// The specular component at 0 for a check, put back to `specular` by
// `restore`.
void QuibraDevice::SwitchSpecularForCheck(ConditionRestorer& restore, std::int32_t specular) {
    // The put-back is recorded before the switch, so it is in place even if
    // SetSpecularComponent(0) throws. `specular` is captured by value because the lambda outlives
    // this call.
    restore.Record("specular component", [this, specular] { SetSpecularComponent(specular); });
    // The switch is sent even when the setting is already 0. Like the put-back, it goes through
    // SetSpecularComponent and so also updates the interval warning.
    SetSpecularComponent(0);
}

// One flash with the specular flag given (uvc is not used).
void QuibraDevice::MeasureCount(int /*uvc*/, int scie, VeltoMeasureCount* outUpper) {
    ThrowInvalidArgumentIf(outUpper == nullptr);
    // The cast turns a negative scie into a large number (-1 into 4294967295), so one comparison
    // leaves just 0 and 1.
    ThrowUnsupportedValueIf(static_cast<unsigned>(scie) > 1);
    Quibra_1_cmes_0 reading;
    reading.mesAttribForFlash->value = static_cast<std::uint16_t>(scie);
    Perform_cmes_0(reading);
    // At most 40 counts are copied. A shorter list leaves the rest of the caller's array as it
    // was: 39 counts do not touch element 39.
    const auto copy = [](const std::vector<std::uint32_t>& from, std::int32_t* to) {
        std::copy_n(from.begin(), std::min<std::size_t>(from.size(), 40), to);
    };
    copy(reading.countSmp->values, outUpper->sample);
    copy(reading.countRef->values, outUpper->refere);
}

// --------------------------------------------------------------- counters
HALVO_COUNTER_GROUP_OPERATION(QuibraDevice, kQuibraCounters, SetMeasTimes, GetMeasTimes, Measurements)
HALVO_COUNTER_GROUP_OPERATION(QuibraDevice, kQuibraCounters, SetPartUseTimes, GetPartUseTimes, Parts)
HALVO_COUNTER_GROUP_OPERATION(QuibraDevice, kQuibraCounters, SetFlashTimes, GetFlashTimes, Flashes)

bool QuibraDevice::ConvertFunctionCodeToFuncId(int code, std::uint16_t* funcNum) {
    ThrowInvalidArgumentIf(funcNum == nullptr);
    *funcNum = static_cast<std::uint16_t>(-1);
    // funcNum holds 65535 when the lookup starts, so a number left from an earlier call cannot
    // pass for this one's. Code 1030 gives 3.
    return halvo_metrics::ConvertFunctionCodeToFuncNum(kQuibraFunctions, code, funcNum);
}
