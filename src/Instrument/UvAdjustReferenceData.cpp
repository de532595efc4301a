#include "Instrument/UvAdjustReferenceData.h"

#include <cstring>

#include "Engines/UvAdjust/UvAdjustManager.h"
#include "Errors/VeltoException.h"

static_assert(sizeof(VeltoUvAdjustGanz) == sizeof(UvAdjustGanzSet), "the interface's Ganz set is the engine's");
static_assert(sizeof(VeltoUvAdjustIndex) == 2 * sizeof(double), "an index target is a value and a tolerance");

namespace uv_adjust {

void ThrowEngineCode(int returnCode) {
    if (returnCode != kUvReturnOk) throw VeltoException(ExceptionCodeFromReturnCode(returnCode));
}

void CheckGeometry(int type) { ThrowUnsupportedValueIf(static_cast<unsigned>(type) > 1u); }

namespace {

UvAdjustManager& Manager(VeltoDevice& device) { return *device.UvAdjust; }

// The value and tolerance of an index target as the manager takes them.
const double* PairOf(const VeltoUvAdjustIndex* in) { return &in->value; }
double* PairOf(VeltoUvAdjustIndex* out) { return out == nullptr ? nullptr : &out->value; }

void SetIndex(VeltoDevice& device, int type, std::int16_t slot, const VeltoUvAdjustIndex* in) {
    CheckGeometry(type);
    ThrowEngineCode(in == nullptr ? kUvReturnBadArgument : Manager(device).SetEachIndexValue(type, slot, PairOf(in)));
}

void GetIndex(VeltoDevice& device, int type, std::int16_t slot, VeltoUvAdjustIndex* out) {
    CheckGeometry(type);
    ThrowEngineCode(Manager(device).Impl().GetEachIndexValue(type, slot, PairOf(out)));
}

std::int32_t CurrentArea(VeltoDevice& device) {
    std::int32_t area = -1;
    device.GetMeasurementArea(&area);
    return area;
}

}  // namespace

void ClearUvAdjustInfo(VeltoDevice& device) { Manager(device).Clear(); }

// ------------------------------------------------------------ per geometry
void SetEachProfileForUvAdjust(VeltoDevice& device, int inType, const double* inData) {
    CheckGeometry(inType);
    ThrowEngineCode(Manager(device).SetEachProfile(inType, inData));
}
void GetEachProfileForUvAdjust(VeltoDevice& device, int inType, double* outData) {
    CheckGeometry(inType);
    ThrowEngineCode(Manager(device).Impl().GetEachProfile(inType, outData));
}
void SetEachWiForUvAdjust(VeltoDevice& device, int inType, const VeltoUvAdjustIndex* inData) {
    SetIndex(device, inType, kUvIndexWi, inData);
}
void GetEachWiForUvAdjust(VeltoDevice& device, int inType, VeltoUvAdjustIndex* outData) {
    GetIndex(device, inType, kUvIndexWi, outData);
}
void SetEachTintForUvAdjust(VeltoDevice& device, int inType, const VeltoUvAdjustIndex* inData) {
    SetIndex(device, inType, kUvIndexTint, inData);
}
void GetEachTintForUvAdjust(VeltoDevice& device, int inType, VeltoUvAdjustIndex* outData) {
    GetIndex(device, inType, kUvIndexTint, outData);
}
void SetEachIsoBrightnessForUvAdjust(VeltoDevice& device, int inType, const VeltoUvAdjustIndex* inData) {
    SetIndex(device, inType, kUvIndexIsoBrightness, inData);
}
void GetEachIsoBrightnessForUvAdjust(VeltoDevice& device, int inType, VeltoUvAdjustIndex* outData) {
    GetIndex(device, inType, kUvIndexIsoBrightness, outData);
}
void SetEachGanzForUvAdjust(VeltoDevice& device, int inType, const VeltoUvAdjustGanz* inData) {
    CheckGeometry(inType);
    UvAdjustGanzSet set{};
    if (inData != nullptr) std::memcpy(&set, inData, sizeof set);
    ThrowEngineCode(Manager(device).SetEachGanz(inType, inData == nullptr ? nullptr : &set));
}
void GetEachGanzForUvAdjust(VeltoDevice& device, int inType, VeltoUvAdjustGanz* outData) {
    CheckGeometry(inType);
    UvAdjustGanzSet set{};
    ThrowEngineCode(Manager(device).Impl().GetEachGanz(inType, outData == nullptr ? nullptr : &set));
    std::memcpy(outData, &set, sizeof set);
}

// ------------------------------------------- both geometries / geometry 0
void SetProfileForUvAdjust(VeltoDevice& device, const double* inData) {
    for (int type : {0, 1}) device.SetEachProfileForUvAdjust(type, inData);
}
void GetProfileForUvAdjust(VeltoDevice& device, double* outData) { device.GetEachProfileForUvAdjust(0, outData); }
void SetWiForUvAdjust(VeltoDevice& device, const VeltoUvAdjustIndex* inData) {
    for (int type : {0, 1}) device.SetEachWiForUvAdjust(type, inData);
}
void GetWiForUvAdjust(VeltoDevice& device, VeltoUvAdjustIndex* outData) { device.GetEachWiForUvAdjust(0, outData); }
void SetTintForUvAdjust(VeltoDevice& device, const VeltoUvAdjustIndex* inData) {
    for (int type : {0, 1}) device.SetEachTintForUvAdjust(type, inData);
}
void GetTintForUvAdjust(VeltoDevice& device, VeltoUvAdjustIndex* outData) {
    device.GetEachTintForUvAdjust(0, outData);
}
void SetIsoBrightnessForUvAdjust(VeltoDevice& device, const VeltoUvAdjustIndex* inData) {
    for (int type : {0, 1}) device.SetEachIsoBrightnessForUvAdjust(type, inData);
}
void GetIsoBrightnessForUvAdjust(VeltoDevice& device, VeltoUvAdjustIndex* outData) {
    device.GetEachIsoBrightnessForUvAdjust(0, outData);
}
void SetGanzForUvAdjust(VeltoDevice& device, const VeltoUvAdjustGanz* inData) {
    for (int type : {0, 1}) device.SetEachGanzForUvAdjust(type, inData);
}
void GetGanzForUvAdjust(VeltoDevice& device, VeltoUvAdjustGanz* outData) { device.GetEachGanzForUvAdjust(0, outData); }

// ------------------------------------------------------ measured spectra
// The spectra belong to the current measuring area.
void SetDataForUvAdjust(VeltoDevice& device, int inType, int inNum, const double* inFull, const double* inCut) {
    CheckGeometry(inType);
    const std::int32_t area = CurrentArea(device);
    ThrowEngineCode(Manager(device).SetData(inType, area, inNum, inFull, inCut));
}
void GetDataForUvAdjust(VeltoDevice& device, int inType, int inNum, double* inFull, double* inCut) {
    CheckGeometry(inType);
    const std::int32_t area = CurrentArea(device);
    ThrowEngineCode(Manager(device).Impl().GetData(inType, area, inFull, inCut, inNum));
}

}  // namespace uv_adjust
