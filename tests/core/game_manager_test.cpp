/*
 * Tests the game manager by itself, with fake hooks in place of the module managers. The hooks and
 * a listener on both channels write into one journal, so comparing that list checks the order of
 * hooks and broadcasts as well as their presence. The tests cover the allowed and refused
 * transitions, pausing through calls and loss of focus, restarting, and the debug keys. Several
 * tests create managers one after another, and the newest one becomes the instance.
 */
#include "core/game_manager.h"

#include "core/game_flow_recorder.h"
#include "core/loomwork_time_manager.h"
#include "support/framework_fixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace Loomwork::Core {
namespace {

using Testing::ChannelRecorder;
using Testing::FakeHooks;
using Testing::Journal;

class GameManagerTest : public Testing::FrameworkTest {
protected:
    Journal journal;
    int level = 1;

    // A game manager with fake hooks, created (so in PreGame) after the recorder listens.
    GameManager* CreateGame(bool listen = true)
    {
        // A new recorder replaces the old one and has no note. Passing false keeps the current
        // recorder, including the note a test has set on it.
        if (listen) recorder = std::make_unique<ChannelRecorder>(journal);
        Engine::GameObject* object = Create("Game");
        // The object stays inactive until the fake hooks are in place; activating it then runs the
        // creation step, which calls the Created hook. On an active object that step would come
        // before SetHooks and the journal would miss it.
        object->SetActive(false);
        auto* game = object->AddComponent<GameManager>();
        game->SetHooks(std::make_unique<FakeHooks>(journal, level));
        object->SetActive(true);
        return game;
    }
    LoomworkTimeManager& SetUpTimeManager()
    {
        auto* time = Create("Time")->AddComponent<LoomworkTimeManager>();
        time->Setup(InactiveRoot());
        return *time;
    }
    void TearDown() override
    {
        // The recorder leaves both channels before the framework is taken down, so nothing
        // broadcast during that can reach it.
        recorder.reset();
        FrameworkTest::TearDown();
    }

    std::unique_ptr<ChannelRecorder> recorder;
};

// Brings a fresh manager to `state` through its own operations.
void Reach(GameManager& game, GameState state)
{
    // A fresh manager is already in PreGame. Win and Lose can be entered only from InGame, so both
    // go through StartGame first.
    if (state == GameState::PreGame) return;
    game.StartGame();
    if (state == GameState::Win) game.WinGame();
    if (state == GameState::Lose) game.Lose();
}

TEST_F(GameManagerTest, CreationRunsItsHookThenBroadcastsPreGameOnce)
{
    GameManager* game = CreateGame();
    EXPECT_EQ(GameManager::Instance, game);
    EXPECT_EQ(game->CurrentState(), GameState::PreGame);
    EXPECT_EQ(journal, (Journal{"hook:Created", "state:PreGame<-None"}));
    game->SetCurrentState(GameState::PreGame); // the held state: nothing
    EXPECT_EQ(journal.size(), 2u);
}

// One row of the transition table: the operation is called in state from and must end in state to.
struct Transition {
    GameState from;
    void (GameManager::*operation)();
    const char* name;
    GameState to;        // == from when refused
    const char* warning; // null when allowed
};

TEST_F(GameManagerTest, EachOperationRunsOnlyFromItsStateAndOtherwiseWarnsAndChangesNothing)
{
    const char* noStart = "Can't Start, the game has already been started || Lost || Won";
    const char* noWin = "Can't Win, the game hasn't started yet || Lost";
    const char* noLose = "Can't Lose, the game hasn't started yet || Won";
    // Three operations in each of four states make twelve rows, so every combination is covered,
    // including repeating an operation in the state it leads to.
    const Transition table[] = {
        {GameState::PreGame, &GameManager::StartGame, "StartGame", GameState::InGame, nullptr},
        {GameState::InGame, &GameManager::StartGame, "StartGame", GameState::InGame, noStart},
        {GameState::Win, &GameManager::StartGame, "StartGame", GameState::Win, noStart},
        {GameState::Lose, &GameManager::StartGame, "StartGame", GameState::Lose, noStart},
        {GameState::InGame, &GameManager::WinGame, "WinGame", GameState::Win, nullptr},
        {GameState::PreGame, &GameManager::WinGame, "WinGame", GameState::PreGame, noWin},
        {GameState::Lose, &GameManager::WinGame, "WinGame", GameState::Lose, noWin},
        {GameState::Win, &GameManager::WinGame, "WinGame", GameState::Win, noWin},
        {GameState::InGame, &GameManager::Lose, "Lose", GameState::Lose, nullptr},
        {GameState::PreGame, &GameManager::Lose, "Lose", GameState::PreGame, noLose},
        {GameState::Win, &GameManager::Lose, "Lose", GameState::Win, noLose},
        {GameState::Lose, &GameManager::Lose, "Lose", GameState::Lose, noLose},
    };
    for (const Transition& row : table) {
        SCOPED_TRACE(std::string(ToString(row.from)) + " " + row.name);
        GameManager* game = CreateGame();
        Reach(*game, row.from);
        ASSERT_EQ(game->CurrentState(), row.from);
        // Creating the manager and bringing it to the start state has filled the journal, and only
        // what the tested operation adds may count.
        journal.clear();
        log().Clear();

        (game->*row.operation)();

        EXPECT_EQ(game->CurrentState(), row.to);
        if (row.warning) {
            // Exactly one line: a refusal gives its warning and logs nothing else.
            ASSERT_EQ(log().Lines().size(), 1u);
            EXPECT_EQ(log().Lines()[0].level, Engine::LogLevel::Warning);
            EXPECT_EQ(log().Lines()[0].text, row.warning);
            EXPECT_TRUE(journal.empty()) << "a refused operation ran a hook or broadcast";
        } else {
            EXPECT_EQ(log().Count(Engine::LogLevel::Warning), 0u);
            EXPECT_FALSE(journal.empty());
        }
        runtime().Destroy(&game->gameObject());
        StepFrames(1);
    }
}

TEST_F(GameManagerTest, HooksAndBroadcastsComeInFlowOrder)
{
    GameManager* game = CreateGame();
    // Set after creation, which is why the PreGame line below has no level. The Won hook raises
    // the level from 1 to 2 before the Win broadcast, so that line already reads 2.
    recorder->note = [this] { return " level " + std::to_string(level); };
    game->StartGame();
    game->WinGame();
    EXPECT_EQ(journal, (Journal{"hook:Created", "state:PreGame<-None", "hook:Started", "state:InGame<-PreGame level 1",
                                "action:StartGame", "hook:Won", "state:Win<-InGame level 2", "action:WinGame",
                                "hook:AfterWin+palette"}));

    journal.clear();
    GameManager* second = CreateGame(false);
    second->generateRandomColorPalette = false;
    second->StartGame();
    second->WinGame();
    EXPECT_EQ(journal.back(), "hook:AfterWin");

    journal.clear();
    GameManager* third = CreateGame(false);
    third->StartGame();
    journal.clear();
    third->Lose();
    // The level is 3 after two wins, and a loss leaves it there. Lost runs before the broadcasts
    // and AfterLose after them.
    EXPECT_EQ(journal, (Journal{"hook:Lost", "state:Lose<-InGame level 3", "action:LoseGame", "hook:AfterLose"}));
    EXPECT_EQ(GameManager::Instance, third);
}

TEST_F(GameManagerTest, PauseSetsTheTimeScaleAndBroadcastsOnlyRealChanges)
{
    SetUpTimeManager();
    GameManager* game = CreateGame();
    journal.clear();
    // Neither this call nor the second Pause changes anything, so the journal at the end holds one
    // line for each real change.
    game->UnPause(); // running already
    game->Pause();
    game->Pause(); // paused already
    EXPECT_TRUE(game->IsPaused());
    EXPECT_EQ(runtime().time().timeScale, 0.0f);
    EXPECT_EQ(game->CurrentState(), GameState::PreGame); // pausing does not touch the state
    game->UnPause();
    EXPECT_FALSE(game->IsPaused());
    EXPECT_EQ(runtime().time().timeScale, 1.0f);
    EXPECT_EQ(journal, (Journal{"action:Pause", "action:UnPause"}));
    EXPECT_EQ(log().Count(Engine::LogLevel::Warning), 0u);
}

TEST_F(GameManagerTest, PauseWithoutATimeManagerStillStopsTimeAndSaysSo)
{
    GameManager* game = CreateGame();
    game->Pause();
    EXPECT_EQ(runtime().time().timeScale, 0.0f);
    // The time scale is set even without the manager meant to do it, and the warning tells that
    // the manager is missing.
    EXPECT_TRUE(log().Contains(Engine::LogLevel::Warning, "No LoomworkTimeManager"));
}

TEST_F(GameManagerTest, LosingFocusPausesOnlyDuringPlayAndRegainingLeavesItPaused)
{
    SetUpTimeManager();
    const GameState states[] = {GameState::PreGame, GameState::InGame, GameState::Win, GameState::Lose};
    for (GameState state : states) {
        SCOPED_TRACE(ToString(state));
        GameManager* game = CreateGame();
        Reach(*game, state);
        journal.clear();
        runtime().NotifyFocus(false);
        // Repeated on purpose: a second loss of focus must not broadcast Pause again.
        runtime().NotifyFocus(false);
        bool pauses = state == GameState::InGame;
        EXPECT_EQ(game->IsPaused(), pauses);
        EXPECT_EQ(journal, pauses ? Journal{"action:Pause"} : Journal{});
        runtime().NotifyFocus(true);
        EXPECT_EQ(game->IsPaused(), pauses);
        // The time scale belongs to the runtime, not to this manager, so it is restored before the
        // next state is tried.
        game->UnPause();
        runtime().Destroy(&game->gameObject());
        StepFrames(1);
    }

    GameManager* game = CreateGame();
    game->autoPauseOnLoseFocus = false;
    game->StartGame();
    runtime().NotifyFocus(false);
    EXPECT_FALSE(game->IsPaused());
}

TEST_F(GameManagerTest, RestartWhilePausedEndsTheLevelThenResumesBeforeTheReload)
{
    SetUpTimeManager();
    GameManager* game = CreateGame();
    game->Pause();
    journal.clear();
    // The reload request shows as the scene loader's warning: there is none here.
    int sink = Engine::Log::AddSink([&](const Engine::LogLine& line) {
        // Writing the warning into the same journal places the reload among the hooks and
        // broadcasts, so its order can be compared too.
        if (line.text.starts_with("No SceneLoader")) journal.push_back("reload");
    });
    game->RestartGame();
    // The sink refers to this test's journal, so it must not stay registered after the test.
    Engine::Log::RemoveSink(sink);
    // Time resumes before the reload is requested; otherwise the next level could begin with the
    // clock still stopped.
    EXPECT_EQ(journal, (Journal{"hook:Restarting", "action:UnPause", "reload"}));
    EXPECT_EQ(runtime().time().timeScale, 1.0f);
}

// A set of keys pressed together, with the state before and after. The control flag is the second
// debug flag, which switches the shortcuts on.
struct KeyCase {
    bool control;
    std::vector<Engine::Key> keys;
    GameState from;
    GameState to;
};

TEST_F(GameManagerTest, DebugKeysWorkOnlyWithControlAndShiftOneOperationPerFrame)
{
    using Engine::Key;
    // The rows that change nothing each break one condition: no shift, the right shift in place of
    // the left, or the shortcuts switched off.
    const KeyCase table[] = {
        {true, {Key::LeftShift, Key::S}, GameState::PreGame, GameState::InGame},
        {true, {Key::LeftShift, Key::W}, GameState::InGame, GameState::Win},
        {true, {Key::LeftShift, Key::L}, GameState::InGame, GameState::Lose},
        {true, {Key::LeftShift, Key::L, Key::W}, GameState::InGame, GameState::Win},     // W is tested before L
        {true, {Key::LeftShift, Key::S, Key::W}, GameState::PreGame, GameState::InGame}, // only one per frame
        {true, {Key::S}, GameState::PreGame, GameState::PreGame},
        {true, {Key::RightShift, Key::S}, GameState::PreGame, GameState::PreGame},
        {false, {Key::LeftShift, Key::S}, GameState::PreGame, GameState::PreGame},
        {false, {Key::LeftShift, Key::W}, GameState::InGame, GameState::InGame},
    };
    int row = 0;
    for (const KeyCase& c : table) {
        SCOPED_TRACE("row " + std::to_string(row++));
        LoomworkManager::SetDebugFlags(false, c.control);
        GameManager* game = CreateGame();
        Reach(*game, c.from);
        PressKeys(c.keys);
        EXPECT_EQ(game->CurrentState(), c.to);
        runtime().Destroy(&game->gameObject());
        StepFrames(1);
    }
}

// A subclass's override is what the debug keys reach.
struct CountingGame : GameManager {
    int starts = 0;
    // Does not call the base version, so a key press that reaches it raises the counter and leaves
    // the state at PreGame.
    void StartGame() override { ++starts; }
};

TEST_F(GameManagerTest, DebugKeysCallThroughTheOverridableEntry)
{
    LoomworkManager::SetDebugFlags(false, true);
    auto* game = Create("Game")->AddComponent<CountingGame>();
    PressKeys({Engine::Key::LeftShift, Engine::Key::S});
    EXPECT_EQ(game->starts, 1);
    EXPECT_EQ(game->CurrentState(), GameState::PreGame);
}

} // namespace
} // namespace Loomwork::Core
