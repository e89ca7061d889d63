/*
 * Draws a sprite, a plain shape or a sliced rounded rectangle, and reports the sprite's size to
 * layouts. Draw picks the path: a set sprite wins, a rounded rectangle with a positive radius goes
 * to DrawSliced, and other shapes become a single quad. SpriteSize serves both PreferredSize and
 * SetNativeSize and remembers its last answer, with or without a renderer's image cache.
 */
#include "engine/ui/image.h"

#include "engine/core/content_root.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/image_cache.h"
#include "engine/render/renderer.h"
#include "engine/ui/rect_transform.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

namespace Engine {

void Image::Describe(FieldVisitor& v)
{
    v.Enum("shape", shape, SpriteShapeNames);
    v("sprite", sprite)("cornerRadius", cornerRadius)("preserveAspect", preserveAspect);
    DescribeGraphic(v);
}

Vec2 Image::SpriteSize()
{
    if (sprite.empty()) return {};
    // The size is remembered per sprite name, failures included: an unreadable sprite stays at (0,
    // 0) without another read until `sprite` changes.
    if (_sizeOf == sprite) return _spriteSize;
    _sizeOf = sprite;
    _spriteSize = {};
    if (ImageCache* images = runtime().Service<Renderer>().images()) {
        if (const Engine::LoadedImage* image = images->Get(sprite, gameObject().Path()))
            _spriteSize = {float(image->width), float(image->height)};
        return _spriteSize;
    }
    // No render target (a headless tool): read the file for its size alone.
    if (auto path = runtime().Service<ContentRoot>().Resolve(sprite)) {
        SurfacePtr surface(IMG_Load(path->c_str()));
        if (surface) _spriteSize = {float(surface->w), float(surface->h)};
    }
    return _spriteSize;
}

bool Image::SetNativeSize()
{
    Vec2 size = SpriteSize();
    auto* r = rectTransform();
    if (size.x <= 0 || size.y <= 0 || !r) {
        Log::Warning("Image '" + gameObject().Path() + "': SetNativeSize needs a readable sprite" +
                     (sprite.empty() ? std::string(" (none is set)") : " ('" + sprite + "' cannot be read)"));
        return false;
    }
    // Goes through the current anchors, since writing sizeDelta directly would give the wrong size
    // on a stretched rectangle.
    r->SetSizeWithCurrentAnchors(0, size.x);
    r->SetSizeWithCurrentAnchors(1, size.y);
    return true;
}

Vec2 Image::PreferredSize(FontLibrary&)
{
    Vec2 size = SpriteSize();
    // (-1, -1) tells layouts there is no preference, which differs from asking for zero size.
    return size.x > 0 ? size : Vec2{-1, -1};
}

void Image::Draw(UiDrawContext& context, const UiMatrix& toScreen, Rect rect, float alpha)
{
    Color c = DrawColor();
    c.a *= alpha;
    if (c.a <= 0 || rect.width <= 0 || rect.height <= 0) return;
    Painter& painter = context.painter();
    if (!sprite.empty()) {
        const Engine::LoadedImage* image = painter.images().Get(sprite, gameObject().Path());
        // An unavailable sprite draws nothing; it does not fall back to `shape`.
        if (!image) return;
        if (preserveAspect && image->width > 0 && image->height > 0) {
            float aspect = float(image->width) / float(image->height);
            // Fits the sprite inside and centres it: a square sprite in a 200 x 100 rectangle gets
            // w = min(200, 100) = 100 and moves 50 to the right.
            float w = std::min(rect.width, rect.height * aspect), h = w / aspect;
            rect = {rect.x + (rect.width - w) * 0.5f, rect.y + (rect.height - h) * 0.5f, w, h};
        }
        painter.Quad(image->texture, QuadCorners(toScreen, rect), c);
        return;
    }
    if (shape == SpriteShape::RoundedRect && cornerRadius > 0) return DrawSliced(context, toScreen, rect, c);
    SDL_Texture* texture = nullptr;
    if (shape != SpriteShape::Square) {
        // The lengths of the matrix's axis vectors give the pixels per unit even when rotated, so
        // the texture is requested at its on-screen size.
        float sx = std::hypot(toScreen.a, toScreen.b), sy = std::hypot(toScreen.c, toScreen.d);
        texture = painter.shapeTextures().Get(shape, rect.width * sx, rect.height * sy);
        if (!texture) return;
    }
    painter.Quad(texture, QuadCorners(toScreen, rect), c);
}

void Image::DrawSliced(UiDrawContext& context, const UiMatrix& toScreen, Rect rect, Color c)
{
    Painter& painter = context.painter();
    float sx = std::hypot(toScreen.a, toScreen.b), sy = std::hypot(toScreen.c, toScreen.d);
    // Both scales are divisors below, so a collapsed matrix must stop here.
    if (sx <= 0 || sy <= 0) return;
    float radius = cornerRadius * std::min(sx, sy); // pixels
    // A texture just big enough for four corners; its radius is what the corners show.
    int textureSize = ShapeTextures::Bucket(2 * std::ceil(radius) + 4);
    // Capped at half the texture so that opposite corners cannot overlap in it.
    int textureRadius = std::min(ShapeTextures::Bucket(radius), textureSize / 2);
    SDL_Texture* texture = painter.shapeTextures().Get(SpriteShape::RoundedRect, float(textureSize), float(textureSize),
                                                       float(textureRadius));
    if (!texture) return;
    // Corners shrink to half the shorter side on small rectangles: a radius of 32 on a panel 20
    // pixels high becomes 10.
    float cornerPixels = std::min({float(textureRadius), rect.width * sx * 0.5f, rect.height * sy * 0.5f});
    // Converting back per axis keeps corners round under uneven scale: 20 pixels at sx 2 and sy 1
    // is 10 units across and 20 up.
    float kx = cornerPixels / sx, ky = cornerPixels / sy;
    float uv = float(textureRadius) / float(textureSize);

    // Four cuts per axis make nine patches. The outer strips keep the corner size while the middle
    // ones stretch, and us / vs cut the texture at its radius to match.
    const float xs[4] = {rect.x, rect.x + kx, rect.x + rect.width - kx, rect.x + rect.width};
    const float ys[4] = {rect.y, rect.y + ky, rect.y + rect.height - ky, rect.y + rect.height};
    const float us[4] = {0, uv, 1 - uv, 1};
    const float vs[4] = {1, 1 - uv, uv, 0}; // v grows downwards
    SDL_Color vertexColor = ToSdlColor(c);
    PaintVertex vertices[16];
    for (int j = 0; j < 4; ++j)
        for (int i = 0; i < 4; ++i) vertices[j * 4 + i] = {toScreen.Apply({xs[i], ys[j]}), vertexColor, {us[i], vs[j]}};
    // 9 patches of 2 triangles take 9 * 6 = 54 indices.
    int indices[54];
    int n = 0;
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            // a and b are the patch's lower corners, d and e those one row up; the middle patch (i
            // = j = 1) uses 5, 6, 9 and 10.
            int a = j * 4 + i, b = a + 1, d = a + 4, e = d + 1;
            for (int k : {a, b, e, a, e, d}) indices[n++] = k;
        }
    painter.Triangles(texture, vertices, indices);
}

} // namespace Engine
