/*
 * Checks two list helpers that hand the callback each item with its index: one tolerates a list
 * that changes during the walk, the other builds a new list.
 */
#include "game/shared/MyListExtensions.h"

#include <gtest/gtest.h>

#include <string>

namespace Quillaret::Common {
namespace {

TEST(MyListExtensionsTest, ForIndexRereadsTheCountBeforeEveryCall) {
    std::vector<int> empty;
    int calls = 0;
    ForIndex(empty, [&](int, int) { ++calls; });
    EXPECT_EQ(calls, 0);

    std::vector<int> list{10, 20, 30, 40};
    std::vector<std::pair<int, int>> seen;
    ForIndex(list, [&](int item, int index) {
        seen.emplace_back(item, index);
        if (index == 1) {
            // Two items are left after this and the next index is 2, so the walk ends without
            // reading past the end.
            list.pop_back();
            list.pop_back();
        }
    });
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{10, 0}, {20, 1}}));

    std::vector<int> growing{1};
    ForIndex(growing, [&](int item, int) {
        if (item < 3) {
            // Appended items are visited too: 1 adds 2, 2 adds 3, and 3 adds nothing, which ends
            // the walk.
            growing.push_back(item + 1);
        }
    });
    EXPECT_EQ(growing, (std::vector<int>{1, 2, 3}));
}

TEST(MyListExtensionsTest, SelectIndexMapsInOrderIntoANewList) {
    const std::vector<std::string> names{"a", "b"};
    EXPECT_EQ(SelectIndex(names, [](const std::string& s, int i) { return s + std::to_string(i); }),
              (std::vector<std::string>{"a0", "b1"}));
    EXPECT_TRUE(SelectIndex(std::vector<int>{}, [](int v, int) { return v; }).empty());
}

} // namespace
} // namespace Quillaret::Common
