// The key forms of the shared job handlers that are not templates.
#include "Offline/OfflineJobs.h"

void WriteOfflineJobStepType(OfflineMap& map, std::string_view stepSuffix, int type) {
    OfflineIndex(map, std::string("JOB_1_StepType").append(stepSuffix)) = std::to_string(type);
}
