// HalvoDevice3: the target operations of protocol version 3 over the target
// numbers 1 to 2600: the list of stored targets, the deletion and duplicate
// check of one, the application's header record, and the load and save of
// a whole target (header, data, warning level, factors, tolerance table and
// selected items).
#include <algorithm>
#include <cstdint>
#include <vector>

#include "Instrument/Operations/DeviceHelpers.h"
#include "Instrument/Halvo/HalvoDevice3.h"
#include "Instrument/Halvo/HalvoDeviceTargetSupport.h"
#include "Logging/Logger.h"
#include "Sensor/Layouts/TargetBitList.h"

using namespace halvo_targets;

namespace {

// The entry lines of this unit name it in their file field.
constexpr const char* kHalvoDevice3Unit = "Instrument/HalvoDevice3";
#define HALVO3_LOG_DEBUG(function, ...) LogPrint("SDK", LOG_DEBUG, kHalvoDevice3Unit, __LINE__, (function), __VA_ARGS__)

constexpr std::size_t kNameLimit = 30;

std::size_t NameLength(const char (&name)[64]) {
    return static_cast<std::size_t>(std::find(name, name + 64, '\0') - name);
}

}  // namespace

void HalvoDevice3::GetSavedTargetList(VeltoTargetList* outList) {
    ThrowInvalidArgumentIf(outList == nullptr);
    Halvo_3_STVG_9 command;
    Perform_STVG_9(command);
    outList->size =
        static_cast<std::int32_t>(DecodeTargetBitList(command.IsTarget->values, kHalvo3TargetCount, outList->data));
}

void HalvoDevice3::DeleteTargetData(int32_t inNum) {
    Halvo_3_D1DE_2 command;
    SetInDeclaredRange(command, 0, inNum);
    Perform_D1DE_2(command);
}

void HalvoDevice3::CheckTargetDuplication(int32_t inNum, const uint8_t* inUuid) {
    Halvo_3_STVS_104 command;
    SetInDeclaredRange(command, 0, inNum);
    ThrowInvalidArgumentIf(inUuid == nullptr);
    const std::vector<std::uint8_t> uuid = UCharArrayToVector16(inUuid);
    command.SetCheckedArray(1, std::vector<double>(uuid.begin(), uuid.end()), 0, 255);
    Perform_STVS_104(command);
    if (command.DuplicationNo->value != 0) throw VeltoException(VELTO_ERROR_DUPLICATED_TARGET);
}

// The traceability values are checked as the header save converts them,
// then the rest of the record by the protocol-1 checks of HalvoDevice.
void HalvoDevice3::SetTargetPropertyAll(const VeltoTargetPropertyAll* inProperty) {
    HALVO3_LOG_DEBUG("HalvoDevice3::SetTargetPropertyAll", "inProperty=%p", static_cast<const void*>(inProperty));
    ThrowInvalidArgumentIf(inProperty == nullptr);
    ThrowInvalidArgumentIf(NameLength(inProperty->name) > kNameLimit);
    std::uint8_t code = 0;
    ConvertTargetTraceabilityAttrToInstrument(inProperty, &code);
    ConvertTargetTraceabilityCalToInstrument(inProperty, &code);
    Halvo_3_STVS_80 scratch;
    SetInDeclaredRange(scratch, 18, inProperty->traceability_cal_table);
    SetInDeclaredRange(scratch, 19, inProperty->traceability_gcal_table);
    HalvoDevice::SetTargetPropertyAll(inProperty);
}

void HalvoDevice3::LoadTargetInfo(int32_t inNum) {
    HALVO3_LOG_DEBUG("HalvoDevice3::LoadTargetInfo", "num=%d.", inNum);
    ClearingTargetOnFailure(*this, [&] {
        LoadTargetHeader(inNum);
        LoadTargetParametricEx(inNum);
        LoadTargetToleranceEx(inNum);
        LoadTargetSelectedTolerance(inNum);
    });
}

void HalvoDevice3::CheckTargetSave(int32_t n) {
    CheckTargetHeaderSave(n);
    Halvo_3_STVS_101 parametric;
    FillTargetParametricEx(n, parametric);
    Halvo_3_STVS_106 selection;
    FillTargetSelectedTolerance(n, selection);
    Halvo_3_STVS_200 tolerance;
    FillTargetToleranceEx(n, tolerance);
}

void HalvoDevice3::SaveTargetInfo(int32_t inNum) {
    HALVO3_LOG_DEBUG("HalvoDevice3::SaveTargetInfo", "num=%d.", inNum);
    CheckTargetSave(inNum);
    SaveTargetHeader(inNum);
    SaveTargetParametricEx(inNum);
    SaveTargetSelectedTolerance(inNum);
    SaveTargetToleranceEx(inNum);
}
