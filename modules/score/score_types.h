#pragma once
// Makes the score module's classes loadable from content files.

namespace Engine {
class TypeRegistry;
}

namespace Loomwork::Modules::ScoreSystem {

void RegisterScoreTypes(Engine::TypeRegistry& registry);

} // namespace Loomwork::Modules::ScoreSystem
