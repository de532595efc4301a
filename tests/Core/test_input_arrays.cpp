// Every input array of every setter (a parameter that points to const
// double or const float values, as the header types it), on every simulated
// model, offline and against the scripted instrument online: a NaN, an
// infinity or a value outside the array's range, in its first value, its
// 31st, its 32nd or its last, among the values the model reads, is refused
// with 25 before anything is sent, and nothing is stored (the simulated
// instrument's map and what the setter's getter reads back of the host-side
// store are as they were).  A model without the function refuses a value
// that is not finite with 25 too (the finite-input check comes first) and
// one out of range with its 30.
//
// The models of 31 wavelengths test and send the first 31 values.  An array
// that only goes to the instrument (the calibration data) is read there in
// those alone: a tail of zeros, of 999 or of NaN in elements 31 to 38 is
// taken as the call without it is (0, or the 30 of a model without the
// function), and nothing of it is stored or sent (what is sent, the map and
// the readback are those of the call with the tail in range).  An array
// that the host-side target or sample cache keeps is kept whole on every
// model: a tail of zeros or of 999 is taken unchecked and read back as set,
// a tail of NaN is refused with 25 (a value that is not finite never enters),
// and nothing of it is sent.  The models of 39 refuse a tail outside the
// array's range or not finite.  A target and a sample set with such a tail
// on Jekra, Dorvo, Brask and Tavik read their 39 values back from the cache,
// and are saved and loaded back with their 31 values and zeros after them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "VeltoSDK.h"
#include "interface/HalvoApiFixture.h"
#include "interface/InstrumentFunctionTable.h"
#include "interface/SpectralHeaders.h"
#include "support/OfferedModels.h"
#include "support/ScriptedModel.h"
#include "support/SimulatedModels.h"

namespace velto::test {
namespace input_arrays {
namespace {

// Each pointer parameter points to a room of its own, position x kRoomStride
// into Records().
constexpr std::size_t kRoomStride = 4096;
constexpr std::size_t kRooms = 8 * kRoomStride;
constexpr int kValues = 39;

constexpr int kValuesOf31 = 31;
// How many values of an array a model tests and sends.
int ValuesSent(const std::string& model) { return ListNames(kModelsOf31, model) ? kValuesOf31 : kValues; }

unsigned char* RoomOf(int position) { return Records() + static_cast<std::size_t>(position) * kRoomStride; }
template <class Record>
void FillRecord(int position, const Record& record) {
    std::memcpy(RoomOf(position), &record, sizeof record);
}

// The readback of what a setter stores on the host: its getter's code and
// the values it wrote (room of 2 x 39 doubles, a colour condition after them).
struct ReadBack {
    int code = 0;
    std::vector<unsigned char> bytes;
    bool operator==(const ReadBack&) const = default;
};
using Reader = int (*)(std::int32_t no, unsigned char* out);
constexpr std::size_t kReadRoom = 2 * kValues * sizeof(double) + sizeof(VeltoColorCond);

// One group of setters on the models `ports`: the arguments they take there
// (the arrays all `value`, the other pointers' rooms as `fill` writes them),
// a value outside the range of each of their arrays, the range on the
// models of 39 values, and how many of an array's values have a range (the
// colour setters' first three; the other values of those arrays need only
// be finite).
struct ArrayRow {
    const char* functions;
    const char* ports;
    std::vector<SetArgument> scalars;
    void (*fill)();
    double value;
    double outside;
    double low, high;
    int ranged = kValues;
    int (*setup)(std::int32_t no) = nullptr;  // a call first that makes the values taken (a cached header)
    Reader read = nullptr;                    // the getter of the host-side store the setter fills
};

void NoRecords() {}
void CalibrationId() { std::memcpy(RoomOf(1), "ID", 3); }
void ColourCondition() { FillRecord(2, VeltoColorCond{0, 2, 0}); }

double* Doubles(unsigned char* out) { return reinterpret_cast<double*>(out); }
float* Floats(unsigned char* out) { return reinterpret_cast<float*>(out); }
VeltoColorCond* CondAfter(unsigned char* out) {
    return reinterpret_cast<VeltoColorCond*>(out + 2 * kValues * sizeof(double));
}

const ArrayRow kRows[] = {
    {"SetWhiteCalibrationData", kNotVardix, {{0, 0}, {1, 1}}, NoRecords, 100.0, 10.0, 50, 150},
    {"SetWhiteCalibrationData", "Vardix", {{0, 2}, {1, 1}}, NoRecords, 100.0, 10.0, 50, 150},
    {"SetUserCalibrationData", kNotVardix, {{0, 0}}, CalibrationId, 100.0, 10.0, 50, 150},
    {"SetUserCalibrationData", "Vardix", {{0, 2}}, CalibrationId, 100.0, 10.0, 50, 150},
    {"SetProfileForUvAdjust", kAllPorts, {}, NoRecords, 100.0, 500.0, 0.01, 200, kValues, nullptr,
     [](std::int32_t no, unsigned char* out) { return VeltoSDK_GetProfileForUvAdjust(no, Doubles(out)); }},
    // The forms for one geometry: SCI (0), Pavor's single one (-1).
    {"SetEachProfileForUvAdjust", kNotPavor, {{0, 0}}, NoRecords, 100.0, 500.0, 0.01, 200, kValues, nullptr,
     [](std::int32_t no, unsigned char* out) { return VeltoSDK_GetEachProfileForUvAdjust(no, 0, Doubles(out)); }},
    {"SetEachProfileForUvAdjust", "Pavor", {{0, -1}}, NoRecords, 100.0, 500.0, 0.01, 200, kValues, nullptr,
     [](std::int32_t no, unsigned char* out) { return VeltoSDK_GetEachProfileForUvAdjust(no, -1, Doubles(out)); }},
    {"SetDataForUvAdjust", kNotPavor, {{0, 0}, {1, 0}}, NoRecords, 100.0, 500.0, 0, 300, kValues, nullptr,
     [](std::int32_t no, unsigned char* out) {
         return VeltoSDK_GetDataForUvAdjust(no, 0, 0, Doubles(out), Doubles(out) + kValues);
     }},
    {"SetDataForUvAdjust", "Pavor", {{0, -1}, {1, 0}}, NoRecords, 100.0, 500.0, 0, 300, kValues, nullptr,
     [](std::int32_t no, unsigned char* out) {
         return VeltoSDK_GetDataForUvAdjust(no, -1, 0, Doubles(out), Doubles(out) + kValues);
     }},
    // The cached data under a spectral header.
    {"SetTargetData", kNotWexo, {{0, 1}}, NoRecords, 50.0, -1000.0, 0, 300, kValues, SpectralTargetHeader,
     [](std::int32_t no, unsigned char* out) { return VeltoSDK_GetTargetData(no, 1, Doubles(out)); }},
    {"SetTargetData", "Wexo", {{0, 12}}, NoRecords, 50.0, -1000.0, 0, 300, kValues, SpectralTargetHeader,
     [](std::int32_t no, unsigned char* out) { return VeltoSDK_GetTargetData(no, 12, Doubles(out)); }},
    {"SetTargetData32", kAllPorts, {{0, 1}}, NoRecords, 50.0, -1000.0, 0, 300, kValues, SpectralTargetHeader,
     [](std::int32_t no, unsigned char* out) { return VeltoSDK_GetTargetData32(no, 1, Floats(out)); }},
    {"SetTargetDataColor", kAllPorts, {{0, 1}, {1, 0}}, ColourCondition, 50.0, 1000.0, -300, 300, 3,
     SpectralTargetHeader,
     [](std::int32_t no, unsigned char* out) {
         return VeltoSDK_GetTargetDataColor(no, 1, 0, CondAfter(out), Doubles(out));
     }},
    {"SetTargetDataColor32", kAllPorts, {{0, 1}, {1, 0}}, ColourCondition, 50.0, 1000.0, -300, 300, 3,
     SpectralTargetHeader,
     [](std::int32_t no, unsigned char* out) {
         return VeltoSDK_GetTargetDataColor32(no, 1, 0, CondAfter(out), Floats(out));
     }},
    {"SetSampleData", kNotWexo, {{0, 1}}, NoRecords, 50.0, -1000.0, 0, 300, kValues, SpectralSampleHeader,
     [](std::int32_t no, unsigned char* out) { return VeltoSDK_GetSampleData(no, 1, Doubles(out)); }},
    {"SetSampleData", "Wexo", {{0, 12}}, NoRecords, 50.0, -1000.0, 0, 300, kValues, SpectralWexoSampleHeader,
     [](std::int32_t no, unsigned char* out) { return VeltoSDK_GetSampleData(no, 12, Doubles(out)); }},
    {"SetSampleData32", kNotWexo, {{0, 1}}, NoRecords, 50.0, -1000.0, 0, 300, kValues, SpectralSampleHeader,
     [](std::int32_t no, unsigned char* out) { return VeltoSDK_GetSampleData32(no, 1, Floats(out)); }},
    {"SetSampleData32", "Wexo", {{0, 12}}, NoRecords, 50.0, -1000.0, 0, 300, kValues, SpectralWexoSampleHeader},
};

// The values a probe writes into one element: the three that are not
// finite, then the row's value out of range (where the element has one).
const double kNotFinite[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()};
// The elements probed among the `read` a model reads: the first, the 31st
// and 32nd (the last a model of 31 wavelengths reads, the first it does
// not) and the last.
const int kProbed[] = {0, 30, 31, kValues - 1};
std::vector<int> Probed(int read) {
    std::vector<int> at;
    for (const int index : kProbed)
        if (index < read) at.push_back(index);
    return at;
}

// The elements probed with the value out of range: those of Probed that
// have a range, and the last that has one.
std::vector<int> RangedProbes(const ArrayRow& row, int read) {
    const int ranged = std::min(row.ranged, read);
    std::vector<int> at;
    for (const int index : Probed(read))
        if (index < ranged) at.push_back(index);
    if (at.back() != ranged - 1) at.push_back(ranged - 1);
    return at;
}

// The tails written into elements 31 to 38 of every input array of a call.
const double kTails[] = {0.0, 999.0, std::numeric_limits<double>::quiet_NaN()};

std::string_view ShortName(const InstrumentFunction& f) { return std::string_view(f.name).substr(9); }
bool Lists(std::string_view functions, std::string_view name) {
    const std::string padded = " " + std::string(functions) + " ";
    return padded.find(" " + std::string(name) + " ") != std::string::npos;
}

// The setters whose arrays the host-side target or sample cache keeps: all
// 39 values on every model (those of the others a model of 31 reads in its
// first 31 alone).
constexpr const char* kKeptArrays =
    "SetTargetData SetTargetData32 SetTargetDataColor SetTargetDataColor32 SetSampleData SetSampleData32";
bool Kept(const InstrumentFunction& f) { return Lists(kKeptArrays, ShortName(f)); }
// How many values of each array of f a model reads: all 39 where the cache
// keeps them, else those the model sends.
int ValuesRead(const InstrumentFunction& f, const std::string& model) {
    return Kept(f) ? kValues : ValuesSent(model);
}

// The row of a function on a model, or null.
const ArrayRow* RowOf(std::string_view name, const std::string& model) {
    for (const ArrayRow& row : kRows)
        if (Lists(row.functions, name) && ListNames(row.ports, model)) return &row;
    return nullptr;
}

bool SingleArray(const InstrumentFunction& f) { return ShortName(f).ends_with("32"); }

// The rooms as a call of the row takes them: every array all the row's
// value, the records as its fill writes them.
void FillRooms(const InstrumentFunction& f, const ArrayRow& row) {
    std::memset(Records(), 0, kRooms);
    row.fill();
    for (int p = 0; f.parameters[p] != '\0'; ++p) {
        if ((f.inputArrays & (1u << p)) == 0) continue;
        for (int i = 0; i < kValues; ++i) {
            if (SingleArray(f))
                Floats(RoomOf(p))[i] = static_cast<float>(row.value);
            else
                Doubles(RoomOf(p))[i] = row.value;
        }
    }
}
void WriteElement(const InstrumentFunction& f, int position, int index, double value) {
    if (SingleArray(f))
        Floats(RoomOf(position))[index] = static_cast<float>(value);
    else
        Doubles(RoomOf(position))[index] = value;
}

// The call with the row's scalars and a room for every pointer.
int CallRow(const InstrumentFunction& f, const ArrayRow& row, std::int32_t no) {
    SetArgument a[8];
    int n = 0;
    for (int p = 0; f.parameters[p] != '\0'; ++p)
        if (f.parameters[p] == 'p') a[n++] = {p, 0, static_cast<std::size_t>(p) * kRoomStride};
    for (const SetArgument& s : row.scalars) a[n++] = s;
    for (; n < 8; ++n) a[n] = {-1};
    return f.callWith(no, {a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7]});
}

ReadBack Read(const ArrayRow& row, std::int32_t no) {
    ReadBack r;
    if (row.read == nullptr) return r;
    std::vector<unsigned char> out(kReadRoom, 0xA5);
    r.code = row.read(no, out.data());
    r.bytes = std::move(out);
    return r;
}

// Elements 31 to 38 of every input array of the call `tail`.
void WriteTail(const InstrumentFunction& f, double tail) {
    for (int p = 0; f.parameters[p] != '\0'; ++p)
        if ((f.inputArrays & (1u << p)) != 0)
            for (int i = kValuesOf31; i < kValues; ++i) WriteElement(f, p, i, tail);
}

// Element i of the first array the readback holds (floats widened).
double ReadElement(const InstrumentFunction& f, const ReadBack& r, int i) {
    return SingleArray(f) ? reinterpret_cast<const float*>(r.bytes.data())[i]
                          : reinterpret_cast<const double*>(r.bytes.data())[i];
}
// Whether the readback holds `value` in elements from to to - 1 of its
// first array, as the setter's array type holds it.
bool ReadsTheValue(const InstrumentFunction& f, const ReadBack& r, double value, int from, int to) {
    const double held = SingleArray(f) ? static_cast<float>(value) : value;
    for (int i = from; i < to; ++i)
        if (ReadElement(f, r, i) != held) return false;
    return true;
}

// One setter on the model connected: its row, whether the model offers it
// and the code of its call with every value in range.
struct Setter {
    const InstrumentFunction& f;
    const ArrayRow& row;
    bool offered;
    int taken;
};

class InputArrays : public HalvoApiTest {
protected:
    // visit(Setter) for every function with an input array on the model
    // connected at `no`, once its setup ran and its call with values in
    // range was made.
    template <class Visit>
    void ForEachSetter(const std::string& model, Visit&& visit) {
        for (const InstrumentFunction& f : kInstrumentFunctions) {
            if (f.inputArrays == 0) continue;
            const std::string_view name = ShortName(f);
            SCOPED_TRACE(model + " " + std::string(name));
            const ArrayRow* row = RowOf(name, model);
            if (row == nullptr) {
                ADD_FAILURE() << "no row of input values";
                continue;
            }
            // (A function whose comment names no models is offered by all.)
            const bool offered = OfferedEntry(name) == nullptr || Offers(name, model);
            if (row->setup != nullptr) {
                const int ready = row->setup(no);
                EXPECT_TRUE(ready <= VELTO_RET_WARNING || (!offered && ready == VELTO_RET_NOT_SUPPORTED))
                    << "the setup returned " << ready;
            }
            // The values in range: taken where the model offers the function.
            FillRooms(f, *row);
            const int taken = CallRow(f, *row, no);
            if (offered)
                EXPECT_LE(taken, VELTO_RET_WARNING) << "the call with values in range is refused";
            else
                EXPECT_EQ(taken, VELTO_RET_NOT_SUPPORTED);
            visit(Setter{f, *row, offered, taken});
        }
    }

    // Every probe of every function with an input array on the model
    // connected at `no` (offline: its map compared too); the count of probes.
    int ProbeModel(const std::string& model, bool offline) {
        const auto snapshot = [&] { return offline ? Snapshot() : std::string(); };
        int probes = 0;
        ForEachSetter(model, [&](const Setter& s) {
            const std::string before = snapshot();
            const ReadBack stored = Read(s.row, no);
            const int outsideCode = s.offered ? VELTO_RET_BAD_PARAM : VELTO_RET_NOT_SUPPORTED;
            for (int p = 0; s.f.parameters[p] != '\0'; ++p) {
                if ((s.f.inputArrays & (1u << p)) == 0) continue;
                for (const int index : Probed(ValuesRead(s.f, model)))
                    for (const double v : kNotFinite) Probe(s.f, s.row, p, index, v, VELTO_RET_BAD_PARAM, probes);
                for (const int index : RangedProbes(s.row, ValuesSent(model)))
                    Probe(s.f, s.row, p, index, s.row.outside, outsideCode, probes);
            }
            EXPECT_EQ(snapshot(), before) << "the simulated instrument changed";
            EXPECT_TRUE(Read(s.row, no) == stored) << "the host-side store changed";
        });
        return probes;
    }

    void Probe(const InstrumentFunction& f, const ArrayRow& row, int position, int index, double value, int code,
               int& probes) {
        SCOPED_TRACE("parameter " + std::to_string(position) + " element " + std::to_string(index) + " = " +
                     std::to_string(value));
        FillRooms(f, row);
        WriteElement(f, position, index, value);
        const std::vector<unsigned char> rooms(Records(), Records() + kRooms);
        int ret = 0;
        const std::vector<std::string> sent = SentDuring([&] { return CallRow(f, row, no); }, ret);
        EXPECT_EQ(ret, code);
        EXPECT_TRUE(sent.empty()) << "sent " << sent.front();
        EXPECT_EQ(std::memcmp(Records(), rooms.data(), kRooms), 0) << "wrote into a room";
        ++probes;
    }

    // Every tail of kTails in every function with an input array on the
    // model connected at `no` (offline: its map compared too); the count of
    // calls with a tail.  A model of 31 takes each call with an array it
    // sends alone as the one with values in range: the same code, the same
    // commands with the same payloads, the same map and readback.  An array
    // the cache keeps is read whole on every model: a tail that is not
    // finite is refused and changes nothing; on a model of 31 a finite tail
    // is taken unchecked, and sent nowhere; the readback holds it then.  A
    // model of 39 refuses a tail that is not finite or out of the array's
    // range, and nothing changes.
    int TailsOnModel(const std::string& model, bool offline) {
        const auto snapshot = [&] { return offline ? Snapshot() : std::string(); };
        const bool of31 = ValuesSent(model) == kValuesOf31;
        int calls = 0;
        ForEachSetter(model, [&](const Setter& s) {
            const auto call = [&] { return CallRow(s.f, s.row, no); };
            FillRooms(s.f, s.row);
            int code = 0;
            const std::vector<std::string> sentInRange = SentWithPayloadsDuring(call, code);
            EXPECT_EQ(code, s.taken);
            for (const double tail : kTails) {
                SCOPED_TRACE("tail " + std::to_string(tail));
                const std::string before = snapshot();
                const ReadBack stored = Read(s.row, no);
                if (of31 && stored.code <= VELTO_RET_WARNING && s.row.read != nullptr) {
                    EXPECT_TRUE(ReadsTheValue(s.f, stored, s.row.value, 0, kValuesOf31))
                        << "the 31 values read back are not those set";
                }
                FillRooms(s.f, s.row);
                WriteTail(s.f, tail);
                const std::vector<unsigned char> rooms(Records(), Records() + kRooms);
                int ret = 0;
                const std::vector<std::string> sent = SentWithPayloadsDuring(call, ret);
                EXPECT_EQ(std::memcmp(Records(), rooms.data(), kRooms), 0) << "wrote into a room";
                ++calls;
                const int refused = s.offered || !std::isfinite(tail) ? VELTO_RET_BAD_PARAM : VELTO_RET_NOT_SUPPORTED;
                if (of31 && Kept(s.f)) {
                    EXPECT_EQ(ret, std::isfinite(tail) ? s.taken : refused) << "the kept tail is checked finite alone";
                    if (ret <= VELTO_RET_WARNING) {
                        EXPECT_EQ(sent, sentInRange) << "the tail reached what was sent";
                        EXPECT_EQ(snapshot(), before) << "the tail reached the simulated instrument";
                        const ReadBack kept = Read(s.row, no);
                        if (s.row.read == nullptr) continue;
                        EXPECT_EQ(kept.code, stored.code);
                        EXPECT_TRUE(ReadsTheValue(s.f, kept, s.row.value, 0, kValuesOf31)) << "the 31 values set";
                        EXPECT_TRUE(ReadsTheValue(s.f, kept, tail, kValuesOf31, kValues))
                            << "elements 31 to 38 read back are not the tail set: " << ReadElement(s.f, kept, 31);
                        continue;
                    }
                    EXPECT_TRUE(sent.empty()) << "sent " << sent.front();
                } else if (of31) {
                    EXPECT_EQ(ret, s.taken) << "a tail the model does not read changed the call's code";
                    EXPECT_EQ(sent, sentInRange) << "the tail reached what was sent";
                } else {
                    const bool outside = !(tail >= s.row.low && tail <= s.row.high) && kValuesOf31 < s.row.ranged;
                    EXPECT_EQ(ret, !std::isfinite(tail) || outside ? refused : s.taken);
                    if (ret == s.taken) continue;  // taken with its tail: the store holds it now
                    EXPECT_TRUE(sent.empty()) << "sent " << sent.front();
                }
                EXPECT_EQ(snapshot(), before) << "the tail reached the simulated instrument";
                EXPECT_TRUE(Read(s.row, no) == stored) << "the tail reached the host-side store";
            }
        });
        return calls;
    }

    const ExchangeRecorder recorder_;
};

TEST_F(InputArrays, EveryValueOfEveryInputArrayIsCheckedOnEveryModelOffline) {
    int probes = 0;
    for (const std::string& model : AllSimulatedModels()) {
        ASSERT_NO_FATAL_FAILURE(Become(model));
        probes += ProbeModel(model, true);
    }
    EXPECT_GT(probes, 37 * 100);
}

TEST_F(InputArrays, EveryValueOfEveryInputArrayIsCheckedOnEveryModelOnline) {
    ASSERT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
    no = -1;
    ASSERT_EQ(VeltoSDK_SetOfflineMode(0, VELTO_ONLINE), VELTO_RET_OK);
    int probes = 0;
    for (const std::string& model : AllSimulatedModels()) {
        SCOPED_TRACE(model);
        ScriptedModel instrument(model, 1);
        ASSERT_TRUE(instrument.ConnectHeld(no));
        probes += ProbeModel(model, false);
        EXPECT_EQ(VeltoSDK_UnlockInstrument(no), VELTO_RET_OK);
        EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
        no = -1;
    }
    EXPECT_GT(probes, 37 * 100);
}

// The models of 31 are those whose instrument reports 31 values.
TEST_F(InputArrays, TheTailOfEveryInputArrayIsReadAsTheModelReadsItOffline) {
    int calls = 0, models31 = 0;
    for (const std::string& model : AllSimulatedModels()) {
        ASSERT_NO_FATAL_FAILURE(Become(model));
        VeltoInstrumentInfo info{};
        ASSERT_EQ(VeltoSDK_GetInstrumentInfo(no, &info), VELTO_RET_OK) << model;
        EXPECT_EQ(info.DataSize, ValuesSent(model)) << model;
        models31 += ValuesSent(model) == kValuesOf31;
        calls += TailsOnModel(model, true);
    }
    EXPECT_EQ(models31, 13);
    EXPECT_GE(calls, 37 * 11 * 3);
}

TEST_F(InputArrays, TheTailOfEveryInputArrayIsReadAsTheModelReadsItOnline) {
    ASSERT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
    no = -1;
    ASSERT_EQ(VeltoSDK_SetOfflineMode(0, VELTO_ONLINE), VELTO_RET_OK);
    int calls = 0;
    for (const std::string& model : AllSimulatedModels()) {
        SCOPED_TRACE(model);
        ScriptedModel instrument(model, 1);
        ASSERT_TRUE(instrument.ConnectHeld(no));
        calls += TailsOnModel(model, false);
        EXPECT_EQ(VeltoSDK_UnlockInstrument(no), VELTO_RET_OK);
        EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
        no = -1;
    }
    EXPECT_GE(calls, 37 * 11 * 3);
}

// A target and a sample of two spectra (SCI and SCE), set with 31 values and
// a tail, in both forms, on every version of the models of 31 that keep
// both: the cache reads back all 39 values set (a tail that is not finite is
// refused and leaves the cache as it was), the save takes the tail unchecked
// (its check of the header runs in the class it sends the 31 values in), and
// a load brings back the 31 values and zeros after them.
TEST_F(InputArrays, ATargetAndASampleSetWithATailKeepItUntilSavedAndLoadedWithTheir31Values) {
    std::vector<double> set(kValues);
    for (int i = 0; i < kValuesOf31; ++i) set[static_cast<std::size_t>(i)] = 10.0 + 5.0 * i;
    std::vector<double> loaded(set.begin(), set.begin() + kValuesOf31);
    loaded.resize(kValues, 0.0);
    const std::vector<double> first = loaded;
    const std::vector<float> first32(first.begin(), first.end());
    for (const std::string& model : AllSimulatedModels()) {
        if (!ListNames("Jekra Dorvo Brask Tavik", model)) continue;  // (Wexo's targets: the table above)
        ASSERT_NO_FATAL_FAILURE(Become(model));
        for (const double tail : kTails) {
            SCOPED_TRACE(model + " tail " + std::to_string(tail));
            const bool finite = std::isfinite(tail);
            const int code = finite ? VELTO_RET_OK : VELTO_RET_BAD_PARAM;
            std::fill(set.begin() + kValuesOf31, set.end(), tail);
            const std::vector<float> set32(set.begin(), set.end());
            // What the cache holds after the calls: the array set, or the
            // one set before a refused call.
            const std::vector<double>& held = finite ? set : first;
            const std::vector<float> held32(held.begin(), held.end());
            const auto readsBack = [&](int (*get)(int32_t, int32_t, double*), int (*get32)(int32_t, int32_t, float*),
                                       const std::vector<double>& values, const std::vector<float>& values32) {
                for (const int type : {1, 2}) {
                    std::vector<double> out(kValues, -1.0);
                    EXPECT_EQ(get(no, type, out.data()), VELTO_RET_OK) << type;
                    EXPECT_EQ(out, values) << "data type " << type;
                    if (get32 == nullptr) continue;
                    std::vector<float> out32(kValues, -1.0f);
                    EXPECT_EQ(get32(no, type, out32.data()), VELTO_RET_OK) << type;
                    EXPECT_EQ(out32, values32) << "float data type " << type;
                }
            };
            VeltoTargetProperty target{};
            std::copy(std::begin(kPropOf2024.date), std::end(kPropOf2024.date), target.date);
            target.meas_mode = 1;
            target.meas_scie = 2;
            ASSERT_EQ(VeltoSDK_LoadDefaultInfo(no), VELTO_RET_OK);
            ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), VELTO_RET_OK);
            ASSERT_EQ(VeltoSDK_SetTargetProperty(no, &target), VELTO_RET_OK);
            for (const int type : {1, 2}) {
                ASSERT_EQ(VeltoSDK_SetTargetData(no, type, first.data()), VELTO_RET_OK);
                ASSERT_EQ(VeltoSDK_SetTargetData32(no, type, first32.data()), VELTO_RET_OK);
                EXPECT_EQ(VeltoSDK_SetTargetData(no, type, set.data()), code) << type;
                EXPECT_EQ(VeltoSDK_SetTargetData32(no, type, set32.data()), code) << type;
            }
            readsBack(VeltoSDK_GetTargetData, VeltoSDK_GetTargetData32, held, held32);
            ASSERT_EQ(VeltoSDK_SaveTargetInfo(no, 5), VELTO_RET_OK);
            ASSERT_EQ(VeltoSDK_ClearTargetInfo(no), VELTO_RET_OK);
            ASSERT_EQ(VeltoSDK_LoadTargetInfo(no, 5), VELTO_RET_OK);
            readsBack(VeltoSDK_GetTargetData, nullptr, loaded, {});

            VeltoSamplePropertyAll sample{};
            std::copy(std::begin(kPropOf2024.date), std::end(kPropOf2024.date), sample.date);
            sample.meas_mode = 1;
            sample.meas_scie = 2;
            sample.relation_target = 5;
            sample.step_num = -1;
            ASSERT_EQ(VeltoSDK_SetSamplePropertyAll(no, &sample), VELTO_RET_OK);
            for (const int type : {1, 2}) {
                ASSERT_EQ(VeltoSDK_SetSampleData(no, type, first.data()), VELTO_RET_OK);
                ASSERT_EQ(VeltoSDK_SetSampleData32(no, type, first32.data()), VELTO_RET_OK);
                EXPECT_EQ(VeltoSDK_SetSampleData(no, type, set.data()), code) << type;
                EXPECT_EQ(VeltoSDK_SetSampleData32(no, type, set32.data()), code) << type;
            }
            readsBack(VeltoSDK_GetSampleData, VeltoSDK_GetSampleData32, held, held32);
            ASSERT_EQ(VeltoSDK_SaveSampleInfo(no, 12), VELTO_RET_OK);
            ASSERT_EQ(VeltoSDK_ClearSampleInfo(no), VELTO_RET_OK);
            ASSERT_EQ(VeltoSDK_LoadSampleInfo(no, 12), VELTO_RET_OK);
            readsBack(VeltoSDK_GetSampleData, nullptr, loaded, {});
        }
    }
}

// The table covers every setter the header types with an input array, and
// the two calibration setters are among them.
TEST(InputArrayTable, EverySetterWithAnInputArrayHasItsRows) {
    int found = 0;
    bool white = false, user = false;
    for (const InstrumentFunction& f : kInstrumentFunctions) {
        if (f.inputArrays == 0) continue;
        ++found;
        white = white || ShortName(f) == "SetWhiteCalibrationData";
        user = user || ShortName(f) == "SetUserCalibrationData";
        for (const std::string& model : AllSimulatedModels())
            EXPECT_NE(RowOf(ShortName(f), model), nullptr) << f.name << " on " << model;
    }
    EXPECT_GE(found, 11);
    EXPECT_TRUE(white && user);
}

}  // namespace
}  // namespace input_arrays
}  // namespace velto::test
