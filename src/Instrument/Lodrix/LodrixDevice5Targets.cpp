// LodrixDevice5 target colour values: the host copy's two setters, the load
// of the data numbers the header uses and the save, over Lodrix_5_STVG_4 /
// STVS_4 with the protocol-5 target tables (first illuminant 1..23 as
// 0..22, second 0..23): the shared bodies of TargetColorValues.h.  A colour
// target of this version holds the data attribute 1, 2 or 3 (colour space
// 0, 2, 4) in either precision.  The data types pair up as elsewhere: 1 and
// 2, or 5 and 6 under the UV pair (meas_uv 7).
#include "Instrument/Lodrix/LodrixDevice5.h"
#include "Instrument/Lodrix/LodrixDevice5ValueMaps.h"
#include "Instrument/Lodrix/TargetColorValues.h"

namespace {

constexpr std::int32_t kColorTypes[] = {1, 2, 5, 6};
const target_colors::Binding kColors{&Lodrix5TargetObs1ToInstrument, &Lodrix5TargetIll1ToInstrument,
                                     &Lodrix5TargetObs2ToInstrument, &Lodrix5TargetIll2ToInstrument, kColorTypes,
                                     true};

}  // namespace

void LodrixDevice5::SetTargetDataColor(int32_t inDataType, int32_t inDispCondNo, const VeltoColorCond* inCond,
                                       const double* inData) {
    target_colors::SetEntry<Lodrix_5_STVS_4>(*this, kColors, inDataType, inDispCondNo, inCond, inData);
}

void LodrixDevice5::SetTargetDataColor32(int32_t inDataType, int32_t inDispCondNo, const VeltoColorCond* inCond,
                                         const float* inData) {
    target_colors::SetEntry<Lodrix_5_STVS_4>(*this, kColors, inDataType, inDispCondNo, inCond, inData);
}

void LodrixDevice5::LoadTargetColorData(int32_t n) {
    target_colors::Load<Lodrix_5_STVG_4>(*this, kColors, n, [this](Lodrix_5_STVG_4& c) { Perform_STVG_4(c); });
}

void LodrixDevice5::SaveTargetColorData(int32_t n) {
    target_colors::Save<Lodrix_5_STVS_4>(*this, kColors, n, [this](Lodrix_5_STVS_4& c) { Perform_STVS_4(c); });
}

void LodrixDevice5::CheckTargetColorSave(int32_t n) {
    target_colors::Save<Lodrix_5_STVS_4>(*this, kColors, n, [](Lodrix_5_STVS_4&) {});
}
