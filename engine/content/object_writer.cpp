/*
 * Turns live object trees into JSON in two passes. The first walks every root, records each
 * object's path, gathers what the fields refer to and picks a name for each target inside the
 * trees. The second writes the objects recursively and gets those names through callbacks in the
 * field context. Naming has to finish before writing starts, because an object written early may
 * refer to one written later, and an id must also appear on the target's own entry. Assets skip
 * the naming pass and use a context without the callbacks.
 */
#include "engine/content/object_writer.h"

#include "engine/content/asset.h"
#include "engine/content/field_writer.h"
#include "engine/content/templates.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/runtime.h"

#include <string>
#include <unordered_map>

namespace Engine {

using json = nlohmann::ordered_json;

namespace {

// Holds the name tables for one WriteObjects call: Prepare fills them and Write only reads them.
// The id counter starts anew with each Writer, so ids mean something only within one written list.
class Writer {
public:
    explicit Writer(Runtime& runtime)
    {
        _context.layers = &runtime.Service<Layers>();
        _context.templates = runtime.FindService<Templates>();
        // Both callbacks capture this, so a copied or moved Writer would still look names up in
        // the old one's tables.
        _context.objectRef = [this](const GameObject* o) -> std::optional<std::string> {
            auto it = _objectRefs.find(o);
            if (it != _objectRefs.end()) return it->second;
            return std::nullopt;
        };
        // A component with its own id is named by that alone. Otherwise it is named by its object
        // plus its type, which can only mean the first component of that type there.
        _context.componentRef = [this](const Component* c) -> std::optional<json> {
            if (auto it = _componentIds.find(c); it != _componentIds.end()) return json{{"ref", it->second}};
            auto object = _objectRefs.find(&c->gameObject());
            if (object == _objectRefs.end()) return std::nullopt;
            return json{{"ref", object->second}, {"component", std::string(c->TypeName())}};
        };
    }

    // Gives every referenced object and component a way to be named in the file.
    void Prepare(std::span<GameObject* const> roots)
    {
        // Counted across all roots together, so two roots with the same name make each other's
        // paths ambiguous.
        std::unordered_map<std::string, int> pathCount;
        FieldReferences references;
        for (GameObject* root : roots)
            root->ForEachInTree(
                [&](GameObject& o) {
                    std::string path = RelativePath(o, *root);
                    _paths[&o] = path;
                    ++pathCount[path];
                    for (auto& c : o.components())
                        CollectReferences([&](FieldVisitor& v) { c->Describe(v); }, references);
                },
                true);
        // Only referenced objects get a name. Two children called "Coin" under "Level" share the
        // path "Level/Coin", so its count is 2 and a referenced one gets an id such as "id1"; with
        // a count of 1 the path itself would do.
        auto nameObject = [&](const GameObject* o) {
            if (_objectRefs.contains(o)) return;
            const std::string& path = _paths.at(o);
            if (pathCount[path] == 1) _objectRefs[o] = path;
            else _objectRefs[o] = _ids[o] = NextId("id");
        };
        // Targets outside the written trees have no path; they stay unnamed and their lookup gives
        // nothing.
        for (GameObject* o : references.objects)
            if (_paths.contains(o)) nameObject(o);
        for (Component* c : references.components) {
            GameObject* o = &c->gameObject();
            if (!_paths.contains(o) || _componentIds.contains(c)) continue;
            bool firstOfType = false;
            // Stops at the first component with the same type name. With two of one type on an
            // object, a reference to the first names the object, and a reference to the second
            // gives that component an id such as "c1".
            for (auto& other : o->components())
                if (other->TypeName() == c->TypeName()) {
                    firstOfType = other.get() == c;
                    break;
                }
            if (firstOfType) nameObject(o);
            else _componentIds[c] = NextId("c");
        }
    }

    json Write(GameObject& o)
    {
        json j = json::object();
        j["name"] = o.name();
        if (auto it = _ids.find(&o); it != _ids.end()) j["id"] = it->second;
        j["tag"] = o.tag();
        const std::string& layer = _context.layers->Name(o.layer());
        // A layer without a name is written as its number, so the value is not lost.
        j["layer"] = layer.empty() ? json(o.layer()) : json(layer);
        j["active"] = o.activeSelf();
        FieldWriter transform(_context);
        Vec3 position = o.transform().localPosition(), scale = o.transform().localScale();
        Quat rotation = o.transform().localRotation();
        transform("position", position)("rotation", rotation)("scale", scale);
        j.update(transform.result());
        json components = json::array();
        for (auto& c : o.components()) {
            if (c->IsDestroyed()) continue;
            json cj = {{"type", std::string(c->TypeName())}};
            if (auto it = _componentIds.find(c.get()); it != _componentIds.end()) cj["id"] = it->second;
            cj["enabled"] = c->enabled();
            json fields = WriteFields(_context, [&](FieldVisitor& v) { c->Describe(v); });
            // Fields whose names clash with the entry's own keys go in a nested "fields" object.
            bool clash = fields.contains("type") || fields.contains("id") || fields.contains("fields");
            if (clash) cj["fields"] = std::move(fields);
            else cj.update(fields);
            components.push_back(std::move(cj));
        }
        j["components"] = std::move(components);
        json children = json::array();
        for (Transform* child : o.transform().children()) children.push_back(Write(child->gameObject()));
        if (!children.empty()) j["children"] = std::move(children);
        return j;
    }

private:
    std::string NextId(const char* prefix) { return std::string(prefix).append(std::to_string(++_nextId)); }

    // Climbs from the object to the root, putting each parent's name in front: "Knob" becomes
    // "Door/Knob", then "Level/Door/Knob". The object must lie in the root's tree, as the loop
    // ends only at the root's transform.
    static std::string RelativePath(const GameObject& o, const GameObject& root)
    {
        std::string path = o.name();
        for (const Transform* t = &o.transform(); t != &root.transform();) {
            t = t->parent();
            path = t->gameObject().name() + "/" + path;
        }
        return path;
    }

    FieldWriteContext _context;
    std::unordered_map<const GameObject*, std::string> _paths;
    std::unordered_map<const GameObject*, std::string> _objectRefs;
    // The objects named by id instead of path; Write puts the same id on their entries.
    std::unordered_map<const GameObject*, std::string> _ids;
    std::unordered_map<const Component*, std::string> _componentIds;
    int _nextId = 0;
};

} // namespace

json WriteObjects(std::span<GameObject* const> roots)
{
    json list = json::array();
    // The runtime comes from the first root, so an empty list has to return before front() is
    // called.
    if (roots.empty()) return list;
    Writer writer(roots.front()->runtime());
    writer.Prepare(roots);
    for (GameObject* root : roots) list.push_back(writer.Write(*root));
    return list;
}

json WriteScene(const Scene& scene) { return json{{"objects", WriteObjects(scene.roots())}}; }

json WriteTemplate(GameObject& root)
{
    GameObject* roots[] = {&root};
    return json{{"object", WriteObjects(roots).front()}};
}

json WriteAsset(Asset& asset, Runtime& runtime)
{
    FieldWriteContext context; // assets refer to assets and templates only
    context.layers = &runtime.Service<Layers>();
    context.templates = runtime.FindService<Templates>();
    return json{{"type", std::string(asset.TypeName())},
                {"fields", WriteFields(context, [&](FieldVisitor& v) { asset.Describe(v); })}};
}

} // namespace Engine
