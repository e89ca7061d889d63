// The software target draws the painter's batches with its own rasteriser: under SDL's clip
// rectangle (the UI's masks), and in drawing order with anything that still goes through SDL (a
// texture the caches did not make).

#include "render_fixture.h"

namespace Engine {
namespace {

using Testing::PixelAt;
using Testing::RenderTest;
using Testing::Rgba;

constexpr Color Red{1, 0, 0, 1};
constexpr Color Blue{0, 0, 1, 1};

class SoftwareTargetTest : public RenderTest {};

TEST_F(SoftwareTargetTest, BatchesAreClippedToSdlsClipRectangle)
{
    renderer().AddOverlay([](Painter& p) {
        // SDL's clip rectangle is in its own pixels: origin top left.
        SDL_Rect clip{100, 200, 50, 40};
        p.Flush();
        SDL_RenderSetClipRect(p.renderer(), &clip);
        p.FillRect({50, 600, 200, 200}, Red); // screen y 600..800 = SDL rows 160..360
        p.Flush();
        SDL_RenderSetClipRect(p.renderer(), nullptr);
    });
    Draw();
    EXPECT_TRUE(PixelAt(*picture, {120, 960 - 220}).Near(Rgba::Of(Red)));
    for (Vec2 outside : {Vec2{60, 960 - 220}, Vec2{120, 960 - 180}, Vec2{160, 960 - 220}, Vec2{120, 960 - 250}})
        EXPECT_TRUE(PixelAt(*picture, outside).Near(Rgba::Of(Background))) << outside.x << ", " << outside.y;
}

TEST_F(SoftwareTargetTest, TextureWithoutKeptTexelsStillDrawsInOrder)
{
    // A texture the caches did not make goes through SDL; what is drawn after it stays on top.
    SurfacePtr white(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_FillRect(white.get(), nullptr, SDL_MapRGBA(white->format, 255, 255, 255, 255));
    TexturePtr foreign(SDL_CreateTextureFromSurface(renderer().target()->renderer(), white.get()));
    ASSERT_TRUE(foreign);
    renderer().AddOverlay([&](Painter& p) {
        p.Quad(foreign.get(), {Vec2{100, 300}, Vec2{300, 300}, Vec2{300, 100}, Vec2{100, 100}}, Blue);
        p.FillRect({200, 100, 200, 200}, Red);
    });
    Draw();
    EXPECT_TRUE(PixelAt(*picture, {150, 200}).Near(Rgba::Of(Blue)));
    EXPECT_TRUE(PixelAt(*picture, {250, 200}).Near(Rgba::Of(Red))) << "drawn later, so on top";
    EXPECT_TRUE(PixelAt(*picture, {350, 200}).Near(Rgba::Of(Red)));
    EXPECT_EQ(renderer().lastFrame().batches, 2u);
}

} // namespace
} // namespace Engine
