// Held frames keep the bands of rows whose shapes are exactly the last frame's. Whatever changes
// between two frames (a shape moved, recoloured, reordered, gone; a texture rebuilt; the target
// written by other means), every frame's picture must be exactly the one of drawing it all.

#include "engine/render/rasteriser.h"
#include "engine/render/texture_pixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

namespace Engine {
namespace {

constexpr int W = 61, H = 47; // neither a multiple of the bands nor of 64 columns
constexpr int Bands = (H + 3) / 4;
constexpr SDL_Color Background{40, 60, 90, 255};

SurfacePtr MakeSurface(int w, int h)
{
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
}

Uint32* Row(SDL_Surface& s, int y)
{
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s.pixels) + std::ptrdiff_t(y) * s.pitch);
}

// A white disc of coverage, or a ring, as the procedural shapes are.
SurfacePtr Shape(int size, bool ring)
{
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32));
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            float r = std::hypot(float(x) + 0.5f - float(size) * 0.5f, float(y) + 0.5f - float(size) * 0.5f);
            float d = ring ? std::fabs(r - float(size) * 0.35f) - float(size) * 0.12f : r - float(size) * 0.5f;
            auto* p = static_cast<Uint8*>(s->pixels) + std::ptrdiff_t(y) * s->pitch + x * 4;
            p[0] = p[1] = p[2] = 255;
            p[3] = Uint8(std::lround(std::clamp(0.5f - d, 0.0f, 1.0f) * 255));
        }
    return s;
}

struct Layer {
    int texture = -1; // into the scene's textures; -1: plain colour
    std::vector<SDL_Vertex> v = {};
    std::vector<int> i = {};
    SDL_Rect clip{0, 0, W, H};
};

Layer Rect(float x, float y, float w, float h, SDL_Color c, int texture = -1, SDL_Rect clip = {0, 0, W, H},
           float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1)
{
    Layer l{texture, {}, {}, clip};
    l.v = {{{x, y}, c, {u0, v0}}, {{x + w, y}, c, {u1, v0}}, {{x + w, y + h}, c, {u1, v1}}, {{x, y + h}, c, {u0, v1}}};
    l.i = {0, 1, 2, 0, 2, 3};
    return l;
}

Layer Triangle(SDL_Vertex a, SDL_Vertex b, SDL_Vertex c, int texture = -1) { return {texture, {a, b, c}, {0, 1, 2}}; }

const SDL_Color Red{220, 40, 30, 255}, Blue{20, 60, 230, 255}, Half{255, 255, 255, 128}, Tint{90, 220, 140, 200};

// Bands 0-2 an opaque bar, bands 3-6 translucent rects and a disc, bands 7-11 a graded,
// textured triangle and a ring; a full-height strip on the right through all of them.
std::vector<Layer> Base()
{
    return {Rect(0, 0, W, 11.5f, Red),
            Rect(3, 13, 20, 9, Half),
            Rect(14.5f, 16, 22, 10, Tint),
            Rect(30, 12.25f, 14, 14, Blue, 0),
            Triangle({{2, 29}, {255, 255, 255, 255}, {0, 0}}, {{40, 31}, {255, 128, 0, 200}, {1, 0.2f}},
                     {{9, 46}, {60, 255, 255, 230}, {0.1f, 1}}, 1),
            Rect(36, 30, 16, 16, Tint, 1),
            Rect(54, 0, 5, H, {250, 250, 250, 90})};
}

// Base with layer `at` changed by `change`.
std::vector<Layer> BaseWith(std::size_t at, const std::function<void(Layer&)>& change)
{
    std::vector<Layer> layers = Base();
    change(layers[at]);
    return layers;
}

struct Scene;

struct Frame {
    std::vector<Layer> layers = Base();
    bool clear = true;
    SDL_Color background = Background;
    // Done to the scene before the frame is held.
    std::function<void(Scene&)> before = {};
    int keptAtLeast = 0, keptAtMost = Bands;
};

struct Scene {
    SurfacePtr drawn = MakeSurface(W, H); // everything drawn at once, every frame: the truth
    SurfacePtr held = MakeSurface(W, H);
    Rasteriser now{*drawn}, later{*held};
    std::vector<TexelImage> textures;
    std::vector<SurfacePtr> shapes;

    Scene()
    {
        shapes.push_back(Shape(16, false));
        shapes.push_back(Shape(16, true));
        for (const SurfacePtr& s : shapes) textures.push_back(CopyTexels(*s));
        // Something to keep where a frame does not clear.
        for (SDL_Surface* s : {drawn.get(), held.get()})
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x) Row(*s, y)[x] = 0xFF000000u | Uint32(x * 4) << 16 | Uint32(y * 5);
    }
    const TexelImage* Texels(const Layer& l) const
    {
        return l.texture >= 0 ? &textures[std::size_t(l.texture)] : nullptr;
    }
    // Drawn into both at once, outside any held frame.
    void DrawNow(const Layer& l)
    {
        now.Draw(Texels(l), l.v, l.i, l.clip);
        later.Draw(Texels(l), l.v, l.i, l.clip);
    }
    void Play(const Frame& f)
    {
        if (f.before) f.before(*this);
        if (f.clear) {
            now.Clear(f.background);
            later.HoldClear(f.background);
        }
        for (const Layer& l : f.layers) {
            now.Draw(Texels(l), l.v, l.i, l.clip);
            later.Hold(Texels(l), l.v, l.i, l.clip);
        }
        later.Finish();
    }
    // Plays the frame and checks its picture and what it kept.
    void Check(const Frame& f, const std::string& what)
    {
        Play(f);
        EXPECT_EQ(Differences(), "") << what;
        EXPECT_GE(later.lastKept(), std::size_t(f.keptAtLeast)) << what;
        EXPECT_LE(later.lastKept(), std::size_t(f.keptAtMost)) << what;
    }
    std::string Differences() const
    {
        int differing = 0;
        std::ostringstream first;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                Uint32 a = Row(*drawn, y)[x], b = Row(*held, y)[x];
                if (a != b && differing++ == 0)
                    first << " first at (" << x << ", " << y << "): " << std::hex << a << " drawn, " << b << " held";
            }
        return differing ? std::to_string(differing) + " pixels differ;" + first.str() : "";
    }
};

// Moves a layer by (dx, dy) pixels.
std::function<void(Layer&)> By(float dx, float dy)
{
    return [dx, dy](Layer& l) {
        for (SDL_Vertex& v : l.v) v.position.x += dx, v.position.y += dy;
    };
}

TEST(RasteriserKeptRows, EveryFrameIsThePictureOfDrawingItAll)
{
    struct Case {
        const char* name;
        std::vector<Frame> frames;
    };
    const auto swapped = [] {
        auto l = Base();
        std::swap(l[1], l[2]);
        return l;
    };
    const auto without = [](std::size_t at) {
        auto l = Base();
        l.erase(l.begin() + std::ptrdiff_t(at));
        return l;
    };
    const auto flip = [](Layer& l) {
        std::swap(l.v[0].tex_coord, l.v[1].tex_coord);
        std::swap(l.v[2].tex_coord, l.v[3].tex_coord);
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"the same frame again keeps every band", {{}, {.keptAtLeast = Bands}}},
        {"a rect moved, then back",
         {{}, {.layers = BaseWith(2, By(0, 9)), .keptAtLeast = 1, .keptAtMost = Bands - 5},
          {.keptAtLeast = 1, .keptAtMost = Bands - 5}}},
        {"a rect moved by a fraction of a pixel", {{}, {.layers = BaseWith(1, By(0.4f, 0.3f))}, {}}},
        {"two translucent rects change places",
         {{}, {.layers = swapped(), .keptAtLeast = 1, .keptAtMost = Bands - 2}}},
        {"a colour changes",
         {{}, {.layers = BaseWith(3, [](Layer& l) { for (auto& v : l.v) v.color.g = 61; }),
               .keptAtLeast = 1, .keptAtMost = Bands - 4}}},
        {"a clip narrows",
         {{}, {.layers = BaseWith(2, [](Layer& l) { l.clip = {0, 0, 30, H}; }), .keptAtLeast = 1,
               .keptAtMost = Bands - 3}}},
        {"a texture is flipped", {{}, {.layers = BaseWith(3, flip), .keptAtLeast = 1, .keptAtMost = Bands - 4}}},
        // Inside the same box, so only the exact comparison tells them apart.
        {"a triangle's texture coordinate moves",
         {{}, {.layers = BaseWith(4, [](Layer& l) { l.v[2].tex_coord.x = 0.6f; }), .keptAtLeast = 1,
               .keptAtMost = Bands - 5}}},
        {"a triangle's corner moves inside its box",
         {{}, {.layers = BaseWith(4, [](Layer& l) { l.v[1].position.y = 33; }), .keptAtLeast = 1,
               .keptAtMost = Bands - 5}}},
        {"a shape goes, then comes back",
         {{}, {.layers = without(5), .keptAtLeast = 1, .keptAtMost = Bands - 5}, {.keptAtLeast = 1}}},
        {"the clear's colour changes", {{}, {.background = {1, 2, 3, 255}, .keptAtMost = 0}}},
        {"a frame without the clear between", {{}, {.layers = BaseWith(2, By(3, 0)), .clear = false, .keptAtMost = 0}, {.keptAtMost = 0}}},
        {"an immediate drawing between frames",
         {{}, {.before = [](Scene& s) { s.DrawNow(Rect(5, 20, 30, 8, Blue)); }, .keptAtMost = 0}}},
        {"an immediate clear between frames",
         {{}, {.before = [](Scene& s) { s.now.Clear(Blue); s.later.Clear(Blue); }, .keptAtMost = 0}}},
        {"a texture rebuilt in its place",
         {{}, {.before = [](Scene& s) { s.textures[1] = CopyTexels(*Shape(16, false)); }, .keptAtLeast = 1,
               .keptAtMost = Bands - 5}}},
        {"the pixels written by hand, and said so",
         {{}, {.before = [](Scene& s) {
             for (SDL_Surface* t : {s.drawn.get(), s.held.get()}) Row(*t, 20)[7] = 0xFF123456u;
             s.later.ForgetKept();
         }, .keptAtMost = 0}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        Scene scene;
        for (std::size_t k = 0; k < c.frames.size(); ++k)
            scene.Check(c.frames[k], std::string(c.name) + ", frame " + std::to_string(k));
    }
}

// An image made by hand has no generation: its texels may change without anyone saying so, so
// the rows it touches are always drawn.
TEST(RasteriserKeptRows, TexelsOfUnknownContentAreAlwaysDrawn)
{
    Scene scene;
    scene.textures[0].generation = 0;
    scene.Check({}, "first");
    SurfacePtr square(SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_RGBA32));
    SDL_FillRect(square.get(), nullptr, SDL_MapRGBA(square->format, 255, 255, 255, 200));
    scene.textures[0] = CopyTexels(*square);
    scene.textures[0].generation = 0;
    scene.Check({.keptAtLeast = 1, .keptAtMost = Bands - 4}, "the disc's four bands drawn");
}

// The surface's pixels moved elsewhere (a new buffer of the same size): nothing of the old is there.
TEST(RasteriserKeptRows, ANewBufferStartsAfresh)
{
    Scene scene;
    scene.Check({}, "first");
    std::vector<Uint32> elsewhere(std::size_t(scene.held->pitch / 4) * H, 0xFF00FF00u);
    void* old = scene.held->pixels;
    scene.held->pixels = elsewhere.data();
    scene.Check({.keptAtMost = 0}, "in the new buffer");
    scene.held->pixels = old;
}

} // namespace
} // namespace Engine
