// The instrument information every family reads the same way: the
// wavelength grid of "GEOG" 1, the serial number and name of "INIG" 0, the
// version of "INIG" 4, and for the extended record the variation ("INIG" 3),
// product ("INIG" 2) and custom ("INIG" 8) codes.  Templates over the
// family's command classes, which share these field names.
#pragma once

#include <cstdint>
#include <cstring>

#include "Instrument/Connection/ConnectInfo.h"
#include "Instrument/Operations/DeviceHelpers.h"
#include "VeltoSDK.h"

// The wavelength grid a connection keeps.
template <class Range>
void StoreWavelengthRange(ConnectInfo& info, const Range& range) {
    info.WaveLengthStart = range.WavelengthLower->value;
    info.WaveLengthEnd = range.WavelengthUpper->value;
    info.WaveLengthPitch = range.WavelengthPitch->value;
    info.DataCount = range.DataCount->value;
}

// The record from the three replies; the name's 32 bytes as they came.
template <class Identity, class Version, class Range>
void FillInstrumentInfo(VeltoInstrumentInfo& out, const Identity& identity, const Version& version,
                        const Range& range) {
    out.DataSize = range.DataCount->value;
    out.WaveLengthStart = range.WavelengthLower->value;
    out.WaveLengthEnd = range.WavelengthUpper->value;
    out.WaveLengthPitch = range.WavelengthPitch->value;
    out.SerialNo = static_cast<std::int32_t>(identity.SerialNo->value);
    out.VersionMajor = static_cast<std::int32_t>(version.VerMajor->value);
    out.VersionMinor = static_cast<std::int32_t>(version.VerMinor->value);
    out.VersionFree = static_cast<std::int32_t>(version.VerFree->value);
    std::memset(out.InstrumentName, 0, sizeof out.InstrumentName);
    CopyBytes(identity.ProductName->bytes, out.InstrumentName, sizeof out.InstrumentName);
}

// The extended record from the plain one and the three code replies; here
// the name is a terminated text of at most 31 characters.
template <class Variation, class Product, class Custom>
void FillInstrumentInfoEx(VeltoInstrumentInfoEx& out, const VeltoInstrumentInfo& info, const Variation& variation,
                          const Product& product, const Custom& custom) {
    out.DataSize = info.DataSize;
    out.WaveLengthStart = info.WaveLengthStart;
    out.WaveLengthEnd = info.WaveLengthEnd;
    out.WaveLengthPitch = info.WaveLengthPitch;
    out.SerialNo = info.SerialNo;
    out.VersionMajor = info.VersionMajor;
    out.VersionMinor = info.VersionMinor;
    out.VersionFree = info.VersionFree;
    out.VariationCode = variation.VariationCode->value;
    std::memset(out.InstrumentName, 0, sizeof out.InstrumentName);
    std::memcpy(out.InstrumentName, info.InstrumentName, ::strnlen(info.InstrumentName, sizeof out.InstrumentName - 1));
    std::memset(out.ProductCode, 0, sizeof out.ProductCode);
    CopyBytes(product.ProductCode->bytes, out.ProductCode, sizeof out.ProductCode);
    std::memset(out.CustomCode, 0, sizeof out.CustomCode);
    CopyBytes(custom.CustomCode->bytes, out.CustomCode, sizeof out.CustomCode);
}
