#include "engine/ui/ui_layout.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"

#include <algorithm>

namespace Engine {
namespace {

bool TakesPart(const GameObject& child)
{
    return child.activeSelf() && child.GetComponent<RectTransform>() && !child.GetEnabledComponent<Canvas>();
}

void Fit(GameObject& object, Rect parentRect, FontLibrary& fonts)
{
    Rect own = RectOf(object, parentRect);
    for (Transform* child : object.transform().children())
        if (TakesPart(child->gameObject())) Fit(child->gameObject(), own, fonts);
    auto* fitter = object.GetEnabledComponent<ContentSizeFitter>();
    auto* r = object.GetComponent<RectTransform>();
    if (!fitter || !r) return;
    bool fitX = fitter->horizontalFit == FitMode::PreferredSize, fitY = fitter->verticalFit == FitMode::PreferredSize;
    if (!fitX && !fitY) return;
    Vec2 preferred = PreferredSizeOf(object, parentRect, fonts);
    if (fitX) r->sizeDelta.x = preferred.x - parentRect.width * (r->anchorMax.x - r->anchorMin.x);
    if (fitY) r->sizeDelta.y = preferred.y - parentRect.height * (r->anchorMax.y - r->anchorMin.y);
}

void Place(GameObject& object, Rect own, FontLibrary& fonts)
{
    if (auto* group = object.GetEnabledComponent<LayoutGroup>()) group->Place(own, LayoutChildren(object, own, fonts));
    for (Transform* child : object.transform().children()) {
        GameObject& o = child->gameObject();
        if (TakesPart(o)) Place(o, RectOf(o, own), fonts);
    }
}

} // namespace

std::vector<LayoutChild> LayoutChildren(GameObject& parent, Rect parentRect, FontLibrary& fonts)
{
    std::vector<LayoutChild> out;
    for (Transform* child : parent.transform().children()) {
        GameObject& o = child->gameObject();
        if (!TakesPart(o)) continue;
        Rect current = RectOf(o, parentRect);
        out.push_back({&o, PreferredSizeOf(o, parentRect, fonts), {current.width, current.height}});
    }
    return out;
}

Vec2 PreferredSizeOf(GameObject& object, Rect parentRect, FontLibrary& fonts)
{
    Rect own = RectOf(object, parentRect);
    if (auto* group = object.GetEnabledComponent<LayoutGroup>())
        return group->PreferredSize(LayoutChildren(object, own, fonts));
    Vec2 best{-1, -1};
    object.ForEachComponent<Graphic>([&](Graphic* g) {
        if (!g->enabled()) return;
        Vec2 p = g->PreferredSize(fonts);
        best = {std::max(best.x, p.x), std::max(best.y, p.y)};
    });
    return {best.x >= 0 ? best.x : own.width, best.y >= 0 ? best.y : own.height};
}

void LayOutTree(GameObject& root, Rect rootRect, FontLibrary& fonts)
{
    for (Transform* child : root.transform().children())
        if (TakesPart(child->gameObject())) Fit(child->gameObject(), rootRect, fonts);
    if (auto* group = root.GetEnabledComponent<LayoutGroup>())
        group->Place(rootRect, LayoutChildren(root, rootRect, fonts));
    for (Transform* child : root.transform().children()) {
        GameObject& o = child->gameObject();
        if (TakesPart(o)) Place(o, RectOf(o, rootRect), fonts);
    }
}

} // namespace Engine
