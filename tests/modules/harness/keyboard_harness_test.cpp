// The keyboard harness on a character: the keys and their order within one frame, the health's
// events it logs, the jump goals and experience it feeds, the palette colour it takes, and what
// it says about references left out.

#include "modules/harness/keyboard_harness.h"

#include "core/game_state.h"
#include "engine/render/sprite_renderer.h"
#include "gameplay/game_object_level.h"
#include "gameplay/health.h"
#include "modules/achievement/achievement_manager.h"
#include "modules/achievement/jump_achievement.h"
#include "modules/color/color_manager.h"
#include "support/framework_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace Loomwork::Test {
namespace {

using Engine::Key;
using Engine::LogLevel;
using Gameplay::Health;
using Modules::AchievementSystem::AchievementManager;
using Modules::AchievementSystem::JumpAchievement;
using Modules::ColorSystem::ColorManager;
using Modules::ColorSystem::ColorPalette;
using Harness = Loomwork::Test::Test; // "Test" alone would be the test framework's base

// A jump goal as an asset file would author it.
struct AuthoredJump : JumpAchievement {
    AuthoredJump(std::string name, int count)
    {
        achievementName = std::move(name);
        jumpCount = count;
    }
};

// Tests call SetUpGoals before MakeCharacter, because MakeCharacter copies whatever the two goal
// members hold into the harness. In the other order the harness would get null goals and report
// them as not set on Space.
class KeyboardHarnessTest : public Testing::FrameworkTest {
protected:
    // Plain pointers to objects in the scene. They must not be used after the object is destroyed.
    struct Character {
        Engine::GameObject* object = nullptr;
        Health* health = nullptr;
        Gameplay::GameObjectLevel* level = nullptr;
        Harness* harness = nullptr;
        Engine::SpriteRenderer* sprite = nullptr;
    };

    // A character "Hero" with a sprite, a health, a level and the harness wired to them and to
    // the two jump goals; the harness sits on the health's object, or on a child "Hands".
    Character MakeCharacter(int initHealth, int maxHealth, bool harnessOnChild = false)
    {
        Character c;
        c.object = Create("Hero");
        // Kept inactive until everything is wired, so that the health starts from the authored
        // numbers and the harness is enabled with its references in place.
        c.object->SetActive(false);
        c.sprite = c.object->AddComponent<Engine::SpriteRenderer>();
        c.health = c.object->AddComponent<Health>();
        c.health->initHealth = initHealth;
        c.health->maxHealth = maxHealth;
        c.level = c.object->AddComponent<Gameplay::GameObjectLevel>();
        Engine::GameObject* holder = harnessOnChild ? Create("Hands", c.object) : c.object;
        // The harness looks for a sprite on its own object, so the child needs one too; without it
        // an error would be logged.
        if (harnessOnChild) holder->AddComponent<Engine::SpriteRenderer>();
        c.harness = holder->AddComponent<Harness>();
        c.harness->health = c.health;
        c.harness->gameObjectLevel = c.level;
        c.harness->jumpAchievement1 = firstGoal;
        c.harness->jumpAchievement2 = secondGoal;
        c.object->SetActive(true);
        return c;
    }

    // Two jump goals of one and two jumps, set up by a manager.
    void SetUpGoals()
    {
        firstGoal = Goal("OneJump", 1);
        secondGoal = Goal("TwoJumps", 2);
        auto* manager = Create("Achievements")->AddComponent<AchievementManager>();
        manager->allAchievements = {firstGoal, secondGoal};
        // The goals are listed first, since Setup works on the achievements the manager holds at
        // that moment.
        manager->Setup(InactiveRoot());
    }
    static std::shared_ptr<JumpAchievement> Goal(std::string name, int count)
    {
        return std::make_shared<AuthoredJump>(std::move(name), count);
    }

    // Counts the lines whose whole text equals `text`, so a longer line that merely contains it
    // does not count.
    std::size_t LinesOf(std::string_view text)
    {
        const auto& lines = log().Lines();
        return std::size_t(std::count_if(lines.begin(), lines.end(), [&](const auto& l) { return l.text == text; }));
    }

    std::shared_ptr<JumpAchievement> firstGoal;
    std::shared_ptr<JumpAchievement> secondGoal;
};

TEST_F(KeyboardHarnessTest, SpaceHAndZInOneFrameHitThenHealThenRaiseTheMaximum)
{
    SetUpGoals();
    // Above its maximum: a heal before the hit, or after the new maximum, would end elsewhere.
    Character c = MakeCharacter(100, 85);
    std::vector<std::string> events;
    // The maximum is read when the event fires, not afterwards, so each entry shows whether Z had
    // already raised it.
    c.health->OnHealthChanged.Add([&](int v) {
        events.push_back("health " + std::to_string(v) + " of " + std::to_string(c.health->MaxHealth()));
    });
    c.health->OnDamage.Add([&](const Gameplay::DamageData& d) {
        // The source is noted only when there is one; the expected "damage 20" therefore also says
        // that the harness hits without a source.
        events.push_back("damage " + std::to_string(d.DamageAmount()) + (d.Source() ? " with a source" : ""));
    });
    c.health->OnHeal.Add([&](int amount) { events.push_back("heal " + std::to_string(amount)); });

    PressKeys({Key::Z, Key::H, Key::Space}); // pushed in another order than they are handled

    // 100 - 20 = 80, then 80 + 10 = 90 is cut to the maximum of 85, and last the maximum becomes
    // 85 + 20 = 105. With Z before H the health would end at 90. The health event comes before the
    // damage or heal event, and "heal 10" names the amount asked for, not the 5 gained.
    EXPECT_EQ(events, (std::vector<std::string>{"health 80 of 85", "damage 20", "health 85 of 85", "heal 10"}));
    EXPECT_EQ(c.health->CurrentHealth(), 85);
    EXPECT_EQ(c.health->MaxHealth(), 105);

    // Each key alone does its own part only.
    events.clear();
    // 105 + 20 = 125; a new maximum raises no event and leaves the health where it is.
    PressKeys({Key::Z});
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(c.health->MaxHealth(), 125);
    EXPECT_EQ(c.health->CurrentHealth(), 85);
    // 85 + 10 = 95 now fits below 125, so the heal counts in full.
    PressKeys({Key::H});
    EXPECT_EQ(events, (std::vector<std::string>{"health 95 of 125", "heal 10"}));
    EXPECT_EQ(c.level->CurrentXp(), 4) << "only Space gives experience";
    EXPECT_FALSE(log().Contains(LogLevel::Error, "is not set"));
}

TEST_F(KeyboardHarnessTest, LogsOnDieForTheKillingHitAndOnDamageForTheOthersInEveryDebugMode)
{
    SetUpGoals();
    // The log lines have to appear in both layouts: the health's events reach a harness on the
    // same object and one on a child.
    for (bool onChild : {false, true}) {
        SCOPED_TRACE(onChild ? "harness below the health" : "harness beside the health");
        log().Clear();
        // 45 takes two hits of 20 and dies of the third, because only 5 is left by then. That hit
        // logs "On Die" in place of "On Damage", not both.
        Character c = MakeCharacter(45, 100, onChild);
        PressKeys({Key::Space}); // 25
        PressKeys({Key::Space}); // 5
        EXPECT_EQ(LinesOf("On Damage"), 2u);
        EXPECT_EQ(LinesOf("On Die"), 0u);
        PressKeys({Key::Space}); // dies
        EXPECT_EQ(LinesOf("On Damage"), 2u);
        EXPECT_EQ(LinesOf("On Die"), 1u);
        EXPECT_FALSE(c.health->IsAlive());
        PressKeys({Key::Space}); // a dead health takes no hit
        // Healing does not bring a dead health back here, and it adds neither of the two lines.
        PressKeys({Key::H});
        EXPECT_EQ(LinesOf("On Damage") + LinesOf("On Die"), 3u);
        // The old harness would go on answering keys in the second pass, so the character is
        // destroyed and a frame passes before the next one is made.
        runtime().Destroy(c.object);
        StepFrames(1);
    }
    // Debug mode is off at the end as well, so the lines counted above do not depend on switching
    // it on.
    EXPECT_FALSE(Core::LoomworkManager::DebugMode());
}

TEST_F(KeyboardHarnessTest, AHarnessAwayFromTheHealthLogsNothingOfIt)
{
    SetUpGoals();
    Character c = MakeCharacter(100, 100);
    Engine::GameObject* elsewhere = Create("Elsewhere");
    // The sprite keeps the second harness from reporting a missing one.
    elsewhere->AddComponent<Engine::SpriteRenderer>();
    auto* remote = elsewhere->AddComponent<Harness>();
    remote->health = c.health;
    remote->gameObjectLevel = c.level;
    remote->jumpAchievement1 = firstGoal;
    remote->jumpAchievement2 = secondGoal;
    // With both harnesses enabled one Space would hit twice and leave 60. Disabling stops the key
    // handling of the first harness but not its listening to the health, which is why one "On
    // Damage" line is still expected.
    c.harness->SetEnabled(false);
    PressKeys({Key::Space});
    EXPECT_EQ(c.health->CurrentHealth(), 80) << "the remote harness still hits";
    EXPECT_EQ(LinesOf("On Damage"), 1u) << "only the listener on the health's object hears it";
}

TEST_F(KeyboardHarnessTest, SpaceCountsAJumpOnBothGoalsAndGivesSeventyExperience)
{
    SetUpGoals();
    Character c = MakeCharacter(100, 100);
    ASSERT_EQ(c.level->CurrentLevel(), 1);
    PressKeys({Key::Space});
    // One press is 1 of 1 for the first goal and 1 of 2 for the second.
    EXPECT_TRUE(firstGoal->IsAchieved());
    EXPECT_FALSE(secondGoal->IsAchieved());
    EXPECT_EQ(secondGoal->JumpedCount(), 1);
    // 70 experience passes three levels and leaves 4, so levels 1 to 3 cost 66 together.
    EXPECT_EQ(c.level->CurrentLevel(), 4);
    EXPECT_EQ(c.level->CurrentXp(), 4);
    PressKeys({Key::Space});
    EXPECT_TRUE(secondGoal->IsAchieved());
    EXPECT_TRUE(log().Contains("Complete OneJump"));
    EXPECT_TRUE(log().Contains("Complete TwoJumps"));
    EXPECT_FALSE(log().Contains(LogLevel::Error, "is not set"));
}

TEST_F(KeyboardHarnessTest, TakesThePlayerColourOfTheCurrentPaletteWhenEnabled)
{
    auto* colors = Create("Colors")->AddComponent<ColorManager>();
    // The three colours differ, so the sprite's colour tells which palette was read.
    for (Engine::Color player : {Engine::Color{1, 0, 0, 1}, Engine::Color{0, 0, 1, 1}, Engine::Color{0, 1, 1, 1}}) {
        auto palette = std::make_shared<ColorPalette>();
        palette->playerColor = player;
        colors->palettes.push_back(palette);
    }
    // Stored before Setup, which picks the current palette from it: index 1 is the second one,
    // blue.
    Save().SetInt("CurrentPaletteIndexKey", 1);
    colors->Setup(InactiveRoot());
    SetUpGoals();
    Character c = MakeCharacter(100, 100);
    EXPECT_EQ(c.sprite->color, (Engine::Color{0, 0, 1, 1}));

    // The current palette is now index 2, but the sprite stays blue until the harness is enabled
    // again.
    colors->NextPalette();
    EXPECT_EQ(c.sprite->color, (Engine::Color{0, 0, 1, 1})) << "it follows the palette only when enabled";
    c.harness->SetEnabled(false);
    c.harness->SetEnabled(true);
    EXPECT_EQ(c.sprite->color, (Engine::Color{0, 1, 1, 1}));
}

TEST_F(KeyboardHarnessTest, ListensToGameStatesOnlyWhileEnabled)
{
    SetUpGoals();
    Character c = MakeCharacter(100, 100);
    // Looks for the harness itself in the shared listener list, so other listeners do not affect
    // the answer.
    auto listening = [&] {
        const auto& all = Core::GameStateEvent::listeners();
        return std::find(all.begin(), all.end(), c.harness) != all.end();
    };
    EXPECT_TRUE(listening());
    c.harness->SetEnabled(false);
    EXPECT_FALSE(listening());
    c.harness->SetEnabled(true);
    EXPECT_TRUE(listening());
    // Sent while the harness is listening, so the handler does run and must leave the health
    // alone.
    Core::GameStateEvent::Trigger(Core::GameState::InGame, false);
    EXPECT_EQ(c.health->CurrentHealth(), 100) << "game states change nothing";
}

TEST_F(KeyboardHarnessTest, MissingReferencesAreErrorsNamingTheObjectAndTheField)
{
    // The object is active, so enabling happens inside AddComponent and the sprite error is in the
    // log by the next line.
    auto* harness = Create("Bare")->AddComponent<Harness>();
    EXPECT_TRUE(log().Contains(LogLevel::Error, "Test 'Bare': its object has no sprite"));
    struct Case {
        Key key;
        std::vector<std::string> fields;
    };
    // Space has four entries because a missing reference does not stop the rest of its work: the
    // later steps still run and report their own.
    const Case cases[] = {
        {Key::Space, {"health", "jumpAchievement1", "jumpAchievement2", "gameObjectLevel"}},
        {Key::H, {"health"}},
        {Key::Z, {"health"}},
    };
    for (const Case& c : cases) {
        // Cleared for each key, since the count below is exact and errors left from the previous
        // key would be added to it.
        log().Clear();
        PressKeys({c.key});
        EXPECT_EQ(log().Count(LogLevel::Error), c.fields.size());
        for (const auto& field : c.fields)
            EXPECT_TRUE(log().Contains(LogLevel::Error, "Test 'Bare': " + field + " is not set"))
                << Engine::KeyName(c.key) << ": " << field;
    }
    // With a sprite but no colour manager, the authored colour stays.
    Engine::GameObject* painted = Create("Painted");
    // Inactive so that the colour is authored and the log cleared before the harness is enabled
    // and looks for a colour manager.
    painted->SetActive(false);
    auto* sprite = painted->AddComponent<Engine::SpriteRenderer>();
    sprite->color = {0.2f, 0.3f, 0.4f, 1};
    painted->AddComponent<Harness>();
    log().Clear();
    painted->SetActive(true);
    EXPECT_TRUE(log().Contains(LogLevel::Error, "Test 'Painted': no colour manager"));
    EXPECT_EQ(sprite->color, (Engine::Color{0.2f, 0.3f, 0.4f, 1}));
    // After all its errors the first harness is still enabled; a missing reference does not switch
    // it off.
    EXPECT_TRUE(harness->enabled());
}

} // namespace
} // namespace Loomwork::Test
