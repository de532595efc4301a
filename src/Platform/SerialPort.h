// Transport of instruments attached to a serial port (USB or Bluetooth
// serial device).  Port names are "COM" and a number from 1.
#pragma once

#include <cstdint>
#include <optional>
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

    bool IsOpen() const { return handle_ != velto::os::kInvalidHandle; }

    // The port number of a name "COM<n>" (n from 1, decimal digits only),
    // nothing for any other name.
    static std::optional<std::uint32_t> ParsePortNumber(std::string_view name);

private:
    // Waits for the line until the deadline, in slices that look at the
    // interrupt; Failed (error 0) once the transport is interrupted.
    velto::os::WaitStatus WaitLine(velto::os::Direction direction, std::int64_t deadline, int& error);

    PortName portName_;
    velto::os::NativeHandle handle_ = velto::os::kInvalidHandle;
    std::int32_t timeoutMs_ = 10000;
};
