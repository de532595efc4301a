/*
 * Holds the references a UV adjustment can aim at (profile, index values with tolerances, Ganz
 * sets) and the measured spectra, keyed by geometry type, and runs the solver on them. Setters
 * check their input against limits_ before storing anything, and getters report
 * kUvReturnMissingData for what has not been set. PerformUvAdjust is the way into a calculation:
 * it turns the setting into a window, picks the single-sample or the Ganz path by condition, and
 * that path fetches its inputs through the same getters. The spectra and the reference for a type
 * must therefore be stored before it is called. Solver results are translated to the interface's
 * return codes on the way out.
 */
#include "Engines/UvAdjust/UvAdjustManager.h"

#include <cstring>

namespace {

constexpr int N = kUvSpectrumSize;

bool ValidType(int type) { return type == kUvGeometrySci || type == kUvGeometrySce || type == kUvGeometrySingle; }

bool ValidSlot(std::int16_t slot) { return slot >= kUvIndexWi && slot <= kUvIndexIsoBrightness; }

// Stops at the first value outside the range. With a count of 0 it returns true.
bool AllIn(const UvAdjustManagerImpl::Range& range, const double* values, int count)
{
    for (int i = 0; i < count; ++i)
        if (!range.Contains(values[i])) return false;
    return true;
}

// Looks up without inserting, which operator[] would do, so the const getters can use it and a
// query leaves no empty entry behind. The pointer refers into the map and holds only until that
// entry is erased.
template <class Map>
const typename Map::mapped_type* Find(const Map& map, int key)
{
    const auto it = map.find(key);
    return it == map.end() ? nullptr : &it->second;
}

// The entry of a store that has been set (an entry is created on first use
// and marked present only by a successful set).
template <class Map>
const typename Map::mapped_type* FindPresent(const Map& map, int key)
{
    const auto* e = Find(map, key);
    return e != nullptr && e->present ? e : nullptr;
}

}  // namespace

// Solver codes without a case here, including ones added later, come out as
// kUvReturnSolverFailure.
int UvAdjustReturnCode(int solverResult)
{
    switch (solverResult) {
    case kUvSolveOk: return kUvReturnOk;
    case kUvSolveTooWeak: return kUvReturnTooWeak;
    case kUvSolveFailed: return kUvReturnNoSolution;
    case kUvSolveBadRequest: return kUvReturnBadArgument;
    case 26: return kUvReturnMissingData;
    default: return kUvReturnSolverFailure;
    }
}

// Settings not listed get the 400 window: 5 gives kUvWindow420, 7 gives kUvWindow400. That would
// also hold for -1 and 0, but PerformUvAdjust returns before asking for those.
int UvWindowForSetting(int uvSetting)
{
    switch (uvSetting) {
    case 2: case 5: case 6: case 8: case 11: case 12: case 14: case 16:
        return kUvWindow420;
    default:
        return kUvWindow400;
    }
}

// The profile must hold N values. All of them are checked before profiles_[type] can create an
// entry, so a refused call keeps the earlier profile.
int UvAdjustManagerImpl::SetEachProfile(int type, const double* profile)
{
    if (profile == nullptr || !ValidType(type) || !AllIn(limits_.profile, profile, N)) return kUvReturnBadArgument;
    ProfileEntry& e = profiles_[type];
    std::memcpy(e.profile, profile, sizeof e.profile);
    e.present = true;
    return kUvReturnOk;
}

int UvAdjustManagerImpl::GetEachProfile(int type, double* out) const
{
    if (out == nullptr || !ValidType(type)) return kUvReturnBadArgument;
    const ProfileEntry* e = FindPresent(profiles_, type);
    if (e == nullptr) return kUvReturnMissingData;
    std::memcpy(out, e->profile, sizeof e->profile);
    return kUvReturnOk;
}

// Gives the limits for a slot's value or, with tolerance set, for its tolerance. The pointer is
// into limits_, and is null for a slot without a case.
const UvAdjustManagerImpl::Range* UvAdjustManagerImpl::IndexRange(std::int16_t slot, bool tolerance) const
{
    switch (slot) {
    case kUvIndexWi: return tolerance ? &limits_.wiTolerance : &limits_.wi;
    case kUvIndexTint: return tolerance ? &limits_.tintTolerance : &limits_.tint;
    case kUvIndexIsoBrightness: return tolerance ? &limits_.isoTolerance : &limits_.iso;
    default: return nullptr;
    }
}

int UvAdjustManagerImpl::SetEachIndexValue(int type, std::int16_t slot, const double* value)
{
    if (!ValidSlot(slot) || value == nullptr || !ValidType(type)) return kUvReturnBadArgument;
    // IndexRange is dereferenced unchecked, which relies on ValidSlot admitting only slots that
    // have a case there. A slot added to one must be added to the other. value[0] is the index
    // value and value[1] its tolerance; both must pass before either is stored.
    if (!IndexRange(slot, true)->Contains(value[1]) || !IndexRange(slot, false)->Contains(value[0]))
        return kUvReturnBadArgument;
    IndexEntry::Slot& s = indexValues_[type].slots[slot];
    s.value = value[0];
    s.tolerance = value[1];
    s.present = true;
    return kUvReturnOk;
}

int UvAdjustManagerImpl::GetEachIndexValue(int type, std::int16_t slot, double* out) const
{
    if (out == nullptr || !ValidType(type) || !ValidSlot(slot)) return kUvReturnBadArgument;
    // Presence is kept per slot, not per entry: setting only the tint creates the type's entry
    // while its other slots stay unset. Hence the plain Find followed by a test of the slot
    // itself.
    const IndexEntry* e = Find(indexValues_, type);
    if (e == nullptr || !e->slots[slot].present) return kUvReturnMissingData;
    out[0] = e->slots[slot].value;
    out[1] = e->slots[slot].tolerance;
    return kUvReturnOk;
}

int UvAdjustManagerImpl::SetEachGanz(int type, const UvAdjustGanzSet* set)
{
    if (set == nullptr || !ValidType(type)) return kUvReturnBadArgument;
    const int count = set->count;
    if (count != 4 && count != 5) return kUvReturnBadArgument;
    // The values are copied first, and the copies are what is checked and stored. If the fourth
    // sample is out of range, the function returns with the previous set still whole.
    double whiteness[kUvGanzMaxSamples], tint[kUvGanzMaxSamples];
    for (int i = 0; i < count; ++i) {
        whiteness[i] = set->whiteness[i];
        tint[i] = set->tint[i];
        if (!limits_.ganzWhiteness.Contains(whiteness[i]) || !limits_.ganzTint.Contains(tint[i]))
            return kUvReturnBadArgument;
    }
    GanzEntry& e = ganzSets_[type];
    e.count = count;
    // Only count values are written. When a set of 4 replaces a set of 5, the fifth stored pair
    // keeps its old numbers, so readers must go by count.
    std::memcpy(e.whiteness, whiteness, sizeof(double) * count);
    std::memcpy(e.tint, tint, sizeof(double) * count);
    e.present = true;
    return kUvReturnOk;
}

int UvAdjustManagerImpl::GetEachGanz(int type, UvAdjustGanzSet* out) const
{
    if (out == nullptr || !ValidType(type)) return kUvReturnBadArgument;
    const GanzEntry* e = FindPresent(ganzSets_, type);
    if (e == nullptr) return kUvReturnMissingData;
    UvAdjustGanzSet set;
    set.count = e->count;
    // Copies the full arrays whatever the count; elements from count onwards are not part of the
    // set.
    for (int i = 0; i < kUvGanzMaxSamples; ++i) {
        set.whiteness[i] = e->whiteness[i];
        set.tint[i] = e->tint[i];
    }
    std::memcpy(out, &set, sizeof set);
    return kUvReturnOk;
}

// Shared by SetData and GetData. GetData passes withValues = false because its buffers are outputs
// whose contents mean nothing yet; only the pointers, type and sample number are checked then.
bool UvAdjustManagerImpl::AcceptsData(int type, int number, const double* full, const double* cut,
                                      bool withValues) const
{
    if (full == nullptr || cut == nullptr || !ValidType(type) || number < 0 || number >= kUvMeasuredSamples)
        return false;
    return !withValues || (AllIn(limits_.data, full, N) && AllIn(limits_.data, cut, N));
}

int UvAdjustManagerImpl::SetData(int type, int area, int number, const double* full, const double* cut)
{
    if (!AcceptsData(type, number, full, cut, true)) return kUvReturnBadArgument;
    // The area is a plain key without a range check; a new type or area gets its entry here.
    // Setting the same sample again overwrites it.
    MeasuredSample& s = measured_[type][area].samples[number];
    std::memcpy(s.full, full, sizeof s.full);
    std::memcpy(s.cut, cut, sizeof s.cut);
    s.present = true;
    return kUvReturnOk;
}

int UvAdjustManagerImpl::GetData(int type, int area, double* full, double* cut, int number) const
{
    if (!AcceptsData(type, number, full, cut, false)) return kUvReturnBadArgument;
    // Two lookups, type and then area, each of which may find nothing. Both outputs are written
    // only once the sample is known to be present, so a failure leaves them unchanged.
    const auto* areas = Find(measured_, type);
    const MeasuredArea* a = areas ? Find(*areas, area) : nullptr;
    if (a == nullptr || !a->samples[number].present) return kUvReturnMissingData;
    std::memcpy(full, a->samples[number].full, sizeof a->samples[number].full);
    std::memcpy(cut, a->samples[number].cut, sizeof a->samples[number].cut);
    return kUvReturnOk;
}

bool UvAdjustManagerImpl::HasIndexValue(int type, int condition) const
{
    // An invalid type is treated like one with nothing stored.
    const IndexEntry* e = ValidType(type) ? Find(indexValues_, type) : nullptr;
    if (e == nullptr) return false;
    const auto present = [e](int slot) { return e->slots[slot].present; };
    switch (condition) {
    case kUvCondWi: return present(kUvIndexWi);
    case kUvCondTint: return present(kUvIndexTint);
    // The combined condition needs both slots; with only the whiteness set it is false.
    case kUvCondWiTint: return present(kUvIndexWi) && present(kUvIndexTint);
    case kUvCondIsoBrightness: return present(kUvIndexIsoBrightness);
    default: return false;
    }
}

// Tells whether the reference for a condition is stored. It does not look at the measured spectra,
// so PerformUvAdjust can still return kUvReturnMissingData after a true here.
bool UvAdjustManagerImpl::HasReference(int type, int condition) const
{
    if (!ValidType(type)) return false;
    switch (condition) {
    case kUvCondProfile:
        return FindPresent(profiles_, type) != nullptr;
    case kUvCondWi:
    case kUvCondTint:
    case kUvCondWiTint:
    case kUvCondIsoBrightness:
        return HasIndexValue(type, condition);
    case kUvCondGanz:
        return FindPresent(ganzSets_, type) != nullptr;
    default:
        return false;
    }
}

int UvAdjustManagerImpl::PerformUvAdjustForIndex(int type, int area, int condition,
                                                 const UvAdjustSolveRequest& base, double* result) const
{
    // The request passed to the solver points into these arrays, so they have to live until
    // UvAdjustSolve returns.
    double full[N], cut[N], profile[N], wi[2], tint[2], iso[2];
    // These conditions use sample 0 alone; the further samples serve the Ganz path.
    int rc = GetData(type, area, full, cut, 0);
    if (rc != kUvReturnOk) return rc;

    UvAdjustSolveRequest rq = base;
    rq.full = full;
    rq.cut = cut;
    // Each reference is read only after the ones before it were found.
    const auto need = [&](std::int16_t slot, double* pair) { return GetEachIndexValue(type, slot, pair); };
    switch (condition) {
    case kUvCondProfile:
        rc = GetEachProfile(type, profile);
        rq.mode = kUvModeProfile;
        rq.profile = profile;
        break;
    case kUvCondWi:
        rc = need(kUvIndexWi, wi);
        rq.mode = kUvModeWi;
        rq.wi = wi;
        break;
    case kUvCondTint:
        rc = need(kUvIndexTint, tint);
        rq.mode = kUvModeTint;
        rq.tint = tint;
        break;
    case kUvCondWiTint:
        rc = need(kUvIndexWi, wi);
        if (rc == kUvReturnOk) rc = need(kUvIndexTint, tint);
        rq.mode = kUvModeWiTint;
        rq.wi = wi;
        rq.tint = tint;
        break;
    // Safe as a catch-all only because PerformUvAdjust lets no other condition through; a new
    // condition within its range needs its own case here.
    default:  // kUvCondIsoBrightness
        rc = need(kUvIndexIsoBrightness, iso);
        rq.mode = kUvModeIsoBrightness;
        rq.iso = iso;
        break;
    }
    // A missing reference ends here, before the solver could read an array that was never filled.
    if (rc != kUvReturnOk) return rc;
    rq.out = result;
    return UvAdjustReturnCode(UvAdjustSolve(rq));
}

int UvAdjustManagerImpl::PerformGanz(int type, int area, const UvAdjustGanzRequest& base, double* result) const
{
    UvAdjustGanzSet set;
    int rc = GetEachGanz(type, &set);
    if (rc != kUvReturnOk) return rc;
    // Samples lie one after another, N values each, so sample 2 starts at index 2 * N in both
    // arrays.
    double full[kUvGanzMaxSamples * N], cut[kUvGanzMaxSamples * N];
    // Samples 0 to count - 1 must all be stored for this type and area; the first one missing ends
    // the calculation with its return code.
    for (int i = 0; i < set.count; ++i) {
        rc = GetData(type, area, full + i * N, cut + i * N, i);
        if (rc != kUvReturnOk) return rc;
    }
    UvAdjustGanzRequest rq = base;
    rq.ganz = &set;
    rq.full = full;
    rq.cut = cut;
    rq.out = result;
    return UvAdjustReturnCode(UvAdjustSolveGanz(rq));
}

int UvAdjustManagerImpl::PerformUvAdjust(int type, int area, int condition, int uvSetting, double ceiling,
                                         double* result) const
{
    // Tested before anything else, so with these settings even a null result or an unknown
    // condition gives kUvReturnNoAdjustment, and result is not written.
    if (uvSetting == -1 || uvSetting == 0) return kUvReturnNoAdjustment;
    if (result == nullptr) return kUvReturnBadArgument;
    const int window = UvWindowForSetting(uvSetting);

    // The solver writes into a local result, so that a failure leaves the
    // caller's untouched and the Ganz parameters stay zero for the others.
    double local[kUvGanzOutputSize] = {};
    int rc;
    // The range test relies on the single-sample conditions having consecutive values from
    // kUvCondProfile to kUvCondIsoBrightness, with kUvCondGanz outside them.
    if (condition >= kUvCondProfile && condition <= kUvCondIsoBrightness) {
        UvAdjustSolveRequest rq;
        rq.window = window;
        rq.ceiling = ceiling;
        rc = PerformUvAdjustForIndex(type, area, condition, rq, local);
    } else if (condition == kUvCondGanz) {
        UvAdjustGanzRequest rq;
        rq.window = window;
        rq.ceiling = ceiling;
        rc = PerformGanz(type, area, rq, local);
    } else {
        return kUvReturnBadArgument;
    }
    // The whole array is copied for every condition, so the caller's buffer needs room for
    // kUvGanzOutputSize values even when no Ganz parameters are wanted.
    if (rc == kUvReturnOk) std::memcpy(result, local, sizeof local);
    return rc;
}

// Drops references and measurements for all types; limits_ stays as it is.
void UvAdjustManagerImpl::Clear()
{
    profiles_.clear();
    indexValues_.clear();
    ganzSets_.clear();
    measured_.clear();
}
