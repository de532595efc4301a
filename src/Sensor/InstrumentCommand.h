// Command object model: a command is a four-letter code, a variant number
// and two ordered lists of typed fields (sent with the request, filled from
// the reply).  Command classes are declarations: each field is one member
// whose initialiser names the field, its kind and, where the instrument
// tables give one, the range the offline simulator accepts.
//
//   class Halvo_1_GEOG_1 : public InstrumentCommand {
//   public:
//       Halvo_1_GEOG_1() : InstrumentCommand("GEOG", 1) {}
//       P<uint16_t> WavelengthLower = Recv<uint16_t>("WavelengthLower", Sim(360, 400));
//       P<uint16_t> DataCount       = Recv<uint16_t>("DataCount", Sim(31, 39));
//   };
//
// Members are initialised in declaration order, so declaration order is
// wire order.  A copy of a command shares its block and its field objects.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Errors/VeltoException.h"

// The kinds a field can have on the wire.
enum class ParamKind : std::uint8_t {
    Int8, UInt8, Int16, UInt16, Int32, UInt32, Float32, Float64,  // scalars
    Array,                                                         // ParamArray_t<T>
    Bytes,                                                         // Param_ucharstr
};

// Range that the offline simulator accepts (and produces) for a field.
struct SimRange {
    double min = -std::numeric_limits<double>::infinity();
    double max = std::numeric_limits<double>::infinity();
    bool set = false;
};
constexpr SimRange Sim(double min, double max) { return SimRange{min, max, true}; }

// How the command trace writes a field.  Plain fields print their value by
// their kind; the other forms are set in the field's declaration:
//   AsNumbers  a byte string printed as a decimal byte list, not as text;
//   Omitted    no trace line in either direction;
//   Masked     the line carries a fixed mask in place of the value.
// A label is the name the trace prints where it differs from the field's
// name (which the offline map keys keep).
enum class TraceForm : std::uint8_t { Plain, AsNumbers, Omitted, Masked };
struct FieldTrace {
    const char* label = nullptr;
    TraceForm form = TraceForm::Plain;
};
constexpr FieldTrace TraceLabel(const char* label) { return FieldTrace{label, TraceForm::Plain}; }
constexpr FieldTrace TraceAsNumbers() { return FieldTrace{nullptr, TraceForm::AsNumbers}; }
constexpr FieldTrace TraceOmitted() { return FieldTrace{nullptr, TraceForm::Omitted}; }
constexpr FieldTrace TraceMasked() { return FieldTrace{nullptr, TraceForm::Masked}; }

template <class T> class Param_t;
template <class T> class ParamArray_t;
class Param_ucharstr;

// One operation per concrete field type (the offline codec and the trace
// printers implement it).
class ParamVisitor {
public:
    virtual ~ParamVisitor() = default;
    virtual void Visit(Param_t<signed char>&) = 0;
    virtual void Visit(Param_t<unsigned char>&) = 0;
    virtual void Visit(Param_t<short>&) = 0;
    virtual void Visit(Param_t<unsigned short>&) = 0;
    virtual void Visit(Param_t<int>&) = 0;
    virtual void Visit(Param_t<unsigned int>&) = 0;
    virtual void Visit(Param_t<float>&) = 0;
    virtual void Visit(Param_t<double>&) = 0;
    virtual void Visit(ParamArray_t<unsigned char>&) = 0;
    virtual void Visit(ParamArray_t<short>&) = 0;
    virtual void Visit(ParamArray_t<unsigned short>&) = 0;
    virtual void Visit(ParamArray_t<int>&) = 0;
    virtual void Visit(ParamArray_t<unsigned int>&) = 0;
    virtual void Visit(ParamArray_t<float>&) = 0;
    virtual void Visit(ParamArray_t<double>&) = 0;
    virtual void Visit(Param_ucharstr&) = 0;
};

// A command field.  Knows its name (the offline-map name, and the trace name
// unless a label is set), its kind, its simulator range and its trace form.
class Param {
public:
    Param(const char* name, ParamKind kind, SimRange range, FieldTrace trace = {})
        : name_(name), kind_(kind), range_(range), trace_(trace) {}
    virtual ~Param() = default;
    virtual void Accept(ParamVisitor& visitor) = 0;
    // Appends the field's little-endian bytes to out.
    virtual void Serialize(std::vector<std::uint8_t>& out) const = 0;
    virtual std::uint16_t GetSize() const = 0;
    // Takes the value from GetSize() bytes at data.
    virtual void Deserialize(const std::uint8_t* data) = 0;
    // False when a floating-point value of the field is NaN or an infinity.
    virtual bool Finite() const { return true; }

    const char* Name() const { return name_; }
    ParamKind Kind() const { return kind_; }
    const SimRange& Range() const { return range_; }
    TraceForm GetTraceForm() const { return trace_.form; }
    // The name the command trace prints.
    const char* TraceName() const { return trace_.label != nullptr ? trace_.label : name_; }

private:
    const char* name_;
    ParamKind kind_;
    SimRange range_;
    FieldTrace trace_;
};

template <class T> constexpr ParamKind ScalarKindOf();

template <class T>
class Param_t final : public Param {
public:
    explicit Param_t(const char* name, SimRange range = {}, FieldTrace trace = {})
        : Param(name, ScalarKindOf<T>(), range, trace) {}
    void Accept(ParamVisitor& visitor) override { visitor.Visit(*this); }
    void Serialize(std::vector<std::uint8_t>& out) const override;
    std::uint16_t GetSize() const override { return sizeof(T); }
    void Deserialize(const std::uint8_t* data) override;
    bool Finite() const override;
    T value{};
};

template <class T>
class ParamArray_t final : public Param {
public:
    ParamArray_t(const char* name, std::uint32_t count, SimRange range = {}, FieldTrace trace = {})
        : Param(name, ParamKind::Array, range, trace), values(count) {}
    void Accept(ParamVisitor& visitor) override { visitor.Visit(*this); }
    void Serialize(std::vector<std::uint8_t>& out) const override;
    std::uint16_t GetSize() const override;
    void Deserialize(const std::uint8_t* data) override;
    bool Finite() const override;
    std::uint32_t Count() const { return static_cast<std::uint32_t>(values.size()); }
    // Elements; the count is fixed at construction and never changes.
    std::vector<T> values;
};

class Param_ucharstr final : public Param {
public:
    Param_ucharstr(const char* name, std::uint16_t length, SimRange range = {}, FieldTrace trace = {})
        : Param(name, ParamKind::Bytes, range, trace), bytes(length) {}
    void Accept(ParamVisitor& visitor) override { visitor.Visit(*this); }
    void Serialize(std::vector<std::uint8_t>& out) const override;
    std::uint16_t GetSize() const override { return static_cast<std::uint16_t>(bytes.size()); }
    void Deserialize(const std::uint8_t* data) override;
    // The bytes up to the first zero (or all of them) as text.
    std::string Text() const;
    // Refuses (-9992) a text longer than the field; else clears the field
    // and copies the text to its start.
    void SetText(std::string_view text);
    std::vector<std::uint8_t> bytes;
};

// A visitor that hands every scalar field to its class's Scalar, every
// list to List and the byte string to Text, whatever the element type.
template <class Derived> class VisitorByKind : public ParamVisitor {
public:
    void Visit(Param_t<signed char>& p) final { Self().Scalar(p); }
    void Visit(Param_t<unsigned char>& p) final { Self().Scalar(p); }
    void Visit(Param_t<short>& p) final { Self().Scalar(p); }
    void Visit(Param_t<unsigned short>& p) final { Self().Scalar(p); }
    void Visit(Param_t<int>& p) final { Self().Scalar(p); }
    void Visit(Param_t<unsigned int>& p) final { Self().Scalar(p); }
    void Visit(Param_t<float>& p) final { Self().Scalar(p); }
    void Visit(Param_t<double>& p) final { Self().Scalar(p); }
    void Visit(ParamArray_t<unsigned char>& p) final { Self().List(p); }
    void Visit(ParamArray_t<short>& p) final { Self().List(p); }
    void Visit(ParamArray_t<unsigned short>& p) final { Self().List(p); }
    void Visit(ParamArray_t<int>& p) final { Self().List(p); }
    void Visit(ParamArray_t<unsigned int>& p) final { Self().List(p); }
    void Visit(ParamArray_t<float>& p) final { Self().List(p); }
    void Visit(ParamArray_t<double>& p) final { Self().List(p); }
    void Visit(Param_ucharstr& p) final { Self().Text(p); }

private:
    Derived& Self() { return static_cast<Derived&>(*this); }
};

// The 8-byte reply status: four category characters, then a 32-bit number.
struct InstrumentStatus {
    char category[4] = {0, 0, 0, 0};
    std::int32_t number = 0;
    bool IsError() const { return category[0] == 'E' && category[1] == 'R'; }
};

// Variant number and the two ordered field lists of one command.
class IdBlock {
public:
    explicit IdBlock(std::int32_t id) : id_(id) {}
    virtual ~IdBlock() = default;
    static std::shared_ptr<IdBlock> Create(std::int32_t id) { return std::make_shared<IdBlock>(id); }

    std::int32_t GetId() const { return id_; }
    const std::string& GetName() const { return name_; }
    void AddSendParam(std::shared_ptr<Param> p) { send_.push_back(std::move(p)); }
    void AddRecvParam(std::shared_ptr<Param> p) { recv_.push_back(std::move(p)); }
    const std::vector<std::shared_ptr<Param>>& SendParams() const { return send_; }
    const std::vector<std::shared_ptr<Param>>& RecvParams() const { return recv_; }
    // Every field in construction order (send fields first, as declared).
    const std::vector<std::shared_ptr<Param>>& AllParams() const { return all_; }
    void AddToIndex(std::shared_ptr<Param> p) { all_.push_back(std::move(p)); }
    std::vector<std::uint8_t> SerializeSendParams() const;

private:
    std::int32_t id_;
    std::string name_;
    std::vector<std::shared_ptr<Param>> send_;
    std::vector<std::shared_ptr<Param>> recv_;
    std::vector<std::shared_ptr<Param>> all_;
};

// First four characters of text as a code, first character lowest.
constexpr std::uint32_t MakeCommandCode(std::string_view text) {
    std::uint32_t code = 0;
    for (std::size_t i = 0; i < 4 && i < text.size(); ++i)
        code |= static_cast<std::uint32_t>(static_cast<unsigned char>(text[i])) << (8 * i);
    return code;
}
std::string CommandCodeToString(std::uint32_t code);

class InstrumentCommand {
public:
    enum SecretTag { Secret };

    InstrumentCommand(std::uint32_t code, std::shared_ptr<IdBlock> block);
    // Declaration form used by the command classes.
    InstrumentCommand(std::string_view code, std::int32_t variant);
    // A command that carries a password, pass key or PIN: its byte dumps
    // show titles only and its trace masks every field.
    InstrumentCommand(std::string_view code, std::int32_t variant, SecretTag);
    virtual ~InstrumentCommand() = default;
    InstrumentCommand(const InstrumentCommand&) = default;
    InstrumentCommand& operator=(const InstrumentCommand&) = default;

    std::uint32_t GetCode() const { return code_; }
    std::shared_ptr<IdBlock> GetIdBlock() const { return block_; }
    std::int32_t GetVariant() const { return block_->GetId(); }
    const InstrumentStatus& GetStatus() const { return status_; }
    void SetStatus(const InstrumentStatus& status) { status_ = status; }
    bool IsSecret() const { return secret_; }
    // The command only reads: its declaration has reply fields (as the
    // offline responders read them), so it changes nothing on the
    // instrument; one without (a setter, a calibration, a reading's start)
    // is a write.
    bool OnlyReads() const { return !block_->RecvParams().empty(); }

    std::vector<std::uint8_t> MakeSendPayload() const;
    bool parse(std::uint32_t code, const InstrumentStatus& status, const std::vector<std::uint8_t>& payload);
    // -9952 (VeltoErrorException) when a reply field holds a floating-point
    // value that is not finite: the check the send path makes of every
    // reply, the instrument's once parsed and the simulator's.
    void RefuseNotFiniteReply() const;

    // Field access by position (construction order, counted from 0).
    std::size_t ParamCount() const { return block_->AllParams().size(); }
    Param& ParamAt(std::size_t index) const;

    // Key prefix of the trace and offline map: the first three letters of
    // the code and the variant ("INI_0_"); KeyOf adds the field name.
    std::string KeyPrefix() const;
    std::string KeyOf(const Param& p) const;

    // The one checked store behind the named range-checked setters: the
    // whole input is checked on its full value before anything is narrowed
    // or written; a refusal throws VeltoSensorCommandArgumentException and
    // leaves the field unchanged.
    void SetCheckedScalar(std::size_t index, double value, double lo, double hi);
    void SetCheckedArray(std::size_t index, const std::vector<double>& values, double lo, double hi);

    // Named range-checked setters shared by every command family.
    void SetParamArray0_0p01To9p99(std::vector<float> v) { SetCheckedArrayF(0, v, 0.01f, 9.99f); }
    void SetParamArray1_0To300(std::vector<float> v) { SetCheckedArrayF(1, v, 0.0f, 300.0f); }
    // Further named setters, one line each, as the command tables name them.
#include "Sensor/NamedSetters.inc"

protected:
    template <class T> using P = std::shared_ptr<Param_t<T>>;
    template <class T> using A = std::shared_ptr<ParamArray_t<T>>;
    using S = std::shared_ptr<Param_ucharstr>;

    // A field's trace form, where it has one, stands last in its declaration:
    //   S ImageName = RecvBytes("ImageName", 32, {}, TraceLabel("IamgeName"));
    template <class T> P<T> Send(const char* name, SimRange r = {}, FieldTrace t = {}) {
        return Add<Param_t<T>>(true, name, r, t);
    }
    template <class T> P<T> Recv(const char* name, SimRange r = {}, FieldTrace t = {}) {
        return Add<Param_t<T>>(false, name, r, t);
    }
    template <class T> A<T> SendArray(const char* name, std::uint32_t n, SimRange r = {}, FieldTrace t = {}) {
        return Add<ParamArray_t<T>>(true, name, n, r, t);
    }
    template <class T> A<T> RecvArray(const char* name, std::uint32_t n, SimRange r = {}, FieldTrace t = {}) {
        return Add<ParamArray_t<T>>(false, name, n, r, t);
    }
    S SendBytes(const char* name, std::uint16_t n, SimRange r = {}, FieldTrace t = {}) {
        return Add<Param_ucharstr>(true, name, n, r, t);
    }
    S RecvBytes(const char* name, std::uint16_t n, SimRange r = {}, FieldTrace t = {}) {
        return Add<Param_ucharstr>(false, name, n, r, t);
    }

    // Float-array variant of the checked store (bounds as single-precision constants).
    void SetCheckedArrayF(std::size_t index, const std::vector<float>& values, float lo, float hi);

private:
    template <class F, class... Args> std::shared_ptr<F> Add(bool send, Args&&... args) {
        auto p = std::make_shared<F>(std::forward<Args>(args)...);
        if (send) block_->AddSendParam(p); else block_->AddRecvParam(p);
        block_->AddToIndex(p);
        return p;
    }

    std::uint32_t code_;
    std::shared_ptr<IdBlock> block_;
    InstrumentStatus status_{};
    bool secret_ = false;
};

template <> constexpr ParamKind ScalarKindOf<signed char>() { return ParamKind::Int8; }
template <> constexpr ParamKind ScalarKindOf<unsigned char>() { return ParamKind::UInt8; }
template <> constexpr ParamKind ScalarKindOf<short>() { return ParamKind::Int16; }
template <> constexpr ParamKind ScalarKindOf<unsigned short>() { return ParamKind::UInt16; }
template <> constexpr ParamKind ScalarKindOf<int>() { return ParamKind::Int32; }
template <> constexpr ParamKind ScalarKindOf<unsigned int>() { return ParamKind::UInt32; }
template <> constexpr ParamKind ScalarKindOf<float>() { return ParamKind::Float32; }
template <> constexpr ParamKind ScalarKindOf<double>() { return ParamKind::Float64; }

// The field types are compiled once, in InstrumentCommand.cpp.
extern template class Param_t<signed char>;
extern template class Param_t<unsigned char>;
extern template class Param_t<short>;
extern template class Param_t<unsigned short>;
extern template class Param_t<int>;
extern template class Param_t<unsigned int>;
extern template class Param_t<float>;
extern template class Param_t<double>;
extern template class ParamArray_t<unsigned char>;
extern template class ParamArray_t<short>;
extern template class ParamArray_t<unsigned short>;
extern template class ParamArray_t<int>;
extern template class ParamArray_t<unsigned int>;
extern template class ParamArray_t<float>;
extern template class ParamArray_t<double>;
