/*
 * Plays the enemy column together with its block pool, the game events, the buttons and the lose
 * area. At its start a spawner fills the column with blocks from the pool; while the game is on it
 * sinks at 0.5 units per second and places new blocks at the top, and each kill pushes it up for a
 * moment. A block counts the deaths of its own cells through the class-wide enemy event and
 * returns to the pool with the last one. Button levels add up to a power from which the health of
 * new blocks is drawn. Pools, and buttons where a test uses them, must exist before the spawner
 * starts.
 */
#include "enemy_fixture.h"

#include "core/game_manager.h"
#include "core/game_state.h"
#include "enemies/enemy_block.h"
#include "enemies/enemy_spawner.h"
#include "engine/content/templates.h"
#include "engine/core/runtime.h"
#include "world/buttons_manager.h"
#include "world/game_button.h"
#include "world/level_manager.h"
#include "world/lose_area.h"
#include "world/pool_manager.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <limits>
#include <set>

namespace Korvend::EnemySystem::Testing {
namespace {

using Loomwork::Core::GameAction;
using Loomwork::Core::GameActionEvent;
using Loomwork::Core::GameManager;
using Loomwork::Core::GameState;
using World::ButtonsManager;
using World::GameButton;
using World::LevelManager;
using World::LoseArea;
using World::PoolManager;

// These events belong to classes and not to a scene, so a listener left by one test would still be
// called in the next. The enemy's own events are cleared by the base fixture.
void ResetSpawnerStatics()
{
    EnemyBlock::ResetStatics();
    GameButton::OnAnyGameButtonChangedLocation.Clear();
    Loomwork::Core::GameStateEvent::Reset();
    GameActionEvent::Reset();
}

// A block pool whose template is a row of `cells` one-unit enemy cells tagged "Enemy", and a
// spawner built on it.
class SpawnerTest : public EnemyTest {
protected:
    void SetUp() override
    {
        EnemyTest::SetUp();
        ResetSpawnerStatics();
        // Made last, so that no reset can drop a callback it adds.
        MakeManager();
    }
    void TearDown() override
    {
        // The objects go first and the events are cleared after them, so a callback removed during
        // destruction still finds its list.
        EnemyTest::TearDown();
        ResetSpawnerStatics();
    }

    // The cells have a health, a collider, one colour and the wallet, but no text, body or number
    // spawner, so an enemy has to work without those. The template stays under an inactive holder:
    // it serves to be copied and does not take part in the scene.
    PoolManager* MakePools(int cells = 4)
    {
        Engine::GameObject* holder = Create("Templates");
        holder->SetActive(false);
        Engine::GameObject* blockTemplate = Create("Block", holder);
        auto* block = blockTemplate->AddComponent<EnemyBlock>();
        for (int i = 0; i < cells; ++i) {
            Engine::GameObject* cell = Create("Cell", blockTemplate);
            // Centres the row on the block: four cells stand at -1.5, -0.5, 0.5 and 1.5.
            cell->transform().SetLocalPosition({float(i) - 0.5f * float(cells - 1), 0, 0});
            cell->SetTag("Enemy");
            cell->AddComponent<Health>();
            auto* enemy = cell->AddComponent<Enemy>();
            enemy->col = cell->AddComponent<Engine::BoxCollider2D>();
            enemy->colors = {{1, 0, 0, 1}};
            enemy->moneyWallet = wallet;
            block->enemies.emplace_back(enemy);
        }
        Engine::GameObject* object = Create("Pools");
        // Inactive until the prefab is set, so the pool manager does not wake without one.
        object->SetActive(false);
        auto* pools = object->AddComponent<PoolManager>();
        pools->blockPool.prefab = blockTemplate;
        object->SetActive(true);
        return pools;
    }

    // The frame stepped at the end places the start blocks at once, so MakePools has to be called
    // before this. The object is inactive while its fields are set, because they must hold before
    // it wakes.
    EnemySpawner* MakeSpawner(Engine::Vec3 place, int startBlocks = 10, bool canSpawn = true)
    {
        Engine::GameObject* object = Create("Spawner");
        object->SetActive(false);
        object->transform().SetPosition(place);
        auto* spawner = object->AddComponent<EnemySpawner>();
        spawner->startBlocks = startBlocks;
        spawner->canSpawn = canSpawn;
        object->SetActive(true);
        StepFrames(1); // its start
        return spawner;
    }

    // The blocks of the column, lowest (oldest) first.
    static std::vector<EnemyBlock*> Blocks(EnemySpawner& spawner)
    {
        // Only active children count, so a block that went back to the pool is left out even if it
        // still hangs below the spawner.
        std::vector<EnemyBlock*> out;
        for (Engine::Transform* child : spawner.transform().children())
            if (auto* block = child->gameObject().GetComponent<EnemyBlock>())
                if (block->gameObject().activeSelf()) out.push_back(block);
        return out;
    }

    // Hits for exactly what is left, whatever health was drawn. On a dead enemy that is a hit of
    // 0, which is ignored.
    static void Kill(Enemy& enemy) { Hit(*enemy.health, enemy.health->CurrentHealth()); }

    // A plain button already in the scene before the buttons manager collects it.
    GameButton* MakeButton(int level)
    {
        auto* button = Create("Button")->AddComponent<GameButton>();
        button->initLevel = level;
        return button;
    }
};

TEST_F(SpawnerTest, StartStackStandsStillUntilTheGameStartsThenSinksAndGrowsAtTheTop)
{
    PoolManager* pools = MakePools();
    EnemySpawner* spawner = MakeSpawner({0, 8, 0});

    std::vector<EnemyBlock*> stack = Blocks(*spawner);
    ASSERT_EQ(stack.size(), 10u);
    for (std::size_t k = 0; k < stack.size(); ++k) {
        Engine::Vec3 at = stack[k]->transform().position();
        // Ten blocks one unit apart end one unit below the spawner: 8 - 10 + k puts the lowest at
        // -2 and the newest at 7.
        EXPECT_FLOAT_EQ(at.y, -2.0f + float(k));
        EXPECT_FLOAT_EQ(at.x, 0.0f);
    }
    EXPECT_EQ(spawner->LastEnemyBlock(), stack.back());

    StepSeconds(1);
    EXPECT_FLOAT_EQ(spawner->transform().position().y, 8.0f); // no game yet

    GameActionEvent::Trigger(GameAction::StartGame, false);
    int frames = 0;
    // The limit of 300 frames turns a column that never grows into a failed check instead of an
    // endless loop.
    while (pools->blockPool.Counts().inUse == 10 && frames < 300) {
        StepFrames(1);
        ++frames;
    }
    // One unit of sinking at 0.5 units per second: two seconds.
    EXPECT_NEAR(frames, 120, 2);
    ASSERT_EQ(pools->blockPool.Counts().inUse, 11u);
    EXPECT_NE(spawner->LastEnemyBlock(), stack.back());
    // By now the spawner has sunk to about 7, yet the new block appears at the height where the
    // spawner started.
    EXPECT_FLOAT_EQ(spawner->LastEnemyBlock()->transform().position().y, 8.0f);

    // After a loss the column stands still.
    GameActionEvent::Trigger(GameAction::LoseGame, false);
    float y = spawner->transform().position().y;
    StepSeconds(1);
    EXPECT_FLOAT_EQ(spawner->transform().position().y, y);
}

TEST_F(SpawnerTest, AKillLiftsTheColumnOnceWithoutAddingUpAndNeverAboveTheCap)
{
    MakePools();
    EnemySpawner* spawner = MakeSpawner({0, 8, 0});
    GameActionEvent::Trigger(GameAction::StartGame, false);
    StepSeconds(0.5f);

    // A kill reverses the sinking at once; a second one in the same frame does not add.
    float before = spawner->transform().position().y;
    // The push needs only the event, so no enemy is passed; a null enemy belongs to no block.
    Enemy::OnAnyEnemyDie(nullptr);
    Enemy::OnAnyEnemyDie(nullptr);
    // Two kills leave 5 and not 10: a kill sets the push, it does not add to it.
    EXPECT_EQ(spawner->PushForce(), (Engine::Vec3{0, 5, 0}));
    StepFrames(1);
    EXPECT_GT(spawner->transform().position().y, before);
    // Over a second the push lifts 0.5 * (1 - 10 dt) against half a unit of sinking.
    StepFrames(59);
    // At 60 frames per second this is 0.5 * 0.833 - 0.5, about -0.083. One kill makes up for most
    // of a second of sinking, but the column still ends slightly lower.
    EXPECT_NEAR(spawner->transform().position().y - before, 0.5f * (1 - 10.0f / 60) - 0.5f, 1e-3);

    // A kill every frame: the newest block rises to 3 units above the start, and no further.
    float highest = -1e9f;
    for (int i = 0; i < 240; ++i) {
        Enemy::OnAnyEnemyDie(nullptr);
        StepFrames(1);
        // Taken after every frame, because a rise over the cap that falls back later would not
        // show at the end.
        highest = std::max(highest, spawner->GetMainPos().y);
    }
    // The cap is the starting height of 8 plus 3.
    EXPECT_NEAR(highest, 11.0f, 1e-4);

    // Without pushes the kills change nothing.
    spawner->canPush = false;
    StepSeconds(1); // the last push dies out
    before = spawner->transform().position().y;
    Enemy::OnAnyEnemyDie(nullptr);
    StepFrames(60);
    // A second of plain sinking, as if nothing had been killed.
    EXPECT_NEAR(spawner->transform().position().y, before - 0.5f, 1e-3);
}

TEST_F(SpawnerTest, WithoutSpawningNoBlockIsPlacedAndTheColumnIsNotCapped)
{
    PoolManager* pools = MakePools();
    EnemySpawner* spawner = MakeSpawner({0, 8, 0}, 10, false);
    GameActionEvent::Trigger(GameAction::StartGame, false);
    for (int i = 0; i < 180; ++i) {
        Enemy::OnAnyEnemyDie(nullptr);
        StepFrames(1);
    }
    EXPECT_EQ(pools->blockPool.Counts().spawned, 0u);
    // The cap is measured at the newest block. With no block to measure, steady kills carry the
    // spawner past the 11 units that hold back a filled column.
    EXPECT_GT(spawner->transform().position().y, 8.0f + 3.0f);
}

TEST_F(SpawnerTest, AColumnWithoutAStartStackStillGetsItsFirstBlock)
{
    MakePools();
    EnemySpawner* spawner = MakeSpawner({0, 8, 0}, 0);
    EXPECT_EQ(spawner->LastEnemyBlock(), nullptr);
    GameActionEvent::Trigger(GameAction::StartGame, false);
    // Without a last block there is no distance to wait for, so one frame of the game is enough.
    StepFrames(1);
    ASSERT_NE(spawner->LastEnemyBlock(), nullptr);
    EXPECT_FLOAT_EQ(spawner->GetMainPos().y, 8.0f);
}

TEST_F(SpawnerTest, ABlockReturnsToThePoolWithItsLastDistinctDeathAndComesBackWhole)
{
    PoolManager* pools = MakePools(4);
    // The game is not started here, so the column neither sinks nor grows by itself and the pool
    // counts change only through the kills and the call below.
    EnemySpawner* spawner = MakeSpawner({0, 8, 0}, 2);
    int blockDeaths = 0;
    EnemyBlock::OnAnyBlockDie.Add([&] { ++blockDeaths; });
    std::vector<EnemyBlock*> stack = Blocks(*spawner);
    ASSERT_EQ(stack.size(), 2u);
    EnemyBlock& block = *stack[0];
    EnemyBlock& other = *stack[1];
    ASSERT_EQ(block.enemies.size(), 4u);

    Kill(*block.enemies[0]);
    Kill(*block.enemies[1]);
    Enemy::OnAnyEnemyDie(block.enemies[1].Get()); // reported twice
    Kill(*other.enemies[0]);                      // another block's enemy
    Kill(*MakeEnemy());                           // an enemy of no block
    Kill(*block.enemies[2]);
    // Five kills and one repeated report leave three: cells 0, 1 and 2. The repeat, the other
    // block's cell and the enemy without a block must not count.
    EXPECT_EQ(block.DeadEnemies().size(), 3u);
    EXPECT_TRUE(block.gameObject().activeSelf());
    EXPECT_EQ(blockDeaths, 0);

    Kill(*block.enemies[3]);
    EXPECT_FALSE(block.gameObject().activeSelf());
    EXPECT_EQ(blockDeaths, 1);
    EXPECT_EQ(pools->blockPool.Counts().inUse, 1u);
    // Each block keeps its own count; the return of the first one leaves this death in place.
    EXPECT_EQ(other.DeadEnemies().size(), 1u);
    // The newest block keeps being measured from even after it is returned.
    EXPECT_EQ(spawner->LastEnemyBlock(), &other);

    // The pool hands the same copy back, whole again.
    spawner->SpawnBlock();
    ASSERT_EQ(spawner->LastEnemyBlock(), &block);
    // Deaths left over from the first life would send the block back before all its cells had died
    // again.
    EXPECT_TRUE(block.DeadEnemies().empty());
    EXPECT_EQ(block.AliveEnemiesCount(), 4);
    for (auto& enemy : block.enemies) {
        // A dead enemy hides itself, so the block has to switch every cell on again as well as
        // give it health.
        EXPECT_TRUE(enemy->gameObject().activeSelf());
        EXPECT_TRUE(enemy->health->IsAlive());
    }
    // Three kills must not be enough in the second life either, which shows that the count started
    // again from zero.
    for (int i = 0; i < 3; ++i) Kill(*block.enemies[std::size_t(i)]);
    EXPECT_TRUE(block.gameObject().activeSelf());
    Kill(*block.enemies[3]);
    EXPECT_FALSE(block.gameObject().activeSelf());
    EXPECT_EQ(blockDeaths, 2);
}

TEST_F(SpawnerTest, HealthIsDrawnFromFiveToUnderSevenTimesThePowerTimesTheLevelsScale)
{
    struct Case {
        int power;
        float scale;
        int low, high; // inclusive
    };
    constexpr int IntMax = std::numeric_limits<int>::max();
    const float NaN = std::numeric_limits<float>::quiet_NaN();
    // The low end is 5 * scale * power and the end that is not reached 7 * scale * power, both
    // rounded and at least 1. Power 2 at scale 0.6 gives 6 and 8.4, rounded to 8, so 6 or 7 is
    // drawn. Ends too large for an int stop at its maximum instead of wrapping to a negative
    // health.
    const Case cases[] = {
        {0, 1, 1, 1},
        {-3, 1, 1, 1},
        {1, 1, 5, 6},
        {6, 1, 30, 41},
        {IntMax / 6, 1, 5 * (IntMax / 6), IntMax},
        {IntMax, 1, 1, IntMax},
        // A level's scale moves both ends, rounded: 5 * 0.5 * 6 = 15 up to under 21.
        {6, 0.5f, 15, 20},
        {2, 0.6f, 6, 7},
        {10, 1.2f, 60, 83},
        {1, 0.1f, 1, 1},
        // A scale that is no positive number is no power at all.
        {6, 0, 1, 1},
        {6, -2, 1, 1},
        {6, NaN, 1, 1},
        {6, 1e30f, IntMax, IntMax},
    };
    // A fixed seed gives the same draws in every run.
    Engine::Random random(7);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "power " << c.power << ", scale " << c.scale);
        std::set<int> seen;
        for (int i = 0; i < 400; ++i) seen.insert(EnemyBlock::DrawHealth(random, c.power, c.scale));
        EXPECT_GE(*seen.begin(), c.low);
        EXPECT_LE(*seen.rbegin(), c.high);
        // In a narrow range both ends must turn up: the widest one here, 60 to 83, has 24 values
        // for 400 draws. Wide ranges are only checked for staying inside.
        if (c.high - c.low < 30) {
            EXPECT_EQ(*seen.begin(), c.low);
            EXPECT_EQ(*seen.rbegin(), c.high);
        }
    }
}

TEST_F(SpawnerTest, PurchasesRaiseTheHealthOfLaterBlocksOnly)
{
    MakePools(4);
    MakeButton(1);
    MakeButton(2);
    auto* buttons = Create("Buttons")->AddComponent<ButtonsManager>();
    EnemySpawner* spawner = MakeSpawner({0, 8, 0}, 3);
    // Level 2 is worth 4, as the purchase below shows, and level 1 the remaining 2.
    ASSERT_EQ(spawner->MaxPower(), 6);

    std::vector<int> firstHealths;
    for (EnemyBlock* block : Blocks(*spawner))
        for (auto& enemy : block->enemies) {
            int h = enemy->health->MaxHealth();
            // Power 6 at scale 1 draws from 5 * 6 = 30 up to, but not including, 7 * 6 = 42.
            EXPECT_GE(h, 30);
            EXPECT_LE(h, 41);
            firstHealths.push_back(h);
        }

    GameButton* bought = Create("Bought")->AddComponent<GameButton>();
    bought->Setup(true, 2);
    // Announced by hand, since the button was created directly. It raises the power from 6 to 10,
    // so the next block draws from 50 to 69.
    buttons->OnNewButtonAdded(bought);
    EXPECT_EQ(spawner->MaxPower(), 10);
    spawner->SpawnBlock();
    for (auto& enemy : spawner->LastEnemyBlock()->enemies) {
        EXPECT_GE(enemy->health->MaxHealth(), 50);
        EXPECT_LE(enemy->health->MaxHealth(), 69);
    }
    std::vector<int> afterHealths;
    std::vector<EnemyBlock*> blocks = Blocks(*spawner);
    // Leaves out the last block, which was placed after the purchase. Adding 1 on the left avoids
    // subtracting from an unsigned size, which would wrap if there were no blocks.
    for (std::size_t b = 0; b + 1 < blocks.size(); ++b)
        for (auto& enemy : blocks[b]->enemies) afterHealths.push_back(enemy->health->MaxHealth());
    EXPECT_EQ(afterHealths, firstHealths);

    // Disabled, the spawner misses purchases; enabled again, it follows them once more.
    spawner->SetEnabled(false);
    buttons->OnNewButtonAdded(bought);
    EXPECT_EQ(spawner->MaxPower(), 10);
    spawner->SetEnabled(true);
    buttons->OnNewButtonAdded(bought);
    // One purchase of 4 on top of 10: the one announced while the spawner was disabled is not made
    // up for later.
    EXPECT_EQ(spawner->MaxPower(), 14);
    // Switching off removed the listener and switching on added one back; a second listener would
    // count each purchase twice.
    EXPECT_EQ(buttons->OnNewButtonAdded.Count(), 1u);
}

TEST_F(SpawnerTest, TheFirstEnemyToReachTheLoseAreaLosesTheGameAndTheColumnStops)
{
    auto* game = Create("Game")->AddComponent<GameManager>();
    Create("Level")->AddComponent<LevelManager>();
    MakePools(4);
    EnemySpawner* spawner = MakeSpawner({0, 3, 0}, 2); // lowest block centred at 1

    Engine::GameObject* area = Create("Lose Area");
    // With a height of 1 the area reaches from -1 up to 0.
    area->transform().SetPosition({0, -0.5f, 0});
    auto* trigger = area->AddComponent<Engine::BoxCollider2D>();
    trigger->size = {10, 1};
    trigger->isTrigger = true;
    area->AddComponent<LoseArea>();

    // Something else crossing the area is ignored.
    Engine::GameObject* stray = Create("Stray");
    stray->SetTag("Projectile");
    stray->transform().SetPosition({0, 3, 0});
    stray->AddComponent<Engine::BoxCollider2D>()->size = {0.2f, 0.2f};

    game->StartGame();
    ASSERT_TRUE(spawner->IsGameOn());
    // Moved in only now, while the game is on, so nothing but its tag keeps it from losing the
    // game.
    stray->transform().SetPosition({0, -0.5f, 0});
    // Half a second sinks the column by 0.25, so cells centred at 1 have their bottoms at 0.25,
    // just above the area's top at 0.
    StepSeconds(0.5f); // the lowest cells' bottoms are still above the area
    EXPECT_EQ(game->CurrentState(), GameState::InGame);

    // After 1.5 seconds in all the bottoms would be at -0.25, so the contact at 0 falls within
    // this second.
    StepSeconds(1);
    EXPECT_EQ(game->CurrentState(), GameState::Lose);
    EXPECT_FALSE(spawner->IsGameOn());
    float y = spawner->transform().position().y;

    // Further contacts change nothing, and the column stays.
    Blocks(*spawner)[0]->transform().SetLocalPosition({0, -5, 0});
    StepSeconds(0.5f);
    EXPECT_EQ(game->CurrentState(), GameState::Lose);
    EXPECT_FLOAT_EQ(spawner->transform().position().y, y);
}

TEST_F(SpawnerTest, TheShippedBlockTemplateFillsOneRowOfTheBoardAndDiesWhole)
{
    Engine::GameObject* root = runtime().Service<Engine::Templates>().Load("EnemyBlock");
    ASSERT_NE(root, nullptr);
    // Loading must log nothing at all; each line that was written becomes a failure with its own
    // text.
    for (auto& line : log().Lines()) ADD_FAILURE() << line.text;
    PoolManager* pools = MakePools();
    // Replaces the plain template before the spawner starts, so the first copy taken is already of
    // the loaded one.
    pools->blockPool.prefab = root;
    EnemySpawner* spawner = MakeSpawner({0, 8, 0}, 1);
    EnemyBlock* block = spawner->LastEnemyBlock();
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(block->enemies.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        Enemy& enemy = *block->enemies[i];
        EXPECT_TRUE(enemy.gameObject().CompareTag("Enemy"));
        // Five cells one unit apart, centred on the block, stand at -2 to 2.
        EXPECT_FLOAT_EQ(enemy.transform().position().x, float(i) - 2.0f);
        ASSERT_TRUE(enemy.health && enemy.col && enemy.healthText && enemy.body);
        EXPECT_EQ(enemy.health->MaxHealth(), 1); // no buttons: power 0
        EXPECT_EQ(enemy.healthText->text, "1");
    }
    // The fifth death completes the count, so the loaded template must list exactly the cells that
    // can die.
    for (auto& enemy : block->enemies) Kill(*enemy);
    EXPECT_FALSE(block->gameObject().activeSelf());
    EXPECT_EQ(pools->blockPool.Counts().inUse, 0u);
}

} // namespace
} // namespace Korvend::EnemySystem::Testing
