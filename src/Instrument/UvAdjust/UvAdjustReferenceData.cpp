/*
 * Each operation checks its arguments, hands the work to the device's UvAdjustManager and turns
 * the returned code into an exception, so a normal return means the manager accepted the call. The
 * forms without a geometry do not touch the manager themselves: they call back into the device's
 * per-geometry operation, which leads to the bodies here when the class binds them with the shared
 * macros. Reference targets are kept by geometry alone, while measured spectra also need the
 * current measuring area, which is asked of the device once the other arguments have passed.
 */
#include "Instrument/UvAdjust/UvAdjustReferenceData.h"

#include <algorithm>
#include <cstring>

#include "Engines/UvAdjust/UvAdjustManager.h"
#include "Errors/VeltoException.h"

// The Ganz operations copy between these two types byte by byte, so a field added, moved or
// resized in one must be changed the same way in the other. Equal size alone does not prove equal
// field order.
static_assert(sizeof(VeltoUvAdjustGanz) == sizeof(UvAdjustGanzSet), "the interface's Ganz set is the engine's");
// PairOf passes the address of value as an array of two doubles, which works only while the
// tolerance follows it without padding.
static_assert(sizeof(VeltoUvAdjustIndex) == 2 * sizeof(double), "an index target is a value and a tolerance");

namespace uv_adjust {

void ThrowEngineCode(int returnCode) {
    if (returnCode != kUvReturnOk) throw VeltoException(ExceptionCodeFromReturnCode(returnCode));
}

void CheckGeometry(int type, AcceptedGeometries accepted) {
    // The search runs over the caller's list, so the same type can pass for one class and fail for
    // another: 1 passes with kTwoGeometries, but not with kOneGeometry. An empty list refuses
    // every type.
    ThrowUnsupportedValueIf(std::find(accepted.begin(), accepted.end(), type) == accepted.end());
}

void CheckDataArguments(const VeltoDevice& device, AcceptedGeometries accepted, int type, int number,
                        const double* full, const double* cut, bool withValues) {
    // The geometry goes first so that a call with both a bad geometry and a bad sample number
    // reports the geometry.
    CheckGeometry(type, accepted);
    ThrowInvalidArgumentIf(!device.UvAdjust->Impl().AcceptsData(type, number, full, cut, withValues));
}

namespace {

UvAdjustManager& Manager(VeltoDevice& device) { return *device.UvAdjust; }

// The value and tolerance of an index target as the manager takes them.
const double* PairOf(const VeltoUvAdjustIndex* in) { return &in->value; }
// A null output stays null, leaving the manager to judge it. The const overload has no such test,
// so its caller must rule out null first.
double* PairOf(VeltoUvAdjustIndex* out) { return out == nullptr ? nullptr : &out->value; }

void SetIndex(VeltoDevice& device, AcceptedGeometries accepted, int type, std::int16_t slot,
              const VeltoUvAdjustIndex* in) {
    CheckGeometry(type, accepted);
    // Null is answered here with the engine's own bad-argument code, so it reaches the caller
    // through the same conversion as a refusal by the manager.
    ThrowEngineCode(in == nullptr ? kUvReturnBadArgument : Manager(device).SetEachIndexValue(type, slot, PairOf(in)));
}

void GetIndex(VeltoDevice& device, AcceptedGeometries accepted, int type, std::int16_t slot,
              VeltoUvAdjustIndex* out) {
    CheckGeometry(type, accepted);
    ThrowEngineCode(Manager(device).Impl().GetEachIndexValue(type, slot, PairOf(out)));
}

std::int32_t CurrentArea(VeltoDevice& device) {
    // Starts at -1, which is neither area 0 nor 1, so a value the device did not fill in cannot
    // pass for a real area.
    std::int32_t area = -1;
    device.GetMeasurementArea(&area);
    return area;
}

}  // namespace

// The geometry list is ignored because the manager is cleared as a whole.
void ClearUvAdjustInfo(VeltoDevice& device, AcceptedGeometries) { Manager(device).Clear(); }

// ------------------------------------------------------------ per geometry
void SetEachProfileForUvAdjust(VeltoDevice& device, AcceptedGeometries accepted, int inType, const double* inData) {
    CheckGeometry(inType, accepted);
    ThrowEngineCode(Manager(device).SetEachProfile(inType, inData));
}
void GetEachProfileForUvAdjust(VeltoDevice& device, AcceptedGeometries accepted, int inType, double* outData) {
    CheckGeometry(inType, accepted);
    ThrowEngineCode(Manager(device).Impl().GetEachProfile(inType, outData));
}
void SetEachWiForUvAdjust(VeltoDevice& device, AcceptedGeometries accepted, int inType,
                          const VeltoUvAdjustIndex* inData) {
    // The slot constant is all that separates the whiteness, tint and ISO-brightness targets. A
    // setter and its getter must name the same one, or a target would be read back from another's
    // place.
    SetIndex(device, accepted, inType, kUvIndexWi, inData);
}
void GetEachWiForUvAdjust(VeltoDevice& device, AcceptedGeometries accepted, int inType, VeltoUvAdjustIndex* outData) {
    GetIndex(device, accepted, inType, kUvIndexWi, outData);
}
void SetEachTintForUvAdjust(VeltoDevice& device, AcceptedGeometries accepted, int inType,
                            const VeltoUvAdjustIndex* inData) {
    SetIndex(device, accepted, inType, kUvIndexTint, inData);
}
void GetEachTintForUvAdjust(VeltoDevice& device, AcceptedGeometries accepted, int inType,
                            VeltoUvAdjustIndex* outData) {
    GetIndex(device, accepted, inType, kUvIndexTint, outData);
}
void SetEachIsoBrightnessForUvAdjust(VeltoDevice& device, AcceptedGeometries accepted, int inType,
                                     const VeltoUvAdjustIndex* inData) {
    SetIndex(device, accepted, inType, kUvIndexIsoBrightness, inData);
}
void GetEachIsoBrightnessForUvAdjust(VeltoDevice& device, AcceptedGeometries accepted, int inType,
                                     VeltoUvAdjustIndex* outData) {
    GetIndex(device, accepted, inType, kUvIndexIsoBrightness, outData);
}
void SetEachGanzForUvAdjust(VeltoDevice& device, AcceptedGeometries accepted, int inType,
                            const VeltoUvAdjustGanz* inData) {
    CheckGeometry(inType, accepted);
    UvAdjustGanzSet set{};
    if (inData != nullptr) std::memcpy(&set, inData, sizeof set);
    // The manager gets the address of the local copy, or null when the caller gave null, so an
    // absent set is not mistaken for one of zeros.
    ThrowEngineCode(Manager(device).SetEachGanz(inType, inData == nullptr ? nullptr : &set));
}
void GetEachGanzForUvAdjust(VeltoDevice& device, AcceptedGeometries accepted, int inType,
                            VeltoUvAdjustGanz* outData) {
    CheckGeometry(inType, accepted);
    UvAdjustGanzSet set{};
    ThrowEngineCode(Manager(device).Impl().GetEachGanz(inType, outData == nullptr ? nullptr : &set));
    // Copied only after the code has been checked, so a refused read leaves the caller's record as
    // it was.
    std::memcpy(outData, &set, sizeof set);
}

// ------------------------------- every accepted geometry / the first one
void SetProfileForUvAdjust(VeltoDevice& device, AcceptedGeometries accepted, const double* inData) {
    // There is no rollback: if geometry 1 is refused after 0 was stored, 0 keeps the new profile.
    for (int type : accepted) device.SetEachProfileForUvAdjust(type, inData);
}
void GetProfileForUvAdjust(VeltoDevice& device, AcceptedGeometries accepted, double* outData) {
    // Needs a non-empty list. If the geometries were set separately, only the first one's profile
    // is seen here.
    device.GetEachProfileForUvAdjust(accepted.front(), outData);
}
void SetWiForUvAdjust(VeltoDevice& device, AcceptedGeometries accepted, const VeltoUvAdjustIndex* inData) {
    for (int type : accepted) device.SetEachWiForUvAdjust(type, inData);
}
void GetWiForUvAdjust(VeltoDevice& device, AcceptedGeometries accepted, VeltoUvAdjustIndex* outData) {
    device.GetEachWiForUvAdjust(accepted.front(), outData);
}
void SetTintForUvAdjust(VeltoDevice& device, AcceptedGeometries accepted, const VeltoUvAdjustIndex* inData) {
    for (int type : accepted) device.SetEachTintForUvAdjust(type, inData);
}
void GetTintForUvAdjust(VeltoDevice& device, AcceptedGeometries accepted, VeltoUvAdjustIndex* outData) {
    device.GetEachTintForUvAdjust(accepted.front(), outData);
}
void SetIsoBrightnessForUvAdjust(VeltoDevice& device, AcceptedGeometries accepted, const VeltoUvAdjustIndex* inData) {
    for (int type : accepted) device.SetEachIsoBrightnessForUvAdjust(type, inData);
}
void GetIsoBrightnessForUvAdjust(VeltoDevice& device, AcceptedGeometries accepted, VeltoUvAdjustIndex* outData) {
    device.GetEachIsoBrightnessForUvAdjust(accepted.front(), outData);
}
void SetGanzForUvAdjust(VeltoDevice& device, AcceptedGeometries accepted, const VeltoUvAdjustGanz* inData) {
    for (int type : accepted) device.SetEachGanzForUvAdjust(type, inData);
}
void GetGanzForUvAdjust(VeltoDevice& device, AcceptedGeometries accepted, VeltoUvAdjustGanz* outData) {
    device.GetEachGanzForUvAdjust(accepted.front(), outData);
}

// ------------------------------------------------------ measured spectra
// The spectra belong to the current measuring area.
void SetDataForUvAdjust(VeltoDevice& device, AcceptedGeometries accepted, int inType, int inNum,
                        const double* inFull, const double* inCut) {
    // The last argument is true because the spectra are input here, so their values are checked
    // along with the pointers.
    CheckDataArguments(device, accepted, inType, inNum, inFull, inCut, true);
    const std::int32_t area = CurrentArea(device);
    ThrowEngineCode(Manager(device).SetData(inType, area, inNum, inFull, inCut));
}
void GetDataForUvAdjust(VeltoDevice& device, AcceptedGeometries accepted, int inType, int inNum, double* inFull,
                        double* inCut) {
    // The buffers are still to be filled, so their present contents must not be checked, hence
    // false.
    CheckDataArguments(device, accepted, inType, inNum, inFull, inCut, false);
    const std::int32_t area = CurrentArea(device);
    // The sample number comes last here, but before the spectra in SetData.
    ThrowEngineCode(Manager(device).Impl().GetData(inType, area, inFull, inCut, inNum));
}

}  // namespace uv_adjust
