// Every simulated model through the C++ interface: the identity, the
// calibrations, one reading whose spectra and colours are those the C
// functions give for the same reading, the capabilities against the C
// capability queries, and the stored targets where the model keeps them.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "VeltoSDK.h"
#include "support/OfferedModels.h"
#include "support/ParamNames.h"
#include "velto/VeltoChecks.h"
#include "velto/velto.hpp"

namespace {

using velto::test::ExpectError;
using velto::test::First;

using velto::test::Offers;

// What a model offers, from the offered table: the stored targets, the
// finder camera and the measuring angles (the multi-angle models).
bool StoresTargets(const std::string& model) { return Offers("GetCapabilityOfTarget", model); }
bool HasCamera(const std::string& model) { return Offers("GetCameraId", model); }

std::string Product(const std::string& model) { return model.substr(0, model.find('_')); }

// The protocol version a model name asks for (one class serves every
// version of a product named alone: version 1; a family built on another's
// model speaks that model's version).
int VersionOf(const std::string& model) {
    for (const velto::test::BuiltOn& b : velto::test::BuiltOnRows())
        if (Product(model) == b.product) return VersionOf(b.base);
    const std::size_t underscore = model.find('_');
    return underscore == std::string::npos ? 1 : std::stoi(model.substr(underscore + 1));
}

// The list: every product's protocol versions once (the demo's test holds it
// against the device classes the library builds).
TEST(SimulatedModels, EveryProductsVersionsOnce) {
    const std::vector<std::string> models = velto::simulated_models();
    // Each product of the header's table with its versions 1 to the newest
    // (one model where one class serves every version).
    int count = 0;
    for (const velto::tables::SimulatedProduct& p : velto::tables::kSimulatedProducts)
        count += p.newest == 0 ? 1 : p.newest;
    EXPECT_EQ(models.size(), static_cast<std::size_t>(count));
    EXPECT_GT(count, 30);
    EXPECT_EQ(std::set<std::string>(models.begin(), models.end()).size(), models.size());
    for (const char* model : {"Halvo_1", "Halvo_4", "Nerro_5", "Wexo_3", "Sultor_2", "Brask", "Vardix"})
        EXPECT_EQ(std::count(models.begin(), models.end(), model), 1) << model;
}

class EveryModel : public ::testing::TestWithParam<std::string> {
protected:
    void SetUp() override {
        instrument = velto::simulate(GetParam());
        no = instrument.number();
    }
    bool multiAngle() const { return Offers("GetCapabilityOfMeasAngle", GetParam()); }

    velto::Instrument instrument;
    int no = -1;
};

TEST_P(EveryModel, InfoIsTheInstrumentsIdentity) {
    VeltoInstrumentInfo c{};
    ASSERT_EQ(VeltoSDK_GetInstrumentInfo(no, &c), VELTO_RET_OK);
    const velto::Info info = instrument.info();
    const std::string product = velto::test::ServedProduct(Product(GetParam()));
    EXPECT_EQ(info.product, product);
    EXPECT_EQ(info.product, std::string(c.InstrumentName));
    EXPECT_EQ(info.serial_number, c.SerialNo);
    EXPECT_EQ(info.firmware.major, c.VersionMajor);
    EXPECT_EQ(info.firmware.minor, c.VersionMinor);
    EXPECT_EQ(info.firmware.free, c.VersionFree);
    EXPECT_EQ(info.protocol_version, VersionOf(GetParam()));
    EXPECT_EQ(info.wavelengths.start, c.WaveLengthStart);
    EXPECT_EQ(info.wavelengths.end, c.WaveLengthEnd);
    EXPECT_EQ(info.wavelengths.step, c.WaveLengthPitch);
    EXPECT_EQ(info.wavelengths.count(), c.DataSize);
    EXPECT_EQ(instrument.range(), info.wavelengths);
    EXPECT_TRUE(instrument.simulated());
}

TEST_P(EveryModel, CalibrateThenMeasureGivesTheReadingTheCFunctionsRead) {
    // (Fresh: the white calibration missing, or the user calibration where
    // the model's default switches it on.)
    std::int32_t user = 0;
    EXPECT_EQ(instrument.calibration_status(),
              VeltoSDK_GetUserCalibrationEnable(no, &user) == VELTO_RET_OK && user != 0
                  ? velto::CalibrationStatus::user_missing
                  : velto::CalibrationStatus::white_missing);
    ExpectError([&] { return instrument.measure(); }, velto::errc::not_calibrated, "VeltoSDK_PollingMeasurement");
    instrument.calibrate();
    ASSERT_EQ(instrument.calibration_status(), velto::CalibrationStatus::calibrated);

    const velto::Measurement m = instrument.measure();
    const velto::Range range = instrument.range();
    ASSERT_EQ(m.range(), range);
    ASSERT_EQ(m.wavelengths().size(), static_cast<std::size_t>(range.count()));
    EXPECT_EQ(m.wavelengths().front(), range.start);
    EXPECT_EQ(m.wavelengths().back(), range.end);
    ASSERT_TRUE(m.has(velto::DataType::sci));

    // Every data type of the reading as the C functions give it: the copy
    // measure() read (it stays in the library) and the colours the library
    // computes of the latest reading.
    for (int code = 0; code < 18; ++code) {
        SCOPED_TRACE(code);
        const auto type = static_cast<velto::DataType>(code);
        double c[39] = {};
        const int ret = VeltoSDK_GetLatestDataSpec(no, code, c);
        ASSERT_TRUE(ret == VELTO_RET_OK || ret == VELTO_RET_BAD_PARAM || ret == VELTO_RET_NO_DATA) << ret;
        if (code == 0 && !multiAngle()) {
            EXPECT_FALSE(m.has(velto::DataType::gloss));
            EXPECT_EQ(m.gloss(), ret == VELTO_RET_OK ? std::optional<double>(c[0]) : std::nullopt);
            continue;
        }
        ASSERT_EQ(m.has(type), ret == VELTO_RET_OK);
        if (ret != VELTO_RET_OK) continue;
        EXPECT_EQ(m.spectrum(type), First(c, range.count()));
        struct Condition {
            velto::ColorSpace space;
            velto::Observer observer;
            velto::Illuminant illuminant;
        };
        for (const Condition& k :
             {Condition{velto::ColorSpace::lab, velto::Observer::ten_degree, velto::Illuminant::d65},
              Condition{velto::ColorSpace::xyz, velto::Observer::two_degree, velto::Illuminant::a},
              Condition{velto::ColorSpace::lch, velto::Observer::ten_degree, velto::Illuminant::f11}}) {
            const VeltoColorCond cond{static_cast<int32_t>(k.observer), static_cast<int32_t>(k.illuminant),
                                      static_cast<int32_t>(k.space)};
            double colour[39] = {};
            ASSERT_EQ(VeltoSDK_ReadLatestDataColor(no, code, &cond, colour), VELTO_RET_OK);
            const velto::Color mine = m.color(k.space, k.observer, k.illuminant, type);
            EXPECT_EQ(mine.space, k.space);
            EXPECT_EQ(std::vector<double>(mine.values.begin(), mine.values.end()), First(colour, 3));
        }
    }
    if (!multiAngle()) {
        EXPECT_FALSE(m.has(velto::DataType::gloss));
    }
}

// One row a capability: the C query and the interface's view of it, both as
// numbers (a list's codes, or a range's two bounds).
struct CapabilityRow {
    const char* name;
    std::function<int(int, VeltoCapability*)> query;
    std::function<std::set<int>(const velto::Capabilities&)> mine;
    bool range;
};

template <class E>
std::set<int> Codes(const std::set<E>& set) {
    std::set<int> codes;
    for (E e : set) codes.insert(static_cast<int>(e));
    return codes;
}
std::set<int> Bounds(const std::optional<velto::Bounds>& b) {
    return b ? std::set<int>{b->lowest, b->highest} : std::set<int>{};
}

TEST_P(EveryModel, CapabilitiesAreTheCCapabilityLists) {
    const velto::Capabilities caps = instrument.capabilities();
    const CapabilityRow rows[] = {
        {"area", VeltoSDK_GetCapabilityOfMeasArea, [](const auto& c) { return Codes(c.areas); }, false},
        {"mode", VeltoSDK_GetCapabilityOfMeasMode, [](const auto& c) { return Codes(c.modes); }, false},
        {"specular", VeltoSDK_GetCapabilityOfSpecularComponent, [](const auto& c) { return Codes(c.specular); }, false},
        {"uv", VeltoSDK_GetCapabilityOfUv, [](const auto& c) { return Codes(c.uv); }, false},
        {"uv filter", VeltoSDK_GetCapabilityOfUvFilter, [](const auto& c) { return Bounds(c.uv_filter); }, true},
        {"observer", [](int n, VeltoCapability* c) { return VeltoSDK_GetCapabilityOfObserver(n, 0, c); },
         [](const auto& c) { return Codes(c.observers); }, false},
        {"illuminant", [](int n, VeltoCapability* c) { return VeltoSDK_GetCapabilityOfIlluminant(n, 0, c); },
         [](const auto& c) { return Codes(c.illuminants); }, false},
        {"second illuminant", [](int n, VeltoCapability* c) { return VeltoSDK_GetCapabilityOfIlluminant(n, 1, c); },
         [](const auto& c) { return Codes(c.second_illuminants); }, false},
        {"colour space", VeltoSDK_GetCapabilityOfColorSpace, [](const auto& c) { return Codes(c.color_spaces); },
         false},
        {"equation", VeltoSDK_GetCapabilityOfEquation, [](const auto& c) { return Codes(c.equations); }, false},
        {"target", VeltoSDK_GetCapabilityOfTarget, [](const auto& c) { return Bounds(c.targets); }, true},
        {"sample", VeltoSDK_GetCapabilityOfSample, [](const auto& c) { return Bounds(c.samples); }, true},
    };
    int offered = 0;
    for (const CapabilityRow& row : rows) {
        SCOPED_TRACE(row.name);
        VeltoCapability c{};
        const int ret = row.query(no, &c);
        ASSERT_TRUE(ret == VELTO_RET_OK || ret == VELTO_RET_NOT_SUPPORTED) << ret;
        std::set<int> expected;
        if (ret == VELTO_RET_OK) {
            ++offered;
            if (row.range) {
                expected = {c.list[0], c.list[1]};
            } else {
                expected.insert(c.list, c.list + c.cap_size);
            }
            EXPECT_FALSE(expected.empty());
        }
        EXPECT_EQ(row.mine(caps), expected);
    }
    EXPECT_GE(offered, 2);
    EXPECT_EQ(caps.gloss(), Offers("PerformGlossCalibration", GetParam()));
    EXPECT_EQ(caps.targets.has_value(), StoresTargets(GetParam()));
    EXPECT_EQ(caps.camera, HasCamera(GetParam()));
}

// With the user calibration switched on (where the model has one, its
// capability list holding 1: a family built on another's model without the
// user calibration refuses the value, 25), the status asks for it after the
// white calibration, and for the gloss calibration after it: calibrate()
// does each.
TEST_P(EveryModel, CalibrateDoesEveryCalibrationTheStatusAsksFor) {
    VeltoCapability cap{};
    const bool listsOn = VeltoSDK_GetCapabilityOfUserCalibration(no, &cap) == VELTO_RET_OK &&
                         std::find(cap.list, cap.list + cap.cap_size, 1) != cap.list + cap.cap_size;
    const int ret = VeltoSDK_SetUserCalibrationEnable(no, 1);
    ASSERT_TRUE(ret == VELTO_RET_OK || ret == VELTO_RET_NOT_SUPPORTED || ret == VELTO_RET_BAD_PARAM) << ret;
    EXPECT_EQ(ret == VELTO_RET_OK, listsOn) << ret;
    instrument.calibrate();
    EXPECT_EQ(instrument.calibration_status(), velto::CalibrationStatus::calibrated);
    EXPECT_TRUE(instrument.measure().has(velto::DataType::sci));
    if (ret == VELTO_RET_OK) {
        VeltoDateTime date{};
        EXPECT_EQ(VeltoSDK_GetUserCalibrationDate(no, &date), VELTO_RET_OK);
    }
}

TEST_P(EveryModel, TargetsWhereTheModelKeepsThem) {
    instrument.calibrate();
    const velto::Measurement m = instrument.measure();
    if (!StoresTargets(GetParam())) {
        ExpectError([&] { return instrument.targets(); }, velto::errc::not_supported, "VeltoSDK_GetSavedTargetList");
        ExpectError([&] { return instrument.target(1); }, velto::errc::not_supported, "VeltoSDK_LoadTargetInfo");
        // (Refused by the save's first call: the error names the save.)
        ExpectError([&] { instrument.save_target(1, "Blue", m); }, velto::errc::not_supported,
                    "VeltoSDK_SaveTargetInfo");
        ExpectError([&] { instrument.erase_target(1); }, velto::errc::not_supported, "VeltoSDK_DeleteTargetData");
        return;
    }
    EXPECT_TRUE(instrument.targets().empty());
    instrument.save_target(7, "Blue tile", m);
    instrument.save_target(3, "Red tile", m);

    VeltoTargetList list{};
    ASSERT_EQ(VeltoSDK_GetSavedTargetList(no, &list), VELTO_RET_OK);
    EXPECT_EQ(instrument.targets(), std::vector<int>(list.data, list.data + list.size));
    EXPECT_EQ(instrument.targets(), (std::vector<int>{3, 7}));

    const velto::Target t = instrument.target(7);
    EXPECT_EQ(t.number, 7);
    EXPECT_EQ(t.name, "Blue tile");
    EXPECT_TRUE(t.colors.empty());
    ASSERT_TRUE(t.measurement.has_value());
    EXPECT_EQ(t.measurement->range(), m.range());
    // A target stores the spectra 1 to 6 (the multi-angle model all 18); the
    // spectra of the UV settings (10 and up) are readings only.
    std::vector<velto::DataType> storable;
    for (velto::DataType type : m.types())
        if (static_cast<int>(type) <= 6 || multiAngle()) storable.push_back(type);
    EXPECT_EQ(t.measurement->types(), storable);
    for (velto::DataType type : storable) {
        SCOPED_TRACE(type);
        const std::vector<double>& stored = t.measurement->spectrum(type);
        ASSERT_EQ(stored.size(), m.spectrum(type).size());
        for (std::size_t i = 0; i < stored.size(); ++i) EXPECT_NEAR(stored[i], m.spectrum(type)[i], 1e-4) << i;
    }
    EXPECT_EQ(t.measurement->gloss().has_value(), m.gloss().has_value());

    instrument.erase_target(7);
    EXPECT_EQ(instrument.targets(), std::vector<int>{3});
    ExpectError([&] { return instrument.target(7); }, velto::errc::no_data, "VeltoSDK_LoadTargetInfo");
}

// A reading made from a spectrum alone (a file's, say) is stored as a colour
// target even while the instrument measures colour and gloss, and leaves the
// instrument's mode as it was; the multi-angle model refuses it.
TEST_P(EveryModel, ASpectrumAloneIsStoredAsAColourTarget) {
    if (!StoresTargets(GetParam())) GTEST_SKIP() << "keeps no targets";
    instrument.calibrate();
    const velto::Measurement reading = instrument.measure();
    const velto::Measurement spectrum(reading.spectrum(velto::DataType::sci), reading.range());
    if (multiAngle()) {
        EXPECT_THROW(instrument.save_target(4, "From a file", spectrum), velto::Error);
        return;
    }
    std::int32_t before = -1;
    const int modeRet = VeltoSDK_GetMeasurementMode(no, &before);
    instrument.save_target(4, "From a file", spectrum);
    std::int32_t after = -1;
    EXPECT_EQ(VeltoSDK_GetMeasurementMode(no, &after), modeRet);
    EXPECT_EQ(after, before);

    const velto::Target t = instrument.target(4);
    EXPECT_EQ(t.name, "From a file");
    ASSERT_TRUE(t.measurement.has_value());
    EXPECT_FALSE(t.measurement->gloss().has_value());
    const std::vector<double>& stored = t.measurement->spectrum(velto::DataType::sci);
    ASSERT_EQ(stored.size(), spectrum.spectrum().size());
    for (std::size_t i = 0; i < stored.size(); ++i) EXPECT_NEAR(stored[i], spectrum.spectrum()[i], 1e-4) << i;
}

INSTANTIATE_TEST_SUITE_P(Simulated, EveryModel, ::testing::ValuesIn(velto::simulated_models()),
                         velto::test::CaseName{});

}  // namespace
