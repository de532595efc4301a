// The generated table of which model offers which function (the offered
// table that writes the header's "Offered by" sentences,
// support/OfferedModels.h) against the simulated models: a model the table
// leaves out answers 30 to the function, whatever its arguments (here every
// one zero, every pointer one to zeroed room), after the guard its row
// names for it (a frame grab meets a closed finder first); a function that
// answers 30 on some model has its row; a model's answer with an error
// injected into its next exchange (a guard that reads first) and to a null
// record are the ones the row's clauses give.
// The table names only products the library knows, and its open-ended
// ranges take in each product's newest version.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "VeltoSDK.h"
#include "interface/InjectedErrorFixture.h"
#include "interface/InstrumentFunctionTable.h"
#include "support/OfferedModels.h"
#include "support/SimulatedModels.h"

namespace velto::test {
namespace {

class OfferedFunctions : public InjectedErrorTest {};

const InstrumentFunction* FunctionNamed(const std::string& name) {
    for (const InstrumentFunction& f : kInstrumentFunctions)
        if (name == f.name) return &f;
    return nullptr;
}

TEST_F(OfferedFunctions, TheTableNamesKnownProductsAndVersions) {
    ASSERT_GT(velto::test::OfferedFunctions().size(), 100u);
    const std::vector<std::string> products = DeviceClassProducts();
    for (const OfferedFunction& f : velto::test::OfferedFunctions()) {
        SCOPED_TRACE(f.name);
        EXPECT_NE(FunctionNamed(std::string("VeltoSDK_") + f.name), nullptr) << "an instrument function";
        // No range: no model offers it ("no model"), which the 30-test holds.
        for (const OfferedRange& r : f.ranges) {
            EXPECT_NE(std::find(products.begin(), products.end(), r.product), products.end()) << r.product;
            EXPECT_GE(r.first, 1);
            EXPECT_TRUE(r.last == 0 || r.last >= r.first) << r.product;
            // A range that ends before the newest version ends below it: the
            // newest is always in an open range.
            if (r.last != 0) {
                EXPECT_NE(NewestModel(r.product), std::string(r.product) + "_" + std::to_string(r.last));
            }
        }
    }
    // "Halvo 4+" takes in a later version; "Wexo 2" alone does not.
    EXPECT_TRUE(Offers("SetWLANPort", "Halvo_4"));
    EXPECT_TRUE(Offers("SetWLANPort", "Halvo_5"));
    EXPECT_FALSE(Offers("SetWLANPort", "Halvo_3"));
    EXPECT_TRUE(Offers("SetFinderEnable", "Sultor_1")) << "Sultor is served by the Rilko classes";
}

// What a model a row leaves out answers with its finder closed (as after
// the connect): 30, but where its guard grabs the finder's frame first,
// which meets the closed finder (the camera error).
int LeftOutAnswer(const velto::offered::Row& row, const std::string& model) {
    return GuardBefore30(row.function, model) == velto::offered::Guard::FrameGrab ? VELTO_RET_CAMERA_ERROR
                                                                                 : VELTO_RET_NOT_SUPPORTED;
}

TEST_F(OfferedFunctions, EveryModelTheCommentLeavesOutAnswers30) {
    int checked = 0;
    for (const std::string& model : AllSimulatedModels()) {
        ASSERT_NO_FATAL_FAILURE(Become(model));
        for (const velto::offered::Row& row : velto::offered::kRows) {
            const std::string name(row.function);
            if (Offers(name, model)) continue;
            const InstrumentFunction* fn = FunctionNamed("VeltoSDK_" + name);
            ASSERT_NE(fn, nullptr) << name;
            std::memset(Records(), 0, 1 << 16);
            EXPECT_EQ(fn->call(no), LeftOutAnswer(row, model)) << model << " " << name;
            ++checked;
        }
    }
    EXPECT_GT(checked, 500);
}

// The clauses of the library's table (the guard a row names, "its arguments
// checked first") against every model the row leaves out, both ways: a
// model whose guard reads the instrument before its 30 meets an error
// injected into its next exchange, one whose guard grabs a frame meets the
// closed finder and sends nothing, and a model the row names no guard for
// sends nothing; a null record answers 25 first where the row says the
// arguments are checked first, the guard's answer elsewhere; and arguments
// other than zero (1 for every number, every pointer to zeroed room) are
// refused as zero ones are.
TEST_F(OfferedFunctions, EveryLeftOutModelRefusesWhereTheRowsClausesSay) {
    int reads = 0, grabs = 0, records = 0, checked = 0;
    for (const std::string& model : AllSimulatedModels()) {
        ASSERT_NO_FATAL_FAILURE(Become(model));
        for (const velto::offered::Row& row : velto::offered::kRows) {
            const std::string name(row.function);
            if (Offers(name, model)) continue;
            SCOPED_TRACE(model + " " + name);
            const InstrumentFunction* fn = FunctionNamed("VeltoSDK_" + name);
            ASSERT_NE(fn, nullptr);
            const velto::offered::Guard guard = GuardBefore30(row.function, model);
            const bool readsFirst =
                guard == velto::offered::Guard::BusyCheck || guard == velto::offered::Guard::ReadyCheck;
            const int zero = LeftOutAnswer(row, model);
            const bool argumentsFirst = row.argumentsFirstAll || LibraryNames(row.argumentsFirst, model);
            std::memset(Records(), 0, 1 << 16);
            const int injected = WithInjectedError([&] { return fn->call(no); });
            if (readsFirst) {
                EXPECT_EQ(injected, kInjectedAnswer) << "the row names a guard that reads first";
            } else {
                EXPECT_EQ(injected, zero) << "nothing is sent before the refusal";
            }
            std::memset(Records(), 0, 1 << 16);
            EXPECT_EQ(fn->callWith(no, {{0}, {1}, {2}, {3}, {4}}), argumentsFirst ? VELTO_RET_BAD_PARAM : zero)
                << "null pointers";
            std::memset(Records(), 0, 1 << 16);
            EXPECT_EQ(fn->callWith(no, {{0, 1, 0}, {1, 1, 0}, {2, 1, 0}, {3, 1, 0}, {4, 1, 0}}), zero)
                << "arguments other than zero";
            reads += readsFirst;
            grabs += guard == velto::offered::Guard::FrameGrab;
            records += argumentsFirst;
            ++checked;
        }
    }
    EXPECT_GT(checked, 5000);
    EXPECT_GT(reads, 20);
    EXPECT_GT(grabs, 0);
    EXPECT_GT(records, 500);
}

// The other way round: a function that answers 30 on a model, every argument
// zero, has its row, and the row leaves that model out. Every function runs
// on every model, one after the other on one connection, as an application
// might call them.
TEST_F(OfferedFunctions, EveryFunctionAnswering30HasItsRowWithoutTheModel) {
    int refused = 0;
    std::vector<std::string> without;
    for (const std::string& model : AllSimulatedModels()) {
        ASSERT_NO_FATAL_FAILURE(Become(model));
        for (const InstrumentFunction& fn : kInstrumentFunctions) {
            std::memset(Records(), 0, 1 << 16);
            if (fn.call(no) != VELTO_RET_NOT_SUPPORTED) continue;
            ++refused;
            const std::string name = std::string(fn.name).substr(std::strlen("VeltoSDK_"));
            if (OfferedEntry(name) == nullptr) {
                if (std::find(without.begin(), without.end(), name) == without.end()) without.push_back(name);
                continue;
            }
            EXPECT_FALSE(Offers(name, model)) << name << " answers 30 on " << model << ", which its row names";
        }
    }
    EXPECT_TRUE(without.empty()) << without.size() << " functions answer 30 without a row, the first "
                                 << (without.empty() ? "" : without.front());
    EXPECT_GT(refused, 5000);
}

}  // namespace
}  // namespace velto::test

