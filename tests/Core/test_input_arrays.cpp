// Every input array of every setter (a parameter that points to const
// double or const float values, as the header types it), on every simulated
// model, offline and against the scripted instrument online: a NaN, an
// infinity or a value outside the array's range, in its first value, its
// 31st, its 32nd or its last, is refused with 25 before anything is sent, and
// nothing is stored (the simulated instrument's map and what the setter's
// getter reads back of the host-side store are as they were).  The models of
// 31 wavelengths send the first 31 values alone and check all 39 all the
// same.  A model without the function refuses a value that is not finite
// with 25 too (the finite-input check comes first) and one out of range with
// its 30.
#include <gtest/gtest.h>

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
// a value outside the range of each of their arrays, and how many of an
// array's values have a range (the colour setters' first three; the other
// values of those arrays need only be finite).
struct ArrayRow {
    const char* functions;
    const char* ports;
    std::vector<SetArgument> scalars;
    void (*fill)();
    double value;
    double outside;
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
    {"SetWhiteCalibrationData", kNotVardix, {{0, 0}, {1, 1}}, NoRecords, 100.0, 10.0},
    {"SetWhiteCalibrationData", "Vardix", {{0, 2}, {1, 1}}, NoRecords, 100.0, 10.0},
    {"SetUserCalibrationData", kNotVardix, {{0, 0}}, CalibrationId, 100.0, 10.0},
    {"SetUserCalibrationData", "Vardix", {{0, 2}}, CalibrationId, 100.0, 10.0},
    {"SetProfileForUvAdjust", kAllPorts, {}, NoRecords, 100.0, 500.0, kValues, nullptr,
     [](std::int32_t no, unsigned char* out) { return VeltoSDK_GetProfileForUvAdjust(no, Doubles(out)); }},
    // The forms for one geometry: SCI (0), Pavor's single one (-1).
    {"SetEachProfileForUvAdjust", kNotPavor, {{0, 0}}, NoRecords, 100.0, 500.0, kValues, nullptr,
     [](std::int32_t no, unsigned char* out) { return VeltoSDK_GetEachProfileForUvAdjust(no, 0, Doubles(out)); }},
    {"SetEachProfileForUvAdjust", "Pavor", {{0, -1}}, NoRecords, 100.0, 500.0, kValues, nullptr,
     [](std::int32_t no, unsigned char* out) { return VeltoSDK_GetEachProfileForUvAdjust(no, -1, Doubles(out)); }},
    {"SetDataForUvAdjust", kNotPavor, {{0, 0}, {1, 0}}, NoRecords, 100.0, 500.0, kValues, nullptr,
     [](std::int32_t no, unsigned char* out) {
         return VeltoSDK_GetDataForUvAdjust(no, 0, 0, Doubles(out), Doubles(out) + kValues);
     }},
    {"SetDataForUvAdjust", "Pavor", {{0, -1}, {1, 0}}, NoRecords, 100.0, 500.0, kValues, nullptr,
     [](std::int32_t no, unsigned char* out) {
         return VeltoSDK_GetDataForUvAdjust(no, -1, 0, Doubles(out), Doubles(out) + kValues);
     }},
    // The cached data under a spectral header.
    {"SetTargetData", kNotWexo, {{0, 1}}, NoRecords, 50.0, -1000.0, kValues, SpectralTargetHeader,
     [](std::int32_t no, unsigned char* out) { return VeltoSDK_GetTargetData(no, 1, Doubles(out)); }},
    {"SetTargetData", "Wexo", {{0, 12}}, NoRecords, 50.0, -1000.0, kValues, SpectralTargetHeader,
     [](std::int32_t no, unsigned char* out) { return VeltoSDK_GetTargetData(no, 12, Doubles(out)); }},
    {"SetTargetData32", kAllPorts, {{0, 1}}, NoRecords, 50.0, -1000.0, kValues, SpectralTargetHeader,
     [](std::int32_t no, unsigned char* out) { return VeltoSDK_GetTargetData32(no, 1, Floats(out)); }},
    {"SetTargetDataColor", kAllPorts, {{0, 1}, {1, 0}}, ColourCondition, 50.0, 1000.0, 3, SpectralTargetHeader,
     [](std::int32_t no, unsigned char* out) {
         return VeltoSDK_GetTargetDataColor(no, 1, 0, CondAfter(out), Doubles(out));
     }},
    {"SetTargetDataColor32", kAllPorts, {{0, 1}, {1, 0}}, ColourCondition, 50.0, 1000.0, 3, SpectralTargetHeader,
     [](std::int32_t no, unsigned char* out) {
         return VeltoSDK_GetTargetDataColor32(no, 1, 0, CondAfter(out), Floats(out));
     }},
    {"SetSampleData", kNotWexo, {{0, 1}}, NoRecords, 50.0, -1000.0, kValues, SpectralSampleHeader,
     [](std::int32_t no, unsigned char* out) { return VeltoSDK_GetSampleData(no, 1, Doubles(out)); }},
    {"SetSampleData", "Wexo", {{0, 12}}, NoRecords, 50.0, -1000.0, kValues, SpectralWexoSampleHeader,
     [](std::int32_t no, unsigned char* out) { return VeltoSDK_GetSampleData(no, 12, Doubles(out)); }},
    {"SetSampleData32", kNotWexo, {{0, 1}}, NoRecords, 50.0, -1000.0, kValues, SpectralSampleHeader,
     [](std::int32_t no, unsigned char* out) { return VeltoSDK_GetSampleData32(no, 1, Floats(out)); }},
    {"SetSampleData32", "Wexo", {{0, 12}}, NoRecords, 50.0, -1000.0, kValues, SpectralWexoSampleHeader},
};

// The values a probe writes into one element: the three that are not
// finite, then the row's value out of range (where the element has one).
const double kNotFinite[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                             -std::numeric_limits<double>::infinity()};
// The elements probed: the first, the 31st and 32nd (the last a model of
// 31 wavelengths sends, the first it does not) and the last.
const int kProbed[] = {0, 30, 31, kValues - 1};

// The elements probed with the value out of range: those of kProbed that
// have a range, and the last that has one.
std::vector<int> RangedProbes(const ArrayRow& row) {
    std::vector<int> at;
    for (const int index : kProbed)
        if (index < row.ranged) at.push_back(index);
    if (at.back() != row.ranged - 1) at.push_back(row.ranged - 1);
    return at;
}

std::string_view ShortName(const InstrumentFunction& f) { return std::string_view(f.name).substr(9); }
bool Lists(std::string_view functions, std::string_view name) {
    const std::string padded = " " + std::string(functions) + " ";
    return padded.find(" " + std::string(name) + " ") != std::string::npos;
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

class InputArrays : public HalvoApiTest {
protected:
    // Every probe of every function with an input array on the model
    // connected at `no` (offline: its map compared too); the count of probes.
    int ProbeModel(const std::string& model, bool offline) {
        const auto snapshot = [&] { return offline ? Snapshot() : std::string(); };
        int probes = 0;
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
            const std::string before = snapshot();
            const ReadBack stored = Read(*row, no);
            const int outsideCode = offered ? VELTO_RET_BAD_PARAM : VELTO_RET_NOT_SUPPORTED;
            for (int p = 0; f.parameters[p] != '\0'; ++p) {
                if ((f.inputArrays & (1u << p)) == 0) continue;
                for (const int index : kProbed)
                    for (const double v : kNotFinite) Probe(f, *row, p, index, v, VELTO_RET_BAD_PARAM, probes);
                for (const int index : RangedProbes(*row)) Probe(f, *row, p, index, row->outside, outsideCode, probes);
            }
            EXPECT_EQ(snapshot(), before) << "the simulated instrument changed";
            EXPECT_TRUE(Read(*row, no) == stored) << "the host-side store changed";
        }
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
