#pragma once
// The effects module's classes for content files.

namespace Engine {

class TypeRegistry;

void RegisterEffectsTypes(TypeRegistry& registry);

} // namespace Engine
