// WexoDevice2: device-class row, capability changes, the protocol-2 display
// conditions, user illuminant, light direction, auto power-off and diagnosis
// record, the tolerance conversions of the 20-item tables and the senders.
#include "Instrument/Wexo/WexoDevice2.h"

#include <algorithm>
#include <vector>

#include "Errors/VeltoException.h"
#include "Instrument/DeviceFactory.h"
#include "Instrument/Tolerances/ToleranceTables.h"
#include "Instrument/Records/UserIlluminantValues.h"

namespace {

// Registers the device class for "Wexo" protocol version 2, and supplies the code tables and
// command classes with which the shared protocol-1 bodies run. Setters translate an interface code
// to an instrument code through a table and send one command class; getters go the other way. The
// tolerance functions convert between the per-data-type maps and the table commands, and they
// check the data type before touching a map or a command. The senders at the end are generated
// from the header's list.
const DeviceClassRegistration kWexo2Rows{
    {"Wexo", 2, MakeDevice<WexoDevice2>},
};

// The seven records protocol 2 widens or opens; the others stay as the
// protocol-1 class sets them.
constexpr CapabilityRow kWexo2CapabilityChanges[] = {
    {CAP_DISPLAY_TYPE, kCapValues<1, 2, 16, 32, 128, 256, 512, 1024, 2048>},
    {CAP_ILLUMINANT_0, kCapValues<1, 2, 3, 4, 7, 8, 9, 10, 11, 12, 13, 14>},
    {CAP_ILLUMINANT_1, kCapValues<0, 1, 2, 3, 4, 7, 8, 9, 10, 11, 12, 13, 14>},
    {CAP_EQUATION, kCapValues<0, 1, 2, 3, 5, 6, 7>},
    {CAP_DIRECTION, kCapValues<0, 1>},
    {CAP_TOLERANCE_ITEM, kCapValues<-1, -2, -3, -4, -5, -21, -22, -23, -24, -25, -27, -28, -29, -30, -31, -32, -33,
                                    -34, -35, -36>},
    {CAP_POWER_SAVING, kCapValues<0, 60>},
};

// Display-type bits: interface bit, instrument bit.
const WexoCodeTable kDisplayTypeBits{
    {1, 1},
    {2, 2},
    {256, 4},
    {128, 8},
    {16, 16},
    {32, 32},
    {512, 64},
    {1024, 128},
    {2048, 256},
};
// Sum of the interface bits in the table above: 1 + 2 + 16 + 32 + 128 + 256 + 512 + 1024 + 2048 =
// 4019 = 0xFB3. Bits 4, 8 and 64 have no row. A new row needs its bit here and in
// CAP_DISPLAY_TYPE.
constexpr std::uint32_t kDisplayTypeMask = 0xFB3;
// The nine instrument bits 1 to 256 are contiguous, so their sum is 511. The two sides differ:
// interface 256 + 16 = 272 is 4 + 16 = 20 on the instrument.
constexpr std::int32_t kInstrumentDisplayBits = 0x1FF;

const WexoCodeTable kIlluminants1 = WexoIlluminants(1, 14);
const WexoCodeTable kIlluminants2 = WexoIlluminants(2, 14);
// Interface code, instrument code. Codes 0..3 and 5 agree, but 6 travels as 4 and 7 as 6;
// interface code 4 has no row, in step with CAP_EQUATION.
const WexoCodeTable kEquations{
    {0, 0},
    {1, 1},
    {2, 2},
    {3, 3},
    {6, 4},
    {5, 5},
    {7, 6},
};
const WexoCodeTable kDirections{
    {0, 0},
    {1, 1},
};
// Diagnosis results: interface code, instrument code.
const WexoCodeTable kDiagnosisResults{
    {0, 3},
    {1, 0},
    {2, 2},
    {3, 1},
};

// Three light types of six angles each, 3 * 6 = 18; the divisions in MapsToCommand rely on this.
constexpr std::int32_t kDataTypes = 18;
constexpr std::int32_t kAnglesPerLightType = 6;

// ------------------------------------------------ tolerance conversions
// One record into a scratch command of the table: -9953 for a set or an id
// the table does not carry, -9992 for a value out of range.
template <class Command>
void TestToleranceItem(const ToleranceTable& table, std::int32_t set, std::int32_t id, const VeltoTolerance& t) {
    // The conversion is run only for its checks; the filled command is dropped when the function
    // returns.
    Command scratch;
    ThrowUnsupportedValueIf(!ToleranceItemToTable(scratch, table, set, id, t));
}

void ThrowUnlessDataType(std::int32_t type) { ThrowUnsupportedValueIf(type < 0 || type >= kDataTypes); }

void ReplyToMaps(const InstrumentCommand& reply, const ToleranceTable& table, std::int32_t type,
                 WexoToleranceMaps& maps) {
    // Must come before the map accesses below, because operator[] would insert an entry for a type
    // outside 0..17.
    ThrowUnlessDataType(type);
    // operator[] creates the data type's entry in both condition sets when it is absent, so one
    // reply serves set 0 and set 1.
    ToleranceTableToMaps(reply, table, maps[0][type], maps[1][type]);
}

// The command's address, then its items from the entries of `type`.
template <class Command>
void MapsToCommand(Command& command, const ToleranceTable& table, std::int32_t type, const WexoToleranceMaps& maps) {
    ThrowUnlessDataType(type);
    // Type 13 gives light type 13 / 6 = 2 and angle 13 % 6 = 1.
    command.LightTypeFull->value = type / kAnglesPerLightType;
    command.DataType->value = type % kAnglesPerLightType;
    // Stands in for a data type that a set lacks. It is declared outside the lambda because the
    // lambda returns a reference that must last through the call below.
    const ToleranceMap none;
    const auto entries = [&](int set) -> const ToleranceMap& {
        // find rather than operator[]: the maps are const and a lookup must not add entries.
        const auto it = maps[set].find(type);
        return it == maps[set].end() ? none : it->second;
    };
    ToleranceMapsToTable(command, table, entries(0), entries(1));
}

}  // namespace

void WexoToleranceItemToSTVS200(std::int32_t set, std::int32_t id, const VeltoTolerance& t) {
    // Target records are tested against the target table, defaults against the default table; the
    // pairing of command class and table must be the same here and in the transfers below.
    TestToleranceItem<Wexo_2_STVS_200>(kWexo2TargetTable, set, id, t);
}
void WexoToleranceItemToLMTS102(std::int32_t set, std::int32_t id, const VeltoTolerance& t) {
    TestToleranceItem<Wexo_2_LMTS_102>(kWexo2DefaultTable, set, id, t);
}
void WexoLMTG102ToToleranceMaps(const Wexo_2_LMTG_102& reply, std::int32_t type, WexoToleranceMaps& maps) {
    ReplyToMaps(reply, kWexo2DefaultTable, type, maps);
}
void WexoSTVG200ToToleranceMaps(const Wexo_2_STVG_200& reply, std::int32_t type, WexoToleranceMaps& maps) {
    ReplyToMaps(reply, kWexo2TargetTable, type, maps);
}
void WexoToleranceMapsToLMTS102(Wexo_2_LMTS_102& command, std::int32_t type, const WexoToleranceMaps& maps) {
    MapsToCommand(command, kWexo2DefaultTable, type, maps);
}
void WexoToleranceMapsToSTVS200(Wexo_2_STVS_200& command, std::int32_t type, const WexoToleranceMaps& maps) {
    MapsToCommand(command, kWexo2TargetTable, type, maps);
}

// ----------------------------------------------------------- the device

WexoDevice2::WexoDevice2(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link)
    : WexoDevice(instrumentNo, info, std::move(link)) {
    // Runs after the base constructor, so these rows replace the protocol-1 values. WexoDevice3 is
    // built through this constructor and starts from the same rows.
    ApplyCapabilityRows(Capabilities, kWexo2CapabilityChanges);
}

void WexoDevice2::BuildOfflineMap() { BuildOfflineMap_WexoDevice2(Simulator, OfflineMap); }

// ---------------------------------------------------- display conditions

void WexoDevice2::SetDisplayType(int32_t inDisplayType) {
    SetDisplayTypeWith<Wexo_2_OCNS_2>(inDisplayType, kDisplayTypeBits, kDisplayTypeMask);
}
void WexoDevice2::GetDisplayType(int32_t* outDisplayType) {
    // The mask here is in instrument bits, unlike the setter's, since it applies to what the
    // instrument reports.
    GetDisplayTypeWith<Wexo_2_OCNG_2>(outDisplayType, kDisplayTypeBits, kInstrumentDisplayBits);
}
void WexoDevice2::GetDispCondObs(std::int32_t* outObs) { GetDispCondObsWith<Wexo_2_OCNG_3>(outObs, kWexoObservers); }
void WexoDevice2::GetDispCondIll(std::int32_t* outIll) {
    GetDispCondIllWith<Wexo_2_OCNG_4>(outIll, kIlluminants1, kIlluminants2);
}
void WexoDevice2::SetObserverAndIlluminant(int inNum, int inObs, int inIll) {
    SetObserverAndIlluminantWith<Wexo_2_OCNS_3, Wexo_2_OCNS_4>(inNum, inObs, inIll, kWexoObservers, kIlluminants1,
                                                               kIlluminants2);
}

void WexoDevice2::SetUserIlluminant(const VeltoUserIlluminant* inIllData) {
    // The member pointer hands the shared helper this class's OCNS_11 sender, so the command goes
    // out with the protocol-2 class and time-out.
    SendUserIlluminantValues(*this, &WexoDevice2::Perform_OCNS_11, inIllData);
}

void WexoDevice2::GetUserIlluminant(VeltoUserIlluminant* outIllData) {
    // Refused before anything is sent.
    ThrowInvalidArgumentIf(outIllData == nullptr);
    Wexo_2_OCNG_11 command;
    Exchange(command);
    const std::vector<double>& values = command.Parameter->values;
    // The output array holds kUserIlluminantValues doubles; a longer reply would run past its end
    // in the copy below, so it is turned into zeros and an error.
    if (values.size() > kUserIlluminantValues) {
        std::fill_n(outIllData->data, kUserIlluminantValues, 0.0);
        throw VeltoException(VELTO_ERROR_UNEXPECTED_VALUE);
    }
    // Copies only what arrived: after a reply of 80 values, the last five outputs keep what the
    // caller had in them.
    std::copy(values.begin(), values.end(), outIllData->data);
}

// One row per plain setting: name, set command, get command, reply field, code table. A null table
// means the setting has no code translation; power saving is given in minutes.
#define WEXO2_VALUE_SETTINGS(X)                                               \
    X(Equation,    OCNS_6,  OCNG_6,  DispCondEquation, &kEquations)             \
    X(Direction,   OCNS_12, OCNG_12, LightDisp,        &kDirections)            \
    X(PowerSaving, BATS_1,  BATG_1,  AutoPowerOff,     nullptr)
// The setter leaves checking and sending to SetSetting. The getter tests its pointer first, and
// writes the output only after the exchange and the translation have succeeded.
#define WEXO2_DEFINE_VALUE_SETTING(NAME, SET, GET, FIELD, CODES) \
    void WexoDevice2::Set##NAME(int in) {                        \
        Wexo_2_##SET command;                                    \
        SetSetting(command, in, CODES);                          \
    }                                                            \
    void WexoDevice2::Get##NAME(int* out) {                      \
        ThrowInvalidArgumentIf(out == nullptr);                  \
        Wexo_2_##GET command;                                    \
        Perform_##GET(command);                                  \
        *out = GetSetting(command.FIELD->value, CODES);          \
    }
// Expands to SetEquation, GetEquation and the same pair for Direction and PowerSaving, so a search
// for those definitions ends here.
WEXO2_VALUE_SETTINGS(WEXO2_DEFINE_VALUE_SETTING)
#undef WEXO2_DEFINE_VALUE_SETTING
#undef WEXO2_VALUE_SETTINGS

// ------------------------------------------------------------- diagnosis

void WexoDevice2::SetDiagnosisDate(const VeltoDateTime* inDate) {
    // The date and the results by id belong to one record, read by MTRG_10 and written by MTRS_10,
    // which is why both setters name the read class as well as the write class.
    SetDiagnosisDateWith<Wexo_2_MTRG_10, Wexo_2_MTRS_10>(inDate);
}
void WexoDevice2::GetDiagnosisDate(VeltoDateTime* outDate) { GetDiagnosisDateWith<Wexo_2_MTRG_10>(outDate); }
void WexoDevice2::SetDiagnosisInfo(int inId, int inInfo) {
    // The result codes are not in the same order on both sides: interface 1 is instrument 0, and
    // interface 0 is instrument 3.
    SetDiagnosisInfoWith<Wexo_2_MTRG_10, Wexo_2_MTRS_10>(inId, inInfo, kDiagnosisResults);
}
void WexoDevice2::GetDiagnosisInfo(int inId, int* outInfo) {
    GetDiagnosisInfoWith<Wexo_2_MTRG_10>(inId, outInfo, kDiagnosisResults);
}

// --------------------------------------------------------------- senders

#define WEXO2_DEFINE_SENDER(CODE, TIMEOUT) \
    void WexoDevice2::Perform_##CODE(Wexo_2_##CODE& command) { Perform(command, TIMEOUT); }
// The header declares its senders from this same list, so a new row yields both declaration and
// definition; it needs a command class named Wexo_2_ plus the code.
WEXO2_SENDERS(WEXO2_DEFINE_SENDER)
#undef WEXO2_DEFINE_SENDER
