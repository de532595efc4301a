// An error injected into the simulated instrument's next exchange
// (VeltoSDK_SetErrorCode) tells a call that sends a command (it takes the
// error) from one that sends nothing (the error stays pending).
//
// On the models with a worker thread (Rilko, Sultor and Quibra from the
// connect; Brask, Tavik, Ulvex and Vardix in trigger mode 1) the worker
// exchanges every 0.1 s and may meet the injected error first, before or
// while the call runs.  It keeps the error and hands it out at the next
// VeltoSDK_IsTriggerData.  A try whose error the worker took is therefore
// repeated: the answer returned is always that of a call that met the
// injected error alone, whatever the worker's timing.  As a disturbed try
// ran the call without the error, a call whose outputs a test checks sets
// them up itself (its sentinels), inside the try.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"

namespace velto::test {

class InjectedErrorTest : public HalvoApiTest {
protected:
    using HalvoApiTest::HalvoApiTest;

    // The injected internal code and the return code the call that meets
    // it answers.
    static constexpr int kInjectedCode = -9974;
    static constexpr int kInjectedAnswer = VELTO_RET_NOT_CALIBRATED;

    // The answer of call() with the error injected right before it and
    // removed right after it, from a try in which no worker took the error.
    template <class Call>
    int WithInjectedError(Call&& call) {
        constexpr int kTries = 50;
        for (int attempt = 0; attempt < kTries; ++attempt) {
            EXPECT_LE(VeltoSDK_SetErrorCode(no, kInjectedCode), VELTO_RET_WARNING);
            const int answer = call();
            EXPECT_LE(VeltoSDK_SetErrorCode(no, 0), VELTO_RET_WARNING);
            if (!WorkerTookTheError()) return answer;
        }
        ADD_FAILURE() << "the worker thread took the injected error in each of " << kTries << " tries";
        return -1;
    }

private:
    // Whether the connected model's worker thread met the injected error:
    // then it hands it out now (and keeps it no longer).
    bool WorkerTookTheError() {
        const std::string& model = ConnectedModel();
        static const char* const kWorkerModels[] = {"Rilko", "Sultor", "Quibra", "Brask", "Tavik", "Ulvex", "Vardix"};
        bool worker = false;
        for (const char* family : kWorkerModels) worker = worker || model.rfind(family, 0) == 0;
        if (!worker) return false;
        int32_t data = 0;
        return VeltoSDK_IsTriggerData(no, &data) == kInjectedAnswer;
    }
};

}  // namespace velto::test
