#pragma once
// Shows a level goal on screen: "killed / target" and a bar whose fill grows with the progress
// (the fill's right anchor moves from 0 to 1). It follows the goal while it is enabled.

#include "engine/core/component.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "world/level_goal.h"

namespace Korvend::World {

class LevelGoalDisplay : public Engine::Component {
    KORVEND_COMPONENT(LevelGoalDisplay)
public:
    Engine::Ref<LevelGoal> goal; // none: the scene's goal, found when enabled
    Engine::Ref<Engine::Text> valueText;
    Engine::Ref<Engine::RectTransform> fill;

    void Describe(Engine::FieldVisitor& v) override { v("goal", goal)("valueText", valueText)("fill", fill); }

    void OnEnable() override;
    void OnDisable() override;

private:
    void Show();

    int _subscription = 0;
};

} // namespace Korvend::World
