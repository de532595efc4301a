// Offline mode as an application drives it through the shared library: the
// switch governs later connects only, the simulated instrument's map read
// and edited entry by entry, an injected error raised exactly once, and the
// simulator's output mode checked before it is stored.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"

namespace {

// Exercises the offline part of the library through its exported functions, on the connected
// number `no` that the fixture supplies. The map tests depend on a read position kept inside the
// library: Begin sets it to the first entry, each GetOfflineMapEach moves it on, and a set puts it
// back. The last test is a plain TEST because it needs connects that fail, so it runs without the
// fixture.
class ExportsAOfflineDevice : public velto::test::HalvoApiTest {
protected:
    int Count() {
        // A failed EXPECT does not leave this helper, so the -1 goes back to the caller if the
        // call writes nothing and cannot pass for an empty map.
        int count = -1;
        EXPECT_EQ(VeltoSDK_GetOfflineMapCount(no, &count), VELTO_RET_OK);
        return count;
    }

};

TEST_F(ExportsAOfflineDevice, EnumerationVisitsEveryEntryOnceInKeyOrderThenAnswers45) {
    const int count = Count();
    ASSERT_GT(count, 0);
    ASSERT_EQ(VeltoSDK_BeginOfflineMap(no), VELTO_RET_OK);
    std::set<std::string> keys;
    std::string previous;
    for (int i = 0; i < count; ++i) {
        VeltoOfflineMapEntry entry{};
        ASSERT_EQ(VeltoSDK_GetOfflineMapEach(no, &entry), VELTO_RET_OK) << i;
        // Both arrays must hold a terminator before they are used as C strings; building `key`
        // from an unterminated one would read past the field.
        ASSERT_NE(std::memchr(entry.Key, '\0', sizeof entry.Key), nullptr) << "terminated key";
        ASSERT_NE(std::memchr(entry.Value, '\0', sizeof entry.Value), nullptr) << "terminated value";
        const std::string key = entry.Key;
        // Strictly less, so a repeated key fails as well as a misplaced one. `previous` starts
        // empty, which means the first key must not be empty.
        EXPECT_LT(previous, key) << "key order";
        previous = key;
        keys.insert(key);
    }
    EXPECT_EQ(static_cast<int>(keys.size()), count);
    VeltoOfflineMapEntry past{};
    EXPECT_EQ(VeltoSDK_GetOfflineMapEach(no, &past), VELTO_RET_NO_DATA);
    EXPECT_EQ(VeltoSDK_GetOfflineMapEach(no, &past), VELTO_RET_NO_DATA) << "stays at the end";
    EXPECT_EQ(VeltoSDK_GetOfflineMapEach(no, nullptr), VELTO_RET_BAD_PARAM);
}

TEST_F(ExportsAOfflineDevice, SetEachAddsOrReplacesAndRestartsTheEnumeration) {
    const int count = Count();
    ASSERT_EQ(VeltoSDK_BeginOfflineMap(no), VELTO_RET_OK);
    VeltoOfflineMapEntry first{};
    ASSERT_EQ(VeltoSDK_GetOfflineMapEach(no, &first), VELTO_RET_OK);
    VeltoOfflineMapEntry second{};
    // Two reads move the position past the second entry, so getting the first key again after the
    // set can only come from a rewind.
    ASSERT_EQ(VeltoSDK_GetOfflineMapEach(no, &second), VELTO_RET_OK);

    VeltoOfflineMapEntry added{};
    std::snprintf(added.Key, sizeof added.Key, "~ZZ_test_key");  // sorts after every map key
    std::snprintf(added.Value, sizeof added.Value, "42");
    ASSERT_EQ(VeltoSDK_SetOfflineMapEach(no, &added), VELTO_RET_OK);
    EXPECT_EQ(Count(), count + 1);
    VeltoOfflineMapEntry again{};
    ASSERT_EQ(VeltoSDK_GetOfflineMapEach(no, &again), VELTO_RET_OK);
    EXPECT_STREQ(again.Key, first.Key) << "a set rewinds to the first entry";

    std::snprintf(added.Value, sizeof added.Value, "43");
    ASSERT_EQ(VeltoSDK_SetOfflineMapEach(no, &added), VELTO_RET_OK);
    EXPECT_EQ(Count(), count + 1) << "an existing key is replaced";
    EXPECT_EQ(VeltoSDK_SetOfflineMapEach(no, nullptr), VELTO_RET_BAD_PARAM);
}

TEST_F(ExportsAOfflineDevice, InjectedErrorIsRaisedOnceByTheNextCommand) {
    int trigger = -1;
    // Shows that the command succeeds before anything is injected, so the failure below comes from
    // the injected code.
    ASSERT_EQ(VeltoSDK_GetTriggerMode(no, &trigger), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetErrorCode(no, -9974), VELTO_RET_OK);
    EXPECT_EQ(VeltoSDK_GetTriggerMode(no, &trigger), VELTO_RET_NOT_CALIBRATED);
    EXPECT_EQ(VeltoSDK_GetTriggerMode(no, &trigger), VELTO_RET_OK);
    // No command runs between the two sets; were the 0 ignored, the next read would return the
    // error.
    ASSERT_EQ(VeltoSDK_SetErrorCode(no, -9986), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_SetErrorCode(no, 0), VELTO_RET_OK) << "0 withdraws it";
    EXPECT_EQ(VeltoSDK_GetTriggerMode(no, &trigger), VELTO_RET_OK);
}

TEST_F(ExportsAOfflineDevice, OutputModeAcceptsOnlyZeroAndOne) {
    struct Case {
        unsigned mode, variation;
        // {2, 0} and {0, 2} put one argument at a time out of range. 0xFFFFFFFF would be -1 as a
        // signed int and pass a bare "not above 1" test.
        int code;
    } const cases[] = {{1, 1, VELTO_RET_OK}, {0, 0, VELTO_RET_OK}, {2, 0, VELTO_RET_BAD_PARAM},
                       {0, 2, VELTO_RET_BAD_PARAM}, {0xFFFFFFFFu, 0xFFFFFFFFu, VELTO_RET_BAD_PARAM}};
    for (const Case& c : cases) EXPECT_EQ(VeltoSDK_SetOfflineOutputMode(no, c.mode, c.variation), c.code);
}

// The variation is drawn anew on every read of the latest data, within 0.95
// to 1.05 of the value without it; the loaded copy keeps what it read.
TEST_F(ExportsAOfflineDevice, VariationIsDrawnOnEveryReadOfTheLatestData) {
    ASSERT_EQ(VeltoSDK_PerformZeroCalibration(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_PerformWhiteCalibration(no), VELTO_RET_OK);
    ASSERT_EQ(VeltoSDK_PerformGlossCalibration(no), VELTO_RET_OK);
    // A fatal assertion inside a helper only returns from that helper; the wrapper ends this test
    // too.
    ASSERT_NO_FATAL_FAILURE(MeasureAndPoll());
    const auto read = [&] {
        // An element the call leaves unwritten stays -1 and fails the range check below, since -1
        // is less than -1 * 0.9499.
        std::vector<double> v(39, -1.0);
        EXPECT_EQ(VeltoSDK_ReadLatestDataSpec(no, 1, v.data()), VELTO_RET_OK);
        return v;
    };
    const std::vector<double> plain = read();
    EXPECT_EQ(read(), plain) << "no variation: every read alike";
    ASSERT_EQ(VeltoSDK_SetOfflineOutputMode(no, 0, 1), VELTO_RET_OK);
    std::set<std::vector<double>> reads;
    for (int i = 0; i < 3; ++i) {
        const std::vector<double> varied = read();
        for (std::size_t k = 0; k < plain.size(); ++k) {
            // The limits leave 0.0001 of slack for rounding: a plain value of 50 may read from
            // 47.495 to 52.505, and a 0 must stay 0.
            EXPECT_GE(varied[k], plain[k] * 0.9499) << k;
            EXPECT_LE(varied[k], plain[k] * 1.0501) << k;
        }
        reads.insert(varied);
    }
    // Two distinct results are enough, so a chance repeat among the three does not fail the test.
    EXPECT_GE(reads.size(), 2u) << "three reads of one measurement";
    ASSERT_EQ(VeltoSDK_LoadLatestData(no), VELTO_RET_OK);
    // The variation is still switched on here, so equal reads show that the loaded copy is not
    // varied again.
    const std::vector<double> loaded = LatestSpec(1);
    EXPECT_EQ(LatestSpec(1), loaded);
}

TEST(ExportsAOfflineSwitch, GovernsOnlyLaterConnectsAndEveryFunctionNeedsADevice) {
    // Online, a product name is no port: nothing connects.
    ASSERT_EQ(VeltoSDK_SetOfflineMode(-1, 0), VELTO_RET_OK);
    VeltoPortInfo port{};
    std::snprintf(port.port_name, sizeof port.port_name, "Halvo_1");
    int no = -1;
    EXPECT_NE(VeltoSDK_Connect(&port, &no), VELTO_RET_OK);
    // A refused connect must leave the caller's number as it was.
    EXPECT_EQ(no, -1);
    // 2 is not "on".
    ASSERT_EQ(VeltoSDK_SetOfflineMode(-1, 2), VELTO_RET_OK);
    EXPECT_NE(VeltoSDK_Connect(&port, &no), VELTO_RET_OK);

    int count = 0;
    VeltoOfflineMapEntry entry{};
    for (int bad : {-1, 8}) {
        EXPECT_EQ(VeltoSDK_GetOfflineMapCount(bad, &count), VELTO_RET_CONNECTION_ERROR);
        EXPECT_EQ(VeltoSDK_BeginOfflineMap(bad), VELTO_RET_CONNECTION_ERROR);
        EXPECT_EQ(VeltoSDK_GetOfflineMapEach(bad, &entry), VELTO_RET_CONNECTION_ERROR);
        EXPECT_EQ(VeltoSDK_SetOfflineMapEach(bad, &entry), VELTO_RET_CONNECTION_ERROR);
        EXPECT_EQ(VeltoSDK_SetErrorCode(bad, -9974), VELTO_RET_CONNECTION_ERROR);
        EXPECT_EQ(VeltoSDK_SetWarning(bad, 1), VELTO_RET_CONNECTION_ERROR);
        // Mode 2 is a bad parameter on a connected instrument, so this result shows that the
        // number is checked before the arguments.
        EXPECT_EQ(VeltoSDK_SetOfflineOutputMode(bad, 2, 2), VELTO_RET_CONNECTION_ERROR);
    }
}

}  // namespace
