#pragma once
// The effects module's classes for content files (and the components of the Samples scene).

namespace Engine {

class TypeRegistry;

void RegisterEffectsTypes(TypeRegistry& registry);

} // namespace Engine
