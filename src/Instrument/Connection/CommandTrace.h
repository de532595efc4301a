// The command trace: one INFO line per command field, written just before a
// command goes out (the fields it sends, marked "<") and just after its reply
// has been parsed (the reply fields, marked ">"):
//
//   [GEOG_1] >WavelengthLower=360
//
// Every command of every family is traced by this one printer, driven by the
// command's field declarations: the tag is the command code and variant, the
// lines follow the send or the reply list in member order, and the value
// text follows the field's kind (the value-format table in CommandTrace.cpp).
// A field's declaration may change its line (a label, printed as numbers,
// omitted, masked); a command marked Secret masks every field.  A command
// without any field is traced by its tag alone, "[TAG]", in both directions;
// a direction in which a command has no field prints nothing.
//
// The logger gate (LogCheckLevel at INFO) is tested before each line, so a
// threshold raised between two fields stops the lines that follow; nothing
// is formatted while the gate is closed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Sensor/InstrumentCommand.h"

// The value forms of a trace line; each has the word the trace tables use
// ("int8", "uint8 list", "text", ...).
enum class TraceFormat : std::uint8_t {
    Int8, UInt8, Int16, UInt16, Int32, UInt32, Float, Double,
    UInt8List, Int16List, UInt16List, Int32List, UInt32List, FloatList, DoubleList,
    Text,     // a byte string shown as characters up to its first zero byte
    Masked,   // the mask in place of the value
    TagOnly,  // "[TAG]" of a command without fields
};

// The word of a value form: "int8" ... "double list", "text", "masked", "tag".
const char* TraceFormatWord(TraceFormat format);

// What a masked line shows in place of the value.
inline constexpr const char kTraceMask[] = "********";

// The command tag of the trace lines: code, "_" and variant ("GEOG_1").
std::string TraceTag(const InstrumentCommand& command);

// One line the printer writes: the field (null for the tag-only line) and the
// form of its value.  The trace name of a field is field->TraceName().
struct TraceItem {
    const Param* field;
    TraceFormat format;
};

// The lines that TraceCommandFields writes for one direction, in order,
// whatever the logger's level.
std::vector<TraceItem> TraceItems(const InstrumentCommand& command, bool reply);

// Writes the trace lines of one direction: the request fields ("<") when
// reply is false, the reply fields (">") when it is true.
void TraceCommandFields(const InstrumentCommand& command, bool reply);

// Where trace lines go: the logger gate and the line writer.  Tests replace
// them to watch the gate being asked and to act between two lines; a member
// left null uses the logger's own (LogCheckLevel, LogPrint).
struct TraceOutput {
    bool (*gate)(int level) = nullptr;
    void (*print)(const char* tag, int level, const char* file, int line, const char* function, const char* format,
                  ...) = nullptr;
};
void SetTraceOutput(TraceOutput output);
