#pragma once
// The levels menu: one slot per level of the levels manager, in a paged layout. Levels up to the
// continued index are open and show their stars; the current level's slot is marked and its page
// is shown; a click on an open slot plays that level. In endless mode a placeholder stands in for
// the slots.
//
// The slots are built once, when the menu starts: it shows the counters as they were then, until
// it starts again (the level scene is loaded anew for every level). Each later opening turns back
// to the current level's page. While it lives, the run's report carries a "levelsMenu" section.

#include "engine/core/component.h"
#include "modules/levels/ui/level_slot.h"
#include "ui/pages_layout/pages_layout_group.h"

#include <vector>

namespace Loomwork::Modules::LevelsSystem::UI {

class LevelsMenu : public Engine::Component {
    KORVEND_COMPONENT(LevelsMenu)
public:
    Engine::Ref<LevelSlot> levelSlotPrefab;
    Engine::Ref<Loomwork::UI::PagesLayout::PagesLayoutGroup> pagesLayoutGroup;
    Engine::Ref<Engine::GameObject> endlessLevelsObject;

    void Describe(Engine::FieldVisitor& v) override
    {
        v("levelSlotPrefab", levelSlotPrefab)("pagesLayoutGroup", pagesLayoutGroup)("endlessLevelsObject",
                                                                                    endlessLevelsObject);
    }

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

    const std::vector<Engine::Ref<LevelSlot>>& Slots() const { return _slots; }
    // The slot of the level to play; null before the slots are built and in endless mode.
    LevelSlot* CurrentSlot() const { return _currentSlot.Get(); }

private:
    void UpdateUI();
    // Whether the screen is on show: its menu is open (or, without one, its object is active).
    bool IsShown() const;

    std::vector<Engine::Ref<LevelSlot>> _slots;
    Engine::Ref<LevelSlot> _currentSlot;
    bool _reporting = false;
};

} // namespace Loomwork::Modules::LevelsSystem::UI
