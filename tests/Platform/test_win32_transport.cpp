// The Win32 backend under the transports, on Windows only (under wine in CI):
// COM ports through a null-modem pair COM<n> / COM<n+100>, Winsock loopback
// TCP and the UDP discovery.  The peer sides use the platform interface
// itself or plain Winsock; the POSIX tests of the same transports drive ptys
// and BSD sockets.
#ifdef _WIN32
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "Errors/VeltoException.h"
#include "Platform/SerialPort.h"
#include "Platform/SystemIo.h"
#include "Platform/WirelessLAN.h"
#include "Platform/WirelessLANUDP.h"
#include "support/LogCapture.h"
#include "support/SerialPairs.h"

#include <winsock2.h>
#include <ws2tcpip.h>

using velto::test::LogCapture;
using velto::test::kDeviceNameSerialPairs;
using velto::test::kWin32LockSerialPairs;
using velto::test::kWin32PlainSerialPairs;
using velto::test::kWin32SerialPairs;
namespace os = velto::os;

namespace {

std::int64_t SteadyNowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// ------------------------------------------------------------------ serial

// The instrument's end of the pair whose host end is COM<n>.
class ComPeer {
public:
    explicit ComPeer(int com) {
        std::string path;
        os::SerialDevicePath(static_cast<std::uint32_t>(com + 100), path);
        int error = 0;
        handle_ = os::SerialOpen(path, error);
    }
    ~ComPeer() { os::SerialClose(handle_); }
    bool ok() const { return handle_ != os::kInvalidHandle; }
    void Send(const std::vector<std::uint8_t>& bytes) const {
        const os::IoResult r = os::SerialWrite(handle_, bytes.data(), bytes.size());
        ASSERT_EQ(r.status, os::IoStatus::Done);
        ASSERT_EQ(r.count, bytes.size());
    }
    // What the host wrote, until `count` bytes or `ms` without a byte.
    std::vector<std::uint8_t> Receive(std::size_t count, int ms = 1000) const {
        std::vector<std::uint8_t> got;
        while (got.size() < count) {
            int error = 0;
            if (os::WaitSerial(handle_, os::Direction::Read, ms, error) != os::WaitStatus::Ready) break;
            std::uint8_t buf[4096];
            const os::IoResult r = os::SerialRead(handle_, buf, sizeof buf);
            if (r.status != os::IoStatus::Done && r.status != os::IoStatus::WouldBlock) break;
            got.insert(got.end(), buf, buf + r.count);
        }
        return got;
    }

private:
    os::NativeHandle handle_ = os::kInvalidHandle;
};

TEST(Win32Serial, DevicePathIsInTheDeviceNamespace) {
    std::string path;
    ASSERT_TRUE(os::SerialDevicePath(3, path));
    EXPECT_EQ(path, "\\\\.\\COM3");
    ASSERT_TRUE(os::SerialDevicePath(141, path));
    EXPECT_EQ(path, "\\\\.\\COM141");
    EXPECT_FALSE(os::SerialDevicePath(0, path));
}

TEST(Win32Serial, AMissingPortFailsWithTheSystemCodeTwo) {
    LogCapture log;
    CSerialPort port;
    std::int32_t timeout = 100;
    EXPECT_EQ(port.Connect(PortName("COM39"), &timeout), VELTO_ERROR_PORT_OPEN);  // no such device
    EXPECT_FALSE(port.IsOpen());
    EXPECT_TRUE(log.Has("(SerialPort) Serial port open failure. COM39 GetLastError:2"));
}

TEST(Win32Serial, DeviceNamesOtherThanComDigitsAreRefusedBeforeAnOpen) {
    // "CON" would open the console and "COM1x" is no port: the name check
    // refuses both, with the code of a missing device.
    for (const char* name : {"CON", "COM1x", "COM", "COM1:", "NUL"}) {
        LogCapture log;
        CSerialPort port;
        std::int32_t timeout = 100;
        EXPECT_EQ(port.Connect(PortName(name), &timeout), VELTO_ERROR_PORT_OPEN) << name;
        EXPECT_FALSE(port.IsOpen()) << name;
        EXPECT_TRUE(log.Has(std::string("(SerialPort) Serial port open failure. ") + name + " GetLastError:2")) << name;
    }
}

class Win32SerialPair : public ::testing::Test {
protected:
    // Opens the pair COM<com> (host) / COM<com+100> (instrument).
    void Open(int com, std::int32_t timeoutMs) {
        peer_ = std::make_unique<ComPeer>(com);
        ASSERT_TRUE(peer_->ok()) << "no COM" << com + 100 << ": the null-modem pair is missing";
        ASSERT_EQ(port_.Connect(PortName(("COM" + std::to_string(com)).c_str()), &timeoutMs), 0);
    }
    // Every byte value, 0 to 255, written by the host and read by the peer
    // (within receiveMs), then sent by the peer and read by the host.
    void EveryByteBothWays(int receiveMs) {
        std::vector<std::uint8_t> all(256);
        for (int i = 0; i < 256; ++i) all[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i);
        std::uint32_t written = 0;
        ASSERT_TRUE(port_.Write(all.data(), 256, written));
        EXPECT_EQ(written, 256u);
        EXPECT_EQ(peer_->Receive(256, receiveMs), all);

        peer_->Send(all);
        std::vector<std::uint8_t> got(256);
        std::uint32_t read = 0;
        ASSERT_TRUE(port_.Read(got.data(), 256, read));
        EXPECT_EQ(read, 256u);
        EXPECT_EQ(got, all);
    }
    std::unique_ptr<ComPeer> peer_;
    CSerialPort port_;
};

TEST_F(Win32SerialPair, EveryByteValuePassesUntranslatedBothWays) {
    ASSERT_NO_FATAL_FAILURE(Open(kWin32SerialPairs.At(1), 2000));
    EveryByteBothWays(1000);
}

TEST_F(Win32SerialPair, PartialDataThenTimeOutReturnsWhatArrivedAndSilenceReturnsNothing) {
    ASSERT_NO_FATAL_FAILURE(Open(kWin32SerialPairs.At(2), 300));
    peer_->Send({1, 2, 3, 4, 5, 6, 7, 8, 9, 10});
    std::vector<std::uint8_t> got(32);
    std::uint32_t read = 0;
    std::int64_t start = SteadyNowMs();
    ASSERT_TRUE(port_.Read(got.data(), 32, read));
    std::int64_t elapsed = SteadyNowMs() - start;
    EXPECT_EQ(read, 10u);
    EXPECT_EQ(got[9], 10);
    EXPECT_GE(elapsed, 280);
    EXPECT_LT(elapsed, 1500);

    // An instrument that stops answering: a time-out with no bytes.
    start = SteadyNowMs();
    ASSERT_TRUE(port_.Read(got.data(), 32, read));
    elapsed = SteadyNowMs() - start;
    EXPECT_EQ(read, 0u);
    EXPECT_GE(elapsed, 280);
    EXPECT_LT(elapsed, 1500);
}

TEST_F(Win32SerialPair, ConnectDropsInputThatWasAlreadyWaiting) {
    const int com = kWin32SerialPairs.At(3);
    peer_ = std::make_unique<ComPeer>(com);
    ASSERT_TRUE(peer_->ok()) << "no COM" << com + 100 << ": the null-modem pair is missing";
    peer_->Send({0xEE, 0xEE, 0xEE});
    // The bytes cross the null-modem pair (socat under wine) before the open;
    // nothing on this side can see them arrive, so the wait is generous.
    std::this_thread::sleep_for(std::chrono::milliseconds(500));
    std::int32_t timeout = 200;
    ASSERT_EQ(port_.Connect(PortName(("COM" + std::to_string(com)).c_str()), &timeout), 0);
    peer_->Send({0x11});
    std::uint8_t byte = 0;
    std::uint32_t read = 0;
    ASSERT_TRUE(port_.Read(&byte, 1, read));
    EXPECT_EQ(read, 1u);
    EXPECT_EQ(byte, 0x11);
}

// The discard of what the line holds (each connect's, and each failed
// exchange's) while a read is in flight in the driver: the read is
// cancelled, not waited out, and the line reads what comes next.
TEST_F(Win32SerialPair, ADiscardDuringAReadInFlightIsQuickAndTheLineReadsOn) {
    ASSERT_NO_FATAL_FAILURE(Open(kWin32SerialPairs.At(4), 100));
    std::uint8_t byte = 0;
    std::uint32_t read = 0;
    ASSERT_TRUE(port_.Read(&byte, 1, read));  // a silent line: the time-out, a read left in flight
    EXPECT_EQ(read, 0u);
    const std::int64_t start = SteadyNowMs();
    port_.clearSystemBuffer();
    EXPECT_LT(SteadyNowMs() - start, 300);
    peer_->Send({0x42});
    std::int32_t timeout = 2000;
    port_.setTimeout(&timeout);
    ASSERT_TRUE(port_.Read(&byte, 1, read));
    EXPECT_EQ(read, 1u);
    EXPECT_EQ(byte, 0x42);
}

// A pty mapped straight to a COM port, at its own settings (echo, XON/XOFF,
// CR translation on): the port sets the line raw itself.  Every byte value
// crosses both ways, round after round: the XOFF among the bytes the host
// received stops none of its later writes, and no byte is swallowed or
// translated.
TEST_F(Win32SerialPair, APtyAtItsOwnSettingsCarriesEveryByteAndAnXoffStopsNoWrite) {
    ASSERT_NO_FATAL_FAILURE(Open(kWin32PlainSerialPairs.At(1), 2000));
    for (int round = 1; round <= 3; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        ASSERT_NO_FATAL_FAILURE(EveryByteBothWays(2000));
    }
    EXPECT_EQ(peer_->Receive(1, 300), std::vector<std::uint8_t>{}) << "nothing echoed";
}

// The waits of a line that neither brings nor takes bytes end at the
// transport's interrupt (another thread giving the instrument up) within a
// slice, and the close that follows ends what is still in flight in the
// driver: a read of a silent line, and a write of more than the line takes
// (its peer reads nothing), each with a 10-s time-out.
TEST_F(Win32SerialPair, AWaitTheLineDoesNotEndEndsAtTheInterruptAndTheCloseAtOnce) {
    constexpr std::int64_t kBoundMs = 1000;
    struct Case {
        const char* name;
        bool write;
    };
    int pair = 2;
    for (const Case c : {Case{"a read of a silent line", false}, Case{"a write the line does not take", true}}) {
        SCOPED_TRACE(c.name);
        port_.SetInterrupted(false);
        ASSERT_NO_FATAL_FAILURE(Open(kWin32PlainSerialPairs.At(pair++), 10000));
        std::vector<std::uint8_t> bytes(4u << 20, 0x55);
        // The interrupt comes 300 ms after `start`, however late either
        // thread runs (nothing on this side shows the driver's wait begun).
        std::uint32_t moved = 0;
        const std::int64_t start = SteadyNowMs();
        std::thread giveUp([this, start] {
            std::this_thread::sleep_for(std::chrono::milliseconds(start + 300 - SteadyNowMs()));
            port_.SetInterrupted(true);
        });
        const bool ok = c.write ? port_.Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()), moved)
                                : port_.Read(bytes.data(), 16, moved);
        const std::int64_t ended = SteadyNowMs();
        giveUp.join();
        EXPECT_FALSE(ok) << "an interrupted wait is a transport error";
        EXPECT_GE(ended - start, 250);
        EXPECT_LT(ended - start, 300 + kBoundMs) << ended - start << " ms";
        if (c.write) {
            EXPECT_LT(moved, bytes.size());
        }
        port_.Disconnect();
        EXPECT_LT(SteadyNowMs() - ended, kBoundMs) << "the close";
        EXPECT_FALSE(port_.IsOpen());
        peer_.reset();
    }
}

// What docs/windows.md warns of: a file named like a device, in any folder,
// opens the device. The bytes written to "COM5.target" reach the port's
// peer, and the folder holds no file.
TEST(Win32DeviceName, AFileNamedLikeAPortOpensThePort) {
    const int com = kDeviceNameSerialPairs.At(1);
    ComPeer peer(com);
    ASSERT_TRUE(peer.ok()) << "no COM" << com + 100 << ": the null-modem pair is missing";
    char temp[MAX_PATH] = {};
    ASSERT_GT(::GetTempPathA(MAX_PATH, temp), 0u);
    const std::string folder = std::string(temp) + "velto-device-name-" + std::to_string(::GetCurrentProcessId());
    ASSERT_TRUE(::CreateDirectoryA(folder.c_str(), nullptr));
    const std::string name = folder + "\\COM" + std::to_string(com) + ".target";
    std::FILE* file = std::fopen(name.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    const std::string text = "a stored target";
    EXPECT_EQ(std::fwrite(text.data(), 1, text.size(), file), text.size());
    std::fclose(file);
    const std::vector<std::uint8_t> got = peer.Receive(text.size(), 2000);
    EXPECT_EQ(std::string(got.begin(), got.end()), text);
    WIN32_FIND_DATAA found{};
    const HANDLE listing = ::FindFirstFileA((folder + "\\*.target").c_str(), &found);
    EXPECT_EQ(listing, INVALID_HANDLE_VALUE) << "a file " << found.cFileName << " was made";
    if (listing != INVALID_HANDLE_VALUE) ::FindClose(listing);
    EXPECT_TRUE(::RemoveDirectoryA(folder.c_str()));
}

// A connect of a COM port by a second process of this test program, run
// by the test below with the port's name in one variable and the name of
// an event in another: its exit code says what the connect found (0
// refused as a port open in another program, 2 refused otherwise); a
// process that connected sets the event and holds the port until it is
// ended.
constexpr const char* kSecondProcessPort = "VELTO_TEST_SECOND_PROCESS_PORT";
constexpr const char* kSecondProcessConnected = "VELTO_TEST_SECOND_PROCESS_CONNECTED";

TEST(Win32SerialLockSecondProcess, DISABLED_ConnectsThePortItIsGiven) {
    const char* name = std::getenv(kSecondProcessPort);
    const char* connected = std::getenv(kSecondProcessConnected);
    ASSERT_TRUE(name != nullptr && connected != nullptr);
    CSerialPort port;
    std::int32_t timeout = 200;
    const int rc = port.Connect(PortName(name), &timeout);
    if (rc != 0) std::_Exit(rc == VELTO_ERROR_PORT_OPEN && port.LineInUse() ? 0 : 2);
    const HANDLE event = ::OpenEventA(EVENT_MODIFY_STATE, FALSE, connected);
    if (event == nullptr) std::_Exit(4);
    ::SetEvent(event);
    for (;;) ::Sleep(1000);  // holds the port until it is ended
}

// This test program run again as a process of its own that connects a
// port, and what it did within 60 s.
class SecondProcess {
public:
    explicit SecondProcess(const std::string& port) {
        const std::string event = "VeltoSDK test connected " + std::to_string(::GetCurrentProcessId()) + " " +
                                  std::to_string(++started_);
        connected_ = ::CreateEventA(nullptr, TRUE, FALSE, event.c_str());
        char self[MAX_PATH] = {};
        const DWORD n = ::GetModuleFileNameA(nullptr, self, MAX_PATH);
        ::SetEnvironmentVariableA(kSecondProcessPort, port.c_str());
        ::SetEnvironmentVariableA(kSecondProcessConnected, event.c_str());
        std::string commandLine = "\"" + std::string(self, n) +
                                  "\" --gtest_filter=Win32SerialLockSecondProcess.DISABLED_ConnectsThePortItIsGiven "
                                  "--gtest_also_run_disabled_tests";
        STARTUPINFOA startup{};
        startup.cb = sizeof startup;
        if (connected_ != nullptr &&
            !::CreateProcessA(self, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process_))
            process_ = {};
    }
    ~SecondProcess() {
        if (process_.hProcess != nullptr) {
            ::TerminateProcess(process_.hProcess, 255);
            ::WaitForSingleObject(process_.hProcess, INFINITE);
            ::CloseHandle(process_.hThread);
            ::CloseHandle(process_.hProcess);
        }
        if (connected_ != nullptr) ::CloseHandle(connected_);
    }
    SecondProcess(const SecondProcess&) = delete;
    SecondProcess& operator=(const SecondProcess&) = delete;
    bool started() const { return process_.hProcess != nullptr; }
    // Waits for it to connect or to end: true once it connected.
    bool Connected() const {
        const HANDLE either[] = {connected_, process_.hProcess};
        return ::WaitForMultipleObjects(2, either, FALSE, 60000) == WAIT_OBJECT_0;
    }
    // Its exit code once it ended within 60 s (after `endWith` where that is
    // given); -1 when it still ran.
    long ExitCode(UINT endWith = 0) const {
        if (endWith != 0) ::TerminateProcess(process_.hProcess, endWith);
        DWORD code = 0;
        if (::WaitForSingleObject(process_.hProcess, 60000) != WAIT_OBJECT_0) return -1;
        return ::GetExitCodeProcess(process_.hProcess, &code) ? static_cast<long>(code) : -1;
    }

private:
    static inline int started_ = 0;
    HANDLE connected_ = nullptr;
    PROCESS_INFORMATION process_{};
};

// A COM port one process holds is refused to another as a port open in
// another program (Windows refuses the second open; under wine the port's
// name held by its holder does), and a holder ended without a close
// leaves it to the next.  (Before: under wine the second process opened
// the port, and the two programs read each other's replies.)
TEST(Win32SerialLock, APortOneProcessHoldsIsRefusedToAnotherUntilTheHolderEnds) {
    const int com = kWin32LockSerialPairs.At(1);
    ComPeer peer(com);
    ASSERT_TRUE(peer.ok()) << "no COM" << com + 100 << ": the null-modem pair is missing";
    const std::string name = "COM" + std::to_string(com);
    LogCapture log;
    std::int32_t timeout = 200;
    {
        CSerialPort holder;
        ASSERT_EQ(holder.Connect(PortName(name.c_str()), &timeout), 0);
        const SecondProcess second(name);
        ASSERT_TRUE(second.started());
        const bool connected = second.Connected();
        EXPECT_FALSE(connected) << "the second process connected the port this one holds";
        EXPECT_EQ(second.ExitCode(connected ? 9 : 0), 0) << "2: its connect failed otherwise; -1: it did not end";
    }
    const SecondProcess holding(name);
    ASSERT_TRUE(holding.started());
    ASSERT_TRUE(holding.Connected()) << "the second process did not connect the port this one gave up: "
                                     << holding.ExitCode();
    CSerialPort port;
    EXPECT_NE(port.Connect(PortName(name.c_str()), &timeout), 0) << "the port the second process holds opened";
    EXPECT_TRUE(port.LineInUse());
    EXPECT_EQ(holding.ExitCode(3), 3);
    EXPECT_EQ(port.Connect(PortName(name.c_str()), &timeout), 0) << "the ended holder kept the port\n" << log.Text();
}

// --------------------------------------------------------------------- TCP

struct Winsock {
    Winsock() { os::NetStartup(); }
    ~Winsock() { os::NetCleanup(); }
};

SOCKET Bound(int type, const char* address, int backlog = -1) {
    SOCKET s = ::socket(AF_INET, type, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    ::inet_pton(AF_INET, address, &sa.sin_addr);
    if (::bind(s, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 || (backlog >= 0 && ::listen(s, backlog) != 0)) {
        ::closesocket(s);
        return INVALID_SOCKET;
    }
    return s;
}

std::uint16_t PortOf(SOCKET s) {
    sockaddr_in sa{};
    int len = sizeof sa;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&sa), &len);
    return ntohs(sa.sin_port);
}

TEST(Win32Tcp, ExchangeThenAPeerCloseMidReadIsAReadError) {
    Winsock ws;
    LogCapture log;
    SOCKET listener = Bound(SOCK_STREAM, "127.0.38.1", 4);
    ASSERT_NE(listener, INVALID_SOCKET);
    CWirelessLAN::Limits limits;
    limits.port = PortOf(listener);
    limits.readyCycles = 4;
    CWirelessLAN lan(limits);
    std::int32_t timeout = 5000;
    ASSERT_EQ(lan.Connect(PortName("IP127.0.38.1"), &timeout), 0);
    SOCKET peer = ::accept(listener, nullptr, nullptr);
    ASSERT_NE(peer, INVALID_SOCKET);

    const std::uint8_t out[] = {0x00, 0x0D, 0x0A, 0xFF, 0x1A};
    std::uint32_t written = 0;
    ASSERT_TRUE(lan.Write(out, sizeof out, written));
    EXPECT_EQ(written, sizeof out);
    char in[8] = {};
    EXPECT_EQ(::recv(peer, in, sizeof in, 0), 5);
    EXPECT_EQ(std::memcmp(in, out, 5), 0);

    ASSERT_EQ(::send(peer, "\x01\x02\x03", 3, 0), 3);
    std::thread closer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        ::closesocket(peer);
    });
    std::uint8_t buf[32];
    std::uint32_t got = 0;
    const std::int64_t start = SteadyNowMs();
    EXPECT_FALSE(lan.Read(buf, sizeof buf, got));  // three bytes, then the peer is gone
    EXPECT_LT(SteadyNowMs() - start, 1500);              // not the 5 s time-out
    closer.join();
    EXPECT_TRUE(log.Has("(WirelessLAN) connection closed by peer."));
    ::closesocket(listener);
}

TEST(Win32Tcp, ARefusedConnectionFailsWithTheRefusalCode) {
    Winsock ws;
    LogCapture log;
    SOCKET closed = Bound(SOCK_STREAM, "127.0.38.2");  // bound, not listening
    ASSERT_NE(closed, INVALID_SOCKET);
    CWirelessLAN::Limits limits;
    limits.port = PortOf(closed);
    CWirelessLAN lan(limits);
    std::int32_t timeout = 100;
    const std::int64_t start = SteadyNowMs();
    EXPECT_EQ(lan.Connect(PortName("IP127.0.38.2"), &timeout), VELTO_ERROR_PORT_OPEN);
    EXPECT_LT(SteadyNowMs() - start, 4000);
    EXPECT_EQ(lan.LastConnectAttempts(), 3);
    EXPECT_EQ(log.Count("(WirelessLAN) connectSocket failed."), 3);
    EXPECT_TRUE(log.Has("WSAGetLastError:10061")) << log.Text();  // WSAECONNREFUSED
    ::closesocket(closed);
}

// --------------------------------------------------------------- discovery

// Wine reports every loopback sender as 127.0.0.1 (whatever 127.x.y.z it
// bound), so the instrument here is 127.0.0.1 itself.
TEST(Win32Discovery, RepliesAreCollectedAndASpoofedOneIsDropped) {
    Winsock ws;
    LogCapture log;
    SOCKET instrument = Bound(SOCK_DGRAM, "127.0.0.1");
    ASSERT_NE(instrument, INVALID_SOCKET);
    std::string request;
    std::thread responder([&] {
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(instrument, &readable);
        timeval tv{3, 0};
        if (::select(0, &readable, nullptr, nullptr, &tv) <= 0) return;
        char buf[64];
        sockaddr_in from{};
        int len = sizeof from;
        const int n = ::recvfrom(instrument, buf, sizeof buf, 0, reinterpret_cast<sockaddr*>(&from), &len);
        if (n > 0) request.assign(buf, buf + n);
        for (const std::string text : {"127.0.0.1,Unit A,1001", "127.0.38.10,Spoofed,666", "127.0.0.1,Unit B,1002"})
            ::sendto(instrument, text.data(), static_cast<int>(text.size()), 0, reinterpret_cast<sockaddr*>(&from), len);
    });
    // The "broadcast" address is the instrument's own loopback address.
    CWirelessLANUDP udp(PortOf(instrument), 300);
    std::vector<std::string> replies;
    const std::int64_t start = SteadyNowMs();
    EXPECT_TRUE(udp.GetDeveiceList(0x0100007Fu, replies));  // 127.0.0.1, first byte lowest
    const std::int64_t elapsed = SteadyNowMs() - start;
    responder.join();
    EXPECT_EQ(request, std::string("BRCS0\0", 6));  // six bytes, the terminator included
    EXPECT_EQ(replies, (std::vector<std::string>{"127.0.0.1,Unit A,1001", "127.0.0.1,Unit B,1002"}));
    EXPECT_EQ(log.Count("(WirelessLAN UDP) reply dropped"), 1);
    EXPECT_TRUE(log.Has("sender 127.0.0.1 named 127.0.38.10")) << log.Text();
    EXPECT_GE(elapsed, 290);  // ends after the silence
    EXPECT_LT(elapsed, 2000);
    ::closesocket(instrument);
}

}  // namespace
#endif
