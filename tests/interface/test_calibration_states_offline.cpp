// The calibration states of the header through the exported functions, on
// the simulated models: the order in which the calibrations lead to
// VELTO_CALIBRATION_STATUS_CALIBRATED, the expired state of the camera
// models once their interval has passed, and where an injected error goes
// (the call that exchanges next, or a check that drops it).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"
#include "interface/InstrumentFunctionTable.h"
#include "support/OfferedModels.h"
#include "support/SimulatedModels.h"

namespace velto::test {
namespace calibration_states_offline {

class CalibrationStates : public HalvoApiTest {
protected:
    // The poll of one measurement.
    int Measured() {
        EXPECT_EQ(VeltoSDK_PerformMeasurement(no), VELTO_RET_OK);
        int32_t running = -1;
        return VeltoSDK_PollingMeasurement(no, &running);
    }
    // The white (and gloss) calibration dates of every area moved to 2020.
    void AgeCalibrations() {
        for (const auto& [key, value] : Map())
            if (key.rfind("STS_7_Year", 0) == 0 || key.rfind("STS_9_Year", 0) == 0) SetMapValue(key, "20");
    }
};

TEST_F(CalibrationStates, ZeroWhiteAndGlossLeadToCalibrated) {
    struct Step {
        int (*call)(int32_t);
        int status;
    };
    struct Model {
        const char* port;
        std::vector<Step> steps;
    };
    const Model models[] = {
        {"Halvo_1",
         {{VeltoSDK_PerformWhiteCalibration, VELTO_CALIBRATION_STATUS_GLOSS_MISSING},
          {VeltoSDK_PerformGlossCalibration, VELTO_CALIBRATION_STATUS_CALIBRATED},
          {VeltoSDK_PerformZeroCalibration, VELTO_CALIBRATION_STATUS_WHITE_MISSING},
          {VeltoSDK_PerformWhiteCalibration, VELTO_CALIBRATION_STATUS_GLOSS_MISSING}}},
        {"Rilko_1",
         {{VeltoSDK_PerformWhiteCalibration, VELTO_CALIBRATION_STATUS_GLOSS_MISSING},
          {VeltoSDK_PerformGlossCalibration, VELTO_CALIBRATION_STATUS_CALIBRATED}}},
        {"Lodrix_1",
         {{VeltoSDK_PerformWhiteCalibration, VELTO_CALIBRATION_STATUS_CALIBRATED},
          {VeltoSDK_PerformZeroCalibration, VELTO_CALIBRATION_STATUS_WHITE_MISSING}}},
        {"Wexo_2", {{VeltoSDK_PerformWhiteCalibration, VELTO_CALIBRATION_STATUS_CALIBRATED}}},
    };
    for (const Model& m : models) {
        SCOPED_TRACE(m.port);
        ASSERT_NO_FATAL_FAILURE(Become(m.port));
        // The simulator counts the zero calibration as done from the connect.
        VeltoDateTime zero{};
        EXPECT_EQ(VeltoSDK_GetZeroCalibrationDate(no, 0, &zero), VELTO_RET_OK);
        EXPECT_EQ(Status(), VELTO_CALIBRATION_STATUS_WHITE_MISSING);
        EXPECT_EQ(Measured(), VELTO_RET_NOT_CALIBRATED);
        for (const Step& step : m.steps) {
            ASSERT_EQ(step.call(no), VELTO_RET_OK);
            EXPECT_EQ(Status(), step.status);
        }
        EXPECT_EQ(Measured(), Status() == VELTO_CALIBRATION_STATUS_CALIBRATED ? VELTO_RET_OK : VELTO_RET_NOT_CALIBRATED);
    }
}

TEST_F(CalibrationStates, AUserCalibrationSwitchedOnIsTheOneMissing) {
    ASSERT_EQ(VeltoSDK_SetUserCalibrationEnable(no, 1), VELTO_RET_OK);
    EXPECT_EQ(Status(), VELTO_CALIBRATION_STATUS_USER_MISSING);
    ASSERT_EQ(VeltoSDK_SetUserCalibrationEnable(no, 0), VELTO_RET_OK);
    EXPECT_EQ(Status(), VELTO_CALIBRATION_STATUS_WHITE_MISSING);
}

// Calibrated camera models whose interval has passed report the expired
// state and a warning, and still measure; an interval of 0 (the start of the
// simulated Rilko 1) watches nothing.
// Every value a model lists of the settings that lead into a calibration
// state (the measurement modes with gloss, the user calibration switched
// on) leads into a state that the calibrations the model offers lead out
// of: set, then calibrated as the status asks, every model is calibrated.
// A value whose calibration the model refuses is not listed, though its
// class fills it in (a family built on another's model that refuses the
// calibration): a listed one would leave the status asking for a 30.
TEST_F(CalibrationStates, EveryListedValueLeadsToAStateTheOfferedCalibrationsLeave) {
    const struct {
        const char* setter;
        int (*capability)(int32_t, VeltoCapability*);
        int (*set)(int32_t, int32_t);
    } settings[] = {
        {"SetMeasurementMode", VeltoSDK_GetCapabilityOfMeasMode, VeltoSDK_SetMeasurementMode},
        {"SetUserCalibrationEnable", VeltoSDK_GetCapabilityOfUserCalibration, VeltoSDK_SetUserCalibrationEnable},
    };
    int tried = 0;
    for (const std::string& model : AllSimulatedModels()) {
        ASSERT_NO_FATAL_FAILURE(Become(model));
        for (const auto& s : settings) {
            if (!Offers(s.setter, model)) continue;
            const std::vector<int> values = Capability(s.capability);
            for (const int value : values) {
                SCOPED_TRACE(::testing::Message() << model << " " << s.setter << " " << value);
                ASSERT_EQ(s.set(no, value), VELTO_RET_OK);
                const velto::detail::CalibrationEnd end = velto::detail::calibrate_as_the_status_asks(no);
                EXPECT_EQ(end.code, VELTO_RET_OK) << (end.function != nullptr ? end.function : "");
                EXPECT_EQ(Status(), VELTO_CALIBRATION_STATUS_CALIBRATED);
                ++tried;
            }
            if (!values.empty()) {
                ASSERT_EQ(s.set(no, values.front()), VELTO_RET_OK) << "back to its first value";
            }
        }
    }
    EXPECT_GT(tried, 40) << "values tried";
}

// The other side: each value that leads into a calibration state
// (kValuesLeadingToStates) and that the model's query does not list (its
// class lacks it, or the model refuses the calibration the state asks for)
// is refused by its setter with 25, the status as it was, as the setters'
// comments say of a value the query does not list.
TEST_F(CalibrationStates, AValueLeadingIntoAStateThatTheQueryLeavesOutIsRefused) {
    const auto named = [](std::string_view name) -> const InstrumentFunction* {
        for (const InstrumentFunction& fn : kInstrumentFunctions)
            if (std::string_view(fn.name) == "VeltoSDK_" + std::string(name)) return &fn;
        return nullptr;
    };
    int refused = 0;
    for (const std::string& model : AllSimulatedModels()) {
        ASSERT_NO_FATAL_FAILURE(Become(model));
        for (const velto::offered::ValueLeadingToState& v : velto::offered::kValuesLeadingToStates) {
            std::string_view setter;
            for (const velto::offered::CapabilitySetter& s : velto::offered::kCapabilitySetters)
                if (s.query == v.query) setter = s.setter;
            SCOPED_TRACE(::testing::Message() << model << " " << setter << " " << v.value);
            const InstrumentFunction* query = named(v.query);
            const InstrumentFunction* set = named(setter);
            ASSERT_TRUE(query != nullptr && set != nullptr);
            if (!Offers(setter, model)) continue;
            VeltoCapability& cap = *reinterpret_cast<VeltoCapability*>(Records());
            std::memset(&cap, 0, sizeof cap);
            ASSERT_EQ(query->call(no), VELTO_RET_OK);
            const std::vector<int> listed(cap.list, cap.list + cap.cap_size);
            if (std::find(listed.begin(), listed.end(), v.value) != listed.end()) continue;
            const int before = Status();
            EXPECT_EQ(set->callWith(no, {{0, static_cast<double>(v.value)}}), VELTO_RET_BAD_PARAM);
            EXPECT_EQ(Status(), before);
            ++refused;
        }
    }
    EXPECT_GT(refused, 10) << "values refused (the modes with gloss of the Lodrix line among them)";
}

TEST_F(CalibrationStates, AnIntervalThatHasPassedExpiresTheCalibration) {
    int walked = 0;
    for (const std::string& model : AllSimulatedModels()) {
        if (!ListNames("Rilko Quibra_2+ Pavor_2+ Ulvex Vardix", model)) continue;
        ++walked;
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        int interval = -1;
        ASSERT_EQ(VeltoSDK_GetCalibrationInterval(no, &interval), VELTO_RET_OK);
        EXPECT_EQ(interval, ListNames("Rilko_1", model) ? 0 : 24);
        ASSERT_EQ(VeltoSDK_PerformWhiteCalibration(no), VELTO_RET_OK);
        if (Offers("PerformGlossCalibration", model)) {
            ASSERT_EQ(VeltoSDK_PerformGlossCalibration(no), VELTO_RET_OK);
        }
        ASSERT_NO_FATAL_FAILURE(AgeCalibrations());
        if (interval == 0) {
            EXPECT_EQ(Status(), VELTO_CALIBRATION_STATUS_CALIBRATED);
            // The new interval has passed at once: the setter raises the warning.
            ASSERT_EQ(VeltoSDK_SetCalibrationInterval(no, 1), VELTO_RET_WARNING);
        }
        int32_t status = -1;
        EXPECT_EQ(VeltoSDK_GetCalibrationStatus(no, &status), VELTO_RET_WARNING);
        EXPECT_EQ(status, VELTO_CALIBRATION_STATUS_EXPIRED);
        EXPECT_EQ(Measured(), VELTO_RET_OK);
    }
    EXPECT_GE(walked, 8) << "Rilko and Sultor 1 and 2, Quibra 2, Pavor 2, Ulvex and Vardix";
}

// An injected error waits for the next exchange: host-side calls leave it,
// a refusal of an argument leaves it, the status read takes it, and Pavor 2
// drops it in the interval check before its status read.  (Models without a
// worker thread in these states, so that nothing else takes the code.)
TEST_F(CalibrationStates, AnInjectedErrorGoesToTheNextExchange) {
    for (const char* model : {"Halvo_1", "Ulvex_1", "Pavor_2"}) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        ASSERT_EQ(VeltoSDK_SetErrorCode(no, -9974), VELTO_RET_OK);
        VeltoCapability cap{};
        EXPECT_EQ(VeltoSDK_GetCapabilityOfAutoAverageTimes(no, &cap), VELTO_RET_OK);
        EXPECT_EQ(VeltoSDK_SetAutoAverageTimes(no, 11), VELTO_RET_BAD_PARAM);
        int32_t status = -1;
        const bool drops = std::string(model) == "Pavor_2";
        EXPECT_EQ(VeltoSDK_GetCalibrationStatus(no, &status), drops ? VELTO_RET_OK : VELTO_RET_NOT_CALIBRATED);
        EXPECT_EQ(Status(), VELTO_CALIBRATION_STATUS_WHITE_MISSING) << "taken once";
    }
    struct Injected {
        int code;
        int returned;
    };
    const Injected injected[] = {{-9986, VELTO_RET_TIMEOUT},      {-9991, VELTO_RET_NO_DATA},
                                 {-9953, VELTO_RET_BAD_PARAM},    {-9961, VELTO_RET_DATA_PROTECTED},
                                 {-9965, VELTO_RET_USER_CALIBRATION_NOT_SET}, {-9938, VELTO_RET_MOTOR_TIMEOUT},
                                 {-9959, VELTO_RET_ERROR},        {130, VELTO_RET_ERROR}};
    ASSERT_NO_FATAL_FAILURE(Become("Nerro_3"));
    for (const Injected& i : injected) {
        ASSERT_EQ(VeltoSDK_SetErrorCode(no, i.code), VELTO_RET_OK);
        int32_t times = 0;
        EXPECT_EQ(VeltoSDK_GetAutoAverageTimes(no, &times), i.returned) << i.code;
    }
    ASSERT_EQ(VeltoSDK_SetErrorCode(no, -9986), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetErrorCode(no, 0), VELTO_RET_OK);
    EXPECT_EQ(Status(), VELTO_CALIBRATION_STATUS_WHITE_MISSING) << "0 removes a pending code";
}

}  // namespace calibration_states_offline
}  // namespace velto::test
