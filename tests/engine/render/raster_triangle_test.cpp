// The general triangle path walks each row's span from its edges; the pixels it covers must be
// exactly those whose centres pass the edge tests with the top-left rule, pixel by pixel, and the
// colours of a graded triangle must be the vertex colours interpolated at each covered centre, and a
// mask texture must be sampled at each centre's texel, clamped to the texture's edges.

#include "engine/render/raster_pixels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

namespace Engine::Raster {
namespace {

constexpr int Width = 64;
constexpr int Height = 48;
constexpr Uint32 Untouched = 0x00123456u; // alpha 0: anything drawn opaque over it shows

using i64 = std::int64_t;

struct Points {
    float x[3], y[3];
};

// The fill rule itself, one pixel at a time: vertices truncated to whole pixels and doubled, so that
// pixel centres are odd numbers; a centre on an edge belongs to the triangle on a top or left edge.
struct Reference {
    i64 x[3], y[3], area = 0;
    int vertex[3] = {0, 1, 2}; // which of the given vertices each corner is, after the winding is fixed

    explicit Reference(const Points& p)
    {
        for (int k = 0; k < 3; ++k) {
            x[k] = 2 * i64(Truncate(p.x[k]));
            y[k] = 2 * i64(Truncate(p.y[k]));
        }
        area = (x[1] - x[0]) * (y[2] - y[0]) - (y[1] - y[0]) * (x[2] - x[0]);
        if (area < 0) {
            std::swap(x[1], x[2]);
            std::swap(y[1], y[2]);
            std::swap(vertex[1], vertex[2]);
            area = -area;
        }
    }
    // The weight of the vertex facing edge a→b at the doubled point (px, py).
    i64 Weight(int a, int b, i64 px, i64 py) const { return (x[b] - x[a]) * (py - y[a]) - (y[b] - y[a]) * (px - x[a]); }
    bool Covers(int px, int py) const
    {
        if (area == 0) return false;
        for (int k = 0; k < 3; ++k) {
            int next = (k + 1) % 3;
            i64 dx = x[next] - x[k], dy = y[next] - y[k];
            bool topLeft = dy < 0 || (dy == 0 && dx > 0);
            if (Weight(k, next, 2 * i64(px) + 1, 2 * i64(py) + 1) < (topLeft ? 0 : 1)) return false;
        }
        return true;
    }
};

struct Case {
    const char* name;
    Points points;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

const Case Cases[] = {
    {"Small", {{3.2f, 11.7f, 6.9f}, {2.1f, 4.4f, 9.8f}}},
    {"ClockwiseOnScreen", {{3.2f, 6.9f, 11.7f}, {2.1f, 9.8f, 4.4f}}},
    {"ThinSliver", {{1, 60, 2}, {1, 3, 2}}},
    {"SteepSliver", {{30, 31, 32}, {0, 47, 1}}},
    {"SubPixel", {{10.2f, 10.9f, 10.4f}, {10.7f, 11.3f, 11.9f}}},
    {"EdgesThroughPixelCentres", {{4, 20, 4}, {4, 4, 20}}},
    {"HorizontalEdgeBelow", {{10, 30, 20}, {20, 20, 40}}},
    {"HorizontalEdgeAbove", {{10, 20, 30}, {20, 0, 20}}},
    {"VerticalEdges", {{5, 5, 25}, {2, 30, 16}}},
    {"FlatAndWide", {{-3, 70, 31}, {30, 31, 33}}},
    {"HugeAndClipped", {{-5000, 6000, 20}, {-4000, 30, 9000}}},
    {"BeyondTheVertexLimit", {{-1e7f, 1e7f, 0}, {5, 6, 1e7f}}},
    {"OffScreen", {{-50, -10, -30}, {10, 40, 70}}},
    {"OnALine", {{3, 30, 60}, {3, 30, 57}}},
    {"APoint", {{5, 5, 5}, {5, 5, 5}}},
};

// The clip rectangles: the whole target, and an inner one the triangles cross.
const Canvas Clips[] = {{nullptr, Width, 0, 0, Width, Height}, {nullptr, Width, 7, 5, 50, 41}};

class RasterTriangle : public ::testing::TestWithParam<Case> {
protected:
    std::vector<Uint32> Draw(const Canvas& clip, const SDL_Color (&colours)[3]) const
    {
        std::vector<Uint32> pixels(std::size_t(Width * Height), Untouched);
        Canvas canvas = clip;
        canvas.pixels = pixels.data();
        const Points& p = GetParam().points;
        SDL_Vertex v[3];
        for (int k = 0; k < 3; ++k) v[k] = {{p.x[k], p.y[k]}, colours[k], {0, 0}};
        DrawTriangle(canvas, nullptr, v[0], v[1], v[2], nullptr);
        return pixels;
    }
};

TEST_P(RasterTriangle, CoversExactlyThePixelsWhoseCentresPassTheEdgeTests)
{
    Reference reference(GetParam().points);
    const SDL_Color one{200, 90, 30, 255};
    const SDL_Color graded[3] = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}};
    for (const Canvas& clip : Clips)
        for (bool grade : {false, true}) {
            auto pixels = grade ? Draw(clip, graded) : Draw(clip, {one, one, one});
            int wrong = 0;
            std::ostringstream first;
            for (int y = 0; y < Height; ++y)
                for (int x = 0; x < Width; ++x) {
                    bool inClip = x >= clip.x0 && x < clip.x1 && y >= clip.y0 && y < clip.y1;
                    bool expected = inClip && reference.Covers(x, y);
                    bool drawn = pixels[std::size_t(y * Width + x)] != Untouched;
                    if (expected != drawn && wrong++ == 0)
                        first << "first at (" << x << ", " << y << "): " << (expected ? "missed" : "drawn outside");
                }
            EXPECT_EQ(wrong, 0) << (grade ? "graded" : "one colour") << ", clip " << clip.x0 << "," << clip.y0 << ": "
                                << wrong << " pixels wrong; " << first.str();
        }
}

// Each channel within one step of the exact interpolation at the pixel's centre: a span that
// started its colours at the wrong pixel or row would be off by a whole gradient step.
TEST_P(RasterTriangle, GradesColoursAsTheCentreOfEachPixel)
{
    Reference reference(GetParam().points);
    const SDL_Color colours[3] = {{255, 0, 40, 255}, {0, 255, 200, 255}, {30, 10, 255, 255}};
    auto pixels = Draw(Clips[0], colours);
    int wrong = 0;
    std::ostringstream first;
    for (int y = 0; y < Height; ++y)
        for (int x = 0; x < Width; ++x) {
            if (!reference.Covers(x, y)) continue;
            i64 px = 2 * i64(x) + 1, py = 2 * i64(y) + 1;
            // A corner's weight is the edge that faces it.
            i64 w[3] = {reference.Weight(1, 2, px, py), reference.Weight(2, 0, px, py), reference.Weight(0, 1, px, py)};
            const SDL_Color* c[3] = {&colours[reference.vertex[0]], &colours[reference.vertex[1]],
                                     &colours[reference.vertex[2]]};
            Uint32 got = pixels[std::size_t(y * Width + x)];
            auto exact = [&](auto channel) {
                double sum = 0;
                for (int k = 0; k < 3; ++k) sum += double(w[k]) * double(channel(*c[k]));
                return sum / double(reference.area);
            };
            double want[3] = {exact([](SDL_Color s) { return s.r; }), exact([](SDL_Color s) { return s.g; }),
                              exact([](SDL_Color s) { return s.b; })};
            int have[3] = {int(got >> 16 & 0xFF), int(got >> 8 & 0xFF), int(got & 0xFF)};
            for (int ch = 0; ch < 3; ++ch)
                if ((have[ch] < want[ch] - 1 || have[ch] > want[ch] + 1) && wrong++ == 0)
                    first << "first at (" << x << ", " << y << "), channel " << ch << ": " << have[ch] << " for "
                          << want[ch];
        }
    EXPECT_EQ(wrong, 0) << wrong << " channels off; " << first.str();
}

// A channel alike at the three corners is that value at every covered pixel, exactly, whatever the
// others do: a trail fading in alpha keeps its colour. Alpha stays opaque, so the pixel is the colour.
TEST_P(RasterTriangle, AChannelAlikeAtTheCornersIsExactlyThatValue)
{
    Reference reference(GetParam().points);
    const SDL_Color colours[3] = {{0, 90, 40, 255}, {0, 90, 200, 255}, {0, 90, 255, 255}};
    for (const Canvas& clip : Clips) {
        auto pixels = Draw(clip, colours);
        int wrong = 0;
        std::ostringstream first;
        for (int y = clip.y0; y < clip.y1; ++y)
            for (int x = clip.x0; x < clip.x1; ++x) {
                if (!reference.Covers(x, y)) continue;
                Uint32 got = pixels[std::size_t(y * Width + x)];
                if ((got >> 24 != 0xFF || (got >> 16 & 0xFF) != 0 || (got >> 8 & 0xFF) != 90) && wrong++ == 0)
                    first << "first at (" << x << ", " << y << "): " << std::hex << got;
            }
        EXPECT_EQ(wrong, 0) << "clip " << clip.x0 << "," << clip.y0 << ": " << wrong << " pixels off; " << first.str();
    }
}

INSTANTIATE_TEST_SUITE_P(Triangles, RasterTriangle, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<Case>& testInfo) {
                             return std::string(testInfo.param.name);
                         });

// Short rows blend whole blocks of pixels where the row has room for them; at the target's last
// pixels they must not reach past it (the sanitiser's build sees any access beyond the buffer).
TEST(RasterTriangleEdges, RowsEndingAtTheTargetsLastPixelStayInIt)
{
    TexelImage mask;
    mask.width = mask.height = 4;
    mask.alphaOnly = true;
    mask.alpha.assign(16, 200);
    const SDL_Color graded[3] = {{255, 255, 255, 255}, {255, 255, 255, 40}, {255, 255, 255, 160}};
    const Points corners[] = {
        {{Width - 6.0f, float(Width), Width - 6.0f}, {Height - 6.0f, float(Height), float(Height)}},
        {{Width - 3.0f, float(Width), float(Width)}, {Height - 2.0f, Height - 3.0f, float(Height)}}};
    const TexelImage* const textures[] = {nullptr, &mask};
    for (const Points& p : corners)
        for (const TexelImage* texture : textures) {
            std::vector<Uint32> pixels(std::size_t(Width * Height), Untouched);
            Canvas canvas = Clips[0];
            canvas.pixels = pixels.data();
            SDL_Vertex v[3];
            for (int k = 0; k < 3; ++k) v[k] = {{p.x[k], p.y[k]}, texture ? graded[0] : graded[k], {0, 0}};
            DrawTriangle(canvas, texture, v[0], v[1], v[2], nullptr);
            Reference reference(p);
            for (int y = 0; y < Height; ++y)
                for (int x = 0; x < Width; ++x)
                    ASSERT_EQ(pixels[std::size_t(y * Width + x)] != Untouched, reference.Covers(x, y))
                        << (texture ? "textured" : "graded") << " at (" << x << ", " << y << ")";
        }
}

// Texel coordinates are floor(Σ weight·whole texel coordinate / area) at each covered centre, held
// to the texture; rows that stay inside it and rows that run past its edges must both match that.
TEST(RasterTriangleTexture, SamplesAMaskAtEachCentresTexelClampedToTheEdges)
{
    TexelImage mask;
    mask.width = 7;
    mask.height = 5;
    mask.alphaOnly = true;
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x) mask.alpha.push_back(std::uint8_t((x * 37 + y * 91) % 256));
    const SDL_Color tint{200, 100, 50, 255};
    constexpr Uint32 Background = 0xFF204060u;

    struct Textured {
        const char* name;
        Points points;
        float u[3], v[3];
    };
    const Textured cases[] = {
        {"InsideTheTexture", {{3, 58, 12}, {2, 9, 44}}, {0, 1, 0.3f}, {0, 0.2f, 1}},
        {"ReachingItsLastTexels", {{2, 62, 2}, {1, 1, 47}}, {0, 1, 0}, {0, 0, 1}},
        {"RunningPastEveryEdge", {{-4.5f, 70, 20}, {40, -8, 52}}, {-0.6f, 1.7f, 0.4f}, {1.5f, -0.8f, 1.9f}},
        {"TurnedAndSmall", {{30.2f, 41.7f, 27.9f}, {11.1f, 19.4f, 30.8f}}, {1, 0.1f, 0}, {0.2f, 1, 0.5f}},
    };
    for (const Textured& c : cases)
        for (const Canvas& clip : Clips) {
            std::vector<Uint32> pixels(std::size_t(Width * Height), Background);
            Canvas canvas = clip;
            canvas.pixels = pixels.data();
            SDL_Vertex v[3];
            for (int k = 0; k < 3; ++k) v[k] = {{c.points.x[k], c.points.y[k]}, tint, {c.u[k], c.v[k]}};
            DrawTriangle(canvas, &mask, v[0], v[1], v[2], nullptr);

            Reference reference(c.points);
            i64 s[3], t[3];
            for (int k = 0; k < 3; ++k) {
                s[k] = Truncate(c.u[reference.vertex[k]] * float(mask.width - 1));
                t[k] = Truncate(c.v[reference.vertex[k]] * float(mask.height - 1));
            }
            auto texel = [&](const i64(&w)[3], const i64(&at)[3], int last) {
                i64 n = w[0] * at[0] + w[1] * at[1] + w[2] * at[2];
                i64 q = n / reference.area - (n % reference.area < 0 ? 1 : 0);
                return int(std::clamp<i64>(q, 0, last));
            };
            int wrong = 0;
            std::ostringstream first;
            for (int y = 0; y < Height; ++y)
                for (int x = 0; x < Width; ++x) {
                    Uint32 expected = Background;
                    bool inClip = x >= clip.x0 && x < clip.x1 && y >= clip.y0 && y < clip.y1;
                    if (inClip && reference.Covers(x, y)) {
                        i64 px = 2 * i64(x) + 1, py = 2 * i64(y) + 1;
                        i64 w[3] = {reference.Weight(1, 2, px, py), reference.Weight(2, 0, px, py),
                                    reference.Weight(0, 1, px, py)};
                        int tx = texel(w, s, mask.width - 1), ty = texel(w, t, mask.height - 1);
                        Uint32 alpha = mask.alpha[std::size_t(ty * mask.width + tx)];
                        Put(&expected, alpha << 24 | (ToArgb(tint) & 0xFFFFFFu));
                    }
                    Uint32 got = pixels[std::size_t(y * Width + x)];
                    if (got != expected && wrong++ == 0)
                        first << "first at (" << x << ", " << y << "): " << std::hex << got << " for " << expected;
                }
            EXPECT_EQ(wrong, 0) << c.name << ", clip " << clip.x0 << "," << clip.y0 << ": " << wrong
                                << " pixels wrong; " << first.str();
        }
}

} // namespace
} // namespace Engine::Raster
