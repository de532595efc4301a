// Fillers that copy an interface target or sample record into the commands
// that write a target header (with its warning level) or a sample header.
//
// They take the record type as a template parameter: any record with the
// members of the interface's target / sample property records
// (VeltoTargetPropertyAll, VeltoSamplePropertyAll), whose `date` is either
// six integers or a date record with year ... second.
//
// Order of the checks: every record value without an instrument code is
// refused first (VeltoException, VELTO_ERROR_UNSUPPORTED_VALUE), then the
// fields are stored in list order through their range-checked setters
// (VeltoSensorCommandArgumentException at the first value out of range).
// Fields stored before a refusal keep their values; callers discard the
// commands.  Numbers are checked on their full value, never on the low bits
// that would fit the field, so target 65537 is refused rather than taken
// as 1.
#pragma once

#include <array>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <type_traits>
#include <vector>

#include "Errors/VeltoException.h"
#include "Sensor/Halvo/Halvo1Samples.h"
#include "Sensor/Halvo/Halvo1Targets.h"

namespace halvo1 {

// Identifier stored for a record that came without one.
inline constexpr std::string_view kPlaceholderUuid = "uuid            ";
static_assert(kPlaceholderUuid.size() == 16);

// The record's date as year, month, day, hour, minute, second.
template <class Record> std::array<std::int64_t, 6> DateOf(const Record& r) {
    if constexpr (std::is_array_v<std::remove_reference_t<decltype(r.date)>>) {
        return {r.date[0], r.date[1], r.date[2], r.date[3], r.date[4], r.date[5]};
    } else {
        return {r.date.year, r.date.month, r.date.day, r.date.hour, r.date.minute, r.date.second};
    }
}

[[noreturn]] inline void RefuseUnsupported() { throw VeltoException(VELTO_ERROR_UNSUPPORTED_VALUE); }

// Year less 2000, refused unless 0..255.
inline std::int64_t YearOffset(std::int64_t year) {
    const std::int64_t offset = year - 2000;
    if (offset < 0 || offset > 255) RefuseUnsupported();
    return offset;
}

// Warning or diagnosis bits: nothing above bit 5 (negative values included).
inline std::int64_t SixBits(std::int64_t bits) {
    if (bits < 0 || bits > 63) RefuseUnsupported();
    return bits;
}

// Interface code -> instrument code through a table indexed by the
// interface code; a code outside the table is refused.
template <std::size_t N> std::int64_t MapCode(std::int64_t value, const std::array<std::uint8_t, N>& codes) {
    if (value < 0 || value >= static_cast<std::int64_t>(N)) RefuseUnsupported();
    return codes[static_cast<std::size_t>(value)];
}

inline constexpr std::array<std::uint8_t, 3> kMeasModeCodes = {0, 1, 2};
inline constexpr std::array<std::uint8_t, 2> kMeasAreaCodes = {0, 1};
// data_attr 4..7 stand for the same kinds of data as 0..3.
inline constexpr std::array<std::uint8_t, 8> kInputAttrCodes = {0, 2, 3, 1, 0, 2, 3, 1};

template <class Bytes> std::string_view BytesOf(const Bytes& b, std::size_t n) {
    static_assert(sizeof(b[0]) == 1, "byte array expected");
    return std::string_view(reinterpret_cast<const char*>(&b[0]), n);
}

// The date and name fields that follow the record number in both header
// commands (indexes 1 to 7): Year as given, the rest through their setters;
// the name is its characters up to its first zero byte, zeros after them.
template <class Header>
void StoreDateAndName(Header& header, std::int64_t year, const std::array<std::int64_t, 6>& date,
                      std::string_view name) {
    header.Year->value = static_cast<std::uint8_t>(year);
    header.SetParam2_1To12(date[1]);
    header.SetParam3_1To31(date[2]);
    header.SetParam4_0To23(date[3]);
    header.SetParam5_0To59(date[4]);
    header.SetParam6_0To59(date[5]);
    header.DataName->SetText(name.substr(0, name.find('\0')));
}

}  // namespace halvo1

// Fills a target header command and its warning-level command from an
// interface target record.  useOwnUuid selects the record's identifier;
// otherwise the placeholder is stored.
template <class Record>
void HalvoTargetPropertyAllToSTVS2(Halvo_1_STVS_2& header, Halvo_1_STVS_8& warningCmd, std::int32_t targetNo,
                                   const Record& record, bool useOwnUuid) {
    using namespace halvo1;
    static_assert(sizeof(record.name) >= 30 && sizeof(record.uuid) == 16, "target record layout");
    const auto date = DateOf(record);
    const std::int64_t year = YearOffset(date[0]);
    const std::int64_t mode = MapCode(record.meas_mode, kMeasModeCodes);
    const std::int64_t area = MapCode(record.meas_area, kMeasAreaCodes);
    const std::int64_t inputAttr = MapCode(record.data_attr, kInputAttrCodes);
    const std::int64_t warning = SixBits(record.warning);
    const std::int64_t diagnosis = SixBits(record.diagnosis);
    const std::string_view name = BytesOf(record.name, 30);

    header.SetParam0_1To2500(targetNo);
    StoreDateAndName(header, year, date, name);
    header.SetParamArray8_0To50(std::vector<double>(std::begin(record.group_list), std::end(record.group_list)));
    header.SetParam9_0To0(0);
    header.SetParam10_0To2(mode);
    header.SetParam11_0To1(area);
    header.Uuid->SetText(useOwnUuid ? BytesOf(record.uuid, 16) : kPlaceholderUuid);
    header.DataInfo->value = static_cast<std::uint8_t>(warning);
    header.SetParam14_0To63(diagnosis);
    header.SetParam15_0To3(inputAttr);

    warningCmd.SetParam0_1To2500(targetNo);
    warningCmd.SetParam1_0To100(record.warning_level);
}

// Fills a sample header command from an interface sample record.
// useOwnUuid selects the record's identifier; otherwise the placeholder.
template <class Record>
void HalvoSamplePropertyAllToVALS10(Halvo_1_VALS_10& header, std::uint32_t sampleNo, const Record& record,
                                    bool useOwnUuid) {
    using namespace halvo1;
    static_assert(sizeof(record.name) >= 30 && sizeof(record.uuid) == 16, "sample record layout");
    const auto date = DateOf(record);
    const std::int64_t year = YearOffset(date[0]);
    if (record.data_attr != 0 && record.data_attr != 4) RefuseUnsupported();
    const std::int64_t mode = MapCode(record.meas_mode, kMeasModeCodes);
    const std::int64_t area = MapCode(record.meas_area, kMeasAreaCodes);
    const std::string_view name = BytesOf(record.name, 30);
    const std::int64_t warning = SixBits(record.warning);
    const std::int64_t diagnosis = SixBits(record.diagnosis);

    header.SetParam0_1To7500(sampleNo);
    StoreDateAndName(header, year, date, name);
    header.SetParam8_0To0(0);
    header.SetParam9_0To2(mode);
    header.SetParam10_0To1(area);
    header.Uuid->SetText(useOwnUuid ? BytesOf(record.uuid, 16) : kPlaceholderUuid);
    header.SetParam12_0To63(warning);
    header.SetParam13_0To63(diagnosis);
    header.SetParam14_1To2500(record.relation_target);
}
