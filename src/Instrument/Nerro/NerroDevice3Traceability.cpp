// NerroDevice3: the traceability tables of the white, gloss and user
// calibrations and of the UV adjustment (one row each over the shared
// operations of Instrument/TraceabilityOperations.h), the UV adjustment's
// properties with its condition and Ganz coefficients, the traceability of
// the latest measurement and the job file ids, all through the untraced
// send path.
#include <algorithm>
#include <array>
#include <iterator>

#include "Instrument/DeviceDate.h"
#include "Instrument/Halvo/HalvoJobSupport.h"
#include "Instrument/Nerro/NerroDevice3.h"
#include "Instrument/TraceabilityOperations.h"
#include "Instrument/UvAdjustCoefficients.h"
#include "Instrument/UvCodeTables.h"

namespace {

// clang-format off
// One row per kind: table read / write, property read / write, check type 0 / 1.
VELTO_TRACEABILITY_KIND(NerroDevice3, WhiteCal, Nerro_3_CDTG_10, Nerro_3_CDTS_10, Nerro_3_CDTG_13, Nerro_3_CDTS_13, Nerro_3_CDTS_14, Nerro_3_CDTS_15)
VELTO_TRACEABILITY_KIND(NerroDevice3, GlossCal, Nerro_3_CDTG_20, Nerro_3_CDTS_20, Nerro_3_CDTG_23, Nerro_3_CDTS_23, Nerro_3_CDTS_24, Nerro_3_CDTS_25)
VELTO_TRACEABILITY_KIND(NerroDevice3, UserCal,  Nerro_3_UDTG_10, Nerro_3_UDTS_10, Nerro_3_UDTG_13, Nerro_3_UDTS_13, Nerro_3_UDTS_14, Nerro_3_UDTS_15)
VELTO_TRACEABILITY_KIND(NerroDevice3, UvAdjust, Nerro_3_FLOG_10, Nerro_3_FLOS_10, Nerro_3_FLOG_13, Nerro_3_FLOS_13, Nerro_3_FLOS_15, Nerro_3_FLOS_16)
// clang-format on

constexpr const char* kUnit = "Instrument/NerroDevice3";

// A field stored from the caller's whole value within its declared range.
void StoreDeclared(InstrumentCommand& c, std::size_t index, double value) {
    const SimRange& r = c.ParamAt(index).Range();
    c.SetCheckedScalar(index, value, r.min, r.max);
}

// The seven coefficients P .. DWS follow the table number, the specular
// component and D.
constexpr std::size_t kFirstCoefficient = 3;
constexpr std::size_t kCoefficients = 7;

}  // namespace

struct NerroDevice3::Traceability {
    using Device = NerroDevice3;
    static constexpr const char* kUnit = ::kUnit;
    static constexpr bool kUvAdjustTables = true;
    template <class Command>
    static void Send(NerroDevice3& device, Command& command) {
        device.PerformUntraced(command);
    }
};

using namespace traceability;

void NerroDevice3::GetTraceabilityForMeasurement(VeltoTraceability* outTraceability) {
    GetForMeasurement<Traceability, Nerro_3_MSCG_15>(*this, outTraceability);
}

// ------------------------------------------------------- white calibration
void NerroDevice3::SetTraceabilityForWhiteCal(int inNum) { SetTable<Traceability, WhiteCal>(*this, inNum); }
void NerroDevice3::GetTraceabilityForWhiteCal(int* outNum) { GetTable<Traceability, WhiteCal>(*this, outNum); }
void NerroDevice3::SetTraceabilityForWhiteCalProp(int inNum, const VeltoTraceabilityProp* inProp) {
    SetProp<Traceability, WhiteCal>(*this, inNum, inProp);
}
void NerroDevice3::GetTraceabilityForWhiteCalProp(int inNum, VeltoTraceabilityProp* outProp) {
    GetProp<Traceability, WhiteCal>(*this, inNum, outProp);
}
void NerroDevice3::CheckTraceabilityWhiteCal(int inType, int inNum) { Check<Traceability, WhiteCal>(*this, inType, inNum); }

// ------------------------------------------------------- gloss calibration
void NerroDevice3::SetTraceabilityForGlossCal(int inNum) { SetTable<Traceability, GlossCal>(*this, inNum); }
void NerroDevice3::GetTraceabilityForGlossCal(int* outNum) { GetTable<Traceability, GlossCal>(*this, outNum); }
void NerroDevice3::SetTraceabilityForGlossCalProp(int inNum, const VeltoTraceabilityProp* inProp) {
    SetProp<Traceability, GlossCal>(*this, inNum, inProp);
}
void NerroDevice3::GetTraceabilityForGlossCalProp(int inNum, VeltoTraceabilityProp* outProp) {
    GetProp<Traceability, GlossCal>(*this, inNum, outProp);
}
void NerroDevice3::CheckTraceabilityGlossCal(int inType, int inNum) { Check<Traceability, GlossCal>(*this, inType, inNum); }

// -------------------------------------------------------- user calibration
void NerroDevice3::SetTraceabilityForUserCal(int inNum) { SetTable<Traceability, UserCal>(*this, inNum); }
void NerroDevice3::GetTraceabilityForUserCal(int* outNum) { GetTable<Traceability, UserCal>(*this, outNum); }
void NerroDevice3::SetTraceabilityForUserCalProp(int inNum, const VeltoTraceabilityProp* inProp) {
    SetProp<Traceability, UserCal>(*this, inNum, inProp);
}
void NerroDevice3::GetTraceabilityForUserCalProp(int inNum, VeltoTraceabilityProp* outProp) {
    GetProp<Traceability, UserCal>(*this, inNum, outProp);
}
void NerroDevice3::CheckTraceabilityUserCal(int inType, int inNum) { Check<Traceability, UserCal>(*this, inType, inNum); }

// ------------------------------------------------------------ UV adjustment
// Tables 0..15.  The table reads and the property reads write no entry line.
void NerroDevice3::SetTraceabilityForUvAdjust(int inNum) { SetTable<Traceability, ::UvAdjust>(*this, inNum); }
void NerroDevice3::GetTraceabilityForUvAdjust(int* outNum) {
    ThrowInvalidArgumentIf(outNum == nullptr);
    Nerro_3_FLOG_10 command;
    PerformUntraced(command);
    *outNum = command.UvCalTable->value;
}
void NerroDevice3::CheckTraceabilityUvAdjust(int inType, int inNum) { Check<Traceability, ::UvAdjust>(*this, inType, inNum); }

// Every check before FLOS_13: the date, the table number and date fields,
// the area, the condition and, for the Ganz condition, the SCI and SCE
// coefficients (each within -99999999.9..99999999.9, D sent as 0).
void NerroDevice3::SetTraceabilityForUvAdjustProp(int inNum, const VeltoTraceabilityProp* inProp,
                                                  const VeltoUvAdjustTraceability* inUvAdjust) {
    ThrowInvalidArgumentIf(inProp == nullptr || inUvAdjust == nullptr);
    const char* function = "NerroDevice3::SetTraceabilityForUvAdjustProp";
    LogPrint("SDK", LOG_DEBUG, kUnit, __LINE__, function, "num=%d.", inNum);
    LogPrint("SDK", LOG_DEBUG, kUnit, __LINE__, function, "inProp=%p", static_cast<const void*>(inProp));
    LogPrint("SDK", LOG_DEBUG, kUnit, __LINE__, function, "inUvAdjust=%p", static_cast<const void*>(inUvAdjust));
    const std::int32_t* d = inProp->date;
    const VeltoDateTime date{d[0], d[1], d[2], d[3], d[4], d[5]};
    DateYearOffset(date.year);
    ThrowUnsupportedValueIf(!IsValidDate(&date));
    Nerro_3_FLOS_13 prop;
    StoreDeclared(prop, 0, inNum);
    StoreDate(prop, date, kUvAdjustPropDateField);
    prop.uuid->values = UCharArrayToVector16(inProp->uuid);
    StoreDeclared(prop, 1, inUvAdjust->area);
    prop.FluCoefMode->value = static_cast<std::uint8_t>(FluCoefModeTable().ToInstrument(inUvAdjust->uvcond));
    const bool ganz = inUvAdjust->uvcond == uv_adjust::kGanz;
    std::array<Nerro_3_FLOS_14, 2> coefficients;
    const double* values[2] = {inUvAdjust->sci, inUvAdjust->sce};
    for (std::size_t type = 0; ganz && type < 2; ++type) {
        Nerro_3_FLOS_14& c = coefficients[type];
        StoreDeclared(c, 0, inNum);
        c.DataType->value = static_cast<std::uint16_t>(type);
        for (std::size_t i = 0; i < kCoefficients; ++i) StoreDeclared(c, kFirstCoefficient + i, values[type][i]);
    }
    PerformUntraced(prop);
    if (!ganz) return;
    for (Nerro_3_FLOS_14& c : coefficients) PerformUntraced(c);
}

void NerroDevice3::GetTraceabilityForUvAdjustProp(int inNum, VeltoTraceabilityProp* outProp,
                                                  VeltoUvAdjustTraceability* outUvAdjust) {
    ThrowInvalidArgumentIf(outProp == nullptr || outUvAdjust == nullptr);
    Nerro_3_FLOG_13 prop;
    StoreDeclared(prop, 0, inNum);
    PerformUntraced(prop);
    bool stored = false;  // a table whose six date bytes are all zero holds nothing
    for (std::size_t i = 0; i < 6; ++i) stored = stored || ScalarFieldValue(prop.ParamAt(kUvAdjustPropDateField + i)) != 0;
    ThrowNoDataIf(!stored);
    VeltoDateTime date{};
    LoadDate(prop, &date, kUvAdjustPropDateField);
    const std::uint8_t area = prop.MeasCondArea->value;
    ThrowUnsupportedValueIf(area > 1);
    std::int32_t cond = 0;
    ThrowUnsupportedValueIf(!FluCoefModeTable().FindValue(prop.FluCoefMode->value, &cond));
    const std::int32_t values[] = {date.year, date.month, date.day, date.hour, date.minute, date.second};
    std::copy(std::begin(values), std::end(values), outProp->date);
    CopyBytes(prop.uuid->values, outProp->uuid, sizeof outProp->uuid);
    outUvAdjust->area = area;
    outUvAdjust->uvcond = cond;
    if (cond != uv_adjust::kGanz) return;
    double* out[2] = {outUvAdjust->sci, outUvAdjust->sce};
    for (std::uint16_t type = 0; type < 2; ++type) {
        Nerro_3_FLOG_14 c;
        StoreDeclared(c, 0, inNum);
        c.DataType->value = type;
        PerformUntraced(c);
        const double got[kCoefficients] = {c.P->value, c.Q->value, c.C->value, c.m->value,
                                           c.n->value, c.k->value, c.DWS->value};
        std::copy(std::begin(got), std::end(got), out[type]);
    }
}

// ------------------------------------------------------------------ job id
void NerroDevice3::SetJobId(int inJobNum, const unsigned char* inId) {
    job_support::CheckRecord(inId);
    Nerro_3_JOBS_9 command;
    job_support::SetJob(command, inJobNum);
    command.JobFileID->values = UCharArrayToVector16(inId);
    PerformUntraced(command);
}

void NerroDevice3::GetJobId(int inJobNum, unsigned char* outId) {
    job_support::CheckRecord(outId);
    Nerro_3_JOBG_9 command;
    job_support::SetJob(command, inJobNum);
    PerformUntraced(command);
    CopyBytes(command.JobFileID->values, outId, 16);
}
