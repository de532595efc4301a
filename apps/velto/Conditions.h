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
// with it: the specular component and the UV settings, one line each
// ("UV setting: the standard full, the samples cut"). A condition that
// either side does not state is no difference, and neither is a standard
// of SCI+SCE readings (each reading meets the standard of its component)
// or one of one component serving SCI+SCE readings (said on its own).
std::vector<std::string> ConditionMismatches(const std::vector<std::pair<std::string, std::string>>& standard,
                                             const std::vector<std::pair<std::string, std::string>>& samples);
// The same said on standard error: "velto: note: STANDARD was measured
// under other conditions than the samples: ...; their differences include
// the conditions'". Nothing where they agree.
void NoteConditionMismatches(const std::string& standard, const std::vector<std::string>& mismatches);

// The conditions that one side records and the other does not (its
// conditions do not name it, or name it kNotRecorded), one line each:
// those the standard lacks ("UV setting: the standard's not recorded, the
// samples cut"), or with `samplesLack` those the samples lack ("UV
// setting: the standard cut, the samples' not recorded").
std::vector<std::string> UnrecordedConditions(const std::vector<std::pair<std::string, std::string>>& standard,
                                              const std::vector<std::pair<std::string, std::string>>& samples,
                                              bool samplesLack = false);
// Both said on standard error: "velto: note: target:3 does not record all
// its conditions (...)", "velto: note: the samples do not record all
// their conditions (...)". Nothing where there are none.
void NoteUnrecordedConditions(const std::string& standard,
                              const std::vector<std::pair<std::string, std::string>>& standardConditions,
                              const std::vector<std::pair<std::string, std::string>>& samples);

// The specular component and the UV setting a stored spectrum's data type
// names (sci_uv_cut: ("specular", "SCI"), ("uv", "cut")).
std::vector<std::pair<std::string, std::string>> ConditionsOfType(velto::DataType type);

}  // namespace velto::cli
