#pragma once
// Renderer: the rendering service (`runtime.Service<Renderer>()`). At the frame's render step it
// clears to the main camera's background, draws every active drawable and shape drawer through the
// main camera, lower sorting order first and then in tree order, then the screen overlays (the UI),
// and presents. Without a render target it draws nothing (tests and tools that do not look).
//
//   auto& renderer = runtime.Service<Engine::Renderer>();
//   renderer.SetTarget(Engine::SoftwareTarget::Create());      // headless; or a WindowTarget
//   int ui = renderer.AddOverlay([&](Engine::Painter& p) { ... screen pixels ... });
//   renderer.SaveScreenshot("shot.png");

#include "engine/math/vec.h"
#include "engine/render/image_cache.h"
#include "engine/render/painter.h"
#include "engine/render/rasteriser.h"
#include "engine/render/render_target.h"
#include "engine/render/shape_drawer.h"
#include "engine/render/shape_textures.h"
#include "engine/render/text_cache.h"
#include "engine/render/texture_pixels.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Engine {

class Camera;
class Component;
class Drawable;
class GameObject;
class Runtime;

class Renderer {
public:
    explicit Renderer(Runtime& runtime);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // ---- target ----
    // Replaces the target (null: none); textures made for the old one are dropped.
    void SetTarget(std::unique_ptr<RenderTarget> target);
    // A software target of the given size; false, with an error logged, when SDL refuses.
    bool UseSoftwareTarget(int width = DefaultScreenWidth, int height = DefaultScreenHeight);
    RenderTarget* target() const { return _target.get(); }
    // The content size in pixels: the target's, 540 x 960 without one.
    Vec2 ScreenSize() const;

    // Whether the frame's render step draws: there is a target and the step is hooked into the frame.
    bool DrawsFrames() const;

    // The first active camera in tree order, or null.
    Camera* MainCamera();

    // ---- frames ----
    // The frame's render step: draws and presents (hooked into the runtime's frame).
    void Render();
    // Draws the current state without presenting and returns the picture (RGBA32); null, with an
    // error logged, without a target or when the pixels cannot be read.
    SurfacePtr Capture();
    // Capture written as a PNG file (its folder is made when missing); false, with an error naming
    // the file, on failure.
    bool SaveScreenshot(const std::filesystem::path& file);
    // Writes a screenshot of the next rendered frame, before it is presented.
    void RequestScreenshot(std::filesystem::path file) { _requested.push_back(std::move(file)); }

    // ---- screen overlay ----
    // Drawn after the world, in screen pixels (origin bottom left), lower order first, then in the
    // order added. Returns an id for RemoveOverlay.
    using Overlay = std::function<void(Painter&)>;
    int AddOverlay(Overlay overlay, int order = 0);
    void RemoveOverlay(int id);

    // ---- caches and tools (null without a target) ----
    ShapeDrawer& shapes() { return _shapes; }
    TextCache* texts() { return _resources ? &_resources->texts : nullptr; }
    ShapeTextures* shapeTextures() { return _resources ? &_resources->shapeTextures : nullptr; }
    ImageCache* images() { return _resources ? &_resources->images : nullptr; }
    // What the last frame drew.
    const PaintStats& lastFrame() const { return _lastFrame; }
    std::size_t drawnLastFrame() const { return _drawnLastFrame; }

private:
    struct Resources {
        Resources(const RenderTarget& target, const ContentRoot& content);
        TexturePixels pixels;                 // before the caches, whose textures forget their texels here
        std::optional<Rasteriser> rasteriser; // for a target with a canvas
        ShapeTextures shapeTextures;
        ImageCache images;
        TextCache texts;
        Painter painter;
    };
    enum class Kind { Drawable, Shapes, Camera, Other };
    // A component that draws (or a camera), kept in tree order: `place` is its object's
    // Transform::treePlace.
    struct Member {
        std::uint32_t place;
        Kind kind;
        Component* component;
        Drawable* drawable;
        IDrawShapes* shapes;
    };
    // Taken from the members in tree order; the stable sort by order keeps it for ties.
    struct Item {
        int order;
        Component* component;
        Drawable* drawable;
        IDrawShapes* shapes;
    };
    struct OverlayEntry {
        int id;
        int order;
        Overlay draw;
    };

    void DrawFrame();
    void Collect();
    // The members rebuilt from a walk of every tree.
    void RebuildMembers();
    void AddMembersOf(GameObject& object, std::uint32_t place, std::vector<Member>& out);
    // The members of one object (with `tree`, its subtree) taken again from what it is now.
    void Refresh(GameObject& object, bool tree);
    void OnActivityChanged(GameObject& object, bool tree);
    void SortByOrder(); // stable: ties keep tree order
    Kind KindOf(Component& component);
    void Prefetch(std::size_t drawing) const;
    void DrawItem(const Item& item);

    Runtime& _runtime;
    std::unique_ptr<RenderTarget> _target;
    std::optional<Resources> _resources; // after the target: it goes first
    ShapeDrawer _shapes;
    std::vector<Member> _members;
    std::vector<std::pair<GameObject*, bool>> _changed; // objects to refresh, while the tree holds
    std::vector<Member> _fresh;                         // Refresh's buffer
    std::uint64_t _numberedTree = 0;                    // the tree version the members' places come from
    bool _rebuild = true;
    std::vector<Item> _items;
    std::vector<Item> _sorted;        // SortByOrder's other buffer
    std::vector<std::size_t> _places; // SortByOrder's counts, then places, by order
    std::unordered_map<const std::type_info*, Kind> _kinds;
    Camera* _mainCamera = nullptr;
    std::vector<OverlayEntry> _overlays;
    int _nextOverlayId = 1;
    std::vector<std::filesystem::path> _requested;
    PaintStats _lastFrame;
    std::size_t _drawnLastFrame = 0;
};

} // namespace Engine
