// One line, one connection, through the exported functions against the
// scripted instrument: a serial line reached by several names (its pty, a
// symbolic link to it, the same path through /dev/./) and a loopback
// instrument reached by several spellings of its address (127.0.192.5) are
// each one connection, which every other spelling replaces at its number as
// the same name does; a VeltoSDK_COM<n> variable spelled with leading zeros
// never leads a connect to another device.  What a connect identified is
// what it opens and keeps: a link re-pointed, or a host name that resolves
// elsewhere, while it waits for a hold is not followed, and a reopen after
// a time-out stays with the address the connection had; a line being
// disconnected is opened by no connect until its closing commands went.
#include <gtest/gtest.h>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "Core/RegistryFixture.h"
#include "Instrument/Halvo/HalvoFixtures.h"
#include "support/ExchangeTimeouts.h"
#include "support/ForkedChild.h"
#include "support/HeldLineSettings.h"
#include "support/SerialPairs.h"

namespace one_line_one_connection {

using velto::test::FakeInstrument;
using velto::test::Fields;

// The serial numbers of these tests: the pty of the fake instrument, and
// two numbers whose variables name it another way (or another pty).
constexpr int kFakeLine = velto::test::kLineIdentitySerialPairs.At(1);
constexpr int kLinkLine = velto::test::kLineIdentitySerialPairs.At(2);
constexpr int kDotLine = velto::test::kLineIdentitySerialPairs.At(3);

// A variable of the environment set for one test, restored after it.
class EnvScope {
public:
    EnvScope(std::string name, const char* value) : name_(std::move(name)) {
        if (const char* old = std::getenv(name_.c_str())) saved_ = old;
        if (value != nullptr)
            ::setenv(name_.c_str(), value, 1);
        else
            ::unsetenv(name_.c_str());
    }
    ~EnvScope() {
        if (saved_)
            ::setenv(name_.c_str(), saved_->c_str(), 1);
        else
            ::unsetenv(name_.c_str());
    }
    EnvScope(const EnvScope&) = delete;
    EnvScope& operator=(const EnvScope&) = delete;

private:
    std::string name_;
    std::optional<std::string> saved_;
};

// A thread that holds an instrument number (VeltoSDK_LockInstrument) from
// its start until Release().
class Holder {
public:
    explicit Holder(int no)
        : thread_([this, no] {
              held_.set_value(VeltoSDK_LockInstrument(no, nullptr));
              release_.get_future().wait();
              VeltoSDK_UnlockInstrument(no);
          }) {}
    ~Holder() { Release(); }
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;
    int Held() { return heldAnswer_.get(); }
    void Release() {
        if (!thread_.joinable()) return;
        release_.set_value();
        thread_.join();
    }

private:
    std::promise<int> held_;
    std::future<int> heldAnswer_ = held_.get_future();
    std::promise<void> release_;
    std::thread thread_;
};

// What a connect of another thread returned: its number (-1 after a
// failure) and its refusal cause.
struct ConnectOutcome {
    int no = -1;
    std::int32_t refusal = -1;
};

// The host name of the TCP tests and the addresses it resolves to, in turn.
constexpr std::string_view kPlantHost = "halvo.plant";
std::string g_plantAddresses[2];
std::atomic<int> g_plantNow{0};
int PlantResolver(const char* host, velto::os::Ipv4Address& address) {
    if (std::string_view(host) != kPlantHost) return velto::os::ResolveIPv4(host, address);
    return velto::os::ParseIPv4(g_plantAddresses[g_plantNow.load()].c_str(), address) == 1 ? 0 : -2;
}
struct ResolverScope {
    ResolverScope() { CWirelessLAN::SetResolver(&PlantResolver); }
    ~ResolverScope() { CWirelessLAN::SetResolver(nullptr); }
    ResolverScope(const ResolverScope&) = delete;
    ResolverScope& operator=(const ResolverScope&) = delete;
};

class OneLineOneConnection : public velto::test::OnlineRegistryTest<velto::test::ScriptedHalvoTest> {
protected:
    // Line A (the scripted Halvo, started here) and line B (another
    // instrument on a pty of its own), the devices they are, and a folder
    // of this test's own for the links it makes.
    struct TwoLines {
        FakeInstrument other{FakeInstrument::Serial(kLinkLine)};
        std::string deviceA;
        std::string deviceB;
        std::filesystem::path dir;
        std::filesystem::path link;             // dir/instrument, pointing at A first
        std::optional<EnvScope> byLink;         // COM<kDotLine> names the link
        const std::string linked = "COM" + std::to_string(kDotLine);
        // Points the link at `device` in one step (a rename over it).
        void PointAt(const std::string& device) const {
            std::filesystem::remove(dir / "next");
            std::filesystem::create_symlink(device, dir / "next");
            std::filesystem::rename(dir / "next", link);
        }
    };
    void StartTwoLines(TwoLines& lines, const std::string& folder) {
        ASSERT_NO_FATAL_FAILURE(StartSerial(kFakeLine));
        ScriptConnect();
        ASSERT_TRUE(lines.other.Ready());
        velto::test::ScriptHalvoConnect(lines.other);
        lines.deviceA = std::getenv(("VeltoSDK_COM" + std::to_string(kFakeLine)).c_str());
        lines.deviceB = std::getenv(("VeltoSDK_COM" + std::to_string(kLinkLine)).c_str());
        lines.dir = std::filesystem::temp_directory_path() / (folder + std::to_string(::getpid()));
        std::filesystem::create_directories(lines.dir);
        lines.link = lines.dir / "instrument";
        std::filesystem::remove(lines.link);
        lines.PointAt(lines.deviceA);
        lines.byLink.emplace("VeltoSDK_COM" + std::to_string(kDotLine), lines.link.c_str());
    }
    // Connects `name` on a thread of its own.
    static std::future<ConnectOutcome> ConnectLater(const std::string& name) {
        return std::async(std::launch::async, [name] {
            ConnectOutcome out;
            std::int32_t id = 0;
            out.no = ConnectName(name, &id);
            VeltoSDK_GetConnectRefusal(&out.refusal);
            return out;
        });
    }
    // Waits (5 s at most) until a connect of `port` has taken connection
    // `id` off its number to replace it.
    static bool WaitForReplacement(std::int32_t id, const std::string& port) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (ReplacingPort(id) != port) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return true;
    }
    // Connects `name` online: the number, -1 after a failure; the id in *id.
    static int ConnectName(const std::string& name, std::int32_t* id) {
        VeltoPortInfo port{};
        std::strncpy(port.port_name, name.c_str(), sizeof port.port_name - 1);
        int no = -1;
        *id = 0;
        const int ret = VeltoSDK_ConnectEx(&port, VELTO_ONLINE, &no, id);
        return ret <= VELTO_RET_WARNING ? no : -1;
    }
    static std::string ReplacingPort(std::int32_t id) {
        VeltoPortInfo by{};
        return VeltoSDK_GetReplacingConnect(id, &by) == VELTO_RET_OK ? std::string(by.port_name) : std::string();
    }
    // How many of the eight numbers hold a connection.
    static int Connections() {
        int n = 0;
        for (int i = 0; i < VeltoCollection::kSlotCount; ++i) {
            std::int32_t id = 0;
            n += VeltoSDK_GetConnectionId(i, &id) == VELTO_RET_OK && id != 0;
        }
        return n;
    }
    // Connects `name` and `other`; while this thread holds the connection
    // of `name`, a replacing connect of `name` waits for it, `repoint` runs
    // and the hold is let go: that connect has ended the connection it
    // replaced (its number is free, the replacement named), and is refused
    // with the cause that names it (the line it opened is not the one it
    // identified); `other`'s connection stays as it was, its instrument
    // reached no more (`reached`: how often it was so far).
    void ExpectRePointedReplacingConnectRefused(const std::string& name, const std::string& other,
                                                const std::function<void()>& repoint,
                                                const std::function<std::size_t()>& reached) {
        std::int32_t id = 0;
        std::int32_t otherId = 0;
        const int no = ConnectName(name, &id);
        const int otherNo = ConnectName(other, &otherId);
        ASSERT_GE(no, 0);
        ASSERT_GE(otherNo, 0);
        Holder hold(no);
        ASSERT_EQ(hold.Held(), VELTO_RET_OK);
        std::future<ConnectOutcome> again = ConnectLater(name);
        ASSERT_TRUE(WaitForReplacement(id, name));
        repoint();
        const std::size_t before = reached();
        hold.Release();
        const ConnectOutcome got = again.get();
        EXPECT_EQ(got.no, -1) << "a second connection of the other line or instrument";
        EXPECT_EQ(got.refusal, VELTO_CONNECT_REFUSAL_ANOTHER_LINE);
        EXPECT_TRUE(log_.Has("not the line or instrument its connect identified")) << log_.Text();
        EXPECT_EQ(reached(), before) << "the other instrument was reached";
        std::int32_t there = 0;
        EXPECT_EQ(VeltoSDK_GetConnectionId(otherNo, &there), VELTO_RET_OK);
        EXPECT_EQ(there, otherId);
        // What the refused connect leaves: the connection it replaced ended,
        // its number free, and the replacement it made named.
        EXPECT_EQ(VeltoSDK_GetConnectionId(no, &there), VELTO_RET_CONNECTION_ERROR);
        EXPECT_EQ(ReplacingPort(id), name);
        EXPECT_EQ(Connections(), 1);
        std::int32_t next = 0;
        EXPECT_EQ(ConnectName(name, &next), otherNo) << "the name reaches the other line now";
        EXPECT_EQ(ReplacingPort(otherId), name);
    }
    // Each name in turn connects: the first takes a number, every later one
    // replaces the connection of the one before at that number and is named
    // by it; one connection stays.
    void ExpectOneConnection(const std::vector<std::string>& names) {
        std::int32_t id = 0;
        const int no = ConnectName(names.front(), &id);
        ASSERT_GE(no, 0) << names.front();
        for (std::size_t i = 1; i < names.size(); ++i) {
            SCOPED_TRACE(names[i] + " after " + names[i - 1]);
            std::int32_t next = 0;
            EXPECT_EQ(ConnectName(names[i], &next), no) << "a second connection of one line";
            EXPECT_EQ(ReplacingPort(id), names[i]);
            EXPECT_EQ(Connections(), 1);
            int warning = 0;
            EXPECT_EQ(VeltoSDK_GetWarning(no, &warning), VELTO_RET_OK);
            id = next;
        }
        EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
        EXPECT_EQ(Connections(), 0);
    }
};

TEST_F(OneLineOneConnection, ASerialLineByItsDeviceALinkOrADotPathIsOneConnection) {
    ASSERT_NO_FATAL_FAILURE(StartSerial(kFakeLine));
    ScriptConnect();
    const std::string device = std::getenv(("VeltoSDK_COM" + std::to_string(kFakeLine)).c_str());
    ASSERT_EQ(device.rfind("/dev/", 0), 0u) << device;
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("velto-line-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::filesystem::path link = dir / "instrument";
    std::filesystem::remove(link);
    std::filesystem::create_symlink(device, link);
    const EnvScope byLink("VeltoSDK_COM" + std::to_string(kLinkLine), link.c_str());
    const EnvScope byDot("VeltoSDK_COM" + std::to_string(kDotLine), ("/dev/." + device.substr(4)).c_str());

    const std::string fake = "COM" + std::to_string(kFakeLine);
    const std::string linked = "COM" + std::to_string(kLinkLine);
    const std::string dotted = "COM" + std::to_string(kDotLine);
    ExpectOneConnection({fake, linked, dotted, fake});
    EXPECT_EQ(fake_->Unanswered(), 0);
    std::filesystem::remove_all(dir);
}

TEST_F(OneLineOneConnection, AnInstrumentByEverySpellingOfItsAddressIsOneConnection) {
    ASSERT_NO_FATAL_FAILURE(StartTcp(192, 5));
    ScriptConnect();
    // 127.0.192.5: dotted, one number, two parts, hexadecimal parts, and
    // the address as an IPv4-mapped IPv6 address.
    ExpectOneConnection({"IP127.0.192.5", "IP2130755589", "IP127.0.49157", "IP0x7f.0.0xc0.5", "IP::ffff:127.0.192.5",
                         "IP127.0.192.5"});
    EXPECT_EQ(fake_->Unanswered(), 0);
}

// A variable named with the leading zeros of a port name ("VeltoSDK_COM089"
// for "COM089"): the line is COM89 (COM<n> with its number read), and no connect opens a device other
// than the one the variable names.  Where the line's own variable names
// the same device (or that one itself), the connect is made; where it
// names another or is unset (which would open /dev/ttyS88), the connect is
// refused, the log naming the variable to set.
TEST_F(OneLineOneConnection, AVariableSpelledWithLeadingZerosNeverOpensAnotherDevice) {
    ASSERT_NO_FATAL_FAILURE(StartSerial(kFakeLine));
    ScriptConnect();
    const std::string device = std::getenv(("VeltoSDK_COM" + std::to_string(kFakeLine)).c_str());
    FakeInstrument other{FakeInstrument::Serial(kLinkLine)};
    ASSERT_TRUE(other.Ready());
    const std::string otherDevice = std::getenv(("VeltoSDK_COM" + std::to_string(kLinkLine)).c_str());
    const std::string own = "VeltoSDK_COM" + std::to_string(kFakeLine);
    const std::string spelled = "COM0" + std::to_string(kFakeLine);
    const EnvScope zeros("VeltoSDK_" + spelled, device.c_str());

    struct Case {
        const char* what;
        std::optional<std::string> lineDevice;  // VeltoSDK_COM89; nothing: unset
        bool connects;
    };
    const Case cases[] = {
        {"the line's variable names that device", device, true},
        {"the line's variable names the same device by another path", "/dev/." + device.substr(4), true},
        {"the line's variable names another device", otherDevice, false},
        {"the line's variable is unset", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const EnvScope line(own, c.lineDevice ? c.lineDevice->c_str() : nullptr);
        const std::string named = "VeltoSDK_" + spelled + " names " + device;
        const int namedBefore = log_.Count(named);
        const int openFailuresBefore = log_.Count("Serial port open failure");
        const std::size_t before = fake_->RequestCount();
        std::int32_t id = 0;
        const int no = ConnectName(spelled, &id);
        if (c.connects) {
            EXPECT_GE(no, 0);
            EXPECT_GT(fake_->RequestCount(), before);
            EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
        } else {
            EXPECT_EQ(no, -1);
            std::int32_t refusal = -1;
            EXPECT_EQ(VeltoSDK_GetConnectRefusal(&refusal), VELTO_RET_OK);
            EXPECT_EQ(refusal, VELTO_CONNECT_REFUSAL_SPELLED_VARIABLE);
            EXPECT_EQ(log_.Count(named), namedBefore + 1) << log_.Text();
            EXPECT_TRUE(log_.Has("set " + own)) << log_.Text();
            EXPECT_EQ(fake_->RequestCount(), before);
        }
        EXPECT_EQ(other.RequestCount(), 0u) << "the other line was opened";
        EXPECT_EQ(log_.Count("Serial port open failure"), openFailuresBefore) << "a device was tried";
        EXPECT_EQ(Connections(), 0);
    }
}

// A link that names line A while a connect of it waits for a hold of A's
// connection, then is re-pointed to line B, which another connection has
// open: the connect opens B, sees that it is not the line it identified,
// and is refused; B's instrument is sent nothing.
TEST_F(OneLineOneConnection, ALinkRePointedWhileAReplacingConnectWaitsIsNotFollowed) {
    TwoLines lines;
    ASSERT_NO_FATAL_FAILURE(StartTwoLines(lines, "velto-repoint-"));
    ASSERT_NO_FATAL_FAILURE(ExpectRePointedReplacingConnectRefused(
        lines.linked, "COM" + std::to_string(kLinkLine), [&] { lines.PointAt(lines.deviceB); },
        [&] { return lines.other.RequestCount(); }));
    std::filesystem::remove_all(lines.dir);
}

// A host name whose address changes: a replacing connect that waits for a
// hold opens the address the name gave as it began, where the connection it
// replaced was (never a second session at the new address, which another
// connection has); and a connection whose instrument fell silent reopens
// after its time-out at the address it had, never at the name's new one.
TEST_F(OneLineOneConnection, AHostNameIsResolvedOncePerConnection) {
    const ResolverScope resolver;
    FakeInstrument first{FakeInstrument::Tcp(velto::test::OwnAddress(93, 1))};
    FakeInstrument second{FakeInstrument::Tcp(velto::test::OwnAddress(93, 2))};
    ASSERT_TRUE(first.Ready());
    ASSERT_TRUE(second.Ready());
    velto::test::ScriptHalvoConnect(first);
    velto::test::ScriptHalvoConnect(second);
    const velto::test::WirelessLimitsScope limits(velto::test::WirelessLimitsScope::Quick());
    velto::test::ExchangeTimeouts timeouts;
    g_plantAddresses[0] = velto::test::OwnAddress(93, 1);
    g_plantAddresses[1] = velto::test::OwnAddress(93, 2);
    g_plantNow = 0;
    const std::string plant = "IP" + std::string(kPlantHost);

    // While a replacing connect waits.
    std::int32_t id = 0;
    std::int32_t otherId = 0;
    const int no = ConnectName(plant, &id);
    const int otherNo = ConnectName(second.PortName(), &otherId);
    ASSERT_GE(no, 0);
    ASSERT_GE(otherNo, 0);
    {
        Holder hold(no);
        ASSERT_EQ(hold.Held(), VELTO_RET_OK);
        std::future<ConnectOutcome> again = ConnectLater(plant);
        ASSERT_TRUE(WaitForReplacement(id, plant));
        g_plantNow = 1;
        const int firstBefore = first.Connections();
        const int secondBefore = second.Connections();
        hold.Release();
        const ConnectOutcome got = again.get();
        EXPECT_EQ(got.no, no) << "the replacing connect was refused";
        EXPECT_EQ(got.refusal, VELTO_CONNECT_REFUSAL_NONE);
        EXPECT_EQ(first.Connections(), firstBefore + 1) << "not opened at the address it identified";
        EXPECT_EQ(second.Connections(), secondBefore) << "a second session at the name's new address";
        std::int32_t there = 0;
        EXPECT_EQ(VeltoSDK_GetConnectionId(otherNo, &there), VELTO_RET_OK);
        EXPECT_EQ(there, otherId);
        EXPECT_EQ(Connections(), 2);
        EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
    }

    // Between a time-out and its reopen.
    g_plantNow = 0;
    const int reopened = ConnectName(plant, &id);
    ASSERT_GE(reopened, 0);
    first.Inject(FakeInstrument::Fault::NoReply, 1 << 30);
    g_plantNow = 1;
    timeouts.Cap(200);
    const int firstSessions = first.Connections();
    const int secondSessions = second.Connections();
    VeltoInstrumentInfo info{};
    EXPECT_EQ(VeltoSDK_GetInstrumentInfo(reopened, &info), VELTO_RET_TIMEOUT) << "answered by the second instrument";
    // (Nothing was answered on the reopened connection: it is accepted in the instrument's own time.)
    EXPECT_TRUE(first.WaitForConnections(firstSessions + 1, 5000)) << "reopened where it was";
    EXPECT_GT(first.Connections(), firstSessions) << "reopened where it was";
    EXPECT_EQ(second.Connections(), secondSessions) << "reopened at the name's new address";
    EXPECT_EQ(Connections(), 2);
}

// A disconnect by number that waits for another thread's hold keeps the
// line: a connect of it meanwhile waits (nothing reaches the line), and
// once the hold ends the old connection's remote-off goes before the new
// connect's sequence, so the instrument ends in remote mode under the new
// connection.
TEST_F(OneLineOneConnection, ALineBeingDisconnectedIsOpenedOnlyAfterItsClosingCommands) {
    ASSERT_NO_FATAL_FAILURE(StartSerial(kFakeLine));
    ScriptConnect();
    const std::string line = "COM" + std::to_string(kFakeLine);
    std::int32_t id = 0;
    const int no = ConnectName(line, &id);
    ASSERT_GE(no, 0);
    Holder hold(no);
    ASSERT_EQ(hold.Held(), VELTO_RET_OK);
    std::future<int> disconnected = std::async(std::launch::async, [no] { return VeltoSDK_Disconnect(no); });
    // The disconnect has begun: the number no longer counts as connected.
    for (std::int32_t there = 0; VeltoSDK_GetConnectionId(no, &there) == VELTO_RET_OK;)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const std::size_t before = fake_->RequestCount();
    std::future<ConnectOutcome> again = ConnectLater(line);
    EXPECT_EQ(again.wait_for(std::chrono::milliseconds(300)), std::future_status::timeout)
        << "the line was connected while its disconnect waited";
    EXPECT_EQ(fake_->RequestCount(), before) << "the line was talked to while its disconnect waited";
    hold.Release();
    EXPECT_EQ(disconnected.get(), VELTO_RET_OK);
    const ConnectOutcome got = again.get();
    ASSERT_GE(got.no, 0);
    std::string remote;
    for (const auto& [name, fields] : Sent(before)) {
        if (name == "LANG_8") remote += "connect ";
        if (name == "COMS_1") remote += fields == Bytes{0, 0} ? "off " : "on ";
    }
    EXPECT_EQ(remote, "off connect on ");
    EXPECT_EQ(Connections(), 1);
}

// How many descriptors the process has open.
int OpenDescriptors() {
    int n = 0;
    if (DIR* d = ::opendir("/proc/self/fd")) {
        while (::readdir(d) != nullptr) ++n;
        ::closedir(d);
    }
    return n;
}

// A refused open of a line the process already holds closes what it opened
// at once: a replacing connect whose link is re-pointed meanwhile to a line
// another connection has open (the open finds the line this process holds,
// then refuses it as not the one it identified), a thousand times over,
// leaves the process with the descriptors it had before each (before: each
// one's descriptor stayed open until that other connection closed, one more
// a round).
TEST_F(OneLineOneConnection, ARefusedOpenOfALineTheProcessHoldsLeavesNoDescriptorOpen) {
    TwoLines lines;
    ASSERT_NO_FATAL_FAILURE(StartTwoLines(lines, "velto-refused-"));
    const std::string& linked = lines.linked;
    std::int32_t otherId = 0;
    const int otherNo = ConnectName("COM" + std::to_string(kLinkLine), &otherId);
    ASSERT_GE(otherNo, 0);

    constexpr int kRounds = 1000;
    int notRefused = 0;
    int descriptorsLeft = 0;  // over all the rounds
    for (int round = 0; round < kRounds && notRefused == 0; ++round) {
        lines.PointAt(lines.deviceA);
        const int before = OpenDescriptors();
        std::int32_t id = 0;
        const int no = ConnectName(linked, &id);
        ASSERT_GE(no, 0) << "round " << round;
        Holder hold(no);
        ASSERT_EQ(hold.Held(), VELTO_RET_OK);
        std::future<ConnectOutcome> again = ConnectLater(linked);
        ASSERT_TRUE(WaitForReplacement(id, linked)) << "round " << round;
        lines.PointAt(lines.deviceB);
        hold.Release();
        const ConnectOutcome got = again.get();
        notRefused += got.no != -1 || got.refusal != VELTO_CONNECT_REFUSAL_ANOTHER_LINE;
        descriptorsLeft += OpenDescriptors() - before;
    }
    EXPECT_EQ(notRefused, 0) << "a round whose replacing connect was not refused as another line";
    EXPECT_EQ(descriptorsLeft, 0) << "descriptors left open over " << kRounds << " refused opens";
    std::int32_t there = 0;
    EXPECT_EQ(VeltoSDK_GetConnectionId(otherNo, &there), VELTO_RET_OK);
    EXPECT_EQ(there, otherId);
    EXPECT_EQ(lines.other.RequestCount(), 5u) << "the other line was sent more than its connect";
    EXPECT_EQ(VeltoSDK_Disconnect(otherNo), VELTO_RET_OK);
    std::filesystem::remove_all(lines.dir);
}

// A line this process holds is refused to another process's connect (100,
// cause 7), root's as well as an ordinary user's, through its own node and
// through a link to it, before anything of the line is touched: the
// instrument is sent nothing, and the line keeps the settings its holder
// gave it.  Once the holder has closed it, another process connects it.
// (Another node of the same device, which a pseudo-terminal does not open:
// SerialPortNodes, on a device of the system's.)
TEST_F(OneLineOneConnection, AHeldLineIsRefusedToAnotherProcessAsALineInUse) {
    ASSERT_NO_FATAL_FAILURE(StartSerial(kFakeLine));
    ScriptConnect();
    const std::string device = std::getenv(("VeltoSDK_COM" + std::to_string(kFakeLine)).c_str());
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / ("velto-held-" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
    const std::filesystem::path link = dir / "instrument";
    std::filesystem::remove(link);
    std::filesystem::create_symlink(device, link);
    // The test's own look at the line, opened before the holder's (an
    // ordinary user's open meets the holder's exclusive one).
    const int observer = ::open(device.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(observer, 0) << std::strerror(errno);
    const std::string line = "COM" + std::to_string(kFakeLine);
    std::int32_t id = 0;
    const int no = ConnectName(line, &id);
    ASSERT_GE(no, 0);
    // The settings a holder may give the line (9600 baud, two stop bits, a
    // read timer).
    ASSERT_NO_FATAL_FAILURE(velto::test::GiveHoldersSettings(observer));

    // A connect of another process (`uid` its user) of `path`: 0 when it was
    // refused as a line in use, 1 when it connected, 2 otherwise.
    const auto connectFromAnotherProcess = [&](uid_t uid, const std::string& path) {
        const pid_t child = ::fork();
        if (child < 0) return -1;
        if (child == 0) {
            if (uid != 0 && (::setgid(uid) != 0 || ::setuid(uid) != 0)) ::_exit(3);
            ::setenv(("VeltoSDK_COM" + std::to_string(kDotLine)).c_str(), path.c_str(), 1);
            std::int32_t childId = 0;
            if (ConnectName("COM" + std::to_string(kDotLine), &childId) >= 0) ::_exit(1);
            std::int32_t refusal = -1;
            VeltoSDK_GetConnectRefusal(&refusal);
            ::_exit(refusal == VELTO_CONNECT_REFUSAL_LINE_IN_USE ? 0 : 2);
        }
        return velto::test::WaitForChild(child, std::chrono::seconds(30));
    };
    struct Case {
        const char* who;
        uid_t uid;
        std::string path;
    };
    std::vector<Case> cases = {{"its own node", ::geteuid(), device}, {"a link to it", ::geteuid(), link.string()}};
    if (::geteuid() == 0) {
        // (The pty's node and the folder let another user in.)
        ASSERT_EQ(::chmod(device.c_str(), 0666), 0);
        cases.push_back({"its own node, as an ordinary user", 65534, device});
    }
    const std::size_t before = fake_->RequestCount();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.who);
        EXPECT_EQ(connectFromAnotherProcess(c.uid, c.path), 0)
            << "1: it connected; 2: refused otherwise; 3: no such user";
    }
    EXPECT_EQ(fake_->RequestCount(), before) << "the instrument was sent something by the other process";
    velto::test::ExpectHoldersSettings(observer, "the refused open");
    std::int32_t there = 0;
    EXPECT_EQ(VeltoSDK_GetConnectionId(no, &there), VELTO_RET_OK);
    EXPECT_EQ(there, id);

    ::close(observer);
    EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
    EXPECT_EQ(connectFromAnotherProcess(::geteuid(), link.string()), 1)
        << "the line stayed held after its holder closed it";
    std::filesystem::remove_all(dir);
}

}  // namespace one_line_one_connection
