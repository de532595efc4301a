// The measuring conditions as velto names them, and as the files other
// programs wrote name them: the names of the condition codes, what a
// series states, and a file's spelling of a value read as velto's. (The
// readers use these: nothing here reaches the command line.)
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <velto/velto.hpp>

#include "Reading.h"

namespace velto::cli {

// The text with its ASCII capitals in lower case.
std::string AsciiLower(std::string text);
// The two texts alike but for the case of their ASCII letters.
bool SameLetters(std::string_view a, std::string_view b);

// A condition's name as pages and messages print it beside its value:
// the files' name, in words where that is a code ("uv_filter" as "UV
// filter").
std::string ConditionLabel(std::string_view name);

// A condition's value by name among conditions, or empty.
std::string ValueOf(const std::vector<std::pair<std::string, std::string>>& conditions, std::string_view name);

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

// A condition's value where a stored target does not record it (a target
// stored before velto recorded its UV setting, or in an instrument of
// which velto keeps no state): its conditions state it as kNotRecorded,
// which ConditionMismatches takes for no statement.
inline constexpr std::string_view kNotRecorded = "not recorded";

// The conditions a series states, with the specular setting of readings
// that come as SCI and SCE where the series does not state it (the model
// offers no choice of it, or the file names each reading's component
// alone), in the order the files name them.
std::vector<std::pair<std::string, std::string>> StatedConditions(const Series& series);
// The conditions one reading of the series was taken under: those the
// series states (StatedConditions) with those its own record states
// (Reading::conditions) in their place.
std::vector<std::pair<std::string, std::string>> ConditionsOf(const Series& series, const Reading& reading);
// The specular component one reading of the series holds: its own (of
// SCI and SCE readings, Reading::component), else the one its record or
// its file states for it (ConditionsOf); "SCI" or "SCE", empty for none.
std::string ComponentTakenWith(const Series& series, const Reading& reading);

// A condition's value as a file writes it, in velto's name where it names
// one of velto's values in another case or in another program's words
// ("sci", "Specular_Included" and "Sphere_d8_SCI" are SCI; "UV cut",
// "Filter_UVCut" and ISO 13655's "M2" are cut; "Filter_M1" is "M1", as
// are M0 and M3 in their own); any other value as written, so that a
// value velto cannot read still shows and differs from velto's.
std::string ReadConditionValue(std::string_view name, std::string_view written);

}  // namespace velto::cli
