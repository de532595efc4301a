// The list of the operations the protocol-5 device classes of the Nerro line
// (NerroDevice5, LodrixDevice5, JekraDevice5) replace because a display
// illuminant code travels through them (codes up to 22 and 23), and of their
// senders, with the macros that declare them in a device class and bind them
// to the shared bodies of Instrument/Nerro/Protocol5Operations.h.  Macros (and the
// empty checks), so that a class body can use them:
//
//   class NerroDevice5 : public NerroDevice4 {
//   public:
//       VELTO_PROTOCOL5_DEVICE_MEMBERS(NerroDevice5, Nerro_5_, protocol5::NoCallerChecks)
//   };
//
// and in the class's source files:
//
//   VELTO_PROTOCOL5_DEVICE_DEFINITIONS(NerroDevice5, NerroDevice4, Nerro_5_, BuildOfflineMap_NerroDevice5)
//   VELTO_PROTOCOL5_JOB_DEFINITIONS(NerroDevice5, NerroJobStepResultToJOBS3V5)
//   VELTO_PROTOCOL5_TARGET_COLOR_OPERATIONS(VELTO_DEFINE_PROTOCOL5_OPERATION, NerroDevice5)
//
// A class whose target colour values follow its own rules (LodrixDevice5)
// defines that group itself.
#pragma once

#include <cstdint>

#include "Instrument/Protocols/Protocol4OperationList.h"
#include "VeltoSDK.h"

namespace protocol5 {
// The checks of a family that checks nothing before the shared bodies do (a
// family that checks more gives a struct of the same two functions).
struct NoCallerChecks {
    static void BeforeSetObserverAndIlluminant(int, int, int) {}
    static void BeforeSetTargetDataColor(std::int32_t, const VeltoColorCond*, const void*) {}
};
}  // namespace protocol5

// (operation, parameters, arguments) of each operation, by group.
#define VELTO_PROTOCOL5_CONDITION_OPERATIONS(X, CLASS)                                            \
    X(CLASS, SetObserverAndIlluminant, (int inNum, int inObs, int inIll), (inNum, inObs, inIll)) \
    X(CLASS, GetDispCondIll, (int32_t* out), (out))

#define VELTO_PROTOCOL5_JOB_OPERATIONS(X, CLASS)                                                   \
    X(CLASS, SetJobStepForResult, (int inJobNum, int inStepNum, const VeltoJobStepResult* inResult), \
      (inJobNum, inStepNum, inResult))                                                             \
    X(CLASS, GetJobStepForResult, (int inJobNum, int inStepNum, VeltoJobStepResult* outResult),      \
      (inJobNum, inStepNum, outResult))

#define VELTO_PROTOCOL5_TARGET_COLOR_OPERATIONS(X, CLASS)                                                         \
    X(CLASS, SetTargetDataColor,                                                                                  \
      (int32_t inDataType, int32_t inDispCondNo, const VeltoColorCond* inCond, const double* inData),             \
      (inDataType, inDispCondNo, inCond, inData))                                                                 \
    X(CLASS, SetTargetDataColor32,                                                                                \
      (int32_t inDataType, int32_t inDispCondNo, const VeltoColorCond* inCond, const float* inData),              \
      (inDataType, inDispCondNo, inCond, inData))                                                                 \
    X(CLASS, LoadTargetColorData, (int32_t n), (n))                                                               \
    X(CLASS, SaveTargetColorData, (int32_t n), (n))                                                               \
    X(CLASS, CheckTargetColorSave, (int32_t n), (n))

#define VELTO_PROTOCOL5_OPERATIONS(X, CLASS)        \
    VELTO_PROTOCOL5_CONDITION_OPERATIONS(X, CLASS) \
    VELTO_PROTOCOL5_JOB_OPERATIONS(X, CLASS)       \
    VELTO_PROTOCOL5_TARGET_COLOR_OPERATIONS(X, CLASS)

// The class's own senders, one line each: the command and its time-out (-1:
// the link's default), over HalvoDevice::PerformUntraced, whose offline work
// is the HalvoOffline(context, PREFIX X&) overload of the family's offline
// unit.  The observers and illuminants go out through VeltoDevice's OCNS 3 /
// OCNS 4 senders.
#define VELTO_PROTOCOL5_SENDERS(X, CLASS, PREFIX) \
    X(CLASS, PREFIX, OCNG_4, -1)                  \
    X(CLASS, PREFIX, STVG_4, -1)                  \
    X(CLASS, PREFIX, STVS_4, -1)                  \
    X(CLASS, PREFIX, JOBS_3, -1)                  \
    X(CLASS, PREFIX, JOBG_3, -1)                  \
    X(CLASS, PREFIX, JOBS_5, -1)                  \
    X(CLASS, PREFIX, JOBG_5, -1)
#define VELTO_DECLARE_PROTOCOL5_SENDER(CLASS, PREFIX, CODE, TIMEOUT) void Perform_##CODE(PREFIX##CODE& command);
#define VELTO_DEFINE_PROTOCOL5_SENDER(CLASS, PREFIX, CODE, TIMEOUT) \
    void CLASS::Perform_##CODE(PREFIX##CODE& command) { PerformUntraced(command, TIMEOUT); }
// The binding type's name for each command of the class.
#define VELTO_PROTOCOL5_COMMAND_ALIAS(CLASS, PREFIX, CODE, TIMEOUT) using CODE = PREFIX##CODE;

// In the class's source file: the override calls the shared body over the
// class's binding type (Class::Protocol5).
#define VELTO_DEFINE_PROTOCOL5_OPERATION(Class, Name, Params, Args) \
    void Class::Name Params { protocol5::Name<Protocol5>(*this VELTO_AFTER_DEVICE_ Args); }

// The members of a protocol-5 device class: its constructor, the operations
// above, its version's default map, the senders, and the binding type of the
// shared bodies: the class's commands (they carry PREFIX), the checks the
// family makes before a shared body runs (CHECKS, e.g.
// protocol5::NoCallerChecks) and the filler of a result step, defined with
// the job operations (VELTO_PROTOCOL5_JOB_DEFINITIONS).
#define VELTO_PROTOCOL5_DEVICE_MEMBERS(CLASS, PREFIX, CHECKS)                                                   \
    CLASS(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link);                             \
    VELTO_PROTOCOL5_OPERATIONS(VELTO_DECLARE_DEVICE_OPERATION, CLASS)                                           \
    void BuildOfflineMap() override;                                                                            \
    VELTO_PROTOCOL5_SENDERS(VELTO_DECLARE_PROTOCOL5_SENDER, CLASS, PREFIX)                                       \
                                                                                                                \
private:                                                                                                        \
    struct Protocol5 : CHECKS {                                                                                 \
        using Device = CLASS;                                                                                   \
        using OCNS_3 = PREFIX##OCNS_3;                                                                          \
        using OCNS_4 = PREFIX##OCNS_4;                                                                          \
        VELTO_PROTOCOL5_SENDERS(VELTO_PROTOCOL5_COMMAND_ALIAS, CLASS, PREFIX)                                    \
        template <class Step>                                                                                   \
        static void FillResultStep(CLASS& device, Step& step, int inJobNum, int inStepNum,                      \
                                   const VeltoJobStepResult& result);                                          \
    };                                                                                                          \
                                                                                                                \
public:

// Their definitions: the constructor over BASE, the senders, the version's
// default map (made by BUILDER) and the display conditions.
#define VELTO_PROTOCOL5_DEVICE_DEFINITIONS(CLASS, BASE, PREFIX, BUILDER)                    \
    CLASS::CLASS(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link) \
        : BASE(instrumentNo, info, std::move(link)) {}                                     \
    VELTO_PROTOCOL5_SENDERS(VELTO_DEFINE_PROTOCOL5_SENDER, CLASS, PREFIX)                  \
    void CLASS::BuildOfflineMap() { BUILDER(Simulator, OfflineMap); }                      \
    VELTO_PROTOCOL5_CONDITION_OPERATIONS(VELTO_DEFINE_PROTOCOL5_OPERATION, CLASS)

// The result-step transfers, a step written by FILLER (one of the named
// fillers of Instrument/Nerro/JobStepFillers.h).
#define VELTO_PROTOCOL5_JOB_DEFINITIONS(CLASS, FILLER)                                                 \
    template <class Step>                                                                              \
    void CLASS::Protocol5::FillResultStep(CLASS& device, Step& step, int inJobNum, int inStepNum,     \
                                          const VeltoJobStepResult& result) {                         \
        FILLER(device, step, inJobNum, inStepNum, result);                                             \
    }                                                                                                  \
    VELTO_PROTOCOL5_JOB_OPERATIONS(VELTO_DEFINE_PROTOCOL5_OPERATION, CLASS)
