// The software target draws the painter's batches with its own rasteriser: under SDL's clip
// rectangle (the UI's masks), and in drawing order with anything that still goes through SDL (a
// texture the caches did not make).

#include "render_fixture.h"

#include "engine/render/image_cache.h"
#include "engine/render/software_target.h"

#include <SDL_image.h>

#include <array>
#include <cstdlib>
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

// Axis-aligned quads reach the rasteriser as rectangles, without their triangles: the picture must be
// the one of those triangles, in order with the batch's other triangles, under each batch's clip, and
// the frame's batches and triangles counted alike.
TEST_F(SoftwareTargetTest, RectanglesDrawExactlyAsTheirTriangles)
{
    SDL_Texture* disc = renderer().shapeTextures()->Get(SpriteShape::Circle, 64, 48);
    SDL_Texture* rounded = renderer().shapeTextures()->Get(SpriteShape::RoundedRect, 64, 48, 12);
    ASSERT_TRUE(disc && rounded);
    const Color tint{0.9f, 0.5f, 0.2f, 0.8f}, green{0.1f, 0.8f, 0.3f, 1}, glass{0.2f, 0.4f, 1, 0.5f};
    auto box = [](float x, float y, float w, float h) {
        return std::array<Vec2, 4>{Vec2{x, y + h}, Vec2{x + w, y + h}, Vec2{x + w, y}, Vec2{x, y}};
    };
    auto paint = [&](Painter& p, bool asTriangles) {
        auto quad = [&](SDL_Texture* texture, const std::array<Vec2, 4>& c, Color color, UvRect uv = {}) {
            if (!asTriangles) return p.Quad(texture, c, color, uv);
            SDL_Color sc = ToSdlColor(color);
            const PaintVertex v[] = {{c[0], sc, {uv.u0, uv.v0}},
                                     {c[1], sc, {uv.u1, uv.v0}},
                                     {c[2], sc, {uv.u1, uv.v1}},
                                     {c[3], sc, {uv.u0, uv.v1}}};
            const int triangles[] = {0, 1, 2, 0, 2, 3};
            p.Triangles(texture, v, triangles);
        };
        quad(disc, box(20.4f, 860.6f, 64, 48), tint);
        // A triangle of the same texture between two rectangles it overlaps.
        SDL_Color white = ToSdlColor({1, 1, 1, 1});
        const PaintVertex fan[] = {
            {{10, 850}, white, {0, 0}}, {{110, 880}, white, {1, 0.5f}}, {{40, 940}, white, {0, 1}}};
        const int one[] = {0, 1, 2};
        p.Triangles(disc, fan, one);
        quad(disc, box(40, 870, 60, 50), green, UvRect::Flipped(true, true));
        quad(nullptr, box(30.5f, 880.25f, 50, 40), glass);
        quad(disc, {Vec2{130, 880}, Vec2{70, 880}, Vec2{70, 830}, Vec2{130, 830}}, tint); // mirrored
        // Out over the target's edges.
        quad(rounded, box(-20, -15, 64, 48), green);
        quad(rounded, box(500, 930, 64, 48), tint);
        quad(disc, box(300, 100, 128, 96), glass); // magnified
        quad(disc, box(50, 50, 0, 30), green);     // no width: nothing
        p.Flush();
        SDL_Rect clip{200, 300, 60, 50}; // screen x 200..260, y 610..660
        SDL_RenderSetClipRect(p.renderer(), &clip);
        quad(disc, box(150, 560, 180, 140), green);
        quad(nullptr, box(190, 600, 30, 80), glass);
        p.Flush();
        SDL_RenderSetClipRect(p.renderer(), nullptr);
        quad(rounded, box(150, 400, 64, 48), tint);
    };
    SurfacePtr pictures[2];
    PaintStats stats[2];
    for (bool asTriangles : {false, true}) {
        int overlay = renderer().AddOverlay([&](Painter& p) { paint(p, asTriangles); });
        Draw();
        pictures[asTriangles] = std::move(picture);
        stats[asTriangles] = renderer().lastFrame();
        renderer().RemoveOverlay(overlay);
    }
    const SDL_Surface &rects = *pictures[0], &triangles = *pictures[1];
    int differingRows = 0;
    for (int y = 0; y < rects.h; ++y) {
        const auto* a = static_cast<const Uint8*>(rects.pixels) + std::ptrdiff_t(y) * rects.pitch;
        const auto* b = static_cast<const Uint8*>(triangles.pixels) + std::ptrdiff_t(y) * triangles.pitch;
        if (std::memcmp(a, b, std::size_t(rects.w) * 4) != 0) ++differingRows;
    }
    EXPECT_EQ(differingRows, 0);
    EXPECT_EQ(stats[0].batches, stats[1].batches);
    EXPECT_EQ(stats[0].triangles, stats[1].triangles);
    EXPECT_TRUE(PixelAt(rects, {230, 635}).Near(Rgba::Of(green))) << "inside the clip";
    EXPECT_TRUE(PixelAt(rects, {170, 635}).Near(Rgba::Of(Background))) << "outside the clip";
    EXPECT_FALSE(PixelAt(rects, {182, 424}).Near(Rgba::Of(Background), 20)) << "after the clip, drawn whole";
}

// A quad on an object's plane lands where the view maps its corners, whatever shortcut the painter
// takes for an unturned camera: the pictures of both ways are the same, byte for byte.
TEST_F(SoftwareTargetTest, WorldQuadsLandWhereTheViewMapsTheirCorners)
{
    SDL_Texture* disc = renderer().shapeTextures()->Get(SpriteShape::Circle, 64, 48);
    ASSERT_TRUE(disc);
    struct Object {
        Vec3 position;
        Quat rotation;
        Vec3 scale;
        Rect local;
    };
    const Vec3 camera0 = camera->transform().position();
    const Object objects[] = {
        {{1.3f, 2.1f, 0}, Quat::Identity(), {1, 1, 1}, {-0.5f, -0.5f, 1, 1}},
        {{-1.7f, -0.4f, 0}, Quat::Euler(0, 0, 20), {1, 1, 1}, {-0.5f, -0.5f, 1.5f, 1}},
        {{0.6f, -2.9f, 0}, Quat::Identity(), {-1.5f, 0.7f, 1}, {-0.5f, -0.5f, 1, 1}},
        {{camera0.x, camera0.y, 0}, Quat::Identity(), {1, 1, 1}, {0, 0, 1, 1}}, // corner on the view's centre
        {{-2, 3.5f, 0}, Quat::Identity(), {0, 1, 1}, {-0.5f, -0.5f, 1, 1}},     // no width
    };
    auto paint = [&](Painter& p, bool throughCorners) {
        const Color colors[] = {{0.9f, 0.5f, 0.2f, 0.8f}, {0.1f, 0.8f, 0.3f, 1}};
        int n = 0;
        for (const Object& o : objects) {
            const Placement place{o.position, o.rotation, o.scale};
            const Color color = colors[n++ % 2];
            SDL_Texture* texture = n % 2 ? disc : nullptr;
            if (!throughCorners) {
                p.WorldQuad(texture, place, o.local, color);
                continue;
            }
            // The view's own mapping, as the painter did it before any shortcut.
            const CameraView& view = p.view();
            Vec2 origin = view.ToScreen(o.position);
            Vec2 ax = view.ToScreenVector(o.rotation * Vec3{o.scale.x, 0, 0});
            Vec2 ay = view.ToScreenVector(o.rotation * Vec3{0, o.scale.y, 0});
            auto at = [&](float x, float y) { return origin + ax * x + ay * y; };
            const Rect& r = o.local;
            p.Quad(texture,
                   {at(r.x, r.y + r.height), at(r.x + r.width, r.y + r.height), at(r.x + r.width, r.y), at(r.x, r.y)},
                   color);
        }
    };
    struct View {
        const char* what;
        Quat rotation;
        float size;
    };
    for (const View& v : {View{"unturned", Quat::Identity(), 5}, View{"unturned, nearer", Quat::Identity(), 3.7f},
                          View{"turned", Quat::Euler(0, 0, 30), 5}}) {
        SCOPED_TRACE(v.what);
        camera->transform().SetRotation(v.rotation);
        camera->orthographicSize = v.size;
        SurfacePtr pictures[2];
        for (bool throughCorners : {false, true}) {
            int overlay = renderer().AddOverlay([&](Painter& p) { paint(p, throughCorners); });
            Draw();
            pictures[throughCorners] = std::move(picture);
            renderer().RemoveOverlay(overlay);
        }
        const SDL_Surface &quads = *pictures[0], &corners = *pictures[1];
        int differingRows = 0;
        for (int y = 0; y < quads.h; ++y) {
            const auto* a = static_cast<const Uint8*>(quads.pixels) + std::ptrdiff_t(y) * quads.pitch;
            const auto* b = static_cast<const Uint8*>(corners.pixels) + std::ptrdiff_t(y) * corners.pitch;
            if (std::memcmp(a, b, std::size_t(quads.w) * 4) != 0) ++differingRows;
        }
        EXPECT_EQ(differingRows, 0);
        EXPECT_FALSE(PixelAt(quads, Vec2{270, 480} + Vec2{0.5f, 0.5f} * (480 / v.size)).Near(Rgba::Of(Background), 20))
            << "the quad on the view's centre was not drawn";
    }
}

// The picture may be drawn with red in the high byte or the low one (whichever the screen takes
// as it is): colours, images and vertex colours must read back the same either way.
TEST_F(SoftwareTargetTest, EitherPixelOrderDrawsTheSameColours)
{
    const char* icon = "icons/korvend.png";
    SurfacePtr file(IMG_Load((std::string(Testing::ShippedContent) + "/" + icon).c_str()));
    ASSERT_TRUE(file) << IMG_GetError();
    SurfacePtr texels(SDL_ConvertSurfaceFormat(file.get(), SDL_PIXELFORMAT_RGBA32, 0));
    // An opaque texel whose red and blue differ, or a swap of the two could not show.
    int tx = -1, ty = -1;
    for (int y = 0; y < texels->h && tx < 0; ++y)
        for (int x = 0; x < texels->w; ++x) {
            const auto* t = static_cast<const Uint8*>(texels->pixels) + std::ptrdiff_t(y) * texels->pitch + x * 4;
            if (t[3] == 255 && std::abs(int(t[0]) - int(t[2])) > 60) {
                tx = x, ty = y;
                break;
            }
        }
    ASSERT_GE(tx, 0) << icon << " has no texel to tell red from blue";
    const Rgba texel = PixelAt(*texels, {float(tx), float(texels->h - ty) - 0.5f});

    const Color green{0, 1, 0, 1};
    SurfacePtr pictures[2];
    int n = 0;
    for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(format));
        std::string error;
        auto target = SoftwareTarget::Create(DefaultScreenWidth, DefaultScreenHeight, error, format);
        ASSERT_TRUE(target) << error;
        renderer().SetTarget(std::move(target));
        const LoadedImage* image = renderer().images()->Get(icon, "the test");
        ASSERT_TRUE(image && image->texture);
        int overlay = renderer().AddOverlay([&](Painter& p) {
            p.FillRect({20, 20, 100, 60}, Red);
            // At its own size on whole pixels: every texel one pixel.
            p.Quad(image->texture, {Vec2{200, 900}, Vec2{328, 900}, Vec2{328, 772}, Vec2{200, 772}}, {1, 1, 1, 1});
            const PaintVertex fan[] = {{{20, 400}, ToSdlColor(Red), {0, 0}},
                                       {{320, 400}, ToSdlColor(green), {0, 0}},
                                       {{20, 700}, ToSdlColor(Blue), {0, 0}}};
            const int one[] = {0, 1, 2};
            p.Triangles(nullptr, fan, one);
        });
        Draw();
        renderer().RemoveOverlay(overlay);
        EXPECT_TRUE(PixelAt(*picture, {70, 50}).Near(Rgba::Of(Red), 0)) << PixelAt(*picture, {70, 50});
        Rgba drawn = PixelAt(*picture, {200 + float(tx) + 0.5f, 900 - float(ty) - 0.5f});
        EXPECT_TRUE(drawn.Near(texel, 0)) << drawn << " for the texel " << texel;
        Rgba nearRed = PixelAt(*picture, {25, 405}), nearBlue = PixelAt(*picture, {25, 690});
        EXPECT_GT(nearRed.r, 200) << nearRed;
        EXPECT_GT(nearBlue.b, 200) << nearBlue;
        pictures[n++] = std::move(picture);
    }
    ASSERT_EQ(pictures[0]->pitch, pictures[1]->pitch);
    int differingRows = 0;
    for (int y = 0; y < pictures[0]->h; ++y)
        if (std::memcmp(static_cast<const Uint8*>(pictures[0]->pixels) + std::ptrdiff_t(y) * pictures[0]->pitch,
                        static_cast<const Uint8*>(pictures[1]->pixels) + std::ptrdiff_t(y) * pictures[1]->pitch,
                        std::size_t(pictures[0]->w) * 4) != 0)
            ++differingRows;
    EXPECT_EQ(differingRows, 0);
}

TEST(SoftwareTarget, RefusesAPixelFormatItCannotDrawIn)
{
    std::string error;
    EXPECT_FALSE(SoftwareTarget::Create(8, 8, error, SDL_PIXELFORMAT_RGB565));
    EXPECT_NE(error.find("SDL_PIXELFORMAT_RGB565"), std::string::npos) << error;
}

} // namespace
} // namespace Engine
