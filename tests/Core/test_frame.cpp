// The exported-function frame: lines, lookup, out-values only after a normal
// return, the warning test, exception mapping, and its variants.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <new>
#include <stdexcept>
#include <string>

#include "Core/Api/ApiFrame.h"
#include "Errors/ReturnCodeTable.h"
#include "Core/RegistryFixture.h"

using namespace velto::api;

// Probe functions declared with the frame, as the exported functions are.
VELTO_EXPORT_FULL(CoreFrameProbe, (int inInstrumentNo, int32_t* outUv), FRAME_NONE,
                  VELTO_AUTO_ENTRY(inInstrumentNo, outUv), VELTO_BODY(d.GetUv(outUv);),
                  VELTO_OUT("   outUv=%d", *outUv))
VELTO_EXPORT_FULL(CoreFrameMeasuring, (int inInstrumentNo, int32_t* outUv), FRAME_MEASURING,
                  VELTO_AUTO_ENTRY(inInstrumentNo, outUv), VELTO_BODY(d.GetUv(outUv);), VELTO_NO_OUT)
VELTO_EXPORT_FULL(CoreFrameVariants, (int inInstrumentNo, int32_t* outUv),
                  FRAME_NO_ENTRY | FRAME_NO_WARNING_TEST | FRAME_FIVE_BLANKS_NO_DEVICE | FRAME_FIVE_BLANKS_EXCEPTION,
                  VELTO_AUTO_ENTRY(inInstrumentNo, outUv), VELTO_BODY(d.GetUv(outUv);), VELTO_NO_OUT)
VELTO_EXPORT_FULL(CoreFramePause, (int inInstrumentNo, int32_t* outUv), FRAME_PAUSE_50MS,
                  VELTO_AUTO_ENTRY(inInstrumentNo, outUv), VELTO_BODY(d.GetUv(outUv);), VELTO_NO_OUT)
VELTO_EXPORT_FULL(CoreFrameText, (int inInstrumentNo, const char* inId), FRAME_NONE,
                  VELTO_ENTRY(" inInstrumentNo=%d, inId=%s", inInstrumentNo, ::velto::api::Text(inId)),
                  VELTO_BODY(IgnoreArguments(inId, d);), VELTO_NO_OUT)
VELTO_EXPORT_FULL(CoreFrameArrays, (int inInstrumentNo, double* outData), FRAME_NONE,
                  VELTO_AUTO_ENTRY(inInstrumentNo, outData),
                  VELTO_BODY(IgnoreArguments(d); for (int i = 0; i < 3; ++i) outData[i] = i + 0.5;),
                  VELTO_OUT_WITH(o.Text("   outData=").Doubles(outData, 3).Text(", n=").Int(3)))

namespace {

using velto::test::FakeBehaviour;
using velto::test::RegistryTest;

// Entry lines derived from parameter lists.
constexpr bool Same(const char* a, const char* b) {
    while (*a != 0 && *a == *b) ++a, ++b;
    // The loop stops at the first difference or at the end of a, so this last comparison is true
    // only when both strings ended together. "[F]" against "[F] in" stops at a terminator and a
    // blank and is not the same.
    return *a == *b;
}
// Checked while compiling, so a wrong derived format stops the build instead of failing a test
// run.
static_assert(Same(DeriveEntryFormat("VeltoSDK_GetUv", "(int32_t inInstrumentNo, int32_t* outUv)").text,
                   "[VeltoSDK_GetUv] inInstrumentNo=%d, outUv=%p"));
// A pointer is logged as its address whatever it points to: inF gives %p, while the plain float
// inG shares %lf with double, since a float is passed to a variadic call as a double.
static_assert(Same(DeriveEntryFormat("F", "(int inInstrumentNo, double inV, const float* inF, float inG)").text,
                   "[F] inInstrumentNo=%d, inV=%lf, inF=%p, inG=%lf"));
// An array parameter is a pointer in C, hence %p, and its bound is left out of the name. The
// two-word type still yields inMode as the name.
static_assert(Same(DeriveEntryFormat("F", "(int inInstrumentNo, int32_t inList[14], unsigned int inMode)").text,
                   "[F] inInstrumentNo=%d, inList=%p, inMode=%d"));
// An empty list leaves the bracketed name alone, with no blank after it.
static_assert(Same(DeriveEntryFormat("F", "(void)").text, "[F]"));
// Type names match as whole words: doubleish only starts like double and gets %d. Blanks on both
// sides of the asterisk do not hide the pointer.
static_assert(Same(DeriveEntryFormat("F", "(const VeltoColorCond * inCond, doubleish inX)").text,
                   "[F] inCond=%p, inX=%d"));
static_assert(DeriveEntryFormat("F", "(int a, int b, int c)").count == 3);

// Connects fake devices and replaces the operation that the probe bodies call, so that a test
// decides how GetUv ends and then looks at the return code and the log.
class Frame : public RegistryTest {
protected:
    // EXPECT_EQ does not end the test, so after a failed connect the caller goes on with whatever
    // no holds.
    int ConnectFake(const char* port = "Fakeprod_1") {
        int no = -1;
        EXPECT_EQ(Connect(port, &no), 0);
        return no;
    }
    // The hook stays in place for later calls until it is set again, and it never writes the
    // out-value.
    void ThrowFromOperation(std::function<void()> thrower) {
        std::lock_guard<std::mutex> lock(FakeBehaviour().mutex);
        // thrower is captured by value because the hook runs after this method has returned and
        // its parameter is gone.
        FakeBehaviour().getUv = [thrower](VeltoDevice&, int32_t*) { thrower(); };
    }
};

TEST_F(Frame, SuccessLogsEntryOutValuesAndExit) {
    const int no = ConnectFake();
    int32_t uv = 0;
    EXPECT_EQ(VeltoSDK_CoreFrameProbe(no, &uv), 0);
    EXPECT_EQ(uv, 7);
    char entry[128];
    // How %p looks depends on the C runtime, so the expected address is rendered by the same
    // runtime rather than written out. The 0 is the number the first connection gets.
    std::snprintf(entry, sizeof entry, "[VeltoSDK_CoreFrameProbe] inInstrumentNo=0, outUv=%p", static_cast<void*>(&uv));
    EXPECT_TRUE(log_.Has(entry));
    EXPECT_TRUE(log_.Has("[VeltoSDK_CoreFrameProbe]   outUv=7"));
    EXPECT_TRUE(log_.Has("[VeltoSDK_CoreFrameProbe]   ret=0"));
}

TEST_F(Frame, NoDeviceReturns100WithEntryAndExitOnly) {
    ConnectFake();
    // None of these has a device: -1 and 8 lie just outside the numbers 0 to 7, and 5 lies inside
    // them with nothing connected.
    for (int no : {-1, 8, 5}) {
        int32_t uv = 0;
        EXPECT_EQ(VeltoSDK_CoreFrameProbe(no, &uv), 100);
        EXPECT_TRUE(log_.Has("[VeltoSDK_CoreFrameProbe] inInstrumentNo=" + std::to_string(no) + ", outUv="));
    }
    // The lookup fails before the body runs, so the operation is not called even once.
    EXPECT_EQ(FakeBehaviour().uvCalls.load(), 0);
    EXPECT_EQ(log_.Count("[VeltoSDK_CoreFrameProbe]   ret=100"), 3);
    EXPECT_FALSE(log_.Has("outUv=7"));
}

// One row per row of the return-code table, plus codes the table lacks.
TEST_F(Frame, ExceptionCodesMapThroughTheReturnCodeTable) {
    const int no = ConnectFake();
    struct Row {
        int code;
        int expected;
    };
    std::vector<Row> rows;
    // The rows come from the table itself, so a row added there is tested without a change here.
    for (const ReturnCodeRow& r : ReturnCodeTable) rows.push_back({r.exceptionCode, r.returnCode});
    // Codes without a row fall back to 200, whether negative or positive.
    rows.push_back({-1, 200});
    rows.push_back({-9939, 200});
    rows.push_back({12345, 200});
    for (const Row& r : rows) {
        SCOPED_TRACE(r.code);
        // The code is copied into the closure, which therefore does not depend on the loop's r.
        ThrowFromOperation([c = r.code] { throw VeltoErrorException(c); });
        int32_t uv = 0;
        EXPECT_EQ(VeltoSDK_CoreFrameProbe(no, &uv), r.expected);
        EXPECT_TRUE(log_.Has("[VeltoSDK_CoreFrameProbe]   ret=" + std::to_string(r.expected)));
    }
    // The log gathers the lines of the whole loop, so this one check covers every row.
    EXPECT_FALSE(log_.Has("[VeltoSDK_CoreFrameProbe]   outUv"));  // never after an exception
}

TEST_F(Frame, NothingCrossesTheBoundary) {
    const int no = ConnectFake();
    // Library exceptions keep a code of their own (25, 30), and foreign ones become 200. The int
    // row matters because a handler for std::exception alone would let it through.
    struct Row {
        const char* name;
        std::function<void()> thrower;
        int expected;
    } rows[] = {
        {"argument", [] { throw VeltoSensorCommandArgumentException(); }, 25},
        {"warning kind", [] { throw VeltoWarningException(-9956); }, 30},
        {"bad_alloc", [] { throw std::bad_alloc(); }, 200},
        {"runtime_error", [] { throw std::runtime_error("x"); }, 200},
        {"int", [] { throw 42; }, 200},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ThrowFromOperation(r.thrower);
        int32_t uv = 0;
        EXPECT_EQ(VeltoSDK_CoreFrameProbe(no, &uv), r.expected);
    }
    // One line each for bad_alloc, runtime_error and int; the first two rows end with 25 and 30.
    EXPECT_EQ(log_.Count("[VeltoSDK_CoreFrameProbe]   ret=200"), 3);
}

TEST_F(Frame, WarningTest) {
    const int no = ConnectFake();
    auto d = Registry().GetDevice(no);
    // The words rule out simpler tests. "Not zero" would report -2, and "greater than zero" would
    // miss 0x80000000, which is negative as a signed value.
    struct Row {
        std::int32_t word;
        int expected;
    } rows[] = {{0, 0}, {2, 1}, {static_cast<std::int32_t>(0x80000000u), 1}, {-2, 0}};
    for (const Row& r : rows) {
        d->WarningWord = r.word;
        int32_t uv = 0;
        EXPECT_EQ(VeltoSDK_CoreFrameProbe(no, &uv), r.expected) << r.word;
    }
    EXPECT_TRUE(log_.Has("[VeltoSDK_CoreFrameProbe]   ret=1"));
}

TEST_F(Frame, MeasuringFlagReachesTheDevicesWarningTest) {
    int quiet = -1;
    // ASSERT, because the next line dereferences the device found under this number.
    ASSERT_EQ(Connect("Quietprod", &quiet), 0);
    // Both calls below meet this same word on the same device, so only the frame's flag can make
    // their results differ.
    Registry().GetDevice(quiet)->WarningWord = 4;
    int32_t uv = 0;
    EXPECT_EQ(VeltoSDK_CoreFrameMeasuring(quiet, &uv), 0);  // measuring: this class reports none
    EXPECT_EQ(VeltoSDK_CoreFrameProbe(quiet, &uv), 1);
}

TEST_F(Frame, Variants) {
    const int no = ConnectFake();
    int32_t uv = 0;
    // The word 4 stays pending, and a frame with the warning test would return 1 for it.
    Registry().GetDevice(no)->WarningWord = 4;
    EXPECT_EQ(VeltoSDK_CoreFrameVariants(no, &uv), 0);  // no warning test
    EXPECT_FALSE(log_.Has("[VeltoSDK_CoreFrameVariants] inInstrumentNo"));
    // The five-blank flags change only the exits without a device and after an exception; a normal
    // return keeps three blanks.
    EXPECT_TRUE(log_.Has("[VeltoSDK_CoreFrameVariants]   ret=0"));
    EXPECT_EQ(VeltoSDK_CoreFrameVariants(6, &uv), 100);
    EXPECT_TRUE(log_.Has("[VeltoSDK_CoreFrameVariants]     ret=100"));
    // The device exists here, so 45 comes from the exception path, the second one that takes five
    // blanks.
    ThrowFromOperation([] { throw VeltoException(-9991); });
    EXPECT_EQ(VeltoSDK_CoreFrameVariants(no, &uv), 45);
    EXPECT_TRUE(log_.Has("[VeltoSDK_CoreFrameVariants]     ret=45"));
}

TEST_F(Frame, PauseOnlyWhenThereIsADevice) {
    const int no = ConnectFake();
    int32_t uv = 0;
    auto t0 = std::chrono::steady_clock::now();
    EXPECT_EQ(VeltoSDK_CoreFramePause(no, &uv), 0);
    // Only a lower bound is checked, since a busy machine can lengthen the call but not shorten
    // the pause.
    EXPECT_GE(std::chrono::steady_clock::now() - t0, std::chrono::milliseconds(50));
    // Without a device no call pauses: the quickest of a few stays below
    // the pause on a loaded machine too.
    auto quickest = std::chrono::steady_clock::duration::max();
    for (int i = 0; i < 5; ++i) {
        t0 = std::chrono::steady_clock::now();
        EXPECT_EQ(VeltoSDK_CoreFramePause(7, &uv), 100);
        quickest = std::min(quickest, std::chrono::steady_clock::now() - t0);
    }
    // The limit is 5 ms below the pause, so a call that did pause cannot pass.
    EXPECT_LT(quickest, std::chrono::milliseconds(45));
}

TEST_F(Frame, TextEntryNeverReadsThroughNull) {
    const int no = ConnectFake();
    // The body ignores inId, so a result of 0 shows that the entry line alone coped with the null;
    // a null given straight to %s is undefined behaviour.
    EXPECT_EQ(VeltoSDK_CoreFrameText(no, nullptr), 0);
    EXPECT_TRUE(log_.Has("[VeltoSDK_CoreFrameText] inInstrumentNo=0, inId=(null)"));
    EXPECT_EQ(VeltoSDK_CoreFrameText(no, "cam-1"), 0);
    EXPECT_TRUE(log_.Has("[VeltoSDK_CoreFrameText] inInstrumentNo=0, inId=cam-1"));
}

TEST_F(Frame, ArrayOutValues) {
    const int no = ConnectFake();
    double data[3] = {};
    EXPECT_EQ(VeltoSDK_CoreFrameArrays(no, data), 0);
    // Doubles puts bare commas between its values, each with six decimals; the blank before n
    // comes from the probe's own text.
    EXPECT_TRUE(log_.Has("[VeltoSDK_CoreFrameArrays]   outData=0.500000,1.500000,2.500000, n=3"));
}

// ------------------------------------------------- the connection functions
TEST_F(Frame, ConnectPostConnectAndWarnings) {
    VeltoPortInfo port{};
    std::strcpy(port.port_name, "Fakeprod_1");
    int no = -1;
    EXPECT_EQ(VeltoSDK_Connect(&port, &no), 0);
    EXPECT_EQ(no, 0);
    EXPECT_TRUE(log_.Has("[VeltoSDK_Connect] inPortInfo.port_name=Fakeprod_1, outInstrumentNo="));
    EXPECT_TRUE(log_.Has("[VeltoSDK_Connect]   ret=0, outInstrumentNo=0"));
    EXPECT_FALSE(log_.Has("[VeltoSDK_Connect]   ret=0\n"));  // success: no exit line of its own

    // A warning does not undo the connection: the call returns 1, yet the number 1 is handed out
    // and usable.
    FakeBehaviour().connectWarning = 0x40;
    EXPECT_EQ(VeltoSDK_Connect(&port, &no), 1);
    EXPECT_EQ(no, 1);
    EXPECT_TRUE(log_.Has("[VeltoSDK_Connect]   ret=1, outInstrumentNo=1"));
    EXPECT_TRUE(log_.Has("[VeltoSDK_Connect]   ret=1"));
    int w = 0;
    EXPECT_EQ(VeltoSDK_GetWarning(no, &w), 0);  // no warning test of its own
    EXPECT_EQ(w, 4);
    EXPECT_TRUE(log_.Has("[VeltoSDK_GetWarning]   warning=4"));

    // The warning is cleared first, so the next result can only come from the post-connect code.
    FakeBehaviour().connectWarning = 0;
    FakeBehaviour().postConnectCode = -9956;
    // The failure comes after registration. The caller gets 30 together with a valid number, and
    // the device remains until it is disconnected.
    EXPECT_EQ(VeltoSDK_Connect(&port, &no), 30);
    EXPECT_EQ(no, 2);
    EXPECT_TRUE(Registry().GetDevice(2));  // stays registered
    EXPECT_TRUE(log_.Has("[VeltoSDK_Connect]   ret=30"));
}

TEST_F(Frame, ConnectArgumentsAndFailures) {
    VeltoPortInfo port{};
    // All 32 bytes are filled, so the logged name must end at the field's size and not at a
    // terminator.
    std::memset(port.port_name, 'F', sizeof port.port_name);  // no terminator
    int no = 9;
    // With no pointer to write through, the exit line shows -1 for the number.
    EXPECT_EQ(VeltoSDK_Connect(&port, nullptr), 25);
    EXPECT_TRUE(log_.Has("[VeltoSDK_Connect]   ret=25, outInstrumentNo=-1"));
    char null[32];
    std::snprintf(null, sizeof null, "%p", static_cast<void*>(nullptr));  // as the C runtime renders it
    EXPECT_TRUE(log_.Has("inPortInfo.port_name=" + std::string(32, 'F') + ", outInstrumentNo=" + null));
    EXPECT_EQ(VeltoSDK_Connect(nullptr, &no), 25);
    // A null port leaves the caller's number alone, while the failed connects below overwrite it
    // with -1.
    EXPECT_EQ(no, 9);
    EXPECT_TRUE(log_.Has("[VeltoSDK_Connect] inPortInfo.port_name=(null)"));
    EXPECT_EQ(VeltoSDK_Connect(&port, &no), 10);  // unknown product
    EXPECT_EQ(no, -1);

    // A failure while building the simulated instrument stays inside.
    std::strcpy(port.port_name, "Fakeprod_1");
    // The product name is valid this time, so the connect gets past the product lookup and fails
    // with the code -9992, returned as 25.
    FakeBehaviour().buildMapCode = -9992;
    EXPECT_EQ(VeltoSDK_Connect(&port, &no), 25);
    EXPECT_EQ(no, -1);
    // No number may keep a half-built device after the failure.
    for (int i = 0; i < 8; ++i) EXPECT_FALSE(Registry().GetDevice(i));
}

TEST_F(Frame, IdentityFunctions) {
    const int no = ConnectFake();
    VeltoInstrumentInfo info{};
    EXPECT_EQ(VeltoSDK_GetInstrumentInfo(no, &info), 30);  // the fake class offers none
    // Blanks differ by function and path: GetInstrumentInfo has five after an exception and three
    // without a device, GetInstrumentInfoEx three after an exception, and GetWarning five in both
    // cases.
    EXPECT_TRUE(log_.Has("[VeltoSDK_GetInstrumentInfo]     ret=30"));
    EXPECT_EQ(VeltoSDK_GetInstrumentInfo(3, &info), 100);
    EXPECT_TRUE(log_.Has("[VeltoSDK_GetInstrumentInfo]   ret=100"));
    VeltoInstrumentInfoEx ex{};
    EXPECT_EQ(VeltoSDK_GetInstrumentInfoEx(no, &ex), 30);
    EXPECT_TRUE(log_.Has("[VeltoSDK_GetInstrumentInfoEx]   ret=30"));
    int w = 0;
    EXPECT_EQ(VeltoSDK_GetWarning(no, nullptr), 25);
    EXPECT_TRUE(log_.Has("[VeltoSDK_GetWarning]     ret=25"));
    EXPECT_EQ(VeltoSDK_GetWarning(4, &w), 100);
    EXPECT_TRUE(log_.Has("[VeltoSDK_GetWarning]     ret=100"));
    EXPECT_EQ(VeltoSDK_Disconnect(no), 0);
    EXPECT_TRUE(log_.Has("[VeltoSDK_Disconnect] inInstrumentNo=0"));
    EXPECT_TRUE(log_.Has("[VeltoSDK_Disconnect]   ret=0"));
    // The first disconnect freed the number, so the second finds no device.
    EXPECT_EQ(VeltoSDK_Disconnect(no), 100);
    VeltoSearchInfo s{};
    VeltoPortInfo port{};
    std::strcpy(port.port_name, "Wexo_7");
    // The search takes a port, not an instrument number, and works here after the only device has
    // been disconnected.
    EXPECT_EQ(VeltoSDK_SearchInstrument(&port, &s), 0);
    EXPECT_EQ(s.serial_number, 99999999);
    EXPECT_TRUE(log_.Has("[VeltoSDK_SearchInstrument] inPortInfo.port_name=Wexo_7, outInfo="));
    EXPECT_TRUE(log_.Has("[VeltoSDK_SearchInstrument]   ret=0"));
}

}  // namespace
