// The trace signature of a command: for one direction, the lines the command
// trace writes, as (trace name, value word) in order; the word is that of the
// trace tables ("uint16", "float list", "text", "masked").  The tag-only line
// of a command without fields is ("", "tag").
//
// A signature table is text, one item per ";": "TargetNo uint16; Ref float
// list; Gloss float" (the name, a blank, the word); ParseSignature turns it
// into the same form.
//
// A trace table is a list of rows (TRACE_TABLE_ROW: class, tag, the two
// signature texts) that CheckTraceTable compares with the classes.
//
// Header-only: for the test programs that link the Instrument layer.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "Instrument/Connection/CommandTrace.h"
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

// The tolerance-table lines of an item list: for each item X in order,
// "UpperEnableX int8; UpperValueX int16; LowerEnableX int8; LowerValueX int16".
inline std::string ToleranceTableSignature(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& x : items)
        text += "UpperEnable" + x + " int8; UpperValue" + x + " int16; LowerEnable" + x + " int8; LowerValue" + x +
                " int16; ";
    return text;
}

// The items of a tolerance table of two condition sets: the first set, then
// its items with "_2" except those the second set does not carry.
inline std::vector<std::string> TwoSetToleranceItems(const std::vector<std::string>& first,
                                                     const std::vector<std::string>& notInSecond) {
    std::vector<std::string> items = first;
    for (const std::string& x : first)
        if (std::find(notInSecond.begin(), notInSecond.end(), x) == notInSecond.end()) items.push_back(x + "_2");
    return items;
}

// The 63 items of the protocol-1 Lodrix and Jekra tolerance tables: 32 in
// the first set (no GU), the same but MI in the second.
inline std::vector<std::string> LodrixToleranceItems() {
    return TwoSetToleranceItems({"L",   "A",   "B",    "C",    "H",           "HL",        "HA",        "HB",
                                 "X",   "Y",   "Z",    "SX",   "SY",          "E",         "CMC",       "E94",
                                 "E00", "EH",  "MI",   "WIE",  "WIC",         "TC",        "YIE",       "YID",
                                 "BISO", "E99o", "StrengthXYZ", "StrengthX", "StrengthY", "StrengthZ", "Opacity",
                                 "GreyScale"},
                                {"MI"});
}

// One row of a trace table: the class, its tag and the signature texts of
// the lines before sending and after the reply.
struct TraceTableRow {
    const char* className;
    std::unique_ptr<InstrumentCommand> (*make)();
    const char* tag;
    std::string sent;
    std::string reply;
};

template <class C>
std::unique_ptr<InstrumentCommand> MakeTracedCommand() {
    return std::make_unique<C>();
}

// Every row's class has the row's tag and traces the row's lines.
inline void CheckTraceTable(std::span<const TraceTableRow> rows) {
    for (const TraceTableRow& row : rows) {
        SCOPED_TRACE(row.className);
        const auto command = row.make();
        EXPECT_EQ(TraceTag(*command), row.tag);
        EXPECT_EQ(TraceSignature(*command, true), ParseSignature(row.sent));
        EXPECT_EQ(TraceSignature(*command, false), ParseSignature(row.reply));
    }
}

// The table lists `count` rows, each of a class of its own, and every row
// checks out as CheckTraceTable checks it.
inline void CheckTraceTable(std::span<const TraceTableRow> rows, std::size_t count) {
    ASSERT_EQ(rows.size(), count);
    std::set<std::string> classes;
    for (const TraceTableRow& row : rows) classes.insert(row.className);
    EXPECT_EQ(classes.size(), count) << "a class listed twice";
    CheckTraceTable(rows);
}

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

// The lines one direction of a command's trace writes through the logger
// at INFO, as TraceMessages gives them (reply true: the ">" lines).
inline std::vector<std::string> PrintedTrace(const InstrumentCommand& command, bool reply) {
    LogCapture log(LOG_INFO);
    TraceCommandFields(command, reply);
    return TraceMessages(log, TraceTag(command));
}

// The trace lines of a tag before and after the link's line of the
// exchange ("(Command) MCNG 4"), as TraceMessages gives them.
struct TraceAroundExchange {
    std::vector<std::string> before, after;
};
inline TraceAroundExchange TraceAround(const LogCapture& log, const std::string& tag, const std::string& exchange) {
    TraceAroundExchange out;
    bool exchanged = false;
    for (const std::string& line : log.Lines("")) {
        if (line.find("(Command) " + exchange) != std::string::npos) exchanged = true;
        const std::size_t at = line.find("INFO [" + tag + "] ");
        if (at == std::string::npos) continue;
        std::string m = line.substr(at + 5);
        while (!m.empty() && (m.back() == '\r' || m.back() == '\n')) m.pop_back();
        (exchanged ? out.after : out.before).push_back(m);
    }
    return out;
}

// Whether any of the lines holds `part`.
inline bool AnyLineHas(const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(part) != std::string::npos; });
}

// The index of the first line that begins with `text` (lines.size() for none).
inline std::size_t IndexOfLine(const std::vector<std::string>& lines, const std::string& text) {
    return static_cast<std::size_t>(
        std::find_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(text, 0) == 0; }) -
        lines.begin());
}

// One printed value: what is checked, the lines of one direction of a
// command set up for it, the index of the line and the line expected.
struct TraceValueCase {
    const char* what;
    std::function<std::vector<std::string>()> print;
    std::size_t index;
    const char* line;
};

// The printed lines of one direction of a command of class C after `set`.
template <class C>
std::function<std::vector<std::string>()> TracedWith(std::function<void(C&)> set, bool reply) {
    return [set, reply] {
        C c;
        set(c);
        return PrintedTrace(c, reply);
    };
}

// The field at a position, as the scalar of width T it must be.
template <class T>
T& ScalarAt(const InstrumentCommand& c, std::size_t index) {
    return dynamic_cast<Param_t<T>&>(c.ParamAt(index)).value;
}

}  // namespace velto::test

// The row of a trace-table file (TRACE_ROW in the .inc files).
#define TRACE_TABLE_ROW(CLS, TAG, SENT, REPLY) \
    ::velto::test::TraceTableRow{#CLS, &::velto::test::MakeTracedCommand<CLS>, TAG, SENT, REPLY},
