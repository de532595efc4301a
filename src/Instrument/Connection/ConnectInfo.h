// What connecting learns about an instrument: identity and buffer limits
// from the identification commands, the wavelength range from the device
// class's own connect.  Zero-initialised; copied into the device.
#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

struct ConnectInfo {
    // Zero-padded; not terminated when the instrument sends 32 characters,
    // so every use reads at most 32 characters (ProductNameView).
    char ProductName[32] = {};
    std::int32_t SerialNo = 0;
    std::int32_t ReceiveBufUpper = 0;
    std::int32_t PacketBufUpper = 0;
    std::int32_t ResponseTime = 0;
    std::uint16_t IDMapVer = 0;
    std::int32_t WaveLengthStart = 0;
    std::int32_t WaveLengthEnd = 0;
    std::int32_t WaveLengthPitch = 0;
    std::int32_t DataCount = 0;
    // The finder camera's hub and camera ids as the instrument reports them
    // (camera-equipped models; zero-padded, 20 characters on the wire).
    char HubId[24] = {};
    char CameraId[24] = {};

    std::string_view ProductNameView() const {
        return {ProductName, ::strnlen(ProductName, sizeof ProductName)};
    }
    // Copies at most `limit` (at most 32) characters of name, zero-filling the rest.
    void SetProductName(std::string_view name, std::size_t limit = sizeof ProductName) {
        std::memset(ProductName, 0, sizeof ProductName);
        if (limit > sizeof ProductName) limit = sizeof ProductName;
        std::memcpy(ProductName, name.data(), name.size() < limit ? name.size() : limit);
    }
};
