/*
 * Builds live objects from a JSON list in two phases inside one batch. Build walks the list depth
 * first, creating objects or template copies, setting their own values, attaching components and
 * recording ids and paths in a scope shared by the whole list. Component fields and overrides are
 * only queued on the way. Once everything exists, ReadPendingFields reads the queue, so a
 * reference may name an object that comes later in the file.
 */
#include "engine/content/object_builder.h"

#include "engine/content/content_file.h"
#include "engine/content/content_settings.h"
#include "engine/content/field_reader.h"
#include "engine/content/instantiate.h"
#include "engine/content/templates.h"
#include "engine/content/type_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/layers.h"
#include "engine/core/runtime.h"

namespace Engine {

using nlohmann::json;

namespace {

// Serves one list from one file: Build may be called for several roots, then ReadPendingFields
// once. It keeps a reference to the file name and pointers into the JSON, so both must stay alive
// and unchanged until the fields are read.
class Builder {
public:
    Builder(Runtime& runtime, const std::string& file)
        : _runtime(runtime), _file(file), _problems(runtime.Service<ContentProblems>()),
          _types(runtime.Service<TypeRegistry>())
    {
    }

    GameObject* Build(const json& j, Transform* parent, const std::string& parentPath);
    void ReadPendingFields();

private:
    // Field reading that was put off. `fields` points into the caller's JSON rather than holding a
    // copy, and `path` is kept for messages.
    struct Pending {
        Ref<Component> component;
        const json* fields;
        std::string path;
        bool isOverride;
    };

    void Problem(const std::string& path, std::string component, std::string field, std::string message)
    {
        _problems.Report({_file, path, std::move(component), std::move(field), std::move(message)});
    }
    void ReadObjectFields(GameObject& object, const json& j, const std::string& path);
    void AddComponents(GameObject& object, const json& list, const std::string& path);
    void ApplyOverrides(GameObject& instance, const json& overrides, const std::string& path);
    void AddPaths(GameObject& object, const std::string& path);

    Runtime& _runtime;
    const std::string& _file;
    ContentProblems& _problems;
    TypeRegistry& _types;
    FileScope _scope;
    std::vector<Pending> _pending;
};

// An empty parent adds no slash, so a root is "Board" and its child "Board/Tile 3".
std::string Join(const std::string& parent, const std::string& name)
{
    return parent.empty() ? name : parent + "/" + name;
}

// Returns null when the entry is not an object or its template cannot be used. Nothing is created
// then, and the entry's children are skipped with it.
GameObject* Builder::Build(const json& j, Transform* parent, const std::string& parentPath)
{
    if (!j.is_object()) {
        Problem(parentPath, "", "", "expected an object, got " + DescribeJson(j));
        return nullptr;
    }
    std::string name = "GameObject";
    if (auto it = j.find("name"); it != j.end()) {
        if (it->is_string()) name = it->get<std::string>();
        else Problem(Join(parentPath, "?"), "", "name", "expected a string, got " + DescribeJson(*it));
    }

    GameObject* object = nullptr;
    std::string path;
    bool isInstance = j.contains("template");
    if (isInstance) {
        const json& templateName = j["template"];
        // A template name that is not a string takes the same route as one that fails to load, so
        // one report covers both.
        GameObject* root =
            templateName.is_string() ? _runtime.Service<Templates>().Load(templateName.get<std::string>()) : nullptr;
        if (!root) {
            Problem(Join(parentPath, name), "", "template", "no usable template " + DescribeJson(templateName));
            return nullptr;
        }
        object = Instantiate(*root, parent);
        // Without a "name" the copy keeps the name of the template's root. The renaming must come
        // before the path is taken, as paths of the copied children start with the new name.
        if (j.contains("name")) object->SetName(name);
        path = Join(parentPath, object->name());
        AddPaths(*object, path);
    } else {
        object = _runtime.CreateObject(name, parent);
        path = Join(parentPath, name);
        _scope.AddPath(path, object);
    }

    ReadObjectFields(*object, j, path);
    if (auto it = j.find("components"); it != j.end()) AddComponents(*object, *it, path);
    // Handled before "children", so an override path can only reach objects that came with the
    // template, not those this entry adds.
    if (auto it = j.find("overrides"); it != j.end()) {
        if (isInstance) ApplyOverrides(*object, *it, path);
        else Problem(path, "", "overrides", "only template instances have overrides");
    }
    if (auto it = j.find("children"); it != j.end()) {
        if (!it->is_array()) Problem(path, "", "children", "expected a list of objects, got " + DescribeJson(*it));
        else
            for (auto& child : *it) Build(child, &object->transform(), path);
    }
    return object;
}

// Registers a template copy and everything below it, since those objects never pass through Build
// themselves.
void Builder::AddPaths(GameObject& object, const std::string& path)
{
    _scope.AddPath(path, &object);
    for (Transform* child : object.transform().children())
        AddPaths(child->gameObject(), path + "/" + child->gameObject().name());
}

void Builder::ReadObjectFields(GameObject& object, const json& j, const std::string& path)
{
    if (auto it = j.find("id"); it != j.end()) {
        if (!it->is_string()) Problem(path, "", "id", "expected a string, got " + DescribeJson(*it));
        else if (!_scope.objectIds.emplace(it->get<std::string>(), &object).second)
            Problem(path, "", "id", "the id '" + it->get<std::string>() + "' is used twice in this file");
    }
    if (auto it = j.find("layer"); it != j.end()) {
        // -1 marks a layer not found. A whole number from 0 to 31 is taken directly, without
        // needing a name.
        int layer = it->is_string() ? _runtime.Service<Layers>().Index(it->get<std::string>()) : -1;
        if (it->is_number_integer() && it->get<int>() >= 0 && it->get<int>() < 32)
            layer = it->get<int>(); // unnamed layers
        if (layer >= 0) object.SetLayer(layer);
        else Problem(path, "", "layer", "unknown layer " + DescribeJson(*it) + " (see layers.json)");
    }
    Transform& t = object.transform();
    // Reading starts from the object's present values, so a key left out keeps what is there: for
    // a template instance, the template's own values.
    Vec3 position = t.localPosition(), scale = t.localScale();
    Quat rotation = t.localRotation();
    bool active = object.activeSelf();
    std::string tag = object.tag(), name = object.name();
    FieldReadContext context{_runtime, {_file, path, ""}, &_scope};
    FieldReader reader(context, j);
    // "name" is read into a local that is not used again, as Build has already applied it;
    // visiting it keeps the key from being reported as unknown.
    reader("name", name)("tag", tag)("active", active)("position", position)("rotation", rotation)("scale", scale);
    // Keys dealt with elsewhere: "id" and "layer" above, the rest in Build.
    std::initializer_list<std::string_view> reserved = {"id",       "layer",    "components",
                                                        "children", "template", "overrides"};
    reader.ReportUnknown(reserved);
    object.SetTag(tag);
    t.SetLocalPosition(position);
    t.SetLocalRotation(rotation);
    t.SetLocalScale(scale);
    if (!active) object.SetActive(false);
}

void Builder::AddComponents(GameObject& object, const json& list, const std::string& path)
{
    if (!list.is_array()) {
        Problem(path, "", "components", "expected a list of components, got " + DescribeJson(list));
        return;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        const json& c = list[i];
        // Names the entry by its index, such as "components[2]", because a faulty entry may have
        // no type to show.
        std::string where = "components[" + std::to_string(i) + "]";
        if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
            Problem(path, "", where, "expected {\"type\": \"ComponentName\", ...}, got " + DescribeJson(c));
            continue;
        }
        std::string type = c["type"].get<std::string>();
        auto made = _types.CreateComponent(type);
        // Skipped before anything is queued, so the fields of an unknown type are not read or
        // reported one by one.
        if (!made) {
            Problem(path, type, "", "unknown component type; it is left out");
            continue;
        }
        Component* component = object.AddComponent(std::move(made));
        if (auto it = c.find("id"); it != c.end()) {
            // The object ids are searched first, and only an id free there is tried among the
            // component ids. On a clash the component still stays and has its fields read; it just
            // cannot be found by that id.
            if (!it->is_string()) Problem(path, type, "id", "expected a string, got " + DescribeJson(*it));
            else if (_scope.objectIds.contains(it->get<std::string>()) ||
                     !_scope.componentIds.emplace(it->get<std::string>(), component).second)
                Problem(path, type, "id", "the id '" + it->get<std::string>() + "' is used twice in this file");
        }
        // `c` refers to an element of the caller's list, so its address stays valid after this
        // loop.
        _pending.push_back({Ref<Component>(component), &c, path, false});
    }
}

// Finds the component each key names and queues its fields. A key that leads nowhere is reported,
// and the remaining keys still apply.
void Builder::ApplyOverrides(GameObject& instance, const json& overrides, const std::string& path)
{
    if (!overrides.is_object()) {
        Problem(path, "", "overrides",
                "expected {\"<child path>/<Component>\": {fields}}, got " + DescribeJson(overrides));
        return;
    }
    for (auto& [key, fields] : overrides.items()) {
        // The last slash parts the child path from the type: "Panel/Label/Text" gives
        // "Panel/Label" and "Text". A key without a slash, like "Button", means the instance root.
        auto slash = key.rfind('/');
        std::string childPath = slash == std::string::npos ? "" : key.substr(0, slash);
        std::string type = slash == std::string::npos ? key : key.substr(slash + 1);
        GameObject* target = &instance;
        std::size_t start = 0;
        // Walks one name at a time. For "Panel/Label" the first round takes characters 0 to 4 and
        // sets start to 6; the second takes "Label" and sets start to 12, past the length of 11,
        // which ends the loop. An empty path never enters it, and a missing child makes target
        // null.
        while (target && start < childPath.size()) {
            auto end = childPath.find('/', start);
            if (end == std::string::npos) end = childPath.size();
            std::string part = childPath.substr(start, end - start);
            GameObject* next = nullptr;
            // Among children of the same name the first one is taken.
            for (Transform* child : target->transform().children())
                if (child->gameObject().name() == part) {
                    next = &child->gameObject();
                    break;
                }
            target = next;
            start = end + 1;
        }
        if (!target) {
            Problem(path, "", "overrides", "'" + key + "': the template has no child '" + childPath + "'");
            continue;
        }
        Component* component = nullptr;
        // Types are compared by name, and the first component that matches receives the fields.
        for (auto& c : target->components())
            if (c->TypeName() == type) {
                component = c.get();
                break;
            }
        if (!component) {
            Problem(Join(path, childPath), type, "", "override '" + key + "': no such component there");
            continue;
        }
        if (!fields.is_object()) {
            Problem(Join(path, childPath), type, "", "expected an object of fields, got " + DescribeJson(fields));
            continue;
        }
        // Queued after any components this entry added, so the fields of those are read before the
        // overrides.
        _pending.push_back({Ref<Component>(component), &fields, Join(path, childPath), true});
    }
}

// Must run after all Build calls and before the batch ends, when the scope is complete and
// components have not yet awoken.
void Builder::ReadPendingFields()
{
    for (auto& p : _pending) {
        Component* c = p.component.Get();
        // The reference gives null if the component has gone since it was queued.
        if (!c) continue;
        FieldReadContext context{_runtime, {_file, p.path, std::string(c->TypeName())}, &_scope};
        bool enabled = c->enabled();
        // A component whose fields include "type" or "id" authors them in a nested "fields" object.
        auto nested = p.isOverride ? p.fields->end() : p.fields->find("fields");
        // If "fields" is present but is not an object, the flat form below is used and "fields"
        // counts as an ordinary key.
        if (nested != p.fields->end() && nested->is_object()) {
            FieldReader outer(context, *p.fields);
            outer("enabled", enabled);
            // In the nested form only "enabled" and these keys belong on the outer level; a
            // component field written beside "fields" is reported as unknown.
            outer.ReportUnknown({"type", "id", "fields"});
            FieldReader reader(context, *nested);
            c->Describe(reader);
            // Nothing is reserved here, because "type" and "id" inside the nested object are the
            // component's own fields.
            reader.ReportUnknown();
        } else {
            FieldReader reader(context, *p.fields);
            reader("enabled", enabled);
            c->Describe(reader);
            // An override names its component in the key, so "type" and "id" have no special role
            // and are reported unless Describe takes them.
            if (p.isOverride) reader.ReportUnknown();
            else reader.ReportUnknown({"type", "id"});
        }
        // Applied once the fields are in. The value began as the component's current flag, so
        // leaving "enabled" out changes nothing.
        c->SetEnabled(enabled);
    }
}

} // namespace

std::vector<GameObject*> BuildObjects(Runtime& runtime, const std::string& file, const json& objects, Transform* parent)
{
    std::vector<GameObject*> roots;
    runtime.Service<ContentSettings>().EnsureLoaded();
    if (!objects.is_array()) {
        // Returns before the batch is opened, so no BeginBatch is left without its EndBatch.
        runtime.Service<ContentProblems>().Report(
            {file, "", "", "objects", "expected a list of objects, got " + DescribeJson(objects)});
        return roots;
    }
    runtime.BeginBatch();
    Builder builder(runtime, file);
    for (auto& j : objects)
        if (GameObject* o = builder.Build(j, parent, "")) roots.push_back(o);
    // One call covers all roots, which lets a field in the first refer to an object in the last.
    builder.ReadPendingFields();
    runtime.EndBatch();
    return roots;
}

} // namespace Engine
