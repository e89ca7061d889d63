/*
 * Looks the Text up in Awake, then rebuilds the whole string from its three parts on each update,
 * so nothing accumulates.
 */
#include "modules/shared/base_display.h"

#include "engine/core/game_object.h"

namespace Loomwork::Modules::Shared {

void BaseDisplay::Awake()
{
    if (!text) text = Engine::Ref<Engine::Text>(gameObject().GetComponent<Engine::Text>());
}

void BaseDisplay::UpdateText(const std::string& txt)
{
    if (Engine::Text* target = text.Get()) target->text = prefix + txt + suffix;
}

} // namespace Loomwork::Modules::Shared
