/*
 * These tests pin down when a listenable value calls its listeners: on a change to a different
 * value, but not on construction or on assigning an equal one. Listeners join as a callable or as
 * an object with a member function, and those given a callable run in the order they joined. The
 * value itself is stored whether or not anyone listens.
 */
#include "core/ListenableProperty.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Zibbet::Utils::ListenableProperty;

class Display {
public:
    void Show(int value) { shown.push_back(value); }
    std::vector<int> shown;
};

TEST(ListenableProperty, TheInitialValueIsNeverNotified) {
    int calls = 0;
    ListenableProperty<int> score(5, [&](int) { ++calls; });
    EXPECT_EQ(score.value(), 5);
    EXPECT_EQ(static_cast<int>(score), 5);
    EXPECT_EQ(calls, 0);
}

TEST(ListenableProperty, OnlyAChangeNotifiesEachListenerOnceWithTheNewValue) {
    std::vector<std::string> heard;
    ListenableProperty<std::string> name("Ann", [&](std::string v) { heard.push_back("first:" + v); });
    auto second = name.AddListener([&](std::string v) { heard.push_back("second:" + v); });
    name.SetValue("Ann");
    EXPECT_TRUE(heard.empty());
    name = "Bob";
    EXPECT_EQ(heard, (std::vector<std::string>{"first:Bob", "second:Bob"}));
    EXPECT_EQ(name.value(), "Bob");
}

TEST(ListenableProperty, ListenersAreRemovedOneByOneOrAllAtOnce) {
    Display display;
    int plainCalls = 0;
    ListenableProperty<int> lives(3);
    auto plain = lives.AddListener([&](int) { ++plainCalls; });
    // The returned handle is dropped here, yet Show still hears 2 and 1, so this listener lasts
    // until it is removed by the same object and member pair.
    lives.AddListener(&display, &Display::Show);
    lives = 2;
    plain.End();
    lives = 1;
    lives.RemoveListener(&display, &Display::Show);
    lives = 0;
    EXPECT_EQ(plainCalls, 1);
    EXPECT_EQ(display.shown, (std::vector<int>{2, 1}));

    auto again = lives.AddListener([&](int) { ++plainCalls; });
    lives.AddListener(&display, &Display::Show);
    lives.RemoveAllListeners();
    lives = 7;
    EXPECT_EQ(lives.listenerCount(), 0u);
    EXPECT_EQ(plainCalls, 1);
    EXPECT_EQ(lives.value(), 7); // stored even with nobody listening
}

} // namespace
