/*
 * Checks the money a level starts with and the manager's way of losing. A LevelManager woken with
 * a wallet replaces what the wallet holds by the level's own amount and publishes itself as
 * Instance until it is destroyed. Lose passes through to the game manager, and only a started game
 * can be lost.
 */
#include "world/level_manager.h"

#include "support/framework_fixture.h"

#include "core/game_manager.h"
#include "modules/wallet/wallet.h"

namespace Korvend::World {
namespace {

using Loomwork::Modules::WalletSystem::Wallet;

class LevelManagerTest : public Loomwork::Testing::FrameworkTest {
protected:
    std::shared_ptr<Wallet> MakeWallet(int start, int stored, bool hasMax = false, int max = 0)
    {
        auto wallet = std::make_shared<Wallet>();
        wallet->walletID = "Money";
        wallet->startAmount = start;
        wallet->hasMax = hasMax;
        wallet->max = max;
        wallet->Setup(Save());
        // Adds the difference, so the wallet holds exactly `stored` whatever amount Setup gave it.
        wallet->Add(stored - wallet->CurrentAmount());
        return wallet;
    }
};

TEST_F(LevelManagerTest, EveryLevelStartsWithItsOwnMoney)
{
    struct Case {
        int walletStart, heldBefore, levelMoney;
        bool hasMax;
        int max, expected;
    };
    // The part of walletStart above 1000 is added to the level's money: 1500 - 1000 + 8 = 508. A
    // start of 100 has no such part, so the 40 held before simply become 100.
    const Case cases[] = {
        {0, 250, 8, false, 0, 8},    // whatever was left from the last level
        {1500, 0, 8, false, 0, 508}, // a start above 1000 keeps its excess
        {0, 0, 8, true, 5, 5},       // a wallet's maximum caps the level's money
        {100, 40, 100, false, 0, 100},
    };
    for (const Case& c : cases) {
        auto wallet = MakeWallet(c.walletStart, c.heldBefore, c.hasMax, c.max);
        auto* object = Create("Level Manager");
        object->SetActive(false);
        auto* manager = object->AddComponent<LevelManager>();
        manager->moneyWallet = wallet;
        manager->startAmount = c.levelMoney;
        object->SetActive(true);
        EXPECT_EQ(LevelManager::Instance, manager);
        EXPECT_EQ(wallet->CurrentAmount(), c.expected) << c.walletStart << " " << c.heldBefore;
        // The game amount leaves out the kept excess: 8 in the second case, where the wallet holds
        // 508. The maximum limits it as well, to 5.
        EXPECT_EQ(wallet->CurrentGameAmount(), c.hasMax ? std::min(c.levelMoney, c.max) : c.levelMoney);
        runtime().Destroy(object);
        StepFrames(1);
        EXPECT_EQ(LevelManager::Instance, nullptr);
    }
}

TEST_F(LevelManagerTest, LoseEndsOnlyAGameInProgress)
{
    auto* game = Create("Game")->AddComponent<Loomwork::Core::GameManager>();
    // No wallet is assigned here: that is logged as an error, yet Lose has to work all the same.
    auto* manager = Create("Level")->AddComponent<LevelManager>();
    manager->Lose();
    EXPECT_EQ(game->CurrentState(), Loomwork::Core::GameState::PreGame);
    game->StartGame();
    manager->Lose();
    EXPECT_EQ(game->CurrentState(), Loomwork::Core::GameState::Lose);
    EXPECT_TRUE(log().Contains(Engine::LogLevel::Error, "no money wallet"));
}

} // namespace
} // namespace Korvend::World
