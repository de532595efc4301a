// The exported settings, job, display, maintenance, traceability,
// capability, camera and wireless functions against a recording device
// registered in a registry slot: one table row per function.  Each row is
// run on the success path (operation reached with the application's
// arguments, entry / out-values / exit lines), on a pending warning, on an
// exception from the operation (mapped code, no out-values line) and
// without a device (100, no operation).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <regex>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "Core/VeltoCollection.h"
#include "Instrument/DeviceFactory.h"
#include "Instrument/VeltoDevice.h"
#include "VeltoSDK.h"
#include "support/LogCapture.h"
#include "support/ParamNames.h"

namespace exports_b_table {

using velto::test::LogCapture;

// ------------------------------------------------------------- contents
// What the application passes in and what the device writes, by type.  The
// secrets are distinctive so that a log scan finds any copy of them.
constexpr const char kPassword[] = "73519264";
// Ends up in the PassKey of the ad hoc record. The ad hoc out-values formats stop at SecurityType,
// so the exact comparison in the success test fails if this text ever shows up in that line.
constexpr const char kAdHocKey[] = "AdHocSecretKey-4711";
// Is copied right behind an Ssid field that has no terminator. A log call that printed the Ssid
// without a length limit would run on into this text.
constexpr const char kInfraKey[] = "InfraSecretKey-0815";
// Is copied behind a completely filled address field, so a print of the address without a length
// limit would carry these digits along.
constexpr const char kPin[] = "86420975";
// Also stands written out in the entry strings of the SetCameraId and SetCameraIdEx rows, because
// those functions print the text itself and not its address. A change here needs the same change
// in both rows.
constexpr const char kCameraId[] = "CAMERA-ID-1";

// Catch-all that writes nothing. Overload resolution prefers the plain functions below when their
// pointer type matches exactly, so only types without an overload land here. A new record type
// with no overload compiles quietly and leaves its slot zeroed, which then shows as zeros in the
// logged line.
template <class T>
void Fill(T*, int) {}  // texts and byte arrays the application gives: see FillInput
// The position is that of the argument after the instrument number, so neighbouring outputs
// differ. GetFlashCount writes 100, 101 and 102, and GetJobStepType, whose output is its third
// argument, writes 102. Starting at 100 keeps these apart from the scalar inputs, which start at
// 11.
void Fill(int* p, int position) { *p = 100 + position; }
void Fill(float* p, int position) { *p = 100.5f + static_cast<float>(position); }
// The six parts are all different, so two swapped fields in a printed date would show. The day is
// a leap day, which is valid because 2024 is a leap year.
void Fill(VeltoDateTime* p, int) { *p = {2024, 2, 29, 13, 14, 15}; }
// Copies exactly eight characters and no terminator, so code that handles this field cannot count
// on finding one written here.
void Fill(VeltoPassword* p, int) { std::memcpy(p->password, kPassword, 8); }
// Step count and loop differ (3 and 1), so the out-values line of GetJobInfo tells the two fields
// apart.
void Fill(VeltoJobInfo* p, int) {
    p->step_count = 3;
    p->step_loop = 1;
    std::strcpy(p->name, "Job-A");
}
// Numbers the record's integer fields by their place in memory, and adds the two texts.
void Fill(VeltoJobStepOperation* p, int) {
    // Walks from image_num over fifteen 32-bit fields as if they were one array, so it relies on
    // their lying next to each other in declaration order. image_num becomes 1, meas_type 2 and
    // enable_end 15. Inserting or moving a field in the record shifts these numbers and with them
    // the expected lines.
    std::int32_t* f = &p->image_num;
    for (int i = 0; i < 15; ++i) f[i] = i + 1;
    // The log formats of the operation step print only the comment, so this text should appear in
    // neither expected line. It differs from the comment so that a mix-up of the two fields is
    // visible.
    std::strcpy(p->data_name, "DataName");
    std::strcpy(p->comment, "Comment");
}
// Same numbering scheme as for the operation step, here over sixteen fields beginning at
// meas_scie.
void Fill(VeltoJobStepResult* p, int) {
    // The seven index entries are part of the run: meas_scie is 1, the observers and illuminants
    // are 2 to 5, index holds 6 to 12 and the four enable flags are 13 to 16. The expected lines
    // of SetJobStepForResult and GetJobStepForResult depend on exactly this layout.
    std::int32_t* f = &p->meas_scie;
    for (int i = 0; i < 16; ++i) f[i] = i + 1;
}
// Serves both directions: as the application's input for SetJobImage and as what the device writes
// into the temporary for GetJobImage.
void Fill(VeltoJobImage* p, int) {
    p->width = 2;
    p->height = 1;
    // Full red and full blue in 16-bit 5-6-5 colour. SetJobImage logs the input unconverted as
    // 63488 and 31, while GetJobImage logs the converted result 16711680 (0xFF0000) and 255
    // (0x0000FF). Pure channels make a red and blue swap or a wrong bit expansion easy to see.
    p->data[0] = 0xF800;
    p->data[1] = 0x001F;
    std::strcpy(p->name, "Image-A");
}
// All 85 values are multiples of one half, from 0 to 42, and so are exact in binary and print as
// clean six-digit decimals. The name is filled too, although the illuminant formats print numbers
// only.
void Fill(VeltoUserIlluminant* p, int) {
    for (int i = 0; i < 85; ++i) p->data[i] = i * 0.5;
    std::strcpy(p->name, "Ill");
}
// The formula holds parentheses and an asterisk. They are harmless to the pattern match, because
// only the row's format is turned into a pattern and the logged line is the text being matched.
void Fill(VeltoUserEquation* p, int) {
    std::strcpy(p->formula, "dE=sqrt(dL*dL)");
    std::strcpy(p->user_class, "Class-A");
}
// Gives the three texts of a memo different contents, so the date, place and memo parts of the
// line cannot be exchanged unnoticed.
void Fill(VeltoSupportMemo* p, int) {
    // Date and place are copied as eight bare characters without a terminator. The formats print
    // them with %.*s, whose precision argument can bound the read.
    std::memcpy(p->date, "20240229", 8);
    std::memcpy(p->place, "LAB-ROOM", 8);
    std::strcpy(p->memo, "memo text");
}
// Written by the device into the function's temporary, never directly into the application's slot,
// as the "tmp" in the GetScreenImage row shows.
void Fill(VeltoScreenImage* p, int) {
    p->width = 2;
    p->height = 1;
    // White and full green in 5-6-5 colour. After conversion the application's image holds
    // 16777215 (0xFFFFFF) and 65280 (0x00FF00), which are the first two values of the expected
    // line. Green covers the six-bit channel that the job image colours leave at zero.
    p->data[0] = 0xFFFF;
    p->data[1] = 0x07E0;
}
// The log prints both numbers as plain integers, temperature=235 and humidity=45, with no scaling
// in between.
void Fill(VeltoEnvData* p, int) { *p = {235, 45}; }
// The two arrays are kept 1000 apart, so sample runs from 0 to 39 and refere from 1000 to 1039. A
// value taken from the wrong array or index is recognisable at once in the MeasureCount line.
void Fill(VeltoMeasureCount* p, int) {
    for (int i = 0; i < 40; ++i) p->sample[i] = i, p->refere[i] = 1000 + i;
}
// Fills all 500 entries, starting at 1 and not at 0 so that they differ from untouched memory.
void Fill(VeltoErrorLog* p, int) {
    // Smaller than the ten entries the log line shows. The expected line still lists 1 to 10,
    // which pins down that the print is a fixed ten entries and does not follow this count.
    p->current_num = 7;
    for (int i = 0; i < 500; ++i) p->list[i] = i + 1;
}
// The basic traceability record, which the overload for the five-part record below builds on.
void Fill(VeltoTraceabilityProp* p, int) {
    const std::int32_t date[6] = {2023, 1, 2, 3, 4, 5};
    // The date field is taken as six consecutive 32-bit integers, 24 bytes in the order year,
    // month, day, hour, minute, second, and prints as 2023/1/2 3:4:5.
    std::memcpy(p->date, date, sizeof date);
    // Bytes 0 to 15 need zero padding in the log: %02X turns them into 000102 and so on up to 0F.
    // Without the padding the string would be shorter and the comparison would fail.
    for (int i = 0; i < 16; ++i) p->uuid[i] = static_cast<std::uint8_t>(i);
}
// Five sub-records told apart by their year and first identifier byte.
void Fill(VeltoTraceability* p, int) {
    // Only the white, user and wave flags are set. The gloss and uvadjust flags stay at the zero
    // that Slots::Clear left, so the printed flags alternate 1, 0, 1, 0, 1 and a shift by one
    // field shows.
    p->enWhiteCal = 1;
    p->enUserCal = 1;
    p->enWaveDiagCal = 1;
    // The order here is the order of the sub-records in the log line, and the index into it
    // decides their year and first identifier byte.
    VeltoTraceabilityProp* props[] = {&p->white, &p->gloss, &p->user, &p->uvadjust, &p->wave};
    for (int i = 0; i < 5; ++i) {
        // Picks the VeltoTraceabilityProp overload, which has to be declared above this function.
        // Were it declared only further down, this call would bind to the empty template and all
        // but the values set below would stay zero.
        Fill(props[i], 0);
        // Has to come after the common fill, which would otherwise overwrite it. For index 2, the
        // user record, the year becomes 2032 and the identifier starts with E2.
        props[i]->date[0] = 2030 + i;
        props[i]->uuid[0] = static_cast<std::uint8_t>(0xE0 + i);
    }
}
// The quarter and half fractions are exact in binary, so the printed six decimals are predictable.
void Fill(VeltoUvAdjustTraceability* p, int) {
    p->area = 2;
    p->uvcond = 3;
    // sci runs from 0.25 to 6.25 and sce from -0.5 to -6.5. The opposite signs tell the two halves
    // of the line apart and also exercise the optional minus sign in the pattern for %lf.
    for (int i = 0; i < 7; ++i) p->sci[i] = i + 0.25, p->sce[i] = -i - 0.5;
}
// The diagnosis rows print only the traceability record that comes before this one. These values
// therefore reach the device as slot C but are not part of any expected line.
void Fill(VeltoWaveDiagnosis* p, int) { *p = {1, 0.5f, 21.5f, 2, 0, 0.25f}; }
// Fills both the parts of the record that are logged and the parts that are not, so that a line
// built from the wrong array is noticed.
void Fill(VeltoCalCountProp* p, int) {
    const std::int32_t date[6] = {2022, 6, 7, 8, 9, 10};
    std::memcpy(p->date, date, sizeof date);
    p->type = 1;
    p->area = 2;
    // sample is i and refere is 2 * i, up to 38 and 76. The constants 77 and 88 in the two sce
    // arrays lie just outside those ranges, so neither number belongs in a printed list; if one
    // appears, the wrong array was read.
    for (int i = 0; i < 39; ++i) p->sample[i] = i, p->refere[i] = 2 * i, p->sample_sce[i] = 77, p->refere_sce[i] = 88;
    p->temperature = 23.5f;
    p->humidity = 45.25f;
    p->uvfilter = 1;
    // A negative value checks that the mask is printed as a signed integer, as -1.
    p->target_mask = -1;
}
// Shared by all the capability rows, which is why their expected lines differ only in the function
// name.
void Fill(VeltoCapability* p, int) {
    p->cap_type = 2;
    // Two valid entries, while the format always shows ten. The line reads 1,10 followed by eight
    // zeros, and those zeros come from the cleared slot.
    p->cap_size = 2;
    p->list[0] = 1;
    p->list[1] = 10;
}
// These pixels are logged as 1, 2 and 3, just as written: the finder and measurement images go
// straight into the application's slot, without the colour conversion that the job and screen
// images get.
void Fill(VeltoFinderImage* p, int) {
    p->width = 3;
    p->height = 1;
    p->data[0] = 1, p->data[1] = 2, p->data[2] = 3;
}
// Each position gets its own decade: 10 to 14 for the first argument and 20 to 24 for the second.
// The expected lines show 10 to 14, which proves that the printed group is the one from slot A.
void Fill(VeltoGroup* p, int position) {
    for (int i = 0; i < 5; ++i) p->group[i] = 10 * (position + 1) + i;
}
// Address, mask and security type are all distinct, and the key is added last because the
// aggregate assignment before it resets the whole record.
void Fill(VeltoWlanAdHocInfo* p, int) {
    *p = {{10, 0, 0, 1}, {255, 255, 255, 0}, 2, {}};
    std::strcpy(p->PassKey, kAdHocKey);
}
// The key point is the Ssid, which is filled to its last byte; the %.33s in the format is what
// ends the printed text.
void Fill(VeltoWlanAdHocPlusInfo* p, int) {
    p->OperationCh = 6;
    p->BeaconInterval = 100;
    p->DtimPeriod = 3;
    p->HighThroughputFunction = 1;
    std::memset(p->Ssid, 'S', sizeof p->Ssid);  // full field, no terminator
}
// Fills every field that the infrastructure line prints, plus the key that it leaves out.
void Fill(VeltoWlanInfraInfo* p, int) {
    p->DHCP = 1;
    p->SecurityType = 4;
    // The three addresses differ from each other, so the line would expose a mask printed as a
    // gateway or the other way round. Address and gateway differ only in the last number, 6
    // against 1.
    const std::int32_t ip[4] = {192, 168, 5, 6}, mask[4] = {255, 255, 0, 0}, gw[4] = {192, 168, 5, 1};
    std::memcpy(p->IpAddress, ip, sizeof ip);
    std::memcpy(p->SubnetMask, mask, sizeof mask);
    std::memcpy(p->DefaultGateway, gw, sizeof gw);
    std::memset(p->Ssid, 'N', sizeof p->Ssid);  // runs straight into the pass key
    // Written after the Ssid, so the key's first character directly follows the last N. The
    // printed Ssid must nevertheless consist of N characters alone.
    std::strcpy(p->PassKey, kInfraKey);
}
// Four different numbers, so the four group values in the line also prove their order.
void Fill(VeltoWlanPowerControl* p, int) { *p = {{1, 2, 3, 4}}; }
// Consecutive values from 4 on, printed as major, minor and free in that order.
void Fill(VeltoVersion* p, int) { *p = {4, 5, 6}; }
// The same contents serve the instrument, printer and scanner rows in both directions, so those
// six rows expect the same address.
void Fill(VeltoBluetoothInfo* p, int) {
    std::memcpy(p->addr, "0123456789ABC", 13);  // full field: the PIN follows at once
    std::strcpy(p->pin, kPin);
}

// What the application puts into an input before the call.
template <class T>
void FillInput(T* p, int position) {
    // Inputs get the same contents that the device would write for that type, which is why a
    // setter and a getter of one record mostly expect the same values. The call is resolved from
    // the overloads declared above it; for the plain pointer types a Fill overload added further
    // down would not be found.
    Fill(p, position);
}
// Texts need their own overload because the catch-all Fill writes nothing. Without it the camera
// functions would receive an empty string and their entry lines could not show the id.
void FillInput(char* p, int) { std::strcpy(p, kCameraId); }
// Plain byte inputs get 0xA0 to 0xAF.
void FillInput(unsigned char* p, int) {
    // Sixteen bytes are always written, whatever length the called function reads. The rest of the
    // slot remains zero.
    for (int i = 0; i < 16; ++i) p[i] = static_cast<unsigned char>(0xA0 + i);
}

// --------------------------------------------------------------- slots
// Caller-owned memory for the pointer arguments, one slot per position.
struct Slots {
    // One size for every slot, so that any record can sit at any position. It must be at least the
    // size of the largest record used in the table; a larger record type would make Fill write
    // past the end of the block.
    static constexpr std::size_t kSize = sizeof(VeltoFinderImage) + 64;
    // Each slot is its own heap block. Its address stays fixed for the life of the object even
    // when the vector grows, because only the owning pointer moves.
    std::vector<std::unique_ptr<unsigned char[]>> memory;
    Slots() {
        // Four slots, for up to four arguments after the instrument number. The loop in
        // ExportsTable::Lines counts to the same four and has to change with this number. An array
        // of unsigned char from new is aligned well enough for any ordinary object that fits into
        // it, so records may be placed there.
        for (int i = 0; i < 4; ++i) memory.emplace_back(new unsigned char[kSize]);
    }
    // Zeroes every slot completely. The expected lines rely on it: unset flags, unused list
    // entries and pixels beyond the filled ones are all printed as 0.
    void Clear() {
        for (auto& m : memory) std::memset(m.get(), 0, kSize);
    }
    // The index is not checked, so it must be below the number of slots.
    void* At(std::size_t i) const { return memory[i].get(); }
    // Turns a pointer into a stable name, since real addresses change from run to run. Slot 0
    // becomes "A" and slot 2 becomes "C", the same letters that the table and the normalised log
    // lines use.
    std::string Name(const void* p) const {
        if (p == nullptr) return "null";
        for (std::size_t i = 0; i < memory.size(); ++i)
            if (p == memory[i].get()) return std::string(1, static_cast<char>('A' + i));
        // Anything that is not the exact start of a slot counts as a temporary, even a pointer
        // into the middle of one. The image rows expect this result, because there the device must
        // see converted memory and not the application's.
        return "tmp";
    }
};

// InvokeWith, Render and Lines must all refer to the same memory for the letters to agree, hence
// one shared instance. It is created on first use and lives until the program ends.
Slots& TheSlots() {
    static Slots slots;
    return slots;
}

// --------------------------------------------------------------- device
struct Call {
    // Filled from the operation's name as spelled in the operations list, and compared with the
    // name of the table row.
    std::string op;
    // The arguments joined by commas without spaces, such as "11,12,C", and empty for an operation
    // without arguments.
    std::string args;
};

// The link between the device, which is created behind the exported interface, and the test that
// checks it. Tests set throwCode before a call and read calls after it.
struct Recording {
    // Grows by one entry per recorded operation until Reset, so its size tells how often the
    // device was reached.
    std::vector<Call> calls;
    // 0 means that the operation succeeds. Any other value except 1 is thrown as a VeltoException
    // carrying that code.
    int throwCode = 0;  // 1: a standard-library exception
    // Clears the fault as well as the calls, so a test that wants a fault has to set it after
    // calling this.
    void Reset() {
        calls.clear();
        throwCode = 0;
    }
};

// One recorder for the whole program. State therefore carries over from test to test unless it is
// reset, which the fixture does both in SetUp and in TearDown.
Recording& Rec() {
    static Recording r;
    return r;
}

// Gives the text of one argument as it appears in Call::args: a slot letter, "tmp" or "null" for
// pointers, and decimal digits for numbers.
template <class T>
std::string Render(T value) {
    // The choice has to be made at compile time, because Name does not accept a number and
    // std::to_string does not accept a pointer.
    if constexpr (std::is_pointer_v<T>)
        return TheSlots().Name(value);
    else
        return std::to_string(value);
}

// Records one operation, writes its non-const pointer arguments, then
// throws when the test asks for it.
class Hit {
public:
    // Keeps only the pointer to the name, so the text must outlive the object. The callers pass
    // string literals, which always do.
    explicit Hit(const char* op) : op_(op) {}
    // Runs in three steps whose order matters: record, throw, write. Recording comes first so that
    // a failing operation still counts as reached, and writing comes last so that a failing one
    // leaves the outputs untouched.
    template <class... A>
    void With(A... args) {
        Call call{op_, {}};
        // Does double duty: here it only decides about the comma, which is left out before the
        // first argument; further down it is the argument's position. With no arguments the fold
        // expands to nothing and args stays empty.
        int position = 0;
        ((call.args += (position++ ? "," : "") + Render(args)), ...);
        Rec().calls.push_back(call);
        // Read after the call has been recorded. The exception tests rely on this when they expect
        // one call for every fault.
        const int code = Rec().throwCode;
        // Stands for a failure that is not the library's own exception type. The exported function
        // has to catch that as well, and the fault table expects the general error code for it.
        if (code == 1) throw std::runtime_error("fault");
        if (code != 0) throw VeltoException(code);
        // Counting starts again for the second pass. Without this, the first output of a
        // two-argument operation would be treated as position 2 and get 102 where the expected
        // line says 100. The comma fold works from left to right, so the positions match the
        // argument order.
        position = 0;
        (Write(args, position++), ...);
    }

private:
    // Decides for one argument whether it is an output of the operation.
    template <class T>
    static void Write(T value, int position) {
        // Numbers and pointers to const are inputs and must stay as the application gave them. The
        // test is made at compile time because Fill cannot be called with a number or a pointer to
        // const for the record types.
        if constexpr (std::is_pointer_v<T> && !std::is_const_v<std::remove_pointer_t<T>>) {
            // A null output is skipped, so an operation may be called without memory for a result.
            if (value != nullptr) Fill(value, position);
        }
    }
    // Not owned; see the constructor.
    const char* op_;
};

// A device whose operations do nothing but report to Hit. The overrides are generated: the two
// macros below say what one entry of the operations list turns into, and including the list inside
// the class body expands them all. Since each one is marked override, an entry whose signature
// does not match the base class fails to compile.
class RecordingDevice : public VeltoDevice {
public:
    using VeltoDevice::VeltoDevice;
// Params and Args arrive with their parentheses, so "With Args" becomes a complete call such as
// With(a, b). The name is turned into text at the same place, which keeps the recorded name and
// the overridden method from drifting apart.
#define VELTO_OP(Name, Params, Args) \
    void Name Params override { Hit(#Name).With Args; }
// For entries that also state a return type. Those returning void are recorded as usual. The
// others are passed on to the base class, because Hit has no value to return. They are not
// recorded, so they do not disturb the count of one call per function.
#define VELTO_OP_BASE(Ret, Name, Params, Args)        \
    Ret Name Params override {                        \
        if constexpr (std::is_void_v<Ret>) {          \
            Hit(#Name).With Args;                     \
        } else {                                      \
            return VeltoDevice::Name Args;            \
        }                                             \
    }
#include "Instrument/DeviceOperations.def"
};

// ------------------------------------------------------------ the table
struct Row {
    // Ties everything together: it names the exported function, the device operation, the tag in
    // the log lines and the key into the two maps of expected lines.
    const char* name;  // without the prefix: also the device operation
    // A plain function pointer, which the lambda in ROW converts to because it captures nothing.
    // It hides the differing signatures, so the tests can treat every row alike.
    int (*invoke)(int no);
    // Compared as a whole with Call::args, for example "11,B" for a number followed by the second
    // slot, or "tmp" where the function converts an image first.
    const char* args;   // the operation's arguments as the device saw them
    // An entry that prints a record's contents uses the "FMT:" form and needs a matching line in
    // kEntryLines; the size test at the end counts these.
    const char* entry;  // exact ({no}, slots by letter), or "FMT:" and the format
    // Decides the number of expected log lines on success: three with a format, two with nullptr.
    // Some setters have one too, since they print the record they were given on a line of its own.
    const char* out;    // the out-values format, or nullptr
};

// Calls `fn` with the instrument number, 11 + position for every scalar and
// slot `position` for every pointer (inputs filled first).
template <class... P, std::size_t... I>
int InvokeWith(int (*fn)(int, P...), int no, std::index_sequence<I...>) {
    // Builds a single argument from its type and position. The type comes in as an empty tag
    // object, so no value of that type is needed to select the branch. For functions with no
    // further arguments the lambda is never called, hence the attribute against an unused-variable
    // warning.
    [[maybe_unused]] auto arg = [](auto tag, std::size_t position) {
        using T = typename decltype(tag)::type;
        // A pointer argument is either an input record or room for a result, and the constness of
        // what it points to tells which.
        if constexpr (std::is_pointer_v<T>) {
            using V = std::remove_const_t<std::remove_pointer_t<T>>;
            // The const is stripped from the type so that the slot can be filled before it is
            // handed over as const again.
            V* p = static_cast<V*>(TheSlots().At(position));
            // Only inputs are filled in advance. Outputs stay zero until the device writes to
            // them, so a value in the log can only have come from the device.
            if constexpr (std::is_const_v<std::remove_pointer_t<T>>) FillInput(p, static_cast<int>(position));
            return static_cast<T>(p);
        } else {
            // The first argument after the instrument number is 11, the second 12, the third 13.
            // SetObserverAndIlluminant is thus called with 11, 12 and 13, and an exchange of two
            // arguments changes the recorded text.
            return static_cast<T>(11 + position);
        }
    };
    // Expands types and positions side by side. The order in which the arguments are evaluated is
    // not fixed by the language, which does not matter here because each one touches only its own
    // slot.
    return fn(no, arg(std::type_identity<P>{}, I)...);
}
// Deduces the parameter types from the function's address, so a table row needs to give only the
// name.
template <class... P>
int Invoke(int (*fn)(int, P...), int no) {
    // Every call starts from zeroed memory, even when one test invokes the same row several times.
    // It has to happen before the inputs are filled.
    TheSlots().Clear();
    // Produces the positions 0, 1, 2 and so on, one for each parameter after the instrument
    // number.
    return InvokeWith(fn, no, std::index_sequence_for<P...>{});
}

// The name is used once as text and once pasted onto the prefix, so a misspelled function name is
// a compile error and not a failing test.
#define ROW(Name, Args, Entry, Out) \
    Row { #Name, [](int no) { return Invoke(&VeltoSDK_##Name, no); }, Args, Entry, Out }
// The short forms of the common rows: a setter of one integer, a getter of
// one integer, a function of no argument beside the instrument number, and
// a getter of one capability list.
#define SET_INT(Name, Param) ROW(Name, "11", "[VeltoSDK_" #Name "] inInstrumentNo={no}, " #Param "=11", nullptr)
// The result always lands in the first slot, hence the fixed "A". GET_INT(GetSound, outSound)
// yields the entry "[VeltoSDK_GetSound] inInstrumentNo={no}, outSound=A" and an out-values format
// ending in "outSound=%d".
#define GET_INT(Name, Param) \
    ROW(Name, "A", "[VeltoSDK_" #Name "] inInstrumentNo={no}, " #Param "=A", "[VeltoSDK_" #Name "]   " #Param "=%d")
// The recorded argument text is empty, because the instrument number is used to find the device
// and is not passed on to the operation.
#define NO_ARGS(Name) ROW(Name, "", "[VeltoSDK_" #Name "] inInstrumentNo={no}", nullptr)
// Only for functions whose sole argument is the capability and whose lines have this exact
// wording. The observer and illuminant rows take a number first, and the parametric row has a
// different spelling in its format, so those three are written out in full.
#define CAPABILITY(Name)                                                                   \
    ROW(Name, "A", "[VeltoSDK_" #Name "] inInstrumentNo={no}, outCapability=A",            \
        "[VeltoSDK_" #Name "]   outCapability.cap_type=%d, outCapability.cap_size=%d, "    \
        "outCapability.list=%d,%d,%d,%d,%d,%d,%d,%d,%d,%d...")

// The formats of the records several traceability functions print.
#define PROP_RECORD "date %d/%d/%d %d:%d:%d, uuid=%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X"
// Follows the traceability record without any separator, which is why the expected lines contain
// "0E0Farea=2". The trailing comma and space belong to the line as well.
#define UV_ADJUST_RECORD                                                                                 \
    "area=%d, uvcond=%d, sci P:%lf Q:%lf C:%lf m:%lf n:%lf k:%lf dWdS:%lf, sce P:%lf Q:%lf C:%lf m:%lf " \
    "n:%lf k:%lf dWdS:%lf, "
// Prints 39 sample and 39 reference values, matching the array loop in the Fill overload for
// VeltoCalCountProp. The number of conversions must stay equal to what the function prints, or the
// whole-line match fails.
#define CAL_COUNT_RECORD                                                                                         \
    "date %d/%d/%d %d:%d:%d, type=%d, area=%d, sample "                                                          \
    "%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d" \
    ", refere "                                                                                                  \
    "%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d" \
    ", temperature=%f, humidity=%f, uvfilter=%d, target_mask=%d"

// The image functions hand the device a converted temporary ("tmp").
const Row kRows[] = {
    SET_INT(SetInstrumentMode, inMode),
    GET_INT(GetInstrumentMode, outMode),
    SET_INT(SetUserType, inType),
    GET_INT(GetUserType, outType),
    ROW(SetAdminPassword, "A", "[VeltoSDK_SetAdminPassword] inInstrumentNo={no}, inPass.password=A", nullptr),
    ROW(GetAdminPassword, "A", "[VeltoSDK_GetAdminPassword] inInstrumentNo={no}, outPass=A", nullptr),
    SET_INT(SetAutoPrint, inPrint),
    GET_INT(GetAutoPrint, outPrint),
    SET_INT(SetBrightness, inBrightness),
    GET_INT(GetBrightness, outBrightness),
    SET_INT(SetScreenDirection, inScreenDirection),
    GET_INT(GetScreenDirection, outScreenDirection),
    SET_INT(SetSound, inSound),
    GET_INT(GetSound, outSound),
    SET_INT(SetCalibrationInterval, inInterval),
    GET_INT(GetCalibrationInterval, outInterval),
    SET_INT(SetAnnualCalibration, inCal),
    GET_INT(GetAnnualCalibration, outCal),
    SET_INT(SetZeroCalibrationSkip, inSkip),
    GET_INT(GetZeroCalibrationSkip, outSkip),
    ROW(SetDateTime, "A", "[VeltoSDK_SetDateTime] inInstrumentNo={no}, inDate=A", "[VeltoSDK_SetDateTime]   inDate.year=%d, inDate.month=%d, inDate.day=%d, inDate.hour=%d, inDate.minute=%d, inDate.second=%d"),
    SET_INT(SetDateFormat, inFormat),
    GET_INT(GetDateFormat, outFormat),
    SET_INT(SetLanguage, inLanguage),
    GET_INT(GetLanguage, outLanguage),
    SET_INT(SetPowerSaving, inPowerSaving),
    GET_INT(GetPowerSaving, outPowerSaving),
    NO_ARGS(ResetSetting),
    NO_ARGS(ResetSettingAndData),
    SET_INT(SetWakeOnCommunication, inEnable),
    GET_INT(GetWakeOnCommunication, outEnable),
    SET_INT(SetShutdownEnable, inEnable),
    GET_INT(GetShutdownEnable, outEnable),
    SET_INT(SetVariationCode, inVariationCode),
    ROW(GetOptionalDate, "11,B", "[VeltoSDK_GetOptionalDate] inInstrumentNo={no}, inType=11, outDate=B", "[VeltoSDK_GetOptionalDate]   outDate.year=%d, outDate.month=%d, outDate.day=%d, outDate.hour=%d, outDate.minute=%d, outDate.second=%d"),
    SET_INT(SetOutputMinus, inEnable),
    GET_INT(GetOutputMinus, outEnable),
    GET_INT(DiagnoseLightSource, outRatio),
    SET_INT(ClearJobInfo, inJobNum),
    ROW(SetJobInfo, "11,B", "[VeltoSDK_SetJobInfo] inInstrumentNo={no}, inJobNum=11, inInfo=B", nullptr),
    ROW(GetJobInfo, "11,B", "[VeltoSDK_GetJobInfo] inInstrumentNo={no}, inJobNum=11, outInfo=B", "[VeltoSDK_GetJobInfo]   outInfo.step_count=%d, outInfo.step_loop=%d, outInfo.name=%.*s"),
    ROW(GetJobStepType, "11,12,C", "[VeltoSDK_GetJobStepType] inInstrumentNo={no}, inJobNum=11, inStepNum=12, outType=C", "[VeltoSDK_GetJobStepType]   outType=%d"),
    ROW(SetJobStepForOperation, "11,12,C", "[VeltoSDK_SetJobStepForOperation] inInstrumentNo={no}, inJobNum=11, inStepNum=12, inOperation=C", "[VeltoSDK_SetJobStepForOperation]   inOperation.image_num=%d, inOperation.meas_type=%d, inOperation.meas_mode=%d, inOperation.meas_area=%d, inOperation.meas_angle=%d, inOperation.meas_ldirection=%d, inOperation.meas_scie=%d, inOperation.meas_uv=%d, inOperation.auto_ave_times=%d, inOperation.manu_ave_times=%d, inOperation.relation_target=%d, inOperation.enable_meas=%d, inOperation.enable_prev=%d, inOperation.enable_next=%d, inOperation.enable_end=%d, inOperation.comment=%.*s"),
    ROW(GetJobStepForOperation, "11,12,C", "[VeltoSDK_GetJobStepForOperation] inInstrumentNo={no}, inJobNum=11, inStepNum=12, outOperation=C", "[VeltoSDK_GetJobStepForOperation]   outOperation.image_num=%d, outOperation.meas_type=%d, outOperation.meas_mode=%d, outOperation.meas_area=%d, outOperation.meas_angle=%d, outOperation.meas_ldirection=%d, outOperation.meas_scie=%d, outOperation.meas_uv=%d, outOperation.auto_ave_times=%d, outOperation.manu_ave_times=%d, outOperation.relation_target=%d, outOperation.enable_meas=%d, outOperation.enable_prev=%d, outOperation.enable_next=%d, outOperation.enable_end=%d, outOperation.comment=%.*s"),
    ROW(SetJobStepForResult, "11,12,C", "[VeltoSDK_SetJobStepForResult] inInstrumentNo={no}, inJobNum=11, inStepNum=12, inResult=C", "[VeltoSDK_SetJobStepForResult]   inResult.meas_scie=%d, inResult.obs1=%d, inResult.obs2=%d, inResult.ill1=%d, inResult.ill2=%d, inResult.index=%d,%d,%d,%d,%d,%d,%d, inResult.enable_meas=%d, inResult.enable_prev=%d, inResult.enable_next=%d, inResult.enable_end=%d"),
    ROW(GetJobStepForResult, "11,12,C", "[VeltoSDK_GetJobStepForResult] inInstrumentNo={no}, inJobNum=11, inStepNum=12, outResult=C", "[VeltoSDK_GetJobStepForResult]   outResult.meas_scie=%d, outResult.obs1=%d, outResult.obs2=%d, outResult.ill1=%d, outResult.ill2=%d, outResult.index=%d,%d,%d,%d,%d,%d,%d, outResult.enable_meas=%d, outResult.enable_prev=%d, outResult.enable_next=%d, outResult.enable_end=%d"),
    ROW(SetJobImage, "11,12,tmp", "[VeltoSDK_SetJobImage] inInstrumentNo={no}, inJobNum=11, inImageNum=12, inImage=C", "[VeltoSDK_SetJobImage]   inImage.width=%d, inImage.height=%d, inImage.data=%d,%d,%d,%d,%d,%d,%d,%d,%d,%d..., inImage.name=%.*s"),
    ROW(GetJobImage, "11,12,tmp", "[VeltoSDK_GetJobImage] inInstrumentNo={no}, inJobNum=11, inImageNum=12, outImage=C", "[VeltoSDK_GetJobImage]   outImage.width=%d, outImage.height=%d, outImage.data=%d,%d,%d,%d,%d,%d,%d,%d,%d,%d..., outImage.name=%.*s"),
    ROW(SetJobId, "11,B", "[VeltoSDK_SetJobId] inInstrumentNo={no}, inJobNum=11, inId=B", nullptr),
    ROW(GetJobId, "11,B", "[VeltoSDK_GetJobId] inInstrumentNo={no}, inJobNum=11, outId=B", nullptr),
    ROW(SetObserverAndIlluminant, "11,12,13", "[VeltoSDK_SetObserverAndIlluminant] inInstrumentNo={no}, inNum=11, inObs=12, inIll=13", nullptr),
    ROW(GetObserverAndIlluminant, "11,B,C", "[VeltoSDK_GetObserverAndIlluminant] inInstrumentNo={no}, inNum=11, outObs=B, outIll=C", "[VeltoSDK_GetObserverAndIlluminant]   outObs=%d, outIll=%d"),
    ROW(SetUserIlluminant, "A", "[VeltoSDK_SetUserIlluminant] inInstrumentNo={no}, inIllData=A", "[VeltoSDK_SetUserIlluminant]   inIllData=%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf"),
    ROW(GetUserIlluminant, "A", "[VeltoSDK_GetUserIlluminant] inInstrumentNo={no}, outIllData=A", "[VeltoSDK_GetUserIlluminant]   outIllData=%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf"),
    ROW(SetUserIlluminantMulti, "11,B", "[VeltoSDK_SetUserIlluminantMulti] inInstrumentNo={no}, inNum=11, inIllData=B", "[VeltoSDK_SetUserIlluminantMulti]   inNum=%d inIllData=%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf"),
    ROW(GetUserIlluminantMulti, "11,B", "[VeltoSDK_GetUserIlluminantMulti] inInstrumentNo={no}, inNum=11 outIllData=B", "[VeltoSDK_GetUserIlluminantMulti]   inNum=%d outIllData=%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf,%lf"),
    SET_INT(SetColorSpace, inColorSpace),
    GET_INT(GetColorSpace, outColorSpace),
    SET_INT(SetEquation, inEquation),
    GET_INT(GetEquation, outEquation),
    ROW(SetCustomIndex, "11,12", "[VeltoSDK_SetCustomIndex] inInstrumentNo={no}, inCustomNum=11, inCustomIndex=12", nullptr),
    ROW(GetCustomIndex, "11,B", "[VeltoSDK_GetCustomIndex] inInstrumentNo={no}, inCustomNum=11, outCustomIndex=B", "[VeltoSDK_GetCustomIndex]   outCustomIndex=%d"),
    SET_INT(SetDirection, inDirection),
    GET_INT(GetDirection, outDirection),
    ROW(SetUserEquation, "11,B", "[VeltoSDK_SetUserEquation] inInstrumentNo={no}, inNum=11, inEquation=B", "[VeltoSDK_SetUserEquation]   inEquation.formula=%.*s, inEquation.user_class=%.*s"),
    ROW(GetUserEquation, "11,B", "[VeltoSDK_GetUserEquation] inInstrumentNo={no}, inNum=11, outEquation=B", "[VeltoSDK_GetUserEquation]   outEquation.formula=%.*s, outEquation.user_class=%.*s"),
    ROW(SetSupportMemo, "11,B", "FMT:[VeltoSDK_SetSupportMemo] inInstrumentNo=%d, inNum=%d, inMemo.date=%.*s, inMemo.place=%.*s, inMemo.memo=%.*s", nullptr),
    ROW(GetSupportMemo, "11,B", "[VeltoSDK_GetSupportMemo] inInstrumentNo={no}, inNum=11, inMemo=B", "[VeltoSDK_GetSupportMemo]   outMemo.date=%.*s, outMemo.place=%.*s, outMemo.memo=%.*s"),
    ROW(SetDiagnosisDate, "A", "[VeltoSDK_SetDiagnosisDate] inInstrumentNo={no}, inDate=A", "[VeltoSDK_SetDiagnosisDate]   inDate.year=%d, inDate.month=%d, inDate.day=%d, inDate.hour=%d, inDate.minute=%d, inDate.second=%d"),
    ROW(GetDiagnosisDate, "A", "[VeltoSDK_GetDiagnosisDate] inInstrumentNo={no}, outDate=A", "[VeltoSDK_GetDiagnosisDate]   outDate.year=%d, outDate.month=%d, outDate.day=%d, outDate.hour=%d, outDate.minute=%d, outDate.second=%d"),
    ROW(SetDiagnosisInfo, "11,12", "[VeltoSDK_SetDiagnosisInfo] inInstrumentNo={no}, inId=11, inInfo=12", nullptr),
    ROW(GetDiagnosisInfo, "11,B", "[VeltoSDK_GetDiagnosisInfo] inInstrumentNo={no}, inId=11, outInfo=B", "[VeltoSDK_GetDiagnosisInfo]   outInfo=%d"),
    ROW(GetFlashCount, "A,B,C", "[VeltoSDK_GetFlashCount] inInstrumentNo={no}, outCount1=A, outCount2=B, outCount3=C", "[VeltoSDK_GetFlashCount]   outCount1=%d, outCount2=%d, outCount3=%d"),
    ROW(CheckLampIntensity, "A,B,C", "[VeltoSDK_CheckLampIntensity] inInstrumentNo={no}, outRatio1=A, outRatio2=B, outRatio3=C", "[VeltoSDK_CheckLampIntensity]   outRatio1=%d, outRatio2=%d, outRatio3=%d"),
    ROW(CheckLampIntensityForColor, "A,B,C", "[VeltoSDK_CheckLampIntensityForColor] inInstrumentNo={no}, outRatio1=A, outRatio2=B, outRatio3=C", "[VeltoSDK_CheckLampIntensityForColor]   outRatio1=%f, outRatio2=%f, outRatio3=%f"),
    ROW(CheckLampIntensityForGloss, "A", "[VeltoSDK_CheckLampIntensityForGloss] inInstrumentNo={no}, outRatio=A", "[VeltoSDK_CheckLampIntensityForGloss]   outRatio=%f"),
    ROW(SetMetrics, "11,12", "[VeltoSDK_SetMetrics] inInstrumentNo={no}, inId=11, inValue=12", nullptr),
    ROW(GetMetrics, "11,B", "[VeltoSDK_GetMetrics] inInstrumentNo={no}, inId=11, outValue=B", "[VeltoSDK_GetMetrics]   outValue=%d"),
    SET_INT(SetOperationMode, inMode),
    SET_INT(PressKey, inKey),
    ROW(GetScreenImage, "tmp", "[VeltoSDK_GetScreenImage] inInstrumentNo={no}, outImage=A", "[VeltoSDK_GetScreenImage]   outImage.width=%d, outImage.height=%d, outImage.data=%d,%d,%d,%d,%d,%d,%d,%d,%d,%d..."),
    ROW(SetFunctionEnable, "11,12", "[VeltoSDK_SetFunctionEnable] inInstrumentNo={no}, inId=11, inEnable=12", nullptr),
    ROW(GetFunctionEnable, "11,B", "[VeltoSDK_GetFunctionEnable] inInstrumentNo={no}, inId=11, outEnable=B", "[VeltoSDK_GetFunctionEnable]   outEnable=%d"),
    ROW(SetAnnualCalibrationDate, "A", "[VeltoSDK_SetAnnualCalibrationDate] inInstrumentNo={no}, inDate=A", "[VeltoSDK_SetAnnualCalibrationDate]   inDate.year=%d, inDate.month=%d, inDate.day=%d, inDate.hour=%d, inDate.minute=%d, inDate.second=%d"),
    ROW(GetAnnualCalibrationDate, "A", "[VeltoSDK_GetAnnualCalibrationDate] inInstrumentNo={no}, outDate=A", "[VeltoSDK_GetAnnualCalibrationDate]   outDate.year=%d, outDate.month=%d, outDate.day=%d, outDate.hour=%d, outDate.minute=%d, outDate.second=%d"),
    SET_INT(SetAnnualCalibrationInterval, inInterval),
    GET_INT(GetAnnualCalibrationInterval, outInterval),
    SET_INT(SetEnableClearUsingCalibrationInterval, inEnable),
    GET_INT(GetEnableClearUsingCalibrationInterval, outEnable),
    ROW(GetEnvironmentalDataForZeroCal, "A", "[VeltoSDK_GetEnvironmentalDataForZeroCal] inInstrumentNo={no}, outData=A", "[VeltoSDK_GetEnvironmentalDataForZeroCal]   temperature=%d humidity=%d"),
    ROW(GetEnvironmentalDataForWhiteCal, "A", "[VeltoSDK_GetEnvironmentalDataForWhiteCal] inInstrumentNo={no}, outData=A", "[VeltoSDK_GetEnvironmentalDataForWhiteCal]   temperature=%d humidity=%d"),
    ROW(GetEnvironmentalDataForUserCal, "A", "[VeltoSDK_GetEnvironmentalDataForUserCal] inInstrumentNo={no}, outData=A", "[VeltoSDK_GetEnvironmentalDataForUserCal]   temperature=%d humidity=%d"),
    SET_INT(SetWarningForTemperature, inEnable),
    GET_INT(GetWarningForTemperature, outEnable),
    ROW(SetWarningRangeForTemperature, "11,12", "[VeltoSDK_SetWarningRangeForTemperature] inInstrumentNo={no}, inLower=11, inUpper=12", nullptr),
    ROW(GetWarningRangeForTemperature, "A,B", "[VeltoSDK_GetWarningRangeForTemperature] inInstrumentNo={no}, outLower=A, outUpper=B", "[VeltoSDK_GetWarningRangeForTemperature]   outLower=%d, outUpper=%d"),
    SET_INT(SetWarningForHumidity, inEnable),
    GET_INT(GetWarningForHumidity, outEnable),
    ROW(SetWarningRangeForHumidity, "11,12", "[VeltoSDK_SetWarningRangeForHumidity] inInstrumentNo={no}, inLower=11, inUpper=12", nullptr),
    ROW(GetWarningRangeForHumidity, "A,B", "[VeltoSDK_GetWarningRangeForHumidity] inInstrumentNo={no}, outLower=A, outUpper=B", "[VeltoSDK_GetWarningRangeForHumidity]   outLower=%d, outUpper=%d"),
    ROW(MeasureCount, "11,12,C", "[VeltoSDK_MeasureCount] inInstrumentNo={no}, uvc=11, scie=12, outUpper=C", "[VeltoSDK_MeasureCount] \tsample %d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d, refere %d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d,%d"),
    NO_ARGS(ClearErrorLog),
    ROW(GetErrorLog, "A", "[VeltoSDK_GetErrorLog] inInstrumentNo={no}, outLog=A", "[VeltoSDK_GetErrorLog]   outLog.current_num=%d, outLog.list=%d,%d,%d,%d,%d,%d,%d,%d,%d,%d..."),
    ROW(GetTraceabilityForMeasurement, "A", "[VeltoSDK_GetTraceabilityForMeasurement] inInstrumentNo={no}, outTraceability=A", "[VeltoSDK_GetTraceabilityForMeasurement]   outTraceability.enWhiteCal=%d, outTraceability.enGlossCal=%d, outTraceability.enUserCal=%d, outTraceability.enUvAdjustCal=%d, outTraceability.enWaveDiagCal=%d, outTraceability.white.date %d/%d/%d %d:%d:%d, outTraceability.white.uuid=%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02XoutTraceability.gloss.date %d/%d/%d %d:%d:%d, outTraceability.gloss.uuid=%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02XoutTraceability.user.date %d/%d/%d %d:%d:%d, outTraceability.user.uuid=%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02XoutTraceability.uvadjust.date %d/%d/%d %d:%d:%d, outTraceability.uvadjust.uuid=%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02XoutTraceability.wave.date %d/%d/%d %d:%d:%d, outTraceability.wave.uuid=%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X%02X"),
    SET_INT(SetTraceabilityForWhiteCal, inNum),
    GET_INT(GetTraceabilityForWhiteCal, outNum),
    ROW(SetTraceabilityForWhiteCalProp, "11,B", "FMT:[VeltoSDK_SetTraceabilityForWhiteCalProp] inInstrumentNo=%d, inNum=%d," PROP_RECORD, nullptr),
    ROW(GetTraceabilityForWhiteCalProp, "11,B", "[VeltoSDK_GetTraceabilityForWhiteCalProp] inInstrumentNo={no}, inNum=11, outProp=B", "[VeltoSDK_GetTraceabilityForWhiteCalProp] \t" PROP_RECORD),
    ROW(CheckTraceabilityWhiteCal, "11,12", "[VeltoSDK_CheckTraceabilityWhiteCal] inInstrumentNo={no}, inType=11, inNum=12,", nullptr),
    SET_INT(SetTraceabilityForGlossCal, inNum),
    GET_INT(GetTraceabilityForGlossCal, outNum),
    ROW(SetTraceabilityForGlossCalProp, "11,B", "FMT:[VeltoSDK_SetTraceabilityForGlossCalProp] inInstrumentNo=%d, inNum=%d," PROP_RECORD, nullptr),
    ROW(GetTraceabilityForGlossCalProp, "11,B", "[VeltoSDK_GetTraceabilityForGlossCalProp] inInstrumentNo={no}, inNum=11, outProp=B", "[VeltoSDK_GetTraceabilityForGlossCalProp] \t" PROP_RECORD),
    ROW(CheckTraceabilityGlossCal, "11,12", "[VeltoSDK_CheckTraceabilityGlossCal] inInstrumentNo={no}, inType=11, inNum=12,", nullptr),
    SET_INT(SetTraceabilityForUserCal, inNum),
    GET_INT(GetTraceabilityForUserCal, outNum),
    ROW(SetTraceabilityForUserCalProp, "11,B", "FMT:[VeltoSDK_SetTraceabilityForUserCalProp] inInstrumentNo=%d, inNum=%d," PROP_RECORD, nullptr),
    ROW(GetTraceabilityForUserCalProp, "11,B", "[VeltoSDK_GetTraceabilityForUserCalProp] inInstrumentNo={no}, inNum=11, outProp=B", "[VeltoSDK_GetTraceabilityForUserCalProp] \t" PROP_RECORD),
    ROW(CheckTraceabilityUserCal, "11,12", "[VeltoSDK_CheckTraceabilityUserCal] inInstrumentNo={no}, inType=11, inNum=12,", nullptr),
    SET_INT(SetTraceabilityForUvAdjust, inNum),
    GET_INT(GetTraceabilityForUvAdjust, outNum),
    ROW(SetTraceabilityForUvAdjustProp, "11,B,C", "FMT:[VeltoSDK_SetTraceabilityForUvAdjustProp] inInstrumentNo=%d, inNum=%d," PROP_RECORD UV_ADJUST_RECORD, nullptr),
    ROW(GetTraceabilityForUvAdjustProp, "11,B,C", "[VeltoSDK_GetTraceabilityForUvAdjustProp] inInstrumentNo={no}, inNum=11, outProp=B outUvAdjust=C", "[VeltoSDK_GetTraceabilityForUvAdjustProp] \t" PROP_RECORD UV_ADJUST_RECORD),
    ROW(CheckTraceabilityUvAdjust, "11,12", "[VeltoSDK_CheckTraceabilityUvAdjust] inInstrumentNo={no}, inType=11, inNum=12,", nullptr),
    SET_INT(SetTraceabilityForDiagnosis, inNum),
    GET_INT(GetTraceabilityForDiagnosis, outNum),
    ROW(SetTraceabilityForDiagnosisProp, "11,B,C", "FMT:[VeltoSDK_SetTraceabilityForDiagnosisProp] inInstrumentNo=%d, inNum=%d," PROP_RECORD, nullptr),
    ROW(GetTraceabilityForDiagnosisProp, "11,B,C", "[VeltoSDK_GetTraceabilityForDiagnosisProp] inInstrumentNo={no}, inNum=11, outProp=B", "[VeltoSDK_GetTraceabilityForDiagnosisProp] \t" PROP_RECORD),
    SET_INT(SetTraceabilityForZeroCalCount, inNum),
    GET_INT(GetTraceabilityForZeroCalCount, outNum),
    ROW(SetTraceabilityForZeroCalCountProp, "11,B", "FMT:[VeltoSDK_SetTraceabilityForZeroCalCountProp] inInstrumentNo=%d, inNum=%d," CAL_COUNT_RECORD, nullptr),
    ROW(GetTraceabilityForZeroCalCountProp, "11,B", "[VeltoSDK_GetTraceabilityForZeroCalCountProp] inInstrumentNo={no}, inNum=11, outProp=B", "[VeltoSDK_GetTraceabilityForZeroCalCountProp] \t" CAL_COUNT_RECORD),
    SET_INT(SetTraceabilityForWhiteCalCount, inNum),
    GET_INT(GetTraceabilityForWhiteCalCount, outNum),
    ROW(SetTraceabilityForWhiteCalCountProp, "11,B", "FMT:[VeltoSDK_SetTraceabilityForWhiteCalCountProp] inInstrumentNo=%d, inNum=%d," CAL_COUNT_RECORD, nullptr),
    ROW(GetTraceabilityForWhiteCalCountProp, "11,B", "[VeltoSDK_GetTraceabilityForWhiteCalCountProp] inInstrumentNo={no}, inNum=11, outProp=B", "[VeltoSDK_GetTraceabilityForWhiteCalCountProp] \t" CAL_COUNT_RECORD),
    CAPABILITY(GetCapabilityOfUvAdjustCond),
    CAPABILITY(GetCapabilityOfMeasArea),
    CAPABILITY(GetCapabilityOfMeasType),
    CAPABILITY(GetCapabilityOfMeasAngle),
    CAPABILITY(GetCapabilityOfTiltDetection),
    CAPABILITY(GetCapabilityOfMeasMode),
    CAPABILITY(GetCapabilityOfSpecularComponent),
    CAPABILITY(GetCapabilityOfUv),
    CAPABILITY(GetCapabilityOfUvFilter),
    CAPABILITY(GetCapabilityOfAutoAverageTimes),
    CAPABILITY(GetCapabilityOfManuAverageTimes),
    CAPABILITY(GetCapabilityOfManuAverageSaveMode),
    CAPABILITY(GetCapabilityOfSmcEnable),
    CAPABILITY(GetCapabilityOfSmcThreshold),
    CAPABILITY(GetCapabilityOfSmcTimes),
    CAPABILITY(GetCapabilityOfDisplayType),
    ROW(GetCapabilityOfObserver, "11,B", "[VeltoSDK_GetCapabilityOfObserver] inInstrumentNo={no}, inNum=11, outCapability=B", "[VeltoSDK_GetCapabilityOfObserver]   outCapability.cap_type=%d, outCapability.cap_size=%d, outCapability.list=%d,%d,%d,%d,%d,%d,%d,%d,%d,%d..."),
    ROW(GetCapabilityOfIlluminant, "11,B", "[VeltoSDK_GetCapabilityOfIlluminant] inInstrumentNo={no}, inNum=11, outCapability=B", "[VeltoSDK_GetCapabilityOfIlluminant]   outCapability.cap_type=%d, outCapability.cap_size=%d, outCapability.list=%d,%d,%d,%d,%d,%d,%d,%d,%d,%d..."),
    CAPABILITY(GetCapabilityOfColorSpace),
    CAPABILITY(GetCapabilityOfEquation),
    CAPABILITY(GetCapabilityOfCustomIndex),
    CAPABILITY(GetCapabilityOfDirection),
    CAPABILITY(GetCapabilityOfSample),
    CAPABILITY(GetCapabilityOfTarget),
    CAPABILITY(GetCapabilityOfAutoTarget),
    CAPABILITY(GetCapabilityOfAutoTargetThreshold),
    CAPABILITY(GetCapabilityOfTargetFilter),
    CAPABILITY(GetCapabilityOfTargetProtect),
    CAPABILITY(GetCapabilityOfToleranceItem),
    ROW(GetCapabilityOfParametric, "A", "[VeltoSDK_GetCapabilityOfParametric] inInstrumentNo={no}, outCapability=A", "[VeltoSDK_GetCapabilityOfParametric]   outCapability->.cap_type=%d, outCapability->.cap_size=%d, outCapability->.list=%d,%d,%d,%d,%d,%d,%d,%d,%d,%d..."),
    CAPABILITY(GetCapabilityOfWarningLevel),
    CAPABILITY(GetCapabilityOfInstrumentMode),
    CAPABILITY(GetCapabilityOfUserType),
    CAPABILITY(GetCapabilityOfAutoPrint),
    CAPABILITY(GetCapabilityOfBrightness),
    CAPABILITY(GetCapabilityOfScreenDirection),
    CAPABILITY(GetCapabilityOfSound),
    CAPABILITY(GetCapabilityOfCalibrationInterval),
    CAPABILITY(GetCapabilityOfUserCalibration),
    CAPABILITY(GetCapabilityOfAnnualCalibration),
    CAPABILITY(GetCapabilityOfZeroCalibrationSkip),
    CAPABILITY(GetCapabilityOfDateFormat),
    CAPABILITY(GetCapabilityOfLanguage),
    CAPABILITY(GetCapabilityOfPowerSaving),
    CAPABILITY(GetCapabilityOfFunction),
    CAPABILITY(GetCapabilityOfWakeOnCommunication),
    CAPABILITY(GetCapabilityOfWireless),
    SET_INT(SetFinderEnable, inEnable),
    ROW(GetFinderImage, "A", "[VeltoSDK_GetFinderImage] inInstrumentNo={no}, outImage=A", "[VeltoSDK_GetFinderImage]   outImage.width=%d, outImage.height=%d, outImage.data=%d,%d,%d,%d,%d,%d,%d,%d,%d,%d..."),
    ROW(GetMeasurementImage, "A", "[VeltoSDK_GetMeasurementImage] inInstrumentNo={no}, outImage=A", "[VeltoSDK_GetMeasurementImage]   outImage.width=%d, outImage.height=%d, outImage.data=%d,%d,%d,%d,%d,%d,%d,%d,%d,%d..."),
    GET_INT(GetDetectedMask, outArea),
    ROW(SetPointerEnable, "11,12", "[VeltoSDK_SetPointerEnable] inInstrumentNo={no}, inEnable=11, inFrameEnable=12", nullptr),
    ROW(SetCameraId, "A", "[VeltoSDK_SetCameraId] inInstrumentNo={no}, inId=CAMERA-ID-1", nullptr),
    ROW(GetCameraId, "A", "[VeltoSDK_GetCameraId] inInstrumentNo={no}, outId=A", nullptr),
    ROW(SetCameraIdEx, "A", "[VeltoSDK_SetCameraIdEx] inInstrumentNo={no}, inId=CAMERA-ID-1", nullptr),
    ROW(GetCameraIdEx, "A", "[VeltoSDK_GetCameraIdEx] inInstrumentNo={no}, outId=A", nullptr),
    ROW(SetFinderCenterPosition, "11,12", "[VeltoSDK_SetFinderCenterPosition] inInstrumentNo={no}, inPosX=11, inPosY=12", nullptr),
    ROW(GetFinderCenterPosition, "A,B", "[VeltoSDK_GetFinderCenterPosition] inInstrumentNo={no}, outPosX=A, outPosY=B", nullptr),
    ROW(SetMarkingStartPosition, "A,B", "[VeltoSDK_SetMarkingStartPosition] inInstrumentNo={no}, inPosX=A, inPosY=B", "[VeltoSDK_SetMarkingStartPosition]   inPosX.group=%d,%d,%d,%d,%d"),
    ROW(GetMarkingStartPosition, "A,B", "[VeltoSDK_GetMarkingStartPosition] inInstrumentNo={no}, inPosX=A, inPosY=B", "[VeltoSDK_GetMarkingStartPosition]   outPosX.group=%d,%d,%d,%d,%d"),
    ROW(SetCorrectionCornerPosition, "A,B", "[VeltoSDK_SetCorrectionCornerPosition] inInstrumentNo={no}, inPosX=A, inPosY=B", "[VeltoSDK_SetCorrectionCornerPosition]   inPosX.group=%d,%d,%d,%d,%d"),
    ROW(GetCorrectionCornerPosition, "A,B", "[VeltoSDK_GetCorrectionCornerPosition] inInstrumentNo={no}, inPosX=A, inPosY=B", "[VeltoSDK_GetCorrectionCornerPosition]   outPosX.group=%d,%d,%d,%d,%d"),
    NO_ARGS(ExtractCorrectionCornerPosition),
    ROW(GetFinderImageDependingOnParam, "11,B", "[VeltoSDK_GetFinderImageDependingOnParam] inInstrumentNo={no}, inParam=11, outImage=B", "[VeltoSDK_GetFinderImageDependingOnParam]   outImage.width=%d, outImage.height=%d, outImage.data=%d,%d,%d,%d,%d,%d,%d,%d,%d,%d..."),
    SET_INT(SetCameraExposureTime, inTime),
    GET_INT(GetCameraExposureTime, outTime),
    SET_INT(SetCameraGain, inGain),
    GET_INT(GetCameraGain, outGain),
    ROW(SetPointerCenterPosition, "11,12", "[VeltoSDK_SetPointerCenterPosition] inInstrumentNo={no}, inPosX=11, inPosY=12", nullptr),
    ROW(GetPointerCenterPosition, "A,B", "[VeltoSDK_GetPointerCenterPosition] inInstrumentNo={no}, outPosX=A, outPosY=B", nullptr),
    NO_ARGS(AdjustPointerCenterPosition),
    SET_INT(SetCameraWhiteBalance, inParam),
    GET_INT(GetCameraWhiteBalance, outParam),
    SET_INT(SetWireless, inMode),
    GET_INT(GetWireless, outMode),
    SET_INT(SetWLANPort, inNum),
    GET_INT(GetWLANPort, outNum),
    ROW(SetWLANInfoForAdHoc, "A", "[VeltoSDK_SetWLANInfoForAdHoc] inInstrumentNo={no}, inInfo=A", "[VeltoSDK_SetWLANInfoForAdHoc]   IpAddress=%d.%d.%d.%d, SubnetMask=%d.%d.%d.%d, SecurityType=%d"),
    ROW(GetWLANInfoForAdHoc, "A", "[VeltoSDK_GetWLANInfoForAdHoc] inInstrumentNo={no}, outInfo=A", "[VeltoSDK_GetWLANInfoForAdHoc]   IpAddress=%d.%d.%d.%d, SubnetMask=%d.%d.%d.%d, SecurityType=%d"),
    ROW(SetWLANInfoPlusForAdHoc, "A", "[VeltoSDK_SetWLANInfoPlusForAdHoc] inInstrumentNo={no}, inInfo=A", "[VeltoSDK_SetWLANInfoPlusForAdHoc]   OperationCh=%d, BeaconInterval=%d, DtimPeriod=%d, Ssid=%.33s"),
    ROW(GetWLANInfoPlusForAdHoc, "A", "[VeltoSDK_GetWLANInfoPlusForAdHoc] inInstrumentNo={no}, outInfo=A", "[VeltoSDK_GetWLANInfoPlusForAdHoc]   OperationCh=%d, BeaconInterval=%d, DtimPeriod=%d, Ssid=%.33s"),
    ROW(SetWLANInfoForInfrastructure, "11,B", "[VeltoSDK_SetWLANInfoForInfrastructure] inInstrumentNo={no}, inNum = 11, inInfo=B", "[VeltoSDK_SetWLANInfoForInfrastructure]   DHCP=%d, SecurityType=%d, IpAddress=%d.%d.%d.%d, SubnetMask=%d.%d.%d.%d, DefaultGateway=%d.%d.%d.%d, Ssid=%.33s"),
    ROW(GetWLANInfoForInfrastructure, "11,B", "[VeltoSDK_GetWLANInfoForInfrastructure] inInstrumentNo={no}, inNum = 11, outInfo=B", "[VeltoSDK_GetWLANInfoForInfrastructure]   DHCP=%d, SecurityType=%d, IpAddress=%d.%d.%d.%d, SubnetMask=%d.%d.%d.%d, DefaultGateway=%d.%d.%d.%d, Ssid=%.33s"),
    ROW(SetWLANPowerControl, "A", "[VeltoSDK_SetWLANPowerControl] inInstrumentNo={no}, inParam=A", "[VeltoSDK_SetWLANPowerControl]   inParam->group[0]=%d group[1]=%d group[2]=%d group[3]=%d"),
    ROW(GetWLANPowerControl, "A", "[VeltoSDK_GetWLANPowerControl] inInstrumentNo={no}, inParam=A", "[VeltoSDK_GetWLANPowerControl]   outParam->group[0]=%d group[1]=%d group[2]=%d group[3]=%d"),
    ROW(GetWirelessVersion, "A", "[VeltoSDK_GetWirelessVersion] inInstrumentNo={no}, version=A", "[VeltoSDK_GetWirelessVersion]   version->major=%d, minor=%d, free=%d"),
    ROW(SendWLANTestData, "A", "[VeltoSDK_SendWLANTestData] inInstrumentNo={no}, inData=A", nullptr),
    ROW(RecvWLANTestData, "A", "[VeltoSDK_RecvWLANTestData] inInstrumentNo={no}, outData=A", nullptr),
    NO_ARGS(SetWLANRssi),
    ROW(GetWLANRssi, "A", "[VeltoSDK_GetWLANRssi] inInstrumentNo={no}, outRssi=A", nullptr),
    ROW(GetWLANLog, "11,B,C", "[VeltoSDK_GetWLANLog] inInstrumentNo={no}, inNum=11, outLog=B, outMemo=C", nullptr),
    ROW(SetBluetoothForInstrument, "A", "FMT:[VeltoSDK_SetBluetoothForInstrument] inInstrumentNo=%d,addr=%.13s", nullptr),
    ROW(GetBluetoothForInstrument, "A", "[VeltoSDK_GetBluetoothForInstrument] inInstrumentNo={no}, outInfo=A", "[VeltoSDK_GetBluetoothForInstrument]   addr=%.13s"),
    ROW(SetBluetoothForPrinter, "A", "FMT:[VeltoSDK_SetBluetoothForPrinter] inInstrumentNo=%d,addr=%.13s", nullptr),
    ROW(GetBluetoothForPrinter, "A", "[VeltoSDK_GetBluetoothForPrinter] inInstrumentNo={no}, outInfo=A", "[VeltoSDK_GetBluetoothForPrinter]   addr=%.13s"),
    ROW(SetBluetoothForScanner, "A", "FMT:[VeltoSDK_SetBluetoothForScanner] inInstrumentNo=%d,addr=%.13s", nullptr),
    ROW(GetBluetoothForScanner, "A", "[VeltoSDK_GetBluetoothForScanner] inInstrumentNo={no}, outInfo=A", "[VeltoSDK_GetBluetoothForScanner]   addr=%.13s"),
};

// ------------------------------------------------------- written values
// The exact lines of the success path, with the values the application put
// in (FillInput) and the device wrote (Fill) at each position: the
// out-values line of every row that has one, and the entry line of every
// row whose entry prints a record ({no}: the instrument number).  Each line
// also matches the row's format above.
const std::map<std::string_view, const char*> kEntryLines = {
    {"SetSupportMemo", "[VeltoSDK_SetSupportMemo] inInstrumentNo={no}, inNum=11, inMemo.date=20240229, inMemo.place=LAB-ROOM, inMemo.memo=memo text"},
    {"SetTraceabilityForWhiteCalProp", "[VeltoSDK_SetTraceabilityForWhiteCalProp] inInstrumentNo={no}, inNum=11,date 2023/1/2 3:4:5, uuid=000102030405060708090A0B0C0D0E0F"},
    {"SetTraceabilityForGlossCalProp", "[VeltoSDK_SetTraceabilityForGlossCalProp] inInstrumentNo={no}, inNum=11,date 2023/1/2 3:4:5, uuid=000102030405060708090A0B0C0D0E0F"},
    {"SetTraceabilityForUserCalProp", "[VeltoSDK_SetTraceabilityForUserCalProp] inInstrumentNo={no}, inNum=11,date 2023/1/2 3:4:5, uuid=000102030405060708090A0B0C0D0E0F"},
    {"SetTraceabilityForUvAdjustProp", "[VeltoSDK_SetTraceabilityForUvAdjustProp] inInstrumentNo={no}, inNum=11,date 2023/1/2 3:4:5, uuid=000102030405060708090A0B0C0D0E0Farea=2, uvcond=3, sci P:0.250000 Q:1.250000 C:2.250000 m:3.250000 n:4.250000 k:5.250000 dWdS:6.250000, sce P:-0.500000 Q:-1.500000 C:-2.500000 m:-3.500000 n:-4.500000 k:-5.500000 dWdS:-6.500000, "},
    {"SetTraceabilityForDiagnosisProp", "[VeltoSDK_SetTraceabilityForDiagnosisProp] inInstrumentNo={no}, inNum=11,date 2023/1/2 3:4:5, uuid=000102030405060708090A0B0C0D0E0F"},
    {"SetTraceabilityForZeroCalCountProp", "[VeltoSDK_SetTraceabilityForZeroCalCountProp] inInstrumentNo={no}, inNum=11,date 2022/6/7 8:9:10, type=1, area=2, sample 0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,32,33,34,35,36,37,38, refere 0,2,4,6,8,10,12,14,16,18,20,22,24,26,28,30,32,34,36,38,40,42,44,46,48,50,52,54,56,58,60,62,64,66,68,70,72,74,76, temperature=23.500000, humidity=45.250000, uvfilter=1, target_mask=-1"},
    {"SetTraceabilityForWhiteCalCountProp", "[VeltoSDK_SetTraceabilityForWhiteCalCountProp] inInstrumentNo={no}, inNum=11,date 2022/6/7 8:9:10, type=1, area=2, sample 0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,32,33,34,35,36,37,38, refere 0,2,4,6,8,10,12,14,16,18,20,22,24,26,28,30,32,34,36,38,40,42,44,46,48,50,52,54,56,58,60,62,64,66,68,70,72,74,76, temperature=23.500000, humidity=45.250000, uvfilter=1, target_mask=-1"},
    {"SetBluetoothForInstrument", "[VeltoSDK_SetBluetoothForInstrument] inInstrumentNo={no},addr=0123456789ABC"},
    {"SetBluetoothForPrinter", "[VeltoSDK_SetBluetoothForPrinter] inInstrumentNo={no},addr=0123456789ABC"},
    {"SetBluetoothForScanner", "[VeltoSDK_SetBluetoothForScanner] inInstrumentNo={no},addr=0123456789ABC"},
};
// Values follow from the fill rules above, so a change in a Fill overload has to be carried over
// here. GetSound has its output at position 0 and gives 100, while GetMetrics has it at position 1
// and gives 101. A key entered twice would be kept only once by the map, which the size test then
// reports as a missing line.
const std::map<std::string_view, const char*> kOutLines = {
    {"GetInstrumentMode", "[VeltoSDK_GetInstrumentMode]   outMode=100"},
    {"GetUserType", "[VeltoSDK_GetUserType]   outType=100"},
    {"GetAutoPrint", "[VeltoSDK_GetAutoPrint]   outPrint=100"},
    {"GetBrightness", "[VeltoSDK_GetBrightness]   outBrightness=100"},
    {"GetScreenDirection", "[VeltoSDK_GetScreenDirection]   outScreenDirection=100"},
    {"GetSound", "[VeltoSDK_GetSound]   outSound=100"},
    {"GetCalibrationInterval", "[VeltoSDK_GetCalibrationInterval]   outInterval=100"},
    {"GetAnnualCalibration", "[VeltoSDK_GetAnnualCalibration]   outCal=100"},
    {"GetZeroCalibrationSkip", "[VeltoSDK_GetZeroCalibrationSkip]   outSkip=100"},
    {"SetDateTime", "[VeltoSDK_SetDateTime]   inDate.year=2024, inDate.month=2, inDate.day=29, inDate.hour=13, inDate.minute=14, inDate.second=15"},
    {"GetDateFormat", "[VeltoSDK_GetDateFormat]   outFormat=100"},
    {"GetLanguage", "[VeltoSDK_GetLanguage]   outLanguage=100"},
    {"GetPowerSaving", "[VeltoSDK_GetPowerSaving]   outPowerSaving=100"},
    {"GetWakeOnCommunication", "[VeltoSDK_GetWakeOnCommunication]   outEnable=100"},
    {"GetShutdownEnable", "[VeltoSDK_GetShutdownEnable]   outEnable=100"},
    {"GetOptionalDate", "[VeltoSDK_GetOptionalDate]   outDate.year=2024, outDate.month=2, outDate.day=29, outDate.hour=13, outDate.minute=14, outDate.second=15"},
    {"GetOutputMinus", "[VeltoSDK_GetOutputMinus]   outEnable=100"},
    {"DiagnoseLightSource", "[VeltoSDK_DiagnoseLightSource]   outRatio=100"},
    {"GetJobInfo", "[VeltoSDK_GetJobInfo]   outInfo.step_count=3, outInfo.step_loop=1, outInfo.name=Job-A"},
    {"GetJobStepType", "[VeltoSDK_GetJobStepType]   outType=102"},
    {"SetJobStepForOperation", "[VeltoSDK_SetJobStepForOperation]   inOperation.image_num=1, inOperation.meas_type=2, inOperation.meas_mode=3, inOperation.meas_area=4, inOperation.meas_angle=5, inOperation.meas_ldirection=6, inOperation.meas_scie=7, inOperation.meas_uv=8, inOperation.auto_ave_times=9, inOperation.manu_ave_times=10, inOperation.relation_target=11, inOperation.enable_meas=12, inOperation.enable_prev=13, inOperation.enable_next=14, inOperation.enable_end=15, inOperation.comment=Comment"},
    {"GetJobStepForOperation", "[VeltoSDK_GetJobStepForOperation]   outOperation.image_num=1, outOperation.meas_type=2, outOperation.meas_mode=3, outOperation.meas_area=4, outOperation.meas_angle=5, outOperation.meas_ldirection=6, outOperation.meas_scie=7, outOperation.meas_uv=8, outOperation.auto_ave_times=9, outOperation.manu_ave_times=10, outOperation.relation_target=11, outOperation.enable_meas=12, outOperation.enable_prev=13, outOperation.enable_next=14, outOperation.enable_end=15, outOperation.comment=Comment"},
    {"SetJobStepForResult", "[VeltoSDK_SetJobStepForResult]   inResult.meas_scie=1, inResult.obs1=2, inResult.obs2=3, inResult.ill1=4, inResult.ill2=5, inResult.index=6,7,8,9,10,11,12, inResult.enable_meas=13, inResult.enable_prev=14, inResult.enable_next=15, inResult.enable_end=16"},
    {"GetJobStepForResult", "[VeltoSDK_GetJobStepForResult]   outResult.meas_scie=1, outResult.obs1=2, outResult.obs2=3, outResult.ill1=4, outResult.ill2=5, outResult.index=6,7,8,9,10,11,12, outResult.enable_meas=13, outResult.enable_prev=14, outResult.enable_next=15, outResult.enable_end=16"},
    {"SetJobImage", "[VeltoSDK_SetJobImage]   inImage.width=2, inImage.height=1, inImage.data=63488,31,0,0,0,0,0,0,0,0..., inImage.name=Image-A"},
    {"GetJobImage", "[VeltoSDK_GetJobImage]   outImage.width=2, outImage.height=1, outImage.data=16711680,255,0,0,0,0,0,0,0,0..., outImage.name=Image-A"},
    {"GetObserverAndIlluminant", "[VeltoSDK_GetObserverAndIlluminant]   outObs=101, outIll=102"},
    {"SetUserIlluminant", "[VeltoSDK_SetUserIlluminant]   inIllData=0.000000,0.500000,1.000000,1.500000,2.000000,2.500000,3.000000,3.500000,4.000000,4.500000,5.000000,5.500000,6.000000,6.500000,7.000000,7.500000,8.000000,8.500000,9.000000,9.500000,10.000000,10.500000,11.000000,11.500000,12.000000,12.500000,13.000000,13.500000,14.000000,14.500000,15.000000,15.500000,16.000000,16.500000,17.000000,17.500000,18.000000,18.500000,19.000000,19.500000,20.000000,20.500000,21.000000,21.500000,22.000000,22.500000,23.000000,23.500000,24.000000,24.500000,25.000000,25.500000,26.000000,26.500000,27.000000,27.500000,28.000000,28.500000,29.000000,29.500000,30.000000,30.500000,31.000000,31.500000,32.000000,32.500000,33.000000,33.500000,34.000000,34.500000,35.000000,35.500000,36.000000,36.500000,37.000000,37.500000,38.000000,38.500000,39.000000,39.500000,40.000000,40.500000,41.000000,41.500000,42.000000"},
    {"GetUserIlluminant", "[VeltoSDK_GetUserIlluminant]   outIllData=0.000000,0.500000,1.000000,1.500000,2.000000,2.500000,3.000000,3.500000,4.000000,4.500000,5.000000,5.500000,6.000000,6.500000,7.000000,7.500000,8.000000,8.500000,9.000000,9.500000,10.000000,10.500000,11.000000,11.500000,12.000000,12.500000,13.000000,13.500000,14.000000,14.500000,15.000000,15.500000,16.000000,16.500000,17.000000,17.500000,18.000000,18.500000,19.000000,19.500000,20.000000,20.500000,21.000000,21.500000,22.000000,22.500000,23.000000,23.500000,24.000000,24.500000,25.000000,25.500000,26.000000,26.500000,27.000000,27.500000,28.000000,28.500000,29.000000,29.500000,30.000000,30.500000,31.000000,31.500000,32.000000,32.500000,33.000000,33.500000,34.000000,34.500000,35.000000,35.500000,36.000000,36.500000,37.000000,37.500000,38.000000,38.500000,39.000000,39.500000,40.000000,40.500000,41.000000,41.500000,42.000000"},
    {"SetUserIlluminantMulti", "[VeltoSDK_SetUserIlluminantMulti]   inNum=11 inIllData=0.000000,0.500000,1.000000,1.500000,2.000000,2.500000,3.000000,3.500000,4.000000,4.500000,5.000000,5.500000,6.000000,6.500000,7.000000,7.500000,8.000000,8.500000,9.000000,9.500000,10.000000,10.500000,11.000000,11.500000,12.000000,12.500000,13.000000,13.500000,14.000000,14.500000,15.000000,15.500000,16.000000,16.500000,17.000000,17.500000,18.000000,18.500000,19.000000,19.500000,20.000000,20.500000,21.000000,21.500000,22.000000,22.500000,23.000000,23.500000,24.000000,24.500000,25.000000,25.500000,26.000000,26.500000,27.000000,27.500000,28.000000,28.500000,29.000000,29.500000,30.000000,30.500000,31.000000,31.500000,32.000000,32.500000,33.000000,33.500000,34.000000,34.500000,35.000000,35.500000,36.000000,36.500000,37.000000,37.500000,38.000000,38.500000,39.000000,39.500000,40.000000,40.500000,41.000000,41.500000,42.000000"},
    {"GetUserIlluminantMulti", "[VeltoSDK_GetUserIlluminantMulti]   inNum=11 outIllData=0.000000,0.500000,1.000000,1.500000,2.000000,2.500000,3.000000,3.500000,4.000000,4.500000,5.000000,5.500000,6.000000,6.500000,7.000000,7.500000,8.000000,8.500000,9.000000,9.500000,10.000000,10.500000,11.000000,11.500000,12.000000,12.500000,13.000000,13.500000,14.000000,14.500000,15.000000,15.500000,16.000000,16.500000,17.000000,17.500000,18.000000,18.500000,19.000000,19.500000,20.000000,20.500000,21.000000,21.500000,22.000000,22.500000,23.000000,23.500000,24.000000,24.500000,25.000000,25.500000,26.000000,26.500000,27.000000,27.500000,28.000000,28.500000,29.000000,29.500000,30.000000,30.500000,31.000000,31.500000,32.000000,32.500000,33.000000,33.500000,34.000000,34.500000,35.000000,35.500000,36.000000,36.500000,37.000000,37.500000,38.000000,38.500000,39.000000,39.500000,40.000000,40.500000,41.000000,41.500000,42.000000"},
    {"GetColorSpace", "[VeltoSDK_GetColorSpace]   outColorSpace=100"},
    {"GetEquation", "[VeltoSDK_GetEquation]   outEquation=100"},
    {"GetCustomIndex", "[VeltoSDK_GetCustomIndex]   outCustomIndex=101"},
    {"GetDirection", "[VeltoSDK_GetDirection]   outDirection=100"},
    {"SetUserEquation", "[VeltoSDK_SetUserEquation]   inEquation.formula=dE=sqrt(dL*dL), inEquation.user_class=Class-A"},
    {"GetUserEquation", "[VeltoSDK_GetUserEquation]   outEquation.formula=dE=sqrt(dL*dL), outEquation.user_class=Class-A"},
    {"GetSupportMemo", "[VeltoSDK_GetSupportMemo]   outMemo.date=20240229, outMemo.place=LAB-ROOM, outMemo.memo=memo text"},
    {"SetDiagnosisDate", "[VeltoSDK_SetDiagnosisDate]   inDate.year=2024, inDate.month=2, inDate.day=29, inDate.hour=13, inDate.minute=14, inDate.second=15"},
    {"GetDiagnosisDate", "[VeltoSDK_GetDiagnosisDate]   outDate.year=2024, outDate.month=2, outDate.day=29, outDate.hour=13, outDate.minute=14, outDate.second=15"},
    {"GetDiagnosisInfo", "[VeltoSDK_GetDiagnosisInfo]   outInfo=101"},
    {"GetFlashCount", "[VeltoSDK_GetFlashCount]   outCount1=100, outCount2=101, outCount3=102"},
    {"CheckLampIntensity", "[VeltoSDK_CheckLampIntensity]   outRatio1=100, outRatio2=101, outRatio3=102"},
    {"CheckLampIntensityForColor", "[VeltoSDK_CheckLampIntensityForColor]   outRatio1=100.500000, outRatio2=101.500000, outRatio3=102.500000"},
    {"CheckLampIntensityForGloss", "[VeltoSDK_CheckLampIntensityForGloss]   outRatio=100.500000"},
    {"GetMetrics", "[VeltoSDK_GetMetrics]   outValue=101"},
    {"GetScreenImage", "[VeltoSDK_GetScreenImage]   outImage.width=2, outImage.height=1, outImage.data=16777215,65280,0,0,0,0,0,0,0,0..."},
    {"GetFunctionEnable", "[VeltoSDK_GetFunctionEnable]   outEnable=101"},
    {"SetAnnualCalibrationDate", "[VeltoSDK_SetAnnualCalibrationDate]   inDate.year=2024, inDate.month=2, inDate.day=29, inDate.hour=13, inDate.minute=14, inDate.second=15"},
    {"GetAnnualCalibrationDate", "[VeltoSDK_GetAnnualCalibrationDate]   outDate.year=2024, outDate.month=2, outDate.day=29, outDate.hour=13, outDate.minute=14, outDate.second=15"},
    {"GetAnnualCalibrationInterval", "[VeltoSDK_GetAnnualCalibrationInterval]   outInterval=100"},
    {"GetEnableClearUsingCalibrationInterval", "[VeltoSDK_GetEnableClearUsingCalibrationInterval]   outEnable=100"},
    {"GetEnvironmentalDataForZeroCal", "[VeltoSDK_GetEnvironmentalDataForZeroCal]   temperature=235 humidity=45"},
    {"GetEnvironmentalDataForWhiteCal", "[VeltoSDK_GetEnvironmentalDataForWhiteCal]   temperature=235 humidity=45"},
    {"GetEnvironmentalDataForUserCal", "[VeltoSDK_GetEnvironmentalDataForUserCal]   temperature=235 humidity=45"},
    {"GetWarningForTemperature", "[VeltoSDK_GetWarningForTemperature]   outEnable=100"},
    {"GetWarningRangeForTemperature", "[VeltoSDK_GetWarningRangeForTemperature]   outLower=100, outUpper=101"},
    {"GetWarningForHumidity", "[VeltoSDK_GetWarningForHumidity]   outEnable=100"},
    {"GetWarningRangeForHumidity", "[VeltoSDK_GetWarningRangeForHumidity]   outLower=100, outUpper=101"},
    {"MeasureCount", "[VeltoSDK_MeasureCount] \tsample 0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,32,33,34,35,36,37,38,39, refere 1000,1001,1002,1003,1004,1005,1006,1007,1008,1009,1010,1011,1012,1013,1014,1015,1016,1017,1018,1019,1020,1021,1022,1023,1024,1025,1026,1027,1028,1029,1030,1031,1032,1033,1034,1035,1036,1037,1038,1039"},
    {"GetErrorLog", "[VeltoSDK_GetErrorLog]   outLog.current_num=7, outLog.list=1,2,3,4,5,6,7,8,9,10..."},
    {"GetTraceabilityForMeasurement", "[VeltoSDK_GetTraceabilityForMeasurement]   outTraceability.enWhiteCal=1, outTraceability.enGlossCal=0, outTraceability.enUserCal=1, outTraceability.enUvAdjustCal=0, outTraceability.enWaveDiagCal=1, outTraceability.white.date 2030/1/2 3:4:5, outTraceability.white.uuid=E00102030405060708090A0B0C0D0E0FoutTraceability.gloss.date 2031/1/2 3:4:5, outTraceability.gloss.uuid=E10102030405060708090A0B0C0D0E0FoutTraceability.user.date 2032/1/2 3:4:5, outTraceability.user.uuid=E20102030405060708090A0B0C0D0E0FoutTraceability.uvadjust.date 2033/1/2 3:4:5, outTraceability.uvadjust.uuid=E30102030405060708090A0B0C0D0E0FoutTraceability.wave.date 2034/1/2 3:4:5, outTraceability.wave.uuid=E40102030405060708090A0B0C0D0E0F"},
    {"GetTraceabilityForWhiteCal", "[VeltoSDK_GetTraceabilityForWhiteCal]   outNum=100"},
    {"GetTraceabilityForWhiteCalProp", "[VeltoSDK_GetTraceabilityForWhiteCalProp] \tdate 2023/1/2 3:4:5, uuid=000102030405060708090A0B0C0D0E0F"},
    {"GetTraceabilityForGlossCal", "[VeltoSDK_GetTraceabilityForGlossCal]   outNum=100"},
    {"GetTraceabilityForGlossCalProp", "[VeltoSDK_GetTraceabilityForGlossCalProp] \tdate 2023/1/2 3:4:5, uuid=000102030405060708090A0B0C0D0E0F"},
    {"GetTraceabilityForUserCal", "[VeltoSDK_GetTraceabilityForUserCal]   outNum=100"},
    {"GetTraceabilityForUserCalProp", "[VeltoSDK_GetTraceabilityForUserCalProp] \tdate 2023/1/2 3:4:5, uuid=000102030405060708090A0B0C0D0E0F"},
    {"GetTraceabilityForUvAdjust", "[VeltoSDK_GetTraceabilityForUvAdjust]   outNum=100"},
    {"GetTraceabilityForUvAdjustProp", "[VeltoSDK_GetTraceabilityForUvAdjustProp] \tdate 2023/1/2 3:4:5, uuid=000102030405060708090A0B0C0D0E0Farea=2, uvcond=3, sci P:0.250000 Q:1.250000 C:2.250000 m:3.250000 n:4.250000 k:5.250000 dWdS:6.250000, sce P:-0.500000 Q:-1.500000 C:-2.500000 m:-3.500000 n:-4.500000 k:-5.500000 dWdS:-6.500000, "},
    {"GetTraceabilityForDiagnosis", "[VeltoSDK_GetTraceabilityForDiagnosis]   outNum=100"},
    {"GetTraceabilityForDiagnosisProp", "[VeltoSDK_GetTraceabilityForDiagnosisProp] \tdate 2023/1/2 3:4:5, uuid=000102030405060708090A0B0C0D0E0F"},
    {"GetTraceabilityForZeroCalCount", "[VeltoSDK_GetTraceabilityForZeroCalCount]   outNum=100"},
    {"GetTraceabilityForZeroCalCountProp", "[VeltoSDK_GetTraceabilityForZeroCalCountProp] \tdate 2022/6/7 8:9:10, type=1, area=2, sample 0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,32,33,34,35,36,37,38, refere 0,2,4,6,8,10,12,14,16,18,20,22,24,26,28,30,32,34,36,38,40,42,44,46,48,50,52,54,56,58,60,62,64,66,68,70,72,74,76, temperature=23.500000, humidity=45.250000, uvfilter=1, target_mask=-1"},
    {"GetTraceabilityForWhiteCalCount", "[VeltoSDK_GetTraceabilityForWhiteCalCount]   outNum=100"},
    {"GetTraceabilityForWhiteCalCountProp", "[VeltoSDK_GetTraceabilityForWhiteCalCountProp] \tdate 2022/6/7 8:9:10, type=1, area=2, sample 0,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20,21,22,23,24,25,26,27,28,29,30,31,32,33,34,35,36,37,38, refere 0,2,4,6,8,10,12,14,16,18,20,22,24,26,28,30,32,34,36,38,40,42,44,46,48,50,52,54,56,58,60,62,64,66,68,70,72,74,76, temperature=23.500000, humidity=45.250000, uvfilter=1, target_mask=-1"},
    {"GetCapabilityOfUvAdjustCond", "[VeltoSDK_GetCapabilityOfUvAdjustCond]   outCapability.cap_type=2, outCapability.cap_size=2, outCapability.list=1,10,0,0,0,0,0,0,0,0..."},
    {"GetCapabilityOfMeasArea", "[VeltoSDK_GetCapabilityOfMeasArea]   outCapability.cap_type=2, outCapability.cap_size=2, outCapability.list=1,10,0,0,0,0,0,0,0,0..."},
    {"GetCapabilityOfMeasType", "[VeltoSDK_GetCapabilityOfMeasType]   outCapability.cap_type=2, outCapability.cap_size=2, outCapability.list=1,10,0,0,0,0,0,0,0,0..."},
    {"GetCapabilityOfMeasAngle", "[VeltoSDK_GetCapabilityOfMeasAngle]   outCapability.cap_type=2, outCapability.cap_size=2, outCapability.list=1,10,0,0,0,0,0,0,0,0..."},
    {"GetCapabilityOfTiltDetection", "[VeltoSDK_GetCapabilityOfTiltDetection]   outCapability.cap_type=2, outCapability.cap_size=2, outCapability.list=1,10,0,0,0,0,0,0,0,0..."},
    {"GetCapabilityOfMeasMode", "[VeltoSDK_GetCapabilityOfMeasMode]   outCapability.cap_type=2, outCapability.cap_size=2, outCapability.list=1,10,0,0,0,0,0,0,0,0..."},
    {"GetCapabilityOfSpecularComponent", "[VeltoSDK_GetCapabilityOfSpecularComponent]   outCapability.cap_type=2, outCapability.cap_size=2, outCapability.list=1,10,0,0,0,0,0,0,0,0..."},
    {"GetCapabilityOfUv", "[VeltoSDK_GetCapabilityOfUv]   outCapability.cap_type=2, outCapability.cap_size=2, outCapability.list=1,10,0,0,0,0,0,0,0,0..."},
    {"GetCapabilityOfUvFilter", "[VeltoSDK_GetCapabilityOfUvFilter]   outCapability.cap_type=2, outCapability.cap_size=2, outCapability.list=1,10,0,0,0,0,0,0,0,0..."},
    {"GetCapabilityOfAutoAverageTimes", "[VeltoSDK_GetCapabilityOfAutoAverageTimes]   outCapability.cap_type=2, outCapability.cap_size=2, outCapability.list=1,10,0,0,0,0,0,0,0,0..."},
    {"GetCapabilityOfManuAverageTimes", "[VeltoSDK_GetCapabilityOfManuAverageTimes]   outCapability.cap_type=2, outCapability.cap_size=2, outCapability.list=1,10,0,0,0,0,0,0,0,0..."},
    {"GetCapabilityOfManuAverageSaveMode", "[VeltoSDK_GetCapabilityOfManuAverageSaveMode]   outCapability.cap_type=2, outCapability.cap_size=2, outCapability.list=1,10,0,0,0,0,0,0,0,0..."},
    {"GetCapabilityOfSmcEnable", "[VeltoSDK_GetCapabilityOfSmcEnable]   outCapability.cap_type=2, outCapability.cap_size=2, outCapability.list=1,10,0,0,0,0,0,0,0,0..."},
    {"GetCapabilityOfSmcThreshold", "[VeltoSDK_GetCapabilityOfSmcThreshold]   outCapability.cap_type=2, outCapability.cap_size=2, outCapability.list=1,10,0,0,0,0,0,0,0,0..."},
    {"GetCapabilityOfSmcTimes", "[VeltoSDK_GetCapabilityOfSmcTimes]   outCapability.cap_type=2, outCapability.cap_size=2, outCapability.list=1,10,0,0,0,0,0,0,0,0..."},
    {"GetCapabilityOfDisplayType", "[VeltoSDK_GetCapabilityOfDisplayType]   outCapability.cap_type=2, outCapability.cap_size=2, outCapability.list=1,10,0,0,0,0,0,0,0,0..."},
    {"GetCapabilityOfObserver", "[VeltoSDK_GetCapabilityOfObserver]   outCapability.cap_type=2, outCapability.cap_size=2, outCapability.list=1,10,0,0,0,0,0,0,0,0..."},
    {"GetCapabilityOfIlluminant", "[VeltoSDK_GetCapabilityOfIlluminant]   outCapability.cap_type=2, outCapability.cap_size=2, outCapability.list=1,10,0,0,0,0,0,0,0,0..."},
    {"GetCapabilityOfColorSpace", "[VeltoSDK_GetCapabilityOfColorSpace]   outCapability.cap_type=2, outCapability.cap_size=2, outCapability.list=1,10,0,0,0,0,0,0,0,0..."},
    {"GetCapabilityOfEquation", "[VeltoSDK_GetCapabilityOfEquation]   outCapability.cap_type=2, outCapability.cap_size=2, outCapability.list=1,10,0,0,0,0,0,0,0,0..."},
    {"GetCapabilityOfCustomIndex", "[VeltoSDK_GetCapabilityOfCustomIndex]   outCapability.cap_type=2, outCapability.cap_size=2, outCapability.list=1,10,0,0,0,0,0,0,0,0..."},
    {"GetCapabilityOfDirection", "[VeltoSDK_GetCapabilityOfDirection]   outCapability.cap_type=2, outCapability.cap_size=2, outCapability.list=1,10,0,0,0,0,0,0,0,0..."},
    {"GetCapabilityOfSample", "[VeltoSDK_GetCapabilityOfSample]   outCapability.cap_type=2, outCapability.cap_size=2, outCapability.list=1,10,0,0,0,0,0,0,0,0..."},
    {"GetCapabilityOfTarget", "[VeltoSDK_GetCapabilityOfTarget]   outCapability.cap_type=2, outCapability.cap_size=2, outCapability.list=1,10,0,0,0,0,0,0,0,0..."},
    {"GetCapabilityOfAutoTarget", "[VeltoSDK_GetCapabilityOfAutoTarget]   outCapability.cap_type=2, outCapability.cap_size=2, outCapability.list=1,10,0,0,0,0,0,0,0,0..."},
    {"GetCapabilityOfAutoTargetThreshold", "[VeltoSDK_GetCapabilityOfAutoTargetThreshold]   outCapability.cap_type=2, outCapability.cap_size=2, outCapability.list=1,10,0,0,0,0,0,0,0,0..."},
    {"GetCapabilityOfTargetFilter", "[VeltoSDK_GetCapabilityOfTargetFilter]   outCapability.cap_type=2, outCapability.cap_size=2, outCapability.list=1,10,0,0,0,0,0,0,0,0..."},
    {"GetCapabilityOfTargetProtect", "[VeltoSDK_GetCapabilityOfTargetProtect]   outCapability.cap_type=2, outCapability.cap_size=2, outCapability.list=1,10,0,0,0,0,0,0,0,0..."},
    {"GetCapabilityOfToleranceItem", "[VeltoSDK_GetCapabilityOfToleranceItem]   outCapability.cap_type=2, outCapability.cap_size=2, outCapability.list=1,10,0,0,0,0,0,0,0,0..."},
    {"GetCapabilityOfParametric", "[VeltoSDK_GetCapabilityOfParametric]   outCapability->.cap_type=2, outCapability->.cap_size=2, outCapability->.list=1,10,0,0,0,0,0,0,0,0..."},
    {"GetCapabilityOfWarningLevel", "[VeltoSDK_GetCapabilityOfWarningLevel]   outCapability.cap_type=2, outCapability.cap_size=2, outCapability.list=1,10,0,0,0,0,0,0,0,0..."},
    {"GetCapabilityOfInstrumentMode", "[VeltoSDK_GetCapabilityOfInstrumentMode]   outCapability.cap_type=2, outCapability.cap_size=2, outCapability.list=1,10,0,0,0,0,0,0,0,0..."},
    {"GetCapabilityOfUserType", "[VeltoSDK_GetCapabilityOfUserType]   outCapability.cap_type=2, outCapability.cap_size=2, outCapability.list=1,10,0,0,0,0,0,0,0,0..."},
    {"GetCapabilityOfAutoPrint", "[VeltoSDK_GetCapabilityOfAutoPrint]   outCapability.cap_type=2, outCapability.cap_size=2, outCapability.list=1,10,0,0,0,0,0,0,0,0..."},
    {"GetCapabilityOfBrightness", "[VeltoSDK_GetCapabilityOfBrightness]   outCapability.cap_type=2, outCapability.cap_size=2, outCapability.list=1,10,0,0,0,0,0,0,0,0..."},
    {"GetCapabilityOfScreenDirection", "[VeltoSDK_GetCapabilityOfScreenDirection]   outCapability.cap_type=2, outCapability.cap_size=2, outCapability.list=1,10,0,0,0,0,0,0,0,0..."},
    {"GetCapabilityOfSound", "[VeltoSDK_GetCapabilityOfSound]   outCapability.cap_type=2, outCapability.cap_size=2, outCapability.list=1,10,0,0,0,0,0,0,0,0..."},
    {"GetCapabilityOfCalibrationInterval", "[VeltoSDK_GetCapabilityOfCalibrationInterval]   outCapability.cap_type=2, outCapability.cap_size=2, outCapability.list=1,10,0,0,0,0,0,0,0,0..."},
    {"GetCapabilityOfUserCalibration", "[VeltoSDK_GetCapabilityOfUserCalibration]   outCapability.cap_type=2, outCapability.cap_size=2, outCapability.list=1,10,0,0,0,0,0,0,0,0..."},
    {"GetCapabilityOfAnnualCalibration", "[VeltoSDK_GetCapabilityOfAnnualCalibration]   outCapability.cap_type=2, outCapability.cap_size=2, outCapability.list=1,10,0,0,0,0,0,0,0,0..."},
    {"GetCapabilityOfZeroCalibrationSkip", "[VeltoSDK_GetCapabilityOfZeroCalibrationSkip]   outCapability.cap_type=2, outCapability.cap_size=2, outCapability.list=1,10,0,0,0,0,0,0,0,0..."},
    {"GetCapabilityOfDateFormat", "[VeltoSDK_GetCapabilityOfDateFormat]   outCapability.cap_type=2, outCapability.cap_size=2, outCapability.list=1,10,0,0,0,0,0,0,0,0..."},
    {"GetCapabilityOfLanguage", "[VeltoSDK_GetCapabilityOfLanguage]   outCapability.cap_type=2, outCapability.cap_size=2, outCapability.list=1,10,0,0,0,0,0,0,0,0..."},
    {"GetCapabilityOfPowerSaving", "[VeltoSDK_GetCapabilityOfPowerSaving]   outCapability.cap_type=2, outCapability.cap_size=2, outCapability.list=1,10,0,0,0,0,0,0,0,0..."},
    {"GetCapabilityOfFunction", "[VeltoSDK_GetCapabilityOfFunction]   outCapability.cap_type=2, outCapability.cap_size=2, outCapability.list=1,10,0,0,0,0,0,0,0,0..."},
    {"GetCapabilityOfWakeOnCommunication", "[VeltoSDK_GetCapabilityOfWakeOnCommunication]   outCapability.cap_type=2, outCapability.cap_size=2, outCapability.list=1,10,0,0,0,0,0,0,0,0..."},
    {"GetCapabilityOfWireless", "[VeltoSDK_GetCapabilityOfWireless]   outCapability.cap_type=2, outCapability.cap_size=2, outCapability.list=1,10,0,0,0,0,0,0,0,0..."},
    {"GetFinderImage", "[VeltoSDK_GetFinderImage]   outImage.width=3, outImage.height=1, outImage.data=1,2,3,0,0,0,0,0,0,0..."},
    {"GetMeasurementImage", "[VeltoSDK_GetMeasurementImage]   outImage.width=3, outImage.height=1, outImage.data=1,2,3,0,0,0,0,0,0,0..."},
    {"GetDetectedMask", "[VeltoSDK_GetDetectedMask]   outArea=100"},
    {"SetMarkingStartPosition", "[VeltoSDK_SetMarkingStartPosition]   inPosX.group=10,11,12,13,14"},
    {"GetMarkingStartPosition", "[VeltoSDK_GetMarkingStartPosition]   outPosX.group=10,11,12,13,14"},
    {"SetCorrectionCornerPosition", "[VeltoSDK_SetCorrectionCornerPosition]   inPosX.group=10,11,12,13,14"},
    {"GetCorrectionCornerPosition", "[VeltoSDK_GetCorrectionCornerPosition]   outPosX.group=10,11,12,13,14"},
    {"GetFinderImageDependingOnParam", "[VeltoSDK_GetFinderImageDependingOnParam]   outImage.width=3, outImage.height=1, outImage.data=1,2,3,0,0,0,0,0,0,0..."},
    {"GetCameraExposureTime", "[VeltoSDK_GetCameraExposureTime]   outTime=100"},
    {"GetCameraGain", "[VeltoSDK_GetCameraGain]   outGain=100"},
    {"GetCameraWhiteBalance", "[VeltoSDK_GetCameraWhiteBalance]   outParam=100"},
    {"GetWireless", "[VeltoSDK_GetWireless]   outMode=100"},
    {"GetWLANPort", "[VeltoSDK_GetWLANPort]   outNum=100"},
    {"SetWLANInfoForAdHoc", "[VeltoSDK_SetWLANInfoForAdHoc]   IpAddress=10.0.0.1, SubnetMask=255.255.255.0, SecurityType=2"},
    {"GetWLANInfoForAdHoc", "[VeltoSDK_GetWLANInfoForAdHoc]   IpAddress=10.0.0.1, SubnetMask=255.255.255.0, SecurityType=2"},
    {"SetWLANInfoPlusForAdHoc", "[VeltoSDK_SetWLANInfoPlusForAdHoc]   OperationCh=6, BeaconInterval=100, DtimPeriod=3, Ssid=SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS"},
    {"GetWLANInfoPlusForAdHoc", "[VeltoSDK_GetWLANInfoPlusForAdHoc]   OperationCh=6, BeaconInterval=100, DtimPeriod=3, Ssid=SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS"},
    {"SetWLANInfoForInfrastructure", "[VeltoSDK_SetWLANInfoForInfrastructure]   DHCP=1, SecurityType=4, IpAddress=192.168.5.6, SubnetMask=255.255.0.0, DefaultGateway=192.168.5.1, Ssid=NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN"},
    {"GetWLANInfoForInfrastructure", "[VeltoSDK_GetWLANInfoForInfrastructure]   DHCP=1, SecurityType=4, IpAddress=192.168.5.6, SubnetMask=255.255.0.0, DefaultGateway=192.168.5.1, Ssid=NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNN"},
    {"SetWLANPowerControl", "[VeltoSDK_SetWLANPowerControl]   inParam->group[0]=1 group[1]=2 group[2]=3 group[3]=4"},
    {"GetWLANPowerControl", "[VeltoSDK_GetWLANPowerControl]   outParam->group[0]=1 group[1]=2 group[2]=3 group[3]=4"},
    {"GetWirelessVersion", "[VeltoSDK_GetWirelessVersion]   version->major=4, minor=5, free=6"},
    {"GetBluetoothForInstrument", "[VeltoSDK_GetBluetoothForInstrument]   addr=0123456789ABC"},
    {"GetBluetoothForPrinter", "[VeltoSDK_GetBluetoothForPrinter]   addr=0123456789ABC"},
    {"GetBluetoothForScanner", "[VeltoSDK_GetBluetoothForScanner]   addr=0123456789ABC"},
};

// ------------------------------------------------------------- matching
std::string Replace(std::string text, const std::string& from, const std::string& to) {
    // The search continues behind the inserted text, so a replacement that itself contains the
    // searched text is not replaced again and the loop ends. The searched text must not be empty,
    // because an empty one is found at every position and the loop would never finish.
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    // The parameter is a copy, so the caller's string is left unchanged.
    return text;
}

// A printf format as a pattern of the lines it can produce.
std::regex FormatPattern(const std::string& format) {
    // Recognises the conversions the table uses, such as %d, %lf, %.*s, %.33s and %02X. For %02X
    // the flag part first takes the digits too and then gives them back, so that the "02X"
    // alternative can match. Compiled only once, since building a regex is slow and this runs for
    // many rows.
    static const std::regex conversion(R"(%[-0-9.*]*(l?[dfs]|02X|p))");
    std::string pattern;
    // End of the previous conversion, and thereby the start of the literal text that has to be
    // copied next.
    std::size_t last = 0;
    for (std::sregex_iterator it(format.begin(), format.end(), conversion), end; it != end; ++it) {
        // The text between two conversions, which may be empty when they stand side by side as in
        // the identifier's %02X%02X.
        std::string literal = format.substr(last, static_cast<std::size_t>(it->position()) - last);
        for (char c : literal) {
            // Escapes characters with a meaning in a regular expression, so that they match only
            // themselves. "[VeltoSDK_GetSound]" would otherwise be a character class that matches
            // a single letter, and the dots in an IP address would match anything.
            if (std::strchr(R"(\^$.|?*+()[]{})", c) != nullptr) pattern += '\\';
            pattern += c;
        }
        // Each conversion is replaced by what it can print: two upper-case hex digits, a signed
        // integer, or a decimal with the six places that %f and %lf give by default. Texts and
        // pointers may be anything up to the end of the line.
        const std::string conv = it->str();
        if (conv.ends_with("02X"))
            pattern += "[0-9A-F]{2}";
        else if (conv.ends_with('d'))
            pattern += "-?[0-9]+";
        else if (conv.ends_with('f'))
            pattern += "-?[0-9]+\\.[0-9]{6}";
        else
            pattern += "[^\\n]*";
        // Moves past the whole conversion, flags and length included.
        last = static_cast<std::size_t>(it->position() + it->length());
    }
    // The literal rest after the last conversion. A format without any conversion is handled
    // completely here and then matches just its own text.
    for (char c : format.substr(last)) {
        if (std::strchr(R"(\^$.|?*+()[]{})", c) != nullptr) pattern += '\\';
        pattern += c;
    }
    // The pattern has no anchors of its own. The callers use regex_match, which requires the
    // entire line to fit.
    return std::regex(pattern);
}

// Runs once for each table row and connects a fresh RecordingDevice each time. Everything the
// device reports passes through the shared recorder, so the fixture's main duty besides connecting
// is to leave recorder and collection as it found them.
class ExportsTable : public ::testing::TestWithParam<Row> {
protected:
    // Used for both the registration and the port name, which becomes "RECB_1". The two have to
    // agree for the connection to end at the recording class.
    static constexpr const char* kProduct = "RECB";

    void SetUp() override {
        // A setting of the shared collection, not of this fixture, so TearDown has to switch it
        // back for the tests that follow.
        VeltoCollection::Instance().SetOfflineMode(true);
        // Value-initialised, so all fields except the port name are zero.
        VeltoPortInfo port{};
        std::snprintf(port.port_name, sizeof port.port_name, "%s_1", kProduct);
        // Stores the assigned instrument number in no_. If this assertion fails, the test body is
        // skipped but TearDown still runs.
        ASSERT_EQ(VeltoSDK_Connect(&port, &no_), VELTO_RET_OK);
        device_ = VeltoCollection::Instance().GetDevice(no_);
        // The warning test dereferences this pointer, so setting up must not go on without it.
        ASSERT_NE(device_, nullptr);
        // Comes last so that anything recorded while connecting is dropped and each test starts
        // counting at zero.
        Rec().Reset();
    }
    void TearDown() override {
        // Gives up the fixture's own share of the device before disconnecting, so that the fixture
        // is not what keeps the device alive afterwards.
        device_.reset();
        VeltoSDK_Disconnect(no_);
        VeltoCollection::Instance().SetOfflineMode(false);
        // Also removes a fault code left by the exception test, which would otherwise make
        // operations of later tests throw.
        Rec().Reset();
    }

    // The lines of this function, each from its bracketed name on, with the
    // slot addresses shown as their letters.
    std::vector<std::string> Lines(const LogCapture& log, const Row& row) const {
        // The closing bracket is part of the tag, so a search for GetCameraId does not pick up the
        // lines of GetCameraIdEx.
        const std::string tag = std::string("[VeltoSDK_") + row.name + "]";
        std::vector<std::string> lines;
        // Takes each line by value because it is shortened and rewritten below.
        for (std::string line : log.Lines(tag)) {
            // Cuts off whatever the logger puts in front, which may vary between runs.
            line = line.substr(line.find(tag));
            if (!line.empty() && line.back() == '\r') line.pop_back();  // lines end in CR LF
            for (std::size_t i = 0; i < 4; ++i) {
                char address[32];
                // Formats the address with the same %p that the logged lines are expected to use.
                // The replacement works only if both spell a pointer identically.
                std::snprintf(address, sizeof address, "%p", TheSlots().At(i));
                // Makes the line independent of where the slots happen to lie in memory: the
                // address of the second slot becomes "B", which is what the table rows contain.
                line = Replace(line, address, std::string(1, static_cast<char>('A' + i)));
            }
            lines.push_back(line);
        }
        return lines;
    }
    // Checks the first line of a call. An entry with only numbers and slot letters is compared
    // directly, while one that prints a record is checked twice: against the format for its shape
    // and against kEntryLines for its values.
    void ExpectEntry(const Row& row, const std::string& line) const {
        const std::string entry = row.entry;
        if (entry.starts_with("FMT:")) {
            EXPECT_TRUE(std::regex_match(line, FormatPattern(Replace(entry.substr(4), "%p", "[A-D]"))))
                << "entry line: " << line << "\n format: " << entry;
            // Guards the lookup below, since at() throws for an absent key. A failure here leaves
            // only this helper; the calling test goes on with its remaining checks.
            ASSERT_EQ(kEntryLines.count(row.name), 1u) << row.name;
            // The instrument number is known only after connecting, so the placeholder is filled
            // in here.
            EXPECT_EQ(line, Replace(kEntryLines.at(row.name), "{no}", std::to_string(no_)));
        } else {
            EXPECT_EQ(line, Replace(entry, "{no}", std::to_string(no_)));
        }
    }
    // Builds the closing line that every call writes, successful or not. For a call without a
    // device it ends in "ret=100".
    std::string Exit(const Row& row, int code) const {
        return std::string("[VeltoSDK_") + row.name + "]   ret=" + std::to_string(code);
    }

    // Stays -1, which is no valid instrument number, until the connection succeeds.
    int no_ = -1;
    // The same object that the exported functions work on, so a test can change its state
    // directly, as the warning test does.
    std::shared_ptr<VeltoDevice> device_;
    // As a member it is constructed before SetUp runs and destroyed after TearDown. The class is
    // therefore registered for the whole time between connecting and disconnecting.
    DeviceClassRegistration registration_{{kProduct, kAnyIdMapVer, MakeDevice<RecordingDevice>}};
};

// The full check of one function, from the arguments that reach the device to the text of each log
// line.
TEST_P(ExportsTable, SuccessReachesTheOperationAndLogsEntryOutAndExit) {
    const Row& row = GetParam();
    // Must exist before the call so that the entry line is captured too.
    LogCapture log(LOG_INFO);
    ASSERT_EQ(row.invoke(no_), VELTO_RET_OK);
    // Exactly one operation per call. The assertion is fatal because the next lines access the
    // first element.
    ASSERT_EQ(Rec().calls.size(), 1u);
    EXPECT_EQ(Rec().calls[0].op, row.name);
    // Letters prove that the application's own pointers were passed through unchanged, and "tmp"
    // proves that a converted copy was used.
    EXPECT_EQ(Rec().calls[0].args, row.args);
    const std::vector<std::string> lines = Lines(log, row);
    // Fatal as well, because the lines are then addressed by position: entry first, out-values in
    // the middle, exit last.
    ASSERT_EQ(lines.size(), row.out != nullptr ? 3u : 2u);
    ExpectEntry(row, lines.front());
    if (row.out != nullptr) {
        // Checks the shape first and the exact text afterwards. This ties the line in kOutLines to
        // the format in the table, so the two cannot be changed independently of each other.
        EXPECT_TRUE(std::regex_match(lines[1], FormatPattern(row.out)))
            << "out line: " << lines[1] << "\n format: " << row.out;
        // Reports a row without an expected line by name, where at() would end the test with an
        // exception.
        ASSERT_EQ(kOutLines.count(row.name), 1u) << row.name;
        EXPECT_EQ(lines[1], kOutLines.at(row.name));
    }
    EXPECT_EQ(lines.back(), Exit(row, VELTO_RET_OK));
}

// A warning does not stop the call: the operation is carried out and only the return value
// changes.
TEST_P(ExportsTable, PendingWarningReturnsOne) {
    const Row& row = GetParam();
    // Set directly on the device that this test alone uses, so no other row sees it.
    device_->WarningWord = 0x10;
    EXPECT_EQ(row.invoke(no_), VELTO_RET_WARNING);
    // Shows that the warning is reported after the operation and not in place of it.
    EXPECT_EQ(Rec().calls.size(), 1u);
}

// Pairs what the operation throws with what the application gets back.
struct Fault {
    int code;
    int expected;
};
// The mapping is not one to one: an invalid argument and an unsupported value both become the
// bad-parameter code. The value -12345 stands for a code with no mapping of its own and 1 selects
// the standard-library exception; both have to end in the general error.
constexpr Fault kFaults[] = {{VELTO_ERROR_NOT_SUPPORTED, VELTO_RET_NOT_SUPPORTED},
                             {VELTO_ERROR_INVALID_ARGUMENT, VELTO_RET_BAD_PARAM},
                             {VELTO_ERROR_UNSUPPORTED_VALUE, VELTO_RET_BAD_PARAM},
                             {VELTO_ERROR_NO_DATA, VELTO_RET_NO_DATA},
                             {VELTO_ERROR_UNEXPECTED_VALUE, VELTO_RET_UNEXPECTED_VALUE},
                             {VELTO_ERROR_CAMERA, VELTO_RET_CAMERA_ERROR},
                             {-12345, VELTO_RET_ERROR},
                             {1, VELTO_RET_ERROR}};

// Goes through all faults for one function, so a function that handled exceptions differently from
// the others would stand out.
TEST_P(ExportsTable, ExceptionIsMappedAndWritesNoOutLine) {
    const Row& row = GetParam();
    for (const Fault& fault : kFaults) {
        // A new capture for each fault, so that the count of two lines below does not include
        // lines of earlier rounds.
        LogCapture log(LOG_INFO);
        // Has to precede the assignment of the code, because it sets the code back to zero.
        Rec().Reset();
        Rec().throwCode = fault.code;
        EXPECT_EQ(row.invoke(no_), fault.expected) << "code " << fault.code;
        EXPECT_EQ(Rec().calls.size(), 1u);
        const std::vector<std::string> lines = Lines(log, row);
        // Entry and exit only. This also holds for setters with an extra line for their input
        // record: that line is absent when the operation fails.
        ASSERT_EQ(lines.size(), 2u) << "code " << fault.code;
        EXPECT_EQ(lines.back(), Exit(row, fault.expected));
    }
}

// Covers the path on which no device is found. Entry and exit lines must still be written, so the
// log shows the failed attempt.
TEST_P(ExportsTable, NoDeviceGivesConnectionErrorWithoutOperation) {
    const Row& row = GetParam();
    // One number below the range, one above it, and one inside it that has no device. The modulo
    // keeps the last one between 0 and 7: an instrument at 7 gives 0.
    for (int no : {-1, 8, (no_ + 1) % 8}) {
        LogCapture log(LOG_INFO);
        EXPECT_EQ(row.invoke(no), VELTO_RET_CONNECTION_ERROR) << no;
        const std::vector<std::string> lines = Lines(log, row);
        // No out-values line may appear, because there is no device that could have written any
        // values.
        ASSERT_EQ(lines.size(), 2u) << no;
        EXPECT_EQ(lines.back(), Exit(row, VELTO_RET_CONNECTION_ERROR));
    }
    // Checked once after all three numbers. The recorder was last reset in SetUp, so an operation
    // reached in any of the rounds would still be listed.
    EXPECT_TRUE(Rec().calls.empty());
}

// Combines each of the four parameterised tests with each row, which makes 932 cases for 233 rows.
// The last argument supplies the readable part of the case names.
INSTANTIATE_TEST_SUITE_P(All, ExportsTable, ::testing::ValuesIn(kRows), velto::test::CaseName{});

// Guards the table itself. The parameterised tests check only rows that exist, so a deleted row
// would go unnoticed without a fixed count.
TEST(ExportsTableSize, OneRowPerDeviceFunction) {
    EXPECT_EQ(std::size(kRows), 233u);  // 237 functions, four of them without an instrument
    std::size_t outs = 0, recordEntries = 0;
    for (const Row& row : kRows) {
        // A true comparison adds 1, so this counts the rows that expect an out-values line.
        outs += row.out != nullptr;
        recordEntries += std::string_view(row.entry).starts_with("FMT:");
    }
    // The success test looks up from row to map and so finds missing lines only. Comparing the
    // sizes also finds leftover lines whose row has been removed or renamed.
    EXPECT_EQ(kOutLines.size(), outs);
    // The same check for the entries that print a record, which are recognised by their "FMT:"
    // prefix.
    EXPECT_EQ(kEntryLines.size(), recordEntries);
}

}  // namespace exports_b_table
