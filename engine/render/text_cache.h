#pragma once
// World and screen texts, rasterised with SDL2_ttf once per change of text, font or pixel size and
// kept while they are used. Glyphs are white; the colour is applied as a tint when drawing, so a
// colour change (a fade, a tween) costs no rasterisation at all.
//
// Fonts are files under content/ ("fonts/DejaVuSans.ttf"). A font that cannot be opened is reported
// once, and its texts are skipped.

#include "engine/render/drawer_name.h"
#include "engine/render/sdl_handles.h"
#include "engine/render/texture_pixels.h"

#include <cstddef>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>

namespace Engine {

class ContentRoot;

enum class TextAlignment { Left, Center, Right };
inline constexpr const char* TextAlignmentNames[] = {"Left", "Center", "Right"};

inline constexpr std::string_view DefaultFont = "fonts/DejaVuSans.ttf";

struct TextImage {
    SDL_Texture* texture = nullptr;
    int width = 0; // pixels
    int height = 0;
};

class TextCache {
    struct Entry;

public:
    // What a drawer keeps of the text it got last: the same text again is found without building
    // a key or looking it up.
    class Memo {
        friend class TextCache;
        std::uint64_t _epoch = 0; // the cache's epoch it was taken in; 0: nothing kept
        Entry* _entry = nullptr;
        std::string _font;
        std::string _text;
        int _pixelSize = 0;
        TextAlignment _alignment = TextAlignment::Left;
    };

    // `keep`: where the texels go when the target draws by itself (null: nowhere).
    TextCache(SDL_Renderer* renderer, const ContentRoot& content, TexturePixels* keep = nullptr);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // `text` in `font` at `pixelSize` (lines split at '\n', aligned within the block). Null for empty
    // text, a broken font or text SDL_ttf refuses; `who` names the drawer in the one error.
    const TextImage* Get(std::string_view font, int pixelSize, std::string_view text, TextAlignment alignment,
                         DrawerName who);
    // The same, remembered in `memo` for the next call of the same drawer.
    const TextImage* Get(Memo& memo, std::string_view font, int pixelSize, std::string_view text,
                         TextAlignment alignment, DrawerName who);
    // Drops texts that no frame used for a while; the renderer calls it once per frame.
    void EndFrame();

    std::size_t RasterisedCount() const { return _rasterised; }
    std::size_t size() const { return _texts.size(); }

private:
    struct Entry {
        KeptTexture texture;
        TextImage image;
        std::uint64_t lastUsed = 0;
    };
    TTF_Font* Font(std::string_view font, int pixelSize, DrawerName who);
    // The entry of the text, rasterised now if new; null when its font cannot be used.
    Entry* Find(std::string_view font, int pixelSize, std::string_view text, TextAlignment alignment, DrawerName who);
    static const TextImage* ImageOf(const Entry& entry) { return entry.texture ? &entry.image : nullptr; }

    SDL_Renderer* _renderer;
    const ContentRoot& _content;
    TexturePixels* _keep;
    bool _ttfReady = false;
    std::map<std::pair<std::string, int>, FontPtr, std::less<>> _fonts;
    std::set<std::string, std::less<>> _brokenFonts;
    std::unordered_map<std::string, Entry> _texts;
    std::string _key; // reused lookup key
    std::uint64_t _frame = 0;
    std::size_t _rasterised = 0;
    std::uint64_t _epoch; // new whenever entries go, so that no memo keeps one that went
};

} // namespace Engine
