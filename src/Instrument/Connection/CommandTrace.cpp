#include "Instrument/Connection/CommandTrace.h"

#include <array>
#include <atomic>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <type_traits>

#include "Logging/Logger.h"

namespace {

// The source file the trace lines name (shown only at DEBUG, which trace
// lines never are).
constexpr const char* kTraceUnit = "Instrument/CommandTrace";

// The value formats by field kind: the word of the trace tables and the
// LogPrint format of the line.  Signed and unsigned 8- and 16-bit fields are
// widened to int ("%d"), uint32 is written unsigned, float and double with
// "%f"; lists and texts are built first and passed as "%s".
struct ValueFormat {
    TraceFormat format;
    const char* word;
    const char* line;
};
constexpr std::array kValueFormats = {
    ValueFormat{TraceFormat::Int8, "int8", "[%s] %s%s=%d"},
    ValueFormat{TraceFormat::UInt8, "uint8", "[%s] %s%s=%d"},
    ValueFormat{TraceFormat::Int16, "int16", "[%s] %s%s=%d"},
    ValueFormat{TraceFormat::UInt16, "uint16", "[%s] %s%s=%d"},
    ValueFormat{TraceFormat::Int32, "int32", "[%s] %s%s=%d"},
    ValueFormat{TraceFormat::UInt32, "uint32", "[%s] %s%s=%u"},
    ValueFormat{TraceFormat::Float, "float", "[%s] %s%s=%f"},
    ValueFormat{TraceFormat::Double, "double", "[%s] %s%s=%f"},
    ValueFormat{TraceFormat::UInt8List, "uint8 list", "[%s] %s%s=%s"},
    ValueFormat{TraceFormat::Int16List, "int16 list", "[%s] %s%s=%s"},
    ValueFormat{TraceFormat::UInt16List, "uint16 list", "[%s] %s%s=%s"},
    ValueFormat{TraceFormat::Int32List, "int32 list", "[%s] %s%s=%s"},
    ValueFormat{TraceFormat::UInt32List, "uint32 list", "[%s] %s%s=%s"},
    ValueFormat{TraceFormat::FloatList, "float list", "[%s] %s%s=%s"},
    ValueFormat{TraceFormat::DoubleList, "double list", "[%s] %s%s=%s"},
    ValueFormat{TraceFormat::Text, "text", "[%s] %s%s=%s"},
    ValueFormat{TraceFormat::Masked, "masked", "[%s] %s%s=%s"},
    ValueFormat{TraceFormat::TagOnly, "tag", "[%s]"},
};
constexpr bool RowsInEnumOrder() {
    for (std::size_t i = 0; i < kValueFormats.size(); ++i)
        if (static_cast<std::size_t>(kValueFormats[i].format) != i) return false;
    return true;
}
static_assert(RowsInEnumOrder(), "one row per TraceFormat, in enum order");

const ValueFormat& RowOf(TraceFormat format) { return kValueFormats[static_cast<std::size_t>(format)]; }

// ------------------------------------------------------------ output seam
using PrintFn = void (*)(const char*, int, const char*, int, const char*, const char*, ...);
std::atomic<bool (*)(int)> g_gate{nullptr};
std::atomic<PrintFn> g_print{nullptr};

bool GateOpen() {
    bool (*gate)(int) = g_gate.load(std::memory_order_acquire);
    return gate != nullptr ? gate(LOG_INFO) : LogCheckLevel(LOG_INFO);
}
PrintFn Printer() {
    PrintFn print = g_print.load(std::memory_order_acquire);
    return print != nullptr ? print : &LogPrint;
}

// "CODE_variant" into a fixed buffer; code bytes that are not printable
// ASCII (a code from an instrument) show as '.'.
struct Tag {
    Tag() = default;
    explicit Tag(const InstrumentCommand& command) { Make(command); }
    void Make(const InstrumentCommand& command) {
        const std::uint32_t code = command.GetCode();
        for (std::size_t i = 0; i < 4; ++i) {
            const auto c = static_cast<unsigned char>(code >> (8 * i));
            text[i] = (c >= 0x20 && c < 0x7F) ? static_cast<char>(c) : '.';
        }
        text[4] = '_';
        const auto res = std::to_chars(text + 5, text + sizeof text - 1, command.GetVariant());
        *res.ptr = '\0';
    }
    char text[20] = {};
};

// ----------------------------------------------------------- value forms
// The form of a field by its type (and its AsNumbers mark for byte strings).
class FormatOfField final : public ParamVisitor {
public:
    TraceFormat format = TraceFormat::Int32;
    void Visit(Param_t<signed char>&) override { format = TraceFormat::Int8; }
    void Visit(Param_t<unsigned char>&) override { format = TraceFormat::UInt8; }
    void Visit(Param_t<short>&) override { format = TraceFormat::Int16; }
    void Visit(Param_t<unsigned short>&) override { format = TraceFormat::UInt16; }
    void Visit(Param_t<int>&) override { format = TraceFormat::Int32; }
    void Visit(Param_t<unsigned int>&) override { format = TraceFormat::UInt32; }
    void Visit(Param_t<float>&) override { format = TraceFormat::Float; }
    void Visit(Param_t<double>&) override { format = TraceFormat::Double; }
    void Visit(ParamArray_t<unsigned char>&) override { format = TraceFormat::UInt8List; }
    void Visit(ParamArray_t<short>&) override { format = TraceFormat::Int16List; }
    void Visit(ParamArray_t<unsigned short>&) override { format = TraceFormat::UInt16List; }
    void Visit(ParamArray_t<int>&) override { format = TraceFormat::Int32List; }
    void Visit(ParamArray_t<unsigned int>&) override { format = TraceFormat::UInt32List; }
    void Visit(ParamArray_t<float>&) override { format = TraceFormat::FloatList; }
    void Visit(ParamArray_t<double>&) override { format = TraceFormat::DoubleList; }
    void Visit(Param_ucharstr& p) override {
        format = p.GetTraceForm() == TraceForm::AsNumbers ? TraceFormat::UInt8List : TraceFormat::Text;
    }
};

TraceFormat FormatOf(const InstrumentCommand& command, Param& field) {
    if (command.IsSecret() || field.GetTraceForm() == TraceForm::Masked) return TraceFormat::Masked;
    FormatOfField visitor;
    field.Accept(visitor);
    return visitor.format;
}

// Calls f(field) for each field of one direction that has a line, in member
// order, or f(nullptr) once for a command without any field.
template <class F>
void ForEachTracedField(const InstrumentCommand& command, bool reply, F&& f) {
    const IdBlock& block = *command.GetIdBlock();
    if (block.SendParams().empty() && block.RecvParams().empty()) {
        f(nullptr);
        return;
    }
    for (const auto& p : reply ? block.RecvParams() : block.SendParams())
        if (p->GetTraceForm() != TraceForm::Omitted) f(p.get());
}

// ------------------------------------------------------------- the lines
// Appends the text of one list element: integers in decimal, floating
// values exactly as "%f" writes them.
template <class T>
void AppendElement(std::string& text, T value) {
    if constexpr (std::is_floating_point_v<T>) {
        const double v = static_cast<double>(value);
        const int n = std::snprintf(nullptr, 0, "%f", v);
        if (n <= 0) return;
        const std::size_t at = text.size();
        text.resize(at + static_cast<std::size_t>(n) + 1);
        std::snprintf(text.data() + at, static_cast<std::size_t>(n) + 1, "%f", v);
        text.resize(at + static_cast<std::size_t>(n));
    } else {
        char digits[24];
        const auto res = std::to_chars(digits, digits + sizeof digits, value);
        text.append(digits, res.ptr);
    }
}

// Writes the line of one field whose gate has been found open.
class LineWriter final : public VisitorByKind<LineWriter> {
public:
    LineWriter(PrintFn print, const char* tag, const char* mark, const char* name, TraceFormat format)
        : print_(print), tag_(tag), mark_(mark), name_(name), row_(RowOf(format)) {}
    // 8-, 16- and 32-bit signed values and 8- and 16-bit unsigned values
    // widened to int with or without their sign; a float widened to double.
    template <class T>
    void Scalar(Param_t<T>& p) {
        if constexpr (std::is_same_v<T, float>) {
            Line(static_cast<double>(p.value));
        } else if constexpr (std::is_same_v<T, unsigned int> || std::is_same_v<T, double>) {
            Line(p.value);
        } else {
            Line(static_cast<int>(p.value));
        }
    }
    template <class T>
    void List(ParamArray_t<T>& p) {
        Elements(p.values);
    }
    void Text(Param_ucharstr& p) {
        if (row_.format == TraceFormat::UInt8List) {
            Elements(p.bytes);
            return;
        }
        // Every byte, zeros included: the line shows them up to the first
        // zero, or all of them when there is none.
        const std::string text(p.bytes.begin(), p.bytes.end());
        print_("SDK", LOG_INFO, kTraceUnit, __LINE__, "logprintS", row_.line, tag_, mark_, name_, text.c_str());
    }

private:
    template <class V>
    void Line(V value) {
        print_("SDK", LOG_INFO, kTraceUnit, __LINE__, "logprint", row_.line, tag_, mark_, name_, value);
    }
    template <class T>
    void Elements(const std::vector<T>& values) {
        std::string text;
        for (std::size_t i = 0; i < values.size(); ++i) {
            if (i != 0) text += ',';
            AppendElement(text, values[i]);
        }
        Line(text.c_str());
    }

    PrintFn print_;
    const char* tag_;
    const char* mark_;
    const char* name_;
    const ValueFormat& row_;
};

}  // namespace

const char* TraceFormatWord(TraceFormat format) { return RowOf(format).word; }

std::string TraceTag(const InstrumentCommand& command) { return Tag(command).text; }

std::vector<TraceItem> TraceItems(const InstrumentCommand& command, bool reply) {
    std::vector<TraceItem> items;
    ForEachTracedField(command, reply, [&](Param* p) {
        items.push_back(TraceItem{p, p != nullptr ? FormatOf(command, *p) : TraceFormat::TagOnly});
    });
    return items;
}

void TraceCommandFields(const InstrumentCommand& command, bool reply) {
    const char* mark = reply ? ">" : "<";
    const PrintFn print = Printer();
    Tag tag;  // made at the first open gate
    ForEachTracedField(command, reply, [&](Param* p) {
        if (!GateOpen()) return;
        if (tag.text[0] == '\0') tag.Make(command);
        if (p == nullptr) {
            print("SDK", LOG_INFO, kTraceUnit, __LINE__, "logprint", RowOf(TraceFormat::TagOnly).line, tag.text);
            return;
        }
        const TraceFormat format = FormatOf(command, *p);
        if (format == TraceFormat::Masked) {
            print("SDK", LOG_INFO, kTraceUnit, __LINE__, "logprint", RowOf(format).line, tag.text, mark,
                  p->TraceName(), kTraceMask);
            return;
        }
        LineWriter writer(print, tag.text, mark, p->TraceName(), format);
        p->Accept(writer);
    });
}

void SetTraceOutput(TraceOutput output) {
    g_gate.store(output.gate, std::memory_order_release);
    g_print.store(output.print, std::memory_order_release);
}
