// The connect's bound on the camera models of protocol version 2, against
// the scripted instrument at the library's port: after it has identified
// itself and its own connect answered, an instrument that stops answering
// costs each of the connect's checks its time-outs (the power-on flag, the
// annual calibration and the calibration interval each read once, each
// silence dropped as those checks drop a time-out), so the connect ends
// after about 3 x 22 s silent from the power-on flag on, 22 s silent at the
// interval, as the header and docs/connecting.md give it.  The 10-s
// time-outs are waited out on the clock the fake instrument moves on, the
// late-reply checks shortened (at the production 1 s each the figures are
// 66.45 s and 22.15 s).
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "Core/RegistryFixture.h"
#include "Instrument/Halvo/HalvoFixtures.h"
#include "Platform/Clock.h"

namespace camera_connect_bounds {

using velto::test::FakeInstrument;
using velto::test::Fields;

class CameraConnectBounds : public velto::test::OnlineRegistryTest<velto::test::ScriptedHalvoTest> {};

TEST_F(CameraConnectBounds, AModelSilentAfterItsOwnConnectCostsEachCheckItsTimeOuts) {
    struct Case {
        const char* product;
        std::uint16_t version;
        const char* silentAt;  // the command from which on it answers nothing
        int checks;            // the checks that wait out their time-outs
    };
    const Case cases[] = {{"Rilko", 1, "MTRG", 3}, {"Rilko", 2, "MTRG", 3}, {"Rilko", 2, "CLSG_5", 1}, {"Quibra", 1, "MTRG", 3}, {"Quibra", 2, "MTRG", 3},
                          {"Pavor", 1, "MTRG", 3}, {"Pavor", 2, "MTRG", 3}, {"Pavor", 2, "CLSG_5", 1}, {"Ulvex", 1, "MTRG", 3}, {"Vardix", 1, "MTRG", 3}};
    int host = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.product) + " " + std::to_string(c.version) + ", silent from " + c.silentAt);
        fake_ = std::make_unique<FakeInstrument>(FakeInstrument::Tcp(velto::test::OwnAddress(210, host++)));
        ASSERT_TRUE(fake_->Ready());
        velto::test::ScriptHalvoConnect(*fake_, c.version);
        fake_->OnCommand("INIG", 0, Fields().I32(12345678).Text(c.product, 32).I32(840).I32(1024).I32(1000));
        for (const char* code : {"COMS_4", "MCNG_24", "MCNS_24", "COMG_2"}) {
            const std::string name(code);
            fake_->OnCommand(name.substr(0, 4), std::stoi(name.substr(5)), Fields().U16(0));
        }
        FakeInstrument* f = fake_.get();
        const auto silence = [f](const FakeInstrument::Request&) {
            f->Inject(FakeInstrument::Fault::NoReply, 1 << 30);
            return FakeInstrument::Reply(Fields().U16(0));
        };
        if (std::string(c.silentAt) == "MTRG") {
            fake_->OnCommand("MTRG", 1, silence);
        } else {
            fake_->OnCommand("MTRG", 1, Fields().U16(1));  // powered on before
            fake_->OnCommand("CLSG", 1, Fields().U16(0));  // annual calibration off
            fake_->OnCommand("CLSG", 5, silence);
        }
        fake_->SetSilenceMovesTheClockMs(CCommunication::kDefaultTimeoutMs);
        const velto::test::WirelessLimitsScope limits(velto::test::WirelessLimitsScope::Quick());
        VeltoPortInfo port{};
        std::memcpy(port.port_name, fake_->PortName().data(), fake_->PortName().size());
        int no = -1;
        const std::int64_t start = velto::MonotonicMs();
        const int ret = VeltoSDK_Connect(&port, &no);
        const std::int64_t took = velto::MonotonicMs() - start;
        std::printf("%s %d, silent from %s: %d after %.2f s\n", c.product, c.version, c.silentAt, ret, took / 1000.0);
        EXPECT_LE(ret, VELTO_RET_WARNING) << "the checks drop a time-out";
        // Each check: its read and the retry after the reopening, each
        // 10 s, and the late-reply checks and the reopening between.
        EXPECT_GE(took, c.checks * 20000);
        EXPECT_LT(took, c.checks * 23000 + 2000) << took << " ms";
        velto::test::DisconnectAll();
        fake_.reset();
    }
}

}  // namespace camera_connect_bounds
