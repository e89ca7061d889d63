#pragma once
// MeshRenderer: a flat quad `size` world units across, centred on its object, in the material's
// colour (palettes and tweens set `color`).

#include "engine/render/drawable.h"

namespace Engine {

class MeshRenderer : public Drawable {
    KORVEND_COMPONENT(MeshRenderer)
public:
    Color color = Color::White(); // the material colour
    Vec2 size{1, 1};

    void Describe(FieldVisitor& v) override;
    void Draw(Painter& painter) override;
};

} // namespace Engine
