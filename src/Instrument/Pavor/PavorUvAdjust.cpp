/*
 * Turns area, condition and UV settings into instrument codes and back, and builds, decodes and
 * fits the records that the device templates in PavorUvAdjust.h exchange with the instrument.
 * Nothing here sends a command: the builders return filled command objects, and a value they
 * refuse throws before the caller has anything to send. A fit runs from RequireStoredData or a
 * fresh measurement through Fit into a record, which BuildCoefWrite then converts. The engine held
 * by the device is the state the last two functions work on.
 */
#include "Instrument/Pavor/PavorUvAdjust.h"

#include <cstring>

#include "Base/KeptForever.h"
#include "Instrument/UvAdjust/UvCodeTables.h"
#include "Instrument/Operations/ValueMap.h"

namespace pavor_uv {

namespace {

const ValueMap<std::int32_t, std::uint16_t>& AreaTable() {
    // The codes run against the interface values: area 0 goes out as 1 and area 2 as 0, so a code
    // must never be passed on as an area.
    static const auto& table = KeptForever(ValueMap<std::int32_t, std::uint16_t>{
        {0, 1},  // large area
        {2, 0},  // small area
    });
    return table;
}

// UV setting -> fluorescence measurement condition: the direct addresses,
// then the measuring settings.
const ValueMap<std::int32_t, std::uint16_t>& FluMeasCondTable() {
    // Several settings share a condition (1, 7 and 9 all give 0), so this table is only used from
    // setting to code; a condition does not tell which setting chose it.
    static const auto& table = KeptForever(ValueMap<std::int32_t, std::uint16_t>{
        {1, 0}, {13, 1}, {2, 2}, {14, 3},
        {7, 0}, {15, 1}, {8, 2}, {16, 3},
        {9, 0}, {10, 1}, {11, 2}, {12, 3},
    });
    return table;
}

template <class Map>
std::uint16_t CodeOf(const Map& map, std::int64_t value) {
    std::uint16_t code = 0;
    // The throw is what marks a failed lookup, since the initial 0 is itself a valid code in the
    // tables above.
    ThrowUnsupportedValueIf(!map.FindCode(value, &code));
    return code;
}
template <class Map>
std::int32_t ValueOf(const Map& map, std::uint16_t code) {
    std::int32_t value = 0;
    ThrowUnsupportedValueIf(!map.FindValue(code, &value));
    return value;
}

}  // namespace

std::uint16_t AreaCode(std::int64_t area) { return CodeOf(AreaTable(), area); }
std::int32_t AreaOfCode(std::uint16_t code) { return ValueOf(AreaTable(), code); }
std::uint16_t ModeCode(std::int64_t cond) { return CodeOf(FluCoefModeTable(), cond); }
std::int32_t ConditionOfMode(std::uint16_t code) { return ValueOf(FluCoefModeTable(), code); }

bool IsMeasuringUv(std::int64_t uv) { return (uv >= 7 && uv <= 12) || uv == 15 || uv == 16; }
bool IsDirectUv(std::int64_t uv) { return uv == 1 || uv == 2 || uv == 13 || uv == 14; }
std::uint16_t FluMeasCondOf(std::int64_t uv) { return CodeOf(FluMeasCondTable(), uv); }

void RequireSingleGeometry(int type) { uv_adjust::CheckGeometry(type, uv_adjust::kOneGeometry); }

CoefWrite BuildCoefWrite(int cond, int area, int uv, const VeltoUvAdjustCoef& utcRecord) {
    const std::uint16_t areaCode = AreaCode(area);
    const std::uint16_t mode = ModeCode(cond);
    const std::uint16_t fluCond = FluMeasCondOf(uv);
    CoefWrite write;
    write.ganz = cond == kUvCondGanz;
    Pavor_1_FLOS_0& header = write.header;
    header.MeasCondArea->value = areaCode;
    header.FluMeasCond->value = fluCond;
    header.FluCoefMode->value = mode;
    SetFluCoefDate(header, &utcRecord.date, kPavorFloDateField);

    Pavor_1_FLOS_1& arrays = write.arrays;
    arrays.MeasCondArea->value = areaCode;
    arrays.FluMeasCond->value = fluCond;
    arrays.SetFluCoef(DoubleArrayToVector39(utcRecord.coef));
    arrays.SetParamArray3_M200To200(DoubleArrayToVector39(utcRecord.corr));
    // For other conditions the scalars stay unfilled, and the ganz flag keeps SaveUvAdjustCoef2
    // from sending them.
    if (!write.ganz) return write;

    Pavor_1_FLOS_2& scalars = write.scalars;
    scalars.MeasCondArea->value = areaCode;
    scalars.FluMeasCond->value = fluCond;
    uv_adjust::SetGanzScalars(scalars, 2, utcRecord.ganz);
    return write;
}

Pavor_1_FLOS_13 BuildTraceabilityWrite(int number, const VeltoTraceabilityProp& prop) {
    const std::int32_t* d = prop.date;
    // The years allowed lie 0 to 255 above 2000, the base that CopyTraceabilityRead adds back.
    ThrowUnsupportedValueIf(d[0] < 2000 || d[0] > 2255 || !IsValidDate(d));
    ThrowInvalidArgumentIf(number < 0 || number > kLastUvCalTable);
    Pavor_1_FLOS_13 write;
    write.UvCalTable->value = static_cast<std::uint8_t>(number);
    StoreDate(write, VeltoDateTime{d[0], d[1], d[2], d[3], d[4], d[5]}, 4);
    write.uuid->values.assign(std::begin(prop.uuid), std::end(prop.uuid));
    return write;
}

void CopyTraceabilityRead(const Pavor_1_FLOG_13& read, VeltoTraceabilityProp& prop, VeltoUvAdjustTraceability& uv) {
    VeltoDateTime date{};
    CopyReplyDate(read, &date);
    // A stored year of 0 means 2000 and is not empty by itself: 1 January 2000, 00:00:00 still has
    // month and day 1.
    const bool dated = date.year != 0 || date.month != 0 || date.day != 0 || date.hour != 0 || date.minute != 0 ||
                       date.second != 0;
    ThrowNoDataIf(!dated);
    // Both codes are converted before the first output is written, so an unknown one leaves prop
    // and uv untouched.
    const std::int32_t area = AreaOfCode(read.MeasCondArea->value);
    const std::int32_t cond = ConditionOfMode(read.FluCoefMode->value);
    const std::int32_t values[6] = {date.year + 2000, date.month, date.day, date.hour, date.minute, date.second};
    std::copy(std::begin(values), std::end(values), prop.date);
    std::copy(read.uuid->values.begin(), read.uuid->values.begin() + 16, prop.uuid);
    uv.area = area;
    uv.uvcond = cond;
}

void Fit(VeltoDevice& device, std::int32_t area, int cond, int uv, const VeltoDateTime& now,
         VeltoUvAdjustCoef& record) {
    double result[kUvGanzOutputSize] = {};
    uv_adjust::ThrowEngineCode(
        device.UvAdjust->PerformUvAdjust(kSingleGeometry, area, cond, uv, kCoefficientCeiling, result));
    // The result holds three blocks in a row: with 39 values per spectrum, coef starts at 0, corr
    // at 39 and ganz at 78. An engine error has already thrown, leaving the record as it was.
    std::memcpy(record.coef, result, sizeof record.coef);
    std::memcpy(record.corr, result + kUvSpectrumSize, sizeof record.corr);
    std::memcpy(record.ganz, result + 2 * kUvSpectrumSize, sizeof record.ganz);
    record.date = now;
}

void RequireStoredData(VeltoDevice& device, std::int32_t area, int cond) {
    const UvAdjustManagerImpl& engine = device.UvAdjust->Impl();
    int samples = 1;
    if (cond == kUvCondGanz) {
        UvAdjustGanzSet set{};
        (void)engine.GetEachGanz(kSingleGeometry, &set);
        // A set left zeroed fails here too, as its count is 0.
        ThrowNoDataIf(set.count != 4 && set.count != 5);
        samples = set.count;
    }
    // The spectra read into these buffers are dropped; only the engine's code for each sample
    // matters. With a count of 4, samples 0 to 3 must be there.
    double full[kUvSpectrumSize];
    double cut[kUvSpectrumSize];
    for (int sample = 0; sample < samples; ++sample)
        uv_adjust::ThrowEngineCode(engine.GetData(kSingleGeometry, area, full, cut, sample));
}

}  // namespace pavor_uv
