// PavorDevice: the white calibration, the measurement, the latest data
// (three spectra per reply, chosen by data type and UV setting) read from
// the instrument or through the host copy, and the white and user
// calibration references of areas 0 and 2, every value checked before the
// identifier goes out.
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <vector>

#include "Instrument/Rilko/CameraCalibrationReferences.h"
#include "Instrument/Operations/DeviceHelpers.h"
#include "Instrument/Pavor/PavorDevice.h"

namespace {

// The served data types, in the order of the host copy.
constexpr std::int32_t kLatestTypes[] = {1, 10, 12, 14};

// The position of a data type in kLatestTypes; -9953 for another type.
std::size_t LatestSlot(std::int32_t dataType) {
    const auto* at = std::find(std::begin(kLatestTypes), std::end(kLatestTypes), dataType);
    ThrowUnsupportedValueIf(at == std::end(kLatestTypes));
    return static_cast<std::size_t>(at - std::begin(kLatestTypes));
}

bool AllBelowEpsilon(const double* values) {
    return std::all_of(values, values + 39, [](double v) { return std::fabs(v) < DBL_EPSILON; });
}

// The area code of a calibration-data type (0 or 2); -9953 for another.
std::uint16_t DataTypeArea(std::int32_t dataType) {
    return static_cast<std::uint16_t>(PavorAreaTable().ToInstrument(dataType));
}

// The white and user references: the request is measurement type 0 and
// the area of the data type, the 39 values follow the two request fields.
struct References {
    CAMERA_REFERENCE_COMMANDS(Pavor_1)
    static constexpr std::size_t kDataField = 2;
    template <class Command>
    static void Select(Command& command, std::int32_t dataType) {
        command.MeasCondType->value = 0;
        command.MeasCondArea->value = DataTypeArea(dataType);
    }
};

}  // namespace

// -------------------------------------------- calibration, measurement
void PavorDevice::PerformWhiteCalibration() {
    Pavor_1_CALB_0 calibration;
    calibration.CalibrationType->value = 1;
    VeltoDevice::Perform_CALB_0(calibration);
    WriteWhiteCalibrationDate();
    UpdateCalibrationIntervalWarning(false);
}

void PavorDevice::PerformMeasurement() {
    UpdateCalibrationIntervalWarning(false);
    Pavor_1_MEAS_0 start;
    start.MeasControl->value = 1;
    Perform_MEAS_0(start);
}

// ------------------------------------------------------------ latest data
void PavorDevice::RequestSpectra(std::vector<float> (&lists)[3], std::int32_t* uv) {
    RequestSpectraWith<Pavor_1_MSCG_100>(*this, lists, uv);
}

// Under UV 0 the first list is data types 1 and 10; under 7, 8, 15 and 16
// the first two are types 10 and 12; under 9 to 12 all three are types 10,
// 12 and 14.  Another setting delivers nothing.
bool PavorDevice::ReadLatestSpectra(LatestSpectra& out) {
    std::int32_t uv = 0;
    RequestSpectra(out.lists, &uv);
    std::fill(std::begin(out.byType), std::end(out.byType), nullptr);
    const bool cut = uv == 7 || uv == 8 || uv == 15 || uv == 16;
    const bool fluorescence = uv >= 9 && uv <= 12;
    if (uv == 0) {
        out.byType[0] = out.byType[1] = &out.lists[0];
    } else if (cut || fluorescence) {
        out.byType[1] = &out.lists[0];
        out.byType[2] = &out.lists[1];
        if (fluorescence) out.byType[3] = &out.lists[2];
    }
    return uv == 0 || cut || fluorescence;
}

void PavorDevice::StoreLatestData(const double (&spectra)[4][39]) {
    for (std::size_t k = 0; k < std::size(kLatestTypes); ++k) {
        SpectralDataEntry entry;
        entry.filled = entry.filled2 = true;
        std::copy(std::begin(spectra[k]), std::end(spectra[k]), entry.values.begin());
        LatestDataCache[kLatestTypes[k]] = entry;
    }
}

// The list of a data type read now; -9991 when the UV setting delivers none.
const std::vector<float>& PavorDevice::LatestList(LatestSpectra& spectra, std::size_t slot) {
    ThrowNoDataIf(!ReadLatestSpectra(spectra) || spectra.byType[slot] == nullptr);
    return *spectra.byType[slot];
}

void PavorDevice::ReadLatestDataSpec(int32_t inDataType, double* outData) {
    const std::size_t slot = LatestSlot(inDataType);
    ThrowInvalidArgumentIf(outData == nullptr);
    LatestSpectra spectra;
    FloatVectorToDoubleArray39(LatestList(spectra, slot), outData);
    ThrowNoDataIf(AllBelowEpsilon(outData));
}

void PavorDevice::ReadLatestDataColor(int32_t inDataType, const VeltoColorCond* inColorCond, double* outData) {
    const std::size_t slot = LatestSlot(inDataType);
    ThrowInvalidArgumentIf(inColorCond == nullptr || outData == nullptr);
    LatestSpectra spectra;
    CalcColor(inColorCond, LatestList(spectra, slot), outData);
}

// The cache holds zero spectra for all four types until the reply is
// sorted; a UV setting that delivers nothing leaves the zeros (-9991).
void PavorDevice::LoadLatestData() {
    LatestDataCache.clear();
    double values[4][39] = {};
    StoreLatestData(values);
    LatestSpectra spectra;
    ThrowNoDataIf(!ReadLatestSpectra(spectra));
    for (std::size_t k = 0; k < 4; ++k)
        if (spectra.byType[k] != nullptr) FloatVectorToDoubleArray39(*spectra.byType[k], values[k]);
    StoreLatestData(values);
}

void PavorDevice::GetLatestDataSpec(int32_t inDataType, double* outData) {
    LatestSlot(inDataType);
    ThrowInvalidArgumentIf(outData == nullptr);
    const auto it = LatestDataCache.find(inDataType);
    ThrowNoDataIf(it == LatestDataCache.end());
    std::copy(it->second.values.begin(), it->second.values.end(), outData);
    ThrowNoDataIf(AllBelowEpsilon(outData));
}

void PavorDevice::GetLatestDataColor(int32_t inDataType, const VeltoColorCond* inColorCond, double* outData) {
    LatestSlot(inDataType);
    ThrowInvalidArgumentIf(inColorCond == nullptr || outData == nullptr);
    GetLatestDataSpec(inDataType, outData);
    CalcColor(inColorCond, std::vector<float>(outData, outData + 39), outData);
}

// ---------------------------------------------- calibration references
void PavorDevice::SetWhiteCalibrationData(int32_t inDataType, int32_t inCalId, const double* inCalData) {
    SetWhiteReference<References>(*this, inDataType, inCalId, inCalData);
}

void PavorDevice::GetWhiteCalibrationData(int32_t inDataType, int32_t* outCalId, double* outCalData) {
    GetWhiteReference<References>(*this, inDataType, outCalId, outCalData);
}

void PavorDevice::SetUserCalibrationData(int32_t inDataType, const char* inCalId, const double* inCalData) {
    SetUserReference<References>(*this, inDataType, inCalId, inCalData);
}

void PavorDevice::GetUserCalibrationData(int32_t inDataType, char* outCalId, double* outCalData) {
    GetUserReference<References>(*this, inDataType, outCalId, outCalData);
}
