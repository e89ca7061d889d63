#pragma once
// Registers the screen UI's component classes, so content files can name them.

namespace Engine {

class TypeRegistry;

void RegisterUiTypes(TypeRegistry& registry);

} // namespace Engine
