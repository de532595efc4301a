// The shutdown switch and the screen-direction step of the protocol-4
// device classes.
#include "Instrument/Protocols/Protocol4Operations.h"

namespace protocol4 {

void SetShutdownEnable(VeltoDevice& device, int inEnable) {
    ThrowUnsupportedValueIf(inEnable != 0 && inEnable != 1);
    device.ShutdownEnable = inEnable;
}

void AdjustScreenDirection(VeltoDevice& device, bool& turned, int value) {
    try {
        if (value == 1) {
            int direction = 0;
            device.GetScreenDirection(&direction);
            if (direction == 1) {
                turned = true;
                device.SetScreenDirection(0);
            }
        } else if (value == 0 && turned) {
            turned = false;
            device.SetScreenDirection(1);
        }
    } catch (...) {
        // The mode change itself has been sent: it stands.
    }
}

void GetShutdownEnable(const VeltoDevice& device, int* outEnable) {
    ThrowInvalidArgumentIf(outEnable == nullptr);
    *outEnable = device.ShutdownEnable;
}

}  // namespace protocol4
