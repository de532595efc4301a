// QuibraDevice: the latest data (one spectrum of data type 1, SCI, or 2,
// SCE, per request) read from the instrument or through the host copy, and
// the white and user calibration references (an identifier and 39 values
// per calibration-data type 0..5), every value checked before the
// identifier goes out.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "Instrument/Rilko/CameraCalibrationReferences.h"
#include "Instrument/Operations/DeviceHelpers.h"
#include "Instrument/Measurement/LatestDataTypes.h"
#include "Instrument/Quibra/QuibraDevice.h"
#include "Instrument/Quibra/QuibraDevice2.h"

namespace {

// The protocol whose latest-data rows the Quibra classes serve (types 1, 2).
constexpr int kProtocol = 1;

// -9953 for a latest-data type other than 1 (SCI) and 2 (SCE).
void CheckLatestType(std::int32_t dataType) { ThrowUnsupportedValueIf(dataType != 1 && dataType != 2); }

// A state read of 0 or 1; -9952 for anything else.
std::uint16_t OffOn(std::int32_t value) {
    if (value != 0 && value != 1) throw VeltoException(VELTO_ERROR_UNEXPECTED_VALUE);
    return static_cast<std::uint16_t>(value);
}

// One value of magnitude DBL_EPSILON or more makes the spectrum count as data, and so does a NaN,
// because its comparison is false. `values` must point to 39 doubles.
bool AllBelowEpsilon(const double* values) {
    return std::all_of(values, values + 39, [](double v) { return std::fabs(v) < DBL_EPSILON; });
}

// Both filled flags are set whatever the values are, so an all-zero spectrum also becomes a filled
// entry; LoadQuibraLatest stores its zero spectra this way.
SpectralDataEntry Entry(const double (&spectrum)[39]) {
    SpectralDataEntry entry;
    entry.filled = entry.filled2 = true;
    std::copy(std::begin(spectrum), std::end(spectrum), entry.values.begin());
    return entry;
}

using camera_references::SetDeclared;

// The request codes of a calibration-data type 0..5.
constexpr camera_references::DataCodes kDataCodes[] = {
    {0, 1, 0}, {0, 1, 1}, {0, 2, 0}, {0, 2, 1}, {0, 0, 0}, {0, 0, 1},
};

// The white and user references: the request codes of kDataCodes.
struct References : camera_references::TableReferences<kDataCodes> {
    CAMERA_REFERENCE_COMMANDS(Quibra_1)
};

}  // namespace

// -------------------------------------------------------------- data types
void QuibraDevice::ConvertDataType(std::int32_t dataType, std::uint16_t* measCondType, std::uint16_t* dataTypeCode,
                                   std::uint16_t* trigger) {
    // The type is checked first, so an unsupported type is reported even when a pointer is null.
    // After the check, dataType - 1 is 0 for type 1 and 1 for type 2, so the cast to 16 bits loses
    // nothing.
    CheckLatestType(dataType);
    ThrowInvalidArgumentIf(measCondType == nullptr || dataTypeCode == nullptr || trigger == nullptr);
    std::int32_t trig = 0;
    IsTriggerData(&trig);
    *measCondType = 0;
    *dataTypeCode = static_cast<std::uint16_t>(dataType - 1);
    *trigger = OffOn(trig);
}

// ------------------------------------------------------------ direct reads
template <class Latest, class Device>
Latest QuibraDevice::RequestQuibraLatest(Device& device, std::int32_t dataType) {
    // Device is the concrete class, so the Perform_MSCG_100 called is the one that takes this
    // Latest. The three codes go in by position: 0 the condition type, 1 the data type, 2 the
    // trigger flag. Type 2 with the trigger off is sent as 0, 1, 0.
    std::uint16_t type = 0, code = 0, trigger = 0;
    device.ConvertDataType(dataType, &type, &code, &trigger);
    Latest latest;
    SetDeclared(latest, 0, type);
    SetDeclared(latest, 1, code);
    SetDeclared(latest, 2, trigger);
    device.Perform_MSCG_100(latest);
    return latest;
}

template <class Latest, class Device>
void QuibraDevice::ReadQuibraLatestSpec(Device& device, std::int32_t dataType, double* out) {
    CheckLatestType(dataType);
    ThrowInvalidArgumentIf(out == nullptr);
    const Latest latest = RequestQuibraLatest<Latest>(device, dataType);
    FloatVectorToDoubleArray39(latest.Ref1->values, out);
    // The test runs on the caller's buffer, so on the no-data error `out` already holds the
    // near-zero values.
    ThrowNoDataIf(AllBelowEpsilon(out));
}

template <class Latest, class Device>
void QuibraDevice::ReadQuibraLatestColor(Device& device, std::int32_t dataType, const VeltoColorCond* condition,
                                         double* out) {
    CheckLatestType(dataType);
    ThrowInvalidArgumentIf(condition == nullptr || out == nullptr);
    const Latest latest = RequestQuibraLatest<Latest>(device, dataType);
    device.CalcColor(condition, latest.Ref1->values, out);
}

void QuibraDevice::ReadLatestDataSpec(int32_t inDataType, double* outData) {
    ReadQuibraLatestSpec<Quibra_1_MSCG_100>(*this, inDataType, outData);
}

void QuibraDevice::ReadLatestDataColor(int32_t inDataType, const VeltoColorCond* inColorCond, double* outData) {
    ReadQuibraLatestColor<Quibra_1_MSCG_100>(*this, inDataType, inColorCond, outData);
}

// ---------------------------------------------------------- host copy
// Both entries are zero spectra until their reads succeed; a failure
// leaves the zero entries.
template <class Latest, class Device>
void QuibraDevice::LoadQuibraLatest(Device& device) {
    // The cache is emptied before anything is read. If the trigger or specular read fails, or
    // OffOn refuses the trigger, it stays empty; the two zero entries exist from the first store()
    // on.
    device.LatestDataCache.clear();
    std::int32_t trigger = 0, specular = 0;
    device.IsTriggerData(&trigger);
    const std::uint16_t triggerCode = OffOn(trigger);
    device.GetSpecularComponent(&specular);
    double spectra[2][39] = {};
    // The lambda holds `spectra` by reference, so the first call stores zeros and the second the
    // values read in between.
    const auto store = [&device, &spectra] {
        device.LatestDataCache[1] = Entry(spectra[0]);
        device.LatestDataCache[2] = Entry(spectra[1]);
    };
    store();
    Latest latest;
    latest.MeasCondType->value = 0;
    latest.IsTrigger->value = triggerCode;
    // k is both the data type code sent and the specular setting it belongs to; its cache key is k
    // + 1. Setting 0 reads k = 0 for key 1, setting 1 reads k = 1 for key 2, setting 2 reads both.
    // A spectrum not read stays zero.
    for (int k = 0; k < 2; ++k) {
        if (specular != k && specular != 2) continue;
        latest.DataType->value = static_cast<std::uint16_t>(k);
        device.Perform_MSCG_100(latest);
        // Results collect in the local array until the loop is through, so if the second read
        // throws, the first spectrum is not in the cache either.
        FloatVectorToDoubleArray39(latest.Ref1->values, spectra[k]);
    }
    store();
}

void QuibraDevice::LoadLatestData() { LoadQuibraLatest<Quibra_1_MSCG_100>(*this); }

// No device is passed, so the answer comes from the cache LoadLatestData fills. QuibraDevice2 does
// not replace this method and is also served with kProtocol 1.
void QuibraDevice::GetLatestDataSpec(int32_t inDataType, double* outData) {
    GetLodrixLatestDataSpec(LatestDataCache, kProtocol, inDataType, outData);
}

void QuibraDevice::GetLatestDataColor(int32_t inDataType, const VeltoColorCond* inColorCond, double* outData) {
    GetLodrixLatestDataColor(*this, LatestDataCache, kProtocol, inDataType, inColorCond, outData);
}

// ---------------------------------------------- calibration references
void QuibraDevice::SetWhiteCalibrationData(int32_t inDataType, int32_t inCalId, const double* inCalData) {
    // The four reference methods share References, so setting and getting a data type use the same
    // request codes.
    SetWhiteReference<References>(*this, inDataType, inCalId, inCalData);
}

void QuibraDevice::GetWhiteCalibrationData(int32_t inDataType, int32_t* outCalId, double* outCalData) {
    GetWhiteReference<References>(*this, inDataType, outCalId, outCalData);
}

void QuibraDevice::SetUserCalibrationData(int32_t inDataType, const char* inCalId, const double* inCalData) {
    SetUserReference<References>(*this, inDataType, inCalId, inCalData);
}

void QuibraDevice::GetUserCalibrationData(int32_t inDataType, char* outCalId, double* outCalData) {
    GetUserReference<References>(*this, inDataType, outCalId, outCalData);
}

// The protocol-2 class's latest data through the same algorithms.
template void QuibraDevice::ReadQuibraLatestSpec<Quibra_2_MSCG_100>(QuibraDevice2&, std::int32_t, double*);
// The template bodies are in this source file, so code in another source file can link to them
// only through explicit instantiations like these. A further command class needs its own set here.
template void QuibraDevice::ReadQuibraLatestColor<Quibra_2_MSCG_100>(QuibraDevice2&, std::int32_t,
                                                                     const VeltoColorCond*, double*);
template void QuibraDevice::LoadQuibraLatest<Quibra_2_MSCG_100>(QuibraDevice2&);
