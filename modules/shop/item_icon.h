#pragma once
// The icon of a shop item as the slots show it: a PNG or a procedural shape in a colour, with an
// optional mark (a glyph such as "2") drawn by the first text beneath the slot's image.

#include "engine/core/field.h"
#include "engine/math/vec.h"
#include "engine/render/shape_textures.h"

#include <string>

namespace Engine {
class Image;
}

namespace Loomwork::Modules::ShopSystem {

struct ItemIcon {
    Engine::SpriteShape shape = Engine::SpriteShape::RoundedRect;
    std::string sprite; // a PNG under content/; when set it replaces the shape
    Engine::Color color = Engine::Color::Clear();
    float cornerRadius = 24; // rounded rectangles, canvas units
    std::string mark;
    Engine::Color markColor = Engine::Color::White();

    void Describe(Engine::FieldVisitor& v)
    {
        v.Enum("shape", shape, Engine::SpriteShapeNames);
        v("sprite", sprite)("color", color)("cornerRadius", cornerRadius)("mark", mark)("markColor", markColor);
    }

    // Draws this icon on `image` (and its mark on the image's first descendant text).
    void ApplyTo(Engine::Image& image) const;
};

} // namespace Loomwork::Modules::ShopSystem
