#pragma once
// Makes the interface's components (menus, buttons and controls, paged layouts) loadable from content files.

namespace Engine {
class TypeRegistry;
}

namespace Loomwork::UI {

void RegisterUiTypes(Engine::TypeRegistry& registry);

} // namespace Loomwork::UI
