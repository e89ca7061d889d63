/*
 * Turns the messages of a Health component into what the player sees and earns. Awake registers
 * the three handlers, and Setup, called for each spawn, sets the maximum health and undoes what
 * the previous death left behind. A change punches the text and body, a hit raises
 * OnAnyEnemyGotHit, and a death pays the reward, raises OnAnyEnemyDie and shrinks the body until
 * the object is switched off. The object is not destroyed, so it can be set up again.
 */
#include "enemies/enemy.h"

#include "enemies/enemy_manager.h"
#include "enemies/health.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/effects/floating_text.h"
#include "engine/physics/collider2d.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"
#include "engine/tween/transform_tweens.h"
#include "modules/wallet/wallet.h"
#include "modules/wallet/wallets_manager.h"
#include "world/combat_stats.h"

#include <algorithm>
#include <any>
#include <string>

namespace Korvend::EnemySystem {

namespace {

constexpr Engine::Vec3 One{1, 1, 1};

} // namespace

void Enemy::ResetStatics()
{
    // The events are shared by all enemies and outlast each of them, so subscribers left from an
    // earlier run would otherwise still be called.
    OnAnyEnemyDie.Clear();
    OnAnyEnemyGotHit.Clear();
}

void Enemy::Describe(Engine::FieldVisitor& v)
{
    v("colors", colors)("meshRenderer", meshRenderer)("sp", sp)("col", col)("moneyWallet", moneyWallet);
    v("body", body)("healthText", healthText)("health", health)("animateWhenDamage", animateWhenDamage);
    v("damageNumber", damageNumber);
}

void Enemy::Awake()
{
    FindHealth();
    // Read before any tween has touched the body; later punches, shrinks and resets all start from
    // this size.
    if (body) _startScale = body->transform().localScale();

    // The pointer form of any_cast yields null for a payload of another type, so such a message is
    // ignored instead of throwing.
    RegisterMessage(Health::HealthChangedMessage, [this](const std::any& a) {
        if (auto* value = std::any_cast<int>(&a)) OnHealthChanged(*value);
    });
    RegisterMessage(Health::DamageMessage, [this](const std::any& a) {
        if (auto* result = std::any_cast<DamageResult>(&a)) OnDamage(*result);
    });
    RegisterMessage(Health::DieMessage, [this](const std::any&) { OnDie(); });
}

void Enemy::Start()
{
    if (EnemyManager::Instance) EnemyManager::Instance->RegisterEnemy(*this);
    else Engine::Log::Error("Enemy " + gameObject().Path() + ": no EnemyManager in the scene");
    // Shows the current value at once, without waiting for a first change message.
    if (health) OnHealthChanged(health->CurrentHealth());
}

void Enemy::OnDestroy()
{
    // The registry keeps handles, but a destroyed enemy has no business in it.
    if (EnemyManager::Instance) EnemyManager::Instance->UnRegisterEnemy(*this);
}

void Enemy::FindHealth()
{
    // Keeps an authored or already found Health, so Awake and Setup can both call this in either
    // order.
    if (!health) health = gameObject().GetComponent<Health>();
}

int Enemy::GetReward() const
{
    if (!health) return 1;
    // Integer division: a maximum of 11 pays 3, and a maximum of 2 gives 0 and is raised to 1. It
    // uses the maximum, so the health left does not matter.
    return std::max(1, health->MaxHealth() / 3);
}

void Enemy::ShowHealth(int value)
{
    if (healthText) healthText->text = std::to_string(value);
}

void Enemy::Setup(int maxHealth)
{
    FindHealth();
    if (!health) {
        Engine::Log::Error("Enemy " + gameObject().Path() + ": no Health");
        return;
    }
    // A shrink still running from an earlier death would hide the enemy after its respawn.
    if (body) Engine::KillTweensOf(body->transform());
    health->SetMaxHealth(maxHealth);

    // The body returns to its authored size, which the punches and the shrink work from.
    if (body) body->transform().SetLocalScale(_startScale);
    if (healthText) healthText->transform().SetLocalScale(One);
    // Reverses OnDie, which switched the collider off.
    if (col) col->SetEnabled(true);
    ShowHealth(health->MaxHealth());

    if (colors.empty()) {
        Engine::Log::Error("Enemy " + gameObject().Path() + ": no colors; it keeps its colour");
    } else {
        // The index relies on Range leaving out its upper bound: with three colours it draws 0, 1
        // or 2.
        int i = runtime().random().Range(0, int(colors.size()));
        _mainColor = colors[std::size_t(i)];
    }
    if (sp) sp->color = _mainColor;
    if (meshRenderer) meshRenderer->color = _mainColor;
}

void Enemy::OnHealthChanged(int newHealth)
{
    ShowHealth(newHealth);
    if (healthText) {
        Engine::Transform& text = healthText->transform();
        // A hit can arrive while the last punch is still playing. Stopping it and restoring the
        // size first keeps quick hits from building on a half-punched scale and drifting away from
        // the authored one.
        Engine::KillTweensOf(text);
        text.SetLocalScale(One);
        Engine::PunchScale(text, {0.1f, 0.1f, 0.1f}, PunchDuration, 10, 1);
    }
    if (body) {
        Engine::Transform& b = body->transform();
        Engine::KillTweensOf(b);
        b.SetLocalScale(_startScale);
        // The body punches inwards while the text above punches outwards.
        Engine::PunchScale(b, {-0.1f, -0.1f, -0.1f}, PunchDuration, 10, 1);
    }
}

void Enemy::OnDamage(const DamageResult& damageResult)
{
    OnAnyEnemyGotHit(this);
    if (animateWhenDamage && body)
        Engine::TweenLocalY(body->transform(), -BounceHeight, BounceDuration)
            .From(BounceHeight)
            .SetEase(Engine::Ease::OutBack);
    // Shows what was really taken off the health, which can differ from the DamageAmount the hit
    // carried.
    if (damageNumber) damageNumber->ShowNumber(damageResult.ActualDamage, transform().position());
}

void Enemy::OnDie()
{
    ++runtime().Service<World::CombatStats>().killed;
    // Switched off at once rather than after the shrink, so the dying enemy stops colliding while
    // it is still visible.
    if (col) col->SetEnabled(false);

    // A local copy, so the fallback wallet is looked up at each death and never stored as if it
    // had been authored.
    auto wallet = moneyWallet;
    if (!wallet && Loomwork::Modules::WalletSystem::WalletsManager::Instance)
        wallet = Loomwork::Modules::WalletSystem::WalletsManager::Instance->Money();
    if (wallet) wallet->Add(GetReward());
    else Engine::Log::Error("Enemy " + gameObject().Path() + ": no money wallet; the reward is lost");

    // Raised after the payment, so listeners find the reward already in the wallet. They run
    // inside this call: on the last death in a block, EnemyBlock puts the whole block away before
    // the shrink below is started.
    OnAnyEnemyDie(this);

    if (body) {
        // The punch of the killing hit would fight the shrink for the body's scale.
        Engine::Transform& b = body->transform();
        Engine::KillTweensOf(b);
        // The tween ends later, when the object may be gone. The handle lets the callback check
        // for that, which a captured this could not.
        Engine::Ref<Engine::GameObject> selfRef(&gameObject());
        Engine::TweenLocalScale(b, Engine::Vec3{0, 0, 0}, ShrinkDuration)
            .From(_startScale)
            .SetEase(Engine::Ease::InBack)
            .OnComplete([selfRef] {
                if (selfRef) selfRef->SetActive(false);
            });
    } else {
        // With no body there is nothing to shrink, so the object is switched off immediately.
        gameObject().SetActive(false);
    }
}

} // namespace Korvend::EnemySystem
