// RilkoDevice: the finder camera as the instrument knows it (the hub and
// camera ids, the finder centre, the mask-marking start points, the
// image-correction corners), the reference output type and the answers the
// camera support asks of the model.
#include <algorithm>
#include <cstring>
#include <vector>

#include "Base/KeptForever.h"
#include "Instrument/Rilko/RilkoDevice.h"

namespace {

// Interface 0, 1 <-> MeasCondRefOutputType 1, 0 (1: negative values cut).
const halvo_codes::CodeTable& OutputMinusTable() {
    static const auto& table = KeptForever(halvo_codes::CodeTable{{0, 1}, {1, 0}});
    return table;
}

constexpr std::size_t kIdBytes = 20;         // on the wire
constexpr std::size_t kIdOutBytes = 32;      // written to the caller
constexpr std::size_t kStoredIdBytes = 24;   // kept in ConnectInfo

// The text of an id (at most the first 24 characters matter).
std::size_t IdLength(const char* text) { return ::strnlen(text, kStoredIdBytes); }

template <class Command>
void FillIdBytes(Command& command, const char* text) {
    auto& bytes = command.ParamAt(0);
    auto& field = static_cast<Param_ucharstr&>(bytes).bytes;
    std::fill(field.begin(), field.end(), std::uint8_t{0});
    std::copy_n(text, std::min(IdLength(text), kIdBytes), field.begin());
}

void StoreId(char (&stored)[kStoredIdBytes], const char* text) {
    std::memset(stored, 0, sizeof stored);
    std::memcpy(stored, text, IdLength(text));
}

template <class Command>
void CopyIdOut(const Command& reply, char* out) {
    const auto& field = static_cast<const Param_ucharstr&>(reply.ParamAt(0)).bytes;
    std::memset(out, 0, kIdOutBytes);
    std::copy_n(field.begin(), std::min(field.size(), kIdBytes), out);
}

// The camera points: instrument element i is interface entry order[i].
using PointOrder = std::size_t[4];
constexpr PointOrder kMarkingOrder = {2, 3, 0, 1};  // instrument areas 0..3 are interface 2, 3, 0, 1
constexpr PointOrder kCornerOrder = {0, 1, 2, 3};

// Both lists checked (each value 0..500 on its full value) before the send.
template <class Command>
void FillPoints(Command& command, const VeltoGroup* x, const VeltoGroup* y, const PointOrder& order) {
    ThrowInvalidArgumentIf(x == nullptr || y == nullptr);
    for (std::size_t list = 0; list < 2; ++list) {
        const VeltoGroup& from = list == 0 ? *x : *y;
        std::vector<double> values(4);
        for (std::size_t i = 0; i < 4; ++i) values[i] = from.group[order[i]];
        const SimRange& range = command.ParamAt(list).Range();
        command.SetCheckedArray(list, values, range.min, range.max);
    }
}

template <class Reply>
void ReadPoints(const Reply& reply, VeltoGroup* x, VeltoGroup* y, const PointOrder& order) {
    for (std::size_t list = 0; list < 2; ++list) {
        VeltoGroup& to = list == 0 ? *x : *y;
        const auto& values = static_cast<const ParamArray_t<std::uint16_t>&>(reply.ParamAt(list)).values;
        for (std::size_t i = 0; i < 4; ++i) to.group[order[i]] = values.at(i);
    }
}

}  // namespace

// ------------------------------------------------------- identity
// An id of at most 20 characters (a longer one is refused with -9992
// before anything is sent: cut to the field, it would name another
// camera) goes out zero-padded to 20 bytes, and is kept for the camera
// lookup once the instrument has taken it.
template <class Command>
void RilkoDevice::SendCameraId(const char* inId, char (&stored)[24], void (RilkoDevice::*send)(Command&)) {
    ThrowInvalidArgumentIf(inId == nullptr);
    ThrowInvalidArgumentIf(::strnlen(inId, kIdBytes + 1) > kIdBytes);
    Command command;
    FillIdBytes(command, inId);
    (this->*send)(command);
    StoreId(stored, inId);
}
template <class Reply>
void RilkoDevice::ReadCameraId(char* outId, void (VeltoDevice::*send)(InstrumentCommand&)) {
    ThrowInvalidArgumentIf(outId == nullptr);
    Reply reply;
    (this->*send)(reply);
    CopyIdOut(reply, outId);
}

void RilkoDevice::SetCameraId(const char* inId) { SendCameraId(inId, Info.HubId, &RilkoDevice::Perform_CAIS_4); }
void RilkoDevice::SetCameraIdEx(const char* inId) { SendCameraId(inId, Info.CameraId, &RilkoDevice::Perform_CAIS_8); }
void RilkoDevice::GetCameraId(char* outId) { ReadCameraId<Rilko_1_CAIG_4>(outId, &VeltoDevice::Perform_CAIG_4); }
void RilkoDevice::GetCameraIdEx(char* outId) { ReadCameraId<Rilko_1_CAIG_8>(outId, &VeltoDevice::Perform_CAIG_8); }

// ------------------------------------------------------------ positions
// Each offset is checked on its whole value against the field's range
// (-50..50 for Rilko, the classes deriving from it keep the field) before it
// is narrowed to the signed byte CAIS_5 carries: 306 is refused, not sent
// as its low byte 50.  A refused call sends nothing.
void RilkoDevice::SetFinderCenterPosition(int32_t inPosX, int32_t inPosY) {
    Rilko_1_CAIS_5 command;
    const std::int32_t values[2] = {inPosX, inPosY};
    for (std::size_t i = 0; i < 2; ++i) {
        const SimRange& range = command.ParamAt(i).Range();
        command.SetCheckedScalar(i, values[i], range.min, range.max);
    }
    VeltoDevice::Perform_CAIS_5(command);
}

void RilkoDevice::GetFinderCenterPosition(int32_t* outPosX, int32_t* outPosY) {
    ThrowInvalidArgumentIf(outPosX == nullptr || outPosY == nullptr);
    Rilko_1_CAIG_5 reply;
    Perform_CAIG_5(reply);
    *outPosX = reply.CameraPosX->value;
    *outPosY = reply.CameraPosY->value;
}

void RilkoDevice::SetMarkingStartPosition(const VeltoGroup* inPosX, const VeltoGroup* inPosY) {
    Rilko_1_CAIS_6 command;
    FillPoints(command, inPosX, inPosY, kMarkingOrder);
    Perform_CAIS_6(command);
}

void RilkoDevice::GetMarkingStartPosition(VeltoGroup* outPosX, VeltoGroup* outPosY) {
    ThrowInvalidArgumentIf(outPosX == nullptr || outPosY == nullptr);
    Rilko_1_CAIG_6 reply;
    Perform_CAIG_6(reply);
    ReadPoints(reply, outPosX, outPosY, kMarkingOrder);
}

void RilkoDevice::SetCorrectionCornerPosition(const VeltoGroup* inPosX, const VeltoGroup* inPosY) {
    Rilko_1_CAIS_7 command;
    FillPoints(command, inPosX, inPosY, kCornerOrder);
    Perform_CAIS_7(command);
}

void RilkoDevice::GetCorrectionCornerPosition(VeltoGroup* outPosX, VeltoGroup* outPosY) {
    ThrowInvalidArgumentIf(outPosX == nullptr || outPosY == nullptr);
    Rilko_1_CAIG_7 reply;
    Perform_CAIG_7(reply);
    ReadPoints(reply, outPosX, outPosY, kCornerOrder);
}

// ------------------------------------------------- reference output type
void RilkoDevice::SetOutputMinus(int inEnable) {
    SetSetting(&RilkoDevice::Perform_MCNS_25, &InstrumentCommand::SetParam0_0To1, inEnable, &OutputMinusTable());
}

void RilkoDevice::GetOutputMinus(int* outEnable) {
    GetSetting(&RilkoDevice::Perform_MCNG_25, &Rilko_1_MCNG_25::MeasCondRefOutputType, outEnable,
               &OutputMinusTable());
}

// ------------------------------------------------ camera-support answers
bool RilkoDevice::IsTriggerSupported() { return true; }

// Clears the trigger request; offline only a pending error is consumed.
// Never throws: the camera support calls it from its error path.
void RilkoDevice::ResetTriggerRequest() {
    try {
        Rilko_1_COMS_4 reset;
        Perform_COMS_4(reset);
    } catch (const VeltoException&) {
    }
}

// Straight to the instrument; offline the exchange returns at once and the
// answer is false.
bool RilkoDevice::IsTriggerRequested() {
    Rilko_1_COMG_4 request;
    PerformCommand(&request, -1);
    return request.TriggerRequest->value == 1;
}

int RilkoDevice::GetMaskDetectionMode() { return 2; }  // from the finder image

bool RilkoDevice::GetDetectMask() {
    Rilko_1_MCNG_24 detection;
    Perform_MCNG_24(detection);
    return detection.MeasCondDetectMask->value == 1;
}

void RilkoDevice::GetTargetMask(int* outMask) { *outMask = -1; }

// 1 switches the instrument's mask detection on (refused under measurement
// type 1); any other value switches it off without asking the type.
void RilkoDevice::SetDetectMask(int inEnable) {
    if (inEnable == 1) RefuseUnderTypeOne(false);
    Rilko_1_MCNS_24 command;
    command.MeasCondDetectMask->value = inEnable == 1 ? 1 : 0;
    VeltoDevice::Perform_MCNS_24(command);
}

void RilkoDevice::GetEdgeScanLength(std::uint16_t* outLength) { *outLength = 20; }
void RilkoDevice::GetEdgeRunLimits(std::uint16_t* outMinimum, std::uint16_t* outMaximum) {
    *outMinimum = 4;
    *outMaximum = 20;
}
void RilkoDevice::GetEdgeInsets(std::int16_t* outAscending, std::int16_t* outDescending) {
    *outAscending = 1;
    *outDescending = 1;
}
bool RilkoDevice::IsAreaMaskSupported() { return true; }
void RilkoDevice::FillAreaRadiusTable(RadiusTable& table) {
    table.insert({{0, 51}, {1, 32}, {2, 145}, {3, 96}});
}
bool RilkoDevice::IsAreaMarkerSupported() { return true; }
void RilkoDevice::FillMarkerRadiusTable(RadiusTable& table) {
    table.insert({{0, 39}, {1, 20}, {2, 125}, {3, 79}});
}
bool RilkoDevice::IsCorrectionSupported() { return true; }
void RilkoDevice::BeforeDisconnect() {}
bool RilkoDevice::IsMotorBusy() { return ReadConditionMotor() == 1; }
int RilkoDevice::GetCameraOrientation() { return 1; }  // a quarter turn
bool RilkoDevice::GetImageGeometry(int* outRawWidth, int* outRawHeight, int* outCropX, int* outCropY, int* outWidth,
                                   int* outHeight) {
    *outRawWidth = 640;
    *outRawHeight = 480;
    *outCropX = 0;
    *outCropY = 80;
    *outWidth = 480;
    *outHeight = 480;
    return true;
}
void RilkoDevice::GetExposureTimeForAdjustment(int* /*outExposure*/) {}
