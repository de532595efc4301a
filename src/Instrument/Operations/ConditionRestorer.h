// What an operation changes of an instrument for its own work (a
// measurement condition, a switch, a camera setting) is put back on every
// way out of it: success, its own error, a refusal, a time-out, an error
// status, any other exception.
//
// Each condition is recorded, with how to write it back, just before the
// operation changes it.  PutBack writes every recorded condition back in
// the order recorded and goes on past one that fails, so that one refusal
// does not leave the others as the operation set them; a write that failed
// is tried once more after the others (a refusal or a time-out of one
// exchange does not leave the condition as the operation set it), but for
// one that went and whose motor did not arrive in time.  Before
// each write the restorer's settle step runs (on the camera models: the
// wait for a moving condition motor, as long as the setters wait for it);
// while it writes, the device's PutBackState is active, and the guards of
// the application's own setters that only refuse (a moving motor) stand
// aside.  A settle step that fails is logged and the write goes past it;
// later writes of the same put-back do not settle again (the bound is
// spent once).
//
// Run(body): the body, then the put-back.  The body's own exception leaves
// after the put-back; without one, the failure of a condition that could
// not be put back is thrown.  Only when a condition could not be put back
// because the link failed (a time-out or a port, receive or checksum error)
// does that error replace a body's error of another kind: the application
// then learns that the conditions may not be back.  The body's result is
// handed on only after a clean put-back, so an operation writes its out
// values once the conditions are back.
#pragma once

#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "Errors/VeltoException.h"

// Active while one of the device's restorers writes conditions back.
class PutBackState {
public:
    bool Active() const noexcept { return depth_.load() > 0; }

private:
    friend class ConditionRestorer;
    std::atomic<int> depth_{0};
};

class ConditionRestorer {
public:
    using Action = std::function<void()>;

    explicit ConditionRestorer(PutBackState& state, Action settle = {}) : state_(state), settle_(std::move(settle)) {}
    // What is still recorded is put back (its failures are only logged).
    ~ConditionRestorer() { PutBack(); }
    ConditionRestorer(const ConditionRestorer&) = delete;
    ConditionRestorer& operator=(const ConditionRestorer&) = delete;

    // Records one condition before the operation changes it: its name for
    // the log and the write that puts it back.
    void Record(const char* name, Action writeBack) { records_.push_back({name, std::move(writeBack)}); }

    // Forgets what is recorded: for an operation whose change is meant to
    // stay once it succeeded, and be put back only on a failure.
    void Keep() noexcept { records_.clear(); }

    // Writes every recorded condition back (see above) and forgets them;
    // false when one could not be put back, the first such failure then in
    // FirstFailure().
    bool PutBack() noexcept;
    std::exception_ptr FirstFailure() const { return firstFailure_; }
    // True for the codes of a failed link (see above).
    static bool IsLinkFailure(std::int32_t code) noexcept;

    template <class Body>
    auto Run(Body&& body) -> std::invoke_result_t<Body&> {
        using Result = std::invoke_result_t<Body&>;
        if constexpr (std::is_void_v<Result>) {
            Guarded(body);
            Finish();
        } else {
            Result result = Guarded(body);
            Finish();
            return result;
        }
    }

private:
    struct Record_ {
        const char* name;
        Action writeBack;
    };
    template <class Body>
    decltype(auto) Guarded(Body& body) {
        try {
            return body();
        } catch (const VeltoException& e) {
            if (!PutBack() && linkFailure_ && !IsLinkFailure(e.GetCode())) std::rethrow_exception(linkFailure_);
            throw;
        } catch (...) {
            PutBack();
            throw;
        }
    }
    void Finish() {
        if (!PutBack()) std::rethrow_exception(firstFailure_);
    }
    // Writes one record back (its settle step first while `settle`): a
    // failure is to be tried again, unless this is the `last` try or the
    // write went and only its motor did not arrive (then it is kept).
    enum class Outcome { Written, Again, Failed };
    Outcome Write(Record_& record, bool& settle, bool last) noexcept;

    PutBackState& state_;
    Action settle_;
    std::vector<Record_> records_;
    std::exception_ptr firstFailure_;
    std::exception_ptr linkFailure_;
};
