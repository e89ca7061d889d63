#pragma once
// A keyboard harness for trying the gameplay set, achievements and palettes in a scene. Each
// frame, each on its own: Space hits the health for 20, counts a jump on both jump achievements
// and gives 70 experience; H heals 10; Z raises the maximum health by 20. On enabling, its
// object's sprite takes the current palette's player colour. Sitting on the health's object (or
// below it) it hears the health's events and logs "On Damage" and "On Die", in every debug mode.

#include "core/game_state.h"
#include "engine/core/component.h"
#include "gameplay/health_listener.h"

#include <memory>
#include <string_view>

namespace Loomwork::Modules::AchievementSystem {
class JumpAchievement;
}
namespace Loomwork::Modules::ShopSystem {
class Shop;
}
namespace Loomwork::Gameplay {
class Health;
class GameObjectLevel;
} // namespace Loomwork::Gameplay

namespace Loomwork::Test {

class Test : public Engine::Component, public Core::IGameStateListener, public Gameplay::IHealthListener {
public:
    // Qualified: the game has a shapes test of the same class name.
    static constexpr std::string_view StaticTypeName = "Loomwork.Test.Test";
    std::string_view TypeName() const override { return StaticTypeName; }

    std::shared_ptr<Modules::ShopSystem::Shop> shop; // kept for scenes that author it; unused here
    Engine::Ref<Gameplay::Health> health;
    Engine::Ref<Gameplay::GameObjectLevel> gameObjectLevel;
    std::shared_ptr<Modules::AchievementSystem::JumpAchievement> jumpAchievement1;
    std::shared_ptr<Modules::AchievementSystem::JumpAchievement> jumpAchievement2;

    void Describe(Engine::FieldVisitor& v) override;

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnGameStateChanged(Core::GameState newState, Core::GameState oldState) override;

    void OnDamage(Gameplay::DamageData data) override;
    void OnDie(Gameplay::DamageData data) override;
    void OnRevive() override {}
    void OnHeal(int) override {}

private:
    void Hit();
    void Heal();
    void RaiseMaxHealth();
    void PaintWithPalette();
    // The error for a reference the key `key` needs.
    void ReportMissing(std::string_view field, std::string_view key) const;
};

} // namespace Loomwork::Test
