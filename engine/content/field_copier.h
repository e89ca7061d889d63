#pragma once
// Copies every described field of one component (or structure) onto another of the same class,
// pairing the two descriptions field by field: no text in between. References found in `remap`
// point to their copies; all others are kept.

#include "engine/core/field.h"

#include <functional>
#include <unordered_map>

namespace Engine {

class Component;
class GameObject;

struct CopyRemap {
    std::unordered_map<const GameObject*, GameObject*> objects;
    std::unordered_map<const Component*, Component*> components;

    GameObject* Map(GameObject* o) const
    {
        auto it = objects.find(o);
        return it == objects.end() ? o : it->second;
    }
    Component* Map(Component* c) const
    {
        auto it = components.find(c);
        return it == components.end() ? c : it->second;
    }
};

void CopyFields(const std::function<void(FieldVisitor&)>& describeSource,
                const std::function<void(FieldVisitor&)>& describeDestination, const CopyRemap& remap);
// Both must be of the same class.
void CopyFields(Component& source, Component& destination, const CopyRemap& remap);

} // namespace Engine
