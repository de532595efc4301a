// The time-out every exchange of the links made in its scope was given,
// read back without waiting it out on the clock.
//
//   ExchangeTimeouts timeouts;               // before the link is opened
//   ... connect, run the operation (the fake answers at once) ...
//   EXPECT_EQ(timeouts.For("CALB_0"), std::vector<int>{20000});
//
// The links' transports are the production ones (the fake instrument is
// reached as usual), each wrapped so that the time-out the link sets before
// an exchange is noted with every first packet of a command written under
// it ("CODE_variant" of its first bytes): once per attempt, the link's
// retry after a time-out included.  A time-out of -1 from the device
// reaches the transport as the link's default, and is noted so.
//
// Cap(ms) makes the transports wait at most `ms` from the next exchange on
// while the time-out the link asked for is still what is noted: a time-out
// that must expire then costs that long, not its full length.
#pragma once

#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "Communication/Communication.h"
#include "support/FakeWire.h"

namespace velto::test {

class ExchangeTimeouts {
public:
    ExchangeTimeouts() : state_(std::make_shared<State>()) {
        CCommunication::SetDefaultTransportFactory(
            [state = state_](CCommunication::TransportKind kind, const PortName& name)
                -> std::shared_ptr<CCommunicationBase> {
                std::shared_ptr<CCommunicationBase> inner = CCommunication::CreateDefaultTransport(kind, name);
                if (!inner) return inner;
                return std::make_shared<Noting>(std::move(inner), state);
            });
    }
    ~ExchangeTimeouts() { CCommunication::SetDefaultTransportFactory({}); }
    ExchangeTimeouts(const ExchangeTimeouts&) = delete;
    ExchangeTimeouts& operator=(const ExchangeTimeouts&) = delete;

    // The longest wait the transports are given from the next exchange on
    // (0: the link's own time-outs), for the time-outs of at least `fromMs`
    // (0: all of them).
    void Cap(int ms, int fromMs = 0) {
        state_->capFromMs = fromMs;
        state_->capMs = ms;
    }

    // Every exchange so far, in order: ("CODE_variant", time-out in ms).
    std::vector<std::pair<std::string, int>> All() const {
        std::lock_guard<std::mutex> guard(state_->mutex);
        return state_->noted;
    }
    // The time-outs the exchanges of one command were given (one per
    // attempt).
    std::vector<int> For(const std::string& command) const {
        std::vector<int> out;
        for (const auto& [name, ms] : All())
            if (name == command) out.push_back(ms);
        return out;
    }

private:
    struct State {
        mutable std::mutex mutex;
        std::vector<std::pair<std::string, int>> noted;
        std::atomic<int> capMs{0};
        std::atomic<int> capFromMs{0};
    };

    // A transport that forwards everything and notes the time-outs.
    class Noting : public CCommunicationBase {
    public:
        Noting(std::shared_ptr<CCommunicationBase> inner, std::shared_ptr<State> state)
            : inner_(std::move(inner)), state_(std::move(state)) {}
        bool Write(const std::uint8_t* data, std::uint32_t count, std::uint32_t& written) override {
            // A command's first packet (the acknowledgements the host
            // sends for reply packets carry no payload).
            if (count >= wire::kCommandHeader + 4 && wire::GetU32(data + 4) != 0 && wire::GetU32(data + 12) == 1) {
                std::string name(reinterpret_cast<const char*>(data), 4);
                name += "_" + std::to_string(static_cast<std::int32_t>(wire::GetU32(data + wire::kCommandHeader)));
                std::lock_guard<std::mutex> guard(state_->mutex);
                state_->noted.emplace_back(std::move(name), timeoutMs_);
            }
            inner_->SetSecretExchange(IsSecretExchange());
            return inner_->Write(data, count, written);
        }
        bool Read(std::uint8_t* buffer, std::uint32_t count, std::uint32_t& read) override {
            inner_->SetSecretExchange(IsSecretExchange());
            return inner_->Read(buffer, count, read);
        }
        int Connect(const PortName& name, const std::int32_t* timeoutMs) override {
            std::int32_t given = 0;
            return inner_->Connect(name, Note(timeoutMs, given));
        }
        void Disconnect() override { inner_->Disconnect(); }
        PortName GetPortName() override { return inner_->GetPortName(); }
        void setTimeout(const std::int32_t* timeoutMs) override {
            std::int32_t given = 0;
            inner_->setTimeout(Note(timeoutMs, given));
        }
        int clearSystemBuffer() override { return inner_->clearSystemBuffer(); }
        void SetInterrupted(bool on) override {
            CCommunicationBase::SetInterrupted(on);
            inner_->SetInterrupted(on);
        }
        bool isWireless() override { return inner_->isWireless(); }
        bool hasData() override { return inner_->hasData(); }
        std::size_t BytesWaiting() override { return inner_->BytesWaiting(); }
        std::string OpenedIdentity() const override { return inner_->OpenedIdentity(); }
        bool LineInUse() const override { return inner_->LineInUse(); }
        bool NoNetwork() const override { return inner_->NoNetwork(); }
        bool Aim(const PortName& name, const std::string& identity) override { return inner_->Aim(name, identity); }

    private:
        // Notes the time-out asked for; what the transport gets (capped).
        // The link gives what is left of the exchange's time-out, counted
        // from the exchange's start: a millisecond or a few short of its
        // figure where the clock moved on before the write (a loaded
        // machine).  Every figure is a whole number of 100 ms: the asked
        // one is that figure, rounded up to it.
        const std::int32_t* Note(const std::int32_t* timeoutMs, std::int32_t& given) {
            if (timeoutMs == nullptr) return nullptr;
            const std::int64_t up = *timeoutMs > 0 ? (std::int64_t{*timeoutMs} + 99) / 100 * 100 : *timeoutMs;
            const auto asked = static_cast<std::int32_t>(std::min<std::int64_t>(up, INT32_MAX));
            timeoutMs_ = asked;
            const int cap = state_->capMs;
            given = cap > 0 && asked >= state_->capFromMs ? std::min<std::int32_t>(*timeoutMs, cap) : *timeoutMs;
            return &given;
        }

        std::shared_ptr<CCommunicationBase> inner_;
        std::shared_ptr<State> state_;
        int timeoutMs_ = 0;
    };

    std::shared_ptr<State> state_;
};

}  // namespace velto::test
