/*
 * Opens SDL_ttf fonts on demand and works out how large a text is and where its lines break.
 * Measure and Wrap both get their font through Font, which keeps one open handle per name and size
 * and remembers names that failed. Both judge widths with LineWidth, so wrapped lines and measured
 * sizes agree. A font that cannot be opened gives a zero size or the text unchanged.
 */
#include "engine/ui/font_library.h"

#include "engine/core/content_root.h"
#include "engine/core/log.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace Engine {
namespace {

// Wrapped texts kept before the cache starts over; texts change rarely, so this is seldom reached.
constexpr std::size_t MaxWrapped = 4096;
constexpr int MaxPixelSize = 1024;

} // namespace

// A failed TTF_Init does not stop construction; _ttfReady stays false and Font then returns null
// for every request.
FontLibrary::FontLibrary(const ContentRoot& content) : _content(content) { _ttfReady = TTF_Init() == 0; }

FontLibrary::~FontLibrary()
{
    // Open fonts must be closed while SDL_ttf is still running, so the map is emptied here instead
    // of by member destruction after TTF_Quit.
    _fonts.clear();
    if (_ttfReady) TTF_Quit();
}

TTF_Font* FontLibrary::Font(std::string_view font, int pixelSize)
{
    // _broken is keyed by name alone: one failed open at some size rules the font out at every
    // size for this library's lifetime.
    if (!_ttfReady || pixelSize <= 0 || _broken.count(font)) return nullptr;
    // Clamping comes before the key is built, so sizes 1024 and 2000 share one entry.
    pixelSize = std::min(pixelSize, MaxPixelSize);
    auto key = std::make_pair(std::string(font), pixelSize);
    if (auto it = _fonts.find(key); it != _fonts.end()) return it->second.get();
    FontPtr opened;
    std::error_code ec;
    if (auto path = _content.Resolve(font); path && std::filesystem::is_regular_file(*path, ec))
        opened.reset(TTF_OpenFont(path->c_str(), pixelSize));
    if (!opened) {
        // The text cache reports the broken font when it draws; here it only measures as empty.
        _broken.emplace(font);
        return nullptr;
    }
    return _fonts.emplace(std::move(key), std::move(opened)).first->second.get();
}

int FontLibrary::LineWidth(TTF_Font* font, std::string_view line)
{
    if (line.empty()) return 0;
    // The line is a slice of a longer text with no terminator of its own, and TTF_SizeUTF8 needs a
    // C string.
    std::string text(line);
    int w = 0, h = 0;
    return TTF_SizeUTF8(font, text.c_str(), &w, &h) == 0 ? w : 0;
}

Vec2 FontLibrary::Measure(std::string_view font, int pixelSize, std::string_view text)
{
    TTF_Font* f = Font(font, pixelSize);
    if (!f || text.empty()) return {};
    int widest = 0, lines = 0;
    std::size_t start = 0;
    // A trailing '\n' counts as a further empty line: "a\n" is two line skips high.
    while (true) {
        std::size_t end = text.find('\n', start);
        widest = std::max(widest, LineWidth(f, text.substr(start, end == std::string_view::npos ? end : end - start)));
        ++lines;
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    return {float(widest), float(lines * TTF_FontLineSkip(f))};
}

const std::string& FontLibrary::Wrap(std::string_view font, int pixelSize, std::string_view text, float maxWidth)
{
    int limit = int(std::floor(maxWidth));
    _key.clear();
    _key.append(font).push_back('\x1f');
    _key.append(std::to_string(pixelSize)).push_back('\x1f');
    _key.append(std::to_string(limit)).push_back('\x1f');
    _key.append(text);
    if (auto it = _wrapped.find(_key); it != _wrapped.end()) return it->second;
    // Clearing destroys the strings that earlier calls returned by reference, so callers must not
    // hold a result across later calls.
    if (_wrapped.size() >= MaxWrapped) _wrapped.clear();

    std::string out;
    TTF_Font* f = Font(font, pixelSize);
    if (!f || limit <= 0) {
        out = text;
    } else {
        std::size_t start = 0;
        // `<=` allows one more pass when the text ends in '\n'.
        while (start <= text.size()) {
            std::size_t end = text.find('\n', start);
            std::string_view paragraph = text.substr(start, end == std::string_view::npos ? end : end - start);
            // Greedy: words join the line while it fits.
            std::string line;
            std::size_t p = 0;
            while (p < paragraph.size()) {
                std::size_t space = paragraph.find(' ', p);
                std::string_view word = paragraph.substr(p, space == std::string_view::npos ? space : space - p);
                std::string candidate = line.empty() ? std::string(word) : line + " " + std::string(word);
                // The whole candidate is measured, spaces included; the empty-line test lets an
                // overlong word through instead of emitting a blank line before it.
                if (!line.empty() && LineWidth(f, candidate) > limit) {
                    out += line;
                    out += '\n';
                    line = std::string(word);
                } else {
                    line = std::move(candidate);
                }
                if (space == std::string_view::npos) break;
                p = space + 1;
            }
            out += line;
            if (end == std::string_view::npos) break;
            out += '\n';
            start = end + 1;
        }
    }
    return _wrapped.emplace(_key, std::move(out)).first->second;
}

} // namespace Engine
