#include "Instrument/Operations/ConditionRestorer.h"

#include "Logging/Logger.h"

namespace {

constexpr const char* kFunction = "ConditionRestorer::PutBack";

// The code of the exception being handled, 0 for one without a code.
std::int32_t CurrentCode() noexcept {
    try {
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
    default:
        return false;
    }
}

bool ConditionRestorer::Write(Record_& record, bool& settle, bool last) noexcept {
    if (settle) {
        try {
            settle_();
        } catch (...) {
            VLOG(LOG_WARN, kFunction, "%s: the wait before its write-back failed: %d", record.name, CurrentCode());
            settle = false;
        }
    }
    try {
        record.writeBack();
        return true;
    } catch (...) {
        const std::int32_t code = CurrentCode();
        if (!last) {
            VLOG(LOG_WARN, kFunction, "%s: its write-back failed: %d; tried again", record.name, code);
            return false;
        }
        VLOG(LOG_ERROR, kFunction, "%s not put back: %d", record.name, code);
        if (!firstFailure_) firstFailure_ = std::current_exception();
        if (!linkFailure_ && IsLinkFailure(code)) linkFailure_ = std::current_exception();
        return false;
    }
}

bool ConditionRestorer::PutBack() noexcept {
    if (records_.empty()) return true;
    std::vector<Record_> records;
    records.swap(records_);
    ++state_.depth_;
    bool settle = static_cast<bool>(settle_);
    std::vector<Record_*> again;
    for (Record_& record : records)
        if (!Write(record, settle, false)) again.push_back(&record);
    bool clean = true;
    for (Record_* record : again)
        if (!Write(*record, settle, true)) clean = false;
    --state_.depth_;
    return clean;
}
