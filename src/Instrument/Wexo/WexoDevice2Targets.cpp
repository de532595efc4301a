// WexoDevice2: the target and sample operations over the protocol-2
// classes (spectral values -100..1000, any light-type set but 2 alone), the
// duplicate check of a target identifier, and the checks of a target save.
#include <array>
#include <vector>

#include "Errors/VeltoException.h"
#include "Instrument/Operations/DeviceHelpers.h"
#include "Instrument/Wexo/WexoDevice2.h"

// ------------------------------------------------------------- targets
void WexoDevice2::CheckTargetInfoSave(int32_t inNum) {
    // Fills each command of the later save into locals and throws at the first bad value. Nothing
    // is sent here, so a refused save leaves the instrument's target untouched.
    CheckTargetHeaderSave(inNum);
    std::vector<Wexo_2_STVS_100> spectra;
    // The light-type set comes from the cached target property, not from the caller, so the
    // property has to be set or loaded before this check.
    FillTargetSpecSaveWith<WexoProtocol2>(inNum, TargetProperty.meas_ldirection, spectra);
    std::array<Wexo_2_STVS_101, 6> factors;
    FillTargetParametricSaveWith(inNum, Wexo2Cache, factors);
    std::array<Wexo_2_STVS_200, 18> tolerances;
    FillTargetToleranceSave2(inNum, tolerances);
}

void WexoDevice2::SetTargetProperty(const VeltoTargetProperty* inProperty) {
    WEXO2_LOG(LOG_DEBUG, "WexoDevice2::SetTargetProperty", "inProperty=%p", static_cast<const void*>(inProperty));
    // WexoProtocol2 selects the protocol-2 commands and value rules for the shared body; the other
    // target and sample operations below bind it the same way.
    SetTargetPropertyWith<WexoProtocol2>(inProperty);
}

void WexoDevice2::SetTargetPropertyAll(const VeltoTargetPropertyAll* inProperty) {
    WEXO2_LOG(LOG_DEBUG, "WexoDevice2::SetTargetPropertyAll", "inProperty=%p", static_cast<const void*>(inProperty));
    SetTargetPropertyAllWith<WexoProtocol2>(inProperty);
}

void WexoDevice2::SetTargetData(int32_t inDataType, const double* inData) {
    // Traced before the body runs, so a refused call is logged too; only the data type is written,
    // not the spectrum.
    WEXO2_LOG(LOG_DEBUG, "WexoDevice2::SetTargetData", "type=%d", inDataType);
    SetTargetDataWith<WexoProtocol2>(inDataType, inData);
}

void WexoDevice2::LoadTargetSpecData(int32_t inNum, int32_t* ioLightTypes) {
    LoadTargetSpecDataWith<WexoProtocol2>(inNum, ioLightTypes);
}

void WexoDevice2::SaveTargetSpecData(int32_t inNum, int32_t inLightTypes) {
    SaveTargetSpecDataWith<WexoProtocol2>(inNum, inLightTypes);
}

void WexoDevice2::CheckTargetDuplication(int32_t inNum, const uint8_t* inUuid) {
    // A null identifier is refused before anything is sent.
    ThrowInvalidArgumentIf(inUuid == nullptr);
    Wexo_2_STVS_104 command;
    // Parameter 0 is the target number, 1..200; a number outside throws before the identifier is
    // read.
    command.SetCheckedScalar(0, inNum, 1, 200);
    const std::vector<std::uint8_t> uuid = UCharArrayToVector16(inUuid);
    // The checked setter takes doubles, so the 16 bytes are widened first; any byte fits 0..255.
    command.SetCheckedArray(1, std::vector<double>(uuid.begin(), uuid.end()), 0, 255);
    Perform_STVS_104(command);
    // The reply is read from the command object that was sent. Zero means no stored target has
    // this identifier; any other value is reported as a duplicate.
    if (command.DuplicationNo->value != 0) throw VeltoException(VELTO_ERROR_DUPLICATED_TARGET);
}

// ------------------------------------------------------------- samples
void WexoDevice2::LoadSampleInfoForWexo(int32_t inNum, int32_t inLoadMask) {
    LoadSampleInfoWith<WexoProtocol2>(inNum, inLoadMask);
}

void WexoDevice2::SetSampleData(int32_t inDataType, const double* inData) {
    SetSampleDataWith<WexoProtocol2>(inDataType, inData);
}

void WexoDevice2::SaveSampleSpecData(int32_t inNum, int32_t inDataType,
                                     const std::map<std::int32_t, std::vector<double>>& spectra) {
    SaveSampleSpecDataWith<WexoProtocol2>(inNum, inDataType, spectra);
}

void WexoDevice2::CheckSampleSpecSave(int32_t inNum, int32_t inDataType, const std::vector<double>& values) const {
    // Gives the base class's save check the protocol-2 rules, matching those SaveSampleSpecData
    // sends under.
    CheckSampleSpecSaveWith<WexoProtocol2>(inNum, inDataType, values);
}
