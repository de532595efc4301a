// velto/connection.hpp: what an Instrument and its Simulator views share of
// one connection (part of velto/velto.hpp): the process-wide offline-mode
// mutex, the count of the calls in flight, the copies of C text fields.
#ifndef VELTO_CONNECTION_HPP
#define VELTO_CONNECTION_HPP

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>

#include <VeltoSDK.h>

#include "errors.hpp"
#include "values.hpp"

namespace velto {

// The mutex behind the process-wide offline switch: velto::simulate() and
// velto::connect() hold it from their VeltoSDK_SetOfflineMode to the end of
// their VeltoSDK_Connect. A program that calls these C functions itself
// holds it the same way.
inline std::mutex& offline_mode_mutex() {
    static std::mutex mutex;
    return mutex;
}

namespace detail {

// Copies a text into a fixed C field of `size` bytes, NUL included.
inline void copy_text(std::string_view text, char* field, std::size_t size, const char* what) {
    if (text.size() >= size || text.find('\0') != std::string_view::npos)
        throw std::invalid_argument(std::string("velto: ") + what + " \"" + std::string(text) + "\" is longer than " +
                                    std::to_string(size - 1) + " characters or holds a NUL");
    std::memcpy(field, text.data(), text.size());
    std::memset(field + text.size(), 0, size - text.size());
}

// A C text field that need not end in a NUL.
inline std::string field_text(const char* field, std::size_t size) {
    const void* end = std::memchr(field, '\0', size);
    return std::string(field, end != nullptr ? static_cast<std::size_t>(static_cast<const char*>(end) - field) : size);
}

// Which connection of an instrument number an Instrument owns: each connect
// counts the number's connections (under offline_mode_mutex()), so that an
// Instrument whose connection another connect replaced disconnects nothing.
inline std::uint64_t* connection_counts() {
    static std::uint64_t counts[8] = {};
    return counts;
}

// What an Instrument knows of its connection; shared with its Simulator
// views, which survive a move of the Instrument and see its end.
struct Connection {
    std::uint64_t count = 0;  // the number's connection count at the connect
    bool simulated = false;
    bool type0_is_spectrum = false;  // the multi-angle model: data type 0 is a spectrum
    Range range;
    std::optional<int> protocol_version;
    // A simulated instrument's data types that the readings since the last
    // change of a condition did not hold (each such read costs the library
    // an error path of microseconds against a cycle of a few): left out of
    // the next readings until a condition or the map changes.
    std::atomic<std::uint32_t> skipped{0};
    // The finder camera as the Instrument left it: not switched yet (its
    // images switch it on first), on, or off (its images then say so).
    enum Finder : int { finder_untouched, finder_on, finder_off };
    std::atomic<int> finder{finder_untouched};
    // The Instrument's calls in flight, and whether it has let go of its
    // number (disconnect(), release(), its end).
    std::atomic<int> calls{0};
    std::atomic<bool> closed{false};
};

// The error of a call of an Instrument that has let go of its number.
[[noreturn]] inline void fail_disconnected(const char* function) {
    throw Error(errc::connection_error, function,
                "the instrument was disconnected or closed (velto::Instrument::disconnect() or release()): connect "
                "it again");
}

// One call of an Instrument counted as in flight while it lives: it throws
// the disconnected error once the Instrument has let go of its number, and
// letting go waits until no call is in flight, so that no call of an
// Instrument reaches its number after a later connect may have taken it.
class CallScope {
public:
    // `function` names the C function the call is for.
    CallScope(Connection* connection, const char* function) : connection_(connection), function_(function) {
        if (connection_ == nullptr) return;
        connection_->calls.fetch_add(1);
        if (!connection_->closed.load()) return;
        connection_->calls.fetch_sub(1);
        connection_ = nullptr;
        fail_disconnected(function);
    }
    ~CallScope() {
        if (connection_ != nullptr) connection_->calls.fetch_sub(1);
    }
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;

    // A C function's code; its 100 after the Instrument let go of the
    // number is the disconnected error.
    int result(int ret, const char* function) const {
        if (ret == VELTO_RET_CONNECTION_ERROR && connection_ != nullptr && connection_->closed.load())
            fail_disconnected(function);
        return ret;
    }
    void check(int ret, const char* function) const { detail::check(result(ret, function), function); }
    // The same for the scope's own function.
    int result(int ret) const { return result(ret, function_); }

    // Marks the connection let go of and waits until its calls in flight
    // have ended; false when it was let go of already.
    static bool let_go(Connection& connection) noexcept {
        if (connection.closed.exchange(true)) return false;
        wait_for_calls(connection);
        return true;
    }
    static void wait_for_calls(const Connection& connection) noexcept {
        for (int spins = 0; connection.calls.load() != 0; ++spins) {
            if (spins < 64) std::this_thread::yield();
            else std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    }

private:
    Connection* connection_;
    const char* function_;
};

}  // namespace detail

}  // namespace velto

#endif  // VELTO_CONNECTION_HPP
