/*
 * Draws a string as one textured quad in the world. The text is rasterised at a whole pixel size
 * taken from the painter's scale, and the resulting image is then scaled back to world units and
 * placed by its alignment.
 */
#include "engine/render/world_text.h"

#include "engine/core/game_object.h"

#include <cmath>

namespace Engine {

void WorldText::Describe(FieldVisitor& v)
{
    v("text", text).File("font", font, ContentFileKind::Font)("fontSize", fontSize)("color", color);
    v.Enum("alignment", alignment, TextAlignmentNames);
    DescribeDrawable(v);
}

int WorldText::PixelSize(float pixelsPerUnit) const { return int(std::lround(fontSize * pixelsPerUnit)); }

void WorldText::Draw(Painter& painter)
{
    // Written as a negation so that a NaN font size is refused along with zero and negative ones.
    if (text.empty() || color.a <= 0 || !(fontSize > 0)) return;
    int pixels = PixelSize(painter.PixelsPerUnit());
    if (pixels <= 0) return;
    const TextImage* image = painter.texts().Get(_drawn, font, pixels, text, alignment, gameObject());
    if (!image) return;
    // Divides by the rounded size, which undoes the rounding: 0.5 units at 45 pixels per unit is
    // 22.5, rasterised at 23, so a pixel covers 0.5 / 23 units.
    float unitsPerPixel = fontSize / float(pixels);
    float w = float(image->width) * unitsPerPixel, h = float(image->height) * unitsPerPixel;
    float left = alignment == TextAlignment::Left ? 0 : alignment == TextAlignment::Right ? -w : -w * 0.5f;
    painter.WorldQuad(image->texture, Placement::Of(transform()), Rect{left, -h * 0.5f, w, h}, color);
}

} // namespace Engine
