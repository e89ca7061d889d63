// What the harness scene shows: the health bar and numbers, the level text, and the pool stepper
// that hands out the pool's objects on P and hides them on D.

#include "modules/harness/health_bar.h"
#include "modules/harness/level_xp_text.h"
#include "modules/harness/pool_stepper.h"

#include "engine/render/world_text.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "gameplay/game_object_level.h"
#include "gameplay/health.h"
#include "modules/pool/simple_pool.h"
#include "support/framework_fixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Loomwork::Test {
namespace {

using Engine::Key;

class HarnessDisplaysTest : public Testing::FrameworkTest {};

TEST_F(HarnessDisplaysTest, TheHealthBarFollowsTheValueAtOnceAndTheMaximumWithinAFrame)
{
    auto* health = Create("Hero")->AddComponent<Gameplay::Health>();
    auto* slider = Create("Bar")->AddComponent<Engine::Slider>();
    auto* label = Create("Numbers")->AddComponent<Engine::Text>();
    Engine::GameObject* barObject = Create("Health Bar");
    // Inactive while it is wired, so that enabling, which writes the first text and value, finds
    // all three fields set.
    barObject->SetActive(false);
    auto* bar = barObject->AddComponent<HealthBar>();
    bar->health = health;
    bar->slider = slider;
    bar->label = label;
    barObject->SetActive(true);
    EXPECT_EQ(label->text, "100 / 100");
    EXPECT_FLOAT_EQ(slider->Value(), 1);
    EXPECT_FALSE(slider->interactable) << "the bar is not a control";

    // 100 - 20 = 80, and 80 / 100 = 0.8. No frame is stepped before the checks, so the bar has to
    // react inside the Damage call.
    health->Damage(Gameplay::DamageData(20));
    EXPECT_EQ(label->text, "80 / 100");
    EXPECT_FLOAT_EQ(slider->Value(), 0.8f);

    // The value stays at 80, so the bar falls to 80 / 160 = 0.5. Only a look at the maximum during
    // the frame can notice this change.
    health->SetMaxHealth(160); // announced by nobody
    StepFrames(1);
    EXPECT_EQ(label->text, "80 / 160");
    EXPECT_FLOAT_EQ(slider->Value(), 0.5f);

    // 500 is more than the 80 left; the health stops at 0 and the text shows no negative number.
    health->Damage(Gameplay::DamageData(500));
    EXPECT_EQ(label->text, "0 / 160");
    EXPECT_FLOAT_EQ(slider->Value(), 0);

    bar->SetEnabled(false);
    // Revive changes the value and the frame gives a chance to look again, so neither way of
    // following may still work.
    health->Revive();
    StepFrames(1);
    EXPECT_EQ(label->text, "0 / 160") << "a disabled bar stops following";
}

TEST_F(HarnessDisplaysTest, TheLevelTextShowsTheStoredLevelAndFollowsExperience)
{
    // The key ends in the object's name, so this level belongs to Hero and has to be stored before
    // Hero is enabled.
    Ints().SetInt("CurrentLevelKeyHero", 3);
    Engine::GameObject* hero = Create("Hero");
    hero->SetActive(false);
    auto* level = hero->AddComponent<Gameplay::GameObjectLevel>();
    auto* text = Create("Level Text")->AddComponent<Engine::Text>();
    auto* display = hero->AddComponent<LevelXpText>(); // enabled after the level loads its values
    display->gameObjectLevel = level;
    display->text = text;
    hero->SetActive(true);
    EXPECT_EQ(text->text, "Level 3  XP 0/23");
    level->AddXp(30); // past 23, then 7 of 24
    EXPECT_EQ(text->text, "Level 4  XP 7/24");
    EXPECT_EQ(LevelXpText::Format(4, 4, 24), "Level 4  XP 4/24");
}

TEST_F(HarnessDisplaysTest, DisplaysWithoutTheirSubjectSayWhichFieldIsMissing)
{
    // These objects are active, so the three components are enabled with their fields still null.
    Create("Loose Bar")->AddComponent<HealthBar>();
    Create("Loose Level")->AddComponent<LevelXpText>();
    Create("Loose Stepper")->AddComponent<PoolStepper>();
    StepFrames(2);
    // P and D together reach both actions of the stepper while it has no pool.
    PressKeys({Key::P, Key::D});
    EXPECT_TRUE(log().Contains(Engine::LogLevel::Error, "HealthBar 'Loose Bar': health is not set"));
    EXPECT_TRUE(log().Contains(Engine::LogLevel::Error, "LevelXpText 'Loose Level': gameObjectLevel is not set"));
    EXPECT_TRUE(log().Contains(Engine::LogLevel::Error, "PoolStepper 'Loose Stepper': pool is not set"));
}

TEST_F(HarnessDisplaysTest, ThePoolStepperHandsOutOnPAndHidesAllOnD)
{
    Engine::GameObject* poolObject = Create("Pool");
    auto* pool = poolObject->AddComponent<Modules::PoolSystem::SimplePool>();
    std::vector<Engine::GameObject*> items;
    // x is i * 2 - 2, giving -2, 0 and 2. The items differ in x, so the marker's x tells which one
    // is next.
    for (int i = 0; i < 3; ++i) {
        items.push_back(Create("Pooled " + std::to_string(i), poolObject));
        items.back()->transform().SetPosition({float(i * 2 - 2), -3, 0});
        pool->gameObjects.emplace_back(items.back());
    }
    Engine::GameObject* marker = Create("Marker", poolObject);
    marker->transform().SetPosition({0, -4, 0});
    auto* label = Create("Next", poolObject)->AddComponent<Engine::WorldText>();
    auto* stepper = poolObject->AddComponent<PoolStepper>();
    stepper->pool = pool;
    stepper->nextMarker = marker;
    stepper->label = label;
    // The stepper sits on an active object and got its fields only after it was added, so a frame
    // passes before its output is checked.
    StepFrames(1);
    EXPECT_EQ(label->text, "next: 0");
    EXPECT_FLOAT_EQ(marker->transform().position().x, -2);

    PressKeys({Key::D});
    for (auto* item : items) EXPECT_FALSE(item->activeSelf());
    PressKeys({Key::P});
    EXPECT_TRUE(items[0]->activeSelf()) << "the stepper shows what the pool hands out";
    EXPECT_FALSE(items[1]->activeSelf());
    EXPECT_EQ(label->text, "next: 1");
    EXPECT_FLOAT_EQ(marker->transform().position().x, 0);
    EXPECT_FLOAT_EQ(marker->transform().position().y, -4) << "the marker moves along its row only";
    // Three more presses hand out items 1 and 2 and then 0 again, so (1 + 3) % 3 = 1 is next. Item
    // 0 is taken while it is still shown.
    PressKeys({Key::P});
    PressKeys({Key::P});
    PressKeys({Key::P});
    EXPECT_EQ(label->text, "next: 1");
    for (auto* item : items) EXPECT_TRUE(item->activeSelf());
    // Item 0 was handed out twice within a few frames; a punch that took a half-way scale as its
    // resting one would leave it off 1.
    StepSeconds(1);
    for (auto* item : items) EXPECT_EQ(item->transform().localScale(), (Engine::Vec3{1, 1, 1})) << "punches settle";
}

} // namespace
} // namespace Loomwork::Test
