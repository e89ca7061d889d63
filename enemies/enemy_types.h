#pragma once
// Makes the enemy components loadable from content.

namespace Engine {
class TypeRegistry;
}

namespace Korvend::EnemySystem {

void RegisterEnemyTypes(Engine::TypeRegistry& registry);

} // namespace Korvend::EnemySystem
