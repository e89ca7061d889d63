/*
 * Copies a subtree in two passes within one batch. The first creates every object and component
 * and records which copy stands for which original; the second copies the fields, turning
 * references through that record. The passes cannot be merged, because a field may refer to an
 * object that is created later in the walk.
 */
#include "engine/content/instantiate.h"

#include "engine/content/field_copier.h"
#include "engine/content/type_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

#include <vector>

namespace Engine {

namespace {

struct Copier {
    Runtime& runtime;
    TypeRegistry& types;
    CopyRemap remap;
    // Original and copy in creation order, for the field pass; `remap` holds the same components
    // for lookup by original.
    std::vector<std::pair<Component*, Component*>> pairs;

    GameObject* CopyTree(GameObject& original, Transform* parent)
    {
        // Taken first: a copy placed under its own original must not copy itself.
        std::vector<Transform*> children = original.transform().children();
        GameObject* copy = runtime.CreateObject(original.name(), parent);
        copy->SetTag(original.tag());
        copy->SetLayer(original.layer());
        Transform& from = original.transform();
        Transform& to = copy->transform();
        to.SetLocalPosition(from.localPosition());
        to.SetLocalRotation(from.localRotation());
        to.SetLocalScale(from.localScale());
        if (!original.activeSelf()) copy->SetActive(false);
        remap.objects.emplace(&original, copy);

        for (auto& component : original.components()) {
            // A destroyed component gets no copy and no remap entry.
            if (component->IsDestroyed()) continue;
            auto made = types.CreateComponent(component->TypeName());
            // An unregistered type costs only this component: the loop goes on with the others and
            // the children.
            if (!made) {
                Log::Error("Instantiate '" + original.Path() + "': component '" + std::string(component->TypeName()) +
                           "' is not registered; the copy has no such component");
                continue;
            }
            Component* added = copy->AddComponent(std::move(made));
            if (!component->enabled()) added->SetEnabled(false);
            remap.components.emplace(component.get(), added);
            pairs.emplace_back(component.get(), added);
        }
        // Children come after their parent because they need its new transform to attach to.
        for (Transform* child : children)
            if (!child->gameObject().IsDestroyed()) CopyTree(child->gameObject(), &to);
        return copy;
    }
};

GameObject* Copy(GameObject& original, Transform* parent, const Vec3* position, const Quat* rotation)
{
    Runtime& runtime = original.runtime();
    runtime.BeginBatch();
    Copier copier{runtime, runtime.Service<TypeRegistry>(), {}, {}};
    GameObject* root = copier.CopyTree(original, parent);
    // Runs only after the whole tree exists, so the remap is complete for references in either
    // direction.
    for (auto& [from, to] : copier.pairs) CopyFields(*from, *to, copier.remap);
    // Placement needs both pointers. It replaces the position and rotation taken from the
    // original, while the copied local scale stays.
    if (position && rotation) root->transform().SetPositionAndRotation(*position, *rotation);
    runtime.EndBatch();
    return root;
}

} // namespace

GameObject* Instantiate(GameObject& original, Transform* parent) { return Copy(original, parent, nullptr, nullptr); }

GameObject* Instantiate(GameObject& original, Vec3 position, Quat rotation, Transform* parent)
{
    return Copy(original, parent, &position, &rotation);
}

} // namespace Engine
