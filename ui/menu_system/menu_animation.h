#pragma once
// The animation items a menu plays when it opens (forward) and closes (backward), joined into one
// sequence on unscaled time, so menus animate while the game is paused. Close items are authored in
// the opening direction; one item may stand in both lists.

#include "engine/core/component.h"
#include "engine/core/game_object.h" // references to the items are made wherever the fields are visited
#include "engine/tween/tween.h"
#include "modules/animation/base_animation_item.h"

#include <vector>

namespace Loomwork::UI::MenuSystem {

class MenuAnimation : public Engine::Component {
    KORVEND_COMPONENT(MenuAnimation)
public:
    using Items = std::vector<Engine::Ref<Modules::AnimationSystem::BaseAnimationItem>>;

    Items openAnimation;
    Items closeAnimation;

    void Describe(Engine::FieldVisitor& v) override
    {
        v("openAnimation", openAnimation)("closeAnimation", closeAnimation);
    }

    bool HasAnimation(bool open) const { return !(open ? openAnimation : closeAnimation).empty(); }
    // Each stops the sequence the previous Open or Close started, without completing it, and
    // returns a new one.
    Engine::Sequence Open();
    Engine::Sequence Close();

private:
    Engine::Sequence Play(const Items& items, bool forward, const char* field);

    Engine::Sequence _sequence;
};

} // namespace Loomwork::UI::MenuSystem
