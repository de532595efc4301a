// Readings, checks and reports built in code for the report tests: the
// page's rules shown on fixtures small enough to read.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "Html.h"

namespace velto::tool_test {

// n samples of the given names (sample i+1), each a flat spectrum.
inline std::vector<velto::cli::Reading> Named(const std::vector<std::string>& names) {
    std::vector<velto::cli::Reading> rs(names.size());
    for (std::size_t i = 0; i < rs.size(); ++i) {
        rs[i].sample = static_cast<int>(i + 1);
        rs[i].name = names[i];
        rs[i].spectrum.start = 400;
        rs[i].spectrum.values.assign(31, 30.0 + static_cast<double>(i));
    }
    return rs;
}

// A check of the given total and dL*, da*, db*; judged against `limit`
// where one is given.
inline velto::cli::Check CheckOf(double total, double dl, double da, double db, std::optional<double> limit) {
    velto::cli::Check c;
    c.total = total;
    c.cielab = {dl, da, db, 0, 0};
    if (limit) c.pass = total <= *limit;
    return c;
}

inline velto::cli::QcReport ReportOf(const std::vector<velto::cli::Reading>& samples, const velto::cli::Reading& standard,
                                     const std::vector<velto::cli::Check>& checks, std::optional<double> limit) {
    velto::cli::QcReport r;
    r.title = "QC report";
    r.equation = "dE00";
    r.tolerances.total = limit;
    r.caption = "D65, 10-degree observer";
    r.condition = "D65, 10-degree observer";
    for (std::size_t i = 0; i < samples.size(); ++i)
        r.rows.push_back({&samples[i], &standard, &checks[i], {30, 32, 40}, {40, 42, 45}});
    return r;
}

}  // namespace velto::tool_test
