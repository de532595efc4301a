// The trace signature of a command: for one direction, the lines the command
// trace writes, as (trace name, value word) in order; the word is that of the
// trace tables ("uint16", "float list", "text", "masked").  The tag-only line
// of a command without fields is ("", "tag").
//
// A signature table is text, one item per ";": "TargetNo uint16; Ref float
// list; Gloss float" (the name, a blank, the word); ParseSignature turns it
// into the same form.
//
// Header-only: for the test programs that link the Instrument layer.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "Instrument/CommandTrace.h"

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

}  // namespace velto::test
