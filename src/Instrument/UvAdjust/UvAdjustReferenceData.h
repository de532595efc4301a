// The reference data of a UV adjustment, kept by the device's own
// UvAdjustManager: a profile, a whiteness, tint or ISO-brightness pair and
// a Ganz set per geometry (0 SCI, 1 SCE), and the measured UV-included /
// UV-cut spectra per geometry, measuring area and sample number.  One body
// of each operation for every device class that offers the UV adjustment;
// a class binds them all with one line in its class body and two in its
// source file (Instrument/UvAdjust/UvAdjustOperationList.h):
//
//   VELTO_UV_ADJUST_REFERENCE_OPERATIONS(VELTO_UV_ADJUST_DECLARE_REFERENCE)
//
//   #define NERRO2_UV_REFERENCE(...) VELTO_UV_ADJUST_DEFINE_REFERENCE(NerroDevice2, __VA_ARGS__)
//   VELTO_UV_ADJUST_REFERENCE_OPERATIONS(NERRO2_UV_REFERENCE)
//
// A class with one geometry binds them over uv_adjust::kOneGeometry:
//
//   #define PAVOR_UV_REFERENCE(...) VELTO_UV_ADJUST_DEFINE_REFERENCE_OVER(PavorDevice, uv_adjust::kOneGeometry, __VA_ARGS__)
//
// Refusals: a geometry the class does not accept (other than 0 or 1, or
// other than -1) is -9953 before anything else, and the measured-spectra
// operations refuse every argument before they read the measuring area
// (CheckDataArguments); a non-zero code of the
// manager becomes the exception of that return code (25 -9992, 45 -9991,
// ...).  The Set forms without a geometry store the value for each accepted
// geometry in order (0 and then 1) through the device's own per-geometry
// operation (the first refusal ends the call), the Get forms read the
// first (geometry 0).
#pragma once

#include <span>

#include "Engines/UvAdjust/UvAdjustManager.h"
#include "Instrument/UvAdjust/UvAdjustOperationList.h"
#include "Instrument/VeltoDevice.h"

namespace uv_adjust {

// The engine geometries a class's reference operations accept, in the
// order the Set forms without a geometry store them.
using AcceptedGeometries = std::span<const int>;
inline constexpr int kTwoGeometries[] = {kUvGeometrySci, kUvGeometrySce};
inline constexpr int kOneGeometry[] = {kUvGeometrySingle};

// A non-zero return code of the adjustment manager as its exception.
void ThrowEngineCode(int returnCode);
// -9953 unless the geometry is one of accepted (by default 0, SCI, or 1, SCE).
void CheckGeometry(int type, AcceptedGeometries accepted = kTwoGeometries);
// The arguments of the measured-spectra operations (Set/GetDataForUvAdjust)
// that need nothing of the instrument, checked before its measuring area is
// read: the geometry (CheckGeometry), then what the device's manager would
// refuse (-9992): a sample number outside 0 to 4, a null spectrum and, with
// withValues (the Set form), a value outside the data limits.
void CheckDataArguments(const VeltoDevice& device, AcceptedGeometries accepted, int type, int number,
                        const double* full, const double* cut, bool withValues);

// The shared bodies: the accepted geometries and the operation's
// parameters after the device.
#define VELTO_UV_ADJUST_DECLARE_SHARED_(Name, Params, Args) \
    void Name(VeltoDevice& device, AcceptedGeometries accepted VELTO_UV_ADJUST_AFTER_DEVICE_ Params);
VELTO_UV_ADJUST_REFERENCE_OPERATIONS(VELTO_UV_ADJUST_DECLARE_SHARED_)
#undef VELTO_UV_ADJUST_DECLARE_SHARED_

}  // namespace uv_adjust
