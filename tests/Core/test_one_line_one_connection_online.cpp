// One line, one connection, through the exported functions against the
// scripted instrument: a serial line reached by several names (its pty, a
// symbolic link to it, the same path through /dev/./) and a loopback
// instrument reached by several spellings of its address (127.0.192.5) are
// each one connection, which every other spelling replaces at its number as
// the same name does; a VeltoSDK_COM<n> variable spelled with leading zeros
// never leads a connect to another device.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Core/RegistryFixture.h"
#include "Instrument/Halvo/HalvoFixtures.h"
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

class OneLineOneConnection : public velto::test::OnlineRegistryTest<velto::test::ScriptedHalvoTest> {
protected:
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

}  // namespace one_line_one_connection
