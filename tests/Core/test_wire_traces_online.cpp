// What the connection functions send, command by command, to the scripted
// Halvo over loopback TCP: one row a path (a connect, a search of a free and
// of a connected port (which sends nothing), the disconnects of protocol 1 and 4, a replacing
// connect, an exchange timed out once), the commands the instrument
// received with the remote-mode and wake-on fields where they matter.  A
// change to one of these paths that alters its traffic fails here.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "Core/RegistryFixture.h"
#include "Instrument/Halvo/HalvoFixtures.h"
#include "support/ExchangeTimeouts.h"
#include "support/PortInfo.h"

namespace wire_traces {

using velto::test::FakeInstrument;
using velto::test::Fields;

class WireTraces : public velto::test::OnlineRegistryTest<velto::test::ScriptedHalvoTest> {
public:
    int Connect() { return velto::test::ConnectPort(fake_->PortName(), VELTO_RET_WARNING); }
    int Search() {
        const VeltoPortInfo port = velto::test::PortInfo(fake_->PortName());
        VeltoSearchInfo info{};
        const int ret = VeltoSDK_SearchInstrument(&port, &info);
        EXPECT_EQ(info.serial_number, 12345678);
        return ret;
    }

protected:
    // The commands received since request `from`: "CODE_variant", with the
    // first field byte of the remote-mode and wake-on commands.
    std::string Trace(std::size_t from) const {
        std::string out;
        for (const auto& [name, fields] : Sent(from)) {
            if (!out.empty()) out += ' ';
            out += name;
            if ((name == "COMS_1" || name == "DEVS_23") && !fields.empty()) out += "(" + std::to_string(fields[0]) + ")";
        }
        return out;
    }
};

struct Path {
    const char* name;
    std::uint16_t version;  // the ID-map version the instrument reports
    std::function<void(WireTraces&, FakeInstrument&, velto::test::ExchangeTimeouts&)> run;
    const char* sent;
};

TEST_F(WireTraces, EachConnectionPathSendsWhatItDid) {
    const std::vector<Path> paths = {
        {"connect, then disconnect", 1,
         [](WireTraces& t, FakeInstrument&, velto::test::ExchangeTimeouts&) { EXPECT_EQ(VeltoSDK_Disconnect(t.Connect()), VELTO_RET_OK); },
         "LANG_8 INIG_0 INIG_9 COMS_1(1) GEOG_1 COMS_1(0)"},
        {"search of a free port", 1, [](WireTraces& t, FakeInstrument&, velto::test::ExchangeTimeouts&) { EXPECT_EQ(t.Search(), VELTO_RET_OK); },
         "LANG_8 INIG_0 INIG_9"},
        {"search of a connected port", 1,
         [](WireTraces& t, FakeInstrument&, velto::test::ExchangeTimeouts&) {
             const int no = t.Connect();
             EXPECT_EQ(t.Search(), VELTO_RET_OK);
             std::int32_t status = 0;
             EXPECT_EQ(VeltoSDK_GetCalibrationStatus(no, &status), VELTO_RET_OK);
             EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
         },
         "LANG_8 INIG_0 INIG_9 COMS_1(1) GEOG_1 STSG_4 COMS_1(0)"},
        {"protocol 4, wake-on 0", 4,
         [](WireTraces& t, FakeInstrument&, velto::test::ExchangeTimeouts&) { EXPECT_EQ(VeltoSDK_Disconnect(t.Connect()), VELTO_RET_OK); },
         "LANG_8 INIG_0 INIG_9 COMS_1(1) GEOG_1 COMS_1(0) DEVG_23"},
        {"protocol 4, wake-on 1: the shutdown", 4,
         [](WireTraces& t, FakeInstrument& f, velto::test::ExchangeTimeouts&) {
             f.OnCommand("DEVG", 23, Fields().U16(1));
             EXPECT_EQ(VeltoSDK_Disconnect(t.Connect()), VELTO_RET_OK);
         },
         "LANG_8 INIG_0 INIG_9 COMS_1(1) GEOG_1 COMS_1(0) DEVG_23 DEVS_25"},
        {"protocol 4, a replacing connect: no shutdown", 4,
         [](WireTraces& t, FakeInstrument& f, velto::test::ExchangeTimeouts&) {
             f.OnCommand("DEVG", 23, Fields().U16(1));
             const int no = t.Connect();
             EXPECT_EQ(t.Connect(), no);
             EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
         },
         "LANG_8 INIG_0 INIG_9 COMS_1(1) GEOG_1 COMS_1(0) DEVG_23 LANG_8 INIG_0 INIG_9 COMS_1(1) GEOG_1 COMS_1(0) "
         "DEVG_23 DEVS_25"},
        // Over TCP the reopening is followed by the instrument's identity
        // (INIG 0) before the retry.
        {"an exchange timed out once, then answered", 1,
         [](WireTraces& t, FakeInstrument& f, velto::test::ExchangeTimeouts& timeouts) {
             const int no = t.Connect();
             timeouts.Cap(300);
             f.Inject(FakeInstrument::Fault::NoReply);
             std::int32_t status = 0;
             EXPECT_EQ(VeltoSDK_GetCalibrationStatus(no, &status), VELTO_RET_OK);
             EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
         },
         "LANG_8 INIG_0 INIG_9 COMS_1(1) GEOG_1 STSG_4 INIG_0 STSG_4 COMS_1(0)"},
    };
    int host = 1;
    for (const Path& p : paths) {
        SCOPED_TRACE(p.name);
        ASSERT_NO_FATAL_FAILURE(StartTcp(208, host++));
        ScriptConnect(p.version);
        fake_->OnCommand("STSG", 4, Fields().I32(0));
        fake_->OnCommand("COMS", 1, Fields());
        fake_->OnCommand("DEVG", 23, Fields().U16(0));
        fake_->OnCommand("DEVS", 25, Fields());
        velto::test::ExchangeTimeouts timeouts;
        p.run(*this, *fake_, timeouts);
        EXPECT_EQ(Trace(0), p.sent);
        velto::test::DisconnectAll();
        limits_.reset();
        fake_.reset();
    }
}

}  // namespace wire_traces
