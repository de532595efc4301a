// The Halvo protocol-3 calibration-traceability commands and MSCG_15
// against their class index: code, variant, field lists, names, ranges and
// payload sizes of the four shapes; the documented wire image of a property
// write and the replies of a property read and of MSCG_15.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Sensor/Halvo/Halvo3Commands.h"
#include "support/CommandCatalogue.h"
#include "support/CatalogueRows.h"

namespace halvo3_traceability_catalogue {

using Bytes = std::vector<std::uint8_t>;
using Maker = std::function<std::unique_ptr<InstrumentCommand>()>;

enum class Shape { TableRead, TableWrite, PropRead, PropWrite };

struct Row {
    const char* name;
    Maker make;
    Shape shape;
    const char* table;  // the table field's name (table shapes)
};

#define TRACE_ROW(CLS, SHAPE, TABLE) Row{#CLS, [] { return std::unique_ptr<InstrumentCommand>(new CLS); }, Shape::SHAPE, TABLE}

const std::vector<Row>& Rows() {
    static const std::vector<Row> rows = {
        TRACE_ROW(Halvo_3_CDTG_10, TableRead, "WhiteCalTable"), TRACE_ROW(Halvo_3_CDTS_10, TableWrite, "WhiteCalTable"),
        TRACE_ROW(Halvo_3_CDTG_13, PropRead, nullptr),          TRACE_ROW(Halvo_3_CDTS_13, PropWrite, nullptr),
        TRACE_ROW(Halvo_3_CDTS_14, TableWrite, "WhiteCalTable"), TRACE_ROW(Halvo_3_CDTS_15, TableWrite, "WhiteCalTable"),
        TRACE_ROW(Halvo_3_CDTG_20, TableRead, "GlossCalTable"), TRACE_ROW(Halvo_3_CDTS_20, TableWrite, "GlossCalTable"),
        TRACE_ROW(Halvo_3_CDTG_23, PropRead, nullptr),          TRACE_ROW(Halvo_3_CDTS_23, PropWrite, nullptr),
        TRACE_ROW(Halvo_3_CDTS_24, TableWrite, "GlossCalTable"), TRACE_ROW(Halvo_3_CDTS_25, TableWrite, "GlossCalTable"),
        TRACE_ROW(Halvo_3_UDTG_10, TableRead, "UserCalTable"),  TRACE_ROW(Halvo_3_UDTS_10, TableWrite, "UserCalTable"),
        TRACE_ROW(Halvo_3_UDTG_13, PropRead, nullptr),          TRACE_ROW(Halvo_3_UDTS_13, PropWrite, nullptr),
        TRACE_ROW(Halvo_3_UDTS_14, TableWrite, "UserCalTable"), TRACE_ROW(Halvo_3_UDTS_15, TableWrite, "UserCalTable"),
    };
    return rows;
}
#undef TRACE_ROW

// The header's classes of no table shape, held as the other catalogues hold
// theirs: a measurement's traceability, read alone.
const std::vector<CommandCatalogue::Row> kPlainRows = {READ(Halvo_3_MSCG_15, 5, 9)};

std::size_t SizeOf(const std::vector<std::shared_ptr<Param>>& list) {
    std::size_t total = 4;
    for (const auto& p : list) total += p->GetSize();
    return total;
}

std::vector<std::string> Names(const std::vector<std::shared_ptr<Param>>& list) {
    std::vector<std::string> out;
    for (const auto& p : list) out.push_back(p->Name());
    return out;
}

TEST(Halvo3TraceabilityCatalogue, EveryClassHasItsShape) {
    std::vector<std::string> indexed;
    for (const Row& row : Rows()) indexed.emplace_back(row.name);
    for (const CommandCatalogue::Row& row : kPlainRows) indexed.push_back(row.name);
    CommandCatalogue::ExpectIndexIsTheRegistry(indexed, {"Sensor/Halvo/Halvo3Traceability"});
    CommandCatalogue::CheckRows(kPlainRows, "Halvo_3_");
    const std::vector<std::string> date{"Year", "Montth", "Date", "Hour", "Minute", "Second", "uuid"};
    std::vector<std::string> all{"Num"};
    all.insert(all.end(), date.begin(), date.end());
    const double lo[] = {0, 0, 1, 1, 0, 0, 0, 0}, hi[] = {1, 255, 12, 31, 23, 59, 59, 255};
    for (const Row& row : Rows()) {
        SCOPED_TRACE(row.name);
        const std::string name = row.name;
        const auto cmd = row.make();
        EXPECT_EQ(CommandCodeToString(cmd->GetCode()), name.substr(8, 4));
        EXPECT_EQ(cmd->GetVariant(), std::stoi(name.substr(13)));
        EXPECT_FALSE(cmd->IsSecret());
        const auto block = cmd->GetIdBlock();
        const auto& send = block->SendParams();
        const auto& recv = block->RecvParams();
        switch (row.shape) {
        case Shape::TableRead:
            EXPECT_TRUE(send.empty());
            EXPECT_EQ(Names(recv), std::vector<std::string>{row.table});
            EXPECT_EQ(SizeOf(send), 4u);
            EXPECT_EQ(SizeOf(recv), 5u);
            break;
        case Shape::TableWrite:
            EXPECT_EQ(Names(send), std::vector<std::string>{row.table});
            EXPECT_TRUE(recv.empty());
            EXPECT_EQ(SizeOf(send), 5u);
            break;
        case Shape::PropRead:
            EXPECT_EQ(Names(send), std::vector<std::string>{"Num"});
            EXPECT_EQ(Names(recv), date);
            EXPECT_EQ(SizeOf(send), 5u);
            EXPECT_EQ(SizeOf(recv), 26u);
            break;
        case Shape::PropWrite:
            EXPECT_EQ(Names(send), all);
            EXPECT_TRUE(recv.empty());
            EXPECT_EQ(SizeOf(send), 27u);
            break;
        }
        // Every field is unsigned 8-bit (the uuid a list of 16), bounded as
        // the tables give it.
        for (std::size_t i = 0; i < cmd->ParamCount(); ++i) {
            const Param& p = cmd->ParamAt(i);
            const bool uuid = std::string(p.Name()) == "uuid";
            EXPECT_EQ(p.Kind(), uuid ? ParamKind::Array : ParamKind::UInt8) << p.Name();
            EXPECT_EQ(p.GetSize(), uuid ? 16 : 1) << p.Name();
            ASSERT_TRUE(p.Range().set) << p.Name();
            const std::size_t at = row.table != nullptr ? 0 : i;
            EXPECT_EQ(p.Range().min, lo[at]) << p.Name();
            EXPECT_EQ(p.Range().max, hi[at]) << p.Name();
        }
        // A new command goes out as its variant and zero bytes.
        const Bytes payload = cmd->MakeSendPayload();
        for (std::size_t i = 4; i < payload.size(); ++i) EXPECT_EQ(payload[i], 0) << i;
    }
}

TEST(Halvo3TraceabilityCatalogue, ThePropertyWriteImageAndTheReplies) {
    Halvo_3_CDTS_23 w;
    w.SetParam0_0To1(1);
    w.Year->value = 21;
    w.Montth->value = 5;
    w.Date->value = 6;
    w.Hour->value = 7;
    w.Minute->value = 8;
    w.Second->value = 9;
    for (std::uint8_t i = 0; i < 16; ++i) w.uuid->values[i] = static_cast<std::uint8_t>(0xF0 + i);
    Bytes expected{23, 0, 0, 0, 1, 21, 5, 6, 7, 8, 9};
    for (std::uint8_t i = 0; i < 16; ++i) expected.push_back(static_cast<std::uint8_t>(0xF0 + i));
    EXPECT_EQ(w.MakeSendPayload(), expected);
    EXPECT_EQ(CommandCodeToString(w.GetCode()), "CDTS");
    EXPECT_THROW(w.SetParam0_0To1(2), VeltoSensorCommandArgumentException);
    EXPECT_THROW(w.SetParam0_0To1(256), VeltoSensorCommandArgumentException) << "the whole value is checked";
    EXPECT_EQ(w.Num->value, 1);

    const InstrumentStatus ok{{'O', 'K', '0', '0'}, 0};
    Halvo_3_UDTG_13 r;
    Bytes reply{13, 0, 0, 0, 255, 13, 0, 24, 60, 61};
    for (std::uint8_t i = 0; i < 16; ++i) reply.push_back(i);
    ASSERT_TRUE(r.parse(r.GetCode(), ok, reply));
    // The instrument's bytes as they come.
    EXPECT_EQ(r.Year->value, 255);
    EXPECT_EQ(r.Montth->value, 13);
    EXPECT_EQ(r.Date->value, 0);
    EXPECT_EQ(r.Hour->value, 24);
    EXPECT_EQ(r.Minute->value, 60);
    EXPECT_EQ(r.Second->value, 61);
    EXPECT_EQ(r.uuid->values[15], 15);

    Halvo_3_MSCG_15 m;
    EXPECT_EQ(m.MakeSendPayload(), (Bytes{15, 0, 0, 0}));
    EXPECT_EQ(Names(m.GetIdBlock()->RecvParams()),
              (std::vector<std::string>{"TraceabilityCal", "TraceabilityCalTable", "TraceabilityGcalTable",
                                        "TraceabilityUvcalTable", "TraceabilityDiagTable"}));
    EXPECT_EQ(m.KeyOf(*m.TraceabilityGcalTable), "MSC_15_TraceabilityGcalTable");
    ASSERT_TRUE(m.parse(m.GetCode(), ok, Bytes{15, 0, 0, 0, 1, 0, 0xFF, 2, 0x80}));
    EXPECT_EQ(m.TraceabilityCal->value, 1);
    EXPECT_EQ(m.TraceabilityCalTable->value, 0);
    EXPECT_EQ(m.TraceabilityGcalTable->value, -1);
    EXPECT_EQ(m.TraceabilityUvcalTable->value, 2);
    EXPECT_EQ(m.TraceabilityDiagTable->value, -128);
    const double mlo[] = {0, 0, -1, 0, 0}, mhi[] = {1, 1, 1, 0, 0};
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(m.ParamAt(i).Kind(), ParamKind::Int8);
        EXPECT_EQ(m.ParamAt(i).Range().min, mlo[i]) << m.ParamAt(i).Name();
        EXPECT_EQ(m.ParamAt(i).Range().max, mhi[i]) << m.ParamAt(i).Name();
    }
}

}  // namespace halvo3_traceability_catalogue
