/*
 * Carries bytes to and from an instrument over one non-blocking TCP socket, bounding waits by
 * deadlines on the monotonic clock. Connect starts the socket library, settles the address, opens
 * the socket and retries a failed connection; Write and Read then loop over a shared readiness
 * wait until the count is met or the time-out in force runs out. The waits are cut into slices so
 * that an interrupt is noticed, and a failed wait is told from an interrupted one by asking
 * Interrupted(). disconnect undoes whatever part of the opening took place, yet keeps the address,
 * so a later Connect under the same name returns to it.
 */
#include "Platform/WirelessLAN.h"

#include <atomic>
#include <string>

#include "Errors/VeltoException.h"
#include "Logging/Logger.h"
#include "Platform/Clock.h"

using velto::os::IoStatus;
using velto::os::WaitStatus;

namespace {
// Tells readiness that no outer deadline applies, leaving its own cycle count as the bound.
constexpr std::int64_t kNoDeadline = INT64_MAX;

// Shared by all transports and atomic, so it can be replaced while another thread resolves a name.
// Null selects the system's resolver at the time of use.
std::atomic<CWirelessLAN::Resolver> g_resolver{nullptr};

std::string AddressText(const velto::os::Ipv4Address& address) {
    return std::to_string(address.octet[0]) + "." + std::to_string(address.octet[1]) + "." +
           std::to_string(address.octet[2]) + "." + std::to_string(address.octet[3]);
}

// A failed connect's cause in words, after the system's code in its log
// line (": no network reaches that address ..."); empty for a code that
// says none of these causes.
const char* CauseWords(velto::os::ConnectCause cause) {
    using velto::os::ConnectCause;
    // Without a default label, a compiler can warn when a new cause is added but not handled here.
    switch (cause) {
    case ConnectCause::NoNetwork:
        return ": no network reaches that address (this computer has no address on that network, its cable is out, "
               "or no route leads there)";
    case ConnectCause::NoHost:
        return ": no host answers at that address on its network (the instrument there is off or gone)";
    case ConnectCause::Refused: return ": the host at that address refused the connection";
    case ConnectCause::TimedOut: return ": the connection attempt timed out";
    case ConnectCause::Other: break;
    }
    return "";
}
}  // namespace

void CWirelessLAN::SetResolver(Resolver resolver) { g_resolver.store(resolver); }

// Closing here keeps the socket and the library start from outliving the object. It may take as
// long as the drain in clearSystemBuffer.
CWirelessLAN::~CWirelessLAN() { disconnect(); }

bool CWirelessLAN::IsDottedAddress(std::string_view text) {
    int groups = 0;
    std::size_t i = 0;
    while (groups < 4) {
        std::size_t digits = 0;
        while (i < text.size() && text[i] >= '0' && text[i] <= '9') {
            ++i;
            ++digits;
        }
        if (digits < 1 || digits > 3) return false;
        ++groups;
        // A dot is demanded after the first three groups only, so "1.2.3.4." ends the loop with
        // the last dot unread and fails the final length test.
        if (groups < 4) {
            if (i >= text.size() || text[i] != '.') return false;
            ++i;
        }
    }
    // Anything left over, such as a port suffix or a space, makes the text a host name for the
    // caller.
    return i == text.size();
}

bool CWirelessLAN::getSockAddr(const PortName& name, velto::os::Ipv4Address& address, bool quiet) {
    std::string_view full = name.view();
    // The size test comes first because substr(2) throws on a text shorter than two characters. A
    // name of two characters or fewer gives an empty text, which is rejected below without calling
    // a resolver.
    std::string text(full.size() > 2 ? full.substr(2) : std::string_view{});
    // Dotted text never reaches the resolver, even when its parse fails: the parse result is final
    // on this path.
    if (IsDottedAddress(text)) {
        int r = velto::os::ParseIPv4(text.c_str(), address);
        if (r != 1 && !quiet) {
            VLOG(LOG_ERROR, "CWirelessLAN::getSockAddr",
                 "(WirelessLAN) InetPtonA failed. return:%d, address.c_str:%s, sockAddr.sin_addr.s_addr:%p", r,
                 text.c_str(), static_cast<void*>(address.octet));
        }
        return r == 1;
    }
    velto::os::Ipv4Address resolved;
    // Loaded once, so the null test and the call below see the same pointer even if SetResolver
    // runs in between.
    const Resolver resolver = g_resolver.load();
    if (text.empty() || (resolver != nullptr ? resolver : &velto::os::ResolveIPv4)(text.c_str(), resolved) != 0) {
        if (!quiet)
            VLOG(LOG_ERROR, "CWirelessLAN::getSockAddr", "(WirelessLAN) getaddrinfo failed. address:%s", text.c_str());
        return false;
    }
    // The resolved address is written as dotted text and parsed again, so both paths fill the
    // result through the same parser.
    std::string ip = AddressText(resolved);
    int r = velto::os::ParseIPv4(ip.c_str(), address);
    if (r != 1 && !quiet) {
        VLOG(LOG_ERROR, "CWirelessLAN::getSockAddr",
             "(WirelessLAN) InetPtonA failed. return:%d, strIP:%s, sockAddr.sin_addr.s_addr:%p", r, ip.c_str(),
             static_cast<void*>(address.octet));
    }
    return r == 1;
}

std::string CWirelessLAN::AddressIdentity(const PortName& name) {
    // The resolver needs the socket library started (Winsock).
    const bool started = velto::os::NetStartup() == 0;
    // Needs no transport object or open connection. The library start above is matched by a
    // cleanup only when it succeeded, which leaves the starts held by open transports in balance.
    velto::os::Ipv4Address address;
    const bool found = getSockAddr(name, address, true);
    if (started) velto::os::NetCleanup();
    if (!found) return {};
    return "IP" + AddressText(address);
}

bool CWirelessLAN::keepAddress(const PortName& name) {
    // The name must match as well as an address being present: a Connect under another name has to
    // resolve afresh. After Aim with the same name, this returns at once and the aimed address is
    // used.
    if (address_ && resolvedName_ == name) return true;
    velto::os::Ipv4Address resolved;
    if (!getSockAddr(name, resolved)) return false;
    // Both members change only after a successful lookup, so a failed one leaves the earlier pair
    // intact and still matching.
    address_ = resolved;
    resolvedName_ = name;
    return true;
}

// Presets the pair that keepAddress looks for, so the next Connect with this name skips the
// lookup. A connection already open is not moved.
bool CWirelessLAN::Aim(const PortName& name, const std::string& identity) {
    // "IP" and a dotted address, as AddressIdentity writes it.
    velto::os::Ipv4Address address;
    // The length and prefix tests guard the reads from offset 2. Parsing into a local means that a
    // malformed identity leaves the present target unchanged.
    if (identity.size() < 2 || identity.compare(0, 2, "IP") != 0 || !IsDottedAddress(identity.substr(2)) ||
        velto::os::ParseIPv4(identity.c_str() + 2, address) != 1)
        return false;
    address_ = address;
    resolvedName_ = name;
    return true;
}

std::string CWirelessLAN::OpenedIdentity() const {
    // The kept address survives a disconnect, so the open socket has to be tested too; otherwise a
    // closed transport would still report an identity.
    return IsConnected() && address_ ? "IP" + AddressText(*address_) : std::string();
}

int CWirelessLAN::initWinSocket() {
    int r = velto::os::NetStartup();
    if (r != 0) {
        VLOG(LOG_ERROR, "CWirelessLAN::initWinSocket", "(WirelessLAN) WSAStartup failed. %s",
             velto::os::StartupErrorName(r));
        return r;
    }
    // Set only on success, because disconnect calls NetCleanup exactly when this flag is up.
    libraryStarted_ = true;
    return 0;
}

bool CWirelessLAN::setSocketOption() {
    int error = velto::os::SetReuseAddress(socket_);
    if (error != 0) {
        VLOG(LOG_ERROR, "CWirelessLAN::setSocketOption",
             "(WirelessLAN) setsockopt<SO_REUSEADDR> return status[%d]. WSAGetLastError:%d", -1, error);
        return false;
    }
    return true;
}

// Only a failed connectSocket is retried; failures of the library, the lookup, the socket or its
// option return at once. With the default limits, three attempts of 5000 ms wait about 15 s at
// most for an address that never answers.
int CWirelessLAN::Connect(const PortName& name, const std::int32_t* timeoutMs) {
    // An open socket is closed first, since its handle would be lost when socket_ is overwritten
    // below.
    if (IsConnected()) disconnect();
    lastAttempts_ = 0;
    for (int attempt = 0; attempt < limits_.connectAttempts; ++attempt) {
        // (An attempt's cause is its own: one interrupted or failing before
        // its connect carries none of the attempt before it.)
        lastCause_ = velto::os::ConnectCause::Other;
        if (Interrupted()) {
            VLOG(LOG_ERROR, "CWirelessLAN::Connect", "(WirelessLAN) connect interrupted. %s", name.text);
            return VELTO_ERROR_PORT_OPEN;
        }
        // Counted after the interrupt test, so an attempt that never began is not included: an
        // interrupt during the first attempt that is still set at the next pass leaves the count
        // at 1.
        lastAttempts_ = attempt + 1;
        VLOG(LOG_INFO, "CWirelessLAN::Connect", "(WirelessLAN) Connect wireless LAN %s retry:%d", name.text, attempt);
        // Null keeps the time-out in force. A new value stays for later reads and writes even if
        // this connect fails.
        if (timeoutMs != nullptr) timeoutMs_ = *timeoutMs;
        // Tested on each pass because the disconnect after a failed attempt also releases the
        // library, so the next attempt has to start it again.
        if (!libraryStarted_ && initWinSocket() != 0) {
            VLOG(LOG_ERROR, "CWirelessLAN::Connect", "(WirelessLAN) socket initialize failed.");
            return VELTO_ERROR_PORT_OPEN;
        }
        // Resolved once: a reopen goes to the address the first connect reached.
        if (!keepAddress(name)) {
            VLOG(LOG_ERROR, "CWirelessLAN::Connect", "(WirelessLAN) getSockAddr failed.");
            return VELTO_ERROR_PORT_OPEN;
        }
        const velto::os::Ipv4Address address = *address_;
        int error = 0;
        socket_ = velto::os::TcpSocket(error);
        if (!IsConnected()) {
            VLOG(LOG_ERROR, "CWirelessLAN::Connect", "(WirelessLAN) socket failed. arg:AF_INET, SOCK_STREAM");
            return VELTO_ERROR_PORT_OPEN;
        }
        if (!setSocketOption()) {
            VLOG(LOG_ERROR, "CWirelessLAN::Connect", "(WirelessLAN) setSocketOption failed.");
            disconnect();
            return VELTO_ERROR_PORT_OPEN;
        }
        if (connectSocket(address) == 0) {
            VLOG(LOG_INFO, "CWirelessLAN::Connect", "(WirelessLAN) connectSocket success.");
            // Recorded on success only, so GetPortName keeps the last name that was connected,
            // even after a later failure.
            portName_ = name;
            // Lets disconnect shut down the sending side, a step it skips for a socket that never
            // connected.
            established_ = true;
            return 0;
        }
        VLOG(LOG_ERROR, "CWirelessLAN::Connect", "(WirelessLAN) connectSocket failed. %s at %s", name.text,
             AddressText(address).c_str());
        // Each retry gets a new socket. The kept address is not cleared, so the retries go to the
        // same host without another lookup.
        disconnect();
    }
    return VELTO_ERROR_PORT_OPEN;
}

// Returns 0 when connected, 1 when preparation or a wait failed or was interrupted, 2 when the
// window passed, and 3 when the system reported a failed connect. Connect tests only for zero; the
// cause is recorded just for 3, so after a silent time-out it remains Other.
int CWirelessLAN::connectSocket(const velto::os::Ipv4Address& address) {
    // Must come before StartConnect: a blocking connect would ignore both the window and the
    // interrupt.
    int error = velto::os::SetNonBlocking(socket_);
    if (error != 0) {
        VLOG(LOG_ERROR, "CWirelessLAN::connectSocket", "(WirelessLAN) ioctlsocket error. WSAGetLastError:%d", error);
        return 1;
    }
    switch (velto::os::StartConnect(socket_, address, limits_.port, error)) {
    case velto::os::ConnectStatus::Connected:
        VLOG(LOG_ERROR, "CWirelessLAN::connectSocket", "(WirelessLAN) connected. WSAGetLastError:%d", 0);
        return 0;
    case velto::os::ConnectStatus::Failed:
        lastCause_ = velto::os::ConnectCauseOf(error);
        VLOG(LOG_ERROR, "CWirelessLAN::connectSocket", "(WirelessLAN) connect failed. WSAGetLastError:%d%s", error,
             CauseWords(lastCause_));
        return 3;
    case velto::os::ConnectStatus::InProgress:
        break;
    }
    std::int64_t start = velto::MonotonicMs();
    std::int64_t deadline = start + limits_.connectWindowMs;
    while (velto::MonotonicMs() < deadline) {
        std::int32_t slice = velto::RemainingMs(deadline);
        // A wait is cut to the slice, and the last one to what is left: with 5000 and 1000 ms, a
        // wait begun at 4600 ms gets 400 ms.
        if (slice > limits_.connectSliceMs) slice = limits_.connectSliceMs;
        WaitStatus w = waitSocket(velto::os::Direction::Write, slice, error);
        // An interrupt also arrives as Failed, so it is asked about first; otherwise it would be
        // logged as a socket error.
        if (w == WaitStatus::Failed && Interrupted()) {
            VLOG(LOG_ERROR, "CWirelessLAN::connectSocket", "(WirelessLAN) connect interrupted.");
            return 1;
        }
        if (w == WaitStatus::Failed) {
            VLOG(LOG_ERROR, "CWirelessLAN::connectSocket",
                 "(WirelessLAN) select socket error. WSAGetLastError:%d getsockopt:%d", error,
                 velto::os::PendingError(socket_));
            return 1;
        }
        if (w == WaitStatus::Ready) {
            // Writable also when the connection failed: the pending error tells.
            int pending = velto::os::PendingError(socket_);
            if (pending != 0) {
                lastCause_ = velto::os::ConnectCauseOf(pending);
                VLOG(LOG_ERROR, "CWirelessLAN::connectSocket", "(WirelessLAN) connect failed. WSAGetLastError:%d%s",
                     pending, CauseWords(lastCause_));
                return 3;
            }
            VLOG(LOG_DEBUG, "CWirelessLAN::connectSocket", "(WirelessLAN) connect success");
            return 0;
        }
        VLOG(LOG_ERROR, "CWirelessLAN::connectSocket", "(WirelessLAN) select reselect time:%dms",
             static_cast<int>(velto::MonotonicMs() - start));
    }
    VLOG(LOG_ERROR, "CWirelessLAN::connectSocket",
         "(WirelessLAN) select timeout WSAGetLastError:%d getsockopt:%d: no answer to the connect within %d ms "
         "(the address's host is off the network, or its packets are dropped)",
         velto::os::LastError(), velto::os::PendingError(socket_), static_cast<int>(limits_.connectWindowMs));
    return 2;
}

WaitStatus CWirelessLAN::waitSocket(velto::os::Direction direction, std::int32_t ms, int& error) {
    // Turns the duration into an absolute deadline, so the slices together do not exceed it. A
    // negative duration counts as zero.
    return WaitInSlices(velto::MonotonicMs() + (ms > 0 ? ms : 0), error, [&](std::int32_t slice, int& e) {
        return velto::os::WaitSocket(socket_, direction, slice, e);
    });
}

// Returns the codes of checkExecReadWrite. By default 20 cycles of 50 ms give up after about a
// second; a nearer deadline shortens that, so with 30 ms left the wait is 30 ms. Write and Read
// treat code 3 as a reason to look at their own deadline again, not as a failure.
int CWirelessLAN::readiness(int direction, std::int64_t deadline) {
    if (direction != 0 && direction != 1) {
        VLOG(LOG_ERROR, "CWirelessLAN::checkExecReadWrite", "(WirelessLAN) inRW is unknown. inRW:%d", direction);
        return 2;
    }
    auto dir = direction == 0 ? velto::os::Direction::Read : velto::os::Direction::Write;
    int error = 0;
    for (int cycle = 0; cycle < limits_.readyCycles; ++cycle) {
        std::int32_t wait = limits_.readyWaitMs;
        if (deadline != kNoDeadline && velto::RemainingMs(deadline) < wait) wait = velto::RemainingMs(deadline);
        WaitStatus w = waitSocket(dir, wait, error);
        if (w == WaitStatus::Ready) return 0;
        if (w == WaitStatus::Failed && Interrupted()) {
            VLOG(LOG_ERROR, "CWirelessLAN::checkExecReadWrite", "(WirelessLAN) wait interrupted. inRW:%d", direction);
            return 1;
        }
        if (w == WaitStatus::Failed) {
            VLOG(LOG_ERROR, "CWirelessLAN::checkExecReadWrite", "(WirelessLAN) select failed. WSAGetLastError:%d, inRW:%d",
                 error, direction);
            return 1;
        }
        // Once the deadline has passed, the remaining cycles would only be empty waits with a
        // sleep between them.
        if (deadline != kNoDeadline && velto::RemainingMs(deadline) == 0) break;
        velto::SleepMs(1);
    }
    VLOG(LOG_ERROR, "CWirelessLAN::checkExecReadWrite", "(WirelessLAN) select timeout. WSAGetLastError:%d, inRW:%d",
         0, direction);
    return 3;
}

int CWirelessLAN::checkExecReadWrite(int direction) {
    // Only the two known directions are answered here. An unknown one goes on to readiness, so it
    // yields 2 whether or not a socket is open.
    if (!IsConnected() && (direction == 0 || direction == 1)) {
        VLOG(LOG_ERROR, "CWirelessLAN::checkExecReadWrite", "(WirelessLAN) select failed. WSAGetLastError:%d, inRW:%d",
             velto::os::kErrorNotFound, direction);
        return 1;
    }
    return readiness(direction, kNoDeadline);
}

// False means a broken or unusable connection, with written holding what was sent before it.
// Running out of time returns true with written below count, so the caller must compare the two.
bool CWirelessLAN::Write(const std::uint8_t* data, std::uint32_t count, std::uint32_t& written) {
    written = 0;
    if (count == 0) return true;
    if (!IsConnected() || data == nullptr) {
        VLOG(LOG_ERROR, "CWirelessLAN::Write", "(WirelessLAN) send failed. WSAGetLastError:%d", velto::os::kErrorNotFound);
        return false;
    }
    // Set when Read or clearSystemBuffer met the end of the peer's stream, and lowered only by
    // disconnect, so writing again takes a new connection.
    if (peerEnded_) {
        VLOG(LOG_ERROR, "CWirelessLAN::Write", "(WirelessLAN) send refused: connection closed by peer.");
        return false;
    }
    std::int64_t start = velto::MonotonicMs();
    // One deadline covers the whole call, not each send. With a time-out of zero or less, the loop
    // does not run and nothing is sent.
    std::int64_t deadline = start + (timeoutMs_ > 0 ? timeoutMs_ : 0);
    int check = 0;
    while (velto::MonotonicMs() < deadline) {
        check = readiness(1, deadline);
        if (check == 1 || check == 2) return false;
        if (check == 3) continue;
        // A send may take only part of the data: if 6 of 10 bytes go out, the next pass sends 4
        // from offset 6. A send that would block adds nothing and goes round again until the
        // deadline.
        velto::os::IoResult r = velto::os::SocketSend(socket_, data + written, count - written);
        if (r.status == IoStatus::Failed || r.status == IoStatus::Closed) {
            VLOG(LOG_ERROR, "CWirelessLAN::Write", "(WirelessLAN) send failed. WSAGetLastError:%d", r.error);
            return false;
        }
        if (r.status == IoStatus::Done) {
            if (r.count == 0) VLOG(LOG_DEBUG, "CWirelessLAN::Write", "(WirelessLAN) send size 0");
            written += static_cast<std::uint32_t>(r.count);
        }
        if (written == count) return true;
    }
    VLOG(LOG_ERROR, "CWirelessLAN::Write",
         "(WirelessLAN) send data size error. written:%d, size:%d check:%d time:%d, timeoout:%d",
         static_cast<int>(written), static_cast<int>(count), check, static_cast<int>(velto::MonotonicMs() - start),
         timeoutMs_);
    return true;
}

// Waits for exactly count bytes. Asking for 64 when the instrument sends 20 and stays connected
// lasts the full time-out, then returns true with read at 20, so callers must check read.
bool CWirelessLAN::Read(std::uint8_t* buffer, std::uint32_t count, std::uint32_t& read) {
    read = 0;
    if (count == 0) return true;
    if (!IsConnected() || buffer == nullptr) {
        VLOG(LOG_ERROR, "CWirelessLAN::Read", "(WirelessLAN) recv failed. WSAGetLastError:%d", velto::os::kErrorNotFound);
        return false;
    }
    std::int64_t start = velto::MonotonicMs();
    std::int64_t deadline = start + (timeoutMs_ > 0 ? timeoutMs_ : 0);
    int check = 0;
    while (velto::MonotonicMs() < deadline) {
        check = readiness(0, deadline);
        if (check == 1 || check == 2) return false;
        if (check == 3) continue;
        velto::os::IoResult r = velto::os::SocketRecv(socket_, buffer + read, count - read, true);
        if (r.status == IoStatus::Failed) {
            VLOG(LOG_ERROR, "CWirelessLAN::Read", "(WirelessLAN) recv failed. WSAGetLastError:%d", r.error);
            return false;
        }
        if (r.status == IoStatus::Closed) {
            // The peer is gone: nothing more can arrive, so end the read now.
            peerEnded_ = true;
            VLOG(LOG_DEBUG, "CWirelessLAN::Read", "(WirelessLAN) read size 0");
            VLOG(LOG_ERROR, "CWirelessLAN::Read", "(WirelessLAN) connection closed by peer. readed:%d, size:%d",
                 static_cast<int>(read), static_cast<int>(count));
            return false;
        }
        // A socket reported ready can still have nothing to give; the loop waits again instead of
        // treating that as an error.
        if (r.status == IoStatus::WouldBlock) continue;
        read += static_cast<std::uint32_t>(r.count);
        VLOG(LOG_DEBUG, "CWirelessLAN::Read", "(WirelessLAN) size read:%d readed:%d rquest:%d",
             static_cast<int>(r.count), static_cast<int>(read), static_cast<int>(count));
        if (read == count) {
            VLOG(LOG_INFO, "CWirelessLAN::Read", "(WirelessLAN)size readed:%d rquest:%d", static_cast<int>(read),
                 static_cast<int>(count));
            DumpBytes("CWirelessLAN::Read", "(WirelessLAN) Read", buffer, read);
            return true;
        }
    }
    VLOG(LOG_ERROR, "CWirelessLAN::Read",
         "(WirelessLAN) read error. readed:%d, size:%d check:%d time:%d, timeoout:%d", static_cast<int>(read),
         static_cast<int>(count), check, static_cast<int>(velto::MonotonicMs() - start), timeoutMs_);
    return true;
}

// Read and Write compute their deadline as they start, so a change applies from the next call on.
void CWirelessLAN::setTimeout(const std::int32_t* timeoutMs) {
    if (timeoutMs == nullptr) return;
    VLOG(LOG_INFO, "CWirelessLAN::setTimeout", "(WirelessLAN) Change timeout. %d", *timeoutMs);
    timeoutMs_ = *timeoutMs;
}

// This can block for a whole readiness check, about a second by default, when nothing arrives. A
// socket whose peer has closed also counts as readable, so true does not promise a byte.
bool CWirelessLAN::hasData() { return IsConnected() && checkExecReadWrite(0) == 0; }

std::size_t CWirelessLAN::BytesWaiting() { return IsConnected() ? velto::os::SocketBytesWaiting(socket_) : 0; }

int CWirelessLAN::clearSystemBuffer() {
    VLOG(LOG_INFO, "CWirelessLAN::clearSystemBuffer", "(WirelessLAN) Clear buffer.");
    if (!IsConnected()) return 0;
    // A peer that never stops sending cannot hold the caller longer than the
    // time-out in force.
    std::int64_t deadline = velto::MonotonicMs() + (timeoutMs_ > 0 ? timeoutMs_ : 0);
    std::uint8_t byte = 0;
    for (;;) {
        // Reads and discards one byte at a time until the socket has none ready, without a
        // readiness wait, so an empty buffer ends the loop at once.
        velto::os::IoResult r = velto::os::SocketRecv(socket_, &byte, 1, true);
        if (r.status == IoStatus::Closed) peerEnded_ = true;
        // The peer's end of stream counts as cleared and gives 0; otherwise the receive's own code
        // is passed on.
        if (r.status != IoStatus::Done || r.count == 0) return r.status == IoStatus::Closed ? 0 : r.error;
        if (velto::RemainingMs(deadline) == 0) return 1;
    }
}

// Can be called repeatedly: with no socket and no library start, it just resets the flags and
// returns true. A failing step is remembered in ok but does not stop the later ones, so the handle
// and the library are still given up.
bool CWirelessLAN::disconnect() {
    VLOG(LOG_INFO, "CWirelessLAN::disconnect", "(WirelessLAN) disconnect wireless LAN");
    bool ok = true;
    if (IsConnected()) {
        // (A socket whose connect failed has no connection to shut down.)
        if (int e = established_ ? velto::os::ShutdownSend(socket_) : 0; e != 0) {
            VLOG(LOG_ERROR, "CWirelessLAN::disconnect", "(WirelessLAN) shutdown WSAGetLastError:%d", e);
            ok = false;
        }
        // Runs between the shutdown and the close, because closing a TCP socket with unread data
        // can reset the connection instead of ending it in order. A peer that keeps sending can
        // hold this for up to the time-out.
        clearSystemBuffer();
        if (int e = velto::os::CloseSocket(socket_); e != 0) {
            VLOG(LOG_ERROR, "CWirelessLAN::disconnect", "(WirelessLAN) closesocket  WSAGetLastError:%d", e);
            ok = false;
        }
        // Cleared even when the close failed, so the same handle is not closed twice.
        socket_ = velto::os::kInvalidHandle;
    }
    established_ = false;
    // Lowered after the drain, which may itself raise it; otherwise the next connection would
    // refuse to write.
    peerEnded_ = false;
    // Stands outside the socket test because the library may have been started by a Connect that
    // failed before it had a socket. It comes after the close, which still needs the library.
    if (libraryStarted_) {
        if (int e = velto::os::NetCleanup(); e != 0) {
            VLOG(LOG_ERROR, "CWirelessLAN::disconnect", "(WirelessLAN) WSACleanup WSAGetLastError:%d", e);
            ok = false;
        }
        libraryStarted_ = false;
    }
    return ok;
}
