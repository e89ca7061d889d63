#pragma once
// The description of authored fields. A component or asset lists its fields once, in
// `Describe(FieldVisitor&)`; the same description loads content, copies objects, writes files
// back and checks content.

#include "engine/core/handle.h"
#include "engine/math/vec.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

namespace Engine {

class Asset;
class FieldVisitor;

struct LayerMask {
    std::uint32_t bits = 0;
    constexpr bool Contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
    static constexpr LayerMask Everything() { return {0xffffffffu}; }
    static constexpr LayerMask Only(int layer) { return {1u << layer}; }
    constexpr bool operator==(const LayerMask&) const = default;
};

// An enumeration field, seen through its underlying int and the names of its members.
struct EnumField {
    int* value;
    std::span<const char* const> names; // index = value; "" marks a value with no member (gaps)
};

// A reference to an object (any object, or one inside the same file or copied subtree).
struct ObjectRefField {
    Ref<GameObject>* ref;
};

// A reference to a component: `get`/`set` work through Component*, `accepts` checks the type.
struct ComponentRefField {
    std::function<Component*()> get;
    std::function<void(Component*)> set;
    std::function<bool(Component*)> accepts;
    const char* typeName;
};

// A reference to a data asset, loaded once by name and shared for the run.
struct AssetRefField {
    std::function<std::shared_ptr<Asset>()> get;
    std::function<void(std::shared_ptr<Asset>)> set;
    std::function<bool(const Asset&)> accepts;
    const char* typeName;
};

// Kinds of content/ files that string fields name.
enum class ContentFileKind { Font, Sound };

struct ArrayField;
struct StructField {
    std::function<void(FieldVisitor&)> describe;
};

using FieldValue =
    std::variant<bool*, int*, float*, std::string*, Vec2*, Vec3*, Quat*, Color*, LayerMask*, EnumField, ObjectRefField,
                 ComponentRefField, AssetRefField, StructField, std::shared_ptr<ArrayField>>;

struct ArrayField {
    std::function<std::size_t()> size;
    std::function<void(std::size_t)> resize;
    std::function<FieldValue(std::size_t)> element;
};

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual void Visit(std::string_view name, FieldValue value) = 0;

    template <class T>
    FieldVisitor& operator()(std::string_view name, T& value)
    {
        Visit(name, MakeField(value));
        return *this;
    }

    // Enumerations: `names[i]` is the name of the member with value i.
    template <class E, std::size_t N>
    FieldVisitor& Enum(std::string_view name, E& value, const char* const (&names)[N])
    {
        static_assert(sizeof(E) == sizeof(int));
        Visit(name, EnumField{reinterpret_cast<int*>(&value), std::span<const char* const>(names, N)});
        return *this;
    }

    // Files of content/ named by a string field; a content reader checks that they exist and load.
    FieldVisitor& File(std::string_view name, std::string& value, ContentFileKind kind)
    {
        Visit(name, &value);
        CheckFile(name, value, kind);
        return *this;
    }
    // A whole number that must be at least `minimum`; the game still copes with less.
    FieldVisitor& AtLeast(std::string_view name, int& value, int minimum)
    {
        Visit(name, &value);
        CheckAtLeast(name, value, minimum);
        return *this;
    }

    template <class T>
    static FieldValue MakeField(T& value);

protected:
    // Checks of a value just visited; only a content reader makes them.
    virtual void CheckFile(std::string_view /*name*/, const std::string& /*value*/, ContentFileKind /*kind*/) {}
    virtual void CheckAtLeast(std::string_view /*name*/, int /*value*/, int /*minimum*/) {}
};

// Types with a `void Describe(FieldVisitor&)` member are nested structures.
template <class T>
concept Describable = requires(T& t, FieldVisitor& v)
{
    t.Describe(v);
};

template <class T>
struct IsRef : std::false_type {
};
template <class T>
struct IsRef<Ref<T>> : std::true_type {
    using Target = T;
};

template <class T>
struct IsSharedPtr : std::false_type {
};
template <class T>
struct IsSharedPtr<std::shared_ptr<T>> : std::true_type {
    using Target = T;
};

template <class T>
struct IsVector : std::false_type {
};
template <class T>
struct IsVector<std::vector<T>> : std::true_type {
    using Element = T;
};

template <class T>
FieldValue FieldVisitor::MakeField(T& value)
{
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float> ||
                  std::is_same_v<T, std::string> || std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3> ||
                  std::is_same_v<T, Quat> || std::is_same_v<T, Color> || std::is_same_v<T, LayerMask>) {
        return &value;
    } else if constexpr (std::is_same_v<T, Ref<GameObject>>) {
        return ObjectRefField{&value};
    } else if constexpr (IsRef<T>::value) {
        using Target = typename IsRef<T>::Target;
        return ComponentRefField{
            [&value]() -> Component* { return dynamic_cast<Component*>(value.Get()); },
            [&value](Component* c) { value = Ref<Target>(c ? dynamic_cast<Target*>(c) : nullptr); },
            [](Component* c) { return dynamic_cast<Target*>(c) != nullptr; }, typeid(Target).name()};
    } else if constexpr (IsSharedPtr<T>::value) {
        using Target = typename IsSharedPtr<T>::Target;
        return AssetRefField{[&value]() -> std::shared_ptr<Asset> { return value; },
                             [&value](std::shared_ptr<Asset> a) { value = std::dynamic_pointer_cast<Target>(a); },
                             [](const Asset& a) { return dynamic_cast<const Target*>(&a) != nullptr; },
                             typeid(Target).name()};
    } else if constexpr (IsVector<T>::value) {
        using Element = typename IsVector<T>::Element;
        auto array = std::make_shared<ArrayField>();
        array->size = [&value] { return value.size(); };
        array->resize = [&value](std::size_t n) { value.resize(n); };
        array->element = [&value](std::size_t i) { return MakeField<Element>(value[i]); };
        return array;
    } else if constexpr (Describable<T>) {
        return StructField{[&value](FieldVisitor& v) { value.Describe(v); }};
    } else {
        static_assert(sizeof(T) == 0, "this type cannot be an authored field");
    }
}

} // namespace Engine
