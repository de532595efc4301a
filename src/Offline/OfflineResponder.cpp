#include "Offline/OfflineResponder.h"

#include <algorithm>
#include <span>
#include <string>
#include <type_traits>

#include "Offline/OfflineCodec.h"

namespace {

[[noreturn]] void Refuse() { throw VeltoSensorCommandArgumentException(); }

// A single-precision field is compared with single-precision bounds, as
// its setters do: "0.01" read into a float lies just below 0.01 as a double.
template <class T> bool InSimRange(const SimRange& r, T v) {
    if (!r.set) return true;
    if constexpr (std::is_same_v<T, float>) {
        return v >= static_cast<float>(r.min) && v <= static_cast<float>(r.max);
    } else {
        const double d = static_cast<double>(v);
        return d >= r.min && d <= r.max;
    }
}

// Parses map text into the visited field: whole text checked before the
// field changes.
class FieldReader final : public VisitorByKind<FieldReader> {
public:
    FieldReader(std::string_view text, bool ranged) : text_(text), ranged_(ranged) {}

    template <class T> void Scalar(Param_t<T>& p) {
        const T v = ParseOfflineNumber<T>(text_);
        if (ranged_ && !InSimRange(p.Range(), v)) Refuse();
        p.value = v;
    }
    template <class T> void List(ParamArray_t<T>& p) {
        const SimRange& r = p.Range();
        const bool ranged = ranged_;
        ParseOfflineListInto(text_, std::span<T>(p.values),
                             [&r, ranged](const T& v) { return !ranged || InSimRange(r, v); });
    }
    void Text(Param_ucharstr& p) {
        if (text_.size() > p.bytes.size()) Refuse();
        std::fill(std::copy(text_.begin(), text_.end(), p.bytes.begin()), p.bytes.end(), std::uint8_t{0});
    }

private:
    std::string_view text_;
    bool ranged_;
};

// Writes the visited field's value as map text.
class FieldWriter final : public VisitorByKind<FieldWriter> {
public:
    explicit FieldWriter(std::string& out) : out_(out) {}

    template <class T> void Scalar(Param_t<T>& p) { AppendOfflineNumber(out_, p.value); }
    template <class T> void List(ParamArray_t<T>& p) { AppendOfflineList(out_, std::span<const T>(p.values)); }
    // Every byte of the field as one character, zero bytes included.
    void Text(Param_ucharstr& p) { out_.append(p.bytes.begin(), p.bytes.end()); }

private:
    std::string& out_;
};

std::vector<std::uint8_t> BytesOfField(const InstrumentCommand& command, std::size_t index) {
    if (index >= command.ParamCount()) Refuse();
    Param& p = command.ParamAt(index);
    if (auto* list = dynamic_cast<ParamArray_t<unsigned char>*>(&p)) return list->values;
    if (auto* text = dynamic_cast<Param_ucharstr*>(&p)) return text->bytes;
    Refuse();
}

std::vector<double> DoublesOfField(const InstrumentCommand& command, std::size_t index) {
    if (index >= command.ParamCount()) Refuse();
    if (auto* list = dynamic_cast<ParamArray_t<double>*>(&command.ParamAt(index))) return list->values;
    Refuse();
}

}  // namespace

bool ReadOfflineField(const OfflineMap& map, std::string_view key, Param& field, bool ranged) {
    const std::string* text = FindOfflineValue(map, key);
    if (!text) return false;
    FieldReader reader(*text, ranged);
    field.Accept(reader);
    return true;
}

void WriteOfflineField(OfflineMap& map, std::string_view key, Param& field) {
    std::string& value = OfflineIndex(map, key);
    value.clear();
    FieldWriter writer(value);
    field.Accept(writer);
}

void RespondFromOfflineMap(const OfflineMap& map, InstrumentCommand& command, std::string_view suffix,
                           std::initializer_list<const Param*> anyValue) {
    std::string key = command.KeyPrefix();
    const std::size_t prefixLength = key.size();
    for (const auto& field : command.GetIdBlock()->RecvParams()) {
        key.resize(prefixLength);
        key.append(field->Name()).append(suffix);
        const bool ranged = std::find(anyValue.begin(), anyValue.end(), field.get()) == anyValue.end();
        ReadOfflineField(map, key, *field, ranged);
    }
}

void RecordToOfflineMap(OfflineMap& map, const InstrumentCommand& command, std::string_view suffix,
                        std::initializer_list<const Param*> skip) {
    std::string key = command.KeyPrefix();
    const std::size_t prefixLength = key.size();
    for (const auto& field : command.GetIdBlock()->SendParams()) {
        if (std::find(skip.begin(), skip.end(), field.get()) != skip.end()) continue;
        key.resize(prefixLength);
        key.append(field->Name()).append(suffix);
        WriteOfflineField(map, key, *field);
    }
}

void RecordFieldsUnderPrefix(OfflineMap& map, std::string_view prefix, const InstrumentCommand& command,
                             std::size_t first, std::size_t last, std::string_view suffix) {
    std::string key;
    for (std::size_t i = first; i <= last; ++i) {
        Param& field = command.ParamAt(i);
        key.assign(prefix).append(field.Name()).append(suffix);
        WriteOfflineField(map, key, field);
    }
}

std::size_t FieldPosition(const InstrumentCommand& command, const Param& field) {
    for (std::size_t i = 0; i < command.ParamCount(); ++i)
        if (&command.ParamAt(i) == &field) return i;
    Refuse();
}

std::vector<std::uint8_t> GetParamArray16_U8(const InstrumentCommand& command) { return BytesOfField(command, 16); }
std::vector<std::uint8_t> GetParamArray17_U8(const InstrumentCommand& command) { return BytesOfField(command, 17); }
std::vector<std::uint8_t> GetParamArray18_U8(const InstrumentCommand& command) { return BytesOfField(command, 18); }
std::vector<std::uint8_t> GetParamArray19_U8(const InstrumentCommand& command) { return BytesOfField(command, 19); }
std::vector<double> GetParamArray1_F64(const InstrumentCommand& command) { return DoublesOfField(command, 1); }
std::vector<double> GetParamArray2_F64(const InstrumentCommand& command) { return DoublesOfField(command, 2); }
std::vector<double> GetParamArray3_F64(const InstrumentCommand& command) { return DoublesOfField(command, 3); }
std::vector<double> GetParamArray4_F64(const InstrumentCommand& command) { return DoublesOfField(command, 4); }

namespace {
std::uint16_t U16OfField(const InstrumentCommand& command, std::size_t index) {
    if (index >= command.ParamCount()) Refuse();
    if (auto* field = dynamic_cast<Param_t<std::uint16_t>*>(&command.ParamAt(index))) return field->value;
    Refuse();
}
}  // namespace

std::uint16_t GetParam0_U16(const InstrumentCommand& command) { return U16OfField(command, 0); }
std::uint16_t GetParam1_U16(const InstrumentCommand& command) { return U16OfField(command, 1); }
