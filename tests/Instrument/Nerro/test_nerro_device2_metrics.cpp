// NerroDevice2 on a simulated instrument: the eleven measurement counters
// by metric id (read-modify-write of the whole set, refusals before the
// first command) and the user illuminant with its ten-byte name.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>

#include "Instrument/Halvo/HalvoFixtures.h"
#include "Instrument/Nerro/NerroDevice2.h"
#include "support/ExceptionCode.h"

namespace {

using velto::test::CodeOf;

const char* const kCounterKeys[] = {
    "MTR_4_MeasTimes",          "MTR_4_MeasTimesForTrigger",     "MTR_4_MeasTimesForMAV",
    "MTR_4_MeasTimesForSAV",    "MTR_4_MeasTimesForSCI",         "MTR_4_MeasTimesForSCE",
    "MTR_4_MeasTimesForSCIE",   "MTR_4_MeasTimesForRef_UV100",   "MTR_4_MeasTimesForRef_UVCut",
    "MTR_4_MeasTimesForRef_Flu", "MTR_4_MeasTimesForGloss",
};

class NerroDevice2Metrics : public velto::test::OfflineDeviceTest<NerroDevice2> {
protected:
    void EraseCounters() {
        for (const char* key : kCounterKeys) dev.OfflineMap.erase(key);
    }
    // Counter i holds 100 + i.
    void NumberCounters() {
        for (int i = 0; i < 11; ++i) Key(kCounterKeys[i]) = std::to_string(100 + i);
    }
};

TEST_F(NerroDevice2Metrics, EachIdSelectsItsCounter) {
    NumberCounters();
    const struct {
        int id;
        int field;
    } ids[] = {{101, 0}, {103, 2}, {104, 3}, {105, 1}, {107, 10}, {110, 4},
               {111, 5}, {112, 6}, {120, 7}, {121, 8}, {122, 9}};
    for (const auto& c : ids) {
        int value = -1;
        dev.GetMetrics(c.id, &value);
        EXPECT_EQ(value, 100 + c.field) << c.id;
    }
    for (const auto& c : ids) {
        NumberCounters();
        dev.SetMetrics(c.id, 7);
        for (int i = 0; i < 11; ++i)
            EXPECT_EQ(Key(kCounterKeys[i]), std::to_string(i == c.field ? 7 : 100 + i)) << c.id << " " << i;
    }
}

TEST_F(NerroDevice2Metrics, RefusalsLeaveTheCountersAsTheyWere) {
    // Other ids are NerroDevice's: 102 and 113 have no counter there.
    for (int id : {102, 106, 113, 119}) {
        int value = 0;
        EXPECT_EQ(CodeOf([&] { dev.GetMetrics(id, &value); }), VELTO_ERROR_UNSUPPORTED_VALUE) << id;
        EXPECT_EQ(CodeOf([&] { dev.SetMetrics(id, 1); }), VELTO_ERROR_UNSUPPORTED_VALUE) << id;
    }
    EXPECT_EQ(CodeOf([&] { dev.GetMetrics(101, nullptr); }), VELTO_ERROR_INVALID_ARGUMENT);

    // A negative value is refused before anything is read or written; an
    // injected error stays pending as proof that no command went out.
    EraseCounters();
    dev.OfflineErrorCode.Set(VELTO_ERROR_TIMEOUT);
    EXPECT_EQ(CodeOf([&] { dev.SetMetrics(101, -1); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(dev.OfflineErrorCode.Get(), VELTO_ERROR_TIMEOUT);
    dev.OfflineErrorCode.Set(0);
    for (const char* key : kCounterKeys) EXPECT_FALSE(Has(key)) << key;

    // A stored counter out of range fails the whole set, nothing written.
    NumberCounters();
    Key("MTR_4_MeasTimes") = "2147483648";
    int value = 0;
    EXPECT_EQ(CodeOf([&] { dev.GetMetrics(122, &value); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(CodeOf([&] { dev.SetMetrics(107, 5); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(Key("MTR_4_MeasTimesForGloss"), "110");
}

TEST_F(NerroDevice2Metrics, MissingCountersReadZeroAndAreWrittenWithTheSet) {
    EraseCounters();
    int value = -1;
    dev.GetMetrics(122, &value);
    EXPECT_EQ(value, 0);
    dev.SetMetrics(107, 5);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(Key(kCounterKeys[i]), "0") << kCounterKeys[i];
    EXPECT_EQ(Key("MTR_4_MeasTimesForGloss"), "5");
}

VeltoUserIlluminant Illuminant(const char* name, std::size_t length) {
    VeltoUserIlluminant d{};
    for (int i = 0; i < 85; ++i) d.data[i] = 100.0 + i;
    std::memcpy(d.name, name, length);
    return d;
}

TEST_F(NerroDevice2Metrics, IlluminantNameIsStoredAsTenBytes) {
    const struct {
        const char* label;
        const char* name;
        std::size_t length;
        std::string stored;
        std::string readBack;
    } cases[] = {
        {"empty", "", 0, std::string("User\0\0\0\0\0\0", 10), "User"},
        {"bytes after the terminator", "AB\0xyz", 6, std::string("AB\0\0\0\0\0\0\0\0", 10), "AB"},
        {"ten characters", "ABCDEFGHIJ", 10, "ABCDEFGHIJ", "ABCDEFGHIJ"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const VeltoUserIlluminant in = Illuminant(c.name, c.length);
        dev.SetUserIlluminant(&in);
        EXPECT_EQ(Key("OCN_13_Name"), c.stored);
        VeltoUserIlluminant out{};
        std::memset(out.name, 'z', sizeof out.name);
        dev.GetUserIlluminant(&out);
        EXPECT_EQ(std::string(out.name, 10).substr(0, c.readBack.size()), c.readBack);
        EXPECT_EQ(std::string(out.name + c.readBack.size(), 10 - c.readBack.size()),
                  std::string(10 - c.readBack.size(), '\0'));
        EXPECT_EQ(std::string(out.name + 10, 6), "zzzzzz") << "bytes 10 to 15 stay the caller's";
        EXPECT_EQ(out.data[84], 184.0);
    }
}

TEST_F(NerroDevice2Metrics, IlluminantRefusalsSendNothing) {
    const VeltoUserIlluminant ok = Illuminant("Lamp", 4);
    dev.SetUserIlluminant(&ok);
    const std::string values = Key("OCN_11_Parameter");
    const std::string name = Key("OCN_13_Name");

    const VeltoUserIlluminant eleven = Illuminant("ABCDEFGHIJK", 11);
    EXPECT_EQ(CodeOf([&] { dev.SetUserIlluminant(&eleven); }), VELTO_ERROR_UNSUPPORTED_VALUE);
    VeltoUserIlluminant badValue = Illuminant("New", 3);
    badValue.data[3] = 10000.5;
    EXPECT_EQ(CodeOf([&] { dev.SetUserIlluminant(&badValue); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(CodeOf([&] { dev.SetUserIlluminant(nullptr); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(CodeOf([&] { dev.GetUserIlluminant(nullptr); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(Key("OCN_11_Parameter"), values);
    EXPECT_EQ(Key("OCN_13_Name"), name);

    // No name stored reads as ten zero bytes; a stored name longer than ten
    // is refused after the values were read.
    dev.OfflineMap.erase("OCN_13_Name");
    VeltoUserIlluminant out{};
    std::memset(out.name, 'z', sizeof out.name);
    dev.GetUserIlluminant(&out);
    EXPECT_EQ(std::string(out.name, 10), std::string(10, '\0'));
    Key("OCN_13_Name") = "ABCDEFGHIJK";
    VeltoUserIlluminant again{};
    EXPECT_EQ(CodeOf([&] { dev.GetUserIlluminant(&again); }), VELTO_ERROR_INVALID_ARGUMENT);
    EXPECT_EQ(again.data[0], 100.0);
}

}  // namespace
