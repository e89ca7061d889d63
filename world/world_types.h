#pragma once
// Makes the board side of the game loadable from content files.

namespace Engine {
class TypeRegistry;
}

namespace Korvend::World {

void RegisterWorldTypes(Engine::TypeRegistry& registry);

} // namespace Korvend::World
