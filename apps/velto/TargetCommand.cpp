// velto target PORT list|show N|save N FILE [ROW]|export N [-o FILE]|delete N:
// the targets stored in the instrument, on the models that keep them.
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "Commands.h"
#include "ConditionNames.h"
#include "Options.h"
#include "Output.h"
#include "Errors.h"
#include "Formats.h"
#include "Numbers.h"
#include "ReadingWriter.h"
#include "Session.h"
#include "TextFormat.h"

namespace velto::cli {

namespace {

struct TargetOptions {
    std::string port;
    int number = 0;
    std::string file;
    int row = 1;
    std::string name;
    ColorOptions color;
    std::optional<Format> format;
    std::string output;
    bool force = false;
};

std::string ShowTarget(const velto::Target& t, const ColorOptions& c) {
    std::string out = "target " + std::to_string(t.number) + ": " + t.name + "\n";
    if (t.measurement) {
        const velto::Measurement& m = *t.measurement;
        if (m.types().empty()) return out + "  no spectrum\n";
        const velto::DataType type = m.has(velto::DataType::sci) ? velto::DataType::sci : m.types().front();
        const velto::Range range = m.range();
        const velto::Color color = m.color(c.space, c.observer, c.illuminant, type);
        out += "  " + std::string(velto::to_string(c.space)) + ", " + ConditionText(c.observer, c.illuminant) + ":";
        AppendColorText(out, ComponentNames(c.space), color.values);
        out += "\n  spectrum (% reflectance):\n";
        Spectrum s;
        s.start = range.start;
        s.step = range.step;
        s.values = m.spectrum(type);
        AppendSpectrumText(out, s);
        return out;
    }
    for (const velto::TargetColor& tc : t.colors) {
        out += "  type " + std::to_string(static_cast<int>(tc.type)) + ", " + std::string(velto::to_string(tc.color.space)) + ", " +
               ConditionText(tc.observer, tc.illuminant) + ":";
        AppendColorText(out, ComponentNames(tc.color.space), tc.color.values);
        out += '\n';
    }
    if (t.colors.empty()) out += "  no colour values\n";
    return out;
}

}  // namespace

Command AddTargetCommand(CLI::App& velto, const GlobalOptions& global) {
    auto o = std::make_shared<TargetOptions>();
    Command c;
    c.app = velto.add_subcommand("target", "lists, shows, saves and deletes the targets the instrument stores");
    c.app->add_option("PORT", o->port, "the instrument's port, or a simulated model")->required();
    c.app->require_subcommand(1);
    CLI::App* list = c.app->add_subcommand("list", "the numbers and names of the stored targets");
    CLI::App* show = c.app->add_subcommand("show", "target N: its name, spectrum and colour");
    show->add_option("N", o->number, "the target's number")->required();
    AddColorOptions(*show, o->color, true);
    CLI::App* save = c.app->add_subcommand("save", "stores a reading of FILE (its ROW, default 1) as target N");
    save->add_option("N", o->number, "the target's number")->required();
    save->add_option("FILE", o->file, "a file of readings (CGATS, ArgyllCMS .ti3, CSV, JSON Lines)")->required();
    save->add_option("ROW", o->row,
                     "the reading's row in the file, from 1 (of SCI and SCE readings, a sample's: its rows of both one row)")
        ->check(AtLeast(1));
    save->add_option("--name", o->name, "the target's name (default: the reading's name)");
    CLI::App* exported = c.app->add_subcommand(
        "export", "writes target N as a file of one reading (its name and spectrum), a --reference for measure");
    exported->add_option("N", o->number, "the target's number")->required();
    exported->add_option("-o,--output", o->output, "the file (not over an existing one); standard output without, or -")
        ->transform(DashIsStandardOutput())
        ->type_name("FILE");
    exported
        ->add_option_function<std::string>(
            "--format",
            [o](const std::string& text) {
                o->format = FormatByName(text);
                if (!o->format) throw CLI::ValidationError("--format", "\"" + text + "\" is not one of " + FormatNames());
            },
            FormatNames(" or ") + "; default: by -o's extension, else " + std::string(FormatName(HouseFormat())))
        ->type_name(FormatChoices());
    exported->add_flag("--force", o->force, "overwrites an existing FILE");
    AddColorOptions(*exported, o->color, true);
    CLI::App* erase = c.app->add_subcommand("delete", "deletes target N");
    erase->add_option("N", o->number, "the target's number")->required();
    c.port = &o->port;
    c.run = [o, &global, list, show, save, exported, erase] {
        // The file is read before the instrument is touched.
        Reading reading;
        std::string uv, area;
        // A row of another component than SCI: the refusal's words up to
        // the advice's options, and the component.
        struct Refusal {
            std::string words, component;
        };
        std::optional<Refusal> refusal;
        TargetOrigin origin;  // (of the reading saved)
        if (exported->parsed()) {
            RefuseOutputsOnState({{"-o", o->output}}, o->port, global);
            NoteOutputLinks({{"-o", o->output}});
        }
        if (save->parsed()) {
            ReadingFile file = ReadReadingFile(o->file);
            const std::size_t at = static_cast<std::size_t>(o->row);
            if (file.series.bothComponents) {
                // (SCI and SCE readings: a row is a sample, as the file's
                // table gives it (its readings together, once read); the
                // target takes its SCI spectrum, else its reading of no
                // stated component; a sample of an SCE reading alone is
                // refused below.)
                std::vector<std::size_t> firsts;  // each sample's first reading
                for (std::size_t i = 0; i < file.readings.size(); ++i)
                    if (i == 0 || file.readings[i].sample != file.readings[i - 1].sample) firsts.push_back(i);
                if (at > firsts.size())
                    throw UsageError(o->file + " holds " + std::to_string(firsts.size()) + " sample" +
                                     (firsts.size() == 1 ? "" : "s") + " (" + std::to_string(file.readings.size()) +
                                     " SCI and SCE readings), no row " + std::to_string(o->row));
                const std::size_t begin = firsts[at - 1], end = at < firsts.size() ? firsts[at] : file.readings.size();
                auto first = [&](std::string_view component) {
                    for (std::size_t i = begin; i < end; ++i)
                        if (file.readings[i].component == component) return i;
                    return end;
                };
                std::size_t taken = first("SCI");
                if (taken == end) taken = first("");
                if (taken == end) taken = begin;
                reading = std::move(file.readings[taken]);
                if (reading.component == "SCI")
                    std::cerr << "velto: " << o->file << " holds SCI and SCE readings: the target takes row " << o->row
                              << "'s SCI spectrum\n";
            } else {
                if (at > file.readings.size())
                    throw UsageError(o->file + " holds " + std::to_string(file.readings.size()) + " reading" +
                                     (file.readings.size() == 1 ? "" : "s") + ", no row " + std::to_string(o->row));
                reading = std::move(file.readings[at - 1]);
            }
            const std::vector<std::pair<std::string, std::string>> conditions = ConditionsOf(file.series, reading);
            // (A target holds an SCI spectrum: a row of another component
            // is refused, never stored as SCI; one of no stated component
            // is taken as SCI.)
            const std::string component = reading.component.empty() ? ValueOf(conditions, "specular") : reading.component;
            const std::string row = "row " + std::to_string(o->row) + " (" + reading.name + ")";
            // (Refused once the instrument says what it offers: the advice
            // names only a setting it takes.)
            if (!component.empty() && component != "SCI" && component != NameOf(velto::Specular::sci_and_sce))
                refusal = Refusal{o->file + ": " + row + " holds a spectrum of the specular component " + component +
                                      ", no SCI one: a target stores a reading's SCI spectrum, and velto stores none "
                                      "under a component it does not have; compare with the file itself instead: velto "
                                      "measure " + o->port,
                                  component};
            // (The reading's UV setting and area, and where it came from,
            // which velto keeps with the target.)
            uv = ValueOf(conditions, "uv");
            area = ValueOf(conditions, "area");
            const Series& s = file.series;
            origin = {o->file,
                      s.originator,
                      s.created.empty() ? reading.time : s.created,
                      OriginOf(s, reading, "port"),
                      OriginOf(s, reading, "model"),
                      OriginOf(s, reading, "serial"),
                      Simulated(s, reading)};
            for (std::string* field : {&origin.port, &origin.model, &origin.serial})
                if (*field == kNotRecorded) field->clear();
        }
        Session session(o->port, global,
                        save->parsed() || erase->parsed() ? StateChanges::intended : StateChanges::incidental);
        velto::Instrument& instrument = session.instrument();
        if (refusal) {
            // (The row's component where the model offers it, else its
            // readings of both where it offers those, else no choice.)
            const std::set<velto::Specular>& offered = instrument.capabilities().specular;
            const bool sce = refusal->component == "SCE" && offered.count(velto::Specular::sce) > 0;
            const bool both = !sce && refusal->component == "SCE" && offered.count(velto::Specular::sci_sce) > 0;
            throw UsageError(refusal->words + (sce ? " --specular sce" : both ? " --specular sci+sce" : "") +
                             " --reference " + o->file);
        }
        // (A model without stored targets, as velto info says: refused
        // before any call, whatever the subcommand.)
        if (!instrument.capabilities().targets)
            throw UsageError(o->port + " stores no targets (velto info " + o->port +
                             ": \"targets: none\"), so it has none to list, show, save, export or delete; compare "
                             "with a file instead: velto measure " + o->port + " --reference FILE");
        std::string out;
        if (list->parsed()) {
            const std::vector<int> numbers = instrument.targets();
            if (numbers.empty()) out = o->port + " stores no target\n";
            for (int n : numbers) {
                // (One the instrument refuses to give, RefusesTheItem, is
                // named, and the list goes on; any other failure ends it.)
                try {
                    out += std::to_string(n) + "  " + instrument.target(n).name + "\n";
                } catch (const velto::Error& e) {
                    if (!RefusesTheItem(e)) throw;
                    out += std::to_string(n) + "  (cannot be loaded)\n";
                    std::cerr << "velto: warning: target " << n << " cannot be loaded: " << DescribeRefusal(e, o->port)
                              << '\n';
                }
            }
        } else if (show->parsed()) {
            out = ShowTarget(session.target(o->number), o->color);
        } else if (save->parsed()) {
            if (const std::string refusal = TargetSaveRefusal(instrument, o->port); !refusal.empty())
                throw UsageError(refusal);
            const velto::Range range = instrument.range();
            const Spectrum& s = reading.spectrum;
            if (s.start != range.start || s.end() != range.end || s.step != range.step)
                throw UsageError(o->file + ": the reading runs from " + std::to_string(s.start) + " to " +
                                 std::to_string(s.end()) + " nm; " + o->port + " stores targets of " +
                                 std::to_string(range.start) + " to " + std::to_string(range.end) + " nm");
            const std::string name = o->name.empty() ? reading.name : o->name;
            session.storeTarget(o->number, name, s, uv, origin, area);
            out = "target " + std::to_string(o->number) + ": " + name + " saved\n";
        } else if (exported->parsed()) {
            // (A file's format by its extension; standard output in CGATS
            // unless --format says otherwise.)
            const Format format = o->output.empty() && !o->format ? HouseFormat() : ChooseFormat(o->format, o->output);
            const velto::Target t = session.target(o->number);
            if (!t.measurement || t.measurement->types().empty())
                throw UsageError("target " + std::to_string(o->number) + " of " + o->port +
                                 " holds colour values, no spectrum: nothing to export as a reading");
            const velto::Measurement& m = *t.measurement;
            Series series = NewSeries(o->port, session.info(), o->color, session.simulated());
            Reading r;
            r.sample = 1;
            r.name = t.name;
            r.spectrum.start = m.range().start;
            r.spectrum.step = m.range().step;
            const velto::DataType type = m.has(velto::DataType::sci) ? velto::DataType::sci : m.types().front();
            r.spectrum.values = m.spectrum(type);
            // (Every condition the target was stored under, and where its
            // reading came from, as measure --reference target:N states
            // them: the file's instrument and date, not this export's.)
            session.describeTarget(series, o->number, type);
            r.time = series.created;
            series.start = r.spectrum.start;
            series.bands = static_cast<int>(r.spectrum.values.size());
            ComputeColors(r, o->color);
            Output file = o->output.empty() ? Output() : Output(o->output, o->force);
            std::unique_ptr<ReadingWriter> writer = MakeWriter(format, series, file);
            writer->add(r);
            writer->finish();
            file.close();
            if (!o->output.empty()) out = "target " + std::to_string(o->number) + ": " + t.name + " written to " + o->output + "\n";
        } else if (erase->parsed()) {
            if (!session.eraseTarget(o->number)) {
                std::cerr << "velto: target " << o->number << " was empty: nothing deleted\n";
                return 1;
            }
            out = "target " + std::to_string(o->number) + " deleted\n";
        }
        // (What the run did is said once the state that keeps it is saved.)
        session.close();
        std::cout << out;
        return 0;
    };
    return c;
}

}  // namespace velto::cli
