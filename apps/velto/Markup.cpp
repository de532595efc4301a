#include "Markup.h"

#include "Numbers.h"

#include <algorithm>
#include <utility>

namespace velto::cli {

namespace {

constexpr char32_t kInvalid = 0xFFFFFFFF;
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";
constexpr std::string_view kFirstStrongIsolate = "\xE2\x81\xA8", kPopIsolate = "\xE2\x81\xA9";

// The UTF-8 character at text[pos] (pos moved past it), or kInvalid for a
// byte that starts none (pos moved past that byte alone).
char32_t NextCharacter(std::string_view text, std::size_t& pos) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char b = byte(pos);
    if (b < 0x80) {
        ++pos;
        return b;
    }
    const std::size_t length = b >= 0xC2 && b <= 0xDF ? 2 : b >= 0xE0 && b <= 0xEF ? 3 : b >= 0xF0 && b <= 0xF4 ? 4 : 0;
    char32_t c = length == 2 ? b & 0x1F : length == 3 ? b & 0x0F : b & 0x07;
    for (std::size_t k = 1; k < length; ++k) {
        if (pos + k >= text.size() || (byte(pos + k) & 0xC0) != 0x80) {
            c = kInvalid;
            break;
        }
        c = (c << 6) | (byte(pos + k) & 0x3F);
    }
    // Overlong forms, surrogates and code points past U+10FFFF are no
    // characters.
    static constexpr char32_t kLeast[] = {0, 0, 0x80, 0x800, 0x10000};
    if (length == 0 || c == kInvalid || c < kLeast[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        ++pos;
        return kInvalid;
    }
    pos += length;
    return c;
}

// A code point that XML 1.0 or HTML allows in no form.
bool Forbidden(char32_t c) {
    return c == kInvalid || (c < 0x20 && c != '\t' && c != '\n' && c != '\r') || (c >= 0x7F && c <= 0x9F) ||
           (c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE;
}

// The controls that open a directional embedding, override or isolate, and
// the one that closes an isolate.
bool OpensDirection(char32_t c) { return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2068); }
bool OpensIsolate(char32_t c) { return c >= 0x2066 && c <= 0x2068; }
constexpr char32_t kPopDirectionalIsolate = 0x2069;

// Isolation: none, where the text holds a direction control, always.
enum class Isolate { never, controls, always };

void AppendEscaped(std::string& out, std::string_view text, Isolate isolate, bool escape = true) {
    bool directional = isolate == Isolate::always;
    if (isolate == Isolate::controls) {
        for (std::size_t pos = 0; pos < text.size() && !directional;) {
            const char32_t c = NextCharacter(text, pos);
            directional = OpensDirection(c) || c == kPopDirectionalIsolate;
        }
    }
    if (directional) out += kFirstStrongIsolate;
    std::size_t openIsolates = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t at = pos;
        const char32_t c = NextCharacter(text, pos);
        switch (escape ? c : U'\0') {
        case '&': out += "&amp;"; continue;
        case '<': out += "&lt;"; continue;
        case '>': out += "&gt;"; continue;
        case '"': out += "&quot;"; continue;
        case '\'': out += "&apos;"; continue;
        default: break;
        }
        if (c == '\t' || c == '\n' || c == '\r') {
            out += ' ';
            continue;
        }
        if (Forbidden(c)) {
            out += kReplacement;
            continue;
        }
        if (directional && OpensIsolate(c)) ++openIsolates;
        if (directional && c == kPopDirectionalIsolate) {
            if (openIsolates == 0) continue;  // (it would close the text's own isolate)
            --openIsolates;
        }
        out += text.substr(at, pos - at);
    }
    if (directional) {
        for (; openIsolates > 0; --openIsolates) out += kPopIsolate;
        out += kPopIsolate;
    }
}

}  // namespace

void AppendMarkupText(std::string& out, std::string_view text) { AppendEscaped(out, text, Isolate::controls); }

void AppendDataText(std::string& out, std::string_view text) { AppendEscaped(out, text, Isolate::never); }

void AppendShownText(std::string& out, std::string_view text) { AppendEscaped(out, text, Isolate::controls, false); }

void AppendIsolatedText(std::string& out, std::string_view text) { AppendEscaped(out, text, Isolate::always, false); }

namespace {

// The text with each character that `replaced` takes (kInvalid for a byte
// that is not UTF-8) as U+FFFD; false where it holds none.
template <typename Replaced>
bool Replace(std::string& text, Replaced replaced) {
    bool clean = true;
    for (std::size_t pos = 0; pos < text.size() && clean;) clean = !replaced(NextCharacter(text, pos));
    if (clean) return false;
    std::string repaired;
    repaired.reserve(text.size() + 8);
    for (std::size_t pos = 0; pos < text.size();) {
        const std::size_t at = pos;
        if (replaced(NextCharacter(text, pos))) repaired += kReplacement;
        else repaired.append(text, at, pos - at);
    }
    text = std::move(repaired);
    return true;
}

}  // namespace

bool ReplaceInvalidUtf8(std::string& text) {
    return Replace(text, [](char32_t c) { return c == kInvalid; });
}

bool ReplaceControls(std::string& text) {
    return Replace(text, [](char32_t c) {
        return c == kInvalid || (c < 0x20 && c != '\t' && c != '\n' && c != '\r') || (c >= 0x7F && c <= 0x9F);
    });
}

void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
        return;
    }
    const int length = c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
    static constexpr unsigned char kLead[] = {0, 0, 0xC0, 0xE0, 0xF0};
    out += static_cast<char>(kLead[length] | (c >> (6 * (length - 1))));
    for (int k = length - 2; k >= 0; --k) out += static_cast<char>(0x80 | ((c >> (6 * k)) & 0x3F));
}

namespace {

// A character that belongs to the one before it on paper: a combining mark
// (of the Latin, Greek, Cyrillic, Hebrew, Arabic, Indic and other scripts'
// blocks), a variation selector, an emoji's skin tone, the zero width
// joiner. A cut never falls before one, and it adds no width.
bool Extends(char32_t c) {
    static constexpr char32_t kRanges[][2] = {
        {0x0300, 0x036F}, {0x0483, 0x0489}, {0x0591, 0x05BD}, {0x05BF, 0x05BF}, {0x05C1, 0x05C2}, {0x05C4, 0x05C5},
        {0x05C7, 0x05C7}, {0x0610, 0x061A}, {0x064B, 0x065F}, {0x0670, 0x0670}, {0x06D6, 0x06DC}, {0x06DF, 0x06E4},
        {0x06E7, 0x06E8}, {0x06EA, 0x06ED}, {0x0711, 0x0711}, {0x0730, 0x074A}, {0x07A6, 0x07B0}, {0x0900, 0x0903},
        {0x093A, 0x094F}, {0x0951, 0x0957}, {0x0962, 0x0963}, {0x0981, 0x0983}, {0x09BC, 0x09D7}, {0x0A01, 0x0A03},
        {0x0A3C, 0x0A51}, {0x0A81, 0x0A83}, {0x0ABC, 0x0ACD}, {0x0B01, 0x0B03}, {0x0B3C, 0x0B57}, {0x0BBE, 0x0BCD},
        {0x0C00, 0x0C04}, {0x0C3E, 0x0C56}, {0x0C81, 0x0C83}, {0x0CBC, 0x0CD6}, {0x0D00, 0x0D03}, {0x0D3E, 0x0D4D},
        {0x0E31, 0x0E31}, {0x0E34, 0x0E3A}, {0x0E47, 0x0E4E}, {0x0EB1, 0x0EB1}, {0x0EB4, 0x0EBC}, {0x0EC8, 0x0ECD},
        {0x0F71, 0x0F84}, {0x102B, 0x103E}, {0x1AB0, 0x1AFF}, {0x1DC0, 0x1DFF}, {0x200D, 0x200D}, {0x20D0, 0x20FF},
        {0x302A, 0x302F}, {0x3099, 0x309A}, {0xFE00, 0xFE0F}, {0xFE20, 0xFE2F}, {0x1F3FB, 0x1F3FF}, {0xE0020, 0xE007F},
        {0xE0100, 0xE01EF}};
    for (const auto& r : kRanges)
        if (c >= r[0] && c <= r[1]) return true;
    return false;
}

// A character that takes no room on paper: the direction marks, embeddings
// and isolates, the zero width space and its kin, the byte order mark.
bool Invisible(char32_t c) {
    return (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E) || (c >= 0x2060 && c <= 0x2069) || c == 0xFEFF;
}

// A character of two columns on a terminal: the East Asian wide and
// fullwidth blocks (Hangul, CJK, kana, fullwidth forms) and emoji.
bool Wide(char32_t c) {
    static constexpr char32_t kRanges[][2] = {{0x1100, 0x115F}, {0x2E80, 0x303E}, {0x3041, 0x33FF}, {0x3400, 0x4DBF},
                                              {0x4E00, 0x9FFF}, {0xA000, 0xA4CF}, {0xAC00, 0xD7A3}, {0xF900, 0xFAFF},
                                              {0xFE30, 0xFE4F}, {0xFF00, 0xFF60}, {0xFFE0, 0xFFE6}, {0x1F300, 0x1F64F},
                                              {0x1F900, 0x1F9FF}, {0x20000, 0x3FFFD}};
    for (const auto& r : kRanges)
        if (c >= r[0] && c <= r[1]) return true;
    return false;
}

// The character that starts at or covers text[pos] (its first byte's
// position in `at`).
char32_t CharacterAt(std::string_view text, std::size_t pos, std::size_t& at) {
    while (pos > 0 && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80) --pos;
    at = pos;
    return NextCharacter(text, pos);
}

// Whether a cut at pos leaves every letter with its marks: not inside a
// UTF-8 character, not before a mark, not after a joiner.
bool AtBoundary(std::string_view text, std::size_t pos) {
    if (pos == 0 || pos >= text.size()) return true;
    if ((static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80) return false;
    std::size_t at = pos;
    if (Extends(NextCharacter(text, at))) return false;
    std::size_t before = 0;
    return CharacterAt(text, pos - 1, before) != 0x200D;
}

// The nearest boundary at or before pos, and at or after it.
std::size_t BoundaryBefore(std::string_view text, std::size_t pos) {
    pos = std::min(pos, text.size());
    while (!AtBoundary(text, pos)) --pos;
    return pos;
}
std::size_t BoundaryAfter(std::string_view text, std::size_t pos) {
    while (!AtBoundary(text, pos)) ++pos;
    return std::min(pos, text.size());
}

}  // namespace

std::size_t TerminalWidth(std::string_view text) {
    std::size_t width = 0;
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t c = NextCharacter(text, pos);
        if (c != kInvalid && (Extends(c) || Invisible(c))) continue;
        width += c != kInvalid && Wide(c) ? 2 : 1;
    }
    return width;
}

std::string Shortened(std::string_view text, std::size_t most) {
    if (text.size() <= most) return std::string(text);
    const std::size_t cut = BoundaryBefore(text, most > 3 ? most - 3 : 0);  // (the ellipsis takes three bytes)
    return std::string(text.substr(0, cut)) + "\xE2\x80\xA6";
}

std::string ShortenedInside(std::string_view text, std::size_t most, std::size_t end) {
    if (text.size() <= most) return std::string(text);
    end = std::min(end, most > 3 ? most - 3 : 0);
    const std::size_t from = BoundaryAfter(text, text.size() - end);
    std::string out = Shortened(text.substr(0, from), most - (text.size() - from));
    out += text.substr(from);
    return out;
}

std::string ShortenedAround(std::string_view text, std::size_t most, std::size_t end, std::size_t at) {
    // (Two ellipses of three bytes; the tail at most half the rest, the
    // head a third of what then remains, the window the others.)
    if (text.size() <= most || most < 12) return ShortenedInside(text, most, end);
    const std::size_t room = most - 6;
    const std::size_t tailBytes = std::min(end, room / 2), headBytes = (room - tailBytes) / 3;
    const std::size_t window = room - tailBytes - headBytes;
    const std::size_t from = BoundaryAfter(text, text.size() - tailBytes);
    std::size_t start = at > window / 3 ? at - window / 3 : 0;
    if (start + window > from) start = from > window ? from - window : 0;
    // (A difference that ShortenedInside's longer head shows needs no window.)
    if (start <= headBytes) return ShortenedInside(text, most, end);
    start = BoundaryAfter(text, start);
    const std::size_t stop = BoundaryBefore(text, std::min(start + window, from));
    const std::size_t head = BoundaryBefore(text, headBytes);
    return std::string(text.substr(0, head)) + "\xE2\x80\xA6" + std::string(text.substr(start, stop - start)) +
           "\xE2\x80\xA6" + std::string(text.substr(from));
}

bool HoldsRightToLeft(std::string_view text) {
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t c = NextCharacter(text, pos);
        if ((c >= 0x0590 && c <= 0x08FF) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFE) ||
            (c >= 0x10800 && c <= 0x10FFF) || (c >= 0x1E800 && c <= 0x1EFFF))
            return true;
    }
    return false;
}

namespace {

// The advance of an ASCII character in em, rounded up from the widest of the
// usual sans-serif faces.
double AsciiEms(unsigned char c) {
    if (c >= 'a' && c <= 'z') {
        if (c == 'm' || c == 'w') return 1.0;
        if (c == 'i' || c == 'j' || c == 'l') return 0.32;
        if (c == 'f' || c == 'r' || c == 't') return 0.45;
        return 0.64;
    }
    if (c >= 'A' && c <= 'Z') {
        if (c == 'M' || c == 'W') return 1.0;
        if (c == 'I' || c == 'J') return 0.45;
        return 0.8;
    }
    if (c >= '0' && c <= '9') return 0.64;
    switch (c) {
        case ' ': case '.': case ',': case ':': case ';': case '!': case '\'': case '|': return 0.36;
        case '(': case ')': case '[': case ']': case '-': case '/': return 0.45;
        case '"': case '*': case '_': return 0.5;
        case '?': return 0.6;
        case '+': case '=': case '<': case '>': case '~': case '#': return 0.84;
        default: return 1.0;
    }
}

// The advance in em of a character beyond ASCII that the usual sans-serif
// faces set narrower than an em: Latin-1's signs, the Latin letters with
// their accents (as wide as a capital, their ligatures an em), the dashes
// and quotes of typesetting. 0 where it is none of them.
double NarrowEms(char32_t c) {
    constexpr struct {
        char32_t first, last;
        double ems;
    } kNarrow[] = {
        {0x00A0, 0x00A0, 0.36}, {0x00AB, 0x00AB, 0.6},  {0x00B0, 0x00B0, 0.5},  {0x00B7, 0x00B7, 0.36},
        {0x00BB, 0x00BB, 0.6},  {0x00C6, 0x00C6, 1.0},  {0x00D7, 0x00D7, 0.84}, {0x00E6, 0x00E6, 1.0},
        {0x00F7, 0x00F7, 0.84}, {0x0152, 0x0153, 1.0},  {0x0174, 0x0175, 1.0},  {0x01C4, 0x01CC, 1.0},
        {0x01F1, 0x01F3, 1.0},  {0x00C0, 0x024F, 0.8},  {0x2013, 0x2013, 0.6},  {0x2018, 0x201A, 0.36},
        {0x201C, 0x201E, 0.55}, {0x2039, 0x203A, 0.45},
    };
    for (const auto& n : kNarrow)  // (the first range that holds it)
        if (c >= n.first && c <= n.last) return n.ems;
    return 0.0;
}

// The width of the character that starts at text[i], in em: a letter's
// marks, a joiner and the invisible controls none, the narrower ones
// beyond ASCII their width, any other a full em (0 for a byte inside a
// character).
double EmsAt(std::string_view text, std::size_t i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) return AsciiEms(c);
    if ((c & 0xC0) == 0x80) return 0.0;
    std::size_t pos = i;
    const char32_t code = NextCharacter(text, pos);
    if (Extends(code) || Invisible(code)) return 0.0;
    const double narrow = NarrowEms(code);
    return narrow > 0 ? narrow : 1.0;
}

double EmsOf(std::string_view text) {
    double width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) width += EmsAt(text, i);
    return width;
}

// The bytes of text's head that fit in `ems` (whole letters, their marks
// with them).
std::size_t HeadFitting(std::string_view text, double ems) {
    double width = 0;
    std::size_t fits = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        width += EmsAt(text, i);
        if (width > ems) break;
        fits = i + 1;
    }
    return BoundaryBefore(text, fits);
}

// Where the tail that a line of `ems` keeps of the text starts: its last
// kKeptTail bytes (whole letters), fewer where they are wider than the
// line leaves beside an ellipsis.
constexpr std::size_t kKeptTail = 24;
constexpr double kEllipsisEms = 1.0;

std::size_t KeptTail(std::string_view text, double ems) {
    std::size_t from = BoundaryAfter(text, text.size() > kKeptTail ? text.size() - kKeptTail : 0);
    while (from < text.size() && EmsOf(text.substr(from)) > ems - kEllipsisEms) from = BoundaryAfter(text, from + 1);
    return from;
}

// The text in `ems`: its head, U+2026 and its kept tail.
std::string ShortenedInsideToEms(std::string_view text, double ems) {
    const std::size_t from = KeptTail(text, ems);
    const std::size_t head = HeadFitting(text.substr(0, from), ems - kEllipsisEms - EmsOf(text.substr(from)));
    return std::string(text.substr(0, head)) + "\xE2\x80\xA6" + std::string(text.substr(from));
}

}  // namespace

std::string ShortenedToEms(std::string_view text, double ems) {
    if (EmsOf(text) <= ems) return std::string(text);
    return std::string(text.substr(0, HeadFitting(text, ems - kEllipsisEms))) + "\xE2\x80\xA6";
}

std::vector<std::string> FittedLines(std::string_view text, double ems, std::size_t lines, std::size_t keep) {
    std::vector<std::string> out;
    std::size_t consumed = 0;  // (the bytes of text before the rest)
    while (out.size() + 1 < lines && EmsOf(text) > ems) {
        std::size_t cut = HeadFitting(text, ems);
        const std::size_t space = text.rfind(' ', cut);
        if (space != std::string_view::npos && space > cut / 3) cut = space;
        if (cut == 0) break;
        out.emplace_back(text.substr(0, cut));
        text.remove_prefix(cut);
        consumed += cut;
        while (!text.empty() && text.front() == ' ') {
            text.remove_prefix(1);
            ++consumed;
        }
    }
    if (EmsOf(text) <= ems) {
        out.emplace_back(text);
        return out;
    }
    // (The byte to keep in view, where the shortened rest would leave it
    // out: one line more, the rest from a little before it after an
    // ellipsis, then the tail.)
    const std::size_t tail = KeptTail(text, ems);
    const std::size_t head = HeadFitting(text.substr(0, tail), ems - kEllipsisEms - EmsOf(text.substr(tail)));
    if (keep != std::string_view::npos && keep >= consumed + head && keep < consumed + tail) {
        const std::size_t at = keep - consumed;
        const std::size_t from = BoundaryBefore(text, at > 6 ? at - 6 : 0);
        out.push_back("\xE2\x80\xA6" + ShortenedToEms(text.substr(from, tail - from), ems - kEllipsisEms));
        out.emplace_back(text.substr(tail));
        return out;
    }
    out.push_back(ShortenedInsideToEms(text, ems));
    return out;
}

void AppendSvgNumber(std::string& out, double v) { AppendFixed(out, v, 1); }

SvgElement::SvgElement(std::string& out, std::string_view name) : out_(out), name_(name) {
    out_ += '<';
    out_ += name_;
}

std::string& SvgElement::attribute(std::string_view name) {
    out_ += ' ';
    out_ += name;
    out_ += "=\"";
    return out_;
}

SvgElement& SvgElement::number(std::string_view attribute, double v) {
    AppendSvgNumber(this->attribute(attribute), v);
    out_ += '"';
    return *this;
}

SvgElement& SvgElement::text(std::string_view attribute, std::string_view value) {
    AppendMarkupText(this->attribute(attribute), value);
    out_ += '"';
    return *this;
}

SvgElement& SvgElement::raw(std::string_view attributes) {
    out_ += attributes;
    return *this;
}

void SvgElement::end() { out_ += "/>\n"; }

void SvgElement::content(std::string_view text) { enclose(">", text, "</"); }

void SvgElement::title(std::string_view tooltip) { enclose("><title>", tooltip, "</title></"); }

void SvgElement::enclose(std::string_view before, std::string_view text, std::string_view after) {
    out_ += before;
    AppendMarkupText(out_, text);
    out_ += after;
    out_ += name_;
    out_ += ">\n";
}

void SvgLine(std::string& out, double x1, double y1, double x2, double y2, std::string_view stroke) {
    SvgElement(out, "line")
        .number("x1", x1)
        .number("y1", y1)
        .number("x2", x2)
        .number("y2", y2)
        .text("stroke", stroke)
        .end();
}

void SvgText(std::string& out, double x, double y, std::string_view anchor, std::string_view text,
             std::string_view attributes) {
    SvgElement(out, "text").number("x", x).number("y", y).text("text-anchor", anchor).raw(attributes).content(text);
}

void SvgStart(std::string& out, double width, double height, bool sized, int fontSize, std::string_view className) {
    SvgElement svg(out, "svg");
    svg.raw(" xmlns=\"http://www.w3.org/2000/svg\"");
    if (sized) svg.number("width", width).number("height", height);
    out += " viewBox=\"0 0 ";
    AppendSvgNumber(out, width);
    out += ' ';
    AppendSvgNumber(out, height);
    out += "\" font-family=\"sans-serif\" font-size=\"" + std::to_string(fontSize) + "\" role=\"img\"";
    if (!className.empty()) svg.text("class", className);
    out += ">\n<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
}

}  // namespace velto::cli
