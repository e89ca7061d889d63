#pragma once
// Makes the achievement module's classes loadable from content files.

namespace Engine {
class TypeRegistry;
}

namespace Loomwork::Modules::AchievementSystem {

void RegisterAchievementTypes(Engine::TypeRegistry& registry);

} // namespace Loomwork::Modules::AchievementSystem
