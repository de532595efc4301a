// Code tables of the UV conditions that several instrument families share
// (interface value <-> instrument code, first row wins in each direction):
//
//   UvSettingTable     the UV setting of the measurement conditions: the
//                      interface settings 0 (UV 100 %), 1 (UV cut) and 9
//                      (fluorescence-adjusted) travel as 0, 1 and 2;
//   TriggerCodeTable   the trigger flag IsTriggerData reports, 0 or 1, as
//                      the IsTrigger code of the same number;
//   RecordUvTable      the UV condition of a stored record (target, sample,
//                      job step): meas_uv 0, 1 and 3 travel as 0, 1 and 2;
//   FluCoefModeTable   the condition a UV-adjustment set was made for: the
//                      instrument swaps the codes of WI (interface 1) and
//                      Tint (interface 2); profile, WI and Tint, ISO
//                      brightness and Ganz keep 0, 3, 4 and 5.
//
// Each table is built on first use and only read afterwards.
#pragma once

#include <cstdint>

#include "Errors/VeltoException.h"
#include "Instrument/Operations/ValueMap.h"

using UvCodeMap = ValueMap<std::int32_t, std::int32_t>;

const UvCodeMap& UvSettingTable();
const UvCodeMap& TriggerCodeTable();
const ValueMap<std::int32_t, std::uint8_t>& RecordUvTable();
const ValueMap<std::int32_t, std::uint16_t>& FluCoefModeTable();

// A stored record's UV condition (VeltoSamplePropertyAll,
// VeltoTargetPropertyAll) through RecordUvTable: the instrument code into
// the record's meas_uv (-9952 for another code), the record's meas_uv into
// the code (-9953 for another value, the code left as it was); a null
// pointer is -9992.
template <class Record> void RecordUvToSdk(std::uint8_t code, Record* record) {
    if (record == nullptr) throw VeltoException(VELTO_ERROR_INVALID_ARGUMENT);
    record->meas_uv = RecordUvTable().ToInterface(code);
}
template <class Record> void RecordUvToInstrument(const Record* record, std::uint8_t* code) {
    if (record == nullptr || code == nullptr) throw VeltoException(VELTO_ERROR_INVALID_ARGUMENT);
    *code = RecordUvTable().ToInstrument(record->meas_uv);
}
