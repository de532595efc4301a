// The shutdown switch of the protocol-4 device classes.
#include "Instrument/Protocol4Operations.h"

namespace protocol4 {

void SetShutdownEnable(VeltoDevice& device, int inEnable) {
    ThrowUnsupportedValueIf(inEnable != 0 && inEnable != 1);
    device.ShutdownEnable = inEnable;
}

void GetShutdownEnable(const VeltoDevice& device, int* outEnable) {
    ThrowInvalidArgumentIf(outEnable == nullptr);
    *outEnable = device.ShutdownEnable;
}

}  // namespace protocol4
