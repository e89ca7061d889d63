/*
 * Implements the affine maps and rectangle helpers used by UI layout and drawing. Maps compose by
 * multiplication, with the right operand applied first, and Bounds builds on Corners to enclose a
 * rotated rectangle.
 */
#include "engine/ui/ui_geometry.h"

#include <algorithm>
#include <cmath>

namespace Engine {

UiMatrix UiMatrix::Rotate(float degrees)
{
    float r = degrees * Deg2Rad;
    float cs = std::cos(r), sn = std::sin(r);
    // With y upwards, positive angles turn counterclockwise: 90 degrees takes (1, 0) to (0, 1).
    return {cs, sn, -sn, cs, 0, 0};
}

UiMatrix UiMatrix::operator*(const UiMatrix& o) const
{
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

bool UiMatrix::Inverse(UiMatrix& out) const
{
    float det = a * d - b * c;
    if (std::fabs(det) < 1e-12f) return false;
    float inv = 1.0f / det;
    // The last two terms are the translation taken back through the inverted linear part and
    // negated.
    out = {d * inv, -b * inv, -c * inv, a * inv, (c * ty - d * tx) * inv, (b * tx - a * ty) * inv};
    return true;
}

std::array<Vec2, 4> UiMatrix::Corners(Rect r) const
{
    return {Apply({r.x, r.y}), Apply({r.x, r.y + r.height}), Apply({r.x + r.width, r.y + r.height}),
            Apply({r.x + r.width, r.y})};
}

Rect UiMatrix::Bounds(Rect local) const
{
    auto corners = Corners(local);
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (Vec2 p : corners) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

Vec2 AnchorFraction(TextAnchor anchor)
{
    int i = std::clamp(int(anchor), 0, 8);
    // Anchors run row by row from the top: MiddleRight is 5, so column 2 gives x = 1 and row 1
    // gives y = 0.5.
    return {float(i % 3) * 0.5f, 1.0f - float(i / 3) * 0.5f};
}

Rect Intersect(Rect a, Rect b)
{
    float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    float x1 = std::min(a.x + a.width, b.x + b.width), y1 = std::min(a.y + a.height, b.y + b.height);
    // Disjoint rectangles yield zero width or height, never a negative one.
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

} // namespace Engine
