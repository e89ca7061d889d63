// Action buttons pressed by a finger: the click sound, the game actions through the game manager's
// overridable entries, the wallet and score actions, and the button's own bounce during a pause.

#include "ui/action_button.h"

#include "ui_fixture.h"

#include "core/game_manager.h"
#include "core/game_state.h"
#include "core/loomwork_time_manager.h"
#include "engine/ui/text.h"
#include "modules/score/score_manager.h"
#include "modules/wallet/wallets_manager.h"
#include "ui/button_animation.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace Loomwork::UI::Testing {
namespace {

using Core::GameState;
using Modules::WalletSystem::Wallet;
using Modules::WalletSystem::WalletsManager;

// Records which overridable entries a click reached.
class RecordingGame : public Core::GameManager {
public:
    // Names in the order of the calls. Each override records before it forwards, so a call that
    // the game manager then refuses is still listed.
    std::vector<std::string> calls;
    void StartGame() override
    {
        calls.push_back("StartGame");
        GameManager::StartGame();
    }
    void WinGame() override
    {
        calls.push_back("WinGame");
        GameManager::WinGame();
    }
    void Lose() override
    {
        calls.push_back("Lose");
        GameManager::Lose();
    }
    void RestartGame() override { calls.push_back("RestartGame"); } // no scene to reload here
};

// Listens for exactly as long as it lives. The channel is static and holds a plain pointer, so the
// destructor has to take it out again.
struct ActionListener : Core::IGameActionListener {
    std::function<void(Core::GameAction)> heard;
    explicit ActionListener(std::function<void(Core::GameAction)> h) : heard(std::move(h))
    {
        Core::GameActionEvent::AddListener(this);
    }
    ~ActionListener() override { Core::GameActionEvent::RemoveListener(this); }
    void OnGameAction(Core::GameAction action) override { heard(action); }
};

class ActionButtonTest : public UiFrameworkTest {
protected:
    // The button stays at the canvas centre unless a test moves it, which is where TapCentre taps.
    ActionButton* AddButton(ActionButtonType type)
    {
        auto* button = Tappable("Action")->AddComponent<ActionButton>();
        button->type = type;
        return button;
    }
    // The table test calls this once per row, so each row starts with a new game manager and an
    // empty call list.
    RecordingGame* SetUpGame()
    {
        Create("Time")->AddComponent<Core::LoomworkTimeManager>()->Setup(InactiveRoot());
        return Create("Game")->AddComponent<RecordingGame>();
    }
    static std::shared_ptr<Wallet> MakeWallet(std::string id)
    {
        auto wallet = std::make_shared<Wallet>();
        wallet->walletID = std::move(id);
        // Setup brings the wallet to 5 and one tap adds 10, which is where the 15 in the wallet
        // test comes from.
        wallet->startAmount = 5;
        return wallet;
    }
    void TapCentre() { Tap(Screen({0, 0})); }
};

TEST_F(ActionButtonTest, PauseSoundsTheClickThenPausesAndTheButtonKeepsBouncingWhilePaused)
{
    SetUpSound();
    RecordingGame* game = SetUpGame();
    ActionButton* button = AddButton(ActionButtonType::Pause);
    button->gameObject().AddComponent<ButtonAnimation>();
    // Stays -1 if the Pause action is never heard, which a count of 0 could not be told from a
    // pause that came before the click.
    int clicksWhenPaused = -1;
    // Takes the click count at the moment the action goes out; a 1 here proves that the sound was
    // played before the pause.
    ActionListener listener([&](Core::GameAction action) {
        if (action == Core::GameAction::Pause) clicksWhenPaused = ClickSounds();
    });
    // A reference to the live transform, so each read below sees the current scale.
    const Engine::Transform& scale = button->transform();

    Press(Screen({0, 0}));
    StepSeconds(0.1f);
    EXPECT_GT(scale.localScale().x, 1.02f); // growing under the finger

    Release(Screen({0, 0}));
    EXPECT_TRUE(game->IsPaused());
    EXPECT_EQ(runtime().time().timeScale, 0);
    EXPECT_EQ(clicksWhenPaused, 1); // the click sound came first
    EXPECT_EQ(ClickSounds(), 1);

    std::vector<float> seen;
    // Each reading is taken before its step, so five frames lie between the first and the last.
    for (int i = 0; i < 6; ++i) {
        seen.push_back(scale.localScale().x);
        StepFrames(1);
    }
    EXPECT_NE(seen.front(), seen.back()); // real time moves it while the game's time stands still
    StepSeconds(0.3f);
    EXPECT_NEAR(scale.localScale().x, 1.0f, 1e-4f);
    EXPECT_TRUE(game->IsPaused());
}

TEST_F(ActionButtonTest, GameActionsGoThroughTheGameManagersOverridableEntries)
{
    // A row gives the button's type, the state and pause before the tap, then the state, pause and
    // recorded calls expected after it. The Pause and UnPause rows expect no calls, because
    // RecordingGame does not record pausing. The two numbers cast to the enum must leave the game
    // as it was.
    struct Case {
        ActionButtonType type;
        GameState from;
        bool paused;
        GameState to;
        bool pausedAfter;
        std::vector<std::string> calls;
    } cases[] = {
        {ActionButtonType::StartGame, GameState::PreGame, false, GameState::InGame, false, {"StartGame"}},
        {ActionButtonType::Pause, GameState::PreGame, false, GameState::PreGame, true, {}},
        {ActionButtonType::UnPause, GameState::InGame, true, GameState::InGame, false, {}},
        {ActionButtonType::RestartGame, GameState::InGame, false, GameState::InGame, false, {"RestartGame"}},
        {ActionButtonType::WinGame, GameState::InGame, false, GameState::Win, false, {"WinGame"}},
        {ActionButtonType::LoseGame, GameState::InGame, false, GameState::Lose, false, {"Lose"}},
        {ActionButtonType::WinGame, GameState::PreGame, false, GameState::PreGame, false, {"WinGame"}}, // refused
        {ActionButtonType::None, GameState::InGame, false, GameState::InGame, false, {}},
        {static_cast<ActionButtonType>(42), GameState::InGame, false, GameState::InGame, false, {}},
    };
    for (const Case& c : cases) {
        RecordingGame* game = SetUpGame();
        // The qualified name bypasses the recording override. Otherwise a row that starts in
        // InGame would list "StartGame" before the call made by its tap.
        if (c.from != GameState::PreGame) game->GameManager::StartGame();
        game->SetPause(c.paused);
        ActionButton* button = AddButton(c.type);
        TapCentre();
        EXPECT_EQ(game->CurrentState(), c.to) << button->GetButtonName();
        EXPECT_EQ(game->IsPaused(), c.pausedAfter) << button->GetButtonName();
        EXPECT_EQ(game->calls, c.calls) << button->GetButtonName();
        button->gameObject().SetActive(false); // out of the next case's way
        // The rows share one runtime, so a row that ends paused, such as the Pause one, must not
        // leave time stopped for the next.
        game->SetPause(false);
    }
}

TEST_F(ActionButtonTest, WithoutAGameManagerAGameActionWarnsAndDoesNothingElse)
{
    SetUpSound();
    AddButton(ActionButtonType::StartGame);
    TapCentre();
    // The click still sounds, so the missing manager stops only the action.
    EXPECT_EQ(ClickSounds(), 1);
    EXPECT_TRUE(log().Contains(Engine::LogLevel::Warning,
                               "ActionButton 'Canvas/Action' (StartGame): there is no game manager"));
}

TEST_F(ActionButtonTest, MoneyAndDiamondsAreAddedOnlyToWalletsThatExist)
{
    // The buttons are 400 canvas units apart, so each tap reaches just one of them.
    const Engine::Vec2 moneyAt = Screen({0, 0}), diamondAt = Screen({0, 400});
    AddButton(ActionButtonType::AddMoney);
    AddButton(ActionButtonType::AddDiamond)->gameObject().GetComponent<Engine::RectTransform>()->anchoredPosition = {
        0, 400};
    Tap(moneyAt); // no wallets at all
    Tap(diamondAt);
    // A missing wallet manager is passed over silently, unlike the missing game manager, which
    // logs a warning.
    EXPECT_TRUE(log().Lines().empty());

    auto money = MakeWallet("Money");
    auto diamond = MakeWallet("Diamond");
    auto* wallets = Create("Wallets")->AddComponent<WalletsManager>();
    // Only the money wallet is handed over at first; the diamond wallet exists but the manager
    // does not know it.
    wallets->money = money;
    wallets->Setup(InactiveRoot());
    Tap(moneyAt);
    Tap(diamondAt); // no such wallet: nothing
    EXPECT_EQ(money->CurrentAmount(), 15);
    // 0 rather than its start amount of 5, because no Setup has reached this wallet yet.
    EXPECT_EQ(diamond->CurrentAmount(), 0);

    wallets->wallets = {diamond};
    // Setup runs again to take in the added wallet: 5 from the start amount, then 10 from the tap.
    wallets->Setup(InactiveRoot());
    Tap(diamondAt);
    EXPECT_EQ(diamond->CurrentAmount(), 15);
}

TEST_F(ActionButtonTest, AddScoreAddsToTheMainScore)
{
    auto score = std::make_shared<Modules::ScoreSystem::ScoreData>();
    auto* scores = Create("Scores")->AddComponent<Modules::ScoreSystem::ScoreManager>();
    scores->mainScore = score;
    scores->Setup(InactiveRoot());
    AddButton(ActionButtonType::AddScore);
    TapCentre();
    TapCentre();
    // Two taps of 10 points each.
    EXPECT_EQ(score->CurrentScore(), 20);
}

TEST_F(ActionButtonTest, OpenPrivacyPolicyAsksTheRootManager)
{
    CreateRoot();
    // Drops whatever the root logged while it was created, so the warning found below can only
    // come from the tap.
    log().Clear();
    AddButton(ActionButtonType::OpenPrivacyPolicy);
    TapCentre();
    EXPECT_TRUE(log().Contains(Engine::LogLevel::Warning, "No privacy policy to open"));
}

TEST_F(ActionButtonTest, ItsNameIsTheTypesName)
{
    struct Case {
        ActionButtonType type;
        const char* name;
    } cases[] = {
        {ActionButtonType::None, "Action Button -> None"},
        {ActionButtonType::OpenPrivacyPolicy, "Action Button -> OpenPrivacyPolicy"},
        {ActionButtonType::WinGame, "Action Button -> WinGame"},
        {ActionButtonType::TestNotification, "Action Button -> TestNotification"},
        {static_cast<ActionButtonType>(50), "Action Button -> 50"},
    };
    // One button serves all rows, which shows that the name follows the current type rather than
    // the one it began with. A value without a name appears as its number.
    ActionButton* button = AddButton(ActionButtonType::None);
    for (const Case& c : cases) {
        button->type = c.type;
        EXPECT_EQ(button->GetButtonName(), c.name);
    }
}

TEST_F(ActionButtonTest, TheSimpleButtonLogsWhenAskedWritesItsTextAndCanStaySilent)
{
    SetUpSound();
    Engine::GameObject* object = Tappable("Quiet");
    auto* label = Create("Label", object)->AddComponent<Engine::Text>();
    label->text = "Old";
    // Inactive while the fields are set, so that they are in place when the button wakes;
    // activating it is what writes "Play" over "Old".
    object->SetActive(false);
    auto* button = object->AddComponent<ActionButton>();
    button->text = "Play";
    button->clickSound = false;
    button->debugMode = true;
    object->SetActive(true);
    EXPECT_EQ(label->text, "Play");

    TapCentre();
    EXPECT_EQ(ClickSounds(), 0);
    EXPECT_TRUE(log().Contains(Engine::LogLevel::Info, "Clicked on Quiet"));

    // Element, unlike Tappable, provides no button to click. The object is active, so the error is
    // logged as soon as the component is added, without a tap.
    auto* bare = Element("No button")->gameObject().AddComponent<ActionButton>();
    EXPECT_TRUE(log().Contains(Engine::LogLevel::Error, "ActionButton 'Canvas/No button' has no button"));
    (void)bare;
}

} // namespace
} // namespace Loomwork::UI::Testing
