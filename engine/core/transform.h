#pragma once
// The place of an object: parent, ordered children, local position / rotation / scale, and the
// world values derived from them.

#include "engine/math/vec.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

class GameObject;

class Transform {
public:
    explicit Transform(GameObject& owner) : _owner(owner) {}

    GameObject& gameObject() const { return _owner; }
    Transform* parent() const { return _parent; }
    const std::vector<Transform*>& children() const { return _children; }
    std::size_t childCount() const { return _children.size(); }
    Transform* GetChild(std::size_t i) const { return i < _children.size() ? _children[i] : nullptr; }
    std::size_t GetSiblingIndex() const;
    void SetSiblingIndex(std::size_t index);
    // Moves this object to the end of its parent's children (it draws above its siblings).
    void SetAsLastSibling();
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    bool IsChildOf(const Transform& ancestor) const;

    // Changes the parent; with `keepWorld` the world position, rotation and scale stay.
    void SetParent(Transform* parent, bool keepWorld = true);

    Vec3 localPosition() const { return _localPosition; }
    Quat localRotation() const { return _localRotation; }
    Vec3 localScale() const { return _localScale; }
    void SetLocalPosition(Vec3 p);
    void SetLocalRotation(Quat q);
    void SetLocalScale(Vec3 s);

    Vec3 position() const;
    Quat rotation() const;
    Vec3 lossyScale() const;
    // All three at once: one look at the ancestors instead of three.
    struct WorldPlace {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
    };
    WorldPlace worldPlace() const;
    void SetPosition(Vec3 p);
    void SetRotation(Quat q);
    void SetPositionAndRotation(Vec3 p, Quat q);

    Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }
    Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }
    Vec3 TransformPoint(Vec3 local) const;
    Vec3 InverseTransformPoint(Vec3 world) const;

    // Counts every change to this transform or an ancestor; physics syncs colliders by it.
    std::uint64_t version() const
    {
        std::uint64_t v = 0;
        for (const Transform* t = this; t; t = t->_parent) v = std::max(v, t->_version);
        return v;
    }
    // The newest version of any transform: unchanged means no transform anywhere has changed.
    static std::uint64_t LatestVersion();

    // Its place in a depth-first numbering of every object of the open scenes and the survivors,
    // and how many objects its subtree holds (itself included). Valid only while the runtime's
    // tree version is `numberedTree` (Runtime::NumberTree numbers them).
    struct TreePlace {
        std::uint32_t first = 0;
        std::uint32_t count = 0;
        std::uint64_t numberedTree = 0;
    };
    const TreePlace& treePlace() const { return _treePlace; }

private:
    friend class GameObject;
    friend class Runtime;
    void Touch();
    // For a parent link changed without a Touch (a destroyed object cut loose).
    void ForgetWorld() const { _world = {}; }
    // The world values at `now` (this transform's version), computed where they are out of date.
    void UpdateWorld(std::uint64_t now, bool position, bool rotation, bool scale) const;

    // The derived world values, each valid while version() is the one it was computed at (0: none).
    // Objects that stand still are drawn, synced and read many times a frame.
    struct WorldCache {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
        std::uint64_t positionAt = 0;
        std::uint64_t rotationAt = 0;
        std::uint64_t scaleAt = 0;
    };

    // What a read of the world values touches comes first, together.
    GameObject& _owner;
    Transform* _parent = nullptr;
    Vec3 _localPosition;
    Quat _localRotation;
    Vec3 _localScale{1, 1, 1};
    std::uint64_t _version = 1;
    mutable WorldCache _world;
    std::vector<Transform*> _children;
    TreePlace _treePlace;
};

} // namespace Engine
