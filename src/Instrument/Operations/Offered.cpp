/*
 * Resolves a product name and served version to a Model, then tests it against a row's version
 * ranges to decide whether and how a call is refused.
 */
#include "Instrument/Operations/Offered.h"

namespace velto::offered {
namespace {

bool Covers(Ranges ranges, Model model) {
    for (int i = ranges.begin; i < ranges.begin + ranges.count; ++i) {
        const Range& r = kRanges[i];
        if (r.product != model.product) continue;
        // A last of 0 leaves the range open upward: first 3 with last 0 takes in version 7 but not
        // 2.
        if (model.version == 0 || (model.version >= r.first && (r.last == 0 || model.version <= r.last)))
            return true;
    }
    return false;
}

}  // namespace

Model ModelOf(std::string_view product, int servedVersion) {
    for (const Product& p : kProducts)
        if (p.name == product) return {p.decidedAs, servedVersion < 0 ? 0 : servedVersion};
    return {};
}

Refusal RefusalOf(int row, Model model) {
    if (row < 0 || model.product < 0) return {};
    const Row& r = kRows[row];
    if (Covers(r.offered, model)) return {};
    return {true, r.argumentsFirstAll || Covers(r.argumentsFirst, model),
            Covers(r.guarded, model) ? r.guard : Guard::None};
}

}  // namespace velto::offered
