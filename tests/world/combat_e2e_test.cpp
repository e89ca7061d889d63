// The shipped Game scene's combat driven through touches: with nothing on the board one tap starts
// the game and the column sinks onto the danger line exactly when its speed says; a bought button
// fires, kills, pays and pushes the column back.

#include "shipped_game_fixture.h"

#include "core/game_manager.h"
#include "enemies/enemy.h"
#include "enemies/enemy_spawner.h"
#include "engine/physics/collider2d.h"
#include "engine/platform/report_sections.h"
#include "modules/wallet/wallet.h"
#include "world/game_button.h"
#include "world/lose_area.h"
#include "world/purchase_button.h"

#include <limits>

namespace Korvend::World {
namespace {

using Loomwork::Core::GameManager;
using Loomwork::Core::GameState;

class CombatEndToEnd : public Testing::ShippedGameTest {
protected:
    EnemySystem::EnemySpawner& Spawner() { return *runtime().FindObjectOfType<EnemySystem::EnemySpawner>(); }

    // The bottom edge of the lowest enemy cell.
    float LowestEnemyEdge()
    {
        float lowest = std::numeric_limits<float>::max();
        for (EnemySystem::Enemy* enemy : runtime().FindObjectsOfType<EnemySystem::Enemy>()) {
            auto* box = enemy->gameObject().GetComponent<Engine::BoxCollider2D>();
            lowest = std::min(lowest, enemy->transform().position().y + box->offset.y - box->size.y / 2);
        }
        return lowest;
    }
    float DangerLineTop()
    {
        auto& area = runtime().FindObjectOfType<LoseArea>()->gameObject();
        auto* box = area.GetComponent<Engine::BoxCollider2D>();
        return area.transform().position().y + box->offset.y + box->size.y / 2;
    }
    // Steps until `state` is reached, at most `seconds`; the game time it was reached at.
    double StepUntil(GameState state, float seconds)
    {
        for (double end = runtime().time().time + seconds; runtime().time().time < end; StepFrames(1))
            if (State() == state) return runtime().time().time;
        return -1;
    }
};

TEST_F(CombatEndToEnd, OneTapAndNoMoreInputLosesWhenTheLowestEnemyReachesTheDangerLine)
{
    float distance = LowestEnemyEdge() - DangerLineTop();
    ASSERT_GT(distance, 1.0f) << "the start stack stands clear of the danger line";
    float speed = Spawner().moveSpeed;

    Tap(Field);
    double started = StepUntil(GameState::InGame, 1);
    ASSERT_GE(started, 0) << "a tap on the field starts the game";
    double lost = StepUntil(GameState::Lose, distance / speed + 5);
    ASSERT_GE(lost, 0) << "the column never reached the danger line";

    // One frame for the move to show in the physics step, one for the contact's report.
    EXPECT_NEAR(lost - started, distance / speed, 2.5 / 60.0);
    nlohmann::json report = Report();
    EXPECT_DOUBLE_EQ(report["lost"].get<double>(), lost);
    EXPECT_EQ(report["losses"], 1);
    EXPECT_EQ(report["enemies"]["killed"], 0);
    EXPECT_EQ(report["projectiles"]["fired"], 0);

    // More cells reach the line afterwards; the loss stands as it was.
    StepSeconds(2);
    EXPECT_EQ(State(), GameState::Lose);
    EXPECT_EQ(Report()["losses"], 1);
    EXPECT_EQ(log().Count(Engine::LogLevel::Error), 0u);
}

TEST_F(CombatEndToEnd, ABoughtButtonFiresKillsPaysAndPushesTheColumnBack)
{
    auto* purchase = runtime().FindObjectOfType<PurchaseButtonButton>();
    auto& money = *purchase->moneyWallet;
    ASSERT_GE(money.CurrentAmount(), purchase->GetCost()) << "a level starts with the price of one button";
    Tap(purchase->transform().position());
    StepSeconds(0.5f);
    int afterPurchase = money.CurrentAmount();
    // The button landed in a random cell; it fires only at the top of its column, so lift it.
    GameButton* button = runtime().FindObjectOfType<GameButton>();
    ASSERT_NE(button, nullptr);
    Engine::Vec3 top{button->transform().position().x, -3.0f, 0.0f};
    if (button->transform().position().y < top.y - 0.5f) Drag(button->transform().position(), top);
    ASSERT_NEAR(button->transform().position().y, top.y, 0.05f);

    float startY = Spawner().transform().position().y;
    Tap(Field);
    StepSeconds(6);

    nlohmann::json report = Report();
    EXPECT_EQ(State(), GameState::InGame);
    EXPECT_GT(report["projectiles"]["fired"].get<int>(), 5);
    EXPECT_GT(report["enemies"]["killed"].get<int>(), 0);
    EXPECT_GT(money.CurrentAmount(), afterPurchase) << "kills pay into the money wallet";
    // Without kills the column would have sunk 3 units in these 6 s.
    EXPECT_GT(Spawner().transform().position().y, startY - 3 + 0.5f);
    EXPECT_EQ(report["pools"]["projectiles"]["recycled"], 0);
    EXPECT_EQ(log().Count(Engine::LogLevel::Error), 0u);
}

} // namespace
} // namespace Korvend::World
