/*
 * Starts coroutines on a component and steps frames or seconds to check when they resume and what
 * stops them. A routine runs at once up to its first wait, and later steps resume it when that
 * wait is over. Stopping it, or deactivating or destroying its owner, ends it for good. The tests
 * see progress through counters and the fixture's list of events.
 */
#include "support/headless_fixture.h"

#include <string>
#include <vector>

namespace Engine {
namespace {

using Testing::HeadlessTest;

class Host : public Component {
    KORVEND_COMPONENT(Host)
};

class RoutineTest : public HeadlessTest {
protected:
    Host* host = nullptr;
    std::vector<std::string> events;
    void SetUp() override { host = Create("Host")->AddComponent<Host>(); }

    // The label is taken by value because the coroutine goes on after the call returns, when a
    // referenced temporary would be gone.
    Routine Waits(std::string label, float game, float real)
    {
        co_await WaitForSeconds{game};
        events.push_back(label + " game");
        co_await WaitForRealSeconds{real};
        events.push_back(label + " real");
    }
    // Never ends by itself and holds a reference, so the counted variable must live as long as
    // frames may resume the routine.
    Routine Counter(int& count)
    {
        for (;;) {
            ++count;
            co_await NextFrame{};
        }
    }
};

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWaitThenResumesEachFrame)
{
    int count = 0;
    host->StartRoutine(Counter(count));
    EXPECT_EQ(count, 1);
    StepFrames(3);
    EXPECT_EQ(count, 4);
}

TEST_F(RoutineTest, GameTimeWaitsPauseUnderZeroTimeScaleRealTimeWaitsGoOn)
{
    host->StartRoutine(Waits("a", 0.5f, 0.5f));
    // The game-time wait has already begun; two real seconds now pass without using up any of its
    // 0.5.
    runtime().time().timeScale = 0;
    StepSeconds(2);
    EXPECT_TRUE(events.empty());
    runtime().time().timeScale = 1;
    StepSeconds(0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"a game"}));
    runtime().time().timeScale = 0; // a real-time wait goes on while paused
    StepSeconds(0.5f);
    EXPECT_EQ(events, (std::vector<std::string>{"a game", "a real"}));
}

TEST_F(RoutineTest, StopAllAndDeactivationStopEveryRoutineOfTheComponent)
{
    int a = 0, b = 0;
    host->StartRoutine(Counter(a));
    host->StartRoutine(Counter(b));
    host->StopAllRoutines();
    StepFrames(2);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);

    host->StartRoutine(Counter(a));
    host->gameObject().SetActive(false);
    host->gameObject().SetActive(true);
    StepFrames(2);
    // One from the first start and one from the restart, which ran up to its wait before the
    // deactivation.
    EXPECT_EQ(a, 2) << "a deactivated object's routines do not come back";
    EXPECT_EQ(runtime().routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, StopOneLeavesTheOthersAndADestroyedOwnerStopsItsRoutines)
{
    int a = 0, b = 0;
    RoutineHandle first = host->StartRoutine(Counter(a));
    host->StartRoutine(Counter(b));
    host->StopRoutine(first);
    EXPECT_FALSE(first);
    StepFrames(2);
    EXPECT_EQ(a, 1);
    // One at the start plus one for each of the two frames.
    EXPECT_EQ(b, 3);
    runtime().Destroy(&host->gameObject());
    StepFrames(2);
    EXPECT_EQ(b, 4); // ran in the frame of the destruction, then stopped
    EXPECT_EQ(runtime().routines().RunningCount(), 0u);
}

TEST_F(RoutineTest, WaitsForConditionsAndForInnerRoutines)
{
    bool ready = false;
    // Kept in a named variable: the coroutine reads its captures through the lambda object, which
    // must outlive the routine.
    auto outer = [&]() -> Routine {
        co_await WaitUntil{[&] { return ready; }};
        events.push_back("ready");
        // The outer routine goes on only when the inner one has finished both of its waits.
        co_await Waits("inner", 0.1f, 0.0f);
        events.push_back("after inner");
    };
    host->StartRoutine(outer());
    StepFrames(5);
    EXPECT_TRUE(events.empty());
    ready = true;
    StepFrames(1);
    EXPECT_EQ(events, (std::vector<std::string>{"ready"}));
    StepSeconds(0.2f);
    EXPECT_EQ(events, (std::vector<std::string>{"ready", "inner game", "inner real", "after inner"}));
}

TEST_F(RoutineTest, ARoutineMayStopItselfWhileRunning)
{
    int steps = 0;
    auto self = [&]() -> Routine {
        ++steps;
        co_await NextFrame{};
        ++steps;
        host->StopAllRoutines();
        co_await NextFrame{};
        ++steps; // never reached
    };
    host->StartRoutine(self());
    StepFrames(3);
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(runtime().routines().RunningCount(), 0u);
}

} // namespace
} // namespace Engine

namespace Engine {
namespace {

// A wait's predicate is copied once into the routine and released when the wait is over.
TEST_F(RoutineTest, WaitPredicatesAreTakenOverByTheRoutine)
{
    bool ready = false;
    int done = 0;
    // Has no captures; the pointer and the reference are parameters, which are kept in the
    // coroutine's own frame.
    auto waits = [](bool* flag, int& count) -> Routine {
        co_await WaitUntil{[flag] { return *flag; }};
        // Its condition is already false once the flag is set, so this wait does not hold up the
        // routine for long.
        co_await WaitWhile{[flag] { return !*flag; }};
        ++count;
    };
    host->StartRoutine(waits(&ready, done));
    StepFrames(2);
    EXPECT_EQ(done, 0);
    ready = true;
    StepFrames(2);
    EXPECT_EQ(done, 1);
    EXPECT_EQ(runtime().routines().RunningCount(), 0u);
}

} // namespace
} // namespace Engine
