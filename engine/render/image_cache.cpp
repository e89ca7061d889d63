/*
 * Loads an image on the first request for its name and answers later ones from the map, so a
 * failed name is reported once and not tried again by this cache.
 */
#include "engine/render/image_cache.h"

#include "engine/core/content_root.h"
#include "engine/core/log.h"

#include <SDL_image.h>

namespace Engine {

const LoadedImage* ImageCache::Get(std::string_view name, DrawerName who)
{
    // The map's transparent comparison finds a string_view without building a string.
    if (auto it = _images.find(name); it != _images.end()) return it->second.texture ? &it->second.image : nullptr;

    Entry entry;
    std::string problem;
    auto path = _content.Resolve(name);
    if (!path) {
        problem = "the name must be a file inside the content folder";
    } else if (SurfacePtr surface{IMG_Load(path->c_str())}) {
        entry.texture = KeptTexture::Make(_renderer, *surface, _keep);
        if (entry.texture) {
            entry.image = {entry.texture.get(), surface->w, surface->h};
        } else {
            problem = std::string("cannot make a texture: ") + SDL_GetError();
        }
    } else {
        problem = "cannot load " + path->string() + ": " + IMG_GetError();
    }
    if (!problem.empty())
        Log::Error("Sprite '" + std::string(name) + "' of '" + who.str() + "': " + problem + "; not drawn");
    // Map nodes stay put as others are added, so the returned pointer outlives later loads.
    auto& stored = _images.emplace(std::string(name), std::move(entry)).first->second;
    return stored.texture ? &stored.image : nullptr;
}

} // namespace Engine
