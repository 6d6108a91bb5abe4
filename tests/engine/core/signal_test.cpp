/*
 * Checks what a Signal does when its listeners change in the middle of an emit: nested emits,
 * listeners cut off, added or freed by another listener, and owners that die between emits.
 * Listeners record into locals captured by reference, so each test reads the effect straight after
 * emit returns.
 */
#include "engine/core/signal.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/node.h"

namespace engine {
namespace {

TEST(Signal, CallsListenersInConnectionOrderWithArguments) {
    Signal<int, const std::string&> sig;
    std::vector<std::string> got;
    sig.connect([&](int n, const std::string& s) { got.push_back("a" + std::to_string(n) + s); });
    sig.connect([&](int n, const std::string& s) { got.push_back("b" + std::to_string(n) + s); });
    sig.emit(7, "x");
    EXPECT_EQ(got, (std::vector<std::string>{"a7x", "b7x"}));
}

TEST(Signal, NestedEmitReachesEveryListener) {
    Signal<int> sig;
    std::vector<int> got;
    sig.connect([&](int n) {
        got.push_back(n);
        // The check on n ends the recursion. The first listener records 0 and emits 1, which runs
        // both listeners (1, 11) before the outer emit reaches the second one with 0 (10).
        if (n == 0) sig.emit(1);
    });
    sig.connect([&](int n) { got.push_back(10 + n); });
    sig.emit(0);
    EXPECT_EQ(got, (std::vector<int>{0, 1, 11, 10}));
}

TEST(Signal, DisconnectingALaterListenerDuringEmitSkipsIt) {
    Signal<> sig;
    int later_calls = 0;
    // Declared ahead of both connects because the first lambda captures it by reference; it is
    // assigned before the first emit.
    Connection later;
    sig.connect([&] { later.disconnect(); });
    later = sig.connect([&] { ++later_calls; });
    sig.emit();
    sig.emit();
    EXPECT_EQ(later_calls, 0);
}

TEST(Signal, ListenerConnectedDuringEmitWaitsForTheNextEmit) {
    Signal<> sig;
    int added_calls = 0;
    bool connected = false;
    sig.connect([&] {
        // Keeps the second emit from adding yet another listener.
        if (!connected) {
            connected = true;
            sig.connect([&] { ++added_calls; });
        }
    });
    sig.emit();
    EXPECT_EQ(added_calls, 0);
    sig.emit();
    EXPECT_EQ(added_calls, 1);
}

TEST(Signal, ListenerFreedDuringEmitIsNotCalled) {
    Signal<> sig;
    auto victim = std::make_unique<Node>("victim");
    int victim_calls = 0;
    sig.connect([&] { victim.reset(); });
    sig.connect(*victim, [&] { ++victim_calls; });
    sig.emit();
    EXPECT_EQ(victim_calls, 0);
    // Only the listener that did the freeing is left; the one tied to the victim went with it.
    EXPECT_EQ(sig.connection_count(), 1u);
}

struct Listener : Node {
    int calls = 0;
    void on_event(int n) { calls += n; }
};

TEST(Signal, FreedMemberListenerIsDisconnected) {
    Signal<int> sig;
    auto listener = std::make_unique<Listener>();
    sig.connect(listener.get(), &Listener::on_event);
    sig.emit(2);
    EXPECT_EQ(listener->calls, 2);
    EXPECT_TRUE(sig.has_connections());
    listener.reset();
    EXPECT_EQ(sig.connection_count(), 0u);
    EXPECT_FALSE(sig.has_connections()) << "a freed listener is no connection";
    sig.emit(3);  // must not touch the freed listener (ASan would report it)
}

TEST(Signal, ConnectOnceFiresOnce) {
    Signal<> sig;
    Node owner;
    int calls = 0;
    sig.connect_once(owner, [&] { ++calls; });
    sig.emit();
    sig.emit();
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace engine
