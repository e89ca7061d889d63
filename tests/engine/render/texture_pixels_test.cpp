// The texel copies the software target draws from: white images keep their alpha alone, anything
// else keeps its colours in the target's order, whatever the surface's format and row padding.

#include "engine/render/texture_pixels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Engine {
namespace {

// Straight ARGB texels, rows top first.
struct Picture {
    int width, height;
    std::vector<Uint32> argb;
};

// `picture` in `format`, each row `padding` bytes longer than its texels (filled with junk, so a
// reader that ignores the pitch reads the wrong texels).
struct Surface {
    std::vector<Uint8> bytes;
    SurfacePtr surface;

    Surface(const Picture& picture, Uint32 format, int padding)
    {
        const int pitch = picture.width * 4 + padding;
        bytes.assign(std::size_t(pitch) * std::size_t(picture.height), Uint8(0x5A));
        surface.reset(
            SDL_CreateRGBSurfaceWithFormatFrom(bytes.data(), picture.width, picture.height, 32, pitch, format));
        for (int y = 0; y < picture.height; ++y)
            for (int x = 0; x < picture.width; ++x) {
                Uint32 t = picture.argb[std::size_t(y * picture.width + x)];
                reinterpret_cast<Uint32*>(bytes.data() + y * pitch)[x] =
                    SDL_MapRGBA(surface->format, Uint8(t >> 16), Uint8(t >> 8), Uint8(t), Uint8(t >> 24));
            }
    }
};

TEST(TexturePixelsTest, WhiteImagesKeepTheirAlphaAndOthersTheirColours)
{
    const Uint32 W = 0x00FFFFFF;
    struct Case {
        std::string name;
        Picture picture;
        bool alphaOnly;
    };
    std::vector<Case> cases = {
        {"white of every coverage",
         {3, 2, {W | 0xFF000000, W | 0x80000000, 0, W | 0x01000000, W | 0xFF000000, 0}},
         true},
        // An invisible texel's colour never shows.
        {"hidden colour", {2, 2, {W | 0xFF000000, 0x00123456, 0x00FF0000, W | 0x40000000}}, true},
        // The one coloured texel is the very last: every row must be checked.
        {"colour in the last texel", {2, 3, {W | 0xFF000000, W | 0xFF000000, 0, 0, W | 0x80000000, 0x80FFFF00}}, false},
        {"colour in the first texel", {2, 1, {0xFF00FF00, W | 0xFF000000}}, false},
    };
    // The rasteriser's target keeps red high (ARGB8888) or low (ABGR8888); the texels follow it.
    auto inOrder = [](Uint32 argb, Uint32 target) {
        if (target == SDL_PIXELFORMAT_ARGB8888) return argb;
        return (argb & 0xFF00FF00u) | (argb >> 16 & 0xFFu) | (argb & 0xFFu) << 16;
    };
    for (const auto& c : cases)
        for (Uint32 format : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_RGBA32, SDL_PIXELFORMAT_ABGR8888})
            for (Uint32 target : {SDL_PIXELFORMAT_ARGB8888, SDL_PIXELFORMAT_ABGR8888})
                for (int padding : {0, 8}) {
                    SCOPED_TRACE(c.name + ", " + SDL_GetPixelFormatName(format) + " for " +
                                 SDL_GetPixelFormatName(target) + ", padding " + std::to_string(padding));
                    Surface made(c.picture, format, padding);
                    ASSERT_TRUE(made.surface);
                    TexelImage image = CopyTexels(*made.surface, target);
                    EXPECT_EQ(image.width, c.picture.width);
                    EXPECT_EQ(image.height, c.picture.height);
                    EXPECT_EQ(image.alphaOnly, c.alphaOnly);
                    std::vector<std::uint8_t> alpha;
                    std::vector<Uint32> visible; // the colours of what shows; hidden texels may be anything
                    for (Uint32 t : c.picture.argb) {
                        alpha.push_back(std::uint8_t(t >> 24));
                        visible.push_back(t >> 24 ? inOrder(t, target) : 0);
                    }
                    if (c.alphaOnly) {
                        EXPECT_EQ(image.alpha, alpha);
                        EXPECT_TRUE(image.texels.empty());
                        EXPECT_EQ(image.rowStart.size(), std::size_t(image.height) + 1);
                    } else {
                        EXPECT_TRUE(image.alpha.empty());
                        std::vector<Uint32> shown;
                        for (Uint32 t : image.texels) shown.push_back(t >> 24 ? t : 0);
                        EXPECT_EQ(shown, visible);
                    }
                }
}

} // namespace
} // namespace Engine
