/*
 * Walks from the object up to its root; one enabled, non-interactable group on the way is enough
 * to refuse.
 */
#include "engine/ui/canvas_group.h"

#include "engine/core/game_object.h"

namespace Engine {

bool GroupsAllowInteraction(const GameObject& object)
{
    for (const Transform* t = &object.transform(); t; t = t->parent())
        for (auto* group : t->gameObject().GetComponents<CanvasGroup>())
            if (group->enabled() && !group->interactable) return false;
    return true;
}

} // namespace Engine
