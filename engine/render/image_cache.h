#pragma once
// PNG sprites: files under content/, loaded once per render target and shared by every sprite
// that names them. A file that cannot be loaded is reported once and then skipped.

#include "engine/render/drawer_name.h"
#include "engine/render/sdl_handles.h"
#include "engine/render/texture_pixels.h"

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

namespace Engine {

class ContentRoot;

struct LoadedImage {
    SDL_Texture* texture = nullptr;
    int width = 0;
    int height = 0;
};

class ImageCache {
public:
    // `keep`: where the texels go when the target draws by itself (null: nowhere).
    ImageCache(SDL_Renderer* renderer, const ContentRoot& content, TexturePixels* keep = nullptr)
        : _renderer(renderer), _content(content), _keep(keep)
    {
    }

    // The image of `name` (relative to content/); null after one error naming `who` and the file.
    const LoadedImage* Get(std::string_view name, DrawerName who);

private:
    struct Entry {
        KeptTexture texture;
        LoadedImage image;
    };
    SDL_Renderer* _renderer;
    const ContentRoot& _content;
    TexturePixels* _keep;
    std::map<std::string, Entry, std::less<>> _images; // failures stay as entries without a texture
};

} // namespace Engine
