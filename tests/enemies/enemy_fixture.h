#pragma once
// EnemyTest: the headless fixture of the enemy side. It clears the class-wide callbacks before
// and after each test and builds, in code, a health on an object with a message recorder (on the
// object and on a child), a complete enemy cell, and an enemy manager with its death-effect pool
// and number spawner.

#include "enemies/enemy.h"
#include "enemies/enemy_manager.h"
#include "enemies/enemy_types.h"
#include "enemies/health.h"
#include "engine/content/type_registry.h"
#include "engine/core/game_object.h"
#include "engine/effects/floating_text.h"
#include "engine/physics/collider2d.h"
#include "engine/platform/engine_types.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"
#include "modules/wallet/wallet.h"
#include "modules/wallet/wallets_manager.h"
#include "support/headless_fixture.h"

#include <any>
#include <memory>
#include <string>
#include <vector>

namespace Korvend::EnemySystem::Testing {

// Writes down, in order, every health message that reaches its object.
class MessageRecorder : public Engine::Component {
    KORVEND_COMPONENT(MessageRecorder)
public:
    std::vector<std::string>* journal = nullptr;
    std::string prefix;

    void Awake() override
    {
        RegisterMessage(Health::HealthChangedMessage, [this](const std::any& a) {
            Write("OnHealthChanged:" + std::to_string(std::any_cast<int>(a)));
        });
        RegisterMessage(Health::DamageMessage, [this](const std::any& a) {
            Write("OnDamage:" + std::to_string(std::any_cast<DamageResult>(a).ActualDamage));
        });
        RegisterMessage(Health::DieMessage, [this](const std::any&) { Write("OnDie"); });
    }

private:
    void Write(std::string line)
    {
        if (journal) journal->push_back(prefix + line);
    }
};

inline void ResetEnemyStatics() { Enemy::ResetStatics(); }

class EnemyTest : public Engine::Testing::HeadlessTest {
protected:
    void SetUp() override
    {
        ResetEnemyStatics();
        auto& types = runtime().Service<Engine::TypeRegistry>();
        Engine::RegisterEngineTypes(types);
        RegisterEnemyTypes(types);
    }
    void TearDown() override
    {
        HeadlessTest::TearDown();
        ResetEnemyStatics();
    }

    // A health created with these values; its messages go to `journal` from the object ("") and
    // from a child ("child ").
    Health* MakeHealth(int maxHealth, int initHealth)
    {
        Engine::GameObject* object = Create("Health");
        object->SetActive(false);
        auto* health = object->AddComponent<Health>();
        health->maxHealth = maxHealth;
        health->initHealth = initHealth;
        object->AddComponent<MessageRecorder>()->journal = &journal;
        auto* child = Create("Child", object)->AddComponent<MessageRecorder>();
        child->journal = &journal;
        child->prefix = "child ";
        object->SetActive(true);
        return health;
    }

    EnemyManager* MakeManager()
    {
        Engine::GameObject* templates = Create("Templates");
        templates->SetActive(false);
        Engine::GameObject* effect = Create("Enemy Die Effect", templates);
        effect->AddComponent<Engine::ParticleSystem>();

        Engine::GameObject* object = Create("Enemy Manager");
        object->SetActive(false);
        auto* manager = object->AddComponent<EnemyManager>();
        manager->enemyDiePool.prefab = effect;
        manager->enemyDieNumber = Create("Reward Numbers", object)->AddComponent<Engine::FloatingText>();
        object->SetActive(true);
        return manager;
    }

    // A complete enemy cell at `position`, paying into `wallet`; not yet set up.
    Enemy* MakeEnemy(Engine::Vec3 position = {}, std::vector<Engine::Color> colors = {{1, 0, 0, 1}, {0, 1, 0, 1}})
    {
        Engine::GameObject* root = Create("Enemy");
        root->SetActive(false);
        root->transform().SetPosition(position);
        root->SetTag("Enemy");
        root->AddComponent<Health>();
        auto* enemy = root->AddComponent<Enemy>();
        enemy->col = root->AddComponent<Engine::BoxCollider2D>();
        enemy->colors = std::move(colors);
        enemy->moneyWallet = wallet;
        Engine::GameObject* body = Create("Body", root);
        body->transform().SetLocalScale({0.9f, 0.9f, 1});
        enemy->body = body;
        enemy->sp = body->AddComponent<Engine::SpriteRenderer>();
        enemy->meshRenderer = body->AddComponent<Engine::MeshRenderer>();
        enemy->healthText = Create("Health Text", root)->AddComponent<Engine::WorldText>();
        enemy->damageNumber = Create("Damage Numbers")->AddComponent<Engine::FloatingText>();
        root->AddComponent<MessageRecorder>()->journal = &journal;
        root->SetActive(true);
        return enemy;
    }

    // The texts a number spawner shows now (its copies are named after it).
    std::vector<std::string> Shown(const Engine::FloatingText& numbers)
    {
        std::string name = numbers.gameObject().name() + " Text";
        std::vector<std::string> out;
        for (auto* text : runtime().FindObjectsOfType<Engine::WorldText>())
            if (text->gameObject().name().rfind(name, 0) == 0) out.push_back(text->text);
        return out;
    }

    static DamageResult Hit(Health& health, int amount) { return health.Damage(DamageData(amount, nullptr)); }

    std::vector<std::string> journal;
    std::shared_ptr<Loomwork::Modules::WalletSystem::Wallet> wallet =
        std::make_shared<Loomwork::Modules::WalletSystem::Wallet>();
};

} // namespace Korvend::EnemySystem::Testing
