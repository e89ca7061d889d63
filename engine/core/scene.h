#pragma once
// A loaded scene: its name, build index and root objects in order.

#include <string>
#include <vector>

namespace Engine {

class GameObject;

enum class LoadSceneMode { Single, Additive };

class Scene {
public:
    Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex) {}
    const std::string& name() const { return _name; }
    int buildIndex() const { return _buildIndex; } // -1 outside the build list
    const std::vector<GameObject*>& roots() const { return _roots; }

private:
    friend class Runtime;
    std::string _name;
    int _buildIndex;
    std::vector<GameObject*> _roots;
};

} // namespace Engine
