#pragma once
// The objects and components of one file (or one copied subtree), by local id and by path, so
// references written in the file can be resolved.

#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace Engine {

class Component;
class GameObject;

struct FileScope {
    std::unordered_map<std::string, GameObject*> objectIds;
    std::unordered_map<std::string, GameObject*> paths; // "Board/Tile 3" from the file's roots
    std::unordered_map<std::string, Component*> componentIds;
    std::unordered_set<std::string> ambiguousPaths; // paths that name more than one object

    // Records a path; the first object keeps it, later ones make it ambiguous.
    void AddPath(const std::string& path, GameObject* object)
    {
        if (!paths.emplace(path, object).second) ambiguousPaths.insert(path);
    }

    // By id first, then by path; null when neither names an object.
    GameObject* FindObject(std::string_view idOrPath) const
    {
        std::string key(idOrPath);
        if (auto it = objectIds.find(key); it != objectIds.end()) return it->second;
        if (auto it = paths.find(key); it != paths.end()) return it->second;
        return nullptr;
    }
    Component* FindComponent(std::string_view id) const
    {
        auto it = componentIds.find(std::string(id));
        return it == componentIds.end() ? nullptr : it->second;
    }
};

} // namespace Engine
