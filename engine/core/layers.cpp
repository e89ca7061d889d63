/*
 * Keeps the layer names and a symmetric collision table with one 32-bit row per layer, where bit b
 * of row a says whether a and b touch. Out-of-range layers read as unnamed and non-colliding, and
 * writes to them are ignored.
 */
#include "engine/core/layers.h"

namespace Engine {

Layers::Layers(Runtime&)
{
    _names[0] = "Default";
    _collide.fill(0xffffffffu);
}

const std::string& Layers::Name(int layer) const
{
    static const std::string none;
    return layer >= 0 && layer < 32 ? _names[std::size_t(layer)] : none;
}

int Layers::Index(std::string_view name) const
{
    // Unnamed slots hold empty strings, so an empty name would otherwise match one.
    if (name.empty()) return -1;
    for (int i = 0; i < 32; ++i)
        if (_names[std::size_t(i)] == name) return i;
    return -1;
}

void Layers::SetName(int layer, std::string name)
{
    if (layer >= 0 && layer < 32) _names[std::size_t(layer)] = std::move(name);
}

LayerMask Layers::Mask(std::initializer_list<std::string_view> names) const
{
    LayerMask mask;
    // Unknown names add no bit.
    for (auto name : names)
        if (int i = Index(name); i >= 0) mask.bits |= 1u << i;
    return mask;
}

bool Layers::Collide(int a, int b) const
{
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (_collide[std::size_t(a)] >> b) & 1u;
}

void Layers::SetCollide(int a, int b, bool collide)
{
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    // Both rows change together: SetCollide(3, 5, false) clears bit 5 of row 3 and bit 3 of row 5.
    auto set = [collide](std::uint32_t& row, int bit) {
        if (collide) row |= 1u << bit;
        else row &= ~(1u << bit);
    };
    set(_collide[std::size_t(a)], b);
    set(_collide[std::size_t(b)], a);
}

} // namespace Engine
