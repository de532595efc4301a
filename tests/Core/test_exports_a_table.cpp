// Every exported function of the measurement, calibration, condition,
// offline, UV-adjustment, target, sample and tolerance families, as one
// table run against a recording device registered in a registry slot: the
// operation each reaches and the arguments it passes, the exact entry,
// out-values and exit lines, out-values only after a normal return, the
// warning test and its `measuring` flag, exception codes mapped to return
// codes, null pointers, and an unconnected number.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "Errors/VeltoException.h"
#include "Core/VeltoCollection.h"
#include "Instrument/DeviceFactory.h"
#include "Instrument/VeltoDevice.h"
#include "support/LogCapture.h"
#include "VeltoSDK.h"

namespace exports_a_table {

using Lines = std::vector<std::string>;

// The attribute lets GCC and Clang check the format string against the arguments at compile time:
// the format is parameter 1 and the variable arguments start at parameter 2. GCC does not accept
// an attribute after the parameter list of a definition, so this separate declaration carries it.
// The check matters here because the table below holds hundreds of long formats, and an argument
// too many or of the wrong type would otherwise show up only as strange text at run time.
std::string F(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Formats like printf and returns the text as a string. Nearly every expected log line in these
// tests is built through this function, so the expected text follows the same C formatting rules,
// such as six decimals for %lf: 100.25 becomes "100.250000".
std::string F(const char* format, ...) {
    // The longest expected lines, with 39 doubles or a full property record, need well under this
    // size. A text of 4096 characters or more would be cut to 4095 plus the terminator rather than
    // overrun the array, and the comparison using it would then see the shortened text.
    char buffer[4096];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    // The conversion to std::string copies the characters up to the terminator, so nothing refers
    // to the local array once the function has returned.
    return buffer;
}
// Turns a pointer to any object type into the void pointer that %p requires. A variadic call makes
// no such conversion by itself, so a typed pointer passed directly would not match the format. It
// accepts nullptr as well, which the null rows and the equation test use.
const void* P(const void* p) { return p; }

// One argument as the recording device prints it.
template <class T>
std::string ArgText(T value) {
    // The branch is chosen from the static type at compile time, so the cast in each discarded
    // branch is never compiled for a type it does not suit. Pointers come first and are printed as
    // addresses, even char pointers: a calibration id appears as its address, not as its text, so
    // a buffer without a terminator is never read here.
    if constexpr (std::is_pointer_v<T>) {
        // With glibc a null pointer is printed as "(nil)". The null pointer test searches a row's
        // argument text for exactly that string, so changing this format changes which rows that
        // test examines.
        return F("%p", static_cast<const void*>(value));
    } else if constexpr (std::is_floating_point_v<T>) {
        // %g drops trailing zeros, so 12.5 gives "12.5" and 0.75f gives "0.75". Both the expected
        // text and the recorded text come through here, so what matters is that equal values give
        // equal text, not how many digits are shown.
        return F("%g", static_cast<double>(value));
    } else if constexpr (std::is_unsigned_v<T>) {
        // Values narrower than int are widened by the cast, and 1u gives "1". The trait is also
        // true for bool, so a bool argument is printed here as 1 or 0. A type wider than unsigned
        // int would lose its upper bits.
        return F("%u", static_cast<unsigned>(value));
    } else {
        // What is left, signed integers in the table's calls, is printed in decimal with its sign,
        // for example "-2".
        return F("%d", static_cast<int>(value));
    }
}
// Joins the arguments with commas, and gives an empty string for no arguments. It is used on both
// sides of the comparison: the recording device calls it with what an operation received, and the
// table calls it with what that operation should receive. A(3, -2, 12.5) gives "3,-2,12.5".
template <class... T>
std::string A(T... values) {
    // The fold over the comma operator below runs strictly left to right, so the text keeps the
    // parameter order. Since no argument produces empty text, an empty string can only mean that
    // the first argument is being added, and then no comma is put before it.
    std::string text;
    ((text += (text.empty() ? "" : ",") + ArgText(values)), ...);
    return text;
}

// What the recording device writes through an out pointer, so that the
// out-values lines can be seen to print the values after the call.
constexpr std::int32_t kWrittenInt = 4321;
// Exactly representable in binary, so it prints as 0.500000 without rounding. It also differs from
// the 100.0 that the first double holds beforehand, so a line printed from the value before the
// call would not match.
constexpr double kWrittenDouble = 0.5;
// Also exact, in float as in double, so widening it for a %f or %lf line adds no stray digits: it
// prints as 0.250000. The first float of the buffers starts as 1.0.
constexpr float kWrittenFloat = 0.25f;

// Records every operation with its arguments, writes the values above
// through int32, double and float out pointers, and then returns, throws a
// configured code, or throws std::bad_alloc.
class RecordingDevice : public VeltoDevice {
public:
    using VeltoDevice::VeltoDevice;

    // One entry for each recorded operation, in the order they ran, as name and arguments:
    // "SetTriggerMode(3)". The list keeps growing until a test or ForEachRow clears it, so a test
    // that looks at it has to clear it before the call of interest.
    std::vector<std::string> calls;
    // The `measuring` argument of each HasWarning call as 1 or 0. The length matters as much as
    // the values: one entry shows that the warning was tested once, and an empty list that it was
    // not tested at all.
    std::vector<int> measuringSeen;
    // The answer HasWarning gives. With the default false a successful call ends in VELTO_RET_OK,
    // and with true it ends in VELTO_RET_WARNING.
    bool warning = false;
    // Being optional, this tells "throw nothing" apart from "throw code 0". An engaged 0 would
    // still throw, so a test that wants normal returns again has to call reset() instead of
    // assigning 0.
    std::optional<int> throwCode;
    // Takes precedence over throwCode when both are set, which happens in the last case of the
    // exception table.
    bool throwBadAlloc = false;
    bool refuseNull = false;  // -9992 for a null pointer, as real operations do

// Turns each operation of the list included below into an override. Params and Args arrive with
// their parentheses, so "A Args" expands to an ordinary call such as A (type, data). The order of
// the steps is deliberate in effect: the call is recorded and the out pointers are written before
// Finish may throw. A failing operation therefore still appears in `calls`, and its out-values
// have already changed when the exported function handles the exception.
#define VELTO_OP(Name, Params, Args)       \
    void Name Params override {            \
        Record(#Name, A Args);             \
        Touch Args;                        \
        Finish(HasNull Args);              \
    }
// The same sequence for operations declared with their own return type. When Finish does not
// throw, a value-initialised result is returned: false for bool, zero for a number, null for a
// pointer. Recorder overrides HasWarning further, where the answer has to be configurable.
#define VELTO_OP_BASE(Ret, Name, Params, Args) \
    Ret Name Params override {                 \
        Record(#Name, A Args);                 \
        Touch Args;                            \
        Finish(HasNull Args);                  \
        return Ret();                          \
    }
#include "Instrument/DeviceOperations.def"

private:
    // Stores the call in the same "Name(args)" form that ExpectedCalls builds, so the two lists
    // can be compared as plain strings. Any change to this layout has to be made there too.
    void Record(const char* name, const std::string& args) {
        if (std::strcmp(name, "HasWarning") == 0) return;  // kept apart, see below
        // An operation without parameters yields empty argument text and so is stored with empty
        // parentheses, for example "LoadDefaultInfo()".
        calls.push_back(std::string(name) + "(" + args + ")");
    }
    // Offers every argument to TouchOne. The arguments are copies, but a copied pointer still
    // addresses the caller's buffer, so what is written there is visible after the call. With no
    // arguments the fold is empty and nothing happens.
    template <class... T>
    static void Touch(T... values) {
        (TouchOne(values), ...);
    }
    // Picks out writable pointers by their exact type. A const double pointer is a different type
    // from a double pointer, so read-only inputs are left alone, and so are records passed by
    // struct pointer. Those keep the contents the Buffers constructor gave them.
    template <class T>
    static void TouchOne(T value) {
        // The comparison has no tolerance for near matches: an unsigned or 16-bit integer pointer
        // would fall through all the branches and stay unwritten. An out parameter of a new type
        // needs its own branch here if its line is to show a value set by the call.
        if constexpr (std::is_same_v<T, std::int32_t*>) {
            // The test for null lets an operation called with null pointers return normally, which
            // the second half of the null pointer test depends on.
            if (value) *value = kWrittenInt;
        } else if constexpr (std::is_same_v<T, double*>) {
            // One element is written, because a double pointer may address a single value as well
            // as an array of 39. An array therefore reads 0.5, 100.25, 100.5 and so on after the
            // call: the first number comes from the device and the rest from the constructor.
            if (value) value[0] = kWrittenDouble;
        } else if constexpr (std::is_same_v<T, float*>) {
            // As with doubles, one element is written. A float array then starts 0.25, 1.5, 2.0,
            // while the entries after the first are those set up beforehand.
            if (value) value[0] = kWrittenFloat;
        }
    }
    // Tells whether at least one argument is a null pointer. It is evaluated after the operation
    // was recorded and its other pointers written, so a refused call leaves the same traces as an
    // accepted one.
    template <class... T>
    static bool HasNull(T... values) {
        // The trailing false is the start value of the fold, so an operation without arguments
        // gives false and is never refused.
        return (IsNull(values) || ... || false);
    }
    template <class T>
    static bool IsNull(T value) {
        // Only pointer types are compared with null. An integer argument of 0 is a valid value and
        // must not count, or an operation would be refused for an ordinary number.
        if constexpr (std::is_pointer_v<T>) return value == nullptr;
        return false;
    }
    // Decides how a recorded operation ends. The three settings are tested in a fixed order: null
    // refusal, then bad_alloc, then the configured code. With none of them in force the function
    // returns, and the operation succeeds.
    void Finish(bool nullSeen) {
        // Uses the invalid argument code, which the exported functions turn into
        // VELTO_RET_BAD_PARAM, as the first case of the exception table shows. Rows with valid
        // pointers pass through even while refuseNull is set.
        if (refuseNull && nullSeen) throw VeltoException(VELTO_ERROR_INVALID_ARGUMENT);
        // Has to stand before the code test. The bad_alloc case of the exception test also stores
        // 0 in throwCode, and with the two lines swapped a VeltoException with code 0 would be
        // thrown in its place.
        if (throwBadAlloc) throw std::bad_alloc();
        if (throwCode) throw VeltoException(*throwCode);
    }
};

// HasWarning is answered apart: the flag is recorded and the configured
// answer returned.
class Recorder final : public RecordingDevice {
public:
    using RecordingDevice::RecordingDevice;
    // Replaces the generated override, so a warning test neither enters `calls` nor passes through
    // Finish. The configured exceptions therefore cannot come from here, and the operation list of
    // a row holds just the operations the exported function runs for its own work.
    bool HasWarning(bool measuring) override {
        // Converted to int so that the list can be compared with a one-element vector of int.
        measuringSeen.push_back(measuring ? 1 : 0);
        return warning;
    }
    // Empty, and like the next two it records nothing and ignores the configured exceptions. A
    // call to them leaves no entry in `calls` that a comparison would have to allow for.
    void Connect() override {}
    void Disconnect() override {}
    void BuildOfflineMap() override {}
};

// The application's records and arrays, filled with distinct values.
struct Buffers {
    // Switches every pointer handed out through N to null. It has to be set before Table is
    // called, because the expected argument text of each row is computed while the table is being
    // built.
    bool nulls = false;
    // Gives the pointer, or a null of the same type. Keeping the type matters: ArgText then still
    // chooses its pointer branch, and the exported function still receives the parameter type it
    // declares. A row uses N in its call, in its expected arguments and in its entry line, so all
    // three agree on null or not null. The out-values lambdas read the buffers directly, without
    // N.
    template <class T>
    T* N(T* p) const {
        return nulls ? nullptr : p;
    }

    // Starts at 11 so that it cannot be mistaken for the 4321 the device writes. A log line taken
    // before the operation ran would print 11 and fail the comparison.
    std::int32_t i1 = 11, i2 = 12;
    // Two arrays with different contents and addresses, because the UV data functions take a pair
    // of arrays. If the two were exchanged on the way to the operation, the recorded addresses
    // would be in the wrong order.
    double d39[39], d39b[39];
    float f39[39];
    // Three different values, so that a log line printing one field in place of another does not
    // match.
    VeltoColorCond cond{1, 4, 2};
    // One positive and one negative value, so both an exchange of the two and a format that loses
    // the sign would show.
    VeltoEnvData env{215, -200};
    // Six different components. A line with, say, day and month exchanged would print 6 and 5
    // where 5 and 6 are expected.
    VeltoDateTime date{2024, 5, 6, 7, 8, 9};
    VeltoSmcCond smc{1, 2.5, 7};
    // The two limits differ, 150 and 50, so an upper value printed as the lower one is noticed.
    VeltoTolerance tol{1, 150, 1, 50};
    VeltoSelectedToleranceList sel{};
    // All three factors are exact in binary and print as 1.250000, 2.500000 and 0.750000.
    VeltoParametric par{{1.25, 2.5, 0.75}};
    VeltoTargetList tl{};
    VeltoTargetProperty tp{};
    VeltoTargetPropertyAll tpa{};
    VeltoSampleProperty sp{};
    VeltoSamplePropertyAll spa{};
    // Counts down, so that neither an index printed in place of a value nor a reversed order would
    // match. The target filter line prints just the first entry, which is 5.
    VeltoGroup grp{{5, 4, 3, 2, 1}};
    // Room for 50 names, since the functions for multiple names receive just the start of the
    // array. Their log lines print the first five, and those for a single name print the first.
    VeltoGroupName gn50[50];
    VeltoUvAdjustIndex idx{100.0, 1.0};
    VeltoUvAdjustGanz ganz{};
    VeltoUvAdjustCoef coef{};
    VeltoOfflineMapEntry entry{};
    // Passed to the duplication check as a pointer to 16 raw bytes. It holds the same bytes as the
    // uuid fields of the two longer property records but is a separate array with its own address.
    std::uint8_t uuid[16];
    char calId[16];

    // Fills the fields that the four property records have in common. They are separate types with
    // equally named members, so a template serves them all without a shared base. Fields that just
    // some of them have, such as the groups, the related target and the uuid, are set by the
    // constructor afterwards.
    template <class P>
    static void FillHeader(P& p) {
        // Gives 2020 to 2025. They are not a real date: six different numbers show whether the log
        // line prints the components in the right order.
        for (int i = 0; i < 6; ++i) p.date[i] = 2020 + i;
        p.meas_type = 1;
        p.meas_mode = 2;
        p.meas_area = 3;
        p.meas_angle = 7;       // angle and direction differ, so that a
        p.meas_ldirection = 9;  // line printing one for the other shows
        p.meas_scie = 1;
        p.meas_uv = 4;
        // The highest and lowest bits are set, so the stored value is negative. As %08X it must
        // read 80000001, while a line printing it as a signed decimal would show -2147483647. The
        // expected lines cast it to unsigned for the same reason.
        p.warning = static_cast<std::int32_t>(0x80000001u);
        // Few digits on purpose in effect: with %08X it prints as 0000001F, so a format without
        // zero padding would not match.
        p.diagnosis = 0x1F;
        p.data_attr = 2;
        // The expected lines print this field with %.*s and its size as the limit. A plain %s
        // would read on past the field, because nothing inside it stops the output. sizeof is
        // taken from the record at hand, so the fill fits whatever length its name has.
        std::memset(p.name, 'N', sizeof p.name);  // a full field with no NUL
    }

    // Gives every buffer known contents before each row. Most values differ from their neighbours,
    // so a wrong index, a wrong field or a wrong record changes the printed text. Arrays without
    // an initialiser, such as the doubles and floats, hold nothing usable until this has run.
    Buffers() {
        for (int i = 0; i < 39; ++i) {
            // Runs from 100.0 to 109.5 in steps of a quarter. Each value is exact in binary, so
            // %lf prints it without rounding, and since no two are equal a repeated or skipped
            // index in a line of 39 numbers is visible.
            d39[i] = 100.0 + 0.25 * i;
            // Runs downwards from 50.0 to 31.0, a range that does not overlap the first array.
            d39b[i] = 50.0 - 0.5 * i;
            // Runs from 1.0 to 20.0 in halves, exact in float, so the cast to double in the
            // expected lines prints the same digits.
            f39[i] = 0.5f * static_cast<float>(i) + 1.0f;
        }
        // Gives -1 to -14. Negative ids are unlike any index or count and show that the sign is
        // kept in the printed list.
        for (int i = 0; i < 14; ++i) sel.id[i] = -(i + 1);
        // Smaller than the ten entries that the target list lines print. The expected lines read
        // data[0] to data[9] whatever the size says, so a log line that stopped after three
        // entries would fail.
        tl.size = 3;
        // Fills the list with 10 to 2609, so the printed start must read 10,11,12 and so on up to
        // 19, followed by the dots.
        for (int i = 0; i < 2600; ++i) tl.data[i] = i + 10;
        FillHeader(tp);
        FillHeader(tpa);
        FillHeader(sp);
        FillHeader(spa);
        // Gives 10 to 14 in both target records. The sample records take no part, as their
        // expected lines print no groups.
        for (int i = 0; i < 5; ++i) tp.group_list[i] = tpa.group_list[i] = 10 + i;
        // Set in the two sample records, whose lines print it between data_attr and what follows.
        sp.relation_target = spa.relation_target = 77;
        // Gives the bytes A0 to AF in all three places. Every byte has its top bit set, so a line
        // that printed it through a signed char would show sign-extended digits where %02X of the
        // unsigned value gives two.
        for (int i = 0; i < 16; ++i) uuid[i] = tpa.uuid[i] = spa.uuid[i] = static_cast<std::uint8_t>(0xA0 + i);
        // Gives Group01 to Group50, each with a terminator, so these names print up to their own
        // end even under the larger limit used in the lines.
        for (int i = 0; i < 50; ++i) std::snprintf(gn50[i].name, sizeof gn50[i].name, "Group%02d", i + 1);
        // Has to come after the loop, which would otherwise write Group01 over it. Being the first
        // name, it is the one that all four group name lines print, so each of them meets a name
        // that has to be cut off by length.
        std::memset(gn50[0].name, 'G', sizeof gn50[0].name);  // a full name with no NUL
        std::memcpy(calId, "USERCAL-12345678", 16);           // 16 characters, no NUL
        std::snprintf(entry.Key, sizeof entry.Key, "INI_0_ProductName");
        std::snprintf(entry.Value, sizeof entry.Value, "ApiRecorder");
    }
};

// Describes one exported function and what a call to it should do. `call` runs it, `ops` and
// `args` say what the device should record, `entry` and `outs` give the expected log lines, and
// `measuring` the expected flag. ForEachRow runs the call and hands the row to the check, which
// evaluates the expectations it needs.
struct Row {
    // The exported name without its prefix. It selects the row's lines from the log and forms the
    // exit line, so it has to match the exported function exactly. The operation may be named
    // differently: LoadTargetData reaches LoadTargetPropData.
    const char* name;
    // Runs the exported function with the arguments of the row and returns its code. The buffers
    // and the number are captured by reference, so both must still exist when this is invoked.
    std::function<int()> call;
    // ClearTargetInfo is the row with two names, "LoadDefaultInfo,ClearTargetInfo". The rows with
    // an empty text, SetErrorCode and SetOfflineOutputMode, write to the device object without
    // running a recorded operation, and tests that expect an operation to fail skip them.
    const char* ops;  // operations in call order, "" for none
    // Computed while the table is built and not by a lambda. It contains the addresses of the
    // buffers given to Table, so it is right just for a call made with those same buffers and with
    // the null setting in force at that time.
    std::string args;
    // Returns the first line the function should log. Five rows, four for the offline map and the
    // one for the output mode, return an empty text, and Expected then leaves the line out. The
    // result contains addresses but no buffer contents, so it is the same before and after the
    // call.
    std::function<std::string()> entry;  // "" for none
    // Returns the lines that follow the entry line on success. It reads the buffers at the moment
    // it is invoked, so it has to be invoked after the call: earlier it would show 11 where the
    // log shows 4321. GetAutoTarget gives two lines, and functions that print no values give none.
    std::function<Lines()> outs;
    // The flag the function should pass to HasWarning. It is true for PerformMeasurement and
    // PollingMeasurement and false for the rest, CancelMeasurement included.
    bool measuring;
};

// One row per exported function.  `b` holds the buffers, `no` is the
// instrument number passed.
// The rows' lambdas run after Table returns: `no` is the caller's, by reference.
std::vector<Row> Table(Buffers& b, const int& no) {
    // Plain numbers are chosen by position: 3 first, then -2, 6 and 1. Exchanged arguments
    // therefore change the recorded text. Some entry lines leave an argument out although the
    // operation receives it. SetTargetDataColor passes 3 and -2 but logs just the 3, and so does
    // LoadSampleInfoForWexo. `args` and `entry` are written separately for this reason. The odd
    // spacings and joined fields in the texts are part of the expected output and must not be
    // tidied here alone.
    return {
        {"PerformMeasurement", [&] { return VeltoSDK_PerformMeasurement(no); }, "PerformMeasurement", A(),
         [&] { return F("[VeltoSDK_PerformMeasurement] inInstrumentNo=%d", no); }, [&] { return Lines{}; }, true},
        {"PollingMeasurement", [&] { return VeltoSDK_PollingMeasurement(no, b.N(&b.i1)); }, "PollingMeasurement", A(b.N(&b.i1)),
         [&] { return F("[VeltoSDK_PollingMeasurement] inInstrumentNo=%d, outStatus=%p", no, P(b.N(&b.i1))); }, [&] { return Lines{F("[VeltoSDK_PollingMeasurement]   outStatus=%d", b.i1)}; }, true},
        {"CancelMeasurement", [&] { return VeltoSDK_CancelMeasurement(no); }, "CancelMeasurement", A(),
         [&] { return F("[VeltoSDK_CancelMeasurement] inInstrumentNo=%d", no); }, [&] { return Lines{}; }, false},
        {"ReadLatestDataSpec", [&] { return VeltoSDK_ReadLatestDataSpec(no, 3, b.N(b.d39)); }, "ReadLatestDataSpec", A(3, b.N(b.d39)),
         [&] { return F("[VeltoSDK_ReadLatestDataSpec] inInstrumentNo=%d, inDataType=%d, outData=%p", no, 3, P(b.N(b.d39))); }, [&] { return Lines{F("[VeltoSDK_ReadLatestDataSpec]   outData=%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf", b.d39[0], b.d39[1], b.d39[2], b.d39[3], b.d39[4], b.d39[5], b.d39[6], b.d39[7], b.d39[8], b.d39[9], b.d39[10], b.d39[11], b.d39[12], b.d39[13], b.d39[14], b.d39[15], b.d39[16], b.d39[17], b.d39[18], b.d39[19], b.d39[20], b.d39[21], b.d39[22], b.d39[23], b.d39[24], b.d39[25], b.d39[26], b.d39[27], b.d39[28], b.d39[29], b.d39[30], b.d39[31], b.d39[32], b.d39[33], b.d39[34], b.d39[35], b.d39[36], b.d39[37], b.d39[38])}; }, false},
        {"ReadLatestDataColor", [&] { return VeltoSDK_ReadLatestDataColor(no, 3, b.N(&b.cond), b.N(b.d39)); }, "ReadLatestDataColor", A(3, b.N(&b.cond), b.N(b.d39)),
         [&] { return F("[VeltoSDK_ReadLatestDataColor] inInstrumentNo=%d, inDataType=%d, inColorCond=%p, outData=%p", no, 3, P(b.N(&b.cond)), P(b.N(b.d39))); }, [&] { return Lines{F("[VeltoSDK_ReadLatestDataColor]   outData=%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf", b.d39[0], b.d39[1], b.d39[2], b.d39[3], b.d39[4], b.d39[5], b.d39[6], b.d39[7], b.d39[8], b.d39[9], b.d39[10], b.d39[11], b.d39[12], b.d39[13], b.d39[14], b.d39[15], b.d39[16], b.d39[17], b.d39[18], b.d39[19], b.d39[20], b.d39[21], b.d39[22], b.d39[23], b.d39[24], b.d39[25], b.d39[26], b.d39[27], b.d39[28], b.d39[29], b.d39[30], b.d39[31], b.d39[32], b.d39[33], b.d39[34], b.d39[35], b.d39[36], b.d39[37], b.d39[38])}; }, false},
        {"ReadLatestDataEnv", [&] { return VeltoSDK_ReadLatestDataEnv(no, 3, b.N(&b.env)); }, "ReadLatestDataEnv", A(3, b.N(&b.env)),
         [&] { return F("[VeltoSDK_ReadLatestDataEnv] inInstrumentNo=%d, inDataType=%d, outData=%p", no, 3, P(b.N(&b.env))); }, [&] { return Lines{F("[VeltoSDK_ReadLatestDataEnv]     outData temperature=%d humidity=%d", b.env.temperature, b.env.humidity)}; }, false},
        {"LoadLatestData", [&] { return VeltoSDK_LoadLatestData(no); }, "LoadLatestData", A(),
         [&] { return F("[VeltoSDK_LoadLatestData] inInstrumentNo=%d", no); }, [&] { return Lines{}; }, false},
        {"GetLatestDataSpec", [&] { return VeltoSDK_GetLatestDataSpec(no, 3, b.N(b.d39)); }, "GetLatestDataSpec", A(3, b.N(b.d39)),
         [&] { return F("[VeltoSDK_GetLatestDataSpec] inInstrumentNo=%d, inDataType=%d, outData=%p", no, 3, P(b.N(b.d39))); }, [&] { return Lines{F("[VeltoSDK_GetLatestDataSpec]   outData=%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf", b.d39[0], b.d39[1], b.d39[2], b.d39[3], b.d39[4], b.d39[5], b.d39[6], b.d39[7], b.d39[8], b.d39[9], b.d39[10], b.d39[11], b.d39[12], b.d39[13], b.d39[14], b.d39[15], b.d39[16], b.d39[17], b.d39[18], b.d39[19], b.d39[20], b.d39[21], b.d39[22], b.d39[23], b.d39[24], b.d39[25], b.d39[26], b.d39[27], b.d39[28], b.d39[29], b.d39[30], b.d39[31], b.d39[32], b.d39[33], b.d39[34], b.d39[35], b.d39[36], b.d39[37], b.d39[38])}; }, false},
        {"GetLatestDataColor", [&] { return VeltoSDK_GetLatestDataColor(no, 3, b.N(&b.cond), b.N(b.d39)); }, "GetLatestDataColor", A(3, b.N(&b.cond), b.N(b.d39)),
         [&] { return F("[VeltoSDK_GetLatestDataColor] inInstrumentNo=%d, inDataType=%d, inColorCond=%p, outData=%p", no, 3, P(b.N(&b.cond)), P(b.N(b.d39))); }, [&] { return Lines{F("[VeltoSDK_GetLatestDataColor]   outData=%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf", b.d39[0], b.d39[1], b.d39[2], b.d39[3], b.d39[4], b.d39[5], b.d39[6], b.d39[7], b.d39[8], b.d39[9], b.d39[10], b.d39[11], b.d39[12], b.d39[13], b.d39[14], b.d39[15], b.d39[16], b.d39[17], b.d39[18], b.d39[19], b.d39[20], b.d39[21], b.d39[22], b.d39[23], b.d39[24], b.d39[25], b.d39[26], b.d39[27], b.d39[28], b.d39[29], b.d39[30], b.d39[31], b.d39[32], b.d39[33], b.d39[34], b.d39[35], b.d39[36], b.d39[37], b.d39[38])}; }, false},
        {"GetLatestDataEnv", [&] { return VeltoSDK_GetLatestDataEnv(no, 3, b.N(&b.env)); }, "GetLatestDataEnv", A(3, b.N(&b.env)),
         [&] { return F("[VeltoSDK_GetLatestDataEnv] inInstrumentNo=%d, inDataType=%d, outData=%p", no, 3, P(b.N(&b.env))); }, [&] { return Lines{F("[VeltoSDK_GetLatestDataEnv]     outData temperature=%d humidity=%d", b.env.temperature, b.env.humidity)}; }, false},
        {"SetTriggerMode", [&] { return VeltoSDK_SetTriggerMode(no, 3); }, "SetTriggerMode", A(3),
         [&] { return F("[VeltoSDK_SetTriggerMode] inInstrumentNo=%d, inTrigger=%d", no, 3); }, [&] { return Lines{}; }, false},
        {"GetTriggerMode", [&] { return VeltoSDK_GetTriggerMode(no, b.N(&b.i1)); }, "GetTriggerMode", A(b.N(&b.i1)),
         [&] { return F("[VeltoSDK_GetTriggerMode] inInstrumentNo=%d, outTrigger=%p", no, P(b.N(&b.i1))); }, [&] { return Lines{F("[VeltoSDK_GetTriggerMode]   outTrigger=%d", b.i1)}; }, false},
        {"ClearTriggerData", [&] { return VeltoSDK_ClearTriggerData(no); }, "ClearTriggerData", A(),
         [&] { return F("[VeltoSDK_ClearTriggerData] inInstrumentNo=%d", no); }, [&] { return Lines{}; }, false},
        {"IsTriggerData", [&] { return VeltoSDK_IsTriggerData(no, b.N(&b.i1)); }, "IsTriggerData", A(b.N(&b.i1)),
         [&] { return F("[VeltoSDK_IsTriggerData] inInstrumentNo=%d, outData=%p", no, P(b.N(&b.i1))); }, [&] { return Lines{F("[VeltoSDK_IsTriggerData]   outData=%d", b.i1)}; }, false},
        {"GetCalibrationStatus", [&] { return VeltoSDK_GetCalibrationStatus(no, b.N(&b.i1)); }, "GetCalibrationStatus", A(b.N(&b.i1)),
         [&] { return F("[VeltoSDK_GetCalibrationStatus] inInstrumentNo=%d, outCalStatus=%p", no, P(b.N(&b.i1))); }, [&] { return Lines{F("[VeltoSDK_GetCalibrationStatus]   outCalStatus=%d", b.i1)}; }, false},
        {"PerformZeroCalibration", [&] { return VeltoSDK_PerformZeroCalibration(no); }, "PerformZeroCalibration", A(),
         [&] { return F("[VeltoSDK_PerformZeroCalibration] inInstrumentNo=%d", no); }, [&] { return Lines{}; }, false},
        {"PerformWhiteCalibration", [&] { return VeltoSDK_PerformWhiteCalibration(no); }, "PerformWhiteCalibration", A(),
         [&] { return F("[VeltoSDK_PerformWhiteCalibration] inInstrumentNo=%d", no); }, [&] { return Lines{}; }, false},
        {"PerformGlossCalibration", [&] { return VeltoSDK_PerformGlossCalibration(no); }, "PerformGlossCalibration", A(),
         [&] { return F("[VeltoSDK_PerformGlossCalibration] inInstrumentNo=%d", no); }, [&] { return Lines{}; }, false},
        {"PerformUserCalibration", [&] { return VeltoSDK_PerformUserCalibration(no); }, "PerformUserCalibration", A(),
         [&] { return F("[VeltoSDK_PerformUserCalibration] inInstrumentNo=%d", no); }, [&] { return Lines{}; }, false},
        {"SetWhiteCalibrationData", [&] { return VeltoSDK_SetWhiteCalibrationData(no, 3, -2, b.N(b.d39)); }, "SetWhiteCalibrationData", A(3, -2, b.N(b.d39)),
         [&] { return F("[VeltoSDK_SetWhiteCalibrationData] inInstrumentNo=%d, inDataType=%d, inCalId=%d, inCalData=%p", no, 3, -2, P(b.N(b.d39))); }, [&] { return Lines{F("[VeltoSDK_SetWhiteCalibrationData]   inCalData=%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf", b.d39[0], b.d39[1], b.d39[2], b.d39[3], b.d39[4], b.d39[5], b.d39[6], b.d39[7], b.d39[8], b.d39[9], b.d39[10], b.d39[11], b.d39[12], b.d39[13], b.d39[14], b.d39[15], b.d39[16], b.d39[17], b.d39[18], b.d39[19], b.d39[20], b.d39[21], b.d39[22], b.d39[23], b.d39[24], b.d39[25], b.d39[26], b.d39[27], b.d39[28], b.d39[29], b.d39[30], b.d39[31], b.d39[32], b.d39[33], b.d39[34], b.d39[35], b.d39[36], b.d39[37], b.d39[38])}; }, false},
        {"GetWhiteCalibrationData", [&] { return VeltoSDK_GetWhiteCalibrationData(no, 3, b.N(&b.i1), b.N(b.d39)); }, "GetWhiteCalibrationData", A(3, b.N(&b.i1), b.N(b.d39)),
         [&] { return F("[VeltoSDK_GetWhiteCalibrationData] inInstrumentNo=%d, inDataType=%d, outCalId=%p, outCalData=%p", no, 3, P(b.N(&b.i1)), P(b.N(b.d39))); }, [&] { return Lines{F("[VeltoSDK_GetWhiteCalibrationData]   outCalId=%d, outCalData=%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf", b.i1, b.d39[0], b.d39[1], b.d39[2], b.d39[3], b.d39[4], b.d39[5], b.d39[6], b.d39[7], b.d39[8], b.d39[9], b.d39[10], b.d39[11], b.d39[12], b.d39[13], b.d39[14], b.d39[15], b.d39[16], b.d39[17], b.d39[18], b.d39[19], b.d39[20], b.d39[21], b.d39[22], b.d39[23], b.d39[24], b.d39[25], b.d39[26], b.d39[27], b.d39[28], b.d39[29], b.d39[30], b.d39[31], b.d39[32], b.d39[33], b.d39[34], b.d39[35], b.d39[36], b.d39[37], b.d39[38])}; }, false},
        {"SetGlossCalibrationData", [&] { return VeltoSDK_SetGlossCalibrationData(no, 3, -2, 12.5); }, "SetGlossCalibrationData", A(3, -2, 12.5),
         [&] { return F("[VeltoSDK_SetGlossCalibrationData] inInstrumentNo=%d, inArea=%d, inCalId=%d, inCalData=%lf", no, 3, -2, 12.5); }, [&] { return Lines{}; }, false},
        {"GetGlossCalibrationData", [&] { return VeltoSDK_GetGlossCalibrationData(no, 3, b.N(&b.i1), b.N(b.d39)); }, "GetGlossCalibrationData", A(3, b.N(&b.i1), b.N(b.d39)),
         [&] { return F("[VeltoSDK_GetGlossCalibrationData] inInstrumentNo=%d, inArea=%d, outCalId=%p, outCalData=%p", no, 3, P(b.N(&b.i1)), P(b.N(b.d39))); }, [&] { return Lines{F("[VeltoSDK_GetGlossCalibrationData]   outCalId=%d, outCalData=%lf", b.i1, b.d39[0])}; }, false},
        {"SetUserCalibrationData", [&] { return VeltoSDK_SetUserCalibrationData(no, 3, b.N(b.calId), b.N(b.d39)); }, "SetUserCalibrationData", A(3, b.N(b.calId), b.N(b.d39)),
         [&] { return F("[VeltoSDK_SetUserCalibrationData] inInstrumentNo=%d, inDataType=%d, inCalId=%p, inCalData=%p", no, 3, P(b.N(b.calId)), P(b.N(b.d39))); }, [&] { return Lines{F("[VeltoSDK_SetUserCalibrationData]   inCalId=%.*s, inCalData=%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf", 16, b.calId, b.d39[0], b.d39[1], b.d39[2], b.d39[3], b.d39[4], b.d39[5], b.d39[6], b.d39[7], b.d39[8], b.d39[9], b.d39[10], b.d39[11], b.d39[12], b.d39[13], b.d39[14], b.d39[15], b.d39[16], b.d39[17], b.d39[18], b.d39[19], b.d39[20], b.d39[21], b.d39[22], b.d39[23], b.d39[24], b.d39[25], b.d39[26], b.d39[27], b.d39[28], b.d39[29], b.d39[30], b.d39[31], b.d39[32], b.d39[33], b.d39[34], b.d39[35], b.d39[36], b.d39[37], b.d39[38])}; }, false},
        {"GetUserCalibrationData", [&] { return VeltoSDK_GetUserCalibrationData(no, 3, b.N(b.calId), b.N(b.d39)); }, "GetUserCalibrationData", A(3, b.N(b.calId), b.N(b.d39)),
         [&] { return F("[VeltoSDK_GetUserCalibrationData] inInstrumentNo=%d, inDataType=%d, outCalId=%p, outCalData=%p", no, 3, P(b.N(b.calId)), P(b.N(b.d39))); }, [&] { return Lines{F("[VeltoSDK_GetUserCalibrationData]   outCalId=%.*s, outCalData=%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf", 16, b.calId, b.d39[0], b.d39[1], b.d39[2], b.d39[3], b.d39[4], b.d39[5], b.d39[6], b.d39[7], b.d39[8], b.d39[9], b.d39[10], b.d39[11], b.d39[12], b.d39[13], b.d39[14], b.d39[15], b.d39[16], b.d39[17], b.d39[18], b.d39[19], b.d39[20], b.d39[21], b.d39[22], b.d39[23], b.d39[24], b.d39[25], b.d39[26], b.d39[27], b.d39[28], b.d39[29], b.d39[30], b.d39[31], b.d39[32], b.d39[33], b.d39[34], b.d39[35], b.d39[36], b.d39[37], b.d39[38])}; }, false},
        {"SetUserCalibrationEnable", [&] { return VeltoSDK_SetUserCalibrationEnable(no, 3); }, "SetUserCalibrationEnable", A(3),
         [&] { return F("[VeltoSDK_SetUserCalibrationEnable] inInstrumentNo=%d, inCalEnable=%d", no, 3); }, [&] { return Lines{}; }, false},
        {"GetUserCalibrationEnable", [&] { return VeltoSDK_GetUserCalibrationEnable(no, b.N(&b.i1)); }, "GetUserCalibrationEnable", A(b.N(&b.i1)),
         [&] { return F("[VeltoSDK_GetUserCalibrationEnable] inInstrumentNo=%d, outCalEnable=%p", no, P(b.N(&b.i1))); }, [&] { return Lines{F("[VeltoSDK_GetUserCalibrationEnable]   outCalEnable=%d", b.i1)}; }, false},
        {"GetZeroCalibrationDate", [&] { return VeltoSDK_GetZeroCalibrationDate(no, 3, b.N(&b.date)); }, "GetZeroCalibrationDate", A(3, b.N(&b.date)),
         [&] { return F("[VeltoSDK_GetZeroCalibrationDate] inInstrumentNo=%d, inType=%d, outDate=%p", no, 3, P(b.N(&b.date))); }, [&] { return Lines{F("[VeltoSDK_GetZeroCalibrationDate]   outDate.year=%d, outDate.month=%d, outDate.day=%d, outDate.hour=%d, outDate.minute=%d, outDate.second=%d", b.date.year, b.date.month, b.date.day, b.date.hour, b.date.minute, b.date.second)}; }, false},
        {"GetWhiteCalibrationDate", [&] { return VeltoSDK_GetWhiteCalibrationDate(no, b.N(&b.date)); }, "GetWhiteCalibrationDate", A(b.N(&b.date)),
         [&] { return F("[VeltoSDK_GetWhiteCalibrationDate] inInstrumentNo=%d, outDate=%p", no, P(b.N(&b.date))); }, [&] { return Lines{F("[VeltoSDK_GetWhiteCalibrationDate]   outDate.year=%d, outDate.month=%d, outDate.day=%d, outDate.hour=%d, outDate.minute=%d, outDate.second=%d", b.date.year, b.date.month, b.date.day, b.date.hour, b.date.minute, b.date.second)}; }, false},
        {"GetGlossCalibrationDate", [&] { return VeltoSDK_GetGlossCalibrationDate(no, b.N(&b.date)); }, "GetGlossCalibrationDate", A(b.N(&b.date)),
         [&] { return F("[VeltoSDK_GetGlossCalibrationDate] inInstrumentNo=%d, outDate=%p", no, P(b.N(&b.date))); }, [&] { return Lines{F("[VeltoSDK_GetGlossCalibrationDate]   outDate.year=%d, outDate.month=%d, outDate.day=%d, outDate.hour=%d, outDate.minute=%d, outDate.second=%d", b.date.year, b.date.month, b.date.day, b.date.hour, b.date.minute, b.date.second)}; }, false},
        {"GetUserCalibrationDate", [&] { return VeltoSDK_GetUserCalibrationDate(no, b.N(&b.date)); }, "GetUserCalibrationDate", A(b.N(&b.date)),
         [&] { return F("[VeltoSDK_GetUserCalibrationDate] inInstrumentNo=%d, outDate=%p", no, P(b.N(&b.date))); }, [&] { return Lines{F("[VeltoSDK_GetUserCalibrationDate]   outDate.year=%d, outDate.month=%d, outDate.day=%d, outDate.hour=%d, outDate.minute=%d, outDate.second=%d", b.date.year, b.date.month, b.date.day, b.date.hour, b.date.minute, b.date.second)}; }, false},
        {"SetWavelengthCorrection", [&] { return VeltoSDK_SetWavelengthCorrection(no, 3); }, "SetWavelengthCorrection", A(3),
         [&] { return F("[VeltoSDK_SetWavelengthCorrection] inInstrumentNo=%d, inEnable=%d", no, 3); }, [&] { return Lines{}; }, false},
        {"GetWavelengthCorrection", [&] { return VeltoSDK_GetWavelengthCorrection(no, b.N(&b.i1)); }, "GetWavelengthCorrection", A(b.N(&b.i1)),
         [&] { return F("[VeltoSDK_GetWavelengthCorrection] inInstrumentNo=%d, outEnable=%p", no, P(b.N(&b.i1))); }, [&] { return Lines{F("[VeltoSDK_GetWavelengthCorrection]   outEnable=%d", b.i1)}; }, false},
        {"SetMeasurementArea", [&] { return VeltoSDK_SetMeasurementArea(no, 3); }, "SetMeasurementArea", A(3),
         [&] { return F("[VeltoSDK_SetMeasurementArea] inInstrumentNo=%d, inArea=%d", no, 3); }, [&] { return Lines{}; }, false},
        {"GetMeasurementArea", [&] { return VeltoSDK_GetMeasurementArea(no, b.N(&b.i1)); }, "GetMeasurementArea", A(b.N(&b.i1)),
         [&] { return F("[VeltoSDK_GetMeasurementArea] inInstrumentNo=%d, outArea=%p", no, P(b.N(&b.i1))); }, [&] { return Lines{F("[VeltoSDK_GetMeasurementArea]   outArea=%d", b.i1)}; }, false},
        {"SetMeasurementType", [&] { return VeltoSDK_SetMeasurementType(no, 3); }, "SetMeasurementType", A(3),
         [&] { return F("[VeltoSDK_SetMeasurementType] inInstrumentNo=%d, inType=%d", no, 3); }, [&] { return Lines{}; }, false},
        {"GetMeasurementType", [&] { return VeltoSDK_GetMeasurementType(no, b.N(&b.i1)); }, "GetMeasurementType", A(b.N(&b.i1)),
         [&] { return F("[VeltoSDK_GetMeasurementType] inInstrumentNo=%d, outType=%p", no, P(b.N(&b.i1))); }, [&] { return Lines{F("[VeltoSDK_GetMeasurementType]   outType=%d", b.i1)}; }, false},
        {"SetMeasurementAngle", [&] { return VeltoSDK_SetMeasurementAngle(no, 3); }, "SetMeasurementAngle", A(3),
         [&] { return F("[VeltoSDK_SetMeasurementAngle] inInstrumentNo=%d, inAngle=%d", no, 3); }, [&] { return Lines{}; }, false},
        {"GetMeasurementAngle", [&] { return VeltoSDK_GetMeasurementAngle(no, b.N(&b.i1)); }, "GetMeasurementAngle", A(b.N(&b.i1)),
         [&] { return F("[VeltoSDK_GetMeasurementAngle] inInstrumentNo=%d, outAngle=%p", no, P(b.N(&b.i1))); }, [&] { return Lines{F("[VeltoSDK_GetMeasurementAngle]   outAngle=%d", b.i1)}; }, false},
        {"SetTiltDetection", [&] { return VeltoSDK_SetTiltDetection(no, 3); }, "SetTiltDetection", A(3),
         [&] { return F("[VeltoSDK_SetTiltDetection] inInstrumentNo=%d, inDetection=%d", no, 3); }, [&] { return Lines{}; }, false},
        {"GetTiltDetection", [&] { return VeltoSDK_GetTiltDetection(no, b.N(&b.i1)); }, "GetTiltDetection", A(b.N(&b.i1)),
         [&] { return F("[VeltoSDK_GetTiltDetection] inInstrumentNo=%d, outDetection=%p", no, P(b.N(&b.i1))); }, [&] { return Lines{F("[VeltoSDK_GetTiltDetection]   outDetection=%d", b.i1)}; }, false},
        {"SetMeasurementMode", [&] { return VeltoSDK_SetMeasurementMode(no, 3); }, "SetMeasurementMode", A(3),
         [&] { return F("[VeltoSDK_SetMeasurementMode] inInstrumentNo=%d, inMode=%d", no, 3); }, [&] { return Lines{}; }, false},
        {"GetMeasurementMode", [&] { return VeltoSDK_GetMeasurementMode(no, b.N(&b.i1)); }, "GetMeasurementMode", A(b.N(&b.i1)),
         [&] { return F("[VeltoSDK_GetMeasurementMode] inInstrumentNo=%d, outMode=%p", no, P(b.N(&b.i1))); }, [&] { return Lines{F("[VeltoSDK_GetMeasurementMode]   outMode=%d", b.i1)}; }, false},
        {"SetSpecularComponent", [&] { return VeltoSDK_SetSpecularComponent(no, 3); }, "SetSpecularComponent", A(3),
         [&] { return F("[VeltoSDK_SetSpecularComponent] inInstrumentNo=%d, inSpecularComponent=%d", no, 3); }, [&] { return Lines{}; }, false},
        {"GetSpecularComponent", [&] { return VeltoSDK_GetSpecularComponent(no, b.N(&b.i1)); }, "GetSpecularComponent", A(b.N(&b.i1)),
         [&] { return F("[VeltoSDK_GetSpecularComponent] inInstrumentNo=%d, outSpecularComponent=%p", no, P(b.N(&b.i1))); }, [&] { return Lines{F("[VeltoSDK_GetSpecularComponent]   outSpecularComponent=%d", b.i1)}; }, false},
        {"SetUv", [&] { return VeltoSDK_SetUv(no, 3); }, "SetUv", A(3),
         [&] { return F("[VeltoSDK_SetUv] inInstrumentNo=%d, inUv=%d", no, 3); }, [&] { return Lines{}; }, false},
        {"GetUv", [&] { return VeltoSDK_GetUv(no, b.N(&b.i1)); }, "GetUv", A(b.N(&b.i1)),
         [&] { return F("[VeltoSDK_GetUv] inInstrumentNo=%d, outUv=%p", no, P(b.N(&b.i1))); }, [&] { return Lines{F("[VeltoSDK_GetUv]   outUv=%d", b.i1)}; }, false},
        {"SetUvFilter", [&] { return VeltoSDK_SetUvFilter(no, 3); }, "SetUvFilter", A(3),
         [&] { return F("[VeltoSDK_SetUvFilter] inInstrumentNo=%d, inUv=%d", no, 3); }, [&] { return Lines{}; }, false},
        {"GetUvFilter", [&] { return VeltoSDK_GetUvFilter(no, b.N(&b.i1)); }, "GetUvFilter", A(b.N(&b.i1)),
         [&] { return F("[VeltoSDK_GetUvFilter] inInstrumentNo=%d, outUv=%p", no, P(b.N(&b.i1))); }, [&] { return Lines{F("[VeltoSDK_GetUvFilter]   outUv=%d", b.i1)}; }, false},
        {"SetAutoAverageTimes", [&] { return VeltoSDK_SetAutoAverageTimes(no, 3); }, "SetAutoAverageTimes", A(3),
         [&] { return F("[VeltoSDK_SetAutoAverageTimes] inInstrumentNo=%d, inTimes=%d", no, 3); }, [&] { return Lines{}; }, false},
        {"GetAutoAverageTimes", [&] { return VeltoSDK_GetAutoAverageTimes(no, b.N(&b.i1)); }, "GetAutoAverageTimes", A(b.N(&b.i1)),
         [&] { return F("[VeltoSDK_GetAutoAverageTimes] inInstrumentNo=%d, outTimes=%p", no, P(b.N(&b.i1))); }, [&] { return Lines{F("[VeltoSDK_GetAutoAverageTimes]   outTimes=%d", b.i1)}; }, false},
        {"SetManualAverageTimes", [&] { return VeltoSDK_SetManualAverageTimes(no, 3); }, "SetManualAverageTimes", A(3),
         [&] { return F("[VeltoSDK_SetManualAverageTimes] inInstrumentNo=%d, inTimes=%d", no, 3); }, [&] { return Lines{}; }, false},
        {"GetManualAverageTimes", [&] { return VeltoSDK_GetManualAverageTimes(no, b.N(&b.i1)); }, "GetManualAverageTimes", A(b.N(&b.i1)),
         [&] { return F("[VeltoSDK_GetManualAverageTimes] inInstrumentNo=%d, outTimes=%p", no, P(b.N(&b.i1))); }, [&] { return Lines{F("[VeltoSDK_GetManualAverageTimes]   outTimes=%d", b.i1)}; }, false},
        {"SetManualAverageSaveMode", [&] { return VeltoSDK_SetManualAverageSaveMode(no, 3); }, "SetManualAverageSaveMode", A(3),
         [&] { return F("[VeltoSDK_SetManualAverageSaveMode] inInstrumentNo=%d, inMode=%d", no, 3); }, [&] { return Lines{}; }, false},
        {"GetManualAverageSaveMode", [&] { return VeltoSDK_GetManualAverageSaveMode(no, b.N(&b.i1)); }, "GetManualAverageSaveMode", A(b.N(&b.i1)),
         [&] { return F("[VeltoSDK_GetManualAverageSaveMode] inInstrumentNo=%d, outMode=%p", no, P(b.N(&b.i1))); }, [&] { return Lines{F("[VeltoSDK_GetManualAverageSaveMode]   outMode=%d", b.i1)}; }, false},
        {"SetCondSMC", [&] { return VeltoSDK_SetCondSMC(no, b.N(&b.smc)); }, "SetCondSMC", A(b.N(&b.smc)),
         [&] { return F("[VeltoSDK_SetCondSMC] inInstrumentNo=%d, inCond=%p", no, P(b.N(&b.smc))); }, [&] { return Lines{F("[VeltoSDK_SetCondSMC] inCond.enable=%d, inCond.threshold=%f", b.smc.enable, b.smc.threshold)}; }, false},
        {"GetCondSMC", [&] { return VeltoSDK_GetCondSMC(no, b.N(&b.smc)); }, "GetCondSMC", A(b.N(&b.smc)),
         [&] { return F("[VeltoSDK_GetCondSMC] inInstrumentNo=%d, outCond=%p", no, P(b.N(&b.smc))); }, [&] { return Lines{F("[VeltoSDK_GetCondSMC] outCond.enable=%d, outCond.threshold=%f", b.smc.enable, b.smc.threshold)}; }, false},
        {"SetSampleTemperatureEnable", [&] { return VeltoSDK_SetSampleTemperatureEnable(no, 3); }, "SetSampleTemperatureEnable", A(3),
         [&] { return F("[VeltoSDK_SetSampleTemperatureEnable] inInstrumentNo=%d, inEnable=%d", no, 3); }, [&] { return Lines{}; }, false},
        {"GetSampleTemperatureEnable", [&] { return VeltoSDK_GetSampleTemperatureEnable(no, b.N(&b.i1)); }, "GetSampleTemperatureEnable", A(b.N(&b.i1)),
         [&] { return F("[VeltoSDK_GetSampleTemperatureEnable] inInstrumentNo=%d, outEnable=%p", no, P(b.N(&b.i1))); }, [&] { return Lines{F("[VeltoSDK_GetSampleTemperatureEnable]   outEnable=%d", b.i1)}; }, false},
        {"SetDisplayType", [&] { return VeltoSDK_SetDisplayType(no, 3); }, "SetDisplayType", A(3),
         [&] { return F("[VeltoSDK_SetDisplayType] inInstrumentNo=%d, inDisplayType=%d", no, 3); }, [&] { return Lines{}; }, false},
        {"GetDisplayType", [&] { return VeltoSDK_GetDisplayType(no, b.N(&b.i1)); }, "GetDisplayType", A(b.N(&b.i1)),
         [&] { return F("[VeltoSDK_GetDisplayType] inInstrumentNo=%d, outDisplayType=%p", no, P(b.N(&b.i1))); }, [&] { return Lines{F("[VeltoSDK_GetDisplayType]   outDisplayType=%d", b.i1)}; }, false},
        {"SetWarning", [&] { return VeltoSDK_SetWarning(no, 3); }, "SetWarning", A(3),
         [&] { return F("[VeltoSDK_SetWarning] inInstrumentNo=%d, warning=%d", no, 3); }, [&] { return Lines{}; }, false},
        {"SetErrorCode", [&] { return VeltoSDK_SetErrorCode(no, 3); }, "", A(3),
         [&] { return F("[VeltoSDK_SetErrorCode] inInstrumentNo=%d, code=%d", no, 3); }, [&] { return Lines{}; }, false},
        {"GetOfflineMapCount", [&] { return VeltoSDK_GetOfflineMapCount(no, b.N(&b.i1)); }, "GetOfflineMapCount", A(b.N(&b.i1)),
         [&] { return ""; }, [&] { return Lines{}; }, false},
        {"BeginOfflineMap", [&] { return VeltoSDK_BeginOfflineMap(no); }, "BeginOfflineMap", A(),
         [&] { return ""; }, [&] { return Lines{}; }, false},
        {"GetOfflineMapEach", [&] { return VeltoSDK_GetOfflineMapEach(no, b.N(&b.entry)); }, "GetOfflineMapEach", A(b.N(&b.entry)),
         [&] { return ""; }, [&] { return Lines{}; }, false},
        {"SetOfflineMapEach", [&] { return VeltoSDK_SetOfflineMapEach(no, b.N(&b.entry)); }, "SetOfflineMapEach", A(b.N(&b.entry)),
         [&] { return ""; }, [&] { return Lines{}; }, false},
        {"SetOfflineOutputMode", [&] { return VeltoSDK_SetOfflineOutputMode(no, 1u, 1u); }, "", A(1u, 1u),
         [&] { return ""; }, [&] { return Lines{}; }, false},
        {"ClearUvAdjustInfo", [&] { return VeltoSDK_ClearUvAdjustInfo(no); }, "ClearUvAdjustInfo", A(),
         [&] { return F("[VeltoSDK_ClearUvAdjustInfo] inInstrumentNo=%d", no); }, [&] { return Lines{}; }, false},
        {"SetProfileForUvAdjust", [&] { return VeltoSDK_SetProfileForUvAdjust(no, b.N(b.d39)); }, "SetProfileForUvAdjust", A(b.N(b.d39)),
         [&] { return F("[VeltoSDK_SetProfileForUvAdjust] inInstrumentNo=%d, inData=%p", no, P(b.N(b.d39))); }, [&] { return Lines{}; }, false},
        {"GetProfileForUvAdjust", [&] { return VeltoSDK_GetProfileForUvAdjust(no, b.N(b.d39)); }, "GetProfileForUvAdjust", A(b.N(b.d39)),
         [&] { return F("[VeltoSDK_GetProfileForUvAdjust] inInstrumentNo=%d, outData=%p", no, P(b.N(b.d39))); }, [&] { return Lines{}; }, false},
        {"SetWiForUvAdjust", [&] { return VeltoSDK_SetWiForUvAdjust(no, b.N(&b.idx)); }, "SetWiForUvAdjust", A(b.N(&b.idx)),
         [&] { return F("[VeltoSDK_SetWiForUvAdjust] inInstrumentNo=%d, inData=%p", no, P(b.N(&b.idx))); }, [&] { return Lines{}; }, false},
        {"GetWiForUvAdjust", [&] { return VeltoSDK_GetWiForUvAdjust(no, b.N(&b.idx)); }, "GetWiForUvAdjust", A(b.N(&b.idx)),
         [&] { return F("[VeltoSDK_GetWiForUvAdjust] inInstrumentNo=%d, outData=%p", no, P(b.N(&b.idx))); }, [&] { return Lines{}; }, false},
        {"SetTintForUvAdjust", [&] { return VeltoSDK_SetTintForUvAdjust(no, b.N(&b.idx)); }, "SetTintForUvAdjust", A(b.N(&b.idx)),
         [&] { return F("[VeltoSDK_SetTintForUvAdjust] inInstrumentNo=%d, inData=%p", no, P(b.N(&b.idx))); }, [&] { return Lines{}; }, false},
        {"GetTintForUvAdjust", [&] { return VeltoSDK_GetTintForUvAdjust(no, b.N(&b.idx)); }, "GetTintForUvAdjust", A(b.N(&b.idx)),
         [&] { return F("[VeltoSDK_GetTintForUvAdjust] inInstrumentNo=%d, outData=%p", no, P(b.N(&b.idx))); }, [&] { return Lines{}; }, false},
        {"SetIsoBrightnessForUvAdjust", [&] { return VeltoSDK_SetIsoBrightnessForUvAdjust(no, b.N(&b.idx)); }, "SetIsoBrightnessForUvAdjust", A(b.N(&b.idx)),
         [&] { return F("[VeltoSDK_SetIsoBrightnessForUvAdjust] inInstrumentNo=%d, inData=%p", no, P(b.N(&b.idx))); }, [&] { return Lines{}; }, false},
        {"GetIsoBrightnessForUvAdjust", [&] { return VeltoSDK_GetIsoBrightnessForUvAdjust(no, b.N(&b.idx)); }, "GetIsoBrightnessForUvAdjust", A(b.N(&b.idx)),
         [&] { return F("[VeltoSDK_GetIsoBrightnessForUvAdjust] inInstrumentNo=%d, outData=%p", no, P(b.N(&b.idx))); }, [&] { return Lines{}; }, false},
        {"SetGanzForUvAdjust", [&] { return VeltoSDK_SetGanzForUvAdjust(no, b.N(&b.ganz)); }, "SetGanzForUvAdjust", A(b.N(&b.ganz)),
         [&] { return F("[VeltoSDK_SetGanzForUvAdjust] inInstrumentNo=%d, inData=%p", no, P(b.N(&b.ganz))); }, [&] { return Lines{}; }, false},
        {"GetGanzForUvAdjust", [&] { return VeltoSDK_GetGanzForUvAdjust(no, b.N(&b.ganz)); }, "GetGanzForUvAdjust", A(b.N(&b.ganz)),
         [&] { return F("[VeltoSDK_GetGanzForUvAdjust] inInstrumentNo=%d, outData=%p", no, P(b.N(&b.ganz))); }, [&] { return Lines{}; }, false},
        {"SetEachProfileForUvAdjust", [&] { return VeltoSDK_SetEachProfileForUvAdjust(no, 3, b.N(b.d39)); }, "SetEachProfileForUvAdjust", A(3, b.N(b.d39)),
         [&] { return F("[VeltoSDK_SetEachProfileForUvAdjust] inInstrumentNo=%d, inType=%d, inData=%p", no, 3, P(b.N(b.d39))); }, [&] { return Lines{}; }, false},
        {"GetEachProfileForUvAdjust", [&] { return VeltoSDK_GetEachProfileForUvAdjust(no, 3, b.N(b.d39)); }, "GetEachProfileForUvAdjust", A(3, b.N(b.d39)),
         [&] { return F("[VeltoSDK_GetEachProfileForUvAdjust] inInstrumentNo=%d, inType=%d, outData=%p", no, 3, P(b.N(b.d39))); }, [&] { return Lines{}; }, false},
        {"SetEachWiForUvAdjust", [&] { return VeltoSDK_SetEachWiForUvAdjust(no, 3, b.N(&b.idx)); }, "SetEachWiForUvAdjust", A(3, b.N(&b.idx)),
         [&] { return F("[VeltoSDK_SetEachWiForUvAdjust] inInstrumentNo=%d, inType=%d, inData=%p", no, 3, P(b.N(&b.idx))); }, [&] { return Lines{}; }, false},
        {"GetEachWiForUvAdjust", [&] { return VeltoSDK_GetEachWiForUvAdjust(no, 3, b.N(&b.idx)); }, "GetEachWiForUvAdjust", A(3, b.N(&b.idx)),
         [&] { return F("[VeltoSDK_GetEachWiForUvAdjust] inInstrumentNo=%d, inType=%d, outData=%p", no, 3, P(b.N(&b.idx))); }, [&] { return Lines{}; }, false},
        {"SetEachTintForUvAdjust", [&] { return VeltoSDK_SetEachTintForUvAdjust(no, 3, b.N(&b.idx)); }, "SetEachTintForUvAdjust", A(3, b.N(&b.idx)),
         [&] { return F("[VeltoSDK_SetEachTintForUvAdjust] inInstrumentNo=%d, inType=%d, inData=%p", no, 3, P(b.N(&b.idx))); }, [&] { return Lines{}; }, false},
        {"GetEachTintForUvAdjust", [&] { return VeltoSDK_GetEachTintForUvAdjust(no, 3, b.N(&b.idx)); }, "GetEachTintForUvAdjust", A(3, b.N(&b.idx)),
         [&] { return F("[VeltoSDK_GetEachTintForUvAdjust] inInstrumentNo=%d, inType=%d, outData=%p", no, 3, P(b.N(&b.idx))); }, [&] { return Lines{}; }, false},
        {"SetEachIsoBrightnessForUvAdjust", [&] { return VeltoSDK_SetEachIsoBrightnessForUvAdjust(no, 3, b.N(&b.idx)); }, "SetEachIsoBrightnessForUvAdjust", A(3, b.N(&b.idx)),
         [&] { return F("[VeltoSDK_SetEachIsoBrightnessForUvAdjust] inInstrumentNo=%d, inType=%d, inData=%p", no, 3, P(b.N(&b.idx))); }, [&] { return Lines{}; }, false},
        {"GetEachIsoBrightnessForUvAdjust", [&] { return VeltoSDK_GetEachIsoBrightnessForUvAdjust(no, 3, b.N(&b.idx)); }, "GetEachIsoBrightnessForUvAdjust", A(3, b.N(&b.idx)),
         [&] { return F("[VeltoSDK_GetEachIsoBrightnessForUvAdjust] inInstrumentNo=%d, inType=%d, outData=%p", no, 3, P(b.N(&b.idx))); }, [&] { return Lines{}; }, false},
        {"SetEachGanzForUvAdjust", [&] { return VeltoSDK_SetEachGanzForUvAdjust(no, 3, b.N(&b.ganz)); }, "SetEachGanzForUvAdjust", A(3, b.N(&b.ganz)),
         [&] { return F("[VeltoSDK_SetEachGanzForUvAdjust] inInstrumentNo=%d, inType=%d, inData=%p", no, 3, P(b.N(&b.ganz))); }, [&] { return Lines{}; }, false},
        {"GetEachGanzForUvAdjust", [&] { return VeltoSDK_GetEachGanzForUvAdjust(no, 3, b.N(&b.ganz)); }, "GetEachGanzForUvAdjust", A(3, b.N(&b.ganz)),
         [&] { return F("[VeltoSDK_GetEachGanzForUvAdjust] inInstrumentNo=%d, inType=%d, outData=%p", no, 3, P(b.N(&b.ganz))); }, [&] { return Lines{}; }, false},
        {"SetDataForUvAdjust", [&] { return VeltoSDK_SetDataForUvAdjust(no, 3, -2, b.N(b.d39), b.N(b.d39b)); }, "SetDataForUvAdjust", A(3, -2, b.N(b.d39), b.N(b.d39b)),
         [&] { return F("[VeltoSDK_SetDataForUvAdjust] inInstrumentNo=%d, inType=%d, inNum = %d, inFull=%p, inCut=%p", no, 3, -2, P(b.N(b.d39)), P(b.N(b.d39b))); }, [&] { return Lines{}; }, false},
        {"GetDataForUvAdjust", [&] { return VeltoSDK_GetDataForUvAdjust(no, 3, -2, b.N(b.d39), b.N(b.d39b)); }, "GetDataForUvAdjust", A(3, -2, b.N(b.d39), b.N(b.d39b)),
         [&] { return F("[VeltoSDK_GetDataForUvAdjust] inInstrumentNo=%d, inType=%d, inNum = %d, inFull=%p, inCut=%p", no, 3, -2, P(b.N(b.d39)), P(b.N(b.d39b))); }, [&] { return Lines{}; }, false},
        {"PerformUvAdjust", [&] { return VeltoSDK_PerformUvAdjust(no, 3); }, "PerformUvAdjust", A(3),
         [&] { return F("[VeltoSDK_PerformUvAdjust] inInstrumentNo=%d inCond=%d", no, 3); }, [&] { return Lines{}; }, false},
        {"PerformUvAdjustUsingData", [&] { return VeltoSDK_PerformUvAdjustUsingData(no, 3); }, "PerformUvAdjustUsingData", A(3),
         [&] { return F("[VeltoSDK_PerformUvAdjustUsingData] inInstrumentNo=%d inCond=%d", no, 3); }, [&] { return Lines{}; }, false},
        {"ClearCoefForUvAdjust", [&] { return VeltoSDK_ClearCoefForUvAdjust(no); }, "ClearCoefForUvAdjust", A(),
         [&] { return F("[VeltoSDK_ClearCoefForUvAdjust] inInstrumentNo=%d", no); }, [&] { return Lines{}; }, false},
        {"SetCoefForUvAdjust", [&] { return VeltoSDK_SetCoefForUvAdjust(no, 3, -2, 6, b.N(&b.coef)); }, "SetCoefForUvAdjust", A(3, -2, 6, b.N(&b.coef)),
         [&] { return F("[VeltoSDK_SetCoefForUvAdjust] inInstrumentNo=%d, inArea=%d, inType=%d, inCond=%d, inCoef=%p", no, 3, -2, 6, P(b.N(&b.coef))); }, [&] { return Lines{}; }, false},
        {"GetCoefForUvAdjust", [&] { return VeltoSDK_GetCoefForUvAdjust(no, 3, -2, b.N(&b.i1), b.N(&b.coef)); }, "GetCoefForUvAdjust", A(3, -2, b.N(&b.i1), b.N(&b.coef)),
         [&] { return F("[VeltoSDK_GetCoefForUvAdjust] inInstrumentNo=%d, inArea=%d, inType=%d, outCond=%p, inCoef=%p", no, 3, -2, P(b.N(&b.i1)), P(b.N(&b.coef))); }, [&] { return Lines{}; }, false},
        {"SetEachCoefForUvAdjust", [&] { return VeltoSDK_SetEachCoefForUvAdjust(no, 3, -2, 6, 1, b.N(&b.coef)); }, "SetEachCoefForUvAdjust", A(3, -2, 6, 1, b.N(&b.coef)),
         [&] { return F("[VeltoSDK_SetEachCoefForUvAdjust] inInstrumentNo=%d, inArea=%d, inType=%d, inUv=%d, inCond=%d, inCoef=%p", no, 3, -2, 6, 1, P(b.N(&b.coef))); }, [&] { return Lines{}; }, false},
        {"GetEachCoefForUvAdjust", [&] { return VeltoSDK_GetEachCoefForUvAdjust(no, 3, -2, 6, b.N(&b.i1), b.N(&b.coef)); }, "GetEachCoefForUvAdjust", A(3, -2, 6, b.N(&b.i1), b.N(&b.coef)),
         [&] { return F("[VeltoSDK_GetEachCoefForUvAdjust] inInstrumentNo=%d, inArea=%d, inType=%d, inUv=%d, outCond=%p, outCoef=%p", no, 3, -2, 6, P(b.N(&b.i1)), P(b.N(&b.coef))); }, [&] { return Lines{}; }, false},
        {"SetCondForUvAdjust", [&] { return VeltoSDK_SetCondForUvAdjust(no, 3); }, "SetCondForUvAdjust", A(3),
         [&] { return F("[VeltoSDK_SetCondForUvAdjust] inInstrumentNo=%d, inCond=%d", no, 3); }, [&] { return Lines{}; }, false},
        {"GetCondForUvAdjust", [&] { return VeltoSDK_GetCondForUvAdjust(no, b.N(&b.i1)); }, "GetCondForUvAdjust", A(b.N(&b.i1)),
         [&] { return F("[VeltoSDK_GetCondForUvAdjust] inInstrumentNo=%d, inCond=%p", no, P(b.N(&b.i1))); }, [&] { return Lines{}; }, false},
        {"ClearEachCoefForUvAdjust", [&] { return VeltoSDK_ClearEachCoefForUvAdjust(no, 3, -2, 6, 1); }, "ClearEachCoefForUvAdjust", A(3, -2, 6, 1),
         [&] { return F("[VeltoSDK_ClearEachCoefForUvAdjust] inInstrumentNo=%d, inArea=%d, inType=%d, inUv=%d, inCond=%d", no, 3, -2, 6, 1); }, [&] { return Lines{}; }, false},
        {"SetActiveTarget", [&] { return VeltoSDK_SetActiveTarget(no, 3); }, "SetActiveTarget", A(3),
         [&] { return F("[VeltoSDK_SetActiveTarget] inInstrumentNo=%d, inNum=%d", no, 3); }, [&] { return Lines{}; }, false},
        {"GetActiveTarget", [&] { return VeltoSDK_GetActiveTarget(no, b.N(&b.i1)); }, "GetActiveTarget", A(b.N(&b.i1)),
         [&] { return F("[VeltoSDK_GetActiveTarget] inInstrumentNo=%d, outNum=%p", no, P(b.N(&b.i1))); }, [&] { return Lines{F("[VeltoSDK_GetActiveTarget]   outNum=%d", b.i1)}; }, false},
        {"SetAutoTarget", [&] { return VeltoSDK_SetAutoTarget(no, 3, 0.75f); }, "SetAutoTarget", A(3, 0.75f),
         [&] { return F("[VeltoSDK_SetAutoTarget] inInstrumentNo=%d, inAuto=%d, inThreshold=%f", no, 3, 0.75f); }, [&] { return Lines{}; }, false},
        {"GetAutoTarget", [&] { return VeltoSDK_GetAutoTarget(no, b.N(&b.i1), b.N(b.f39)); }, "GetAutoTarget", A(b.N(&b.i1), b.N(b.f39)),
         [&] { return F("[VeltoSDK_GetAutoTarget] inInstrumentNo=%d, outAuto=%p, outThreshold=%p", no, P(b.N(&b.i1)), P(b.N(b.f39))); }, [&] { return Lines{F("[VeltoSDK_GetAutoTarget]   outAuto=%d", b.i1), F("[VeltoSDK_GetAutoTarget]   outThreshold=%f", double(b.f39[0]))}; }, false},
        {"GetSavedTargetList", [&] { return VeltoSDK_GetSavedTargetList(no, b.N(&b.tl)); }, "GetSavedTargetList", A(b.N(&b.tl)),
         [&] { return F("[VeltoSDK_GetSavedTargetList] inInstrumentNo=%d, outList=%p", no, P(b.N(&b.tl))); }, [&] { return Lines{F("[VeltoSDK_GetSavedTargetList]   outList.size=%d, outList.data=%d,%d,%d,%d,%d,%d,%d,%d,%d,%d...", b.tl.size, b.tl.data[0], b.tl.data[1], b.tl.data[2], b.tl.data[3], b.tl.data[4], b.tl.data[5], b.tl.data[6], b.tl.data[7], b.tl.data[8], b.tl.data[9])}; }, false},
        {"GetTargetListInFilter", [&] { return VeltoSDK_GetTargetListInFilter(no, b.N(&b.tl)); }, "GetTargetListInFilter", A(b.N(&b.tl)),
         [&] { return F("[VeltoSDK_GetTargetListInFilter] inInstrumentNo=%d, outList=%p", no, P(b.N(&b.tl))); }, [&] { return Lines{F("[VeltoSDK_GetTargetListInFilter]   outList.size=%d, outList.data=%d,%d,%d,%d,%d,%d,%d,%d,%d,%d...", b.tl.size, b.tl.data[0], b.tl.data[1], b.tl.data[2], b.tl.data[3], b.tl.data[4], b.tl.data[5], b.tl.data[6], b.tl.data[7], b.tl.data[8], b.tl.data[9])}; }, false},
        {"DeleteTargetData", [&] { return VeltoSDK_DeleteTargetData(no, 3); }, "DeleteTargetData", A(3),
         [&] { return F("[VeltoSDK_DeleteTargetData] inInstrumentNo=%d, inNum=%d", no, 3); }, [&] { return Lines{}; }, false},
        {"DeleteAllTargetData", [&] { return VeltoSDK_DeleteAllTargetData(no); }, "DeleteAllTargetData", A(),
         [&] { return F("[VeltoSDK_DeleteAllTargetData] inInstrumentNo=%d", no); }, [&] { return Lines{}; }, false},
        {"ClearTargetInfo", [&] { return VeltoSDK_ClearTargetInfo(no); }, "LoadDefaultInfo,ClearTargetInfo", A(),
         [&] { return F("[VeltoSDK_ClearTargetInfo] inInstrumentNo=%d", no); }, [&] { return Lines{}; }, false},
        {"LoadTargetInfo", [&] { return VeltoSDK_LoadTargetInfo(no, 3); }, "LoadTargetInfo", A(3),
         [&] { return F("[VeltoSDK_LoadTargetInfo] inInstrumentNo=%d, inNum=%d", no, 3); }, [&] { return Lines{}; }, false},
        {"SaveTargetInfo", [&] { return VeltoSDK_SaveTargetInfo(no, 3); }, "SaveTargetInfo", A(3),
         [&] { return F("[VeltoSDK_SaveTargetInfo] inInstrumentNo=%d, inNum=%d", no, 3); }, [&] { return Lines{}; }, false},
        {"SetTargetProperty", [&] { return VeltoSDK_SetTargetProperty(no, b.N(&b.tp)); }, "SetTargetProperty", A(b.N(&b.tp)),
         [&] { return F("[VeltoSDK_SetTargetProperty] inInstrumentNo=%d, inProperty=%p", no, P(b.N(&b.tp))); }, [&] { return Lines{F("[VeltoSDK_SetTargetProperty]   inProperty.date=%d,%d,%d,%d,%d,%d, inProperty.group_list=%d,%d,%d,%d,%d, inProperty.meas_type=%d, inProperty.meas_mode=%d, inProperty.meas_area=%d, inProperty.meas_angle=%d, inProperty.meas_ldirection=%d, inProperty.meas_scie=%d, inProperty.meas_uv=%d, inProperty.warning=%08X, inProperty.diagnosis=%08X, inProperty.data_attr=%d, inProperty.name=%.*s", b.tp.date[0], b.tp.date[1], b.tp.date[2], b.tp.date[3], b.tp.date[4], b.tp.date[5], b.tp.group_list[0], b.tp.group_list[1], b.tp.group_list[2], b.tp.group_list[3], b.tp.group_list[4], b.tp.meas_type, b.tp.meas_mode, b.tp.meas_area, b.tp.meas_angle, b.tp.meas_ldirection, b.tp.meas_scie, b.tp.meas_uv, unsigned(b.tp.warning), unsigned(b.tp.diagnosis), b.tp.data_attr, int(sizeof b.tp.name), b.tp.name)}; }, false},
        {"GetTargetProperty", [&] { return VeltoSDK_GetTargetProperty(no, b.N(&b.tp)); }, "GetTargetProperty", A(b.N(&b.tp)),
         [&] { return F("[VeltoSDK_GetTargetProperty] inInstrumentNo=%d, outProperty=%p", no, P(b.N(&b.tp))); }, [&] { return Lines{F("[VeltoSDK_GetTargetProperty]   outProperty.date=%d,%d,%d,%d,%d,%d, outProperty.group_list=%d,%d,%d,%d,%d, outProperty.meas_type=%d, outProperty.meas_mode=%d, outProperty.meas_area=%d, outProperty.meas_angle=%d, outProperty.meas_ldirection=%d, outProperty.meas_scie=%d, outProperty.meas_uv=%d, outProperty.warning=%08X, outProperty.diagnosis=%08X, outProperty.data_attr=%d, outProperty.name=%.*s", b.tp.date[0], b.tp.date[1], b.tp.date[2], b.tp.date[3], b.tp.date[4], b.tp.date[5], b.tp.group_list[0], b.tp.group_list[1], b.tp.group_list[2], b.tp.group_list[3], b.tp.group_list[4], b.tp.meas_type, b.tp.meas_mode, b.tp.meas_area, b.tp.meas_angle, b.tp.meas_ldirection, b.tp.meas_scie, b.tp.meas_uv, unsigned(b.tp.warning), unsigned(b.tp.diagnosis), b.tp.data_attr, int(sizeof b.tp.name), b.tp.name)}; }, false},
        {"SetTargetData", [&] { return VeltoSDK_SetTargetData(no, 3, b.N(b.d39)); }, "SetTargetData", A(3, b.N(b.d39)),
         [&] { return F("[VeltoSDK_SetTargetData] inInstrumentNo=%d, inDataType=%d, inData=%p", no, 3, P(b.N(b.d39))); }, [&] { return Lines{F("[VeltoSDK_SetTargetData]   inData=%lf", b.d39[0])}; }, false},
        {"GetTargetData", [&] { return VeltoSDK_GetTargetData(no, 3, b.N(b.d39)); }, "GetTargetData", A(3, b.N(b.d39)),
         [&] { return F("[VeltoSDK_GetTargetData] inInstrumentNo=%d, inDataType=%d, outData=%p", no, 3, P(b.N(b.d39))); }, [&] { return Lines{F("[VeltoSDK_GetTargetData]   outData=%lf", b.d39[0])}; }, false},
        {"SetTargetDataColor", [&] { return VeltoSDK_SetTargetDataColor(no, 3, -2, b.N(&b.cond), b.N(b.d39)); }, "SetTargetDataColor", A(3, -2, b.N(&b.cond), b.N(b.d39)),
         [&] { return F("[VeltoSDK_SetTargetDataColor] inInstrumentNo=%d, inDataType=%d, inCond=%p, inData=%p", no, 3, P(b.N(&b.cond)), P(b.N(b.d39))); }, [&] { return Lines{F("[VeltoSDK_SetTargetDataColor]   inCond.obs=%d, inCond.illl=%d, inCond.colorSpace=%d, inData=%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf", b.cond.obs, b.cond.illl, b.cond.colorSpace, b.d39[0], b.d39[1], b.d39[2], b.d39[3], b.d39[4], b.d39[5], b.d39[6], b.d39[7], b.d39[8], b.d39[9], b.d39[10], b.d39[11], b.d39[12], b.d39[13], b.d39[14], b.d39[15], b.d39[16], b.d39[17], b.d39[18], b.d39[19], b.d39[20], b.d39[21], b.d39[22], b.d39[23], b.d39[24], b.d39[25], b.d39[26], b.d39[27], b.d39[28], b.d39[29], b.d39[30], b.d39[31], b.d39[32], b.d39[33], b.d39[34], b.d39[35], b.d39[36], b.d39[37], b.d39[38])}; }, false},
        {"SetTargetDataColor32", [&] { return VeltoSDK_SetTargetDataColor32(no, 3, -2, b.N(&b.cond), b.N(b.f39)); }, "SetTargetDataColor32", A(3, -2, b.N(&b.cond), b.N(b.f39)),
         [&] { return F("[VeltoSDK_SetTargetDataColor32] inInstrumentNo=%d, inDataType=%d, inCond=%p, inData=%p", no, 3, P(b.N(&b.cond)), P(b.N(b.f39))); }, [&] { return Lines{F("[VeltoSDK_SetTargetDataColor32]   inCond.obs=%d, inCond.illl=%d, inCond.colorSpace=%d, inData=%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf", b.cond.obs, b.cond.illl, b.cond.colorSpace, double(b.f39[0]), double(b.f39[1]), double(b.f39[2]), double(b.f39[3]), double(b.f39[4]), double(b.f39[5]), double(b.f39[6]), double(b.f39[7]), double(b.f39[8]), double(b.f39[9]), double(b.f39[10]), double(b.f39[11]), double(b.f39[12]), double(b.f39[13]), double(b.f39[14]), double(b.f39[15]), double(b.f39[16]), double(b.f39[17]), double(b.f39[18]), double(b.f39[19]), double(b.f39[20]), double(b.f39[21]), double(b.f39[22]), double(b.f39[23]), double(b.f39[24]), double(b.f39[25]), double(b.f39[26]), double(b.f39[27]), double(b.f39[28]), double(b.f39[29]), double(b.f39[30]), double(b.f39[31]), double(b.f39[32]), double(b.f39[33]), double(b.f39[34]), double(b.f39[35]), double(b.f39[36]), double(b.f39[37]), double(b.f39[38]))}; }, false},
        {"GetTargetDataColor", [&] { return VeltoSDK_GetTargetDataColor(no, 3, -2, b.N(&b.cond), b.N(b.d39)); }, "GetTargetDataColor", A(3, -2, b.N(&b.cond), b.N(b.d39)),
         [&] { return F("[VeltoSDK_GetTargetDataColor] inInstrumentNo=%d, inDataType=%d, outCond=%p, outData=%p", no, 3, P(b.N(&b.cond)), P(b.N(b.d39))); }, [&] { return Lines{F("[VeltoSDK_GetTargetDataColor]   outCond.obs=%d, outCond.illl=%d, outCond.colorSpace=%d, outData=%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf", b.cond.obs, b.cond.illl, b.cond.colorSpace, b.d39[0], b.d39[1], b.d39[2], b.d39[3], b.d39[4], b.d39[5], b.d39[6], b.d39[7], b.d39[8], b.d39[9], b.d39[10], b.d39[11], b.d39[12], b.d39[13], b.d39[14], b.d39[15], b.d39[16], b.d39[17], b.d39[18], b.d39[19], b.d39[20], b.d39[21], b.d39[22], b.d39[23], b.d39[24], b.d39[25], b.d39[26], b.d39[27], b.d39[28], b.d39[29], b.d39[30], b.d39[31], b.d39[32], b.d39[33], b.d39[34], b.d39[35], b.d39[36], b.d39[37], b.d39[38])}; }, false},
        {"GetTargetDataColor32", [&] { return VeltoSDK_GetTargetDataColor32(no, 3, -2, b.N(&b.cond), b.N(b.f39)); }, "GetTargetDataColor32", A(3, -2, b.N(&b.cond), b.N(b.f39)),
         [&] { return F("[VeltoSDK_GetTargetDataColor32] inInstrumentNo=%d, inDataType=%d, outCond=%p, outData=%p", no, 3, P(b.N(&b.cond)), P(b.N(b.f39))); }, [&] { return Lines{F("[VeltoSDK_GetTargetDataColor32]   outCond.obs=%d, outCond.illl=%d, outCond.colorSpace=%d, outData=%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf", b.cond.obs, b.cond.illl, b.cond.colorSpace, double(b.f39[0]), double(b.f39[1]), double(b.f39[2]), double(b.f39[3]), double(b.f39[4]), double(b.f39[5]), double(b.f39[6]), double(b.f39[7]), double(b.f39[8]), double(b.f39[9]), double(b.f39[10]), double(b.f39[11]), double(b.f39[12]), double(b.f39[13]), double(b.f39[14]), double(b.f39[15]), double(b.f39[16]), double(b.f39[17]), double(b.f39[18]), double(b.f39[19]), double(b.f39[20]), double(b.f39[21]), double(b.f39[22]), double(b.f39[23]), double(b.f39[24]), double(b.f39[25]), double(b.f39[26]), double(b.f39[27]), double(b.f39[28]), double(b.f39[29]), double(b.f39[30]), double(b.f39[31]), double(b.f39[32]), double(b.f39[33]), double(b.f39[34]), double(b.f39[35]), double(b.f39[36]), double(b.f39[37]), double(b.f39[38]))}; }, false},
        {"SetToleranceForTarget", [&] { return VeltoSDK_SetToleranceForTarget(no, 3, -2, 6, b.N(&b.tol)); }, "SetToleranceForTarget", A(3, -2, 6, b.N(&b.tol)),
         [&] { return F("[VeltoSDK_SetToleranceForTarget] inInstrumentNo=%d, inType=%d, inObsIll=%d, inId=%d, inTolerance=%p", no, 3, -2, 6, P(b.N(&b.tol))); }, [&] { return Lines{F("[VeltoSDK_SetToleranceForTarget]   inTolerance.upper_enable=%d, inTolerance.upper_value=%d, inTolerance.lower_enable=%d, inTolerance.lower_value=%d", b.tol.upper_enable, b.tol.upper_value, b.tol.lower_enable, b.tol.lower_value)}; }, false},
        {"GetToleranceForTarget", [&] { return VeltoSDK_GetToleranceForTarget(no, 3, -2, 6, b.N(&b.tol)); }, "GetToleranceForTarget", A(3, -2, 6, b.N(&b.tol)),
         [&] { return F("[VeltoSDK_GetToleranceForTarget] inInstrumentNo=%d, inType=%d, inObsIll=%d, inId=%d, outTolerance=%p", no, 3, -2, 6, P(b.N(&b.tol))); }, [&] { return Lines{F("[VeltoSDK_GetToleranceForTarget]   outTolerance.upper_enable=%d, outTolerance.upper_value=%d, outTolerance.lower_enable=%d, outTolerance.lower_value=%d", b.tol.upper_enable, b.tol.upper_value, b.tol.lower_enable, b.tol.lower_value)}; }, false},
        {"SetSelectedToleranceForTarget", [&] { return VeltoSDK_SetSelectedToleranceForTarget(no, b.N(&b.sel)); }, "SetSelectedToleranceForTarget", A(b.N(&b.sel)),
         [&] { return F("[VeltoSDK_SetSelectedToleranceForTarget] inInstrumentNo=%d, inList=%p", no, P(b.N(&b.sel))); }, [&] { return Lines{F("[VeltoSDK_SetSelectedToleranceForTarget]   inList=%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d", b.sel.id[0], b.sel.id[1], b.sel.id[2], b.sel.id[3], b.sel.id[4], b.sel.id[5], b.sel.id[6], b.sel.id[7], b.sel.id[8], b.sel.id[9], b.sel.id[10], b.sel.id[11], b.sel.id[12], b.sel.id[13])}; }, false},
        {"GetSelectedToleranceForTarget", [&] { return VeltoSDK_GetSelectedToleranceForTarget(no, b.N(&b.sel)); }, "GetSelectedToleranceForTarget", A(b.N(&b.sel)),
         [&] { return F("[VeltoSDK_GetSelectedToleranceForTarget] inInstrumentNo=%d, outList=%p", no, P(b.N(&b.sel))); }, [&] { return Lines{F("[VeltoSDK_GetSelectedToleranceForTarget]   outList=%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d", b.sel.id[0], b.sel.id[1], b.sel.id[2], b.sel.id[3], b.sel.id[4], b.sel.id[5], b.sel.id[6], b.sel.id[7], b.sel.id[8], b.sel.id[9], b.sel.id[10], b.sel.id[11], b.sel.id[12], b.sel.id[13])}; }, false},
        {"SetParametricForTarget", [&] { return VeltoSDK_SetParametricForTarget(no, 3, -2, b.N(&b.par)); }, "SetParametricForTarget", A(3, -2, b.N(&b.par)),
         [&] { return F("[VeltoSDK_SetParametricForTarget] inInstrumentNo=%d, inType=%d, inId=%d, inParametric=%p", no, 3, -2, P(b.N(&b.par))); }, [&] { return Lines{F("[VeltoSDK_SetParametricForTarget]   inParametric=%lf,%lf,%lf", b.par.factor[0], b.par.factor[1], b.par.factor[2])}; }, false},
        {"GetParametricForTarget", [&] { return VeltoSDK_GetParametricForTarget(no, 3, -2, b.N(&b.par)); }, "GetParametricForTarget", A(3, -2, b.N(&b.par)),
         [&] { return F("[VeltoSDK_GetParametricForTarget] inInstrumentNo=%d, inType=%d, inId=%d, outParametric=%p", no, 3, -2, P(b.N(&b.par))); }, [&] { return Lines{F("[VeltoSDK_GetParametricForTarget]   outParametric=%lf,%lf,%lf", b.par.factor[0], b.par.factor[1], b.par.factor[2])}; }, false},
        {"SetTargetFilter", [&] { return VeltoSDK_SetTargetFilter(no, 3, b.N(&b.grp)); }, "SetTargetFilter", A(3, b.N(&b.grp)),
         [&] { return F("[VeltoSDK_SetTargetFilter] inInstrumentNo=%d, inIndex=%d, inGroup=%p", no, 3, P(b.N(&b.grp))); }, [&] { return Lines{}; }, false},
        {"GetTargetFilter", [&] { return VeltoSDK_GetTargetFilter(no, b.N(&b.i1), b.N(&b.grp)); }, "GetTargetFilter", A(b.N(&b.i1), b.N(&b.grp)),
         [&] { return F("[VeltoSDK_GetTargetFilter] inInstrumentNo=%d, outIndex=%p, outGroup=%p", no, P(b.N(&b.i1)), P(b.N(&b.grp))); }, [&] { return Lines{F("[VeltoSDK_GetTargetFilter]   outIndex=%d, outGroup=%d", b.i1, b.grp.group[0])}; }, false},
        {"SetTargetProtect", [&] { return VeltoSDK_SetTargetProtect(no, 3); }, "SetTargetProtect", A(3),
         [&] { return F("[VeltoSDK_SetTargetProtect] inInstrumentNo=%d, inProtect=%d", no, 3); }, [&] { return Lines{}; }, false},
        {"GetTargetProtect", [&] { return VeltoSDK_GetTargetProtect(no, b.N(&b.i1)); }, "GetTargetProtect", A(b.N(&b.i1)),
         [&] { return F("[VeltoSDK_GetTargetProtect] inInstrumentNo=%d, outProtect=%p", no, P(b.N(&b.i1))); }, [&] { return Lines{F("[VeltoSDK_GetTargetProtect]   outProtect=%d", b.i1)}; }, false},
        {"SetTargetPropertyAll", [&] { return VeltoSDK_SetTargetPropertyAll(no, b.N(&b.tpa)); }, "SetTargetPropertyAll", A(b.N(&b.tpa)),
         [&] { return F("[VeltoSDK_SetTargetPropertyAll] inInstrumentNo=%d, inProperty=%p", no, P(b.N(&b.tpa))); }, [&] { return Lines{F("[VeltoSDK_SetTargetPropertyAll]   inProperty.date=%d,%d,%d,%d,%d,%d, inProperty.group_list=%d,%d,%d,%d,%d, inProperty.meas_type=%d, inProperty.meas_mode=%d, inProperty.meas_area=%d, inProperty.meas_angle=%d, inProperty.meas_ldirection=%d, inProperty.meas_scie=%d, inProperty.meas_uv=%d, inProperty.warning=%08X, inProperty.diagnosis=%08X, inProperty.data_attr=%d, inProperty.uuid=%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02XinProperty.name=%.*s", b.tpa.date[0], b.tpa.date[1], b.tpa.date[2], b.tpa.date[3], b.tpa.date[4], b.tpa.date[5], b.tpa.group_list[0], b.tpa.group_list[1], b.tpa.group_list[2], b.tpa.group_list[3], b.tpa.group_list[4], b.tpa.meas_type, b.tpa.meas_mode, b.tpa.meas_area, b.tpa.meas_angle, b.tpa.meas_ldirection, b.tpa.meas_scie, b.tpa.meas_uv, unsigned(b.tpa.warning), unsigned(b.tpa.diagnosis), b.tpa.data_attr, unsigned(b.tpa.uuid[0]), unsigned(b.tpa.uuid[1]), unsigned(b.tpa.uuid[2]), unsigned(b.tpa.uuid[3]), unsigned(b.tpa.uuid[4]), unsigned(b.tpa.uuid[5]), unsigned(b.tpa.uuid[6]), unsigned(b.tpa.uuid[7]), unsigned(b.tpa.uuid[8]), unsigned(b.tpa.uuid[9]), unsigned(b.tpa.uuid[10]), unsigned(b.tpa.uuid[11]), unsigned(b.tpa.uuid[12]), unsigned(b.tpa.uuid[13]), unsigned(b.tpa.uuid[14]), unsigned(b.tpa.uuid[15]), int(sizeof b.tpa.name), b.tpa.name)}; }, false},
        {"GetTargetPropertyAll", [&] { return VeltoSDK_GetTargetPropertyAll(no, b.N(&b.tpa)); }, "GetTargetPropertyAll", A(b.N(&b.tpa)),
         [&] { return F("[VeltoSDK_GetTargetPropertyAll] inInstrumentNo=%d, outProperty=%p", no, P(b.N(&b.tpa))); }, [&] { return Lines{F("[VeltoSDK_GetTargetPropertyAll]   outProperty.date=%d,%d,%d,%d,%d,%d, outProperty.group_list=%d,%d,%d,%d,%d, outProperty.meas_type=%d, outProperty.meas_mode=%d, outProperty.meas_area=%d, outProperty.meas_angle=%d, outProperty.meas_ldirection=%d, outProperty.meas_scie=%d, outProperty.meas_uv=%d, outProperty.warning=%08X, outProperty.diagnosis=%08X, outProperty.data_attr=%d, outProperty.uuid=%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02XoutProperty.name=%.*s", b.tpa.date[0], b.tpa.date[1], b.tpa.date[2], b.tpa.date[3], b.tpa.date[4], b.tpa.date[5], b.tpa.group_list[0], b.tpa.group_list[1], b.tpa.group_list[2], b.tpa.group_list[3], b.tpa.group_list[4], b.tpa.meas_type, b.tpa.meas_mode, b.tpa.meas_area, b.tpa.meas_angle, b.tpa.meas_ldirection, b.tpa.meas_scie, b.tpa.meas_uv, unsigned(b.tpa.warning), unsigned(b.tpa.diagnosis), b.tpa.data_attr, unsigned(b.tpa.uuid[0]), unsigned(b.tpa.uuid[1]), unsigned(b.tpa.uuid[2]), unsigned(b.tpa.uuid[3]), unsigned(b.tpa.uuid[4]), unsigned(b.tpa.uuid[5]), unsigned(b.tpa.uuid[6]), unsigned(b.tpa.uuid[7]), unsigned(b.tpa.uuid[8]), unsigned(b.tpa.uuid[9]), unsigned(b.tpa.uuid[10]), unsigned(b.tpa.uuid[11]), unsigned(b.tpa.uuid[12]), unsigned(b.tpa.uuid[13]), unsigned(b.tpa.uuid[14]), unsigned(b.tpa.uuid[15]), int(sizeof b.tpa.name), b.tpa.name)}; }, false},
        {"LoadTargetData", [&] { return VeltoSDK_LoadTargetData(no, 3); }, "LoadTargetPropData", A(3),
         [&] { return F("[VeltoSDK_LoadTargetData] inInstrumentNo=%d, inNum=%d", no, 3); }, [&] { return Lines{}; }, false},
        {"CheckTargetDuplication", [&] { return VeltoSDK_CheckTargetDuplication(no, 3, b.N(b.uuid)); }, "CheckTargetDuplication", A(3, b.N(b.uuid)),
         [&] { return F("[VeltoSDK_CheckTargetDuplication] inInstrumentNo=%d, inNum=%d, inUuid=%p", no, 3, P(b.N(b.uuid))); }, [&] { return Lines{}; }, false},
        {"SetTargetData32", [&] { return VeltoSDK_SetTargetData32(no, 3, b.N(b.f39)); }, "SetTargetData32", A(3, b.N(b.f39)),
         [&] { return F("[VeltoSDK_SetTargetData32] inInstrumentNo=%d, inDataType=%d, inData=%p", no, 3, P(b.N(b.f39))); }, [&] { return Lines{F("[VeltoSDK_SetTargetData32]   inData=%lf", double(b.f39[0]))}; }, false},
        {"GetTargetData32", [&] { return VeltoSDK_GetTargetData32(no, 3, b.N(b.f39)); }, "GetTargetData32", A(3, b.N(b.f39)),
         [&] { return F("[VeltoSDK_GetTargetData32] inInstrumentNo=%d, inDataType=%d, outData=%p", no, 3, P(b.N(b.f39))); }, [&] { return Lines{F("[VeltoSDK_GetTargetData32]   outData=%lf", double(b.f39[0]))}; }, false},
        {"GetSavedSampleCount", [&] { return VeltoSDK_GetSavedSampleCount(no, b.N(&b.i1)); }, "GetSavedSampleCount", A(b.N(&b.i1)),
         [&] { return F("[VeltoSDK_GetSavedSampleCount] inInstrumentNo=%d, outCount=%p", no, P(b.N(&b.i1))); }, [&] { return Lines{F("[VeltoSDK_GetSavedSampleCount]   outCount=%d", b.i1)}; }, false},
        {"DeleteSampleData", [&] { return VeltoSDK_DeleteSampleData(no, 3); }, "DeleteSampleData", A(3),
         [&] { return F("[VeltoSDK_DeleteSampleData] inInstrumentNo=%d, inNum=%d", no, 3); }, [&] { return Lines{}; }, false},
        {"DeleteAllSampleData", [&] { return VeltoSDK_DeleteAllSampleData(no); }, "DeleteAllSampleData", A(),
         [&] { return F("[VeltoSDK_DeleteAllSampleData] inInstrumentNo=%d", no); }, [&] { return Lines{}; }, false},
        {"LoadSampleInfo", [&] { return VeltoSDK_LoadSampleInfo(no, 3); }, "LoadSampleInfo", A(3),
         [&] { return F("[VeltoSDK_LoadSampleInfo] inInstrumentNo=%d, inNum=%d", no, 3); }, [&] { return Lines{}; }, false},
        {"GetSampleProperty", [&] { return VeltoSDK_GetSampleProperty(no, b.N(&b.sp)); }, "GetSampleProperty", A(b.N(&b.sp)),
         [&] { return F("[VeltoSDK_GetSampleProperty] inInstrumentNo=%d, outProperty=%p", no, P(b.N(&b.sp))); }, [&] { return Lines{F("[VeltoSDK_GetSampleProperty]   outProperty.date=%d,%d,%d,%d,%d,%d, outProperty.meas_type=%d, outProperty.meas_mode=%d, outProperty.meas_area=%d, outProperty.meas_ldirection=%d, outProperty.meas_angle=%d, outProperty.meas_scie=%d, outProperty.meas_uv=%d, outProperty.warning=%08X, outProperty.diagnosis=%08X, outProperty.data_attr=%d, outProperty.relation_target=%d, outProperty.name=%.*s", b.sp.date[0], b.sp.date[1], b.sp.date[2], b.sp.date[3], b.sp.date[4], b.sp.date[5], b.sp.meas_type, b.sp.meas_mode, b.sp.meas_area, b.sp.meas_ldirection, b.sp.meas_angle, b.sp.meas_scie, b.sp.meas_uv, unsigned(b.sp.warning), unsigned(b.sp.diagnosis), b.sp.data_attr, b.sp.relation_target, int(sizeof b.sp.name), b.sp.name)}; }, false},
        {"GetSampleData", [&] { return VeltoSDK_GetSampleData(no, 3, b.N(b.d39)); }, "GetSampleData", A(3, b.N(b.d39)),
         [&] { return F("[VeltoSDK_GetSampleData] inInstrumentNo=%d, inDataType=%d, outData=%p", no, 3, P(b.N(b.d39))); }, [&] { return Lines{F("[VeltoSDK_GetSampleData]   outData=%lf", b.d39[0])}; }, false},
        {"SetActiveGroup", [&] { return VeltoSDK_SetActiveGroup(no, b.N(&b.grp)); }, "SetActiveGroup", A(b.N(&b.grp)),
         [&] { return F("[VeltoSDK_SetActiveGroup] inInstrumentNo=%d, inGroup=%p", no, P(b.N(&b.grp))); }, [&] { return Lines{F("[VeltoSDK_SetActiveGroup]   inGroup.group=%d,%d,%d,%d,%d", b.grp.group[0], b.grp.group[1], b.grp.group[2], b.grp.group[3], b.grp.group[4])}; }, false},
        {"GetActiveGroup", [&] { return VeltoSDK_GetActiveGroup(no, b.N(&b.grp)); }, "GetActiveGroup", A(b.N(&b.grp)),
         [&] { return F("[VeltoSDK_GetActiveGroup] inInstrumentNo=%d, outGroup=%p", no, P(b.N(&b.grp))); }, [&] { return Lines{F("[VeltoSDK_GetActiveGroup]   outGroup.group=%d,%d,%d,%d,%d", b.grp.group[0], b.grp.group[1], b.grp.group[2], b.grp.group[3], b.grp.group[4])}; }, false},
        {"SetGroupName", [&] { return VeltoSDK_SetGroupName(no, 3, b.N(b.gn50)); }, "SetGroupName", A(3, b.N(b.gn50)),
         [&] { return F("[VeltoSDK_SetGroupName] inInstrumentNo=%d, inGroup=%d, inName=%p", no, 3, P(b.N(b.gn50))); }, [&] { return Lines{F("[VeltoSDK_SetGroupName]   inName.name=%.*s", int(sizeof b.gn50[0].name), b.gn50[0].name)}; }, false},
        {"GetGroupName", [&] { return VeltoSDK_GetGroupName(no, 3, b.N(b.gn50)); }, "GetGroupName", A(3, b.N(b.gn50)),
         [&] { return F("[VeltoSDK_GetGroupName] inInstrumentNo=%d, inGroup=%d, outName=%p", no, 3, P(b.N(b.gn50))); }, [&] { return Lines{F("[VeltoSDK_GetGroupName]   outName.name=%.*s", int(sizeof b.gn50[0].name), b.gn50[0].name)}; }, false},
        {"SetMultipleGroupName", [&] { return VeltoSDK_SetMultipleGroupName(no, b.N(b.gn50)); }, "SetMultipleGroupName", A(b.N(b.gn50)),
         [&] { return F("[VeltoSDK_SetMultipleGroupName] inInstrumentNo=%d, inName=%p", no, P(b.N(b.gn50))); }, [&] { return Lines{F("[VeltoSDK_SetMultipleGroupName]   inName=%.*s,%.*s,%.*s,%.*s,%.*s", 32, b.gn50[0].name, 32, b.gn50[1].name, 32, b.gn50[2].name, 32, b.gn50[3].name, 32, b.gn50[4].name)}; }, false},
        {"GetMultipleGroupName", [&] { return VeltoSDK_GetMultipleGroupName(no, b.N(b.gn50)); }, "GetMultipleGroupName", A(b.N(b.gn50)),
         [&] { return F("[VeltoSDK_GetMultipleGroupName] inInstrumentNo=%d, outName=%p", no, P(b.N(b.gn50))); }, [&] { return Lines{F("[VeltoSDK_GetMultipleGroupName]   outName=%.*s,%.*s,%.*s,%.*s,%.*s", 32, b.gn50[0].name, 32, b.gn50[1].name, 32, b.gn50[2].name, 32, b.gn50[3].name, 32, b.gn50[4].name)}; }, false},
        {"ClearSampleInfo", [&] { return VeltoSDK_ClearSampleInfo(no); }, "ClearSampleInfo", A(),
         [&] { return F("[VeltoSDK_ClearSampleInfo] inInstrumentNo=%d", no); }, [&] { return Lines{}; }, false},
        {"SaveSampleInfo", [&] { return VeltoSDK_SaveSampleInfo(no, 3); }, "SaveSampleInfo", A(3),
         [&] { return F("[VeltoSDK_SaveSampleInfo] inInstrumentNo=%d, inNum=%d", no, 3); }, [&] { return Lines{}; }, false},
        {"SetSampleProperty", [&] { return VeltoSDK_SetSampleProperty(no, b.N(&b.sp)); }, "SetSampleProperty", A(b.N(&b.sp)),
         [&] { return F("[VeltoSDK_SetSampleProperty] inInstrumentNo=%d, inProperty=%p", no, P(b.N(&b.sp))); }, [&] { return Lines{F("[VeltoSDK_SetSampleProperty]   inProperty.date=%d,%d,%d,%d,%d,%d, inProperty.meas_type=%d, inProperty.meas_mode=%d, inProperty.meas_area=%d, inProperty.meas_ldirection=%d, inProperty.meas_angle=%d, inProperty.meas_scie=%d, inProperty.meas_uv=%d, inProperty.warning=%08X, inProperty.diagnosis=%08X, inProperty.data_attr=%d, inProperty.relation_target=%d, inProperty.name=%.*s", b.sp.date[0], b.sp.date[1], b.sp.date[2], b.sp.date[3], b.sp.date[4], b.sp.date[5], b.sp.meas_type, b.sp.meas_mode, b.sp.meas_area, b.sp.meas_ldirection, b.sp.meas_angle, b.sp.meas_scie, b.sp.meas_uv, unsigned(b.sp.warning), unsigned(b.sp.diagnosis), b.sp.data_attr, b.sp.relation_target, int(sizeof b.sp.name), b.sp.name)}; }, false},
        {"SetSampleData", [&] { return VeltoSDK_SetSampleData(no, 3, b.N(b.d39)); }, "SetSampleData", A(3, b.N(b.d39)),
         [&] { return F("[VeltoSDK_SetSampleData] inInstrumentNo=%d, inDataType=%d, inData=%p", no, 3, P(b.N(b.d39))); }, [&] { return Lines{F("[VeltoSDK_SetSampleData]   inData=%lf", b.d39[0])}; }, false},
        {"SetSamplePropertyAll", [&] { return VeltoSDK_SetSamplePropertyAll(no, b.N(&b.spa)); }, "SetSamplePropertyAll", A(b.N(&b.spa)),
         [&] { return F("[VeltoSDK_SetSamplePropertyAll] inInstrumentNo=%d, inProperty=%p", no, P(b.N(&b.spa))); }, [&] { return Lines{F("[VeltoSDK_SetSamplePropertyAll]   inProperty.date=%d,%d,%d,%d,%d,%d, inProperty.meas_type=%d, inProperty.meas_mode=%d, inProperty.meas_area=%d, inProperty.meas_ldirection=%d, inProperty.meas_angle=%d, inProperty.meas_scie=%d, inProperty.meas_uv=%d, inProperty.warning=%08X, inProperty.diagnosis=%08X, inProperty.data_attr=%d, inProperty.relation_target=%d, inProperty.uuid=%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02XinProperty.name=%.*s", b.spa.date[0], b.spa.date[1], b.spa.date[2], b.spa.date[3], b.spa.date[4], b.spa.date[5], b.spa.meas_type, b.spa.meas_mode, b.spa.meas_area, b.spa.meas_ldirection, b.spa.meas_angle, b.spa.meas_scie, b.spa.meas_uv, unsigned(b.spa.warning), unsigned(b.spa.diagnosis), b.spa.data_attr, b.spa.relation_target, unsigned(b.spa.uuid[0]), unsigned(b.spa.uuid[1]), unsigned(b.spa.uuid[2]), unsigned(b.spa.uuid[3]), unsigned(b.spa.uuid[4]), unsigned(b.spa.uuid[5]), unsigned(b.spa.uuid[6]), unsigned(b.spa.uuid[7]), unsigned(b.spa.uuid[8]), unsigned(b.spa.uuid[9]), unsigned(b.spa.uuid[10]), unsigned(b.spa.uuid[11]), unsigned(b.spa.uuid[12]), unsigned(b.spa.uuid[13]), unsigned(b.spa.uuid[14]), unsigned(b.spa.uuid[15]), int(sizeof b.spa.name), b.spa.name)}; }, false},
        {"GetSamplePropertyAll", [&] { return VeltoSDK_GetSamplePropertyAll(no, b.N(&b.spa)); }, "GetSamplePropertyAll", A(b.N(&b.spa)),
         [&] { return F("[VeltoSDK_GetSamplePropertyAll] inInstrumentNo=%d, outProperty=%p", no, P(b.N(&b.spa))); }, [&] { return Lines{F("[VeltoSDK_GetSamplePropertyAll]   outProperty.date=%d,%d,%d,%d,%d,%d, outProperty.meas_type=%d, outProperty.meas_mode=%d, outProperty.meas_area=%d, outProperty.meas_ldirection=%d, outProperty.meas_angle=%d, outProperty.meas_scie=%d, outProperty.meas_uv=%d, outProperty.warning=%08X, outProperty.diagnosis=%08X, outProperty.data_attr=%d, outProperty.relation_target=%d, outProperty.uuid=%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02XoutProperty.name=%.*s", b.spa.date[0], b.spa.date[1], b.spa.date[2], b.spa.date[3], b.spa.date[4], b.spa.date[5], b.spa.meas_type, b.spa.meas_mode, b.spa.meas_area, b.spa.meas_ldirection, b.spa.meas_angle, b.spa.meas_scie, b.spa.meas_uv, unsigned(b.spa.warning), unsigned(b.spa.diagnosis), b.spa.data_attr, b.spa.relation_target, unsigned(b.spa.uuid[0]), unsigned(b.spa.uuid[1]), unsigned(b.spa.uuid[2]), unsigned(b.spa.uuid[3]), unsigned(b.spa.uuid[4]), unsigned(b.spa.uuid[5]), unsigned(b.spa.uuid[6]), unsigned(b.spa.uuid[7]), unsigned(b.spa.uuid[8]), unsigned(b.spa.uuid[9]), unsigned(b.spa.uuid[10]), unsigned(b.spa.uuid[11]), unsigned(b.spa.uuid[12]), unsigned(b.spa.uuid[13]), unsigned(b.spa.uuid[14]), unsigned(b.spa.uuid[15]), int(sizeof b.spa.name), b.spa.name)}; }, false},
        {"SetSampleData32", [&] { return VeltoSDK_SetSampleData32(no, 3, b.N(b.f39)); }, "SetSampleData32", A(3, b.N(b.f39)),
         [&] { return F("[VeltoSDK_SetSampleData32] inInstrumentNo=%d, inDataType=%d, inData=%p", no, 3, P(b.N(b.f39))); }, [&] { return Lines{F("[VeltoSDK_SetSampleData32]   inData=%lf", double(b.f39[0]))}; }, false},
        {"GetSampleData32", [&] { return VeltoSDK_GetSampleData32(no, 3, b.N(b.f39)); }, "GetSampleData32", A(3, b.N(b.f39)),
         [&] { return F("[VeltoSDK_GetSampleData32] inInstrumentNo=%d, inDataType=%d, outData=%p", no, 3, P(b.N(b.f39))); }, [&] { return Lines{F("[VeltoSDK_GetSampleData32]   outData=%lf", double(b.f39[0]))}; }, false},
        {"LoadSampleInfoForWexo", [&] { return VeltoSDK_LoadSampleInfoForWexo(no, 3, -2); }, "LoadSampleInfoForWexo", A(3, -2),
         [&] { return F("[VeltoSDK_LoadSampleInfoForWexo] inInstrumentNo=%d, inNum=%d", no, 3); }, [&] { return Lines{}; }, false},
        {"LoadDefaultInfo", [&] { return VeltoSDK_LoadDefaultInfo(no); }, "LoadDefaultInfo", A(),
         [&] { return F("[VeltoSDK_LoadDefaultInfo] inInstrumentNo=%d", no); }, [&] { return Lines{}; }, false},
        {"SaveDefaultInfo", [&] { return VeltoSDK_SaveDefaultInfo(no); }, "SaveDefaultInfo", A(),
         [&] { return F("[VeltoSDK_SaveDefaultInfo] inInstrumentNo=%d", no); }, [&] { return Lines{}; }, false},
        {"SetTolerance", [&] { return VeltoSDK_SetTolerance(no, 3, -2, 6, b.N(&b.tol)); }, "SetTolerance", A(3, -2, 6, b.N(&b.tol)),
         [&] { return F("[VeltoSDK_SetTolerance] inInstrumentNo=%d, inType=%d, inObsIll=%d, inId=%d, inTolerance=%p", no, 3, -2, 6, P(b.N(&b.tol))); }, [&] { return Lines{F("[VeltoSDK_SetTolerance]   inTolerance.upper_enable=%d, inTolerance.upper_value=%d, inTolerance.lower_enable=%d, inTolerance.lower_value=%d", b.tol.upper_enable, b.tol.upper_value, b.tol.lower_enable, b.tol.lower_value)}; }, false},
        {"GetTolerance", [&] { return VeltoSDK_GetTolerance(no, 3, -2, 6, b.N(&b.tol)); }, "GetTolerance", A(3, -2, 6, b.N(&b.tol)),
         [&] { return F("[VeltoSDK_GetTolerance] inInstrumentNo=%d, inType=%d, inObsIll=%d, inId=%d, outTolerance=%p", no, 3, -2, 6, P(b.N(&b.tol))); }, [&] { return Lines{F("[VeltoSDK_GetTolerance]   outTolerance.upper_enable=%d, outTolerance.upper_value=%d, outTolerance.lower_enable=%d, outTolerance.lower_value=%d", b.tol.upper_enable, b.tol.upper_value, b.tol.lower_enable, b.tol.lower_value)}; }, false},
        {"SetSelectedTolerance", [&] { return VeltoSDK_SetSelectedTolerance(no, b.N(&b.sel)); }, "SetSelectedTolerance", A(b.N(&b.sel)),
         [&] { return F("[VeltoSDK_SetSelectedTolerance] inInstrumentNo=%d, inList=%p", no, P(b.N(&b.sel))); }, [&] { return Lines{F("[VeltoSDK_SetSelectedTolerance]   inList=%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d", b.sel.id[0], b.sel.id[1], b.sel.id[2], b.sel.id[3], b.sel.id[4], b.sel.id[5], b.sel.id[6], b.sel.id[7], b.sel.id[8], b.sel.id[9], b.sel.id[10], b.sel.id[11], b.sel.id[12], b.sel.id[13])}; }, false},
        {"GetSelectedTolerance", [&] { return VeltoSDK_GetSelectedTolerance(no, b.N(&b.sel)); }, "GetSelectedTolerance", A(b.N(&b.sel)),
         [&] { return F("[VeltoSDK_GetSelectedTolerance] inInstrumentNo=%d, outList=%p", no, P(b.N(&b.sel))); }, [&] { return Lines{F("[VeltoSDK_GetSelectedTolerance]   outList=%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d", b.sel.id[0], b.sel.id[1], b.sel.id[2], b.sel.id[3], b.sel.id[4], b.sel.id[5], b.sel.id[6], b.sel.id[7], b.sel.id[8], b.sel.id[9], b.sel.id[10], b.sel.id[11], b.sel.id[12], b.sel.id[13])}; }, false},
        {"SetParametric", [&] { return VeltoSDK_SetParametric(no, 3, -2, b.N(&b.par)); }, "SetParametric", A(3, -2, b.N(&b.par)),
         [&] { return F("[VeltoSDK_SetParametric] inInstrumentNo=%d, inType=%d, inId=%d, inParametric=%p", no, 3, -2, P(b.N(&b.par))); }, [&] { return Lines{F("[VeltoSDK_SetParametric]   inParametric=%lf,%lf,%lf", b.par.factor[0], b.par.factor[1], b.par.factor[2])}; }, false},
        {"GetParametric", [&] { return VeltoSDK_GetParametric(no, 3, -2, b.N(&b.par)); }, "GetParametric", A(3, -2, b.N(&b.par)),
         [&] { return F("[VeltoSDK_GetParametric] inInstrumentNo=%d, inType=%d, inId=%d, outParametric=%p", no, 3, -2, P(b.N(&b.par))); }, [&] { return Lines{F("[VeltoSDK_GetParametric]   outParametric=%lf,%lf,%lf", b.par.factor[0], b.par.factor[1], b.par.factor[2])}; }, false},
        {"SetWarningLevel", [&] { return VeltoSDK_SetWarningLevel(no, 3); }, "SetWarningLevel", A(3),
         [&] { return F("[VeltoSDK_SetWarningLevel] inInstrumentNo=%d, inLevel=%d", no, 3); }, [&] { return Lines{}; }, false},
        {"GetWarningLevel", [&] { return VeltoSDK_GetWarningLevel(no, b.N(&b.i1)); }, "GetWarningLevel", A(b.N(&b.i1)),
         [&] { return F("[VeltoSDK_GetWarningLevel] inInstrumentNo=%d, outLevel=%p", no, P(b.N(&b.i1))); }, [&] { return Lines{F("[VeltoSDK_GetWarningLevel]   outLevel=%d", b.i1)}; }, false},
    };
}

// The messages of the lines the logger wrote for one exported function.
Lines FrameLines(const std::string& file, const std::string& function) {
    // Cuts the captured log into lines, drops whatever precedes the message, and keeps the
    // messages that begin with the tag of the wanted function. The order of the log is kept, so
    // the result can be compared with an expected list, and an extra or repeated line makes the
    // comparison fail.
    Lines lines;
    // Just lines with this source and level count. Whatever stands before the marker in a line is
    // skipped without being interpreted, so the tests do not depend on its contents.
    const std::string marker = " [SDK] INFO ";
    // The closing bracket keeps names apart that begin alike. Without it, "[VeltoSDK_GetTolerance"
    // would also match the lines of GetToleranceForTarget.
    const std::string prefix = "[VeltoSDK_" + function + "]";
    std::size_t pos = 0;
    while (pos < file.size()) {
        // Lines in the log end with carriage return and line feed, and both have to be found.
        // Searching for the line feed alone would leave a carriage return at the end of every
        // message, and no comparison would succeed.
        std::size_t end = file.find("\r\n", pos);
        // A last line without an ending runs to the end of the text and is still examined.
        if (end == std::string::npos) end = file.size();
        const std::string line = file.substr(pos, end - pos);
        // Steps over the two ending characters. After a last line without an ending this points
        // two past the size, which ends the loop just as well because the condition is a
        // less-than.
        pos = end + 2;
        const std::size_t m = line.find(marker);
        if (m == std::string::npos) continue;
        const std::string message = line.substr(m + marker.size());
        // Comparing from position 0 makes this a starts-with test. A message shorter than the tag
        // compares as different and is passed over, without an exception.
        if (message.compare(0, prefix.size(), prefix) == 0) lines.push_back(message);
    }
    return lines;
}

// Splits the operation list of a row at its commas. "LoadDefaultInfo,ClearTargetInfo" gives two
// names, a single name gives one, and an empty text gives an empty list, which stands for "no
// operation expected".
std::vector<std::string> Split(const char* ops) {
    std::vector<std::string> out;
    std::string current;
    for (const char* p = ops; *p; ++p) {
        if (*p == ',') {
            out.push_back(current);
            // Starts the next name empty. Without this the second name would still carry the first
            // one in front of it.
            current.clear();
        } else {
            current += *p;
        }
    }
    // The last name has no comma after it and is added here. The test for empty text keeps "" from
    // producing one nameless operation, which ExpectedCalls would turn into "()".
    if (!current.empty()) out.push_back(current);
    return out;
}

// Gives each test a connected Recorder and the helpers to run the table against it. GoogleTest
// makes a new fixture object for every test, so the settings on device_ start from their defaults.
// The offline switch belongs to the library and outlives the fixture, so it has to be put back
// explicitly.
class ExportsATable : public ::testing::Test {
protected:
    // Switches offline mode on first, then connects, then fetches the device object behind the
    // number received. A failed ASSERT leaves this function at once, and GoogleTest then skips the
    // test body but still runs TearDown.
    void SetUp() override {
        // The number is ignored by this function, as the offline switch test shows with several
        // others, so -1 serves before any device is connected.
        VeltoSDK_SetOfflineMode(-1, 1);
        // Value initialisation sets all fields to zero, so nothing but the port name filled in
        // next is passed on to the connection.
        VeltoPortInfo port{};
        std::snprintf(port.port_name, sizeof port.port_name, "ApiRecorder_1");
        // On success no_ holds the number that the tests pass to the exported functions. Nothing
        // later in the fixture makes sense without it, so this is a fatal check.
        ASSERT_EQ(VeltoSDK_Connect(&port, &no_), VELTO_RET_OK);
        // The cast gives null if the factory made some other class. The check that follows then
        // stops the test with a clear failure before device_ is dereferenced anywhere.
        device_ = std::dynamic_pointer_cast<Recorder>(VeltoCollection::Instance().GetDevice(no_));
        ASSERT_NE(device_, nullptr);
    }
    void TearDown() override {
        // The fixture gives up its share of the device before disconnecting, so it does not itself
        // keep the object alive beyond that point. This is harmless when SetUp stopped early and
        // the pointer is still null.
        device_.reset();
        VeltoSDK_Disconnect(no_);
        // Offline mode is shared by the whole process. Leaving it on would change the conditions
        // for tests that run later in the same program.
        VeltoSDK_SetOfflineMode(-1, 0);
    }

    // Runs every row with a fresh set of buffers; `check` sees the row, the
    // code returned, the frame's lines and the buffers after the call.
    template <class Check>
    void ForEachRow(bool nulls, int no, Check&& check) {
        // A table is built on temporary buffers just to learn the number of rows. Its lambdas
        // refer to `probe`, which is gone after this block, so nothing but the size may leave it.
        const std::size_t count = [&] {
            Buffers probe;
            return Table(probe, no).size();
        }();
        for (std::size_t i = 0; i < count; ++i) {
            // New buffers for each row, because a call changes them: after one GetTriggerMode the
            // integer holds 4321. With shared buffers the next row would already start with that
            // value, and a line printed too early could no longer be told from a correct one.
            Buffers b;
            // Must come before the table is built on the next line. Set afterwards, the calls
            // would pass null pointers while the expected argument texts still held real
            // addresses.
            b.nulls = nulls;
            // The table is rebuilt for every row, since its argument texts and lambdas are tied to
            // one particular set of buffers. That costs one full table for each row run, in
            // exchange for rows that cannot influence one another.
            std::vector<Row> rows = Table(b, no);
            const Row& row = rows[i];
            // Adds the function name to every failure reported inside this pass. Without it a
            // failed check in a shared lambda would not tell which of the many rows it concerns.
            SCOPED_TRACE(row.name);
            // Both lists are emptied so that they describe this one call. The settings warning,
            // throwCode, throwBadAlloc and refuseNull are left as the test set them and hold for
            // the whole run over the table.
            device_->calls.clear();
            device_->measuringSeen.clear();
            // Made just before the call, so the text contains what the call logged and little
            // else. A new capture for every row also keeps the lines of the same function in
            // earlier runs out of the result.
            velto::test::LogCapture capture(LOG_INFO);
            const int code = row.call();
            // The check runs while the capture, the buffers and the rows are all still alive, so
            // it may evaluate row.outs(). Since it is invoked once for each row it is called as a
            // plain name and not forwarded. A `return` inside it, or a failed ASSERT, leaves just
            // that row and the loop goes on.
            check(row, code, FrameLines(capture.Text(), row.name), b);
        }
    }

    // Builds the list that the device should have recorded for a row. The limit exists for the
    // failure case: with upTo at 1 ClearTargetInfo gives just "LoadDefaultInfo()", because its
    // second operation must not run after the first has thrown. The default is far above the one
    // or two names a row has.
    std::vector<std::string> ExpectedCalls(const Row& row, std::size_t upTo = 100) const {
        std::vector<std::string> calls;
        for (const std::string& op : Split(row.ops)) {
            // Tested before adding, so a limit of 0 would give an empty list.
            if (calls.size() == upTo) break;
            // Operations reached by one function share its arguments; the
            // second of ClearTargetInfo's two takes none, as the first.
            calls.push_back(op + "(" + row.args + ")");
        }
        return calls;
    }

    // Puts together the complete log of one call: the entry line if there is one, the given
    // out-values lines, and the exit line with the code. Callers pass row.outs() for a normal
    // return and an empty list for a failure. Since the whole list is compared, a missing, extra
    // or misplaced line is found as well as a wrong text.
    static Lines Expected(const Row& row, const Lines& outs, int code) {
        Lines lines;
        const std::string entry = row.entry();
        // Rows without an entry line return an empty text. Adding it would demand an empty message
        // that the log does not contain.
        if (!entry.empty()) lines.push_back(entry);
        lines.insert(lines.end(), outs.begin(), outs.end());
        // Every row ends with this line, those without an entry line too. The number in it is the
        // code returned to the caller, so a warning or a failure also shows up here.
        lines.push_back(F("[VeltoSDK_%s]   ret=%d", row.name, code));
        return lines;
    }

    // Not a valid number until Connect has stored one, so a fixture whose connection failed does
    // not refer to someone else's device.
    int no_ = -1;
    // A typed share of the device that the library also holds. Through it the tests configure the
    // device and read what it recorded, while the calls themselves go through the exported
    // functions by number.
    std::shared_ptr<Recorder> device_;
    // As a member it is constructed together with the fixture, before SetUp runs, so the class is
    // already registered when the connection looks for it. It stays in place until the fixture is
    // destroyed, which is after TearDown has disconnected the device.
    DeviceClassRegistration registration_{{"ApiRecorder", kAnyIdMapVer, MakeDevice<Recorder>}};
};

// Runs the whole table with valid pointers and no configured failure. For each row it compares the
// code, the operations with their arguments, the complete log and the warning test, so this is the
// test that tells most directly when a row and its function disagree.
TEST_F(ExportsATable, SuccessReachesTheOperationAndLogsEntryOutValuesAndExit) {
    int rows = 0;
    ForEachRow(false, no_, [&](const Row& row, int code, const Lines& lines, Buffers&) {
        ++rows;
        EXPECT_EQ(code, VELTO_RET_OK);
        EXPECT_EQ(device_->calls, ExpectedCalls(row));
        // row.outs() is evaluated here, after the call, so it sees the same buffer contents that
        // the function had for its log lines.
        EXPECT_EQ(lines, Expected(row, row.outs(), VELTO_RET_OK));
        // The braces make a vector with one element, 1 or 0. Parentheses would make a vector of
        // that length, filled with zeros. The comparison thus requires exactly one warning test
        // with the right flag, also for rows that run no operation.
        EXPECT_EQ(device_->measuringSeen, std::vector<int>{row.measuring ? 1 : 0}) << "one warning test";
    });
    // Guards the table itself. If rows were lost, or the loop ended early, the other checks would
    // simply run less often and still pass. Adding or removing a row means changing this number
    // too.
    EXPECT_EQ(rows, 167);
}

// With a warning pending, a call is still a success: the out-values lines must be there, and just
// the returned code and the exit line differ from the plain case.
TEST_F(ExportsATable, PendingWarningReturnsOneAfterTheOutValues) {
    // Holds for every row, because ForEachRow does not reset it. Nothing has to restore it either,
    // as the device belongs to this one test.
    device_->warning = true;
    ForEachRow(false, no_, [&](const Row& row, int code, const Lines& lines, Buffers&) {
        EXPECT_EQ(code, VELTO_RET_WARNING);
        EXPECT_EQ(lines, Expected(row, row.outs(), VELTO_RET_WARNING));
    });
}

// One way for an operation to fail, with the code the exported function should return for it.
struct ThrowCase {
    // Stored in throwCode for every case. It is without effect where badAlloc is set, since that
    // is thrown first.
    int exceptionCode;
    // Selects std::bad_alloc, which is not a VeltoException and so carries no code that could be
    // mapped.
    bool badAlloc;
    int returnCode;
};

// Lets the first operation of each function fail in several ways. The device writes its out
// pointers before it throws, so the values do change. The log must nevertheless contain just the
// entry and exit lines, and neither a further operation nor a warning test may follow.
TEST_F(ExportsATable, ExceptionsAreMappedAndSuppressTheOutValues) {
    const ThrowCase cases[] = {
        {VELTO_ERROR_INVALID_ARGUMENT, false, VELTO_RET_BAD_PARAM},
        {VELTO_ERROR_NOT_SUPPORTED, false, VELTO_RET_NOT_SUPPORTED},
        {VELTO_ERROR_NO_DATA, false, VELTO_RET_NO_DATA},
        {-9974, false, VELTO_RET_NOT_CALIBRATED},
        {-9986, false, VELTO_RET_TIMEOUT},
        {-1234, false, VELTO_RET_ERROR},  // a code the table lacks
        {0, true, VELTO_RET_ERROR},       // not a library exception at all
    };
    for (const ThrowCase& c : cases) {
        // Names the exception code in failures, next to the function name that ForEachRow adds.
        // The bad_alloc case appears as 0.
        SCOPED_TRACE(c.exceptionCode);
        // Both settings are assigned for every case, so nothing carries over from the one before.
        device_->throwCode = c.exceptionCode;
        device_->throwBadAlloc = c.badAlloc;
        ForEachRow(false, no_, [&](const Row& row, int code, const Lines& lines, Buffers&) {
            // SetErrorCode and SetOfflineOutputMode run no recorded operation, so the configured
            // exception is never thrown for them and a failure code could not be expected.
            if (*row.ops == '\0') return;  // writes device state; nothing to throw
            EXPECT_EQ(code, c.returnCode);
            // The failing operation is itself in the list, because it is recorded before it
            // throws. For a row with two operations the limit of 1 demands that the second did not
            // run.
            EXPECT_EQ(device_->calls, ExpectedCalls(row, 1)) << "nothing runs after the failing operation";
            EXPECT_EQ(lines, Expected(row, {}, c.returnCode));
            EXPECT_TRUE(device_->measuringSeen.empty()) << "no warning test after an exception";
        });
    }
    // Puts the device back to normal returns before TearDown disconnects it.
    device_->throwCode.reset();
    device_->throwBadAlloc = false;
}

// Uses three kinds of number that lead to no device. Every row must then return the connection
// error, and that includes the rows that would otherwise have nothing to throw. The entry line is
// still logged and shows the number that was passed.
TEST_F(ExportsATable, UnconnectedNumbersReturn100WithoutReachingADevice) {
    // Searches the numbers 0 to 7 for the first one without a device. The fixture's own device
    // occupies one of them, so the search cannot simply assume that 0 is free.
    int freeNo = 0;
    while (freeNo < 8 && VeltoCollection::Instance().GetDevice(freeNo)) ++freeNo;
    // If all eight are taken there is no free number to test, and continuing would merely use 8 a
    // second time.
    ASSERT_LT(freeNo, 8);
    // One number below the range, one just past its end, and one inside it that is not in use. The
    // first two check the limits, and the last checks the empty place.
    for (int no : {-1, 8, freeNo}) {
        SCOPED_TRACE(no);
        ForEachRow(false, no, [&](const Row& row, int code, const Lines& lines, Buffers&) {
            EXPECT_EQ(code, VELTO_RET_CONNECTION_ERROR);
            // device_ is connected under another number. It must not have been reached in place of
            // the missing one.
            EXPECT_TRUE(device_->calls.empty());
            EXPECT_EQ(lines, Expected(row, {}, VELTO_RET_CONNECTION_ERROR));
        });
    }
}

// Runs the table twice with null pointers. In the first run the operation refuses them, and in the
// second it accepts them. Either way the null pointer must be passed on to the operation, and
// logging must not read through it.
TEST_F(ExportsATable, NullPointersReachTheOperationAndNeverTheLogLines) {
    // An operation that refuses them: 25, entry and exit lines only.
    device_->refuseNull = true;
    // The first argument makes every pointer obtained through N null. Integers and the instrument
    // number stay as they are.
    ForEachRow(true, no_, [&](const Row& row, int code, const Lines& lines, Buffers&) {
        // Keeps the rows that pass at least one null pointer, recognised by the text that ArgText
        // produces for it. A function with just numbers, such as SetTriggerMode with "3", has
        // nothing to refuse and would succeed. Rows without an operation are left out as well,
        // since no operation is there to refuse anything.
        if (row.args.find("(nil)") == std::string::npos || *row.ops == '\0') return;
        // The device throws the invalid argument code, which must arrive as VELTO_RET_BAD_PARAM
        // just as it does when thrown for another reason.
        EXPECT_EQ(code, VELTO_RET_BAD_PARAM);
        EXPECT_EQ(lines, Expected(row, {}, VELTO_RET_BAD_PARAM));
    });
    // An operation that returns anyway: the out-values lines read nothing
    // through the null pointers (they print zeros) and the call succeeds.
    device_->refuseNull = false;
    // Now every row takes part, also those without pointers. The device skips its writes for null
    // pointers, returns normally, and the exported function goes on to its out-values lines, which
    // is where a careless read through null would crash.
    ForEachRow(true, no_, [&](const Row& row, int code, const Lines& lines, Buffers&) {
        EXPECT_EQ(code, VELTO_RET_OK);
        // back() on an empty list is undefined, so this has to stop the check first. In a lambda
        // it ends just the current row.
        ASSERT_FALSE(lines.empty());
        // Just the last line is compared. row.outs() reads the real buffers and would give their
        // contents, while the function had nothing but null pointers to print from, so the
        // out-values lines cannot be expected in that form.
        EXPECT_EQ(lines.back(), F("[VeltoSDK_%s]   ret=0", row.name));
    });
}

// ------------------------------------------------ functions with own work

TEST_F(ExportsATable, SetErrorCodeStoresTheCodeForTheNextSimulatedCommand) {
    // Clears what may have been recorded since the connection, so that the final check speaks
    // about the three calls below alone.
    device_->calls.clear();
    // The 0 between two error codes shows that a stored code can be overwritten with 0 and then
    // set again. Each value is read back directly after its call.
    for (int code : {-9974, 0, -9986}) {
        EXPECT_EQ(VeltoSDK_SetErrorCode(no_, code), VELTO_RET_OK);
        EXPECT_EQ(device_->OfflineErrorCode.Get(), code);
    }
    // The code is stored on the device object itself. No operation may run for it, unlike
    // SetWarning, which has one of its own.
    EXPECT_TRUE(device_->calls.empty());
}

// Walks through accepted and refused pairs of values. After each call it compares the stored state
// as well as the returned code, because a refused pair must leave both stored values untouched.
TEST_F(ExportsATable, SetOfflineOutputModeChecksBothValuesBeforeStoringEither) {
    // The two arguments, the code expected for them, and the state the device should hold after
    // the call. For a refused pair that state is the one left by the last accepted pair.
    struct Case {
        // Unsigned like the arguments in the table's row for this function, so 0xFFFFFFFF is
        // passed as a very large number and not as -1.
        unsigned mode, variation;
        int code;
        std::uint32_t storedMode;
        bool storedVariation;
    } const cases[] = {
        {1, 1, VELTO_RET_OK, 1, true},
        {0, 0, VELTO_RET_OK, 0, false},
        {1, 0, VELTO_RET_OK, 1, false},
        {2, 0, VELTO_RET_BAD_PARAM, 1, false},  // unchanged from the row before
        {0, 2, VELTO_RET_BAD_PARAM, 1, false},
        {0xFFFFFFFFu, 1, VELTO_RET_BAD_PARAM, 1, false},
        {0, 1, VELTO_RET_OK, 0, true},
    };
    // The order of the cases matters, because state carries over. The third leaves mode 1 and
    // variation false. The pair 0,2 is refused for its second value, and a stored mode of 0 would
    // show that the first had been stored too soon. The pair 0xFFFFFFFF,1 checks the opposite way:
    // a stored true would show that the second had been kept although the first was refused.
    for (const Case& c : cases) {
        // Combines both arguments into one text, for example "2,0", so a failure identifies its
        // case.
        SCOPED_TRACE(testing::Message() << c.mode << "," << c.variation);
        velto::test::LogCapture capture(LOG_INFO);
        EXPECT_EQ(VeltoSDK_SetOfflineOutputMode(no_, c.mode, c.variation), c.code);
        EXPECT_EQ(device_->Simulator.OutputMode, c.storedMode);
        EXPECT_EQ(device_->Simulator.RandomVariation, c.storedVariation);
        // This function logs no entry line, so the exit line has to be the whole result, for
        // accepted and refused pairs alike.
        EXPECT_EQ(FrameLines(capture.Text(), "SetOfflineOutputMode"),
                  Lines{F("[VeltoSDK_SetOfflineOutputMode]   ret=%d", c.code)});
    }
    // Both values are out of range and the number is unknown. The connection error shows which
    // check decides: if the values were examined first, the bad parameter code would come back.
    EXPECT_EQ(VeltoSDK_SetOfflineOutputMode(-1, 2, 2), VELTO_RET_CONNECTION_ERROR) << "the lookup comes first";
}

// ClearTargetInfo runs two operations, and their order protects the cached target. Loading the
// defaults comes first, so when it fails the clearing has not yet happened. The test runs the
// function once with a failing load and once without.
TEST_F(ExportsATable, ClearTargetInfoKeepsTheCacheWhenTheDefaultsCannotBeRead) {
    device_->calls.clear();
    device_->throwCode = VELTO_ERROR_NO_DATA;
    EXPECT_EQ(VeltoSDK_ClearTargetInfo(no_), VELTO_RET_NO_DATA);
    // The load is recorded before it throws, so it appears here alone. A second entry would mean
    // that the function went on after the failure.
    EXPECT_EQ(device_->calls, std::vector<std::string>{"LoadDefaultInfo()"});
    device_->throwCode.reset();
    // Without clearing again, the load from the failed attempt would stand in front of the two
    // entries expected next.
    device_->calls.clear();
    EXPECT_EQ(VeltoSDK_ClearTargetInfo(no_), VELTO_RET_OK);
    // The extra parentheses are for the macro: the preprocessor does not treat braces as grouping,
    // so the comma between the two strings would otherwise split this into a further argument.
    EXPECT_EQ(device_->calls, (std::vector<std::string>{"LoadDefaultInfo()", "ClearTargetInfo()"}));
}

// Checks the pause in CancelMeasurement from both sides: at least 50 milliseconds with a device,
// and no such pause when the number leads to none. A steady clock is used, since changes to the
// system time do not affect it.
TEST_F(ExportsATable, CancelMeasurementWaitsOnlyWhenADeviceIsFound) {
    using Clock = std::chrono::steady_clock;
    // Taken before the call, so the whole call lies inside the measured span.
    auto t0 = Clock::now();
    EXPECT_EQ(VeltoSDK_CancelMeasurement(no_), VELTO_RET_OK);
    // Load on the machine can only lengthen the measured time, so a lower limit needs a single
    // call and no repetition.
    EXPECT_GE(Clock::now() - t0, std::chrono::milliseconds(50));
    // Without a device no call waits: the quickest of a few stays below the
    // pause on a loaded machine too.
    auto quickest = Clock::duration::max();
    // An upper limit is different, because one interruption by the scheduler could exceed it.
    // Taking the shortest of five calls means a single undisturbed one is enough, whereas a real
    // pause would lengthen all five.
    for (int i = 0; i < 5; ++i) {
        t0 = Clock::now();
        EXPECT_EQ(VeltoSDK_CancelMeasurement(-1), VELTO_RET_CONNECTION_ERROR);
        quickest = std::min(quickest, Clock::now() - t0);
    }
    // Set a little below the 50 milliseconds required above, so a call that did pause cannot pass
    // here.
    EXPECT_LT(quickest, std::chrono::milliseconds(45));
}

// Uses no fixture, since the switch needs no device. Mode 1 turns offline mode on and the other
// values tried, 0, 2 and -1, turn it off. The instrument numbers include invalid ones and must not
// influence the code or the result.
TEST(ExportsAOfflineSwitch, OnlyOneSwitchesOfflineModeOnAndTheNumberIsIgnored) {
    // The order of the cases is chosen so that a change is visible. Mode 2 follows mode 1, so the
    // state has to go from on to off, and a function that merely ignored unknown values would
    // leave it on. The last case ends with offline mode off, so nothing remains switched on for
    // later tests.
    struct Case {
        int no, mode;
        bool on;
    } const cases[] = {{-1, 1, true}, {0, 2, false}, {99, 1, true}, {3, 0, false}, {-5, -1, false}};
    for (const Case& c : cases) {
        velto::test::LogCapture capture(LOG_INFO);
        EXPECT_EQ(VeltoSDK_SetOfflineMode(c.no, c.mode), VELTO_RET_OK);
        // Reads the setting from the collection itself, because the returned code is the same for
        // every case and tells nothing about it.
        EXPECT_EQ(VeltoCollection::Instance().GetOfflineMode(), c.on) << c.mode;
        // The entry line prints the number and the mode just as they were passed, including the
        // ones that have no meaning, such as 99 or -5.
        EXPECT_EQ(FrameLines(capture.Text(), "SetOfflineMode"),
                  (Lines{F("[VeltoSDK_SetOfflineMode] inInstrumentNo=%d, inOfflineMode=%d", c.no, c.mode),
                         "[VeltoSDK_SetOfflineMode]   ret=0"}));
    }
}

// These two functions take no instrument number and need no connected device. Their log has an
// entry and an exit line but no line with results, even when the calculation succeeds and values
// were written to `out`.
TEST(ExportsAColorFrame, LogsEntryAndExitOnlyAndAnswersZeroOr200) {
    // Parentheses give 39 elements of 100.0. With braces the same two numbers would become a
    // vector of two elements, 39 and 100.
    const std::vector<double> white(39, 100.0);
    double out[4] = {};
    // One capture spans all three calls. The lines are sorted by function afterwards, so the two
    // colour calls are compared as one sequence.
    velto::test::LogCapture capture(LOG_INFO);
    EXPECT_EQ(VeltoSDK_CalculateColor(1, 4, 0, 360, 740, white.data(), out), VELTO_RET_OK);
    // Differs from the call before just in the first argument, 2 for 1, so that value is what the
    // function refuses.
    EXPECT_EQ(VeltoSDK_CalculateColor(2, 4, 0, 360, 740, white.data(), out), VELTO_RET_ERROR);
    // The parameter pointer is null here, and the entry line must still print it as an address
    // without reading it.
    EXPECT_EQ(VeltoSDK_CalculateEquation(1, 4, 5, 360, 740, white.data(), white.data(), nullptr, out),
              VELTO_RET_ERROR);
    // Taken after the last call, as a text fetched earlier would lack the later lines.
    const std::string file = capture.Text();
    // Four lines in call order, entry and exit of the good call and then of the refused one. The
    // refused call logs its arguments too, so the difference between the two can be seen in the
    // log.
    EXPECT_EQ(FrameLines(file, "CalculateColor"),
              (Lines{F("[VeltoSDK_CalculateColor] obs=1, ill=4, color=0, sp=360, ep=740, pIn=%p, pOut=%p",
                       P(white.data()), P(out)),
                     "[VeltoSDK_CalculateColor]   ret=0",
                     F("[VeltoSDK_CalculateColor] obs=2, ill=4, color=0, sp=360, ep=740, pIn=%p, pOut=%p",
                       P(white.data()), P(out)),
                     "[VeltoSDK_CalculateColor]   ret=200"}));
    // The tag ends with a bracket after the function name, so the colour lines in the same text
    // are not picked up. The null pointer goes through P here as well, so %p receives the type it
    // requires.
    EXPECT_EQ(FrameLines(file, "CalculateEquation"),
              (Lines{F("[VeltoSDK_CalculateEquation] obs=1, ill=4, equation=5, sp=360, ep=740, pIn_T=%p, "
                       "pIn_S=%p, pParam=%p, pOut=%p",
                       P(white.data()), P(white.data()), P(nullptr), P(out)),
                     "[VeltoSDK_CalculateEquation]   ret=200"}));
}

}  // namespace exports_a_table
