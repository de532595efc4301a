// Connecting and reading the instrument information, the same for every
// family that speaks "COMS" 1, "GEOG" 1 and "INIG" 0, 2, 3, 4 and 8:
// templates over the family's command classes and its send path (a callable
// taking any command), logging under the family's unit and function names.
#pragma once

#include "Instrument/Connection/ConnectInfo.h"
#include "Instrument/Connection/InstrumentIdentity.h"
#include "Instrument/VeltoDevice.h"
#include "Logging/Logger.h"
#include "VeltoSDK.h"

// Remote mode on, then the wavelength grid into the connection, logged.
template <class Remote, class Range, class Send>
void ConnectRemoteMode(ConnectInfo& info, Send&& send, const char* unit, const char* function) {
    LogPrint("SDK", LOG_DEBUG, unit, __LINE__, function, "connect.");
    Remote remote;
    remote.RemoteMode->value = 1;
    send(remote);

    Range range;
    send(range);
    StoreWavelengthRange(info, range);
    LogPrint("SDK", LOG_INFO, unit, __LINE__, function, "(Connect) WaveLengthStart. %d", info.WaveLengthStart);
    LogPrint("SDK", LOG_INFO, unit, __LINE__, function, "(Connect) WaveLengthEnd. %d", info.WaveLengthEnd);
    LogPrint("SDK", LOG_INFO, unit, __LINE__, function, "(Connect) WaveLengthPitch. %d", info.WaveLengthPitch);
    LogPrint("SDK", LOG_INFO, unit, __LINE__, function, "(Connect) DataCount. %d", info.DataCount);
}

// Remote mode off.
template <class Remote, class Send>
void DisconnectRemoteMode(Send&& send, const char* unit, const char* function) {
    LogPrint("SDK", LOG_DEBUG, unit, __LINE__, function, "disconnect.");
    Remote remote;
    remote.RemoteMode->value = 0;
    send(remote);
}

// The information record from identity, version and wavelength grid.
template <class Identity, class Version, class Range, class Send>
void ReadInstrumentInfo(VeltoInstrumentInfo* outInfo, Send&& send) {
    ThrowInvalidArgumentIf(outInfo == nullptr);
    Identity identity;
    send(identity);
    Version version;
    send(version);
    Range range;
    send(range);

    FillInstrumentInfo(*outInfo, identity, version, range);
}

// The extended record: the plain one through `readInfo` (the device's own
// GetInstrumentInfo, which a derived class may replace), then the
// variation, custom and product codes.
template <class Variation, class Custom, class Product, class ReadInfo, class Send>
void ReadInstrumentInfoEx(VeltoInstrumentInfoEx* outInfo, ReadInfo&& readInfo, Send&& send) {
    ThrowInvalidArgumentIf(outInfo == nullptr);
    VeltoInstrumentInfo info{};
    readInfo(&info);
    Variation variation;
    send(variation);
    Custom custom;
    send(custom);
    Product product;
    send(product);

    FillInstrumentInfoEx(*outInfo, info, variation, product, custom);
}
