// The stored-sample deletions that several families share.
#include "Offline/OfflineSampleRecords.h"

#include <cstdint>
#include <string>

#include "Errors/VeltoException.h"
#include "Offline/OfflineTargetRecords.h"

namespace {

// The header keys of one stored sample, in the order they are erased.
constexpr std::string_view kSampleHeaderKeys[] = {
    "VAL_10_Year", "VAL_10_Month", "VAL_10_Date", "VAL_10_Hour", "VAL_10_Minute",
    "VAL_10_Second", "VAL_10_DataName", "VAL_10_MeasCondType", "VAL_10_MeasCondMode", "VAL_10_MeasCondArea",
    "VAL_10_MeasCondGeometry", "VAL_10_MeasCondUV", "VAL_10_Uuid", "VAL_10_DataInfo", "VAL_10_DiagnosisInfo", "VAL_10_LinkTargetNo",
};

void EraseSample(OfflineMap& map, long long n) { EraseRecordKeys(map, kSampleHeaderKeys, RecordSuffix(n)); }

}  // namespace

void DeleteOfflineSample(OfflineMap& map, long long n) {
    if (!offline_samples::HasSample(map, n)) throw VeltoException(VELTO_ERROR_INVALID_ARGUMENT);
    EraseSample(map, n);
}

void Offline_DADE_0(OfflineMap& map) {
    const std::int16_t count = ReadLimit<std::int16_t>(map, offline_samples::kSampleLimit);
    for (std::int32_t n = 1; n <= count; ++n) {
        if (!offline_samples::HasSample(map, n)) return;  // numbers past the first gap stay
        EraseSample(map, n);
    }
}
