// The shared bodies of the protocol-5 operations of the Nerro line, written
// once over a device class's binding type (Class::Protocol5, made by
// VELTO_PROTOCOL5_DEVICE_MEMBERS of Instrument/Protocols/Protocol5OperationList.h):
// its commands, the checks its family makes before a body runs, and the
// filler of a result step.  The display conditions go through
// Instrument/Protocols/Protocol5Conditions.h, the result steps through the step
// transfers of Instrument/Nerro/JobStepFillers.h, the target colour
// values through NerroDevice's colour-data routines, whose command classes'
// declared illuminant bounds (0..22, 0..23) select the protocol-5 tables.
#pragma once

#include <cstdint>

#include "Instrument/Nerro/JobStepFillers.h"
#include "Instrument/Protocols/Protocol5Conditions.h"

namespace protocol5 {

// ------------------------------------------------------- display conditions
template <class B>
void SetObserverAndIlluminant(typename B::Device& device, int inNum, int inObs, int inIll) {
    B::BeforeSetObserverAndIlluminant(inNum, inObs, inIll);
    SetObserverAndIlluminant<typename B::OCNS_3, typename B::OCNS_4>(device, inNum, inObs, inIll);
}

template <class B> void GetDispCondIll(typename B::Device& device, std::int32_t* out) {
    GetDispCondIll(device, &B::Device::Perform_OCNG_4, out);
}

// ------------------------------------------------------------- result steps
template <class B>
void SetJobStepForResult(typename B::Device& device, int inJobNum, int inStepNum, const VeltoJobStepResult* inResult) {
    using Step = typename B::JOBS_3;
    using Buttons = typename B::JOBS_5;
    nerro_job_steps::SaveJobStep<Step, Buttons, VeltoJobStepResult>(
        inJobNum, inStepNum, inResult,
        [&](Step& c, const VeltoJobStepResult& r) { B::FillResultStep(device, c, inJobNum, inStepNum, r); },
        [&](Step& c) { device.Perform_JOBS_3(c); }, [&](Buttons& c) { device.Perform_JOBS_5(c); });
}

template <class B>
void GetJobStepForResult(typename B::Device& device, int inJobNum, int inStepNum, VeltoJobStepResult* outResult) {
    using Step = typename B::JOBG_3;
    using Buttons = typename B::JOBG_5;
    nerro_job_steps::LoadJobStep<Step, Buttons, VeltoJobStepResult>(
        inJobNum, inStepNum, outResult, [&](Step& c) { device.Perform_JOBG_3(c); },
        [&](Buttons& c) { device.Perform_JOBG_5(c); },
        [&](const Step& c, VeltoJobStepResult& r) { device.JOBG3ToJobStepResultV5(c, r); });
}

// ------------------------------------------------------ target colour values
template <class B, class T>
void SetTargetDataColorOf(typename B::Device& device, std::int32_t inDataType, std::int32_t inDispCondNo,
                          const VeltoColorCond* inCond, const T* inData) {
    B::BeforeSetTargetDataColor(inDataType, inCond, inData);
    device.template SetTargetDataColorWith<typename B::STVS_4>(inDataType, inDispCondNo, inCond, inData);
}

template <class B>
void SetTargetDataColor(typename B::Device& device, std::int32_t inDataType, std::int32_t inDispCondNo,
                        const VeltoColorCond* inCond, const double* inData) {
    SetTargetDataColorOf<B>(device, inDataType, inDispCondNo, inCond, inData);
}

template <class B>
void SetTargetDataColor32(typename B::Device& device, std::int32_t inDataType, std::int32_t inDispCondNo,
                          const VeltoColorCond* inCond, const float* inData) {
    SetTargetDataColorOf<B>(device, inDataType, inDispCondNo, inCond, inData);
}

// Only the data numbers the header's components use are asked for.
template <class B> void LoadTargetColorData(typename B::Device& device, std::int32_t n) {
    using Reply = typename B::STVG_4;
    device.template LoadTargetColorDataWith<Reply>(n, [&](Reply& c) { device.Perform_STVG_4(c); }, true);
}

// Every data number the header needs is checked and filled before the first
// command goes out.
template <class B> void SaveTargetColorData(typename B::Device& device, std::int32_t n) {
    using Command = typename B::STVS_4;
    device.template SaveTargetColorDataWith<Command>(n, [&](Command& c) { device.Perform_STVS_4(c); });
}

// The same fill with nothing sent: the header save's check of the colour
// values, with the protocol-5 display tables.
template <class B> void CheckTargetColorSave(typename B::Device& device, std::int32_t n) {
    using Command = typename B::STVS_4;
    device.template SaveTargetColorDataWith<Command>(n, [](Command&) {});
}

}  // namespace protocol5
