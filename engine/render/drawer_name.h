#pragma once
// Who draws, for the caches' and the shape drawer's messages: a name, or an object whose path is
// built only when a message needs it (drawing every frame builds no string).

#include <string>
#include <string_view>

namespace Engine {

class GameObject;

class DrawerName {
public:
    DrawerName(std::string_view name) : _name(name) {}
    DrawerName(const std::string& name) : _name(name) {}
    DrawerName(const char* name) : _name(name) {}
    DrawerName(const GameObject& object) : _object(&object) {}

    std::string str() const;

private:
    std::string_view _name;
    const GameObject* _object = nullptr;
};

} // namespace Engine
