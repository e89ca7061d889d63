/*
 * Turns key presses into calls on the referenced gameplay objects, polling the input once a frame.
 * Each action tests its references one by one, so a missing one is logged while the rest still get
 * their call. Enabling also registers the component for game state events and paints its sprite
 * once; disabling undoes only the registration.
 */
#include "modules/harness/keyboard_harness.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/render/sprite_renderer.h"
#include "gameplay/game_object_level.h"
#include "gameplay/health.h"
#include "modules/achievement/jump_achievement.h"
#include "modules/color/color_manager.h"
#include "modules/shared/checked_math.h"
#include "modules/shop/shop.h"

#include <string>

namespace Loomwork::Test {

namespace {
constexpr int HitAmount = 20;
constexpr int HealAmount = 10;
constexpr int MaxHealthStep = 20;
constexpr int XpPerHit = 70;
} // namespace

void Test::Describe(Engine::FieldVisitor& v)
{
    v("shop", shop)("health", health)("gameObjectLevel", gameObjectLevel);
    v("jumpAchievement1", jumpAchievement1)("jumpAchievement2", jumpAchievement2);
}

void Test::OnEnable()
{
    Core::GameStateEvent::AddListener(this);
    // The palette is read only here, so a palette chosen later does not reach the sprite until the
    // component is enabled again.
    PaintWithPalette();
}

// Pairs with the AddListener in OnEnable, which handed over a plain `this`; left registered, the
// component would still be called while disabled.
void Test::OnDisable() { Core::GameStateEvent::RemoveListener(this); }

void Test::PaintWithPalette()
{
    auto* sprite = gameObject().GetComponent<Engine::SpriteRenderer>();
    if (!sprite) {
        Engine::Log::Error("Test '" + gameObject().Path() + "': its object has no sprite to colour");
        return;
    }
    auto* colors = Modules::ColorSystem::ColorManager::Instance.Get();
    if (!colors) {
        Engine::Log::Error("Test '" + gameObject().Path() +
                           "': no colour manager is set up; the sprite keeps its authored colour");
        return;
    }
    // With a manager but no current palette, the sprite keeps its colour and nothing is logged.
    if (const auto& palette = colors->GetCurrentPalette()) sprite->color = palette->PlayerColor();
}

void Test::Update()
{
    const auto& input = runtime().Service<Engine::Input>();
    // Separate tests rather than an else chain: with Space and H pressed in the same frame, the
    // hit of 20 is dealt before the heal of 10.
    if (input.GetKeyDown(Engine::Key::Space)) Hit();
    if (input.GetKeyDown(Engine::Key::H)) Heal();
    if (input.GetKeyDown(Engine::Key::Z)) RaiseMaxHealth();
}

void Test::Hit()
{
    if (Gameplay::Health* h = health.Get()) h->Damage(Gameplay::DamageData(HitAmount));
    else ReportMissing("health", "Space");
    if (jumpAchievement1) jumpAchievement1->AddJump();
    else ReportMissing("jumpAchievement1", "Space");
    if (jumpAchievement2) jumpAchievement2->AddJump();
    else ReportMissing("jumpAchievement2", "Space");
    if (Gameplay::GameObjectLevel* level = gameObjectLevel.Get()) level->AddXp(XpPerHit);
    else ReportMissing("gameObjectLevel", "Space");
}

void Test::Heal()
{
    if (Gameplay::Health* h = health.Get()) h->Heal(HealAmount);
    else ReportMissing("health", "H");
}

void Test::RaiseMaxHealth()
{
    if (Gameplay::Health* h = health.Get())
        h->SetMaxHealth(Modules::Shared::SaturatingAdd(h->MaxHealth(), MaxHealthStep));
    else ReportMissing("health", "Z");
}

// Called at the key press, not on enabling, so the error repeats with each press. An empty
// `health` and the H key give "health is not set; H leaves it out".
void Test::ReportMissing(std::string_view field, std::string_view key) const
{
    Engine::Log::Error("Test '" + gameObject().Path() + "': " + std::string(field) + " is not set; " +
                       std::string(key) + " leaves it out");
}

void Test::OnGameStateChanged(Core::GameState, Core::GameState) {}

void Test::OnDamage(Gameplay::DamageData) { Engine::Log::Info("On Damage"); }

void Test::OnDie(Gameplay::DamageData) { Engine::Log::Info("On Die"); }

} // namespace Loomwork::Test
