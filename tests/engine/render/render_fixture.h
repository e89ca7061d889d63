#pragma once
// A headless runtime drawing into a 540 x 960 software target through a camera of orthographic size
// 5 at the origin (96 pixels per world unit), with helpers to read the pictures it makes.

#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "support/headless_fixture.h"

#include <cstdlib>
#include <ostream>

namespace Engine::Testing {

struct Rgba {
    int r = 0, g = 0, b = 0, a = 255;
    static Rgba Of(Color c)
    {
        SDL_Color s = ToSdlColor(c);
        return {s.r, s.g, s.b, s.a};
    }
    // Within `tolerance` per colour channel.
    bool Near(Rgba o, int tolerance = 3) const
    {
        return std::abs(r - o.r) <= tolerance && std::abs(g - o.g) <= tolerance && std::abs(b - o.b) <= tolerance;
    }
    friend std::ostream& operator<<(std::ostream& os, Rgba c)
    {
        return os << "rgb(" << c.r << ", " << c.g << ", " << c.b << ")";
    }
};

// The pixel of an RGBA32 picture under a point in screen pixels (origin bottom left).
inline Rgba PixelAt(const SDL_Surface& picture, Vec2 screen)
{
    int col = int(screen.x), row = int(float(picture.h) - screen.y);
    if (col < 0 || row < 0 || col >= picture.w || row >= picture.h) return {-1, -1, -1, -1};
    const auto* p = static_cast<const Uint8*>(picture.pixels) + std::ptrdiff_t(row) * picture.pitch + col * 4;
    return {p[0], p[1], p[2], p[3]};
}

class RenderTest : public HeadlessTest {
protected:
    static constexpr Color Background{0.1f, 0.2f, 0.3f, 1};

    RenderTest()
    {
        setenv("SDL_VIDEODRIVER", "dummy", 0);
        EXPECT_TRUE(renderer().UseSoftwareTarget());
        auto* cameraObject = Create("Main Camera");
        cameraObject->transform().SetPosition({0, 0, -10});
        camera = cameraObject->AddComponent<Camera>();
        camera->backgroundColor = Background;
    }

    Renderer& renderer() { return runtime().Service<Renderer>(); }

    SpriteRenderer* AddSprite(const std::string& name, Vec3 position, Color color,
                              SpriteShape shape = SpriteShape::Square, Vec2 size = {1, 1}, int order = 0)
    {
        auto* object = Create(name);
        object->transform().SetPosition(position);
        auto* sprite = object->AddComponent<SpriteRenderer>();
        sprite->shape = shape;
        sprite->color = color;
        sprite->size = size;
        sprite->sortingOrder = order;
        return sprite;
    }

    // Draws the current state and keeps the picture for ColorAt.
    void Draw()
    {
        picture = renderer().Capture();
        ASSERT_TRUE(picture);
    }
    Rgba ColorAt(Vec3 world) const { return PixelAt(*picture, camera->WorldToScreen(world)); }

    Camera* camera = nullptr;
    SurfacePtr picture;
};

} // namespace Engine::Testing
