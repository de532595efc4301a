// The Halvo protocol-3 step handlers and the offline work of every job
// command whose row in HALVO3_OFFLINE_WORK calls a named handler.
#include "Offline/Halvo/Halvo3OfflineJobs.h"

#include "Offline/Halvo/Halvo3OfflineHandlers.h"
#include "Offline/Halvo/HalvoOfflineWorkRows.h"

namespace {
constexpr int kOperationStep = 0;
constexpr int kResultStep = 1;
}  // namespace

void Offline_JOBG_2_Halvo3(const OfflineMap& map, Halvo_3_JOBG_2& c) {
    RespondFromOfflineMap(map, c, JobStepSuffix(c));
}
void Offline_JOBG_3_Halvo3(const OfflineMap& map, Halvo_3_JOBG_3& c) {
    RespondFromOfflineMap(map, c, JobStepSuffix(c));
}
void Offline_JOBS_2_Halvo3(OfflineMap& map, const Halvo_3_JOBS_2& c) { RecordOfflineJobStep(map, c, kOperationStep); }
void Offline_JOBS_3_Halvo3(OfflineMap& map, const Halvo_3_JOBS_3& c) { RecordOfflineJobStep(map, c, kResultStep); }

// --------------------------------------------------------- offline work
HALVO_OFFLINE_WORK_OF(Halvo_3_JOBG_0) { Offline_JOBG_0(c.map, cmd); }
HALVO_OFFLINE_WORK_OF(Halvo_3_JOBS_0) { Offline_JOBS_0(c.map, cmd); }
HALVO_OFFLINE_WORK_OF(Halvo_3_JOBG_1) { Offline_JOBG_1(c.map, cmd); }
HALVO_OFFLINE_WORK_OF(Halvo_3_JOBG_2) { Offline_JOBG_2_Halvo3(c.map, cmd); }
HALVO_OFFLINE_WORK_OF(Halvo_3_JOBS_2) { Offline_JOBS_2_Halvo3(c.map, cmd); }
HALVO_OFFLINE_WORK_OF(Halvo_3_JOBG_3) { Offline_JOBG_3_Halvo3(c.map, cmd); }
HALVO_OFFLINE_WORK_OF(Halvo_3_JOBS_3) { Offline_JOBS_3_Halvo3(c.map, cmd); }
HALVO_OFFLINE_WORK_OF(Halvo_3_JOBG_4) { Offline_JOBG_4(c.map, cmd); }
HALVO_OFFLINE_WORK_OF(Halvo_3_JOBS_4) { Offline_JOBS_4(c.map, cmd); }
HALVO_OFFLINE_WORK_OF(Halvo_3_JOBG_5) { Offline_JOBG_5(c.map, cmd); }
HALVO_OFFLINE_WORK_OF(Halvo_3_JOBS_5) { Offline_JOBS_5(c.map, cmd); }
HALVO_OFFLINE_WORK_OF(Halvo_3_JOBG_9) { Offline_JOBG_9(c.map, cmd); }
