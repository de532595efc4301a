// The shared UV-adjustment bodies on every simulated device class that
// binds them: a Ganz adjustment from stored spectra and the set it leaves
// in the map, the engine's return codes as exceptions, and the UTC reader
// of a stored date.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>

#include "Engines/UvAdjust/UvAdjustManager.h"
#include "Engines/UvAdjust/UvTestSpectra.h"
#include "Errors/ReturnCodeTable.h"
#include "Instrument/Halvo/HalvoFixtures.h"
#include "Instrument/Lodrix/LodrixDevice2.h"
#include "Instrument/Nerro/NerroDevice2.h"
#include "Instrument/UvAdjust/UvAdjustCoefficients.h"
#include "support/ExceptionCode.h"

namespace {

using velto::test::CodeOf;

// Typed fixture: each TYPED_TEST body below runs once per class listed in Devices, with its own
// fixture object for every run. The base class depends on the template parameter, so its members
// (dev, Key, Has) have to be reached through this->.
template <class Device>
class UvAdjustDevices : public velto::test::OfflineDeviceTest<Device> {
protected:
    // Ganz sets of 5 (SCI) and 4 (SCE) samples with their spectra in area 0.
    void StoreGanz() {
        // The index g doubles as the geometry argument of both setters: 0 stores the SCI set, 1
        // the SCE set.
        const uvtest::GanzReferences* sets[2] = {&sci_, &sce_};
        for (int g = 0; g < 2; ++g) {
            VeltoUvAdjustGanz ganz{};
            // The engine's set and the device's struct are distinct types, so the bytes are
            // copied. This relies on both having the same layout for sizeof ganz bytes.
            std::memcpy(&ganz, &sets[g]->set, sizeof ganz);
            this->dev.SetEachGanzForUvAdjust(g, &ganz);
            for (int i = 0; i < sets[g]->count; ++i)
                this->dev.SetDataForUvAdjust(g, i, sets[g]->samples[i].full.data(), sets[g]->samples[i].cut.data());
        }
    }

    // The two levels, 1.2 and 0.8, differ on purpose: a result that mixed up the geometries would
    // miss the expected value by far more than the tolerance.
    const uvtest::GanzReferences sci_{5, 1.2, 0.5};
    const uvtest::GanzReferences sce_{4, 0.8, 0.0};
};

using Devices = ::testing::Types<NerroDevice2, LodrixDevice2>;
TYPED_TEST_SUITE(UvAdjustDevices, Devices);

TYPED_TEST(UvAdjustDevices, GanzFromStoredSpectraWritesEveryTable) {
    this->Key("MCN_2_MeasCondArea") = "0";
    // Component 2 asks for both geometries, which is why the loop below expects a table for "0-0"
    // and for "0-1", and why a missing SCE set fails the last run.
    this->dev.SetSpecularComponent(2);
    this->StoreGanz();
    this->dev.PerformUvAdjustUsingData(5);
    // The condition passed to the adjustment is stored under a key that ends in the area number;
    // GetEachCoefForUvAdjust hands the same 5 back through cond.
    EXPECT_EQ(this->Key("FLO_0_FluCoefMode0"), "5");
    for (const char* type : {"0-0", "0-1"}) {
        SCOPED_TRACE(type);
        EXPECT_EQ(this->Key(std::string("FLO_2_D") + type), "1.000000");
        EXPECT_NEAR(std::atof(this->Key(std::string("FLO_2_DWS") + type).c_str()), uvtest::GanzReferences::kDwds,
                    10.0);
        EXPECT_TRUE(this->Has(std::string("FLO_1_FluRefCorrVal") + type));
    }
    VeltoUvAdjustCoef out{};
    int cond = -1;
    this->dev.GetEachCoefForUvAdjust(0, 1, 1, &cond, &out);
    EXPECT_EQ(cond, 5);
    EXPECT_NEAR(out.ganz[6], uvtest::GanzReferences::kDwds, 10.0);
    // The accepted band of 0.75 to 0.85 excludes the SCI level of 1.2, so this also proves that
    // geometry 1 was read.
    EXPECT_NEAR(out.coef[8], 0.8, 0.05) << "the SCE set's level";

    // Area 1 holds no spectra: nothing is written there.
    this->Key("MCN_2_MeasCondArea") = "1";
    EXPECT_EQ(CodeOf([&] { this->dev.PerformUvAdjustUsingData(5); }), VELTO_ERROR_NO_DATA);
    EXPECT_FALSE(this->Has("FLO_0_FluCoefMode1"));
    // A Ganz set missing for SCE.
    this->Key("MCN_2_MeasCondArea") = "0";
    // Without the clear, the SCE set from StoreGanz would still be there and the run would succeed
    // as it did above. Only set 0 is stored again afterwards.
    this->dev.ClearUvAdjustInfo();
    VeltoUvAdjustGanz ganz{};
    std::memcpy(&ganz, &this->sci_.set, sizeof ganz);
    this->dev.SetEachGanzForUvAdjust(0, &ganz);
    EXPECT_EQ(CodeOf([&] { this->dev.PerformUvAdjustUsingData(5); }), VELTO_ERROR_NO_DATA);
}

TYPED_TEST(UvAdjustDevices, EngineCodesBecomeTheirExceptions) {
    // Each row gives the engine's code, the exception code it is thrown as and the return code
    // that exception maps back to. Listed codes survive the round trip; an unlisted one such as
    // 12345 becomes the unknown error and comes back as 200, so its own number is lost.
    const struct {
        int engine;
        int exception;
        int returned;
    } cases[] = {{25, VELTO_ERROR_INVALID_ARGUMENT, 25},
                 {45, VELTO_ERROR_NO_DATA, 45},
                 {171, -9963, 171},
                 {172, VELTO_ERROR_UV_ADJUST_SMALL_DIFFERENCE, 172},
                 {196, VELTO_ERROR_UV_ADJUST_FAILED, 196},
                 {200, VELTO_ERROR_UNKNOWN, 200},
                 {12345, VELTO_ERROR_UNKNOWN, 200}};
    for (const auto& c : cases) {
        const int code = CodeOf([&] { uv_adjust::ThrowEngineCode(c.engine); });
        EXPECT_EQ(code, c.exception) << c.engine;
        EXPECT_EQ(ReturnCodeFromExceptionCode(code), c.returned) << c.engine;
    }
    // Engine code 0 is success: nothing is thrown, and CodeOf reports 0.
    EXPECT_EQ(CodeOf([&] { uv_adjust::ThrowEngineCode(0); }), 0);

    // A sample without fluorescence through the device: 172, nothing written.
    const uvtest::SamplePair flat = uvtest::Fluorescent({0.0});
    this->dev.SetSpecularComponent(0);
    this->dev.SetProfileForUvAdjust(uvtest::BlendUniform(uvtest::Fluorescent({10.0}), 1.4).data());
    this->dev.SetDataForUvAdjust(0, 0, flat.full.data(), flat.cut.data());
    EXPECT_EQ(CodeOf([&] { this->dev.PerformUvAdjustUsingData(0); }), VELTO_ERROR_UV_ADJUST_SMALL_DIFFERENCE);
    // rfind with position 0 can match only at the start of the key, so a result of 0 means that
    // the key begins with "FLO_".
    for (const auto& [key, value] : this->dev.OfflineMap) EXPECT_NE(key.rfind("FLO_", 0), 0u) << key;
}

TEST(UvAdjustDates, ReadFloDateKeepsUtcAndCarriesOver) {
    Lodrix_2_FLOG_0 header;
    VeltoDateTime out{};
    EXPECT_TRUE(ReadFloDate(header, &out));
    // Zero fields are carried over like any others: year 0 is 2000, month 0 steps back to December
    // 1999, and day 0 of that month is 30 November 1999.
    EXPECT_EQ(out.year, 1999);
    EXPECT_EQ(out.month, 11);
    EXPECT_EQ(out.day, 30);
    EXPECT_EQ(out.hour, 0);
    header.Year->value = 24;
    header.Month->value = 4;
    // April has 30 days, so the 31st carries over to 1 May. The time of 23:59:59 stays as it is,
    // and a shift by a zone's hours would show in the hour.
    header.Date->value = 31;
    header.Hour->value = 23;
    header.Minute->value = 59;
    header.Second->value = 59;
    EXPECT_TRUE(ReadFloDate(header, &out));
    EXPECT_EQ(out.year, 2024);
    EXPECT_EQ(out.month, 5);
    EXPECT_EQ(out.day, 1);
    EXPECT_EQ(out.hour, 23) << "no zone applied";
    EXPECT_FALSE(ReadFloDate(header, nullptr));
}

}  // namespace
