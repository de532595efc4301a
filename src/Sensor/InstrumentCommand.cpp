// Command object model: field coding, request payload, reply parsing and
// the checked store behind the range-checked setters.
#include "Sensor/InstrumentCommand.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "Logging/Logger.h"

namespace {

// Unsigned integer of the same width as T (the wire image of a value).
template <class T> struct WireOf;
template <> struct WireOf<signed char> { using type = std::uint8_t; };
template <> struct WireOf<unsigned char> { using type = std::uint8_t; };
template <> struct WireOf<short> { using type = std::uint16_t; };
template <> struct WireOf<unsigned short> { using type = std::uint16_t; };
template <> struct WireOf<int> { using type = std::uint32_t; };
template <> struct WireOf<unsigned int> { using type = std::uint32_t; };
template <> struct WireOf<float> { using type = std::uint32_t; };
template <> struct WireOf<double> { using type = std::uint64_t; };

// Writes v little-endian at dst, whatever the host's byte order.
template <class T> inline void StoreLE(std::uint8_t* dst, T v) {
    using W = typename WireOf<T>::type;
    const W w = std::bit_cast<W>(v);
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(dst, &w, sizeof(W));
    } else {
        for (std::size_t i = 0; i < sizeof(W); ++i) dst[i] = static_cast<std::uint8_t>(w >> (8 * i));
    }
}

// Reads a little-endian T from src (no alignment needed).
template <class T> inline T LoadLE(const std::uint8_t* src) {
    using W = typename WireOf<T>::type;
    W w = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&w, src, sizeof(W));
    } else {
        for (std::size_t i = 0; i < sizeof(W); ++i) w = static_cast<W>(w | (static_cast<W>(src[i]) << (8 * i)));
    }
    return std::bit_cast<T>(w);
}

// Appends n bytes to out and returns where they start.
inline std::uint8_t* Grow(std::vector<std::uint8_t>& out, std::size_t n) {
    const std::size_t at = out.size();
    out.resize(at + n);
    return out.data() + at;
}

[[noreturn]] void Refuse() { throw VeltoSensorCommandArgumentException(); }

// True when value is exactly representable in T (integral and within
// range for integer types, finite and within range for float types).
template <class T> bool Fits(double value) {
    if (std::isnan(value)) return false;
    if constexpr (std::is_integral_v<T>) {
        if (value != std::trunc(value)) return false;
        return value >= static_cast<double>(std::numeric_limits<T>::min()) &&
               value <= static_cast<double>(std::numeric_limits<T>::max());
    } else {
        if (std::isinf(value)) return false;
        return value >= -static_cast<double>(std::numeric_limits<T>::max()) &&
               value <= static_cast<double>(std::numeric_limits<T>::max());
    }
}

// Checks and stores one value into the scalar field p of type T.
template <class T> bool TryStoreScalar(Param& p, double value) {
    auto* f = dynamic_cast<Param_t<T>*>(&p);
    if (f == nullptr) return false;
    if (!Fits<T>(value)) Refuse();
    f->value = static_cast<T>(value);
    return true;
}

template <class T, class V> bool TryStoreArray(Param& p, const std::vector<V>& values) {
    auto* f = dynamic_cast<ParamArray_t<T>*>(&p);
    if (f == nullptr) return false;
    if (values.size() != f->values.size()) Refuse();
    for (const V v : values)
        if (!Fits<T>(static_cast<double>(v))) Refuse();
    for (std::size_t i = 0; i < values.size(); ++i) f->values[i] = static_cast<T>(values[i]);
    return true;
}

// The value types of the two field templates (as compiled below).
template <class... T> struct FieldTypes {};
using ScalarFieldTypes = FieldTypes<signed char, unsigned char, short, unsigned short, int, unsigned int, float, double>;
using ArrayFieldTypes = FieldTypes<unsigned char, short, unsigned short, int, unsigned int, float, double>;

// Stores the value into whichever scalar type the field has; -9992 when
// the field is not a scalar.
template <class... T> void StoreScalar(FieldTypes<T...>, Param& p, double value) {
    if (!(TryStoreScalar<T>(p, value) || ...)) Refuse();
}

// Stores values into whichever array type the field has; -9992 when the
// field is not an array.
template <class V, class... T> void StoreArray(FieldTypes<T...>, Param& p, const std::vector<V>& values) {
    if (p.Kind() != ParamKind::Array || !(TryStoreArray<T>(p, values) || ...)) Refuse();
}

}  // namespace

// ---------------------------------------------------------------- fields

template <class T> void Param_t<T>::Serialize(std::vector<std::uint8_t>& out) const {
    StoreLE(Grow(out, sizeof(T)), value);
}

template <class T> void Param_t<T>::Deserialize(const std::uint8_t* data) { value = LoadLE<T>(data); }

template <class T> bool Param_t<T>::Finite() const {
    if constexpr (std::is_floating_point_v<T>) return std::isfinite(value);
    return true;
}

template <class T> std::uint16_t ParamArray_t<T>::GetSize() const {
    // Wire size as a 16-bit number, as the instruments count it.
    return static_cast<std::uint16_t>(static_cast<std::uint64_t>(values.size()) * sizeof(T));
}

// Only the GetSize() bytes the caller has checked are ever read or written,
// so an array declared larger than 65535 bytes cannot make parsing read past
// a reply.
template <class T> void ParamArray_t<T>::Serialize(std::vector<std::uint8_t>& out) const {
    const std::size_t n = GetSize() / sizeof(T);
    std::uint8_t* dst = Grow(out, n * sizeof(T));
    if constexpr (sizeof(T) == 1 || std::endian::native == std::endian::little) {
        if (n != 0) std::memcpy(dst, values.data(), n * sizeof(T));
    } else {
        for (std::size_t i = 0; i < n; ++i) StoreLE(dst + i * sizeof(T), values[i]);
    }
}

template <class T> void ParamArray_t<T>::Deserialize(const std::uint8_t* data) {
    const std::size_t n = GetSize() / sizeof(T);
    if constexpr (sizeof(T) == 1 || std::endian::native == std::endian::little) {
        if (n != 0) std::memcpy(values.data(), data, n * sizeof(T));
    } else {
        for (std::size_t i = 0; i < n; ++i) values[i] = LoadLE<T>(data + i * sizeof(T));
    }
}

template <class T> bool ParamArray_t<T>::Finite() const {
    if constexpr (std::is_floating_point_v<T>)
        return std::all_of(values.begin(), values.end(), [](T v) { return std::isfinite(v); });
    return true;
}

template class Param_t<signed char>;
template class Param_t<unsigned char>;
template class Param_t<short>;
template class Param_t<unsigned short>;
template class Param_t<int>;
template class Param_t<unsigned int>;
template class Param_t<float>;
template class Param_t<double>;
template class ParamArray_t<unsigned char>;
template class ParamArray_t<short>;
template class ParamArray_t<unsigned short>;
template class ParamArray_t<int>;
template class ParamArray_t<unsigned int>;
template class ParamArray_t<float>;
template class ParamArray_t<double>;

void Param_ucharstr::Serialize(std::vector<std::uint8_t>& out) const {
    if (!bytes.empty()) std::memcpy(Grow(out, bytes.size()), bytes.data(), bytes.size());
}

void Param_ucharstr::Deserialize(const std::uint8_t* data) {
    if (!bytes.empty()) std::memcpy(bytes.data(), data, bytes.size());
}

std::string Param_ucharstr::Text() const {
    const auto* begin = reinterpret_cast<const char*>(bytes.data());
    const void* zero = bytes.empty() ? nullptr : std::memchr(begin, 0, bytes.size());
    const std::size_t n = zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - begin) : bytes.size();
    return std::string(begin, n);
}

void Param_ucharstr::SetText(std::string_view text) {
    if (text.size() > bytes.size()) Refuse();
    std::fill(bytes.begin(), bytes.end(), std::uint8_t{0});
    if (!text.empty()) std::memcpy(bytes.data(), text.data(), text.size());
}

// ----------------------------------------------------------------- block

std::vector<std::uint8_t> IdBlock::SerializeSendParams() const {
    std::size_t total = 0;
    for (const auto& p : send_) total += p->GetSize();
    std::vector<std::uint8_t> out;
    out.reserve(total);
    for (const auto& p : send_) p->Serialize(out);
    return out;
}

std::string CommandCodeToString(std::uint32_t code) {
    // Codes come from instruments too; anything but printable ASCII is shown
    // as '.' so a log line stays one clean line.
    std::string s(4, '.');
    for (std::size_t i = 0; i < 4; ++i) {
        const auto c = static_cast<unsigned char>(code >> (8 * i));
        if (c >= 0x20 && c < 0x7F) s[i] = static_cast<char>(c);
    }
    return s;
}

// --------------------------------------------------------------- command

InstrumentCommand::InstrumentCommand(std::uint32_t code, std::shared_ptr<IdBlock> block)
    : code_(code), block_(std::move(block)) {
    if (!block_) block_ = IdBlock::Create(0);
}

InstrumentCommand::InstrumentCommand(std::string_view code, std::int32_t variant)
    : code_(MakeCommandCode(code)), block_(IdBlock::Create(variant)) {}

InstrumentCommand::InstrumentCommand(std::string_view code, std::int32_t variant, SecretTag)
    : code_(MakeCommandCode(code)), block_(IdBlock::Create(variant)), secret_(true) {}

std::vector<std::uint8_t> InstrumentCommand::MakeSendPayload() const {
    std::size_t total = 4;
    for (const auto& p : block_->SendParams()) total += p->GetSize();
    std::vector<std::uint8_t> out;
    out.reserve(total);
    StoreLE(Grow(out, 4), block_->GetId());
    for (const auto& p : block_->SendParams()) p->Serialize(out);
    return out;
}

bool InstrumentCommand::parse(std::uint32_t code, const InstrumentStatus& status,
                              const std::vector<std::uint8_t>& payload) {
    status_ = status;
    if (payload.empty()) {
        VLOG(LOG_ERROR, "InstrumentCommand::parse", "(InstrumentCommand) recieved packet data empty");
        return true;
    }
    if (code != code_ || payload.size() < 4 || LoadLE<std::int32_t>(payload.data()) != block_->GetId())
        return false;
    if (status.IsError()) return true;
    std::size_t total = 4;
    for (const auto& p : block_->RecvParams()) {
        const std::size_t size = p->GetSize();
        total += size;
        if (total > payload.size()) return false;
        p->Deserialize(payload.data() + (total - size));
    }
    return true;
}

void InstrumentCommand::RefuseNotFiniteReply() const {
    for (const auto& p : block_->RecvParams())
        if (!p->Finite()) throw VeltoErrorException(VELTO_ERROR_UNEXPECTED_VALUE);
}

Param& InstrumentCommand::ParamAt(std::size_t index) const {
    const auto& all = block_->AllParams();
    if (index >= all.size()) Refuse();
    return *all[index];
}

std::string InstrumentCommand::KeyPrefix() const {
    std::string key = CommandCodeToString(code_).substr(0, 3);
    key += '_';
    key += std::to_string(block_->GetId());
    key += '_';
    return key;
}

std::string InstrumentCommand::KeyOf(const Param& p) const { return KeyPrefix() + p.Name(); }

void InstrumentCommand::SetCheckedScalar(std::size_t index, double value, double lo, double hi) {
    Param& p = ParamAt(index);
    if (!(value >= lo && value <= hi)) Refuse();
    StoreScalar(ScalarFieldTypes{}, p, value);
}

void InstrumentCommand::SetCheckedArray(std::size_t index, const std::vector<double>& values, double lo, double hi) {
    Param& p = ParamAt(index);
    for (const double v : values)
        if (!(v >= lo && v <= hi)) Refuse();
    StoreArray(ArrayFieldTypes{}, p, values);
}

void InstrumentCommand::SetCheckedArrayF(std::size_t index, const std::vector<float>& values, float lo, float hi) {
    Param& p = ParamAt(index);
    for (const float v : values)
        if (!(v >= lo && v <= hi)) Refuse();
    StoreArray(ArrayFieldTypes{}, p, values);
}
