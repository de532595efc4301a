// The latest data of the device classes whose instrument keeps the spectra
// per UV condition, as one table of data-type rows and one set of bodies.
// A device class gives its rows and UV-setting table (LatestDataLayout),
// the request of one UV condition's data, and the names its DEBUG lines
// carry (LatestDataAccess); the Read, Load and Get bodies below are shared
// by every such class (NerroDevice2 and its descendants, LodrixDevice3 and
// its descendants).
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <vector>

#include "Instrument/Halvo/HalvoDevice.h"
#include "Instrument/UvAdjust/UvCodeTables.h"

// Which reply field a data type of the latest data is taken from.
enum class LatestSource : std::uint8_t { Gloss, Ref1, Ref2 };
// A data type the current UV setting does not provide: -9991 before the
// data request, or after the request made with the current UV code.
inline constexpr std::int8_t kLatestRefusedBefore = -1;
inline constexpr std::int8_t kLatestRefusedAfter = -2;

// Any specular component (a row taken under the paired code whatever it is).
inline constexpr std::int8_t kLatestAnySpecular = -1;

// One data type: its reply field, its title in the DEBUG data lines, and,
// by the current UV code, the MeasCondUV to request it with or a refusal.
// Under the layout's paired code (one request returns the spectrum with the
// full UV component in Ref1 and the one with UV cut in Ref2) the row is
// taken from pairedSource, and only under the specular component
// pairedSpecular.  A row with cachedFrom set has no record of its own: its
// data are the record of cachedFrom plus the specular component.  The
// spectrum read logs its data under specTitle (under the paired code
// pairedSpecTitle) where the row gives one, else under title.
struct LatestDataRow {
    std::int32_t dataType;
    LatestSource source;
    const char* title;
    std::array<std::int8_t, 4> uvFor;
    LatestSource pairedSource = LatestSource::Gloss;
    std::int8_t pairedSpecular = kLatestAnySpecular;
    std::int8_t cachedFrom = -1;
    const char* specTitle = nullptr;
    const char* pairedSpecTitle = nullptr;
};

// The rows of a device class and its UV-setting table (interface UV value
// <-> the UV code the rows are indexed with), and the paired UV code (-1:
// none).  A layout with a paired code reads the specular component with
// every latest-data read.
struct LatestDataLayout {
    const UvCodeMap* uvSettings;
    std::span<const LatestDataRow> rows;
    std::int8_t pairedCode = -1;
};

// The latest-data request of one UV condition in the MSCG_100 class of any
// family, and its reply as a LatestReply.
template <class Command>
Command LatestRequest(std::uint16_t uv, std::uint16_t trigger) {
    Command latest;
    latest.MeasCondUV->value = uv;
    latest.IsTrigger->value = trigger;
    return latest;
}

// One UV condition's latest data, whatever command class carried it.
struct LatestReply {
    float gloss = 0.0f;
    std::vector<float> ref1;
    std::vector<float> ref2;
};
template <class Command>
LatestReply LatestReplyOf(const Command& latest) {
    if constexpr (requires { latest.Gloss; })
        return {latest.Gloss->value, latest.Ref1->values, latest.Ref2->values};
    else
        return {0.0f, latest.Ref1->values, latest.Ref2->values};
}

// What the shared bodies need of a device class: the device (trigger
// state, UV setting, specular component, colour computation, host copy),
// its layout, the request of one UV condition, the check a gloss row runs
// before its request (empty: none), and the source unit and function names
// of its DEBUG lines.
struct LatestDataAccess {
    HalvoDevice& device;
    LatestDataLayout layout;
    std::function<LatestReply(std::uint16_t uv, std::uint16_t trigger)> request;
    std::function<void()> beforeGloss;
    const char* unit;
    const char* readSpecFunction;
    const char* readColorFunction;
};

namespace latest_data {
void ReadSpec(const LatestDataAccess& access, std::int32_t dataType, double* outData);
void ReadColor(const LatestDataAccess& access, std::int32_t dataType, const VeltoColorCond* condition,
               double* outData);
void Load(const LatestDataAccess& access);
void GetSpec(const LatestDataAccess& access, std::int32_t dataType, double* outData);
void GetColor(const LatestDataAccess& access, std::int32_t dataType, const VeltoColorCond* condition,
              double* outData);
}  // namespace latest_data
