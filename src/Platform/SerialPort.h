// Transport of instruments attached to a serial port (USB or Bluetooth
// serial device).  Port names are "COM" and a number from 1.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "Platform/CommunicationBase.h"
#include "Platform/SystemIo.h"

class CSerialPort : public CCommunicationBase {
public:
    CSerialPort() = default;
    ~CSerialPort() override;
    CSerialPort(const CSerialPort&) = delete;
    CSerialPort& operator=(const CSerialPort&) = delete;

    bool Write(const std::uint8_t* data, std::uint32_t count, std::uint32_t& written) override;
    bool Read(std::uint8_t* buffer, std::uint32_t count, std::uint32_t& read) override;
    int Connect(const PortName& name, const std::int32_t* timeoutMs) override;
    void Disconnect() override;
    PortName GetPortName() override { return portName_; }
    void setTimeout(const std::int32_t* timeoutMs) override;
    int clearSystemBuffer() override;
    bool isWireless() override { return false; }
    bool hasData() override { return false; }
    std::size_t BytesWaiting() override;
    std::string OpenedIdentity() const override { return IsOpen() ? identity_ : std::string(); }
    bool LineInUse() const override { return lineInUse_; }

    bool IsOpen() const { return handle_ != velto::os::kInvalidHandle; }

    // The port number of a name "COM<n>" (n from 1, decimal digits only),
    // nothing for any other name.
    static std::optional<std::uint32_t> ParsePortNumber(std::string_view name);

    // The line a port name reaches: "COM" and the identity of the device it
    // opens (SerialDeviceIdentity), so that every name of one device gives
    // one text (a device not there, by its path); empty when the name
    // opens none.
    static std::string LineIdentity(const PortName& name);

private:
    // The device path the name opens: false for a name that is no port,
    // and for one spelled with leading zeros whose own variable
    // ("VeltoSDK_COM01") names a device other than the line's (COM1's):
    // `refusal` then says which variable to set.
    static bool DevicePath(std::string_view name, std::string& path, std::string& refusal);

    // Waits for the line until the deadline, in slices that look at the
    // interrupt; Failed (error 0) once the transport is interrupted.
    velto::os::WaitStatus WaitLine(velto::os::Direction direction, std::int64_t deadline, int& error);

    // LineIdentity's text for a device identity, or for a path that reaches
    // none.
    static std::string IdentityText(const std::string& identity, const std::string& path);

    PortName portName_;
    velto::os::NativeHandle handle_ = velto::os::kInvalidHandle;
    // The device this port's first open of its name reached: a reopen of
    // that name (after a time-out) that reaches another one fails, so that
    // a connection never moves to another line.
    std::string identity_;
    std::int32_t timeoutMs_ = 10000;
    // The last Connect found the line open in another program.
    bool lineInUse_ = false;
};
