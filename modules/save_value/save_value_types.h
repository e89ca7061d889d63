#pragma once
// Makes the saved-value module's classes loadable from content files.

namespace Engine {
class TypeRegistry;
}

namespace Loomwork::Modules::SaveValueSystem {

void RegisterSaveValueTypes(Engine::TypeRegistry& registry);

} // namespace Loomwork::Modules::SaveValueSystem
