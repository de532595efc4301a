/*
 * Writes recorded conditions back in up to two passes: each record once in order, then those that
 * failed in a way worth repeating. Failures become log lines, stored exceptions and a false result
 * instead of leaving the put-back, so it can run from a destructor or while another exception is
 * handled.
 */
#include "Instrument/Operations/ConditionRestorer.h"

#include "Logging/Logger.h"

namespace {

constexpr const char* kFunction = "ConditionRestorer::PutBack";

// The code of the exception being handled, 0 for one without a code.
std::int32_t CurrentCode() noexcept {
    try {
        // Rethrows the current exception to learn its type; with none being handled this would
        // terminate the program, so call it only from within a catch block.
        throw;
    } catch (const VeltoException& e) {
        return e.GetCode();
    } catch (...) {
        return 0;
    }
}

}  // namespace

bool ConditionRestorer::IsLinkFailure(std::int32_t code) noexcept {
    switch (code) {
    case VELTO_ERROR_TIMEOUT:
    case VELTO_ERROR_PORT_IO:
    case VELTO_ERROR_PORT_OPEN:
    case VELTO_ERROR_RECEIVE_DATA:
    case VELTO_ERROR_CHECKSUM:
        return true;
    // Motor time-outs and the 0 of an exception without a code land here, so neither counts as a
    // link failure.
    default:
        return false;
    }
}

ConditionRestorer::Outcome ConditionRestorer::Write(Record_& record, bool& settle, bool last) noexcept {
    if (settle) {
        try {
            settle_();
        } catch (...) {
            VLOG(LOG_WARN, kFunction, "%s: the wait before its write-back failed: %d", record.name, CurrentCode());
            // The caller's flag, shared by both passes: it turns settling off for the remaining
            // records too.
            settle = false;
        }
    }
    try {
        record.writeBack();
        return Outcome::Written;
    } catch (...) {
        const std::int32_t code = CurrentCode();
        // A motor that did not arrive in time: the write went, a second
        // one would only wait as long again.
        const bool sent = code == VELTO_ERROR_MOTOR_TIMEOUT || code == VELTO_ERROR_SPECULAR_MOTOR_TIMEOUT;
        if (!last && !sent) {
            VLOG(LOG_WARN, kFunction, "%s: its write-back failed: %d; tried again", record.name, code);
            return Outcome::Again;
        }
        VLOG(LOG_ERROR, kFunction, "%s not put back: %d", record.name, code);
        if (!firstFailure_) firstFailure_ = std::current_exception();
        // Kept apart from the first failure, since a refusal may come first and the link fail only
        // at a later record.
        if (!linkFailure_ && IsLinkFailure(code)) linkFailure_ = std::current_exception();
        return Outcome::Failed;
    }
}

bool ConditionRestorer::PutBack() noexcept {
    if (records_.empty()) return true;
    std::vector<Record_> records;
    // Emptying the member first makes a later call, such as the destructor's, return at once
    // instead of writing again.
    records.swap(records_);
    ++state_.depth_;
    bool settle = static_cast<bool>(settle_);
    bool clean = true;
    std::vector<Record_*> again;
    for (Record_& record : records) {
        const Outcome outcome = Write(record, settle, false);
        if (outcome == Outcome::Again) again.push_back(&record);
        if (outcome == Outcome::Failed) clean = false;
    }
    // With A, B, C recorded and A failing once, the writes run A, B, C, A, and the result is still
    // true if the last succeeds. The pointers stay valid because records is not resized.
    for (Record_* record : again)
        if (Write(*record, settle, true) != Outcome::Written) clean = false;
    --state_.depth_;
    return clean;
}
