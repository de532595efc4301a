// HalvoDevice: maintenance: the twenty support memos, the date and the three
// results of the last diagnosis, and the lamp-intensity checks for colour
// and gloss.
#include <algorithm>
#include <cctype>
#include <cstring>
#include <limits>

#include "Instrument/Halvo/HalvoDevice.h"
#include "Instrument/Halvo/HalvoLampCheck.h"
#include "Offline/OfflineCalibrationChecks.h"
#include "Instrument/Dates/DeviceDate.h"
#include "Instrument/Operations/DeviceHelpers.h"
#include "Instrument/Measurement/LampIntensity.h"
#include "Instrument/Operations/ValueMap.h"
#include "Logging/Logger.h"

namespace {

// Interface diagnosis results and the instrument's codes.
const ValueMap<std::int32_t, std::int32_t> kDiagnosisResults{
    {1, 0},
    {2, 2},
    {3, 1},
};
// Channels (counted from 1) of the colour check.
const std::vector<std::uint16_t> kColorCheckChannels = {21, 28, 35};
constexpr int kGlossReadings = 3;
constexpr std::size_t kPlaceLimit = 2;
constexpr std::size_t kMemoLimit = 50;

[[noreturn]] void ThrowLampIntensity() { throw VeltoException(VELTO_ERROR_LAMP_INTENSITY); }

using halvo_lamp::LampCheckArea;

// The diagnosis record of protocol 1: results up to 2, the identifier as
// text.
struct Halvo1Diagnosis {
    using Read = Halvo_1_MTRG_10;
    using Write = Halvo_1_MTRS_10;
    static constexpr double kResultMax = 2;
    static const halvo_codes::CodeTable& Results() { return kDiagnosisResults; }
    static void SetPlaceholder(Write& write) { write.Uuid->SetText(halvo1::kPlaceholderUuid); }
    static void CopyIdentifier(const Read& read, Write& write) { write.Uuid->bytes = read.Uuid->bytes; }
};

}  // namespace

// ------------------------------------------------------------ support memos

void HalvoDevice::SetSupportMemo(int inNum, const VeltoSupportMemo* inMemo) {
    ThrowInvalidArgumentIf(inMemo == nullptr);
    ThrowUnsupportedValueIf(FieldTextLength(inMemo->place) > kPlaceLimit);
    ThrowUnsupportedValueIf(FieldTextLength(inMemo->memo) > kMemoLimit);
    Halvo_1_SUPS_1 date;
    Halvo_1_SUPS_2 place;
    Halvo_1_SUPS_3 memo;
    date.SetParam0_1To20(inNum);
    place.SetParam0_1To20(inNum);
    memo.SetParam0_1To20(inNum);
    // The instrument keeps the YYMMDD part of the 20YYMMDD text.
    AssignBytes(date.SupportNoteDate->bytes, inMemo->date + 2);
    AssignBytes(place.SupportNotePlace->bytes, inMemo->place);
    AssignBytes(memo.SupportNote->bytes, inMemo->memo);
    Perform_SUPS_1(date);
    Perform_SUPS_2(place);
    Perform_SUPS_3(memo);
}

void HalvoDevice::GetSupportMemo(int inNum, VeltoSupportMemo* outMemo) {
    ThrowInvalidArgumentIf(outMemo == nullptr);
    Halvo_1_SUPG_1 date;
    Halvo_1_SUPG_2 place;
    Halvo_1_SUPG_3 memo;
    date.SetParam0_1To20(inNum);
    place.SetParam0_1To20(inNum);
    memo.SetParam0_1To20(inNum);
    Perform_SUPG_1(date);
    Perform_SUPG_2(place);
    Perform_SUPG_3(memo);

    // YYMMDD becomes 20YYMMDD; a date without a visible character reads as
    // empty text.
    char* d = outMemo->date;
    CopyBytes(date.SupportNoteDate->bytes, d, sizeof outMemo->date);
    const int visible = static_cast<int>(std::count_if(d, d + 6, [](char ch) {
        return ch != 0 && !std::isspace(static_cast<unsigned char>(ch));
    }));
    std::memmove(d + 2, d, 6);
    if (visible > 0) {
        d[0] = '2';
        d[1] = '0';
    } else {
        d[0] = 0;
    }
    CopyBytes(place.SupportNotePlace->bytes, outMemo->place, sizeof outMemo->place);
    CopyBytes(memo.SupportNote->bytes, outMemo->memo, sizeof outMemo->memo);
}

// ---------------------------------------------------------------- diagnosis

void HalvoDevice::SetDiagnosisDate(const VeltoDateTime* inDate) { SetDiagnosisDateWith<Halvo1Diagnosis>(inDate); }
void HalvoDevice::GetDiagnosisDate(VeltoDateTime* outDate) { GetDiagnosisDateWith<Halvo1Diagnosis>(outDate); }
void HalvoDevice::SetDiagnosisInfo(int inId, int inInfo) { SetDiagnosisInfoWith<Halvo1Diagnosis>(inId, inInfo); }
void HalvoDevice::GetDiagnosisInfo(int inId, int* outInfo) { GetDiagnosisInfoWith<Halvo1Diagnosis>(inId, outInfo); }

// -------------------------------------------------------------- lamp checks

void HalvoDevice::CheckLampIntensityForColor(float* outRatio1, float* outRatio2, float* outRatio3) {
    halvo_lamp::CheckLampIntensityForColor<Halvo_1_cget_9, Halvo_1_cmes_0>(
        *this, kColorCheckChannels,
        // Offline the simulated zero counts are all 10000.
        [this](Halvo_1_cget_9& zero) { SendInline(zero, -1, [](Halvo_1_cget_9& c) { Offline_cget_9(c); }); },
        [this](Halvo_1_cmes_0& reading) { Perform_cmes_0(reading); }, outRatio1, outRatio2, outRatio3);
}

void HalvoDevice::CalcLampIntensityForColor(std::vector<std::vector<std::uint32_t>> zeroCounts,
                                            std::vector<std::vector<std::vector<std::uint32_t>>> refCounts,
                                            std::vector<std::uint16_t> channels, std::vector<double>& ratios,
                                            double factor) {
    CalcLampIntensityRatios(zeroCounts, refCounts, channels, ratios, factor, "HalvoDevice::CalcLampIntensityForColor");
}

void HalvoDevice::CheckLampIntensityForGloss(float* outRatio) {
    ThrowInvalidArgumentIf(outRatio == nullptr);
    int32_t area = 0;
    GetMeasurementArea(&area);
    Halvo_1_gget_14 reference;
    reference.SetCheckedScalar(0, LampCheckArea(area), 0, 1);
    Perform_gget_14(reference);
    CalcLampIntensityForGloss(reference.countRef->value, outRatio, 0.5);
}

void HalvoDevice::CalcLampIntensityForGloss(double glossCount, float* outRatio, double factor) {
    ThrowInvalidArgumentIf(outRatio == nullptr);
    std::int32_t readings[kGlossReadings] = {};
    for (std::int32_t& reading : readings) {
        Halvo_1_gmes_0 flash;
        Perform_gmes_0(flash);
        // The 32-bit difference wraps as the instrument's own arithmetic does.
        reading = static_cast<std::int32_t>(static_cast<std::uint32_t>(flash.countFlashRef->value) -
                                            static_cast<std::uint32_t>(flash.countDarkRef->value));
    }
    VLOG(LOG_NOTICE, "HalvoDevice::CalcLampIntensityForGloss",
         "[CalcLampIntensityForGloss] gloss count:%f ref count:%d, %d, %d", glossCount, readings[0], readings[1],
         readings[2]);
    if (glossCount == 0) ThrowLampIntensity();
    std::int64_t sum = 0;
    for (const std::int32_t reading : readings) {
        if (reading == 0) ThrowLampIntensity();
        sum += reading;
    }
    *outRatio = static_cast<float>(static_cast<double>(sum) / kGlossReadings * factor / glossCount);
}
