// The time-out table of docs/connecting.md held to what it claims: each row
// to the declaration in the source file it names, a Halvo's exchanges and
// each line's calibration, measurement start, trigger-flag read and key
// press to the rows that cover them (their time-outs read back from the
// link), and the longest common call on a Halvo silent from its longest
// exchange timed against its row's figure.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "Platform/Clock.h"
#include "VeltoSDK.h"
#include "support/ExchangeTimeouts.h"
#include "support/FakeInstrument.h"
#include "support/OwnAddress.h"
#include "support/PortInfo.h"

namespace {

using velto::test::FakeInstrument;
using velto::test::Fields;

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct Row {
    std::string exchange;  // "COMG_3 (the trigger-data flag)", "every other exchange"
    int ms = 0;
    bool wait = false;  // a motor wait's limit
    std::string functions;
    std::string families;
    std::string file;  // relative to the source tree
    std::string line;  // as the page writes it
};

// The rows between the page's two marks.
std::vector<Row> TableRows() {
    const std::string page = ReadText(std::string(VELTO_SOURCE_DIR) + "/docs/connecting.md");
    const std::size_t begin = page.find("<!-- the exchanges' time-outs:");
    const std::size_t end = page.find("<!-- end of the exchanges' time-outs -->");
    std::vector<Row> rows;
    if (begin == std::string::npos || end == std::string::npos || end < begin) return rows;
    std::istringstream lines(page.substr(begin, end - begin));
    const std::regex form(R"(^\| ([^|]+) \| ([0-9.]+) s( \(a wait\))? \| [^|]+ \| ([^|]+) \| ([^|]+) \| `([^`]+)` \|$)");
    std::string line;
    while (std::getline(lines, line)) {
        std::smatch m;
        if (!std::regex_match(line, m, form)) continue;
        Row row;
        row.exchange = m[1];
        row.ms = static_cast<int>(std::stod(m[2]) * 1000 + 0.5);
        row.wait = m[3].matched;
        row.functions = m[4];
        row.families = m[5];
        row.file = m[6];
        row.line = line;
        rows.push_back(row);
    }
    return rows;
}

// The instrument codes a row's exchange names ("RSTS_0, RSTS_1": both).
std::vector<std::string> CodesOf(const std::string& exchange) {
    std::vector<std::string> codes;
    const std::regex code(R"(\b[A-Za-z]{4}_[0-9]+\b)");
    for (auto it = std::sregex_iterator(exchange.begin(), exchange.end(), code); it != std::sregex_iterator(); ++it)
        codes.push_back(it->str());
    return codes;
}

// Every row names a file of the tree that writes its figure in one of the
// forms a time-out takes there, for the exchange the row names: a sender's
// row of that command, a call of its sender with the figure, a named
// time-out, a motor wait's limit.
TEST(ExchangeTimeoutTable, EachRowHoldsToTheDeclarationItNames) {
    const std::vector<Row> rows = TableRows();
    ASSERT_GE(rows.size(), 20u) << "the table of docs/connecting.md is missing or unreadable";
    for (const Row& row : rows) {
        SCOPED_TRACE(row.line);
        const std::string source = ReadText(std::string(VELTO_SOURCE_DIR) + "/" + row.file);
        ASSERT_FALSE(source.empty()) << row.file << " is missing";
        const std::string ms = std::to_string(row.ms);
        std::vector<std::string> forms;
        if (row.wait) {
            forms.push_back(R"(MotorWaitLimits k\w+\{\d+, )" + ms + R"(\b)");
            forms.push_back(R"(\blimitMs = )" + ms + R"(;)");
        } else {
            for (const std::string& code : CodesOf(row.exchange)) {
                forms.push_back(R"(\bX\()" + code + ", " + ms + R"(\))");
                forms.push_back(R"(\bPerform_)" + code + R"(\(\w+, )" + ms + R"(\))");
            }
            forms.push_back(R"(\bconstexpr (int|std::int32_t) k\w*TimeoutMs = )" + ms + ";");
            forms.push_back(R"(\b\w+\(([^(),;]+, )+)" + ms + R"([,)])");
        }
        bool found = false;
        for (const std::string& f : forms) found = found || std::regex_search(source, std::regex(f));
        EXPECT_TRUE(found) << row.file << " writes no time-out of " << ms << " ms for " << row.exchange;
        if (row.wait) continue;
        // A row that names commands: the file, or a header of src/ it
        // includes (where its sender is declared), names each.
        std::string named = source;
        const std::regex include(R"re(#include "([^"]+)")re");
        for (auto it = std::sregex_iterator(source.begin(), source.end(), include); it != std::sregex_iterator(); ++it)
            named += ReadText(std::string(VELTO_SOURCE_DIR) + "/src/" + (*it)[1].str());
        for (const std::string& code : CodesOf(row.exchange))
            EXPECT_NE(named.find(code), std::string::npos) << row.file << " (and what it includes) does not name " << code;
    }
}

// Whether a row's families take in a model ("every model", "every family
// but Wexo and Pavor", "Halvo 4+, Nerro 4+, Brask", "Lodrix, Jekra").
bool Covers(const std::string& families, const std::string& product, int version) {
    if (families.find("every model") == 0) return true;
    const bool but = families.find("every family but ") == 0;
    if (families.find("every family") == 0 && !but) return true;
    bool named = false;
    const std::regex item(R"(\b([A-Z][a-z]+)(?: ([0-9]+)\+)?)");
    const std::string list = but ? families.substr(std::strlen("every family but ")) : families;
    for (auto it = std::sregex_iterator(list.begin(), list.end(), item); it != std::sregex_iterator(); ++it)
        if ((*it)[1] == product && (!(*it)[2].matched || version >= std::stoi((*it)[2].str()))) named = true;
    return but ? !named : named;
}

// The row of an exchange on a model: the one naming the command and
// covering the model, else the link's default row.
std::optional<Row> RowOf(const std::vector<Row>& rows, const std::string& code, const std::string& product,
                         int version) {
    std::optional<Row> fallback;  // a family's own default before the link's
    for (const Row& row : rows) {
        if (row.wait) continue;
        const std::vector<std::string> codes = CodesOf(row.exchange);
        if (codes.empty() && row.exchange.find("every other") == 0 && Covers(row.families, product, version) &&
            (!fallback || row.families.find("every") != 0))
            fallback = row;
        for (const std::string& c : codes)
            if (c == code && Covers(row.families, product, version)) return row;
    }
    return fallback;
}
std::optional<Row> HalvoRowOf(const std::vector<Row>& rows, const std::string& code) {
    return RowOf(rows, code, "Halvo", 1);
}

class HalvoTimeouts : public ::testing::Test {
protected:
    void Start(const std::string& host) {
        fake_ = std::make_unique<FakeInstrument>(FakeInstrument::Tcp(host));
        ASSERT_TRUE(fake_->Ready());
        velto::test::ScriptHalvoConnect(*fake_);
    }
    int Connect() { return velto::test::ConnectPort(fake_->PortName()); }
    // The latest-data reads: the trigger flag, then the reading.
    void ScriptReading() {
        fake_->OnCommand("COMG", 3, Fields().U16(0));
        Fields reading;
        for (int i = 0; i < 39; ++i) reading.F32(50.0f);
        fake_->OnCommand("MSCG", 10, reading.F32(90.0f));
    }
    std::unique_ptr<FakeInstrument> fake_;
};

// Each Halvo call's exchange is given the time-out of its row: the page's
// figure is what the link is asked for (the other exchanges of the call
// may go unanswered; their time-outs are capped).
TEST_F(HalvoTimeouts, EachExchangeIsGivenTheTimeOutOfItsRow) {
    const std::vector<Row> rows = TableRows();
    ASSERT_FALSE(rows.empty());
    struct Case {
        const char* code;
        const char* function;  // as its row names it
        std::function<int(int)> call;
    };
    const Case cases[] = {
        {"MEAS_0", "VeltoSDK_PerformMeasurement", [](int no) { return VeltoSDK_PerformMeasurement(no); }},
        {"COMG_3", "VeltoSDK_LoadLatestData", [](int no) { return VeltoSDK_LoadLatestData(no); }},
        {"COMG_3", "VeltoSDK_IsTriggerData",
         [](int no) {
             std::int32_t flag = -1;
             return VeltoSDK_IsTriggerData(no, &flag);
         }},
        {"CALB_0", "calibrations", [](int no) { return VeltoSDK_PerformZeroCalibration(no); }},
        {"dset_7", "VeltoSDK_PressKey", [](int no) { return VeltoSDK_PressKey(no, 0); }},
        {"RSTS_1", "VeltoSDK_ResetSetting", [](int no) { return VeltoSDK_ResetSetting(no); }},
        {"RSTS_0", "VeltoSDK_ResetSettingAndData", [](int no) { return VeltoSDK_ResetSettingAndData(no); }},
        {"STSG_4", "every other function",
         [](int no) {
             std::int32_t status = -1;
             return VeltoSDK_GetCalibrationStatus(no, &status);
         }},
    };
    int host = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.function) + ": " + c.code);
        const std::optional<Row> row = HalvoRowOf(rows, c.code);
        ASSERT_TRUE(row.has_value()) << "no row for " << c.code << " on Halvo";
        EXPECT_NE(row->functions.find(c.function), std::string::npos) << row->line;
        velto::test::ExchangeTimeouts timeouts;
        ASSERT_NO_FATAL_FAILURE(Start(velto::test::OwnAddress(8, host++)));
        const int no = Connect();
        ASSERT_GE(no, 0);
        // Each exchange answered at once; one without a script costs 0.3 s.
        ScriptReading();
        for (const char* code : {"COMS_3", "MEAS_0", "CALB_0", "dset_7", "RSTS_0", "RSTS_1", "STSG_4"}) {
            const std::string name(code);
            fake_->OnCommand(name.substr(0, 4), std::stoi(name.substr(5)), Fields());
        }
        timeouts.Cap(300);
        c.call(no);
        const std::vector<int> given = timeouts.For(c.code);
        ASSERT_FALSE(given.empty()) << c.code << " was not sent";
        EXPECT_EQ(given.front(), row->ms) << row->line;
        EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
        fake_.reset();
    }
}

// The longest common call, a Halvo's data read, on an instrument silent
// from its longest exchange (the trigger flag): 210 after twice the row's
// figure (the exchange, then its retry after the reopening, which the
// instrument's identity, answered at once, precedes) and the reopening's
// moment, waited out on the clock the fake instrument moves on at each
// request it leaves unanswered.
TEST_F(HalvoTimeouts, ASilentDataReadCostsTwiceTheTimeOutOfItsRow) {
    const std::optional<Row> row = HalvoRowOf(TableRows(), "COMG_3");
    ASSERT_TRUE(row.has_value());
    ASSERT_GT(row->ms, CCommunication::kDefaultTimeoutMs) << "the longest exchange of the data read";
    velto::test::ExchangeTimeouts timeouts;
    ASSERT_NO_FATAL_FAILURE(Start(velto::test::OwnAddress(8, 20)));
    const int no = Connect();
    ASSERT_GE(no, 0);
    fake_->SetSilenceMovesTheClockMs(row->ms);
    const std::size_t before = fake_->RequestCount();
    const auto realStart = std::chrono::steady_clock::now();
    const std::int64_t start = velto::MonotonicMs();
    EXPECT_EQ(VeltoSDK_LoadLatestData(no), VELTO_RET_TIMEOUT);
    const std::int64_t took = velto::MonotonicMs() - start;
    EXPECT_LT(std::chrono::steady_clock::now() - realStart, std::chrono::seconds(20)) << "waited in real time";
    EXPECT_GE(took, 2 * row->ms);
    EXPECT_LT(took, 2 * row->ms + 5000) << took << " ms";
    EXPECT_EQ(timeouts.For("COMG_3"), (std::vector<int>{row->ms, row->ms}));
    // The flag, the instrument's identity on the reopened connection, then
    // the flag's retry: nothing after it.
    EXPECT_TRUE(fake_->WaitForRequests(before + 3, 5000));
    ASSERT_EQ(fake_->RequestCount(), before + 3);
    EXPECT_EQ(fake_->Requests()[before + 1].codeText, "INIG");
    EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
}

// Every family's calibration, start and trigger-flag read, and key press:
// the time-out its exchange is given is its row's, or a model that lacks the
// function sends nothing (the model identifies as the product given, and
// commands without a script go unanswered, their time-outs capped and the
// look for a late reply after each shortened).
TEST(FamilyTimeouts, EachFamilysLongExchangesAreGivenTheTimeOutsOfTheirRows) {
    const std::vector<Row> rows = TableRows();
    ASSERT_FALSE(rows.empty());
    struct Model {
        const char* product;
        int version;
    };
    // The models of the protocol-1 lines, one camera model of each row its
    // line has (Brask's key press, Rilko's 50-s calibration, Pavor without
    // the trigger flag); Tavik, Quibra, Ulvex and Vardix answer as their
    // lines do, each camera model's connect and disconnect costing seconds.
    const Model models[] = {{"Halvo", 1}, {"Nerro", 1}, {"Lodrix", 1}, {"Jekra", 1}, {"Dorvo", 1},
                            {"Brask", 1}, {"Rilko", 1}, {"Pavor", 1}, {"Wexo", 1}};
    struct Case {
        const char* code;
        std::function<int(int)> call;
    };
    const Case cases[] = {
        {"CALB_0", [](int no) { return VeltoSDK_PerformZeroCalibration(no); }},
        {"MEAS_0", [](int no) { return VeltoSDK_PerformMeasurement(no); }},
        {"COMG_3",
         [](int no) {
             std::int32_t flag = -1;
             return VeltoSDK_IsTriggerData(no, &flag);
         }},
        {"dset_7", [](int no) { return VeltoSDK_PressKey(no, 0); }},
    };
    // One instrument answers as each model in turn: the product its
    // identification gives changes between the connects.
    velto::test::ExchangeTimeouts timeouts;
    FakeInstrument fake(FakeInstrument::Tcp(velto::test::OwnAddress(8, 30)));
    ASSERT_TRUE(fake.Ready());
    const velto::test::WirelessLimitsScope quick(velto::test::WirelessLimitsScope::Quick(fake.Port()));
    for (const char* code : {"COMS_3", "MEAS_0", "CALB_0", "dset_7", "COMG_3", "COMS_4", "MCNS_24"}) {
        const std::string name(code);
        fake.OnCommand(name.substr(0, 4), std::stoi(name.substr(5)), Fields());
    }
    // The camera models' connect steps and ready checks: no motor moving,
    // mask detection off, the power-on check passed, the wireless LAN off, a
    // 140 x 140 camera image.
    fake.OnCommand("LANG", 0, Fields().U8(0));
    fake.OnCommand("CAIG", 11, Fields().U16(140).U16(140));
    for (const char* code : {"STSG_10", "MCNG_24", "COMG_2", "MTRG_1", "STSG_11", "MCNG_4", "MCNG_1"}) {
        const std::string name(code);
        fake.OnCommand(name.substr(0, 4), std::stoi(name.substr(5)), Fields().U16(0));
    }
    for (const Model& m : models) {
        SCOPED_TRACE(std::string(m.product) + " " + std::to_string(m.version));
        velto::test::ScriptHalvoConnect(fake, static_cast<std::uint16_t>(m.version));
        fake.OnCommand("INIG", 0, Fields().I32(12345678).Text(m.product, 32).I32(840).I32(1024).I32(1000));
        timeouts.Cap(100);
        VeltoPortInfo port{};
        const std::string name = fake.PortName();
        std::memcpy(port.port_name, name.data(), name.size());
        int no = -1;
        ASSERT_LE(VeltoSDK_Connect(&port, &no), VELTO_RET_WARNING);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.code);
            const std::size_t before = timeouts.All().size();
            const int ret = c.call(no);
            std::vector<int> given;
            const auto all = timeouts.All();
            for (std::size_t i = before; i < all.size(); ++i)
                if (all[i].first == c.code) given.push_back(all[i].second);
            const std::optional<Row> row = RowOf(rows, c.code, m.product, m.version);
            ASSERT_TRUE(row.has_value());
            if (ret == VELTO_RET_NOT_SUPPORTED) {
                EXPECT_TRUE(given.empty()) << "a function the model lacks sent " << c.code;
            } else {
                ASSERT_FALSE(given.empty()) << c.code << " was not sent (the call returned " << ret << ")";
                EXPECT_EQ(given.front(), row->ms) << row->line;
            }
        }
        EXPECT_EQ(VeltoSDK_Disconnect(no), VELTO_RET_OK);
    }
}

}  // namespace
