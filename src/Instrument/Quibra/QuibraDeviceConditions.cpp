// QuibraDevice: the measurement area with its motor wait, the specular
// component, the detected mask and the instrument's mask-detection switch,
// and the finder's mask-marking start positions.  An area or specular
// change ends with the calibration-interval warning.
#include <cstddef>
#include <vector>

#include "Instrument/Quibra/QuibraDevice.h"

namespace {

// Instrument element i of a marking list is interface entry kMarkingEntry[i]
// (kAlwaysZero: a slot the Quibra instruments do not use, sent as 0).
constexpr int kAlwaysZero = -1;
constexpr int kMarkingEntry[4] = {2, kAlwaysZero, 0, 1};

}  // namespace

void QuibraDevice::SetMeasurementArea(int32_t inArea) {
    // The automatic area (10) is the camera support's.
    const std::int32_t code = QuibraAreaTable().ToInstrument(inArea);
    Quibra_1_MCNS_2 command;
    command.SetParam0_0To2(code);
    Perform_MCNS_2(command);
    WaitForConditionMotor();
    UpdateCalibrationIntervalWarning(false);
}

void QuibraDevice::GetMeasurementArea(int32_t* outArea) {
    GetSetting(&QuibraDevice::Perform_MCNG_2, &Quibra_1_MCNG_2::MeasCondArea, outArea, &QuibraAreaTable());
}

void QuibraDevice::SetSpecularComponent(int32_t inSpecularComponent) {
    NerroDevice::SetSpecularComponent(inSpecularComponent);
    UpdateCalibrationIntervalWarning(false);
}

void QuibraDevice::GetDetectedMask(int32_t* outArea) { ReadDetectedMask<Quibra_1_MCNG_24>(*this, outArea); }

// 1 switches the detection on, any other value off; no condition is read.
void QuibraDevice::SetDetectMask(int inEnable) {
    Quibra_1_MCNS_24 command;
    command.MeasCondDetectMask->value = inEnable == 1 ? 1 : 0;
    VeltoDevice::Perform_MCNS_24(command);
}

// Both lists checked (each used entry 0 to 500 on its whole value: 65546 is
// refused, not sent as its low 16 bits 10) before the send.
void QuibraDevice::SetMarkingStartPosition(const VeltoGroup* inPosX, const VeltoGroup* inPosY) {
    ThrowInvalidArgumentIf(inPosX == nullptr || inPosY == nullptr);
    Quibra_1_CAIS_6 command;
    const VeltoGroup* records[2] = {inPosX, inPosY};
    for (std::size_t list = 0; list < 2; ++list) {
        std::vector<double> values(4, 0.0);
        for (std::size_t i = 0; i < 4; ++i)
            if (kMarkingEntry[i] != kAlwaysZero)
                values[i] = records[list]->group[kMarkingEntry[i]];
        const SimRange& range = command.ParamAt(list).Range();
        command.SetCheckedArray(list, values, range.min, range.max);
    }
    Perform_CAIS_6(command);
}

// Entries 0 to 2 of each record; the unused slot and entries 3 and 4 stay.
void QuibraDevice::GetMarkingStartPosition(VeltoGroup* outPosX, VeltoGroup* outPosY) {
    ThrowInvalidArgumentIf(outPosX == nullptr || outPosY == nullptr);
    Quibra_1_CAIG_6 reply;
    Perform_CAIG_6(reply);
    const std::vector<std::uint16_t>* lists[2] = {&reply.MaskMarkingPosX->values, &reply.MaskMarkingPosY->values};
    VeltoGroup* records[2] = {outPosX, outPosY};
    for (std::size_t list = 0; list < 2; ++list)
        for (std::size_t i = 0; i < 4 && i < lists[list]->size(); ++i)
            if (kMarkingEntry[i] != kAlwaysZero) records[list]->group[kMarkingEntry[i]] = (*lists[list])[i];
}
