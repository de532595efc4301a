// JekraDevice5 target colour values: the host copy's two setters, the load
// of the data numbers the header's components use and the save, through
// NerroDevice's colour-data routines over Jekra_5_STVG_4 / STVS_4, whose
// declared illuminant bounds (0..22, 0..23) select the protocol-5 tables.
// A Jekra colour target carries data types 1 (SCI) and 2 (SCE) only.
#include "Instrument/DeviceHelpers.h"
#include "Instrument/Jekra/JekraDevice5.h"

namespace {
// The checks that come before the shared setter's: the pointers, then a
// data type other than 1 or 2.
void CheckColorArguments(int32_t type, const VeltoColorCond* cond, const void* data) {
    ThrowInvalidArgumentIf(cond == nullptr || data == nullptr);
    ThrowUnsupportedValueIf(type != 1 && type != 2);
}
}  // namespace

void JekraDevice5::SetTargetDataColor(int32_t inDataType, int32_t inDispCondNo, const VeltoColorCond* inCond,
                                      const double* inData) {
    CheckColorArguments(inDataType, inCond, inData);
    SetTargetDataColorWith<Jekra_5_STVS_4>(inDataType, inDispCondNo, inCond, inData);
}

void JekraDevice5::SetTargetDataColor32(int32_t inDataType, int32_t inDispCondNo, const VeltoColorCond* inCond,
                                        const float* inData) {
    CheckColorArguments(inDataType, inCond, inData);
    SetTargetDataColorWith<Jekra_5_STVS_4>(inDataType, inDispCondNo, inCond, inData);
}

void JekraDevice5::LoadTargetColorData(int32_t n) {
    LoadTargetColorDataWith<Jekra_5_STVG_4>(n, [this](Jekra_5_STVG_4& c) { Perform_STVG_4(c); }, true);
}

void JekraDevice5::SaveTargetColorData(int32_t n) {
    SaveTargetColorDataWith<Jekra_5_STVS_4>(n, [this](Jekra_5_STVS_4& c) { Perform_STVS_4(c); });
}
