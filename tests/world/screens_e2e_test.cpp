// The shipped screens driven through touches only: the start screen at PreGame, a tap on the field
// into play, pause and resume, a loss left by retry, a won goal left by the next-level button, and
// the sound-effects switch silencing the shots.

#include "shipped_game_fixture.h"

#include "core/game_manager.h"
#include "engine/core/game_object.h"
#include "engine/platform/report_sections.h"
#include "engine/ui/rect_transform.h"
#include "modules/levels/levels_manager.h"
#include "modules/wallet/wallet.h"
#include "player/auto_player.h"
#include "world/game_button.h"
#include "world/level_goal.h"
#include "world/purchase_button.h"

#include <functional>
#include <memory>
#include <string>

namespace Korvend::World {
namespace {

using Loomwork::Core::GameManager;
using Loomwork::Core::GameState;

class ScreensEndToEnd : public Testing::ShippedGameTest {
protected:
    nlohmann::json OpenMenus() { return Report()["menus"]; }
    bool StepUntil(const std::function<bool()>& done, float seconds)
    {
        for (double end = runtime().time().unscaledTime + seconds; runtime().time().unscaledTime < end; StepFrames(1))
            if (done()) return true;
        return done();
    }
    // Buys the level's first button and lifts it to the top of its column, under its cannon.
    void PlaceAButtonUnderACannon()
    {
        Tap(runtime().FindObjectOfType<PurchaseButtonButton>()->transform().position());
        StepSeconds(0.5f);
        GameButton* button = runtime().FindObjectOfType<GameButton>();
        ASSERT_NE(button, nullptr);
        Engine::Vec3 top{button->transform().position().x, -3.0f, 0.0f};
        if (button->transform().position().y < top.y - 0.5f) Drag(button->transform().position(), top);
    }
};

TEST_F(ScreensEndToEnd, TheStartScreenWaitsAtPreGameAndATapOnTheFieldOpensTheGameScreen)
{
    EXPECT_EQ(State(), GameState::PreGame);
    EXPECT_EQ(OpenMenus(), nlohmann::json::array({"Start"}));
    Tap(Field);
    EXPECT_EQ(State(), GameState::InGame) << "the start screen lets the tap through to the field";
    EXPECT_EQ(OpenMenus(), nlohmann::json::array({"Game"}));
    StepSeconds(1);
    EXPECT_FALSE(runtime().Find("Start")) << "the start screen is gone once its fade ended";
    EXPECT_TRUE(runtime().Find("Pause Button"));
    EXPECT_EQ(log().Count(Engine::LogLevel::Error), 0u);
}

TEST_F(ScreensEndToEnd, PauseStopsGameTimeWhileItsMenuAnimatesAndResumeStartsItAgain)
{
    Tap(Field);
    StepSeconds(0.5f);
    TapUi("Pause Button");
    EXPECT_TRUE(GameManager::Instance->IsPaused());
    EXPECT_EQ(runtime().time().timeScale, 0);
    EXPECT_EQ(OpenMenus(), nlohmann::json::array({"Game", "Pause"}));
    double gameTime = runtime().time().time;
    StepSeconds(1);
    EXPECT_EQ(runtime().time().time, gameTime) << "game time stands still";
    EXPECT_EQ(runtime().Find("Resume Button")->transform().parent()->localScale(), (Engine::Vec3{1, 1, 1}))
        << "the card popped in on real time";

    TapUi("Resume Button");
    EXPECT_FALSE(GameManager::Instance->IsPaused());
    EXPECT_EQ(runtime().time().timeScale, 1);
    StepSeconds(1);
    EXPECT_GT(runtime().time().time, gameTime);
    EXPECT_EQ(OpenMenus(), nlohmann::json::array({"Game"}));
    EXPECT_FALSE(runtime().Find("Resume Button")) << "the pause menu closed";
    EXPECT_EQ(State(), GameState::InGame);
}

TEST_F(ScreensEndToEnd, ALossOpensTheLoseScreenAndRetryReloadsTheLevelWithFreshMoney)
{
    auto* purchase = runtime().FindObjectOfType<PurchaseButtonButton>();
    const int startMoney = purchase->moneyWallet->CurrentAmount();
    Tap(purchase->transform().position());
    StepSeconds(0.5f);
    ASSERT_LT(purchase->moneyWallet->CurrentAmount(), startMoney);
    // The bought button sits low on the board: nothing fires, and the column sinks onto the line
    // (level 1 gives a new player more than half a minute).
    Tap(Field);
    ASSERT_TRUE(StepUntil([&] { return State() == GameState::Lose; }, 60));
    EXPECT_EQ(OpenMenus(), nlohmann::json::array({"Game", "Lose"}));
    StepSeconds(1);

    TapUi("Retry Button");
    ASSERT_TRUE(StepUntil([&] { return GameManager::Instance && State() == GameState::PreGame; }, 5));
    StepSeconds(1.5f);
    EXPECT_EQ(OpenMenus(), nlohmann::json::array({"Start"}));
    purchase = runtime().FindObjectOfType<PurchaseButtonButton>();
    EXPECT_EQ(purchase->moneyWallet->CurrentAmount(), startMoney);
    EXPECT_EQ(Report()["level"]["current"], 1);
    EXPECT_EQ(log().Count(Engine::LogLevel::Error), 0u);
}

TEST_F(ScreensEndToEnd, ReachingTheGoalOpensTheWinScreenAndNextLevelLoadsLevelTwoInTheNextPalette)
{
    ASSERT_EQ(Report()["palette"]["current"], 0);
    {
        // The bot plays through touches; it is stopped as soon as the level is won (level 1 is
        // slow, to give a new player time: three and a half minutes of the bot's play).
        Player::AutoPlayer bot(runtime(), 3);
        ASSERT_TRUE(StepUntil([&] { return State() == GameState::Win; }, 360));
    }
    EXPECT_EQ(Report()["goal"]["reached"], true);
    EXPECT_EQ(OpenMenus(), nlohmann::json::array({"Game", "Win"}));
    EXPECT_EQ(Report()["palette"]["current"], 1);
    StepSeconds(1);

    TapUi("Next Level Button");
    ASSERT_TRUE(StepUntil([&] { return GameManager::Instance && State() == GameState::PreGame; }, 5));
    StepSeconds(1.5f);
    EXPECT_EQ(Loomwork::Modules::LevelsSystem::LevelsManager::Instance->CurrentLevelIndex(), 2);
    EXPECT_EQ(OpenMenus(), nlohmann::json::array({"Start"}));
    EXPECT_EQ(Report()["palette"]["current"], 1);
    EXPECT_EQ(Report()["goal"]["killed"], 0);
    EXPECT_EQ(Report()["goal"]["target"].get<int>(), runtime().FindObjectOfType<LevelGoal>()->baseKills +
                                                         runtime().FindObjectOfType<LevelGoal>()->killsPerLevel);
    EXPECT_EQ(log().Count(Engine::LogLevel::Error), 0u);
}

TEST_F(ScreensEndToEnd, TheSoundEffectsSwitchInPauseSilencesTheNextShotsAndIsSaved)
{
    PlaceAButtonUnderACannon();
    Tap(Field);
    StepSeconds(2);
    auto effects = [&] { return Report()["sounds"]["effects"]; };
    const int heardBefore = effects()["heard"].get<int>();
    ASSERT_GT(heardBefore, 0) << "shots are heard";

    TapUi("Pause Button");
    StepSeconds(0.5f);
    TapUi("Sound Effects/Switch");
    const int heardAfter = effects()["heard"].get<int>();
    EXPECT_GT(heardAfter, heardBefore) << "the pause button's click";
    StepSeconds(0.5f);
    TapUi("Resume Button");
    const int mutedBefore = effects()["muted"].get<int>();
    StepSeconds(3);
    EXPECT_EQ(effects()["heard"].get<int>(), heardAfter) << "nothing is heard after the switch";
    EXPECT_GT(effects()["muted"].get<int>(), mutedBefore + 2) << "the next shots are silent";

    // What a quit does: the setting is in the store for the next run.
    Loomwork::Core::LoomworkManager::Instance->Save();
    EXPECT_FALSE(Save().GetBool("SaveItemKeyBoolSoundEffects", true));
}

} // namespace
} // namespace Korvend::World
