// What the reference comments of the target-filter and protection, the
// target and sample caches, the groups, the default tolerances and the
// instrument settings say, tested on the simulated models through the
// exported functions: one table of claims per function or group of
// functions, run on every model the comment names (the others answer 30).
//
// "Nothing is sent" is told apart from the simulator's own refusal by an
// injected error (VeltoSDK_SetErrorCode): a call that sends a command takes
// it, one that sends nothing leaves it pending; a worker thread's exchange
// is told apart (interface/InjectedErrorFixture.h).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <iterator>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"
#include "interface/SpectralHeaders.h"
#include "interface/InjectedErrorFixture.h"
#include "support/OfferedModels.h"
#include "support/SimulatedModels.h"

namespace velto::test {
namespace reference_claims_records_settings_offline {

constexpr int kOk = VELTO_RET_OK;
constexpr int kBad = VELTO_RET_BAD_PARAM;
constexpr int kUnsupported = VELTO_RET_NOT_SUPPORTED;
constexpr int kInjected = VELTO_RET_NOT_CALIBRATED;  // the injected -9974

using velto::test::AllSimulatedModels;

using velto::test::ListNames;
using velto::test::Offers;

// Which models keep targets, samples and groups, and take each setting, is
// the offered table's row of the function a test calls (Offers).

class SettingAndGroupClaims : public InjectedErrorTest {};

// ------------------------------------------------------- instrument settings
// A setting pair: the values it takes (a range lo..hi or a list), what its
// capability query reports; the models that take it are its setter's row of
// the offered table, which its capability query shares, and the models that
// read it its getter's own row (a family built on another's model may refuse
// the setter and keep the getter).
struct Setting {
    const char* name;
    int (*set)(int, int);
    int (*get)(int, int*);
    int (*capability)(int32_t, VeltoCapability*);
    int lo;
    int hi;
    int capabilityKind;  // 0 a list of lo..hi, 2 the range lo, hi
};

// One row a setting: its name, which names its setter, getter and capability
// query, and its values.
#define SETTING(NAME, LO, HI, KIND) \
    {#NAME, VeltoSDK_Set##NAME, VeltoSDK_Get##NAME, VeltoSDK_GetCapabilityOf##NAME, LO, HI, KIND}
const Setting kSettings[] = {
    SETTING(TargetProtect, 0, 1, 0),
    SETTING(WarningLevel, 0, 100, 2),
    SETTING(InstrumentMode, 0, 1, 0),
    SETTING(UserType, 0, 1, 0),
    SETTING(AutoPrint, 0, 1, 0),
    SETTING(Brightness, 0, 4, 2),
    SETTING(ScreenDirection, 0, 1, 0),
    SETTING(Sound, 0, 1, 0),
    SETTING(CalibrationInterval, 1, 24, 2),
    SETTING(AnnualCalibration, 0, 1, 0),
    SETTING(ZeroCalibrationSkip, 0, 1, 0),
    SETTING(DateFormat, 0, 2, 0),
    SETTING(Language, 0, 10, 0),
    SETTING(PowerSaving, 0, 60, 2),
    SETTING(WakeOnCommunication, 0, 1, 0),
};
#undef SETTING

// Each setting takes the values of its range and reads them back, refuses
// the values beside it and a null pointer before sending, keeps its value
// through a refusal, and its capability reports the range; the models the
// setter's row leaves out answer 30 to it and to the capability, the models
// the getter's row leaves out to the getter, and a model that keeps the
// getter alone reads the setting.
TEST_F(SettingAndGroupClaims, EachSettingTakesItsRangeOnTheModelsThatOfferIt) {
    for (const std::string& model : AllSimulatedModels()) {
        ASSERT_NO_FATAL_FAILURE(Become(model));
        for (const Setting& s : kSettings) {
            SCOPED_TRACE(::testing::Message() << model << " " << s.name);
            int value = -7;
            const std::string setter = std::string("Set") + s.name;
            const bool offered = Offers(setter, model);
            const bool readable = Offers(std::string("Get") + s.name, model);
            EXPECT_EQ(Offers(std::string("GetCapabilityOf") + s.name, model), offered) << "the query's row";
            if (!readable) {
                EXPECT_EQ(s.get(no, &value), kUnsupported) << "the getter's row leaves it out";
            }
            if (!offered) {
                EXPECT_EQ(s.set(no, s.lo), kUnsupported);
                VeltoCapability cap{};
                EXPECT_EQ(s.capability(no, &cap), kUnsupported);
                if (readable) {
                    EXPECT_EQ(s.get(no, &value), kOk) << "the getter its own row offers";
                }
                continue;
            }
            if (!readable) continue;
            VeltoCapability cap{};
            ASSERT_EQ(s.capability(no, &cap), kOk);
            EXPECT_EQ(cap.cap_type, s.capabilityKind);
            std::vector<int> expected;
            if (s.capabilityKind == 2) {
                expected = {s.lo, s.hi};
            } else {
                for (int v = s.lo; v <= s.hi; ++v) expected.push_back(v);
            }
            EXPECT_EQ(std::vector<int>(cap.list, cap.list + cap.cap_size), expected);

            for (int v : {s.hi, s.lo, (s.lo + s.hi) / 2}) {
                ASSERT_EQ(s.set(no, v), kOk) << v;
                ASSERT_EQ(s.get(no, &value), kOk);
                EXPECT_EQ(value, v);
            }
            for (int v : {s.lo - 1, s.hi + 1, -65536}) {
                EXPECT_EQ(WithInjectedError([&] { return s.set(no, v); }), kBad) << v << ": nothing sent";
            }
            EXPECT_EQ(WithInjectedError([&] { return s.get(no, nullptr); }), kBad) << "null: nothing sent";
            ASSERT_EQ(s.get(no, &value), kOk);
            EXPECT_EQ(value, (s.lo + s.hi) / 2) << "a refusal keeps the value";
            EXPECT_EQ(WithInjectedError([&] { return s.set(no, s.lo); }), kInjected) << "a valid value is sent";
            EXPECT_EQ(WithInjectedError([&] { return s.get(no, &value); }), kInjected) << "the getter exchanges";
        }
    }
}


// The simulated Rilko 2, Sultor 2, Quibra 2, Pavor 2, Ulvex and Vardix
// start with interval 24, every other simulated model with 0, which no
// setter can store.
TEST_F(SettingAndGroupClaims, ThreeSimulatedCameraModelsStartWithCalibrationInterval0) {
    for (const std::string& model : AllSimulatedModels()) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        int interval = -1;
        ASSERT_EQ(VeltoSDK_GetCalibrationInterval(no, &interval), kOk);
        EXPECT_EQ(interval, ListNames("Rilko_2+ Sultor_2+ Quibra_2+ Pavor_2+ Ulvex Vardix", model) ? 24 : 0);
        EXPECT_EQ(VeltoSDK_SetCalibrationInterval(no, 0), kBad);
    }
}

// ------------------------------------------------------------------- groups
bool model_is_halvo1(const std::string& model) { return model == "Halvo_1"; }
VeltoGroupName Name(const std::string& text) {
    VeltoGroupName n{};
    std::memcpy(n.name, text.data(), std::min(text.size(), sizeof n.name));
    return n;
}

// The active groups take 0 to 50 with no non-zero number twice and read
// back as set; a refused list sends nothing.
TEST_F(SettingAndGroupClaims, ActiveGroupsTakeFiveDistinctNumbersUpTo50) {
    for (const std::string& model : AllSimulatedModels()) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        VeltoGroup back{};
        const VeltoGroup valid{{50, 0, 1, 0, 17}};
        if (!Offers("SetActiveGroup", model)) {
            EXPECT_EQ(VeltoSDK_SetActiveGroup(no, &valid), kUnsupported);
            EXPECT_EQ(VeltoSDK_GetActiveGroup(no, &back), kUnsupported);
            continue;
        }
        ASSERT_EQ(VeltoSDK_SetActiveGroup(no, &valid), kOk);
        ASSERT_EQ(VeltoSDK_GetActiveGroup(no, &back), kOk);
        EXPECT_EQ(std::vector<int>(back.group, back.group + 5), (std::vector<int>{50, 0, 1, 0, 17}));
        const VeltoGroup refused[] = {{{51, 0, 0, 0, 0}}, {{0, 0, 0, 0, -1}}, {{3, 4, 5, 6, 3}}, {{7, 7, 0, 0, 0}}};
        for (const VeltoGroup& g : refused) {
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetActiveGroup(no, &g); }), kBad)
                << g.group[0] << " " << g.group[4] << ": nothing sent";
        }
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetActiveGroup(no, nullptr); }), kBad);
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_GetActiveGroup(no, nullptr); }), kBad);
        ASSERT_EQ(VeltoSDK_GetActiveGroup(no, &back), kOk);
        EXPECT_EQ(back.group[0], 50) << "a refusal keeps the groups";
    }
}

// One group's name: group 1 to 50, at most 30 bytes; the getter
// writes the first 30 bytes and leaves bytes 30 and 31 as they were.
TEST_F(SettingAndGroupClaims, AGroupNameTakes30BytesAndReadsThemBack) {
    const std::string thirty(30, 'n');
    for (const std::string& model : AllSimulatedModels()) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        VeltoGroupName back{};
        const VeltoGroupName name = Name(thirty);
        if (!Offers("SetGroupName", model)) {
            EXPECT_EQ(VeltoSDK_SetGroupName(no, 1, &name), kUnsupported);
            EXPECT_EQ(VeltoSDK_GetGroupName(no, 1, &back), kUnsupported);
            continue;
        }
        for (int group : {1, 50}) {
            ASSERT_EQ(VeltoSDK_SetGroupName(no, group, &name), kOk) << group;
            std::memset(back.name, 0x5A, sizeof back.name);
            ASSERT_EQ(VeltoSDK_GetGroupName(no, group, &back), kOk);
            EXPECT_EQ(std::string(back.name, 30), thirty);
            EXPECT_EQ(back.name[30], 0x5A) << "byte 30 left as it was";
            EXPECT_EQ(back.name[31], 0x5A) << "byte 31 left as it was";
        }
        const VeltoGroupName shortName = Name("ab");
        ASSERT_EQ(VeltoSDK_SetGroupName(no, 2, &shortName), kOk);
        std::memset(back.name, 0x5A, sizeof back.name);
        ASSERT_EQ(VeltoSDK_GetGroupName(no, 2, &back), kOk);
        EXPECT_EQ(std::string(back.name, 30), std::string("ab") + std::string(28, '\0'));

        const VeltoGroupName tooLong = Name(std::string(31, 'x'));
        VeltoGroupName unended{};
        std::memset(unended.name, 'u', sizeof unended.name);
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetGroupName(no, 1, &tooLong); }), kBad) << "31 characters";
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetGroupName(no, 1, &unended); }), kBad) << "no NUL";
        for (int group : {0, 51, -1}) {
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetGroupName(no, group, &name); }), kBad) << group;
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_GetGroupName(no, group, &back); }), kBad) << group;
        }
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetGroupName(no, 1, nullptr); }), kBad);
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_GetGroupName(no, 1, nullptr); }), kBad);
    }
}

// The text limits count bytes: a text of as many bytes as the limit, made
// of two-byte characters (U+00FC, "\xc3\xbc" in UTF-8: half as many
// characters), is taken and read back as set; a text of the limit's count
// of characters but one byte more ("A" but for a last U+00FC) is refused
// with 25 before anything is sent. One row a limit: the group names (30),
// the target and sample headers' names (30, Wexo 16), the camera
// identifier (20) and the user calibration identifier (8), each on the
// models its row offers it.
struct TextLimit {
    const char* function;  // its row of the offered table
    int (*limit)(const std::string& model);
    int (*set)(int32_t no, const std::string& model, const std::string& text);
    std::string (*get)(int32_t no, const std::string& model);
};
std::string NameOf(const char* field, std::size_t size) { return std::string(field, ::strnlen(field, size)); }
int UserCalibrationSet(const std::string& model) { return ListNames("Vardix", model) ? 2 : 0; }
const TextLimit kTextLimits[] = {
    {"SetGroupName", [](const std::string&) { return 30; },
     [](int32_t no, const std::string&, const std::string& text) {
         const VeltoGroupName name = Name(text);
         return VeltoSDK_SetGroupName(no, 1, &name);
     },
     [](int32_t no, const std::string&) {
         VeltoGroupName back{};
         EXPECT_EQ(VeltoSDK_GetGroupName(no, 1, &back), VELTO_RET_OK);
         return NameOf(back.name, sizeof back.name);
     }},
    {"SetTargetProperty", [](const std::string& model) { return ListNames("Wexo", model) ? 16 : 30; },
     [](int32_t no, const std::string&, const std::string& text) {
         VeltoTargetProperty header{};
         std::copy(std::begin(kPropOf2024.date), std::end(kPropOf2024.date), header.date);
         header.meas_mode = 1;
         header.meas_ldirection = 4;
         header.meas_angle = 1;
         std::memcpy(header.name, text.data(), std::min(text.size(), sizeof header.name));
         return VeltoSDK_SetTargetProperty(no, &header);
     },
     [](int32_t no, const std::string&) {
         VeltoTargetProperty back{};
         EXPECT_EQ(VeltoSDK_GetTargetProperty(no, &back), VELTO_RET_OK);
         return NameOf(back.name, sizeof back.name);
     }},
    {"SetSampleProperty", [](const std::string& model) { return ListNames("Wexo", model) ? 16 : 30; },
     [](int32_t no, const std::string& model, const std::string& text) {
         VeltoSampleProperty header{};
         std::copy(std::begin(kPropOf2024.date), std::end(kPropOf2024.date), header.date);
         header.relation_target = 1;
         if (ListNames("Wexo", model)) {
             header.meas_ldirection = 7;
             header.meas_angle = 1;
         } else {
             header.meas_mode = 1;
         }
         std::memcpy(header.name, text.data(), std::min(text.size(), sizeof header.name));
         return VeltoSDK_SetSampleProperty(no, &header);
     },
     [](int32_t no, const std::string&) {
         VeltoSampleProperty back{};
         EXPECT_EQ(VeltoSDK_GetSampleProperty(no, &back), VELTO_RET_OK);
         return NameOf(back.name, sizeof back.name);
     }},
    {"SetCameraId", [](const std::string&) { return 20; },
     [](int32_t no, const std::string&, const std::string& text) { return VeltoSDK_SetCameraId(no, text.c_str()); },
     [](int32_t no, const std::string&) {
         char back[32] = {};
         EXPECT_EQ(VeltoSDK_GetCameraId(no, back), VELTO_RET_OK);
         return NameOf(back, sizeof back);
     }},
    {"SetUserCalibrationData", [](const std::string&) { return 8; },
     [](int32_t no, const std::string& model, const std::string& text) {
         const std::vector<double> data(39, 100.0);
         return VeltoSDK_SetUserCalibrationData(no, UserCalibrationSet(model), text.c_str(), data.data());
     },
     [](int32_t no, const std::string& model) {
         char back[16] = {};
         std::vector<double> data(39, 0.0);
         EXPECT_EQ(VeltoSDK_GetUserCalibrationData(no, UserCalibrationSet(model), back, data.data()), VELTO_RET_OK);
         return NameOf(back, 8);
     }},
};

TEST_F(SettingAndGroupClaims, TheTextLimitsCountBytes) {
    const std::string u = "\xc3\xbc";  // one character, two bytes
    int checked = 0;
    for (const std::string& model : AllSimulatedModels()) {
        ASSERT_NO_FATAL_FAILURE(Become(model));
        for (const TextLimit& row : kTextLimits) {
            if (!Offers(row.function, model)) continue;
            SCOPED_TRACE(model + " " + row.function);
            const int limit = row.limit(model);
            std::string full;
            for (int i = 0; i < limit / 2; ++i) full += u;
            ASSERT_EQ(static_cast<int>(full.size()), limit);
            EXPECT_EQ(row.set(no, model, full), kOk) << limit << " bytes, " << limit / 2 << " characters";
            EXPECT_EQ(row.get(no, model), full);
            const std::string over = std::string(static_cast<std::size_t>(limit - 1), 'A') + u;
            EXPECT_EQ(WithInjectedError([&] { return row.set(no, model, over); }), kBad)
                << limit << " characters, " << limit + 1 << " bytes: refused before anything is sent";
            EXPECT_EQ(row.get(no, model), full) << "the refusal kept the text";
            ++checked;
        }
    }
    EXPECT_GE(checked, 60);
}

// All fifty names: element k is group k + 1's name, every name is checked
// before the first is sent, and the getter zeroes the array, then writes
// up to 30 bytes a name.
TEST_F(SettingAndGroupClaims, AllFiftyNamesAreCheckedFirstAndReadBackZeroPadded) {
    for (const std::string& model : AllSimulatedModels()) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        std::vector<VeltoGroupName> names(50), back(50);
        for (int k = 0; k < 50; ++k) names[k] = Name("G" + std::to_string(k + 1) + std::string(k % 27, 'z'));
        if (!Offers("SetMultipleGroupName", model)) {
            EXPECT_EQ(VeltoSDK_SetMultipleGroupName(no, names.data()), kUnsupported);
            EXPECT_EQ(VeltoSDK_GetMultipleGroupName(no, back.data()), kUnsupported);
            continue;
        }
        ASSERT_EQ(VeltoSDK_SetMultipleGroupName(no, names.data()), kOk);
        std::memset(back.data(), 0x5A, back.size() * sizeof(VeltoGroupName));
        ASSERT_EQ(VeltoSDK_GetMultipleGroupName(no, back.data()), kOk);
        for (int k = 0; k < 50; ++k) {
            EXPECT_EQ(std::memcmp(back[k].name, names[k].name, sizeof names[k].name), 0) << "name " << k;
        }
        // Offline only Halvo 1, which writes the names one by one, shares
        // them with the single-name functions; the later simulators keep the
        // blocks under keys of their own.
        VeltoGroupName one{};
        ASSERT_EQ(VeltoSDK_GetGroupName(no, 37, &one), kOk);
        EXPECT_EQ(std::string(one.name), model_is_halvo1(model) ? std::string(names[36].name) : std::string())
            << "element 36 is group 37";
        if (model_is_halvo1(model)) {
            EXPECT_NE(MapValue("DAT_3_GroupName37"), "<absent>");
        }

        std::vector<VeltoGroupName> last = names;
        last[49] = Name(std::string(31, 'x'));
        const std::string before = Snapshot();
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetMultipleGroupName(no, last.data()); }), kBad)
            << "the fiftieth name refused before the first is sent";
        EXPECT_EQ(Snapshot(), before);
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetMultipleGroupName(no, nullptr); }), kBad);
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_GetMultipleGroupName(no, nullptr); }), kBad);
    }
}


// ------------------------------------------------- target filter, protection
// The filter reads back as set; offline a mode outside 0 to 2 or a
// protection outside 0 and 1 in the map is refused by the read with 25
// (an instrument's such answer is 190).
TEST_F(SettingAndGroupClaims, TheFilterAndTheProtectionReadBackAndRefuseForeignCodes) {
    for (const std::string& model : AllSimulatedModels()) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        int32_t mode = -7;
        VeltoGroup groups{};
        if (!Offers("GetTargetFilter", model)) {
            EXPECT_EQ(VeltoSDK_GetTargetFilter(no, &mode, &groups), kUnsupported);
        } else {
            const VeltoGroup set{{3, 0, 50, 0, 0}};
            ASSERT_EQ(VeltoSDK_SetTargetFilter(no, 2, &set), kOk);
            std::memset(&groups, 0x5A, sizeof groups);
            ASSERT_EQ(VeltoSDK_GetTargetFilter(no, &mode, &groups), kOk);
            EXPECT_EQ(mode, 2);
            EXPECT_EQ(std::vector<int>(groups.group, groups.group + 5), (std::vector<int>{3, 0, 50, 0, 0}));
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_GetTargetFilter(no, nullptr, &groups); }), kBad);
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_GetTargetFilter(no, &mode, nullptr); }), kBad);
            ASSERT_NE(MapValue("DAT_5_FilterAttr"), "<absent>");
            ASSERT_NO_FATAL_FAILURE(SetMapValue("DAT_5_FilterAttr", "3"));
            EXPECT_EQ(VeltoSDK_GetTargetFilter(no, &mode, &groups), kBad);
        }
        int32_t protect = -7;
        if (!Offers("GetTargetProtect", model)) {
            EXPECT_EQ(VeltoSDK_GetTargetProtect(no, &protect), kUnsupported);
            continue;
        }
        ASSERT_EQ(VeltoSDK_SetTargetProtect(no, 1), kOk);
        ASSERT_EQ(MapValue("DAT_2_DataProtect"), "1");
        ASSERT_NO_FATAL_FAILURE(SetMapValue("DAT_2_DataProtect", "2"));
        EXPECT_EQ(VeltoSDK_GetTargetProtect(no, &protect), kBad);
    }
}

// ------------------------------------------------------------- target cache
class TargetCache : public SettingAndGroupClaims {
protected:
    bool IsWexo() const { return ListNames("Wexo", model_); }
    void BecomeModel(const std::string& model) {
        model_ = model;
        Become(model);
    }
    // A spectral header of the second form the model takes: measurement
    // mode 1, SCI only, Wexo light type 2 and angle 1.
    VeltoTargetPropertyAll Header() const {
        VeltoTargetPropertyAll h{};
        const int date[6] = {2031, 5, 6, 7, 8, 9};
        std::memcpy(h.date, date, sizeof date);
        h.group_list[0] = 4;
        h.meas_mode = 1;
        h.warning_level = 30;
        if (IsWexo()) {
            h.meas_ldirection = 4;
            h.meas_angle = 1;
        }
        for (int i = 0; i < 16; ++i) h.uuid[i] = static_cast<uint8_t>(0xA0 + i);
        std::strcpy(h.name, "P");
        return h;
    }
    // The data type of the header's spectrum (Wexo: light type 2, angle 0).
    int SpectrumType() const { return IsWexo() ? 12 : 1; }

    std::string model_;
};

const std::string kTraceabilityTargets =
    "Halvo_3+ Nerro_3+ Lodrix_3+ Jekra_3+ Dorvo_2+ "
    "Brask Tavik";

// The second form of the header: cached without an exchange, the identifier
// saved and loaded back, the traceability fields only where the comment
// names them and only those the model's records keep; the Get form answers
// 45 before a header is cached.
TEST_F(TargetCache, TheSecondHeaderFormIsCachedAndSavedWithItsIdentifier) {
    for (const std::string& model : AllSimulatedModels()) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(BecomeModel(model));
        VeltoTargetPropertyAll h = Header();
        VeltoTargetPropertyAll back{};
        if (!Offers("SetTargetPropertyAll", model)) {
            EXPECT_EQ(VeltoSDK_SetTargetPropertyAll(no, &h), kUnsupported);
            EXPECT_EQ(VeltoSDK_GetTargetPropertyAll(no, &back), kUnsupported);
            continue;
        }
        EXPECT_EQ(VeltoSDK_GetTargetPropertyAll(no, &back), VELTO_RET_NO_DATA) << "nothing cached since the connect";
        ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), kOk);
        EXPECT_EQ(VeltoSDK_GetTargetPropertyAll(no, &back), VELTO_RET_NO_DATA) << "a cleared cache";
        h.traceability_attr = 1;
        h.traceability_cal = 1;
        h.traceability_cal_table = 1;
        h.traceability_gcal_table = 1;
        h.traceability_uvcal_table = 1;
        h.traceability_diag_table = 1;
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetTargetPropertyAll(no, &h); }), kOk) << "nothing sent";
        VeltoTargetPropertyAll refused = h;
        refused.warning_level = 101;
        EXPECT_EQ(VeltoSDK_SetTargetPropertyAll(no, &refused), kBad);
        EXPECT_EQ(VeltoSDK_SetTargetPropertyAll(no, nullptr), kBad);
        EXPECT_EQ(VeltoSDK_GetTargetPropertyAll(no, nullptr), kBad);
        std::memset(&back, 0x5A, sizeof back);
        ASSERT_EQ(VeltoSDK_GetTargetPropertyAll(no, &back), kOk);
        EXPECT_EQ(back.warning_level, 30) << "a refused header leaves the cached one";
        EXPECT_EQ(std::memcmp(back.uuid, h.uuid, 16), 0);
        if (IsWexo()) continue;  // the Wexo save needs more than a spectrum

        const std::vector<double> spectrum(39, 40.0);
        ASSERT_EQ(VeltoSDK_SetTargetData(no, SpectrumType(), spectrum.data()), kOk);
        ASSERT_EQ(VeltoSDK_SaveTargetInfo(no, 6), kOk);
        ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), kOk);
        ASSERT_EQ(VeltoSDK_LoadTargetInfo(no, 6), kOk);
        std::memset(&back, 0x5A, sizeof back);
        ASSERT_EQ(VeltoSDK_GetTargetPropertyAll(no, &back), kOk);
        EXPECT_EQ(std::memcmp(back.uuid, h.uuid, 16), 0) << "the identifier is saved with the target";
        EXPECT_EQ(std::string(back.name), "P");
        const bool kept = ListNames(kTraceabilityTargets, model);
        EXPECT_EQ(back.traceability_attr, kept ? 1 : 0);
        EXPECT_EQ(back.traceability_cal, kept && !ListNames("Dorvo", model) ? 1 : 0) << "Dorvo keeps none";
        EXPECT_EQ(back.traceability_cal_table, kept ? 1 : 0);
        // The gloss table where the model measures gloss (-1 on the others
        // of the second group), the diagnosis table on Brask and Tavik only.
        const int gloss = kept && ListNames("Halvo Nerro", model) ? 1 : kept ? -1 : 0;
        EXPECT_EQ(back.traceability_gcal_table, gloss);
        EXPECT_EQ(back.traceability_uvcal_table, kept && ListNames("Nerro Lodrix", model) ? 1 : 0);
        EXPECT_EQ(back.traceability_diag_table, ListNames("Brask Tavik", model) ? 1 : 0);
    }
}

// The identifier check: the model's target range and a null identifier are
// refused before sending; a valid call exchanges and changes no target.
TEST_F(TargetCache, TheDuplicateCheckRefusesOutsideTheTargetRangeBeforeSending) {
    const uint8_t uuid[16] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    for (const std::string& model : AllSimulatedModels()) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(BecomeModel(model));
        if (!Offers("CheckTargetDuplication", model)) {
            EXPECT_EQ(VeltoSDK_CheckTargetDuplication(no, 1, uuid), kUnsupported);
            continue;
        }
        VeltoCapability cap{};
        ASSERT_EQ(VeltoSDK_GetCapabilityOfTarget(no, &cap), kOk);
        const int last = cap.list[1];
        for (int n : {0, last + 1, 65537}) {
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_CheckTargetDuplication(no, n, uuid); }), kBad) << n;
        }
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_CheckTargetDuplication(no, 1, nullptr); }), kBad);
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_CheckTargetDuplication(no, last, uuid); }), kInjected);
        VeltoTargetList before{}, after{};
        ASSERT_EQ(VeltoSDK_GetSavedTargetList(no, &before), kOk);
        EXPECT_EQ(VeltoSDK_CheckTargetDuplication(no, 1, uuid), kOk) << "the simulator names no duplicate";
        ASSERT_EQ(VeltoSDK_GetSavedTargetList(no, &after), kOk);
        EXPECT_EQ(after.size, before.size);
    }
}

// Loading only the header and data: the cached factors and tolerances keep
// what they held; the range is refused before sending and an empty number
// is 45.
TEST_F(TargetCache, LoadingTheDataLeavesTheCachedFactorsAndTolerances) {
    for (const std::string& model : AllSimulatedModels()) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(BecomeModel(model));
        if (!Offers("LoadTargetData", model)) {
            EXPECT_EQ(VeltoSDK_LoadTargetData(no, 1), kUnsupported);
            continue;
        }
        VeltoCapability cap{};
        ASSERT_EQ(VeltoSDK_GetCapabilityOfTarget(no, &cap), kOk);
        for (int n : {0, cap.list[1] + 1}) {
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_LoadTargetData(no, n); }), kBad) << n;
        }
        EXPECT_EQ(VeltoSDK_LoadTargetData(no, 9), VELTO_RET_NO_DATA) << "nothing stored under 9";
        if (IsWexo()) continue;  // the Wexo save needs more than a spectrum
        ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), kOk);
        const VeltoTargetPropertyAll h = Header();
        ASSERT_EQ(VeltoSDK_SetTargetPropertyAll(no, &h), kOk);
        const std::vector<double> spectrum(39, 40.0);
        ASSERT_EQ(VeltoSDK_SetTargetData(no, SpectrumType(), spectrum.data()), kOk);
        const int type = 0;
        const VeltoParametric saved{{1.5, 1.5, 1.0}};
        ASSERT_EQ(VeltoSDK_SetParametricForTarget(no, type, 1, &saved), kOk);
        ASSERT_EQ(VeltoSDK_SaveTargetInfo(no, 8), kOk);

        ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), kOk);
        const VeltoParametric edited{{2.5, 2.5, 2.0}};
        ASSERT_EQ(VeltoSDK_SetParametricForTarget(no, type, 1, &edited), kOk);
        ASSERT_EQ(VeltoSDK_LoadTargetData(no, 8), kOk);
        VeltoTargetPropertyAll back{};
        ASSERT_EQ(VeltoSDK_GetTargetPropertyAll(no, &back), kOk);
        EXPECT_EQ(std::string(back.name), "P");
        std::vector<double> data(39, -1.0);
        ASSERT_EQ(VeltoSDK_GetTargetData(no, SpectrumType(), data.data()), kOk);
        EXPECT_EQ(data[0], 40.0);
        VeltoParametric factors{};
        ASSERT_EQ(VeltoSDK_GetParametricForTarget(no, type, 1, &factors), kOk);
        EXPECT_EQ(factors.factor[0], 2.5) << "the cached factors stay";
    }
}

// The float copy beside the double one: a save sends the float spectra
// under data_attr 4, the double ones under 0; a load fills both.
TEST_F(TargetCache, TheFloatSpectraAreSavedUnderDataAttr4) {
    for (const std::string& model : AllSimulatedModels()) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(BecomeModel(model));
        const std::vector<float> floats(39, 40.25f);
        std::vector<float> floatsBack(39, -1.0f);
        if (!Offers("SetTargetData32", model)) {
            EXPECT_EQ(VeltoSDK_SetTargetData32(no, 1, floats.data()), kUnsupported);
            EXPECT_EQ(VeltoSDK_GetTargetData32(no, 1, floatsBack.data()), kUnsupported);
            continue;
        }
        const std::vector<double> doubles(39, 10.5);
        for (int attr : {4, 0}) {
            SCOPED_TRACE(attr);
            ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), kOk);
            VeltoTargetPropertyAll h = Header();
            h.data_attr = attr;
            ASSERT_EQ(VeltoSDK_SetTargetPropertyAll(no, &h), kOk);
            EXPECT_EQ(VeltoSDK_GetTargetData32(no, 1, floatsBack.data()), VELTO_RET_NO_DATA) << "no float data yet";
            ASSERT_EQ(VeltoSDK_SetTargetData32(no, 1, floats.data()), kOk);
            ASSERT_EQ(VeltoSDK_SetTargetData(no, 1, doubles.data()), kOk);
            ASSERT_EQ(VeltoSDK_GetTargetData32(no, 1, floatsBack.data()), kOk);
            EXPECT_EQ(floatsBack[30], 40.25f) << "the float copy is kept apart";
            EXPECT_EQ(floatsBack[38], 40.25f) << "past the 31 values sent: kept";
            const std::vector<float> outOfRange(39, 300.5f);
            EXPECT_EQ(VeltoSDK_SetTargetData32(no, 1, outOfRange.data()), kBad);
            EXPECT_EQ(VeltoSDK_SetTargetData32(no, 1, nullptr), kBad);
            EXPECT_EQ(VeltoSDK_GetTargetData32(no, 1, nullptr), kBad);
            ASSERT_EQ(VeltoSDK_SaveTargetInfo(no, 10), kOk);
            ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), kOk);
            ASSERT_EQ(VeltoSDK_LoadTargetInfo(no, 10), kOk);
            const double sent = attr == 4 ? 40.25 : 10.5;
            std::vector<double> doublesBack(39, -1.0);
            ASSERT_EQ(VeltoSDK_GetTargetData(no, 1, doublesBack.data()), kOk);
            EXPECT_EQ(doublesBack[0], sent);
            std::fill(floatsBack.begin(), floatsBack.end(), -1.0f);
            ASSERT_EQ(VeltoSDK_GetTargetData32(no, 1, floatsBack.data()), kOk) << "a load fills both copies";
            EXPECT_EQ(floatsBack[0], static_cast<float>(sent));
        }
    }
}


// The optional date of type 2 is the annual-calibration date with the year
// counted from 2000, also after a set; type 3 is refused before sending.
// The clock takes 31 February; the variation code is taken offline but not
// kept.
TEST_F(SettingAndGroupClaims, TheOptionalDatesCountYearsFrom2000AndTheClockTakesAnyDayTo31) {
    for (const std::string& model : AllSimulatedModels()) {
        ASSERT_NO_FATAL_FAILURE(Become(model));
        SCOPED_TRACE(model);
        for (const VeltoDateTime& set : {VeltoDateTime{0, 0, 0, 0, 0, 0}, VeltoDateTime{2031, 3, 4, 0, 0, 0}}) {
            if (set.year != 0) {
                ASSERT_EQ(VeltoSDK_SetAnnualCalibrationDate(no, &set), kOk);
            }
            VeltoDateTime annual{-7, -7, -7, -7, -7, -7};
            VeltoDateTime optional{-7, -7, -7, -7, -7, -7};
            ASSERT_EQ(VeltoSDK_GetAnnualCalibrationDate(no, &annual), kOk);
            ASSERT_EQ(VeltoSDK_GetOptionalDate(no, 2, &optional), kOk);
            EXPECT_EQ(optional.year, annual.year - 2000);
            EXPECT_EQ(optional.month, annual.month);
            EXPECT_EQ(optional.day, annual.day);
        }
        VeltoDateTime date{-7, -7, -7, -7, -7, -7};
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_GetOptionalDate(no, 3, &date); }), kBad);
        EXPECT_EQ(date.year, -7);

        if (Offers("SetDateTime", model)) {
            const VeltoDateTime feb31{2030, 2, 31, 0, 0, 0};
            EXPECT_EQ(VeltoSDK_SetDateTime(no, &feb31), kOk) << "the day is not checked against the month";
            for (const VeltoDateTime& refused : {VeltoDateTime{1999, 1, 1, 0, 0, 0}, VeltoDateTime{2256, 1, 1, 0, 0, 0},
                                                 VeltoDateTime{2030, 0, 1, 0, 0, 0}, VeltoDateTime{2030, 1, 32, 0, 0, 0},
                                                 VeltoDateTime{2030, 1, 1, 24, 0, 0}, VeltoDateTime{2030, 1, 1, 0, 60, 0}}) {
                EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetDateTime(no, &refused); }), kBad)
                    << refused.year << "-" << refused.month << "-" << refused.day << " " << refused.hour << ":"
                    << refused.minute;
            }
        }
        if (Offers("SetVariationCode", model)) {
            VeltoInstrumentInfoEx before{};
            ASSERT_EQ(VeltoSDK_GetInstrumentInfoEx(no, &before), kOk);
            EXPECT_EQ(VeltoSDK_SetVariationCode(no, before.VariationCode == 999 ? 998 : 999), kOk);
            VeltoInstrumentInfoEx after{};
            ASSERT_EQ(VeltoSDK_GetInstrumentInfoEx(no, &after), kOk);
            EXPECT_EQ(after.VariationCode, before.VariationCode) << "offline the code is not kept";
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetVariationCode(no, 1000); }), kBad);
        }
    }
}

// ------------------------------------------------------------ sample cache
class SampleCache : public SettingAndGroupClaims {
protected:
    bool Is(const char* models) const { return ListNames(models, model_); }
    bool IsWexo() const { return Is("Wexo"); }
    void BecomeModel(const std::string& model) {
        model_ = model;
        Become(model);
    }
    // A header the model takes: Halvo and Nerro measure gloss in mode 0,
    // the others have mode 1; SCI only; Wexo all six angles and all three
    // light-type groups (a Wexo save needs every angle of a group).
    VeltoSampleProperty Header() const {
        VeltoSampleProperty h{};
        const int date[6] = {2030, 4, 5, 6, 7, 8};
        std::memcpy(h.date, date, sizeof date);
        std::strcpy(h.name, "S");
        h.meas_mode = Is("Halvo") || Is("Nerro") ? 0 : 1;
        h.relation_target = 1;
        if (IsWexo()) {
            h.meas_angle = 63;
            h.meas_ldirection = 7;
        }
        return h;
    }
    // The data kinds the header needs.
    std::vector<int> Kinds() const {
        if (IsWexo()) return {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17};
        if (Is("Halvo") || Is("Nerro")) return {0, 1};
        return {1};
    }
    // Stores a sample of Header() with values v under number n.
    void SaveSample(int n, double v = 20.0) {
        const VeltoSampleProperty h = Header();
        ASSERT_EQ(VeltoSDK_ClearSampleInfo(no), kOk);
        ASSERT_EQ(VeltoSDK_SetSampleProperty(no, &h), kOk);
        const std::vector<double> values(39, v);
        for (int kind : Kinds()) {
            ASSERT_EQ(VeltoSDK_SetSampleData(no, kind, values.data()), kOk) << kind;
        }
        ASSERT_EQ(VeltoSDK_SaveSampleInfo(no, n), kOk) << n;
    }
    int Count() {
        int32_t count = -1;
        EXPECT_EQ(VeltoSDK_GetSavedSampleCount(no, &count), kOk);
        return count;
    }
    int LastSample() {
        VeltoCapability cap{};
        EXPECT_EQ(VeltoSDK_GetCapabilityOfSample(no, &cap), kOk);
        return cap.list[1];
    }

    std::string model_;
};

// The simulator counts from sample 1 up to the first gap; a deletion of
// all leaves the host-side cache; a store size in the map other than the
// model's own is refused with 25.
TEST_F(SampleCache, TheCountRunsToTheFirstGapAndDeletingAllLeavesTheCache) {
    for (const std::string& model : AllSimulatedModels()) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(BecomeModel(model));
        int32_t count = -1;
        if (!Offers("GetSavedSampleCount", model)) {
            EXPECT_EQ(VeltoSDK_GetSavedSampleCount(no, &count), kUnsupported);
            EXPECT_EQ(VeltoSDK_DeleteAllSampleData(no), kUnsupported);
            continue;
        }
        EXPECT_EQ(Count(), 0);
        ASSERT_NO_FATAL_FAILURE(SaveSample(1));
        ASSERT_NO_FATAL_FAILURE(SaveSample(2));
        ASSERT_NO_FATAL_FAILURE(SaveSample(4));
        EXPECT_EQ(Count(), 2) << "samples 1, 2 and 4: the run ends at 3";
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_DeleteAllSampleData(no); }), kInjected);
        ASSERT_EQ(VeltoSDK_DeleteAllSampleData(no), kOk);
        EXPECT_EQ(Count(), 0);
        EXPECT_EQ(VeltoSDK_LoadSampleInfo(no, 2), Is("Halvo") ? kBad : VELTO_RET_NO_DATA) << "2 deleted";
        EXPECT_EQ(VeltoSDK_LoadSampleInfo(no, 4), kOk) << "offline the samples after the gap stay";
        VeltoSampleProperty back{};
        EXPECT_EQ(VeltoSDK_GetSampleProperty(no, &back), kOk) << "the cache is not touched";
        EXPECT_EQ(std::string(back.name), "S");

        const std::string own = std::to_string(LastSample());
        EXPECT_EQ(MapValue("VAL_1_SavedCountLimit"), own);
        ASSERT_NO_FATAL_FAILURE(SetMapValue("VAL_1_SavedCountLimit", "1000"));
        EXPECT_EQ(VeltoSDK_GetSavedSampleCount(no, &count), kBad) << "a store size not the model's";
        ASSERT_NO_FATAL_FAILURE(SetMapValue("VAL_1_SavedCountLimit", own));
        EXPECT_EQ(VeltoSDK_GetSavedSampleCount(no, nullptr), kBad);
    }
}

// Loading a sample: the range is refused before sending, an empty number
// leaves the cache as it was, a stored one replaces it.
TEST_F(SampleCache, ALoadRefusesOutsideTheRangeAndKeepsTheCacheOnAnEmptyNumber) {
    for (const std::string& model : AllSimulatedModels()) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(BecomeModel(model));
        if (!Offers("LoadSampleInfo", model)) {
            EXPECT_EQ(VeltoSDK_LoadSampleInfo(no, 1), kUnsupported);
            continue;
        }
        const int last = LastSample();
        for (int n : {0, last + 1, 65537}) {
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_LoadSampleInfo(no, n); }), kBad) << n;
        }
        ASSERT_NO_FATAL_FAILURE(SaveSample(last, 30.0));
        ASSERT_NO_FATAL_FAILURE(SaveSample(3, 20.0));  // the cache holds sample 3
        EXPECT_EQ(VeltoSDK_LoadSampleInfo(no, 5), Is("Halvo") ? kBad : VELTO_RET_NO_DATA);
        std::vector<double> data(39, -1.0);
        ASSERT_EQ(VeltoSDK_GetSampleData(no, Kinds().back(), data.data()), kOk);
        EXPECT_EQ(data[0], 20.0) << "an empty number leaves the cache";
        ASSERT_EQ(VeltoSDK_LoadSampleInfo(no, last), kOk);
        ASSERT_EQ(VeltoSDK_GetSampleData(no, Kinds().back(), data.data()), kOk);
        EXPECT_EQ(data[0], 30.0) << "the last number of the range";
    }
}

// Conditions the stored header does not keep read back as -1
// (meas_ldirection 0), from the cache and after a load; 45 without a
// header.
TEST_F(SampleCache, ConditionsTheHeaderDoesNotKeepReadBackAsMinusOne) {
    struct Kept {
        const char* models;
        bool scie, uv;
    };
    for (const std::string& model : AllSimulatedModels()) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(BecomeModel(model));
        VeltoSampleProperty back{};
        if (!Offers("GetSampleProperty", model)) {
            EXPECT_EQ(VeltoSDK_GetSampleProperty(no, &back), kUnsupported);
            continue;
        }
        ASSERT_EQ(VeltoSDK_ClearSampleInfo(no), kOk);
        EXPECT_EQ(VeltoSDK_GetSampleProperty(no, &back), VELTO_RET_NO_DATA);
        EXPECT_EQ(VeltoSDK_GetSampleProperty(no, nullptr), kBad);
        VeltoSampleProperty h = Header();
        if (!IsWexo()) {
            h.meas_type = 5;
            h.meas_angle = 9;
            h.meas_ldirection = 3;
        }
        ASSERT_NO_FATAL_FAILURE(SaveSample(2));
        ASSERT_EQ(VeltoSDK_SetSampleProperty(no, &h), kOk);
        for (int loaded = 0; loaded < 2; ++loaded) {
            SCOPED_TRACE(loaded ? "loaded" : "set");
            if (loaded) {
                ASSERT_EQ(VeltoSDK_ClearSampleInfo(no), kOk);
                ASSERT_EQ(VeltoSDK_LoadSampleInfo(no, 2), kOk);
            }
            std::memset(&back, 0x5A, sizeof back);
            ASSERT_EQ(VeltoSDK_GetSampleProperty(no, &back), kOk);
            if (IsWexo()) {
                EXPECT_EQ(back.meas_type, -1);
                EXPECT_EQ(back.meas_mode, -1);
                EXPECT_EQ(back.meas_area, -1);
                EXPECT_EQ(back.meas_scie, -1);
                EXPECT_EQ(back.meas_uv, -1);
                EXPECT_EQ(back.meas_angle, 63);
                EXPECT_EQ(back.meas_ldirection, 7);
                continue;
            }
            EXPECT_EQ(back.meas_type, -1);
            EXPECT_EQ(back.meas_angle, -1);
            EXPECT_EQ(back.meas_ldirection, 0);
            EXPECT_EQ(back.meas_mode, h.meas_mode);
            EXPECT_EQ(back.meas_area, 0);
            EXPECT_EQ(back.meas_scie, Is("Halvo") ? -1 : 0);
            EXPECT_EQ(back.meas_uv, Is("Halvo") || Is("Brask") || Is("Tavik") ? -1 : 0);
            EXPECT_EQ(back.relation_target, 1);
        }
    }
}

// The data kinds each model knows: another is 25; a known kind the cached
// header excludes is 45.
TEST_F(SampleCache, EachModelKnowsItsDataKinds) {
    struct Row {
        const char* models;
        std::vector<int> known;
    };
    const Row rows[] = {
        {"Halvo", {0, 1}},
        {"Nerro_1 Nerro_2", {0, 1, 2, 3, 4}},
        {"Lodrix_1 Lodrix_2 Jekra Dorvo Brask Tavik", {0, 1, 2, 3, 4}},  // 0: 45, never gloss
        {"Nerro_3+", {0, 1, 2, 3, 4, 5, 6}},
        {"Lodrix_3+", {1, 2, 3, 4, 5, 6}},
        {"Wexo", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17}},
    };
    for (const std::string& model : AllSimulatedModels()) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(BecomeModel(model));
        std::vector<double> data(39, -1.0);
        const Row* row = nullptr;
        for (const Row& r : rows)
            if (ListNames(r.models, model)) row = &r;
        if (!row) {
            EXPECT_EQ(VeltoSDK_GetSampleData(no, 1, data.data()), kUnsupported);
            continue;
        }
        ASSERT_NO_FATAL_FAILURE(SaveSample(1));
        const std::vector<int> held = Kinds();
        for (int kind = -1; kind <= 18; ++kind) {
            const bool known = std::find(row->known.begin(), row->known.end(), kind) != row->known.end();
            const bool isHeld = std::find(held.begin(), held.end(), kind) != held.end();
            EXPECT_EQ(VeltoSDK_GetSampleData(no, kind, data.data()), !known ? kBad : isHeld ? kOk : VELTO_RET_NO_DATA)
                << "kind " << kind;
        }
        EXPECT_EQ(VeltoSDK_GetSampleData(no, held[0], nullptr), kBad);
    }
}


// Saving a sample: the range and a missing header are refused before
// sending, missing data too (Wexo: 45); the cache keeps its content; under
// data_attr 4 the float values are saved.
TEST_F(SampleCache, ASaveChecksEverythingFirstAndSendsTheFloatsUnderDataAttr4) {
    for (const std::string& model : AllSimulatedModels()) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(BecomeModel(model));
        if (!Offers("SaveSampleInfo", model)) {
            EXPECT_EQ(VeltoSDK_SaveSampleInfo(no, 1), kUnsupported);
            EXPECT_EQ(VeltoSDK_ClearSampleInfo(no), kUnsupported);
            continue;
        }
        ASSERT_EQ(VeltoSDK_ClearSampleInfo(no), kOk);
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SaveSampleInfo(no, 1); }), kBad) << "no header";
        const VeltoSampleProperty h = Header();
        ASSERT_EQ(VeltoSDK_SetSampleProperty(no, &h), kOk);
        // Halvo 1 and 2 save the header with what data they hold (here none).
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SaveSampleInfo(no, 1); }),
                  IsWexo() ? VELTO_RET_NO_DATA : ListNames("Halvo_1 Halvo_2", model) ? kInjected : kBad)
            << "no data";
        const std::vector<double> values(39, 20.0);
        for (int kind : Kinds()) ASSERT_EQ(VeltoSDK_SetSampleData(no, kind, values.data()), kOk);
        for (int n : {0, LastSample() + 1}) {
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SaveSampleInfo(no, n); }), kBad) << n;
        }
        EXPECT_EQ(Count(), 0) << "nothing was saved";
        ASSERT_EQ(VeltoSDK_SaveSampleInfo(no, 1), kOk);
        std::vector<double> data(39, -1.0);
        ASSERT_EQ(VeltoSDK_GetSampleData(no, Kinds().back(), data.data()), kOk) << "the cache keeps its content";
        EXPECT_EQ(data[0], 20.0);
        if (IsWexo()) continue;

        VeltoSampleProperty floats = h;
        floats.data_attr = 4;
        ASSERT_EQ(VeltoSDK_SetSampleProperty(no, &floats), kOk);
        const std::vector<float> singles(39, 12.5f);
        for (int kind : Kinds()) ASSERT_EQ(VeltoSDK_SetSampleData32(no, kind, singles.data()), kOk);
        ASSERT_EQ(VeltoSDK_SaveSampleInfo(no, 2), kOk);
        ASSERT_EQ(VeltoSDK_ClearSampleInfo(no), kOk);
        ASSERT_EQ(VeltoSDK_LoadSampleInfo(no, 2), kOk);
        ASSERT_EQ(VeltoSDK_GetSampleData(no, Kinds().back(), data.data()), kOk);
        EXPECT_EQ(data[0], 12.5) << "data_attr 4 saves the float values";
        std::vector<float> singlesBack(39, -1.0f);
        ASSERT_EQ(VeltoSDK_GetSampleData32(no, Kinds().back(), singlesBack.data()), kOk) << "a load fills both";
        EXPECT_EQ(singlesBack[0], 12.5f);
        ASSERT_EQ(VeltoSDK_LoadSampleInfo(no, 1), kOk);
        ASSERT_EQ(VeltoSDK_GetSampleData32(no, Kinds().back(), singlesBack.data()), kOk);
        EXPECT_EQ(singlesBack[0], 20.0f) << "data_attr 0 saved the double values";
    }
}

// After a clear the header reads 45 everywhere, yet Halvo 1 and 2 still
// save the header held before it, and no data: a free number then holds
// zeros, a stored sample keeps its former values under the new header; the
// others refuse the save with 25 and send nothing.
TEST_F(SampleCache, AfterAClearHalvo1And2SaveTheFormerHeaderWithoutData) {
    for (const std::string& model : AllSimulatedModels()) {
        if (!Offers("ClearSampleInfo", model)) continue;
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(BecomeModel(model));
        ASSERT_NO_FATAL_FAILURE(SaveSample(1, 30.0));
        ASSERT_EQ(VeltoSDK_ClearSampleInfo(no), kOk);
        VeltoSampleProperty h{};
        EXPECT_EQ(VeltoSDK_GetSampleProperty(no, &h), VELTO_RET_NO_DATA) << "the header reads as forgotten";
        const bool formerHeader = ListNames("Halvo_1 Halvo_2", model);
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SaveSampleInfo(no, 2); }), formerHeader ? kInjected : kBad);
        if (!formerHeader) {
            EXPECT_EQ(Count(), 1) << "nothing saved";
            continue;
        }
        for (const int n : {1, 2}) {
            SCOPED_TRACE(n);
            ASSERT_EQ(VeltoSDK_ClearSampleInfo(no), kOk);
            ASSERT_EQ(VeltoSDK_SaveSampleInfo(no, n), kOk);
            ASSERT_EQ(VeltoSDK_LoadSampleInfo(no, n), kOk);
            ASSERT_EQ(VeltoSDK_GetSampleProperty(no, &h), kOk);
            EXPECT_STREQ(h.name, "S") << "the header held before the clear";
            std::vector<double> data(39, -1.0);
            for (int kind : Kinds()) {
                ASSERT_EQ(VeltoSDK_GetSampleData(no, kind, data.data()), kOk) << kind;
                EXPECT_EQ(data[0], n == 1 ? 30.0 : 0.0) << kind;
            }
        }
    }
}

// The float store of its own: kept apart from the double one, refused on
// Wexo with 30, 45 for a kind not held.
TEST_F(SampleCache, TheFloatValuesAreAStoreOfTheirOwn) {
    for (const std::string& model : AllSimulatedModels()) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(BecomeModel(model));
        const std::vector<float> singles(39, 12.5f);
        std::vector<float> back(39, -1.0f);
        if (!Offers("SetSampleData32", model)) {
            EXPECT_EQ(VeltoSDK_SetSampleData32(no, 1, singles.data()), kUnsupported);
            EXPECT_EQ(VeltoSDK_GetSampleData32(no, 1, back.data()), kUnsupported);
            continue;
        }
        ASSERT_EQ(VeltoSDK_ClearSampleInfo(no), kOk);
        const VeltoSampleProperty h = Header();
        ASSERT_EQ(VeltoSDK_SetSampleProperty(no, &h), kOk);
        EXPECT_EQ(VeltoSDK_GetSampleData32(no, 1, back.data()), VELTO_RET_NO_DATA);
        ASSERT_EQ(VeltoSDK_SetSampleData32(no, 1, singles.data()), kOk);
        std::vector<double> doubles(39, -1.0);
        EXPECT_EQ(VeltoSDK_GetSampleData(no, 1, doubles.data()), VELTO_RET_NO_DATA) << "the double store is apart";
        ASSERT_EQ(VeltoSDK_GetSampleData32(no, 1, back.data()), kOk);
        EXPECT_EQ(back[30], 12.5f);
        EXPECT_EQ(back[38], 12.5f) << "past the 31 values sent: kept";
        EXPECT_EQ(VeltoSDK_SetSampleData32(no, 99, singles.data()), kBad) << "an unknown kind";
        const std::vector<float> outOfRange(39, 300.5f);
        EXPECT_EQ(VeltoSDK_SetSampleData32(no, 1, outOfRange.data()), kBad);
        EXPECT_EQ(VeltoSDK_SetSampleData32(no, 1, nullptr), kBad);
        EXPECT_EQ(VeltoSDK_GetSampleData32(no, 1, nullptr), kBad);
    }
}

// The second header form: no exchange, the identifier saved, the job step
// -1 with empty job texts where the model keeps none.
TEST_F(SampleCache, TheSecondHeaderFormKeepsTheJobStepWhereTheModelDoes) {
    const std::string noJob = "Halvo_1 Halvo_2 Dorvo Wexo";
    for (const std::string& model : AllSimulatedModels()) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(BecomeModel(model));
        VeltoSamplePropertyAll all{};
        if (!Offers("SetSamplePropertyAll", model)) {
            EXPECT_EQ(VeltoSDK_SetSamplePropertyAll(no, &all), kUnsupported);
            EXPECT_EQ(VeltoSDK_GetSamplePropertyAll(no, &all), kUnsupported);
            continue;
        }
        ASSERT_EQ(VeltoSDK_ClearSampleInfo(no), kOk);
        EXPECT_EQ(VeltoSDK_GetSamplePropertyAll(no, &all), VELTO_RET_NO_DATA);
        const VeltoSampleProperty h = Header();
        std::memcpy(all.date, h.date, sizeof h.date);
        all.meas_mode = h.meas_mode;
        all.meas_angle = h.meas_angle;
        all.meas_ldirection = h.meas_ldirection;
        all.relation_target = 1;
        all.step_num = 2;
        std::strcpy(all.job_name, "J");
        std::strcpy(all.job_id, "I");
        for (int i = 0; i < 16; ++i) all.uuid[i] = static_cast<uint8_t>(0xC0 + i);
        std::strcpy(all.name, "A");
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetSamplePropertyAll(no, &all); }), kOk) << "nothing sent";
        VeltoSamplePropertyAll refused = all;
        refused.relation_target = -1;
        EXPECT_EQ(VeltoSDK_SetSamplePropertyAll(no, &refused), kBad);
        const std::vector<double> values(39, 20.0);
        for (int kind : Kinds()) ASSERT_EQ(VeltoSDK_SetSampleData(no, kind, values.data()), kOk);
        ASSERT_EQ(VeltoSDK_SaveSampleInfo(no, 3), kOk);
        ASSERT_EQ(VeltoSDK_ClearSampleInfo(no), kOk);
        ASSERT_EQ(VeltoSDK_LoadSampleInfo(no, 3), kOk);
        VeltoSamplePropertyAll back{};
        std::memset(&back, 0x5A, sizeof back);
        ASSERT_EQ(VeltoSDK_GetSamplePropertyAll(no, &back), kOk);
        EXPECT_EQ(std::string(back.name), "A");
        EXPECT_EQ(std::memcmp(back.uuid, all.uuid, 16), 0) << "the record's identifier is saved";
        const bool kept = !ListNames(noJob, model);
        EXPECT_EQ(back.step_num, kept ? 2 : -1);
        EXPECT_EQ(std::string(back.job_name, ::strnlen(back.job_name, sizeof back.job_name)), kept ? "J" : "");
        EXPECT_EQ(back.meas_type, -1);
    }
}

// The second form's own fields, each at the ends of its range and past
// them: the job step (any negative one taken; 0 to 19 where the records
// have a job link), then each traceability field on the models whose
// records keep it, every other field and model taking any value. A
// refused header leaves the cache as it was; nothing is sent. On Jekra a
// negative traceability_cal_table passes the setter and the save refuses
// it.
TEST_F(SampleCache, TheSecondFormChecksTheJobStepAndTheKeptTraceabilityFields) {
    constexpr int kMin = std::numeric_limits<int32_t>::min();
    constexpr int kMax = std::numeric_limits<int32_t>::max();
    using Member = int32_t VeltoSamplePropertyAll::*;
    // A field's range on the models a row names (the first row that names
    // the model holds); a model no row of the field names takes any value.
    struct Range {
        Member member;
        std::string models;
        int low, high;  // low kMin: no lower bound
    };
    const std::string traced = "Halvo_3+ Nerro_3+ Lodrix_3+ Jekra_3+ Dorvo_2+ Brask Tavik";
    const Range ranges[] = {
        {&VeltoSamplePropertyAll::step_num, "Halvo_3+ Nerro Lodrix Jekra Dorvo_1 Brask Tavik", kMin, 19},
        {&VeltoSamplePropertyAll::traceability_attr, traced, 0, 1},
        {&VeltoSamplePropertyAll::traceability_cal, traced + " -Dorvo", 0, 1},
        {&VeltoSamplePropertyAll::traceability_cal_table, "Jekra_3+", kMin, 1},
        {&VeltoSamplePropertyAll::traceability_cal_table, traced, 0, 1},
        {&VeltoSamplePropertyAll::traceability_gcal_table, "Halvo_3+ Nerro_3+", -1, 1},
        {&VeltoSamplePropertyAll::traceability_uvcal_table, "Nerro_3+ Lodrix_3+", 0, 15},
        {&VeltoSamplePropertyAll::traceability_diag_table, "Brask Tavik", 0, 1000},
    };
    const std::pair<const char*, Member> fields[] = {
        {"step_num", &VeltoSamplePropertyAll::step_num},
        {"traceability_attr", &VeltoSamplePropertyAll::traceability_attr},
        {"traceability_cal", &VeltoSamplePropertyAll::traceability_cal},
        {"traceability_cal_table", &VeltoSamplePropertyAll::traceability_cal_table},
        {"traceability_gcal_table", &VeltoSamplePropertyAll::traceability_gcal_table},
        {"traceability_uvcal_table", &VeltoSamplePropertyAll::traceability_uvcal_table},
        {"traceability_diag_table", &VeltoSamplePropertyAll::traceability_diag_table},
    };
    int bounded = 0;
    for (const std::string& model : AllSimulatedModels()) {
        if (!Offers("SetSamplePropertyAll", model)) continue;
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(BecomeModel(model));
        const VeltoSampleProperty h = Header();
        VeltoSamplePropertyAll base{};
        std::memcpy(base.date, h.date, sizeof h.date);
        base.meas_mode = h.meas_mode;
        base.meas_angle = h.meas_angle;
        base.meas_ldirection = h.meas_ldirection;
        base.relation_target = h.relation_target;
        base.step_num = -1;
        std::strcpy(base.name, "B");
        for (const auto& [name, member] : fields) {
            SCOPED_TRACE(name);
            const Range* range = nullptr;
            for (const Range& r : ranges)
                if (range == nullptr && r.member == member && ListNames(r.models, model)) range = &r;
            // (value, taken)
            std::vector<std::pair<int, bool>> tried = {{kMin, true}, {-1, true}, {0, true}, {kMax, true}};
            if (range != nullptr) {
                ++bounded;
                tried = {{range->high, true}, {range->high + 1, false}, {kMax, false}, {kMin, range->low == kMin}};
                if (range->low != kMin) tried.insert(tried.end(), {{range->low, true}, {range->low - 1, false}});
            }
            for (const auto& [value, taken] : tried) {
                SCOPED_TRACE(value);
                ASSERT_EQ(VeltoSDK_ClearSampleInfo(no), kOk);
                ASSERT_EQ(VeltoSDK_SetSamplePropertyAll(no, &base), kOk);
                VeltoSamplePropertyAll given = base;
                given.*member = value;
                std::strcpy(given.name, "T");
                EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetSamplePropertyAll(no, &given); }),
                          taken ? kOk : kBad)
                    << "nothing sent either way";
                VeltoSamplePropertyAll back{};
                ASSERT_EQ(VeltoSDK_GetSamplePropertyAll(no, &back), kOk);
                EXPECT_EQ(std::string(back.name), taken ? "T" : "B") << "a refused header leaves the cache";
            }
        }
        if (Is("Jekra_3+")) {
            // The setter takes a negative calibration-table flag; the save
            // refuses it, and nothing is stored.
            VeltoSamplePropertyAll negative = base;
            negative.traceability_cal_table = -1;
            ASSERT_EQ(VeltoSDK_ClearSampleInfo(no), kOk);
            ASSERT_EQ(VeltoSDK_SetSamplePropertyAll(no, &negative), kOk);
            const std::vector<double> values(39, 20.0);
            for (int kind : Kinds()) ASSERT_EQ(VeltoSDK_SetSampleData(no, kind, values.data()), kOk);
            const int before = Count();
            EXPECT_EQ(VeltoSDK_SaveSampleInfo(no, 4), kBad);
            EXPECT_EQ(Count(), before) << "nothing saved";
        }
    }
    EXPECT_GE(bounded, 70) << "each bounded field tried on each model that bounds it";
}

// The conditions a header does not keep: the second form reads them as
// the first does, on the same cache, right after the setter; only Brask
// and Tavik hand meas_uv back as the setter took it.
TEST_F(SampleCache, TheSecondFormReadsTheUnkeptConditionsAsTheFirstButMeasUvOnBraskAndTavik) {
    int compared = 0;
    int expected = 0;
    for (const std::string& model : AllSimulatedModels()) {
        if (!Offers("SetSamplePropertyAll", model)) continue;
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(BecomeModel(model));
        const bool keepsUv = ListNames("Brask Tavik", model);
        expected += keepsUv ? 2 : 1;
        const VeltoSampleProperty h = Header();
        VeltoSamplePropertyAll all{};
        std::memcpy(all.date, h.date, sizeof h.date);
        std::strcpy(all.name, h.name);
        all.meas_mode = h.meas_mode;
        all.meas_angle = IsWexo() ? h.meas_angle : 5;  // not kept but on Wexo
        all.meas_ldirection = IsWexo() ? h.meas_ldirection : 5;
        all.meas_type = 5;
        all.relation_target = h.relation_target;
        for (int uv : keepsUv ? std::vector<int>{1, 5} : std::vector<int>{h.meas_uv}) {
            SCOPED_TRACE(uv);
            all.meas_uv = uv;
            ASSERT_EQ(VeltoSDK_ClearSampleInfo(no), kOk);
            ASSERT_EQ(VeltoSDK_SetSamplePropertyAll(no, &all), kOk);
            VeltoSamplePropertyAll second{};
            std::memset(&second, 0x5A, sizeof second);
            VeltoSampleProperty first{};
            std::memset(&first, 0x5A, sizeof first);
            ASSERT_EQ(VeltoSDK_GetSamplePropertyAll(no, &second), kOk);
            ASSERT_EQ(VeltoSDK_GetSampleProperty(no, &first), kOk);
            EXPECT_EQ(second.meas_mode, first.meas_mode);
            EXPECT_EQ(second.meas_area, first.meas_area);
            EXPECT_EQ(second.meas_scie, first.meas_scie);
            EXPECT_EQ(second.meas_type, first.meas_type);
            EXPECT_EQ(second.meas_angle, first.meas_angle);
            EXPECT_EQ(second.meas_ldirection, first.meas_ldirection);
            EXPECT_EQ(second.meas_type, -1) << "not kept anywhere";
            if (keepsUv) {
                EXPECT_EQ(second.meas_uv, uv) << "as cached";
                EXPECT_EQ(first.meas_uv, -1);
            } else {
                EXPECT_EQ(second.meas_uv, first.meas_uv);
            }
            ++compared;
        }
    }
    EXPECT_EQ(compared, expected) << "every storing model compared (Brask and Tavik twice)";
    EXPECT_GT(expected, 20);
}

// The Wexo load of chosen groups: mask 1 to 7 and number 1 to 800 refused
// before sending; groups not chosen read 45; meas_ldirection the mask.
TEST_F(SampleCache, TheWexoLoadReadsTheChosenGroups) {
    for (const std::string& model : AllSimulatedModels()) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(BecomeModel(model));
        if (!IsWexo()) {
            EXPECT_EQ(VeltoSDK_LoadSampleInfoForWexo(no, 1, 7), kUnsupported);
            continue;
        }
        ASSERT_NO_FATAL_FAILURE(SaveSample(5));
        for (int mask : {0, 8, -1}) {
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_LoadSampleInfoForWexo(no, 5, mask); }), kBad) << mask;
        }
        for (int n : {0, 801}) {
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_LoadSampleInfoForWexo(no, n, 7); }), kBad) << n;
        }
        EXPECT_EQ(VeltoSDK_LoadSampleInfoForWexo(no, 6, 7), VELTO_RET_NO_DATA);
        ASSERT_EQ(VeltoSDK_ClearSampleInfo(no), kOk);
        ASSERT_EQ(VeltoSDK_LoadSampleInfoForWexo(no, 5, 2), kOk);
        VeltoSampleProperty back{};
        ASSERT_EQ(VeltoSDK_GetSampleProperty(no, &back), kOk);
        EXPECT_EQ(back.meas_ldirection, 2);
        std::vector<double> data(39, -1.0);
        EXPECT_EQ(VeltoSDK_GetSampleData(no, 0, data.data()), VELTO_RET_NO_DATA) << "group 0 not chosen";
        EXPECT_EQ(VeltoSDK_GetSampleData(no, 12, data.data()), VELTO_RET_NO_DATA) << "group 2 not chosen";
        ASSERT_EQ(VeltoSDK_GetSampleData(no, 6, data.data()), kOk);
        EXPECT_EQ(data[0], 20.0);
        ASSERT_EQ(VeltoSDK_LoadSampleInfo(no, 5), kOk);
        ASSERT_EQ(VeltoSDK_GetSampleProperty(no, &back), kOk);
        EXPECT_EQ(back.meas_ldirection, 7) << "the plain load is mask 7";
    }
}

// The ranges of the sample data: spectra and gloss by model; the models of
// 31 values (Jekra, Dorvo, Wexo, Brask and Tavik) test and save the first 31
// alone and keep the others unchecked (a load reads zeros after them).
TEST_F(SampleCache, SampleDataTakeTheirModelsRanges) {
    struct Range {
        const char* models;
        double lo, hi;
    };
    const Range spectra[] = {{"Halvo Nerro Lodrix Jekra Dorvo", 0, 300},
                             {"Brask Tavik", -10, 250},
                             {"Wexo_1", 0, 1000},
                             {"Wexo_2+", -100, 1000}};
    for (const std::string& model : AllSimulatedModels()) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(BecomeModel(model));
        const Range* r = nullptr;
        for (const Range& s : spectra)
            if (ListNames(s.models, model)) r = &s;
        if (!r) {
            const std::vector<double> v(39, 1.0);
            EXPECT_EQ(VeltoSDK_SetSampleData(no, 1, v.data()), kUnsupported);
            continue;
        }
        ASSERT_EQ(VeltoSDK_ClearSampleInfo(no), kOk);
        const VeltoSampleProperty h = Header();
        std::vector<double> v(39, 1.0);
        EXPECT_EQ(VeltoSDK_SetSampleData(no, Kinds().back(), v.data()), kBad) << "no header cached";
        ASSERT_EQ(VeltoSDK_SetSampleProperty(no, &h), kOk);
        const int kind = Kinds().back();
        const struct {
            double v;
            bool taken;
        } cases[] = {{r->lo, true}, {r->hi, true}, {r->lo - 0.5, false}, {r->hi + 0.5, false}};
        for (const auto& c : cases) {
            std::fill(v.begin(), v.end(), c.v);
            EXPECT_EQ(VeltoSDK_SetSampleData(no, kind, v.data()), c.taken ? kOk : kBad) << c.v;
        }
        std::fill(v.begin(), v.end(), 1.0);
        v[35] = r->hi + 100;
        EXPECT_EQ(VeltoSDK_SetSampleData(no, kind, v.data()), ListNames(kModelsOf31, model) ? kOk : kBad)
            << "element 35 out of range";
        if (Is("Halvo") || Is("Nerro")) {
            const double gloss = Is("Halvo") ? 240 : 400;
            std::fill(v.begin(), v.end(), 0.0);
            v[0] = gloss;
            EXPECT_EQ(VeltoSDK_SetSampleData(no, 0, v.data()), kOk) << "gloss " << gloss;
            v[0] = gloss + 0.5;
            EXPECT_EQ(VeltoSDK_SetSampleData(no, 0, v.data()), kBad) << "gloss " << gloss + 0.5;
        }
        for (int i = 0; i < 39; ++i) v[i] = 10.0 + i;
        for (int k : Kinds()) ASSERT_EQ(VeltoSDK_SetSampleData(no, k, v.data()), kOk) << k;
        ASSERT_EQ(VeltoSDK_SaveSampleInfo(no, 7), kOk);
        ASSERT_EQ(VeltoSDK_ClearSampleInfo(no), kOk);
        ASSERT_EQ(VeltoSDK_LoadSampleInfo(no, 7), kOk);
        std::vector<double> back(39, -5.0);
        ASSERT_EQ(VeltoSDK_GetSampleData(no, kind, back.data()), kOk);
        const bool first31 = ListNames("Jekra Dorvo Wexo Brask Tavik", model);
        for (int i = 0; i < 39; ++i) EXPECT_EQ(back[i], first31 && i >= 31 ? 0.0 : 10.0 + i) << "value " << i;
    }
}

// Measurement mode 3 holds kinds 3 and 4 on every model of the Nerro line,
// not only on Nerro.
TEST_F(SampleCache, MeasurementMode3HoldsKinds3And4OnTheNerroLine) {
    for (const char* model : {"Nerro_1", "Nerro_4", "Lodrix_1", "Lodrix_3", "Jekra_1", "Jekra_4", "Dorvo_1",
                              "Dorvo_3", "Brask_1", "Tavik_1"}) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(BecomeModel(model));
        VeltoSampleProperty h = Header();
        h.meas_mode = 3;
        ASSERT_EQ(VeltoSDK_ClearSampleInfo(no), kOk);
        ASSERT_EQ(VeltoSDK_SetSampleProperty(no, &h), kOk);
        const std::vector<double> values(39, 25.0);
        std::vector<double> back(39, -1.0);
        for (int kind : {3, 4}) {
            ASSERT_EQ(VeltoSDK_SetSampleData(no, kind, values.data()), kOk) << kind;
            ASSERT_EQ(VeltoSDK_GetSampleData(no, kind, back.data()), kOk) << kind;
            EXPECT_EQ(back[0], 25.0);
        }
        EXPECT_EQ(VeltoSDK_SetSampleData(no, 1, values.data()), kBad) << "the SCI spectrum belongs to modes 0 and 1";
        ASSERT_EQ(VeltoSDK_SaveSampleInfo(no, 7), kOk);
    }
}

// ------------------------------------------------ default tolerances, factors
// The cached defaults: nothing is sent; an item or formula neither loaded
// nor set reads 45; after a set without a load the get returns the values.
TEST_F(SettingAndGroupClaims, TheDefaultsAreCachedWithoutAnExchange) {
    for (const std::string& model : AllSimulatedModels()) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        const bool wexo = ListNames("Wexo", model);
        const int type = wexo ? 12 : 0;
        VeltoTolerance tol{1, 150, 0, 0};
        VeltoParametric par{{1.5, 2.5, 7.0}};
        if (!Offers("SetTolerance", model)) {
            EXPECT_EQ(VeltoSDK_SetTolerance(no, 0, 0, -1, &tol), kUnsupported);
            EXPECT_EQ(VeltoSDK_GetTolerance(no, 0, 0, -1, &tol), kUnsupported);
            EXPECT_EQ(VeltoSDK_SetParametric(no, 0, 0, &par), kUnsupported);
            EXPECT_EQ(VeltoSDK_GetParametric(no, 0, 0, &par), kUnsupported);
            continue;
        }
        VeltoCapability items{};
        ASSERT_EQ(VeltoSDK_GetCapabilityOfToleranceItem(no, &items), kOk);
        ASSERT_GT(items.cap_size, 0);
        const int id = items.list[0];
        VeltoTolerance back{};
        EXPECT_EQ(VeltoSDK_GetTolerance(no, type, 0, id, &back), VELTO_RET_NO_DATA);
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetTolerance(no, type, 0, id, &tol); }), kOk);
        ASSERT_EQ(VeltoSDK_GetTolerance(no, type, 0, id, &back), kOk);
        EXPECT_EQ(back.upper_value, 150);
        EXPECT_EQ(VeltoSDK_SetTolerance(no, type, 2, id, &tol), kBad) << "condition 2";
        EXPECT_EQ(VeltoSDK_SetTolerance(no, type, 0, id, nullptr), kBad);

        VeltoParametric parBack{};
        EXPECT_EQ(VeltoSDK_GetParametric(no, type, 1, &parBack), VELTO_RET_NO_DATA);
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetParametric(no, type, 1, &par); }), kOk);
        ASSERT_EQ(VeltoSDK_GetParametric(no, type, 1, &parBack), kOk);
        EXPECT_EQ(parBack.factor[2], 7.0);
        // CMC uses factors 0 and 1: the third takes any finite number and is kept.
        const VeltoParametric cmc{{0.01, 9.99, -5000.0}};
        ASSERT_EQ(VeltoSDK_SetParametric(no, type, 0, &cmc), kOk);
        ASSERT_EQ(VeltoSDK_GetParametric(no, type, 0, &parBack), kOk);
        EXPECT_EQ(parBack.factor[2], -5000.0);
        const double top = wexo ? 30.0 : 9.99;
        for (const double f : {0.0, top + 0.01}) {
            const VeltoParametric out{{f, 1.0, 1.0}};
            EXPECT_EQ(VeltoSDK_SetParametric(no, type, 0, &out), kBad) << f;
        }
        const VeltoParametric topFactor{{top, top, 1.0}};
        EXPECT_EQ(VeltoSDK_SetParametric(no, type, 0, &topFactor), kOk) << top;
        const bool four = ListNames("Brask Tavik", model);
        EXPECT_EQ(VeltoSDK_SetParametric(no, type, 3, &par), four ? kOk : kBad) << "formula 3";
        EXPECT_EQ(VeltoSDK_SetParametric(no, type, 4, &par), kBad) << "formula 4";
    }
}


// ------------------------------------------------------------ more settings
// In instrument mode 1 the SMC condition is switched off and refuses to be
// switched on (170); mode 0 lets it on again.
TEST_F(SettingAndGroupClaims, InstrumentMode1SwitchesTheSmcOffAndKeepsItOff) {
    for (const char* model : {"Halvo_3", "Halvo_4", "Nerro_1", "Nerro_5", "Lodrix_2", "Lodrix_4", "Jekra_1",
                              "Jekra_5", "Brask_1", "Tavik_1"}) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        ASSERT_EQ(VeltoSDK_SetMeasurementMode(no, 1), kOk);
        ASSERT_EQ(VeltoSDK_SetInstrumentMode(no, 0), kOk);
        const VeltoSmcCond on{1, 1.5, 5};
        ASSERT_EQ(VeltoSDK_SetCondSMC(no, &on), kOk);
        ASSERT_EQ(VeltoSDK_SetInstrumentMode(no, 1), kOk);
        VeltoSmcCond back{};
        ASSERT_EQ(VeltoSDK_GetCondSMC(no, &back), kOk);
        EXPECT_EQ(back.enable, 0) << "mode 1 switched the SMC off";
        EXPECT_EQ(VeltoSDK_SetCondSMC(no, &on), VELTO_RET_CONDITION_CONFLICT);
        ASSERT_EQ(VeltoSDK_SetInstrumentMode(no, 0), kOk);
        EXPECT_EQ(VeltoSDK_SetCondSMC(no, &on), kOk);
    }
}

// The password: up to 8 digits, padded with 0; only the first 8 bytes are
// read or written; a non-digit is refused before sending; offline a stored
// value above 9 is refused by the read (25) with the record unchanged.
TEST_F(SettingAndGroupClaims, ThePasswordIsEightDigitsInTheFirstEightBytes) {
    for (const std::string& model : AllSimulatedModels()) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        VeltoPassword pass{};
        std::strcpy(pass.password, "1234");
        if (!Offers("SetAdminPassword", model)) {
            EXPECT_EQ(VeltoSDK_SetAdminPassword(no, &pass), kUnsupported);
            EXPECT_EQ(VeltoSDK_GetAdminPassword(no, &pass), kUnsupported);
            continue;
        }
        std::memset(pass.password + 5, 'x', sizeof pass.password - 5);  // past the NUL: not read
        ASSERT_EQ(VeltoSDK_SetAdminPassword(no, &pass), kOk);
        VeltoPassword back{};
        std::memset(back.password, 'Q', sizeof back.password);
        ASSERT_EQ(VeltoSDK_GetAdminPassword(no, &back), kOk);
        EXPECT_EQ(std::string(back.password, 8), "12340000");
        EXPECT_EQ(std::string(back.password + 8, 8), std::string(8, 'Q')) << "bytes 8 to 15 left";
        VeltoPassword eight{};
        std::memcpy(eight.password, "98765432zz", 10);  // no NUL within 8: the ninth byte is not read
        ASSERT_EQ(VeltoSDK_SetAdminPassword(no, &eight), kOk);
        ASSERT_EQ(VeltoSDK_GetAdminPassword(no, &back), kOk);
        EXPECT_EQ(std::string(back.password, 8), "98765432");
        for (const char* refused : {"12a4", "1234567x", " 1", "-1"}) {
            VeltoPassword bad{};
            std::strcpy(bad.password, refused);
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetAdminPassword(no, &bad); }), kBad) << refused;
        }
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetAdminPassword(no, nullptr); }), kBad);
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_GetAdminPassword(no, nullptr); }), kBad);
        ASSERT_EQ(MapValue("DEV_18_password"), "9@8@7@6@5@4@3@2");
        ASSERT_NO_FATAL_FAILURE(SetMapValue("DEV_18_password", "9@8@7@6@5@4@3@10"));
        std::memset(back.password, 'Q', sizeof back.password);
        EXPECT_EQ(VeltoSDK_GetAdminPassword(no, &back), kBad);
        EXPECT_EQ(std::string(back.password, 16), std::string(16, 'Q')) << "the record is unchanged";
    }
}

// The clock: each field's range, refused before sending; the day is not
// checked against the month.
TEST_F(SettingAndGroupClaims, TheClockTakesEachFieldsRangeButNotTheMonthsLength) {
    for (const std::string& model : AllSimulatedModels()) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        const VeltoDateTime valid{2255, 2, 31, 23, 59, 59};
        if (!Offers("SetDateTime", model)) {
            EXPECT_EQ(VeltoSDK_SetDateTime(no, &valid), kUnsupported);
            continue;
        }
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetDateTime(no, &valid); }), kInjected) << "31 February sent";
        const VeltoDateTime lowest{2000, 1, 1, 0, 0, 0};
        EXPECT_EQ(VeltoSDK_SetDateTime(no, &lowest), kOk);
        const VeltoDateTime refused[] = {{1999, 1, 1, 0, 0, 0}, {2256, 1, 1, 0, 0, 0}, {2030, 0, 1, 0, 0, 0},
                                         {2030, 13, 1, 0, 0, 0}, {2030, 1, 0, 0, 0, 0},  {2030, 1, 32, 0, 0, 0},
                                         {2030, 1, 1, 24, 0, 0}, {2030, 1, 1, -1, 0, 0}, {2030, 1, 1, 0, 60, 0},
                                         {2030, 1, 1, 0, 0, 60}};
        for (const VeltoDateTime& d : refused) {
            EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetDateTime(no, &d); }), kBad)
                << d.year << "-" << d.month << "-" << d.day << " " << d.hour << ":" << d.minute << ":" << d.second;
        }
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_SetDateTime(no, nullptr); }), kBad);
    }
}

// The resets: the settings-only reset on all models but Wexo, both give
// the instrument its time and leave the host-side caches and, offline, the
// stored records.
TEST_F(SettingAndGroupClaims, TheResetsLeaveTheCachesAndTheSimulatedRecords) {
    for (const std::string& model : AllSimulatedModels()) {
        SCOPED_TRACE(model);
        ASSERT_NO_FATAL_FAILURE(Become(model));
        const bool wexo = ListNames("Wexo", model);
        const bool storing = Offers("SetTargetProperty", model);
        if (storing) {
            ASSERT_NO_FATAL_FAILURE(SetMapValue("STV_2_InputAttr5", "0"));  // target 5 stored
            ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), kOk);
            VeltoTargetProperty h{};
            const int date[6] = {2030, 4, 5, 6, 7, 8};
            std::memcpy(h.date, date, sizeof date);
            h.meas_mode = 1;
            if (wexo) {
                h.meas_ldirection = 4;
                h.meas_angle = 1;
            }
            std::strcpy(h.name, "R");
            ASSERT_EQ(VeltoSDK_SetTargetProperty(no, &h), kOk);
        }
        EXPECT_EQ(VeltoSDK_ResetSetting(no), Offers("ResetSetting", model) ? kOk : kUnsupported);
        EXPECT_EQ(VeltoSDK_ResetSettingAndData(no), kOk);
        EXPECT_EQ(WithInjectedError([&] { return VeltoSDK_ResetSettingAndData(no); }), kInjected);
        if (!storing) continue;
        VeltoTargetProperty back{};
        ASSERT_EQ(VeltoSDK_GetTargetProperty(no, &back), kOk) << "the target cache is not touched";
        EXPECT_EQ(std::string(back.name), "R");
        EXPECT_EQ(MapValue("STV_2_InputAttr5"), "0") << "offline the stored records stay";
    }
}

// Offline the resets set back the simulator's calibration states, the
// trigger mode and the user-calibration switch (to the values of the
// connect: 0, but on a family built on another's model that declares its
// own default, which StandingOnOthers holds to its declaration); the
// conditions the getters report stay as they were set.
TEST_F(SettingAndGroupClaims, OfflineTheResetsSetBackTheCalibrationsTheTriggerAndTheUserSwitchOnly) {
    const struct {
        const char* what;
        int (*reset)(int);
    } resets[] = {{"settings", VeltoSDK_ResetSetting}, {"settings and data", VeltoSDK_ResetSettingAndData}};
    // A setting, two values (the first that differs from the connect's is
    // set) and the value a reset gives it: kConnects, the connect's, which
    // is 0 on a model not built on another's; or -1 where it keeps the
    // value set.
    constexpr int kConnects = -2;
    const struct {
        const char* what;
        int (*set)(int32_t, int32_t);
        int (*get)(int32_t, int32_t*);
        int values[2];
        int afterReset;
    } settings[] = {
        {"trigger mode", VeltoSDK_SetTriggerMode, VeltoSDK_GetTriggerMode, {1, 0}, kConnects},
        {"user calibration switch", VeltoSDK_SetUserCalibrationEnable, VeltoSDK_GetUserCalibrationEnable, {1, 0},
         kConnects},
        {"specular component", VeltoSDK_SetSpecularComponent, VeltoSDK_GetSpecularComponent, {1, 0}, -1},
        {"calibration interval", [](int32_t n, int32_t v) { return VeltoSDK_SetCalibrationInterval(n, v); },
         [](int32_t n, int32_t* v) { return VeltoSDK_GetCalibrationInterval(n, v); }, {7, 3}, -1}};
    int changed = 0;
    for (const std::string& model : AllSimulatedModels()) {
        SCOPED_TRACE(model);
        const std::string product = model.substr(0, model.find('_'));
        const bool builtOn = std::any_of(BuiltOnRows().begin(), BuiltOnRows().end(),
                                         [&](const BuiltOn& b) { return product == b.product; });
        for (const auto& r : resets) {
            SCOPED_TRACE(r.what);
            ASSERT_NO_FATAL_FAILURE(Become(model));
            const int fresh = FreshStatus();
            ASSERT_NO_FATAL_FAILURE(Calibrate());
            ASSERT_NE(Status(), fresh);
            std::vector<int> set(std::size(settings), -7), connects(std::size(settings), -7);
            for (std::size_t i = 0; i < std::size(settings); ++i) {
                int32_t fresh = -7;
                if (settings[i].get(no, &fresh) != kOk) continue;
                connects[i] = fresh;
                if (settings[i].afterReset == kConnects && !builtOn) {
                    EXPECT_EQ(fresh, 0) << settings[i].what << " at connect";
                }
                const int value = settings[i].values[fresh == settings[i].values[0] ? 1 : 0];
                if (settings[i].set(no, value) != kOk) continue;
                set[i] = value;
            }
            const int answer = r.reset(no);
            if (answer == kUnsupported) continue;  // Wexo has no settings-only reset
            ASSERT_EQ(answer, kOk);
            EXPECT_EQ(Status(), fresh) << "the white (or user) calibration is not done";
            for (std::size_t i = 0; i < std::size(settings); ++i) {
                if (set[i] == -7) continue;
                SCOPED_TRACE(settings[i].what);
                int32_t v = -7;
                ASSERT_EQ(settings[i].get(no, &v), kOk);
                EXPECT_EQ(v, settings[i].afterReset == -1 ? set[i] : connects[i]);
                ++changed;
            }
        }
    }
    EXPECT_GT(changed, 100) << "the settings were changed before the resets on most models";
}

// What a reset's simulated geometry measures: SCI and SCE on Nerro 1 after
// either reset (the settings-only one resets offline as the other does),
// while the getter still reports SCE alone.
TEST_F(SettingAndGroupClaims, AfterAResetNerroOneMeasuresBothComponentsWhileReportingTheOneSet) {
    const struct {
        const char* what;
        int (*reset)(int);
    } resets[] = {{"settings and data", VeltoSDK_ResetSettingAndData}, {"settings", VeltoSDK_ResetSetting}};
    for (const auto& r : resets) {
        SCOPED_TRACE(r.what);
        ASSERT_NO_FATAL_FAILURE(Become("Nerro_1"));
        const auto measure = [&] {
            ASSERT_EQ(VeltoSDK_PerformWhiteCalibration(no), kOk);
            ASSERT_EQ(VeltoSDK_PerformGlossCalibration(no), kOk);
            ASSERT_NO_FATAL_FAILURE(MeasureAndPoll());
        };
        const auto holds = [&](int type) {
            std::vector<double> out(39, -1.0);
            return VeltoSDK_ReadLatestDataSpec(no, type, out.data());
        };
        ASSERT_EQ(VeltoSDK_SetSpecularComponent(no, VELTO_SPECULAR_SCE), kOk);
        ASSERT_NO_FATAL_FAILURE(measure());
        EXPECT_NE(holds(VELTO_DATA_SCI), kOk) << "SCE alone before the reset";
        EXPECT_EQ(holds(VELTO_DATA_SCE), kOk);
        ASSERT_EQ(r.reset(no), kOk);
        ASSERT_NO_FATAL_FAILURE(measure());
        EXPECT_EQ(holds(VELTO_DATA_SCI), kOk) << "the reset geometry measures both";
        EXPECT_EQ(holds(VELTO_DATA_SCE), kOk);
        int32_t reported = -1;
        ASSERT_EQ(VeltoSDK_GetSpecularComponent(no, &reported), kOk);
        EXPECT_EQ(reported, VELTO_SPECULAR_SCE);
    }
}

}  // namespace reference_claims_records_settings_offline
}  // namespace velto::test
