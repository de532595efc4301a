// velto/targets.hpp: the stored targets, their tolerances and the stored
// samples (part of velto/velto.hpp), and the views that read and store
// them: Instrument::stored_targets() and Instrument::stored_samples().
#ifndef VELTO_TARGETS_HPP
#define VELTO_TARGETS_HPP

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <ctime>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <VeltoSDK.h>

#include "codes.hpp"
#include "colour.hpp"
#include "connection.hpp"
#include "errors.hpp"
#include "values.hpp"

#include "detail/calls.hpp"

namespace velto {

// ---------------------------------------------------------------- targets

// A colour value a colour target stores for one of its two observer and
// illuminant conditions.
struct TargetColor {
    DataType type = DataType::sci;  // sci, or sce
    int condition = 0;              // 0 the first, 1 the second condition
    Observer observer = Observer::ten_degree;
    Illuminant illuminant = Illuminant::d65;
    Color color;
};

// A stored target: its name, and either its spectra (a spectral target) or
// its colour values (a colour target).
struct Target {
    int number = 0;
    std::string name;
    std::optional<Measurement> measurement;  // a spectral target's data
    std::vector<TargetColor> colors;         // a colour target's values
};

// One item of a tolerance table: a limit is in force when it has a value,
// an integer in the instrument's own unit for the item (the library scales
// nothing). A signed item takes -2000 to 2000, a colour difference 0 to
// 2000 (on Nerro, Lodrix, Jekra, Dorvo, Brask and Tavik an upper limit only,
// but for fmc2); with both limits lower lies below upper.
struct Tolerance {
    ToleranceItem item = ToleranceItem::de00;
    // The table: 0 on Halvo; 0 or 1 on Nerro, Lodrix, Jekra, Dorvo, Brask
    // and Tavik (one table each); on Wexo the data type of an angle's
    // spectrum (multi_angle(), 0 to 17; Wexo 1: 12 to 17).
    int table = 0;
    int condition = 0;  // 0 the first, 1 the second observer and illuminant condition
    std::optional<int> lower;
    std::optional<int> upper;
    friend bool operator==(const Tolerance& a, const Tolerance& b) noexcept {
        return a.item == b.item && a.table == b.table && a.condition == b.condition && a.lower == b.lower &&
               a.upper == b.upper;
    }
    friend bool operator!=(const Tolerance& a, const Tolerance& b) noexcept { return !(a == b); }
};

// A stored sample: its name, the target it relates to (0 none), when it
// was measured, and its spectra (and gloss).
struct Sample {
    int number = 0;
    std::string name;
    int target = 0;
    std::array<int, 6> date{};  // year, month, day, hour, minute, second
    Measurement measurement;
};

// ---------------------------------------------------------- the views

namespace detail {

// What a save of a target and of a sample share: the header's conditions,
// its date, the reading's grid, the record's clear.
class Records : public View {
protected:
    using View::View;
    // A condition for a header: the instrument's code, none where the model
    // has no such setting.
    std::optional<std::int32_t> condition(int (*function)(std::int32_t, std::int32_t*), const char* name) const {
        std::int32_t value = 0;
        const int ret = velto_hpp_scope(name).result(function(number_, &value), name);
        if (ret == VELTO_RET_NOT_SUPPORTED) return std::nullopt;
        check(ret, name);
        return value;
    }
    std::int32_t condition_or_0(int (*function)(std::int32_t, std::int32_t*), const char* name) const {
        return condition(function, name).value_or(0);
    }
    // The first call of a save (the record's clear): on a model that stores
    // no such records (30) the error names the save the caller asked for.
    void begin_save(int (*clear)(std::int32_t), const char* clear_name, const char* save_name,
                    const char* records) const {
        const int ret = velto_hpp_scope(clear_name).result(clear(number_), clear_name);
        if (ret == VELTO_RET_NOT_SUPPORTED)
            fail(ret, save_name,
                 std::string("this model stores no ") + records + " (" + clear_name +
                     ", the save's first call, returned 30)");
        check(ret, clear_name);
    }
    // A reading for a target or a sample of this instrument: its grid.
    static void check_grid(const Connection* connection, const Measurement& measurement) {
        const Range range = connection != nullptr ? connection->range : Range{};
        if (measurement.range() != range)
            throw std::invalid_argument("velto: a reading of " + std::to_string(measurement.range().start) + " to " +
                                        std::to_string(measurement.range().end) + " nm for an instrument of " +
                                        std::to_string(range.start) + " to " + std::to_string(range.end) + " nm");
    }
    // The local date and time, for a header.  The system clock's, not
    // std::time()'s: that may read a coarse clock still on the second
    // before the call.
    static void stamp(std::int32_t* date) {
        const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
        std::tm local{};
#if defined(_WIN32)
        localtime_s(&local, &now);
#else
        localtime_r(&now, &local);
#endif
        date[0] = local.tm_year + 1900;
        date[1] = local.tm_mon + 1;
        date[2] = local.tm_mday;
        date[3] = local.tm_hour;
        date[4] = local.tm_min;
        date[5] = local.tm_sec;
    }
};

}  // namespace detail

// The stored targets of an instrument (Instrument::stored_targets()), on
// Halvo, Nerro, Lodrix, Jekra, Wexo, Dorvo, Brask and Tavik; the other
// models throw Error(errc::not_supported). They go through the instrument's
// host-side target buffer, each member holding the instrument throughout,
// so threads may use them at once. A view of its Instrument: once that has
// ended, every member throws Error(errc::connection_error,
// "velto::StoredTargets").
class StoredTargets : private detail::Records {
public:
    // The numbers of the stored targets, ascending. Throws the Error of
    // VeltoSDK_GetSavedTargetList.
    [[nodiscard]] std::vector<int> list() const {
        auto record = std::make_unique<VeltoTargetList>();
        VELTO_HPP_CALL(VeltoSDK_GetSavedTargetList, number_, record.get());
        const int size = std::clamp(record->size, 0, static_cast<int>(std::size(record->data)));
        return std::vector<int>(record->data, record->data + size);
    }
    // Stored target n: its name and its spectra or colour values. Throws the
    // Error of VeltoSDK_LoadTargetInfo (errc::bad_param for a number outside
    // the model's range, its detail naming the range; errc::no_data for an
    // empty one) or of a read.
    [[nodiscard]] Target read(int n) const {
        const auto held = hold_instrument("VeltoSDK_LoadTargetInfo");
        target_call(velto_hpp_scope("VeltoSDK_LoadTargetInfo").result(VeltoSDK_LoadTargetInfo(number_, n)),
                    "VeltoSDK_LoadTargetInfo", n);
        VeltoTargetPropertyAll header{};
        VELTO_HPP_CALL(VeltoSDK_GetTargetPropertyAll, number_, &header);
        Target t;
        t.number = n;
        t.name = detail::field_text(header.name, sizeof header.name);
        double values[detail::kMaxValues];
        if (header.data_attr == 0 || header.data_attr == 4) {
            Measurement m(held.connection->range);
            for (int type = 0; type < detail::kDataTypes; ++type) {
                const int ret =
                    velto_hpp_scope("VeltoSDK_GetTargetData").result(VeltoSDK_GetTargetData(number_, type, values));
                if (detail::type_read(ret, "VeltoSDK_GetTargetData") != detail::TypeRead::held) continue;
                m.store(type, values, held.connection->type0_is_spectrum);
            }
            t.measurement = std::move(m);
            return t;
        }
        for (int type = 1; type <= 2; ++type) {
            for (int condition = 0; condition <= 1; ++condition) {
                VeltoColorCond cond{};
                const int ret = velto_hpp_scope("VeltoSDK_GetTargetDataColor")
                                    .result(VeltoSDK_GetTargetDataColor(number_, type, condition, &cond, values));
                if (detail::type_read(ret, "VeltoSDK_GetTargetDataColor") != detail::TypeRead::held) continue;
                TargetColor c;
                c.type = static_cast<DataType>(type);
                c.condition = condition;
                c.observer = static_cast<Observer>(cond.obs);
                c.illuminant = static_cast<Illuminant>(cond.illl);
                c.color.space = static_cast<ColorSpace>(cond.colorSpace);
                std::copy(values, values + 3, c.color.values.begin());
                t.colors.push_back(c);
            }
        }
        return t;
    }
    // Stores a reading of this instrument as spectral target n under a name
    // (at most 30 characters, Wexo 16), with the instrument's defaults
    // (tolerances, factors); a target stored under n is replaced. The
    // header carries the conditions of the data stored, whatever the
    // instrument is set to: the area in force; the specular component of
    // the spectra held (SCI, SCE, or both); the colour mode where the
    // reading lacks what the mode in force needs (the gloss of a mode with
    // gloss, the spectra of mode 3); UV cut where that is set, else UV 100 %
    // (the condition of a reading's first spectrum under a setting that
    // gives more, whose other spectra no target holds). The reading's data types that the header
    // takes are stored (the multi-angle model, Wexo, refuses a reading of
    // one spectrum: its targets hold its light types and angles). A reading
    // of another grid, or a name too long: std::invalid_argument; a refused
    // header, data type or save: the Error of its C function (errc::bad_param
    // for a number outside the model's range, its detail naming the range).
    void save(int n, std::string_view name, const Measurement& measurement) {
        const auto held = hold_instrument("VeltoSDK_SaveTargetInfo");
        VeltoTargetProperty header{};
        detail::copy_text(name, header.name, sizeof header.name, "target name");
        header.meas_type = condition_or_0(VeltoSDK_GetMeasurementType, "VeltoSDK_GetMeasurementType");
        const std::optional<std::int32_t> mode = condition(VeltoSDK_GetMeasurementMode, "VeltoSDK_GetMeasurementMode");
        header.meas_mode = mode.value_or(0);
        header.meas_area = condition_or_0(VeltoSDK_GetMeasurementArea, "VeltoSDK_GetMeasurementArea");
        const std::optional<std::int32_t> specular =
            condition(VeltoSDK_GetSpecularComponent, "VeltoSDK_GetSpecularComponent");
        header.meas_scie = specular.value_or(0);
        const std::optional<std::int32_t> uv = condition(VeltoSDK_GetUv, "VeltoSDK_GetUv");
        header.meas_uv = uv.value_or(0);
        check_grid(held.connection.get(), measurement);
        stamp(header.date);
        const bool multiAngle = held.connection->type0_is_spectrum;
        if (!multiAngle) {
            // The save asks for every data type the header's conditions
            // name: a mode with gloss (0 colour and gloss, 2 gloss alone)
            // for the gloss, mode 3 for its two spectra, each specular
            // component for its spectrum.
            const bool alternate = measurement.has(DataType::alternate_sci) || measurement.has(DataType::alternate_sce);
            if (mode && (*mode == 3 ? !alternate : ((*mode == 0 || *mode == 2) && !measurement.gloss())))
                header.meas_mode = 1;
            const bool sci = measurement.has(DataType::sci), sce = measurement.has(DataType::sce);
            if (specular && (sci || sce)) header.meas_scie = sci && sce ? 2 : sce ? 1 : 0;
            // (A target holds the spectra of one UV condition, and a
            // combined or adjusted setting names more than one.)
            if (uv && *uv != VELTO_UV_SETTING_CUT) header.meas_uv = VELTO_UV_SETTING_FULL;
        }
        if (multiAngle) {
            // The light types and angles of the spectra held (data type
            // VELTO_DATA_ANGLES x light type + angle).
            for (DataType type : measurement.types()) {
                header.meas_ldirection |= 1 << (static_cast<int>(type) / VELTO_DATA_ANGLES);
                header.meas_angle |= 1 << (static_cast<int>(type) % VELTO_DATA_ANGLES);
            }
        }
        begin_save(VeltoSDK_ClearTargetInfo, "VeltoSDK_ClearTargetInfo", "VeltoSDK_SaveTargetInfo", "targets");
        VELTO_HPP_CALL(VeltoSDK_SetTargetProperty, number_, &header);
        double values[detail::kMaxValues] = {};
        if (measurement.gloss() && !multiAngle) {
            values[0] = *measurement.gloss();
            set_data(0, values);
        }
        for (DataType type : measurement.types()) {
            const std::vector<double>& s = measurement.spectrum(type);
            std::copy(s.begin(), s.end(), values);
            std::fill(values + s.size(), values + detail::kMaxValues, 0.0);
            set_data(static_cast<int>(type), values);
        }
        target_call(velto_hpp_scope("VeltoSDK_SaveTargetInfo").result(VeltoSDK_SaveTargetInfo(number_, n)),
                    "VeltoSDK_SaveTargetInfo", n);
    }
    // Deletes stored target n: true when one was stored there, false when
    // the slot was empty (nothing is deleted then). Throws the Error of
    // VeltoSDK_GetSavedTargetList (but 30) or VeltoSDK_DeleteTargetData.
    // (Models differ on an empty slot, 0 or 25: an empty slot within the
    // model's numbers is not asked to be deleted.)
    // A model without targets: the delete's own refusal.
    bool erase(int n) {
        const auto held = hold_instrument("VeltoSDK_DeleteTargetData");
        auto record = std::make_unique<VeltoTargetList>();
        bool stored = true;
        const int listed =
            velto_hpp_scope("VeltoSDK_GetSavedTargetList").result(VeltoSDK_GetSavedTargetList(number_, record.get()));
        // (A failed list, a link gone among them, ends the delete here.)
        if (listed > VELTO_RET_WARNING && listed != VELTO_RET_NOT_SUPPORTED)
            detail::fail(listed, "VeltoSDK_GetSavedTargetList");
        if (listed <= VELTO_RET_WARNING) {
            const int size = std::clamp(record->size, 0, static_cast<int>(std::size(record->data)));
            stored = std::find(record->data, record->data + size, n) != record->data + size;
            VeltoCapability cap;
            if (!stored &&
                velto_hpp_scope("VeltoSDK_GetCapabilityOfTarget").result(VeltoSDK_GetCapabilityOfTarget(number_, &cap)) ==
                    VELTO_RET_OK &&
                n >= cap.list[0] && n <= cap.list[1])
                return false;
        }
        target_call(velto_hpp_scope("VeltoSDK_DeleteTargetData").result(VeltoSDK_DeleteTargetData(number_, n)),
                    "VeltoSDK_DeleteTargetData", n);
        return stored;
    }

    // The tolerance items that stored target n holds, table by table, each
    // condition, in the order of Capabilities::tolerance_items (items the
    // model lacks, and the second condition's MI and gloss, are left out).
    // Throws the Error of VeltoSDK_LoadTargetInfo or of a read.
    [[nodiscard]] std::vector<Tolerance> tolerances(int n) const {
        const auto held = hold_instrument("VeltoSDK_LoadTargetInfo");
        VELTO_HPP_CALL(VeltoSDK_LoadTargetInfo, number_, n);
        std::vector<Tolerance> list;
        const std::vector<std::int32_t> items = tolerance_item_codes();
        const int tables = held.connection->type0_is_spectrum ? detail::kDataTypes : 2;
        for (int table = 0; table < tables; ++table) {
            for (int condition = 0; condition <= 1; ++condition) {
                for (std::int32_t item : items) {
                    VeltoTolerance t{};
                    const int ret = velto_hpp_scope("VeltoSDK_GetToleranceForTarget")
                                        .result(VeltoSDK_GetToleranceForTarget(number_, table, condition, item, &t));
                    // 25: a table, condition or item the model does not
                    // keep; 45: one the target does not hold.
                    if (ret == VELTO_RET_BAD_PARAM || ret == VELTO_RET_NO_DATA) continue;
                    detail::check(ret, "VeltoSDK_GetToleranceForTarget");
                    Tolerance tolerance;
                    tolerance.item = static_cast<ToleranceItem>(item);
                    tolerance.table = table;
                    tolerance.condition = condition;
                    if (t.lower_enable != 0) tolerance.lower = t.lower_value;
                    if (t.upper_enable != 0) tolerance.upper = t.upper_value;
                    list.push_back(tolerance);
                }
            }
        }
        return list;
    }
    // Changes tolerance items of stored target n and stores the target
    // again; the other items, and its data, stay. A limit without a value is
    // switched off (its value stored as 0). Every item is checked before the
    // target is stored: a refused one (an item, table or condition the model
    // lacks, a limit out of range) throws the Error of
    // VeltoSDK_SetToleranceForTarget and the stored target is unchanged.
    void set_tolerances(int n, const std::vector<Tolerance>& tolerances) {
        const auto held = hold_instrument("VeltoSDK_SaveTargetInfo");
        VELTO_HPP_CALL(VeltoSDK_LoadTargetInfo, number_, n);
        for (const Tolerance& tolerance : tolerances) {
            VeltoTolerance t{};
            t.lower_enable = tolerance.lower ? 1 : 0;
            t.lower_value = tolerance.lower.value_or(0);
            t.upper_enable = tolerance.upper ? 1 : 0;
            t.upper_value = tolerance.upper.value_or(0);
            VELTO_HPP_CALL(VeltoSDK_SetToleranceForTarget, number_, tolerance.table, tolerance.condition,
                           static_cast<std::int32_t>(tolerance.item), &t);
        }
        VELTO_HPP_CALL(VeltoSDK_SaveTargetInfo, number_, n);
    }

private:
    friend class Instrument;
    StoredTargets(int number, const std::shared_ptr<detail::Connection>& connection) noexcept
        : Records(number, connection, "velto::StoredTargets") {}
    // A target call's return: a number refused (25) outside the model's
    // numbers names them.
    void target_call(int ret, const char* function, int n) const {
        if (ret <= VELTO_RET_WARNING) return;
        VeltoCapability cap;
        if (ret == VELTO_RET_BAD_PARAM &&
            velto_hpp_scope("VeltoSDK_GetCapabilityOfTarget").result(VeltoSDK_GetCapabilityOfTarget(number_, &cap)) ==
                VELTO_RET_OK &&
            (n < cap.list[0] || n > cap.list[1]))
            detail::fail(ret, function,
                         "target " + std::to_string(n) + ": the model stores targets " + std::to_string(cap.list[0]) +
                             " to " + std::to_string(cap.list[1]));
        detail::fail(ret, function);
    }
    // A data type of a new target: one its header does not take (25) is
    // left out; the save then says whether the header needed it.
    void set_data(int type, const double* values) {
        const int ret = velto_hpp_scope("VeltoSDK_SetTargetData").result(VeltoSDK_SetTargetData(number_, type, values));
        if (ret != VELTO_RET_BAD_PARAM) detail::type_read(ret, "VeltoSDK_SetTargetData");
    }
    // The model's tolerance items (none where it has no tolerance tables).
    std::vector<std::int32_t> tolerance_item_codes() const {
        VeltoCapability cap;
        if (!VELTO_HPP_OFFERED(VeltoSDK_GetCapabilityOfToleranceItem, number_, &cap)) return {};
        return std::vector<std::int32_t>(cap.list, cap.list + std::clamp(cap.cap_size, 0, 100));
    }
};

// The stored samples of an instrument (Instrument::stored_samples()), on
// Halvo, Nerro, Lodrix, Jekra, Wexo, Dorvo, Brask and Tavik; the other
// models throw Error(errc::not_supported). They go through the instrument's
// host-side sample buffer, each member holding the instrument throughout,
// so threads may use them at once. A view of its Instrument: once that has
// ended, every member throws Error(errc::connection_error,
// "velto::StoredSamples").
class StoredSamples : private detail::Records {
public:
    // The numbers of the stored samples, ascending: as many as
    // VeltoSDK_GetSavedSampleCount reports, found by loading each number of
    // the model's range from 1 (an exchange or more each) until that many
    // answered. (A simulated instrument counts the samples from 1 to the
    // first gap: the samples after a gap are not listed.) Throws the Error
    // of VeltoSDK_GetSavedSampleCount or of a load.
    [[nodiscard]] std::vector<int> list() const {
        const auto held = hold_instrument("VeltoSDK_GetSavedSampleCount");
        std::int32_t count = 0;
        VELTO_HPP_CALL(VeltoSDK_GetSavedSampleCount, number_, &count);
        std::vector<int> numbers;
        if (count <= 0) return numbers;
        VeltoCapability cap;
        VELTO_HPP_CALL(VeltoSDK_GetCapabilityOfSample, number_, &cap);
        for (int n = cap.list[0]; n <= cap.list[1] && static_cast<int>(numbers.size()) < count; ++n)
            if (stored(n)) numbers.push_back(n);
        return numbers;
    }
    // Stored sample n: its name, target, date and data. Throws the Error of
    // VeltoSDK_LoadSampleInfo (errc::bad_param for a number outside the
    // model's range, errc::no_data for an empty one) or of a read.
    [[nodiscard]] Sample read(int n) const {
        const auto held = hold_instrument("VeltoSDK_LoadSampleInfo");
        VELTO_HPP_CALL(VeltoSDK_LoadSampleInfo, number_, n);
        VeltoSamplePropertyAll header{};
        VELTO_HPP_CALL(VeltoSDK_GetSamplePropertyAll, number_, &header);
        Measurement m(held.connection->range);
        double values[detail::kMaxValues];
        for (int type = 0; type < detail::kDataTypes; ++type) {
            const int ret = velto_hpp_scope("VeltoSDK_GetSampleData")
                                .result(VeltoSDK_GetSampleData(number_, type, values));
            if (ret == VELTO_RET_BAD_PARAM || ret == VELTO_RET_NO_DATA) continue;  // not this header's
            detail::check(ret, "VeltoSDK_GetSampleData");
            m.store(type, values, held.connection->type0_is_spectrum);
        }
        Sample s{n, detail::field_text(header.name, sizeof header.name), header.relation_target, {}, std::move(m)};
        std::copy(std::begin(header.date), std::end(header.date), s.date.begin());
        return s;
    }
    // Stores a reading of this instrument as sample n under a name (at most
    // 30 characters, Wexo 16), related to target number `target` (0 for
    // none where the model allows it: Halvo 3-4, Nerro 3-5, Lodrix 3-5,
    // Jekra 3-5, Brask, Tavik), with the current measurement conditions and
    // the reading's data types that the header takes; a sample stored under
    // n is replaced. A reading of another grid: std::invalid_argument; a
    // refused header or save: the Error of its C function.
    void save(int n, std::string_view name, const Measurement& measurement, int target = 0) {
        const auto held = hold_instrument("VeltoSDK_SaveSampleInfo");
        check_grid(held.connection.get(), measurement);
        VeltoSampleProperty header{};
        detail::copy_text(name, header.name, sizeof header.name, "sample name");
        header.meas_type = condition_or_0(VeltoSDK_GetMeasurementType, "VeltoSDK_GetMeasurementType");
        header.meas_mode = condition_or_0(VeltoSDK_GetMeasurementMode, "VeltoSDK_GetMeasurementMode");
        header.meas_area = condition_or_0(VeltoSDK_GetMeasurementArea, "VeltoSDK_GetMeasurementArea");
        header.meas_scie = condition_or_0(VeltoSDK_GetSpecularComponent, "VeltoSDK_GetSpecularComponent");
        header.meas_uv = condition_or_0(VeltoSDK_GetUv, "VeltoSDK_GetUv");
        header.relation_target = target;
        stamp(header.date);
        if (held.connection->type0_is_spectrum) {
            // The multi-angle model keeps its angles and all three light types.
            header.meas_ldirection = 7;
            for (DataType type : measurement.types())
                header.meas_angle |= 1 << (static_cast<int>(type) % VELTO_DATA_ANGLES);
        }
        begin_save(VeltoSDK_ClearSampleInfo, "VeltoSDK_ClearSampleInfo", "VeltoSDK_SaveSampleInfo", "samples");
        VELTO_HPP_CALL(VeltoSDK_SetSampleProperty, number_, &header);
        double values[detail::kMaxValues] = {};
        if (measurement.gloss() && !held.connection->type0_is_spectrum) {
            values[0] = *measurement.gloss();
            set_data(0, values);
        }
        for (DataType type : measurement.types()) {
            const std::vector<double>& s = measurement.spectrum(type);
            std::copy(s.begin(), s.end(), values);
            std::fill(values + s.size(), values + detail::kMaxValues, 0.0);
            set_data(static_cast<int>(type), values);
        }
        VELTO_HPP_CALL(VeltoSDK_SaveSampleInfo, number_, n);
    }
    // Deletes stored sample n. Throws the Error of VeltoSDK_DeleteSampleData
    // (errc::bad_param for a number outside the model's range; the
    // simulator also for an empty one).
    void erase(int n) { VELTO_HPP_CALL(VeltoSDK_DeleteSampleData, number_, n); }

private:
    friend class Instrument;
    StoredSamples(int number, const std::shared_ptr<detail::Connection>& connection) noexcept
        : Records(number, connection, "velto::StoredSamples") {}
    // A data type of a new sample: one its header does not take (25) is
    // left out.
    void set_data(int type, const double* values) {
        const int ret = velto_hpp_scope("VeltoSDK_SetSampleData").result(VeltoSDK_SetSampleData(number_, type, values));
        if (ret != VELTO_RET_BAD_PARAM) detail::check(ret, "VeltoSDK_SetSampleData");
    }
    // True when sample n is stored: an empty number answers 45 (the Halvo
    // simulator 25, for a number within the range).
    bool stored(int n) const {
        const int ret = velto_hpp_scope("VeltoSDK_LoadSampleInfo").result(VeltoSDK_LoadSampleInfo(number_, n));
        if (ret == VELTO_RET_NO_DATA || ret == VELTO_RET_BAD_PARAM) return false;
        detail::check(ret, "VeltoSDK_LoadSampleInfo");
        return true;
    }
};

}  // namespace velto

#include "detail/calls_end.hpp"

#endif  // VELTO_TARGETS_HPP
