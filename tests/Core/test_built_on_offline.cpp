// A product served by another's classes (Sultor) or built on another
// family's model (the product table's "built on Wexo_3") behaves in the
// simulator as the model it stands on, function by function: its default map
// holds the base's entries (but its own product name; keys of its own may
// come on top), and every instrument function it does not differ in (its
// offered-table rows say where it does) answers as the base's does, with the
// same map afterwards. Both simulators draw the same random numbers (the
// engine seeded alike before each call), their synthetic cameras show the
// same picture (its grey shade, which every capture moves on, set alike
// before each call) at one fixed time, and no worker runs between the
// calls (both are held), so what differs is the family's behaviour, never
// the draw or the picture. A default the family changes (its product
// comment's "; defaults KEY=value", kOfflineBuiltOnProducts) is compared
// with the base under it: the base's product declares the family's defaults
// for the walk, so its connect writes them and its resets restore them as
// the family's do, and what a changed default changes further (the
// simulator keys the latest data by the trigger mode) changes on both
// alike. Such a default is a setting: a key that one of the base's own
// setters writes in the walk; any other (a capacity, the identity, a stored
// state the simulator keeps) is refused by name. A family added to the
// product table is held to this with no line here.
//
// A family measures with what it offers: calibrated as its calibration
// status asks, under its declared defaults and after each value of its
// setters that leads into a calibration state (a mode with gloss, the user
// calibration switched on) that it takes; a value whose state asks for a
// calibration it refuses is refused by the frame's gate (25, nothing
// sent), where its base takes it.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "Instrument/Dates/DeviceDate.h"
#include "Instrument/Operations/OfferedCapabilities.h"
#include "Offline/OfflineBuiltOnProducts.h"
#include "Offline/OfflineDefaults.h"
#include "Offline/OfflineSeams.h"
#include "Platform/Camera/QorCameraOffline.h"
#include "interface/InstrumentFunctionTable.h"
#include "support/LogCapture.h"
#include "support/OfferedModels.h"
#include "support/ScriptedModel.h"
#include "support/SimulatedModels.h"
#include "velto/names.hpp"
#include "velto/tables.hpp"

namespace velto::test {
namespace {

// A model and the model whose behaviour it has.
struct StandsOn {
    std::string model;
    std::string base;
};
std::vector<StandsOn> ModelsStandingOnOthers() {
    std::vector<StandsOn> pairs;
    for (const auto& p : velto::tables::kSimulatedProducts)
        for (int v = 1; v <= (p.newest == 0 ? 1 : p.newest); ++v) {
            const std::string model = std::string(p.product) + "_" + std::to_string(v);
            if (p.served_as != nullptr) pairs.push_back({model, std::string(p.served_as) + "_" + std::to_string(v)});
            if (p.built_on != nullptr) pairs.push_back({model, p.built_on});
        }
    return pairs;
}

using Map = std::map<std::string, std::string>;
// (A warning a call left pending, on both alike, answers 1 to each read.)
Map MapOf(int32_t no) {
    Map out;
    EXPECT_LE(VeltoSDK_BeginOfflineMap(no), VELTO_RET_WARNING);
    VeltoOfflineMapEntry e{};
    while (VeltoSDK_GetOfflineMapEach(no, &e) <= VELTO_RET_WARNING)
        out[std::string(e.Key, ::strnlen(e.Key, sizeof e.Key))] = std::string(e.Value, ::strnlen(e.Value, sizeof e.Value));
    return out;
}

// The product of a model's name ("Sultor_2": "Sultor").
std::string ProductOf(const std::string& model) { return model.substr(0, model.rfind('_')); }

// The entries of the base's map that the model's lacks or holds otherwise
// (the product name aside), as "key=base value/model value" lines.
std::string Differences(const Map& base, const Map& model) {
    std::string out;
    for (const auto& [key, value] : base) {
        if (key == "INI_0_ProductName") continue;
        const auto it = model.find(key);
        if (it == model.end())
            out += "  " + key + "=" + value + "/<absent>\n";
        else if (it->second != value)
            out += "  " + key + "=" + value + "/" + it->second + "\n";
    }
    return out;
}

// The keys whose value differs between two maps of one instrument (or that
// one of them lacks).
void AddChangedKeys(const Map& before, const Map& after, std::set<std::string>& keys) {
    for (const auto& [key, value] : after) {
        const auto it = before.find(key);
        if (it == before.end() || it->second != value) keys.insert(key);
    }
    for (const auto& entry : before)
        if (!after.contains(entry.first)) keys.insert(entry.first);
}

int32_t ConnectOffline(const std::string& model) {
    VeltoPortInfo port{};
    EXPECT_LT(model.size(), sizeof port.port_name);
    std::strncpy(port.port_name, model.c_str(), sizeof port.port_name - 1);
    int32_t no = -1;
    EXPECT_EQ(VeltoSDK_Connect(&port, &no), VELTO_RET_OK) << model;
    return no;
}

class StandingOnOthers : public ::testing::Test {
protected:
    void SetUp() override {
        DeviceClock::Fix(1731672000);
        OfflineClock::Fix(1731672000);
        ASSERT_EQ(VeltoSDK_SetOfflineMode(0, VELTO_OFFLINE), VELTO_RET_OK);
    }
    void TearDown() override {
        VeltoSDK_SetOfflineMode(0, VELTO_ONLINE);
        DeviceClock::UseWallClock();
        OfflineClock::UseWallClock();
    }
};

// Every number argument 1, every pointer one to zeroed room.
const SetArguments kOnes = {{0, 1, 0}, {1, 1, 0}, {2, 1, 0}, {3, 1, 0}, {4, 1, 0}, {5, 1, 0}};

// The built-on products a walk reads: the generated table, and the base's
// product declaring the family's defaults where it declares any; in use
// while it lives.
class BaseUnderTheFamilysDefaults {
public:
    BaseUnderTheFamilysDefaults(const std::string& base, std::span<const DefaultEntry> own)
        : baseProduct_(ProductOf(base)), products_(kOfflineBuiltOnProducts.begin(), kOfflineBuiltOnProducts.end()) {
        if (own.empty()) return;
        products_.push_back({baseProduct_, base, own});
        UseOfflineBuiltOnProducts(products_);
    }
    ~BaseUnderTheFamilysDefaults() { UseOfflineBuiltOnProducts({}); }
    BaseUnderTheFamilysDefaults(const BaseUnderTheFamilysDefaults&) = delete;
    BaseUnderTheFamilysDefaults& operator=(const BaseUnderTheFamilysDefaults&) = delete;

private:
    std::string baseProduct_;
    std::vector<OfflineBuiltOnProduct> products_;
};

// What a walk of a model beside its base found: the calls compared, whether
// one differed (the walk stops there), and the keys of the base's map that
// one of its setters (a VeltoSDK_Set... function) wrote anew.
struct Walk {
    int compared = 0;
    bool differs = false;
    std::set<std::string> setByTheBase;
};

// Whether the frame's gate refuses a setter's value on a model: the value
// leads into a calibration state that asks for a calibration the model does
// not offer (velto::offered::kValuesNeedingFunctions, read with the tests'
// offered table).
bool GateRefuses(std::string_view setter, std::int32_t value, const std::string& model) {
    for (const velto::offered::ValueNeedingFunction& need : velto::offered::kValuesNeedingFunctions)
        if (need.setter == setter && need.value == value && !Offers(velto::offered::kRows[need.row].function, model))
            return true;
    return false;
}

// Connects the pair, the base under the model's declared defaults (own),
// and calls every instrument function on both alike, but where the offered
// table says they differ; each answer and the maps after each call are
// expected alike.  A setter's value that the family's gate refuses where
// its base's takes it (a calibration state it could not leave) is called
// on the family alone: 25, and nothing changes.
Walk WalkBesideTheBase(const StandsOn& pair, std::span<const DefaultEntry> own) {
    Walk walk;
    const BaseUnderTheFamilysDefaults declared(pair.base, own);
    const int32_t base = ConnectOffline(pair.base);
    const int32_t model = ConnectOffline(pair.model);
    if (base < 0 || model < 0) {
        ADD_FAILURE() << "no connect";
        walk.differs = true;
        return walk;
    }
    Map baseMap = MapOf(base);
    EXPECT_EQ(Differences(baseMap, MapOf(model)), "") << "the default maps";
    for (const DefaultEntry& e : own) {
        EXPECT_EQ(MapOf(model)[std::string(e.key)], e.value) << "its own default";
        EXPECT_EQ(baseMap[std::string(e.key)], e.value) << "the base under it";
    }
    // Held for the walk: no camera or trigger worker of either runs
    // between the calls (a worker's exchange or draw would make the two
    // answer by the timing, not by their classes).
    int32_t id = 0;
    EXPECT_EQ(VeltoSDK_LockInstrument(base, &id), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_LockInstrument(model, &id), VELTO_RET_OK);
    std::uint32_t seed = 1;
    for (const InstrumentFunction& fn : kInstrumentFunctions) {
        const std::string name = std::string(fn.name).substr(std::strlen("VeltoSDK_"));
        // Where the rows differ the family differs, on purpose.
        if (OfferedEntry(name) != nullptr && Offers(name, pair.base) != Offers(name, pair.model)) continue;
        // Every argument zero, then every number 1 (a switch on, the
        // first code of a list, as the claims tests set them) with the
        // pointers to zeroed room: a refusal that a base body's inner
        // call meets shows in the second (the camera start grabs its
        // frames through the finder-image operation).
        for (const bool ones : {false, true}) {
            ++seed;
            const auto call = [&](int32_t no) {
                std::memset(Records(), 0, 1 << 16);
                OfflineRandomEngine().Seed(seed);
                QorCameraOffline::SetGreyShade(0);
                return ones ? fn.callWith(no, kOnes) : fn.call(no);
            };
            if (ones && GateRefuses(name, 1, pair.model) && !GateRefuses(name, 1, pair.base)) {
                EXPECT_EQ(call(model), VELTO_RET_BAD_PARAM) << name << " with ones: the family's gate refuses it";
                EXPECT_EQ(Differences(baseMap, MapOf(model)), "") << "nothing changed by " << name;
                ++walk.compared;
                continue;
            }
            const int baseAnswer = call(base);
            const int modelAnswer = call(model);
            EXPECT_EQ(modelAnswer, baseAnswer) << name << (ones ? " with ones" : " with zeros");
            Map after = MapOf(base);
            const std::string differences = Differences(after, MapOf(model));
            EXPECT_EQ(differences, "") << "the maps after " << name << (ones ? " with ones" : " with zeros");
            if (name.starts_with("Set")) AddChangedKeys(baseMap, after, walk.setByTheBase);
            baseMap = std::move(after);
            ++walk.compared;
            walk.differs = modelAnswer != baseAnswer || !differences.empty();
            if (walk.differs) break;  // one fault a pair, not its echoes
        }
        if (walk.differs) break;
    }
    EXPECT_EQ(VeltoSDK_UnlockInstrument(model), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_UnlockInstrument(base), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_Disconnect(model), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_Disconnect(base), VELTO_RET_OK);
    return walk;
}

// The declared defaults that are no setting of the base: keys that none of
// its setters wrote in the walk (space-separated).
std::string DefaultsNoSetterWrites(const Walk& walk, std::span<const DefaultEntry> own) {
    std::string out;
    for (const DefaultEntry& e : own)
        if (!walk.setByTheBase.contains(std::string(e.key))) out += (out.empty() ? "" : " ") + std::string(e.key);
    return out;
}

// What keeps a connected model from a measurement with the functions it
// offers (`offers`, a name with "VeltoSDK_"): calibrated as a client's
// calibrate() does it (the zero and the white calibration, then each one
// the state asks for, velto::tables::kCalibrationStates), then measured.
// Empty where the measurement completes; else the state that asks for a
// function the model refuses, or the call that failed and its code.
std::string WhatKeepsItFromMeasuring(int32_t no, const std::function<bool(std::string_view)>& offers) {
    const auto run = [&](std::string_view function) -> std::string {
        for (const InstrumentFunction& fn : kInstrumentFunctions)
            if (fn.name == function) {
                const int ret = fn.call(no);
                return ret == VELTO_RET_OK ? "" : std::string(function) + " answers " + std::to_string(ret);
            }
        return std::string(function) + " is no instrument function";
    };
    std::set<std::string_view> done;
    for (const std::string_view first : {"VeltoSDK_PerformZeroCalibration", "VeltoSDK_PerformWhiteCalibration"}) {
        if (!offers(first)) return std::string("it refuses ") + std::string(first);
        if (std::string failed = run(first); !failed.empty()) return failed;
        done.insert(first);
    }
    for (;;) {
        int32_t status = -1;
        if (const int ret = VeltoSDK_GetCalibrationStatus(no, &status); ret != VELTO_RET_OK)
            return "VeltoSDK_GetCalibrationStatus answers " + std::to_string(ret);
        const velto::tables::CalibrationState* state =
            velto::detail::calibration_state(static_cast<velto::CalibrationStatus>(status));
        if (state == nullptr) return "the calibration state " + std::to_string(status) + " is none of the header";
        const std::string named = "the calibration state " + std::to_string(status) + " (" + state->words + ")";
        std::string_view next;
        for (const char* call : state->calls)
            if (call != nullptr && !done.contains(call)) {
                next = call;
                break;
            }
        if (status == VELTO_CALIBRATION_STATUS_CALIBRATED) break;
        if (next.empty()) return named + " stays after the calibrations it asks for";
        if (!offers(next)) return named + " asks for " + std::string(next) + ", which it refuses";
        if (std::string failed = run(next); !failed.empty()) return failed;
        done.insert(next);
    }
    if (const int ret = VeltoSDK_PerformMeasurement(no); ret != VELTO_RET_OK)
        return "VeltoSDK_PerformMeasurement answers " + std::to_string(ret);
    int32_t measuring = VELTO_MEASUREMENT_RUNNING;
    if (const int ret = VeltoSDK_PollingMeasurement(no, &measuring); ret != VELTO_RET_OK)
        return "VeltoSDK_PollingMeasurement answers " + std::to_string(ret);
    return measuring == VELTO_MEASUREMENT_IDLE ? "" : "the offline measurement still runs after its poll";
}

// A model's offers, with "VeltoSDK_", as the offered table says.
std::function<bool(std::string_view)> OffersOf(const std::string& model) {
    return [model](std::string_view function) {
        return Offers(function.substr(std::strlen("VeltoSDK_")), model);
    };
}

// A function of the instrument functions by its name without "VeltoSDK_",
// or null.
const InstrumentFunction* FunctionNamed(std::string_view name) {
    for (const InstrumentFunction& fn : kInstrumentFunctions)
        if (std::string_view(fn.name).substr(std::strlen("VeltoSDK_")) == name) return &fn;
    return nullptr;
}

// The setters' values that lead into a calibration state
// (velto::offered::kValuesNeedingFunctions), each once: "SetMeasurementMode"
// and its value.
struct SetterValue {
    std::string_view setter;
    std::int32_t value;
};
std::vector<SetterValue> SetterValuesLeadingToStates() {
    std::vector<SetterValue> out;
    for (const velto::offered::ValueNeedingFunction& need : velto::offered::kValuesNeedingFunctions) {
        bool listed = false;
        for (const SetterValue& v : out) listed = listed || (v.setter == need.setter && v.value == need.value);
        if (!listed) out.push_back({need.setter, need.value});
    }
    return out;
}

// The values of the setters a model offers (by `offers`) that it takes and
// that then keep it from a measurement with what it offers, each on a
// fresh connection: "VeltoSDK_SetUserCalibrationEnable 1: <why>" lines;
// empty where each such value is refused or leads into a state the model
// leaves, and where the model does not measure as it connects (its
// defaults are the cause then, EachMeasuresWithWhatItOffers's to name).
std::string SetterValuesThatKeepItFromMeasuring(const std::string& model,
                                                const std::function<bool(std::string_view)>& offers) {
    std::string out;
    const int32_t fresh = ConnectOffline(model);
    if (fresh < 0) return "no connect\n";
    const bool measures = WhatKeepsItFromMeasuring(fresh, offers).empty();
    EXPECT_EQ(VeltoSDK_Disconnect(fresh), VELTO_RET_OK);
    if (!measures) return out;
    for (const SetterValue& v : SetterValuesLeadingToStates()) {
        const std::string setter = "VeltoSDK_" + std::string(v.setter);
        const InstrumentFunction* fn = FunctionNamed(v.setter);
        if (fn == nullptr) {
            out += setter + " is no instrument function\n";
            continue;
        }
        if (!offers(setter)) continue;
        const int32_t no = ConnectOffline(model);
        if (no < 0) return out + "no connect\n";
        const int taken = fn->callWith(no, {{0, static_cast<double>(v.value)}});
        const std::string reason = taken == VELTO_RET_OK ? WhatKeepsItFromMeasuring(no, offers) : "";
        EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
        if (!reason.empty()) out += setter + " " + std::to_string(v.value) + ": " + reason + "\n";
    }
    return out;
}

// The declared defaults (own) that keep the base from measuring with the
// refusals of `offers` where it measures with them under its own defaults:
// each such default alone, "KEY=value" space-separated; empty where none is
// the cause (the refusal alone is).
std::string DefaultsThatKeepItFromMeasuring(const std::string& base, std::span<const DefaultEntry> own,
                                            const std::function<bool(std::string_view)>& offers) {
    const auto measures = [&](std::span<const DefaultEntry> declared) {
        const BaseUnderTheFamilysDefaults under(base, declared);
        const int32_t no = ConnectOffline(base);
        if (no < 0) return false;
        const bool measured = WhatKeepsItFromMeasuring(no, offers).empty();
        EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
        return measured;
    };
    std::string out;
    if (own.empty() || !measures({})) return out;
    for (const DefaultEntry& e : own)
        if (!measures(std::span(&e, 1)))
            out += (out.empty() ? "" : " ") + std::string(e.key) + "=" + std::string(e.value);
    return out;
}

// A family refuses only what its base's simulator can measure without: a
// refusal that leaves a calibration its base's state asks for out of reach
// (a family on Nerro_5 that refuses VeltoSDK_PerformGlossCalibration, whose
// base state stays 2 after the white calibration; one on Lodrix_5 that
// refuses VeltoSDK_PerformUserCalibration and switches the user calibration
// on by default, state 5) is named here, with the default that leads there
// where one does, before the tests that measure on every model fail on its
// 130.
TEST_F(StandingOnOthers, EachMeasuresWithWhatItOffers) {
    for (const StandsOn& pair : ModelsStandingOnOthers()) {
        SCOPED_TRACE(pair.model + " on " + pair.base);
        const int32_t no = ConnectOffline(pair.model);
        ASSERT_GE(no, 0);
        const std::string reason = WhatKeepsItFromMeasuring(no, OffersOf(pair.model));
        EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
        if (reason.empty()) continue;
        const std::string defaults =
            DefaultsThatKeepItFromMeasuring(pair.base, OfflineOwnDefaults(ProductOf(pair.model)), OffersOf(pair.model));
        if (!defaults.empty()) {
            ADD_FAILURE() << reason << ": its default " << defaults << " leads there (" << pair.base
                          << " measures with the same refusals under its own defaults): take that default out of "
                          << "the '; defaults' of its product line, or the function out of its '; refuses'";
            continue;
        }
        ADD_FAILURE() << reason << ": " << pair.model << " stands on " << pair.base
                      << ", whose simulator needs what it refuses: take that function out of the '; refuses' of "
                      << "its product line, or give the family classes and a simulator of its own (a family of "
                      << "its own, as Tavik is)";
    }
}

// The default that makes a state ask for a refused calibration is named:
// Lodrix_5 under the user calibration switched on by default, without the
// user calibration, stays in state 5; without the default, or with the
// calibration, it measures.
TEST_F(StandingOnOthers, ADefaultThatAsksForARefusedCalibrationIsNamed) {
    static constexpr DefaultEntry kUserOn[] = {{"COM_2_TriggerMode", "0"}, {"CLS_6_UserCalEnable", "1"}};
    const auto without = [table = OffersOf("Lodrix_5")](std::string_view function) {
        return function != "VeltoSDK_PerformUserCalibration" && table(function);
    };
    EXPECT_EQ(DefaultsThatKeepItFromMeasuring("Lodrix_5", kUserOn, without), "CLS_6_UserCalEnable=1");
    EXPECT_EQ(DefaultsThatKeepItFromMeasuring("Lodrix_5", kUserOn, OffersOf("Lodrix_5")), "");
    EXPECT_EQ(DefaultsThatKeepItFromMeasuring("Lodrix_5", {}, without), "");
    const BaseUnderTheFamilysDefaults under("Lodrix_5", kUserOn);
    const int32_t no = ConnectOffline("Lodrix_5");
    ASSERT_GE(no, 0);
    EXPECT_EQ(WhatKeepsItFromMeasuring(no, without),
              "the calibration state 5 (user calibration missing) asks for VeltoSDK_PerformUserCalibration, which "
              "it refuses");
    EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
}

// The page's family check for the setters: every value of a setter that
// leads into a calibration state and that a family takes leaves it a state
// it calibrates out of (a value whose state asks for what it refuses is the
// frame's to refuse: see the test after the next).
TEST_F(StandingOnOthers, EachMeasuresAfterEverySetterValueItTakes) {
    int walked = 0;
    for (const StandsOn& pair : ModelsStandingOnOthers()) {
        SCOPED_TRACE(pair.model + " on " + pair.base);
        ++walked;
        EXPECT_EQ(SetterValuesThatKeepItFromMeasuring(pair.model, OffersOf(pair.model)), "")
            << pair.model << " takes a setter's value that leads into a calibration state it cannot leave: the "
            << "frame's gate refuses such a value from the offered table (velto::offered::ValueItCannotLeave); "
            << "a state it leads into that no entry of kValuesLeadingToStates names is the fault to look for";
    }
    EXPECT_GT(walked, 0) << "Sultor stands on Rilko";
}

// The check above on the bases, each with a refusal the case adds: a value
// the base takes whose state asks for a calibration it would then refuse is
// named with its state and calibration (what the gate keeps a family from);
// a model that refuses such a value itself (Lodrix, whose modes with gloss
// the gate refuses) has nothing named, nor one whose defaults already keep
// it from measuring.
TEST_F(StandingOnOthers, ASetterValueThatLeadsIntoAStateItCannotLeaveIsNamed) {
    const auto without = [](const std::string& model, std::string_view refused) {
        return [refused, table = OffersOf(model)](std::string_view function) {
            return function != refused && table(function);
        };
    };
    for (const char* model : {"Vardix_1", "Brask_1"}) {
        SCOPED_TRACE(model);
        EXPECT_EQ(SetterValuesThatKeepItFromMeasuring(model, without(model, "VeltoSDK_PerformUserCalibration")),
                  "VeltoSDK_SetUserCalibrationEnable 1: the calibration state 5 (user calibration missing) asks for "
                  "VeltoSDK_PerformUserCalibration, which it refuses\n");
    }
    // (Without the gloss calibration Nerro_5 does not measure as it
    // connects: its defaults are named, EachMeasuresWithWhatItOffers.)
    EXPECT_EQ(SetterValuesThatKeepItFromMeasuring("Nerro_5", without("Nerro_5", "VeltoSDK_PerformGlossCalibration")),
              "");
    for (const char* model : {"Vardix_1", "Nerro_5", "Lodrix_5"}) {
        SCOPED_TRACE(model);
        EXPECT_EQ(SetterValuesThatKeepItFromMeasuring(model, OffersOf(model)), "");
    }
}

// The gate: a setter's value that leads into a state asking for a
// calibration the model refuses is refused (25, nothing sent, the status as
// it was, the log naming the state and the calibration), where the base
// that offers the calibration takes it. Each family of the product table
// beside its base, and Lodrix_5 beside Nerro_5, whose classes it derives
// from and whose gloss calibration it refuses.
TEST_F(StandingOnOthers, ASetterValueTheModelCannotCalibrateOutOfIsRefusedWhereItsBaseTakesIt) {
    std::vector<StandsOn> pairs = ModelsStandingOnOthers();
    pairs.push_back({"Lodrix_5", "Nerro_5"});
    const ExchangeRecorder recorder;
    int refused = 0;
    for (const StandsOn& pair : pairs) {
        for (const SetterValue& v : SetterValuesLeadingToStates()) {
            const std::string setter = "VeltoSDK_" + std::string(v.setter);
            SCOPED_TRACE(pair.model + " on " + pair.base + ": " + setter + " " + std::to_string(v.value));
            const InstrumentFunction* fn = FunctionNamed(v.setter);
            ASSERT_NE(fn, nullptr);
            if (!Offers(v.setter, pair.model) || !Offers(v.setter, pair.base)) continue;
            const velto::offered::ValueNeedingFunction* asked = nullptr;
            for (const velto::offered::ValueNeedingFunction& need : velto::offered::kValuesNeedingFunctions)
                if (need.setter == v.setter && need.value == v.value &&
                    !Offers(velto::offered::kRows[need.row].function, pair.model))
                    asked = &need;
            const auto set = [&](const std::string& model, std::vector<std::string>& sent) {
                const int32_t no = ConnectOffline(model);
                int32_t before = -1, after = -1;
                EXPECT_EQ(VeltoSDK_GetCalibrationStatus(no, &before), VELTO_RET_OK);
                int code = -1;
                sent = SentDuring([&] { return fn->callWith(no, {{0, static_cast<double>(v.value)}}); }, code);
                EXPECT_EQ(VeltoSDK_GetCalibrationStatus(no, &after), VELTO_RET_OK);
                EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
                return std::pair{code, after == before};
            };
            std::vector<std::string> sent;
            const LogCapture log(LOG_INFO);
            const auto [baseCode, baseStatusKept] = set(pair.base, sent);
            const auto [code, statusKept] = set(pair.model, sent);
            if (asked == nullptr || baseCode != VELTO_RET_OK) {
                EXPECT_EQ(code, baseCode) << "a value whose states the model leaves, or one its base refuses too";
                continue;
            }
            ++refused;
            EXPECT_EQ(code, VELTO_RET_BAD_PARAM);
            EXPECT_EQ(sent, std::vector<std::string>{}) << "nothing sent";
            EXPECT_TRUE(statusKept);
            EXPECT_TRUE(log.Has("[" + setter + "] " + std::to_string(v.value) + " leads into the calibration state " +
                                std::to_string(asked->status) + ", which asks for VeltoSDK_" +
                                std::string(velto::offered::kRows[asked->row].function) +
                                ": this model does not offer it"))
                << "the gate's refusal, not the class's";
        }
    }
    EXPECT_GE(refused, 2) << "Lodrix_5's two modes with gloss";
}

// The check above on the bases, each with a refusal of the table's or
// one the case adds: a refusal that the state needs is named with the
// state; one it does not need (a calibration's data, a calibration the base
// does not offer) is not.
TEST_F(StandingOnOthers, WhatKeepsAModelFromMeasuringNamesTheStateAndItsCalibration) {
    const struct {
        const char* model;
        const char* refused;  // added to its table's refusals
        std::string reason;
    } cases[] = {
        {"Nerro_5", "", ""},
        {"Nerro_5", "VeltoSDK_SetGlossCalibrationData", ""},
        {"Nerro_5", "VeltoSDK_PerformGlossCalibration",
         "the calibration state 2 (gloss calibration missing) asks for VeltoSDK_PerformGlossCalibration, which it "
         "refuses"},
        {"Halvo_4", "VeltoSDK_PerformGlossCalibration",
         "the calibration state 2 (gloss calibration missing) asks for VeltoSDK_PerformGlossCalibration, which it "
         "refuses"},
        {"Wexo_3", "VeltoSDK_PerformGlossCalibration", ""},
        {"Brask_1", "VeltoSDK_PerformUserCalibration", ""},
        {"Rilko_2", "VeltoSDK_PerformWhiteCalibration", "it refuses VeltoSDK_PerformWhiteCalibration"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.model) + " without " + c.refused);
        const int32_t no = ConnectOffline(c.model);
        ASSERT_GE(no, 0);
        const auto offers = [&, table = OffersOf(c.model)](std::string_view function) {
            return function != c.refused && table(function);
        };
        EXPECT_EQ(WhatKeepsItFromMeasuring(no, offers), c.reason);
        EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
    }
}

TEST_F(StandingOnOthers, AnswerAsTheirBaseFunctionByFunction) {
    const std::vector<StandsOn> pairs = ModelsStandingOnOthers();
    ASSERT_FALSE(pairs.empty()) << "Sultor is served by the Rilko classes";
    for (const StandsOn& pair : pairs) {
        SCOPED_TRACE(pair.model + " on " + pair.base);
        const std::span<const DefaultEntry> own = OfflineOwnDefaults(ProductOf(pair.model));
        const Walk walk = WalkBesideTheBase(pair, own);
        if (walk.differs) continue;
        EXPECT_GT(walk.compared, 600) << "calls compared";
        EXPECT_EQ(DefaultsNoSetterWrites(walk, own), "")
            << "a family changes only a default that one of its base's setters writes";
    }
}

// The rule on what a family may change, on the base alone (the walk of a
// model beside itself, under declared defaults): the trigger mode and a
// display condition are settings its setters write; the measurement area
// (which no Wexo setter writes, and under which the simulator files its
// calibration states) and a capacity are not, and the capacity shows why: a
// Wexo's saved-target list has room for 200 targets, no more and no fewer, so the list answers
// 25 under it.
TEST_F(StandingOnOthers, AFamilyChangesOnlyADefaultItsBasesSettersWrite) {
    static constexpr DefaultEntry kDeclared[] = {{"COM_2_TriggerMode", "1"},
                                                 {"OCN_2_DispCondType", "3"},
                                                 {"MCN_2_MeasCondArea", "2"},
                                                 {"STV_1_SavedCountLimit", "1000"}};
    const Walk walk = WalkBesideTheBase({"Wexo_3", "Wexo_3"}, kDeclared);
    ASSERT_FALSE(walk.differs);
    EXPECT_EQ(DefaultsNoSetterWrites(walk, kDeclared), "MCN_2_MeasCondArea STV_1_SavedCountLimit");

    const BaseUnderTheFamilysDefaults declared("Wexo_3", std::span(kDeclared).last(1));
    const int32_t no = ConnectOffline("Wexo_3");
    ASSERT_GE(no, 0);
    VeltoTargetList list{};
    EXPECT_EQ(VeltoSDK_GetSavedTargetList(no, &list), VELTO_RET_BAD_PARAM) << "the capacity taken as a default";
    EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
}

// A family's changed defaults, declared once (here a declaration made in
// the test, on the Halvo and Rilko classes): its connect writes them over
// its base's map, the shared resets restore them in place of the base's
// values, a key it does not declare gets the base's; and the comparison of
// StandingOnOthers takes the declared value where the base holds its own,
// but no other.
TEST_F(StandingOnOthers, AFamilysChangedDefaultsHoldAtConnectAndAfterTheSharedReset) {
    static constexpr DefaultEntry kHalvoOwn[] = {{"COM_2_TriggerMode", "1"}};
    static constexpr DefaultEntry kRilkoOwn[] = {{"MCN_2_MeasCondArea", "1"}};
    static constexpr OfflineBuiltOnProduct kDeclared[] = {{"Halvo", "Halvo", kHalvoOwn},
                                                          {"Rilko", "Rilko", kRilkoOwn}};
    const int32_t plain = ConnectOffline("Halvo_4");
    const int32_t rilkoPlain = ConnectOffline("Rilko_2");
    UseOfflineBuiltOnProducts(kDeclared);
    const int32_t halvo = ConnectOffline("Halvo_4");
    const int32_t rilko = ConnectOffline("Rilko_2");
    UseOfflineBuiltOnProducts({});
    ASSERT_GE(plain, 0);
    ASSERT_GE(halvo, 0);
    ASSERT_GE(rilko, 0);
    ASSERT_GE(rilkoPlain, 0);
    EXPECT_EQ(MapOf(plain)["COM_2_TriggerMode"], "0");
    EXPECT_EQ(MapOf(halvo)["COM_2_TriggerMode"], "1") << "at connect";
    EXPECT_EQ(MapOf(rilko)["MCN_2_MeasCondArea"], "1") << "at connect";
    EXPECT_EQ(Differences(MapOf(plain), MapOf(halvo)), "  COM_2_TriggerMode=0/1\n") << "the one difference";

    // Each pair's settings changed, then reset: the setting reset of a
    // Halvo, the condition reset of a Rilko (type 1, under measurement mode
    // 1); the declared pair under the declaration, the other without it.
    const auto changeAndReset = [](int32_t h, int32_t r, int32_t trigger) {
        ASSERT_EQ(VeltoSDK_SetTriggerMode(h, trigger), VELTO_RET_OK);
        ASSERT_EQ(VeltoSDK_SetUserCalibrationEnable(h, 1), VELTO_RET_OK);
        ASSERT_EQ(VeltoSDK_ResetSetting(h), VELTO_RET_OK);
        ASSERT_EQ(VeltoSDK_SetMeasurementArea(r, 3), VELTO_RET_OK);
        ASSERT_EQ(VeltoSDK_SetMeasurementMode(r, 1), VELTO_RET_OK);
        ASSERT_EQ(VeltoSDK_SetMeasurementType(r, 1), VELTO_RET_OK);
    };
    changeAndReset(plain, rilkoPlain, 1);
    UseOfflineBuiltOnProducts(kDeclared);
    changeAndReset(halvo, rilko, 0);
    UseOfflineBuiltOnProducts({});
    EXPECT_EQ(MapOf(halvo)["COM_2_TriggerMode"], "1") << "the reset restores the family's own default";
    EXPECT_EQ(MapOf(plain)["COM_2_TriggerMode"], "0");
    EXPECT_EQ(MapOf(halvo)["CLS_6_UserCalEnable"], "0") << "and the base's where it declares none";
    EXPECT_EQ(MapOf(rilko)["MCN_2_MeasCondArea"], "1") << "the condition reset too";
    EXPECT_EQ(MapOf(rilkoPlain)["MCN_2_MeasCondArea"], "0");
    for (const int32_t no : {plain, halvo, rilko, rilkoPlain}) EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
}

}  // namespace
}  // namespace velto::test
