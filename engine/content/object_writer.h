#pragma once
// Writing objects and assets back in the content format (object_builder.h), from the same field
// descriptions that load them. Template instances are written out in full. References inside the
// written objects are written by path, or by an "id" given to the target where its path is not
// unique; references to template roots as {"template": ...}; references to anything else outside
// are written as null.

#include <nlohmann/json.hpp>

#include <span>

namespace Engine {

class Asset;
class GameObject;
class Runtime;
class Scene;

// The JSON list of objects for these roots and everything below them.
nlohmann::ordered_json WriteObjects(std::span<GameObject* const> roots);
// { "objects": [...] } of a scene's roots.
nlohmann::ordered_json WriteScene(const Scene& scene);
// { "object": {...} }, the shape of a template file.
nlohmann::ordered_json WriteTemplate(GameObject& root);
// { "type": ..., "fields": {...} }
nlohmann::ordered_json WriteAsset(Asset& asset, Runtime& runtime);

} // namespace Engine
