#pragma once
// Templates: object trees in `content/templates/<Name>.json`, `{ "object": <object> }`, built once
// and kept under a hidden inactive holder that survives scene loads, so their components never
// awake. Copying a template root (Instantiate) makes a live copy.

#include "engine/core/handle.h"

#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Engine {

class GameObject;
class Runtime;
class Transform;

class Templates {
public:
    explicit Templates(Runtime& runtime) : _runtime(runtime) {}

    // The root of the named template, built on first use; null (and an error) when it is
    // missing, broken or includes itself.
    GameObject* Load(std::string_view name);
    // A live copy of the named template under `parent` (a root of the active scene when null).
    GameObject* Instantiate(std::string_view name, Transform* parent = nullptr);
    // The name of the template whose root this is; empty for any other object.
    std::string_view NameOf(const GameObject* root) const;
    // The inactive survivor the template roots live under.
    GameObject& holder();

private:
    Runtime& _runtime;
    Ref<GameObject> _holder;
    std::unordered_map<std::string, Ref<GameObject>> _byName;
    std::unordered_map<const GameObject*, std::string> _names;
    std::set<std::string, std::less<>> _failed;
    std::set<std::string, std::less<>> _loading;
};

} // namespace Engine
