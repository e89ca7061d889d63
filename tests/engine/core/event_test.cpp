#include "engine/core/event.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Engine {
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
    event.Remove(1);
    event(2);
    EXPECT_EQ(got, (std::vector<int>{23}));
    event.Remove(third);
    EXPECT_TRUE(event.Empty());
}

TEST(EventTest, AHandlerMayRemoveItselfOrClearAllWhileItRuns)
{
    Event<> event;
    std::vector<std::string> got;
    int self = 0;
    // Owned by the handler alone: removing itself must not free it while it still runs.
    auto name = std::make_shared<std::string>("self");
    self = event.Add([&, name] {
        event.Remove(self);
        got.push_back(*name);
    });
    name.reset();
    event.Add([&] {
        got.push_back("clear");
        event.Clear();
    });
    event.Add([&] { got.push_back("after clear"); });
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(got, (std::vector<std::string>{"self", "clear"}));
    EXPECT_EQ(event.Count(), 0u);
    event.Remove(0); // "none": nothing to do
    EXPECT_GT(event.Add([] {}), 0);
}

} // namespace
} // namespace Engine
