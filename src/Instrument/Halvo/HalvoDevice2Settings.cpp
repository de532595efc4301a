// HalvoDevice2: the fifty group names in five blocks of ten, the custom
// index, the instrument's error log and the record of the last diagnosis.
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "Instrument/Dates/DeviceDate.h"
#include "Instrument/Operations/DeviceHelpers.h"
#include "Instrument/Halvo/HalvoDevice2.h"
#include "Instrument/Halvo/HalvoDeviceSettingsSupport.h"
#include "Instrument/Operations/ValueMap.h"
#include "Sensor/Halvo/Halvo1Fillers.h"

namespace {

constexpr std::uint8_t kGroupBlocks = 5;
constexpr std::size_t kNamesPerBlock = 10;
constexpr std::size_t kErrorBlocks = 5;
constexpr std::size_t kErrorLogLength = sizeof(VeltoErrorLog::list) / sizeof(VeltoErrorLog::list[0]);

// Interface diagnosis results and the instrument's codes of protocol 2.
const ValueMap<std::int32_t, std::int32_t> kDiagnosisResults2{
    {0, 3},
    {1, 0},
    {2, 2},
    {3, 1},
};
// The diagnosis record of protocol 2: results up to 3, the identifier as
// an array of exactly its size.
struct Halvo2Diagnosis {
    using Read = Halvo_2_MTRG_10;
    using Write = Halvo_2_MTRS_10;
    static constexpr double kResultMax = 3;
    static const halvo_codes::CodeTable& Results() { return kDiagnosisResults2; }
    static void SetPlaceholder(Write& write) {
        write.SetParamArray9_ExactSize(
            std::vector<std::uint8_t>(halvo1::kPlaceholderUuid.begin(), halvo1::kPlaceholderUuid.end()));
    }
    static void CopyIdentifier(const Read& read, Write& write) { write.SetParamArray9_ExactSize(read.Uuid->values); }
};

// Name k (0 to 9) of a group-name block: the fields that follow GroupList.
Param_ucharstr& BlockName(InstrumentCommand& c, std::size_t k) {
    return dynamic_cast<Param_ucharstr&>(c.ParamAt(1 + k));
}

}  // namespace

// ------------------------------------------------------------ group names

void HalvoDevice2::SetMultipleGroupName(const VeltoGroupName* inName) {
    CheckGroupNames(inName);
    // Every block is filled before the first is sent.
    std::array<Halvo_2_DATS_8, kGroupBlocks> blocks;
    for (std::uint8_t b = 0; b < kGroupBlocks; ++b) {
        blocks[b].SetParam0_0To4(b);
        for (std::size_t k = 0; k < kNamesPerBlock; ++k)
            BlockName(blocks[b], k).bytes = CharArrayToVector30(inName[b * kNamesPerBlock + k].name);
    }
    for (Halvo_2_DATS_8& block : blocks) Perform_DATS_8(block);
}

void HalvoDevice2::GetMultipleGroupName(VeltoGroupName* outName) {
    ThrowInvalidArgumentIf(outName == nullptr);
    std::memset(outName, 0, sizeof(VeltoGroupName) * kGroupBlocks * kNamesPerBlock);
    std::array<Halvo_2_DATG_8, kGroupBlocks> blocks;
    for (std::uint8_t b = 0; b < kGroupBlocks; ++b) {
        blocks[b].SetParam0_0To4(b);
        Perform_DATG_8(blocks[b]);
    }
    // The first 30 bytes of each record; bytes 31 and 32 stay zero.
    for (std::uint8_t b = 0; b < kGroupBlocks; ++b)
        for (std::size_t k = 0; k < kNamesPerBlock; ++k)
            CopyBytes(BlockName(blocks[b], k).bytes, outName[b * kNamesPerBlock + k].name, 30);
}

// ------------------------------------------------------------ custom index
// Protocol 2 knows the codes -27 to 29.
void HalvoDevice2::SaveCustomIndex(const int32_t* list) { SaveCustomCodes<Halvo_2_CDPS_0>(list, -27); }
void HalvoDevice2::LoadCustomIndex(int32_t* out) { LoadCustomCodes<Halvo_2_CDPG_0>(out, -27); }

// --------------------------------------------------------------- error log

void HalvoDevice2::ClearErrorLog() {
    Halvo_2_serr_0 command;
    Perform(command);
}

void HalvoDevice2::GetErrorLog(VeltoErrorLog* outLog) {
    ThrowInvalidArgumentIf(outLog == nullptr);
    Halvo_2_gerr_2 current;
    Perform(current);
    std::vector<std::int32_t> entries;
    for (std::size_t n = 1; n <= kErrorBlocks; ++n) {
        Halvo_2_gerr_3 block;
        block.SetCheckedScalar(0, static_cast<double>(n), 1, kErrorBlocks);
        Perform(block);
        entries.insert(entries.end(), block.errorList->values.begin(), block.errorList->values.end());
    }
    outLog->current_num = current.errorActive->value;
    std::copy_n(entries.begin(), std::min(entries.size(), kErrorLogLength), outLog->list);
}

// ---------------------------------------------------------------- diagnosis

void HalvoDevice2::SetDiagnosisDate(const VeltoDateTime* inDate) { SetDiagnosisDateWith<Halvo2Diagnosis>(inDate); }
void HalvoDevice2::GetDiagnosisDate(VeltoDateTime* outDate) { GetDiagnosisDateWith<Halvo2Diagnosis>(outDate); }
void HalvoDevice2::SetDiagnosisInfo(int inId, int inInfo) { SetDiagnosisInfoWith<Halvo2Diagnosis>(inId, inInfo); }
void HalvoDevice2::GetDiagnosisInfo(int inId, int* outInfo) { GetDiagnosisInfoWith<Halvo2Diagnosis>(inId, outInfo); }
