// The fixture of the tests that drive scripted instruments over their own
// loopback addresses and serial lines through the C interface: the
// registry online, the exchanges of 5 s and more capped to `capMs` so
// that a time-out costs a fraction of a second, a connect by the fake's
// port name, and counts of what reached the instrument.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "Core/RegistryFixture.h"
#include "VeltoSDK.h"
#include "support/ExchangeTimeouts.h"
#include "support/FakeInstrument.h"
#include "support/PortInfo.h"

namespace velto::test {

template <int capMs> class LineFixture : public RegistryTest {
protected:
    void SetUp() override {
        RegistryTest::SetUp();
        Registry().SetOfflineMode(false);
        timeouts_.Cap(capMs, 5000);
    }
    // Connects the fake's port: its number, or -1 (the failure added).
    static int Connect(const FakeInstrument& f) {
        const VeltoPortInfo port = PortInfo(f.PortName());
        int no = -1;
        const int ret = VeltoSDK_Connect(&port, &no);
        EXPECT_LE(ret, VELTO_RET_WARNING) << "connect " << ret;
        return ret <= VELTO_RET_WARNING ? no : -1;
    }
    // How many requests named `name` ("MCNG_4", "CALB_0(1)") reached the
    // fake from request `from` on.
    static std::size_t Count(const FakeInstrument& f, std::size_t from, const std::string& name) {
        const auto all = f.Requests();
        std::size_t n = 0;
        for (std::size_t i = from; i < all.size(); ++i) n += RequestName(all[i]) == name ? 1 : 0;
        return n;
    }

    ExchangeTimeouts timeouts_;
};

}  // namespace velto::test
