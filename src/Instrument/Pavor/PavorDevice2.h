// The Pavor device class of every protocol version but 1: PavorDevice
// with the protocol-2 twins of QuibraDevice2 (calibration status, the
// clear-using-interval switch and the clear at connect, exposure time, the
// white date after the interval evaluation) over the Pavor_2_ classes, and
// the latest data through Pavor_2_MSCG_100.
#pragma once

#include <cstdint>
#include <memory>

#include "Instrument/Pavor/PavorDevice.h"
#include "Instrument/Quibra/QuibraDevice2.h"

class PavorDevice2 : public PavorDevice {
public:
    PavorDevice2(int instrumentNo, ConnectInfo info, std::shared_ptr<CCommunication> link);

    void BuildOfflineMap() override;
    CAMERA_PROTOCOL2_OPERATIONS

#define PAVOR2_DECLARE_SENDER(CODE) void Perform_##CODE(Pavor_2_##CODE& command);
    CAMERA_PROTOCOL2_SENDERS(PAVOR2_DECLARE_SENDER)
#undef PAVOR2_DECLARE_SENDER

protected:
    void RequestSpectra(std::vector<float> (&lists)[3], std::int32_t* uv) override;
};

using Pavor2Commands = Protocol2Commands<Pavor_2_STSG_4, Pavor_2_CLSG_6, Pavor_2_CLSG_12, Pavor_2_CLSS_12,
                                         Pavor_2_STSS_13, Pavor_2_CAIG_9, Pavor_2_CAIS_9>;
