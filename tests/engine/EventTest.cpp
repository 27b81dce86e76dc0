/*
 * Checks how an Event keeps its listeners. Member functions are added and removed by object and
 * method, while a callable stays only as long as the Subscription that Add returned for it. The
 * tests invoke with small numbers and read totals to tell who was called, also when listeners
 * leave during an invocation.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

using Engine::Event;

namespace {

struct Listener {
    int total = 0;
    int calls = 0;
    // RemoveSelf goes through this pointer, so a test must set it before invoking.
    Event<int>* event = nullptr;
    void Add(int value) { total += value; ++calls; }
    void Twice(int value) { total += 2 * value; }
    void RemoveSelf(int) { event->Remove(this, &Listener::RemoveSelf); ++calls; }
};

TEST(EventTest, AddAndRemoveByListenerIdentity) {
    Event<int> event;
    Listener a, b;
    event.Add(&a, &Listener::Add);
    event.Add(&a, &Listener::Twice);
    event.Add(&b, &Listener::Add);
    event.Invoke(3);
    // Add brings 3 and Twice brings 6.
    EXPECT_EQ(a.total, 9);
    EXPECT_EQ(b.total, 3);

    event.Remove(&a, &Listener::Add); // the other member of a and listener b stay
    event.Invoke(1);
    // Only Twice is left on a: 9 + 2 = 11.
    EXPECT_EQ(a.total, 11);
    EXPECT_EQ(b.total, 4);

    event.Remove(&b, &Listener::Twice); // never added: nothing changes
    EXPECT_EQ(event.listenerCount(), 2u);
    event.RemoveTarget(&a);
    event.Invoke(1);
    EXPECT_EQ(a.total, 11);
    EXPECT_EQ(b.total, 5);
}

TEST(EventTest, RemovingDuringInvokeIsSafeAndSkipsTheRemoved) {
    Event<int> event;
    Listener self, later;
    self.event = &event;
    event.Add(&self, &Listener::RemoveSelf);
    // The subscription has to be held in a variable, or the listener would end at once. It is
    // added before later's own entry, so it runs first and removes that entry before its turn.
    auto remover = event.Add([&](int) { event.Remove(&later, &Listener::Add); });
    event.Add(&later, &Listener::Add);
    event.Invoke(1);
    EXPECT_EQ(self.calls, 1);
    EXPECT_EQ(later.calls, 0) << "removed by an earlier listener of the same invocation";
    // The other two listeners removed themselves or were removed during the invocation, so this
    // was the last one.
    remover.End();
    EXPECT_TRUE(event.empty());
    event.Invoke(1);
    EXPECT_EQ(self.calls, 1);
}

TEST(EventTest, SameListenerAddedTwiceIsCalledTwiceAndRemovedOnce) {
    Event<int> event;
    Listener a;
    event.Add(&a, &Listener::Add);
    event.Add(&a, &Listener::Add);
    event.Invoke(1);
    EXPECT_EQ(a.calls, 2);
    event.Remove(&a, &Listener::Add);
    event.Invoke(1);
    // One Remove took away one of the two equal entries, so this invocation adds a single call to
    // the 2.
    EXPECT_EQ(a.calls, 3);
}

TEST(EventTest, SubscriptionEndsWhenItsHolderGoes) {
    Event<int> event;
    int calls = 0;
    {
        auto subscription = event.Add([&](int) { ++calls; });
        event.Invoke(1);
        EXPECT_TRUE(subscription.active());
    }
    event.Invoke(1);
    EXPECT_EQ(calls, 1) << "a destroyed subscription is never called";
    EXPECT_TRUE(event.empty());

    // Moved into a member and replaced: the first listener ends, the second takes its place.
    Engine::Subscription member = event.Add([&](int) { calls += 10; });
    member = event.Add([&](int) { calls += 100; });
    event.Invoke(1);
    // 1 + 100; had the replaced listener stayed, the total would be 111.
    EXPECT_EQ(calls, 101);
    EXPECT_EQ(event.listenerCount(), 1u);
}

TEST(EventTest, SubscriptionEndingInsideInvokeSkipsTheEnded) {
    Event<> event;
    int laterCalls = 0;
    Engine::Subscription later;
    // The lambda refers to later, which is filled in on the next line, before the event is
    // invoked.
    auto first = event.Add([&] { later.End(); });
    later = event.Add([&] { ++laterCalls; });
    event.Invoke();
    EXPECT_EQ(laterCalls, 0);
    EXPECT_EQ(event.listenerCount(), 1u);
}

TEST(EventTest, SubscriptionMayOutliveItsEvent) {
    Engine::Subscription survivor;
    {
        Event<> event;
        // The survivor is declared outside the block, so the event is destroyed first.
        survivor = event.Add([] {});
    }
    survivor.End(); // the notification is gone: nothing to remove, nothing to crash on
    EXPECT_FALSE(survivor.active());
}

TEST(EventTest, CopyStartsWithoutListeners) {
    Event<int> original;
    int calls = 0;
    auto subscription = original.Add([&](int) { ++calls; });
    Event<int> copy = original;
    copy.Invoke(1);
    EXPECT_EQ(calls, 0);
    EXPECT_TRUE(copy.empty());
    // The subscription still belongs to the original, and ending it empties that one.
    subscription.End();
    EXPECT_TRUE(original.empty());
}

} // namespace
