// The device classes' not-offered lists against the offered table that
// writes the header's "Offered by" sentences (support/OfferedModels.h): an
// operation a class lists that is an exported instrument function has its
// row, and the row leaves that class's model out.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Instrument/Brask/BraskNotOffered.h"
#include "Instrument/DeviceProducts.h"
#include "Instrument/Dorvo/DorvoDevice.h"
#include "Instrument/Pavor/PavorDevice.h"
#include "Instrument/Quibra/QuibraDevice.h"
#include "Instrument/Rilko/RilkoDevice.h"
#include "Instrument/Tavik/TavikNotOffered.h"
#include "Instrument/Ulvex/UlvexDevice.h"
#include "Instrument/Vardix/VardixDevice.h"
#include "support/OfferedModels.h"

namespace velto::test {
namespace {

bool IsInstrumentFunction(const std::string& name) {
    static const std::vector<std::string> names = {
#define VELTO_FN(Name) #Name,
#include "interface/instrument_functions.inc"
#undef VELTO_FN
    };
    return std::find(names.begin(), names.end(), name) != names.end();
}

// The operations a device class lists as not offered, where they are
// exported functions, are not offered by that class's model in the table;
// but the camera support over a camera model's class
// (CameraSupport/QorCameraSupportDevice.h) offers these itself, with a body
// that calls the model's own where it needs it.
const char* const kCameraSupportOperations[] = {"ExtractCorrectionCornerPosition", "GetFinderImageDependingOnParam"};
struct NotOfferedList {
    const char* model;
    std::vector<std::string> operations;
};
#define VELTO_LISTED(Name) #Name,
const NotOfferedList kNotOfferedLists[] = {
    {"Brask_1", {BRASK1_NOT_OFFERED(VELTO_LISTED)}},  {"Tavik_1", {TAVIK1_NOT_OFFERED(VELTO_LISTED)}},
    {"Dorvo_1", {DORVO1_NOT_OFFERED(VELTO_LISTED)}},  {"Rilko_1", {RILKO1_NOT_OFFERED(VELTO_LISTED)}},
    {"Quibra_1", {QUIBRA1_NOT_OFFERED(VELTO_LISTED)}}, {"Pavor_1", {PAVOR1_NOT_OFFERED(VELTO_LISTED)}},
    {"Ulvex_1", {ULVEX1_NOT_OFFERED(VELTO_LISTED)}},  {"Vardix_1", {VARDIX1_NOT_OFFERED(VELTO_LISTED)}},
// The lists of the families built on another's classes, from their product
// comments (Instrument/DeviceProducts.h).
#define VELTO_BUILT_ON_LIST(Model, List) {Model, {List(VELTO_LISTED)}},
    VELTO_BUILT_ON_NOT_OFFERED(VELTO_BUILT_ON_LIST)
#undef VELTO_BUILT_ON_LIST
};
#undef VELTO_LISTED

TEST(NotOfferedTable, TheNotOfferedListsLeaveTheirModelsOut) {
    int functions = 0;
    for (const NotOfferedList& list : kNotOfferedLists) {
        for (const std::string& operation : list.operations) {
            if (!IsInstrumentFunction(operation)) continue;  // an operation of its own
            if (std::find(std::begin(kCameraSupportOperations), std::end(kCameraSupportOperations), operation) !=
                std::end(kCameraSupportOperations))
                continue;
            ++functions;
            ASSERT_NE(OfferedEntry(operation), nullptr) << operation << ", not offered by " << list.model << ", has no row";
            EXPECT_FALSE(Offers(operation, list.model)) << operation << " is on the not-offered list of " << list.model;
        }
    }
    EXPECT_GT(functions, 100);
}

}  // namespace
}  // namespace velto::test
