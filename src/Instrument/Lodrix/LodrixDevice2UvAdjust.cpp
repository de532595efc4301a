// LodrixDevice2: the UV adjustment, the coefficient sets in the instrument
// (one per measuring area, dates given in local time and read back in UTC
// as the instrument keeps them) and the user illuminant's name.  The bodies
// are the shared ones over the Lodrix protocol-2 classes.
#include "Instrument/Lodrix/LodrixDevice2.h"
#include "Instrument/Records/UserIlluminantName.h"
#include "Instrument/UvAdjust/UvAdjustCoefficients.h"
#include "Instrument/UvAdjust/UvAdjustReferenceData.h"

namespace {
using Lodrix2UvAdjust = UvAdjustCommands<Lodrix_2_FLOG_0, Lodrix_2_FLOS_0, Lodrix_2_FLOG_1, Lodrix_2_FLOS_1,
                                         Lodrix_2_FLOG_2, Lodrix_2_FLOS_2, Lodrix_2_FLOS_3, Lodrix_2_FLOS_4,
                                         Lodrix_2_MSCG_100>;
}  // namespace

// The wrapper puts the class name in front of whatever arguments the operation list supplies,
// because the list macro expects a macro that knows its class already. The line below then expands
// to the definitions for LodrixDevice2.
#define LODRIX2_UV_REFERENCE(...) VELTO_UV_ADJUST_DEFINE_REFERENCE(LodrixDevice2, __VA_ARGS__)
VELTO_UV_ADJUST_REFERENCE_OPERATIONS(LODRIX2_UV_REFERENCE)

// The UV setting is not read before the measurement.
void LodrixDevice2::PerformUvAdjust(int inCond) {
    uv_adjust::PerformUvAdjust<Lodrix2UvAdjust>(*this, inCond, false);
}

void LodrixDevice2::PerformUvAdjustUsingData(int inCond) {
    // The command classes reach the shared body through the Lodrix2UvAdjust alias, and the device
    // itself through the reference, so a change of command class belongs in the alias.
    uv_adjust::PerformUvAdjustUsingData<Lodrix2UvAdjust>(*this, inCond);
}

void LodrixDevice2::ReadUvAdjustSpectra(double* outSciFull, double* outSciCut, double* outSceFull,
                                        double* outSceCut) {
    // All four outputs are plain double pointers, so the compiler would accept them in a wrong
    // order. The sequence is SCI full, SCI cut, SCE full, SCE cut.
    uv_adjust::MeasureForUvAdjust<Lodrix2UvAdjust>(*this, outSciFull, outSciCut, outSceFull, outSceCut);
}

void LodrixDevice2::WriteUvAdjustCoef(int cond, int area, int selector, const VeltoUvAdjustCoef& sci,
                                      const VeltoUvAdjustCoef& sce) {
    // The condition comes first and the area second here, while the Set and Get operations below
    // start with the area. Both are int, so a swap would compile unnoticed; the same holds for sci
    // and sce.
    uv_adjust::SaveUvAdjustCoef<Lodrix2UvAdjust>(*this, cond, area, selector, sci, sce);
}

void LodrixDevice2::ClearCoefForUvAdjust() { uv_adjust::ClearCoefForUvAdjust<Lodrix2UvAdjust>(*this); }

void LodrixDevice2::SetCoefForUvAdjust(int inArea, int inType, int inCond, const VeltoUvAdjustCoef* inCoef) {
    uv_adjust::SetCoefForUvAdjust<Lodrix2UvAdjust>(*this, inArea, inType, inCond, inCoef);
}

void LodrixDevice2::SetEachCoefForUvAdjust(int inArea, int inType, int inUv, int inCond,
                                           const VeltoUvAdjustCoef* inCoef) {
    // Compared with SetCoefForUvAdjust, the UV argument is added between type and condition, not
    // at the end.
    uv_adjust::SetEachCoefForUvAdjust<Lodrix2UvAdjust>(*this, inArea, inType, inUv, inCond, inCoef);
}

void LodrixDevice2::GetCoefForUvAdjust(int inArea, int inType, int* outCond, VeltoUvAdjustCoef* outCoef) {
    // Going through LoadUvAdjustCoef gives this getter the date handling defined there, with the
    // date left in UTC.
    LoadUvAdjustCoef(inArea, inType, outCond, outCoef);
}

void LodrixDevice2::GetEachCoefForUvAdjust(int inArea, int inType, int inUv, int* outCond,
                                           VeltoUvAdjustCoef* outCoef) {
    uv_adjust::GetEachCoefForUvAdjust(*this, inArea, inType, inUv, outCond, outCoef);
}

// The instrument's date stays UTC (ReadFloDate).
void LodrixDevice2::LoadUvAdjustCoef(int inArea, int inType, int* outCond, VeltoUvAdjustCoef* outCoef) {
    // The shared loader leaves the date to the function passed as its last argument. A header time
    // of 23:30 is returned as 23:30, whatever the time zone of the host.
    uv_adjust::LoadUvAdjustCoef<Lodrix2UvAdjust>(*this, inArea, inType, outCond, outCoef,
                                                 [](const Lodrix_2_FLOG_0& header) {
                                                     // The braces give the structure a defined starting
                                                     // value before ReadFloDate fills it through the
                                                     // pointer.
                                                     VeltoDateTime utc{};
                                                     ReadFloDate(header, &utc);
                                                     return utc;
                                                 });
}

// ------------------------------------------------------ user illuminant
void LodrixDevice2::SetUserIlluminant(const VeltoUserIlluminant* inIllData) {
    // The lambda names HalvoDevice explicitly, since a plain virtual call would come back to this
    // override. The name's sender is passed as a member pointer, which the shared body has to
    // combine with the device reference.
    user_illuminant_name::Set(
        *this, inIllData, [this](const VeltoUserIlluminant* d) { HalvoDevice::SetUserIlluminant(d); },
        &LodrixDevice2::Perform_OCNS_13);
}

void LodrixDevice2::GetUserIlluminant(VeltoUserIlluminant* outIllData) {
    // The command class is given as a template argument here, where Set receives a sender instead.
    // The base getter is again called by its qualified name to avoid re-entering this function.
    user_illuminant_name::Get<Lodrix_2_OCNG_13>(*this, outIllData,
                                                [this](VeltoUserIlluminant* d) { HalvoDevice::GetUserIlluminant(d); });
}

// ------------------------------------------------------------------ senders
LODRIX2_UV_ADJUST_SENDERS(LODRIX2_DEFINE_SENDER)
