#pragma once
// Measuring and wrapping UI texts. The renderer's text cache rasterises but does not measure, so the
// UI opens its own SDL_ttf fonts (from content/, like the cache) for sizes and line breaks; this
// works without a render target too, so layouts agree between headless and window runs.

#include "engine/math/vec.h"
#include "engine/render/sdl_handles.h"

#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Engine {

class ContentRoot;

class FontLibrary {
public:
    explicit FontLibrary(const ContentRoot& content);
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The size in pixels of `text` (lines split at '\n'); zero for a font that cannot be used.
    Vec2 Measure(std::string_view font, int pixelSize, std::string_view text);
    // `text` with line breaks added between words so that no line is wider than `maxWidth` pixels
    // (a single word wider than that keeps its own line).
    const std::string& Wrap(std::string_view font, int pixelSize, std::string_view text, float maxWidth);

private:
    TTF_Font* Font(std::string_view font, int pixelSize);
    int LineWidth(TTF_Font* font, std::string_view line);

    const ContentRoot& _content;
    bool _ttfReady = false;
    std::map<std::pair<std::string, int>, FontPtr, std::less<>> _fonts;
    std::set<std::string, std::less<>> _broken;
    std::unordered_map<std::string, std::string> _wrapped; // key: font, size, width, text
    std::string _key;
};

} // namespace Engine
