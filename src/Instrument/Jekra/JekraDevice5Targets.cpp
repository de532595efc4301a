// JekraDevice5 target colour values: the host copy's two setters, the load
// of the data numbers the header's components use and the save, through
// NerroDevice's colour-data routines over Jekra_5_STVG_4 / STVS_4, whose
// declared illuminant bounds (0..22, 0..23) select the protocol-5 tables.
// A Jekra colour target carries data types 1 (SCI) and 2 (SCE) only.
#include "Instrument/Operations/DeviceHelpers.h"
#include "Instrument/Jekra/JekraDevice5.h"
#include "Instrument/Nerro/Protocol5Operations.h"

// The checks that come before the shared setter's: the pointers, then a
// data type other than 1 or 2.
void JekraDevice5Checks::BeforeSetTargetDataColor(int32_t inDataType, const VeltoColorCond* inCond,
                                                  const void* inData) {
    ThrowInvalidArgumentIf(inCond == nullptr || inData == nullptr);
    ThrowUnsupportedValueIf(inDataType != 1 && inDataType != 2);
}

VELTO_PROTOCOL5_TARGET_COLOR_OPERATIONS(VELTO_DEFINE_PROTOCOL5_OPERATION, JekraDevice5)
