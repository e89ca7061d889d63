#pragma once
// Makes the ask module's classes loadable from content files.

namespace Engine {
class TypeRegistry;
}

namespace Loomwork::Modules::AskSystem {

void RegisterAskTypes(Engine::TypeRegistry& registry);

} // namespace Loomwork::Modules::AskSystem
