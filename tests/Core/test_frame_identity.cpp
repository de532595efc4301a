// The identity functions on a device that fills every field: the exact
// out-values lines (texts that fill their fields are cut at the field, the
// eleven TABs of the extended line), which exit lines carry five blanks on
// which path, and that GetWarning runs no warning test.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Core/RegistryFixture.h"
#include "VeltoSDK.h"

namespace {

using velto::test::RegistryTest;

// What the identity operations do: fill the record, raise a code, or (a
// faulty device) return normally without looking at the pointer.
struct IdentityBehaviour {
    int throwCode = 0;
    bool ignorePointer = false;
};
IdentityBehaviour& Behaviour() {
    static IdentityBehaviour b;
    return b;
}

class IdentityDevice : public VeltoDevice {
public:
    using VeltoDevice::VeltoDevice;
    void Connect() override {}
    void Disconnect() override {}
    void BuildOfflineMap() override {}

    void GetInstrumentInfo(VeltoInstrumentInfo* outInfo) override {
        if (Finish(outInfo)) return;
        *outInfo = {31, 400, 700, 10, 12345678, 2, 7, 9, {}};
        std::memset(outInfo->InstrumentName, 'H', sizeof outInfo->InstrumentName);  // full: no NUL
    }
    void GetInstrumentInfoEx(VeltoInstrumentInfoEx* outProperty) override {
        if (Finish(outProperty)) return;
        *outProperty = {31, 400, 700, 10, 12345678, 2, 7, 9, 3, {}, {}, {}};
        std::memset(outProperty->InstrumentName, 'I', sizeof outProperty->InstrumentName);  // runs into the codes
        std::memset(outProperty->ProductCode, 'P', sizeof outProperty->ProductCode);
        std::strcpy(outProperty->CustomCode, "CUSTOM-7");
    }

private:
    // True when the operation is done without filling the record.
    static bool Finish(const void* record) {
        if (Behaviour().throwCode != 0) throw VeltoException(Behaviour().throwCode);
        if (Behaviour().ignorePointer) return true;
        if (record == nullptr) throw VeltoException(VELTO_ERROR_INVALID_ARGUMENT);
        return false;
    }
};

class Identity : public RegistryTest {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        Behaviour() = {};
        VeltoPortInfo port{};
        std::strcpy(port.port_name, "Identprod_1");
        ASSERT_EQ(VeltoSDK_Connect(&port, &no_), VELTO_RET_OK);
        device_ = Registry().GetDevice(no_);
        ASSERT_TRUE(device_);
    }
    void TearDown() override {
        device_.reset();
        Behaviour() = {};
        RegistryTest::TearDown();
    }

    // The lines of one function from its bracketed name on, in order.
    std::vector<std::string> Lines(const velto::test::LogCapture& log, const std::string& name) const {
        const std::string tag = "[" + name + "]";
        std::vector<std::string> lines;
        for (std::string line : log.Lines(tag)) {
            line = line.substr(line.find(tag));
            if (!line.empty() && line.back() == '\r') line.pop_back();
            lines.push_back(line);
        }
        return lines;
    }
    std::string Entry(const std::string& name, const std::string& pointerName, const void* p) const {
        char address[32];
        std::snprintf(address, sizeof address, "%p", p);
        return "[" + name + "] inInstrumentNo=" + std::to_string(no_) + ", " + pointerName + "=" + address;
    }

    int no_ = -1;
    std::shared_ptr<VeltoDevice> device_;
    DeviceClassRegistration registration_{{"Identprod", kAnyIdMapVer, MakeDevice<IdentityDevice>}};
};

const std::string kInfoOut =
    "[VeltoSDK_GetInstrumentInfo]   outInfo.DataSize=31, outInfo.WaveLengthStart=400, outInfo.WaveLengthEnd=700, "
    "outInfo.WaveLengthPitch=10, outInfo.SerialNo=12345678, outInfo.VersionMajor=2, outInfo.VersionMinor=7, "
    "outInfo.VersionFree=9, outInfo.InstrumentName=" +
    std::string(32, 'H');
const std::string kInfoExOut =
    "[VeltoSDK_GetInstrumentInfoEx]   outInfo.DataSize=31, outInfo.WaveLengthStart=400, outInfo.WaveLengthEnd=700, "
    "outInfo.WaveLengthPitch=10, outInfo.SerialNo=12345678, outInfo.VersionMajor=2, outInfo.VersionMinor=7, "
    "outInfo.VersionFree=9, " +
    std::string(11, '\t') + "outInfo.VariationCode = 3, outInfo.CustomCode = CUSTOM-7, outInfo.InstrumentName = " +
    std::string(32, 'I') + ", outInfo.ProductCode = " + std::string(32, 'P');

// One path of one identity function: what is pending, what it returns and
// the lines after the entry line.
struct PathRow {
    const char* what;
    const char* name;
    const char* pointerName;
    int throwCode;
    int warningWord;
    int expected;
    std::vector<std::string> after;  // the lines after the entry line
};

TEST_F(Identity, OutValuesAndExitLinesOnEveryPath) {
    VeltoInstrumentInfo info{};
    VeltoInstrumentInfoEx ex{};
    int warning = -1;
    const std::vector<PathRow> rows = {
        {"info success", "VeltoSDK_GetInstrumentInfo", "outInfo", 0, 0, 0,
         {kInfoOut, "[VeltoSDK_GetInstrumentInfo]   ret=0"}},
        {"info warning", "VeltoSDK_GetInstrumentInfo", "outInfo", 0, 0x10, 1,
         {kInfoOut, "[VeltoSDK_GetInstrumentInfo]     ret=1"}},
        {"info exception", "VeltoSDK_GetInstrumentInfo", "outInfo", VELTO_ERROR_TIMEOUT, 0, 210,
         {"[VeltoSDK_GetInstrumentInfo]     ret=210"}},
        {"ex success", "VeltoSDK_GetInstrumentInfoEx", "outProperty", 0, 0, 0,
         {kInfoExOut, "[VeltoSDK_GetInstrumentInfoEx]   ret=0"}},
        {"ex warning", "VeltoSDK_GetInstrumentInfoEx", "outProperty", 0, 0x10, 1,
         {kInfoExOut, "[VeltoSDK_GetInstrumentInfoEx]   ret=1"}},
        {"ex exception", "VeltoSDK_GetInstrumentInfoEx", "outProperty", VELTO_ERROR_TIMEOUT, 0, 210,
         {"[VeltoSDK_GetInstrumentInfoEx]   ret=210"}},
        {"warning pending", "VeltoSDK_GetWarning", "warning", 0, 0x10, 0,
         {"[VeltoSDK_GetWarning]   warning=16", "[VeltoSDK_GetWarning]   ret=0"}},
        {"no warning", "VeltoSDK_GetWarning", "warning", 0, 0, 0,
         {"[VeltoSDK_GetWarning]   warning=0", "[VeltoSDK_GetWarning]   ret=0"}},
    };
    for (const PathRow& row : rows) {
        SCOPED_TRACE(row.what);
        velto::test::LogCapture log(LOG_INFO);
        Behaviour().throwCode = row.throwCode;
        device_->WarningWord = row.warningWord;
        const std::string name = row.name;
        int rc = -1;
        const void* pointer = nullptr;
        if (name == "VeltoSDK_GetInstrumentInfo") {
            rc = VeltoSDK_GetInstrumentInfo(no_, &info), pointer = &info;
        } else if (name == "VeltoSDK_GetInstrumentInfoEx") {
            rc = VeltoSDK_GetInstrumentInfoEx(no_, &ex), pointer = &ex;
        } else {
            rc = VeltoSDK_GetWarning(no_, &warning), pointer = &warning;
        }
        EXPECT_EQ(rc, row.expected);
        std::vector<std::string> expected = {Entry(name, row.pointerName, pointer)};
        expected.insert(expected.end(), row.after.begin(), row.after.end());
        EXPECT_EQ(Lines(log, name), expected);
    }
    EXPECT_EQ(warning, 0);
}

// A device that returns normally without filling a null record: the out
// line reads nothing through the pointer.
TEST_F(Identity, OutLinesNeverReadThroughANullRecord) {
    Behaviour().ignorePointer = true;
    velto::test::LogCapture log(LOG_INFO);
    EXPECT_EQ(VeltoSDK_GetInstrumentInfo(no_, nullptr), 0);
    EXPECT_EQ(VeltoSDK_GetInstrumentInfoEx(no_, nullptr), 0);
    EXPECT_TRUE(log.Has("[VeltoSDK_GetInstrumentInfo]   outInfo.DataSize=0, "));
    EXPECT_TRUE(log.Has("outInfo.VariationCode = 0, outInfo.CustomCode = , outInfo.InstrumentName = , "
                        "outInfo.ProductCode = \r\n"));
}

}  // namespace
