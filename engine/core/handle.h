#pragma once
// Weak handles to objects and components: they read as empty once their target is destroyed.

#include <memory>
#include <type_traits>

namespace Engine {

class GameObject;
class Component;

namespace Detail {
// Owner control blocks are the engine's shared_ptrs; interfaces reach theirs through Component.
std::weak_ptr<const void> ComponentOwner(const Component* c); // empty for null
// Defined here, beside its only user, so that no file can use it for a type it never saw defined.
template <class T>
std::weak_ptr<const void> OwnerOf(T* p)
{
    if constexpr (std::is_base_of_v<GameObject, T> || std::is_base_of_v<Component, T>) {
        return p->weak_from_this();
    } else {
        return ComponentOwner(dynamic_cast<const Component*>(p));
    }
}
} // namespace Detail

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : _ptr(p), _owner(p ? Detail::OwnerOf(p) : std::weak_ptr<const void>{})
    {
        if (_owner.expired()) _ptr = nullptr;
    }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other) : Ref(other.Get())
    {
    }

    T* Get() const { return _owner.expired() ? nullptr : _ptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* p) const { return Get() == p; }
    void Reset() { *this = Ref(); }

private:
    T* _ptr = nullptr;
    std::weak_ptr<const void> _owner;
};

// The handle behind a class's static `Instance`. It reads like the pointer it stands for, but reads
// empty once its object is destroyed, so nothing that outlives a scene or a runtime can reach a
// manager that is gone.
template <class T>
class InstanceRef {
public:
    constexpr InstanceRef() = default;
    InstanceRef(const InstanceRef&) = delete;
    InstanceRef& operator=(const InstanceRef&) = delete;
    InstanceRef& operator=(T* p)
    {
        _ref = Ref<T>(p);
        return *this;
    }

    T* Get() const { return _ref.Get(); }
    operator T*() const { return Get(); }
    T* operator->() const { return Get(); }
    operator Ref<T>() const { return _ref; }

private:
    Ref<T> _ref;
};

} // namespace Engine
