/*
 * Keeps the registered canvases and runs layout ahead of each draw and each raycast, so both work
 * on current rectangles. `Draw` walks the sorted canvases forwards and `Raycast` walks them
 * backwards. `DrawTree` and `HitTree` derive child rectangles and matrices in the same way, which
 * keeps hits in line with what is on screen; a change to one walk usually needs its match in the
 * other. The renderer overlay added in the constructor holds `this` until the destructor removes
 * it.
 */
#include "engine/ui/ui_system.h"

#include "engine/core/content_root.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_draw.h"
#include "engine/ui/ui_layout.h"

#include <algorithm>

namespace Engine {
namespace {

// A canvas below the tree being walked is a root of its own.
bool OwnRoot(const GameObject& object) { return object.GetEnabledComponent<Canvas>() != nullptr; }

// Takes the screen point back into the rectangle's own space, so rotated and scaled rectangles are
// tested by their true shape. Where `Inverse` reports failure, no point is inside.
bool Contains(const UiMatrix& toScreen, Rect rect, Vec2 screen)
{
    UiMatrix inverse;
    return toScreen.Inverse(inverse) && rect.Contains(inverse.Apply(screen));
}

} // namespace

UiSystem::UiSystem(Runtime& runtime) : _runtime(runtime), _fonts(runtime.Service<ContentRoot>())
{
    // The overlay order leaves room for overlays that must go above or below the whole UI.
    _overlay = _runtime.Service<Renderer>().AddOverlay([this](Painter& painter) { Draw(painter); }, 0);
}

UiSystem::~UiSystem()
{
    // The lookup may yield null, in which case there is no overlay left to remove.
    if (auto* renderer = _runtime.FindService<Renderer>()) renderer->RemoveOverlay(_overlay);
}

void UiSystem::AddCanvas(Canvas& canvas)
{
    // Removing first keeps one entry per canvas. Adding again also gives a new sequence: if A has
    // 1 and B has 2, A comes back with 3 and is drawn above B when their sorting orders are equal.
    RemoveCanvas(canvas);
    _canvases.push_back({&canvas, _nextSequence++});
}

void UiSystem::RemoveCanvas(Canvas& canvas)
{
    std::erase_if(_canvases, [&](const Entry& e) { return e.canvas == &canvas; });
}

std::vector<Canvas*> UiSystem::Canvases() const
{
    // Sorts a copy, as the method is const. The comparison reads `sortingOrder` through every
    // entry, inactive ones included, so a canvas must be removed before it is destroyed.
    auto entries = _canvases;
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.canvas->sortingOrder != b.canvas->sortingOrder) return a.canvas->sortingOrder < b.canvas->sortingOrder;
        return a.sequence < b.sequence;
    });
    std::vector<Canvas*> out;
    for (auto& e : entries)
        if (e.canvas->IsActiveAndEnabled()) out.push_back(e.canvas);
    return out;
}

void UiSystem::UpdateLayout()
{
    for (Canvas* canvas : Canvases()) LayOut(*canvas);
}

void UiSystem::LayOut(Canvas& canvas) { LayOutTree(canvas.gameObject(), canvas.RootRect(), _fonts, _kinds); }

// ---- drawing ----

void UiSystem::Draw(Painter& painter)
{
    UpdateLayout();
    for (Canvas* canvas : Canvases()) {
        UiDrawContext context(painter, _fonts, canvas->scaleFactor());
        DrawTree(context, canvas->gameObject(), canvas->RootRect(), canvas->RootToScreen(), 1.0f);
    }
}

bool UiSystem::OwnsCanvas(const GameObject& object)
{
    // Asks what `OwnRoot` asks, but through the kinds cache, since drawing needs the answer for
    // each active child.
    for (const auto& c : object.components())
        if (!c->IsDestroyed() && c->enabled() && (_kinds.Of(*c) & UiKinds::IsCanvas)) return true;
    return false;
}

void UiSystem::DrawTree(UiDrawContext& context, GameObject& object, Rect rect, const UiMatrix& toScreen, float alpha)
{
    const auto& components = object.components();
    Mask* mask = nullptr;
    // Opacity and mask are gathered before anything is drawn, so a group listed after a graphic
    // still fades it. Opacities multiply down the tree: 0.5 on a parent and 0.5 on a child draw
    // the child at 0.25. The first enabled mask is the one used.
    for (const auto& c : components) {
        if (c->IsDestroyed()) continue;
        const std::uint8_t kinds = _kinds.Of(*c);
        if ((kinds & UiKinds::IsCanvasGroup) && c->enabled()) alpha *= Clamp01(static_cast<CanvasGroup&>(*c).alpha);
        if ((kinds & UiKinds::IsMask) && !mask && c->enabled()) mask = static_cast<Mask*>(c.get());
    }
    // Factors are clamped to 0..1, so nothing beneath could become visible again and the subtree
    // is skipped. Leaving here, before `PushClip`, owes no `PopClip`.
    if (alpha <= 0) return;
    if (!mask || mask->showMaskGraphic) {
        // As the list taken first: what a graphic adds while drawing is not drawn.
        const std::size_t count = components.size();
        for (std::size_t i = 0; i < count && i < components.size(); ++i) {
            Component* c = components[i].get();
            if (!c->IsDestroyed() && (_kinds.Of(*c) & UiKinds::IsGraphic) && c->enabled())
                static_cast<Graphic*>(c)->Draw(context, toScreen, rect, alpha);
        }
    }
    // The object's own graphics are drawn before this, so the clip applies to its children only. A
    // refused push returns without a pop; past this point each push must reach the `PopClip`
    // below.
    if (mask && !context.PushClip(toScreen.Bounds(rect))) return;
    for (Transform* child : object.transform().children()) {
        GameObject& o = child->gameObject();
        if (!o.activeSelf() || OwnsCanvas(o)) continue;
        // The child's matrix goes on the right: a point is taken from child to parent first, then
        // to the screen.
        DrawTree(context, o, RectOf(o, rect), toScreen * LocalToParentOf(o, rect), alpha);
    }
    if (mask) context.PopClip();
}

// ---- hit testing ----

GameObject* UiSystem::Raycast(Vec2 screen)
{
    UpdateLayout();
    auto canvases = Canvases();
    for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
        Canvas* canvas = *it;
        if (GameObject* hit = HitTree(canvas->gameObject(), canvas->RootRect(), canvas->RootToScreen(), screen))
            return hit;
    }
    return nullptr;
}

GameObject* UiSystem::HitTree(GameObject& object, Rect rect, const UiMatrix& toScreen, Vec2 screen)
{
    // One enabled group that does not block is enough to drop the subtree; a group further down
    // cannot bring it back.
    for (auto* group : object.GetComponents<CanvasGroup>())
        if (group->enabled() && !group->blocksRaycasts) return nullptr;
    if (object.GetEnabledComponent<Mask>() && !Contains(toScreen, rect, screen)) return nullptr;
    const auto& children = object.transform().children();
    // Children are asked before the object's own graphics, last sibling first, because they are
    // drawn over them. The first hit ends the search.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        GameObject& o = (*it)->gameObject();
        if (!o.activeSelf() || OwnRoot(o)) continue;
        if (GameObject* hit = HitTree(o, RectOf(o, rect), toScreen * LocalToParentOf(o, rect), screen)) return hit;
    }
    // The graphics of one object share its rectangle and the answer is the object, so their order
    // does not matter.
    for (Graphic* g : object.GetComponents<Graphic>())
        if (g->enabled() && g->raycastTarget && Contains(toScreen, rect, screen)) return &object;
    return nullptr;
}

} // namespace Engine
