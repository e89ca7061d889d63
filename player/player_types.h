#pragma once
// Makes the player's input controller and the shapes test loadable from content files.

namespace Engine {
class TypeRegistry;
}

namespace Korvend::Player {

void RegisterPlayerTypes(Engine::TypeRegistry& registry);

} // namespace Korvend::Player
