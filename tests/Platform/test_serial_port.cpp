#include "Platform/SerialPort.h"

#include <dirent.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>

#include <atomic>
#include <cerrno>
#include <cstring>

#include <optional>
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
    // on Linux a master's settings are its slave's. (A second open of the
    // slave is refused while the port holds it exclusively, except to
    // root.)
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

TEST_F(SerialPortPty, ASecondOpenOfAnOpenPortIsRefused) {
    Open(112, 200);
    if (::geteuid() != 0) {
        CSerialPort second;
        std::int32_t timeout = 200;
        EXPECT_EQ(second.Connect(name_, &timeout), VELTO_ERROR_PORT_OPEN);
        return;
    }
    // The superuser passes an exclusive lock: try as an ordinary user instead.
    ASSERT_EQ(::chmod(pty_->slaveName().c_str(), 0666), 0);
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
        int fd = ::open(pty_->slaveName().c_str(), O_RDWR | O_NOCTTY);
        ::_exit(fd < 0 && errno == EBUSY ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "another process could open the port";
    // After Disconnect the port is free again.
    port_.Disconnect();
    child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(3);
        ::_exit(::open(pty_->slaveName().c_str(), O_RDWR | O_NOCTTY) >= 0 ? 0 : 1);
    }
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the port stayed locked after Disconnect";
}

// What another process's open of a line found: 0 when it was refused as a
// line in use, in the log's words; 1 when it opened; 2 when it failed
// otherwise; 3 when it was refused without those words.
int OpenFromAnotherProcess(const PortName& name, const std::string& device, uid_t as = 0) {
    const pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        if (as != 0 && (::setgid(as) != 0 || ::setuid(as) != 0)) ::_exit(4);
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
                    "holds it exclusively): the line was left as it was.");
        ::_exit(worded ? 0 : 3);
    }
    return velto::test::WaitForChild(child, std::chrono::seconds(30));
}

// A line one port holds is refused to another process's open, root's
// included (the exclusive open stops only other users), in words, and left
// as the holder has it: its settings (here 9600 baud, two stop bits and a
// read timer, as a holder may set them), its exclusivity, and the input
// waiting for the holder.  Once the holder closes it, another process's
// open takes it.
TEST_F(SerialPortPty, ALineHeldIsRefusedToAnotherProcessAndLeftAsTheHolderHasIt) {
    Open(115, 500, /*keepSlave=*/true);
    const int observer = pty_->slave();  // the test's own descriptor, opened before the port's
    ASSERT_NO_FATAL_FAILURE(velto::test::GiveHoldersSettings(observer));
    pty_->Send({0x42, 0x43});
    ASSERT_TRUE(pty_->SlaveReadable(1000));

    for (int attempt = 0; attempt < 3; ++attempt)
        EXPECT_EQ(OpenFromAnotherProcess(name_, pty_->slaveName()), 0) << "attempt " << attempt;
    velto::test::ExpectHoldersSettings(observer, "the refused open");
    int exclusive = 0;
    ASSERT_EQ(::ioctl(observer, TIOCGEXCL, &exclusive), 0) << std::strerror(errno);
    EXPECT_EQ(exclusive, 1) << "the refused open ended the holder's exclusive use";
    EXPECT_EQ(ReadUpTo(2), (std::vector<std::uint8_t>{0x42, 0x43})) << "the refused open dropped the holder's input";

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
// of a line the process holds (root's: an ordinary user's meets the
// exclusive open) is no other program's, and the line stays held for
// other processes until the last of the process's opens of it closes.
TEST_F(SerialPortPty, ALineStaysHeldForOtherProcessesUntilTheLastOpenOfItCloses) {
    if (::geteuid() != 0) GTEST_SKIP() << "an ordinary user's second open meets the exclusive open";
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
    int ready[2];
    int release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        char byte = 'r';
        (void)!::write(ready[1], &byte, 1);
        (void)!::read(release[0], &byte, 1);  // lives until the parent has looked
        ::_exit(0);
    }
    char byte = 0;
    ASSERT_EQ(::read(ready[0], &byte, 1), 1);
    port_.Disconnect();
    CSerialPort other;
    std::int32_t timeout = 200;
    EXPECT_EQ(other.Connect(name_, &timeout), 0) << log_.Text();
    (void)!::write(release[1], &byte, 1);
    int status = 0;
    EXPECT_EQ(::waitpid(child, &status, 0), child);
    for (const int fd : {ready[0], ready[1], release[0], release[1]}) ::close(fd);
}

}  // namespace
