// The trace signature of a command: for one direction, the lines the command
// trace writes, as (trace name, value word) in order; the word is that of the
// trace tables ("uint16", "float list", "text", "masked").  The tag-only line
// of a command without fields is ("", "tag").
//
// A signature table is text, one item per ";": "TargetNo uint16; Ref float
// list; Gloss float" (the name, a blank, the word); ParseSignature turns it
// into the same form.
//
// A trace table (tests/Instrument/TraceTables/*.inc) is a list of
// TRACE_ROW(class, tag, lines before sending, lines after the reply); with
// TRACE_ROW defined as VELTO_TRACE_TABLE_ROW it becomes TraceTableRows that
// CheckTraceTable compares with the classes.
//
// Header-only: for the test programs that link the Instrument layer.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "Instrument/CommandTrace.h"
#include "support/LogCapture.h"

namespace velto::test {

struct TraceLine {
    std::string name;
    std::string word;
    bool operator==(const TraceLine&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const TraceLine& line) {
    return os << line.name << ' ' << line.word;
}

// The lines written before sending (sending true) or after the reply.
inline std::vector<TraceLine> TraceSignature(const InstrumentCommand& command, bool sending) {
    std::vector<TraceLine> lines;
    for (const TraceItem& item : TraceItems(command, !sending))
        lines.push_back({item.field != nullptr ? item.field->TraceName() : "", TraceFormatWord(item.format)});
    return lines;
}

// "Name word; Name two words; ..." -> lines; "" -> none; "tag" -> the
// tag-only line.
inline std::vector<TraceLine> ParseSignature(std::string_view text) {
    auto trim = [](std::string_view s) {
        while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
        while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
        return s;
    };
    std::vector<TraceLine> lines;
    while (!trim(text).empty()) {
        const std::size_t end = text.find(';');
        const std::string_view item = trim(text.substr(0, end));
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (item.empty()) continue;
        if (item == "tag") {
            lines.push_back({"", "tag"});
            continue;
        }
        const std::size_t blank = item.find(' ');
        lines.push_back({std::string(item.substr(0, blank)),
                         blank == std::string_view::npos ? std::string() : std::string(trim(item.substr(blank)))});
    }
    return lines;
}

// ------------------------------------------------------------ trace tables
struct TraceTableRow {
    const char* className;
    std::unique_ptr<InstrumentCommand> (*make)();
    const char* tag;
    const char* sent;
    const char* reply;
};

template <class C>
std::unique_ptr<InstrumentCommand> MakeCommand() {
    return std::make_unique<C>();
}

#define VELTO_TRACE_TABLE_ROW(CLS, TAG, SENT, REPLY) \
    velto::test::TraceTableRow{#CLS, &velto::test::MakeCommand<CLS>, TAG, SENT, REPLY},

// Every row: the class's tag and both signatures equal the row's.
inline void CheckTraceTable(const TraceTableRow* begin, const TraceTableRow* end) {
    for (const TraceTableRow* row = begin; row != end; ++row) {
        SCOPED_TRACE(row->className);
        const auto command = row->make();
        EXPECT_EQ(TraceTag(*command), row->tag);
        EXPECT_EQ(TraceSignature(*command, true), ParseSignature(row->sent));
        EXPECT_EQ(TraceSignature(*command, false), ParseSignature(row->reply));
    }
}

// ------------------------------------------------------------ logged lines
// The trace lines of one tag that a captured log holds, in order: the
// message after "INFO " ("[MTRG_7] <FuncNum=3").
inline std::vector<std::string> TraceMessages(const LogCapture& log, const std::string& tag) {
    std::vector<std::string> out;
    for (const std::string& line : log.Lines("[" + tag + "]")) {
        const std::size_t at = line.find("INFO [");
        if (at == std::string::npos) continue;
        std::string m = line.substr(at + 5);
        while (!m.empty() && (m.back() == '\r' || m.back() == '\n')) m.pop_back();
        out.push_back(m);
    }
    return out;
}

}  // namespace velto::test
