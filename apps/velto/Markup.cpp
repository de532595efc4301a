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

std::string Shortened(std::string_view text, std::size_t most) {
    if (text.size() <= most) return std::string(text);
    std::size_t cut = most > 3 ? most - 3 : 0;  // (the ellipsis takes three bytes)
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;  // not inside a character
    return std::string(text.substr(0, cut)) + "\xE2\x80\xA6";
}

std::string ShortenedInside(std::string_view text, std::size_t most, std::size_t end) {
    if (text.size() <= most) return std::string(text);
    end = std::min(end, most > 3 ? most - 3 : 0);
    std::size_t from = text.size() - end;
    while (from < text.size() && (static_cast<unsigned char>(text[from]) & 0xC0) == 0x80) ++from;
    std::string out = Shortened(text.substr(0, from), most - (text.size() - from));
    out += text.substr(from);
    return out;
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
        default: return 1.0;
    }
}

}  // namespace

std::string ShortenedToEms(std::string_view text, double ems) {
    constexpr double kEllipsis = 1.0;
    double width = 0;
    std::size_t fits = 0;  // the bytes that fit beside an ellipsis
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if ((c & 0xC0) == 0x80) continue;  // (a character's continuation byte)
        width += c < 0x80 ? AsciiEms(c) : 1.0;
        if (width + kEllipsis <= ems) fits = i + 1;
        if (width > ems) {
            while (fits < text.size() && (static_cast<unsigned char>(text[fits]) & 0xC0) == 0x80) ++fits;
            return std::string(text.substr(0, fits)) + "\xE2\x80\xA6";
        }
    }
    return std::string(text);
}

namespace {

// The width of the character that starts at text[i], in em.
double EmsAt(std::string_view text, std::size_t i) {
    const auto c = static_cast<unsigned char>(text[i]);
    return (c & 0xC0) == 0x80 ? 0.0 : c < 0x80 ? AsciiEms(c) : 1.0;
}

double EmsOf(std::string_view text) {
    double width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) width += EmsAt(text, i);
    return width;
}

// The bytes of text's head that fit in `ems` (whole characters).
std::size_t HeadFitting(std::string_view text, double ems) {
    double width = 0;
    std::size_t fits = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        width += EmsAt(text, i);
        if (width > ems) break;
        fits = i + 1;
    }
    while (fits < text.size() && (static_cast<unsigned char>(text[fits]) & 0xC0) == 0x80) ++fits;
    return fits;
}

// The text in `ems`: its head, U+2026 and its tail (the tail a third of
// the width at most).
std::string ShortenedInsideToEms(std::string_view text, double ems) {
    constexpr double kEllipsis = 1.0;
    const double tailEms = std::max(0.0, (ems - kEllipsis) / 3);
    std::size_t from = text.size();
    double tail = 0;
    while (from > 0) {
        std::size_t at = from - 1;
        while (at > 0 && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) --at;
        const double w = EmsOf(text.substr(at, from - at));
        if (tail + w > tailEms) break;
        tail += w;
        from = at;
    }
    const std::size_t head = HeadFitting(text.substr(0, from), ems - kEllipsis - tail);
    return std::string(text.substr(0, head)) + "\xE2\x80\xA6" + std::string(text.substr(from));
}

}  // namespace

std::vector<std::string> FittedLines(std::string_view text, double ems, std::size_t lines) {
    std::vector<std::string> out;
    while (out.size() + 1 < lines && EmsOf(text) > ems) {
        std::size_t cut = HeadFitting(text, ems);
        const std::size_t space = text.rfind(' ', cut);
        if (space != std::string_view::npos && space > cut / 3) cut = space;
        if (cut == 0) break;
        out.emplace_back(text.substr(0, cut));
        text.remove_prefix(cut);
        while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    }
    out.push_back(EmsOf(text) <= ems ? std::string(text) : ShortenedInsideToEms(text, ems));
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
