#include "engine/physics/collider2d.h"

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics2d.h"
#include "engine/physics/rigidbody2d.h"

namespace Engine {

void Collider2D::OnEnable() { runtime().Service<Physics2D>().Add(*this); }

void Collider2D::OnDisable()
{
    if (auto* physics = runtime().FindService<Physics2D>()) physics->Remove(*this);
}

void Collider2D::FieldsChanged()
{
    if (!_record) return; // read afresh when it joins
    if (auto* physics = runtime().FindService<Physics2D>()) physics->Changed(*this);
}

Rigidbody2D* Collider2D::attachedBody() const
{
    // The body that is in physics: the first enabled one, nearest up the tree.
    for (const Transform* t = &transform(); t; t = t->parent())
        for (Rigidbody2D* body : t->gameObject().GetComponents<Rigidbody2D>())
            if (body->_record) return body;
    return nullptr;
}

Shape2D Collider2D::WorldShape() const
{
    return ToWorld(ShapeInObjectFrame(LocalShape(), transform()), FrameOf(transform()));
}

Rect Collider2D::bounds() const { return BoundsOf(WorldShape()); }

} // namespace Engine
