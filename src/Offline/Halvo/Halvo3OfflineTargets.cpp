#include "Offline/Halvo/Halvo3OfflineTargets.h"

#include "Errors/VeltoException.h"
#include "Offline/Halvo/HalvoOfflineHandlers.h"
#include "Offline/OfflineCodec.h"
#include "Offline/OfflineResponder.h"
#include "Offline/OfflineTargetRecords.h"

namespace {
// Fields 1 to 15 of the header (Year .. InputAttr) are the protocol-1 header.
constexpr std::size_t kFirstHeaderField = 1;
constexpr std::size_t kLastProtocol1Field = 15;
constexpr std::string_view kProtocol1Prefix = "STV_2_";
}  // namespace

void Offline_STVG_80_Halvo3(const TestMeasurement& /*sim*/, const OfflineMap& map, Halvo_3_STVG_80& c, int) {
    RespondFromOfflineMap(map, c, RecordSuffix(c.TargetNo->value), {c.DataInfo.get()});
}

void Offline_STVS_80_Halvo3(const TestMeasurement& /*sim*/, OfflineMap& map, const Halvo_3_STVS_80& c, int) {
    using namespace offline_targets;
    const std::uint16_t n = c.TargetNo->value;
    if (HasTarget(map, kSecondTargetMarker, n) && TargetsProtected(map))
        throw VeltoException(VELTO_ERROR_DATA_PROTECTED);
    const std::string suffix = RecordSuffix(n);
    RecordToOfflineMap(map, c, suffix, {c.TargetNo.get()});
    RecordFieldsUnderPrefix(map, kProtocol1Prefix, c, kFirstHeaderField, kLastProtocol1Field, suffix);
}

void Offline_STVG_4_Halvo3(const OfflineMap& map, Halvo_3_STVG_4& c) { Offline_STVG_4_Halvo1(map, c); }
