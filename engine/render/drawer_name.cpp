/*
 * Builds the object's path on request, or copies the stored name.
 */
#include "engine/render/drawer_name.h"

#include "engine/core/game_object.h"

namespace Engine {

std::string DrawerName::str() const { return _object ? _object->Path() : std::string(_name); }

} // namespace Engine
