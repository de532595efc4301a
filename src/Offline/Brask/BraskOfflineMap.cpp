// The default map of the Brask line: the identity and capacity rows, the
// stored dates of 2023 and the record rows of its own, the condition,
// traceability and parametric/tolerance blocks shared with the families it
// derives from.
#include "Offline/Brask/BraskOfflineDefaults.h"
#include "Offline/Jekra/JekraOfflineDefaults.h"

void BuildBraskOfflineDefaults(TestMeasurement& sim, OfflineMap& map, const BraskOfflineModel& model) {
    // No gloss; user calibration and geometry-bound data; single angle.
    sim.Initialize(map, false, true, true, false);
    WriteOfflineDefaults(map, BraskIdentityDefaults(model.productName, model.variationCode));
    WriteOfflineDefaults(map, kBraskGeometryDefaults);
    // The product name and map version are in place: the simulator's
    // geometry check sees the model.
    sim.SetMeasCondGeometry(map, 0);
    WriteOfflineDefaults(map, kBraskModeDefaults);
    sim.MeasurementMode = 1;  // colour only, set directly
    WriteOfflineDefaults(map, kOfflineConditionDefaults);
    WriteOfflineDefaults(map, kOfflineAutoTargetDefaults);
    WriteOfflineDefaults(map, kBraskStoredDefaults);
    for (int dataType : {0, 1}) {
        WriteJekraDataTypeDefaults(map, dataType);
        WriteParametricDefault(map, kBraskSpecialParametric, dataType);
    }
    WriteOfflineDefaults(map, kBraskSelectionDefaults);
    WriteOfflineDefaults(map, std::span(kBraskTraceabilityDefaults).subspan(1));
    WriteOfflineTraceRecords(map, kOfflineWhiteCalTraceDefaults);
    WriteOfflineDefaults(map, kBraskCalCountDateDefaults);
    WriteOfflineDefaults(map, model.cameraDefaults);
}

void BuildOfflineMap_BraskDevice(TestMeasurement& sim, OfflineMap& map) {
    BuildBraskOfflineDefaults(sim, map, {"Brask", "100", kBraskCameraDefaults});
}
