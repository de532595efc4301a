// The tolerance tests' view of a simulated instrument connected offline:
// single tolerance items of the defaults and of the target read back, a
// spectral target built from the cleared cache, the answers of the default
// load to stored values, and counts of map keys under a prefix (the
// tolerance keys of a save).
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"

namespace velto::test {

class ToleranceApiTest : public HalvoApiTest {
protected:
    explicit ToleranceApiTest(std::string portName) : HalvoApiTest(std::move(portName)) {}

    static bool Same(const VeltoTolerance& a, const VeltoTolerance& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

    // One item of the default tolerances; the read answers expected.
    VeltoTolerance DefaultTolerance(int type, int set, int id, int32_t expected = VELTO_RET_OK) {
        VeltoTolerance t{-9, -9, -9, -9};
        EXPECT_EQ(VeltoSDK_GetTolerance(no, type, set, id, &t), expected) << type << " " << set << " " << id;
        return t;
    }
    // One item of the target's tolerances; the read answers expected.
    VeltoTolerance TargetTolerance(int type, int set, int id, int32_t expected = VELTO_RET_OK) {
        VeltoTolerance t{-9, -9, -9, -9};
        EXPECT_EQ(VeltoSDK_GetToleranceForTarget(no, type, set, id, &t), expected) << type << " " << set << " " << id;
        return t;
    }

    // A spectral target (gloss, SCI, SCE) named name, starting from the defaults.
    void NewSpectralTarget(const char* name) {
        ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), VELTO_RET_OK);
        VeltoTargetPropertyAll h{};
        const int date[6] = {2024, 5, 6, 7, 8, 9};
        std::memcpy(h.date, date, sizeof date);
        h.meas_scie = 2;
        h.warning_level = 40;
        std::strcpy(h.name, name);
        ASSERT_EQ(VeltoSDK_SetTargetPropertyAll(no, &h), VELTO_RET_OK);
        const std::vector<double> v(39, 20.0);
        for (int type : {0, 1, 2}) ASSERT_EQ(VeltoSDK_SetTargetData(no, type, v.data()), VELTO_RET_OK);
    }

    // A value stored under a key, and what the default load answers then.
    struct StoredValue {
        const char* key;
        const char* value;
        int ret;
    };
    // Stores each value in turn and checks the answer of the default load;
    // after each the key gets back its old value, or reset when given (for
    // keys a fresh map does not hold yet).
    void ExpectDefaultLoads(std::initializer_list<StoredValue> cases, const char* reset = nullptr) {
        for (const auto& c : cases) {
            const std::string old = reset != nullptr ? reset : MapValue(c.key);
            SetMapValue(c.key, c.value);
            EXPECT_EQ(VeltoSDK_LoadDefaultInfo(no), c.ret) << c.key << " " << c.value;
            SetMapValue(c.key, old);
        }
    }

    // How many keys of map (of the instrument's map now) start with prefix.
    static std::size_t CountPrefix(const std::map<std::string, std::string>& map, const std::string& prefix) {
        std::size_t n = 0;
        for (const auto& entry : map) n += entry.first.rfind(prefix, 0) == 0;
        return n;
    }
    std::size_t CountPrefix(const std::string& prefix) { return CountPrefix(Map(), prefix); }
};

}  // namespace velto::test
