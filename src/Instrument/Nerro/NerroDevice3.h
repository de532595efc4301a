// The Nerro device class of protocol version 3: NerroDevice2 with a fourth
// UV setting (7: one measurement gives the spectra with the full UV
// component and with UV cut), 1100 targets, the protocol-3 tolerance items,
// colour-difference equation 8, auto target, the traceability fields of
// stored records and a table of function numbers for its counters.  What it
// changes is data or one virtual each:
//   - capabilities and tolerance-item views: the constructor's rows and
//     tables (NerroDevice3.cpp), applied after NerroDevice2's;
//   - latest data: NerroDevice2's row mechanism with the fourth UV code and
//     the data types 5 and 6 (GetLatestDataLayout), over Nerro_3_MSCG_100;
//   - UV setting: its own code table over Nerro_3_MCNS_19 / MCNG_19.
// Senders: one line each in NERRO3_SENDERS over HalvoDevice::PerformUntraced,
// whose offline work is the HalvoOffline(context, Nerro_3_X&) overload of
// the protocol-3 work table (Offline/Nerro/Nerro3OfflineHandlers.h).
#pragma once

#include <cstdint>
#include <memory>

#include "Instrument/Nerro/NerroDevice2.h"
#include "Offline/Nerro/Nerro3OfflineHandlers.h"
#include "Sensor/Nerro/Nerro3Commands.h"

// Named senders, one line each: the command and its time-out (-1: the
// link's default).
#define NERRO3_SENDERS(X) \
    X(MCNG_19, -1)        \
    X(MCNS_19, -1)        \
    X(MSCG_100, -1)       \
    /* one line per sender, above this one */
#define NERRO3_DECLARE_SENDER(CODE, TIMEOUT) void Perform_##CODE(Nerro_3_##CODE& command);
#define NERRO3_DEFINE_SENDER(CODE, TIMEOUT) \
    void NerroDevice3::Perform_##CODE(Nerro_3_##CODE& command) { PerformUntraced(command, TIMEOUT); }

// The traceability converters of stored targets and samples: the shared
// two-value converters (Instrument/RecordConverters.h), one line each:
// X(record kind, field).
#define NERRO3_TRACEABILITY_CONVERTERS(X) \
    X(Sample, Attr)                       \
    X(Sample, Cal)                        \
    X(Target, Attr)                       \
    X(Target, Cal)

// A job step under UV setting 7 cannot measure SCI and SCE together
// (meas_scie 2): -9953.  Shared by the protocol-3 classes whose UV
// settings include 7.
void CheckFullAndCutJobStep(const VeltoJobStepOperation& step);

class NerroDevice3 : public NerroDevice2 {
public:
    NerroDevice3(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link);

    void SetUv(int32_t inUv) override;
    void GetUv(int32_t* outUv) override;
    void BuildOfflineMap() override;

    LatestDataLayout GetLatestDataLayout() const override;
    LatestReply RequestLatest(std::uint16_t uv, std::uint16_t trigger) override;

#define NERRO3_DECLARE_TRACEABILITY(KIND, FIELD)                                                                     \
    void Convert##KIND##Traceability##FIELD##ToSdk(std::int32_t code, Velto##KIND##PropertyAll* record) override; \
    void Convert##KIND##Traceability##FIELD##ToInstrument(const Velto##KIND##PropertyAll* record,                 \
                                                          std::int32_t* code) override;
    NERRO3_TRACEABILITY_CONVERTERS(NERRO3_DECLARE_TRACEABILITY)
#undef NERRO3_DECLARE_TRACEABILITY

    // ---------------------------------------------- the two virtuals this class adds
    // Throws when the step's combination of conditions is not allowed.
    virtual void CheckJobStepCondition(const VeltoJobStepOperation& step);
    // The instrument's function number of a function code: true and the
    // number in *outFuncId for a code of the function table (first row
    // wins), false with *outFuncId untouched for any other.
    virtual bool ConvertFunctionCodeToFuncId(int inCode, std::uint16_t* outFuncId);

    // --------------------------------------------------------------- senders
    NERRO3_SENDERS(NERRO3_DECLARE_SENDER)
    // ------------------------------------------------ targets (NerroDevice3Records.cpp)
#include "Instrument/Nerro/NerroDevice3Records.inc"
    // ------------------------------------------------------ job steps (NerroDevice3Jobs.cpp)
#include "Instrument/Nerro/NerroDevice3Jobs.inc"
};

// The protocol-3 tables: the constructor's capability rows and the two
// tolerance-item views.
extern const std::span<const CapabilityRow> kNerro3CapabilityRows;
extern const std::span<const std::int32_t> kNerro3ToleranceItemsSet0;
extern const std::span<const std::int32_t> kNerro3ToleranceItemsSet1;
