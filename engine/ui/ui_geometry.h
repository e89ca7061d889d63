#pragma once
// Plane geometry of the screen UI: the 2D affine map from an element's local rectangle to screen
// pixels, and the small authored value types the layouts share.

#include "engine/core/field.h"
#include "engine/math/vec.h"

#include <array>

namespace Engine {

// x' = a·x + c·y + tx, y' = b·x + d·y + ty.
struct UiMatrix {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

    static UiMatrix Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static UiMatrix Scale(Vec2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    static UiMatrix Rotate(float degrees);

    Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    UiMatrix operator*(const UiMatrix& o) const;
    // False when the map is degenerate (a zero scale); `out` is then left alone.
    bool Inverse(UiMatrix& out) const;
    // The four corners of a local rectangle: bottom left, top left, top right, bottom right.
    std::array<Vec2, 4> Corners(Rect local) const;
    // The axis-aligned bounds of a local rectangle.
    Rect Bounds(Rect local) const;
};

// Space kept free inside a layout, in canvas units.
struct RectOffset {
    float left = 0, right = 0, top = 0, bottom = 0;
    float Horizontal() const { return left + right; }
    float Vertical() const { return top + bottom; }
    void Describe(FieldVisitor& v) { v("left", left)("right", right)("top", top)("bottom", bottom); }
};

// Where a block sits inside a larger one.
enum class TextAnchor : int {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};
inline constexpr const char* TextAnchorNames[] = {"UpperLeft",  "UpperCenter",  "UpperRight",
                                                  "MiddleLeft", "MiddleCenter", "MiddleRight",
                                                  "LowerLeft",  "LowerCenter",  "LowerRight"};
// 0 left / bottom, 0.5 centre, 1 right / top.
Vec2 AnchorFraction(TextAnchor anchor);

Rect Intersect(Rect a, Rect b);

} // namespace Engine
