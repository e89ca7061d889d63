/*
 * Holds the live list of game buttons and runs presses, purchases and the power sum over it. Awake
 * fills the list from the scene, CreateButton appends to it and OnButtonDie takes buttons out, so
 * code that walks it must expect references that have gone null. Both kinds of press collect the
 * buttons' bounces in one tween sequence and end in FinishPress, but only a chain press closes the
 * _isClicking gate, which its sequence reopens on completion.
 */
#include "world/buttons_manager.h"

#include "core/game_manager.h"
#include "engine/content/instantiate.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/effects/feedback_player.h"
#include "engine/render/particle_system.h"
#include "engine/tween/tweens.h"
#include "world/board_tile.h"
#include "world/game_button.h"
#include "world/safe_area.h"
#include "world/world_report.h"

#include <algorithm>
#include <limits>

namespace Korvend::World {

Engine::InstanceRef<ButtonsManager> ButtonsManager::Instance;

void ButtonsManager::Describe(Engine::FieldVisitor& v)
{
    v("mainButton", mainButton)("buttonsInOrder", buttonsInOrder);
    v("clickFeedbacks", clickFeedbacks)("mergeFeedbacks", mergeFeedbacks)("mergeParticle", mergeParticle);
}

void ButtonsManager::Awake()
{
    // Instance is set before the buttons' Setup calls, so anything that looks the manager up
    // during them finds it.
    Instance = this;
    AddWorldReportSections(runtime());
    _allGameButtons.clear();
    for (GameButton* button : runtime().FindObjectsOfType<GameButton>()) {
        _allGameButtons.emplace_back(button);
        button->Setup(false, 0);
    }
}

void ButtonsManager::OnEnable()
{
    // The event belongs to the GameButton class and not to one button, so it outlives this
    // component. OnDisable must remove the handler, or it would run with a dangling this.
    _subscription =
        GameButton::OnAnyGameButtonChangedLocation.Add([this](GameButton*) { StartRoutine(RefreshConnections()); });
}

void ButtonsManager::OnDisable()
{
    GameButton::OnAnyGameButtonChangedLocation.Remove(_subscription);
    _subscription = 0;
}

void ButtonsManager::OnDestroy()
{
    // If another manager has already taken Instance, this one leaves both the pointer and the
    // report sections alone.
    if (Instance == this) {
        Instance = nullptr;
        RemoveWorldReportSections(runtime());
    }
}

Engine::Routine ButtonsManager::RefreshConnections()
{
    co_await Engine::WaitForSeconds{RefreshDelay};
    // The copy is taken after the wait, so it includes buttons added meanwhile, and the loop stays
    // valid even if a call changes the live list.
    GameButtonList buttons = _allGameButtons;
    for (auto& button : buttons)
        if (button) button->GetAllNeighbourButtons();
}

// ---- presses ----

void ButtonsManager::ClickOnButton(GameButton& gameButton)
{
    // The gate comes before the clear: a press during a running chain must not touch _clickList.
    if (_isClicking) return;
    _isClicking = true;
    _clickList.clear();
    AddButtonToClickList(gameButton);

    Engine::Sequence bounce = runtime().Service<Engine::Tweens>().CreateSequence();
    bool any = false;
    for (auto& button : _clickList) {
        if (!button) continue;
        Engine::Tween t = button->PreformClick();
        if (!t.IsActive()) continue;
        bounce.Join(t);
        any = true;
    }
    // Buttons without a body still hold the chain for its 0.2 s.
    if (!any) bounce.AppendInterval(0.2f);
    // The bounce can outlive the manager, so the callback holds a reference it can test instead of
    // a bare this.
    Engine::Ref<ButtonsManager> self(this);
    bounce.OnComplete([self] {
        if (self) self->_isClicking = false;
    });
    // Listeners hear of the press at once; only the gate waits for the bounce to end.
    FinishPress(_clickList);
}

void ButtonsManager::AddButtonToClickList(GameButton& button)
{
    // A button is listed before its CheckClick runs, so a chain that leads back to it stops here.
    // With A and B connected, A lists B, and B's return to A finds it listed; otherwise the two
    // would call each other without end.
    for (auto& listed : _clickList)
        if (listed.Get() == &button) return;
    _clickList.emplace_back(&button);
    button.CheckClick();
}

void ButtonsManager::ClickAllButtons()
{
    if (_isClicking) return;
    // Presses of all buttons may overlap; only a press chain blocks them, so this press owns no
    // flag and clears none when its bounce ends.
    Engine::Sequence bounce = runtime().Service<Engine::Tweens>().CreateSequence();
    for (auto& button : _allGameButtons) {
        if (!button || !button->gameObject().activeInHierarchy()) continue;
        Engine::Tween t = button->PreformClick();
        if (t.IsActive()) bounce.Join(t);
    }
    FinishPress(_allGameButtons);
}

void ButtonsManager::FinishPress(const GameButtonList& pressed)
{
    OnButtonsPressed.Invoke(pressed);
    if (clickFeedbacks) clickFeedbacks->Play();
    // Without a game manager the flag stays false, so the next press tries again to start the
    // game.
    if (_gameStarted) return;
    if (auto* gameManager = Loomwork::Core::GameManager::Instance.Get()) {
        gameManager->StartGame();
        _gameStarted = true;
    }
}

// ---- purchases ----

GameButton* ButtonsManager::PurchaseButtonIn(SafeArea& safeArea)
{
    GameButton* button = CreateButton(mainButton.Get(), safeArea.transform().position());
    if (!button) return nullptr;
    button->Setup(false, 0);
    // The button lies in the holder from the start: no connections until it is taken out.
    button->SetCurrentSafeArea(&safeArea);
    button->TriggerChange();
    button->DoFadeInAnimation();
    // Announced last, when the button is set up and already belongs to its safe area.
    OnNewButtonAdded.Invoke(button);
    return button;
}

GameButton* ButtonsManager::PurchaseButtonIn(BoardTile& boardTile)
{
    GameButton* button = CreateButton(mainButton.Get(), boardTile.transform().position());
    if (!button) return nullptr;
    // Range leaves out its upper bound, so this gives 1 or 2.
    button->Setup(true, runtime().random().Range(1, 3));
    button->TriggerChange();
    button->DoFadeInAnimation();
    OnNewButtonAdded.Invoke(button);
    return button;
}

// The copy joins the list only once its GameButton is found; a copy without one is destroyed. The
// level is not set here, so each caller must run Setup on the result.
GameButton* ButtonsManager::CreateButton(Engine::GameObject* buttonTemplate, Engine::Vec3 position)
{
    if (!buttonTemplate) {
        Engine::Log::Error("ButtonsManager: no button template to copy");
        return nullptr;
    }
    Engine::GameObject* copy = Engine::Instantiate(*buttonTemplate, position, Engine::Quat::Identity());
    if (!copy) return nullptr;
    auto* button = copy->GetComponent<GameButton>();
    if (!button) {
        Engine::Log::Error("ButtonsManager: the template '" + buttonTemplate->name() + "' has no GameButton");
        runtime().Destroy(copy);
        return nullptr;
    }
    _allGameButtons.emplace_back(button);
    return button;
}

// ---- power ----

int ButtonsManager::GetAllButtonsPower() const
{
    // Summed in 64 bits and then capped: two buttons worth 2,000,000,000 each give 2,147,483,647
    // instead of a negative number.
    long long sum = 0;
    for (auto& button : _allGameButtons)
        if (button) sum += button->Value();
    return int(std::min<long long>(sum, std::numeric_limits<int>::max()));
}

void ButtonsManager::OnButtonDie(GameButton& gameButton)
{
    // References that have gone null are dropped in the same pass.
    std::erase_if(_allGameButtons, [&](const Engine::Ref<GameButton>& b) { return b.Get() == &gameButton || !b; });
}

} // namespace Korvend::World
