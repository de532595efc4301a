// The measuring conditions by name: --area, --specular, --uv, --uv-filter
// and --mode, each taking exactly what the connected model's capabilities
// list, and the names the files and `velto info` give them.
#pragma once

#include <set>
#include <string>
#include <utility>
#include <vector>

#include <velto/velto.hpp>

namespace CLI {
class App;
}

namespace velto::cli {

struct ConditionOptions {
    std::string area, specular, uv, uvFilter, mode;  // as given; empty when not
};
void AddConditionOptions(CLI::App& app, ConditionOptions& options);

// A condition code's name: areas "0" to "4" and "auto"; modes
// "color+gloss", "color", "gloss", "3"; UV "full" (UV 100 %), "cut",
// "adjusted" and the other settings' numbers; specular "SCI", "SCE",
// "SCI+SCE".
std::string NameOf(velto::Area a);
std::string NameOf(velto::Mode m);
std::string NameOf(velto::Uv u);
std::string NameOf(velto::Specular s);
// "SCI, SCE", or "none".
template <class E>
std::string NameList(const std::set<E>& offered) {
    std::string list;
    for (E v : offered) list += (list.empty() ? "" : ", ") + NameOf(v);
    return list.empty() ? "none" : list;
}

// Sets each condition given (a name the model does not list is a
// UsageError that lists what it offers), then gives back the conditions in
// force by name, ("area", "0"), ... for every one the model offers.
std::vector<std::pair<std::string, std::string>> ApplyConditions(velto::Instrument& instrument,
                                                                 const velto::Capabilities& caps,
                                                                 const ConditionOptions& options,
                                                                 const std::string& port);

}  // namespace velto::cli
