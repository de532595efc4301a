// Capability queries: what one setting of the connected model accepts,
// answered by the device from its capability list without a command.
#include "Core/Api/ExportsRecords.h"

using namespace velto::api::records;

// "   <Prefix>cap_type=%d, <Prefix>cap_size=%d, <Prefix>list=" and always ten
// list entries, whatever cap_size is.
#define OUT_CAPABILITY(Prefix)                                                                                  \
    VELTO_OUT_WITH(o.Format("   " Prefix "cap_type=%d, " Prefix "cap_size=%d, " Prefix "list=",                  \
                            Rec(outCapability).cap_type, Rec(outCapability).cap_size)                          \
                       .Ints(Rec(outCapability).list, 10)                                                       \
                       .Text("..."))
// Item is pasted onto the function name, so Sound yields GetCapabilityOfSound. Prefix must be a
// string literal, because OUT_CAPABILITY joins it to its neighbours at compile time, and it
// becomes part of a format string, so a percent sign in it would be read as a conversion. The
// record parameter must stay named outCapability, the name OUT_CAPABILITY reads.
#define CAPABILITY_AS(Item, Prefix)                                                                             \
    VELTO_EXPORT(GetCapabilityOf##Item, (int32_t inInstrumentNo, VeltoCapability* outCapability), (outCapability), \
                 OUT_CAPABILITY(Prefix))
// Supplies the usual prefix, so a type of 1 and a size of 3 print as "outCapability.cap_type=1,
// outCapability.cap_size=3". Item passes through one more macro level here and is expanded before
// it is pasted: a macro in scope with the same name as an item would change the exported name.
#define CAPABILITY(Item) CAPABILITY_AS(Item, "outCapability.")
// The two queries per display condition.
#define CAPABILITY_OF_CONDITION(Item)                                                                       \
    VELTO_EXPORT(GetCapabilityOf##Item, (int32_t inInstrumentNo, int32_t inNum, VeltoCapability* outCapability), \
                 (inNum, outCapability), OUT_CAPABILITY("outCapability."))

// Each line below defines one complete function, so editing an item name renames an export that
// applications link to. Observer and Illuminant use the other macro because they take inNum ahead
// of the record, and Parametric calls CAPABILITY_AS directly to pass its own prefix.
CAPABILITY(UvAdjustCond)
CAPABILITY(MeasArea)
CAPABILITY(MeasType)
CAPABILITY(MeasAngle)
CAPABILITY(TiltDetection)
CAPABILITY(MeasMode)
CAPABILITY(SpecularComponent)
CAPABILITY(Uv)
CAPABILITY(UvFilter)
CAPABILITY(AutoAverageTimes)
CAPABILITY(ManuAverageTimes)
CAPABILITY(ManuAverageSaveMode)
CAPABILITY(SmcEnable)
CAPABILITY(SmcThreshold)
CAPABILITY(SmcTimes)
CAPABILITY(DisplayType)
CAPABILITY_OF_CONDITION(Observer)
CAPABILITY_OF_CONDITION(Illuminant)
CAPABILITY(ColorSpace)
CAPABILITY(Equation)
CAPABILITY(CustomIndex)
CAPABILITY(Direction)
CAPABILITY(Sample)
CAPABILITY(Target)
CAPABILITY(AutoTarget)
CAPABILITY(AutoTargetThreshold)
CAPABILITY(TargetFilter)
CAPABILITY(TargetProtect)
CAPABILITY(ToleranceItem)
CAPABILITY_AS(Parametric, "outCapability->.")
CAPABILITY(WarningLevel)
CAPABILITY(InstrumentMode)
CAPABILITY(UserType)
CAPABILITY(AutoPrint)
CAPABILITY(Brightness)
CAPABILITY(ScreenDirection)
CAPABILITY(Sound)
CAPABILITY(CalibrationInterval)
CAPABILITY(UserCalibration)
CAPABILITY(AnnualCalibration)
CAPABILITY(ZeroCalibrationSkip)
CAPABILITY(DateFormat)
CAPABILITY(Language)
CAPABILITY(PowerSaving)
CAPABILITY(Function)
CAPABILITY(WakeOnCommunication)
CAPABILITY(Wireless)
