#include "engine/render/renderer.h"

#include "engine/core/content_root.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/render/drawable.h"
#include "engine/render/software_target.h"

#include <SDL_image.h>

#include <algorithm>
#include <exception>
#include <utility>
#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace Engine {
namespace {

bool WritePng(SDL_Surface* picture, const std::filesystem::path& file)
{
    std::error_code ec;
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    if (IMG_SavePNG(picture, file.c_str()) == 0) return true;
    Log::Error("Screenshot '" + file.string() + "': cannot write the PNG: " + IMG_GetError());
    return false;
}

} // namespace

Renderer::Resources::Resources(const RenderTarget& target, const ContentRoot& content)
    : pixels(target.canvas() ? target.canvas()->format->format : Uint32(SDL_PIXELFORMAT_ARGB8888)),
      rasteriser(target.canvas() ? std::optional<Rasteriser>(std::in_place, *target.canvas()) : std::nullopt),
      shapeTextures(target.renderer(), rasteriser ? &pixels : nullptr),
      images(target.renderer(), content, rasteriser ? &pixels : nullptr),
      texts(target.renderer(), content, rasteriser ? &pixels : nullptr),
      painter(target.renderer(), shapeTextures, images, texts, rasteriser ? &*rasteriser : nullptr, &pixels)
{
}

Renderer::Renderer(Runtime& runtime) : _runtime(runtime)
{
#ifdef __GLIBC__
    // Pictures and their texel copies come and go in blocks of 64 KB to a few MB. glibc's default
    // raises its mmap threshold after the first such block is freed, after which they are carved
    // from the heap and leave holes it never gives back: resident memory crept up by a tenth over
    // a long run while the bytes in use stayed flat. A fixed threshold maps and unmaps them.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
    _runtime.hooks().render = [this] { Render(); };
    _runtime.SetActivityWatch([this](GameObject& object, bool tree) { OnActivityChanged(object, tree); });
}

Renderer::~Renderer()
{
    _runtime.hooks().render = nullptr;
    _runtime.SetActivityWatch(nullptr);
    _resources.reset();
    _target.reset();
}

void Renderer::SetTarget(std::unique_ptr<RenderTarget> target)
{
    _resources.reset();
    _target = std::move(target);
    _rebuild = true;
    if (_target) _resources.emplace(*_target, _runtime.Service<ContentRoot>());
}

bool Renderer::UseSoftwareTarget(int width, int height)
{
    std::string error;
    auto target = SoftwareTarget::Create(width, height, error);
    if (!target) {
        Log::Error("Renderer: " + error);
        return false;
    }
    SetTarget(std::move(target));
    return true;
}

Vec2 Renderer::ScreenSize() const
{
    return _target ? _target->size() : Vec2{float(DefaultScreenWidth), float(DefaultScreenHeight)};
}

bool Renderer::DrawsFrames() const { return _target && _runtime.hooks().render; }

Camera* Renderer::MainCamera() { return _runtime.FindObjectOfType<Camera>(); }

int Renderer::AddOverlay(Overlay overlay, int order)
{
    int id = _nextOverlayId++;
    _overlays.push_back({id, order, std::move(overlay)});
    std::stable_sort(_overlays.begin(), _overlays.end(), [](auto& a, auto& b) { return a.order < b.order; });
    return id;
}

void Renderer::RemoveOverlay(int id)
{
    std::erase_if(_overlays, [id](const OverlayEntry& e) { return e.id == id; });
}

void Renderer::OnActivityChanged(GameObject& object, bool tree)
{
    // Objects are only remembered while the tree keeps its shape: any tree change renumbers
    // everything anyway, and before it a destroyed object could not be left behind here.
    if (_rebuild || _runtime.treeVersion() != _numberedTree) return;
    constexpr std::size_t ManyChanges = 4096; // a run that never draws must not pile them up
    if (_changed.size() == ManyChanges) {
        _rebuild = true;
        _changed.clear();
        return;
    }
    _changed.emplace_back(&object, tree);
}

void Renderer::AddMembersOf(GameObject& object, std::uint32_t place, std::vector<Member>& out)
{
    for (const auto& c : object.components()) {
        if (!c->enabled() || c->IsDestroyed()) continue;
        Component* component = c.get();
        switch (Kind kind = KindOf(*component)) {
        case Kind::Drawable: out.push_back({place, kind, component, static_cast<Drawable*>(component), nullptr}); break;
        case Kind::Shapes:
            out.push_back({place, kind, component, nullptr, dynamic_cast<IDrawShapes*>(component)});
            break;
        case Kind::Camera: out.push_back({place, kind, component, nullptr, nullptr}); break;
        case Kind::Other: break;
        }
    }
}

void Renderer::RebuildMembers()
{
    _runtime.NumberTree();
    _members.clear();
    auto visit = [this](GameObject& object) { AddMembersOf(object, object.transform().treePlace().first, _members); };
    auto walk = [&](const Scene& scene) {
        for (GameObject* root : scene.roots()) root->ForEachInTree(visit, false);
    };
    for (const auto& scene : _runtime.scenes()) walk(*scene);
    walk(_runtime.survivors());
    _numberedTree = _runtime.treeVersion();
    _rebuild = false;
    _changed.clear();
}

void Renderer::Refresh(GameObject& object, bool tree)
{
    const Transform::TreePlace& place = object.transform().treePlace();
    if (place.numberedTree != _numberedTree) return; // outside the scenes (a template's holder): never drawn
    const std::uint32_t end = place.first + (tree ? place.count : 1);
    auto byPlace = [](const Member& m, std::uint32_t p) { return m.place < p; };
    auto from = std::lower_bound(_members.begin(), _members.end(), place.first, byPlace);
    auto to = std::lower_bound(from, _members.end(), end, byPlace);

    _fresh.clear();
    if (object.activeInHierarchy()) {
        if (tree) {
            object.ForEachInTree([&](GameObject& o) { AddMembersOf(o, o.transform().treePlace().first, _fresh); },
                                 false);
        } else {
            AddMembersOf(object, place.first, _fresh);
        }
    }
    // Replace the range in place: same length is the common case (a pooled object back on).
    auto at = _members.erase(from, to);
    _members.insert(at, _fresh.begin(), _fresh.end());
}

void Renderer::Collect()
{
    if (_rebuild || _runtime.treeVersion() != _numberedTree) {
        RebuildMembers();
    } else {
        for (auto [object, tree] : _changed) Refresh(*object, tree);
        _changed.clear();
    }
    _items.clear();
    _mainCamera = nullptr;
    for (std::size_t i = 0; i < _members.size(); ++i) {
        // Reading each drawer's order would wait on memory once per drawer; ask a few ahead.
        constexpr std::size_t Ahead = 8;
        if (i + Ahead < _members.size()) {
            const Member& ahead = _members[i + Ahead];
            __builtin_prefetch(ahead.component);
            if (ahead.drawable) __builtin_prefetch(&ahead.drawable->sortingOrder);
        }
        const Member& m = _members[i];
        switch (m.kind) {
        case Kind::Drawable: _items.push_back({m.drawable->sortingOrder, m.component, m.drawable, nullptr}); break;
        case Kind::Shapes: _items.push_back({m.shapes->ShapesSortingOrder(), m.component, nullptr, m.shapes}); break;
        case Kind::Camera:
            if (!_mainCamera) _mainCamera = static_cast<Camera*>(m.component);
            break;
        case Kind::Other: break;
        }
    }
    SortByOrder();
}

void Renderer::SortByOrder()
{
    auto byOrder = [](const Item& a, const Item& b) { return a.order < b.order; };
    if (std::is_sorted(_items.begin(), _items.end(), byOrder)) return;
    // Orders lie close together (a scene uses a handful): items go to their order's place in one
    // stable pass, counted in a table by order, instead of a merge sort and its buffer every frame.
    auto [low, high] = std::minmax_element(_items.begin(), _items.end(), byOrder);
    const int first = low->order;
    constexpr std::int64_t WideOrders = 4096;
    if (std::int64_t(high->order) - first >= WideOrders) {
        std::stable_sort(_items.begin(), _items.end(), byOrder);
        return;
    }
    _places.assign(std::size_t(high->order - first) + 1, 0);
    for (const Item& item : _items) ++_places[std::size_t(item.order - first)];
    std::size_t at = 0;
    for (std::size_t& place : _places) at += std::exchange(place, at); // a count becomes the first place
    _sorted.resize(_items.size());
    for (const Item& item : _items) _sorted[_places[std::size_t(item.order - first)]++] = item;
    _items.swap(_sorted);
}

Renderer::Kind Renderer::KindOf(Component& component)
{
    // What a component is depends on its type alone; casting once per type spares every frame the
    // casts of every component.
    const std::type_info* type = &typeid(component);
    if (auto it = _kinds.find(type); it != _kinds.end()) return it->second;
    Kind kind = dynamic_cast<Drawable*>(&component)      ? Kind::Drawable
                : dynamic_cast<IDrawShapes*>(&component) ? Kind::Shapes
                : dynamic_cast<Camera*>(&component)      ? Kind::Camera
                                                         : Kind::Other;
    _kinds.emplace(type, kind);
    return kind;
}

void Renderer::Prefetch(std::size_t drawing) const
{
    // The drawers lie all over the heap, and each one read cold stalls the loop. Their components
    // are asked for a few items ahead, their transforms (found through them) a couple ahead.
    constexpr std::size_t ComponentsAhead = 6, TransformsAhead = 3;
    if (drawing + ComponentsAhead < _items.size()) {
        const char* component = reinterpret_cast<const char*>(_items[drawing + ComponentsAhead].component);
        for (int line = 0; line < 4; ++line) __builtin_prefetch(component + 64 * line);
    }
    if (drawing + TransformsAhead < _items.size()) {
        const Transform& ahead = _items[drawing + TransformsAhead].component->gameObject().transform();
        const char* transform = reinterpret_cast<const char*>(&ahead);
        for (int at : {0, 64, 127}) __builtin_prefetch(transform + at);
    }
}

void Renderer::DrawItem(const Item& item)
{
    // One broken drawer costs its own picture, not the frame.
    try {
        if (item.drawable) {
            item.drawable->Draw(_resources->painter);
        } else {
            _shapes.SetOwner(&item.component->gameObject());
            item.shapes->DrawShapes(_shapes);
        }
    } catch (const std::exception& e) {
        Log::Error("Renderer: drawing '" + item.component->gameObject().Path() + "' (" +
                   std::string(item.component->TypeName()) + ") failed: " + e.what());
    } catch (...) {
        Log::Error("Renderer: drawing '" + item.component->gameObject().Path() + "' (" +
                   std::string(item.component->TypeName()) + ") failed");
    }
}

void Renderer::DrawFrame()
{
    Painter& painter = _resources->painter;
    Collect();

    CameraView view;
    view.screen = ScreenSize();
    if (_mainCamera) view = _mainCamera->View();
    painter.Begin(view);

    // Letterbox bars stay black; the content takes the camera's background.
    const SDL_Color black{0, 0, 0, 255};
    painter.Clear(black, _mainCamera ? ToSdlColor(_mainCamera->backgroundColor) : black);
    if (_mainCamera) {
        _shapes.SetPainter(&painter);
        for (std::size_t i = 0; i < _items.size(); ++i) {
            Prefetch(i);
            DrawItem(_items[i]);
        }
        _shapes.SetPainter(nullptr);
    }
    _drawnLastFrame = _mainCamera ? _items.size() : 0;
    painter.Flush();

    auto overlays = _overlays; // an overlay may add or remove overlays
    for (auto& overlay : overlays) {
        try {
            overlay.draw(painter);
        } catch (const std::exception& e) {
            Log::Error(std::string("Renderer: a screen overlay failed: ") + e.what());
        }
    }
    painter.Finish();
    _lastFrame = painter.stats();
    _resources->texts.EndFrame();
    _resources->shapeTextures.EndFrame();
}

void Renderer::Render()
{
    if (!_target) return;
    DrawFrame();
    auto requested = std::move(_requested);
    _requested.clear();
    for (const auto& file : requested) {
        std::string error;
        SurfacePtr picture = _target->ReadPixels(error);
        if (picture) WritePng(picture.get(), file);
        else Log::Error("Screenshot '" + file.string() + "': " + error);
    }
    _target->Present();
}

SurfacePtr Renderer::Capture()
{
    if (!_target) {
        Log::Error("Renderer: no render target to capture");
        return nullptr;
    }
    DrawFrame();
    std::string error;
    SurfacePtr picture = _target->ReadPixels(error);
    if (!picture) Log::Error("Renderer: " + error);
    return picture;
}

bool Renderer::SaveScreenshot(const std::filesystem::path& file)
{
    if (!_target) {
        Log::Error("Screenshot '" + file.string() + "': no render target (the run draws nothing)");
        return false;
    }
    SurfacePtr picture = Capture();
    return picture && WritePng(picture.get(), file);
}

} // namespace Engine
