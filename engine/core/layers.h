#pragma once
// The 32 named object layers and which layers' colliders touch each other.

#include "engine/core/field.h"

#include <array>
#include <string>
#include <string_view>

namespace Engine {

class Runtime;

class Layers {
public:
    explicit Layers(Runtime&);

    const std::string& Name(int layer) const;
    // -1 when no layer has this name.
    int Index(std::string_view name) const;
    void SetName(int layer, std::string name);
    LayerMask Mask(std::initializer_list<std::string_view> names) const;

    // Symmetric: whether colliders on layers a and b can touch. All pairs touch by default.
    bool Collide(int a, int b) const;
    void SetCollide(int a, int b, bool collide);

private:
    std::array<std::string, 32> _names;
    std::array<std::uint32_t, 32> _collide;
};

} // namespace Engine
