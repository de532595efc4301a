// BraskDevice: the two display conditions (observer and illuminant each),
// the three user illuminants, the colour-difference equation and the
// fourteen custom index items, each through its Brask code table.
#include <algorithm>

#include "Instrument/Brask/BraskDevice.h"
#include "Instrument/Brask/BraskValueMaps.h"
#include "Instrument/Operations/CustomIndexSlots.h"
#include "Instrument/Protocols/Protocol5Conditions.h"
#include "Instrument/Records/UserIlluminantName.h"
#include "Instrument/Records/UserIlluminantValues.h"

namespace {

// Observers 0, 1 in both conditions; illuminants 1..25 in the first, 0..25
// in the second.
protocol5::DisplayConditionCodes DisplayCodes() {
    // Both conditions share one observer table but have an illuminant table each, so the last two
    // entries must keep their order: first condition, then second.
    return {brask_maps::ObserverToInstrumentMap(), brask_maps::ObserverToInstrumentMap(),
            brask_maps::IlluminantToInstrumentMap(), brask_maps::Illuminant2ToInstrumentMap()};
}

}  // namespace

// ------------------------------------------------------- display conditions
void BraskDevice::GetDispCondObsIll(int32_t* outObservers, int32_t* outIlluminants) {
    // Both pointers are checked before the first read, so a null in either one fails before any
    // command is sent.
    ThrowInvalidArgumentIf(outObservers == nullptr || outIlluminants == nullptr);
    GetDispCondObs(outObservers);
    GetDispCondIll(outIlluminants);
}

// The reply's codes go back to interface numbers through the same tables the setter uses.
void BraskDevice::GetDispCondIll(int32_t* out) {
    protocol5::GetDispCondIll(*this, &BraskDevice::Perform_OCNG_4, out, DisplayCodes());
}

void BraskDevice::SetObserverAndIlluminant(int inNum, int inObs, int inIll) {
    protocol5::SetObserverAndIlluminant<Brask_1_OCNS_3, Brask_1_OCNS_4>(*this, inNum, inObs, inIll, DisplayCodes());
}

void BraskDevice::GetObserverAndIlluminant(int inNum, int* outObs, int* outIll) {
    // The cast turns a negative number into a very large one, so -1 is refused by the same test as
    // 2. Only 0 and 1 get through to index the two-entry arrays below.
    ThrowUnsupportedValueIf(static_cast<unsigned>(inNum) > 1);
    ThrowInvalidArgumentIf(outObs == nullptr || outIll == nullptr);
    // The read fills both conditions, so it goes into local pairs and only the requested half is
    // handed out. If a read throws, the caller's variables keep their old values.
    std::int32_t observers[2] = {0, 0};
    std::int32_t illuminants[2] = {0, 0};
    GetDispCondObsIll(observers, illuminants);
    *outObs = observers[inNum];
    *outIll = illuminants[inNum];
}

// -------------------------------------------------------- user illuminants
void BraskDevice::SetUserIlluminant(const VeltoUserIlluminant* inIllData) { SetUserIlluminantMulti(0, inIllData); }

// User illuminant 0 is the one without a number in the interface, so this reads what
// SetUserIlluminant wrote.
void BraskDevice::GetUserIlluminant(VeltoUserIlluminant* outIllData) { GetUserIlluminantMulti(0, outIllData); }

// Every check (number, values, name) before the values go out; the name
// follows them.
void BraskDevice::SetUserIlluminantMulti(int inNum, const VeltoUserIlluminant* inIllData) {
    // This has to come first, because the value array and the name are both read through the
    // pointer below.
    ThrowInvalidArgumentIf(inIllData == nullptr);
    Brask_1_OCNS_11 values;
    Brask_1_OCNS_13 name;
    // Values and name travel in separate commands that each carry the number. Both must get the
    // same one, or the name would land on a different illuminant than its values.
    values.SetParam0_0To2(inNum);
    name.SetParam0_0To2(inNum);
    values.SetCheckedArray(1, std::vector<double>(inIllData->data, inIllData->data + kUserIlluminantValues), 0, 10000);
    name.Name->bytes = user_illuminant_name::NameBytes(inIllData->name);
    // If the second command throws, the values have already gone out, so a caller that retries
    // should send the whole record again.
    Perform_OCNS_11(values);
    Perform_OCNS_13(name);
}

// Bytes 10 to 15 of the record's name stay as the caller left them.
void BraskDevice::GetUserIlluminantMulti(int inNum, VeltoUserIlluminant* outIllData) {
    ThrowInvalidArgumentIf(outIllData == nullptr);
    Brask_1_OCNG_11 values;
    Brask_1_OCNG_13 name;
    values.SetParam0_0To2(inNum);
    name.SetParam0_0To2(inNum);
    // Both replies are in before the record is touched, so a failure of either command leaves the
    // caller's record unchanged.
    Perform_OCNG_11(values);
    Perform_OCNG_13(name);
    std::copy_n(values.Parameter->values.begin(), kUserIlluminantValues, outIllData->data);
    CopyBytes(name.Name->bytes, outIllData->name, user_illuminant_name::kNameWidth);
}

// ----------------------------------------------------------------- equation
void BraskDevice::SetEquation(int inEquation) {
    Brask_1_OCNS_6 command;
    // The interface number is translated first, and the resulting instrument code is then stored
    // in field 0.
    protocol5::StoreCode(command, 0, brask_maps::EquationToInstrumentMap().ToInstrument(inEquation));
    Perform_OCNS_6(command);
}

void BraskDevice::GetEquation(int* outEquation) {
    ThrowInvalidArgumentIf(outEquation == nullptr);
    Brask_1_OCNG_6 command;
    Perform_OCNG_6(command);
    *outEquation = brask_maps::EquationToSdkMap().ToInterface(command.DispCondEquation->value);
}

// ------------------------------------------------------------- custom index
void BraskDevice::SaveCustomIndex(const int32_t* list) {
    Brask_1_CDPS_0 command;
    // One command carries the whole list. To change a single item, load the list, edit it and save
    // it all again.
    lodrix_custom::FillSlots(command, brask_maps::CustomIndexToInstrumentMap(), list);
    Perform_CDPS_0(command);
}

void BraskDevice::LoadCustomIndex(int32_t* out) {
    ThrowInvalidArgumentIf(out == nullptr);
    Brask_1_CDPG_0 command;
    Perform_CDPG_0(command);
    // Reading needs the table of the opposite direction, so a new index item has to be added to
    // both maps.
    lodrix_custom::ReadSlots(command, brask_maps::CustomIndexToSdkMap(), out);
}
