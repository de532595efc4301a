// The measuring conditions by name: --area, --specular, --uv, --uv-filter
// and --mode, each taking exactly what the connected model's capabilities
// list, and the names the files and `velto info` give them.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include <velto/velto.hpp>

#include "ConditionNames.h"
#include "Reading.h"

namespace CLI {
class App;
}

namespace velto::cli {

struct ConditionOptions {
    std::string area, specular, uv, uvFilter, mode;  // as given; empty when not
};
void AddConditionOptions(CLI::App& app, ConditionOptions& options);

// Sets each condition given (a name the model does not list is a
// UsageError that lists what it offers), then gives back the conditions in
// force by name, ("area", "0"), ... for every one the model offers.
std::vector<std::pair<std::string, std::string>> ApplyConditions(velto::Instrument& instrument,
                                                                 const velto::Capabilities& caps,
                                                                 const ConditionOptions& options,
                                                                 const std::string& port);

// The conditions under which a standard (a file's readings, or a stored
// target) was measured that differ from those of the readings compared
// with it: the measurement area (aperture), the specular component, the
// UV settings and the measurement mode, one line each
// ("UV setting: the standard full, the samples cut"). A condition that
// either side does not state is no difference, and neither is a standard
// of SCI+SCE readings (each reading meets the standard of its component)
// or one of one component serving SCI+SCE readings (said on its own).
// With `oneSample`, in the words of one sample ("the sample cut").
std::vector<std::string> ConditionMismatches(const std::vector<std::pair<std::string, std::string>>& standard,
                                             const std::vector<std::pair<std::string, std::string>>& samples,
                                             bool oneSample = false);

// The conditions that one side records and the other does not (its
// conditions do not name it, or name it kNotRecorded), one line each:
// those the standard lacks ("UV setting: the standard's not recorded, the
// samples cut"), or with `samplesLack` those the samples lack ("UV
// setting: the standard cut, the samples' not recorded"); with
// `oneSample`, in the words of one sample ("the sample's not recorded").
std::vector<std::string> UnrecordedConditions(const std::vector<std::pair<std::string, std::string>>& standard,
                                              const std::vector<std::pair<std::string, std::string>>& samples,
                                              bool samplesLack = false, bool oneSample = false);

// Where a file's readings each state their own conditions
// (Reading::conditions), the lines above hold for some rows only: the
// conditions of a row's standard and of its sample (ConditionsOf), with
// the sample's number.
using Conditions = std::vector<std::pair<std::string, std::string>>;
struct RowConditions {
    Conditions standard, sample;
    int number = 0;
};
// A line and the samples it holds for: every row's (`all`), or those named.
struct ConditionLine {
    std::string text;
    bool all = false;
    std::vector<int> samples;
};
// The rows of samples against their standards (one for all, or one a
// row), each with its series' and its own conditions.
std::vector<RowConditions> RowConditionsOf(const Series& standardSeries, const std::vector<Reading>& standards,
                                           const Series& series, const std::vector<Reading>& samples);
// Each line of ConditionMismatches over the rows, with the rows it holds
// for, in the order first met; a line of one sample of several is in the
// words of one ("sample 2 (specular component: the standard SCI, the
// sample SCE)").
std::vector<ConditionLine> MismatchesByRow(const std::vector<RowConditions>& rows);
// The same of UnrecordedConditions: those the standard lacks, or with
// `samplesLack` those the samples lack.
std::vector<ConditionLine> UnrecordedByRow(const std::vector<RowConditions>& rows, bool samplesLack);
// The samples of a line in words: "the samples" for all of them, else
// "sample 2", "samples 2 and 5", "samples 2, 5 and 7" (the first ten, then
// "and 4 more").
std::string SamplesOf(const ConditionLine& line);
// The rows' lines said on standard error, one note a line as the
// report's warnings give them, in their order: "velto: note: std.cgats was
// measured under other conditions than the samples (UV setting: the
// standard full, the samples cut; ...): their differences include what
// the conditions change"; "velto: note: target:3 does not record all its
// conditions (...)", "velto: note: the samples do not record all their
// conditions (...): their differences may include what the conditions
// change"; the lines of some samples only name them ("... than sample 2
// (...)", "samples 1 and 3 do not record all their conditions (...)").
// Nothing where the rows' conditions agree.
void NoteConditionsByRow(const std::string& standard, const std::vector<RowConditions>& rows);

// The specular component and the UV setting a stored spectrum's data type
// names (sci_uv_cut: ("specular", "SCI"), ("uv", "cut")).
std::vector<std::pair<std::string, std::string>> ConditionsOfType(velto::DataType type);

}  // namespace velto::cli
