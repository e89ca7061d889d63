#pragma once
// Triangulation of simple polygons (convex or concave, either winding) by ear clipping.

#include "engine/math/vec.h"

#include <span>
#include <vector>

namespace Engine {

// Indices into `polygon`, three per triangle, each triangle counter-clockwise. Collinear points
// add no triangle. Empty for fewer than three points or no area. Self-intersecting outlines still
// give triangles, but they need not cover the outline exactly.
std::vector<int> TriangulatePolygon(std::span<const Vec2> polygon);

// Twice the signed area: positive for counter-clockwise outlines.
float SignedArea2(std::span<const Vec2> polygon);

} // namespace Engine
