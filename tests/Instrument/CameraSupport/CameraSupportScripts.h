// Scripts of the commands the camera support sends by itself around a
// scripted Rilko-line instrument (its connect and its worker's ticks), and
// of the camera facts it reads when the finder opens.
#pragma once

#include <memory>
#include <string>

#include "Instrument/Rilko/QorCameraSupportRilko.h"
#include "Instrument/Rilko/QorCameraSupportRilko2.h"
#include "support/FakeInstrument.h"

namespace velto::test {

// An idle instrument: trigger mode 0, no trigger request, the request
// cleared, the detect-mask setting off, the motor still.
inline void ScriptIdleCameraSupport(FakeInstrument& f) {
    f.OnCommand("COMG", 2, Fields().U16(0));
    f.OnCommand("COMG", 4, Fields().U16(0));
    f.OnCommand("COMS", 4, Fields());
    f.OnCommand("MCNG", 24, Fields().U16(0));
    f.OnCommand("MCNS", 24, Fields());
    f.OnCommand("STSG", 10, Fields().U16(0));
}

// What the finder's opening reads and sets: the hub and camera ids, no
// finder-centre offset, the default marking start positions and
// correction corners (instrument order), the camera power.
inline void ScriptFinderFacts(FakeInstrument& f, const std::string& hub, const std::string& camera) {
    f.OnCommand("CAIG", 4, Fields().Text(hub, 20));
    f.OnCommand("CAIG", 8, Fields().Text(camera, 20));
    f.OnCommand("CAIG", 5, Fields().I8(0).I8(0));
    f.OnCommand("CAIG", 6, Fields().U16(250).U16(445).U16(250).U16(45).U16(65).U16(245).U16(430).U16(245));
    f.OnCommand("CAIG", 7, Fields().U16(100).U16(380).U16(100).U16(380).U16(100).U16(100).U16(380).U16(380));
    f.OnCommand("CAIS", 3, Fields());
}

// The Rilko connect-time checks and the calibration-interval check with
// nothing to say: the power-on flag set, no annual calibration, mode 1
// without a white calibration date.
inline void ScriptQuietRilkoChecks(FakeInstrument& f) {
    f.OnCommand("MTRG", 1, Fields().U16(1));
    f.OnCommand("CLSG", 1, Fields().U16(0));
    f.OnCommand("MCNG", 4, Fields().U16(1));
    f.OnCommand("CLSG", 6, Fields().U16(0));
    f.OnCommand("STSG", 7, Fields().U8(0).U8(0).U8(0).U8(0).U8(0).U8(0));
}

// The model class itself connected on an opened link, as the registry
// would connect it but without the camera support it wraps around the
// Rilko-line classes (whose worker and guards send commands of their own).
template <class Device>
void ConnectModelClass(const std::shared_ptr<CCommunication>& link, std::shared_ptr<Device>& device) {
    ConnectInfo info;
    VeltoDevice::Connect(link, &info);
    device = std::make_shared<Device>(0, info, link);
    device->Connect();
}

}  // namespace velto::test
