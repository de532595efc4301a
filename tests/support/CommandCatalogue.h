// Table-walking checks shared by the command-catalogue and setter tests of
// every instrument family: a family's test lists its rows and calls these.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "Sensor/InstrumentCommand.h"

namespace CommandCatalogue {

using Bytes = std::vector<std::uint8_t>;
using Maker = std::function<std::unique_ptr<InstrumentCommand>()>;
template <class C> Maker Make() { return [] { return std::unique_ptr<InstrumentCommand>(new C); }; }

// One row of a class table: the class, its send and receive field counts,
// the request and reply payload sizes (variant included) and, where the
// table says, whether it carries a secret.
struct Row {
    std::string name;
    Maker make;
    int send, recv;
    std::size_t request, reply;
    std::optional<bool> secret;
};

// "<prefix><code>_<variant>" -> code and variant; the code stands at codeAt
// (the end of the prefix unless given).
inline void SplitName(const std::string& name, const std::string& prefix, std::string& code, int& variant,
                      std::size_t codeAt = std::string::npos) {
    const std::size_t at = codeAt == std::string::npos ? prefix.size() : codeAt;
    ASSERT_EQ(name.rfind(prefix, 0), 0u) << name;
    code = name.substr(at, 4);
    ASSERT_EQ(name[at + 4], '_') << name;
    variant = std::stoi(name.substr(at + 5));
}

// Payload size of a field list, variant included.
inline std::size_t SizeOf(const std::vector<std::shared_ptr<Param>>& list) {
    std::size_t total = 4;
    for (const auto& p : list) total += p->GetSize();
    return total;
}

// What a family adds to the row checks: where the code stands in the name
// (the end of the prefix unless given), a check of every field (told whether
// it is sent) and a check of every row's command.
struct Extra {
    std::size_t codeAt = std::string::npos;
    std::function<void(const Param&, bool sent)> field;
    std::function<void(const Row&, InstrumentCommand&)> row;
};

// A reply to the command whose every floating-point value is finite parses
// and passes the send path's reply check; NaN, +Inf or -Inf in the first, a
// middle or the last value of any floating-point reply field is refused by
// that check (-9952), the reply of the instrument and of the simulator
// alike.
template <class T>
bool CheckRealField(InstrumentCommand& cmd, const Param& field, std::size_t at, const Bytes& zeros) {
    const auto* scalar = dynamic_cast<const Param_t<T>*>(&field);
    const auto* array = dynamic_cast<const ParamArray_t<T>*>(&field);
    if (scalar == nullptr && array == nullptr) return false;
    const std::size_t count = scalar != nullptr ? 1 : array->values.size();
    const T refused[] = {std::numeric_limits<T>::quiet_NaN(), std::numeric_limits<T>::infinity(),
                         -std::numeric_limits<T>::infinity()};
    for (const std::size_t index : {std::size_t{0}, count / 2, count - 1}) {
        for (const T value : refused) {
            Bytes payload = zeros;
            std::memcpy(payload.data() + at + index * sizeof(T), &value, sizeof(T));
            EXPECT_TRUE(cmd.parse(cmd.GetCode(), InstrumentStatus{}, payload)) << field.Name();
            try {
                cmd.RefuseNotFiniteReply();
                ADD_FAILURE() << field.Name() << "[" << index << "] = " << value << " taken";
            } catch (const VeltoException& e) {
                EXPECT_EQ(e.GetCode(), VELTO_ERROR_UNEXPECTED_VALUE) << field.Name();
            }
        }
    }
    return true;
}
inline void CheckRepliesRefuseNotFinite(InstrumentCommand& cmd) {
    const auto& recv = cmd.GetIdBlock()->RecvParams();
    Bytes zeros(SizeOf(recv), 0);
    const std::int32_t variant = cmd.GetVariant();
    std::memcpy(zeros.data(), &variant, 4);
    if (recv.empty()) return;
    EXPECT_TRUE(cmd.parse(cmd.GetCode(), InstrumentStatus{}, zeros)) << "a reply of zeros";
    cmd.RefuseNotFiniteReply();
    std::size_t at = 4;
    for (const auto& field : recv) {
        if (!CheckRealField<float>(cmd, *field, at, zeros)) CheckRealField<double>(cmd, *field, at, zeros);
        at += field->GetSize();
    }
}

// Checks one row against its class: code and variant from the name, the
// secret mark (where the row gives one), field counts and payload sizes, a
// new command serialising to its variant and zero bytes only, declaration
// order being wire order (send list then receive list, every field in one
// list), field names unique, every declared range an interval (a point
// for fixed values) and CheckRepliesRefuseNotFinite.
inline void CheckRow(const Row& row, const std::string& prefix, const Extra& extra = {}) {
    std::string code;
    int variant = -1;
    SplitName(row.name, prefix, code, variant, extra.codeAt);
    auto cmd = row.make();
    EXPECT_EQ(cmd->GetCode(), MakeCommandCode(code));
    EXPECT_EQ(CommandCodeToString(cmd->GetCode()), code);
    EXPECT_EQ(cmd->GetVariant(), variant);
    if (row.secret) {
        EXPECT_EQ(cmd->IsSecret(), *row.secret);
    }
    const auto block = cmd->GetIdBlock();
    EXPECT_EQ(static_cast<int>(block->SendParams().size()), row.send);
    EXPECT_EQ(static_cast<int>(block->RecvParams().size()), row.recv);
    EXPECT_EQ(SizeOf(block->SendParams()), row.request);
    EXPECT_EQ(SizeOf(block->RecvParams()), row.reply);
    if (extra.row) extra.row(row, *cmd);

    const Bytes payload = cmd->MakeSendPayload();
    ASSERT_EQ(payload.size(), row.request);
    std::int32_t wireVariant = 0;
    std::memcpy(&wireVariant, payload.data(), 4);
    EXPECT_EQ(wireVariant, variant);
    for (std::size_t i = 4; i < payload.size(); ++i) EXPECT_EQ(payload[i], 0) << "byte " << i;

    const auto& all = block->AllParams();
    ASSERT_EQ(all.size(), static_cast<std::size_t>(row.send + row.recv));
    std::set<std::string> fieldNames;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const bool sent = i < block->SendParams().size();
        const auto& expected = sent ? block->SendParams()[i] : block->RecvParams()[i - block->SendParams().size()];
        EXPECT_EQ(all[i], expected) << "field " << i;
        EXPECT_TRUE(fieldNames.insert(all[i]->Name()).second) << all[i]->Name();
        if (all[i]->Range().set) {
            EXPECT_LE(all[i]->Range().min, all[i]->Range().max) << all[i]->Name();
        }
        if (extra.field) extra.field(*all[i], sent);
    }
    CheckRepliesRefuseNotFinite(*cmd);
}

// Checks every row of a table with CheckRow; no class is listed twice.
inline void CheckRows(const std::vector<Row>& rows, const std::string& prefix, const Extra& extra = {}) {
    std::set<std::string> names;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_TRUE(names.insert(row.name).second) << "listed twice";
        CheckRow(row, prefix, extra);
    }
}

#ifdef VELTO_COMMAND_CLASSES_PATH
// A command class as the registry lists it: the header that declares it,
// from src/ ("Sensor/Halvo/Halvo1Settings.h"), and its name.
struct DeclaredClass {
    std::string header;
    std::string name;
};

// The registry: every command class the headers of src/Sensor declare, as
// the build lists them from the preprocessed headers
// (support/ListCommandClasses.cmake), a class a macro declares included.
inline const std::vector<DeclaredClass>& DeclaredClasses() {
    static const std::vector<DeclaredClass> classes = [] {
        std::vector<DeclaredClass> out;
        std::ifstream in(VELTO_COMMAND_CLASSES_PATH);
        for (DeclaredClass c; in >> c.header >> c.name;) out.push_back(c);
        return out;
    }();
    return classes;
}

// A class index against the registry, both ways: every class that a header
// of the set declares (a header whose path begins with one of `headers`:
// "Sensor/Halvo/Halvo1" for every header of Halvo's protocol 1) has its
// row, named with its header where it has none; and every row names a class
// of those headers. A command added with its row changes no count here.
inline void ExpectIndexIsTheRegistry(const std::vector<std::string>& names,
                                     std::initializer_list<std::string_view> headers) {
    ASSERT_FALSE(DeclaredClasses().empty()) << "no registry at " << VELTO_COMMAND_CLASSES_PATH;
    const auto ofTheSet = [&](const std::string& header) {
        for (std::string_view h : headers)
            if (header.rfind(h, 0) == 0) return true;
        return false;
    };
    const std::set<std::string> indexed(names.begin(), names.end());
    std::set<std::string> declared;
    for (const DeclaredClass& c : DeclaredClasses()) {
        if (!ofTheSet(c.header)) continue;
        declared.insert(c.name);
        EXPECT_TRUE(indexed.contains(c.name)) << c.name << " (" << c.header << ") has no row in the class index";
    }
    EXPECT_FALSE(declared.empty()) << "no header of the set declares a class";
    for (const std::string& name : indexed)
        EXPECT_TRUE(declared.contains(name)) << "the row of " << name << " names a class no header of the set declares";
}
// The same of the rows of a class table, each row naming its class
// (`name`, "Halvo_1_CALB_0").
template <class IndexRow>
void ExpectIndexIsTheRegistry(const std::vector<IndexRow>& rows, std::initializer_list<std::string_view> headers) {
    std::vector<std::string> names;
    for (const IndexRow& row : rows) names.emplace_back(row.name);
    ExpectIndexIsTheRegistry(names, headers);
}
#endif

// A field at its wire position: the name it carries and, where the case
// gives them, its kind and size (the names trace lines and offline keys are
// built from).
struct FieldAt {
    const char* label;
    Maker make;
    std::size_t index;
    const char* name;
    std::optional<ParamKind> kind = std::nullopt;
    std::optional<std::uint16_t> size = std::nullopt;
};

inline void CheckFieldsAt(const std::vector<FieldAt>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.label);
        const auto cmd = c.make();
        if (c.index >= cmd->ParamCount()) {
            ADD_FAILURE() << c.name << ": no field at " << c.index;
            continue;
        }
        const Param& p = cmd->ParamAt(c.index);
        EXPECT_STREQ(p.Name(), c.name);
        if (c.kind) {
            EXPECT_EQ(p.Kind(), *c.kind) << c.name;
        }
        if (c.size) {
            EXPECT_EQ(p.GetSize(), *c.size) << c.name;
        }
    }
}

// A reading and a writing class agree field for field: each field of get
// matches the field skip places further in set by name, kind, size and range.
inline void ExpectFieldsAgree(InstrumentCommand& get, InstrumentCommand& set, std::size_t skip = 0) {
    for (std::size_t i = 0; i < get.ParamCount(); ++i) {
        const Param& a = get.ParamAt(i);
        const Param& b = set.ParamAt(i + skip);
        EXPECT_STREQ(a.Name(), b.Name()) << i;
        EXPECT_EQ(a.Kind(), b.Kind()) << a.Name();
        EXPECT_EQ(a.GetSize(), b.GetSize()) << a.Name();
        EXPECT_EQ(a.Range().min, b.Range().min) << a.Name();
        EXPECT_EQ(a.Range().max, b.Range().max) << a.Name();
    }
}

// Two classes that carry the same fields: a reading and a writing class of
// one record, or a class and its twin in another line.  skip: leading fields
// of `set` that `get` lacks; setLonger: `set` carries further fields after
// those of `get`.
struct ClassPair {
    std::string label;
    Maker get, set;
    std::size_t skip = 0;
    bool setLonger = false;
};

// What the two classes of every pair share besides their fields.
enum class PairShares { Fields, Variant, CodeAndVariant };

// Each pair agrees field for field (ExpectFieldsAgree) and, where asked, in
// its variant or in code and variant.
inline void CheckPairsAgree(const std::vector<ClassPair>& pairs, PairShares shares = PairShares::Fields) {
    for (const auto& p : pairs) {
        SCOPED_TRACE(p.label);
        const auto get = p.get();
        const auto set = p.set();
        if (shares == PairShares::CodeAndVariant) {
            EXPECT_EQ(get->GetCode(), set->GetCode());
        }
        if (shares != PairShares::Fields) {
            EXPECT_EQ(get->GetVariant(), set->GetVariant());
        }
        if (p.setLonger) {
            ASSERT_LE(get->ParamCount() + p.skip, set->ParamCount());
        } else {
            ASSERT_EQ(get->ParamCount() + p.skip, set->ParamCount());
        }
        ExpectFieldsAgree(*get, *set, p.skip);
    }
}

// Byte images of requests and replies.
inline Bytes Hex(std::initializer_list<int> bytes) { return Bytes(bytes.begin(), bytes.end()); }
inline Bytes Cat(Bytes a, const Bytes& b) { a.insert(a.end(), b.begin(), b.end()); return a; }
inline Bytes Zeros(std::size_t n) { return Bytes(n, 0); }

// A request built from a fresh command and the bytes it must serialise to.
struct WireCase {
    const char* label;
    std::function<Bytes()> build;
    Bytes expected;
};

// The payload of a command of class C after fill(c).
template <class C, class F> std::function<Bytes()> Built(F fill) {
    return [fill] { C c; fill(c); return c.MakeSendPayload(); };
}

inline void CheckWireCases(const std::vector<WireCase>& cases) {
    for (const auto& c : cases) EXPECT_EQ(c.build(), c.expected) << c.label;
}

// The status of a reply that reports success.
inline const InstrumentStatus kOk{{'O', 'K', '0', '0'}, 0};

// A reply payload of c: its variant, then body.
inline Bytes Reply(const InstrumentCommand& c, Bytes body) {
    Bytes out(4);
    const std::int32_t variant = c.GetVariant();
    std::memcpy(out.data(), &variant, 4);
    return Cat(out, body);
}

// A command of class C after parsing a reply payload under an OK status; the
// parse must succeed (fail, where expectOk is false).
template <class C> C Parsed(const Bytes& payload, bool expectOk = true) {
    C c;
    EXPECT_EQ(c.parse(c.GetCode(), kOk, payload), expectOk);
    return c;
}

// The value of a scalar field, whatever its type.
inline double ScalarValue(Param& p) {
    if (auto* f = dynamic_cast<Param_t<signed char>*>(&p)) return f->value;
    if (auto* f = dynamic_cast<Param_t<unsigned char>*>(&p)) return f->value;
    if (auto* f = dynamic_cast<Param_t<short>*>(&p)) return f->value;
    if (auto* f = dynamic_cast<Param_t<unsigned short>*>(&p)) return f->value;
    if (auto* f = dynamic_cast<Param_t<int>*>(&p)) return f->value;
    if (auto* f = dynamic_cast<Param_t<unsigned int>*>(&p)) return f->value;
    if (auto* f = dynamic_cast<Param_t<float>*>(&p)) return f->value;
    if (auto* f = dynamic_cast<Param_t<double>*>(&p)) return f->value;
    ADD_FAILURE() << p.Name() << " is not a scalar";
    return NAN;
}

// The call is refused with the argument error.
inline void ExpectRefused(const std::function<void()>& f, const std::string& what) {
    try {
        f();
        ADD_FAILURE() << what << ": accepted";
    } catch (const VeltoSensorCommandArgumentException& e) {
        EXPECT_EQ(e.GetCode(), -9992) << what;
    }
}

// Stores through the checked store with the field's declared range.
inline void SetDeclared(InstrumentCommand& c, std::size_t index, double v) {
    const SimRange& r = c.ParamAt(index).Range();
    ASSERT_TRUE(r.set) << c.ParamAt(index).Name() << " has no range";
    c.SetCheckedScalar(index, v, r.min, r.max);
}

using ScalarSetter = std::function<void(InstrumentCommand&, double)>;

// A bounded scalar field: lo and hi are stored, below and above refused,
// the field unchanged after a refusal; an integer field narrower than
// narrowedBelow bytes also refuses lo plus its width (a value that would
// fit only after narrowing) on its full value.
inline void CheckBounds(InstrumentCommand& cmd, const ScalarSetter& set, std::size_t index, const char* name,
                        double lo, double hi, double below, double above, std::size_t narrowedBelow) {
    Param& field = cmd.ParamAt(index);
    ASSERT_STREQ(field.Name(), name);
    set(cmd, lo);
    EXPECT_EQ(ScalarValue(field), lo);
    set(cmd, hi);
    EXPECT_EQ(ScalarValue(field), hi);
    ExpectRefused([&] { set(cmd, below); }, "below");
    ExpectRefused([&] { set(cmd, above); }, "above");
    EXPECT_EQ(ScalarValue(field), hi) << "a refusal left the field changed";
    const auto size = field.GetSize();
    if (field.Kind() != ParamKind::Float32 && field.Kind() != ParamKind::Float64 && size < narrowedBelow) {
        ExpectRefused([&] { set(cmd, lo + std::ldexp(1.0, 8 * size)); }, "wider than the field");
        EXPECT_EQ(ScalarValue(field), hi);
    }
}

// A field through the checked store with its declared range: every accepted
// value is stored (single precision for a float field), every refused one
// refused with the field left as it was. integerOnly: the field must be an
// integer.
inline void CheckDeclaredValues(InstrumentCommand& cmd, std::size_t index, const char* name,
                                const std::vector<double>& accepted, const std::vector<double>& refused,
                                bool integerOnly) {
    Param& p = cmd.ParamAt(index);
    ASSERT_STREQ(p.Name(), name);
    if (integerOnly) {
        EXPECT_TRUE(p.Kind() != ParamKind::Float32 && p.Kind() != ParamKind::Float64)
            << name << " is not an integer scalar";
    }
    for (const double v : accepted) {
        SetDeclared(cmd, index, v);
        if (p.Kind() == ParamKind::Float32)
            EXPECT_FLOAT_EQ(static_cast<float>(ScalarValue(p)), static_cast<float>(v));
        else
            EXPECT_EQ(ScalarValue(p), v);
    }
    const double kept = ScalarValue(p);
    for (const double v : refused) {
        ExpectRefused([&] { SetDeclared(cmd, index, v); }, std::to_string(v));
        EXPECT_EQ(ScalarValue(p), kept) << "changed by " << v;
    }
}

// A field whose declared range differs between two classes of one layout:
// its name and the range the second class declares.
struct RangeOverride {
    const char* field;
    double min, max;
};

// Two classes of one layout (twins of two protocol versions): the same
// code, variant, field names, kinds, sizes and directions in the same order;
// every declared range equal, except that a field named in `overrides`
// declares the range given there in b.  Every override names a field.
inline void ExpectSameLayout(const InstrumentCommand& a, const InstrumentCommand& b,
                             const std::vector<RangeOverride>& overrides = {}) {
    EXPECT_EQ(a.GetCode(), b.GetCode());
    EXPECT_EQ(a.GetVariant(), b.GetVariant());
    const auto blockA = a.GetIdBlock();
    const auto blockB = b.GetIdBlock();
    ASSERT_EQ(blockA->SendParams().size(), blockB->SendParams().size());
    ASSERT_EQ(blockA->RecvParams().size(), blockB->RecvParams().size());
    std::size_t used = 0;
    for (std::size_t i = 0; i < a.ParamCount(); ++i) {
        const Param& x = a.ParamAt(i);
        const Param& y = b.ParamAt(i);
        EXPECT_STREQ(x.Name(), y.Name()) << i;
        EXPECT_EQ(x.Kind(), y.Kind()) << x.Name();
        EXPECT_EQ(x.GetSize(), y.GetSize()) << x.Name();
        SimRange expected = x.Range();
        for (const auto& o : overrides) {
            if (std::string(o.field) == y.Name()) {
                expected = SimRange{o.min, o.max, true};
                ++used;
            }
        }
        EXPECT_EQ(y.Range().set, expected.set) << y.Name();
        EXPECT_EQ(y.Range().min, expected.min) << y.Name();
        EXPECT_EQ(y.Range().max, expected.max) << y.Name();
    }
    EXPECT_EQ(used, overrides.size()) << "an override names no field";
}

// Fills every field of c with bytes of a pattern that differs from field to
// field (the same for every command with the same field sizes), as a reply
// would: the raw bytes, no range applied.
inline void FillFromPattern(InstrumentCommand& c) {
    for (std::size_t i = 0; i < c.ParamCount(); ++i) {
        Param& p = c.ParamAt(i);
        Bytes bytes(p.GetSize());
        for (std::size_t j = 0; j < bytes.size(); ++j) bytes[j] = static_cast<std::uint8_t>(31 * i + 7 * j + 1);
        p.Deserialize(bytes.data());
    }
}

}  // namespace CommandCatalogue
