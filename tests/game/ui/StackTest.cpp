/*
 * Walks a Stack<int> through one life, from empty through pushes, removal, copying and clearing,
 * where the later expectations rely on the state left by the steps before them.
 */
#include "ui/Stack.h"

#include <gtest/gtest.h>

using Zibbet::UI::Stack;

TEST(StackTest, LastInFirstOutWithEmptyValuesInsteadOfFailures) {
    Stack<int> stack;
    EXPECT_EQ(stack.Pop(), std::nullopt);
    EXPECT_EQ(stack.Peek(), std::nullopt);
    for (int value : {1, 2, 1, 3})
        stack.Push(value);
    EXPECT_EQ(stack.Count(), 4);
    EXPECT_EQ(stack[0], 1) << "indexing starts at the oldest";
    EXPECT_EQ(stack.Peek(), 3);
    stack.Remove(1);
    EXPECT_EQ(stack.list, (std::vector<int>{2, 1, 3})) << "Remove takes the oldest equal item";
    const Stack<int> copy(stack);
    EXPECT_EQ(stack.Pop(), 3);
    EXPECT_EQ(stack.Pop(), 1);
    EXPECT_EQ(copy.Count(), 3) << "a copy keeps its own list";
    // Removing 42, which is absent, leaves the one remaining item, 2, untouched.
    stack.Remove(42);
    EXPECT_EQ(stack.Count(), 1);
    stack.Clear();
    EXPECT_EQ(stack.Pop(), std::nullopt);
}
