// Traceability: the record number in use per kind, single records, the
// instrument's checks, and what the latest measurement rests on.
#include "Core/Api/ExportsRecords.h"

using namespace velto::api::records;

// The record number in use of one kind: set and read.
#define TRACE_NUMBER(Stem)                             \
    EXPORT_SET_INT(SetTraceabilityFor##Stem, inNum) \
    EXPORT_GET_INT(GetTraceabilityFor##Stem, outNum)
// A check; its entry line ends in a comma.
#define TRACE_CHECK(Name)                                                                                        \
    VELTO_EXPORT_FULL(Name, (int inInstrumentNo, int inType, int inNum), ::velto::api::FRAME_NONE,              \
                      VELTO_ENTRY(" inInstrumentNo=%d, inType=%d, inNum=%d,", inInstrumentNo, inType, inNum), \
                      VELTO_CALL(Name, (inType, inNum)), VELTO_NO_OUT)
// Entry of a Set...Prop: the number, then the record itself (its address
// alone when it is null).
#define PROP_ENTRY(Record, Text)                                                   \
    ENTRY_WITH(o.Format(" inInstrumentNo=%d, inNum=%d,", inInstrumentNo, inNum); \
               if ((Record) != nullptr) { Text; } else {                                  \
                   o.Format(" " #Record "=%p", static_cast<const void*>(Record));                \
               })
// A record of date and identifier: stored with the record on entry, read
// with a blank and a tab before it.
#define TRACE_PROP(Stem)                                                                                           \
    VELTO_EXPORT_FULL(SetTraceabilityFor##Stem##Prop,                                                              \
                      (int inInstrumentNo, int inNum, const VeltoTraceabilityProp* inProp), ::velto::api::FRAME_NONE, \
                      PROP_ENTRY(inProp, PropText(o, *inProp)), VELTO_CALL(SetTraceabilityFor##Stem##Prop, (inNum, inProp)), \
                      VELTO_NO_OUT)                                                                                \
    VELTO_EXPORT(GetTraceabilityFor##Stem##Prop, (int inInstrumentNo, int inNum, VeltoTraceabilityProp* outProp),   \
                 (inNum, outProp), VELTO_OUT_WITH(PropText(o.Text(" \t"), Rec(outProp))))
// A count record: the whole record is a VeltoCalCountProp.
#define TRACE_COUNT_PROP(Stem)                                                                                     \
    VELTO_EXPORT_FULL(SetTraceabilityFor##Stem##Prop, (int inInstrumentNo, int inNum, const VeltoCalCountProp* inProp), \
                      ::velto::api::FRAME_NONE, PROP_ENTRY(inProp, CalCountText(o, *inProp)),                       \
                      VELTO_CALL(SetTraceabilityFor##Stem##Prop, (inNum, inProp)), VELTO_NO_OUT)                    \
    VELTO_EXPORT(GetTraceabilityFor##Stem##Prop, (int inInstrumentNo, int inNum, VeltoCalCountProp* outProp),       \
                 (inNum, outProp), VELTO_OUT_WITH(CalCountText(o.Text(" \t"), Rec(outProp))))

namespace {
// "outTraceability.<kind>.date ..., outTraceability.<kind>.uuid=..." of one kind.
void KindText(::velto::api::OutLine& o, const char* kind, const VeltoTraceabilityProp& prop) {
    // The whole label is written to o before DateText runs, because the chained Text calls are its
    // first argument. For the kind "white" the line receives "outTraceability.white.date " and
    // then the date. This label ends in a blank where the identifier's ends in an equals sign, and
    // that is the form the line has for every kind.
    DateText(o.Text("outTraceability.").Text(kind).Text(".date "), prop.date);
    // The comma and blank that part the identifier from the date are at the front of this label,
    // so this helper itself writes nothing after the identifier. The date has to be written first,
    // since both calls append to the same o and the order of the statements is the order of the
    // text.
    UuidText(o.Text(", outTraceability.").Text(kind).Text(".uuid="), prop.uuid);
}
// Builds the out line of GetTraceabilityForMeasurement in two passes over one record: first the
// five calibration codes together, then a date and identifier for each of the five kinds through
// KindText. Everything goes to the one OutLine the caller hands in. The record is taken by
// reference, so a caller that holds a pointer has to turn it into a record first, as the export
// below does with Rec.
void MeasurementText(::velto::api::OutLine& o, const VeltoTraceability& t) {
    // The adjacent literals join into a single format string with five %d, filled strictly by
    // position from the five arguments. A code added, dropped or moved has to change at the same
    // place in both lists, or a value appears under another name. The comma and blank after the
    // last %d are needed because the first KindText call begins directly with
    // "outTraceability.white.date ".
    o.Format("   outTraceability.enWhiteCal=%d, outTraceability.enGlossCal=%d, outTraceability.enUserCal=%d, "
             "outTraceability.enUvAdjustCal=%d, outTraceability.enWaveDiagCal=%d, ",
             t.enWhiteCal, t.enGlossCal, t.enUserCal, t.enUvAdjustCal, t.enWaveDiagCal);
    // The text label and the record field are passed separately, and nothing ties them together.
    // KindText(o, "white", t.gloss) would compile and log the gloss record under the white name,
    // so the two have to be kept in step by hand. No code is tested before these calls: each
    // kind's date and identifier are printed whatever enWhiteCal and the other codes hold, so the
    // codes at the start of the line are needed to interpret them.
    KindText(o, "white", t.white);
    KindText(o, "gloss", t.gloss);
    KindText(o, "user", t.user);
    // The label is the field's own lower-case name, which differs from the spelling in the codes:
    // "uvadjust" belongs with enUvAdjustCal, just as "wave" belongs with enWaveDiagCal. A search
    // of the log for one kind has to allow for both spellings.
    KindText(o, "uvadjust", t.uvadjust);
    KindText(o, "wave", t.wave);
}
}  // namespace

// Unlike the per-kind getters below, this function takes no record number, because it reports on a
// measurement and not on a stored record. The parenthesised list leaves out inInstrumentNo and
// names what the operation itself receives. The name o in the last argument is not declared here;
// VELTO_OUT_WITH supplies it to the expression, so MeasurementText has to accept that object as
// its first parameter.
VELTO_EXPORT(GetTraceabilityForMeasurement, (int inInstrumentNo, VeltoTraceability* outTraceability),
             (outTraceability), VELTO_OUT_WITH(MeasurementText(o, Rec(outTraceability))))

TRACE_NUMBER(WhiteCal)
TRACE_PROP(WhiteCal)
TRACE_CHECK(CheckTraceabilityWhiteCal)

TRACE_NUMBER(GlossCal)
TRACE_PROP(GlossCal)
TRACE_CHECK(CheckTraceabilityGlossCal)

TRACE_NUMBER(UserCal)
TRACE_PROP(UserCal)
TRACE_CHECK(CheckTraceabilityUserCal)

TRACE_NUMBER(UvAdjust)
VELTO_EXPORT_FULL(SetTraceabilityForUvAdjustProp,
                  (int inInstrumentNo, int inNum, const VeltoTraceabilityProp* inProp,
                   const VeltoUvAdjustTraceability* inUvAdjust),
                  ::velto::api::FRAME_NONE,
                  PROP_ENTRY(inProp, PropText(o, *inProp);
                             if (inUvAdjust != nullptr) UvAdjustText(o, *inUvAdjust);
                             else o.Format(" inUvAdjust=%p", static_cast<const void*>(inUvAdjust))),
                  VELTO_CALL(SetTraceabilityForUvAdjustProp, (inNum, inProp, inUvAdjust)), VELTO_NO_OUT)
// No comma before outUvAdjust in its entry line.
VELTO_EXPORT_FULL(GetTraceabilityForUvAdjustProp,
                  (int inInstrumentNo, int inNum, VeltoTraceabilityProp* outProp,
                   VeltoUvAdjustTraceability* outUvAdjust),
                  ::velto::api::FRAME_NONE,
                  VELTO_ENTRY(" inInstrumentNo=%d, inNum=%d, outProp=%p outUvAdjust=%p", inInstrumentNo, inNum,
                              static_cast<void*>(outProp), static_cast<void*>(outUvAdjust)),
                  VELTO_CALL(GetTraceabilityForUvAdjustProp, (inNum, outProp, outUvAdjust)),
                  VELTO_OUT_WITH(UvAdjustText(PropText(o.Text(" \t"), Rec(outProp)), Rec(outUvAdjust))))
TRACE_CHECK(CheckTraceabilityUvAdjust)

// The wavelength-diagnosis values themselves are not logged.
TRACE_NUMBER(Diagnosis)
VELTO_EXPORT_FULL(SetTraceabilityForDiagnosisProp,
                  (int inInstrumentNo, int inNum, const VeltoTraceabilityProp* inProp,
                   const VeltoWaveDiagnosis* inWaveDiag),
                  ::velto::api::FRAME_NONE, PROP_ENTRY(inProp, PropText(o, *inProp)),
                  VELTO_CALL(SetTraceabilityForDiagnosisProp, (inNum, inProp, inWaveDiag)), VELTO_NO_OUT)
VELTO_EXPORT_FULL(GetTraceabilityForDiagnosisProp,
                  (int inInstrumentNo, int inNum, VeltoTraceabilityProp* outProp, VeltoWaveDiagnosis* outWaveDiag),
                  ::velto::api::FRAME_NONE,
                  VELTO_ENTRY(" inInstrumentNo=%d, inNum=%d, outProp=%p", inInstrumentNo, inNum,
                              static_cast<void*>(outProp)),
                  VELTO_CALL(GetTraceabilityForDiagnosisProp, (inNum, outProp, outWaveDiag)),
                  VELTO_OUT_WITH(PropText(o.Text(" \t"), Rec(outProp))))

TRACE_NUMBER(ZeroCalCount)
TRACE_COUNT_PROP(ZeroCalCount)
TRACE_NUMBER(WhiteCalCount)
TRACE_COUNT_PROP(WhiteCalCount)
