#include "Platform/SerialPort.h"

#include <string>

#include "Errors/VeltoException.h"
#include "Logging/Logger.h"
#include "Platform/Clock.h"

using velto::os::IoStatus;
using velto::os::WaitStatus;

CSerialPort::~CSerialPort() {
    if (IsOpen()) velto::os::SerialClose(handle_);
}

std::optional<std::uint32_t> CSerialPort::ParsePortNumber(std::string_view name) {
    if (name.size() < 4 || name.substr(0, 3) != "COM") return std::nullopt;
    std::uint32_t number = 0;
    for (char c : name.substr(3)) {
        if (c < '0' || c > '9') return std::nullopt;
        number = number * 10 + static_cast<std::uint32_t>(c - '0');
        if (number > 999999) return std::nullopt;  // no system numbers its ports this high
    }
    if (number == 0) return std::nullopt;
    return number;
}

bool CSerialPort::DevicePath(std::string_view name, std::string& path, std::string& refusal) {
    const std::optional<std::uint32_t> number = ParsePortNumber(name);
    if (!number || !velto::os::SerialDevicePath(*number, path)) return false;
    // "COM01" is the line COM1: it opens COM1's device.  A variable set for
    // the name as spelled that names another device is not followed
    // silently to the line's device.
    std::string variable;
    std::string value;
    if (!velto::os::SpelledPortVariable(name, *number, variable, value)) return true;
    const std::string reached = velto::os::SerialDeviceIdentity(value);
    if (value == path || (!reached.empty() && reached == velto::os::SerialDeviceIdentity(path))) return true;
    const std::string line = "COM" + std::to_string(*number);
    refusal = variable + " names " + value + ", but " + std::string(name) + " is the line " + line +
              ", which opens " + path + ": set VeltoSDK_" + line + "=" + value + " to connect it";
    return false;
}

std::string CSerialPort::LineIdentity(const PortName& name) {
    std::string path;
    std::string refusal;
    if (!DevicePath(name.view(), path, refusal)) return {};
    return IdentityText(velto::os::SerialDeviceIdentity(path), path);
}

std::string CSerialPort::IdentityText(const std::string& identity, const std::string& path) {
    // A device that is not there (yet) is known by its path.
    return identity.empty() ? "COM path " + path : "COM " + identity;
}

int CSerialPort::Connect(const PortName& name, const std::int32_t* timeoutMs) {
    VLOG(LOG_INFO, "CSerialPort::Connect", "(SerialPort) Open serial port %s", name.text);
    if (IsOpen()) Disconnect();
    lineInUse_ = false;
    // A reopen is a connect of the name this port opened before; a port
    // given another name opens that line afresh.
    if (!(name == portName_)) identity_.clear();
    portName_ = name;

    std::string path;
    std::string refusal;
    if (!DevicePath(name.view(), path, refusal)) {
        if (!refusal.empty()) {
            // The name is refused as the environment maps it, not a device
            // that failed to open: the connect tells its own cause.
            VLOG(LOG_ERROR, "CSerialPort::Connect", "(SerialPort) %s not opened: %s", portName_.text, refusal.c_str());
            return VELTO_ERROR_INVALID_ARGUMENT;
        }
        VLOG(LOG_ERROR, "CSerialPort::Connect", "(SerialPort) Serial port open failure. %s GetLastError:%d",
             portName_.text, velto::os::kErrorNotFound);
        return VELTO_ERROR_PORT_OPEN;
    }
    int error = 0;
    velto::os::SerialOpenNotes notes;
    handle_ = velto::os::SerialOpen(path, error, &notes);
    lineInUse_ = !IsOpen() && velto::os::SerialLineInUse(error);
    if (!IsOpen()) {
        VLOG(LOG_ERROR, "CSerialPort::Connect", "(SerialPort) Serial port open failure. %s GetLastError:%d",
             portName_.text, error);
        // (What holds the line, where the system shows it.)
        const std::string heldBy = notes.holder.empty() ? std::string() : " Held by " + notes.holder + ".";
        if (lineInUse_)
            VLOG(LOG_ERROR, "CSerialPort::Connect",
                 "(SerialPort) %s (%s) is open in another program (another process connected it through this "
                 "library, or a program holds it exclusively): the line was left as it was.%s",
                 portName_.text, path.c_str(), heldBy.c_str());
        else if (error == velto::os::kErrorNotFound)
            VLOG(LOG_ERROR, "CSerialPort::Connect", "(SerialPort) %s (%s) is not there: no such port.", portName_.text,
                 path.c_str());
        return VELTO_ERROR_PORT_OPEN;
    }
    // The device this handle reached, whatever the path names by the time
    // a caller compares it with what it checked.
    const std::string reached = IdentityText(velto::os::SerialOpenedIdentity(handle_, path), path);
    if (!identity_.empty() && reached != identity_) {
        VLOG(LOG_ERROR, "CSerialPort::Connect",
             "(SerialPort) %s now opens another device (%s) than the one this connection opened (%s): not reopened",
             portName_.text, reached.c_str(), identity_.c_str());
        velto::os::SerialClose(handle_);
        handle_ = velto::os::kInvalidHandle;
        return VELTO_ERROR_PORT_OPEN;
    }
    identity_ = reached;
    if (notes.endedLeftOverExclusiveMode)
        VLOG(LOG_WARN, "CSerialPort::Connect",
             "(SerialPort) %s (%s) was in exclusive mode and no process this one can see has it open (a "
             "left-over of a program that ended, or a program of another process-number namespace): ended that "
             "mode.",
             portName_.text, path.c_str());
    setTimeout(timeoutMs != nullptr ? timeoutMs : &timeoutMs_);
    clearSystemBuffer();
    return 0;
}

void CSerialPort::Disconnect() {
    if (!IsOpen()) return;
    VLOG(LOG_INFO, "CSerialPort::Disconnect", "(SerialPort) Close serial port. %s", portName_.text);
    velto::os::SerialClose(handle_);
    handle_ = velto::os::kInvalidHandle;
}

void CSerialPort::setTimeout(const std::int32_t* timeoutMs) {
    if (timeoutMs == nullptr) return;
    VLOG(LOG_INFO, "CSerialPort::setTimeout", "(SerialPort) Change timeout. %d", *timeoutMs);
    timeoutMs_ = *timeoutMs < 0 ? 0 : *timeoutMs;
}

WaitStatus CSerialPort::WaitLine(velto::os::Direction direction, std::int64_t deadline, int& error) {
    const WaitStatus w = WaitInSlices(deadline, error, [&](std::int32_t ms, int& e) {
        return velto::os::WaitSerial(handle_, direction, ms, e);
    });
    if (w == WaitStatus::Failed && Interrupted())
        VLOG(LOG_ERROR, "CSerialPort::WaitLine", "(SerialPort) wait interrupted.");
    return w;
}

bool CSerialPort::Write(const std::uint8_t* data, std::uint32_t count, std::uint32_t& written) {
    VLOG(LOG_INFO, "CSerialPort::Write", "(SerialPort) Write");
    written = 0;
    bool ok = IsOpen() && (data != nullptr || count == 0);
    std::int64_t deadline = velto::MonotonicMs() + timeoutMs_;
    while (ok && written < count) {
        int error = 0;
        WaitStatus w = WaitLine(velto::os::Direction::Write, deadline, error);
        if (w == WaitStatus::Failed) {
            ok = false;
            break;
        }
        if (w == WaitStatus::TimedOut) break;
        velto::os::IoResult r = velto::os::SerialWrite(handle_, data + written, count - written);
        if (r.status == IoStatus::Done) {
            written += static_cast<std::uint32_t>(r.count);
        } else if (r.status != IoStatus::WouldBlock) {
            ok = false;
        } else if (velto::RemainingMs(deadline) == 0) {
            break;
        }
    }
    if (!ok) {
        VLOG(LOG_ERROR, "CSerialPort::Write", "(SerialPort) Write error. %d", static_cast<int>(count));
        return false;
    }
    DumpBytes("CSerialPort::Write", "(SerialPort) Writed", data, written);
    return true;
}

bool CSerialPort::Read(std::uint8_t* buffer, std::uint32_t count, std::uint32_t& read) {
    read = 0;
    bool ok = IsOpen() && (buffer != nullptr || count == 0);
    int error = ok ? 0 : velto::os::kErrorNotFound;
    // A read ends when the count has arrived or the time-out since the call
    // has passed; a hang-up of the line is an error.
    std::int64_t deadline = velto::MonotonicMs() + timeoutMs_;
    while (ok && read < count) {
        WaitStatus w = WaitLine(velto::os::Direction::Read, deadline, error);
        if (w == WaitStatus::Failed) {
            ok = false;
            break;
        }
        if (w == WaitStatus::TimedOut) break;
        velto::os::IoResult r = velto::os::SerialRead(handle_, buffer + read, count - read);
        if (r.status == IoStatus::Done) {
            read += static_cast<std::uint32_t>(r.count);
        } else if (r.status == IoStatus::WouldBlock) {
            if (velto::RemainingMs(deadline) == 0) break;
        } else {
            error = r.error;
            ok = false;
        }
    }
    if (!ok) {
        VLOG(LOG_ERROR, "CSerialPort::Read", "(SerialPort) Read error. size:%d WSAGetLastError:%d",
             static_cast<int>(count), error);
        read = 0;
        return false;
    }
    VLOG(LOG_INFO, "CSerialPort::Read", "(SerialPort)size readed:%d rquest:%d", static_cast<int>(read),
         static_cast<int>(count));
    DumpBytes("CSerialPort::Read", "(SerialPort) Read", buffer, read);
    return true;
}

std::size_t CSerialPort::BytesWaiting() { return IsOpen() ? velto::os::SerialBytesWaiting(handle_) : 0; }

int CSerialPort::clearSystemBuffer() {
    VLOG(LOG_INFO, "CSerialPort::clearSystemBuffer", "(SerialPort) Clear buffer.");
    if (!IsOpen()) return 0;
    velto::os::SerialDiscardInput(handle_);
    std::int32_t saved = timeoutMs_;
    const std::int32_t brief = 1;
    setTimeout(&brief);
    // Drop whatever still trickles in; an instrument that never stops sending
    // cannot hold the caller longer than the time-out in force.
    std::int64_t deadline = velto::MonotonicMs() + saved;
    std::uint8_t byte = 0;
    std::uint32_t got = 0;
    while (Read(&byte, 1, got) && got == 1 && velto::RemainingMs(deadline) > 0) {
    }
    setTimeout(&saved);
    return 1;
}
