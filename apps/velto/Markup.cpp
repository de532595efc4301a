#include "Markup.h"

#include "Numbers.h"

namespace velto::cli {

void AppendMarkupText(std::string& out, std::string_view text) {
    for (char c : text) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        case '\'': out += "&apos;"; break;
        case '\t':
        case '\n':
        case '\r': out += ' '; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) out += "\xEF\xBF\xBD";
            else out += c;
        }
    }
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
