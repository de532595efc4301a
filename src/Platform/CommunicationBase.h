// The transport interface of the instrument link: a byte stream to one
// instrument over a serial port or TCP.  The link uses nothing else of a
// transport, so a new transport only has to implement these operations.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "Platform/Clock.h"
#include "Platform/SystemIo.h"

// The transports report the time by which the link waits (NowMs).
#define VELTO_LINK_TRANSPORT_CLOCK 1

// A port name as the application passes it: at most 31 characters and a
// terminator in a 32-byte field.  A field filled to the last byte without a
// terminator is read as 32 characters and never beyond.
struct PortName {
    static constexpr std::size_t kSize = 32;
    char text[kSize] = {};

    PortName() = default;
    // Copies at most 31 characters of `name` (null gives an empty name).
    explicit PortName(const char* name) {
        if (name == nullptr) return;
        std::size_t n = ::strnlen(name, kSize - 1);
        std::memcpy(text, name, n);
    }
    explicit PortName(std::string_view name) {
        std::size_t n = name.size() < kSize - 1 ? name.size() : kSize - 1;
        std::memcpy(text, name.data(), n);
    }
    std::string_view view() const { return {text, ::strnlen(text, kSize)}; }
    bool operator==(const PortName& other) const { return view() == other.view(); }
};

class CCommunicationBase {
public:
    // Writes up to `count` bytes.  False on a transport error; otherwise true
    // with the number written, which is 0 when nothing could be written in time.
    virtual bool Write(const std::uint8_t* data, std::uint32_t count, std::uint32_t& written) = 0;
    // Reads up to `count` bytes.  False on a transport error (a closed peer
    // included); otherwise true with the number read, 0 meaning a time-out.
    virtual bool Read(std::uint8_t* buffer, std::uint32_t count, std::uint32_t& read) = 0;
    // Opens the connection the port name names and applies the time-out
    // (null keeps the current one).  0, -9992 for a name the transport
    // refuses as the environment maps it (a serial name with leading zeros
    // whose own variable names another device than its line's), or -9997
    // when it cannot be opened.
    virtual int Connect(const PortName& name, const std::int32_t* timeoutMs) = 0;
    // Closes the connection; the object can be connected again.
    virtual void Disconnect() = 0;
    // The name given to the last Connect.
    virtual PortName GetPortName() = 0;
    // Applies the time-out in milliseconds to later reads and writes.
    virtual void setTimeout(const std::int32_t* timeoutMs) = 0;
    // Discards every byte already received and not yet read.
    virtual int clearSystemBuffer() = 0;
    // False for the serial port, true for TCP.
    virtual bool isWireless() = 0;
    // True when received bytes are waiting (the serial port always says false).
    virtual bool hasData() = 0;
    // How many received bytes wait to be read at this very moment, without
    // any wait (a closed peer or a hung-up line alone is no input; no more
    // than arrived); 0 from a transport that cannot tell.
    virtual std::size_t BytesWaiting() { return 0; }
    // The transport's clock in milliseconds, by which the link sets the
    // deadlines of its reads (a transport that moves bytes in a simulated
    // time reports that time).
    virtual std::int64_t NowMs() { return velto::MonotonicMs(); }
    // What the open connection reached, in the form of
    // CCommunication::LineIdentity ("COM dev 8803", "IP127.0.0.1"): the
    // device or address opened, not what its name names by now.  Empty
    // while closed, and from a transport that cannot tell (a wrapper
    // forwards its inner transport's).
    virtual std::string OpenedIdentity() const { return {}; }
    // Whether the last Connect failed because another program has the line
    // open (a serial line that another process of this library, or a
    // program that holds it exclusively, has open); false from a transport
    // that cannot tell.
    virtual bool LineInUse() const { return false; }
    // Whether the last Connect failed because no network reaches the
    // instrument's address (TCP: its connect found no route there); false
    // from a transport that cannot tell.
    virtual bool NoNetwork() const { return false; }
    // Aims every later Connect of `name` at the line or instrument
    // `identity` names (in the form of OpenedIdentity, as the caller read
    // the name before): true where the transport can be aimed so (TCP: that
    // address, the host name not resolved again); false where it cannot
    // (serial: what it opens is known once open).
    virtual bool Aim(const PortName& name, const std::string& identity) {
        (void)name;
        (void)identity;
        return false;
    }

    virtual ~CCommunicationBase() = default;

    // Set from any thread to give the instrument up: every wait of the
    // transport (read, write, connect, hasData) then ends within one slice
    // of kInterruptSliceMs and reports a transport error, until cleared.
    // A transport that wraps another passes it on.  The slice and the
    // link's grace before it sets this (CCommunication::Interrupt) end an
    // exchange given up within 50 ms.
    static constexpr std::int32_t kInterruptSliceMs = 25;
    virtual void SetInterrupted(bool on) { interrupted_.store(on); }
    bool Interrupted() const { return interrupted_.load(); }

    // Set by the link around an exchange that carries a password, pass key
    // or PIN: the transport's byte dumps then show their titles only.
    void SetSecretExchange(bool secret) { secretExchange_ = secret; }
    bool IsSecretExchange() const { return secretExchange_; }

protected:
    // Waits until the deadline (MonotonicMs) with wait(sliceMs, error), a
    // slice of at most kInterruptSliceMs at a time, so that an interrupt from
    // another thread ends the wait: Failed (error 0) once interrupted.
    template <class Wait>
    velto::os::WaitStatus WaitInSlices(std::int64_t deadline, int& error, Wait&& wait) const {
        for (;;) {
            if (Interrupted()) {
                error = 0;
                return velto::os::WaitStatus::Failed;
            }
            std::int32_t slice = velto::RemainingMs(deadline);
            if (slice > kInterruptSliceMs) slice = kInterruptSliceMs;
            const velto::os::WaitStatus w = wait(slice, error);
            if (w != velto::os::WaitStatus::TimedOut || velto::RemainingMs(deadline) == 0) return w;
        }
    }

    // Byte dump at INFO that honours the secret-exchange flag.
    void DumpBytes(const char* function, const char* title, const std::uint8_t* data, std::uint32_t count) const;

private:
    bool secretExchange_ = false;
    std::atomic<bool> interrupted_{false};
};

// Sets the secret-exchange flag of a transport for one scope.
class SecretExchangeScope {
public:
    SecretExchangeScope(CCommunicationBase* transport, bool secret) : transport_(transport) {
        if (transport_ != nullptr) {
            previous_ = transport_->IsSecretExchange();
            transport_->SetSecretExchange(secret);
        }
    }
    ~SecretExchangeScope() {
        if (transport_ != nullptr) transport_->SetSecretExchange(previous_);
    }
    SecretExchangeScope(const SecretExchangeScope&) = delete;
    SecretExchangeScope& operator=(const SecretExchangeScope&) = delete;

private:
    CCommunicationBase* transport_;
    bool previous_ = false;
};
