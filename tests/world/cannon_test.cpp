/*
 * Checks how a cannon gathers the buttons below it, adds up their power, aims, and fires pooled
 * projectiles on a timer or a click. The fixture supplies a projectile template and its pools; a
 * test then places buttons or enemies, steps frames and reads the cannon's state, the live
 * projectiles or the pool's spawned count. Buttons are placed before a cannon's first frame, or a
 * rescan follows through UpdateConnections or the location event. Time moves only through
 * StepFrames and StepSeconds, so counts and fades can be sampled halfway. The beam and the manager
 * that forwards clicks and game state are tested on their own.
 */
#include "world_fixture.h"

#include "engine/physics/rigidbody2d.h"
#include "engine/render/line_renderer.h"
#include "world/cannon.h"
#include "world/cannon_line.h"
#include "world/cannon_manager.h"
#include "world/pool_manager.h"
#include "world/projectile.h"

#include <algorithm>
#include <climits>
#include <stdexcept>

namespace Korvend::World::Testing {
namespace {

using Engine::GameObject;
using Engine::Vec3;
constexpr int EnemyLayer = 10;

// A cannon at (0, 4) over the x = 0 column; buttons stand at whole cells below it.
class CannonTest : public WorldTest {
protected:
    PoolManager* pools = nullptr;

    void SetUp() override
    {
        WorldTest::SetUp();
        // This is the template the pools copy from, not a shot in play. The volley tests rely on
        // it not turning up in LiveProjectiles, which they expect to be empty until the first
        // shot.
        GameObject* shot = Create("Projectile", &Holder());
        auto* projectile = shot->AddComponent<Projectile>();
        projectile->rb = shot->AddComponent<Engine::Rigidbody2D>();
        projectile->sp = Create("Shot", shot)->AddComponent<Engine::SpriteRenderer>();
        pools = MakePools(shot);
    }

    Cannon* MakeCannon(Vec3 at = {0, 4, 0}, GameObject* parent = nullptr)
    {
        GameObject* root = Create("Cannon", parent);
        // The root stays inactive until the masks, muzzle and look objects are assigned, so the
        // cannon never comes alive half configured. Under an inactive parent the later
        // SetActive(true) takes effect only once that parent is switched on.
        root->SetActive(false);
        // This sets the world position, so a moved or turned parent does not shift the cannon; the
        // muzzle below is local and stays half a unit ahead of it.
        root->transform().SetPosition(at);
        auto* cannon = root->AddComponent<Cannon>();
        cannon->buttonLayer = Engine::LayerMask::Only(ButtonLayer);
        cannon->enemiesLayer = Engine::LayerMask::Only(EnemyLayer);
        cannon->spawnPoint = Create("Muzzle", root);
        cannon->spawnPoint->transform().SetLocalPosition({0, 0.5f, 0});
        cannon->activeCannon = Create("Active", root);
        cannon->inactiveCannon = Create("Inactive", root);
        root->SetActive(true);
        return cannon;
    }
    // The layer has to match the cannon's enemiesLayer mask and the collider has to be present,
    // because aiming finds its targets through physics.
    GameObject* MakeEnemy(Engine::Vec2 at)
    {
        GameObject* enemy = Create("Enemy");
        enemy->SetLayer(EnemyLayer);
        enemy->transform().SetPosition(Vec3{at});
        enemy->AddComponent<Engine::BoxCollider2D>()->size = {0.5f, 0.5f};
        return enemy;
    }
    std::vector<Projectile*> LiveProjectiles() { return runtime().FindObjectsOfType<Projectile>(); }
};

// Level 1 counts 2 and level 2 counts 4, so the column is worth 4 + 2 + 2 = 8. The two level 5
// buttons would push the sum far past that if the gap at y = 0 or the column's edge were ignored.
TEST_F(CannonTest, TheColumnIsTheUnbrokenRunOfButtonsBelowNearestFirst)
{
    GameButton* a = MakeButton({0, 3}, 2);
    GameButton* b = MakeButton({0, 2}, 1);
    GameButton* c = MakeButton({0, 1}, 1);
    MakeButton({0, -1}, 5); // below a gap: not part of the column
    MakeButton({1, 3}, 5);  // the next column over
    Cannon* cannon = MakeCannon();
    StepFrames(1);
    EXPECT_EQ(cannon->GetAllButtonsInBack(), (std::vector<GameButton*>{a, b, c}));
    EXPECT_EQ(cannon->GetFirePower(), 8);
    EXPECT_EQ(cannon->CurrentPower(), 8);
    EXPECT_TRUE(cannon->IsCannonActive());
    EXPECT_TRUE(cannon->activeCannon->activeSelf());
    EXPECT_FALSE(cannon->inactiveCannon->activeSelf());

    // With no button under x = 3 the column is empty, and the two look objects must swap: exactly
    // one of them is active in either state.
    Cannon* empty = MakeCannon({3, 4, 0});
    StepFrames(1);
    EXPECT_TRUE(empty->GetAllButtonsInBack().empty());
    EXPECT_FALSE(empty->IsCannonActive());
    EXPECT_TRUE(empty->inactiveCannon->activeSelf());
    EXPECT_FALSE(empty->activeCannon->activeSelf());
}

TEST_F(CannonTest, AimGoesToTheNearestEnemyInTheBoxTiesToTheLeftElseStraightUp)
{
    Cannon* cannon = MakeCannon({0, 0, 0});
    StepFrames(1);
    // With no enemy around, the aim point is one unit above the cannon, which stands at the origin
    // here.
    EXPECT_EQ(cannon->AimPoint(), (Vec3{0, 1, 0}));

    MakeEnemy({0, 20}); // above the box
    MakeEnemy({4, 3});  // beside the box
    MakeEnemy({1, 4});  // made first, so it comes first in physics order
    GameObject* left = MakeEnemy({-1, 4});
    StepFrames(1);
    // Both enemies at y = 4 are sqrt(17) away, so distance cannot decide and the smaller x wins.
    // Making the left one second shows that the result does not just follow physics order.
    EXPECT_EQ(cannon->AimPoint(), left->transform().position());
    MakeEnemy({2, 1}); // nearer: sqrt(5) < sqrt(17)
    StepFrames(1);
    EXPECT_EQ(cannon->AimPoint(), (Vec3{2, 1, 0}));

    struct Case {
        Vec3 point;
        float upX, upY;
    };
    // The cannon's up axis must become the unit vector towards the point: (-2, 2) has length
    // 2.8284, which gives (-0.7071, 0.7071).
    for (Case c : {Case{{0, 5, 0}, 0, 1}, {{3, 0, 0}, 1, 0}, {{-2, 2, 0}, -0.7071f, 0.7071f}}) {
        cannon->RotateTowards(c.point);
        EXPECT_NEAR(cannon->transform().up().x, c.upX, 1e-4f);
        EXPECT_NEAR(cannon->transform().up().y, c.upY, 1e-4f);
    }
}

// Turning to where it already points stores nothing, so the transform's version stays; under a
// turned parent too, where the world aim is not the stored rotation.
TEST_F(CannonTest, AimingWhereItAlreadyPointsLeavesTheTransformUntouched)
{
    GameObject* holder = Create("Turned");
    holder->transform().SetRotation(Engine::Quat::Euler(0, 0, 30));
    for (GameObject* parent : {static_cast<GameObject*>(nullptr), holder}) {
        SCOPED_TRACE(parent ? "under a turned parent" : "at the top");
        Cannon* cannon = MakeCannon({0, 4, 0}, parent);
        // The point is level with the cannon, so this is a real quarter turn from straight up to
        // +x. The version is read only after it, and the repeated call must then add nothing.
        cannon->RotateTowards({3, 4, 0});
        Engine::Quat turned = cannon->transform().rotation();
        std::uint64_t version = cannon->transform().version();
        cannon->RotateTowards({3, 4, 0});
        EXPECT_EQ(cannon->transform().version(), version);
        EXPECT_EQ(cannon->transform().rotation(), turned);
        EXPECT_NEAR(cannon->transform().up().x, 1, 1e-4f);

        // A new direction has to raise the version, which proves that the unchanged counter above
        // was not simply one that never moves.
        cannon->RotateTowards({0, 9, 0});
        EXPECT_NE(cannon->transform().version(), version);
        EXPECT_NEAR(cannon->transform().up().y, 1, 1e-4f);
    }
}

TEST_F(CannonTest, ATimedVolleyFiresOneProjectilePerButtonAsATrainAndResetsTheTimer)
{
    GameButton* a = MakeButton({0, 3}, 2);
    GameButton* b = MakeButton({0, 2}, 1);
    // The type index widens this button's place in the train: its shot trails by 0.3 + 0.05 * 2 =
    // 0.4. The third shot, whose button keeps the default index, trails by 2 * 0.3 = 0.6.
    b->buttonTypeIndex = 2;
    MakeButton({0, 1}, 1);
    Cannon* cannon = MakeCannon();
    StepFrames(1);
    cannon->SetActive(true);
    while (LiveProjectiles().empty()) {
        // This bounds the loop: if the timer reaches one second without a shot, the test fails
        // instead of stepping on.
        ASSERT_LT(cannon->ShootTimer(), 1.0f);
        StepFrames(1);
    }
    std::vector<Projectile*> shots = LiveProjectiles();
    ASSERT_EQ(shots.size(), 3u);
    // The search promises no firing order. With no enemies the volley goes straight up, so sorting
    // by falling y puts the first button's shot in front.
    std::sort(shots.begin(), shots.end(),
              [](Projectile* p, Projectile* q) { return p->transform().position().y > q->transform().position().y; });
    EXPECT_EQ(shots[0]->DamageAmount(), 4);
    EXPECT_EQ(shots[1]->DamageAmount(), 2);
    EXPECT_EQ(shots[2]->DamageAmount(), 2);
    EXPECT_EQ(shots[0]->sp->color, a->MainColor());
    EXPECT_EQ(shots[1]->sp->color, b->MainColor());
    float lead = shots[0]->transform().position().y;
    EXPECT_NEAR(lead - shots[1]->transform().position().y, 0.3f + 0.05f * 2, 1e-4f);
    EXPECT_NEAR(lead - shots[2]->transform().position().y, 0.6f, 1e-4f);
    // The timer must have started again with the volley; a small allowance covers the frame in
    // which it fired.
    EXPECT_LT(cannon->ShootTimer(), 0.1f);

    // Nothing more until a full rate later; with the game off, nothing at all.
    StepSeconds(0.3f);
    EXPECT_EQ(pools->ProjectilePool().Counts().spawned, 3u);
    // The second that follows is longer than a full rate, so a timer still firing while switched
    // off would show up in the count.
    cannon->SetActive(false);
    StepSeconds(1);
    EXPECT_EQ(pools->ProjectilePool().Counts().spawned, 3u);
}

TEST_F(CannonTest, AClickFiresOnlyWhenTheChainHoldsTheFirstButtonAndAMoveCancelsTheVolley)
{
    GameButton* a = MakeButton({0, 3}, 1);
    GameButton* b = MakeButton({0, 2}, 1);
    Cannon* cannon = MakeCannon();
    StepFrames(1);
    // The chain holds b but not a, the button nearest the cannon, so the click must not fire at
    // all.
    cannon->OnButtonPressed({b});
    StepFrames(1);
    EXPECT_EQ(pools->ProjectilePool().Counts().spawned, 0u);
    cannon->OnButtonPressed({b, a}); // neither flag is needed for a click
    // Shots of a volley wait for the next frame before they leave the pool. Rescanning the column
    // in between drops them, so the count stays at 0 rather than 2.
    cannon->UpdateConnections();     // a move between the volley and its release
    StepFrames(1);
    EXPECT_EQ(pools->ProjectilePool().Counts().spawned, 0u) << "the waiting shots were stopped";
    cannon->OnButtonPressed({b, a});
    StepFrames(1);
    EXPECT_EQ(pools->ProjectilePool().Counts().spawned, 2u);

    // A click resets the timer: the next timed volley comes a full rate after it.
    cannon->SetActive(true);
    StepSeconds(0.4f);
    // Naming a alone is enough, and the whole column still fires: two shots more, 2 + 2 = 4.
    cannon->OnButtonPressed({a});
    StepFrames(1);
    EXPECT_EQ(pools->ProjectilePool().Counts().spawned, 4u);
    // By now 0.8 s have passed since the cannon was switched on but only 0.4 s since the click.
    // Without the reset a timed volley would already be out; it must come between 0.4 and 0.6 s
    // after the click.
    StepSeconds(0.4f);
    EXPECT_EQ(pools->ProjectilePool().Counts().spawned, 4u);
    StepSeconds(0.2f);
    EXPECT_EQ(pools->ProjectilePool().Counts().spawned, 6u);
}

// The power goes from 2 to 2 + 8 = 10 when a level 3 button joins. The label runs through the
// values between, while CurrentPower keeps the old number until the count ends, so code that reads
// it early sees the previous power.
TEST_F(CannonTest, TheTextCountsToTheNewPowerThenSettles)
{
    MakeButton({0, 3}, 1);
    Cannon* cannon = MakeCannon();
    cannon->powerText = Create("Power", &cannon->gameObject())->AddComponent<Engine::WorldText>();
    StepFrames(1);
    EXPECT_EQ(cannon->powerText->text, "2");
    GameButton* second = MakeButton({0, 2}, 3);
    cannon->UpdateConnections();
    StepSeconds(0.25f);
    int midway = std::stoi(cannon->powerText->text);
    // Strict bounds on both sides rule out a label that jumps at once as well as one that has not
    // started.
    EXPECT_GT(midway, 2);
    EXPECT_LT(midway, 10);
    EXPECT_EQ(cannon->CurrentPower(), 2);
    StepSeconds(0.4f);
    EXPECT_EQ(cannon->powerText->text, "10");
    EXPECT_EQ(cannon->CurrentPower(), 10);

    // Moving it away counts down.
    second->gameObject().SetActive(false);
    StepFrames(1);
    cannon->UpdateConnections();
    StepSeconds(0.25f);
    midway = std::stoi(cannon->powerText->text);
    EXPECT_GT(midway, 2);
    EXPECT_LT(midway, 10);
    StepSeconds(0.4f);
    EXPECT_EQ(cannon->powerText->text, "2");
    EXPECT_EQ(cannon->CurrentPower(), 2);
}

// Position 1 is the head and sits at the cannon from the start; position 0 is the tail and travels
// from y = 0 to y = 4 in 0.2 s. Shoot itself switches the inactive object on, and the end of the
// tween switches it off.
TEST_F(CannonTest, TheBeamRunsItsTailToTheCannonThenHides)
{
    GameObject* object = Create("Beam");
    auto* line = object->AddComponent<CannonLine>();
    line->lineRenderer = object->AddComponent<Engine::LineRenderer>();
    object->SetActive(false);
    Engine::Tween tween = line->Shoot({0, 0, 0}, {0, 4, 0}, 0.2f);
    EXPECT_TRUE(object->activeSelf());
    EXPECT_EQ(line->lineRenderer->GetPosition(1), (Vec3{0, 4, 0}));
    StepSeconds(0.1f);
    float y = line->lineRenderer->GetPosition(0).y;
    EXPECT_GT(y, 0);
    EXPECT_LT(y, 4);
    StepSeconds(0.2f);
    EXPECT_FALSE(tween.IsActive());
    EXPECT_FALSE(object->activeSelf());
}

TEST_F(CannonTest, LosingTheLastButtonShowsTheInactiveLookAtOnceAndFadesTheText)
{
    GameButton* only = MakeButton({0, 3}, 1);
    Cannon* cannon = MakeCannon();
    cannon->textActiveColor = {1, 1, 1, 1};
    cannon->textInactiveColor = {0.2f, 0.2f, 0.2f, 1};
    cannon->powerText = Create("Power", &cannon->gameObject())->AddComponent<Engine::WorldText>();
    StepFrames(1);
    only->gameObject().SetActive(false);
    StepFrames(1);
    cannon->UpdateConnections();
    // No frame is stepped between the rescan and these checks: the state and look change inside
    // UpdateConnections, and only the text takes time.
    EXPECT_FALSE(cannon->IsCannonActive());
    EXPECT_TRUE(cannon->inactiveCannon->activeSelf());
    EXPECT_FALSE(cannon->activeCannon->activeSelf());
    StepSeconds(0.1f);
    float midway = cannon->powerText->color.r;
    EXPECT_GT(midway, 0.2f);
    EXPECT_LT(midway, 1.0f);
    StepSeconds(0.6f);
    EXPECT_NEAR(cannon->powerText->color.r, 0.2f, 1e-4f);
    EXPECT_EQ(cannon->powerText->text, "0");

    // Even with the game on and more than a full rate gone by, an empty column gives no shots.
    cannon->SetActive(true);
    StepSeconds(1);
    EXPECT_EQ(pools->ProjectilePool().Counts().spawned, 0u);
}

// With columnPower off, the cannon fires a single shot carrying the sum of all buttons on the
// board, while its colour still comes from the first button in its own column.
TEST_F(CannonTest, BoardModeFiresOneShotOfTheWholeBoardAndColumnsSaturate)
{
    ButtonsManager* buttons = MakeManager();
    Board* board = MakeBoard(Grid(3, 4));
    Settle();
    auto tileAt = [&](Engine::Vec2 cell) -> BoardTile& {
        for (BoardTile* tile : board->BoardTiles())
            if (tile->transform().position().XY() == cell) return *tile;
        throw std::runtime_error("no tile");
    };
    GameButton* a = buttons->PurchaseButtonIn(tileAt({0, 3}));
    // This button is outside the cannon's column at x = 0, so it counts only if the whole board is
    // summed.
    GameButton* elsewhere = buttons->PurchaseButtonIn(tileAt({2, 0}));
    ASSERT_TRUE(a && elsewhere);
    Settle();
    Cannon* cannon = MakeCannon();
    cannon->columnPower = false;
    StepFrames(1);
    int boardPower = buttons->GetAllPowerInBoard();
    ASSERT_EQ(boardPower, a->Value() + elsewhere->Value());
    EXPECT_EQ(cannon->GetFirePower(), boardPower);
    cannon->SetActive(true);
    StepSeconds(0.6f);
    std::vector<Projectile*> shots = LiveProjectiles();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]->DamageAmount(), boardPower);
    EXPECT_EQ(shots[0]->sp->color, a->MainColor());

    // This cannon keeps the default column mode and stands beyond the three-wide board. Going by
    // the doubling of levels 1 to 3, level 31 would be worth 2^31, one more than INT_MAX, so the
    // power must stop at the limit instead of wrapping.
    Cannon* huge = MakeCannon({5, 4, 0});
    MakeButton({5, 3}, 31);
    MakeButton({5, 2}, 31);
    StepFrames(1);
    EXPECT_EQ(huge->GetFirePower(), INT_MAX);
}

TEST_F(CannonTest, TheManagerForwardsClicksMovesAndTheGameState)
{
    ButtonsManager* buttons = MakeManager();
    GameObject* root = Create("Cannons");
    root->SetActive(false);
    auto* manager = root->AddComponent<CannonManager>();
    // Both cannons are built under the inactive root, so they and the manager come alive together
    // when it is switched on.
    Cannon* left = MakeCannon({0, 4, 0}, root);
    Cannon* right = MakeCannon({3, 4, 0}, root);
    root->SetActive(true);
    ASSERT_EQ(manager->AllCannons().size(), 2u);
    GameButton* under = MakeButton({0, 3}, 1);
    StepFrames(1);

    using Loomwork::Core::GameAction;
    using Loomwork::Core::GameActionEvent;
    struct Step {
        GameAction action;
        bool on;
    };
    // Each step starts from the state the last one left: a pause does not switch the cannons off,
    // a loss does, and a new start after it switches them on again. The flags are read with no
    // frame between, so the event must act at once.
    for (Step s : {Step{GameAction::StartGame, true},
                   {GameAction::Pause, true},
                   {GameAction::LoseGame, false},
                   {GameAction::StartGame, true},
                   {GameAction::WinGame, false}}) {
        GameActionEvent::Trigger(s.action, false);
        EXPECT_EQ(left->IsActive(), s.on) << int(s.action);
        EXPECT_EQ(right->IsActive(), s.on);
    }

    MakeButton({3, 3}, 2);
    // The event names a button from the left column, yet the right cannon must pick up its new
    // level 2 button: a move makes every cannon rescan. The wait lets the count finish, since
    // CurrentPower changes only then.
    GameButton::OnAnyGameButtonChangedLocation.Invoke(under);
    StepSeconds(0.6f);
    EXPECT_EQ(right->CurrentPower(), 4);
    EXPECT_TRUE(right->IsCannonActive());

    // The last game event was a win, so the cannons are off; the click still fires.
    buttons->OnButtonsPressed.Invoke(GameButtonList{under});
    StepFrames(1);
    EXPECT_EQ(pools->ProjectilePool().Counts().spawned, 1u); // only the left column holds it

    // With the root inactive neither the click nor the start may get through, so the count stays
    // at 1 and the left cannon stays off as the win left it.
    root->SetActive(false);
    buttons->OnButtonsPressed.Invoke(GameButtonList{under});
    GameActionEvent::Trigger(GameAction::StartGame, false);
    StepFrames(1);
    EXPECT_EQ(pools->ProjectilePool().Counts().spawned, 1u);
    EXPECT_FALSE(left->IsActive());
}

} // namespace
} // namespace Korvend::World::Testing
