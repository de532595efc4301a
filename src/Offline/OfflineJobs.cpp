// The key forms of the shared job handlers that are not templates.
#include "Offline/OfflineJobs.h"

std::string JobImageRowSuffix(long long job, long long image, long long row) {
    return std::to_string(job) + std::to_string(image) + "-" + std::to_string(row) + "-";
}

void WriteOfflineJobStepType(OfflineMap& map, std::string_view stepSuffix, int type) {
    OfflineIndex(map, std::string("JOB_1_StepType").append(stepSuffix)) = std::to_string(type);
}
