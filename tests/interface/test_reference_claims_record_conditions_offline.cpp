// What the reference comments say of the conditions a target or sample
// header holds and the data types it then takes, of the codes a cached
// target's data reads answer, of the lost-link codes the simulator injects
// and of a function a model does not offer, tested on every simulated model
// the comment names (support/OfferedModels.h) through the exported
// functions.
//
// A header refuses some conditions its setters take: UV adjusted is 9 for
// VeltoSDK_SetUv and 3 in a record, and measurement mode 3 goes with the
// specular component 2 through the setters but not in a record.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"
#include "interface/InstrumentFunctionTable.h"
#include "interface/SpectralHeaders.h"
#include "support/OfferedModels.h"
#include "support/SimulatedModels.h"

namespace velto::test {
namespace reference_claims_record_conditions_offline {

constexpr int kOk = VELTO_RET_OK;
constexpr int kBad = VELTO_RET_BAD_PARAM;
constexpr int kNotSupported = VELTO_RET_NOT_SUPPORTED;
constexpr int kNoData = VELTO_RET_NO_DATA;
constexpr int kUvAdjusted = VELTO_UV_SETTING_ADJUSTED;  // 9, VeltoSDK_SetUv's code
constexpr int kUvAdjustedInRecord = 3;                   // the same in a record
constexpr int kUvPair = VELTO_UV_SETTING_FULL_AND_CUT;   // 7

bool IsHalvo(const std::string& model) { return ListNames("Halvo", model); }
bool IsWexo(const std::string& model) { return ListNames("Wexo", model); }

// A header's conditions: measurement mode, specular component, UV code.
struct Conditions {
    int mode;
    int scie;
    int uv;
};

// The data types (0 to 6) a header of these conditions allows, as the
// comment of VeltoSDK_SetTargetData gives them (Wexo has a rule of its
// own): Halvo the gloss 0 but under mode 1, the spectrum 1 but under mode 2;
// the others by mode: 0 the gloss and the spectra meas_scie names, 1 those
// spectra, 2 the gloss, 3 the spectra 3 and 4; under UV setting 7, where
// the model's UV setting offers it, the pair 5 and 6 in place of the
// spectra 1 and 2.
bool Allowed(const std::string& model, bool uvPair, const Conditions& c, int type) {
    if (IsHalvo(model)) return (type == 0 && c.mode != 1) || (type == 1 && c.mode != 2);
    const bool colour = c.mode == 0 || c.mode == 1;
    const bool named = c.scie == 2 || type == c.scie + 1;
    const bool pair = uvPair && c.uv == kUvPair;
    switch (type) {
    case 0: return c.mode == 0 || c.mode == 2;
    case 1:
    case 2: return colour && !pair && named;
    case 3:
    case 4: return c.mode == 3;
    case 5:
    case 6: return colour && pair;
    default: return false;
    }
}

class RecordConditionClaims : public HalvoApiTest {
protected:
    // A header (target or sample record) dated and named, with conditions.
    template <class Header>
    static Header Dated(const Conditions& c) {
        Header p{};
        const int32_t when[6] = {2030, 4, 5, 6, 7, 8};
        std::memcpy(p.date, when, sizeof when);
        std::strcpy(p.name, "H");
        p.meas_mode = c.mode;
        p.meas_scie = c.scie;
        p.meas_uv = c.uv;
        return p;
    }
    int SetTargetHeader(const Conditions& c) {
        const VeltoTargetProperty p = Dated<VeltoTargetProperty>(c);
        return VeltoSDK_SetTargetProperty(no, &p);
    }
    int SetSampleHeader(const Conditions& c) {
        VeltoSampleProperty p = Dated<VeltoSampleProperty>(c);
        p.relation_target = 1;
        return VeltoSDK_SetSampleProperty(no, &p);
    }
    // The Wexo header of light-type bits ldirection and angle bits angle.
    int SetWexoTargetHeader(int ldirection, int angle) {
        VeltoTargetProperty p = Dated<VeltoTargetProperty>({0, 0, 0});
        p.meas_ldirection = ldirection;
        p.meas_angle = angle;
        return VeltoSDK_SetTargetProperty(no, &p);
    }
    // Whether the records of a model's classes take the UV pair (7): the
    // list of its UV setting holds it. A family built on another's model
    // that refuses the setting (and so its list) keeps its base's records,
    // whose list its base answers. Connects the model that answers it.
    bool OffersUvPair(const std::string& model) {
        const std::string lister = Offers("GetCapabilityOfUv", model) ? model : BaseModel(model);
        if (!Offers("GetCapabilityOfUv", lister)) return false;
        Become(lister);
        VeltoCapability cap{};
        EXPECT_EQ(VeltoSDK_GetCapabilityOfUv(no, &cap), kOk) << lister;
        return std::find(cap.list, cap.list + cap.cap_size, kUvPair) != cap.list + cap.cap_size;
    }
    // The calibrations the status asks for (offline a model starts
    // uncalibrated; the simulator calibrates at once).
    void Calibrate() {
        ASSERT_NO_FATAL_FAILURE(HalvoApiTest::Calibrate());
        ASSERT_EQ(Status(), VELTO_CALIBRATION_STATUS_CALIBRATED);
    }
    const std::vector<double> spectrum = std::vector<double>(39, 40.0);
};

// ------------------------------------------------ data types by the header
// Every header the model takes, of the modes, specular components and UV
// codes it may hold: the target and the sample data setters take exactly
// the types the comment gives, and a header of mode 3 is refused with the
// specular component 2, which the condition setters take with mode 3.
TEST_F(RecordConditionClaims, EachHeaderTakesTheDataTypesTheCommentGives) {
    int headers = 0;
    for (const std::string& model : ModelsOffering("SetTargetData")) {
        if (IsWexo(model)) continue;
        SCOPED_TRACE(model);
        const bool uvPair = OffersUvPair(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        for (int mode = 0; mode <= 3; ++mode)
            for (int scie = 0; scie <= 2; ++scie)
                for (int uv : {0, 1, kUvAdjustedInRecord, kUvPair}) {
                    const Conditions c{mode, scie, uv};
                    SCOPED_TRACE(::testing::Message() << "mode " << mode << " scie " << scie << " uv " << uv);
                    const int target = SetTargetHeader(c);
                    ASSERT_TRUE(target == kOk || target == kBad) << target;
                    EXPECT_EQ(SetSampleHeader(c), target) << "a sample header takes what a target header takes";
                    if (mode == 3 && scie == 2) {
                        EXPECT_EQ(target, kBad) << "mode 3 with both components";
                    }
                    if (target != kOk) continue;
                    ++headers;
                    for (int type = 0; type <= 6; ++type) {
                        const int expected = Allowed(model, uvPair, c, type) ? kOk : kBad;
                        EXPECT_EQ(VeltoSDK_SetTargetData(no, type, spectrum.data()), expected) << "target type " << type;
                        EXPECT_EQ(VeltoSDK_SetSampleData(no, type, spectrum.data()), expected) << "sample type " << type;
                    }
                    // Halvo's colour values: every type but the gloss 0, and 1
                    // not under mode 2 (the gloss not under mode 1).
                    if (IsHalvo(model)) {
                        const VeltoColorCond cond{0, 2, 0};
                        const std::vector<double> lab = {50.0, 2.0, 3.0};
                        std::vector<double> values(39, 0.0);
                        std::copy(lab.begin(), lab.end(), values.begin());
                        for (int type = 0; type <= 6; ++type) {
                            const bool taken = type == 0 ? mode != 1 : type == 1 ? mode != 2 : true;
                            EXPECT_EQ(VeltoSDK_SetTargetDataColor(no, type, 0, &cond, values.data()), taken ? kOk : kBad)
                                << "colour type " << type;
                        }
                    }
                }
        // The setters take mode 3 with both components where the model has both.
        if (Offers("SetSpecularComponent", model) && ListNames("Nerro Lodrix Jekra Dorvo Brask Tavik", model)) {
            EXPECT_EQ(VeltoSDK_SetMeasurementMode(no, VELTO_MODE_ALTERNATE_COLOR), kOk);
            EXPECT_EQ(VeltoSDK_SetSpecularComponent(no, VELTO_SPECULAR_SCI_SCE), kOk);
            int32_t mode = -1, scie = -1;
            EXPECT_EQ(VeltoSDK_GetMeasurementMode(no, &mode), kOk);
            EXPECT_EQ(VeltoSDK_GetSpecularComponent(no, &scie), kOk);
            EXPECT_EQ(mode, VELTO_MODE_ALTERNATE_COLOR);
            EXPECT_EQ(scie, VELTO_SPECULAR_SCI_SCE);
        }
    }
    EXPECT_GT(headers, 200);
}

// --------------------------------------------- the codes of the data read
// The types the model never holds (25 from the Get form), by the comment of
// VeltoSDK_GetTargetData; every other type answers 45 while the header
// excludes it.
bool Known(const std::string& model, int type) {
    if (IsWexo(model)) return type >= 0 && type <= 17;
    if (IsHalvo(model)) return type == 0 || type == 1;
    if (ListNames("Nerro_3+", model)) return type >= 0 && type <= 6;
    if (ListNames("Lodrix_3+", model)) return type >= 1 && type <= 6;
    return type >= 0 && type <= 4;
}

// Every type the model takes is stored under a header that allows them;
// then a narrower header: the Get form reads the types it allows, answers
// 45 for a cached type it excludes (not 25) and 25 only for a null array or
// a type the model never holds; the data stays cached and reads again once
// a header allows it.
TEST_F(RecordConditionClaims, TheDataReadAnswers45ForACachedTypeTheHeaderExcludes) {
    std::vector<double> out(39, 0.0);
    for (const std::string& model : ModelsOffering("GetTargetData")) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        const bool wexo = IsWexo(model);
        const bool gloss = IsHalvo(model) || ListNames("Nerro", model);
        // Broad: every light type and angle, both components (Halvo: gloss
        // and colour).
        auto broad = [&] { return wexo ? SetWexoTargetHeader(7, 63) : SetTargetHeader({gloss ? 0 : 1, 2, 0}); };
        const bool alternate = !wexo && !IsHalvo(model);  // a mode 3 of the spectra 3 and 4
        auto narrow = [&] { return wexo ? SetWexoTargetHeader(4, 1) : SetTargetHeader({1, 1, 0}); };
        ASSERT_EQ(broad(), kOk);
        std::vector<int> stored;
        for (int type = 0; type <= 17; ++type)
            if (VeltoSDK_SetTargetData(no, type, spectrum.data()) == kOk) stored.push_back(type);
        if (alternate) {  // the spectra of mode 3, under a header of their own
            ASSERT_EQ(SetTargetHeader({3, 0, 0}), kOk);
            for (int type : {3, 4}) {
                ASSERT_EQ(VeltoSDK_SetTargetData(no, type, spectrum.data()), kOk) << type;
                stored.push_back(type);
            }
        }
        ASSERT_GE(stored.size(), 2u);
        ASSERT_EQ(narrow(), kOk);
        for (int type = -1; type <= 18; ++type) {
            SCOPED_TRACE(::testing::Message() << "type " << type);
            const bool allows = VeltoSDK_SetTargetData(no, type, spectrum.data()) == kOk;
            const int answer = VeltoSDK_GetTargetData(no, type, out.data());
            if (allows) {
                EXPECT_EQ(answer, kOk);
            } else if (Known(model, type)) {
                EXPECT_EQ(answer, kNoData) << "the header excludes it";
            } else {
                EXPECT_EQ(answer, kBad) << "a type the model never holds";
            }
        }
        EXPECT_EQ(VeltoSDK_GetTargetData(no, stored.back(), nullptr), kBad);
        // The broad header again: every stored type reads as it was.
        ASSERT_EQ(broad(), kOk);
        if (alternate) {
            ASSERT_EQ(SetTargetHeader({3, 0, 0}), kOk);
        }
        const int last = stored.back();
        std::fill(out.begin(), out.end(), 0.0);
        EXPECT_EQ(VeltoSDK_GetTargetData(no, last, out.data()), kOk) << "type " << last << " stayed cached";
        EXPECT_EQ(out, spectrum) << "all 39 values kept, on the models of 31 too";
    }
}

// ------------------------------------------------- UV adjusted in a record
// On every model with the UV setting 9 (UV adjusted): the setter takes 9 and
// the getter reads 9, but a sample or target header holds it as 3 and
// refuses 9. The save recipe of VeltoSDK_SaveSampleInfo, run under UV
// adjusted, stores the measurement once the getter's 9 is written as 3.
TEST_F(RecordConditionClaims, UvAdjustedIs9ForTheSetterAnd3InARecord) {
    int models = 0;
    for (const std::string& model : ModelsOffering("SetSampleProperty")) {
        if (!Offers("SetUv", model)) continue;
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        const std::vector<int> uv = Capability(VeltoSDK_GetCapabilityOfUv);
        if (std::find(uv.begin(), uv.end(), kUvAdjusted) == uv.end()) continue;
        ++models;
        ASSERT_EQ(VeltoSDK_SetMeasurementMode(no, VELTO_MODE_COLOR), kOk);
        ASSERT_EQ(VeltoSDK_SetSpecularComponent(no, VELTO_SPECULAR_SCI), kOk);
        ASSERT_EQ(VeltoSDK_SetUv(no, kUvAdjusted), kOk);
        int32_t read = -1;
        ASSERT_EQ(VeltoSDK_GetUv(no, &read), kOk);
        EXPECT_EQ(read, kUvAdjusted);
        EXPECT_EQ(SetTargetHeader({VELTO_MODE_COLOR, 0, kUvAdjusted}), kBad);
        EXPECT_EQ(SetTargetHeader({VELTO_MODE_COLOR, 0, kUvAdjustedInRecord}), kOk);

        // The recipe: measure, load, clear, the header from the getters.
        ASSERT_NO_FATAL_FAILURE(Calibrate());
        ASSERT_NO_FATAL_FAILURE(MeasureAndPoll());
        ASSERT_EQ(VeltoSDK_LoadLatestData(no), kOk);
        ASSERT_EQ(VeltoSDK_ClearSampleInfo(no), kOk);
        Conditions c{};
        ASSERT_EQ(VeltoSDK_GetMeasurementMode(no, &c.mode), kOk);
        ASSERT_EQ(VeltoSDK_GetSpecularComponent(no, &c.scie), kOk);
        ASSERT_EQ(VeltoSDK_GetUv(no, &c.uv), kOk);
        EXPECT_EQ(SetSampleHeader(c), kBad) << "the getter's 9 as it is";
        c.uv = c.uv == kUvAdjusted ? kUvAdjustedInRecord : c.uv;
        ASSERT_EQ(SetSampleHeader(c), kOk);
        // Each kind the header allows from the reading: under UV adjusted its
        // SCI and SCE spectra are the types 14 and 15, and 1 and 2 answer 45.
        int kinds = 0;
        std::vector<double> values(39, 0.0);
        for (int kind = 0; kind <= 6; ++kind) {
            if (VeltoSDK_SetSampleData(no, kind, spectrum.data()) != kOk) continue;
            const bool sciSce = kind == 1 || kind == 2;
            if (sciSce) {
                EXPECT_EQ(VeltoSDK_GetLatestDataSpec(no, kind, values.data()), kNoData) << kind;
            }
            ASSERT_EQ(VeltoSDK_GetLatestDataSpec(no, sciSce ? kind + 13 : kind, values.data()), kOk) << kind;
            ASSERT_EQ(VeltoSDK_SetSampleData(no, kind, values.data()), kOk) << kind;
            ++kinds;
        }
        EXPECT_EQ(kinds, 1) << "the SCI spectrum";
        int32_t count = -1;
        ASSERT_EQ(VeltoSDK_GetSavedSampleCount(no, &count), kOk);
        EXPECT_EQ(VeltoSDK_SaveSampleInfo(no, count + 1), kOk);
        VeltoSampleProperty back{};
        ASSERT_EQ(VeltoSDK_LoadSampleInfo(no, count + 1), kOk);
        ASSERT_EQ(VeltoSDK_GetSampleProperty(no, &back), kOk);
        EXPECT_EQ(back.meas_uv, kUvAdjustedInRecord);
    }
    EXPECT_GE(models, 2) << "the models with UV adjusted";
}

// ----------------------------------------------- the injected lost links
// The codes of a lost link, injected: the call that meets one returns its
// code and the number stays connected, but the simulated link is not lost,
// so the calls after it answer normally (a real lost link answers 10).
TEST_F(RecordConditionClaims, AnInjectedLostLinkFailsOneCallAndTheNextAnswerNormally) {
    struct Code {
        int injected;
        int answer;
    };
    const Code codes[] = {{-9990, VELTO_RET_NO_DEVICE}, {-9989, VELTO_RET_CONNECTION_ERROR}, {-9986, VELTO_RET_TIMEOUT}};
    VeltoInstrumentInfo info{};
    for (const std::string& model : AllSimulatedModels()) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        for (const Code& code : codes) {
            SCOPED_TRACE(code.injected);
            // A worker thread (the camera models, Brask and Tavik) may meet
            // the code first: it hands it out at VeltoSDK_IsTriggerData, and
            // the try is repeated.
            int answer = kOk;
            for (int attempt = 0; attempt < 50 && answer != code.answer; ++attempt) {
                ASSERT_LE(VeltoSDK_SetErrorCode(no, code.injected), VELTO_RET_WARNING);
                answer = VeltoSDK_GetInstrumentInfo(no, &info);
                int32_t data = 0;
                if (answer != code.answer) {
                    ASSERT_EQ(VeltoSDK_IsTriggerData(no, &data), code.answer) << answer;
                }
            }
            ASSERT_EQ(answer, code.answer);
            int32_t id = 0;
            EXPECT_EQ(VeltoSDK_GetConnectionId(no, &id), kOk) << "the number stays connected";
            for (int call = 2; call <= 3; ++call)
                EXPECT_LE(VeltoSDK_GetInstrumentInfo(no, &info), VELTO_RET_WARNING) << "call " << call;
        }
    }
}

// ------------------------------------------ a function the model lacks
// A function a model does not offer answers 30 whatever its arguments, null
// pointers included; the capability queries check their record first and
// answer 25 for a null one on every model, but the Rilko line's classes do
// not offer VeltoSDK_GetCapabilityOfFunction at all (30); the job and screen
// images are checked first too (25).
int LackingAnswerToNulls(const std::string& name, const std::string& model) {
    if (name == "GetCapabilityOfFunction" && ListNames("Rilko Quibra Pavor Ulvex Vardix", model)) return kNotSupported;
    if (name.rfind("GetCapabilityOf", 0) == 0) return kBad;
    if (name == "SetJobImage" || name == "GetJobImage" || name == "GetScreenImage") return kBad;
    return kNotSupported;
}
TEST_F(RecordConditionClaims, ALackingFunctionAnswers30ToNullPointersButACapabilityQuery25) {
    int checked = 0, capabilities = 0;
    for (const std::string& model : AllSimulatedModels()) {
        ASSERT_NO_FATAL_FAILURE(Become(model));
        for (const InstrumentFunction& fn : kInstrumentFunctions) {
            const std::string name = std::string(fn.name).substr(std::strlen("VeltoSDK_"));
            const bool capability = name.rfind("GetCapabilityOf", 0) == 0;
            if (!capability && (OfferedEntry(name) == nullptr || Offers(name, model))) continue;
            if (std::string(fn.parameters).find('p') == std::string::npos) continue;
            // Every parameter a null pointer or 0.
            const int answer = fn.callWith(no, {{0}, {1}, {2}, {3}, {4}, {5}, {6}, {7}});
            EXPECT_EQ(answer, LackingAnswerToNulls(name, model)) << model << " " << name;
            ++(capability ? capabilities : checked);
        }
    }
    EXPECT_GT(checked, 500);
    EXPECT_GT(capabilities, 500);
}

}  // namespace reference_claims_record_conditions_offline
}  // namespace velto::test
