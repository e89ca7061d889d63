/*
 * Redraws the count and the bar from the goal's current numbers whenever the goal raises its
 * progress event.
 */
#include "world/level_goal_display.h"

#include "engine/core/runtime.h"

#include <string>

namespace Korvend::World {

void LevelGoalDisplay::OnEnable()
{
    if (!goal) goal = Engine::Ref<LevelGoal>(runtime().FindObjectOfType<LevelGoal>());
    if (LevelGoal* g = goal.Get()) _subscription = g->OnProgressChanged.Add([this](float) { Show(); });
    // The event comes only with a counted kill, so the opening "0 / target" has to be drawn here.
    Show();
}

void LevelGoalDisplay::OnDisable()
{
    // The goal may be gone before its display, so it is looked up again.
    if (LevelGoal* g = goal.Get(); g && _subscription) g->OnProgressChanged.Remove(_subscription);
    _subscription = 0;
}

void LevelGoalDisplay::Show()
{
    LevelGoal* g = goal.Get();
    if (!g) return;
    if (Engine::Text* text = valueText.Get())
        text->text = std::to_string(g->Killed()) + " / " + std::to_string(g->Target());
    if (Engine::RectTransform* bar = fill.Get()) bar->anchorMax.x = g->Progress();
}

} // namespace Korvend::World
