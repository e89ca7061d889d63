/*
 * Turns texts into textures and hands the same one back while it is in use. A Get with a memo
 * first compares the caller's last request; otherwise Find builds a key, looks it up and, on a
 * miss, opens the font and rasterises. Each hit stamps the entry with the current frame, and
 * EndFrame sweeps out entries whose stamp is too old. Memos hold bare pointers to entries, so a
 * sweep that removes something changes the epoch, which makes every memo miss.
 */
#include "engine/render/text_cache.h"

#include "engine/core/content_root.h"
#include "engine/core/log.h"

#include <algorithm>
#include <filesystem>

namespace Engine {
namespace {

// Texts unused for this many frames are dropped; checked every SweepEvery frames.
constexpr std::uint64_t KeepUnusedFrames = 120;
constexpr std::uint64_t SweepEvery = 60;
constexpr int MaxPixelSize = 1024;

int TtfAlign(TextAlignment a)
{
    switch (a) {
    case TextAlignment::Left: return TTF_WRAPPED_ALIGN_LEFT;
    case TextAlignment::Center: return TTF_WRAPPED_ALIGN_CENTER;
    case TextAlignment::Right: return TTF_WRAPPED_ALIGN_RIGHT;
    }
    return TTF_WRAPPED_ALIGN_LEFT;
}

// Epochs are unique over every cache, so that a memo never matches a later cache at the same address.
std::uint64_t NextEpoch()
{
    static std::uint64_t last = 0;
    return ++last;
}

} // namespace

TextCache::TextCache(SDL_Renderer* renderer, const ContentRoot& content, TexturePixels* keep)
    : _renderer(renderer), _content(content), _keep(keep), _epoch(NextEpoch())
{
    _ttfReady = TTF_Init() == 0;
    if (!_ttfReady) Log::Error(std::string("Texts: SDL_ttf does not start (") + TTF_GetError() + "); no text is drawn");
}

TextCache::~TextCache()
{
    // Emptied by hand, since the members would otherwise be destroyed after TTF_Quit, and fonts
    // must be closed before it.
    _texts.clear();
    _fonts.clear();
    if (_ttfReady) TTF_Quit();
}

TTF_Font* TextCache::Font(std::string_view font, int pixelSize, DrawerName who)
{
    // Broken fonts are marked by name alone: a failure at one size stops the font at every size.
    if (_brokenFonts.count(font)) return nullptr;
    auto key = std::make_pair(std::string(font), pixelSize);
    if (auto it = _fonts.find(key); it != _fonts.end()) return it->second.get();

    std::string problem;
    FontPtr opened;
    auto path = _content.Resolve(font);
    std::error_code ec;
    if (!path) problem = "the name must be a file inside the content folder";
    else if (!std::filesystem::is_regular_file(*path, ec)) problem = "no such file " + path->string();
    else {
        opened.reset(TTF_OpenFont(path->c_str(), pixelSize));
        if (!opened) problem = "cannot open " + path->string() + ": " + TTF_GetError();
    }
    if (!problem.empty()) {
        Log::Error("Font '" + std::string(font) + "' (first used by '" + who.str() + "'): " + problem +
                   "; its texts are not drawn");
        _brokenFonts.emplace(font);
        return nullptr;
    }
    return _fonts.emplace(std::move(key), std::move(opened)).first->second.get();
}

const TextImage* TextCache::Get(std::string_view font, int pixelSize, std::string_view text, TextAlignment alignment,
                                DrawerName who)
{
    if (!_ttfReady || text.empty() || pixelSize <= 0) return nullptr;
    Entry* entry = Find(font, std::min(pixelSize, MaxPixelSize), text, alignment, who);
    return entry ? ImageOf(*entry) : nullptr;
}

const TextImage* TextCache::Get(Memo& memo, std::string_view font, int pixelSize, std::string_view text,
                                TextAlignment alignment, DrawerName who)
{
    if (!_ttfReady || text.empty() || pixelSize <= 0) return nullptr;
    pixelSize = std::min(pixelSize, MaxPixelSize);
    // The size is already capped here, as it was when stored, so a request for 2000 matches a memo
    // holding 1024.
    if (memo._epoch == _epoch && memo._pixelSize == pixelSize && memo._alignment == alignment && memo._text == text &&
        memo._font == font) {
        // A memo hit skips Find, so it must stamp the entry itself, or the sweep would drop a text
        // still being drawn.
        memo._entry->lastUsed = _frame;
        return ImageOf(*memo._entry);
    }
    Entry* entry = Find(font, pixelSize, text, alignment, who);
    if (!entry) {
        // Epochs start at 1, so a memo at 0 matches no cache.
        memo._epoch = 0;
        return nullptr;
    }
    memo._epoch = _epoch;
    memo._entry = entry;
    memo._font.assign(font);
    memo._text.assign(text);
    memo._pixelSize = pixelSize;
    memo._alignment = alignment;
    return ImageOf(*entry);
}

TextCache::Entry* TextCache::Find(std::string_view font, int pixelSize, std::string_view text, TextAlignment alignment,
                                  DrawerName who)
{
    _key.clear();
    _key.append(font).push_back('\x1f');
    _key.append(std::to_string(pixelSize)).push_back('\x1f');
    _key.push_back(char('0' + int(alignment)));
    _key.push_back('\x1f');
    _key.append(text);
    if (auto it = _texts.find(_key); it != _texts.end()) {
        it->second.lastUsed = _frame;
        return &it->second;
    }

    TTF_Font* ttf = Font(font, pixelSize, who);
    if (!ttf) return nullptr;
    std::string owned(text);
    const SDL_Color white{255, 255, 255, 255};
    // The open font is shared by texts of every alignment, so the alignment is set before each
    // rendering.
    TTF_SetFontWrappedAlign(ttf, TtfAlign(alignment));
    SurfacePtr surface(owned.find('\n') == std::string::npos
                           ? TTF_RenderUTF8_Blended(ttf, owned.c_str(), white)
                           : TTF_RenderUTF8_Blended_Wrapped(ttf, owned.c_str(), white, 0));
    Entry entry;
    entry.lastUsed = _frame;
    _rasterised++;
    if (surface) entry.texture = KeptTexture::Make(_renderer, *surface, _keep);
    if (entry.texture) {
        entry.image = {entry.texture.get(), surface->w, surface->h};
    } else {
        Log::Warning("Text of '" + who.str() + "' cannot be drawn: " + TTF_GetError());
    }
    // Stored even without a texture: a text that failed is then found as an entry with no image,
    // and is neither rasterised nor warned about again until it is swept. Growing the map does not
    // move its entries, so the returned pointer holds until the entry is erased.
    return &_texts.emplace(_key, std::move(entry)).first->second;
}

void TextCache::EndFrame()
{
    ++_frame;
    if (_frame % SweepEvery != 0) return;
    // A text last used at frame 10 survives the check at 120 (110 frames unused) and goes at 180
    // (170).
    auto unused = [this](const auto& item) { return _frame - item.second.lastUsed > KeepUnusedFrames; };
    if (std::erase_if(_texts, unused) > 0) _epoch = NextEpoch();
}

} // namespace Engine
