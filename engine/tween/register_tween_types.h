#pragma once
// The tween module's classes for content files.

namespace Engine {

class TypeRegistry;

// The tween module has no authored components of its own: authored eases are enumeration fields
// (`v.Enum("ease", ease, EaseNames)`) on the components that use them. Kept so every module is
// registered the same way.
void RegisterTweenTypes(TypeRegistry& registry);

} // namespace Engine
