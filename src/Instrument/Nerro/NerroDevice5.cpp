// NerroDevice5: device-class row, the display conditions, job result steps
// and target colour data over the Nerro_5_ classes, and the version-5
// default map.
#include "Instrument/Nerro/NerroDevice5.h"

#include "Instrument/Protocol5Conditions.h"

#include "Instrument/DeviceFactory.h"
#include "Instrument/DeviceHelpers.h"
#include "Instrument/Nerro/NerroJobStepFillers.h"
#include "Instrument/Nerro/NerroValueMaps.h"

namespace {

// Every ID-map version of the Nerro product without a row of its own
// (5 and later): the wireless-capable changes, then the illuminants 15 to 23.
const DeviceClassRegistration kNerro5Rows{
    {"Nerro", kAnyIdMapVer, MakeDevice<NerroDevice5>, {CapabilityChanges::A, CapabilityChanges::B}},
};

}  // namespace

#define NERRO5_DEFINE_SENDER(CODE, TIMEOUT) \
    void NerroDevice5::Perform_##CODE(Nerro_5_##CODE& command) { PerformUntraced(command, TIMEOUT); }
NERRO5_SENDERS(NERRO5_DEFINE_SENDER)
#undef NERRO5_DEFINE_SENDER

NerroDevice5::NerroDevice5(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link)
    : NerroDevice4(instrumentNo, info, std::move(link)) {}

void NerroDevice5::BuildOfflineMap() { BuildOfflineMap_NerroDevice5(Simulator, OfflineMap); }

// ------------------------------------------------------- display conditions
void NerroDevice5::SetObserverAndIlluminant(int inNum, int inObs, int inIll) {
    protocol5::SetObserverAndIlluminant<Nerro_5_OCNS_3, Nerro_5_OCNS_4>(*this, inNum, inObs, inIll);
}

void NerroDevice5::GetDispCondIll(int32_t* out) { protocol5::GetDispCondIll(*this, &NerroDevice5::Perform_OCNG_4, out); }

// ------------------------------------------------------------- result steps
void NerroDevice5::SetJobStepForResult(int inJobNum, int inStepNum, const VeltoJobStepResult* inResult) {
    nerro_job_steps::SaveJobStep<Nerro_5_JOBS_3, Nerro_5_JOBS_5, VeltoJobStepResult>(
        inJobNum, inStepNum, inResult,
        [&](Nerro_5_JOBS_3& c, const VeltoJobStepResult& r) {
            NerroJobStepResultToJOBS3V5(*this, c, inJobNum, inStepNum, r);
        },
        [this](Nerro_5_JOBS_3& c) { Perform_JOBS_3(c); }, [this](Nerro_5_JOBS_5& c) { Perform_JOBS_5(c); });
}

void NerroDevice5::GetJobStepForResult(int inJobNum, int inStepNum, VeltoJobStepResult* outResult) {
    nerro_job_steps::LoadJobStep<Nerro_5_JOBG_3, Nerro_5_JOBG_5, VeltoJobStepResult>(
        inJobNum, inStepNum, outResult, [this](Nerro_5_JOBG_3& c) { Perform_JOBG_3(c); },
        [this](Nerro_5_JOBG_5& c) { Perform_JOBG_5(c); },
        [this](const Nerro_5_JOBG_3& c, VeltoJobStepResult& r) { JOBG3ToJobStepResultV5(c, r); });
}

// ------------------------------------------------------ target colour data
void NerroDevice5::SetTargetDataColor(int32_t inDataType, int32_t inDispCondNo, const VeltoColorCond* inCond,
                                      const double* inData) {
    SetTargetDataColorWith<Nerro_5_STVS_4>(inDataType, inDispCondNo, inCond, inData);
}
void NerroDevice5::SetTargetDataColor32(int32_t inDataType, int32_t inDispCondNo, const VeltoColorCond* inCond,
                                        const float* inData) {
    SetTargetDataColorWith<Nerro_5_STVS_4>(inDataType, inDispCondNo, inCond, inData);
}
void NerroDevice5::LoadTargetColorData(int32_t n) {
    LoadTargetColorDataWith<Nerro_5_STVG_4>(n, [this](Nerro_5_STVG_4& c) { Perform_STVG_4(c); }, true);
}
void NerroDevice5::SaveTargetColorData(int32_t n) {
    SaveTargetColorDataWith<Nerro_5_STVS_4>(n, [this](Nerro_5_STVS_4& c) { Perform_STVS_4(c); });
}
