#pragma once
// Fields -> JSON, through a class's Describe: the inverse of FieldReader, used to write content
// files back. Every described field is written, defaults included.

#include "engine/core/field.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Engine {

class Component;
class GameObject;
class Layers;
class Templates;

struct FieldWriteContext {
    const Layers* layers = nullptr;       // names for layer masks (bit numbers without it)
    const Templates* templates = nullptr; // template roots are written as {"template": name}
    // The "ref" text of an object or component inside the written file; nothing when outside,
    // in which case the reference is written as null.
    std::function<std::optional<std::string>(const GameObject*)> objectRef;
    std::function<std::optional<nlohmann::ordered_json>(const Component*)> componentRef;
};

class FieldWriter : public FieldVisitor {
public:
    explicit FieldWriter(const FieldWriteContext& context) : _context(context) {}
    void Visit(std::string_view name, FieldValue value) override;
    nlohmann::ordered_json& result() { return _out; }

    nlohmann::ordered_json Write(const FieldValue& value) const;

private:
    const FieldWriteContext& _context;
    nlohmann::ordered_json _out = nlohmann::ordered_json::object();
};

nlohmann::ordered_json WriteFields(const FieldWriteContext& context,
                                   const std::function<void(FieldVisitor&)>& describe);

// Every object and component a description refers to (nested structures and arrays included).
struct FieldReferences {
    std::vector<GameObject*> objects;
    std::vector<Component*> components;
};
void CollectReferences(const std::function<void(FieldVisitor&)>& describe, FieldReferences& out);

} // namespace Engine
