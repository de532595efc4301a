// Transport of instruments reached over the wireless LAN: an IPv4 TCP
// client.  Port names are "IP" (any two characters) and an address or a
// host name.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/CommunicationBase.h"
#include "Platform/SystemIo.h"

class CWirelessLAN : public CCommunicationBase {
public:
    static constexpr std::uint16_t kDefaultPort = 48537;

    // Connection limits; the defaults are the production values, tests
    // shorten them.
    struct Limits {
        std::uint16_t port = kDefaultPort;
        int connectAttempts = 3;
        std::int32_t connectWindowMs = 5000;  // one attempt's wait for the connection
        std::int32_t connectSliceMs = 1000;   // one readiness wait while connecting
        std::int32_t readyWaitMs = 50;        // one readiness wait of a read or write
        int readyCycles = 20;                 // waits of one readiness check (about 1 s)
    };

    CWirelessLAN() = default;
    explicit CWirelessLAN(const Limits& limits) : limits_(limits) {}
    ~CWirelessLAN() override;
    CWirelessLAN(const CWirelessLAN&) = delete;
    CWirelessLAN& operator=(const CWirelessLAN&) = delete;

    bool Write(const std::uint8_t* data, std::uint32_t count, std::uint32_t& written) override;
    bool Read(std::uint8_t* buffer, std::uint32_t count, std::uint32_t& read) override;
    int Connect(const PortName& name, const std::int32_t* timeoutMs) override;
    void Disconnect() override { disconnect(); }
    PortName GetPortName() override { return portName_; }
    void setTimeout(const std::int32_t* timeoutMs) override;
    int clearSystemBuffer() override;
    bool isWireless() override { return true; }
    bool hasData() override;
    std::size_t BytesWaiting() override;
    std::string OpenedIdentity() const override;
    bool Aim(const PortName& name, const std::string& identity) override;

    // Closes the socket and releases the socket library; false when a step failed.
    bool disconnect();
    // Readiness wait, direction 0 read or 1 write: 0 ready, 1 wait failed,
    // 2 unknown direction, 3 not ready within the readiness check.
    int checkExecReadWrite(int direction);

    bool IsConnected() const { return socket_ != velto::os::kInvalidHandle; }
    // Attempts the last Connect made (for diagnostics and tests).
    int LastConnectAttempts() const { return lastAttempts_; }
    bool NoNetwork() const override { return lastCause_ == velto::os::ConnectCause::NoNetwork; }

    // True when the whole text is four groups of one to three digits joined by dots.
    static bool IsDottedAddress(std::string_view text);

    // The instrument a port name reaches, as Connect resolves it: "IP" and
    // its numeric address ("IP127.0.0.1" for "IP2130706433",
    // "IP0x7f.0.0.1" and "IP::ffff:127.0.0.1"); empty when the name
    // resolves to no address.
    static std::string AddressIdentity(const PortName& name);

    // The resolver of host names of every CWirelessLAN: 0 and the address,
    // or the resolver's code.  The system's (velto::os::ResolveIPv4) unless
    // a test sets its own (null restores the system's).
    using Resolver = int (*)(const char* host, velto::os::Ipv4Address& address);
    static void SetResolver(Resolver resolver);

private:
    // The address of the text after a port name's first two characters:
    // dotted, or as the system's resolver reads it (a host name, the other
    // numeric forms); false when none, the cause logged unless `quiet`.
    static bool getSockAddr(const PortName& name, velto::os::Ipv4Address& address, bool quiet = false);
    int connectSocket(const velto::os::Ipv4Address& address);
    bool setSocketOption();
    int initWinSocket();
    int readiness(int direction, std::int64_t deadline);
    // Resolves the name into address_ unless it is the one kept: false when
    // it resolves to nothing.
    bool keepAddress(const PortName& name);
    // One wait of up to ms for the socket, in slices that look at the
    // interrupt; Failed (error 0) once the transport is interrupted.
    velto::os::WaitStatus waitSocket(velto::os::Direction direction, std::int32_t ms, int& error);

    Limits limits_;
    PortName portName_;
    velto::os::NativeHandle socket_ = velto::os::kInvalidHandle;
    bool libraryStarted_ = false;
    std::int32_t timeoutMs_ = 10000;
    int lastAttempts_ = 0;
    // The address this transport connects to: the one its link aimed it at
    // (Aim: what the connect identified), else the one its first connect
    // resolved its name to.  Every later connect (a reopen after a time-out)
    // goes to it, so a connection never moves to whatever its host name
    // resolves to later.
    std::optional<velto::os::Ipv4Address> address_;
    PortName resolvedName_;  // the name address_ was resolved from
    // The cause the last attempt of the last Connect failed with, and
    // whether the socket is connected (its connect succeeded).
    velto::os::ConnectCause lastCause_ = velto::os::ConnectCause::Other;
    bool established_ = false;
    // The peer ended its side of the connection (a read met its end, after a
    // close or a half-close): nothing can arrive on this socket any more, so
    // a later write fails at once, as one after a reset does.
    bool peerEnded_ = false;
};
