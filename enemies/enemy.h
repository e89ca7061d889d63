#pragma once
// One enemy cell: set up with a maximum health by its block, shows its health, bounces when hit,
// shrinks away when it dies and pays its reward into the money wallet. Its reactions run through
// the messages of its Health; the rest of the game hears of it through the two class-wide
// callbacks.

#include "enemies/damage.h"
#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/math/vec.h"

#include <memory>
#include <vector>

namespace Engine {
class Collider2D;
class FloatingText;
class MeshRenderer;
class SpriteRenderer;
class WorldText;
} // namespace Engine

namespace Loomwork::Modules::WalletSystem {
class Wallet;
}

namespace Korvend::EnemySystem {

class Health;

class Enemy : public Engine::Component {
    KORVEND_COMPONENT(Enemy)
public:
    static constexpr float PunchDuration = 0.1f;
    static constexpr float BounceHeight = 0.1f;
    static constexpr float BounceDuration = 0.2f;
    static constexpr float ShrinkDuration = 0.1f;

    std::vector<Engine::Color> colors;              // one is drawn at every set-up
    Engine::Ref<Engine::MeshRenderer> meshRenderer; // optional
    Engine::Ref<Engine::SpriteRenderer> sp;
    Engine::Ref<Engine::Collider2D> col;
    // The wallet paid on death; when none is authored, the money wallet of the wallets manager.
    std::shared_ptr<Loomwork::Modules::WalletSystem::Wallet> moneyWallet;
    Engine::Ref<Engine::GameObject> body;
    Engine::Ref<Engine::WorldText> healthText;
    Engine::Ref<Health> health; // none: the Health on this object
    bool animateWhenDamage = false;
    Engine::Ref<Engine::FloatingText> damageNumber;

    static inline Engine::Event<Enemy*> OnAnyEnemyDie;
    static inline Engine::Event<Enemy*> OnAnyEnemyGotHit;

    void Describe(Engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    Engine::Color MainColor() const { return _mainColor; }
    // The maximum health divided by 3, at least 1.
    int GetReward() const;
    // Called by the block at every spawn: full health, collider on, a fresh colour.
    void Setup(int maxHealth);

    // Handlers of the health's messages.
    void OnHealthChanged(int newHealth);
    void OnDamage(const DamageResult& damageResult);
    void OnDie();

    static void ResetStatics();

private:
    void FindHealth();
    void ShowHealth(int value);

    Engine::Vec3 _startScale{1, 1, 1};
    Engine::Color _mainColor = Engine::Color::White();
};

} // namespace Korvend::EnemySystem
