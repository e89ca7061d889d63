// The software target draws the painter's batches with its own rasteriser: under SDL's clip
// rectangle (the UI's masks), and in drawing order with anything that still goes through SDL (a
// texture the caches did not make).

#include "render_fixture.h"

#include <array>
#include <cstring>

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

// What SDL draws into the target is none of the rasteriser's: the next frame must not keep rows
// it wrote, whether SDL drew last or in the middle of the frame.
TEST_F(SoftwareTargetTest, RowsThatSdlDrewAreDrawnAgainNextFrame)
{
    SurfacePtr white(SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_FillRect(white.get(), nullptr, SDL_MapRGBA(white->format, 255, 255, 255, 255));
    TexturePtr foreign(SDL_CreateTextureFromSurface(renderer().target()->renderer(), white.get()));
    ASSERT_TRUE(foreign);
    for (bool last : {true, false}) {
        bool withForeign = true;
        int overlay = renderer().AddOverlay([&](Painter& p) {
            p.FillRect({0, 600, 540, 50}, Red);
            if (withForeign)
                p.Quad(foreign.get(), {Vec2{100, 300}, Vec2{300, 300}, Vec2{300, 100}, Vec2{100, 100}}, Blue);
            if (!last) p.FillRect({0, 700, 540, 50}, Red);
        });
        Draw();
        ASSERT_TRUE(PixelAt(*picture, {150, 200}).Near(Rgba::Of(Blue)));
        withForeign = false;
        Draw();
        EXPECT_TRUE(PixelAt(*picture, {150, 200}).Near(Rgba::Of(Background)))
            << (last ? "SDL drew last" : "SDL drew in the middle") << ": " << PixelAt(*picture, {150, 200});
        renderer().RemoveOverlay(overlay);
    }
}

// A quad is the two triangles of its corners (top left, top right, bottom right; top left, bottom
// right, bottom left) with the texture's corners on them; quads of one texture share a batch.
TEST_F(SoftwareTargetTest, AQuadDrawsAsTheTwoTrianglesOfItsCorners)
{
    SDL_Texture* disc = renderer().shapeTextures()->Get(SpriteShape::Circle, 160, 120);
    ASSERT_TRUE(disc);
    const std::array<Vec2, 4> corners{Vec2{90, 420}, Vec2{270, 470}, Vec2{300, 330}, Vec2{110, 300}};
    const Color tint{0.9f, 0.5f, 0.2f, 0.8f};
    const UvRect uv = UvRect::Flipped(true, false);

    int asQuads = renderer().AddOverlay([&](Painter& p) {
        p.Quad(disc, corners, tint, uv);
        p.Quad(disc, {Vec2{300, 700}, Vec2{400, 700}, Vec2{400, 600}, Vec2{300, 600}}, Blue);
        p.FillRect({350, 650, 100, 100}, Red);
        p.Quad(disc, {Vec2{50, 900}, Vec2{150, 900}, Vec2{150, 800}, Vec2{50, 800}}, Blue);
    });
    Draw();
    SurfacePtr quads = std::move(picture);
    EXPECT_EQ(renderer().lastFrame().batches, 3u) << "two quads of one texture, a plain one, the texture again";
    renderer().RemoveOverlay(asQuads);

    renderer().AddOverlay([&](Painter& p) {
        SDL_Color c = ToSdlColor(tint);
        const PaintVertex v[] = {{corners[0], c, {uv.u0, uv.v0}},
                                 {corners[1], c, {uv.u1, uv.v0}},
                                 {corners[2], c, {uv.u1, uv.v1}},
                                 {corners[3], c, {uv.u0, uv.v1}}};
        const int triangles[] = {0, 1, 2, 0, 2, 3};
        p.Triangles(disc, v, triangles);
        p.Quad(disc, {Vec2{300, 700}, Vec2{400, 700}, Vec2{400, 600}, Vec2{300, 600}}, Blue);
        p.FillRect({350, 650, 100, 100}, Red);
        p.Quad(disc, {Vec2{50, 900}, Vec2{150, 900}, Vec2{150, 800}, Vec2{50, 800}}, Blue);
    });
    Draw();
    ASSERT_EQ(quads->h, picture->h);
    ASSERT_EQ(quads->pitch, picture->pitch);
    int differingRows = 0;
    for (int y = 0; y < picture->h; ++y) {
        const auto* a = static_cast<const Uint8*>(quads->pixels) + std::ptrdiff_t(y) * quads->pitch;
        const auto* b = static_cast<const Uint8*>(picture->pixels) + std::ptrdiff_t(y) * picture->pitch;
        if (std::memcmp(a, b, std::size_t(picture->w) * 4) != 0) ++differingRows;
    }
    EXPECT_EQ(differingRows, 0);
    EXPECT_FALSE(PixelAt(*picture, {200, 380}).Near(Rgba::Of(Background), 20)) << "the disc was not drawn at all";
}

} // namespace
} // namespace Engine
