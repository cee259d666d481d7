// Events with many listeners: order, owners that die, tokens, and changes while the event runs.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/Event.h"

namespace {

using Log = std::vector<std::string>;

// The expected log shows that an owner, a token and a plain id are only different ways to end a
// subscription; none of them gives a listener priority. Calling the event like a function does the
// same as Invoke.
TEST(Event, RunsEveryListenerInTheOrderTheySubscribed) {
    ek::Event<int> event;
    Log log;
    ek::Object owner;
    event.Subscribe(owner, [&](int v) { log.push_back("owned" + std::to_string(v)); });
    // The token has to stay in a variable: its destruction removes the listener, so a discarded
    // one would leave "token1" out of the log and the count at 2.
    const ek::Subscription token =
        event.Subscribe([&](int v) { log.push_back("token" + std::to_string(v)); });
    event.AddListener([&](int v) { log.push_back("id" + std::to_string(v)); });
    event.Invoke(1);
    event(2);
    EXPECT_EQ(log, (Log{"owned1", "token1", "id1", "owned2", "token2", "id2"}));
    EXPECT_EQ(event.ListenerCount(), 3u);
}

TEST(Event, AListenerGoesWithItsOwnerOrItsToken) {
    ek::Event<> event;
    Log log;
    auto owner = std::make_unique<ek::Object>();
    event.Subscribe(*owner, [&] { log.push_back("owned"); });
    std::optional<ek::Subscription> token = event.Subscribe([&] { log.push_back("token"); });
    const int id = event.AddListener([&] { log.push_back("id"); });

    // Destroying the owner is enough to remove its listener; nothing is called on the event
    // itself.
    owner.reset();
    event.Invoke();
    EXPECT_EQ(log, (Log{"token", "id"}));

    token.reset();
    event.RemoveListener(id);
    event.Invoke();
    EXPECT_EQ(log, (Log{"token", "id"}));
    EXPECT_EQ(event.ListenerCount(), 0u);
}

TEST(Event, ATokenOutlivesItsEventAndMovesItsListener) {
    Log log;
    ek::Subscription kept;
    {
        ek::Event<> event;
        ek::Subscription first = event.Subscribe([&] { log.push_back("first"); });
        // The move hands the one listener over instead of copying it, so the Invoke below logs
        // "first" once and `first` no longer controls anything.
        kept = std::move(first);
        EXPECT_FALSE(first.IsSubscribed());
        EXPECT_TRUE(kept.IsSubscribed());
        event.Invoke();
        // Taking another listener drops the one the token held.
        kept = event.Subscribe([&] { log.push_back("second"); });
        event.Invoke();
    }
    EXPECT_EQ(log, (Log{"first", "second"}));
    // `kept` is declared outside the block and so outlives the event; the token has to notice that
    // its event is gone rather than reach into it.
    EXPECT_FALSE(kept.IsSubscribed());
    kept.Unsubscribe();  // the event is gone: nothing to do
}

TEST(Event, UnsubscribingWhileTheEventRunsStopsTheListenerAtOnce) {
    ek::Event<> event;
    Log log;
    std::optional<ek::Subscription> later;
    std::optional<ek::Subscription> self;
    // Both optionals are declared before the lambda so that it can capture them by reference;
    // `later` is still empty here and is filled before the first Invoke.
    self = event.Subscribe([&] {
        log.push_back("self");
        // The next line still reads a capture of this lambda, so the event must keep the callable
        // alive until it returns, even though its subscription has ended.
        self.reset();   // removes the listener that is running
        later.reset();  // and one that has not run yet
    });
    later = event.Subscribe([&] { log.push_back("later"); });
    // Unsubscribed before the first Invoke, so "last" never reaches the log.
    event.Subscribe([&] { log.push_back("last"); }).Unsubscribe();
    const ek::Subscription stays = event.Subscribe([&] { log.push_back("stays"); });
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(log, (Log{"self", "stays", "stays"}));
}

TEST(Event, ListenersAddedWhileTheEventRunsStartWithTheNextInvoke) {
    ek::Event<> event;
    Log log;
    std::vector<ek::Subscription> added;
    const ek::Subscription adder = event.Subscribe([&] {
        log.push_back("adder");
        // Keeping the token keeps the new listener subscribed. The first Invoke adds one listener
        // without running it; the second runs that one and adds another, so "added" is logged
        // once, not twice.
        added.push_back(event.Subscribe([&] { log.push_back("added"); }));
    });
    event.Invoke();
    EXPECT_EQ(log, (Log{"adder"}));
    event.Invoke();
    EXPECT_EQ(log, (Log{"adder", "adder", "added"}));
}

TEST(Event, AnEventRaisedFromItsOwnListenerRunsEachListenerOncePerInvoke) {
    ek::Event<int> event;
    Log log;
    const ek::Subscription a = event.Subscribe([&](int depth) {
        log.push_back("a" + std::to_string(depth));
        // Only depth 0 raises the event again, which ends the recursion. The inner Invoke(1) runs
        // a1 and b1 to the end before the outer one goes on to b0.
        if (depth == 0) event.Invoke(1);
    });
    const ek::Subscription b =
        event.Subscribe([&](int depth) { log.push_back("b" + std::to_string(depth)); });
    event.Invoke(0);
    EXPECT_EQ(log, (Log{"a0", "a1", "b1", "b0"}));
}

}  // namespace
