// The item accessor tables of the Brask tolerance tables: per condition set
// (0 or 1), a map from tolerance item id to the four fields of that item in
// one table command, upper enable, upper value, lower enable, lower value.
// A reading table's record gets the four values of a received command; a
// writing table's record sets them through the fields' range checks, in
// that order (the first refusal throws -9992 and leaves the fields before
// it written).  The tables are filled from the Brask 122 layout, so they
// hold exactly its items: 45 ids in set 0, the same without MI (-21) in
// set 1.  Each is built on first use and only read afterwards.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <unordered_map>

#include "Instrument/Tolerances/ToleranceTables.h"
#include "Sensor/Brask/Brask1Tolerances.h"
#include "Sensor/Layouts/ToleranceLayout.h"
#include "VeltoSDK.h"

// The tables of one command class; Writes: the records set, else they get.
template <class Command, bool Writes> class ToleranceItemAccessorTable {
public:
    // The four fields of one item: the group whose upper enable is field
    // `first` of the command.
    struct Accessors {
        const ToleranceItem* item;
        std::size_t first;

        VeltoTolerance Get(const Command& command) const
            requires(!Writes)
        {
            return ToleranceOf(ToleranceGroupAt(command, first));
        }
        void Set(Command& command, const VeltoTolerance& t) const
            requires(Writes)
        {
            SetToleranceGroup(command, first, t, *item);
        }
    };

    // Every item of both condition sets of the parts (tables over the same
    // command) under its id.
    ToleranceItemAccessorTable(std::initializer_list<ToleranceTable> parts) {
        for (const ToleranceTable& part : parts)
            for (int set = 0; set < 2; ++set) {
                const auto items = part.Items(set);
                for (std::size_t order = 0; order < items.size(); ++order)
                    sets_[set].emplace(items[order].id, Accessors{&items[order], part.IndexOf(set, order)});
            }
    }

    // The item's record, or null for a set other than 0 and 1 or an id that
    // set does not hold.
    const Accessors* Find(std::int32_t set, std::int32_t id) const {
        if (set != 0 && set != 1) return nullptr;
        const auto it = sets_[set].find(id);
        return it == sets_[set].end() ? nullptr : &it->second;
    }
    bool Contains(std::int32_t set, std::int32_t id) const { return Find(set, id) != nullptr; }
    // visit(id, record) for every item of the set, in no particular order
    // (nothing for a set other than 0 and 1).
    template <class Visitor> void Visit(std::int32_t set, Visitor&& visit) const {
        if (set != 0 && set != 1) return;
        for (const auto& [id, record] : sets_[set]) visit(id, record);
    }

private:
    std::array<std::unordered_map<std::int32_t, Accessors>, 2> sets_;
};

// The four tables, one line each: name, command, whether it writes, the
// layout's parts over that command.
#define BRASK_TOLERANCE_ITEM_ACCESSOR_TABLES(X)                                                        \
    X(BraskLMTG122ItemAccessors, Brask_1_LMTG_122, false, kBrask122DefaultClassic, kBrask122DefaultExtra) \
    X(BraskLMTS122ItemAccessors, Brask_1_LMTS_122, true, kBrask122DefaultClassic, kBrask122DefaultExtra)  \
    X(BraskSTVG122ItemAccessors, Brask_1_STVG_122, false, kBrask122TargetClassic, kBrask122TargetExtra)   \
    X(BraskSTVS122ItemAccessors, Brask_1_STVS_122, true, kBrask122TargetClassic, kBrask122TargetExtra)

#define BRASK_DECLARE_ACCESSOR_TABLE(NAME, COMMAND, WRITES, CLASSIC, EXTRA) \
    const ToleranceItemAccessorTable<COMMAND, WRITES>& NAME();
BRASK_TOLERANCE_ITEM_ACCESSOR_TABLES(BRASK_DECLARE_ACCESSOR_TABLE)
#undef BRASK_DECLARE_ACCESSOR_TABLE
