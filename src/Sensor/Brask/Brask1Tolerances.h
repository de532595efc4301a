// Brask tolerance tables ("LMTG"/"LMTS" 122: the default table of a data
// type; "STVG"/"STVS" 122: the table of one target, 1..1100, and data
// type), laid out as the Brask 122 layout of Layouts/ToleranceLayout.h: 45
// items in condition set 0, the same without MI ("_2") in set 1, four
// fields each, 356 item fields behind DataType (and TargetNo).  A reply is
// stored as it arrives; nothing is checked by the reading classes.
//
// Field k (its position, from 0: DataType is field 0 of LMT, TargetNo and
// DataType fields 0 and 1 of STV) is read with GetField<k>() and written
// with SetField<k>(v), both typed and bounded from the layout at compile
// time: an enable is int8 and takes 0 or 1, a limit int16 and takes its
// item's bound (-2000..2000, or 0..2000).  A refused value throws -9992
// and leaves the field as it was.  GetField1 .. SetField357 are the same
// templates under numbered names, for every k the class has.  Both the
// reading and the writing classes carry them (the offline unit fills a
// reading class's reply through the setters).
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "Sensor/Brask/Brask1Records.h"
#include "Sensor/InstrumentCommand.h"
#include "Sensor/Layouts/CommandDeclaration.h"
#include "Sensor/Layouts/ToleranceTableLayout.h"

// Field K of a Brask 122 table whose items follow `Leading` header fields:
// its item, whether it is an enable, its type and its bounds.
template <std::size_t Leading, std::size_t K> struct Brask122Field {
    static constexpr std::size_t kItemFields = 4 * (kBrask122Layout.ItemCount(0) + kBrask122Layout.ItemCount(1));
    static_assert(K >= Leading && K < Leading + kItemFields, "not an item field of the table");
    static constexpr bool kEnable = (K - Leading) % 2 == 0;
    static constexpr const ToleranceItem& kItem = Tolerance122EntryAt(kBrask122Layout, (K - Leading) / 4).item;
    static_assert(kItem.enableKind == ParamKind::Int8 && kItem.valueKind == ParamKind::Int16);
    using Type = std::conditional_t<kEnable, std::int8_t, std::int16_t>;
    static constexpr double kLow = kEnable ? 0 : kItem.lower;
    static constexpr double kHigh = kEnable ? 1 : kItem.upper;
};

// The numbers 1 to 357, one X(n) each.
#define VELTO_BRASK_122_DIGITS_(X, P) \
    X(P##0) X(P##1) X(P##2) X(P##3) X(P##4) X(P##5) X(P##6) X(P##7) X(P##8) X(P##9)
#define VELTO_BRASK_122_FIELD_NUMBERS(X)                                                                         \
    X(1) X(2) X(3) X(4) X(5) X(6) X(7) X(8) X(9)                                                                 \
    VELTO_BRASK_122_DIGITS_(X, 1) VELTO_BRASK_122_DIGITS_(X, 2) VELTO_BRASK_122_DIGITS_(X, 3)                    \
    VELTO_BRASK_122_DIGITS_(X, 4) VELTO_BRASK_122_DIGITS_(X, 5) VELTO_BRASK_122_DIGITS_(X, 6)                    \
    VELTO_BRASK_122_DIGITS_(X, 7) VELTO_BRASK_122_DIGITS_(X, 8) VELTO_BRASK_122_DIGITS_(X, 9)                    \
    VELTO_BRASK_122_DIGITS_(X, 10) VELTO_BRASK_122_DIGITS_(X, 11) VELTO_BRASK_122_DIGITS_(X, 12)                 \
    VELTO_BRASK_122_DIGITS_(X, 13) VELTO_BRASK_122_DIGITS_(X, 14) VELTO_BRASK_122_DIGITS_(X, 15)                 \
    VELTO_BRASK_122_DIGITS_(X, 16) VELTO_BRASK_122_DIGITS_(X, 17) VELTO_BRASK_122_DIGITS_(X, 18)                 \
    VELTO_BRASK_122_DIGITS_(X, 19) VELTO_BRASK_122_DIGITS_(X, 20) VELTO_BRASK_122_DIGITS_(X, 21)                 \
    VELTO_BRASK_122_DIGITS_(X, 22) VELTO_BRASK_122_DIGITS_(X, 23) VELTO_BRASK_122_DIGITS_(X, 24)                 \
    VELTO_BRASK_122_DIGITS_(X, 25) VELTO_BRASK_122_DIGITS_(X, 26) VELTO_BRASK_122_DIGITS_(X, 27)                 \
    VELTO_BRASK_122_DIGITS_(X, 28) VELTO_BRASK_122_DIGITS_(X, 29) VELTO_BRASK_122_DIGITS_(X, 30)                 \
    VELTO_BRASK_122_DIGITS_(X, 31) VELTO_BRASK_122_DIGITS_(X, 32) VELTO_BRASK_122_DIGITS_(X, 33)                 \
    VELTO_BRASK_122_DIGITS_(X, 34)                                                                               \
    X(350) X(351) X(352) X(353) X(354) X(355) X(356) X(357)

// GetField<K> / SetField<K> of a table with LEADING header fields, and
// their numbered names.  A numbered name is a template so that only the
// numbers the table has compile (SetField1 of a target table does not).
#define VELTO_BRASK_122_NUMBERED_ACCESSORS_(K)                              \
    template <std::size_t N = K> auto GetField##K() const { return GetField<N>(); } \
    template <std::size_t N = K> void SetField##K(std::int64_t v) { SetField<N>(v); }
#define VELTO_BRASK_122_FIELD_ACCESSORS(LEADING)                                                     \
    template <std::size_t K> typename Brask122Field<LEADING, K>::Type GetField() const {             \
        return static_cast<const Param_t<typename Brask122Field<LEADING, K>::Type>&>(ParamAt(K)).value; \
    }                                                                                                \
    template <std::size_t K> void SetField(std::int64_t v) {                                         \
        SetCheckedScalar(K, static_cast<double>(v), Brask122Field<LEADING, K>::kLow,                 \
                         Brask122Field<LEADING, K>::kHigh);                                          \
    }                                                                                                \
    VELTO_BRASK_122_FIELD_NUMBERS(VELTO_BRASK_122_NUMBERED_ACCESSORS_)

VELTO_COMMAND(Brask_1_LMTG_122, "LMTG", 122,
              VELTO_BRASK_122_DEFAULT_TOLERANCE_FIELDS(Recv) VELTO_BRASK_122_FIELD_ACCESSORS(1))
VELTO_COMMAND(Brask_1_LMTS_122, "LMTS", 122,
              VELTO_BRASK_122_DEFAULT_TOLERANCE_FIELDS(Send) VELTO_BRASK_122_FIELD_ACCESSORS(1))
VELTO_COMMAND(Brask_1_STVG_122, "STVG", 122,
              VELTO_BRASK_122_TARGET_TOLERANCE_FIELDS(Recv, kBraskTargetCount)
                  VELTO_BRASK_122_FIELD_ACCESSORS(2))
VELTO_COMMAND(Brask_1_STVS_122, "STVS", 122,
              VELTO_BRASK_122_TARGET_TOLERANCE_FIELDS(Send, kBraskTargetCount)
                  VELTO_BRASK_122_FIELD_ACCESSORS(2))
