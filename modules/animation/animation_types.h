#pragma once
// Makes the animation module's classes loadable from content files.

namespace Engine {
class TypeRegistry;
}

namespace Loomwork::Modules::AnimationSystem {

void RegisterAnimationTypes(Engine::TypeRegistry& registry);

} // namespace Loomwork::Modules::AnimationSystem
