// The operating-system services the transports need, as a narrow interface
// with one backend per system (Posix/, Win32/).  Nothing here exposes a system
// header: handles are plain integers and results small structs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace velto::os {

using NativeHandle = std::intptr_t;
inline constexpr NativeHandle kInvalidHandle = -1;

// The system's code for "no such file or device" (reported for a port name
// that names no device).
extern const int kErrorNotFound;

// The calling thread's last system error code.
int LastError();

enum class IoStatus {
    Done,        // `count` bytes were moved (count may be 0 for a datagram)
    WouldBlock,  // nothing could be moved without waiting
    Closed,      // the peer closed the connection or the line hung up
    Failed,      // a system error, in `error`
};

struct IoResult {
    IoStatus status = IoStatus::Failed;
    std::size_t count = 0;
    int error = 0;
};

enum class WaitStatus {
    Ready,     // readable / writable, or an error or hang-up is pending
    TimedOut,  // nothing within the time
    Failed,    // the wait itself failed, the code in `error`
};

enum class Direction { Read, Write };

// Waits up to `ms` milliseconds (0: just test) for a serial line / a socket
// to be ready.  The two are separate because a system may not wait on both
// kinds of handle with one call.
WaitStatus WaitSerial(NativeHandle handle, Direction direction, std::int32_t ms, int& error);
WaitStatus WaitSocket(NativeHandle handle, Direction direction, std::int32_t ms, int& error);

// --- Serial lines -----------------------------------------------------------

// The device path of serial port number n (n >= 1); false when none can be formed.
bool SerialDevicePath(std::uint32_t number, std::string& path);
// Where ports are mapped to devices by variables of the environment (POSIX):
// the variable of a port name spelled otherwise than "COM<n>" with its
// number ("VeltoSDK_COM01" for "COM01", "COM1" being the line's own name)
// and its value, when it is set; false otherwise (and always on Windows).
bool SpelledPortVariable(std::string_view spelling, std::uint32_t number, std::string& variable,
                         std::string& value);
// The identity of the device a path reaches, the same through every path
// to it (a symbolic link, "/dev/./"): POSIX the device number of a device
// file (of a pseudo-terminal, with the devpts instance it lives on: each
// instance numbers its terminals alike), else the file's; Windows the
// path's device name.  Empty when the path reaches nothing.
std::string SerialDeviceIdentity(const std::string& path);
// The same identity of the device an open handle reached (POSIX: its
// descriptor's, whatever the path names by now; Windows: the path's, which
// names the device it opened), so that a caller compares what it opened
// with what it checked.  Empty when it cannot be read.
std::string SerialOpenedIdentity(NativeHandle handle, const std::string& path);
// What SerialOpen found of the line besides its result, for its log.
struct SerialOpenNotes {
    // A refused open: what holds the line, where the system shows it
    // ("process 4242 (velto)"); empty where it cannot be told.
    std::string holder;
    // POSIX: the line was in exclusive mode (TIOCEXCL) and no process that
    // /proc shows this one has it open (a left-over of a program that
    // ended, or a holder in another process-number namespace, which /proc
    // does not show); the open ended that mode.
    bool endedLeftOverExclusiveMode = false;
};
// Opens the device for this process alone, without becoming its
// controlling terminal, configured raw at 115200 baud 8N1 with no
// flow-control translation, and non-blocking.  kInvalidHandle on failure,
// the system code in `error`.  A line that another process holds is
// refused before anything of it is set: its settings, modem lines, input
// and exclusivity stay the holder's (`error` then satisfies
// SerialLineInUse).  POSIX: the holder is the process that holds the
// advisory lock (flock) of the node it opened or of the device's own node
// in /dev, which only an open of that node takes, whatever node of the
// device either opens, root's open included; or a program that keeps the
// line open in exclusive mode.  Windows: the port is opened without
// sharing; under wine, which shares it all the same, the port's name is
// held (a named object) by the process that opened it.
NativeHandle SerialOpen(const std::string& path, int& error, SerialOpenNotes* notes = nullptr);
// Whether SerialOpen's error says that the line is open in another program.
bool SerialLineInUse(int error);
void SerialClose(NativeHandle handle);
// One read or write without waiting.  A hang-up is Closed.
IoResult SerialRead(NativeHandle handle, void* buffer, std::size_t count);
IoResult SerialWrite(NativeHandle handle, const void* data, std::size_t count);
// Drops the input the driver holds.
void SerialDiscardInput(NativeHandle handle);
// How many received bytes wait to be read at this moment, without waiting
// (a hang-up alone is not input).
std::size_t SerialBytesWaiting(NativeHandle handle);

// --- Sockets ----------------------------------------------------------------

struct Ipv4Address {
    std::uint8_t octet[4] = {};
    bool operator==(const Ipv4Address&) const = default;
};

// Socket library start and release (a no-op where the system needs none).
// 0 or the error code; StartupErrorName turns the code into its name.
int NetStartup();
int NetCleanup();
const char* StartupErrorName(int code);

// Converts dotted text to an address with the standard conversion; the
// result of the conversion (1 success) is returned.
int ParseIPv4(const char* text, Ipv4Address& address);
// Resolves a host name to its first IPv4 stream address; 0 or the resolver's code.
int ResolveIPv4(const char* host, Ipv4Address& address);

// A close-on-exec TCP or UDP socket, kInvalidHandle on failure.
NativeHandle TcpSocket(int& error);
NativeHandle UdpSocket(int& error);
int SetReuseAddress(NativeHandle handle);  // 0 or the error code
int SetBroadcast(NativeHandle handle);
int SetNonBlocking(NativeHandle handle);

enum class ConnectStatus { Connected, InProgress, Failed };
ConnectStatus StartConnect(NativeHandle handle, const Ipv4Address& address, std::uint16_t port, int& error);
// The socket's pending error (SO_ERROR), 0 when none; a failed query gives its own code.
int PendingError(NativeHandle handle);
// What a connect's error code says of its cause, alike on every system: no
// network reaches the address (no route there: this computer has no
// address on that network, or its cable is out), no host answers at it on
// its network, the host refused the connection, the attempt timed out; or
// none of these.
enum class ConnectCause { Other, NoNetwork, NoHost, Refused, TimedOut };
ConnectCause ConnectCauseOf(int error);

// Sends without raising a signal on a closed connection.
IoResult SocketSend(NativeHandle handle, const void* data, std::size_t count);
// Receives; a peer that closed the connection gives Closed.
IoResult SocketRecv(NativeHandle handle, void* buffer, std::size_t count, bool dontWait);
// How many received bytes wait to be read at this moment, without waiting
// (a closed or reset connection alone is not input).
std::size_t SocketBytesWaiting(NativeHandle handle);
IoResult SocketSendTo(NativeHandle handle, const void* data, std::size_t count, const Ipv4Address& address,
                      std::uint16_t port);
// Receives one datagram (cut to `count`); `from` is its sender.
IoResult SocketRecvFrom(NativeHandle handle, void* buffer, std::size_t count, Ipv4Address& from);
int ShutdownSend(NativeHandle handle);  // 0 or the error code
int CloseSocket(NativeHandle handle);   // 0 or the error code

}  // namespace velto::os
