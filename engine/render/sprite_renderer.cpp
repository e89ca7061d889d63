/*
 * Draws one quad per sprite, centred on the object and tinted by its colour. An image named in
 * sprite wins over the shape; shapes other than the square get a texture made for their size on
 * screen, and a plain square goes out with no texture.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/core/game_object.h"
#include "engine/render/image_cache.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void SpriteRenderer::Describe(FieldVisitor& v)
{
    v.Enum("shape", shape, SpriteShapeNames);
    v("sprite", sprite)("color", color)("size", size)("cornerRadius", cornerRadius)("flipX", flipX)("flipY", flipY);
    DescribeDrawable(v);
}

void SpriteRenderer::Draw(Painter& painter)
{
    if (color.a <= 0) return;
    Placement place = Placement::Of(transform());
    SDL_Texture* texture = nullptr;
    if (!sprite.empty()) {
        const LoadedImage* image = painter.images().Get(sprite, gameObject());
        if (!image) return;
        texture = image->texture;
    } else if (shape != SpriteShape::Square) {
        float ppu = painter.PixelsPerUnit();
        float sx = std::fabs(place.scale.x), sy = std::fabs(place.scale.y);
        // Sizes go in as pixels, and the corner radius follows the smaller scale axis: radius 0.1
        // at scale 2 by 3 and 100 pixels per unit gives 20.
        texture = painter.shapeTextures().Get(_shapeMemo, shape, size.x * sx * ppu, size.y * sy * ppu,
                                              cornerRadius * std::min(sx, sy) * ppu);
        if (!texture) return;
    }
    Rect local{-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
    painter.WorldQuad(texture, place, local, color, UvRect::Flipped(flipX, flipY));
}

} // namespace Engine
