#pragma once
// RectTransform: the layout rectangle of a screen UI object, in canvas units. The object's Transform
// keeps the hierarchy (later siblings draw above earlier ones) and lends its local scale, its z
// rotation and its local position, which adds to the anchored position (0 for authored UI; move
// loops sway it).
//
// In the parent's rectangle P, the anchors mark a box from P.min + anchorMin·P.size to
// P.min + anchorMax·P.size. The element is that box grown by `sizeDelta`; its pivot sits at
// `anchoredPosition` from the point of the box that matches the pivot.

#include "engine/core/component.h"
#include "engine/ui/ui_geometry.h"

#include <array>

namespace Engine {

class Canvas;

class RectTransform : public Component {
    KORVEND_COMPONENT(RectTransform)
public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};

    void Describe(FieldVisitor& v) override;

    // The rectangle in its own units, relative to the pivot (x, y = its bottom left).
    Rect rect() const;
    Vec2 size() const
    {
        Rect r = rect();
        return {r.width, r.height};
    }
    // Resizes along one axis (0 x, 1 y) keeping the anchors: sizeDelta absorbs the difference.
    void SetSizeWithCurrentAnchors(int axis, float size);
    // Anchored x, y and the local depth (z of the Transform's local position).
    Vec3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(Vec3 p);

    // The map from this rectangle's units to screen pixels (origin bottom left).
    UiMatrix LocalToScreen() const;
    // The axis-aligned screen bounds.
    Rect ScreenRect() const;
    // A screen point in this rectangle's units; false when the map is degenerate.
    bool ScreenToLocal(Vec2 screen, Vec2& local) const;
    bool ContainsScreenPoint(Vec2 screen) const;
    // The canvas this element belongs to (the nearest active one above it); null outside any.
    Canvas* canvas() const;

    // The local rectangle and the placement of the pivot in a parent rectangle `parent`.
    Rect RectIn(Rect parent) const;
    Vec2 PivotIn(Rect parent) const;
    // The map from this element's units into its parent's, for a parent rectangle `parent`.
    UiMatrix LocalToParent(Rect parent) const;
};

// The rectangle of an object in a parent rectangle: its RectTransform's, or the whole parent for an
// object without one.
Rect RectOf(const GameObject& object, Rect parent);
UiMatrix LocalToParentOf(const GameObject& object, Rect parent);

} // namespace Engine
