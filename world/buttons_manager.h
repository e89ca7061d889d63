#pragma once
// The single owner of the game buttons of a level scene. What it does, all on the one list of live
// buttons it keeps:
//   - purchases: a new button in a safe area or on a board tile
//   - merges, on the board or into a safe area (buttons_manager_merge.cpp)
//   - presses, of all buttons or of a chain of connected ones, announced to whoever listens
//     (the cannons fire on them) and starting the game on the first
//   - the power sum of every live button
// They stay one class: buttons and the other pieces reach them all through its one Instance, and
// presses and merges share the list and its order. Runs before ordinary components, which look it
// up when they start.
//
// The cannons find their columns themselves, by probing below them, rather than from this list: a
// button in the list may be mid-merge with its collider off, or carried by a finger off its cell,
// and the column is whatever stands under the cannon at that moment, so probing counts it right.

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/math/vec.h"

#include <functional>
#include <vector>

namespace Engine {
class FeedbackPlayer;
class ParticleSystem;
} // namespace Engine

namespace Korvend::World {

class BoardTile;
class GameButton;
class SafeArea;

using GameButtonList = std::vector<Engine::Ref<GameButton>>;

class ButtonsManager : public Engine::Component {
    KORVEND_COMPONENT(ButtonsManager)
public:
    static constexpr float RefreshDelay = 0.05f;
    static constexpr float BoardMergeDuration = 0.25f;
    static constexpr float SafeAreaMergeDuration = 0.2f;

    // The manager of the current scene; cleared when it is destroyed.
    static Engine::InstanceRef<ButtonsManager> Instance;

    Engine::Ref<Engine::GameObject> mainButton;                  // bought buttons and board-merge results
    std::vector<Engine::Ref<Engine::GameObject>> buttonsInOrder; // a button's index is a place here
    Engine::Ref<Engine::FeedbackPlayer> clickFeedbacks;          // optional
    Engine::Ref<Engine::FeedbackPlayer> mergeFeedbacks;          // optional
    Engine::Ref<Engine::ParticleSystem> mergeParticle;

    // Raised at every press with the pressed buttons; the list is reused, do not keep it.
    Engine::Event<const GameButtonList&> OnButtonsPressed;
    // Raised for every bought button (merge results are not announced).
    Engine::Event<GameButton*> OnNewButtonAdded;
    // Raised for every merge result, on the board or in a safe area, once it is in play.
    Engine::Event<GameButton*> OnButtonsMerged;

    int ExecutionOrder() const override { return Engine::ExecutionOrder::Owners; }
    void Describe(Engine::FieldVisitor& v) override;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Every live button, in order of arrival.
    const GameButtonList& AllGameButtons() const { return _allGameButtons; }

    // ---- merges ----
    // Both present, equal index, and a template after theirs in buttonsInOrder.
    bool CanMerge(const GameButton* gameButton1, const GameButton* gameButton2) const;
    // The partners come in the order each caller holds them, so the dropped button is first on
    // the board and second in a safe area.
    // On the board: the result, one level above `dropped`, appears where `target` was. False when
    // refused.
    bool Merge(GameButton* dropped, GameButton* target);
    // In a safe area: the result is the next template of buttonsInOrder, one level above `held`,
    // made at the safe area and handed to `onMergeCompleted` (with none if it could not be made).
    // False when refused.
    bool Merge(GameButton* held, GameButton* dropped, SafeArea* safeArea,
               std::function<void(GameButton*)> onMergeCompleted);

    // ---- presses ----
    // Bounces every active button; ignored while a press chain runs.
    void ClickAllButtons();
    // Bounces the chain of buttons connected to this one; ignored while a chain runs.
    void ClickOnButton(GameButton& gameButton);
    void AddButtonToClickList(GameButton& button);
    bool IsClicking() const { return _isClicking; }

    // ---- purchases ----
    // A new button of the template's initial level in the safe area; none if it cannot be made.
    GameButton* PurchaseButtonIn(SafeArea& safeArea);
    // A new button of level 1 or 2 (at random) on the board tile; none if it cannot be made.
    GameButton* PurchaseButtonIn(BoardTile& boardTile);

    // ---- power ----
    // The sum of every live button's value, safe areas included; at most the int maximum.
    int GetAllButtonsPower() const;
    int GetAllPowerInBoard() const { return GetAllButtonsPower(); }

    void OnButtonDie(GameButton& gameButton);

private:
    using MergeCompleted = std::function<void(GameButton*)>;
    struct MergeResult {
        Engine::Ref<Engine::GameObject> buttonTemplate;
        Engine::Vec3 position;
        int level = 0;
    };

    bool StartMerge(GameButton& first, GameButton& second, float duration, MergeResult result,
                    MergeCompleted onMergeCompleted);
    void CompleteMerge(GameButton* first, GameButton* second, const MergeResult& result,
                       const MergeCompleted& onMergeCompleted);
    GameButton* CreateButton(Engine::GameObject* buttonTemplate, Engine::Vec3 position);
    void PlayMergeEffects(GameButton& merged);
    // Announces the press, plays its feedback and starts the game on the first one.
    void FinishPress(const GameButtonList& pressed);
    Engine::Routine RefreshConnections();

    GameButtonList _allGameButtons;
    GameButtonList _clickList;
    bool _isClicking = false;
    bool _gameStarted = false;
    int _subscription = 0;
};

} // namespace Korvend::World
