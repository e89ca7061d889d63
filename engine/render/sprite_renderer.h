#pragma once
// SpriteRenderer: a procedural shape (square, rounded rectangle, circle, triangle) or a PNG image
// from content/, `size` world units on the object's local plane, centred on it, tinted by `color`.

#include "engine/render/drawable.h"
#include "engine/render/shape_textures.h"

#include <string>

namespace Engine {

class SpriteRenderer : public Drawable {
    KORVEND_COMPONENT(SpriteRenderer)
public:
    SpriteShape shape = SpriteShape::Square;
    std::string sprite; // a PNG under content/; when set it replaces the shape
    Color color = Color::White();
    Vec2 size{1, 1};           // world units, before the object's scale
    float cornerRadius = 0.1f; // rounded rectangles, world units
    bool flipX = false;
    bool flipY = false;

    void Describe(FieldVisitor& v) override;
    void Draw(Painter& painter) override;

private:
    ShapeTextures::Memo _shapeMemo;
};

} // namespace Engine
