#pragma once
// Typed, synchronous signals.
// - listeners are called in connection order; nested emits work;
// - connecting during an emit takes effect from the next emit; disconnecting during an emit
//   stops the listener at once;
// - a listener connected with an owner object is skipped (and dropped) once that owner dies,
//   even when it dies during the same emit.

#include <algorithm>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"

namespace engine {

namespace detail {
struct SlotState {
    bool connected = true;
};
}  // namespace detail

class Connection {
public:
    Connection() = default;
    explicit Connection(std::weak_ptr<detail::SlotState> state) : state_(std::move(state)) {}
    void disconnect() {
        if (auto s = state_.lock()) s->connected = false;
    }
    bool connected() const {
        auto s = state_.lock();
        return s && s->connected;
    }

private:
    std::weak_ptr<detail::SlotState> state_;
};

template <class... Args>
class Signal {
public:
    using Callback = std::function<void(Args...)>;

    Signal() = default;
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    // A listener with no owner: it stays until disconnected.
    Connection connect(Callback fn) { return add(std::move(fn), std::weak_ptr<void>(), false); }

    // A listener that lives as long as `owner`.
    Connection connect(const Object& owner, Callback fn) {
        return add(std::move(fn), owner.life_token(), true);
    }

    // A member function of an object: disconnects itself when the object dies.
    template <class T>
    Connection connect(T* owner, void (T::*method)(Args...)) {
        return add([owner, method](Args... args) { (owner->*method)(args...); },
                   static_cast<const Object*>(owner)->life_token(), true);
    }

    // A listener that is called once, then dropped.
    Connection connect_once(const Object& owner, Callback fn) {
        auto state = std::make_shared<detail::SlotState>();
        std::weak_ptr<detail::SlotState> weak = state;
        auto wrapped = [weak, fn = std::move(fn)](Args... args) {
            if (auto s = weak.lock()) s->connected = false;
            fn(args...);
        };
        slots_.push_back(std::make_shared<Slot>(Slot{std::move(wrapped), owner.life_token(), true, state}));
        return Connection(state);
    }

    void emit(Args... args) {
        // Work on a snapshot so listeners may connect or disconnect freely.
        std::vector<std::shared_ptr<Slot>> snapshot = slots_;
        for (const auto& slot : snapshot) {
            if (!slot->state->connected) continue;
            if (slot->tracked && slot->owner.expired()) {
                slot->state->connected = false;
                continue;
            }
            slot->fn(args...);
        }
        prune();
    }

    // Drops every listener owned by `owner`.
    void disconnect_owner(const Object& owner) {
        auto token = owner.life_token().lock();
        for (auto& slot : slots_) {
            if (slot->tracked && slot->owner.lock() == token) slot->state->connected = false;
        }
        prune();
    }

    void disconnect_all() {
        for (auto& slot : slots_) slot->state->connected = false;
        slots_.clear();
    }

    bool has_connections() const {
        for (const auto& s : slots_) {
            if (s->state->connected && !(s->tracked && s->owner.expired())) return true;
        }
        return false;
    }
    size_t connection_count() const {
        return static_cast<size_t>(std::count_if(slots_.begin(), slots_.end(), [](const auto& s) {
            return s->state->connected && !(s->tracked && s->owner.expired());
        }));
    }

private:
    struct Slot {
        Callback fn;
        std::weak_ptr<void> owner;
        bool tracked;
        std::shared_ptr<detail::SlotState> state;
    };

    Connection add(Callback fn, std::weak_ptr<void> owner, bool tracked) {
        auto state = std::make_shared<detail::SlotState>();
        slots_.push_back(std::make_shared<Slot>(Slot{std::move(fn), std::move(owner), tracked, state}));
        return Connection(state);
    }

    void prune() {
        std::erase_if(slots_, [](const auto& s) {
            return !s->state->connected || (s->tracked && s->owner.expired());
        });
    }

    std::vector<std::shared_ptr<Slot>> slots_;
};

}  // namespace engine
