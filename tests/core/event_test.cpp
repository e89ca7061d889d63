/*
 * Checks that an Event calls its handlers in the order added and copes with handlers being removed
 * and added during a call.
 */
#include "core/event.h"

#include <gtest/gtest.h>

#include <vector>

namespace Loomwork::Core {
namespace {

TEST(EventTest, HandlersRunInOrderAndMayChangeTheListWhileRunning)
{
    Event<int> event;
    std::vector<int> got;
    int second = 0, third = 0;
    event.Add([&](int v) {
        got.push_back(v * 10 + 1);
        event.Remove(second); // a later handler: not called now
        third = event.Add([&](int w) { got.push_back(w * 10 + 3); });
    });
    second = event.Add([&](int v) { got.push_back(v * 10 + 2); });
    event.Invoke(1);
    EXPECT_EQ(got, (std::vector<int>{11}));
    got.clear();
    // The first handler's id is 1; with it gone, only the handler added during the first call
    // remains, giving 2 * 10 + 3.
    event.Remove(1);
    event(2);
    EXPECT_EQ(got, (std::vector<int>{23}));
    event.Remove(third);
    EXPECT_TRUE(event.Empty());
}

} // namespace
} // namespace Loomwork::Core
