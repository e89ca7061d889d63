#pragma once
// One level of the levels menu, on a screen button: its number, the stars won on it when it is
// open, a marker when it is the level to play now, and a lock when it is closed. A closed slot's
// button does not take clicks.

#include "engine/core/component.h"
#include "engine/ui/button.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "modules/levels/level_data.h"

#include <functional>
#include <memory>
#include <vector>

namespace Loomwork::Modules::LevelsSystem::UI {

class LevelSlot : public Engine::Component {
    KORVEND_COMPONENT(LevelSlot)
public:
    Engine::Ref<Engine::Button> button;      // the one on this object when none is set
    Engine::Ref<Engine::Graphic> starPrefab; // template of the shown stars, hidden at set-up
    Engine::Ref<Engine::GameObject> selectedObject;
    Engine::Ref<Engine::Text> nameText;
    Engine::Ref<Engine::GameObject> lockedObject; // shown while the level is closed; may be empty

    void Describe(Engine::FieldVisitor& v) override
    {
        v("button", button)("starPrefab", starPrefab)("selectedObject", selectedObject)("nameText", nameText)(
            "lockedObject", lockedObject);
    }

    // Shows the level, open (clickable, with its stars) or closed; a click then runs `callback`.
    // A second set-up replaces the first: its stars and its callback.
    void Setup(const LevelData& levelData, bool isActive, std::function<void()> callback);
    void SetAsCurrentSelected(bool currentSelected);

    // The stars shown now.
    std::size_t ShownStars() const { return _stars.size(); }

    void OnDestroy() override;

private:
    void Clicked();

    std::function<void()> _callback;
    std::vector<Engine::Ref<Engine::GameObject>> _stars;
    Engine::Ref<Engine::Button> _listenedButton;
    int _clickListener = 0;
};

} // namespace Loomwork::Modules::LevelsSystem::UI
