/*
 * Fills one slot of the levels menu from a level record and passes button clicks to the callback
 * given at set-up. Setup may run repeatedly: it destroys the earlier stars and moves the click
 * listener before adding new ones.
 */
#include "modules/levels/ui/level_slot.h"

#include "engine/content/instantiate.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/transform.h"

#include <string>

namespace Loomwork::Modules::LevelsSystem::UI {

void LevelSlot::Setup(const LevelData& levelData, bool isActive, std::function<void()> callback)
{
    Engine::Graphic* star = starPrefab.Get();
    if (star) star->gameObject().SetActive(false);
    if (!button) button = gameObject().GetComponent<Engine::Button>();
    const std::string where = "LevelSlot '" + gameObject().Path() + "': ";
    if (button) button->interactable = isActive;
    else Engine::Log::Error(where + "it has no button; the level cannot be picked");
    if (nameText) nameText->text = std::to_string(levelData.LevelIndex());
    else Engine::Log::Error(where + "nameText is not set; the level's number is not shown");
    _callback = std::move(callback);
    if (lockedObject) lockedObject->SetActive(!isActive);

    // The Ref check skips stars that are already gone, for example destroyed elsewhere.
    for (auto& old : _stars)
        if (old) runtime().Destroy(old.Get());
    _stars.clear();
    if (isActive && star) {
        for (int i = 0; i < levelData.LevelStars(); ++i) {
            Engine::GameObject* copy = Engine::Instantiate(star->gameObject(), star->transform().parent());
            // The template was hidden above, so each copy has to be switched on.
            copy->SetActive(true);
            _stars.emplace_back(copy);
        }
    }

    // One handler however often the slot is set up: a click must not open the level twice.
    if (_listenedButton && _clickListener) _listenedButton->onClick.RemoveListener(_clickListener);
    // The button that got the listener is remembered apart from the public field, so removal
    // reaches the right one even if the field changes. A listener id of 0 means none.
    _listenedButton = button;
    _clickListener = button ? button->onClick.AddListener([self = Engine::Ref<LevelSlot>(this)] {
        if (self) self->Clicked();
    })
                            : 0;
}

void LevelSlot::SetAsCurrentSelected(bool currentSelected)
{
    if (selectedObject) selectedObject->SetActive(currentSelected);
}

void LevelSlot::Clicked()
{
    if (_callback) _callback();
}

void LevelSlot::OnDestroy()
{
    if (_listenedButton && _clickListener) _listenedButton->onClick.RemoveListener(_clickListener);
    _clickListener = 0;
}

} // namespace Loomwork::Modules::LevelsSystem::UI
