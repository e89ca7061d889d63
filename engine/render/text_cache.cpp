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

} // namespace

TextCache::TextCache(SDL_Renderer* renderer, const ContentRoot& content, TexturePixels* keep)
    : _renderer(renderer), _content(content), _keep(keep)
{
    _ttfReady = TTF_Init() == 0;
    if (!_ttfReady) Log::Error(std::string("Texts: SDL_ttf does not start (") + TTF_GetError() + "); no text is drawn");
}

TextCache::~TextCache()
{
    _texts.clear();
    _fonts.clear();
    if (_ttfReady) TTF_Quit();
}

TTF_Font* TextCache::Font(std::string_view font, int pixelSize, DrawerName who)
{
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
    pixelSize = std::min(pixelSize, MaxPixelSize);
    _key.clear();
    _key.append(font).push_back('\x1f');
    _key.append(std::to_string(pixelSize)).push_back('\x1f');
    _key.push_back(char('0' + int(alignment)));
    _key.push_back('\x1f');
    _key.append(text);
    if (auto it = _texts.find(_key); it != _texts.end()) {
        it->second.lastUsed = _frame;
        return it->second.texture ? &it->second.image : nullptr;
    }

    TTF_Font* ttf = Font(font, pixelSize, who);
    if (!ttf) return nullptr;
    std::string owned(text);
    const SDL_Color white{255, 255, 255, 255};
    TTF_SetFontWrappedAlign(ttf, TtfAlign(alignment));
    SurfacePtr surface(owned.find('\n') == std::string::npos ? TTF_RenderUTF8_Blended(ttf, owned.c_str(), white)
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
    auto& stored = _texts.emplace(_key, std::move(entry)).first->second;
    return stored.texture ? &stored.image : nullptr;
}

void TextCache::EndFrame()
{
    ++_frame;
    if (_frame % SweepEvery != 0) return;
    std::erase_if(_texts, [this](const auto& item) { return _frame - item.second.lastUsed > KeepUnusedFrames; });
}

} // namespace Engine
