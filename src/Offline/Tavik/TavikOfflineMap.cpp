// The Tavik default map: the Brask builder with the Tavik's identity and
// no camera.
#include "Offline/Tavik/TavikOfflineDefaults.h"

void BuildOfflineMap_TavikDevice(TestMeasurement& sim, OfflineMap& map) {
    BuildBraskOfflineDefaults(sim, map, {"Tavik", "200", {}});
}
