/*
 * Lays out the tree below a canvas root in two walks that share the `Pass` class. `Fit` climbs
 * from the leaves and writes `sizeDelta` where a fitter asks for it; `Place` then descends and
 * hands each layout group its children. Both rest on `PreferredSize`, which calls itself through
 * `Children` when groups are nested. The entry points build a short-lived `Pass` that only borrows
 * the font library and the kinds cache, so results last solely in the rectangles.
 */
#include "engine/ui/ui_layout.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>

namespace Engine {

namespace {

// One pass over a canvas tree: GetComponent's answers, found through the kinds cache.
class Pass {
public:
    Pass(FontLibrary& fonts, UiKinds& kinds) : _fonts(fonts), _kinds(kinds) {}

    // The first live component of a kind, as GetComponent / GetEnabledComponent would find it.
    template <class T>
    T* Find(const GameObject& object, UiKinds::Bits kind, bool enabledOnly)
    {
        // The bit passed as `kind` must be the one that stands for T: the `static_cast` below has
        // no check of its own.
        for (const auto& c : object.components())
            if (!c->IsDestroyed() && (!enabledOnly || c->enabled()) && (_kinds.Of(*c) & kind))
                return static_cast<T*>(c.get());
        return nullptr;
    }
    RectTransform* RectTransformOf(const GameObject& o) { return Find<RectTransform>(o, UiKinds::IsRect, false); }
    Rect RectIn(const GameObject& o, Rect parent)
    {
        // An object without a RectTransform takes over its parent's rectangle unchanged.
        auto* r = RectTransformOf(o);
        return r ? r->RectIn(parent) : parent;
    }
    bool TakesPart(const GameObject& child)
    {
        // Only an enabled canvas takes the child out of this tree; with its canvas disabled, the
        // child is laid out here like any other.
        return child.activeSelf() && RectTransformOf(child) && !Find<Canvas>(child, UiKinds::IsCanvas, true);
    }
    LayoutGroup* GroupOf(const GameObject& o) { return Find<LayoutGroup>(o, UiKinds::IsLayoutGroup, true); }

    void Fit(GameObject& object, Rect parentRect)
    {
        // Taken before this object's own fitter runs, so the children are fitted against the size
        // it had until then.
        Rect own = RectIn(object, parentRect);
        for (Transform* child : object.transform().children())
            if (TakesPart(child->gameObject())) Fit(child->gameObject(), own);
        auto* fitter = Find<ContentSizeFitter>(object, UiKinds::IsFitter, true);
        auto* r = RectTransformOf(object);
        if (!fitter || !r) return;
        bool fitX = fitter->horizontalFit == FitMode::PreferredSize;
        bool fitY = fitter->verticalFit == FitMode::PreferredSize;
        if (!fitX && !fitY) return;
        Vec2 preferred = PreferredSize(object, parentRect);
        // The anchors already give the object a share of the parent, so only the rest goes into
        // `sizeDelta`. With a parent 400 wide, anchors at 0.25 and 0.75 and a preferred width of
        // 260, it becomes 260 - 400 * 0.5 = 60.
        if (fitX) r->sizeDelta.x = preferred.x - parentRect.width * (r->anchorMax.x - r->anchorMin.x);
        if (fitY) r->sizeDelta.y = preferred.y - parentRect.height * (r->anchorMax.y - r->anchorMin.y);
    }

    void Place(GameObject& object, Rect own)
    {
        // The group must place its children before the loop reads their rectangles, which the next
        // level down is built on.
        if (auto* group = GroupOf(object)) group->Place(own, Children(object, own));
        for (Transform* child : object.transform().children()) {
            GameObject& o = child->gameObject();
            if (TakesPart(o)) Place(o, RectIn(o, own));
        }
    }

    std::vector<LayoutChild> Children(GameObject& parent, Rect parentRect)
    {
        std::vector<LayoutChild> out;
        for (Transform* child : parent.transform().children()) {
            GameObject& o = child->gameObject();
            if (!TakesPart(o)) continue;
            Rect current = RectIn(o, parentRect);
            out.push_back({&o, PreferredSize(o, parentRect), {current.width, current.height}});
        }
        return out;
    }

    Vec2 PreferredSize(GameObject& object, Rect parentRect)
    {
        Rect own = RectIn(object, parentRect);
        // A group answers for the whole object, so graphics beside it are not asked.
        if (auto* group = GroupOf(object)) return group->PreferredSize(Children(object, own));
        // -1 means that no graphic has answered on that axis, while 0 counts as an answer. The
        // axes are judged apart: answers of (120, -1) and (80, 30) give (120, 30), and an axis
        // still at -1 falls back to the current rectangle.
        Vec2 best{-1, -1};
        // As the list taken first: what a graphic adds while sizing is not asked.
        const auto& components = object.components();
        const std::size_t count = components.size();
        // Walked by index because sizing may change the list, which would upset an iterator; the
        // second bound covers a list that has become shorter.
        for (std::size_t i = 0; i < count && i < components.size(); ++i) {
            Component* c = components[i].get();
            if (c->IsDestroyed() || !(_kinds.Of(*c) & UiKinds::IsGraphic) || !c->enabled()) continue;
            Vec2 p = static_cast<Graphic*>(c)->PreferredSize(_fonts);
            best = {std::max(best.x, p.x), std::max(best.y, p.y)};
        }
        return {best.x >= 0 ? best.x : own.width, best.y >= 0 ? best.y : own.height};
    }

private:
    FontLibrary& _fonts;
    UiKinds& _kinds;
};

} // namespace

std::vector<LayoutChild> LayoutChildren(GameObject& parent, Rect parentRect, FontLibrary& fonts)
{
    // This cache lives for one call; callers that measure often can keep one and use the other
    // overload.
    UiKinds kinds;
    return LayoutChildren(parent, parentRect, fonts, kinds);
}

std::vector<LayoutChild> LayoutChildren(GameObject& parent, Rect parentRect, FontLibrary& fonts, UiKinds& kinds)
{
    return Pass(fonts, kinds).Children(parent, parentRect);
}

Vec2 PreferredSizeOf(GameObject& object, Rect parentRect, FontLibrary& fonts, UiKinds& kinds)
{
    return Pass(fonts, kinds).PreferredSize(object, parentRect);
}

void LayOutTree(GameObject& root, Rect rootRect, FontLibrary& fonts, UiKinds& kinds)
{
    Pass pass(fonts, kinds);
    // Every subtree is fitted before any group places, since groups work from the fitted sizes.
    // The root itself is not fitted: its rectangle is given.
    for (Transform* child : root.transform().children())
        if (pass.TakesPart(child->gameObject())) pass.Fit(child->gameObject(), rootRect);
    if (auto* group = pass.GroupOf(root)) group->Place(rootRect, pass.Children(root, rootRect));
    for (Transform* child : root.transform().children()) {
        GameObject& o = child->gameObject();
        if (pass.TakesPart(o)) pass.Place(o, pass.RectIn(o, rootRect));
    }
}

} // namespace Engine
