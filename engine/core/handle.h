#pragma once
// Weak handles to objects and components: they read as empty once their target is destroyed.

#include <memory>
#include <type_traits>

namespace Engine {

class GameObject;
class Component;

namespace Detail {
// Owner control blocks are the engine's shared_ptrs; interfaces reach theirs through Component.
template <class T>
std::weak_ptr<const void> OwnerOf(T* p);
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
    Ref(const Ref<U>& other) : Ref(other.Get()) {}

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

} // namespace Engine
