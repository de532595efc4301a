// Where velto measure's readings come from: the instrument's measurement
// of each, started by the series itself, by a line on standard input or by
// the instrument's button (--samples); and the names they go by. Also the
// signal that stands for a button (SIGUSR1).
#include <csignal>
#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#ifndef _WIN32
#include <cerrno>
#include <poll.h>
#include <unistd.h>
#endif

#include "Errors.h"
#include "Interrupt.h"
#include "Measure.h"
#include "Numbers.h"

namespace velto::cli {

namespace {

#ifdef SIGUSR1
// SIGUSR1: a press of a simulated instrument's button (--samples).
volatile std::sig_atomic_t g_pressed = 0;
extern "C" void OnPress(int) { g_pressed = 1; }
#endif

// The name of a series' i-th reading: NAME, NAME-2, ...
std::string SeriesName(const std::string& base, int i) {
    std::string name = base;
    if (i > 1) {
        name += '-';
        AppendInt(name, i);
    }
    return name;
}

// The names of a --samples FILE: one a line, blank lines left out.
std::vector<std::string> SampleNames(const std::string& path) {
    const std::optional<std::string> text = ReadWholeFile(path);
    if (!text) throw FileError(path, 0, "cannot be read: no such file");
    std::vector<std::string> names;
    Lines lines(*text);
    std::string_view line;
    while (lines.next(line)) {
        std::string name(line);
        while (!name.empty() && (name.back() == '\r' || name.back() == ' ' || name.back() == '\t')) name.pop_back();
        const std::size_t first = name.find_first_not_of(" \t");
        if (first == std::string::npos) continue;
        names.push_back(name.substr(first));
    }
    if (names.empty()) throw FileError(path, 0, "holds no sample name");
    return names;
}

bool HoldsWhiteSpace(const std::string& name) { return name.find_first_of(" \t") != std::string::npos; }

void WarnOfWhiteSpace(const std::string& name) {
    std::cerr << "velto: warning: the name \"" << name
              << "\" holds white space: the CGATS file quotes it, velto reads it back as it is and ArgyllCMS "
                 "whole (with its quotes), but colour-science's X-Rite reader keeps only its first word\n";
}

}  // namespace

ButtonGuard::ButtonGuard() {
#ifdef SIGUSR1
    previous_ = std::signal(SIGUSR1, OnPress);
#endif
}

ButtonGuard::~ButtonGuard() {
#ifdef SIGUSR1
    std::signal(SIGUSR1, previous_);
#endif
}

// What starts each reading of --samples: a line on standard input (Enter
// on a terminal; the line, when not empty, names the sample where no
// FILE does; "q" ends), or the instrument's button in trigger mode. On a
// simulated instrument SIGUSR1 stands for a press of the button.
class SampleSource::Input {
public:
    enum class Go { enter, button, end };

    Input(velto::Instrument& instrument, bool button) : instrument_(instrument), button_(button) {}

    // Waits for the next start; `line` holds the line typed (trimmed).
    Go wait(std::string& line) {
        for (;;) {
            if (Interrupted()) return Go::end;
            if (takeLine(line)) return line == "q" || line == "Q" ? Go::end : Go::enter;
            if (eof_) return Go::end;
#ifdef SIGUSR1
            if (g_pressed && instrument_.simulated()) {
                g_pressed = 0;
                try {
                    instrument_.simulator().press_trigger();
                } catch (const velto::Error& e) {
                    if (!NotOffered(e)) throw;
                    std::cerr << "velto: this simulated model's button cannot be pressed: press Enter\n";
                }
            }
#endif
            if (button_ && instrument_.trigger_data()) {
                line.clear();
                return Go::button;
            }
            readSome();
        }
    }

private:
    bool takeLine(std::string& line) {
        const std::size_t eol = buffer_.find('\n');
        if (eol == std::string::npos) {
            if (!eof_ || buffer_.empty()) return false;
            line = std::move(buffer_);  // a last line without a line feed
            buffer_.clear();
        } else {
            line = buffer_.substr(0, eol);
            buffer_.erase(0, eol + 1);
        }
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
        const std::size_t first = line.find_first_not_of(" \t");
        line.erase(0, first == std::string::npos ? line.size() : first);
        return true;
    }
    // Up to 50 ms of waiting for input (the button and Ctrl-C are looked
    // at in between).
    void readSome() {
#ifdef _WIN32
        std::string l;
        if (std::getline(std::cin, l)) buffer_ += l + '\n';
        else eof_ = true;
#else
        pollfd p{0, POLLIN, 0};
        const int ready = poll(&p, 1, 50);
        if (ready <= 0) return;
        char chunk[256];
        const ssize_t n = read(0, chunk, sizeof chunk);
        if (n > 0) buffer_.append(chunk, static_cast<std::size_t>(n));
        else if (n == 0 || (errno != EINTR && errno != EAGAIN)) eof_ = true;
#endif
    }

    velto::Instrument& instrument_;
    bool button_;
    std::string buffer_;
    bool eof_ = false;
};

SampleSource::SampleSource(const MeasureOptions& o, bool quotesSpacedNames) : o_(o) {
    if (!o.samplesFile.empty()) names_ = SampleNames(o.samplesFile);
    if (quotesSpacedNames) {
        if (HoldsWhiteSpace(o.name)) WarnOfWhiteSpace(o.name);
        for (const std::string& n : names_)
            if (HoldsWhiteSpace(n)) {
                WarnOfWhiteSpace(n);
                break;
            }
    }
}

SampleSource::~SampleSource() = default;

void SampleSource::start(velto::Instrument& instrument) {
    instrument_ = &instrument;
    if (o_.samples) {
        // (A model without the trigger mode, which refuses it with 30, is
        // read on Enter alone; any other failure ends the command.)
        try {
            instrument.set_trigger_mode(true);
            button_ = true;
        } catch (const velto::Error& e) {
            if (!NotOffered(e)) throw;
        }
    }
    terminal_ = o_.samples && IsTerminal(stdin);
    input_ = std::make_unique<Input>(instrument, button_);
}

void SampleSource::stop() {
    if (button_) instrument_->set_trigger_mode(false);
}

int SampleSource::total() const {
    return o_.samples ? (names_.empty() ? 0 : static_cast<int>(names_.size())) : o_.count;
}

bool SampleSource::has(int i) const { return o_.samples ? (names_.empty() || i <= total()) : i <= o_.count; }

std::string SampleSource::name(int i) const {
    return names_.empty() ? SeriesName(o_.name, i) : names_[static_cast<std::size_t>(i - 1)];
}

void SampleSource::prompt(const std::string& text) const {
    if (!terminal_) return;
    std::cerr << text << std::flush;
}

std::optional<velto::Measurement> SampleSource::reading(int i, int k, std::string& name) {
    if (!o_.samples) return instrument_->measure();
    std::string line;
    if (k == 1)
        prompt(names_.empty() ? "sample " + std::to_string(i) + ": type its name (Enter: " + name + ")" +
                                    (button_ ? " or press the instrument's button" : "") + "; q ends: "
                              : "place " + name + ", then press Enter" + (button_ ? " or the instrument's button" : "") +
                                    " (q ends): ");
    else
        prompt("  reading " + std::to_string(k) + " of " + std::to_string(o_.average) + " of " + name +
               ": press Enter" + (button_ ? " or the button" : "") + " (q ends): ");
    const Input::Go go = input_->wait(line);
    if (go == Input::Go::end) return std::nullopt;
    if (k == 1 && !line.empty()) {
        // (A name typed over the names file's is taken, and said.)
        if (!names_.empty() && line != name)
            std::cerr << "velto: sample " << i << " is named " << line << " as typed, not " << name
                      << " as the names file says\n";
        name = line;
    }
    if (go == Input::Go::button) {
        prompt("(the instrument's button)\n");
        return instrument_->triggered_measurement();
    }
    return instrument_->measure();
}

}  // namespace velto::cli
