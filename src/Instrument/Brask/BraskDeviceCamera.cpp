// BraskDevice: the instrument's side of the finder camera: its power, the
// finder and measurement images (YUV words turned into a centred, mirrored
// 240 x 240 picture), the hub and camera ids, the finder centre, the
// exposure time and the gain.
#include <algorithm>
#include <cstring>

#include "Instrument/Brask/BraskDevice.h"
#include "Instrument/Protocols/Protocol5Conditions.h"
#include "Platform/Camera/YuvToRgb.h"

namespace {

constexpr std::uint32_t kPictureSide = 240;
constexpr std::size_t kIdBuffer = 32;
constexpr std::size_t kIdLength = 20;  // the id field on the wire

// The instrument image of the command's one field into the record: every
// pixel cleared, then the words centred by the device.
template <class Get>
void ReadImage(BraskDevice& device, void (BraskDevice::*send)(Get&), VeltoFinderImage* out) {
    ThrowInvalidArgumentIf(out == nullptr);
    std::fill(std::begin(out->data), std::end(out->data), 0);
    Get command;
    (device.*send)(command);
    device.CopyCenteredImage(device.CameraImageDataCol, device.CameraImageDataRow, command.Color->values, out);
}

// A text of at most 20 characters (a longer one is refused with -9992
// before anything is sent: cut to the field, it would name another
// camera): the id field := the text, zeros after it; once it went out,
// kept := the text, zeros after it.
template <class Set, class Field, std::size_t N>
void WriteId(BraskDevice& device, void (BraskDevice::*send)(Set&), Field Set::*field, const char* id,
             char (&kept)[N]) {
    ThrowInvalidArgumentIf(id == nullptr);
    ThrowInvalidArgumentIf(::strnlen(id, kIdLength + 1) > kIdLength);
    Set command;
    (command.*field)->bytes = CharArrayToVector20(id);
    (device.*send)(command);
    std::memset(kept, 0, N);
    std::memcpy(kept, id, ::strnlen(id, N));
}

// The 20 id bytes of the reply at the start of 32 zeroed bytes.
template <class Get, class Field>
void ReadId(BraskDevice& device, void (VeltoDevice::*send)(InstrumentCommand&), Field Get::*field, char* out) {
    ThrowInvalidArgumentIf(out == nullptr);
    Get command;
    (device.*send)(command);
    std::memset(out, 0, kIdBuffer);
    CopyBytes((command.*field)->bytes, out, kIdBuffer);
}

// Field 0 of a set command within its declared range (else -9992).
template <class Set>
void SendValue(BraskDevice& device, void (BraskDevice::*send)(Set&), std::int32_t value) {
    Set command;
    protocol5::StoreCode(command, 0, value);
    (device.*send)(command);
}

}  // namespace

void BraskDevice::SetFinderEnable(int32_t inEnable) {
    SetSetting(&BraskDevice::Perform_CAIS_3, &InstrumentCommand::SetParam0_0To1, inEnable, &halvo_codes::kSameOffOn);
}

void BraskDevice::GetFinderImage(VeltoFinderImage* outImage) { ReadImage(*this, &BraskDevice::Perform_CAIG_1, outImage); }

void BraskDevice::GetMeasurementImage(VeltoFinderImage* outImage) {
    ReadImage(*this, &BraskDevice::Perform_CAIG_2, outImage);
}

// Each word holds Y0, U, Y1, V from its lowest byte; picture column x of the
// centred region goes to column 239 - x (the picture is mirrored).
void BraskDevice::CopyCenteredImage(std::uint32_t width, std::uint32_t height, std::vector<std::uint32_t> words,
                                    VeltoFinderImage* outImage) {
    ThrowInvalidArgumentIf(outImage == nullptr);
    ThrowUnsupportedValueIf(width > kPictureSide || height > kPictureSide);
    const std::uint32_t x0 = (kPictureSide - width) / 2;
    const std::uint32_t y0 = (kPictureSide - height) / 2;
    std::size_t next = 0;
    for (std::uint32_t r = y0; r < y0 + height && next < words.size(); ++r) {
        std::int32_t* row = outImage->data + r * kPictureSide;
        for (std::uint32_t x = x0; x < x0 + width && next < words.size(); x += 2) {
            const std::uint32_t w = words[next++];
            const auto byte = [w](int i) { return static_cast<std::uint8_t>(w >> (8 * i)); };
            row[kPictureSide - 1 - x] = static_cast<std::int32_t>(velto::camera::YuvToRgbPixel(byte(0), byte(1), byte(3)));
            row[kPictureSide - 2 - x] = static_cast<std::int32_t>(velto::camera::YuvToRgbPixel(byte(2), byte(1), byte(3)));
        }
    }
    outImage->width = static_cast<std::int32_t>(kPictureSide);
    outImage->height = static_cast<std::int32_t>(kPictureSide);
}

// The hub id is the one of CAI_4, the camera id the one of CAI_8.
void BraskDevice::SetCameraId(const char* inId) {
    WriteId(*this, &BraskDevice::Perform_CAIS_4, &Brask_1_CAIS_4::CameraID, inId, Info.HubId);
}
void BraskDevice::SetCameraIdEx(const char* inId) {
    WriteId(*this, &BraskDevice::Perform_CAIS_8, &Brask_1_CAIS_8::CameraID_Ex, inId, Info.CameraId);
}
void BraskDevice::GetCameraId(char* outId) {
    ReadId(*this, &VeltoDevice::Perform_CAIG_4, &Brask_1_CAIG_4::CameraID, outId);
}
void BraskDevice::GetCameraIdEx(char* outId) {
    ReadId(*this, &VeltoDevice::Perform_CAIG_8, &Brask_1_CAIG_8::CameraID_Ex, outId);
}

// ------------------------------------------------------- finder centre
void BraskDevice::SetFinderCenterPosition(int32_t inPosX, int32_t inPosY) {
    Brask_1_CAIS_5 command;
    protocol5::StoreCode(command, 0, inPosX);
    protocol5::StoreCode(command, 1, inPosY);
    VeltoDevice::Perform_CAIS_5(command);
}

void BraskDevice::GetFinderCenterPosition(int32_t* outPosX, int32_t* outPosY) {
    ThrowInvalidArgumentIf(outPosX == nullptr || outPosY == nullptr);
    Brask_1_CAIG_5 command;
    Perform_CAIG_5(command);
    *outPosX = command.CameraPosX->value;
    *outPosY = command.CameraPosY->value;
}

// ------------------------------------------------- exposure time and gain
void BraskDevice::SetCameraExposureTime(int32_t inTime) { SendValue(*this, &BraskDevice::Perform_CAIS_9, inTime); }
void BraskDevice::GetCameraExposureTime(int32_t* outTime) {
    GetSetting(&BraskDevice::Perform_CAIG_9, &Brask_1_CAIG_9::ExposureTime, outTime);
}
void BraskDevice::SetCameraGain(int32_t inGain) { SendValue(*this, &BraskDevice::Perform_CAIS_10, inGain); }
void BraskDevice::GetCameraGain(int32_t* outGain) {
    GetSetting(&BraskDevice::Perform_CAIG_10, &Brask_1_CAIG_10::CameraGain, outGain);
}
