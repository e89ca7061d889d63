#pragma once
// Makes the colour module's classes loadable from content files.

namespace Engine {
class TypeRegistry;
}

namespace Loomwork::Modules::ColorSystem {

void RegisterColorTypes(Engine::TypeRegistry& registry);

} // namespace Loomwork::Modules::ColorSystem
