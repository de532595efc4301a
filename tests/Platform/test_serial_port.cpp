#include "Platform/SerialPort.h"

#include <dirent.h>
#include <grp.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <sched.h>
#include <termios.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <thread>

#include "Errors/VeltoException.h"
#include "Platform/PlatformTestHelpers.h"
#include "support/ForkedChild.h"
#include "support/HeldLineSettings.h"
#include "support/LogCapture.h"
#include "support/ParamNames.h"

using velto::test::LogCapture;
using velto::test::NowMs;
using velto::test::PtyPair;

namespace {

int OpenDescriptorCount() {
    int n = 0;
    if (DIR* d = ::opendir("/proc/self/fd")) {
        while (::readdir(d) != nullptr) ++n;
        ::closedir(d);
    }
    return n;
}

struct PortNameCase {
    const char* name;
    std::optional<std::uint32_t> number;
};

class PortNameTest : public ::testing::TestWithParam<PortNameCase> {};

TEST_P(PortNameTest, OnlyComAndDigitsFromOneNameAPort) {
    EXPECT_EQ(CSerialPort::ParsePortNumber(GetParam().name), GetParam().number);
}

INSTANTIATE_TEST_SUITE_P(Names, PortNameTest,
                         ::testing::Values(PortNameCase{"COM1", 1u}, PortNameCase{"COM7", 7u},
                                           PortNameCase{"COM256", 256u}, PortNameCase{"COM007", 7u},
                                           PortNameCase{"COM0", std::nullopt}, PortNameCase{"COM", std::nullopt},
                                           PortNameCase{"com3", std::nullopt}, PortNameCase{"CO3", std::nullopt},
                                           PortNameCase{"C3", std::nullopt}, PortNameCase{"COM3a", std::nullopt},
                                           PortNameCase{"COM-1", std::nullopt}, PortNameCase{"COM+3", std::nullopt},
                                           PortNameCase{" COM3", std::nullopt}, PortNameCase{"COM3 ", std::nullopt},
                                           PortNameCase{"COM3/../x", std::nullopt},
                                           PortNameCase{"COM99999999999999999999", std::nullopt},
                                           PortNameCase{"", std::nullopt}),
                         velto::test::CaseName{});

TEST(SerialPortNames, BadNamesAreRefusedWithoutOpeningAFile) {
    const char* const names[] = {"COM0", "COM", "com3", "CO3", "COMX", "COM3/../../etc/passwd", "/dev/tty",
                                 "COM-2", "COM4294967297"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        CSerialPort port;
        int before = OpenDescriptorCount();
        std::int32_t timeout = 100;
        EXPECT_EQ(port.Connect(PortName(name), &timeout), VELTO_ERROR_PORT_OPEN);
        EXPECT_FALSE(port.IsOpen());
        EXPECT_EQ(OpenDescriptorCount(), before);
        EXPECT_EQ(port.GetPortName().view(), PortName(name).view());
    }
}

TEST(SerialPortNames, UnmappedNumbersUseTheSystemSerialDevices) {
    struct Case {
        std::uint32_t number;
        const char* path;
    } cases[] = {{1, "/dev/ttyS0"}, {2, "/dev/ttyS1"}, {64, "/dev/ttyS63"}, {999, "/dev/ttyS998"}};
    for (const Case& c : cases) {
        ::unsetenv(("VeltoSDK_COM" + std::to_string(c.number)).c_str());
        std::string path;
        ASSERT_TRUE(velto::os::SerialDevicePath(c.number, path));
        EXPECT_EQ(path, c.path);
    }
    std::string path;
    EXPECT_FALSE(velto::os::SerialDevicePath(0, path));
}

TEST(SerialPortNames, TheEnvironmentMapsAPortToAnyDevice) {
    ::setenv("VeltoSDK_COM117", "/dev/some-usb-serial", 1);
    std::string path;
    ASSERT_TRUE(velto::os::SerialDevicePath(117, path));
    EXPECT_EQ(path, "/dev/some-usb-serial");
    ::setenv("VeltoSDK_COM117", "", 1);  // empty: as if unset
    ASSERT_TRUE(velto::os::SerialDevicePath(117, path));
    EXPECT_EQ(path, "/dev/ttyS116");
    ::unsetenv("VeltoSDK_COM117");
}

TEST(SerialPortOpen, AMissingDeviceFailsWithTheSystemCode) {
    LogCapture log;
    ::setenv("VeltoSDK_COM118", "/nonexistent-dir/tty-none", 1);
    CSerialPort port;
    std::int32_t timeout = 100;
    EXPECT_EQ(port.Connect(PortName("COM118"), &timeout), VELTO_ERROR_PORT_OPEN);
    EXPECT_FALSE(port.IsOpen());
    EXPECT_TRUE(log.Has("(SerialPort) Serial port open failure. COM118 GetLastError:2"));
    ::unsetenv("VeltoSDK_COM118");
}

// A port connected to the slave of a fresh pseudo-terminal.
class SerialPortPty : public ::testing::Test {
protected:
    // keepSlave: the test's own slave descriptor stays open (the test
    // closes it once it has seen what it waits for).
    void Open(int comNumber, std::int32_t timeoutMs, bool keepSlave = false) {
        pty_ = std::make_unique<PtyPair>(comNumber);
        ASSERT_TRUE(pty_->ok());
        name_ = PortName(("COM" + std::to_string(comNumber)).c_str());
        ASSERT_EQ(port_.Connect(name_, &timeoutMs), 0);
        if (!keepSlave) pty_->CloseSlave();
    }
    std::vector<std::uint8_t> ReadUpTo(std::uint32_t count, bool* ok = nullptr) {
        std::vector<std::uint8_t> buf(count);
        std::uint32_t got = 99999;
        bool r = port_.Read(buf.data(), count, got);
        if (ok != nullptr) *ok = r;
        EXPECT_LE(got, count);
        buf.resize(got <= count ? got : 0);
        return buf;
    }

    LogCapture log_;
    std::unique_ptr<PtyPair> pty_;
    PortName name_;
    CSerialPort port_;
};

TEST_F(SerialPortPty, LineIsRawAt115200EightNoneOne) {
    Open(101, 200);
    // The line's settings as the port left them, read through the master:
    // on Linux a master's settings are its slave's (whoever runs the test,
    // with no second open of the slave).
    termios tio{};
    ASSERT_EQ(::tcgetattr(pty_->master(), &tio), 0) << std::strerror(errno);
    EXPECT_EQ(::cfgetospeed(&tio), static_cast<speed_t>(B115200));
    EXPECT_EQ(::cfgetispeed(&tio), static_cast<speed_t>(B115200));
    EXPECT_EQ(tio.c_cflag & CSIZE, static_cast<tcflag_t>(CS8));
    EXPECT_EQ(tio.c_cflag & (PARENB | CSTOPB | CRTSCTS), 0u);
    EXPECT_NE(tio.c_cflag & CLOCAL, 0u);
    EXPECT_EQ(tio.c_lflag & (ECHO | ICANON | ISIG | IEXTEN), 0u);
    EXPECT_EQ(tio.c_iflag & (IXON | IXOFF | ICRNL | INLCR | IGNCR | ISTRIP), 0u);
    EXPECT_EQ(tio.c_oflag & OPOST, 0u);
}

TEST_F(SerialPortPty, ControlBytesPassUntranslatedBothWays) {
    Open(102, 500);
    // CR, LF, ^C, ^D, ^Z, XON, XOFF, DEL, ^\ and bytes above 0x7F.
    const std::vector<std::uint8_t> bytes = {0x0D, 0x0A, 0x03, 0x04, 0x1A, 0x11, 0x13, 0x7F, 0x1C, 0x00, 0xFF, 0x80};
    pty_->Send(bytes);
    EXPECT_EQ(ReadUpTo(static_cast<std::uint32_t>(bytes.size())), bytes);
    // Nothing was echoed back to the instrument's side.
    EXPECT_TRUE(pty_->Receive(1, 100).empty());

    std::uint32_t written = 0;
    ASSERT_TRUE(port_.Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()), written));
    EXPECT_EQ(written, bytes.size());
    EXPECT_EQ(pty_->Receive(bytes.size()), bytes);
}

TEST_F(SerialPortPty, ReadReturnsAsSoonAsTheCountHasArrived) {
    Open(103, 5000);
    std::vector<std::uint8_t> bytes(32);
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::uint8_t>(i * 7);
    std::thread peer([&] {
        pty_->Send({bytes.begin(), bytes.begin() + 12});
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        pty_->Send({bytes.begin() + 12, bytes.end()});
    });
    std::int64_t start = NowMs();
    EXPECT_EQ(ReadUpTo(32), bytes);
    EXPECT_LT(NowMs() - start, 2000);
    peer.join();
}

TEST_F(SerialPortPty, PartialDataThenTimeOutReturnsWhatArrived) {
    Open(104, 300);
    std::vector<std::uint8_t> ten = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    pty_->Send(ten);
    std::int64_t start = NowMs();
    bool ok = false;
    EXPECT_EQ(ReadUpTo(32, &ok), ten);
    std::int64_t elapsed = NowMs() - start;
    EXPECT_TRUE(ok);
    EXPECT_GE(elapsed, 280);
    EXPECT_LT(elapsed, 1500);
    EXPECT_TRUE(log_.Has("(SerialPort)size readed:10 rquest:32"));
}

TEST_F(SerialPortPty, SilenceIsATimeOutWithNoBytes) {
    Open(105, 200);
    std::int64_t start = NowMs();
    bool ok = false;
    EXPECT_TRUE(ReadUpTo(8, &ok).empty());
    EXPECT_TRUE(ok);
    EXPECT_GE(NowMs() - start, 180);
}

TEST_F(SerialPortPty, HangUpIsAReadErrorNotATimeOut) {
    Open(106, 5000);
    pty_->Send({0xAA, 0xBB, 0xCC});
    std::thread peer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        pty_->CloseMaster();
    });
    std::int64_t start = NowMs();
    std::vector<std::uint8_t> buf(32);
    std::uint32_t got = 0;
    bool ok = true;
    // The three bytes may come first; the hang-up then fails the read.
    for (int i = 0; i < 3 && ok; ++i) ok = port_.Read(buf.data(), 32, got);
    EXPECT_FALSE(ok);
    EXPECT_LT(NowMs() - start, 2000);
    EXPECT_TRUE(log_.Has("(SerialPort) Read error. size:32"));
    peer.join();
    std::uint32_t written = 0;
    EXPECT_FALSE(port_.Write(buf.data(), 4, written));
    EXPECT_TRUE(log_.Has("(SerialPort) Write error. 4"));
}

TEST_F(SerialPortPty, ConnectDropsInputThatWasAlreadyWaiting) {
    pty_ = std::make_unique<PtyPair>(107);
    ASSERT_TRUE(pty_->ok());
    pty_->MakeRaw();
    pty_->Send({0x11, 0x22, 0x33, 0x44});
    ASSERT_TRUE(pty_->SlaveReadable(5000)) << "the bytes wait before the port opens";
    std::int32_t timeout = 150;
    ASSERT_EQ(port_.Connect(PortName("COM107"), &timeout), 0);
    pty_->CloseSlave();
    EXPECT_TRUE(ReadUpTo(4).empty());
    pty_->Send({0x55});
    EXPECT_EQ(ReadUpTo(1), std::vector<std::uint8_t>{0x55});
}

TEST_F(SerialPortPty, ClearSystemBufferDropsPendingBytesAndKeepsTheTimeOut) {
    Open(108, 300, true);
    pty_->Send({9, 8, 7, 6, 5});
    ASSERT_TRUE(pty_->SlaveReadable(5000)) << "the bytes wait in the port's input";
    pty_->CloseSlave();
    EXPECT_NE(port_.clearSystemBuffer(), 0);
    std::int64_t start = NowMs();
    EXPECT_TRUE(ReadUpTo(1).empty());
    EXPECT_GE(NowMs() - start, 280);  // the 300 ms time-out is back, not the 1 ms of the drain
    EXPECT_TRUE(log_.Has("(SerialPort) Clear buffer."));
    EXPECT_TRUE(log_.Has("(SerialPort) Change timeout. 1"));
}

TEST_F(SerialPortPty, ClearSystemBufferEndsWhileTheInstrumentKeepsSending) {
    Open(109, 300);
    std::atomic<bool> stop{false};
    std::thread peer([&] {
        std::vector<std::uint8_t> chunk(64, 0x5A);
        while (!stop) {
            pty_->Send(chunk);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    });
    LogLevelChange(LOG_WARN);  // the drain logs every byte otherwise
    std::int64_t start = NowMs();
    port_.clearSystemBuffer();
    EXPECT_LT(NowMs() - start, 3000);
    stop = true;
    peer.join();
}

TEST_F(SerialPortPty, WriteAndReadDumpTheirBytesUnlessTheExchangeIsSecret) {
    Open(110, 300);
    const int readDumpsOfConnect = log_.Count("(SerialPort) Read\r\n");  // the drain's empty reads
    const std::vector<std::uint8_t> bytes = {0xDE, 0xAD, 0xBE, 0xEF};
    std::uint32_t n = 0;
    ASSERT_TRUE(port_.Write(bytes.data(), 4, n));
    pty_->Send(bytes);
    ReadUpTo(4);
    EXPECT_TRUE(log_.Has("(SerialPort) Write"));
    EXPECT_TRUE(log_.Has("(SerialPort) Writed"));
    EXPECT_EQ(log_.Count("DE AD BE EF"), 2);
    {
        SecretExchangeScope secret(&port_, true);
        const std::vector<std::uint8_t> pin = {0x31, 0x39, 0x37, 0x33};
        ASSERT_TRUE(port_.Write(pin.data(), 4, n));
        pty_->Send(pin);
        ReadUpTo(4);
        EXPECT_FALSE(log_.Has("31 39 37 33"));
    }
    EXPECT_FALSE(port_.IsSecretExchange());
    EXPECT_EQ(log_.Count("(SerialPort) Writed"), 2);
    EXPECT_EQ(log_.Count("(SerialPort) Read\r\n"), readDumpsOfConnect + 2);
}

TEST_F(SerialPortPty, DisconnectClosesOnceAndTheSamePortReopens) {
    Open(111, 200);
    EXPECT_FALSE(port_.isWireless());
    EXPECT_FALSE(port_.hasData());
    EXPECT_EQ(port_.GetPortName().view(), "COM111");
    port_.Disconnect();
    port_.Disconnect();
    EXPECT_EQ(log_.Count("(SerialPort) Close serial port. COM111"), 1);
    std::uint8_t b = 0;
    std::uint32_t n = 0;
    EXPECT_FALSE(port_.Read(&b, 1, n));
    EXPECT_FALSE(port_.Write(&b, 1, n));

    std::int32_t timeout = 200;
    ASSERT_EQ(port_.Connect(name_, &timeout), 0);
    pty_->Send({0x42});
    EXPECT_EQ(ReadUpTo(1), std::vector<std::uint8_t>{0x42});
}

// A reopen of the name the port opened reaches the device it opened or
// fails: the variable re-pointed to another line in between is refused.  A
// port given another name opens that one afresh.
TEST_F(SerialPortPty, AReopenNeverMovesToAnotherLineAnotherNameOpensAfresh) {
    Open(113, 200);
    port_.Disconnect();
    PtyPair other(114);
    ASSERT_TRUE(other.ok());
    std::int32_t timeout = 200;
    const PortName otherName("COM114");
    ASSERT_EQ(port_.Connect(otherName, &timeout), 0) << "another name is no reopen";
    other.Send({0x42});
    EXPECT_EQ(ReadUpTo(1), std::vector<std::uint8_t>{0x42});
    port_.Disconnect();

    // COM114's variable now names the first pair's line.
    ASSERT_EQ(::setenv("VeltoSDK_COM114", pty_->slaveName().c_str(), 1), 0);
    EXPECT_EQ(port_.Connect(otherName, &timeout), VELTO_ERROR_PORT_OPEN);
    EXPECT_FALSE(port_.IsOpen());
    EXPECT_TRUE(log_.Has("now opens another device")) << log_.Text();
}

// What another process's open of a line found (`as` its user, 0 this
// one's): 0 when it was refused as a line in use, in the log's words (with
// the holder's process number `holder`, where one is given); 1 when it
// opened; 2 when it failed otherwise; 3 when it was refused without those
// words; 4 without that user.
int OpenFromAnotherProcess(const PortName& name, const std::string& device, uid_t as = 0, pid_t holder = 0) {
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        if (as != 0 && as != ::geteuid() && (::setgid(as) != 0 || ::setuid(as) != 0)) ::_exit(4);
        LogCapture log;
        CSerialPort other;
        std::int32_t timeout = 200;
        const int rc = other.Connect(name, &timeout);
        if (rc == 0) ::_exit(1);
        if (rc != VELTO_ERROR_PORT_OPEN || !other.LineInUse()) ::_exit(2);
        const bool worded =
            log.Has("(SerialPort) Serial port open failure. " + std::string(name.text) +
                    " GetLastError:" + std::to_string(EBUSY)) &&
            log.Has("(SerialPort) " + std::string(name.text) + " (" + device +
                    ") is open in another program (another process connected it through this library, or a program "
                    "holds it exclusively): the line was left as it was.") &&
            (holder == 0 || log.Has("the line was left as it was. Held by process " + std::to_string(holder) + " ("));
        if (!worded) std::fprintf(stderr, "the refused open's log:\n%s", log.Text().c_str());
        ::_exit(worded ? 0 : 3);
    }
    return velto::test::WaitForChild(child, std::chrono::seconds(30));
}

// The users another process of these tests runs as: this one, and an
// ordinary user where root runs the tests (root passes every mode of a
// file; the pty's node lets that user in).
std::vector<uid_t> OtherProcessUsers(const std::string& node) {
    std::vector<uid_t> users{::geteuid()};
    if (::geteuid() == 0 && ::chmod(node.c_str(), 0666) == 0) users.push_back(65534);
    return users;
}

// Whether another process (`as` its user) that opens `node` and takes its
// advisory lock, as a program that locks a serial line does (flock(1)),
// takes it: 0 when the lock (or the open, as busy) was refused, 1 when it
// took it, 2 when the open failed otherwise, 3 without that user.
int LockFromAnotherProcess(const std::string& node, uid_t as) {
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        if (as != ::geteuid() && (::setgid(as) != 0 || ::setuid(as) != 0)) ::_exit(3);
        const int fd = ::open(node.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (fd < 0) ::_exit(errno == EBUSY ? 0 : 2);
        ::_exit(::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 1 : errno == EWOULDBLOCK ? 0 : 2);
    }
    return velto::test::WaitForChild(child, std::chrono::seconds(30));
}

// An open port holds its line's lock against every other process, root's
// and an ordinary user's, until it disconnects.  (Before: the port set the
// line's exclusive mode, which refused an ordinary user's open by any
// program, and outlived a port whose process was killed.)
TEST_F(SerialPortPty, ASecondOpenOfAnOpenPortIsRefused) {
    Open(112, 200);
    const std::vector<uid_t> users = OtherProcessUsers(pty_->slaveName());
    for (const uid_t uid : users)
        EXPECT_EQ(LockFromAnotherProcess(pty_->slaveName(), uid), 0) << "uid " << uid << " could lock the open port";
    port_.Disconnect();
    for (const uid_t uid : users)
        EXPECT_EQ(LockFromAnotherProcess(pty_->slaveName(), uid), 1) << "uid " << uid << ": the port stayed locked";
}

// A line one port holds is refused to another process's open, root's
// included, in words that name the holder, and left as the holder has it:
// its settings (here 9600 baud, two stop bits and a read timer, as a
// holder may set them), its exclusive mode (which the holder sets here, as
// a program may), and the input waiting for the holder.  Once the holder
// closes it, another process's open takes it.
TEST_F(SerialPortPty, ALineHeldIsRefusedToAnotherProcessAndLeftAsTheHolderHasIt) {
    Open(115, 500, /*keepSlave=*/true);
    const int observer = pty_->slave();  // the test's own descriptor, opened before the port's
    ASSERT_NO_FATAL_FAILURE(velto::test::GiveHoldersSettings(observer));
    ASSERT_EQ(::ioctl(observer, TIOCEXCL), 0) << std::strerror(errno);
    pty_->Send({0x42, 0x43});
    ASSERT_TRUE(pty_->SlaveReadable(1000));

    for (int attempt = 0; attempt < 3; ++attempt)
        EXPECT_EQ(OpenFromAnotherProcess(name_, pty_->slaveName(), ::geteuid(), ::getpid()), 0) << "attempt " << attempt;
    velto::test::ExpectHoldersSettings(observer, "the refused open");
    int exclusive = 0;
    ASSERT_EQ(::ioctl(observer, TIOCGEXCL, &exclusive), 0) << std::strerror(errno);
    EXPECT_EQ(exclusive, 1) << "the refused open ended the holder's exclusive use";
    EXPECT_EQ(ReadUpTo(2), (std::vector<std::uint8_t>{0x42, 0x43})) << "the refused open dropped the holder's input";

    ASSERT_EQ(::ioctl(observer, TIOCNXCL), 0) << std::strerror(errno);  // the holder's own end of its mode
    pty_->CloseSlave();
    port_.Disconnect();
    EXPECT_EQ(OpenFromAnotherProcess(name_, pty_->slaveName()), 1) << "the line stayed held after its close";
}

// A line is the device it opens, whatever node opens it: another process
// that reaches a device this process holds as a line through another node
// of that device (made with mknod, as a container's or a chroot's /dev
// holds one) is refused as a line in use, in words, root as well as an
// ordinary user (this device takes no exclusive open), and so is one
// through the holder's own node; once the holder closes it, the other node
// opens.  A pseudo-terminal opens through no node but its own (another
// gives EIO), so the device is /dev/full, which every system has and
// nothing here reads or writes; another run of this test may hold it for a
// moment, which the holder's open waits out.  (Before: the other node
// opened, root's and an ordinary user's alike.)
TEST(SerialPortNodes, AnotherNodeOfAHeldDeviceIsRefusedToAnotherProcess) {
    if (::geteuid() != 0) GTEST_SKIP() << "a device node is made by root alone";
    struct stat full {};
    ASSERT_EQ(::stat("/dev/full", &full), 0) << std::strerror(errno);
    const std::string dir = ::testing::TempDir() + "velto-nodes-" + std::to_string(::getpid());
    ASSERT_EQ(::mkdir(dir.c_str(), 0755), 0) << std::strerror(errno);
    ASSERT_EQ(::chmod(dir.c_str(), 0755), 0);
    const std::string nodes[] = {dir + "/held", dir + "/other"};
    for (const std::string& node : nodes) {
        ASSERT_EQ(::mknod(node.c_str(), S_IFCHR | 0666, full.st_rdev), 0) << std::strerror(errno);
        ASSERT_EQ(::chmod(node.c_str(), 0666), 0);
    }
    ASSERT_EQ(::setenv("VeltoSDK_COM121", nodes[0].c_str(), 1), 0);
    ASSERT_EQ(::setenv("VeltoSDK_COM122", nodes[1].c_str(), 1), 0);
    const PortName heldName("COM121");
    const PortName otherName("COM122");
    CSerialPort holder;
    std::int32_t timeout = 200;
    int opened = holder.Connect(heldName, &timeout);
    for (const auto until = NowMs() + 10000; opened != 0 && holder.LineInUse() && NowMs() < until;) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        opened = holder.Connect(heldName, &timeout);
    }
    const int open = ::open(nodes[0].c_str(), O_RDONLY | O_NOCTTY);
    if (open < 0 && errno == EACCES) GTEST_SKIP() << "the temporary folder opens no device (nodev)";
    if (open >= 0) ::close(open);
    ASSERT_EQ(opened, 0) << "the holder's open";

    EXPECT_EQ(OpenFromAnotherProcess(otherName, nodes[1]), 0) << "root, through the other node";
    EXPECT_EQ(OpenFromAnotherProcess(otherName, nodes[1], 65534), 0) << "an ordinary user, through the other node";
    EXPECT_EQ(OpenFromAnotherProcess(heldName, nodes[0]), 0) << "root, through the holder's node";

    holder.Disconnect();
    EXPECT_EQ(OpenFromAnotherProcess(otherName, nodes[1]), 1) << "the device stayed held after its close";
    for (const std::string& node : nodes) ::unlink(node.c_str());
    ::rmdir(dir.c_str());
    ::unsetenv("VeltoSDK_COM121");
    ::unsetenv("VeltoSDK_COM122");
}

// Within the process the registry decides who opens a line: a second open
// of a line the process holds is no other program's, and the line stays
// held for other processes until the last of the process's opens of it
// closes.
TEST_F(SerialPortPty, ALineStaysHeldForOtherProcessesUntilTheLastOpenOfItCloses) {
    Open(117, 200);
    CSerialPort second;
    std::int32_t timeout = 200;
    ASSERT_EQ(second.Connect(name_, &timeout), 0) << log_.Text();
    port_.Disconnect();  // the first open closes while the second has the line
    EXPECT_EQ(OpenFromAnotherProcess(name_, pty_->slaveName()), 0);
    second.Disconnect();
    EXPECT_EQ(OpenFromAnotherProcess(name_, pty_->slaveName()), 1);
}

// A child made by fork() keeps no line of the parent's: once the parent
// closes its port, another open takes the line while the child still runs
// (its copy of the descriptor, and with it the line's lock, closed at the
// fork).
TEST_F(SerialPortPty, AForkedChildKeepsNoLineThatTheParentGaveUp) {
    Open(116, 200);
    velto::test::ChildThatSays child([] { return 'r'; });  // lives until the parent has looked
    ASSERT_EQ(child.said(), 'r');
    port_.Disconnect();
    CSerialPort other;
    std::int32_t timeout = 200;
    EXPECT_EQ(other.Connect(name_, &timeout), 0) << log_.Text();
    const int status = child.End();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// --- The line's lock: who can take it, how it goes, what it tells apart ----

// What a holder of a line takes that another process could take as well,
// as the system shows it: the abstract Unix socket names it binds
// (/proc/net/unix), the nodes it holds a lock of (/proc/locks, the nodes
// found among its descriptors), the files it makes in the lock folders.
struct Takings {
    std::vector<std::string> abstractNames;  // without the leading '@'
    std::vector<std::string> lockedNodes;
    std::vector<std::string> lockFiles;
    bool empty() const { return abstractNames.empty() && lockedNodes.empty() && lockFiles.empty(); }
};

std::vector<std::string> AbstractSocketNames() {
    std::vector<std::string> names;
    std::ifstream in("/proc/net/unix");
    std::string line;
    std::getline(in, line);  // the heading
    while (std::getline(in, line)) {
        // Num RefCount Protocol Flags Type St Inode Path: the path is the rest.
        std::istringstream fields(line);
        std::string skipped;
        for (int i = 0; i < 7; ++i) fields >> skipped;
        std::string path;
        std::getline(fields >> std::ws, path);
        if (!path.empty() && path[0] == '@') names.push_back(path.substr(1));
    }
    return names;
}

// The nodes this process holds a lock of, by the descriptors that reach them.
std::vector<std::string> OwnLockedNodes() {
    std::vector<std::string> nodes;
    std::ifstream in("/proc/locks");
    const std::string self = std::to_string(::getpid());
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string number, kind, mode, access, pid, place;
        fields >> number >> kind >> mode >> access >> pid >> place;
        unsigned major = 0, minor = 0;
        unsigned long long inode = 0;
        if (kind == "->" || pid != self || std::sscanf(place.c_str(), "%x:%x:%llu", &major, &minor, &inode) != 3)
            continue;
        DIR* fds = ::opendir("/proc/self/fd");
        while (const dirent* entry = fds != nullptr ? ::readdir(fds) : nullptr) {
            const std::string fd = std::string("/proc/self/fd/") + entry->d_name;
            struct stat st {};
            char target[512] = {};
            if (::stat(fd.c_str(), &st) != 0 || st.st_dev != makedev(major, minor) || st.st_ino != inode) continue;
            if (::readlink(fd.c_str(), target, sizeof target - 1) > 0 &&
                std::find(nodes.begin(), nodes.end(), target) == nodes.end())
                nodes.push_back(target);
        }
        if (fds != nullptr) ::closedir(fds);
    }
    return nodes;
}

std::vector<std::string> LockFolderFiles() {
    std::vector<std::string> files;
    for (const char* folder : {"/run/lock", "/var/lock"}) {
        DIR* dir = ::opendir(folder);
        while (const dirent* entry = dir != nullptr ? ::readdir(dir) : nullptr)
            if (entry->d_name[0] != '.') files.push_back(std::string(folder) + "/" + entry->d_name);
        if (dir != nullptr) ::closedir(dir);
    }
    return files;
}

std::vector<std::string> Without(std::vector<std::string> all, const std::vector<std::string>& left) {
    all.erase(std::remove_if(all.begin(), all.end(),
                             [&](const std::string& x) { return std::find(left.begin(), left.end(), x) != left.end(); }),
              all.end());
    return all;
}

// What `port` takes as it connects `name` and gives up as it disconnects.
Takings WatchAHolder(CSerialPort& port, const PortName& name) {
    const std::vector<std::string> namesBefore = AbstractSocketNames();
    const std::vector<std::string> filesBefore = LockFolderFiles();
    std::int32_t timeout = 200;
    Takings took;
    if (port.Connect(name, &timeout) != 0) return took;
    const std::vector<std::string> namesHeld = AbstractSocketNames();
    took.lockedNodes = OwnLockedNodes();
    took.lockFiles = Without(LockFolderFiles(), filesBefore);
    port.Disconnect();
    // Its own names are the ones that were not there before and are gone again.
    took.abstractNames = Without(Without(namesHeld, namesBefore), AbstractSocketNames());
    return took;
}

// An ordinary user who cannot open a line takes whatever a holder of it
// takes, as the system shows it (not by the names the library gives its
// lock), and keeps it: root's connect of the line and an ordinary user's
// who may open it connect all the same.  (Before: the holder's lock was an
// abstract Unix socket of a name computed from the device's number, which
// any user could bind: root's connect was refused as a line in use.)
TEST(SerialLineLock, WhatAHolderTakesBindsNoOneWhenAUserWhoCannotOpenTheLineTakesIt) {
    if (::geteuid() != 0) GTEST_SKIP() << "root gives the line to one user and none to another";
    PtyPair pty(123);
    ASSERT_TRUE(pty.ok());
    pty.CloseSlave();
    constexpr uid_t kMayOpen = 65533;
    constexpr uid_t kMayNot = 65534;
    ASSERT_EQ(::chown(pty.slaveName().c_str(), kMayOpen, 0), 0) << std::strerror(errno);
    ASSERT_EQ(::chmod(pty.slaveName().c_str(), 0600), 0) << std::strerror(errno);
    const PortName name("COM123");
    CSerialPort holder;
    const Takings took = WatchAHolder(holder, name);
    ASSERT_FALSE(took.empty()) << "the holder took nothing that another process could see";

    // 'o': the taker opened the line itself (the test is void); 'u': no
    // such user; 'r': it took what it could and holds it.
    std::vector<int> kept;
    velto::test::ChildThatSays taker([&] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kMayNot) != 0 || ::setuid(kMayNot) != 0) return 'u';
        char said = 'r';
        for (const std::string& abstract : took.abstractNames) {
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::memcpy(address.sun_path + 1, abstract.data(), std::min(abstract.size(), sizeof address.sun_path - 1));
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + abstract.size());
            if (::bind(fd, reinterpret_cast<const sockaddr*>(&address), size) == 0) ::listen(fd, 1);
            kept.push_back(fd);
        }
        for (const std::string& node : took.lockedNodes) {
            const int fd = ::open(node.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
            if (fd >= 0) said = 'o';
            if (fd >= 0) ::flock(fd, LOCK_EX | LOCK_NB);
            kept.push_back(fd);
        }
        for (const std::string& file : took.lockFiles) {
            const int fd = ::open(file.c_str(), O_RDWR | O_CREAT, 0644);
            if (fd >= 0) ::flock(fd, LOCK_EX | LOCK_NB);
            kept.push_back(fd);
        }
        return said;
    });
    EXPECT_EQ(taker.said(), 'r') << "o: uid " << kMayNot << " could open the line; u: no such user";

    std::int32_t timeout = 200;
    LogCapture log;
    CSerialPort root;
    EXPECT_EQ(root.Connect(name, &timeout), 0) << "root's connect\n" << log.Text();
    root.Disconnect();
    EXPECT_EQ(OpenFromAnotherProcess(name, pty.slaveName(), kMayOpen), 1) << "a user's connect";
    const int status = taker.End();
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// How a holder ends, without a disconnect.
enum class HolderEnd { Killed, Exited, Aborted };
struct HolderEndCase {
    const char* name;
    HolderEnd end;
};
constexpr HolderEndCase kHolderEnds[] = {
    {"SIGKILL", HolderEnd::Killed}, {"_exit", HolderEnd::Exited}, {"abort", HolderEnd::Aborted}};

// A holder that ends without a disconnect, however it ends, leaves its
// line to the next process, root's and an ordinary user's, three times
// over each way, on a pseudo-terminal whose instrument side stays open (as
// a serial-to-network bridge keeps it).  A program that keeps the line open
// in exclusive mode holds it off both while it runs; once it is gone, the
// mode it left is ended by root's connect, after which an ordinary user's
// connects too.  (Before: a holder set the line's exclusive mode and ended
// it only in its own close, so that each of the nine holders left the line
// refused to root and to an ordinary user.)
TEST(SerialLineLock, AHolderEndedAnyWayLeavesTheLineToTheNextProcess) {
    PtyPair pty(124);
    ASSERT_TRUE(pty.ok());
    pty.CloseSlave();
    const PortName name("COM124");
    const std::vector<uid_t> users = OtherProcessUsers(pty.slaveName());
    for (const HolderEndCase& c : kHolderEnds) {
        for (int round = 1; round <= 3; ++round) {
            SCOPED_TRACE(std::string(c.name) + ", round " + std::to_string(round));
            CSerialPort port;  // (the child's copy connects and holds the line)
            velto::test::ChildThatSays holder(
                [&] {
                    std::int32_t timeout = 200;
                    return port.Connect(name, &timeout) == 0 ? 'c' : 'n';
                },
                [&] {
                    if (c.end == HolderEnd::Exited) ::_exit(0);
                    if (c.end == HolderEnd::Aborted) {
                        ::prctl(PR_SET_DUMPABLE, 0);  // no core file
                        std::abort();
                    }
                });
            const char connected = holder.said();
            const int status = holder.End(c.end == HolderEnd::Killed ? SIGKILL : 0);
            ASSERT_EQ(connected, 'c') << "the holder's connect";
            switch (c.end) {
            case HolderEnd::Killed: EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL); break;
            case HolderEnd::Exited: EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0); break;
            case HolderEnd::Aborted: EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGABRT); break;
            }
            for (const uid_t uid : users)
                EXPECT_EQ(OpenFromAnotherProcess(name, pty.slaveName(), uid), 1) << "uid " << uid << "'s connect";
        }
    }

    velto::test::ChildThatSays program([&] {
        const int fd = ::open(pty.slaveName().c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        return fd >= 0 && ::ioctl(fd, TIOCEXCL) == 0 ? 'h' : 'n';
    });
    const char held = program.said();
    ASSERT_EQ(held, 'h') << "the program's exclusive open";
    for (const uid_t uid : users)
        EXPECT_EQ(OpenFromAnotherProcess(name, pty.slaveName(), uid, uid == ::geteuid() ? program.pid() : 0), 0)
            << "uid " << uid << "'s connect beside a program that holds the line exclusively";
    ASSERT_NE(program.End(SIGKILL), -1);
    if (::geteuid() != 0) return;  // (the system refuses an ordinary user's open of a line in that mode)
    EXPECT_EQ(OpenFromAnotherProcess(name, pty.slaveName()), 1) << "root's connect after the program ended";
    EXPECT_EQ(OpenFromAnotherProcess(name, pty.slaveName(), 65534), 1) << "a user's connect once root's ended the mode";
}

// A program that locks a line as the library does (flock(1)) holds the
// library's connects off it, root's and an ordinary user's, each naming it
// as the holder (/proc/locks shows every user a lock's holder), and leaves
// it to them once it is killed.
TEST(SerialLineLock, AProgramThatLocksTheLineHoldsTheLibraryOffUntilItEnds) {
    PtyPair pty(127);
    ASSERT_TRUE(pty.ok());
    pty.CloseSlave();
    const PortName name("COM127");
    const std::vector<uid_t> users = OtherProcessUsers(pty.slaveName());
    velto::test::ChildThatSays program([&] {
        const int fd = ::open(pty.slaveName().c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
        return fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) == 0 ? 'l' : 'n';
    });
    const char locked = program.said();
    ASSERT_EQ(locked, 'l') << "the program's lock";
    for (const uid_t uid : users)
        EXPECT_EQ(OpenFromAnotherProcess(name, pty.slaveName(), uid, program.pid()), 0)
            << "uid " << uid << "'s connect beside the program that locks the line";
    ASSERT_NE(program.End(SIGKILL), -1);
    for (const uid_t uid : users)
        EXPECT_EQ(OpenFromAnotherProcess(name, pty.slaveName(), uid), 1) << "uid " << uid << "'s connect after it";
}

// A pseudo-terminal of a devpts instance of its own, made in a mount
// namespace of its own by a child process that lives until the object
// goes: its instrument side (the master, passed to this process) and the
// path of its line as this process reaches it (through the child's root).
class OtherDevptsPty {
public:
    // The terminal numbered `number` of the new instance; `skip` says why
    // none could be made.
    OtherDevptsPty(unsigned number, std::string& skip) {
        folder_ = ::testing::TempDir() + "velto-devpts-" + std::to_string(::getpid());
        if (::mkdir(folder_.c_str(), 0755) != 0 && errno != EEXIST) {
            skip = "no folder to mount a devpts instance on";
            return;
        }
        int channel[2];
        if (::socketpair(AF_UNIX, SOCK_STREAM, 0, channel) != 0) return;
        child_ = ::fork();
        if (child_ == 0) {
            ::close(channel[0]);
            ::_exit(Serve(channel[1], number));
        }
        ::close(channel[1]);
        channel_ = channel[0];
        char status = 0;
        msghdr message{};
        iovec part{&status, 1};
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
        message.msg_iov = &part;
        message.msg_iovlen = 1;
        message.msg_control = control;
        message.msg_controllen = sizeof control;
        if (::recvmsg(channel_, &message, 0) != 1) status = 'x';
        const cmsghdr* passed = CMSG_FIRSTHDR(&message);
        if (status == 'm' && passed != nullptr && passed->cmsg_type == SCM_RIGHTS)
            std::memcpy(&master_, CMSG_DATA(passed), sizeof master_);
        if (master_ < 0)
            skip = status == 'n'   ? "the system refuses a mount namespace of this process's own"
                   : status == 'd' ? "the system refuses a devpts instance of this process's own"
                                   : "no terminal of that number in the new devpts instance";
        path_ = "/proc/" + std::to_string(child_) + "/root" + folder_ + "/" + std::to_string(number);
    }
    ~OtherDevptsPty() {
        if (master_ >= 0) ::close(master_);
        if (channel_ >= 0) ::close(channel_);  // the child's end
        if (child_ > 0) velto::test::WaitForChild(child_, std::chrono::seconds(30));
        ::rmdir(folder_.c_str());
    }
    OtherDevptsPty(const OtherDevptsPty&) = delete;
    OtherDevptsPty& operator=(const OtherDevptsPty&) = delete;
    int master() const { return master_; }
    const std::string& path() const { return path_; }

private:
    // The child: the instance, its terminals up to `number` (the lower
    // ones kept, so that the number is the one asked), the master passed.
    int Serve(int channel, unsigned number) const {
        char status = 'm';
        int master = -1;
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            status = 'n';
        else if (::mount("devpts", folder_.c_str(), "devpts", 0, "newinstance,ptmxmode=0666,mode=0620") != 0)
            status = 'd';
        const std::string ptmx = folder_ + "/ptmx";
        for (unsigned got = ~0u; status == 'm' && got != number;) {
            master = ::open(ptmx.c_str(), O_RDWR | O_NOCTTY);
            if (master < 0 || ::ioctl(master, TIOCGPTN, &got) != 0 || got > number) status = 'x';
        }
        int unlock = 0;
        if (status == 'm' && ::ioctl(master, TIOCSPTLCK, &unlock) != 0) status = 'x';
        msghdr message{};
        iovec part{&status, 1};
        alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int))] = {};
        message.msg_iov = &part;
        message.msg_iovlen = 1;
        if (status == 'm') {
            message.msg_control = control;
            message.msg_controllen = sizeof control;
            cmsghdr* passed = CMSG_FIRSTHDR(&message);
            passed->cmsg_level = SOL_SOCKET;
            passed->cmsg_type = SCM_RIGHTS;
            passed->cmsg_len = CMSG_LEN(sizeof(int));
            std::memcpy(CMSG_DATA(passed), &master, sizeof master);
        }
        if (::sendmsg(channel, &message, 0) != 1) return 1;
        char end = 0;
        (void)!::read(channel, &end, 1);  // until the test closes its end
        return 0;
    }

    std::string folder_;
    std::string path_;
    pid_t child_ = -1;
    int channel_ = -1;
    int master_ = -1;
};

// Bytes written through a port reach its own instrument side, and its
// instrument side's reach the port.
void TalksToItsOwnInstrument(CSerialPort& port, int master, std::uint8_t mark) {
    std::uint32_t written = 0;
    const std::uint8_t out[] = {mark};
    ASSERT_TRUE(port.Write(out, 1, written));
    std::uint8_t got = 0;
    pollfd p{master, POLLIN, 0};
    ASSERT_GT(::poll(&p, 1, 5000), 0) << "the port's byte did not reach its instrument side";
    ASSERT_EQ(::read(master, &got, 1), 1);
    EXPECT_EQ(got, mark);
    const std::uint8_t back = static_cast<std::uint8_t>(~mark);
    ASSERT_EQ(::write(master, &back, 1), 1);
    std::uint32_t read = 0;
    ASSERT_TRUE(port.Read(&got, 1, read));
    ASSERT_EQ(read, 1u) << "the instrument side's byte did not reach the port";
    EXPECT_EQ(got, back);
}

// Two pseudo-terminals of one number in two devpts instances (the host's,
// and one of a mount namespace's own, as a container has) have one device
// number but are two lines: each connects while the other is held, from
// another process and from this one, each talking to its own instrument,
// and their identities differ.  (Before: the lock and the identity were
// the device number alone: the second connect was refused as a line in
// use, and within one process the two were one line.)
TEST(SerialLineLock, PseudoTerminalsOfOneNumberInTwoDevptsInstancesAreTwoLines) {
    if (::geteuid() != 0) GTEST_SKIP() << "a devpts instance of the test's own is mounted by root";
    PtyPair host(125);
    ASSERT_TRUE(host.ok());
    host.CloseSlave();
    const std::string prefix = "/dev/pts/";
    if (host.slaveName().rfind(prefix, 0) != 0) GTEST_SKIP() << "the host's terminal is not in /dev/pts";
    const unsigned number = static_cast<unsigned>(std::stoul(host.slaveName().substr(prefix.size())));
    std::string skip;
    OtherDevptsPty other(number, skip);
    if (other.master() < 0) GTEST_SKIP() << skip;
    ASSERT_EQ(::setenv("VeltoSDK_COM126", other.path().c_str(), 1), 0);
    struct stat hostNode {};
    struct stat otherNode {};
    ASSERT_EQ(::stat(host.slaveName().c_str(), &hostNode), 0);
    ASSERT_EQ(::stat(other.path().c_str(), &otherNode), 0) << other.path();
    ASSERT_EQ(hostNode.st_rdev, otherNode.st_rdev) << "the two terminals have different device numbers";
    const PortName hostName("COM125");
    const PortName otherName("COM126");
    EXPECT_NE(CSerialPort::LineIdentity(hostName), CSerialPort::LineIdentity(otherName));

    CSerialPort hostPort;
    std::int32_t timeout = 2000;
    ASSERT_EQ(hostPort.Connect(hostName, &timeout), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        CSerialPort port;
        std::int32_t childTimeout = 2000;
        if (port.Connect(otherName, &childTimeout) != 0) ::_exit(2);
        TalksToItsOwnInstrument(port, other.master(), 0x5b);
        ::_exit(::testing::Test::HasFailure() ? 3 : 0);
    }
    EXPECT_EQ(velto::test::WaitForChild(child, std::chrono::seconds(30)), 0)
        << "2: the other instance's line was refused to another process; 3: it talked to another instrument";
    CSerialPort otherPort;
    ASSERT_EQ(otherPort.Connect(otherName, &timeout), 0) << "the other instance's line in this process";
    TalksToItsOwnInstrument(hostPort, host.master(), 0xa1);
    TalksToItsOwnInstrument(otherPort, other.master(), 0x5c);
    otherPort.Disconnect();
    hostPort.Disconnect();
    ::unsetenv("VeltoSDK_COM126");
}

}  // namespace
