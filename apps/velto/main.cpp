// velto: takes readings with the Velto instruments and their simulator,
// writes them into files that colour tools read (CGATS, CSV, JSON Lines),
// and checks samples against a standard. One unit a subcommand; the file
// formats are units of their own.
#include <algorithm>
#include <csignal>
#include <cstdio>
#include <iostream>
#include <stdexcept>
#include <string_view>
#include <vector>

#include <CLI/CLI.hpp>
#include <velto/velto.hpp>

#include "Commands.h"
#include "Errors.h"
#include "Interrupt.h"
#include "Session.h"

namespace {

using namespace velto::cli;

// The raw string is printed as it stands, line breaks and alignment included. It ends at the first
// closing parenthesis directly followed by a double quote, so the text may hold quotes and
// parentheses but not that pair in that order. The exit statuses it lists are promises to scripts
// and have to change together with what RunUninterrupted, Run and main return.
const char kFooter[] = R"(
PORTS
  COM<n>          an instrument on serial port n (Linux: /dev/ttyS<n-1>, or the device
                  that VeltoSDK_COM<n> names)
  IP<address>     an instrument on the network (TCP port 48537)
  /dev/ttyUSB0    an instrument on that serial device (a USB serial adapter)
  Halvo_1, Wexo   a simulated model (velto list names them all)

STATE
  A simulated instrument keeps its state between runs, as an instrument does: its
  calibration, settings and stored targets are saved after each run, one file a model,
  in $XDG_STATE_HOME/velto, else ~/.local/state/velto (--state DIR for another folder).
  --reset erases that saved state (calibration, settings and stored targets) for good and
  starts from the model's default state: it asks first on a terminal, and needs --yes
  elsewhere; runs that began before it keep nothing of theirs. A setting is kept once a
  reading under it worked. A run that waits for another's lock on the state says so
  after a second, and gives up after 10 s where standard error is no terminal. A target
  saved from a file keeps where its reading came from (the file, its instrument and date).

FILES
  The format follows -o's extension (.cgats .txt .ti3: cgats; .csv; .json .jsonl: json;
  .cxf: cxf) unless --format names it; a --format that contradicts the extension is
  an error.
  cgats  CGATS.17 with XYZ_X/Y/Z, LAB_L/A/B (and LCH_L/C/H, HUNTER_L/A/B or XYY_* for
         --space), GLOSS where measured, the conditions as keywords, and nm360 ...
         nm740 (reflectance factors, 0 to 1, SPECTRAL_NORM "1") last, as spot-reading
         software exports it; ArgyllCMS (txt2ti3, spec2cie) and colour-science read it
         (txt2ti3 takes values under 10 for factors: a black reads rightly). A name
         with white space is quoted: velto reads it back as it is, ArgyllCMS whole
         (with its quotes), colour-science's X-Rite reader only its first word.
         compare also reads ArgyllCMS .ti3 files.
  csv    one row a reading, its columns in this order: sample, name, time, component
         (of SCI+SCE readings), the three colour values, gloss (where measured), one a
         condition (area, specular, uv, uv_filter, mode), averaged (with --average),
         simulated (of simulated readings), the differences (with --reference), unit
         (percent), one column a wavelength headed by its value in nm; then the columns
         added since, so that every earlier column keeps its place: illuminant and
         observer (of the colour values), port, model, serial, originator and created
         where known.
  json   JSON Lines: one object a reading, its unit (percent) stated (compare's json:
         one JSON document, its files' blocks, warnings, rows and summary).
  cxf    CxF3: one Object a reading (SCI and SCE spectra in one), its reflectance
         spectrum and L*a*b*, and the conditions (the specular component, the area,
         the UV setting and filter, the mode); no differences, verdicts, gloss or
         count of averaged readings. ArgyllCMS's cxf2ti3 reads it.
  A name that is not one word of printable ASCII (white space, a quote, a #, other
  bytes) is quoted in CGATS, and so is one that a reader could take for a number or
  a keyword: one that begins with a digit, a sign, a point, inf or nan (12, -3, .5,
  0x1F, info), an exponent alone (E, E1, e5, E-3: txt2ti3 reads it as a number), a
  CGATS keyword (END_DATA, KEYWORD) or a word that begins with BEGIN_ or END_; control
  characters and bytes that are not UTF-8 are written as U+FFFD (with a warning),
  and a name past 96 bytes is shortened inside in CGATS (txt2ti3 aborts on more).
  With --reference every CGATS, CSV and JSON row carries the differences (the
  equation's total and weighted terms, dL* da* db* dC* dH*) and with a tolerance the
  verdict (CGATS DE00 ... DL DA DB DC DH PASS_FAIL); the header names the standard,
  the equation, the condition and the tolerance. No output goes over a file the run
  reads, nor takes the name of a model's state, lock or temporary file in the state
  folder, --force or not, whatever link is put on the way during the run. -o - is
  standard output; /dev/null and a FIFO (waited for until a program reads it) serve.

A QC SESSION
  (On a simulated model, say Halvo_1 for COM3, first: velto --output-mode fixed
  --variation calibrate Halvo_1, one sample varying as a lot does, kept in its state.)
  velto calibrate COM3                                    zero and white calibration
  velto measure COM3 --name std -o std.cgats              the standard, saved
  velto target COM3 save 1 std.cgats                      ... or kept in the instrument
  velto measure COM3 --samples names.txt --reference std.cgats --tolerance 1 -o lot.cgats
                      each sample on Enter (or the instrument's button), its values,
                      differences and PASS/FAIL shown as it is taken; q ends
  velto measure COM3 --samples --average 3 --reference target:1 --cmc 2:1 --tolerance 1
                      three readings a sample, each on its own Enter, averaged
  velto compare std.cgats lot.cgats --cmc 2:1 --tolerance 1 --tolerance-l 0.8
                      every row's dL* da* db* dC* dH* and weighted terms, then the
                      summary: passed, failed, mean and largest difference, the rows
                      that failed (--format csv|json -o FILE for a program: each row's
                      conditions, instrument and warnings, as the report says them)

EXIT STATUS
  0  done
  1  a reading or a row out of tolerance
  2  a wrong command line, or a file that cannot be read or written (also a simulated
     model's state that cannot keep a calibration or a target the run made)
  3  the library refused (the message names the function and its VELTO_RET_ code)
  130  interrupted (Ctrl-C), whenever it comes: velto ends once the call in progress returns,
       and gives up an instrument that does not answer it within 1 s (a connect, which
       cannot be given up, it leaves; the instrument is sent remote mode off within 2 s,
       unless its call ran out its time-outs): it ends within about 3 s; Ctrl-C again ends
       velto at once; the file holds every reading taken until then)";

// A message of velto.hpp without the "velto: " it starts with (the tool
// says that once, before every message).
std::string Unprefixed(const char* what) {
    // Taking the first seven characters of a shorter message yields the whole message rather than
    // an exception, so short texts pass through unchanged. "velto: bad port" becomes "bad port",
    // while "bad" stays "bad".
    const std::string_view w = what, prefix = "velto: ";
    return std::string(w.substr(0, prefix.size()) == prefix ? w.substr(prefix.size()) : w);
}

// Runs a subcommand, turning what it throws into its message and status.
int RunUninterrupted(const Command& command) {
    // Handlers are tried from top to bottom, so the one for std::exception has to stay last.
    // Placed higher it would also take std::invalid_argument, and a bad argument would end with
    // the status of a refusal instead of that of a wrong command line.
    try {
        const int status = command.run();
        // What went to standard output reached it (a full disk or a closed
        // pipe is an error, not a silent loss).
        std::cout.flush();
        // The three checks cover different losses: the state of std::cout tells of a failed stream
        // write, fflush pushes out what C stdio still buffers, and ferror remembers an earlier
        // failed write that a later successful flush would not report. The exception is thrown
        // inside the try block, so the FileError handler below prints it and its status replaces
        // the one the command returned.
        if (!std::cout || std::fflush(stdout) != 0 || std::ferror(stdout) != 0)
            throw FileError("standard output", 0, "cannot be written");
        return status;
    } catch (const velto::Error& e) {
        // The port pointer is null for a subcommand that opens no instrument; the refusal is then
        // described with an empty port name.
        std::cerr << "velto: " << DescribeRefusal(e, command.port ? *command.port : std::string()) << '\n';
        return kExitRefused;
    } catch (const UsageError& e) {
        std::cerr << "velto: " << e.what() << '\n';
        return kExitUsage;
    } catch (const FileError& e) {
        std::cerr << "velto: " << e.what() << '\n';
        return kExitUsage;
    } catch (const std::invalid_argument& e) {
        // An argument velto.hpp sees the library would refuse (a port name
        // too long, a reading of another grid).
        std::cerr << "velto: " << Unprefixed(e.what()) << '\n';
        return kExitUsage;
    } catch (const std::exception& e) {
        std::cerr << "velto: " << Unprefixed(e.what()) << '\n';
        // Whatever was not recognised above, a failed allocation for instance, counts as a
        // refusal, so no standard exception leaves main with a status the manual does not list.
        return kExitRefused;
    }
}

// Runs a subcommand, turning what it throws into its message and status;
// after Ctrl-C status 130, whatever the command came to (a call in
// progress that then failed is named).
int Run(const Command& command) {
    // The command runs to its end and prints its own message first; the interrupt is asked about
    // only afterwards. A Ctrl-C noticed at any point of the run therefore overrides even a status
    // of success.
    const int status = RunUninterrupted(command);
    return Interrupted() ? kExitInterrupted : status;
}

// The edit distance of two words (insertions, deletions, substitutions).
std::size_t Distance(const std::string& a, const std::string& b) {
    // One row of the usual edit-distance table is enough. After round i, row[j] is the distance
    // between the first i characters of a and the first j of b; before the first round it is j,
    // the insertions needed to build that much of b from nothing. For "lst" and "list" the row
    // goes from 0 1 2 3 4 to 1 0 1 2 3, then 2 1 1 1 2, then 3 2 2 2 1, so the distance is 1.
    std::vector<std::size_t> row(b.size() + 1);
    for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
    for (std::size_t i = 1; i <= a.size(); ++i) {
        // The cell up and to the left is about to be overwritten, so its old value is kept aside;
        // each step of the inner loop then passes the old row[j] on in the same way.
        std::size_t diagonal = row[0];
        row[0] = i;
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t above = row[j];
            // At this point row[j] still belongs to the previous round (a deletion), row[j - 1]
            // already to this one (an insertion), and diagonal is the cost of matching or
            // replacing the two characters.
            row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
            diagonal = above;
        }
    }
    return row[b.size()];
}

// The nearest of the names, when it is near enough to be a typo.
std::string Nearest(const std::string& word, const std::vector<std::string>& names) {
    std::string best;
    // The starting value is one above the largest distance accepted, because the comparison below
    // is strict. A word of six letters allows max(2, 2) = 2 edits and so starts at 3; one of
    // twelve letters allows 4 and starts at 5. When no name comes that near, the result is an
    // empty string, which callers take as no suggestion.
    std::size_t bestDistance = std::max<std::size_t>(2, word.size() / 3) + 1;
    for (const std::string& n : names) {
        const std::size_t d = Distance(word, n);
        // Of several names equally near, the first in the list wins.
        if (d < bestDistance) {
            best = n;
            bestDistance = d;
        }
    }
    return best;
}

// The long option names of an app ("--format").
std::vector<std::string> OptionNames(const CLI::App& app) {
    std::vector<std::string> names;
    for (const CLI::Option* option : app.get_options()) {
        // The parser stores names without their dashes. They are put back here so that the names
        // can be compared directly with words as typed on the command line. Positional arguments
        // have neither kind of name and add nothing.
        for (const std::string& l : option->get_lnames()) names.push_back("--" + l);
        for (const std::string& s : option->get_snames()) names.push_back("-" + s);
    }
    return names;
}

// The subcommand parsed (a nested one where there is one), or none.
const CLI::App* Parsed(const CLI::App& app) {
    // Called without a filter, get_subcommands gives the subcommands met on the command line, not
    // those defined. The recursion goes down first, so for a nested subcommand the inner one is
    // returned rather than its parent.
    for (const CLI::App* sub : app.get_subcommands()) {
        if (const CLI::App* nested = Parsed(*sub)) return nested;
        return sub;
    }
    return nullptr;
}

// What the parser's message leaves out: for a word that is no subcommand,
// the nearest subcommand; for an option the subcommand lacks, the
// subcommands that take it, or the nearest option it has.
std::string Hint(const CLI::App& velto, const std::vector<Command>& commands) {
    // The flag makes the parser collect unused words from the subcommands as well as from the app
    // itself. When nothing was left over, as with a missing required argument, the hint stays
    // empty and the parser's message stands alone.
    const std::vector<std::string> left = velto.remaining(true);
    const CLI::App* parsed = Parsed(velto);
    std::vector<std::string> subcommands;
    for (const Command& c : commands) subcommands.push_back(c.app->get_name());
    // The help subcommand is not among the commands, so it is added by hand to be suggested too.
    subcommands.push_back("help");
    std::string hint;
    for (const std::string& arg : left) {
        if (arg.empty()) continue;
        if (arg[0] != '-') {
            // Once a subcommand was recognised, a stray plain word is no misspelt subcommand; the
            // loop goes on to look for an unknown option after it.
            if (parsed != nullptr) continue;
            // In "velto mesure COM3" the first word is one edit from measure, so that is
            // suggested. The loop then stops, or COM3 would be judged as a subcommand as well.
            const std::string near = Nearest(arg, subcommands);
            hint += arg + " is no subcommand of velto" + (near.empty() ? "" : ": did you mean " + near + "?") + "\n";
            break;
        }
        // An option may carry its value: "--format=csv" is looked up as "--format". Without an
        // equals sign find returns npos and substr keeps the whole word.
        const std::string name = arg.substr(0, arg.find('='));
        std::vector<std::string> takers;
        for (const Command& c : commands) {
            std::vector<const CLI::App*> apps{c.app};
            // The empty filter asks for every subcommand defined, parsed or not, unlike the call
            // in Parsed. Options that only a nested subcommand has are found this way.
            for (const CLI::App* sub : c.app->get_subcommands({})) apps.push_back(sub);
            for (const CLI::App* a : apps) {
                const std::vector<std::string> own = OptionNames(*a);
                // The subcommand in use is passed over, so the message cannot say that an option
                // belongs to the very subcommand it is said to be missing from. The break below
                // lists a command once, even where several of its nested subcommands take the
                // option.
                if (std::find(own.begin(), own.end(), name) != own.end() && a != parsed) {
                    takers.push_back(a == c.app ? a->get_name() : c.app->get_name() + " " + a->get_name());
                    break;
                }
            }
        }
        const std::string here = parsed != nullptr ? parsed->get_name() : std::string("velto");
        if (!takers.empty()) {
            // Three takers read as "a, b and c", two as "a and b", and a single one stands alone.
            std::string list;
            for (std::size_t i = 0; i < takers.size(); ++i)
                list += (i == 0 ? "" : i + 1 == takers.size() ? " and " : ", ") + takers[i];
            hint += name + " is an option of " + list + ", not of " + here + "\n";
        } else {
            // The app's own options are candidates beside those of the subcommand, since
            // fallthrough lets them be written after the subcommand's name.
            std::vector<std::string> names = OptionNames(velto);
            if (parsed != nullptr) {
                const std::vector<std::string> own = OptionNames(*parsed);
                names.insert(names.end(), own.begin(), own.end());
            }
            const std::string near = Nearest(name, names);
            hint += name + " is no option of " + here + (near.empty() ? "" : ": did you mean " + near + "?") + "\n";
        }
        // Only the first unknown option is explained. The words after it may be no more than its
        // value, as csv is in "--fromat csv", and would give misleading hints.
        break;
    }
    return hint;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef SIGPIPE
    // A reader that goes away is a write error (the state is still saved).
    std::signal(SIGPIPE, SIG_IGN);
#endif
    CLI::App app("velto: measures with Velto instruments or their simulator, writes the readings into\n"
                 "files that colour tools read, and compares samples with a standard.",
                 "velto");
    app.footer(kFooter);
    // Exactly one subcommand has to be given. The loop at the end of main relies on this when it
    // runs the first parsed command and returns.
    app.require_subcommand(1);
    // Lets the global options stand after the subcommand too, as in "velto info COM3 --verbose". A
    // subcommand inherits the setting at the moment it is added, so this call must come before the
    // first of them is created.
    app.fallthrough();
    app.set_version_flag("--version", [] {
        const velto::Version v = velto::version();
        return "velto " + std::to_string(v.major) + "." + std::to_string(v.minor) + "." + std::to_string(v.free);
    }, "prints the library's version");

    // The parser writes into this object through references, and the commands are handed the same
    // object before anything is parsed. While they are being added it holds just its defaults; the
    // values given by the user are there once app.parse has returned.
    GlobalOptions global;
    app.add_option("--state", global.state, "the folder of the simulated instruments' state")->type_name("DIR");
    app.add_flag("--reset", global.reset,
                 "erases a simulated instrument's saved calibration, settings and stored targets for good, and starts "
                 "from its model's default state (asks first on a terminal; needs --yes elsewhere)");
    app.add_flag("--yes", global.yes, "--reset without asking");
    app.add_option_function<std::string>(
           "--output-mode",
           [&global](const std::string& text) {
               // The conversion gives no value for an unknown word. The exception then leaves
               // app.parse like any other parse error, before a command has run or an instrument
               // was opened.
               global.output = velto::from_string<velto::OutputMode>(text);
               if (!global.output) throw CLI::ValidationError("--output-mode", "\"" + text + "\" is not one of varying, fixed");
           },
           "a simulated instrument's readings, kept in its state: varying (another reference curve each "
           "measurement, the start) or fixed (one curve: one sample measured again and again)")
        ->type_name("varying|fixed");
    app.add_flag("--variation", global.variation,
                 "with --output-mode: each simulated reading's whole spectrum is scaled by one random factor of up "
                 "to 5 % (fixed with variation behaves like a series of one sample: lightness and chroma vary, the "
                 "hue does not)");

    bool verbose = false;
    app.add_flag("--verbose", verbose,
                 "with a failed link or a silent instrument: the library's own words as well, for a programmer");

    // Each call registers its subcommand on the app, so all of them have to come before app.parse.
    // The failure message below captures this vector by reference and reads it when parsing fails.
    std::vector<Command> commands;
    commands.push_back(AddListCommand(app));
    commands.push_back(AddInfoCommand(app, global));
    commands.push_back(AddCalibrateCommand(app, global));
    commands.push_back(AddMeasureCommand(app, global));
    commands.push_back(AddCompareCommand(app, global));
    commands.push_back(AddTargetCommand(app, global));
    commands.push_back(AddPlotCommand(app, global));

    // velto help [SUBCOMMAND]: the whole manual, or one subcommand's help.
    CLI::App* help = app.add_subcommand("help", "prints this manual, or the help of one subcommand");
    // The word is optional: left empty, it asks for the whole manual.
    std::string topic;
    help->add_option("SUBCOMMAND", topic, "a subcommand");

    // Called from app.exit for real errors, not for --help or --version. The hint ends in a line
    // break of its own or is empty, so the parser's message follows it directly.
    app.failure_message([&commands](const CLI::App* failed, const CLI::Error& e) {
        return Hint(*failed, commands) + CLI::FailureMessage::simple(failed, e);
    });
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // The parser also reports --help and --version by exception. app.exit prints the fitting
        // text and returns 0 for these two; for an error it returns one of the parser's own codes,
        // all of which are folded into the single usage status that the manual documents.
        const int status = app.exit(e);
        return status == 0 ? kExitDone : kExitUsage;
    }
    // Help has no entry in the commands, so it is answered here, before interrupts are caught and
    // without going through Run.
    if (help->parsed()) {
        if (topic.empty()) {
            // (App::help() would give the help of the subcommand parsed: help.)
            std::cout << app.get_formatter()->make_help(&app, "velto", CLI::AppFormatMode::All);
            return kExitDone;
        }
        for (const Command& c : commands) {
            if (c.app->get_name() == topic) {
                std::cout << c.app->help();
                return kExitDone;
            }
        }
        std::cerr << "velto help: no subcommand " << topic << '\n';
        return kExitUsage;
    }
    // Both calls wait until parsing is over: verbose has its value only now, and interrupts have
    // to be caught before the first command starts so that Run can ask for them afterwards.
    ShowLibraryWords(verbose);
    CatchInterrupts();
    for (const Command& c : commands) {
        if (!c.app->parsed()) continue;
        // The parser accepts --reset with every subcommand because it is a global option, so the
        // combination can be turned down only here. It is refused before Run, and the command does
        // none of its work.
        if (global.reset && c.port == nullptr) {
            // (Only the subcommands that open an instrument have a state to erase.)
            std::cerr << "velto: --reset erases a simulated instrument's saved state; " << c.app->get_name()
                      << " opens no instrument, so there is nothing to erase: leave out --reset, or give it with "
                         "info, calibrate, measure or target\n";
            return kExitUsage;
        }
        return Run(c);
    }
    // A fallback that keeps every path returning a status: with one subcommand required and help
    // answered above, a successful parse normally returns from inside the loop.
    return kExitUsage;
}
