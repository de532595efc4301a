#include "Cxf.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <map>
#include <optional>
#include <stdexcept>
#include <tuple>
#include <utility>
#include <vector>

#include "ConditionNames.h"
#include "Errors.h"
#include "Markup.h"
#include "Numbers.h"

#include <velto/velto.hpp>

namespace velto::cli {

// ------------------------------------------------------------------ writing

namespace {

constexpr std::string_view kNamespace = "http://colorexchangeformat.com/CxF3-core";
constexpr std::string_view kSpectrumSpec = "Spectrum";
constexpr std::string_view kColourSpec = "Colour";

void AppendElement(std::string& out, std::string_view indent, std::string_view name, std::string_view text) {
    out += indent;
    out += "<cc:";
    out += name;
    out += '>';
    AppendDataText(out, text);
    out += "</cc:";
    out += name;
    out += ">\n";
}

// velto's names of a condition's values and CxF3's, in pairs.
using Names = std::pair<std::string_view, std::string_view>;

// The sphere's specular components as CxF3 names them.
constexpr Names kGeometries[] = {{"SCI", "Specular_Included"}, {"SCE", "Specular_Excluded"}};
// The UV settings a device filter of CxF3 names: UV 100 % passes no
// filter, UV cut is the UV-excluding one. (Another setting, "adjusted" or
// a number, has no filter of CxF3's: a Tag of the file names it.)
constexpr Names kFilters[] = {{"full", "Filter_None"}, {"cut", "Filter_UVExcluded"}};

// CxF3's name of velto's value; empty for none.
template <std::size_t N>
std::string_view CxfName(const Names (&names)[N], std::string_view value) {
    for (const auto& [ours, theirs] : names)
        if (ours == value) return theirs;
    return {};
}

// velto's value of CxF3's name of a condition, in any case; of another
// program's name, velto's value where its words name one
// (ReadConditionValue), else the name as written.
template <std::size_t N>
std::string VeltoName(const Names (&names)[N], std::string_view condition, std::string_view name) {
    for (const auto& [ours, theirs] : names)
        if (SameLetters(theirs, name)) return std::string(ours);
    return ReadConditionValue(condition, name);
}

// Whether CxF3 has a place of its own for the condition's value in the
// colour specifications: the specular component in the sphere geometry
// (SCI or SCE; SCI+SCE readings in a specification of each), the UV
// setting in the device's filter, the area in the Aperture. The others
// go into a Tag of the file's information named by their CGATS keyword
// (MEASUREMENT_MODE, UV_FILTER, UV_SETTING).
bool HasPlace(const Series& s, std::string_view condition, std::string_view value) {
    if (condition == "specular")
        return !CxfName(kGeometries, value).empty() ||
               (s.bothComponents && value == velto::to_string(velto::Specular::sci_and_sce));
    if (condition == "uv") return !CxfName(kFilters, value).empty();
    return condition == "area";
}

// The instrument's description: the model, and the port it was measured
// on ("Nerro_3 on /dev/ttyUSB0"), which the reader takes apart again.
constexpr std::string_view kOnPort = " on ";

// The colour specification of a reading's spectrum or its L*a*b*: one of
// each a component where the readings come as SCI and SCE
// ("Spectrum_SCE").
std::string SpecificationId(std::string_view base, const Reading& r) {
    std::string id(base);
    if (!r.component.empty()) id += "_" + r.component;
    return id;
}

// CxF3's observer names.
std::string ObserverName(int degrees) { return std::to_string(degrees) + "_Degree"; }

// The ASTM E308 table the weights come from: 5 for 2 degrees, 6 for 10.
std::string_view MethodName(int degrees) { return degrees == 2 ? "E308_Table5" : "E308_Table6"; }

}  // namespace

CxfWriter::CxfWriter(const Series& series, Output& out) : series_(series), out_(out) {
    if (out_.seekable()) {
        const std::string text = head();
        tailAt_ = text.size();
        out_.append(text + tail());
        out_.flush();
    }
}

std::string CxfWriter::head() const {
    std::string h = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cc:CxF xmlns:cc=\"";
    h += kNamespace;
    h += "\">\n  <cc:FileInformation>\n";
    AppendElement(h, "    ", "Creator", series_.originator);
    AppendElement(h, "    ", "CreationDate", series_.created);
    std::string description = series_.model;
    if (!series_.port.empty()) description += std::string(kOnPort) + series_.port;
    AppendElement(h, "    ", "Description", description);
    // (Tags of the file: the readings are the simulator's, and the
    // conditions CxF3 has no place of its own for.)
    auto tag = [&h](std::string_view name, std::string_view value) {
        h += "    <cc:Tag Name=\"";
        AppendDataText(h, name);
        h += "\" Value=\"";
        AppendDataText(h, value);
        h += "\"/>\n";
    };
    if (series_.simulated) tag("simulated", "yes");
    for (const auto& [name, value] : series_.conditions)
        if (!HasPlace(series_, name, value)) tag(ConditionKeyword(name), value);
    h += "  </cc:FileInformation>\n  <cc:Resources>\n    <cc:ObjectCollection>\n";
    return h;
}

std::string CxfWriter::tail() const {
    std::string t = "    </cc:ObjectCollection>\n    <cc:ColorSpecificationCollection>\n";
    // (SCI+SCE readings: a specification of each component.)
    std::vector<std::pair<std::string, std::string_view>> specs;  // id, geometry
    for (std::string_view base : {kSpectrumSpec, kColourSpec}) {
        if (!series_.bothComponents) {
            specs.emplace_back(base, CxfName(kGeometries, ConditionOf(series_, "specular")));
            continue;
        }
        for (const auto& [component, geometry] : kGeometries) specs.emplace_back(std::string(base) + "_" + std::string(component), geometry);
    }
    const std::string aperture = ConditionOf(series_, "area");
    const std::string_view filter = CxfName(kFilters, ConditionOf(series_, "uv"));
    for (const auto& [id, geometry] : specs) {
        const bool spectral = id.rfind(kSpectrumSpec, 0) == 0;
        t += "      <cc:ColorSpecification Id=\"";
        t += id;
        t += "\">\n        <cc:TristimulusSpec>\n";
        AppendElement(t, "          ", "Illuminant", series_.illuminant);
        AppendElement(t, "          ", "Observer", ObserverName(series_.observer));
        AppendElement(t, "          ", "Method", MethodName(series_.observer));
        t += "        </cc:TristimulusSpec>\n        <cc:MeasurementSpec>\n";
        AppendElement(t, "          ", "MeasurementType", spectral ? "Spectrum_Reflectance" : "Colorimetric_Reflectance");
        if (!geometry.empty()) {
            t += "          <cc:GeometryChoice>\n";
            AppendElement(t, "            ", "SphereGeometry", geometry);
            t += "          </cc:GeometryChoice>\n";
        }
        if (spectral) {
            t += "          <cc:WavelengthRange StartWL=\"" + std::to_string(series_.start) + "\" Increment=\"" +
                 std::to_string(series_.step) + "\"/>\n";
        }
        if (!aperture.empty()) AppendElement(t, "          ", "Aperture", aperture);
        if (!series_.model.empty() || !series_.serial.empty() || !filter.empty()) {
            t += "          <cc:Device>\n";
            if (!series_.model.empty()) AppendElement(t, "            ", "Model", series_.model);
            if (!series_.serial.empty()) AppendElement(t, "            ", "SerialNumber", series_.serial);
            if (!filter.empty()) AppendElement(t, "            ", "DeviceFilter", filter);
            t += "          </cc:Device>\n";
        }
        t += "        </cc:MeasurementSpec>\n      </cc:ColorSpecification>\n";
    }
    t += "    </cc:ColorSpecificationCollection>\n  </cc:Resources>\n</cc:CxF>\n";
    return t;
}

void CxfWriter::add(const Reading& r) {
    if (r.spectrum.values.size() != static_cast<std::size_t>(series_.bands))
        throw std::logic_error("a reading of another spectral grid than its series");
    // A reading's SCI and SCE spectra go into one object: the SCI one waits
    // for its SCE one (a lone one is written alone).
    if (pending_ && (r.component != "SCE" || r.sample != pending_->sample)) {
        appendObject(*pending_, nullptr);
        pending_.reset();
    }
    if (r.component == "SCI") {
        pending_ = r;
        return;
    }
    appendObject(pending_ ? *pending_ : r, pending_ ? &r : nullptr);
    pending_.reset();
}

void CxfWriter::appendObject(const Reading& r, const Reading* second) {
    ++count_;
    objects_ += "      <cc:Object ObjectType=\"Target\" Name=\"";
    AppendDataText(objects_, r.name);
    objects_ += "\" Id=\"";
    AppendInt(objects_, static_cast<long long>(count_));
    objects_ += "\">\n";
    if (!r.time.empty()) AppendElement(objects_, "        ", "CreationDate", r.time);
    objects_ += "        <cc:ColorValues>\n";
    appendValues(r);
    if (second) appendValues(*second);
    objects_ += "        </cc:ColorValues>\n      </cc:Object>\n";
}

void CxfWriter::appendValues(const Reading& r) {
    objects_ += "          <cc:ReflectanceSpectrum ColorSpecification=\"";
    objects_ += SpecificationId(kSpectrumSpec, r);
    objects_ += "\" StartWL=\"";
    AppendInt(objects_, r.spectrum.start);
    objects_ += "\">";
    // Reflectance factors: percent / 100, with six decimals (the percent
    // values' four).
    bool first = true;
    for (double v : r.spectrum.values) {
        if (!first) objects_ += ' ';
        first = false;
        AppendFixed(objects_, v / 100.0, 6);
    }
    objects_ += "</cc:ReflectanceSpectrum>\n          <cc:ColorCIELab ColorSpecification=\"";
    objects_ += SpecificationId(kColourSpec, r);
    objects_ += "\">";
    static constexpr std::string_view kLab[] = {"L", "A", "B"};
    for (int i = 0; i < 3; ++i) {
        objects_ += "<cc:";
        objects_ += kLab[i];
        objects_ += '>';
        AppendFixed(objects_, r.lab[static_cast<std::size_t>(i)]);
        objects_ += "</cc:";
        objects_ += kLab[i];
        objects_ += '>';
    }
    objects_ += "</cc:ColorCIELab>\n";
}

void CxfWriter::flush() {
    if (!out_.seekable() || objects_.empty()) return;
    // The old closing part cut off, then the objects and the closing part
    // after them in one write: a reader finds a whole document, or (after
    // a kill or a power cut during the write) one that ends after whole
    // objects or inside the last one, never a piece of the old closing
    // part behind the new objects (ReadCxf takes such a document).
    const std::uint64_t at = tailAt_;
    const std::size_t size = objects_.size();
    try {
        out_.truncate(at);
        objects_ += tail();
        out_.writeAt(at, objects_);
    } catch (const FileError&) {
        // (A full disk: the objects cut off again and the closing part
        // back, the document whole as it was before.)
        objects_.clear();
        try {
            out_.truncate(at);
            out_.writeAt(at, tail());
        } catch (const FileError&) {
        }
        throw;
    }
    tailAt_ += size;
    objects_.clear();
}

void CxfWriter::finish() {
    if (pending_) {
        appendObject(*pending_, nullptr);
        pending_.reset();
    }
    if (out_.seekable()) {
        flush();
        return;
    }
    if (finished_) return;
    finished_ = true;
    out_.append(head());
    out_.append(objects_);
    out_.append(tail());
    out_.flush();
}

// ------------------------------------------------------------------ reading

namespace {

// One element of an XML document: its local name (without a namespace
// prefix), its attributes by local name, its character data and children.
struct Element {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;
    std::string text;
    std::vector<Element> children;
    std::size_t line = 0;

    const std::string* attribute(std::string_view n) const {
        for (const auto& [key, value] : attributes)
            if (key == n) return &value;
        return nullptr;
    }
    const Element* child(std::string_view n) const {
        for (const Element& c : children)
            if (c.name == n) return &c;
        return nullptr;
    }
};

std::string_view LocalName(std::string_view qualified) {
    const std::size_t colon = qualified.rfind(':');
    return colon == std::string_view::npos ? qualified : qualified.substr(colon + 1);
}

std::string_view Trimmed(std::string_view s) {
    const std::size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string_view::npos) return {};
    return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

// A reader of the XML that CxF3 files use: elements, attributes, character
// data, the five named entities and character references, CDATA sections;
// the declaration, comments, processing instructions and a document type
// are skipped. What is not well-formed gives FileError with its line.
class XmlReader {
public:
    XmlReader(const std::string& path, std::string_view text) : path_(path), text_(text) {}

    Element document() {
        skipMisc();
        if (!at("<")) fail("no XML element");
        Element root = element(0);
        skipMisc();
        if (pos_ < text_.size()) fail("text after the document's last element");
        return root;
    }

private:
    // Elements nested deeper than this are refused, never recursed into.
    static constexpr int kMaxDepth = 64;

    [[noreturn]] void fail(const std::string& what) const { throw FileError(path_, line_, what + " (not a CxF3 document)"); }

    bool at(std::string_view s) const { return text_.substr(pos_, s.size()) == s; }
    void advance(std::size_t n) {
        for (std::size_t i = 0; i < n && pos_ < text_.size(); ++i)
            if (text_[pos_++] == '\n') ++line_;
    }
    void skipTo(std::string_view end, const char* what) {
        const std::size_t found = text_.find(end, pos_);
        if (found == std::string_view::npos) fail(std::string(what) + " does not end");
        advance(found + end.size() - pos_);
    }
    void skipSpace() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t' || text_[pos_] == '\r' || text_[pos_] == '\n'))
            advance(1);
    }
    // Declaration, comments, processing instructions, a document type.
    void skipMisc() {
        for (;;) {
            skipSpace();
            if (at("<?")) skipTo("?>", "a processing instruction");
            else if (at("<!--")) skipTo("-->", "a comment");
            else if (at("<!DOCTYPE")) skipTo(">", "the document type");
            else return;
        }
    }
    std::string name() {
        const std::size_t b = pos_;
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '>' || c == '/' || c == '=') break;
            ++pos_;
        }
        if (pos_ == b) fail("an element or attribute without a name");
        return std::string(text_.substr(b, pos_ - b));
    }
    // Character data up to `end` (excluded), entities replaced.
    void appendText(std::string& out, std::size_t end) {
        while (pos_ < end) {
            const char c = text_[pos_];
            if (c != '&') {
                out += c;
                advance(1);
                continue;
            }
            const std::size_t semi = text_.find(';', pos_);
            if (semi == std::string_view::npos || semi > end) fail("an & without its ;");
            const std::string_view entity = text_.substr(pos_ + 1, semi - pos_ - 1);
            if (entity == "amp") out += '&';
            else if (entity == "lt") out += '<';
            else if (entity == "gt") out += '>';
            else if (entity == "quot") out += '"';
            else if (entity == "apos") out += '\'';
            else if (entity.size() > 1 && entity[0] == '#') {
                const bool hex = entity[1] == 'x' || entity[1] == 'X';
                unsigned long code = 0;
                const std::string digits(entity.substr(hex ? 2 : 1));
                char* stop = nullptr;
                code = std::strtoul(digits.c_str(), &stop, hex ? 16 : 10);
                if (digits.empty() || *stop != '\0' || code == 0 || code > 0x10FFFF) fail("a bad character reference");
                AppendUtf8(out, static_cast<char32_t>(code));
            } else {
                fail("an unknown entity &" + Excerpt(entity) + ";");
            }
            advance(semi + 1 - pos_);
        }
    }
    Element element(int depth) {
        if (depth >= kMaxDepth) fail("elements nested more than " + std::to_string(kMaxDepth) + " deep");
        Element e;
        e.line = line_;
        advance(1);  // '<'
        const std::string qualified = name();
        e.name = std::string(LocalName(qualified));
        for (;;) {
            skipSpace();
            if (at("/>")) {
                advance(2);
                return e;
            }
            if (at(">")) {
                advance(1);
                break;
            }
            if (pos_ >= text_.size()) fail("the element " + Excerpt(qualified) + " does not end");
            std::string attribute = name();
            skipSpace();
            if (!at("=")) fail("the attribute " + Excerpt(attribute) + " has no value");
            advance(1);
            skipSpace();
            if (pos_ >= text_.size() || (text_[pos_] != '"' && text_[pos_] != '\'')) fail("the attribute " + Excerpt(attribute) + "'s value is not quoted");
            const char quote = text_[pos_];
            advance(1);
            const std::size_t close = text_.find(quote, pos_);
            if (close == std::string_view::npos) fail("the attribute " + Excerpt(attribute) + "'s value does not end");
            std::string value;
            appendText(value, close);
            advance(1);
            e.attributes.emplace_back(std::string(LocalName(attribute)), std::move(value));
        }
        // Content: character data, children, up to the end tag.
        for (;;) {
            const std::size_t lt = text_.find('<', pos_);
            if (lt == std::string_view::npos) fail("the element " + Excerpt(qualified) + " has no end tag");
            appendText(e.text, lt);
            if (at("</")) {
                advance(2);
                const std::string closing = name();
                skipSpace();
                if (closing != qualified) fail("the end tag " + Excerpt(closing) + " closes " + Excerpt(qualified));
                if (!at(">")) fail("the end tag " + Excerpt(closing) + " does not end");
                advance(1);
                return e;
            }
            if (at("<!--")) skipTo("-->", "a comment");
            else if (at("<![CDATA[")) {
                advance(9);
                const std::size_t end = text_.find("]]>", pos_);
                if (end == std::string_view::npos) fail("a CDATA section does not end");
                e.text += text_.substr(pos_, end - pos_);
                advance(end + 3 - pos_);
            } else if (at("<?")) skipTo("?>", "a processing instruction");
            else e.children.push_back(element(depth + 1));
        }
    }

    const std::string& path_;
    std::string_view text_;
    std::size_t pos_ = 0;
    std::size_t line_ = 1;
};

// What a ColorSpecification says of its values.
struct Specification {
    std::optional<double> start;
    double increment = 10;
    std::string illuminant;
    int observer = 0;
    std::string component;  // "SCI" or "SCE" where its sphere geometry says
    std::string uv;         // "full", "cut", "M1", ... where its device's illumination or filter says
    std::string area;       // its Aperture
    std::string model, serial;  // its Device's
};

// A wavelength or a step of a spectrum in nm, as the file writes it (387.5
// as well: the grid's check refuses what is not whole, naming the grid).
double Wavelength(const std::string& path, std::size_t line, std::string_view what, std::string_view text) {
    double v = 0;
    if (!ParseDouble(Trimmed(text), v) || !std::isfinite(v) || std::fabs(v) > 100000)
        throw FileError(path, line,
                        std::string(what) + " is not a number of nm: " + Excerpt(text) +
                            (IsDecimalComma(Trimmed(text)) ? kDecimalComma : ""));
    return v;
}

// The UV condition a Device states: its DeviceIllumination where that
// names one (ISO 13655's M0 to M3 as CGATS names them: M1 beside the
// filter CxF3 calls Filter_None, M2 UV cut), else its DeviceFilter
// (VeltoName); empty where it states neither.
std::string UvOfDevice(const Element& device) {
    if (const Element* i = device.child("DeviceIllumination")) {
        const std::string uv = ReadConditionValue("uv", Trimmed(i->text));
        for (const char* named : {"full", "cut", "adjusted", "M0", "M1", "M3"})
            if (uv == named) return uv;
    }
    if (const Element* f = device.child("DeviceFilter")) return VeltoName(kFilters, "uv", Trimmed(f->text));
    return {};
}

void Collect(const Element& e, std::string_view name, std::vector<const Element*>& out) {
    for (const Element& c : e.children) {
        if (c.name == name) out.push_back(&c);
        else Collect(c, name, out);
    }
}

std::map<std::string, Specification> Specifications(const std::string& path, const Element& root) {
    std::map<std::string, Specification> specs;
    std::vector<const Element*> found;
    Collect(root, "ColorSpecification", found);
    for (const Element* e : found) {
        const std::string* id = e->attribute("Id");
        if (!id) continue;
        Specification s;
        if (const Element* t = e->child("TristimulusSpec")) {
            if (const Element* i = t->child("Illuminant")) s.illuminant = std::string(Trimmed(i->text));
            if (const Element* o = t->child("Observer")) {
                const std::string_view text = Trimmed(o->text);
                if (text.substr(0, 2) == "2_") s.observer = 2;
                else if (text.substr(0, 3) == "10_") s.observer = 10;
            }
        }
        if (const Element* m = e->child("MeasurementSpec")) {
            if (const Element* g = m->child("GeometryChoice"))
                if (const Element* sphere = g->child("SphereGeometry"))
                    s.component = VeltoName(kGeometries, "specular", Trimmed(sphere->text));
            if (const Element* a = m->child("Aperture")) s.area = std::string(Trimmed(a->text));
            if (const Element* d = m->child("Device")) {
                s.uv = UvOfDevice(*d);
                if (const Element* model = d->child("Model")) s.model = std::string(Trimmed(model->text));
                if (const Element* serial = d->child("SerialNumber")) s.serial = std::string(Trimmed(serial->text));
            }
            if (const Element* w = m->child("WavelengthRange")) {
                if (const std::string* start = w->attribute("StartWL"))
                    s.start = Wavelength(path, w->line, "StartWL", *start);
                if (const std::string* inc = w->attribute("Increment"))
                    s.increment = Wavelength(path, w->line, "Increment", *inc);
            }
        }
        specs.emplace(*id, std::move(s));
    }
    return specs;
}

}  // namespace

namespace {

constexpr std::string_view kObjectEnd = "</cc:Object>";
constexpr std::string_view kCut = "\n    </cc:ObjectCollection>\n  </cc:Resources>\n</cc:CxF>\n";

// A document of velto's that a kill or a power cut ended inside its
// objects (it lacks its closing part): its whole objects, closed again;
// nothing for any other document.
std::optional<std::string> WholeObjectsOfCutDocument(std::string_view text) {
    constexpr std::string_view kRootEnd = "</cc:CxF>", kObjects = "<cc:ObjectCollection>";
    const std::string_view body = text.substr(0, text.find_last_not_of(" \t\r\n") + 1);
    const std::size_t open = body.find(kObjects);
    if (open == std::string_view::npos ||
        (body.size() >= kRootEnd.size() && body.substr(body.size() - kRootEnd.size()) == kRootEnd))
        return std::nullopt;
    const std::size_t end = body.rfind(kObjectEnd);
    const std::size_t keep = end == std::string_view::npos || end < open ? open + kObjects.size() : end + kObjectEnd.size();
    std::string whole(text.substr(0, keep));
    whole += kCut;
    return whole;
}

// An object as messages name it: its place among the file's objects, and
// its name and Id where it has them ("object 5 of the file (\"lot-5\", Id
// 5)").
std::string ObjectText(std::size_t position, const Element& object) {
    const std::string* name = object.attribute("Name");
    const std::string* id = object.attribute("Id");
    std::string what = "object " + std::to_string(position + 1) + " of the file";
    if (name || id)
        what += " (" + (name ? "\"" + Excerpt(*name) + "\"" : std::string()) + (name && id ? ", " : "") +
                (id ? "Id " + Excerpt(*id) : std::string()) + ")";
    return what;
}

// A file of spectra on more than one grid is refused naming the object
// whose spectrum differs from the others (the grid most of them share;
// the first one's where as many share another), with both ranges.
void RefuseOtherGrids(const std::string& path, const std::vector<Reading>& readings, const std::vector<const Element*>& objects,
                      const std::vector<std::size_t>& objectOf) {
    using Grid = std::tuple<int, int, std::size_t>;  // start, step, values
    auto gridOf = [](const Reading& r) { return Grid{r.spectrum.start, r.spectrum.step, r.spectrum.values.size()}; };
    std::vector<std::pair<Grid, std::size_t>> grids;  // each grid and how many spectra are on it
    for (const Reading& r : readings) {
        auto it = std::find_if(grids.begin(), grids.end(), [&](const auto& g) { return g.first == gridOf(r); });
        if (it == grids.end()) grids.emplace_back(gridOf(r), 1);
        else ++it->second;
    }
    if (grids.size() < 2) return;
    const Grid most = std::max_element(grids.begin(), grids.end(), [](const auto& a, const auto& b) { return a.second < b.second; })->first;
    auto range = [](const Reading& r) {
        return std::to_string(r.spectrum.start) + " to " + std::to_string(r.spectrum.end()) + " nm in " +
               std::to_string(r.spectrum.step) + "-nm steps";
    };
    const auto other = std::find_if(readings.begin(), readings.end(), [&](const Reading& r) { return gridOf(r) != most; });
    const auto usual = std::find_if(readings.begin(), readings.end(), [&](const Reading& r) { return gridOf(r) == most; });
    const std::size_t at = static_cast<std::size_t>(other - readings.begin());
    throw FileError(path, other->line,
                    ObjectText(objectOf[at], *objects[objectOf[at]]) + ": a ReflectanceSpectrum from " + range(*other) +
                        ", where the file's other spectra run from " + range(*usual) + ": velto reads a file of one grid");
}

// Whether an object is marked as a standard (ObjectType "Standard", in
// any case).
bool MarkedStandard(const Element& object) {
    const std::string* type = object.attribute("ObjectType");
    return type && SameLetters(Trimmed(*type), "Standard");
}

// Objects marked as standards among objects of another type (a lot with
// its standard in one file) are read as the file's readings as any other,
// so that among the samples such an object is compared as a sample: said
// once, naming the first, as a note of its reading. `objectOf`: each
// reading's object.
void NoteStandardObjects(ReadingFile& file, const std::vector<const Element*>& objects,
                         const std::vector<std::size_t>& objectOf) {
    std::vector<std::size_t> marked;  // the readings of marked objects, one an object
    bool others = false;
    for (std::size_t i = 0; i < file.readings.size(); ++i) {
        const std::size_t o = objectOf[i];
        if (!MarkedStandard(*objects[o])) others = true;
        else if (marked.empty() || objectOf[marked.back()] != o) marked.push_back(i);
    }
    if (marked.empty() || !others) return;
    Reading& first = file.readings[marked.front()];
    // (Its place among the readings, as ReadReadingFile numbers them: the
    // note is of that reading's sample.)
    first.index = marked.front() + 1;
    const std::size_t more = marked.size() - 1;
    NoteRead(file, first,
             ObjectText(objectOf[marked.front()], *objects[objectOf[marked.front()]]) + " is marked ObjectType=\"Standard\"" +
                 (more ? " (and " + std::to_string(more) + " more object" + (more == 1 ? "" : "s") + " after it)" : "") +
                 " among objects of another type: velto reads it as sample " + std::to_string(first.sample) +
                 ", each object a reading: among the samples it is compared as one; give the standard as a file of "
                 "its own (velto compare STANDARD SAMPLES)");
}

}  // namespace

ReadingFile ReadCxf(const std::string& path, std::string_view text) {
    std::optional<std::string> cut;
    Element root;
    try {
        root = XmlReader(path, text).document();
    } catch (const FileError&) {
        cut = WholeObjectsOfCutDocument(text);
        if (!cut) throw;
        root = XmlReader(path, *cut).document();
    }
    if (root.name != "CxF") throw FileError(path, root.line, "the document is " + Excerpt(root.name) + ", not a CxF3 file (CxF)");
    std::map<std::string, Specification> specs = Specifications(path, root);

    ReadingFile file;
    file.path = path;
    file.unit = ReadingFile::Unit::factors;
    Series& series = file.series;
    std::string description;
    std::vector<std::pair<std::string, std::string>> tagged;  // the conditions of the file's Tags
    if (const Element* info = root.child("FileInformation")) {
        if (const Element* c = info->child("Creator")) series.originator = std::string(Trimmed(c->text));
        if (const Element* c = info->child("CreationDate")) series.created = std::string(Trimmed(c->text));
        if (const Element* d = info->child("Description")) description = std::string(Trimmed(d->text));
        for (const Element& tag : info->children) {
            const std::string* name = tag.name == "Tag" ? tag.attribute("Name") : nullptr;
            const std::string* value = tag.attribute("Value");
            if (!name || !value) continue;
            if (SameLetters(*name, "simulated")) series.simulated = SameLetters(*value, "yes");
            for (const ConditionField& c : kConditionFields)
                if (SameLetters(*name, c.keyword)) tagged.emplace_back(c.name, *value);
        }
    }
    series.illuminant.clear();
    series.observer = 0;
    std::vector<const Element*> devices;
    Collect(root, "Device", devices);
    if (!devices.empty()) {
        if (const Element* m = devices.front()->child("Model")) series.model = std::string(Trimmed(m->text));
        if (const Element* n = devices.front()->child("SerialNumber")) series.serial = std::string(Trimmed(n->text));
    }
    // (velto's description: the model on the port.)
    if (const std::string head = series.model + std::string(kOnPort);
        description.size() > head.size() && description.compare(0, head.size(), head) == 0)
        series.port = description.substr(head.size());

    std::vector<const Element*> objects;
    Collect(root, "Object", objects);
    // (The objects velto cannot compare, named as left out once the file is
    // read: its notes come after the reader's refusals.)
    std::vector<std::pair<std::size_t, std::string>> leftOut;
    // (The readings of objects of one spectrum whose specification names
    // its component: in a file of SCI+SCE objects, a reading of that
    // component, once the file is read.)
    std::vector<std::pair<std::size_t, std::string>> lone;
    std::vector<std::size_t> objectOf;  // each reading's object
    for (std::size_t position = 0; position < objects.size(); ++position) {
        const Element* object = objects[position];
        // (A refusal inside an object names it, its place and its name,
        // beside the line: a file may hold every object on one line.)
        try {
            const Element* values = object->child("ColorValues");
            // (An object may hold a spectrum of each specular component, each
            // with its L*a*b* (or XYZ) after it; one with colour values only is
            // left out, and said to be.)
            std::vector<const Element*> spectra, labs, xyzs;
            if (values)
                for (const Element& c : values->children) {
                    if (c.name == "ReflectanceSpectrum") spectra.push_back(&c);
                    if (c.name == "ColorCIELab") labs.push_back(&c);
                    if (c.name == "ColorCIEXYZ") xyzs.push_back(&c);
                }
            // The sample's number: the object's Id where that is a whole
            // number (velto's are their place), else its place in the file.
            int sample = static_cast<int>(position + 1);
            if (const std::string* id = object->attribute("Id"); id && !ParseIntIn(Trimmed(*id), kMinSample, kMaxSample, sample))
                sample = static_cast<int>(position + 1);
            if (spectra.empty()) {
                leftOut.emplace_back(object->line, ObjectText(position, *object) + " holds no ReflectanceSpectrum" +
                                                       (labs.empty() && xyzs.empty() ? std::string() : ", only colour values") +
                                                       ": it is left out (velto compares spectra)");
                continue;
            }
            for (std::size_t k = 0; k < spectra.size(); ++k) {
                const Element* spectrum = spectra[k];
                const Specification* spec = nullptr;
                if (const std::string* id = spectrum->attribute("ColorSpecification")) {
                    auto it = specs.find(*id);
                    if (it == specs.end() && cut) {
                        // (The colour specifications come after the objects: a cut
                        // lost them. velto's spectra are at 10-nm steps, and its
                        // ids end in the component where there are two.)
                        Specification lost;
                        for (const auto& g : kGeometries)
                            if (id->size() > g.first.size() && id->compare(id->size() - g.first.size(), g.first.size(), g.first) == 0)
                                lost.component = std::string(g.first);
                        it = specs.emplace(*id, std::move(lost)).first;
                    }
                    if (it == specs.end())
                        throw FileError(path, spectrum->line, "the ColorSpecification " + Excerpt(*id) + " is not in the file");
                    spec = &it->second;
                }
                Reading r;
                r.sample = sample;
                r.record = ObjectText(position, *object);
                if (spectra.size() > 1) {
                    if (!spec || (spec->component != "SCI" && spec->component != "SCE"))
                        throw FileError(path, spectrum->line,
                                        "an object of several ReflectanceSpectrum elements, this one without its specular "
                                        "component (SphereGeometry Specular_Included or Specular_Excluded)");
                    r.component = spec->component;
                    r.sampleRecord = position + 1;
                    series.bothComponents = true;
                }
                const std::string* name = object->attribute("Name");
                const std::string* id = object->attribute("Id");
                r.name = name ? *name : id ? *id : std::to_string(r.sample);
                if (const Element* date = object->child("CreationDate")) r.time = std::string(Trimmed(date->text));
                double start = 0;
                if (const std::string* at = spectrum->attribute("StartWL"))
                    start = Wavelength(path, spectrum->line, "StartWL", *at);
                else if (spec && spec->start)
                    start = *spec->start;
                else
                    throw FileError(path, spectrum->line, "a ReflectanceSpectrum without its start wavelength (StartWL)");
                const double increment = spec ? spec->increment : 10;
                // Reflectance factors (0 to 1) into percent.
                std::string_view rest = spectrum->text;
                for (;;) {
                    const std::size_t b = rest.find_first_not_of(" \t\r\n");
                    if (b == std::string_view::npos) break;
                    rest.remove_prefix(b);
                    const std::size_t e = std::min(rest.find_first_of(" \t\r\n"), rest.size());
                    const std::string_view word = rest.substr(0, e);
                    rest.remove_prefix(e);
                    double v = 0;
                    if (!ParseDouble(word, v) || !std::isfinite(v))
                        throw FileError(path, spectrum->line,
                                        NotANumber("value " + std::to_string(r.spectrum.values.size() + 1) +
                                                       " of the ReflectanceSpectrum", word));
                    r.spectrum.values.push_back(v * 100.0);
                }
                r.line = spectrum->line;
                if (r.spectrum.values.empty()) throw FileError(path, spectrum->line, "an empty ReflectanceSpectrum");
                CheckSpectralGrid(path, spectrum->line, start, increment, r.spectrum.values.size());
                r.spectrum.start = static_cast<int>(start);
                r.spectrum.step = static_cast<int>(increment);
                // The colour recorded beside the spectrum: its L*a*b* (each
                // spectrum's own, in their order), else its XYZ.
                auto parts = [&](const Element& e, const char* what, const std::string_view (&names)[3]) {
                    std::array<double, 3> v{};
                    for (std::size_t i = 0; i < 3; ++i) {
                        const Element* part = e.child(names[i]);
                        if (!part) continue;
                        if (!ParseDouble(Trimmed(part->text), v[i]) || !std::isfinite(v[i]))
                            throw FileError(path, part->line,
                                            NotANumber(std::string(what) + " " + std::string(names[i]), Trimmed(part->text)));
                    }
                    return v;
                };
                static constexpr std::string_view kLab[] = {"L", "A", "B"}, kXyz[] = {"X", "Y", "Z"};
                if (const Element* lab = k < labs.size() ? labs[k] : nullptr) {
                    r.lab = parts(*lab, "the CIELab", kLab);
                    r.color = r.lab;
                    if (lab->child("L")) r.recorded = RecordedOf("Lab", r.lab);
                } else if (const Element* xyz = k < xyzs.size() ? xyzs[k] : nullptr) {
                    r.xyz = parts(*xyz, "the CIEXYZ", kXyz);
                    if (xyz->child("Y")) r.recorded = RecordedOf("XYZ", r.xyz);
                }
                // (The instrument of its own specification's Device.)
                if (spec && !spec->model.empty()) r.origin.emplace_back("model", spec->model);
                if (spec && !spec->serial.empty()) r.origin.emplace_back("serial", spec->serial);
                if (file.readings.empty()) {
                    series.start = r.spectrum.start;
                    series.step = r.spectrum.step;
                    series.bands = static_cast<int>(r.spectrum.values.size());
                    if (spec) {
                        series.illuminant = spec->illuminant;
                        series.observer = spec->observer;
                    }
                }
                // The reading's conditions, in the order the files name them:
                // each from its place in its own specification, else from the
                // file's Tag. (Those of every reading alike become the
                // series', as the file is read.)
                for (const ConditionField& c : kConditionFields) {
                    std::string value;
                    // (An object of several spectra: a specification of each
                    // component, which names no setting.)
                    if (spec && c.name == std::string_view("specular"))
                        value = spectra.size() > 1 ? std::string() : spec->component;
                    else if (spec && c.name == std::string_view("uv"))
                        value = spec->uv;
                    else if (spec && c.name == std::string_view("area"))
                        value = spec->area;
                    for (const auto& [name, v] : tagged)
                        if (value.empty() && name == c.name) value = v;
                    if (!value.empty()) r.conditions.emplace_back(c.name, value);
                }
                if (spectra.size() == 1 && spec && (spec->component == "SCI" || spec->component == "SCE"))
                    lone.emplace_back(file.readings.size(), spec->component);
                objectOf.push_back(position);
                file.readings.push_back(std::move(r));
            }
        } catch (const FileError& e) {
            throw FileError(path, e.line(), ObjectText(position, *object) + ": " + e.text());
        }
    }
    RefuseOtherGrids(path, file.readings, objects, objectOf);
    // Factors of 10 or more are percent, written where CxF3 holds factors:
    // refused naming the object, with what to do.
    if (const std::optional<PercentAsFactors> p = FindPercentAsFactors(file.readings, "CxF3 holds factors, 0 to 1")) {
        const std::size_t at = static_cast<std::size_t>(p->reading - file.readings.data());
        throw FileError(path, p->reading->line,
                        ObjectText(objectOf[at], *objects[objectOf[at]]) + ": " + p->text +
                            ": velto reads CxF3 spectra as factors; write each value divided by 100 (52.3 % as "
                            "0.523), or give velto the readings as CGATS, CSV or JSON Lines, which state their unit");
    }
    // An object of one spectrum among objects of SCI and SCE spectra is a
    // reading of the component its specification names (the others of the
    // file, as velto's writer writes one that holds only that spectrum):
    // its component, as theirs, says its specular condition.
    if (series.bothComponents)
        for (const auto& [at, component] : lone) {
            Reading& r = file.readings[at];
            r.component = component;
            std::erase_if(r.conditions, [](const auto& c) { return c.first == "specular"; });
        }
    if (cut) {
        // (The line the file ends in, inside the object after the whole ones.)
        const std::string_view body = text.substr(0, text.find_last_not_of(" \t\r\n") + 1);
        const std::size_t line = 1 + static_cast<std::size_t>(std::count(body.begin(), body.end(), '\n'));
        WarnOfCutRow(path, line, file.readings.size());
        file.cut = true;
        series.cutAtLine = line;
        // (The devices stand after the objects, and the cut lost them:
        // velto's description still names the model and the port.)
        if (const std::size_t on = description.rfind(kOnPort); series.model.empty() && on != std::string::npos && on > 0) {
            series.model = description.substr(0, on);
            series.port = description.substr(on + kOnPort.size());
        }
    }
    if (file.readings.empty()) throw FileError(path, 0, "holds no ReflectanceSpectrum");
    for (const auto& [line, text] : leftOut) NoteRead(file, line, text);
    NoteStandardObjects(file, objects, objectOf);
    return file;
}

}  // namespace velto::cli
