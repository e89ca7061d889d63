// The software target's rasteriser against SDL's own software RenderGeometry: the same triangles,
// drawn by both into small ARGB8888 surfaces over the same background, must give the same picture
// within a small per-channel tolerance (SDL rounds some blends a little differently).

#include "engine/render/rasteriser.h"
#include "engine/render/texture_pixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <span>
#include <sstream>
#include <string>
#include <vector>

namespace Engine {
namespace {

// The cases' coordinates are written for this small size. Shapes meant to stay inside reach about
// 22 by 19, while the clipped case runs from -7.5 to 30 across and from -6 to 40 down, so it
// passes all four edges. Changing the size changes what the cases cover.
constexpr int Width = 24;
constexpr int Height = 20;
// Alpha is 255 because the SDL side also clears with 255 and the check for untouched pixels
// expects 0xFF in the top byte.
constexpr SDL_Color Background{40, 60, 90, 255};
// Applies per channel, and only against SDL: 100 against 102 passes, 100 against 103 counts the
// pixel as different. Comparisons between two of our own pictures allow no difference at all.
constexpr int Tolerance = 2;

// Both sides of a comparison take their surface from here, so size and format agree and whole
// 32-bit pixels can be compared directly.
SurfacePtr MakeTarget()
{
    return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_ARGB8888));
}

Uint32 PixelOf(const SDL_Surface& s, int x, int y)
{
    // The pitch counts bytes and may exceed the width times four, so the row is found through a
    // byte pointer and only then indexed in whole pixels. Nothing checks x and y; they must lie
    // inside the surface.
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s.pixels) + std::ptrdiff_t(y) * s.pitch)[x];
}

// An ARGB8888 pixel as ABGR8888 holds the same colour, and back.
Uint32 SwapRedBlue(Uint32 p) { return (p & 0xFF00FF00u) | (p >> 16 & 0xFFu) | (p & 0xFFu) << 16; }

// Pixels of an ABGR8888 picture that are not exactly those of the same colours in ARGB8888, with
// the first of them described.
int DifferInOrder(const SDL_Surface& argb, const SDL_Surface& abgr, std::string& first)
{
    // Loops over the first surface's size, so the second must be at least as large. When nothing
    // differs, the count is 0 and the caller's string is left as it was.
    int differing = 0;
    for (int y = 0; y < argb.h; ++y)
        for (int x = 0; x < argb.w; ++x) {
            // The ABGR pixel is turned round before comparing, so both values read as ARGB in the
            // message too. For example 0xFF332211 becomes 0xFF112233: alpha and green stay, the
            // low and third bytes change places.
            Uint32 a = PixelOf(argb, x, y), b = SwapRedBlue(PixelOf(abgr, x, y));
            if (a != b && differing++ == 0) {
                std::ostringstream os;
                os << "first at (" << x << ", " << y << "): " << std::hex << a << " in ARGB, " << b << " in ABGR";
                first = os.str();
            }
        }
    return differing;
}

// Texels as RGBA32 from a function of the texel position.
SurfacePtr MakeTexture(int w, int h, const std::function<SDL_Color(int, int)>& texel)
{
    // RGBA32 names the order of bytes in memory, whatever the machine's byte order, so the four
    // channels can be written one byte at a time as red, green, blue, alpha.
    SurfacePtr s(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            SDL_Color c = texel(x, y);
            // Rows start at multiples of the pitch and each texel takes four bytes, hence x * 4 on
            // a byte pointer.
            auto* p = static_cast<Uint8*>(s->pixels) + std::ptrdiff_t(y) * s->pitch + x * 4;
            p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
        }
    return s;
}

SurfacePtr Gradient(int w, int h)
{
    return MakeTexture(w, h, [](int x, int y) {
        // The remainders bind before the sums, so red stays in 20 to 249, green in 11 to 200 and
        // blue in 0 to 254; no channel wraps. Texel (2, 0) is 94, 200, 0. Neighbours differ along
        // both axes, so a flipped or shifted lookup shows up in the picture.
        return SDL_Color{Uint8(20 + x * 37 % 230), Uint8(200 - y * 23 % 190), Uint8(x * y * 11 % 255),
                         Uint8(x == 0 ? 0 : 255 - (x + y) * 13 % 200)};
    });
}

// White with transparent corners: a disc of coverage, like the procedural shapes.
SurfacePtr Disc(int size)
{
    // The distance is measured from the texel's centre to the rim of a circle that touches the
    // texture's sides: negative inside, positive outside. For size 16 the corner texel is about
    // 2.6 outside and the middle of a side about 0.48 inside.
    return MakeTexture(size, size, [size](int x, int y) {
        float d =
            std::hypot(float(x) + 0.5f - float(size) * 0.5f, float(y) + 0.5f - float(size) * 0.5f) - float(size) * 0.5f;
        // Coverage falls from 1 to 0 over one texel around the rim: a centre exactly on the rim
        // gives 0.5, stored as 128, and one half a texel or more inside gives 255. Colour stays
        // white even where alpha is 0, which keeps the texture one of coverage only.
        return SDL_Color{255, 255, 255, Uint8(std::lround(std::clamp(0.5f - d, 0.0f, 1.0f) * 255))};
    });
}

SDL_Vertex V(float x, float y, SDL_Color c, float u = 0, float v = 0) { return {{x, y}, c, {u, v}}; }

// A quad as the painter sends it: corners top-left, top-right, bottom-right, bottom-left.
void AddQuad(std::vector<SDL_Vertex>& v, std::vector<int>& i, const SDL_FPoint (&p)[4], SDL_Color c, float u0 = 0,
             float v0 = 0, float u1 = 1, float v1 = 1)
{
    // Indices count from the vertices already in the list, so several shapes can be appended to
    // one draw.
    int base = int(v.size());
    v.push_back(V(p[0].x, p[0].y, c, u0, v0));
    v.push_back(V(p[1].x, p[1].y, c, u1, v0));
    v.push_back(V(p[2].x, p[2].y, c, u1, v1));
    v.push_back(V(p[3].x, p[3].y, c, u0, v1));
    // Two triangles that share the diagonal from corner 0 to corner 2. A second quad in the same
    // lists gets 4, 5, 6, 4, 6, 7.
    for (int k : {0, 1, 2, 0, 2, 3}) i.push_back(base + k);
}

void AddRect(std::vector<SDL_Vertex>& v, std::vector<int>& i, float x, float y, float w, float h, SDL_Color c,
             float u0 = 0, float v0 = 0, float u1 = 1, float v1 = 1)
{
    // The texture corners follow the rectangle's corners, so passing 1, 1, 0, 0 for them flips the
    // picture both ways while the outline stays the same.
    AddQuad(v, i, {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, c, u0, v0, u1, v1);
}

// A square of side `size` around (cx, cy) turned by `degrees`.
void AddTurned(std::vector<SDL_Vertex>& v, std::vector<int>& i, float cx, float cy, float size, float degrees,
               SDL_Color c)
{
    float a = degrees * std::numbers::pi_v<float> / 180, h = size * 0.5f;
    auto at = [&](float x, float y) {
        // The usual rotation, but with y growing downwards a positive angle turns clockwise on
        // screen: at 90 degrees the top-left corner lands at the top right.
        return SDL_FPoint{cx + x * std::cos(a) - y * std::sin(a), cy + x * std::sin(a) + y * std::cos(a)};
    };
    // The corners are turned after being named, so the texture's default 0 to 1 coordinates turn
    // with the square.
    AddQuad(v, i, {at(-h, -h), at(h, -h), at(h, h), at(-h, h)}, c);
}

struct Case {
    // Becomes part of the test's name through the last argument of the instantiation, so it must
    // be unique and made of characters GoogleTest accepts there: letters and digits, no spaces.
    const char* name;
    // Called from the test body, so no surface is created while the tests are being registered.
    std::function<SurfacePtr()> texture; // null: plain colour
    // Receives empty lists and either appends to them or assigns them whole.
    std::function<void(std::vector<SDL_Vertex>&, std::vector<int>&)> geometry;
    SDL_Rect clip{0, 0, Width, Height};
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case;
// without it a failing parameter would be printed as raw bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class RasteriserMatchesSdl : public ::testing::TestWithParam<Case> {};

// Draws one case three times: by SDL, by our rasteriser in ARGB8888 and by our rasteriser in
// ABGR8888. The first two are compared within the tolerance and the last two exactly, so an error
// in channel order can't hide behind SDL's rounding.
TEST_P(RasteriserMatchesSdl, SamePictureAsSdlSoftwareGeometry)
{
    const Case& c = GetParam();
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    c.geometry(vertices, indices);
    SurfacePtr texels = c.texture ? c.texture() : nullptr;
    // SDL's clip is set only when the case narrows it, whereas our Draw takes a clip each time.
    bool clipped = c.clip.x != 0 || c.clip.y != 0 || c.clip.w != Width || c.clip.h != Height;

    SurfacePtr expected = MakeTarget();
    // The renderer draws straight into this surface, so the surface must outlive it; declaring the
    // surface first makes it go last.
    SdlRendererPtr sdl(SDL_CreateSoftwareRenderer(expected.get()));
    ASSERT_TRUE(sdl) << SDL_GetError();
    // This colour is for the clear only. Geometry takes its colours from the vertices.
    SDL_SetRenderDrawColor(sdl.get(), Background.r, Background.g, Background.b, 255);
    SDL_RenderClear(sdl.get());
    // SDL uses the renderer's blend mode for geometry without a texture and the texture's own mode
    // for geometry with one, so both have to be set for alpha to blend in every case.
    SDL_SetRenderDrawBlendMode(sdl.get(), SDL_BLENDMODE_BLEND);
    if (clipped) SDL_RenderSetClipRect(sdl.get(), &c.clip);
    TexturePtr texture(texels ? SDL_CreateTextureFromSurface(sdl.get(), texels.get()) : nullptr);
    if (texture) SDL_SetTextureBlendMode(texture.get(), SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(sdl.get(), texture.get(), vertices.data(), int(vertices.size()), indices.data(),
                       int(indices.size()));
    // SDL may queue its drawing commands. Without the flush the surface could still lack the
    // shapes when its pixels are read below.
    SDL_RenderFlush(sdl.get());

    SurfacePtr actual = MakeTarget();
    Rasteriser rasteriser(*actual);
    rasteriser.Clear(Background);
    // Lives until after Draw, which is handed its address. A plain-colour case passes null instead
    // of the empty image.
    TexelImage image = texels ? CopyTexels(*texels) : TexelImage{};
    rasteriser.Draw(texels ? &image : nullptr, vertices, indices, c.clip);

    int differing = 0, changed = 0;
    std::ostringstream first;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            Uint32 e = PixelOf(*expected, x, y), a = PixelOf(*actual, x, y);
            // Counts what SDL changed from the background, which is 0xFF283C5A as a pixel. If a
            // case drew nothing, two blank pictures would match and the test would pass without
            // comparing anything; the first expectation below prevents that.
            if (e != (0xFF000000u | Uint32(Background.r) << 16 | Uint32(Background.g) << 8 | Background.b)) ++changed;
            // The channels are taken apart because the tolerance holds for each alone. The break
            // makes a pixel count once however many of its channels are off.
            for (int shift : {0, 8, 16, 24})
                if (std::abs(int((e >> shift) & 0xFF) - int((a >> shift) & 0xFF)) > Tolerance) {
                    if (differing++ == 0)
                        first << "first at (" << x << ", " << y << "): SDL " << std::hex << e << ", ours " << a;
                    break;
                }
        }
    EXPECT_GT(changed, 0) << "the case draws nothing to compare";
    EXPECT_EQ(differing, 0) << differing << " pixels differ; " << first.str();

    // The same colours, exactly, when the target keeps red in the low byte.
    SurfacePtr swapped(SDL_CreateRGBSurfaceWithFormat(0, Width, Height, 32, SDL_PIXELFORMAT_ABGR8888));
    Rasteriser inOrder(*swapped);
    inOrder.Clear(Background);
    // The texels are copied in the order of the target they will be drawn into; the vertex colours
    // are passed unchanged.
    TexelImage ordered = texels ? CopyTexels(*texels, SDL_PIXELFORMAT_ABGR8888) : TexelImage{};
    inOrder.Draw(texels ? &ordered : nullptr, vertices, indices, c.clip);
    std::string firstInOrder;
    // Compared with our own ARGB picture rather than SDL's, since only there can equality be
    // exact.
    EXPECT_EQ(DifferInOrder(*actual, *swapped, firstInOrder), 0) << firstInOrder;
}

const SDL_Color Opaque{230, 120, 30, 255};
// Translucent and with three different colour channels, so both blending and a swap of red and
// blue show in the result.
const SDL_Color Tint{200, 120, 60, 160};
// Leaves a texture's own colours and alpha unscaled.
const SDL_Color White{255, 255, 255, 255};

INSTANTIATE_TEST_SUITE_P(
    Cases, RasteriserMatchesSdl,
    ::testing::Values(Case{"OpaqueRectAtFractionalPixels", nullptr,
                           [](auto& v, auto& i) { AddRect(v, i, 2.7f, 3.4f, 9.6f, 5.5f, Opaque); }},
                      Case{"HalfTransparentRectsOverlapInOrder", nullptr,
                           [](auto& v, auto& i) {
                               // The two overlap from 6.5 to 14 across and from 5.2 to 12 down,
                               // where order matters: red then blue leaves the red channel at
                               // about 90, blue then red at about 140, far beyond the tolerance.
                               AddRect(v, i, 2, 2, 12, 10, {255, 0, 0, 128});
                               AddRect(v, i, 6.5f, 5.2f, 12, 10, {0, 80, 255, 100});
                           }},
                      Case{"TintedHalfTransparentTexture", [] { return Gradient(8, 6); },
                           [](auto& v, auto& i) { AddRect(v, i, 3.2f, 4.9f, 8, 6, Tint); }},
                      Case{"TextureAtItsOwnSize", [] { return Gradient(9, 7); },
                           [](auto& v, auto& i) { AddRect(v, i, 5.6f, 2.3f, 9, 7, White); }},
                      Case{"TextureMagnifiedTwice", [] { return Gradient(5, 4); },
                           [](auto& v, auto& i) { AddRect(v, i, 4, 3, 10, 8, White); }},
                      Case{"TextureFlippedBothWays", [] { return Gradient(7, 5); },
                           [](auto& v, auto& i) { AddRect(v, i, 6, 6, 7, 5, Tint, 1, 1, 0, 0); }},
                      Case{"TextureWithTransparentCorners", [] { return Disc(12); },
                           [](auto& v, auto& i) {
                               // One disc lies half a pixel off the grid and the other exactly on
                               // it, and they overlap, so the second one's soft rim is blended
                               // over an already drawn disc.
                               AddRect(v, i, 5.5f, 3.5f, 12, 12, {90, 220, 140, 255});
                               AddRect(v, i, 1, 1, 12, 12, {255, 255, 0, 120});
                           }},
                      Case{"TurnedQuad", nullptr,
                           [](auto& v, auto& i) { AddTurned(v, i, 11.3f, 9.6f, 11, 30, Opaque); }},
                      Case{"TurnedTexturedQuad", [] { return Gradient(9, 9); },
                           [](auto& v, auto& i) { AddTurned(v, i, 12, 10, 13, 25, Tint); }},
                      Case{"TurnedDiscTexture", [] { return Disc(14); },
                           [](auto& v, auto& i) {
                               AddTurned(v, i, 11, 9, 14, 60, {250, 250, 250, 200});
                           }},
                      Case{"TriangleWithVertexColours", nullptr,
                           [](auto& v, auto& i) {
                               // Colour and alpha both differ at each corner, so the interpolation
                               // of all four channels is compared.
                               v = {V(1.5f, 2.2f, {255, 0, 0, 255}), V(21.7f, 6.1f, {0, 255, 0, 160}),
                                    V(7.3f, 18.8f, {0, 0, 255, 60})};
                               i = {0, 1, 2};
                           }},
                      Case{"TexturedTriangleWithVertexColours", [] { return Gradient(6, 6); },
                           [](auto& v, auto& i) {
                               v = {V(2, 1, {255, 255, 255, 255}, 0, 0), V(22, 4, {255, 128, 0, 200}, 1, 0),
                                    V(5, 19, {60, 255, 255, 120}, 0, 1)};
                               // Listed backwards, which winds this triangle the other way from
                               // the untextured one above: the direction of the corners must not
                               // decide whether it is drawn.
                               i = {2, 1, 0};
                           }},
                      Case{"EdgesSharedByAFanAreDrawnOnce", nullptr,
                           [](auto& v, auto& i) {
                               // Alpha 100 makes a doubled edge visible. One blend lifts the
                               // background's red from 40 to about 124, a second one to about 176,
                               // so a pixel drawn by both neighbours of an edge fails the
                               // comparison.
                               v = {V(12, 10, {255, 255, 255, 100}), V(2, 2, {255, 255, 255, 100}),
                                    V(22, 2, {255, 255, 255, 100}), V(22, 18, {255, 255, 255, 100}),
                                    V(2, 18, {255, 255, 255, 100})};
                               // Four triangles around vertex 0, the last returning to vertex 1,
                               // so each spoke is shared by two triangles and the fan closes.
                               i = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1};
                           }},
                      Case{"ClippedAtEveryEdgeOfTheTarget", [] { return Disc(30); },
                           [](auto& v, auto& i) {
                               AddRect(v, i, -7.5f, -6, 30, 30, {255, 200, 100, 230});
                               // Its texture coordinates all at the disc's opaque middle.
                               v.push_back(V(-3.6f, 10.5f, {0, 255, 0, 255}, 0.5f, 0.5f));
                               v.push_back(V(30, -5, {0, 255, 0, 255}, 0.5f, 0.5f));
                               v.push_back(V(20, 40, {0, 255, 0, 255}, 0.5f, 0.5f));
                               // The rectangle has taken vertices 0 to 3, so the triangle's are 4
                               // to 6. Its corners lie beyond the left, the top right and the
                               // bottom of the target.
                               i.insert(i.end(), {4, 5, 6});
                           }},
                      Case{"InsideTheClipRectangleOnly", [] { return Gradient(16, 16); },
                           [](auto& v, auto& i) {
                               // The clip keeps columns 5 to 15 and rows 4 to 12. The textured
                               // rectangle passes it on all four sides and the turned square on
                               // the top, right and bottom.
                               AddRect(v, i, 2, 1, 16, 16, Tint);
                               AddTurned(v, i, 14, 12, 12, 45, {20, 255, 40, 255});
                           },
                           SDL_Rect{5, 4, 11, 9}}),
    [](const ::testing::TestParamInfo<Case>& testInfo) { return std::string(testInfo.param.name); });

// Alpha-only textures are drawn by pieces of their rows, opaque ones filled and the gaps skipped;
// that must give exactly the picture of blending every texel, however the texture is stretched,
// flipped or clipped.
TEST(Rasteriser, RunsOfCoverageDrawExactlyAsEveryTexel)
{
    // A ring's rows have two opaque runs; the bar has an opaque gap inside its opaque run.
    auto ring = [] {
        return MakeTexture(16, 16, [](int x, int y) {
            // The distance to a band around radius 5.5 that reaches 2 to either side. Subtracting
            // 7.5 from the texel index measures from the middle of the 16 texels.
            float d = std::fabs(std::hypot(float(x) - 7.5f, float(y) - 7.5f) - 5.5f) - 2.0f;
            return SDL_Color{255, 255, 255, Uint8(std::lround(std::clamp(0.5f - d, 0.0f, 1.0f) * 255))};
        });
    };
    auto bar = [] {
        return MakeTexture(12, 3, [](int x, int) {
            // Columns 0 and 1 are empty, 2 to 5 and 7 to 11 are solid, and the single texel of
            // alpha 90 in column 6 splits the solid part in two.
            return SDL_Color{255, 255, 255, Uint8(x == 6 ? 90 : x < 2 ? 0 : 255)};
        });
    };
    struct Mapping {
        const char* name;
        // Position and size of the rectangle, then the texture coordinates of its top-left and
        // bottom-right corners.
        float x, y, w, h, u0, v0, u1, v1;
        SDL_Rect clip;
    };
    // The names fit the 16 by 16 textures. The 12 by 3 bar and the 16 by 13 strokes go through the
    // same rectangles and are stretched even by the ones called exact.
    const Mapping mappings[] = {
        {"exact", 3, 2, 16, 16, 0, 0, 1, 1, {0, 0, Width, Height}},
        {"exact, clipped", 3, 2, 16, 16, 0, 0, 1, 1, {6, 4, 9, 10}},
        // Edges by the end of the target's rows, the last row included.
        {"exact, in the bottom right corner",
         float(Width - 15),
         float(Height - 14),
         16,
         16,
         0,
         0,
         1,
         1,
         {0, 0, Width, Height}},
        {"fractional", 2.6f, 1.3f, 16, 16, 0, 0, 1, 1, {0, 0, Width, Height}},
        {"magnified", -3, -2, 30, 27, 0, 0, 1, 1, {0, 0, Width, Height}},
        {"shrunk", 4, 3, 9, 7, 0, 0, 1, 1, {0, 0, Width, Height}},
        {"flipped", 1, 1, 21, 17, 1, 1, 0, 0, {0, 0, Width, Height}},
        {"part, clipped", 0.5f, 0.5f, 22, 19, 0.2f, 0.1f, 0.9f, 0.8f, {3, 2, 15, 13}},
    };
    // Rows like a line of glyphs: opaque and transparent runs on both sides of the piece length, and
    // partly covered pieces from one texel to nine (short ones are blended pixel by pixel).
    auto strokes = [] {
        // Each string must have 16 characters and there must be 13 of them, to match the texture's
        // size below. Being static, the table can be read by the inner lambda without a capture.
        static const char* const rows[] = {
            "##########......", "...##..5########", "........########", "6.........###...", "################",
            "................", "#.#.#.#.#.#.#.#.", "1234567899876543", "..#######.######", "#..#........75.3",
            "3.....3........#", "2......2.......4", "9.#.#..4........"};
        return MakeTexture(16, 13, [](int x, int y) {
            char c = rows[y][x];
            // A digit stands for partial coverage in steps of 25: '1' gives 25, '5' gives 125 and
            // '9' gives 225, so no digit reaches the 255 of a solid texel.
            return SDL_Color{255, 255, 255, Uint8(c == '#' ? 255 : c == '.' ? 0 : (c - '0') * 25)};
        });
    };
    const std::function<SurfacePtr()> textures[] = {[] { return Disc(16); }, ring, bar, strokes};
    for (const auto& make : textures)
        for (const Mapping& m : mappings)
            for (SDL_Color colour : {White, Tint}) {
                SurfacePtr texels = make();
                TexelImage runs = CopyTexels(*texels);
                // Guards the premise: a texture not recognised as coverage only, or one without
                // its row table, would make both drawings below take the same way and the
                // comparison would prove nothing.
                ASSERT_TRUE(runs.alphaOnly);
                ASSERT_EQ(runs.rowStart.size(), std::size_t(runs.height) + 1);
                // The copy keeps the same coverage values and loses only the tables of pieces, so
                // any difference between the two pictures comes from drawing by runs.
                TexelImage plain = runs;
                plain.pieces.clear();
                plain.rowStart.clear();
                std::vector<SDL_Vertex> v;
                std::vector<int> i;
                AddRect(v, i, m.x, m.y, m.w, m.h, colour, m.u0, m.v0, m.u1, m.v1);
                SurfacePtr a = MakeTarget(), b = MakeTarget();
                // A temporary rasteriser is enough here because Clear and Draw write to the
                // surface at once; the surface carries the picture from one to the next. Held
                // drawing needs one object from the first Hold to Finish.
                Rasteriser(*a).Clear(Background);
                Rasteriser(*b).Clear(Background);
                Rasteriser(*a).Draw(&runs, v, i, m.clip);
                Rasteriser(*b).Draw(&plain, v, i, m.clip);
                int differing = 0;
                for (int y = 0; y < Height; ++y)
                    for (int x = 0; x < Width; ++x) differing += PixelOf(*a, x, y) != PixelOf(*b, x, y);
                EXPECT_EQ(differing, 0) << runs.width << "x" << runs.height << " texture, " << m.name << ", alpha "
                                        << int(colour.a);
            }
}

// Held drawing skips what later opaque shapes cover; the picture must be exactly the one of drawing
// everything in order, whatever covers what: colours, textures (their solid texels only), alpha,
// clips, turned and graded triangles cut into pieces, rows across the cover's bands.
constexpr int HeldWidth = 61, HeldHeight = 47; // neither a multiple of the cover's bands nor of 64 columns

// Each scene is drawn three ways: at once and in order, held in ARGB8888, and held in ABGR8888.
// The first is the reference, and both held pictures must equal it to the last bit, since skipping
// hidden pixels may save work but must not change a result.
TEST(Rasteriser, HeldFrameGivesExactlyThePictureOfDrawingInOrder)
{
    constexpr int W = HeldWidth, H = HeldHeight;
    struct Layer {
        int texture = -1; // into the textures below; -1: plain colour, -2: a clear
        // The empty defaults allow a clear to be written as just Layer{-2}.
        std::vector<SDL_Vertex> v = {};
        std::vector<int> i = {};
        SDL_Rect clip{0, 0, HeldWidth, HeldHeight};
    };
    auto rect = [](int texture, float x, float y, float w, float h, SDL_Color c,
                   SDL_Rect clip = {0, 0, HeldWidth, HeldHeight}, float u0 = 0, float v0 = 0, float u1 = 1,
                   float v1 = 1) {
        Layer l{texture, {}, {}, clip};
        AddRect(l.v, l.i, x, y, w, h, c, u0, v0, u1, v1);
        return l;
    };
    auto turned = [](float cx, float cy, float size, float degrees, SDL_Color c) {
        Layer l;
        AddTurned(l.v, l.i, cx, cy, size, degrees, c);
        return l;
    };
    // A fan of graded triangles over most of the picture, like a trail's.
    auto graded = [] {
        Layer l;
        // Used as the lower layer in nearly all scenes: its colours change from pixel to pixel, so
        // a span wrongly skipped, or cut and restarted at the wrong column, leaves a visible
        // difference.
        l.v = {V(30, 23, {255, 0, 0, 255}), V(1, 2, {0, 255, 0, 200}), V(59, 4, {0, 0, 255, 90}),
               V(58, 45, {255, 255, 0, 255}), V(2, 44, {0, 255, 255, 140})};
        l.i = {0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1};
        return l;
    };
    // A textured, vertex-coloured triangle across the picture.
    auto texturedTriangle = [](int texture) {
        Layer l;
        l.texture = texture;
        l.v = {V(1, 1, {255, 255, 255, 255}, 0, 0), V(60, 9, {255, 128, 0, 200}, 1, 0.2f),
               V(9, 46, {60, 255, 255, 230}, 0.1f, 1)};
        l.i = {0, 1, 2};
        return l;
    };
    // The last two have alpha below 255, so shapes in these colours must never hide what lies
    // under them.
    const SDL_Color red{220, 40, 30, 255}, blue{20, 60, 230, 255}, half{255, 255, 255, 128},
        tintedAlpha{90, 220, 140, 200};
    struct Scene {
        const char* name;
        std::vector<Layer> layers;
        // When false, the scene starts from the pattern already in the surfaces, which must
        // survive wherever nothing is drawn.
        bool clearFirst = true;
        // Keeps the test from passing when nothing is ever skipped. In the first scene the red
        // rectangle, 10 to 22 by 8 to 17, lies wholly inside the later blue one, 6.5 to 36.5 by
        // 5.3 to 25.3, so at least 1 must be reported hidden. The default 0 asks for nothing.
        int hiddenAtLeast = 0;
    };
    // Textures: 0 a gradient, 1 a disc at 16 pixels, 2 a ring.
    const std::vector<Scene> scenes = {
        {"opaque over opaque", {graded(), rect(-1, 10, 8, 12, 9, red), rect(-1, 6.5f, 5.3f, 30, 20, blue)}, true, 1},
        {"translucent over opaque", {graded(), rect(-1, 6, 5, 30, 20, red), rect(-1, 3, 2, 40, 30, half)}},
        {"tinted alpha over opaque", {graded(), rect(-1, 6, 5, 30, 20, red), rect(1, 9, 7, 16, 16, tintedAlpha)}},
        {"opaque disc over a gradient and a graded fan",
         {rect(0, 0, 0, W, H, {255, 255, 255, 255}), graded(), rect(1, 20, 12, 16, 16, red),
          rect(1, 27.5f, 17.5f, 16, 16, blue)}},
        {"ring: two covers in a row, the hole left",
         {graded(), texturedTriangle(0), rect(2, 10, 10, 16, 16, red), rect(2, 30, 3, 32, 32, blue)}},
        {"clipped cover covers its clip only",
         {graded(), rect(-1, 4, 4, 50, 36, blue, {10, 9, 23, 17}), rect(-1, 0, 0, 40, 30, red, {20, 13, 30, 30})}},
        {"clip across the bands", {graded(), texturedTriangle(0), rect(-1, 0, 0, W, H, red, {3, 5, 50, 7})}},
        {"turned quads under and over a cover",
         {graded(), turned(25, 20, 26, 30, tintedAlpha), rect(-1, 12, 9.5f, 22, 13, blue),
          turned(30, 22, 12, 60, red)}},
        {"graded and textured triangles cut by a grid of covers",
         {graded(), texturedTriangle(0), rect(-1, 5, 3, 7, 11, red), rect(-1, 17, 3, 9, 11, blue),
          rect(-1, 30.4f, 3.6f, 9, 30, red), rect(-1, 44, 16, 17, 7, blue), rect(-1, 3, 30, 55, 4, red)}},
        {"stretched and flipped textures",
         {graded(), rect(1, 4, 3, 40, 33, red), rect(0, 10, 10, 30, 20, red, {0, 0, W, H}, 1, 1, 0, 0),
          rect(1, 20.5f, 8.25f, 27, 31, blue, {0, 0, W, H}, 1, 0, 0, 1)}},
        {"the whole picture covered, then a translucent rect",
         {graded(), rect(-1, -5, -5, W + 10, H + 10, red), rect(-1, 10, 10, 20, 20, half)},
         true,
         2},
        {"no clear", {graded(), rect(-1, 5, 5, 20, 20, blue), rect(1, 12, 10, 16, 16, red)}, false},
        {"a clear in the middle",
         {graded(), rect(-1, 5, 5, 20, 20, blue), Layer{-2}, rect(1, 12, 10, 16, 16, red)},
         true,
         3},
    };
    // The order here is what the layers' texture numbers refer to.
    const SurfacePtr textureSurfaces[] = {
        Gradient(9, 7), Disc(16), MakeTexture(16, 16, [](int x, int y) {
            float d = std::fabs(std::hypot(float(x) - 7.5f, float(y) - 7.5f) - 5.5f) - 2.0f;
            return SDL_Color{255, 255, 255, Uint8(std::lround(std::clamp(0.5f - d, 0.0f, 1.0f) * 255))};
        })};
    // One set per channel order, with matching positions. Both are filled before any element's
    // address is taken, because push_back may move the elements, and both outlive the Finish calls
    // below.
    std::vector<TexelImage> textures, texturesInOrder;
    for (const auto& t : textureSurfaces) {
        textures.push_back(CopyTexels(*t));
        texturesInOrder.push_back(CopyTexels(*t, SDL_PIXELFORMAT_ABGR8888));
    }
    // Differs from the first clear's colour, so a middle clear that is dropped or drawn too early
    // can be seen.
    const SDL_Color middleClear{200, 190, 10, 255};

    auto target = [](Uint32 format = SDL_PIXELFORMAT_ARGB8888) {
        return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, format));
    };
    for (const Scene& scene : scenes) {
        // `inOrder` is held as `held` is, in ABGR8888: red in the low byte.
        SurfacePtr drawn = target(), held = target(), inOrder = target(SDL_PIXELFORMAT_ABGR8888);
        // Something to keep where nothing clears.
        for (SDL_Surface* s : {drawn.get(), held.get(), inOrder.get()})
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x) {
                    // Red grows with x and blue with y, so each pixel is unique: (10, 4) holds
                    // 0xFF280014. At 61 by 47 the largest values are 240 and 230, so neither
                    // spills into another channel.
                    Uint32 keep = 0xFF000000u | Uint32(x * 4) << 16 | Uint32(y * 5);
                    reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + std::ptrdiff_t(y) * s->pitch)[x] =
                        s == inOrder.get() ? SwapRedBlue(keep) : keep;
                }
        // These keep their held shapes between calls, so the same three objects serve the whole
        // scene.
        Rasteriser now(*drawn), later(*held), swapped(*inOrder);
        if (scene.clearFirst) {
            now.Clear(Background);
            later.HoldClear(Background);
            swapped.HoldClear(Background);
        }
        for (const Layer& l : scene.layers) {
            if (l.texture == -2) {
                now.Clear(middleClear);
                later.HoldClear(middleClear);
                swapped.HoldClear(middleClear);
                continue;
            }
            // Plain colour passes no texture. Clears have already left the loop turn above, so -1
            // is the only negative value that gets here.
            const TexelImage* texels = l.texture >= 0 ? &textures[std::size_t(l.texture)] : nullptr;
            now.Draw(texels, l.v, l.i, l.clip);
            later.Hold(texels, l.v, l.i, l.clip);
            swapped.Hold(l.texture >= 0 ? &texturesInOrder[std::size_t(l.texture)] : nullptr, l.v, l.i, l.clip);
        }
        // Up to this point the held pictures are only recorded; Finish does the drawing, so the
        // surfaces must not be compared before it.
        EXPECT_TRUE(later.holding());
        later.Finish();
        swapped.Finish();
        std::string firstInOrder;
        EXPECT_EQ(DifferInOrder(*drawn, *inOrder, firstInOrder), 0) << scene.name << ", in ABGR8888: " << firstInOrder;
        EXPECT_FALSE(later.holding());
        EXPECT_GE(later.lastHidden(), std::size_t(scene.hiddenAtLeast)) << scene.name;
        int differing = 0;
        std::ostringstream first;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                Uint32 a = PixelOf(*drawn, x, y), b = PixelOf(*held, x, y);
                if (a != b && differing++ == 0)
                    first << " first at (" << x << ", " << y << "): " << std::hex << a << " drawn, " << b << " held";
            }
        EXPECT_EQ(differing, 0) << scene.name << ":" << first.str();
    }
}

// A rectangle held as one (the painter's quads) gives exactly the picture of holding its two
// triangles: clipped or not, over the target's edges, stretched, flipped, mirrored, translucent,
// over other shapes and partly covered by a later one.
TEST(Rasteriser, RectHeldAsOneDrawsAsItsTwoTriangles)
{
    constexpr int W = HeldWidth, H = HeldHeight;
    struct Mapping {
        const char* name;
        // Texture corners default to the whole texture and the clip to the whole target, so most
        // entries give only a place and a size.
        float x, y, w, h, u0 = 0, v0 = 0, u1 = 1, v1 = 1;
        SDL_Rect clip{0, 0, HeldWidth, HeldHeight};
        bool mirrored = false; // corners given from the bottom right, as a sprite turned half round
    };
    // clang-format off
    const Mapping mappings[] = {
        {"whole pixels", 5, 4, 16, 16},
        {"fractional", 7.6f, 3.3f, 16.5f, 15.8f},
        {"clipped", 5, 4, 16, 16, 0, 0, 1, 1, {9, 7, 6, 30}},
        {"over the top left", -6.5f, -5.2f, 16, 16},
        {"over the bottom right", float(W - 9), float(H - 7), 16, 16},
        {"larger than the target", -10, -10, W + 20.f, H + 20.f},
        {"outside", float(W + 2), 3, 16, 16},
        {"magnified", 2, 3, 40, 37},
        {"shrunk", 9, 6, 7, 9},
        {"flipped", 3, 5, 16, 16, 1, 1, 0, 0},
        {"part of the texture", 4, 4, 30, 20, 0.25f, 0.1f, 0.8f, 0.9f, {6, 5, 40, 30}},
        {"mirrored", 11, 9, 16, 16, 0, 0, 1, 1, {0, 0, HeldWidth, HeldHeight}, true},
        {"less than a pixel", 20.2f, 20.1f, 0.7f, 9},
    };
    // clang-format on
    const SurfacePtr textureSurfaces[] = {Gradient(9, 7), Disc(16)};
    // Filled completely before the loops below take the addresses of its elements.
    std::vector<TexelImage> textures;
    for (const auto& t : textureSurfaces) textures.push_back(CopyTexels(*t));
    // A graded layer beneath, partly translucent, so what shows through or around the rectangle
    // varies from pixel to pixel.
    std::vector<SDL_Vertex> under{V(30, 23, {255, 0, 0, 255}), V(1, 2, {0, 255, 0, 200}), V(59, 4, {0, 0, 255, 90}),
                                  V(58, 45, {255, 255, 0, 255})};
    const std::vector<int> underIndices{0, 1, 2, 0, 2, 3};
    std::vector<SDL_Vertex> over;
    std::vector<int> overIndices;
    // Opaque and held last, from 12 to 42 across and 15 to 21 down: it covers a strip of many of
    // the rectangles, so they are also compared when partly hidden.
    AddRect(over, overIndices, 12, 15, 30, 6, {20, 60, 230, 255});

    auto target = [] { return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888)); };
    for (const Mapping& m : mappings)
        for (const TexelImage* texture : std::initializer_list<const TexelImage*>{nullptr, &textures[0], &textures[1]})
            for (SDL_Color colour : {Opaque, Tint}) {
                std::vector<SDL_Vertex> v;
                std::vector<int> i;
                const float x0 = m.x, y0 = m.y, x1 = m.x + m.w, y1 = m.y + m.h;
                // Starting at the bottom right gives that corner the texture's first coordinates.
                // The rectangle covers the same pixels, but its texture appears turned half round.
                if (m.mirrored) AddQuad(v, i, {{x1, y1}, {x0, y1}, {x0, y0}, {x1, y0}}, colour, m.u0, m.v0, m.u1, m.v1);
                else AddQuad(v, i, {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}, colour, m.u0, m.v0, m.u1, m.v1);
                RectQuad rect;
                // Fills the rectangle used below, so a refusal has to stop the test.
                ASSERT_TRUE(QuadAsRect(v[0], v[1], v[2], v[3], rect)) << m.name;

                SurfacePtr asTriangles = target(), asRect = target();
                Rasteriser a(*asTriangles), b(*asRect);
                // Both rasterisers get the same calls before and after; only the one shape between
                // them is held in two different ways.
                for (Rasteriser* r : {&a, &b}) {
                    r->HoldClear(Background);
                    r->Hold(nullptr, under, underIndices, {0, 0, W, H});
                }
                a.Hold(texture, v, i, m.clip);
                b.HoldRect(texture, rect, m.clip);
                for (Rasteriser* r : {&a, &b}) {
                    r->Hold(nullptr, over, overIndices, {0, 0, W, H});
                    r->Finish();
                }
                int differing = 0;
                for (int y = 0; y < H; ++y)
                    for (int x = 0; x < W; ++x) differing += PixelOf(*asTriangles, x, y) != PixelOf(*asRect, x, y);
                EXPECT_EQ(differing, 0) << m.name << (texture ? ", textured" : ", plain") << ", alpha "
                                        << int(colour.a);
            }
    // All of them in one frame, one after another, each inside its own clip.
    for (const TexelImage* texture : std::initializer_list<const TexelImage*>{nullptr, &textures[1]}) {
        // Here the rectangles overlap one another in a single frame, all in the translucent tint,
        // so each result depends on those before it and on their order.
        SurfacePtr asTriangles = target(), asRect = target();
        Rasteriser a(*asTriangles), b(*asRect);
        a.HoldClear(Background);
        b.HoldClear(Background);
        for (const Mapping& m : mappings) {
            std::vector<SDL_Vertex> v;
            std::vector<int> i;
            AddRect(v, i, m.x, m.y, m.w, m.h, Tint, m.u0, m.v0, m.u1, m.v1);
            RectQuad rect;
            ASSERT_TRUE(QuadAsRect(v[0], v[1], v[2], v[3], rect)) << m.name;
            a.Hold(texture, v, i, m.clip);
            b.HoldRect(texture, rect, m.clip);
        }
        a.Finish();
        b.Finish();
        int differing = 0;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) differing += PixelOf(*asTriangles, x, y) != PixelOf(*asRect, x, y);
        EXPECT_EQ(differing, 0) << "one frame, " << (texture ? "textured" : "plain");
    }
}

// Two held triangles that make an axis-aligned rectangle draw as that rectangle, whichever corner
// they start from and however their indices share the diagonal; any other pair draws as its two
// triangles held apart.
TEST(Rasteriser, HeldPairsDrawAsTheRectangleTheyMake)
{
    constexpr int W = HeldWidth, H = HeldHeight;
    // Fractional edges, so the rounding of the sides to pixels is compared as well.
    constexpr float x0 = 5.6f, y0 = 4.3f, x1 = 29.2f, y1 = 21.7f;
    const SDL_Color c = Opaque, other{1, 2, 3, 255};
    // The order AddQuad uses: two triangles on the diagonal from 0 to 2.
    const std::vector<int> painter{0, 1, 2, 0, 2, 3};
    struct Pair {
        const char* name;
        std::vector<SDL_Vertex> v;
        std::vector<int> i;
        // Chooses the reference: true compares with the rectangle in `expected`, false with the
        // two triangles. A pair is no rectangle when the shared side is not a diagonal, an edge
        // slants, the colours differ, the width is zero, or u runs along y, which one pair of
        // corner coordinates can't describe.
        bool rect;
        RectQuad expected{};
    };
    // The second is for pairs that start at the bottom right of the picture: the top-left corner
    // then carries texture coordinates 1, 1 and the bottom right 0, 0.
    const RectQuad upright{x0, y0, x1, y1, 0, 0, 1, 1, c}, mirrored{x0, y0, x1, y1, 1, 1, 0, 0, c};
    // clang-format off
    const Pair pairs[] = {
        {"first edge along x", {V(x0, y0, c, 0, 0), V(x1, y0, c, 1, 0), V(x1, y1, c, 1, 1), V(x0, y1, c, 0, 1)},
         painter, true, upright},
        {"first edge along y", {V(x0, y0, c, 0, 0), V(x0, y1, c, 0, 1), V(x1, y1, c, 1, 1), V(x1, y0, c, 1, 0)},
         painter, true, upright},
        {"from the bottom right", {V(x1, y1, c, 0, 0), V(x0, y1, c, 1, 0), V(x0, y0, c, 1, 1), V(x1, y0, c, 0, 1)},
         painter, true, mirrored},
        {"from the top right, along y", {V(x1, y0, c, 0, 1), V(x1, y1, c, 0, 0), V(x0, y1, c, 1, 0), V(x0, y0, c, 1, 1)},
         painter, true, mirrored},
        {"texture turned", {V(x0, y0, c, 0, 0), V(x0, y1, c, 1, 0), V(x1, y1, c, 1, 1), V(x1, y0, c, 0, 1)},
         painter, false},
        {"the other diagonal", {V(x0, y0, c, 0, 0), V(x1, y0, c, 1, 0), V(x1, y1, c, 1, 1), V(x0, y1, c, 0, 1)},
         {0, 1, 3, 1, 2, 3}, true, upright},
        {"sharing an edge", {V(x0, y0, c, 0, 0), V(x1, y0, c, 1, 0), V(x1, y1, c, 1, 1), V(x0, y1, c, 0, 1)},
         {0, 1, 2, 0, 1, 3}, false},
        {"slanted", {V(x0, y0, c, 0, 0), V(x1, y0 + 1, c, 1, 0), V(x1, y1, c, 1, 1), V(x0, y1, c, 0, 1)},
         painter, false},
        {"two colours", {V(x0, y0, c, 0, 0), V(x0, y1, c, 0, 1), V(x1, y1, other, 1, 1), V(x1, y0, c, 1, 0)},
         painter, false},
        {"no width", {V(x0, y0, c, 0, 0), V(x0, y1, c, 0, 1), V(x0, y1, c, 1, 1), V(x0, y0, c, 1, 0)},
         painter, false},
    };
    // clang-format on
    const SurfacePtr gradient = Gradient(9, 7);
    const TexelImage texels = CopyTexels(*gradient);
    auto target = [] { return SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888)); };
    for (const Pair& p : pairs)
        for (const TexelImage* texture : {static_cast<const TexelImage*>(nullptr), &texels})
            for (const SDL_Rect& clip : {SDL_Rect{0, 0, W, H}, SDL_Rect{9, 6, 13, 30}}) {
                SurfacePtr asPair = target(), asReference = target();
                Rasteriser a(*asPair), b(*asReference);
                a.HoldClear(Background);
                b.HoldClear(Background);
                // Both triangles arrive in one call, which is what lets them be recognised as a
                // pair.
                a.Hold(texture, p.v, p.i, clip);
                if (p.rect) {
                    b.HoldRect(texture, p.expected, clip);
                } else {
                    // Split into separate calls of three indices over the same vertices, so each
                    // triangle is held by itself.
                    b.Hold(texture, p.v, std::span(p.i).first(3), clip);
                    b.Hold(texture, p.v, std::span(p.i).last(3), clip);
                }
                a.Finish();
                b.Finish();
                int differing = 0;
                for (int y = 0; y < H; ++y)
                    for (int x = 0; x < W; ++x) differing += PixelOf(*asPair, x, y) != PixelOf(*asReference, x, y);
                EXPECT_EQ(differing, 0) << p.name << (texture ? ", textured" : ", plain") << ", clip " << clip.x;
            }
}

// Checks only the yes or no of QuadAsRect; whether the rectangle it fills in is right is left to
// the drawing tests above.
TEST(Rasteriser, QuadAsRectTakesOnlyAxisAlignedRectangles)
{
    const SDL_Color c = Opaque, other{1, 2, 3, 255};
    struct Quad {
        const char* name;
        SDL_Vertex a, b, c, d;
        // Each refused quad spoils one property: straight edges, some width and height, a single
        // colour, or u along x and v along y.
        bool rect;
    };
    // clang-format off
    const Quad quads[] = {
        {"rectangle", V(1, 2, c, 0, 0), V(9, 2, c, 1, 0), V(9, 7, c, 1, 1), V(1, 7, c, 0, 1), true},
        {"turned a quarter", V(9, 2, c, 0, 0), V(9, 7, c, 1, 0), V(1, 7, c, 1, 1), V(1, 2, c, 0, 1), false},
        {"slanted", V(1, 2, c, 0, 0), V(9, 3, c, 1, 0), V(9, 7, c, 1, 1), V(1, 6, c, 0, 1), false},
        {"no width", V(1, 2, c, 0, 0), V(1, 2, c, 1, 0), V(1, 7, c, 1, 1), V(1, 7, c, 0, 1), false},
        {"no height", V(1, 2, c, 0, 0), V(9, 2, c, 1, 0), V(9, 2, c, 1, 1), V(1, 2, c, 0, 1), false},
        {"texture turned", V(1, 2, c, 0, 0), V(9, 2, c, 0, 1), V(9, 7, c, 1, 1), V(1, 7, c, 1, 0), false},
        {"two colours", V(1, 2, c, 0, 0), V(9, 2, c, 1, 0), V(9, 7, other, 1, 1), V(1, 7, c, 0, 1), false},
    };
    // clang-format on
    for (const Quad& q : quads) {
        RectQuad rect;
        EXPECT_EQ(QuadAsRect(q.a, q.b, q.c, q.d, rect), q.rect) << q.name;
    }
}

TEST(TexturePixels, KeepsWhiteTexturesAsCoverageAndForgetsTexturesThatGo)
{
    SurfacePtr target = MakeTarget();
    // Needed only because textures belong to a renderer; nothing is drawn in this test.
    SdlRendererPtr sdl(SDL_CreateSoftwareRenderer(target.get()));
    ASSERT_TRUE(sdl);
    // Declared before the handles that are given its address, so it is destroyed after them and
    // they can still reach it when they go.
    TexturePixels pixels;
    SurfacePtr disc = Disc(6), gradient = Gradient(4, 3);
    KeptTexture white = KeptTexture::Make(sdl.get(), *disc, &pixels);
    KeptTexture coloured = KeptTexture::Make(sdl.get(), *gradient, &pixels);
    // Made without a place to keep pixels, so it is a working texture that adds no entry: the
    // count below is 2 for three textures.
    KeptTexture unkept = KeptTexture::Make(sdl.get(), *gradient, nullptr);
    ASSERT_TRUE(white && coloured && unkept);
    EXPECT_EQ(pixels.size(), 2u);

    const TexelImage* w = pixels.Find(white.get());
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->alphaOnly);
    // One coverage value per texel, 6 by 6.
    EXPECT_EQ(w->alpha.size(), 36u);
    const TexelImage* c = pixels.Find(coloured.get());
    ASSERT_NE(c, nullptr);
    EXPECT_FALSE(c->alphaOnly);
    ASSERT_EQ(c->texels.size(), 12u);
    // Row 0 begins at the start of the pixels, so texel 2 lies 2 * 4 bytes in.
    const auto* texel = static_cast<const Uint8*>(gradient->pixels) + 2 * 4; // RGBA of (2, 0)
    // Packed by hand as ARGB from the bytes in memory. Gradient gives 94, 200, 0 with alpha 229
    // here, so the kept texel is 0xE55EC800: the colour is stored as it was, not multiplied by
    // alpha.
    EXPECT_EQ(c->texels[2], Uint32(texel[3]) << 24 | Uint32(texel[0]) << 16 | Uint32(texel[1]) << 8 | texel[2]);
    EXPECT_EQ(pixels.Find(unkept.get()), nullptr);

    // A moved handle keeps the entry; the last owner's going forgets it.
    SDL_Texture* raw = white.get();
    // The texture itself stays the same, so the raw pointer taken before the move must still find
    // its entry. After the reset that pointer serves only as a key to look up.
    KeptTexture moved = std::move(white);
    EXPECT_NE(pixels.Find(raw), nullptr);
    moved.Reset();
    EXPECT_EQ(pixels.Find(raw), nullptr);
    // Assigning an empty handle must let go of the old texture just as Reset does, which leaves no
    // entries although the unkept texture still exists.
    coloured = KeptTexture{};
    EXPECT_EQ(pixels.size(), 0u);
}

} // namespace
} // namespace Engine
