/*
 * Checks the broadcast channels for game state and game actions: who hears a broadcast, in what
 * order, and what is logged. The channels and the debug flags are static, so the fixture resets
 * them before and after its tests. Recorders on a channel write into one shared journal, which a
 * test compares with the calls it expects. The last test needs no channel and pins enum numbers.
 */
#include "core/game_state.h"
#include "core/loomwork_manager.h"

#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Loomwork::Core {
namespace {

// Several recorders can share one journal, so the order between listeners shows as well as the
// calls themselves. The entry is written before onNotify runs, which lets a test change the
// listener list in the middle of a broadcast.
struct Recorder : IGameStateListener, IGameActionListener {
    std::string name;
    std::vector<std::string>* journal;
    std::function<void()> onNotify;
    Recorder(std::string n, std::vector<std::string>& j) : name(std::move(n)), journal(&j) {}
    void OnGameStateChanged(GameState n, GameState o) override
    {
        journal->push_back(name + ":" + std::string(ToString(n)) + "<-" + std::string(ToString(o)));
        if (onNotify) onNotify();
    }
    void OnGameAction(GameAction a) override
    {
        journal->push_back(name + ":" + std::string(ToString(a)));
        if (onNotify) onNotify();
    }
};

class ChannelTest : public ::testing::Test {
protected:
    std::vector<std::string> journal;
    Engine::LogCapture log;
    void SetUp() override
    {
        Engine::Log::SetTerminal(false);
        GameStateEvent::Reset();
        GameActionEvent::Reset();
        LoomworkManager::SetDebugFlags(false, false);
    }
    void TearDown() override
    {
        // The recorders are locals of the test body and are gone by now, so the channels must drop
        // any pointers to them before the next test broadcasts.
        GameStateEvent::Reset();
        GameActionEvent::Reset();
        LoomworkManager::SetDebugFlags(false, false);
    }
};

TEST_F(ChannelTest, ListenersAreCalledOnceInOrderAndTheOldStateFollows)
{
    Recorder a("a", journal), b("b", journal);
    GameStateEvent::AddListener(&a);
    GameStateEvent::AddListener(&b);
    GameStateEvent::AddListener(&a); // already there
    GameStateEvent::Trigger(GameState::PreGame, true);
    // Triggering the state that is already current still reaches the listeners, with PreGame as
    // both new and old state.
    GameStateEvent::Trigger(GameState::PreGame, true);
    GameStateEvent::RemoveListener(&a);
    GameStateEvent::AddListener(&a); // moves to the end
    GameStateEvent::Trigger(GameState::InGame, false);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:PreGame<-None", "b:PreGame<-None", "a:PreGame<-PreGame",
                                                 "b:PreGame<-PreGame", "b:InGame<-PreGame", "a:InGame<-PreGame"}));
    GameStateEvent::Reset();
    EXPECT_EQ(GameStateEvent::oldState(), GameState::None);
    EXPECT_TRUE(GameStateEvent::listeners().empty());
}

TEST_F(ChannelTest, DebugLinesOnlyWithUseDebugAndDebugModeAndEvenWithoutListeners)
{
    GameStateEvent::Trigger(GameState::PreGame, true);
    GameActionEvent::Trigger(GameAction::Save, true);
    EXPECT_TRUE(log.Lines().empty());
    LoomworkManager::SetDebugFlags(true, false);
    // Debug mode is on here, but the call does not ask for a line. The state still changes
    // silently, which is why the Win line below names InGame as the old state.
    GameStateEvent::Trigger(GameState::InGame, false);
    GameActionEvent::Trigger(GameAction::Pause, false);
    EXPECT_TRUE(log.Lines().empty());
    GameStateEvent::Trigger(GameState::Win, true);
    GameActionEvent::Trigger(GameAction::WinGame, true);
    ASSERT_EQ(log.Lines().size(), 2u);
    EXPECT_EQ(log.Lines()[0].text, "New State => <color=White>Win</Color> Old State => <color=White>InGame</Color>");
    EXPECT_EQ(log.Lines()[1].text, "Action => <color=White>WinGame</Color>");
    EXPECT_EQ(log.Lines()[0].level, Engine::LogLevel::Info);
}

TEST_F(ChannelTest, ListenersMayChangeTheListDuringABroadcast)
{
    Recorder a("a", journal), b("b", journal), c("c", journal);
    GameActionEvent::AddListener(&a);
    GameActionEvent::AddListener(&b);
    a.onNotify = [&] {
        GameActionEvent::RemoveListener(&a); // itself
        GameActionEvent::RemoveListener(&b); // a later one: not called now
        GameActionEvent::AddListener(&c);    // hears the next broadcast
    };
    // The list goes from {a, b} to {c} inside this one broadcast, yet the journal gets a single
    // entry: b is gone before its turn, and c came too late.
    GameActionEvent::Trigger(GameAction::StartGame, false);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:StartGame"}));
    journal.clear();
    GameActionEvent::Trigger(GameAction::LoseGame, false);
    EXPECT_EQ(journal, (std::vector<std::string>{"c:LoseGame"}));
    GameActionEvent::RemoveListener(&b); // never there: nothing changes
    EXPECT_EQ(GameActionEvent::listeners().size(), 1u);
}

TEST_F(ChannelTest, AListenerTakenOutAndPutBackDuringABroadcastHearsOnlyTheNextOne)
{
    Recorder a("a", journal), b("b", journal);
    GameStateEvent::AddListener(&a);
    GameStateEvent::AddListener(&b);
    a.onNotify = [&] {
        a.onNotify = nullptr;
        GameStateEvent::RemoveListener(&b); // disabled and enabled again within the broadcast
        GameStateEvent::AddListener(&b);
    };
    // Being in the list again when its turn comes is not enough for b to be called: the first
    // broadcast yields one entry, the second two.
    GameStateEvent::Trigger(GameState::PreGame, false);
    GameStateEvent::Trigger(GameState::InGame, false);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:PreGame<-None", "a:InGame<-PreGame", "b:InGame<-PreGame"}));
    EXPECT_EQ(GameStateEvent::listeners(), (std::vector<IGameStateListener*>{&a, &b}));
}

TEST(GameActionTest, MembersKeepTheirStoredValues)
{
    // Inserting a member before these would shift their numbers and fail here.
    EXPECT_EQ(int(GameAction::LoseGame), 7);
    EXPECT_EQ(int(GameAction::WinGame), 8);
    EXPECT_EQ(int(GameAction::ReloadCurrentScene), 9);
    EXPECT_EQ(int(GameState::Lose), 4);
}

} // namespace
} // namespace Loomwork::Core
