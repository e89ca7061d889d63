/*
 * Local values are what is stored; world values are derived from them on demand. A local setter
 * stamps its transform with a fresh number, and a world read recomputes when its cached stamp
 * differs from version(), the largest stamp on the way up to the root. Moving a parent thus
 * outdates its whole subtree without visiting it. World setters convert into the parent's space
 * and end in the local setters, while parent changes go through the runtime.
 */
#include "engine/core/transform.h"

#include "engine/core/runtime.h"

#include <algorithm>

namespace Engine {
namespace {
// One counter serves all transforms, so a new stamp exceeds every earlier one and raises the
// maximum that version() takes. With separate counts, a parent going from 2 to 3 would stay hidden
// behind a child at 7.
std::uint64_t counter = 1;
std::uint64_t NextVersion() { return ++counter; }
} // namespace

std::uint64_t Transform::LatestVersion() { return counter; }

void Transform::Touch() { _version = NextVersion(); }

std::size_t Transform::GetSiblingIndex() const
{
    if (!_parent) return 0;
    auto& s = _parent->_children;
    return std::size_t(std::find(s.begin(), s.end(), this) - s.begin());
}

void Transform::SetSiblingIndex(std::size_t index)
{
    if (!_parent) return;
    auto& s = _parent->_children;
    s.erase(std::find(s.begin(), s.end(), this));
    // The size is read after the removal: with three children, the huge index from
    // SetAsLastSibling is cut to 2, the end of the remaining two.
    s.insert(s.begin() + std::ptrdiff_t(std::min(index, s.size())), this);
    _owner.runtime().TreeChanged();
}

void Transform::SetAsLastSibling() { SetSiblingIndex(~std::size_t(0)); }

bool Transform::IsChildOf(const Transform& ancestor) const
{
    for (const Transform* t = this; t; t = t->_parent)
        if (t == &ancestor) return true;
    return false;
}

void Transform::SetParent(Transform* parent, bool keepWorld)
{
    if (parent == _parent) return;
    if (parent && parent->IsChildOf(*this)) return; // would make a cycle
    _owner.runtime().Reparent(_owner, parent, keepWorld);
}

void Transform::SetLocalPosition(Vec3 p)
{
    _localPosition = p;
    Touch();
}
void Transform::SetLocalRotation(Quat q)
{
    _localRotation = q;
    Touch();
}
void Transform::SetLocalScale(Vec3 s)
{
    _localScale = s;
    Touch();
}

// Needs a parent; the callers answer for roots themselves. Each part has its own stamp, so reading
// a position leaves the rotation and scale uncomputed.
void Transform::UpdateWorld(std::uint64_t now, bool position, bool rotation, bool scale) const
{
    if (position && _world.positionAt != now) {
        _world.position = _parent->TransformPoint(_localPosition);
        _world.positionAt = now;
    }
    if (rotation && _world.rotationAt != now) {
        _world.rotation = _parent->rotation() * _localRotation;
        _world.rotationAt = now;
    }
    if (scale && _world.scaleAt != now) {
        _world.scale = _parent->lossyScale().Scaled(_localScale);
        _world.scaleAt = now;
    }
}

Vec3 Transform::position() const
{
    if (!_parent) return _localPosition;
    UpdateWorld(version(), true, false, false);
    return _world.position;
}

Quat Transform::rotation() const
{
    if (!_parent) return _localRotation;
    UpdateWorld(version(), false, true, false);
    return _world.rotation;
}

Vec3 Transform::lossyScale() const
{
    if (!_parent) return _localScale;
    UpdateWorld(version(), false, false, true);
    return _world.scale;
}

Transform::WorldPlace Transform::worldPlace() const
{
    if (!_parent) return {_localPosition, _localRotation, _localScale};
    UpdateWorld(version(), true, true, true);
    return {_world.position, _world.rotation, _world.scale};
}

Vec3 Transform::TransformPoint(Vec3 local) const
{
    Vec3 p = _localRotation * local.Scaled(_localScale) + _localPosition;
    return _parent ? _parent->TransformPoint(p) : p;
}

Vec3 Transform::InverseTransformPoint(Vec3 world) const
{
    // Undoes TransformPoint in reverse, outermost ancestor first, then offset, rotation and scale.
    // An axis scaled to 0 has no inverse and yields 0 instead of a division by zero.
    Vec3 p = _parent ? _parent->InverseTransformPoint(world) : world;
    p = _localRotation.Inverse() * (p - _localPosition);
    auto safe = [](float v, float s) { return s != 0 ? v / s : 0.0f; };
    return {safe(p.x, _localScale.x), safe(p.y, _localScale.y), safe(p.z, _localScale.z)};
}

void Transform::SetPosition(Vec3 p) { SetLocalPosition(_parent ? _parent->InverseTransformPoint(p) : p); }

void Transform::SetRotation(Quat q)
{
    SetLocalRotation(_parent ? (_parent->rotation().Inverse() * q).Normalized() : q);
}

void Transform::SetPositionAndRotation(Vec3 p, Quat q)
{
    SetPosition(p);
    SetRotation(q);
}

} // namespace Engine
