// Achievements and their manager on the save store: a fresh store, the jump count up to and past
// completion, what is kept into the next run, and what a damaged save or a missing set-up gives.

#include "modules/achievement/achievement_manager.h"
#include "modules/achievement/jump_achievement.h"

#include "engine/platform/report_sections.h"
#include "support/framework_fixture.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

namespace Loomwork::Modules::AchievementSystem {
namespace {

// A jump achievement as an asset file would author it.
struct AuthoredJump : JumpAchievement {
    AuthoredJump(std::string name, int count)
    {
        achievementName = std::move(name);
        // Built from the member, because the parameter was moved from on the line before.
        description = achievementName + " done!";
        jumpCount = count;
    }
};

// Plays several runs of the game in one test: each has new achievement objects and a new manager,
// and only the save store carries anything from one to the next.
class AchievementTest : public Testing::FrameworkTest {
protected:
    // One run: fresh assets, set up by a fresh manager on the same store.
    struct Run {
        // Held jointly with the manager's list, so the tests can still reach the concrete type.
        std::vector<std::shared_ptr<AuthoredJump>> jumps;
        AchievementManager* manager = nullptr;
        std::vector<std::string> events;
        // The first one authored; a run needs at least one for this to be valid.
        AuthoredJump& jump() { return *jumps.front(); }
    };

    std::unique_ptr<Run> NewRun(std::vector<std::pair<std::string, int>> authored = {{"Jumper", 20}})
    {
        auto run = std::make_unique<Run>();
        // Each run adds another manager to the same runtime, and the earlier ones are not removed.
        run->manager = Create("Achievements")->AddComponent<AchievementManager>();
        for (auto& [name, count] : authored) {
            run->jumps.push_back(std::make_shared<AuthoredJump>(name, count));
            run->manager->allAchievements.push_back(run->jumps.back());
        }
        // Set-up reads the saved state. The callbacks are added after it, so events holds only
        // what happens during play.
        run->manager->Setup(InactiveRoot());
        // The lambdas keep this plain pointer. It stays valid when the unique_ptr is returned,
        // because the Run itself does not move, but the Run must live as long as its callbacks can
        // fire.
        Run* r = run.get();
        // The text captures the state at the moment of the call: whether the achievement already
        // counts as achieved, and whether its log line is already there.
        r->manager->OnAnyAchievementCompleted.Add([this, r](Achievement& a) {
            r->events.push_back("any " + a.AchievementName() + (a.IsAchieved() ? " achieved" : " open") +
                                (log().Contains("Complete " + a.AchievementName()) ? " after the log line" : ""));
        });
        for (auto& jump : r->jumps)
            jump->OnAchieved.Add([r, name = jump->AchievementName()] { r->events.push_back("OnAchieved " + name); });
        return run;
    }

    static void Jump(AuthoredJump& jump, int times)
    {
        for (int i = 0; i < times; ++i) jump.AddJump();
    }
};

TEST_F(AchievementTest, AFreshStoreHasNothingAchievedAndNoJumpsAndASaveWritesNothing)
{
    auto run = NewRun({{"Jumper", 20}, {"Hopper", 5}});
    EXPECT_EQ(AchievementManager::Instance, run->manager);
    for (auto& jump : run->jumps) {
        EXPECT_FALSE(jump->IsAchieved());
        EXPECT_EQ(jump->JumpedCount(), 0);
    }
    nlohmann::json report;
    // The manager's set-up provides the "achievements" section; the open names come in the order
    // of its list.
    runtime().Service<Engine::ReportSections>().Fill(report);
    EXPECT_EQ(report["achievements"],
              (nlohmann::json{{"achieved", nlohmann::json::array()}, {"open", {"Jumper", "Hopper"}}}));

    run->manager->Save();
    // An achievement in which nothing has changed is skipped, so not even a false or a 0 is
    // written.
    EXPECT_TRUE(Save().Keys().empty());
    // Keys missing from a new store are normal and must not be reported as damage.
    EXPECT_EQ(log().Count(Engine::LogLevel::Warning) + log().Count(Engine::LogLevel::Error), 0u);
}

TEST_F(AchievementTest, TheTwentiethJumpCompletesOnceInOrderAndLaterJumpsChangeNothing)
{
    auto run = NewRun();
    // One short of the authored 20, so the next single jump is the one that completes.
    Jump(run->jump(), 19);
    EXPECT_FALSE(run->jump().IsAchieved());
    EXPECT_EQ(run->jump().JumpedCount(), 19);
    EXPECT_TRUE(run->events.empty());
    EXPECT_FALSE(log().Contains("Complete Jumper"));

    run->jump().AddJump();
    EXPECT_TRUE(run->jump().IsAchieved());
    // The order is fixed: state and log line first, then the manager's event, then the
    // achievement's own.
    EXPECT_EQ(run->events, (std::vector<std::string>{"any Jumper achieved after the log line", "OnAchieved Jumper"}));
    EXPECT_TRUE(log().Contains(Engine::LogLevel::Info, "Complete Jumper"));

    Jump(run->jump(), 5);
    // The five further jumps are not counted, so the number stays where completion left it.
    EXPECT_EQ(run->jump().JumpedCount(), 20);
    EXPECT_EQ(run->events.size(), 2u);
    std::size_t lines = 0;
    for (const auto& line : log().Lines()) lines += line.text == "Complete Jumper";
    EXPECT_EQ(lines, 1u);
}

TEST_F(AchievementTest, TheJumpsNeededAreTheAuthoredCountAndZeroCompletesOnTheFirst)
{
    for (int count : {0, 1, 3}) {
        SCOPED_TRACE(count);
        // Each pass starts from an empty store, so no count or completion from the pass before can
        // carry over.
        Save().DeleteAll();
        auto run = NewRun({{"Jumper", count}});
        // Completion is tested when a jump is added, so a count of 0 still takes one jump, the
        // same as a count of 1.
        int needed = count > 0 ? count : 1;
        Jump(run->jump(), needed - 1);
        EXPECT_FALSE(run->jump().IsAchieved());
        run->jump().AddJump();
        EXPECT_TRUE(run->jump().IsAchieved());
        EXPECT_EQ(run->events.size(), 2u);
    }
}

TEST_F(AchievementTest, TheCountAndTheCompletionAreKeptIntoTheNextRuns)
{
    auto first = NewRun();
    Jump(first->jump(), 7);
    first->manager->Save();
    EXPECT_EQ(Save().GetInt("JumpCount", -1), 7);
    EXPECT_EQ(Save().TypeOf("AchievementsKeyJumper"), Engine::StoreType::Bool);
    // The fallback is true, so this passes only if a false was really stored.
    EXPECT_FALSE(Save().GetBool("AchievementsKeyJumper", true));

    auto second = NewRun();
    EXPECT_EQ(second->jump().JumpedCount(), 7);
    // 7 loaded + 12 = 19, still one short; the next jump makes 20 only if the loaded count was
    // carried on.
    Jump(second->jump(), 12);
    EXPECT_FALSE(second->jump().IsAchieved());
    second->jump().AddJump();
    EXPECT_TRUE(second->jump().IsAchieved());
    second->manager->Save();
    EXPECT_TRUE(Save().GetBool("AchievementsKeyJumper"));
    EXPECT_EQ(Save().GetInt("JumpCount"), 20);

    // Achieved at set-up: the count is no longer read, jumps are not counted and nothing is written.
    Save().SetInt("JumpCount", 3);
    auto third = NewRun();
    EXPECT_TRUE(third->jump().IsAchieved());
    EXPECT_EQ(third->jump().JumpedCount(), 0);
    Jump(third->jump(), 25);
    EXPECT_EQ(third->jump().JumpedCount(), 0);
    EXPECT_TRUE(third->events.empty());
    third->manager->Save();
    // Still the 3 put in above: a write by the third run would have replaced it with its own
    // count.
    EXPECT_EQ(Save().GetInt("JumpCount"), 3);
    EXPECT_TRUE(Save().GetBool("AchievementsKeyJumper"));
}

TEST_F(AchievementTest, TwoJumpAchievementsShareTheOneStoredCountAndTheOneSavedLastDecidesIt)
{
    // The easier one completes at 2 and stops counting; the harder one counts on to 5.
    struct Case {
        // The order of the list is also the order of saving, which is what the two cases swap.
        std::vector<std::pair<std::string, int>> listed;
        // Both achievements write the same JumpCount key, so the later one in the list leaves its
        // count: 5 when Jumper is last, 2 when Hopper is.
        int saved;
    } cases[] = {{{{"Hopper", 2}, {"Jumper", 20}}, 5}, {{{"Jumper", 20}, {"Hopper", 2}}, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listed.front().first + " first");
        Save().DeleteAll();
        auto first = NewRun(c.listed);
        for (int i = 0; i < 5; ++i)
            for (auto& jump : first->jumps) jump->AddJump();
        first->manager->Save();
        EXPECT_EQ(Save().GetInt("JumpCount"), c.saved);

        // Hopper is achieved and does not read the count. Jumper loads whatever was stored, so
        // with Hopper saved last it resumes at 2 although it had counted 5.
        auto second = NewRun(c.listed);
        for (auto& jump : second->jumps)
            EXPECT_EQ(jump->JumpedCount(), jump->IsAchieved() ? 0 : c.saved) << jump->AchievementName();
    }
}

TEST_F(AchievementTest, ADamagedSaveGivesTheDefaultsWithAWarningAndTheLargestCountDoesNotWrap)
{
    // Each key holds the wrong type: an int where a bool is read, and a float where an int is
    // read.
    Save().SetInt("AchievementsKeyJumper", 1);
    Save().SetFloat("JumpCount", 4.5f);
    auto run = NewRun();
    EXPECT_FALSE(run->jump().IsAchieved());
    EXPECT_EQ(run->jump().JumpedCount(), 0);
    EXPECT_TRUE(log().Contains(Engine::LogLevel::Warning, "\"AchievementsKeyJumper\""));
    EXPECT_TRUE(log().Contains(Engine::LogLevel::Warning, "\"JumpCount\""));
    EXPECT_EQ(Save().GetFloat("JumpCount"), 4.5f) << "left as it is until a new value is saved";

    // Replaces the float, so the next set-up loads a count far above the 20 needed. One more jump
    // must complete it without adding to INT_MAX.
    Save().SetInt("JumpCount", INT_MAX);
    auto full = NewRun();
    full->jump().AddJump();
    EXPECT_TRUE(full->jump().IsAchieved());
    EXPECT_EQ(full->jump().JumpedCount(), INT_MAX);
}

TEST_F(AchievementTest, WithoutASetUpNothingIsCountedOrCompleted)
{
    // With a count of 1 a single counted jump would complete it, so the checks below show that the
    // jump was refused outright.
    AuthoredJump jump("Loose", 1);
    int achieved = 0;
    jump.OnAchieved.Add([&] { ++achieved; });
    jump.AddJump();
    // Completing directly is refused as well, not only by way of a jump.
    jump.Complete();
    EXPECT_FALSE(jump.IsAchieved());
    EXPECT_EQ(jump.JumpedCount(), 0);
    EXPECT_EQ(achieved, 0);
    EXPECT_TRUE(log().Contains(Engine::LogLevel::Warning, "JumpAchievement 'Loose' has no achievement manager"));
    jump.Save();
    // Saving without a manager must leave the store empty.
    EXPECT_TRUE(Save().Keys().empty());
}

TEST_F(AchievementTest, EmptyEntriesAreLeftOutAndSharedNamesAreReported)
{
    auto* manager = Create("Achievements")->AddComponent<AchievementManager>();
    auto a = std::make_shared<AuthoredJump>("Jumper", 1);
    auto b = std::make_shared<AuthoredJump>("Jumper", 2);
    // One empty entry and two achievements of the same name, which therefore share one key in the
    // store.
    manager->allAchievements = {nullptr, a, b};
    manager->Setup(InactiveRoot());
    // Set-up takes the empty entry out of the list itself, so later passes over it meet no null.
    EXPECT_EQ(manager->allAchievements.size(), 2u);
    EXPECT_TRUE(log().Contains(Engine::LogLevel::Error, "1 entries of allAchievements name no achievement"));
    EXPECT_TRUE(log().Contains(Engine::LogLevel::Error, "\"AchievementsKeyJumper\""));
    // Completes the first, which needs 1 jump; the second needs 2 and is not touched.
    a->AddJump();
    EXPECT_TRUE(a->IsAchieved()) << "both are still set up";
    manager->Save();
    // The second is saved after the first under the same key, but nothing in it has changed, so it
    // does not put a false over the stored true.
    EXPECT_TRUE(Save().GetBool("AchievementsKeyJumper"));
}

} // namespace
} // namespace Loomwork::Modules::AchievementSystem
