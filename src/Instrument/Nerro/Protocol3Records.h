// The stored-record operations that the protocol-3 device classes of
// several families share body for body, over the family's command classes
// and senders: the list of stored targets, the deletion of one target, the
// duplicate-identifier check and the load of one sample.  Each takes the
// device, the family's classes as template arguments, its record limits and
// the device's senders (callables taking the command).
#pragma once

#include <cstdint>

#include "Errors/VeltoException.h"
#include "Instrument/Halvo/HalvoJobSupport.h"
#include "Instrument/Nerro/RecordHeaderFillers.h"
#include "Instrument/VeltoDevice.h"
#include "Sensor/Layouts/TargetBitList.h"
#include "VeltoSDK.h"

namespace protocol3_records {

// The stored target numbers 1..lastTarget in ascending order, from the
// bits of the list command; the list is not touched when the read fails.
template <class List, class Send>
void GetSavedTargetList(VeltoTargetList* outList, std::int32_t lastTarget, Send&& send) {
    ThrowInvalidArgumentIf(outList == nullptr);
    List list;
    send(list);
    outList->size = static_cast<std::int32_t>(DecodeTargetBitList(list.IsTarget->values, lastTarget, outList->data));
}

// The number is checked whole (1..lastTarget, -9992): 65537 is no target 1.
template <class Delete, class Send>
void DeleteTargetData(std::int32_t inNum, std::int32_t lastTarget, Send&& send) {
    Delete command;
    nerro_record_fill::StoreIn(*command.TargetNo, inNum, 1, lastTarget);
    send(command);
}

// The number (-9992) and a null identifier (-9992) are refused before
// anything is sent; a reply naming a stored duplicate is -9960.
template <class Check, class Send>
void CheckTargetDuplication(std::int32_t inNum, const std::uint8_t* inUuid, std::int32_t lastTarget, Send&& send) {
    Check command;
    nerro_record_fill::StoreIn(*command.TargetNo, inNum, 1, lastTarget);
    ThrowInvalidArgumentIf(inUuid == nullptr);
    command.Uuid->values.assign(inUuid, inUuid + 16);
    send(command);
    if (command.DuplicationNo->value != 0) throw VeltoException(VELTO_ERROR_DUPLICATED_TARGET);
}

// Sample inNum (1..lastSample, -9992 before anything is sent): the header
// with job link and traceability, then the spectra; the cache is written
// only after both replies.
template <class Header, class Data, class Device, class SendHeader, class SendData>
void LoadSampleInfo(Device& device, std::int32_t inNum, std::int32_t lastSample, SendHeader&& sendHeader,
                    SendData&& sendData) {
    Header header;
    nerro_record_fill::StoreIn(*header.SampleNo, inNum, 1, lastSample);
    sendHeader(header);
    Data data;
    data.SampleNo->value = header.SampleNo->value;
    sendData(data);
    VeltoSamplePropertyAll record{};
    device.VALG15ToSamplePropertyAll(header, &record);
    device.NerroVALG100ToSampleCache(data, inNum, record);
}

// The save of the cached sample: with its identifier given, the whole
// record (fillWhole) and the spectra; otherwise the header (fillHeader),
// the spectra and, for a sample of a job step, the job link last.  Every
// command is filled and checked before the first goes out (-9953 with no
// sample cached).
template <class Whole, class Header, class JobLink, class Data, class Device, class FillWhole, class FillHeader,
          class FillData, class SendWhole, class SendHeader, class SendLink, class SendData>
void SaveSampleInfo(Device& device, std::int32_t inNum, FillWhole&& fillWhole, FillHeader&& fillHeader,
                    FillData&& fillData, SendWhole&& sendWhole, SendHeader&& sendHeader, SendLink&& sendLink,
                    SendData&& sendData) {
    ThrowUnsupportedValueIf(!device.SamplePropertyFilled);
    const VeltoSamplePropertyAll record = device.SampleProperty;
    Data data;
    if (device.SampleIdGiven) {
        Whole whole;
        fillWhole(whole, record);
        fillData(data, record);
        sendWhole(whole);
        sendData(data);
        return;
    }
    Header header;
    fillHeader(header, record);
    JobLink link;
    SamplePropertyAllToVALS12(link, inNum, record);
    fillData(data, record);
    sendHeader(header);
    sendData(data);
    if (record.step_num >= 0) sendLink(link);
}

// A job's sixteen-byte identifier: the job number within the class's
// declared range and a null pointer refused (-9992) before anything goes
// out; a read copies the reply's bytes.
template <class Command, class Send> void SetJobId(int inJobNum, const unsigned char* inId, Send&& send) {
    Command command;
    job_support::SetJob(command, inJobNum);
    job_support::CheckRecord(inId);
    command.JobFileID->values = UCharArrayToVector16(inId);
    send(command);
}
template <class Reply, class Send> void GetJobId(int inJobNum, unsigned char* outId, Send&& send) {
    job_support::CheckRecord(outId);
    Reply command;
    job_support::SetJob(command, inJobNum);
    send(command);
    CopyBytes(command.JobFileID->values, outId, 16);
}

}  // namespace protocol3_records
