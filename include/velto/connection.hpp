// velto/connection.hpp: what an Instrument and its Simulator views share of
// one connection (part of velto/velto.hpp): the mutex for a program's own
// offline switch, the count of the calls in flight, the copies of C text
// fields.
#ifndef VELTO_CONNECTION_HPP
#define VELTO_CONNECTION_HPP

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <thread>
#include <utility>

#include <VeltoSDK.h>

#include "errors.hpp"
#include "values.hpp"

namespace velto {

// The mutex for a program that switches the process-wide offline mode
// itself: it holds it from its VeltoSDK_SetOfflineMode to the end of its
// VeltoSDK_Connect, so that two such connects do not mix their modes.
// velto::simulate() and velto::connect() take no process-wide lock: they
// connect with VeltoSDK_ConnectEx, which takes the mode with the connect
// and leaves the switch alone. A thread that holds this mutex does not
// connect the port of an instrument that another thread holds (that
// connect waits for the hold with the mutex taken, and the holder may wait
// for the mutex).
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

// What an Instrument knows of its connection; shared with its Simulator
// views, which survive a move of the Instrument and see its end.
struct Connection {
    int number = -1;
    // The library's id of the connection (VeltoSDK_GetConnectionId): a
    // later connect on the number, from any client, has another.
    std::int32_t id = 0;
    std::string port;  // the name it was connected with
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
    // The thread that holds the instrument (VeltoSDK_LockInstrument) for
    // this connection, and its holds not yet ended (written by the holder
    // alone, as the library lets one thread hold at a time).
    std::atomic<std::thread::id> holder{};
    int depth = 0;
    // A cancel asked for by another thread while measure() holds the
    // instrument (CancelRelay); the asking thread waits under cancel_mutex.
    std::mutex cancel_mutex;
    std::condition_variable cancel_served;
    std::atomic<bool> measuring{false};
    std::atomic<bool> cancel_asked{false};
    std::optional<int> cancel_code;  // the code of the cancel the measure() sent
};

// True while the connection at its number is still this one.
inline bool owns_number(const Connection& connection) noexcept {
    std::int32_t id = 0;
    return connection.id != 0 && VeltoSDK_GetConnectionId(connection.number, &id) == VELTO_RET_OK &&
           id == connection.id;
}

// The error of a call of an Instrument that has let go of its number.
[[noreturn]] inline void fail_disconnected(const char* function) {
    throw Error(errc::connection_error, function,
                "the instrument was disconnected or closed (velto::Instrument::disconnect() or release()): connect "
                "it again");
}

// The error of a call whose connection is no longer at its number: that
// this Instrument let go of it, where a close or disconnect of its own came
// first (a call of another thread that met it); else what replaced it,
// where a connect of its port did.
[[noreturn]] inline void fail_not_own(const Connection& connection, const char* function) {
    if (connection.closed.load()) fail_disconnected(function);
    VeltoPortInfo by{};
    if (VeltoSDK_GetReplacingConnect(connection.id, &by) == VELTO_RET_OK)
        throw Error(errc::connection_error, function,
                    connection.port + " was replaced by a connect of '" + field_text(by.port_name, sizeof by.port_name) +
                        "' (a connect of the port of a connected instrument disconnects that one); this Instrument "
                        "is no longer connected");
    throw Error(errc::connection_error, function,
                connection.port + " at number " + std::to_string(connection.number) +
                    " was disconnected by another part of the program; this Instrument is no longer connected");
}

// What the error of a call says whose link met another instrument
// (serial number, product) at the connection's `port`, in the words of
// its line: a serial line is never reopened, another instrument answers on
// it (one put on the line, a spare behind a bridge); a TCP link reopened
// to the address, which now holds another instrument.
inline std::string other_instrument_detail(const std::string& port, std::int32_t serial_number,
                                           const std::string& product) {
    const std::string other = "(serial number " + std::to_string(serial_number) + ", product " + product + ")";
    const std::string then =
        "disconnect first (until then a search of this port answers this connection's own instrument, as if it "
        "were still there), then find this instrument again (velto::discover() gives each instrument's address "
        "and serial number, velto::search() the one on a port) and connect it there";
    if (port.compare(0, 3, "COM") == 0)
        return "another instrument answers on " + port + " " + other +
               ", not this connection's: the link is closed. The line now holds another instrument: " + then;
    return port + " reopened reached another instrument " + other +
           ", not this connection's: the link is closed. The address now holds another instrument: " + then;
}

// The error of a call whose connection's link met another instrument
// (VeltoSDK_GetOtherInstrument names it): the link is closed, the number
// stays connected until disconnected. `ret` is the call's 100, or the 10 of
// every later call. Returns when the library names no other instrument.
inline void fail_if_other_instrument(const Connection& connection, int ret, const char* function) {
    VeltoSearchInfo other{};
    if (connection.id == 0 || VeltoSDK_GetOtherInstrument(connection.id, &other) != VELTO_RET_OK) return;
    throw Error(static_cast<errc>(ret), function,
                other_instrument_detail(connection.port, other.serial_number,
                                        field_text(other.product_name, sizeof other.product_name)));
}

// The error of a call whose link failed (100) or is closed (10): the code's
// words for the kind of the connection's link, TCP or a serial line (the
// header's table); a simulated instrument's call keeps the code's general
// words.
inline void fail_lost_link(const Connection& connection, int ret, const char* function) {
    if (connection.simulated) return;
    const bool serial = connection.port.compare(0, 3, "COM") == 0;
    for (const tables::LinkHint& hint : tables::kReturnCodeLinkHints)
        if (hint.value == ret) throw Error(static_cast<errc>(ret), function, serial ? hint.serial : hint.tcp);
}

// Holds the instrument for this thread (VeltoSDK_LockInstrument) while it
// lives, once the library says the connection held is this one; else
// throws fail_not_own's error. Holds of one thread nest.
class Hold {
public:
    Hold(Connection* connection, const char* function) : connection_(connection) {
        if (connection_ == nullptr) return;
        const std::thread::id self = std::this_thread::get_id();
        if (connection_->holder.load(std::memory_order_relaxed) == self) {
            // A connect of this thread since may have put another
            // connection at the number, which the thread's calls there
            // reach: the hold nests only while the number is still this
            // connection's.
            if (!owns_number(*connection_)) {
                connection_ = nullptr;
                fail_not_own(*connection, function);
            }
            ++connection_->depth;
            return;
        }
        // (The library writes the id once it holds: an exception thrown as
        // the lock returns lets go of a hold taken.)
        std::int32_t id = 0;
        int ret = VELTO_RET_OK;
        try {
            ret = VeltoSDK_LockInstrument(connection_->number, &id);
        } catch (...) {
            if (id != 0) VeltoSDK_UnlockInstrument(connection_->number);
            throw;
        }
        if (ret == VELTO_RET_OK && id == connection_->id) {
            connection_->holder.store(self, std::memory_order_relaxed);
            connection_->depth = 1;
            return;
        }
        if (ret == VELTO_RET_OK) VeltoSDK_UnlockInstrument(connection_->number);
        connection_ = nullptr;
        if (ret != VELTO_RET_OK && ret != VELTO_RET_CONNECTION_ERROR) fail(ret, function);
        fail_not_own(*connection, function);
    }
    ~Hold() {
        if (connection_ == nullptr || --connection_->depth > 0) return;
        connection_->holder.store(std::thread::id{}, std::memory_order_relaxed);
        VeltoSDK_UnlockInstrument(connection_->number);
    }
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

private:
    Connection* connection_;
};

// Lets a cancel of another thread reach a measure() that holds the
// instrument (the cancel's own call would wait for the whole reading): the
// measuring thread sends it between its polls and hands its code back.
class CancelRelay {
public:
    // The measuring side, while measure() holds the instrument.
    explicit CancelRelay(Connection* connection) : connection_(connection) {
        if (connection_ != nullptr) connection_->measuring.store(true);
    }
    ~CancelRelay() {
        if (connection_ == nullptr) return;
        connection_->measuring.store(false);
        // Asked for too late: the canceller sends it itself. (Either it
        // sees measuring false after asking, or this sees it asked.)
        if (!connection_->cancel_asked.load()) return;
        const std::lock_guard<std::mutex> lock(connection_->cancel_mutex);
        connection_->cancel_asked.store(false);
        connection_->cancel_served.notify_all();
    }
    CancelRelay(const CancelRelay&) = delete;
    CancelRelay& operator=(const CancelRelay&) = delete;
    // Sends a cancel asked for meanwhile: `send()` returns its code.
    template <class Send>
    void serve(Send&& send) {
        if (connection_ == nullptr || !connection_->cancel_asked.load()) return;
        const int ret = send();
        const std::lock_guard<std::mutex> lock(connection_->cancel_mutex);
        connection_->cancel_code = ret;
        connection_->cancel_asked.store(false);
        connection_->cancel_served.notify_all();
    }
    // The canceller's side: the code of the cancel that the running
    // measure() sent for it, none when no measure() runs (or it ended
    // first): the caller sends the cancel itself then.
    static std::optional<int> relay(Connection& connection) {
        if (connection.holder.load() == std::this_thread::get_id()) return std::nullopt;
        std::unique_lock<std::mutex> lock(connection.cancel_mutex);
        connection.cancel_code.reset();
        connection.cancel_asked.store(true);
        if (!connection.measuring.load()) {
            connection.cancel_asked.store(false);
            return std::nullopt;
        }
        connection.cancel_served.wait(lock, [&] { return !connection.cancel_asked.load(); });
        return std::exchange(connection.cancel_code, std::nullopt);
    }

private:
    Connection* connection_;
};

// One call of an Instrument counted as in flight while it lives: it throws
// the disconnected error once the Instrument has let go of its number, and
// letting go waits until no call is in flight, so that no call of an
// Instrument reaches its number after a later connect may have taken it.
// It holds the instrument for the call (Hold), so that a call never reaches
// a connection that replaced the Instrument's.
class CallScope {
public:
    // `function` names the C function the call is for.
    CallScope(Connection* connection, const char* function) : connection_(connection), function_(function) {
        if (connection_ == nullptr) return;
        enter();
        connection_->calls.fetch_add(1);
        if (!connection_->closed.load()) {
            try {
                hold_.emplace(connection_, function);
                return;
            } catch (...) {
                connection_->calls.fetch_sub(1);
                leave();
                throw;
            }
        }
        connection_->calls.fetch_sub(1);
        leave();
        connection_ = nullptr;
        fail_disconnected(function);
    }
    ~CallScope() {
        hold_.reset();
        if (connection_ == nullptr) return;
        connection_->calls.fetch_sub(1);
        leave();
    }
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;

    // A C function's code; its 100 after the Instrument let go of the
    // number is the disconnected error.
    int result(int ret, const char* function) const {
        if (ret == VELTO_RET_CONNECTION_ERROR && connection_ != nullptr) {
            if (connection_->closed.load()) fail_disconnected(function);
            // Held, yet ended meanwhile: a connect replaced it (or another
            // part of the program disconnected it), as the library tells.
            if (!owns_number(*connection_)) fail_not_own(*connection_, function);
        }
        if ((ret == VELTO_RET_CONNECTION_ERROR || ret == VELTO_RET_NO_DEVICE) && connection_ != nullptr) {
            fail_if_other_instrument(*connection_, ret, function);
            fail_lost_link(*connection_, ret, function);
        }
        return ret;
    }
    void check(int ret, const char* function) const { detail::check(result(ret, function), function); }
    // A code read only to word another call's error, as it stands: a lost
    // link there (10, 100) never takes the place of that error.
    int peek(int ret) const noexcept { return ret; }
    // The same for the scope's own function.
    int result(int ret) const { return result(ret, function_); }

    // Marks the connection let go of and waits until its calls in flight
    // have ended; false when it was let go of already.
    static bool let_go(Connection& connection) noexcept {
        if (connection.closed.exchange(true)) return false;
        wait_for_calls(connection);
        return true;
    }
    // Not at all on a thread that has a call of its own of the connection
    // in flight beneath: a signal handler's code, or the exit-time code its
    // exit() runs (a static Instrument's destructor), on top of the call the
    // signal interrupted. That call never ends before this returns, and the
    // calls of other threads may wait for its hold of the instrument.
    static void wait_for_calls(const Connection& connection) noexcept {
        for (const CallScope* scope = innermost(); scope != nullptr; scope = scope->outer_)
            if (scope->connection_ == &connection) return;
        for (int spins = 0; connection.calls.load() != 0; ++spins) {
            if (spins < 64) std::this_thread::yield();
            else std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    }

private:
    // The calling thread's calls in flight, innermost first (each scope
    // lives on its thread's stack: they end in the order opposite to the
    // one they began in). A scope is in the chain from before it counts
    // itself in `calls` until after it has taken itself off: a signal
    // handler's code sees every call of its thread that `calls` counts.
    static const CallScope*& innermost() noexcept {
        thread_local const CallScope* scope = nullptr;
        return scope;
    }
    void enter() noexcept {
        outer_ = innermost();
        innermost() = this;
        std::atomic_signal_fence(std::memory_order_seq_cst);
    }
    void leave() noexcept {
        std::atomic_signal_fence(std::memory_order_seq_cst);
        innermost() = outer_;
    }

    Connection* connection_;
    const char* function_;
    std::optional<Hold> hold_;
    const CallScope* outer_ = nullptr;
};

// Holds the instrument across the C calls of one member; throws as a call
// does when the Instrument has let go of its number or another connect
// replaced its connection.
inline Hold hold_connection(Connection* connection, const char* function) {
    if (connection != nullptr && connection->closed.load()) fail_disconnected(function);
    return Hold(connection, function);
}

// What the views an Instrument hands out (its settings, stored targets and
// samples, finder) share: the instrument number and the connection, which
// a view does not keep alive. While the Instrument lives, each call of a
// view is the Instrument's own (counted, held for the call, checked against
// a replacing connect); once the Instrument has ended (destroyed, or
// assigned another) every call throws Error(errc::connection_error) naming
// the view. The view of an Instrument that holds no connection calls as
// that Instrument does (number -1).
class View {
protected:
    View(int number, const std::shared_ptr<Connection>& connection, const char* name) noexcept
        : number_(number), connection_(connection), bound_(connection != nullptr), name_(name) {}
    // The connection while its Instrument lives, held for the call.
    std::shared_ptr<Connection> live() const {
        std::shared_ptr<Connection> held = connection_.lock();
        if (!held && bound_) fail(VELTO_RET_CONNECTION_ERROR, name_);
        return held;
    }
    // The calls of VELTO_HPP_CALL counted for the Instrument.
    CallScope velto_hpp_scope(const char* function) const { return CallScope(live().get(), function); }
    // The connection and the instrument held across the C calls of one
    // member (hold_connection).
    struct Held {
        std::shared_ptr<Connection> connection;
        Hold hold;
    };
    Held hold_instrument(const char* function) const {
        std::shared_ptr<Connection> connection = live();
        Connection* raw = connection.get();
        return Held{std::move(connection), hold_connection(raw, function)};
    }
    // A code of a query the model may not offer (30: false).
    static bool offered(int ret, const char* function) {
        if (ret == VELTO_RET_NOT_SUPPORTED) return false;
        check(ret, function);
        return true;
    }
    // The next reading asks for every data type (a condition changed).
    static void changed(Connection* connection) noexcept {
        if (connection != nullptr) connection->skipped.store(0, std::memory_order_relaxed);
    }

    int number_;

private:
    std::weak_ptr<Connection> connection_;
    bool bound_;
    const char* name_;
};

}  // namespace detail

}  // namespace velto

#endif  // VELTO_CONNECTION_HPP
