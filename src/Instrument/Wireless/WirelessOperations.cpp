// The value tables and text rules of the shared wireless LAN and Bluetooth
// operations.
#include "Instrument/Wireless/WirelessOperations.h"

#include <cstring>

namespace wireless {

const CodeTable kWirelessModes{{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}};
const CodeTable kAdHocSecurityTypes{{0, 0}, {1, 1}};
const CodeTable kHighThroughputFunctions{{0, 0}, {1, 1}};
const CodeTable kDhcpModes{{0, 0}, {1, 1}};
const CodeTable kInfraSecurityTypes{{0, 0}, {1, 1}, {2, 2}};

std::int32_t ToInterfaceOr(const CodeTable& table, std::int64_t code, int error) {
    std::int32_t value = 0;
    if (!table.FindValue(code, &value)) throw VeltoException(error);
    return value;
}

namespace {
bool IsDecimalDigit(unsigned char c) { return c >= '0' && c <= '9'; }
bool IsHexDigit(unsigned char c) { return IsDecimalDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }
// Printable ASCII but for the double quote and the comma (the instrument's
// separators).
bool IsTextCharacter(unsigned char c) { return c >= 0x20 && c <= 0x7E && c != '"' && c != ','; }
}  // namespace

void CheckPin(const char* pin, std::size_t fieldSize) {
    const std::size_t length = ::strnlen(pin, fieldSize);
    ThrowUnsupportedValueIf(length < 4 || length > 8);
    for (std::size_t i = 0; i < length; ++i) ThrowUnsupportedValueIf(!IsDecimalDigit(static_cast<unsigned char>(pin[i])));
}

std::vector<std::uint8_t> CheckedAddress(const char* address, std::size_t fieldSize) {
    ThrowUnsupportedValueIf(::strnlen(address, fieldSize) != 12);
    std::vector<std::uint8_t> out(12);
    for (std::size_t i = 0; i < 12; ++i) {
        const auto c = static_cast<unsigned char>(address[i]);
        ThrowUnsupportedValueIf(!IsHexDigit(c));
        out[i] = (c >= 'a' && c <= 'f') ? static_cast<std::uint8_t>(c - 'a' + 'A') : c;
    }
    return out;
}

void CheckText(const char* text, std::size_t fieldSize, std::size_t minLength, std::size_t maxLength) {
    const std::size_t length = ::strnlen(text, fieldSize);
    ThrowUnsupportedValueIf(length < minLength || length > maxLength);
    for (std::size_t i = 0; i < length; ++i) ThrowUnsupportedValueIf(!IsTextCharacter(static_cast<unsigned char>(text[i])));
}

void CheckBeaconInterval(std::int64_t interval) {
    ThrowUnsupportedValueIf(interval < 100 || interval > 1000 || interval % 100 != 0);
}

void SetAddress(ParamArray_t<std::uint16_t>& field, const std::int32_t* parts) {
    const SimRange& range = field.Range();
    for (std::size_t i = 0; i < 4; ++i)
        if (!(parts[i] >= range.min && parts[i] <= range.max)) throw VeltoSensorCommandArgumentException();
    field.values = IntArrayToUShortVector4(parts);
}

}  // namespace wireless
