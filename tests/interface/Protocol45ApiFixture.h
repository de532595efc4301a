// What the interface tests of the protocol-4 and -5 instruments share: the
// families that build them (product name, how many function codes version 3
// lists, the ports that make version 5), the capability and illuminant
// lists as vectors, and a simulated instrument that holds a colour target
// header.
#pragma once

#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"

namespace velto::test {

inline constexpr int kProtocol45Refused = 25;      // -9992 and -9953 at the interface
inline constexpr int kProtocol45Unsupported = 30;  // a capability the class does not have

// One family of protocol-4/5 instruments as the shared suites see it.
struct Protocol45Family {
    const char* product;          // "Jekra": ports "Jekra_4", "Jekra_5", ...
    std::size_t version3Functions;  // the function codes of version 3, before 1559
    int wirelessVersion = 4;      // the first version with the wireless module

    std::string Port(int version) const { return std::string(product) + "_" + std::to_string(version); }
};
inline std::ostream& operator<<(std::ostream& os, const Protocol45Family& f) { return os << f.product; }
// A family's cases are named after its product (CaseName).
inline const char* NameOf(const Protocol45Family& f) { return f.product; }

inline std::vector<int> CapabilityList(int no, int (*query)(int32_t, VeltoCapability*), int expected = VELTO_RET_OK) {
    VeltoCapability cap{};
    EXPECT_EQ(query(no, &cap), expected);
    return std::vector<int>(cap.list, cap.list + cap.cap_size);
}
inline std::vector<int> IlluminantList(int no, int which) {
    VeltoCapability cap{};
    EXPECT_EQ(VeltoSDK_GetCapabilityOfIlluminant(no, which, &cap), VELTO_RET_OK);
    return std::vector<int>(cap.list, cap.list + cap.cap_size);
}
inline std::vector<int> Span(int first, int last) {
    std::vector<int> v;
    for (int i = first; i <= last; ++i) v.push_back(i);
    return v;
}

// A job result step with both components measured, observer 1 first, the
// illuminants given, items 0 to 6 and the end flag set.
inline VeltoJobStepResult ResultStep(int ill1, int ill2) {
    VeltoJobStepResult r{};
    r.meas_scie = 2;
    r.obs1 = 1;
    r.ill1 = ill1;
    r.ill2 = ill2;
    for (int i = 0; i < 7; ++i) r.index[i] = i;
    r.enable_end = 1;
    return r;
}

// A simulated protocol-4/5 instrument through the exported functions, with
// the colour target helpers the version-5 tests use.
class Protocol45ApiTest : public HalvoApiTest {
protected:
    explicit Protocol45ApiTest(std::string portName) : HalvoApiTest(std::move(portName)) {}

    // A colour target header of measurement mode 1 with the components given.
    void HoldColorHeader(int scie) {
        VeltoTargetProperty p{};
        const int date[6] = {2030, 1, 2, 3, 4, 5};
        std::memcpy(p.date, date, sizeof date);
        p.meas_mode = 1;
        p.meas_scie = scie;
        std::strcpy(p.name, "Colour");
        ASSERT_EQ(VeltoSDK_SetTargetProperty(no, &p), VELTO_RET_OK);
    }
    // The 39 colour values of a target entry: first, -12.25, 299, zeros.
    static std::vector<double> ColourValues(double first) {
        std::vector<double> v(39, 0.0);
        v[0] = first;
        v[1] = -12.25;
        v[2] = 299.0;
        return v;
    }
    int DataAttr() {
        VeltoTargetPropertyAll all{};
        EXPECT_EQ(VeltoSDK_GetTargetPropertyAll(no, &all), VELTO_RET_OK);
        return all.data_attr;
    }
};

}  // namespace velto::test
