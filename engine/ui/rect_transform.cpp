/*
 * Turns anchors, pivot, offsets and size into rectangles and affine maps for UI objects. Queries
 * about a whole element climb the Transform parents to the nearest enabled Canvas, then walk back
 * down from its root, handing each object's rectangle to the next as its parent. No result is
 * stored, so each query repeats the walk and reflects the current fields. Rectangles are relative
 * to the pivot; position enters only through the maps.
 */
#include "engine/ui/rect_transform.h"

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

namespace Engine {

void RectTransform::Describe(FieldVisitor& v)
{
    v("anchorMin", anchorMin)("anchorMax", anchorMax)("pivot", pivot)("anchoredPosition", anchoredPosition)("sizeDelta",
                                                                                                            sizeDelta);
}

Rect RectTransform::RectIn(Rect parent) const
{
    // With a parent 800 wide, anchors at 0.25 and 0.75 and sizeDelta.x 20, w is 420; a pivot of
    // 0.5 then puts the left edge at -210.
    float w = parent.width * (anchorMax.x - anchorMin.x) + sizeDelta.x;
    float h = parent.height * (anchorMax.y - anchorMin.y) + sizeDelta.y;
    return {-pivot.x * w, -pivot.y * h, w, h};
}

Vec2 RectTransform::PivotIn(Rect parent) const
{
    // The pivot also picks the reference point between the anchors: anchors 0 and 1 with pivot
    // 0.25 give a quarter of the parent's width.
    float fx = Lerp(anchorMin.x, anchorMax.x, pivot.x), fy = Lerp(anchorMin.y, anchorMax.y, pivot.y);
    Vec3 offset = transform().localPosition();
    return {parent.x + parent.width * fx + anchoredPosition.x + offset.x,
            parent.y + parent.height * fy + anchoredPosition.y + offset.y};
}

UiMatrix RectTransform::LocalToParent(Rect parent) const
{
    const Transform& t = transform();
    Vec3 s = t.localScale();
    // Applied right to left. The pivot is the local origin, so scale and rotation leave it fixed
    // before the translation places it in the parent.
    return UiMatrix::Translate(PivotIn(parent)) * UiMatrix::Rotate(t.localRotation().ZAngle()) *
           UiMatrix::Scale({s.x, s.y});
}

Rect RectOf(const GameObject& object, Rect parent)
{
    if (auto* r = object.GetComponent<RectTransform>()) return r->RectIn(parent);
    return parent;
}

UiMatrix LocalToParentOf(const GameObject& object, Rect parent)
{
    if (auto* r = object.GetComponent<RectTransform>()) return r->LocalToParent(parent);
    // Identity: without a RectTransform, the object's own Transform position, rotation and scale
    // do not enter the map.
    return {};
}

namespace {

// The canvas root and the chain from just below it down to `object`.
struct Chain {
    Canvas* canvas = nullptr;
    std::vector<const GameObject*> path; // root first
};

Chain ChainOf(const GameObject& object)
{
    Chain chain;
    // Starts at the object itself, so an enabled Canvas on it gives an empty path. A disabled
    // Canvas is passed over and joins the path like any other object.
    for (const Transform* t = &object.transform(); t; t = t->parent()) {
        const GameObject& o = t->gameObject();
        if (auto* c = o.GetComponent<Canvas>(); c && c->enabled()) {
            chain.canvas = c;
            break;
        }
        chain.path.push_back(&o);
    }
    std::reverse(chain.path.begin(), chain.path.end());
    return chain;
}

} // namespace

Canvas* RectTransform::canvas() const { return ChainOf(gameObject()).canvas; }

Rect RectTransform::rect() const
{
    Chain chain = ChainOf(gameObject());
    Rect r = chain.canvas ? chain.canvas->RootRect() : Rect{};
    // With no canvas the ancestors are dropped and the object is measured against an empty parent,
    // which leaves sizeDelta as its size.
    if (!chain.canvas) chain.path = {&gameObject()};
    for (const GameObject* o : chain.path) r = RectOf(*o, r);
    return r;
}

UiMatrix RectTransform::LocalToScreen() const
{
    Chain chain = ChainOf(gameObject());
    if (!chain.canvas) return LocalToParent({});
    Rect r = chain.canvas->RootRect();
    UiMatrix m = chain.canvas->RootToScreen();
    for (const GameObject* o : chain.path) {
        // The map needs the parent's rectangle, so it must be extended before r becomes this
        // object's own.
        m = m * LocalToParentOf(*o, r);
        r = RectOf(*o, r);
    }
    return m;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float value)
{
    Rect parent{};
    if (Transform* p = transform().parent()) {
        if (auto* pr = p->gameObject().GetComponent<RectTransform>()) parent = pr->rect();
        else if (auto* c = p->gameObject().GetComponent<Canvas>()) parent = c->RootRect();
    }
    // Solves RectIn for sizeDelta: a parent 800 wide, anchors 0 and 1 and a wanted width of 600
    // give -200.
    if (axis == 0) sizeDelta.x = value - parent.width * (anchorMax.x - anchorMin.x);
    else sizeDelta.y = value - parent.height * (anchorMax.y - anchorMin.y);
}

Vec3 RectTransform::anchoredPosition3D() const
{
    return {anchoredPosition.x, anchoredPosition.y, transform().localPosition().z};
}

void RectTransform::SetAnchoredPosition3D(Vec3 p)
{
    anchoredPosition = {p.x, p.y};
    Vec3 local = transform().localPosition();
    // Only z goes to the Transform; its x and y stay, as PivotIn adds them on top of
    // anchoredPosition.
    if (local.z != p.z) transform().SetLocalPosition({local.x, local.y, p.z});
}

Rect RectTransform::ScreenRect() const { return LocalToScreen().Bounds(rect()); }

bool RectTransform::ScreenToLocal(Vec2 screen, Vec2& local) const
{
    UiMatrix inverse;
    if (!LocalToScreen().Inverse(inverse)) return false;
    local = inverse.Apply(screen);
    return true;
}

bool RectTransform::ContainsScreenPoint(Vec2 screen) const
{
    Vec2 local;
    return ScreenToLocal(screen, local) && rect().Contains(local);
}

} // namespace Engine
