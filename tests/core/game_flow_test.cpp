// The game manager with the real module managers below a root manager, and a restart that
// really reloads the level scene.

#include "core/core_types.h"
#include "core/game_flow_recorder.h"
#include "core/game_manager.h"
#include "core/loomwork_manager.h"
#include "core/scene_loader.h"
#include "engine/audio/audio.h"
#include "engine/audio/audio_source.h"
#include "engine/content/scene_manager.h"
#include "engine/content/type_registry.h"
#include "engine/platform/report_sections.h"
#include "modules/color/color_manager.h"
#include "modules/levels/levels_manager.h"
#include "modules/score/score_manager.h"
#include "modules/sound/sound_manager.h"
#include "modules/wallet/wallets_manager.h"
#include "support/framework_fixture.h"

#include "engine/ui/canvas_group.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Loomwork::Core {
namespace {

using Modules::ColorSystem::ColorManager;
using Modules::ColorSystem::ColorPalette;
using Modules::LevelsSystem::LevelsManager;
using Modules::ScoreSystem::ScoreData;
using Modules::ScoreSystem::ScoreManager;
using Modules::SoundSystem::SoundData;
using Modules::SoundSystem::SoundManager;
using Modules::WalletSystem::Wallet;
using Modules::WalletSystem::WalletsManager;
using Testing::ChannelRecorder;
using Testing::Journal;

class GameFlowTest : public Testing::FrameworkTest {
protected:
    // Both the recorder and the tests use this list, so it can be cleared between steps to look at
    // one operation alone.
    Journal journal;

    // Shared with the managers created below, so a test can change and read the amounts directly
    // without going through a manager.
    std::shared_ptr<Wallet> money = std::make_shared<Wallet>();
    std::shared_ptr<ScoreData> score = std::make_shared<ScoreData>();

    // Root with the wallets, score, levels and colour managers (two palettes) and the scene loader.
    void CreateFramework()
    {
        AddAsset<LoomworkSettings>("Settings");
        CreateRoot([this](Engine::GameObject& root) {
            Engine::GameObject* managers = root.runtime().CreateObject("Managers", &root.transform());
            managers->AddComponent<WalletsManager>()->money = money;
            managers->AddComponent<ScoreManager>()->mainScore = score;
            managers->AddComponent<LevelsManager>();
            auto* colors = managers->AddComponent<ColorManager>();
            // With two palettes, moving away from index 0 can only lead to index 1, which keeps
            // the expected index fixed.
            colors->palettes = {std::make_shared<ColorPalette>(), std::make_shared<ColorPalette>()};
            auto* loader = managers->AddComponent<Modules::SceneLoaderSystem::SceneLoader>();
            loader->canvasGroup = managers->AddComponent<Engine::CanvasGroup>();
        });
    }
    // Reads the managers at the moment of the call. Used as the recorder's note, it shows what a
    // listener would see during a state broadcast. It needs CreateFramework to have run, as it
    // uses both instances unchecked.
    std::string Progress() const
    {
        return " level " + std::to_string(LevelsManager::Instance->CurrentLevelIndex()) + " palette " +
               std::to_string(ColorManager::Instance->CurrentPaletteIndex());
    }
};

TEST_F(GameFlowTest, AWinIsRecordedBeforeListenersHearItAndThePaletteMovesOnAfterwards)
{
    CreateFramework();
    // Listens before the game manager exists, because creating the manager already broadcasts
    // PreGame.
    ChannelRecorder listening(journal);
    listening.note = [this] { return Progress(); };
    auto* game = Create("Game")->AddComponent<GameManager>();
    game->StartGame();
    game->WinGame();
    // The Win line already shows level 2 but still palette 0: the level is advanced before the
    // broadcast, the palette only after it.
    EXPECT_EQ(journal, (Journal{"state:PreGame<-None level 1 palette 0", "state:InGame<-PreGame level 1 palette 0",
                                "action:StartGame", "state:Win<-InGame level 2 palette 0", "action:WinGame"}));
    EXPECT_EQ(ColorManager::Instance->CurrentPaletteIndex(), 1);

    auto* next = Create("Game 2")->AddComponent<GameManager>();
    next->generateRandomColorPalette = false;
    next->StartGame();
    next->WinGame();
    // The flag turned off above holds back only the palette; the level still advances from 2 to 3.
    EXPECT_EQ(LevelsManager::Instance->CurrentLevelIndex(), 3);
    EXPECT_EQ(ColorManager::Instance->CurrentPaletteIndex(), 1);
}

TEST_F(GameFlowTest, GameCountsStartOverWhenTheLevelOpensAndAgainWhenPlayBegins)
{
    CreateFramework();
    money->Add(5); // earned in the previous game
    score->Add(7);
    auto* game = Create("Game")->AddComponent<GameManager>();
    // Creating the manager resets both counts, although the amounts were added before it existed.
    EXPECT_EQ(money->CurrentGameAmount(), 0);
    EXPECT_EQ(score->CurrentScore(), 0);
    money->Add(3); // before the first press: not part of the game
    game->StartGame();
    EXPECT_EQ(money->CurrentGameAmount(), 0);
    // Only the count for the current game is reset. The total keeps both additions, 5 + 3 = 8 on
    // top of the start amount.
    EXPECT_EQ(money->CurrentAmount(), money->startAmount + 8);
}

TEST_F(GameFlowTest, AWinPlaysItsSoundAndALossWithoutASoundOfItsNameStillEnds)
{
    auto win = std::make_shared<SoundData>();
    // The win looks for a sound by this name. It is the only one in the list, so the loss further
    // down finds none.
    win->soundName = "Win";
    win->clip = "Win";
    CreateRoot([&](Engine::GameObject& root) {
        auto* sound = root.AddComponent<SoundManager>();
        sound->sfxAudioSource = root.AddComponent<Engine::AudioSource>();
        sound->allSounds = {win};
    });
    ChannelRecorder listening(journal);
    auto* game = Create("Game")->AddComponent<GameManager>();
    game->StartGame();
    game->WinGame();
    EXPECT_EQ(win->PlayCount(), 1);

    // Taken before the second game, so the comparison after the loss covers starting and losing
    // together.
    std::uint64_t plays = runtime().Service<Engine::Audio>().PlayTotal();
    auto* next = Create("Game 2")->AddComponent<GameManager>();
    next->StartGame();
    journal.clear();
    next->Lose();
    EXPECT_EQ(runtime().Service<Engine::Audio>().PlayTotal(), plays);
    EXPECT_EQ(journal, (Journal{"state:Lose<-InGame", "action:LoseGame"}));
}

TEST_F(GameFlowTest, MissingModuleManagersAreSkippedWithADebugLineOnly)
{
    // The first flag turns on the debug lines that report skipped managers. No root is created in
    // this test, so every module manager is missing.
    LoomworkManager::SetDebugFlags(true, false);
    auto* game = Create("Game")->AddComponent<GameManager>();
    game->StartGame();
    game->WinGame();
    EXPECT_EQ(game->CurrentState(), GameState::Win);
    EXPECT_TRUE(log().Contains(Engine::LogLevel::Info,
                               "<color=White>LevelsManager</color> is not set up: WinCurrentLevel skipped"));
    EXPECT_TRUE(log().Contains(Engine::LogLevel::Info,
                               "<color=White>ScoreManager</color> is not set up: ResetAllScores skipped"));

    LoomworkManager::SetDebugFlags(false, false);
    // Removes the lines of the first game, so the empty log at the end speaks only for the second
    // one, played with the flag off.
    log().Clear();
    auto* quiet = Create("Game 2")->AddComponent<GameManager>();
    quiet->StartGame();
    quiet->Lose();
    EXPECT_EQ(quiet->CurrentState(), GameState::Lose);
    EXPECT_TRUE(log().Lines().empty());
}

TEST_F(GameFlowTest, ARestartReloadsTheSceneAndItsNewManagerBeginsAtPreGameFromTheLastState)
{
    // The scene file names its component by type, so the type must be registered before the scene
    // is loaded.
    RegisterCoreTypes(runtime().Service<Engine::TypeRegistry>());
    WriteContent("build.json", R"({ "scenes": ["Level"] })");
    WriteContent("scenes/Level.json",
                 R"({ "objects": [ { "name": "Game", "components": [ { "type": "GameManager" } ] } ] })");
    CreateFramework();
    ASSERT_NE(runtime().Service<Engine::SceneManager>().LoadScene("Level"), nullptr);
    GameManager* game = GameManager::Instance;
    ASSERT_NE(game, nullptr);
    game->StartGame();
    game->Pause();
    // Losing while paused leaves a stopped clock and a Lose state, and the restart has to deal
    // with both.
    game->Lose();
    ChannelRecorder listening(journal);

    game->RestartGame();
    // Time runs again as soon as RestartGame returns, before the loader's fade and the reload are
    // stepped through.
    EXPECT_EQ(runtime().time().timeScale, 1.0f);
    StepSeconds(0.55f); // the loader's cover fade, then the load's frames
    StepFrames(4);

    // The new manager reports Lose as the previous state, not None, so the last state outlives the
    // manager that held it.
    EXPECT_EQ(journal, (Journal{"action:UnPause", "state:PreGame<-Lose", "action:SceneLoaded"}));
    // The instance is read again because the reload replaces the scene's objects; the pointer in
    // game belongs to the old one.
    ASSERT_NE(GameManager::Instance, nullptr);
    EXPECT_EQ(GameManager::Instance->CurrentState(), GameState::PreGame);
    nlohmann::json report;
    runtime().Service<Engine::ReportSections>().Fill(report);
    EXPECT_EQ(report["state"], "PreGame");
    EXPECT_EQ(report["paused"], false);
    EXPECT_EQ(log().Count(Engine::LogLevel::Warning) + log().Count(Engine::LogLevel::Error), 0u);
}

TEST_F(GameFlowTest, TheReportReadsNoneWithoutAGameManager)
{
    CreateFramework();
    auto* game = Create("Game")->AddComponent<GameManager>();
    game->StartGame();
    game->Pause();
    nlohmann::json report;
    runtime().Service<Engine::ReportSections>().Fill(report);
    EXPECT_EQ(report["state"], "InGame");
    EXPECT_EQ(report["paused"], true);

    runtime().Destroy(&game->gameObject());
    StepFrames(1);
    // Emptied first, so the values of the first report cannot satisfy the checks below.
    report = {};
    runtime().Service<Engine::ReportSections>().Fill(report);
    EXPECT_EQ(report["state"], "None");
    EXPECT_EQ(report["paused"], false);
}

} // namespace
} // namespace Loomwork::Core
