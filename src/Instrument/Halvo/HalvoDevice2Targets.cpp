// HalvoDevice2: the target operations of protocol version 2.  The header and
// the spectral data travel through HalvoDevice's target unit; the parametric
// factors (STV 101), the colour input (STVS 4), the filter list (STVG 105)
// and the duplicate check (STVS 104) through the protocol-2 commands, the
// tolerance table through LoadTargetTolerance200 / SaveTargetTolerance200.
#include <bit>
#include <cstdint>
#include <vector>

#include "Instrument/Operations/DeviceHelpers.h"
#include "Instrument/Halvo/HalvoDevice2.h"
#include "Instrument/Halvo/HalvoDeviceSettingsSupport.h"
#include "Instrument/Halvo/HalvoDeviceTargetSupport.h"
#include "Instrument/Halvo/HalvoTargetTransfers.h"
#include "Logging/Logger.h"
#include "Sensor/Layouts/TargetBitList.h"

using namespace halvo_codes;
using namespace halvo_targets;

namespace {

constexpr const char* kUnit = "Instrument/HalvoDevice2";
#define HALVO2_TARGET_LOG(function, ...) LogPrint("SDK", LOG_DEBUG, kUnit, __LINE__, (function), __VA_ARGS__)

constexpr std::int32_t kTargetCount = 2500;
constexpr std::int32_t kTypeGloss = 0;

}  // namespace

// ------------------------------------------------------- whole targets

void HalvoDevice2::LoadTargetInfo(int32_t inNum) {
    HALVO2_TARGET_LOG("HalvoDevice2::LoadTargetInfo", "num=%d.", inNum);
    ClearingTargetOnFailure(*this, [&] {
        LoadTargetHeader(inNum);
        LoadTargetParametric101(inNum);
        LoadTargetTolerance200(inNum);
    });
}

void HalvoDevice2::LoadTargetPropData(int32_t inNum) {
    HALVO2_TARGET_LOG("HalvoDevice2::LoadTargetPropData", "num=%d.", inNum);
    ClearingTargetOnFailure(*this, [&] { LoadTargetHeader(inNum); });
}

void HalvoDevice2::CheckTargetSave(int32_t n) const {
    Halvo_1_STVS_2 header;
    Halvo_1_STVS_8 level;
    FillTargetHeaderSave(n, header, level);
    if (CheckTargetDataCached()) {
        Halvo_1_STVS_3 spec;
        FillTargetSpecSave(n, spec);
    } else {
        Halvo_2_STVS_4 color;
        FillTargetColorSave(n, color);
    }
    Halvo_2_STVS_101 parametric;
    FillTargetParametric101(n, parametric);
    Halvo_2_STVS_200 tolerance;
    FillTargetTolerance200(n, tolerance);
}

void HalvoDevice2::SaveTargetInfo(int32_t inNum) {
    HALVO2_TARGET_LOG("HalvoDevice2::SaveTargetInfo", "num=%d.", inNum);
    CheckTargetSave(inNum);
    SaveTargetHeader(inNum);
    SaveTargetParametric101(inNum);
    SaveTargetTolerance200(inNum);
}

// ------------------------------------------------------ parametric factors

void HalvoDevice2::LoadTargetParametric101(int32_t n) {
    LoadTargetFactors<Halvo_2_STVG_101>(n, HalvoCache, [this](Halvo_2_STVG_101& c) { Perform_STVG_101(c); });
}

void HalvoDevice2::FillTargetParametric101(int32_t n, Halvo_2_STVS_101& command) const {
    FillTargetFactors(command, n, CopyParametricMapFromCache(HalvoCache));
}

void HalvoDevice2::SaveTargetParametric101(int32_t n) {
    Halvo_2_STVS_101 command;
    FillTargetParametric101(n, command);
    Perform_STVS_101(command);
}

// ------------------------------------------------------------ colour input

void HalvoDevice2::CheckTargetColorType(int32_t inDataType, int32_t inObsIll, const VeltoColorCond* inCond) {
    HALVO2_TARGET_LOG("HalvoDevice2::CheckTargetColorType", "type=%d", inDataType);
    ThrowInvalidArgumentIf(inCond == nullptr);
    ThrowInvalidArgumentIf(static_cast<std::uint32_t>(inObsIll) > 1);
    ThrowUnsupportedValueIf(!IsTargetDataTypeEnabled(inDataType));
    if (inDataType == kTypeGloss) return;
    Halvo_2_STVS_4 scratch;
    SetDisplayCodes(scratch, inObsIll, DisplayCodesOf(inObsIll, *inCond));
}

void HalvoDevice2::SetTargetDataColor(int32_t inDataType, int32_t inObsIll, const VeltoColorCond* inCond,
                                      const double* inData) {
    ThrowInvalidArgumentIf(inData == nullptr);
    CheckTargetColorType(inDataType, inObsIll, inCond);
    Halvo_2_STVS_4 scratch;
    if (inDataType == kTypeGloss) {
        scratch.SetParam7_0To200(static_cast<float>(inData[0]));
        HalvoCache.SpectralData[kTypeGloss] = SpectralEntry(inData, 39);
        return;
    }
    SetInputData(scratch, inObsIll, DoubleArrayToFloatVector3(inData));
    const std::int32_t attr = AttrOfColorSpace(inCond->colorSpace, 0);
    TargetProperty.data_attr = attr;
    TargetPropertyFilled = true;
    StoreColor(HalvoCache.ColorData[inObsIll], *inCond, inData);
}

void HalvoDevice2::FillTargetColorSave(int32_t n, Halvo_2_STVS_4& command) const {
    FillColorSave(command, n, TargetProperty, HalvoCache, false);
}

// Read back in the protocol-2 layout: the first illuminant code 0 and colour
// values up to 300 are the instrument's own (the protocol-1 class would
// refuse them).
void HalvoDevice2::LoadTargetColorData(int32_t n) {
    Halvo_2_STVG_4 command;
    command.SetParam0_1To2500(n);
    ExchangeInline(command, Offline_STVG_4_Halvo1<Halvo_2_STVG_4>);
    StoreColorReply(command, TargetProperty.data_attr, HalvoCache);
}

void HalvoDevice2::SaveTargetColorData(int32_t n) {
    Halvo_2_STVS_4 command;
    FillTargetColorSave(n, command);
    Perform_STVS_4(command);
}

// ------------------------------------------- filter list and duplicates

void HalvoDevice2::GetTargetListInFilter(VeltoTargetList* outList) {
    ThrowInvalidArgumentIf(outList == nullptr);
    Halvo_2_STVG_105 command;
    Perform_STVG_105(command);
    outList->size = static_cast<std::int32_t>(DecodeTargetBitList(command.IsTarget->values, kTargetCount, outList->data));
}

void HalvoDevice2::CheckTargetDuplication(int32_t inNum, const uint8_t* inUuid) {
    // A null identifier is refused before anything is sent.
    ThrowInvalidArgumentIf(inUuid == nullptr);
    Halvo_2_STVS_104 command;
    command.SetParam0_1To2500(inNum);
    const std::vector<std::uint8_t> uuid = UCharArrayToVector16(inUuid);
    command.SetCheckedArray(1, std::vector<double>(uuid.begin(), uuid.end()), 0, 255);
    Perform_STVS_104(command);
    if (command.DuplicationNo->value != 0) throw VeltoException(VELTO_ERROR_DUPLICATED_TARGET);
}
