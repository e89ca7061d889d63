/*
 * Draws one untextured quad, starting at minus half the size so that it is centred on the object's
 * origin.
 */
#include "engine/render/mesh_renderer.h"

namespace Engine {

void MeshRenderer::Describe(FieldVisitor& v)
{
    v("color", color)("size", size);
    DescribeDrawable(v);
}

void MeshRenderer::Draw(Painter& painter)
{
    Rect local{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    painter.WorldQuad(nullptr, Placement::Of(transform()), local, color);
}

} // namespace Engine
