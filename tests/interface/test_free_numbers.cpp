// Every function that addresses an instrument, called through the shared
// library with numbers that name no connected instrument: each returns 100,
// writes its entry line (where it has one) and its exit line with 100, and
// touches nothing the application passed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <set>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "VeltoSDK.h"
#include "interface/InstrumentFunctionTable.h"
#include "interface/LibraryLog.h"

namespace {

using velto::test::InstrumentFunction;
using velto::test::kInstrumentFunctions;
unsigned char* const g_records = velto::test::Records();
constexpr std::size_t kChecked = 64 << 10;

// The functions whose frame writes no entry line, and those whose exit line
// on the no-device path carries five blanks.
const std::set<std::string> kNoEntry = {"VeltoSDK_GetOfflineMapCount", "VeltoSDK_BeginOfflineMap",
                                        "VeltoSDK_GetOfflineMapEach", "VeltoSDK_SetOfflineMapEach",
                                        "VeltoSDK_SetOfflineOutputMode"};
const std::set<std::string> kFiveBlanks = {"VeltoSDK_GetWarning"};

// The number of instrument functions of the generated list of every
// exported function (which test_symbols holds to the header).
#define VELTO_EXPORTED(Name, Kind) +(std::string_view(#Kind) == "INSTRUMENT" ? 1 : 0)
constexpr std::size_t kInstrumentFunctionCount = 0
#include "interface/exported_functions.inc"
    ;
#undef VELTO_EXPORTED

TEST(FreeNumbers, EveryInstrumentFunctionAnswers100WithItsLines) {
    velto::test::LibraryLog log;
    ASSERT_EQ(std::size(kInstrumentFunctions), kInstrumentFunctionCount);
    for (const InstrumentFunction& f : kInstrumentFunctions) {
        for (int32_t number : {-1, 5, 8}) {
            SCOPED_TRACE(std::string(f.name) + " number " + std::to_string(number));
            std::memset(g_records, 0, kChecked);
            EXPECT_EQ(f.call(number), 100);
            const std::vector<std::string> lines = log.Messages();
            log.Clear();
            const std::string tag = std::string("[") + f.name + "]";
            const std::string exit = tag + (kFiveBlanks.count(f.name) ? "     ret=100" : "   ret=100");
            std::vector<std::string> own;
            for (const std::string& l : lines)
                if (l.rfind(tag, 0) == 0) own.push_back(l);
            if (kNoEntry.count(f.name)) {
                ASSERT_EQ(own.size(), 1u);
                EXPECT_EQ(own[0], exit);
            } else {
                ASSERT_EQ(own.size(), 2u);
                EXPECT_EQ(own[0].rfind(tag + " inInstrumentNo=" + std::to_string(number), 0), 0u) << own[0];
                EXPECT_EQ(own[1], exit);
            }
            // Nothing the application passed was written (records start at
            // the front of the room; their first bytes are checked).
            EXPECT_TRUE(std::all_of(g_records, g_records + kChecked, [](unsigned char b) { return b == 0; }));
        }
    }
}

}  // namespace
