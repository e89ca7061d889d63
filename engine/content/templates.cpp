/*
 * Builds a template on its first load and keeps the root by name, so later loads and copies reuse
 * it. Load looks through the kept roots, then the failed names, and only then reads the file;
 * Instantiate copies whatever root Load returns.
 */
#include "engine/content/templates.h"

#include "engine/content/content_file.h"
#include "engine/content/instantiate.h"
#include "engine/content/object_builder.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"

namespace Engine {

GameObject& Templates::holder()
{
    if (!_holder) {
        GameObject* holder = _runtime.CreateDetachedObject("Templates");
        // Switched off before any root is built below it, so template objects are never active in
        // the hierarchy.
        holder->SetActive(false);
        _holder = Ref<GameObject>(holder);
    }
    return *_holder;
}

GameObject* Templates::Load(std::string_view name)
{
    std::string key(name);
    if (auto it = _byName.find(key); it != _byName.end() && it->second) return it->second.Get();
    // A failed name is not tried again for the life of this object, even if its file changes.
    if (_failed.contains(name)) return nullptr;
    auto& problems = _runtime.Service<ContentProblems>();
    auto file = ResolveContent(_runtime, ContentKind::Template, name);
    if (!file) {
        _failed.insert(key);
        return nullptr;
    }
    // Building "A" may ask for "A" again through its own content. That inner call gets null but is
    // not marked as failed, since the outer build may still succeed.
    if (_loading.contains(name)) {
        problems.Report({file->display, "", "", "", "template '" + key + "' includes itself"});
        return nullptr;
    }
    auto data = ReadContentJson(_runtime, *file);
    if (!data) {
        _failed.insert(key);
        return nullptr;
    }
    if (!data->is_object() || !data->contains("object") || data->size() != 1) {
        problems.Report({file->display, "", "", "", "expected {\"object\": {...}}"});
        _failed.insert(key);
        return nullptr;
    }
    _loading.insert(key);
    auto roots =
        BuildObjects(_runtime, file->display, nlohmann::json::array({(*data)["object"]}), &holder().transform());
    _loading.erase(key);
    if (roots.empty()) {
        _failed.insert(key);
        return nullptr;
    }
    _byName[key] = Ref<GameObject>(roots.front());
    _names[roots.front()] = key;
    return roots.front();
}

GameObject* Templates::Instantiate(std::string_view name, Transform* parent)
{
    GameObject* root = Load(name);
    return root ? Engine::Instantiate(*root, parent) : nullptr;
}

std::string_view Templates::NameOf(const GameObject* root) const
{
    auto it = _names.find(root);
    if (it == _names.end()) return {};
    // An entry can outlive its root, and a new object may get the same address, so the name must
    // still lead back to this very root.
    auto live = _byName.find(it->second);
    return live != _byName.end() && live->second.Get() == root ? std::string_view(it->second) : std::string_view{};
}

} // namespace Engine
