#include "engine/render/texture_pixels.h"

#include <atomic>
#include <utility>

namespace Engine {
namespace {

// Opaque runs shorter than this blend with their neighbours instead of filling on their own, and
// transparent ones shorter than this are blended over (a mask value of 0 leaves the pixel alone):
// glyph strokes and the gaps between them cost less as one run than as many.
constexpr int MinPiece = 8;

void AddPieces(TexelImage& image)
{
    image.pieces.clear();
    image.rowStart.reserve(std::size_t(image.height) + 1);
    image.rowStart.assign(1, 0);
    image.widest.assign(std::size_t(image.height), TexelPiece{});
    int w = image.width;
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* row = image.alpha.data() + std::size_t(y) * std::size_t(w);
        int open = -1, openEnd = 0; // the mask piece being gathered, up to its last visible texel
        auto close = [&] {
            if (open >= 0) image.pieces.push_back({open, openEnd, false});
            open = -1;
        };
        for (int x = 0; x < w;) {
            std::uint8_t t = row[x];
            int end = x + 1;
            if (t == 0 || t == 255)
                while (end < w && row[end] == t) ++end;
            else
                while (end < w && row[end] != 0 && row[end] != 255) ++end;
            if (t == 0) {
                if (end - x >= MinPiece) close();
            } else if (t == 255 && end - x >= MinPiece) {
                close();
                image.pieces.push_back({x, end, true});
                TexelPiece& widest = image.widest[std::size_t(y)];
                if (end - x > widest.end - widest.begin) widest = image.pieces.back();
            } else {
                if (open < 0) open = x;
                openEnd = end;
            }
            x = end;
        }
        close();
        image.rowStart.push_back(int(image.pieces.size()));
    }
}

// A white image straight from 32-bit texels, without a converted copy of the surface: shapes and
// texts are white, and large ones should not cost their size three times over. One pass: the alpha
// goes out while the colour is checked, and a texel that is not white gives up.
bool CopyWhiteTexels(const SDL_Surface& surface, TexelImage& image)
{
    Uint32 format = surface.format->format;
    if (format != SDL_PIXELFORMAT_RGBA32 && format != SDL_PIXELFORMAT_ARGB8888) return false;
    if (SDL_MUSTLOCK(&surface) || SDL_HasColorKey(const_cast<SDL_Surface*>(&surface))) return false;
    const SDL_PixelFormat& f = *surface.format;
    const Uint32 rgb = f.Rmask | f.Gmask | f.Bmask, amask = f.Amask;
    const int ashift = f.Ashift, w = surface.w, h = surface.h;
    image.alpha.resize(std::size_t(w) * std::size_t(h));
    std::uint8_t* out = image.alpha.data();
    const auto* bytes = static_cast<const Uint8*>(surface.pixels);
    for (int y = 0; y < h; ++y, out += w) {
        const auto* row = reinterpret_cast<const Uint32*>(bytes + std::ptrdiff_t(y) * surface.pitch);
        Uint32 notWhite = 0;
        for (int x = 0; x < w; ++x) {
            Uint32 t = row[x], a = t & amask;
            // A visible texel missing any colour bit; branch-free so the row vectorises.
            notWhite |= (a != 0) & ((t & rgb) != rgb);
            out[x] = std::uint8_t(a >> ashift);
        }
        if (notWhite) {
            image.alpha = {};
            return false;
        }
    }
    image.width = w;
    image.height = h;
    image.alphaOnly = true;
    return true;
}

} // namespace

std::uint64_t NewTexelGeneration()
{
    // Two images must never share a number, whichever thread makes them.
    static std::atomic<std::uint64_t> last{0};
    return last.fetch_add(1, std::memory_order_relaxed) + 1;
}

TexelImage CopyTexels(const SDL_Surface& surface, Uint32 target)
{
    TexelImage image;
    image.generation = NewTexelGeneration();
    if (CopyWhiteTexels(surface, image)) {
        AddPieces(image);
        return image;
    }
    // SDL converts any format (palettes and colour keys included) the way it makes textures.
    SurfacePtr ordered(SDL_ConvertSurfaceFormat(const_cast<SDL_Surface*>(&surface), target, 0));
    if (!ordered) return image;
    image.width = ordered->w;
    image.height = ordered->h;
    image.texels.resize(std::size_t(image.width) * std::size_t(image.height));
    bool white = true;
    for (int y = 0; y < image.height; ++y) {
        const auto* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(ordered->pixels) +
                                                          std::ptrdiff_t(y) * ordered->pitch);
        Uint32* out = image.texels.data() + std::size_t(y) * std::size_t(image.width);
        for (int x = 0; x < image.width; ++x) {
            out[x] = row[x];
            // An invisible texel never shows its colour.
            if ((row[x] >> 24) != 0 && (row[x] & 0xFFFFFFu) != 0xFFFFFFu) white = false;
        }
    }
    if (white) {
        image.alphaOnly = true;
        image.alpha.resize(image.texels.size());
        for (std::size_t i = 0; i < image.texels.size(); ++i) image.alpha[i] = std::uint8_t(image.texels[i] >> 24);
        image.texels = {};
        AddPieces(image);
    }
    return image;
}

const TexelImage* TexturePixels::Find(SDL_Texture* texture) const
{
    auto it = _images.find(texture);
    return it == _images.end() ? nullptr : &it->second;
}

void TexturePixels::Keep(SDL_Texture* texture, const SDL_Surface& surface)
{
    TexelImage image = CopyTexels(surface, _format);
    if (image.width > 0 && image.height > 0) _images[texture] = std::move(image);
}

KeptTexture KeptTexture::Make(SDL_Renderer* renderer, const SDL_Surface& surface, TexturePixels* keep)
{
    KeptTexture made;
    made._texture.reset(SDL_CreateTextureFromSurface(renderer, const_cast<SDL_Surface*>(&surface)));
    if (!made._texture) return made;
    SDL_SetTextureBlendMode(made._texture.get(), SDL_BLENDMODE_BLEND);
    if (keep) {
        keep->Keep(made._texture.get(), surface);
        made._kept = keep;
    }
    return made;
}

KeptTexture::KeptTexture(KeptTexture&& other) noexcept
    : _texture(std::move(other._texture)), _kept(std::exchange(other._kept, nullptr))
{
}

KeptTexture& KeptTexture::operator=(KeptTexture&& other) noexcept
{
    if (this != &other) {
        Reset();
        _texture = std::move(other._texture);
        _kept = std::exchange(other._kept, nullptr);
    }
    return *this;
}

void KeptTexture::Reset()
{
    if (_kept && _texture) _kept->Forget(_texture.get());
    _texture.reset();
    _kept = nullptr;
}

} // namespace Engine
