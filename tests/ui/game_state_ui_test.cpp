// The menus each game state and action opens and closes, through the two channels.

#include "menu_system/menu_fixture.h"

#include "core/game_state.h"
#include "ui/game_state_ui.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <variant>

namespace Loomwork::UI::Testing {
namespace {

using Core::GameAction;
using Core::GameState;
using Names = std::set<std::string>;

// These tests never call GameStateUI's handlers themselves; they send notifications through
// GameStateEvent and GameActionEvent and compare the names of the menus left open. SetUp builds
// six named menus under one manager, then runs a frame so that the component starts. From there a
// test sets the menus with ShowOnly, triggers a notification and reads the result back with Open.
class GameStateUITest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        manager = CreateManager([this](MenuManager&) {
            for (const char* name : {"Start", "Game", "Win", "Lose", "Pause", "Settings"}) AddMenu(name);
        });
        ui = Create("UI")->AddComponent<GameStateUI>();
        StepFrames(1); // started: it has taken the manager
    }
    void ShowOnly(const Names& open)
    {
        // Menus not in the set are switched off as well, so nothing left open by the previous case
        // leaks into the next one.
        for (const auto& menu : manager->Menus()) menu->SetActive(open.count(menu->MenuName()) > 0, true);
    }
    Names Open() const
    {
        Names open;
        // A menu counts when its own flag and its object's active state agree, so one caught
        // halfway through closing is left out.
        for (const auto& menu : manager->Menus())
            if (menu->IsOpen() && menu->gameObject().activeSelf()) open.insert(menu->MenuName());
        return open;
    }

    MenuManager* manager = nullptr;
    GameStateUI* ui = nullptr;
};

TEST_F(GameStateUITest, EachStateAndActionOpensAndClosesItsMenus)
{
    using Notification = std::variant<GameState, GameAction>;
    struct Case {
        Notification notification;
        // Rows with equal sets pin notifications that must change nothing: the action WinGame
        // leaves Game alone, while the state Win adds the Win menu to it.
        Names before, after;
    } cases[] = {
        {GameState::PreGame, {}, {"Start"}},
        {GameState::InGame, {"Start"}, {"Game"}},
        {GameState::Win, {"Game"}, {"Game", "Win"}},
        {GameState::Lose, {"Game"}, {"Game", "Lose"}},
        {GameState::None, {"Start"}, {"Start"}},
        {GameAction::Pause, {"Game"}, {"Game", "Pause"}},
        {GameAction::UnPause, {"Game", "Pause"}, {"Game"}},
        {GameAction::Save, {"Game", "Pause"}, {"Game", "Pause"}},
        {GameAction::SceneLoaded, {"Start"}, {"Start"}},
        {GameAction::LostFocus, {"Game"}, {"Game"}},
        {GameAction::RegainFocus, {"Game", "Pause"}, {"Game", "Pause"}},
        {GameAction::StartGame, {"Start"}, {"Start"}},
        {GameAction::LoseGame, {"Game"}, {"Game"}},
        {GameAction::WinGame, {"Game"}, {"Game"}},
        {GameAction::ReloadCurrentScene, {"Win"}, {"Win"}},
    };
    for (const Case& c : cases) {
        ShowOnly(c.before);
        std::string what;
        // get_if gives null when the variant holds an action, so std::get in the other branch
        // cannot throw.
        if (auto* state = std::get_if<GameState>(&c.notification)) {
            what = "state " + std::string(ToString(*state));
            Core::GameStateEvent::Trigger(*state, false);
        } else {
            GameAction action = std::get<GameAction>(c.notification);
            what = "action " + std::string(ToString(action));
            Core::GameActionEvent::Trigger(action, false);
        }
        EXPECT_EQ(Open(), c.after) << what;
    }
}

TEST_F(GameStateUITest, ItListensOnlyWhileEnabled)
{
    ShowOnly({});
    ui->SetEnabled(false);
    Core::GameStateEvent::Trigger(GameState::PreGame, false);
    Core::GameActionEvent::Trigger(GameAction::Pause, false);
    EXPECT_EQ(Open(), Names{});
    // The PreGame sent while disabled must be lost, not replayed here: a late delivery would add
    // Start to the final set.
    ui->SetEnabled(true);
    Core::GameActionEvent::Trigger(GameAction::Pause, false);
    EXPECT_EQ(Open(), Names{"Pause"});
}

TEST_F(GameStateUITest, ANotificationBeforeItStartedUsesTheCurrentManager)
{
    ShowOnly({});
    Create("Late UI")->AddComponent<GameStateUI>(); // enabled, not yet started
    // With the fixture's component silenced, an opened Start menu can come only from the late one.
    // No frame may be stepped before the trigger, or the late one would have started.
    ui->SetEnabled(false);
    Core::GameStateEvent::Trigger(GameState::PreGame, false);
    EXPECT_EQ(Open(), Names{"Start"});
}

} // namespace
} // namespace Loomwork::UI::Testing
