// UV-adjustment manager: one per device.  Keeps the references of a UV
// adjustment (profile, whiteness / tint / ISO-brightness targets, Ganz set)
// and the measured UV-included ("full") and UV-cut spectra, all per geometry
// type, and runs the solver on them.  It talks to no instrument and stores no
// fitted coefficients (the instrument does).
//
// Every operation reports with the exported functions' return codes and
// throws nothing; a refused call leaves the stores and the caller's output
// unchanged.  No lock: the manager is used by its own device's operations
// on the caller's thread.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "Engines/UvAdjust/UvAdjustSolver.h"

// Return codes (those of the exported functions).
enum UvAdjustReturn : int {
    kUvReturnOk = 0,
    kUvReturnBadArgument = 25,
    kUvReturnMissingData = 45,
    kUvReturnNoAdjustment = 171,  // the UV setting allows no adjustment
    kUvReturnTooWeak = 172,       // fluorescence too weak
    kUvReturnNoSolution = 196,
    kUvReturnSolverFailure = 200,
};

// Geometry types: the key of every store.
enum UvGeometryType : int {
    kUvGeometrySingle = -1,
    kUvGeometrySci = 0,
    kUvGeometrySce = 1,
};

// Slots of the index-value store.
enum UvIndexSlot : std::int16_t {
    kUvIndexWi = 0,
    kUvIndexTint = 1,
    kUvIndexIsoBrightness = 2,
};

// Adjustment conditions (VeltoUvAdjustCondition).
enum UvAdjustCondition : int {
    kUvCondProfile = 0,
    kUvCondWi = 1,
    kUvCondTint = 2,
    kUvCondWiTint = 3,
    kUvCondIsoBrightness = 4,
    kUvCondGanz = 5,
};

inline constexpr int kUvMeasuredSamples = 5;

// Maps a solver result to a return code.
int UvAdjustReturnCode(int solverResult);

// The solver window of a UV setting (the 420-nm window for the settings that
// start the adjustment there, the 400-nm window for every other).
int UvWindowForSetting(int uvSetting);

class UvAdjustManagerImpl {
public:
    struct Range {
        double min;
        double max;
        bool Contains(double v) const { return v >= min && v <= max; }  // false for NaN
    };
    // Limits, inclusive, fixed at construction.
    struct Limits {
        Range profile{0.01, 200.0};
        Range wiTolerance{0.2, 3.0};
        Range wi{40.0, 250.0};
        Range tintTolerance{0.05, 0.3};
        Range tint{-6.0, 6.0};
        Range isoTolerance{0.5, 3.0};
        Range iso{40.0, 250.0};
        Range ganzWhiteness{40.0, 250.0};
        Range ganzTint{-6.0, 6.0};
        Range data{0.0, 300.0};
    };

    int SetEachProfile(int type, const double* profile);
    int GetEachProfile(int type, double* out) const;
    int SetEachIndexValue(int type, std::int16_t slot, const double* value);
    int GetEachIndexValue(int type, std::int16_t slot, double* out) const;
    int SetEachGanz(int type, const UvAdjustGanzSet* set);
    int GetEachGanz(int type, UvAdjustGanzSet* out) const;
    int SetData(int type, int area, int number, const double* full, const double* cut);
    int GetData(int type, int area, double* full, double* cut, int number) const;
    // The checks of SetData (withValues) and GetData that need no area:
    // both spectra given, the geometry, the sample number 0 to 4, and for
    // SetData every value within the data limits.
    bool AcceptsData(int type, int number, const double* full, const double* cut, bool withValues) const;
    bool HasReference(int type, int condition) const;
    bool HasIndexValue(int type, int condition) const;
    int PerformUvAdjust(int type, int area, int condition, int uvSetting, double ceiling, double* result) const;
    void Clear();

    const Limits& GetLimits() const { return limits_; }

private:
    struct ProfileEntry {
        double profile[kUvSpectrumSize] = {};
        bool present = false;
    };
    struct IndexEntry {
        struct Slot {
            double value = 0.0;
            double tolerance = 0.0;
            bool present = false;
        } slots[3];
    };
    struct GanzEntry {
        int count = 0;
        double whiteness[kUvGanzMaxSamples] = {};
        double tint[kUvGanzMaxSamples] = {};
        bool present = false;
    };
    struct MeasuredSample {
        double full[kUvSpectrumSize] = {};
        double cut[kUvSpectrumSize] = {};
        bool present = false;
    };
    struct MeasuredArea {
        MeasuredSample samples[kUvMeasuredSamples];
    };

    int PerformUvAdjustForIndex(int type, int area, int condition, const UvAdjustSolveRequest& base,
                                double* result) const;
    int PerformGanz(int type, int area, const UvAdjustGanzRequest& base, double* result) const;
    const Range* IndexRange(std::int16_t slot, bool tolerance) const;

    const Limits limits_{};
    std::map<int, ProfileEntry> profiles_;
    std::map<int, IndexEntry> indexValues_;
    std::map<int, GanzEntry> ganzSets_;
    std::map<int, std::map<int, MeasuredArea>> measured_;
};

class UvAdjustManager {
public:
    UvAdjustManager() : impl_(std::make_unique<UvAdjustManagerImpl>()) {}

    int SetEachProfile(int type, const double* profile) { return impl_->SetEachProfile(type, profile); }
    int GetEachProfile(int type, double* out) const { return impl_->GetEachProfile(type, out); }
    int SetEachIndexValue(int type, std::int16_t slot, const double* value)
    {
        return impl_->SetEachIndexValue(type, slot, value);
    }
    int GetEachIndexValue(int type, std::int16_t slot, double* out) const
    {
        return impl_->GetEachIndexValue(type, slot, out);
    }
    int SetEachGanz(int type, const UvAdjustGanzSet* set) { return impl_->SetEachGanz(type, set); }
    int GetEachGanz(int type, UvAdjustGanzSet* out) const { return impl_->GetEachGanz(type, out); }
    int SetData(int type, int area, int number, const double* full, const double* cut)
    {
        return impl_->SetData(type, area, number, full, cut);
    }
    int GetData(int type, int area, double* full, double* cut, int number) const
    {
        return impl_->GetData(type, area, full, cut, number);
    }
    bool HasReference(int type, int condition) const { return impl_->HasReference(type, condition); }
    // Runs an adjustment; result (kUvGanzOutputSize doubles) is written only on 0.
    int PerformUvAdjust(int type, int area, int condition, int uvSetting, double ceiling, double* result) const
    {
        return impl_->PerformUvAdjust(type, area, condition, uvSetting, ceiling, result);
    }
    int PerformUvAdjust(int type, int area, int condition, int uvSetting, double* result) const
    {
        return impl_->PerformUvAdjust(type, area, condition, uvSetting, kUvDefaultCoefficientCeiling, result);
    }
    void Clear() { impl_->Clear(); }

    UvAdjustManagerImpl& Impl() { return *impl_; }
    const UvAdjustManagerImpl& Impl() const { return *impl_; }

private:
    std::unique_ptr<UvAdjustManagerImpl> impl_;
};
